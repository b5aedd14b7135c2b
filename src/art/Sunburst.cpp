/*
 * Collects all the rays as wedges in one path and fills them together with a single radial
 * gradient, which reaches zero alpha at the bitmap's edge. Sizes and ray counts that are too small
 * are raised to a minimum, not rejected.
 */
#include "art/Sunburst.h"

#include "art/detail/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Art {

Bitmap RenderSunburst(int size, int rays) {
    size = std::max(size, 1);
    rays = std::max(rays, 3);
    Detail::Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double c = size / 2.0;
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, size * 0.05, c, c, c);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1.0, 0.92, 0.55, 0.85);
    cairo_pattern_add_color_stop_rgba(fade, 0.6, 1.0, 0.80, 0.30, 0.35);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1.0, 0.75, 0.20, 0);
    const double step = 2 * M_PI / rays;
    for (int i = 0; i < rays; ++i) {
        const double a = i * step;
        cairo_move_to(cr, c, c);
        // With 16 rays the step is 22.5 degrees and each wedge spans 9.9, leaving gaps of 12.6.
        cairo_arc(cr, c, c, c, a - step * 0.22, a + step * 0.22);
        cairo_close_path(cr);
    }
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    return canvas.Take();
}

} // namespace Art
