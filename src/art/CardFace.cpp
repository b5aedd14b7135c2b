/*
 * Draws a card face by measuring the layout first and then filling cairo paths from those
 * measurements. RenderCardFace checks its arguments, paints the blank card, calls Measure once,
 * draws the corner index twice and then picks the centre by rank: ace, pips or court figure. The
 * path helpers only lay down a path, and FillInk paints it and leaves the context empty for the
 * next one. FaceIndexBox runs the same index geometry without painting, so it must change together
 * with DrawIndex.
 */
#include "art/CardArt.h"
#include "art/detail/Canvas.h"
#include "art/detail/CardBase.h"
#include "art/detail/Draw.h"
#include "art/detail/Figures.h"
#include "art/detail/Validate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Art {

namespace {

using namespace Detail;

// Entry 0 is a filler, so a rank from 1 to 13 indexes the table directly.
constexpr std::array<const char*, 14> RANK_TEXT = {"",  "A", "2", "3",  "4", "5", "6",
                                                   "7", "8", "9", "10", "J", "Q", "K"};

// Below this width the pips of 2..10 would be too small to count: one big pip stands for them.
constexpr int MIN_PIP_LAYOUT_WIDTH = 100;

struct Pip {
    double column; // 0 left, 0.5 middle, 1 right
    double row;    // 0 top .. 1 bottom; pips below the middle are drawn upside down
};

// Classic layouts, in the central field.
const std::vector<Pip>& PipLayout(int rank) {
    // Indexed by rank without a bounds check, so the rank must not exceed 10. Pips in the side
    // columns and the middle may share a row value, as the five's outer rows do.
    static const std::array<std::vector<Pip>, 11> layouts = {{
        {},
        {{0.5, 0.5}},
        {{0.5, 0}, {0.5, 1}},
        {{0.5, 0}, {0.5, 0.5}, {0.5, 1}},
        {{0, 0}, {1, 0}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 0.5}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0.5, 0.25}, {0, 0.5}, {1, 0.5}, {0.5, 0.75}, {0, 1}, {1, 1}},
        {{0, 0}, {1, 0}, {0, 1.0 / 3}, {1, 1.0 / 3}, {0.5, 0.5}, {0, 2.0 / 3}, {1, 2.0 / 3}, {0, 1}, {1, 1}},
        {{0, 0},
         {1, 0},
         {0.5, 1.0 / 6},
         {0, 1.0 / 3},
         {1, 1.0 / 3},
         {0, 2.0 / 3},
         {1, 2.0 / 3},
         {0.5, 5.0 / 6},
         {0, 1},
         {1, 1}},
    }};
    return layouts[rank];
}

// Every length is in pixels and scales with the card. The drawing helpers take their positions
// from here, so the index and the centre stay in proportion.
struct FaceGeometry {
    Rgb ink;
    double u = 0;
    double margin = 0;
    double fontSize = 0;
    double capHeight = 0;
    double column = 0; // width of the rank column
    double fieldX = 0, fieldY = 0, fieldW = 0, fieldH = 0;
};

// The context serves only to measure text. With u at 200, a height of 300 and the normal index,
// the margin is 15, the cap height 36.5 and the top band 13.5 + 36.5 + 14 = 64, which leaves a
// field 172 high.
FaceGeometry Measure(cairo_t* cr, int width, int height, int suit, FaceStyle style) {
    FaceGeometry g;
    g.ink = style.fourColour ? FourColourInk(suit) : SuitInk(suit);
    g.u = CardUnit(width, height);
    // Large: a bigger index set closer to the edge, so it still fits the strip an overlapped card shows.
    g.margin = g.u * (style.largeIndex ? 0.05 : 0.075);
    g.fontSize = g.u * (style.largeIndex ? 0.34 : 0.25);
    g.capHeight = g.fontSize * 0.73;
    // One width for all ranks, taken from the Q, keeps the small suit at the same x on every card.
    g.column = TextInkWidth(cr, "Q", g.fontSize);
    const double top = g.margin * 0.9 + g.capHeight + g.u * 0.07;
    g.fieldX = width * 0.17;
    g.fieldW = width * 0.66;
    g.fieldY = top;
    // The band is taken off twice because the turned index needs the same room at the bottom. The
    // floor of 1 keeps the field's height positive on very flat cards.
    g.fieldH = std::max(1.0, height - 2 * top);
    return g;
}

void FillInk(cairo_t* cr, const FaceGeometry& g) {
    SetRgb(cr, g.ink);
    cairo_fill(cr);
}

double IndexCentreY(const FaceGeometry& g) {
    return g.margin * 0.9 + g.capHeight / 2;
}

double IndexPipSize(const FaceGeometry& g) {
    return g.capHeight * 0.92;
}

double IndexPipCentreX(const FaceGeometry& g) {
    return g.margin + g.column + g.u * 0.06 + IndexPipSize(g) / 2;
}

// Rank and a small suit side by side, so the index stays readable in the narrow strip a fanned column shows.
void DrawIndex(cairo_t* cr, const FaceGeometry& g, int rank, int suit) {
    const char* text = RANK_TEXT[rank];
    const double inkWidth = TextInkWidth(cr, text, g.fontSize);
    // A rank may be up to a quarter wider than its column before it is squeezed. With a column of
    // 20 and ink 30 wide, the scale is 25 / 30, about 0.83; narrower text is never stretched.
    const double scaleX = std::min(1.0, g.column * 1.25 / std::max(1.0, inkWidth));
    const double cy = IndexCentreY(g);
    CentredText(cr, text, g.margin + g.column / 2, cy, g.fontSize, scaleX);
    FillInk(cr, g);
    SuitPath(cr, suit, IndexPipCentreX(g), cy, IndexPipSize(g));
    FillInk(cr, g);
}

// The origin moves to the pip's centre so that the half turn leaves it in place.
void DrawPip(cairo_t* cr, const FaceGeometry& g, int suit, double cx, double cy, double size, bool upsideDown) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    if (upsideDown) {
        cairo_rotate(cr, M_PI);
    }
    SuitPath(cr, suit, 0, 0, size);
    // Cairo's restore brings back the transformation but keeps the path, so the turned pip is
    // still there to be filled.
    cairo_restore(cr);
    FillInk(cr, g);
}

void DrawAce(cairo_t* cr, const FaceGeometry& g, int suit, int width, int height) {
    const double side = std::min(g.fieldW, g.fieldH);
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    if (width >= MIN_PIP_LAYOUT_WIDTH) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, side * 0.48, 0, 2 * M_PI);
        SetRgb(cr, g.ink, 0.16);
        cairo_set_line_width(cr, std::max(1.0, g.u * 0.012));
        cairo_stroke(cr);
    }
    DrawPip(cr, g, suit, cx, cy, side * 0.66, false);
}

void DrawNumber(cairo_t* cr, const FaceGeometry& g, int rank, int suit, int width, int height) {
    // On a narrow card the centre is the same for all number ranks, and only the corner index
    // tells them apart.
    if (width < MIN_PIP_LAYOUT_WIDTH) {
        DrawPip(cr, g, suit, width / 2.0, height / 2.0, std::min(g.fieldW, g.fieldH) * 0.7, false);
        return;
    }
    // The height limit keeps four rows apart: a pip of fieldH / 4.2 is about 0.238 of the field,
    // while rows a third apart have centres about 0.254 apart.
    const double pip = std::min(g.fieldW * 0.30, g.fieldH / 4.2);
    const double cx = width / 2.0;
    const double spread = g.fieldW * 0.30;
    for (const Pip& p : PipLayout(rank)) {
        const double x = cx + (p.column - 0.5) * 2 * spread;
        // Rows run between pip centres, so the outer pips stay inside the field. With a field of
        // 172 and a pip of 40, rows 0, 0.5 and 1 fall 20, 86 and 152 below its top.
        const double y = g.fieldY + pip / 2 + p.row * (g.fieldH - pip);
        DrawPip(cr, g, suit, x, y, pip, p.row > 0.5);
    }
}

void DrawCourt(cairo_t* cr, const FaceGeometry& g, int rank, int suit) {
    const double fx = g.fieldX - g.u * 0.03;
    const double fw = g.fieldW + g.u * 0.06;
    const double fy = g.fieldY - g.u * 0.02;
    const double fh = g.fieldH + g.u * 0.04;
    // Decided by suit number, not by ink, so the panel's tint is the same in both colour styles.
    const bool red = suit <= 1;
    const double lw = std::max(1.0, g.u * 0.012);

    RoundedRectPath(cr, fx, fy, fw, fh, g.u * 0.05);
    if (red) {
        cairo_set_source_rgb(cr, 0.995, 0.935, 0.925);
    } else {
        cairo_set_source_rgb(cr, 0.925, 0.945, 0.975);
    }
    // Keeps the path, which the stroke below needs for the border.
    cairo_fill_preserve(cr);
    SetRgb(cr, g.ink, 0.55);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    const double inset = g.u * 0.03;
    RoundedRectPath(cr, fx + inset, fy + inset, fw - 2 * inset, fh - 2 * inset, g.u * 0.035);
    SetRgb(cr, GOLD, 0.8);
    cairo_set_line_width(cr, std::max(0.8, g.u * 0.007));
    cairo_stroke(cr);

    // A faint large suit behind the figure fills the frame without competing with it.
    cairo_save(cr);
    RoundedRectPath(cr, fx, fy, fw, fh, g.u * 0.05);
    // The clip lasts until the restore; without that pair it would also bound everything drawn
    // later.
    cairo_clip(cr);
    SuitPath(cr, suit, fx + fw / 2, fy + fh * 0.5, std::min(fw, fh) * 0.95);
    SetRgb(cr, g.ink, 0.06);
    cairo_fill(cr);
    cairo_restore(cr);

    // The height limit leaves room for the letter: hh is at most 0.45 of fh, so a figure centred
    // at 0.32 ends by about 0.545, above the letter centred at 0.78.
    const double hw = std::min(fw * 0.74, fh * 0.75);
    const double hh = hw * 0.6;
    const double hx = fx + (fw - hw) / 2;
    const double hy = fy + fh * 0.32 - hh / 2;
    if (rank == 13) {
        DrawCrown(cr, hx, hy, hw, hh, suit);
    } else if (rank == 12) {
        DrawTiara(cr, hx, hy, hw, hh, suit);
    } else {
        DrawCap(cr, hx, hy, hw, hh, suit);
    }

    const double letterY = fy + fh * 0.78;
    const double letterSize = std::min(fh * 0.36, fw * 0.5);
    CentredText(cr, RANK_TEXT[rank], fx + fw / 2, letterY, letterSize);
    FillInk(cr, g);
    const double pip = letterSize * 0.42;
    DrawPip(cr, g, suit, fx + fw * 0.2, letterY, pip, false);
    DrawPip(cr, g, suit, fx + fw * 0.8, letterY, pip, false);
}

} // namespace

double CardCornerRadius(int width, int height) {
    RequireSide("CardCornerRadius", "width", width);
    RequireSide("CardCornerRadius", "height", height);
    return CornerRadius(width, height);
}

IndexBox FaceIndexBox(int width, int height, FaceStyle style) {
    RequireSide("FaceIndexBox", "width", width);
    RequireSide("FaceIndexBox", "height", height);
    // One pixel is enough, as nothing is painted and fill extents ignore the surface's size.
    Canvas canvas(1, 1);
    cairo_t* cr = canvas.cr();
    // The suit passed here affects only the ink, so one measurement serves all four suits.
    const FaceGeometry g = Measure(cr, width, height, 0, style);
    // The box starts inside out, so the first path measured sets all four edges.
    double left = width, top = height, right = 0, bottom = 0;
    const auto take = [&] {
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
        // Measuring does not consume the path as a fill would, so it is cleared by hand.
        cairo_new_path(cr);
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    };
    // The very paths DrawIndex fills, for every rank and every suit.
    for (int rank = 1; rank <= 13; ++rank) {
        const char* text = RANK_TEXT[rank];
        // Must stay the same formula as in DrawIndex, or the box no longer matches the drawn rank.
        const double scaleX = std::min(1.0, g.column * 1.25 / std::max(1.0, TextInkWidth(cr, text, g.fontSize)));
        CentredText(cr, text, g.margin + g.column / 2, IndexCentreY(g), g.fontSize, scaleX);
        take();
    }
    for (int suit = 0; suit < 4; ++suit) {
        SuitPath(cr, suit, IndexPipCentreX(g), IndexCentreY(g), IndexPipSize(g));
        take();
    }
    // One pixel of antialiasing around the ink.
    left = std::max(0.0, left - 1);
    top = std::max(0.0, top - 1);
    // The added pixel may not push the box past the card's edge.
    right = std::min<double>(width, right + 1);
    bottom = std::min<double>(height, bottom + 1);
    return {left, top, right - left, bottom - top};
}

Bitmap RenderCardFace(int rank, int suit, int width, int height, FaceStyle style) {
    RequireRange("RenderCardFace", "rank", rank, 1, 13);
    RequireRange("RenderCardFace", "suit", suit, 0, 3);
    RequireSide("RenderCardFace", "width", width);
    RequireSide("RenderCardFace", "height", height);

    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    PaintCardStock(cr, width, height);
    const FaceGeometry g = Measure(cr, width, height, suit, style);

    DrawIndex(cr, g, rank, suit);
    cairo_save(cr);
    // Moving to the far corner and turning by half maps (x, y) to (width - x, height - y). On a
    // 200 x 300 card, a point at (15, 20) lands at (185, 280), so the same call draws the lower
    // index.
    cairo_translate(cr, width, height);
    cairo_rotate(cr, M_PI);
    DrawIndex(cr, g, rank, suit);
    cairo_restore(cr);

    if (rank == 1) {
        DrawAce(cr, g, suit, width, height);
    } else if (rank <= 10) {
        DrawNumber(cr, g, rank, suit, width, height);
    } else {
        DrawCourt(cr, g, rank, suit);
    }
    return canvas.Take();
}

} // namespace Art
