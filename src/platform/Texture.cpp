/*
 * Holds a picture's pixels and moves them between memory and a renderer. Construction converts or
 * copies them, then works out opacity, solid colour and opaque band, which remain known once the
 * pixels have been handed over. Upload creates the SDL texture, enters this object in the device's
 * set and empties `pixels`. Retire walks that set while the renderer still exists, reading
 * pictures back through TakeBack if asked and freeing the renderer's copies through Release. The
 * device is held weakly, so a texture may outlive it, but a picture never read back is then lost
 * and Upload throws.
 */
#include "platform/Texture.h"

#include "platform/ContractError.h"

#include <SDL.h>
#include <atomic>

namespace Platform {

namespace {
std::uint64_t NextTextureId() {
    // Atomic, so textures made on different threads still get distinct ids.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

void CheckSize(int width, int height, const std::uint32_t* data) {
    // Must pass before the sizes are cast to size_t, where a negative one would become a huge
    // count.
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
        // No colour can be recovered from zero alpha, and the division below would be by zero.
        if (a == 0) {
            pixels[i] = 0;
            continue;
        }
        // Adding a / 2 rounds to nearest: with a = 128, c = 64 gives (16320 + 64) / 128 = 128. The
        // cap at 255 holds back a channel larger than its alpha, which would spill into the next
        // one.
        auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
        std::uint32_t r = un((p >> 16) & 0xff), g = un((p >> 8) & 0xff), b = un(p & 0xff);
        pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    // Taken here, after the conversion, because Upload empties `pixels`.
    if (pixels.size() == 1) {
        solid = pixels[0];
    }
    FindOpaqueBand();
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
    if (pixels.size() == 1) {
        solid = pixels[0];
    }
    FindOpaqueBand();
}

void Texture::FindOpaqueBand() {
    if (opaque) {
        opaqueBand = {0, 0, width, height};
        return;
    }
    const auto solidAt = [this](int x, int y) {
        return (pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)] >>
                24) == 255;
    };
    const int cx = width / 2, cy = height / 2;
    if (!solidAt(cx, cy)) {
        return;
    }
    // Around the centre: the opaque run of the middle row, grown up and down while its rows stay opaque
    // over it; and the same turned round. Cards, panels and buttons are opaque inside rounded corners,
    // and one of the two is then close to the largest opaque rectangle.
    int left = cx, right = cx + 1, top = cy, bottom = cy + 1;
    while (left > 0 && solidAt(left - 1, cy)) {
        --left;
    }
    while (right < width && solidAt(right, cy)) {
        ++right;
    }
    while (top > 0 && solidAt(cx, top - 1)) {
        --top;
    }
    while (bottom < height && solidAt(cx, bottom)) {
        ++bottom;
    }
    const auto rowSolid = [&](int y) {
        for (int x = left; x < right; ++x) {
            if (!solidAt(x, y)) {
                return false;
            }
        }
        return true;
    };
    const auto columnSolid = [&](int x) {
        for (int y = top; y < bottom; ++y) {
            if (!solidAt(x, y)) {
                return false;
            }
        }
        return true;
    };
    int rowTop = cy, rowBottom = cy + 1;
    while (rowTop > 0 && rowSolid(rowTop - 1)) {
        --rowTop;
    }
    while (rowBottom < height && rowSolid(rowBottom)) {
        ++rowBottom;
    }
    int columnLeft = cx, columnRight = cx + 1;
    while (columnLeft > 0 && columnSolid(columnLeft - 1)) {
        --columnLeft;
    }
    while (columnRight < width && columnSolid(columnRight)) {
        ++columnRight;
    }
    // Long long keeps the products from overflowing int. For a 10 by 6 picture whose four corner
    // pixels are see-through, the middle row's run is 10 wide and grows to 4 rows (40 pixels), the
    // middle column's is 6 tall and grows to 8 columns (48), so the upright one wins: x 1, y 0, 8
    // by 6.
    const long long across = static_cast<long long>(right - left) * (rowBottom - rowTop);
    const long long upright = static_cast<long long>(columnRight - columnLeft) * (bottom - top);
    if (across >= upright) {
        opaqueBand = {left, rowTop, right - left, rowBottom - rowTop};
    } else {
        opaqueBand = {columnLeft, top, columnRight - columnLeft, bottom - top};
    }
}

std::shared_ptr<Texture> Texture::FromStraightAlpha(int w, int h, const std::uint32_t* argb) {
    // The constructor is private, out of make_shared's reach.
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
    if (auto owner = device.lock(); uploaded != nullptr && owner) {
        // Leaving the set keeps a later Retire from following a pointer to a destroyed texture.
        owner->textures.erase(this);
        owner->released.push_back(id);
        SDL_DestroyTexture(uploaded);
    }
    // Cleared even when the owner is gone, since the handle then points at a freed texture.
    uploaded = nullptr;
    device.reset();
}

void Texture::TakeBack(SDL_Renderer* renderer) const {
    // Static textures cannot be read directly: copy it unblended onto a target and read that.
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    SDL_Texture* copy =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) {
        throw IoError(std::string("Can't read a texture back: ") + SDL_GetError());
    }
    SDL_Texture* previousTarget = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, copy);
    SDL_RenderSetClipRect(renderer, nullptr);
    // Blending and colour or alpha tints left over from drawing would change the copied values.
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(uploaded, 255, 255, 255);
    SDL_SetTextureAlphaMod(uploaded, 255);
    SDL_RenderCopy(renderer, uploaded, nullptr, nullptr);
    // Reads from the current target, so it must come before the previous target is set again.
    int result = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    SDL_SetRenderTarget(renderer, previousTarget);
    SDL_DestroyTexture(copy);
    if (result != 0) {
        throw IoError(std::string("Can't read a texture back: ") + SDL_GetError());
    }
}

void Texture::Retire(RenderDevice& target, bool keepPictures) {
    // Release edits the set, so walk a copy.
    std::vector<const Texture*> textures(target.textures.begin(), target.textures.end());
    for (const Texture* texture : textures) {
        // Empty `pixels` mean the renderer's copy is the only one.
        if (keepPictures && texture->pixels.empty()) {
            texture->TakeBack(target.renderer);
        }
        texture->Release();
    }
    target.textures.clear();
}

SDL_Texture* Texture::Upload(const std::shared_ptr<RenderDevice>& target) const {
    // Asked for every picture of every frame: the same device is told without locking it (a weak
    // pointer's owner stays apart from any later device's).
    if (uploaded != nullptr && !device.owner_before(target) && !target.owner_before(device)) {
        return uploaded;
    }
    auto current = device.lock();
    // Moving from one live device to another: fetch the picture before Release destroys the only
    // copy.
    if (pixels.empty() && uploaded != nullptr && current) {
        TakeBack(current->renderer);
    }
    if (pixels.empty()) {
        throw ContractError("Texture pixels were lost with their renderer");
    }
    // Needs the old `device`, so it comes before the new one is stored.
    Release();
    device = target;
    uploaded = SDL_CreateTexture(target->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width,
                                 height);
    // `pixels` are still held at this point, so a later Upload can try again.
    if (uploaded == nullptr) {
        throw IoError(std::string("Can't create a texture: ") + SDL_GetError());
    }
    SDL_UpdateTexture(uploaded, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(uploaded, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    target->textures.insert(this);
    // The renderer holds the picture now.
    std::vector<std::uint32_t>().swap(pixels);
    return uploaded;
}

} // namespace Platform
