/*
 * Turns suits, stars, rounded rectangles and text into outlines on a cairo context. The path
 * functions append to the current path and paint nothing, so the caller sets a colour with SetRgb
 * and then fills or strokes. SuitPath maps unit-box shapes to their place through a temporary
 * transform. The text functions share one font selection, so measured ink sizes match the outlines
 * that CentredText appends.
 */
#include "art/detail/Draw.h"

#include "art/detail/Font.h"

#include <algorithm>
#include <cmath>

namespace Art::Detail {

void SetRgb(cairo_t* cr, Rgb colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

// Linear blend: t = 0 gives a, t = 1 gives b. t is not clamped, so a value outside 0..1 runs past
// the two colours.
Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb SuitInk(int suit) {
    return suit <= 1 ? RED_INK : BLACK_INK;
}

Rgb FourColourInk(int suit) {
    switch (suit) {
    case 0:
        return BLUE_INK;
    case 1:
        return RED_INK;
    case 2:
        return GREEN_INK;
    default:
        return BLACK_INK;
    }
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is held to half the shorter side, so opposite corners cannot overlap: a 100 x 40
    // box with radius 30 gets 20. A negative radius becomes 0, giving square corners.
    const double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
    const double pi = M_PI;
    // Without a new sub-path, the first arc would be joined by a line to the point where earlier
    // drawing ended. Between the arcs that same joining is wanted: it draws the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

namespace {

// Shapes are drawn in a unit box (x, y in -0.5..0.5, y down) and mapped by the caller's transform.
// "Positive" winding below means: along the top going right, then down the right side.

void Diamond(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.15, -0.35, 0.28, -0.18, 0.39, 0);
    cairo_curve_to(cr, 0.28, 0.18, 0.15, 0.35, 0, 0.5);
    cairo_curve_to(cr, -0.15, 0.35, -0.28, 0.18, -0.39, 0);
    cairo_curve_to(cr, -0.28, -0.18, -0.15, -0.35, 0, -0.5);
    cairo_close_path(cr);
}

void Heart(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.28);
    cairo_curve_to(cr, 0.06, -0.50, 0.50, -0.54, 0.50, -0.17);
    cairo_curve_to(cr, 0.50, 0.08, 0.18, 0.24, 0, 0.50);
    cairo_curve_to(cr, -0.18, 0.24, -0.50, 0.08, -0.50, -0.17);
    cairo_curve_to(cr, -0.50, -0.54, -0.06, -0.50, 0, -0.28);
    cairo_close_path(cr);
}

// Starts at the right of the neck and runs down, left along the foot and back up, which is the
// positive winding. `top` must lie inside the body above so that the two merge.
void Stem(cairo_t* cr, double top) {
    cairo_move_to(cr, 0.045, top);
    cairo_curve_to(cr, 0.05, 0.32, 0.11, 0.44, 0.22, 0.5);
    cairo_line_to(cr, -0.22, 0.5);
    cairo_curve_to(cr, -0.11, 0.44, -0.05, 0.32, -0.045, top);
    cairo_close_path(cr);
}

void Club(cairo_t* cr) {
    const double r = 0.205;
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -0.28, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, -0.27, 0.04, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.27, 0.04, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    // The side lobes stop 0.065 short of the middle on either side; this small disc covers the gap
    // between the three lobes and the top of the stem.
    cairo_arc(cr, 0, -0.04, 0.13, 0, 2 * M_PI);
    Stem(cr, 0.0);
}

void Spade(cairo_t* cr) {
    cairo_move_to(cr, 0, -0.5);
    cairo_curve_to(cr, 0.14, -0.30, 0.50, -0.14, 0.50, 0.10);
    cairo_curve_to(cr, 0.50, 0.33, 0.20, 0.40, 0.02, 0.22);
    cairo_line_to(cr, -0.02, 0.22);
    cairo_curve_to(cr, -0.20, 0.40, -0.50, 0.33, -0.50, 0.10);
    cairo_curve_to(cr, -0.50, -0.14, -0.14, -0.30, 0, -0.5);
    cairo_close_path(cr);
    // The stem starts at 0.12, above the body's lower edge at 0.22, so no seam shows between them.
    Stem(cr, 0.12);
}

} // namespace

void SuitPath(cairo_t* cr, int suit, double cx, double cy, double size) {
    cairo_matrix_t saved;
    // Cairo transforms points as they are added, so putting the matrix back leaves the outline in
    // place while a later stroke keeps the caller's line width. `size` must not be 0, because
    // cairo rejects a matrix that cannot be inverted.
    cairo_get_matrix(cr, &saved);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    switch (suit) {
    case 0:
        Diamond(cr);
        break;
    case 1:
        Heart(cr);
        break;
    case 2:
        Club(cr);
        break;
    default:
        Spade(cr);
        break;
    }
    cairo_set_matrix(cr, &saved);
}

void StarPath(cairo_t* cr, double cx, double cy, double radius) {
    const double inner = radius * 0.42;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, start at the top and go clockwise on screen, since y
        // points down. Even ones lie on the outer radius and odd ones on the inner: radius 100
        // alternates 100 and 42.
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const double r = (i % 2 == 0) ? radius : inner;
        const double x = cx + r * std::cos(angle);
        const double y = cy + r * std::sin(angle);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
}

namespace {

void SelectFont(cairo_t* cr, double fontSize) {
    SelectBoldFont(cr);
    cairo_set_font_size(cr, fontSize);
}

} // namespace

void CentredText(cairo_t* cr, const char* text, double cx, double cy, double fontSize, double scaleX) {
    cairo_save(cr);
    SelectFont(cr, fontSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scaleX, 1.0);
    // Moves the ink box's centre, not the text origin, onto (0, 0): a bearing of 2 and a width of
    // 10 start the text at -7, so ink covers -5..5. scaleX then narrows it evenly about cx.
    cairo_move_to(cr, -ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2);
    cairo_text_path(cr, text);
    // The path is not part of cairo's saved state, so the text outline outlives this restore and
    // is ready to fill; font and transform go back.
    cairo_restore(cr);
}

// Measures without any scaleX, so a caller that narrows the text must multiply the result by the
// same factor.
double TextInkWidth(cairo_t* cr, const char* text, double fontSize) {
    cairo_save(cr);
    SelectFont(cr, fontSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_restore(cr);
    return ext.width;
}

double TextInkHeight(cairo_t* cr, const char* text, double fontSize) {
    cairo_save(cr);
    SelectFont(cr, fontSize);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text, &ext);
    cairo_restore(cr);
    return ext.height;
}

} // namespace Art::Detail
