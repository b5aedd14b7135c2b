#pragma once

#include <cairo.h>

namespace Art::Detail {

// The court cards' headpieces, drawn inside the box (x, y, w, h) and filled in place:
// a crown for the King, a tiara for the Queen, a plumed cap for the Jack.
void DrawCrown(cairo_t* cr, double x, double y, double w, double h, int suit);
void DrawTiara(cairo_t* cr, double x, double y, double w, double h, int suit);
void DrawCap(cairo_t* cr, double x, double y, double w, double h, int suit);

} // namespace Art::Detail
