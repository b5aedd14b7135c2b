#pragma once

#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace Platform {

// The renderer a texture was uploaded to; textures outlive it safely through a weak reference.
struct RenderDevice {
    SDL_Renderer* renderer = nullptr;
};

// An image in memory, uploaded to the renderer on first draw.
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
    // Unique per texture object, so a texture made at a freed one's address is still seen as new.
    std::uint64_t Id() const { return id; }
    // Straight-alpha ARGB pixels.
    const std::vector<std::uint32_t>& Pixels() const { return pixels; }
    SDL_Texture* Upload(const std::shared_ptr<RenderDevice>& device) const;

private:
    struct StraightTag {};
    Texture(StraightTag, int width, int height, const std::uint32_t* argb);
    void Release() const;

    int width = 0;
    int height = 0;
    bool opaque = true;
    std::uint64_t id;
    std::vector<std::uint32_t> pixels;
    mutable std::weak_ptr<RenderDevice> device;
    mutable SDL_Texture* uploaded = nullptr;
};

} // namespace Platform
