/*
 * Draws a text node by rasterising its string into a texture and reusing that texture while
 * nothing relevant changes. The setters mark the node stale; CollectDrawItems works out the pixel
 * sizes for the current scale, calls Render if the node is stale or those sizes differ from the
 * last rendering, and places the result in the node's rectangle. Render depends on
 * renderedUnitsPerPixel having been set just before it.
 */
#include "platform/Text.h"

#include "platform/FontCache.h"

#include <SDL_ttf.h>
#include <cmath>
#include <string>
#include <vector>

namespace Platform {

Text::Text(std::string name, std::string value, float size)
    : Node(std::move(name)), text(std::move(value)), fontSize(size) {}

void Text::SetText(std::string value) {
    if (value != text) {
        text = std::move(value);
        stale = true;
    }
}

void Text::SetFontSize(float canvasUnits) {
    if (canvasUnits != fontSize) {
        fontSize = canvasUnits;
        stale = true;
    }
}

void Text::SetBold(bool value) {
    if (value != bold) {
        bold = value;
        stale = true;
    }
}

void Text::SetFontFamily(std::string value) {
    if (value != family) {
        family = std::move(value);
        stale = true;
    }
}

void Text::SetAlignment(HorizontalAlign h, VerticalAlign v) {
    // Horizontal alignment is baked into the texture, since it arranges the lines of a text
    // against each other; the vertical one merely moves the finished texture.
    if (h != horizontal) {
        stale = true;
    }
    horizontal = h;
    vertical = v;
}

void Text::SetWrap(bool value) {
    if (value != wrap) {
        wrap = value;
        stale = true;
    }
}

void Text::SetOverflow(Overflow value) {
    if (value != overflow) {
        overflow = value;
        stale = true;
    }
}

namespace {

// Byte offsets of the code points of a UTF-8 text, and its size at the end.
std::vector<std::size_t> CodePointStarts(const std::string& text) {
    // For "aé", bytes 61 C3 A9, this gives 0, 1, 3: one entry more than there are code points, so
    // even an empty text has an entry.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            starts.push_back(i);
        }
    }
    starts.push_back(text.size());
    return starts;
}

int WidthOf(TTF_Font* font, const std::string& text) {
    int width = 0;
    int height = 0;
    // A text that can't be measured counts as 0 wide, so Fit takes it as fitting.
    return TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0 ? width : 0;
}

// The longest part of the text that fits: its start followed by "…", or its end.
std::string Fit(TTF_Font* font, const std::string& text, Overflow overflow, int pixels) {
    if (WidthOf(font, text) <= pixels) {
        return text;
    }
    static const std::string ELLIPSIS = "\u2026";
    const auto starts = CodePointStarts(text);
    const std::size_t count = starts.size() - 1;
    const auto part = [&](std::size_t kept) {
        return overflow == Overflow::Ellipsis ? text.substr(0, starts[kept]) + ELLIPSIS
                                              : text.substr(starts[count - kept]);
    };
    // Most code points kept that still fit: widths grow with the code points kept.
    std::size_t low = 0;
    std::size_t high = count;
    while (low < high) {
        // Rounding up makes low = mid move forward; rounded down, low 3 and high 4 would give 3
        // again and the loop might never end.
        const std::size_t mid = (low + high + 1) / 2;
        if (WidthOf(font, part(mid)) <= pixels) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    // The search doesn't measure zero kept code points: Ellipsis then gives the bare mark, KeepEnd
    // an empty text, which Render leaves undrawn.
    return low == 0 && overflow == Overflow::KeepEnd ? std::string() : part(low);
}

} // namespace

void Text::Render(RenderContext& context, int pixelSize, int wrapPixels, int fitPixels) {
    // The inputs are recorded before the early returns, so a rendering that fails isn't repeated
    // on each frame; the old texture is dropped as well, so outdated text doesn't stay on screen.
    stale = false;
    renderedPixelSize = pixelSize;
    renderedWrap = wrapPixels;
    renderedFit = fitPixels;
    rendered.reset();
    renderedSize = {};
    shown = text;
    if (text.empty() || context.Fonts() == nullptr) {
        return;
    }
    TTF_Font* font = context.Fonts()->Get(family, bold, pixelSize);
    if (font == nullptr) {
        return;
    }
    if (fitPixels > 0) {
        shown = Fit(font, text, overflow, fitPixels);
        if (shown.empty()) {
            return;
        }
    }
    TTF_SetFontWrappedAlign(font, horizontal == HorizontalAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : horizontal == HorizontalAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                         : TTF_WRAPPED_ALIGN_CENTER);
    // White glyphs, tinted at draw time: a colour change needs no new rendering.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), SDL_Color{255, 255, 255, 255}, wrapPixels);
    if (surface == nullptr) {
        return;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    if (argb == nullptr) {
        return;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are copied one by one because pitch counts bytes and may include padding past the
        // row's pixels, while the target is packed.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch);
        std::copy(row, row + argb->w, pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
    }
    SDL_UnlockSurface(argb);
    rendered = Texture::FromStraightAlpha(argb->w, argb->h, pixels.data());
    renderedSize = {static_cast<float>(argb->w) * renderedUnitsPerPixel,
                    static_cast<float>(argb->h) * renderedUnitsPerPixel};
    SDL_FreeSurface(argb);
}

void Text::CollectDrawItems(RenderContext& context, std::vector<DrawItem>& items) {
    Affine world = DrawingWorld(context);
    // The root of the determinant is an average scale: a world stretched 4 times in x and 1 in y
    // gives 2. fabs lets mirrored nodes through, and a scale of 0 returns early, before the
    // division below.
    float worldScale = std::sqrt(std::fabs(world.Determinant()));
    float pixelsPerLocal = context.PixelsPerUnit() * worldScale;
    if (pixelsPerLocal <= 0) {
        return;
    }
    Rect rect = DrawingRect(context);
    int pixelSize = static_cast<int>(std::lround(fontSize * pixelsPerLocal));
    // 0 stands for no wrapping here and no fitting below, so a very narrow rectangle is raised to
    // 1 pixel to keep the mode on.
    int wrapPixels = wrap ? std::max(1, static_cast<int>(rect.width * pixelsPerLocal)) : 0;
    int fitPixels =
        !wrap && overflow != Overflow::Show ? std::max(1, static_cast<int>(rect.width * pixelsPerLocal)) : 0;
    if (stale || pixelSize != renderedPixelSize || wrapPixels != renderedWrap || fitPixels != renderedFit) {
        renderedUnitsPerPixel = 1.0f / pixelsPerLocal;
        Render(context, pixelSize, wrapPixels, fitPixels);
    }
    if (!rendered || color.a == 0) {
        return;
    }
    Vec2 size = renderedSize;
    float x = horizontal == HorizontalAlign::Left    ? rect.x
              : horizontal == HorizontalAlign::Right ? rect.x + rect.width - size.x
                                                     : rect.x + (rect.width - size.x) / 2;
    // y grows upwards here: Bottom sits at rect.y, and Top puts a text 30 high in a rectangle 100
    // high at rect.y + 70.
    float y = vertical == VerticalAlign::Bottom ? rect.y
              : vertical == VerticalAlign::Top  ? rect.y + rect.height - size.y
                                                : rect.y + (rect.height - size.y) / 2;
    DrawItem item;
    // A raw pointer: the node holds the texture and gives it up in the next Render, so the item is
    // meant for drawing before that.
    item.texture = rendered.get();
    item.local = {x, y, size.x, size.y};
    item.world = world;
    item.color = color;
    items.push_back(item);
}

} // namespace Platform
