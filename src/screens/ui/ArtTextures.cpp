#include "screens/ui/ArtTextures.h"

#include "art/CardArt.h"

#include <map>
#include <tuple>

namespace Screens {

namespace {
using Key = std::tuple<int, int, int, int, int>;

template <class Render> std::shared_ptr<Platform::Texture> Kept(Key key, Render render) {
    static std::map<Key, std::shared_ptr<Platform::Texture>> kept;
    if (auto it = kept.find(key); it != kept.end()) {
        return it->second;
    }
    Art::Bitmap bitmap = render();
    auto texture = std::make_shared<Platform::Texture>(bitmap.width, bitmap.height, bitmap.pixels.data());
    kept.emplace(key, texture);
    return texture;
}
} // namespace

std::shared_ptr<Platform::Texture> CardFaceTexture(int rank, int suit, int width, int height) {
    return Kept({0, rank, suit, width, height},
                [&] { return Art::RenderCardFace(rank, suit, width, height); });
}

std::shared_ptr<Platform::Texture> CardBackTexture(int style, int width, int height) {
    return Kept({1, style, 0, width, height}, [&] { return Art::RenderCardBack(style, width, height); });
}

std::shared_ptr<Platform::Texture> BackgroundTexture(int style, int width, int height) {
    return Kept({2, style, 0, width, height}, [&] { return Art::RenderBackground(style, width, height); });
}

} // namespace Screens
