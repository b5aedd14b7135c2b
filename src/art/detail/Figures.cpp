/*
 * Draws the headgear of the court figures: a crown, a tiara and a feathered cap, each fitted to a
 * box given by x, y, w and h. Parts are painted back to front, so later ones hide the joints of
 * earlier ones. Positions are fractions of the box and line widths follow its width. The drawing
 * functions add to the current path before filling it, so a caller must not leave an unfinished
 * path behind.
 */
#include "art/detail/Figures.h"

#include "art/detail/Draw.h"

#include <algorithm>
#include <cmath>

namespace Art::Detail {

namespace {

// Fills and outlines the current path and consumes it. y0 and y1 are the heights where the
// gradient starts and ends, so each part can have its own full run from light to dark gold.
void FillGold(cairo_t* cr, double y0, double y1, double lineWidth) {
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(gold, 0.0, 0.99, 0.86, 0.45);
    cairo_pattern_add_color_stop_rgb(gold, 0.55, GOLD.r, GOLD.g, GOLD.b);
    cairo_pattern_add_color_stop_rgb(gold, 1.0, 0.70, 0.50, 0.12);
    cairo_set_source(cr, gold);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gold);
    SetRgb(cr, GOLD_DARK);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Jewel(cairo_t* cr, double cx, double cy, double r, int suit) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetRgb(cr, Mix(SuitInk(suit), {1, 1, 1}, 0.12));
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    // A small white spot up and to the left serves as the highlight.
    cairo_arc(cr, cx - r * 0.3, cy - r * 0.3, r * 0.35, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

void Pearl(cairo_t* cr, double cx, double cy, double r, double lineWidth) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.99, 0.97, 0.92);
    cairo_fill_preserve(cr);
    SetRgb(cr, GOLD_DARK);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
}

} // namespace

void DrawCrown(cairo_t* cr, double x, double y, double w, double h, int suit) {
    const double lw = std::max(0.8, w * 0.025);
    // The band takes the lowest 28 percent: with h = 100 the points stand on y + 72 and the band
    // runs down to y + 100.
    const double band = y + h * 0.72;
    const double ball = w * 0.065;
    // Points: three tall tips with two valleys, standing on the band.
    cairo_move_to(cr, x + w * 0.04, band);
    cairo_line_to(cr, x + w * 0.02, y + h * 0.16);
    cairo_line_to(cr, x + w * 0.27, y + h * 0.48);
    cairo_line_to(cr, x + w * 0.50, y + h * 0.06);
    cairo_line_to(cr, x + w * 0.73, y + h * 0.48);
    cairo_line_to(cr, x + w * 0.98, y + h * 0.16);
    cairo_line_to(cr, x + w * 0.96, band);
    cairo_close_path(cr);
    FillGold(cr, y, band, lw);
    RoundedRectPath(cr, x, band, w, h * 0.28, h * 0.06);
    FillGold(cr, band, y + h, lw);
    // The pearls repeat the coordinates of the three tips above, so both must change together. The
    // outer ones stick out of the box: with w = 100 the left one is centred at x + 2 with radius
    // 6.5 and reaches x - 4.5.
    Pearl(cr, x + w * 0.02, y + h * 0.16, ball, lw * 0.7);
    Pearl(cr, x + w * 0.50, y + h * 0.06, ball * 1.15, lw * 0.7);
    Pearl(cr, x + w * 0.98, y + h * 0.16, ball, lw * 0.7);
    for (int i = 0; i < 3; ++i) {
        // Stones sit at 25, 50 and 75 percent of the width, and 0.14 h is half the band's height.
        Jewel(cr, x + w * (0.25 + 0.25 * i), band + h * 0.14, h * 0.075, suit);
    }
}

void DrawTiara(cairo_t* cr, double x, double y, double w, double h, int suit) {
    const double lw = std::max(0.8, w * 0.025);
    const double base = y + h * 0.86;
    // Seven spikes whose height follows an arch, tallest in the middle.
    const int spikes = 7;
    cairo_move_to(cr, x, base);
    for (int i = 0; i < spikes; ++i) {
        const double t = (i + 0.5) / spikes;
        const double arch = std::sin(t * M_PI);
        // With h = 100 the base is at y + 86. The middle spike (t = 0.5, arch 1) rises 82 to y +
        // 4, while the first (t = 1/14, arch about 0.22) rises only about 42.
        const double tipY = base - h * (0.30 + 0.52 * arch);
        const double valleyY = base - h * (0.18 + 0.30 * std::sin((i + 1.0) / spikes * M_PI));
        cairo_line_to(cr, x + w * t, tipY);
        // The last spike has no valley after it; the outline drops straight to the right end of
        // the base.
        if (i + 1 < spikes) {
            cairo_line_to(cr, x + w * (i + 1.0) / spikes, valleyY);
        }
    }
    cairo_line_to(cr, x + w, base);
    // The lower edge bulges downwards. Its control points lie at 1.02 h, but the curve itself gets
    // no lower than 0.98 h, within the box.
    cairo_curve_to(cr, x + w * 0.7, y + h * 1.02, x + w * 0.3, y + h * 1.02, x, base);
    cairo_close_path(cr);
    FillGold(cr, y, y + h, lw);
    for (int i = 0; i < spikes; ++i) {
        const double t = (i + 0.5) / spikes;
        // Same formula as the outline's tipY; if the two differ, the pearls leave the spikes.
        const double tipY = base - h * (0.30 + 0.52 * std::sin(t * M_PI));
        Pearl(cr, x + w * t, tipY, w * 0.035, lw * 0.6);
    }
    // The centre stone is the card's own suit.
    const double stone = h * 0.30;
    // The stone covers 0.05 h to 0.35 h above the base, below the valleys beside the middle spike.
    SuitPath(cr, suit, x + w * 0.5, base - h * 0.2, stone);
    SetRgb(cr, SuitInk(suit));
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, lw * 0.8);
    cairo_stroke(cr);
}

void DrawCap(cairo_t* cr, double x, double y, double w, double h, int suit) {
    const double lw = std::max(0.8, w * 0.025);
    // Black suits wear a deep blue cap: plain black cloth reads as a hole in the picture.
    const Rgb ink = suit <= 1 ? SuitInk(suit) : Rgb{0.16, 0.24, 0.45};
    const double band = y + h * 0.70;
    // Feather first, so the cap overlaps its quill.
    cairo_move_to(cr, x + w * 0.62, band);
    cairo_curve_to(cr, x + w * 0.70, y + h * 0.30, x + w * 0.88, y + h * 0.05, x + w * 1.02, y);
    // The feather's foot, from 0.62 w to 0.72 w, lies within the dome's width of 0.08 w to 0.86 w.
    // Its tip passes the box's right edge by 0.02 w.
    cairo_curve_to(cr, x + w * 0.98, y + h * 0.28, x + w * 0.86, y + h * 0.55, x + w * 0.72, band);
    cairo_close_path(cr);
    SetRgb(cr, Mix(ink, {1, 1, 1}, 0.35));
    cairo_fill_preserve(cr);
    SetRgb(cr, ink);
    cairo_set_line_width(cr, lw * 0.7);
    cairo_stroke(cr);
    cairo_move_to(cr, x + w * 0.67, band);
    // A thin white line along the feather's middle forms the shaft.
    cairo_curve_to(cr, x + w * 0.76, y + h * 0.40, x + w * 0.88, y + h * 0.15, x + w * 1.0, y + h * 0.02);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_set_line_width(cr, lw * 0.5);
    cairo_stroke(cr);
    // Dome of the cap.
    cairo_move_to(cr, x + w * 0.08, band);
    cairo_curve_to(cr, x + w * 0.08, y + h * 0.18, x + w * 0.80, y + h * 0.12, x + w * 0.86, band);
    cairo_close_path(cr);
    cairo_pattern_t* dome = cairo_pattern_create_linear(0, y, 0, band);
    const Rgb light = Mix(ink, {1, 1, 1}, 0.25);
    cairo_pattern_add_color_stop_rgb(dome, 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(dome, 1.0, ink.r, ink.g, ink.b);
    cairo_set_source(cr, dome);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(dome);
    SetRgb(cr, Mix(ink, {0, 0, 0}, 0.3));
    cairo_set_line_width(cr, lw);
    cairo_stroke(cr);
    // Painted after the dome, the band covers the lower half of the outline along the dome's flat
    // edge.
    RoundedRectPath(cr, x, band, w * 0.94, h * 0.26, h * 0.08);
    FillGold(cr, band, y + h, lw);
    // The stone is centred on the band, at half of 0.94 w and half of 0.26 h. It takes the suit's
    // own ink, so on black suits it differs from the blue cloth.
    Jewel(cr, x + w * 0.47, band + h * 0.13, h * 0.08, suit);
}

} // namespace Art::Detail
