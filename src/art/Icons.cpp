/*
 * Draws single-colour icons as cairo paths in a fixed box and scales them to the requested size.
 * RenderIcon sets the scale, colour, line width and round ends once, then Draw picks the shapes
 * for the icon. Shapes are appended to cairo's current path and painted by Stroke or Fill, which
 * also empty that path, so the order of appending and painting decides what is drawn together.
 * Coordinates are in box units with y pointing down.
 */
#include "art/Icons.h"

#include "art/detail/Canvas.h"
#include "art/detail/Draw.h"
#include "art/detail/Validate.h"

#include <cmath>

namespace Art {

namespace {

using namespace Detail;

// Every icon is drawn in a 24-unit box; strokes are 2.2 units with round ends.
constexpr double BOX = 24.0;

// cairo_stroke clears the path, so the shapes that follow start afresh and are not painted twice.
void Stroke(cairo_t* cr) {
    cairo_stroke(cr);
}

void Fill(cairo_t* cr) {
    cairo_fill(cr);
}

// Points right, with its tip at (x + w, y + h / 2). It merely appends a closed outline, so several
// can be gathered before one Fill.
void Triangle(cairo_t* cr, double x, double y, double w, double h) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y + h / 2);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
}

void Gear(cairo_t* cr) {
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        // Eight teeth, 45 degrees apart.
        const double a = i * 2 * M_PI / teeth;
        cairo_save(cr);
        cairo_translate(cr, 12, 12);
        cairo_rotate(cr, a);
        // The tooth lies along the rotated y axis from radius 9.6 in to 5.4. The ring stroked at
        // 6.2 with width 2.2 covers 5.1 to 7.3, so it overlaps the tooth roots and joins them.
        RoundedRectPath(cr, -1.6, -9.6, 3.2, 4.2, 0.8);
        // Undoes the turn so angles do not accumulate; the tooth stays in the path, and one Fill
        // after the loop paints all eight.
        cairo_restore(cr);
    }
    Fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 12, 12, 6.2, 0, 2 * M_PI);
    Stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 12, 12, 2.2, 0, 2 * M_PI);
    Stroke(cr);
}

void Draw(cairo_t* cr, Icon icon) {
    switch (icon) {
    case Icon::Home:
        cairo_move_to(cr, 3.5, 11.5);
        cairo_line_to(cr, 12, 4);
        cairo_line_to(cr, 20.5, 11.5);
        // move_to starts a new piece without a joining line, so roof, walls and door share one
        // stroke.
        cairo_move_to(cr, 6, 10);
        cairo_line_to(cr, 6, 20);
        cairo_line_to(cr, 18, 20);
        cairo_line_to(cr, 18, 10);
        cairo_move_to(cr, 10, 20);
        cairo_line_to(cr, 10, 14.5);
        cairo_line_to(cr, 14, 14.5);
        cairo_line_to(cr, 14, 20);
        Stroke(cr);
        break;
    case Icon::Help:
        cairo_new_sub_path(cr);
        cairo_arc(cr, 12, 12, 9, 0, 2 * M_PI);
        Stroke(cr);
        // The hook of the question mark: the arc runs from the left over the top to the lower
        // right, and the curve continues from its end down to (12, 14.5), above the dot.
        cairo_arc(cr, 12, 9.5, 3, -M_PI, 0.25 * M_PI);
        cairo_curve_to(cr, 13.2, 12.8, 12, 13, 12, 14.5);
        Stroke(cr);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 12, 17.6, 1.3, 0, 2 * M_PI);
        Fill(cr);
        break;
    case Icon::Settings:
        Gear(cr);
        break;
    case Icon::Solution:
        // A wand with sparkles.
        cairo_move_to(cr, 4, 20);
        cairo_line_to(cr, 14.5, 9.5);
        Stroke(cr);
        StarPath(cr, 17, 7, 4.6);
        Fill(cr);
        StarPath(cr, 8, 6, 2.2);
        StarPath(cr, 19.5, 16, 2.0);
        Fill(cr);
        break;
    case Icon::NewGame:
        RoundedRectPath(cr, 7.5, 3.5, 11, 15, 2);
        Stroke(cr);
        // An L-shaped edge to the left and below suggests a second card behind the first.
        cairo_move_to(cr, 5, 7);
        cairo_line_to(cr, 5, 20.5);
        cairo_line_to(cr, 15, 20.5);
        Stroke(cr);
        // The two strokes of a plus centred at (13, 11), the middle of the front card.
        cairo_move_to(cr, 13, 7.5);
        cairo_line_to(cr, 13, 14.5);
        cairo_move_to(cr, 9.5, 11);
        cairo_line_to(cr, 16.5, 11);
        Stroke(cr);
        break;
    case Icon::Hint:
        cairo_move_to(cr, 9, 16);
        cairo_curve_to(cr, 9, 13.5, 5.5, 12.5, 5.5, 9);
        // The arc starts at 12 - 6.5 = 5.5, exactly where the first curve ends, so the bulb's
        // outline has no kink from a joining line. Closing the path draws the straight base from
        // (15, 16) to (9, 16).
        cairo_arc(cr, 12, 9, 6.5, M_PI, 2 * M_PI);
        cairo_curve_to(cr, 18.5, 12.5, 15, 13.5, 15, 16);
        cairo_close_path(cr);
        Stroke(cr);
        cairo_move_to(cr, 9.5, 19);
        cairo_line_to(cr, 14.5, 19);
        cairo_move_to(cr, 10.5, 21.5);
        cairo_line_to(cr, 13.5, 21.5);
        Stroke(cr);
        break;
    case Icon::Undo:
        // arc_negative sweeps anticlockwise on screen, from the lower right over the top to about
        // (5.3, 10.8), next to the arrowhead's corner.
        cairo_arc_negative(cr, 12, 13, 7, 0.15 * M_PI, -0.9 * M_PI);
        Stroke(cr);
        cairo_move_to(cr, 2.8, 6.2);
        cairo_line_to(cr, 5.2, 11.8);
        cairo_line_to(cr, 10.6, 9.2);
        Stroke(cr);
        break;
    case Icon::Close:
        cairo_move_to(cr, 6, 6);
        cairo_line_to(cr, 18, 18);
        cairo_move_to(cr, 18, 6);
        cairo_line_to(cr, 6, 18);
        Stroke(cr);
        break;
    case Icon::Pause:
        RoundedRectPath(cr, 6, 4.5, 4, 15, 1);
        RoundedRectPath(cr, 14, 4.5, 4, 15, 1);
        Fill(cr);
        break;
    case Icon::Play:
        Triangle(cr, 7, 4.5, 12, 15);
        Fill(cr);
        break;
    case Icon::Faster:
        Triangle(cr, 3.5, 5.5, 8.5, 13);
        // Starts at x = 12, where the first triangle's tip ends, so the two touch.
        Triangle(cr, 12, 5.5, 8.5, 13);
        Fill(cr);
        break;
    case Icon::Fastest:
        // Three triangles 7 wide span 1.5 to 22.5, centred in the box.
        Triangle(cr, 1.5, 6.5, 7, 11);
        Triangle(cr, 8.5, 6.5, 7, 11);
        Triangle(cr, 15.5, 6.5, 7, 11);
        Fill(cr);
        break;
    case Icon::Calendar:
        RoundedRectPath(cr, 4, 5.5, 16, 14.5, 2);
        cairo_move_to(cr, 4, 10);
        cairo_line_to(cr, 20, 10);
        cairo_move_to(cr, 8.5, 3.5);
        cairo_line_to(cr, 8.5, 7);
        cairo_move_to(cr, 15.5, 3.5);
        cairo_line_to(cr, 15.5, 7);
        Stroke(cr);
        for (int i = 0; i < 3; ++i) {
            // Two rows of three day cells, with left edges at x = 7, 10.7 and 14.4.
            cairo_rectangle(cr, 7 + i * 3.7, 12.5, 2.2, 2.2);
            cairo_rectangle(cr, 7 + i * 3.7, 16, 2.2, 2.2);
        }
        Fill(cr);
        break;
    case Icon::Stats:
        cairo_move_to(cr, 4, 20);
        cairo_line_to(cr, 20, 20);
        // The bars stop at 16.5: round ends add 1.1, reaching 17.6, while the baseline's upper
        // edge is at 18.9, which leaves a visible gap.
        cairo_move_to(cr, 7, 16.5);
        cairo_line_to(cr, 7, 12);
        cairo_move_to(cr, 12, 16.5);
        cairo_line_to(cr, 12, 5);
        cairo_move_to(cr, 17, 16.5);
        cairo_line_to(cr, 17, 9);
        Stroke(cr);
        break;
    case Icon::Share:
        for (const auto& [x, y] : {std::pair{17.5, 5.5}, std::pair{6.5, 12.0}, std::pair{17.5, 18.5}}) {
            // Needed from the second dot on: without it cairo_arc would draw a line from the
            // previous circle to the new one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
        }
        Fill(cr);
        cairo_move_to(cr, 17.5, 5.5);
        cairo_line_to(cr, 6.5, 12);
        cairo_line_to(cr, 17.5, 18.5);
        Stroke(cr);
        break;
    case Icon::SoundOn:
    // Both states share the speaker, and only the marks to its right differ.
    case Icon::SoundOff:
        cairo_move_to(cr, 3.5, 9.5);
        cairo_line_to(cr, 7, 9.5);
        cairo_line_to(cr, 12, 5);
        cairo_line_to(cr, 12, 19);
        cairo_line_to(cr, 7, 14.5);
        cairo_line_to(cr, 3.5, 14.5);
        cairo_close_path(cr);
        Fill(cr);
        if (icon == Icon::SoundOn) {
            cairo_arc(cr, 12, 12, 4.5, -0.3 * M_PI, 0.3 * M_PI);
            // Keeps the two sound waves apart; otherwise a line would link the end of the inner
            // arc to the start of the outer one.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 12, 12, 8.2, -0.3 * M_PI, 0.3 * M_PI);
        } else {
            cairo_move_to(cr, 15, 9);
            cairo_line_to(cr, 21, 15);
            cairo_move_to(cr, 21, 9);
            cairo_line_to(cr, 15, 15);
        }
        Stroke(cr);
        break;
    case Icon::Back:
        cairo_move_to(cr, 20, 12);
        cairo_line_to(cr, 4.5, 12);
        cairo_move_to(cr, 10.5, 6);
        cairo_line_to(cr, 4.5, 12);
        cairo_line_to(cr, 10.5, 18);
        Stroke(cr);
        break;
    }
}

} // namespace

Bitmap RenderIcon(Icon icon, int size, std::uint32_t colour) {
    // ICON_COUNT must match the enum: a new icon is rejected here until the count is raised, and
    // it needs its own case in Draw.
    RequireRange("RenderIcon", "icon", static_cast<int>(icon), 0, ICON_COUNT - 1);
    RequireSide("RenderIcon", "size", size);
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    // From here on lengths are box units, the line width included: at size 48 the factor is 2 and
    // strokes are 4.4 pixels wide.
    cairo_scale(cr, size / BOX, size / BOX);
    // The alpha byte is on top and the channels go in unmultiplied, as cairo_set_source_rgba
    // expects: 0x80FF0000 becomes red 1.0 at alpha 0.502.
    cairo_set_source_rgba(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0,
                          (colour & 0xFF) / 255.0, (colour >> 24) / 255.0);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    Draw(cr, icon);
    return canvas.Take();
}

} // namespace Art
