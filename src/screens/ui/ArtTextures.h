#pragma once

#include "platform/Texture.h"

#include <memory>

// The game's artwork as textures, kept by size: the pickers, the previews and the menu share them.
namespace Screens {

std::shared_ptr<Platform::Texture> CardFaceTexture(int rank, int suit, int width, int height);
std::shared_ptr<Platform::Texture> CardBackTexture(int style, int width, int height);
std::shared_ptr<Platform::Texture> BackgroundTexture(int style, int width, int height);

} // namespace Screens
