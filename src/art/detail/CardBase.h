#pragma once

#include <cairo.h>

namespace Art::Detail {

// The shared unit of a card's proportions: faces and backs of any aspect scale with it.
double CardUnit(int width, int height);
double CornerRadius(int width, int height);
// Appends the card's rounded outline, inset by `inset` pixels.
void CardOutlinePath(cairo_t* cr, int width, int height, double inset);
// White card stock with a soft warm fall-off and a thin border; faces and backs start from it.
void PaintCardStock(cairo_t* cr, int width, int height);

} // namespace Art::Detail
