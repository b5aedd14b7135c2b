#pragma once

#include "platform/Texture.h"

#include <cstddef>
#include <memory>

// The game's artwork as textures, kept by size: the pickers, the previews and the menu share them.
// A picture lives while something shows it; besides, the most recently asked for are kept up to
// ART_KEEP_BYTES, so a screen opened again does not draw its pictures again. Styles and sizes seen
// in a long run do not pile up.
namespace Screens {

inline constexpr std::size_t ART_KEEP_BYTES = 6u << 20;

std::shared_ptr<Platform::Texture> CardFaceTexture(int rank, int suit, int width, int height);
std::shared_ptr<Platform::Texture> CardBackTexture(int style, int width, int height);
std::shared_ptr<Platform::Texture> BackgroundTexture(int style, int width, int height);

// Pixel bytes of the pictures kept for reuse beyond those shown.
std::size_t KeptArtBytes();

} // namespace Screens
