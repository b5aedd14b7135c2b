/*
 * Hands out rendered pictures as shared textures and renders one only when no live copy exists.
 * Each public function builds a key from a kind number, its arguments and the size, and passes
 * Kept a function that renders the picture. The store holds weak pointers to find whatever is
 * still alive, and a bounded list of strong pointers that keeps recent pictures alive when nobody
 * shows them. One mutex guards both, also while rendering, so a render function must not ask for a
 * texture here: the mutex is not recursive.
 */
#include "screens/ui/ArtTextures.h"

#include "art/CardArt.h"

#include <algorithm>
#include <list>
#include <map>
#include <mutex>
#include <tuple>

namespace Screens {

namespace {
using Key = std::tuple<int, int, int, int, int>;

std::size_t PixelBytes(const Platform::Texture& texture) {
    return static_cast<std::size_t>(texture.Width()) * static_cast<std::size_t>(texture.Height()) * 4;
}

struct Store {
    std::mutex mutex;
    std::map<Key, std::weak_ptr<Platform::Texture>> known;
    // Most recent first.
    std::list<std::pair<Key, std::shared_ptr<Platform::Texture>>> recent;
    std::size_t recentBytes = 0;

    void Touch(const Key& key, std::shared_ptr<Platform::Texture> texture) {
        auto it =
            std::find_if(recent.begin(), recent.end(), [&](const auto& entry) { return entry.first == key; });
        if (it != recent.end()) {
            // Moves the entry to the front without changing recentBytes, which stays the sum over
            // the list.
            recent.splice(recent.begin(), recent, it);
            return;
        }
        recentBytes += PixelBytes(*texture);
        recent.emplace_front(key, std::move(texture));
        // The newest stays even when it alone is larger than the keep.
        while (recentBytes > ART_KEEP_BYTES && recent.size() > 1) {
            recentBytes -= PixelBytes(*recent.back().second);
            recent.pop_back();
        }
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

template <class Render> std::shared_ptr<Platform::Texture> Kept(Key key, Render render) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    std::shared_ptr<Platform::Texture> texture;
    if (auto it = store.known.find(key); it != store.known.end()) {
        texture = it->second.lock();
    }
    if (!texture) {
        // Sweeps out dead entries on a miss, so that known does not grow with every size ever
        // asked for.
        std::erase_if(store.known, [](const auto& entry) { return entry.second.expired(); });
        Art::Bitmap bitmap = render();
        texture = std::make_shared<Platform::Texture>(bitmap.width, bitmap.height, bitmap.pixels.data());
        store.known[key] = texture;
    }
    store.Touch(key, texture);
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

std::size_t KeptArtBytes() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.recentBytes;
}

} // namespace Screens
