#include "platform/Texture.h"

#include "platform/ContractError.h"

#include <SDL.h>
#include <atomic>

namespace Platform {

namespace {
std::uint64_t NextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void CheckSize(int width, int height, const std::uint32_t* data) {
    if (width <= 0 || height <= 0 || data == nullptr) {
        throw ContractError("Texture needs a positive size and pixels");
    }
}
} // namespace

Texture::Texture(int w, int h, const std::uint32_t* premultipliedArgb)
    : width(w), height(h), id(NextTextureId()) {
    CheckSize(w, h, premultipliedArgb);
    // The software renderer blends straight alpha only, so undo the premultiplication once here.
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t p = premultipliedArgb[i];
        std::uint32_t a = p >> 24;
        if (a == 255) {
            pixels[i] = p;
            continue;
        }
        opaque = false;
        if (a == 0) {
            pixels[i] = 0;
            continue;
        }
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        std::uint32_t r = un((p >> 16) & 0xff), g = un((p >> 8) & 0xff), b = un(p & 0xff);
        pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

Texture::Texture(StraightTag, int w, int h, const std::uint32_t* argb)
    : width(w), height(h), id(NextTextureId()) {
    CheckSize(w, h, argb);
    pixels.assign(argb, argb + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::uint32_t p : pixels) {
        if ((p >> 24) != 255) {
            opaque = false;
            break;
        }
    }
}

std::shared_ptr<Texture> Texture::FromStraightAlpha(int w, int h, const std::uint32_t* argb) {
    return std::shared_ptr<Texture>(new Texture(StraightTag{}, w, h, argb));
}

std::shared_ptr<Texture> Texture::White() {
    static const std::uint32_t white = 0xffffffffu;
    return FromStraightAlpha(1, 1, &white);
}

Texture::~Texture() {
    Release();
}

void Texture::Release() const {
    // A renderer that is gone has freed its textures already.
    if (uploaded != nullptr && !device.expired()) {
        SDL_DestroyTexture(uploaded);
    }
    uploaded = nullptr;
}

SDL_Texture* Texture::Upload(const std::shared_ptr<RenderDevice>& target) const {
    auto current = device.lock();
    if (uploaded != nullptr && current == target) {
        return uploaded;
    }
    Release();
    device = target;
    uploaded = SDL_CreateTexture(target->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width,
                                 height);
    if (uploaded == nullptr) {
        throw IoError(std::string("Can't create a texture: ") + SDL_GetError());
    }
    SDL_UpdateTexture(uploaded, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(uploaded, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    return uploaded;
}

} // namespace Platform
