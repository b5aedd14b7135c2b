#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

class Texture;

// The renderer a texture was uploaded to; textures outlive it safely through a weak reference.
struct RenderDevice {
    SDL_Renderer* renderer = nullptr;
    // What is uploaded here, so the pixels can be taken back before the renderer goes.
    std::unordered_set<const Texture*> textures;
    // Ids of textures freed since the renderer last looked: their stretched copies are of no more use.
    std::vector<std::uint64_t> released;
};

// An image, uploaded to the renderer on first draw. Once uploaded, the renderer's copy is the only one:
// keeping a second copy of every picture in memory doubled what the artwork costs.
class Texture {
public:
    // Pixels as cairo makes them: premultiplied ARGB32, native-endian, row-major, stride == width.
    Texture(int width, int height, const std::uint32_t* premultipliedArgb);
    static std::shared_ptr<Texture> FromStraightAlpha(int width, int height, const std::uint32_t* argb);
    // A 1x1 white texture: tinted, it draws a plain rectangle.
    static std::shared_ptr<Texture> White();
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsOpaque() const { return opaque; }
    // A large rectangle of opaque pixels round the centre (texture pixels; empty when the centre is
    // see-through): what lies under it need not be drawn, and it needs no blending.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
        bool Empty() const { return width <= 0 || height <= 0; }
    };
    const Area& OpaqueBand() const { return opaqueBand; }
    // Unique per texture object, so a texture made at a freed one's address is still seen as new.
    std::uint64_t Id() const { return id; }
    SDL_Texture* Upload(const std::shared_ptr<RenderDevice>& device) const;
    // Reads every texture uploaded to the device back into memory and frees its renderer copies; call it
    // while the renderer still exists, so the pictures can be uploaded to another one later. Without
    // keepPictures the renderer copies are only freed: for the program's end, where reading every picture
    // back from a software GL takes seconds and nothing will draw them again.
    static void Retire(RenderDevice& device, bool keepPictures = true);
    // The colour of a one-pixel texture (straight ARGB), which draws a plain rectangle at any size.
    std::optional<std::uint32_t> SolidPixel() const { return solid; }
    // Bytes of pixels held in memory (not yet uploaded, or taken back).
    std::size_t HeldBytes() const { return pixels.size() * sizeof(std::uint32_t); }

private:
    struct StraightTag {};
    Texture(StraightTag, int width, int height, const std::uint32_t* argb);
    void Release() const;
    void TakeBack(SDL_Renderer* renderer) const;
    void FindOpaqueBand();

    int width = 0;
    int height = 0;
    bool opaque = true;
    Area opaqueBand;
    std::uint64_t id;
    std::optional<std::uint32_t> solid;
    mutable std::vector<std::uint32_t> pixels;
    mutable std::weak_ptr<RenderDevice> device;
    mutable SDL_Texture* uploaded = nullptr;
};

} // namespace Platform
