/*
 * Draws the card backs with cairo. RenderCardBack lays down the card stock, clips to an inset
 * rounded panel, lets the style's pattern function fill it, adds a sheen, and after lifting the
 * clip draws a frame and, on larger cards, an emblem. The style table joins each name and colour
 * pair to its pattern function, so a new back needs a function, a row and a higher
 * CARD_BACK_COUNT. Sizes are mostly shares of the unit u, with minimum line widths so that small
 * cards keep their lines.
 */
#include "art/CardArt.h"
#include "art/detail/Canvas.h"
#include "art/detail/CardBase.h"
#include "art/detail/Draw.h"
#include "art/detail/Validate.h"

#include <array>
#include <cmath>

namespace Art {

namespace {

using namespace Detail;

struct BackStyle {
    const char* name;
    Rgb base;
    Rgb accent;
    // Fills the rectangle x, y, w, h. It may draw past the edges and leave colour and line width
    // changed, because the caller clips first and restores afterwards. The style is passed in so
    // the function can read its own colours.
    void (*pattern)(cairo_t* cr, double x, double y, double w, double h, double u, const BackStyle& style);
};

void Lattice(cairo_t* cr, double x, double y, double w, double h, double u, const BackStyle& s) {
    const double step = u * 0.085;
    // Each line moves sideways by h on its way down, so it must start well left of the panel to
    // cover the lower corner.
    const double span = w + h;
    cairo_set_line_width(cr, std::max(1.0, u * 0.012));
    SetRgb(cr, s.accent, 0.30);
    for (double d = -span; d <= span; d += step) {
        cairo_move_to(cr, x + d, y);
        cairo_line_to(cr, x + d + h, y + h);
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h, y);
    }
    // Stroking all lines as one path keeps the translucent colour even; separate strokes would
    // darken the crossings.
    cairo_stroke(cr);
    // Studs where the lines cross.
    SetRgb(cr, s.accent, 0.55);
    const double half = step / 2;
    for (double py = y; py <= y + h + step; py += half) {
        // Rounded, because py is a running sum: a row that arrives as 2.9999 must count as 3, or
        // the stagger slips.
        const int row = static_cast<int>(std::lround((py - y) / half));
        for (double px = x + (row % 2 == 0 ? 0 : half); px <= x + w + step; px += step) {
            // Without a new sub-path cairo would join each circle to the previous one with a line,
            // and the fill would show it.
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, py, std::max(0.8, u * 0.014), 0, 2 * M_PI);
        }
    }
    cairo_fill(cr);
}

void Diamonds(cairo_t* cr, double x, double y, double w, double h, double u, const BackStyle& s) {
    const double dw = u * 0.16;
    const double dh = dw * 1.35;
    int row = 0;
    // Rows are half a tile apart and odd rows shift by half a width, so the diamonds interlock
    // without gaps. Starting on the panel's edge leaves the outer halves to the clip.
    for (double cy = y; cy <= y + h + dh; cy += dh / 2, ++row) {
        for (double cx = x + (row % 2 == 0 ? 0 : dw / 2); cx <= x + w + dw; cx += dw) {
            cairo_move_to(cr, cx, cy - dh / 2);
            cairo_line_to(cr, cx + dw / 2, cy);
            cairo_line_to(cr, cx, cy + dh / 2);
            cairo_line_to(cr, cx - dw / 2, cy);
            cairo_close_path(cr);
            if (row % 2 == 0) {
                SetRgb(cr, Mix(s.base, {0, 0, 0}, 0.18));
            } else {
                SetRgb(cr, Mix(s.base, {1, 1, 1}, 0.10));
            }
            cairo_fill(cr);
        }
    }
    // A fine harlequin line over the tiles.
    cairo_set_line_width(cr, std::max(0.8, u * 0.007));
    SetRgb(cr, s.accent, 0.45);
    const double span = w + h;
    for (double d = -span; d <= span; d += dw) {
        cairo_move_to(cr, x + d, y);
        // Moving dw sideways for every dh down keeps these lines parallel to the tile sides.
        cairo_line_to(cr, x + d + h * dw / dh, y + h);
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h * dw / dh, y);
    }
    cairo_stroke(cr);
}

void Weave(cairo_t* cr, double x, double y, double w, double h, double u, const BackStyle& s) {
    const double cell = u * 0.12;
    const double gap = cell * 0.08;
    // For u = 100 a cell is 12, the gap 0.96 and a strip 3.36; drawing 0.82 of that leaves the
    // base colour showing between threads.
    const double strip = (cell - 2 * gap) / 3;
    int row = 0;
    for (double cy = y; cy < y + h; cy += cell, ++row) {
        int col = 0;
        for (double cx = x; cx < x + w; cx += cell, ++col) {
            // Neighbouring cells alternate like a chessboard: lighter threads across, darker ones
            // down, which reads as over and under.
            const bool across = (row + col) % 2 == 0;
            for (int i = 0; i < 3; ++i) {
                const double o = gap + i * strip;
                if (across) {
                    cairo_rectangle(cr, cx + gap, cy + o, cell - 2 * gap, strip * 0.82);
                } else {
                    cairo_rectangle(cr, cx + o, cy + gap, strip * 0.82, cell - 2 * gap);
                }
            }
            SetRgb(cr, across ? Mix(s.base, {1, 1, 1}, 0.16) : Mix(s.base, {0, 0, 0}, 0.12));
            cairo_fill(cr);
        }
    }
    cairo_set_line_width(cr, std::max(0.8, u * 0.006));
    SetRgb(cr, s.accent, 0.25);
    for (double cx = x; cx < x + w; cx += cell) {
        cairo_move_to(cr, cx, y);
        cairo_line_to(cr, cx, y + h);
    }
    for (double cy = y; cy < y + h; cy += cell) {
        cairo_move_to(cr, x, cy);
        cairo_line_to(cr, x + w, cy);
    }
    cairo_stroke(cr);
}

void Waves(cairo_t* cr, double x, double y, double w, double h, double u, const BackStyle& s) {
    const double spacing = u * 0.055;
    const double amplitude = spacing * 0.55;
    const double length = u * 0.22;
    int row = 0;
    // One row more above and below fills the panel's edges, since a wave swings only 0.55 of the
    // spacing. All rows share one phase, so they never cross.
    for (double cy = y - spacing; cy <= y + h + spacing; cy += spacing, ++row) {
        cairo_move_to(cr, x - length, cy);
        // Sixteen straight pieces per wave look smooth. The extra wavelength on both sides hides
        // the line ends outside the clip.
        for (double px = x - length; px <= x + w + length; px += length / 16) {
            cairo_line_to(cr, px, cy + amplitude * std::sin((px - x) / length * 2 * M_PI));
        }
        SetRgb(cr, row % 3 == 0 ? s.accent : Mix(s.base, {1, 1, 1}, 0.22), row % 3 == 0 ? 0.65 : 0.5);
        cairo_set_line_width(cr, std::max(1.0, u * (row % 3 == 0 ? 0.014 : 0.009)));
        // Stroked row by row, because every third wave has its own colour and width.
        cairo_stroke(cr);
    }
}

void Sunburst(cairo_t* cr, double x, double y, double w, double h, double u, const BackStyle& s) {
    const double cx = x + w / 2;
    const double cy = y + h / 2;
    // The full diagonal is twice the distance from centre to corner, so the rays' outer ends stay
    // outside the panel.
    const double reach = std::hypot(w, h);
    const int rays = 36;
    // Steps of two fill every other 10 degree slice, 18 in all, and leave the base colour between
    // them.
    for (int i = 0; i < rays; i += 2) {
        const double a0 = i * 2 * M_PI / rays;
        const double a1 = (i + 1) * 2 * M_PI / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + reach * std::cos(a0), cy + reach * std::sin(a0));
        cairo_line_to(cr, cx + reach * std::cos(a1), cy + reach * std::sin(a1));
        cairo_close_path(cr);
    }
    SetRgb(cr, Mix(s.base, {1, 1, 1}, 0.12));
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(0.8, u * 0.008));
    SetRgb(cr, s.accent, 0.5);
    for (double r = u * 0.08; r < reach; r += u * 0.08) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    }
    cairo_stroke(cr);
}

void Dots(cairo_t* cr, double x, double y, double w, double h, double u, const BackStyle& s) {
    const double step = u * 0.09;
    int row = 0;
    // With the half step shift, a row distance of 0.866 steps puts each dot one step from all its
    // neighbours: 0.25 + 0.75 = 1.
    for (double cy = y; cy <= y + h + step; cy += step * 0.866, ++row) {
        for (double cx = x + (row % 2 == 0 ? 0 : step / 2); cx <= x + w + step; cx += step) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, step * 0.22, 0, 2 * M_PI);
        }
    }
    SetRgb(cr, s.accent, 0.7);
    cairo_fill(cr);
}

// The style number is the row's position. A missing row would leave a null pattern, which
// RenderCardBack calls without a check.
const std::array<BackStyle, CARD_BACK_COUNT>& Styles() {
    static const std::array<BackStyle, CARD_BACK_COUNT> styles = {{
        {"Navy lattice", {0.11, 0.20, 0.40}, {0.78, 0.84, 0.98}, Lattice},
        {"Crimson diamonds", {0.58, 0.10, 0.16}, {0.98, 0.86, 0.80}, Diamonds},
        {"Forest weave", {0.10, 0.34, 0.22}, {0.80, 0.92, 0.80}, Weave},
        {"Charcoal waves", {0.17, 0.18, 0.21}, {0.55, 0.78, 0.92}, Waves},
        {"Teal sunburst", {0.04, 0.38, 0.42}, {0.96, 0.84, 0.52}, Sunburst},
        {"Plum dots", {0.33, 0.15, 0.40}, {0.95, 0.78, 0.45}, Dots},
    }};
    return styles;
}

void DrawEmblem(cairo_t* cr, double cx, double cy, double radius, const BackStyle& s) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    SetRgb(cr, Mix(s.base, {0, 0, 0}, 0.25));
    // Keeps the circle's path, so the ring below is stroked on the same outline.
    cairo_fill_preserve(cr);
    SetRgb(cr, s.accent, 0.9);
    cairo_set_line_width(cr, std::max(1.0, radius * 0.08));
    cairo_stroke(cr);
    // Four small suits around a centre point, one per suit.
    const double pip = radius * 0.46;
    const double d = radius * 0.42;
    // Clockwise from the top, as y grows downwards: diamonds, hearts, clubs, spades.
    const double offsets[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int suit = 0; suit < 4; ++suit) {
        SuitPath(cr, suit, cx + offsets[suit][0] * d, cy + offsets[suit][1] * d, pip);
    }
    SetRgb(cr, s.accent, 0.95);
    cairo_fill(cr);
}

} // namespace

const char* CardBackName(int style) {
    RequireRange("CardBackName", "style", style, 0, CARD_BACK_COUNT - 1);
    return Styles()[style].name;
}

// The order of the steps is the order of the layers: each one paints over those before it.
Bitmap RenderCardBack(int style, int width, int height) {
    RequireRange("RenderCardBack", "style", style, 0, CARD_BACK_COUNT - 1);
    RequireSide("RenderCardBack", "width", width);
    RequireSide("RenderCardBack", "height", height);
    const BackStyle& s = Styles()[style];

    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    PaintCardStock(cr, width, height);

    const double u = CardUnit(width, height);
    // The stock left uncovered by this inset is the card's pale border: 5.5 pixels for u = 100,
    // and never under 1.5.
    const double inset = std::max(1.5, u * 0.055);
    const double x = inset;
    const double y = inset;
    const double w = width - 2 * inset;
    const double h = height - 2 * inset;
    // The panel's corners are tighter than the card's, so the border keeps a similar width around
    // the bend; the minimum stops the radius from reaching zero on tiny cards.
    const double radius = std::max(0.5, CornerRadius(width, height) - inset * 0.6);

    // A cairo clip can only shrink, so restoring the saved state is what removes it. That also
    // drops the pattern's colour and line width.
    cairo_save(cr);
    RoundedRectPath(cr, x, y, w, h, radius);
    cairo_clip(cr);
    SetRgb(cr, s.base);
    cairo_paint(cr);
    s.pattern(cr, x, y, w, h, u, s);
    // A soft light from the top left gives the pattern depth.
    cairo_pattern_t* sheen = cairo_pattern_create_linear(x, y, x + w, y + h);
    cairo_pattern_add_color_stop_rgba(sheen, 0.0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(sheen, 0.6, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(sheen, 1.0, 0, 0, 0, 0.18);
    cairo_set_source(cr, sheen);
    cairo_paint(cr);
    // The context holds its own reference to the source, so ours can go here; without this call
    // the pattern would leak.
    cairo_pattern_destroy(sheen);
    cairo_restore(cr);

    // For u = 100 the line lies 8.5 pixels in, 3 inside the panel's edge.
    const double frame = inset + std::max(1.5, u * 0.03);
    RoundedRectPath(cr, frame, frame, width - 2 * frame, height - 2 * frame,
                    std::max(0.5, radius - u * 0.03));
    SetRgb(cr, s.accent, 0.55);
    cairo_set_line_width(cr, std::max(1.0, u * 0.008));
    cairo_stroke(cr);

    // At 40 the emblem's radius is 8 and its suits are under 4 in size; any smaller and they would
    // blur.
    if (u >= 40) {
        DrawEmblem(cr, width / 2.0, height / 2.0, u * 0.2, s);
    }
    return canvas.Take();
}

} // namespace Art
