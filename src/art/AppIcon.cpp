#include "art/CardArt.h"
#include "art/detail/Canvas.h"
#include "art/detail/Draw.h"
#include "art/detail/Validate.h"

#include <cmath>

namespace Art {

namespace {

using namespace Detail;

// One card of the icon, centred on (cx, cy) and turned by `angle`, with a suit in its middle.
void IconCard(cairo_t* cr, double cx, double cy, double w, double h, double angle, int suit) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    RoundedRectPath(cr, -w / 2 + w * 0.03, -h / 2 + w * 0.05, w, h, w * 0.12);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_fill(cr);
    RoundedRectPath(cr, -w / 2, -h / 2, w, h, w * 0.12);
    cairo_set_source_rgb(cr, 0.985, 0.98, 0.96);
    cairo_fill_preserve(cr);
    SetRgb(cr, {0.55, 0.56, 0.58});
    cairo_set_line_width(cr, std::max(0.5, w * 0.02));
    cairo_stroke(cr);
    SuitPath(cr, suit, 0, 0, h * 0.46);
    SetRgb(cr, SuitInk(suit));
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

Bitmap RenderAppIcon(int size) {
    RequireSide("RenderAppIcon", "size", size);
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    // A felt tile with a soft edge, as the table looks.
    RoundedRectPath(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.2);
    cairo_pattern_t* felt = cairo_pattern_create_radial(s * 0.5, s * 0.42, s * 0.05, s * 0.5, s * 0.5, s * 0.65);
    cairo_pattern_add_color_stop_rgb(felt, 0, 0.17, 0.55, 0.33);
    cairo_pattern_add_color_stop_rgb(felt, 1, 0.06, 0.30, 0.17);
    cairo_set_source(cr, felt);
    cairo_fill(cr);
    cairo_pattern_destroy(felt);
    // Two fanned cards: a heart behind, a spade in front.
    IconCard(cr, s * 0.40, s * 0.52, s * 0.42, s * 0.58, -0.22, 1);
    IconCard(cr, s * 0.60, s * 0.50, s * 0.42, s * 0.58, 0.14, 3);
    return canvas.Take();
}

} // namespace Art
