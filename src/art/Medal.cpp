/*
 * Draws a round medal, or one of two placeholders, on a transparent square. RenderMedal takes all
 * its proportions from size, handles -1 and 0 with early returns, and uses the METALS palette for
 * 1 to 3. The metal version is built from back to front: ribbon, disc, inner ring, star. A change
 * of order would hide parts.
 */
#include "art/Medal.h"

#include "art/detail/Canvas.h"
#include "art/detail/Draw.h"
#include "art/detail/Validate.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Art {

namespace {

using namespace Detail;

struct Metal {
    Rgb light;
    Rgb mid;
    Rgb dark;
    Rgb ribbon;
};

// Ordered bronze, silver, gold and read as METALS[medal - 1], so the order must follow the medal
// numbers.
constexpr std::array<Metal, 3> METALS = {{
    {{0.96, 0.74, 0.52}, {0.78, 0.48, 0.24}, {0.46, 0.26, 0.10}, {0.62, 0.20, 0.18}},
    {{0.98, 0.98, 1.00}, {0.74, 0.77, 0.82}, {0.42, 0.45, 0.50}, {0.20, 0.36, 0.66}},
    {{1.00, 0.93, 0.55}, {0.90, 0.68, 0.16}, {0.56, 0.38, 0.05}, {0.72, 0.12, 0.18}},
}};

void Ribbon(cairo_t* cr, double s, Rgb colour) {
    // Draws the left strip, then the right. Their lower ends pass the centre line by 0.06s, so
    // they cross, and the right one, mixed with black, lies on top.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, s * 0.5 + side * s * 0.04, s * 0.02);
        cairo_line_to(cr, s * 0.5 + side * s * 0.30, s * 0.02);
        cairo_line_to(cr, s * 0.5 + side * s * 0.14, s * 0.50);
        cairo_line_to(cr, s * 0.5 - side * s * 0.06, s * 0.50);
        cairo_close_path(cr);
        SetRgb(cr, side < 0 ? colour : Mix(colour, {0, 0, 0}, 0.2));
        cairo_fill(cr);
    }
}

} // namespace

Bitmap RenderMedal(int medal, int size) {
    RequireRange("RenderMedal", "medal", medal, -1, 3);
    RequireSide("RenderMedal", "size", size);
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    const double cx = s / 2;
    // Below the middle to leave room for the ribbon: the disc's top is at 0.6s - 0.36s = 0.24s, so
    // it covers the strips' ends at 0.50s.
    const double cy = s * 0.6;
    const double r = s * 0.36;
    const double lw = std::max(1.0, s * 0.03);

    if (medal < 0) {
        // A month outside the tournament: a faint plain place with a dash, no star to earn yet.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.62, 0.66, 0.68, 0.55);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - r * 0.4, cy);
        cairo_line_to(cr, cx + r * 0.4, cy);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, lw * 1.4);
        cairo_stroke(cr);
        return canvas.Take();
    }
    if (medal == 0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
        cairo_fill_preserve(cr);
        const double dash[] = {s * 0.06, s * 0.04};
        cairo_set_dash(cr, dash, 2, 0);
        cairo_set_source_rgba(cr, 0.75, 0.78, 0.80, 0.8);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
        // Turns dashes off again, since the star is meant to have a solid outline.
        cairo_set_dash(cr, nullptr, 0, 0);
        StarPath(cr, cx, cy, r * 0.55);
        cairo_set_source_rgba(cr, 0.75, 0.78, 0.80, 0.6);
        cairo_set_line_width(cr, lw * 0.8);
        cairo_stroke(cr);
        return canvas.Take();
    }

    const Metal& m = METALS[medal - 1];
    Ribbon(cr, s, m.ribbon);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The inner circle sits up and to the left of the centre, which puts the highlight there and
    // makes the flat disc look domed.
    cairo_pattern_t* disc =
        cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1);
    cairo_pattern_add_color_stop_rgb(disc, 0.0, m.light.r, m.light.g, m.light.b);
    cairo_pattern_add_color_stop_rgb(disc, 0.6, m.mid.r, m.mid.g, m.mid.b);
    cairo_pattern_add_color_stop_rgb(disc, 1.0, m.dark.r, m.dark.g, m.dark.b);
    cairo_set_source(cr, disc);
    cairo_fill_preserve(cr);
    // Drops this function's reference; the context holds its own from cairo_set_source until
    // another source replaces it.
    cairo_pattern_destroy(disc);
    SetRgb(cr, m.dark);
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * M_PI);
    SetRgb(cr, m.light, 0.7);
    cairo_set_line_width(cr, lw * 0.6);
    cairo_stroke(cr);
    // Embossed star: a dark copy offset down-right under a light one.
    StarPath(cr, cx + lw * 0.5, cy + lw * 0.5, r * 0.52);
    SetRgb(cr, m.dark, 0.8);
    cairo_fill(cr);
    StarPath(cr, cx, cy, r * 0.52);
    SetRgb(cr, Mix(m.light, m.mid, 0.3));
    cairo_fill(cr);
    return canvas.Take();
}

} // namespace Art
