// dancesheet OUT.png [--at SECONDS] [--portrait]
// Runs every dance figure to SECONDS into its circling (default 10) in an area of the game's shape and
// draws the 52 cards of each, as small cards in their suit colours, on one sheet of 31 panels.
#include "art/detail/Font.h"
#include "celebration/DanceFigures.h"
#include "celebration/DanceIniter.h"
#include "celebration/DanceManager.h"
#include "platform/Random.h"

#include <algorithm>
#include <cairo.h>
#include <cstdio>
#include <string>

namespace {

using Dance::DanceManager;
using Platform::Vec2;

// The grid has 7 * 5 = 35 cells, filled row by row. The sheet's size comes from these two numbers
// and not from FIGURE_COUNT, so more than 35 figures would need another row or column.
constexpr int COLUMNS = 7;
constexpr int ROWS = 5;

// Draws one figure as a panel whose top left corner is (x0, y0). The dance is built from scratch
// for each panel and seeded from the figure's number, so no panel depends on another.
void DrawPanel(cairo_t* cr, int figure, Vec2 area, float at, double x0, double y0, double scale) {
    Platform::Random random(static_cast<std::uint64_t>(figure) + 1);
    Platform::Node root;
    auto& manager = root.Add<DanceManager>(nullptr, random);
    manager.SetAnchor({0, 0});
    manager.SetSizeDelta(area);
    const Vec2 slot{area.x - 80, area.y - 60};
    // Four suits, so the slots' groups can be told apart.
    manager.Init({slot, slot, slot, slot}, {183 * Dance::DanceIniter::CARD_SCALE, 220 * Dance::DanceIniter::CARD_SCALE},
                 Dance::BuildFigure(figure), CardPlayInGameType::Four);
    manager.Run({});
    const float frame = 1.0f / 60;
    // The waking and flying phases come first, so their times are added and `at` counts from the
    // start of the circling. With at = 10 the loop makes about 600 steps of 1/60 s after those two
    // phases.
    const float until = DanceManager::WAKE_UP_DECK_TIME + DanceManager::START_FLY_TIME + at;
    for (float t = 0; t < until; t += frame) {
        manager.Step(frame);
    }
    // Saved here and restored at the end, so that the line width, font and colours set for one
    // panel do not carry over to the next.
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, area.x * scale, area.y * scale);
    cairo_set_source_rgb(cr, 0.09, 0.27, 0.19);
    // The path is kept after the fill, so the stroke below outlines the same rectangle. The cards
    // are drawn the same way.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_stroke(cr);
    const double w = 183 * Dance::DanceIniter::CARD_SCALE * scale;
    const double h = 220 * Dance::DanceIniter::CARD_SCALE * scale;
    // Indexed by CardSuit, which must therefore stay within 0 .. 3.
    const double colours[4][3] = {{0.85, 0.2, 0.2}, {0.9, 0.45, 0.6}, {0.2, 0.5, 0.3}, {0.15, 0.15, 0.25}};
    for (int i = 0; i < DanceManager::CARD_COUNT; ++i) {
        const Vec2 p = manager.CardPosition(i);
        const double cx = x0 + p.x * scale;
        // Dance positions grow upwards and cairo's grow downwards, so y is flipped: p.y = 0 lands
        // on the panel's bottom edge and p.y = area.y on its top edge.
        const double cy = y0 + (area.y - p.y) * scale;
        cairo_rectangle(cr, cx - w / 2, cy - h / 2, w, h);
        cairo_set_source_rgb(cr, 0.97, 0.96, 0.92);
        cairo_fill_preserve(cr);
        const auto* c = colours[manager.CardSuit(i)];
        cairo_set_source_rgb(cr, c[0], c[1], c[2]);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Art::Detail::SelectBoldFont(cr);
    cairo_set_font_size(cr, 22);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_move_to(cr, x0 + 8, y0 + 26);
    cairo_show_text(cr, ("figure " + std::to_string(figure)).c_str());
    cairo_restore(cr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dancesheet OUT.png [--at SECONDS] [--portrait]\n");
        return 2;
    }
    float at = 10;
    bool portrait = false;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--at" && i + 1 < argc) {
            at = std::stof(argv[++i]);
        } else if (arg == "--portrait") {
            portrait = true;
        } else {
            std::fprintf(stderr, "dancesheet: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    // The dance area of a 1920x1080 window, or of 1080x1920.
    const Platform::Rect rect = Dance::DanceIniter::AreaFor(portrait ? Vec2{1080, 1920} : Vec2{1920, 1080});
    const Vec2 area{rect.width, rect.height};
    // The longer side of a panel becomes 420 pixels: an area of 1400 x 700 would give scale 0.3
    // and a panel of 420 x 210. pw and ph add a gap of 20, and the sheet's extra 20 is the gap
    // before the first column and row.
    const double scale = 420.0 / std::max(area.x, area.y);
    const double pw = area.x * scale + 20;
    const double ph = area.y * scale + 20;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(pw * COLUMNS + 20),
                                                        static_cast<int>(ph * ROWS + 20));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.05, 0.1, 0.08);
    cairo_paint(cr);
    for (int figure = 0; figure < Dance::FIGURE_COUNT; ++figure) {
        // Figure 9, for example, goes to column 9 % 7 = 2 and row 9 / 7 = 1.
        DrawPanel(cr, figure, area, at, 20 + (figure % COLUMNS) * pw, 20 + (figure / COLUMNS) * ph, scale);
    }
    const cairo_status_t status = cairo_surface_write_to_png(sheet, argv[1]);
    cairo_destroy(cr);
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "dancesheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
