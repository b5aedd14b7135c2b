#pragma once

#include <cairo.h>

namespace Art::Detail {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

inline constexpr Rgb RED_INK{0.80, 0.10, 0.16};
inline constexpr Rgb BLACK_INK{0.11, 0.12, 0.15};
inline constexpr Rgb BLUE_INK{0.08, 0.30, 0.78};
inline constexpr Rgb GREEN_INK{0.05, 0.50, 0.20};
inline constexpr Rgb GOLD{0.86, 0.65, 0.18};
inline constexpr Rgb GOLD_DARK{0.52, 0.36, 0.07};

void SetRgb(cairo_t* cr, Rgb colour, double alpha = 1.0);
Rgb Mix(Rgb a, Rgb b, double t);
// Diamonds and hearts are red, clubs and spades near-black.
Rgb SuitInk(int suit);
// The four-colour deck: spades black, hearts red, diamonds blue, clubs green.
Rgb FourColourInk(int suit);

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
// Appends the suit's outline (0 diamond, 1 heart, 2 club, 3 spade), `size` tall, centred on (cx, cy).
// Every sub-path winds the same way, so a non-zero fill gives their union.
void SuitPath(cairo_t* cr, int suit, double cx, double cy, double size);
// Five-pointed star, outer radius `radius`.
void StarPath(cairo_t* cr, double cx, double cy, double radius);

// Bold DejaVu Sans, the ink box centred on (cx, cy); scaleX < 1 narrows wide texts such as "10".
void CentredText(cairo_t* cr, const char* text, double cx, double cy, double fontSize, double scaleX = 1.0);
// Width of the text's ink box at this size.
double TextInkWidth(cairo_t* cr, const char* text, double fontSize);
// Height of the text's ink box at this size.
double TextInkHeight(cairo_t* cr, const char* text, double fontSize);

} // namespace Art::Detail
