/*
 * Works out a selection glow, a hint veil and a drop shadow pixel by pixel, and draws the base of
 * an empty pile with cairo. The first three share one route: FromDistance turns a pixel's position
 * into a signed distance from the card's outline, the effect's lambda turns that distance into an
 * alpha, and Premultiplied packs the result. The glow and shadow bitmaps are larger than the card
 * by their margin on both sides, so a caller has to offset them by GlowMargin or ShadowMargin to
 * line them up. Sizes are checked before a bitmap is allocated.
 */
#include "art/CardEffects.h"

#include "art/detail/Canvas.h"
#include "art/detail/CardBase.h"
#include "art/detail/Draw.h"
#include "art/detail/Validate.h"

#include <algorithm>
#include <cmath>

namespace Art {

namespace {

using namespace Detail;

// Signed distance from (px, py) to a rounded rectangle centred at the origin; negative inside.
float RoundedRectDistance(float px, float py, float halfW, float halfH, float radius) {
    // qx and qy are measured from the centres of the corner arcs. With half sizes 50 x 70 and
    // radius 10, the point (50, 0) gives qx 10 and qy -60, so 10 + 0 - 10 = 0, on the edge; the
    // centre gives 0 - 40 - 10 = -50.
    const float qx = std::abs(px) - (halfW - radius);
    const float qy = std::abs(py) - (halfH - radius);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Only alpha is clamped, so r, g and b must already lie in 0..1, or a channel would spill into its
// neighbour's bits. Glow colour 1.0, 0.80, 0.28 at alpha 0.5 packs to 0x80806624.
std::uint32_t Premultiplied(float r, float g, float b, float alpha) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    auto channel = [a](float v) { return static_cast<std::uint32_t>(std::lround(v * a * 255.0f)); };
    return static_cast<std::uint32_t>(std::lround(a * 255.0f)) << 24 | channel(r) << 16 | channel(g) << 8 |
           channel(b);
}

// Fills a bitmap from a coverage function of the signed distance to the card's outline.
template <typename F>
Bitmap FromDistance(int width, int height, int cardWidth, int cardHeight, float r, float g, float b,
                    F&& alphaAt) {
    // The cast comes first so that the product is computed in size_t rather than int.
    Bitmap out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    // The radius comes from the card's size, not the bitmap's, so the corners match the card
    // whatever the margin.
    const float radius = static_cast<float>(CornerRadius(cardWidth, cardHeight));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Samples at the pixel's centre, hence the 0.5, and moves the origin to the middle of
            // the bitmap, where the card is centred too.
            const float d = RoundedRectDistance(x + 0.5f - width * 0.5f, y + 0.5f - height * 0.5f,
                                                cardWidth * 0.5f, cardHeight * 0.5f, radius);
            out.pixels[static_cast<std::size_t>(y) * width + x] = Premultiplied(r, g, b, alphaAt(d));
        }
    }
    return out;
}

// Antialiases an edge over one pixel: 1 at d = -0.5, 0.5 on the outline, 0 at d = 0.5.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

} // namespace

int GlowMargin(int cardWidth, int cardHeight) {
    RequireSide("GlowMargin", "cardWidth", cardWidth);
    RequireSide("GlowMargin", "cardHeight", cardHeight);
    return std::max(3, static_cast<int>(std::lround(CardUnit(cardWidth, cardHeight) * 0.09)));
}

Bitmap RenderSelectionGlow(int cardWidth, int cardHeight) {
    const int margin = GlowMargin(cardWidth, cardHeight);
    // GlowMargin has checked the bare card; the enlarged bitmap must pass the limit as well.
    RequireSide("RenderSelectionGlow", "cardWidth", cardWidth + 2 * margin);
    RequireSide("RenderSelectionGlow", "cardHeight", cardHeight + 2 * margin);
    const float rim = std::max(1.5f, static_cast<float>(CardUnit(cardWidth, cardHeight)) * 0.018f);
    const float spread = margin * 0.5f;
    return FromDistance(cardWidth + 2 * margin, cardHeight + 2 * margin, cardWidth, cardHeight, 1.0f, 0.80f,
                        0.28f, [&](float d) {
                            // A bright rim just inside the edge, a soft halo outside it.
                            const float inner = Coverage(d) * Coverage(-d - rim);
                            // The halo is a Gaussian with spread as its sigma: 0.85 next to the
                            // edge, about 0.52 at d = spread. The factor Coverage(-d + 0.5) equals
                            // d clamped to 0..1, so the halo fades in over the first pixel
                            // outside. Taking the maximum keeps rim and halo from adding up where
                            // they meet.
                            const float halo =
                                d > 0 ? 0.85f * std::exp(-(d * d) / (2 * spread * spread)) : 0.0f;
                            return std::max(inner * 0.95f, halo * Coverage(-d + 0.5f));
                        });
}

Bitmap RenderHintBlink(int cardWidth, int cardHeight) {
    RequireSide("RenderHintBlink", "cardWidth", cardWidth);
    RequireSide("RenderHintBlink", "cardHeight", cardHeight);
    const float rim = std::max(1.5f, static_cast<float>(CardUnit(cardWidth, cardHeight)) * 0.03f);
    return FromDistance(cardWidth, cardHeight, cardWidth, cardHeight, 0.55f, 0.90f, 1.0f, [&](float d) {
        const float inside = Coverage(d);
        // This is 1 from the rim outwards, beyond the card too; multiplying by inside is what
        // keeps the corners clear.
        const float edge = Coverage(-d - rim);
        // Veil deepens towards the rim so the card's own art stays readable in the middle.
        const float veil = 0.22f + 0.18f * std::clamp(1.0f + d / (rim * 6), 0.0f, 1.0f);
        // With rim 3 the veil is 0.40 at the outline, 0.31 at d = -9 and 0.22 from d = -18
        // inwards.
        return inside * std::max(veil, edge * 0.95f);
    });
}

int ShadowMargin(int cardWidth, int cardHeight) {
    RequireSide("ShadowMargin", "cardWidth", cardWidth);
    RequireSide("ShadowMargin", "cardHeight", cardHeight);
    return std::max(2, static_cast<int>(std::lround(CardUnit(cardWidth, cardHeight) * 0.07)));
}

Bitmap RenderCardShadow(int cardWidth, int cardHeight) {
    const int margin = ShadowMargin(cardWidth, cardHeight);
    RequireSide("RenderCardShadow", "cardWidth", cardWidth + 2 * margin);
    RequireSide("RenderCardShadow", "cardHeight", cardHeight + 2 * margin);
    const float softness = margin * 0.6f;
    return FromDistance(cardWidth + 2 * margin, cardHeight + 2 * margin, cardWidth, cardHeight, 0.0f, 0.0f,
                        0.0f, [&](float d) {
                            // Shrunk a little so the blur's edge lines up with the card's.
                            const float t = std::clamp((d + softness * 0.3f) / softness, 0.0f, 1.0f);
                            // A smoothstep falling from 0.45 to 0. With margin 10, softness is 6,
                            // so the fade runs from d = -1.8 to d = 4.2 and ends inside the
                            // margin; at d = 1.2, t is 0.5 and alpha 0.225.
                            return 0.45f * (1.0f - t * t * (3.0f - 2.0f * t));
                        });
}

Bitmap RenderPileBase(PileMark mark, int cardWidth, int cardHeight) {
    // The bounds mirror the three PileMark values and must grow with the enum.
    RequireRange("RenderPileBase", "mark", static_cast<int>(mark), 0, 2);
    RequireSide("RenderPileBase", "cardWidth", cardWidth);
    RequireSide("RenderPileBase", "cardHeight", cardHeight);
    Canvas canvas(cardWidth, cardHeight);
    cairo_t* cr = canvas.cr();
    const double u = CardUnit(cardWidth, cardHeight);
    const double line = std::max(1.0, u * 0.02);
    CardOutlinePath(cr, cardWidth, cardHeight, line / 2);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
    // Preserving the path lets the stroke below reuse the same outline.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.38);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);

    const double cx = cardWidth / 2.0;
    const double cy = cardHeight / 2.0;
    const double s = u * 0.42;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.30);
    if (mark == PileMark::Foundation) {
        // The King-to-Ace run that belongs here: a crown.
        cairo_move_to(cr, cx - s * 0.5, cy + s * 0.3);
        cairo_line_to(cr, cx - s * 0.55, cy - s * 0.3);
        cairo_line_to(cr, cx - s * 0.25, cy);
        cairo_line_to(cr, cx, cy - s * 0.45);
        cairo_line_to(cr, cx + s * 0.25, cy);
        cairo_line_to(cr, cx + s * 0.55, cy - s * 0.3);
        cairo_line_to(cr, cx + s * 0.5, cy + s * 0.3);
        cairo_close_path(cr);
        cairo_fill(cr);
    } else if (mark == PileMark::Stock) {
        for (int i = 0; i < 3; ++i) {
            // The offset runs -0.16s, 0, 0.16s; added to x and taken from y, it steps the three
            // outlines up and to the right around the centre.
            const double o = (i - 1) * s * 0.16;
            RoundedRectPath(cr, cx - s * 0.3 + o, cy - s * 0.4 - o, s * 0.6, s * 0.8, s * 0.08);
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
        }
    }
    return canvas.Take();
}

} // namespace Art
