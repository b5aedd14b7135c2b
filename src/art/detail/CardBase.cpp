/*
 * Supplies the proportions, outline and blank stock of a card, with radius and border derived from
 * one unit so that they scale together.
 */
#include "art/detail/CardBase.h"

#include "art/detail/Draw.h"

#include <algorithm>

namespace Art::Detail {

double CardUnit(int width, int height) {
    // The limiting side sets the unit: 200 x 300 gives min(200, 250) = 200.
    return std::min<double>(width, height / 1.2);
}

double CornerRadius(int width, int height) {
    return std::max(1.0, CardUnit(width, height) * 0.075);
}

void CardOutlinePath(cairo_t* cr, int width, int height, double inset) {
    // The radius shrinks with the inset, keeping inner and outer corners concentric, but never
    // drops below 0.5.
    const double r = std::max(0.5, CornerRadius(width, height) - inset);
    RoundedRectPath(cr, inset, inset, width - 2 * inset, height - 2 * inset, r);
}

void PaintCardStock(cairo_t* cr, int width, int height) {
    const double u = CardUnit(width, height);
    const double border = std::max(1.0, u / 140);
    cairo_pattern_t* stock = cairo_pattern_create_linear(0, 0, 0, height);
    cairo_pattern_add_color_stop_rgb(stock, 0.0, 1.0, 1.0, 1.0);
    cairo_pattern_add_color_stop_rgb(stock, 1.0, 0.955, 0.950, 0.935);
    // Half the border's width as inset puts the stroke's outer edge on the card's edge.
    CardOutlinePath(cr, width, height, border / 2);
    cairo_set_source(cr, stock);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(stock);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.30);
    cairo_set_line_width(cr, border);
    cairo_stroke(cr);
}

} // namespace Art::Detail
