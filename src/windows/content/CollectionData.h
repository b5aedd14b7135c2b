#pragma once

#include "platform/Texture.h"

#include <memory>
#include <string>

namespace UserWindow {

// One month of the medal collection.
struct CollectionData {
    std::shared_ptr<Platform::Texture> medalImage;
    std::string monthText;
};

} // namespace UserWindow
