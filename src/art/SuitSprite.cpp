/*
 * Paints one suit symbol centred on a transparent square bitmap in two passes over the same
 * outline: a white halo, then the suit's ink shaded lighter towards the top.
 */
#include "art/CardArt.h"
#include "art/detail/Canvas.h"
#include "art/detail/Draw.h"
#include "art/detail/Validate.h"

#include <algorithm>

namespace Art {

using namespace Detail;

Bitmap RenderSuit(int suit, int size) {
    RequireRange("RenderSuit", "suit", suit, 0, 3);
    RequireSide("RenderSuit", "size", size);
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double outline = std::max(1.0, size * 0.07);
    // At size 100 the outline is 7 and the shape 85; with 7 pixels of halo on each side that spans
    // 99, so the rim isn't cut off.
    const double shape = size - 2 * outline - 1;
    const double c = size / 2.0;

    // White halo under the ink, then the ink with a light top edge.
    SuitPath(cr, suit, c, c, shape);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);

    // The halo's cairo_fill consumed the path, so the outline has to be built again.
    SuitPath(cr, suit, c, c, shape);
    const Rgb ink = SuitInk(suit);
    const Rgb light = Mix(ink, {1, 1, 1}, 0.35);
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, c - shape / 2, 0, c + shape / 2);
    cairo_pattern_add_color_stop_rgb(shade, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1.0, ink.r, ink.g, ink.b);
    cairo_set_source(cr, shade);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
    return canvas.Take();
}

} // namespace Art
