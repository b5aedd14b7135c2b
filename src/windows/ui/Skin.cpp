/*
 * Draws the window pictures and icons with Cairo at run time and returns them as textures. Each
 * public function passes Cached a key, a size and a drawing function; Cached returns the texture
 * still in use for that key and size, or renders one into a memory surface and copies its pixels
 * out. A key must therefore name everything apart from the size that changes the picture, such as
 * the colour. The drawing helpers share the state of one Cairo context, and some steps rely on the
 * colour or line style that an earlier helper left behind.
 */
#include "windows/ui/Skin.h"

#include <cairo.h>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace UserWindow::Skin {

namespace {

using Draw = std::function<void(cairo_t*, double, double)>;
constexpr double PI = std::numbers::pi;

// Pictures are pure functions of their key; the cache keeps them for the run.
std::shared_ptr<Platform::Texture> Cached(const std::string& key, int width, int height, const Draw& draw) {
    // The lock is held to the end of the call, drawing included, so two threads asking for the
    // same new picture get one texture. std::mutex is not recursive: a drawing function must not
    // call Cached again, or it would block on itself.
    static std::mutex mutex;
    // Held weakly: a picture lives as long as a window shows it, so panels of every size and kind seen
    // in a long run do not pile up.
    static std::map<std::string, std::weak_ptr<Platform::Texture>> cache;
    // The clamped size goes into the key, the surface and the drawing alike. A width of 0 becomes
    // 1, and widths of 5000 and 4096 share one entry.
    width = std::clamp(width, 1, 4096);
    height = std::clamp(height, 1, 4096);
    std::string fullKey = key + ":" + std::to_string(width) + "x" + std::to_string(height);
    std::lock_guard lock(mutex);
    if (auto it = cache.find(fullKey); it != cache.end()) {
        // lock() checks and takes ownership in one step, so the texture cannot vanish between the
        // test and the return.
        if (auto alive = it->second.lock()) {
            return alive;
        }
    }
    // Expired entries hold no picture, but their keys would stay in the map. They are swept just
    // before a new picture is drawn, so a hit stays a plain lookup.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error("cannot make a " + fullKey + " picture");
    }
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    draw(cr, width, height);
    cairo_destroy(cr);
    // Pending drawing must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    // A surface row may be longer than width x 4 bytes, so the rows are copied one by one by
    // stride into a tightly packed buffer. The values are 32-bit ARGB in native byte order, with
    // the colours already multiplied by alpha.
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::copy(row, row + width, pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    cairo_surface_destroy(surface);
    auto texture = std::make_shared<Platform::Texture>(width, height, pixels.data());
    cache[fullKey] = texture;
    return texture;
}

// Splits 0xAARRGGBB into the fractions Cairo expects. For 0xFF3D8FD1 that is alpha 1, red 61/255 =
// 0.24, green 143/255 = 0.56 and blue 209/255 = 0.82.
void Rgba(cairo_t* cr, unsigned argb) {
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, ((argb >> 24) & 0xFF) / 255.0);
}

// Adds a closed rectangle to the current path without painting it. The radius is cut to half the
// shorter side: Button asks for 50 at 300 by 100, but its box is 92 high, so the ends become half
// circles of 46. Cairo adds the straight sides itself, as each arc is joined to the end of the one
// before. The new sub-path prevents a stray line from an earlier shape.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

// Sets the gradient as the source for later painting; above y0 and below y1 the end colours
// continue. The context keeps its own reference to the pattern, so it can be released here at
// once.
void VerticalGradient(cairo_t* cr, double y0, double y1, unsigned top, unsigned bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    auto stop = [p](double at, unsigned c) {
        cairo_pattern_add_color_stop_rgba(p, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                          (c & 0xFF) / 255.0, ((c >> 24) & 0xFF) / 255.0);
    };
    stop(0, top);
    stop(1, bottom);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Builds a path of 2 x points corners that alternate between the outer and the inner radius,
// starting straight up because y grows downwards. With 5 points the corners are 36 degrees apart.
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        double a = -PI / 2 + i * PI / points;
        double x = cx + r * std::cos(a);
        double y = cy + r * std::sin(a);
        i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Paints the current path in white and clears it. The white source and the round caps and joins
// stay set, and several icons use them in their next fill or stroke.
void Stroke(cairo_t* cr, double width) {
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Triangle(cairo_t* cr, double x0, double y0, double x1, double y1, double x2, double y2) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_close_path(cr);
}

// Draws in white on a transparent ground with coordinates as fractions of the side s, so an icon
// scales with its size; at s = 100 the basic line is 8.5 wide. Cut-outs use the clear operator,
// which lets the ground show through the shape.
void DrawIcon(cairo_t* cr, Icon icon, double s) {
    double lw = s * 0.085;
    double c = s / 2;
    switch (icon) {
    case Icon::Menu: // a house
        cairo_move_to(cr, s * 0.18, s * 0.5);
        cairo_line_to(cr, c, s * 0.2);
        cairo_line_to(cr, s * 0.82, s * 0.5);
        Stroke(cr, lw);
        cairo_move_to(cr, s * 0.28, s * 0.44);
        cairo_line_to(cr, s * 0.28, s * 0.8);
        cairo_line_to(cr, s * 0.72, s * 0.8);
        cairo_line_to(cr, s * 0.72, s * 0.44);
        Stroke(cr, lw);
        RoundedRect(cr, s * 0.43, s * 0.58, s * 0.14, s * 0.22, s * 0.03);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        break;
    case Icon::New: // two cards and a plus
        // The tilt applies only while the path is built. Path points are stored already
        // transformed, so this card stays tilted after the restore and the second one is upright.
        cairo_save(cr);
        cairo_translate(cr, s * 0.42, s * 0.52);
        cairo_rotate(cr, -0.25);
        RoundedRect(cr, -s * 0.17, -s * 0.25, s * 0.34, s * 0.5, s * 0.05);
        cairo_restore(cr);
        Stroke(cr, lw * 0.8);
        RoundedRect(cr, s * 0.42, s * 0.26, s * 0.34, s * 0.5, s * 0.05);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        // The plus is erased from the filled card, not painted on it. Its round ends come from the
        // cap that Stroke set above.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_move_to(cr, s * 0.59, s * 0.39);
        cairo_line_to(cr, s * 0.59, s * 0.63);
        cairo_move_to(cr, s * 0.47, s * 0.51);
        cairo_line_to(cr, s * 0.71, s * 0.51);
        cairo_set_line_width(cr, lw * 0.8);
        cairo_stroke(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        break;
    case Icon::Undo:
        cairo_arc(cr, s * 0.52, s * 0.56, s * 0.24, -PI * 0.95, PI * 0.55);
        Stroke(cr, lw);
        Triangle(cr, s * 0.14, s * 0.5, s * 0.4, s * 0.5, s * 0.27, s * 0.3);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        break;
    case Icon::Hint: // a bulb
        cairo_arc(cr, c, s * 0.4, s * 0.2, PI * 0.8, PI * 2.2);
        cairo_line_to(cr, s * 0.6, s * 0.68);
        cairo_line_to(cr, s * 0.4, s * 0.68);
        cairo_close_path(cr);
        Stroke(cr, lw * 0.9);
        cairo_move_to(cr, s * 0.41, s * 0.8);
        cairo_line_to(cr, s * 0.59, s * 0.8);
        Stroke(cr, lw * 0.9);
        break;
    case Icon::Settings: { // a gear
        int teeth = 8;
        cairo_new_path(cr);
        // Sixteen slices of 22.5 degrees alternate between tooth and gap radius. Each arc is
        // shortened by 0.05 radians at both ends, and the lines Cairo adds between the arcs become
        // the sloping flanks of the teeth.
        for (int i = 0; i < teeth * 2; ++i) {
            double a0 = i * PI / teeth;
            double r = i % 2 == 0 ? s * 0.36 : s * 0.27;
            cairo_arc(cr, c, c, r, a0 - PI / teeth / 2 + 0.05, a0 + PI / teeth / 2 - 0.05);
        }
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_arc(cr, c, c, s * 0.12, 0, 2 * PI);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        break;
    }
    case Icon::Help:
        cairo_arc(cr, c, c, s * 0.34, 0, 2 * PI);
        Stroke(cr, lw * 0.8);
        cairo_arc(cr, c, s * 0.42, s * 0.1, PI, PI * 2.3);
        cairo_line_to(cr, c, s * 0.6);
        Stroke(cr, lw * 0.8);
        cairo_arc(cr, c, s * 0.71, lw * 0.55, 0, 2 * PI);
        cairo_fill(cr);
        break;
    case Icon::Solution: // a trophy
        cairo_move_to(cr, s * 0.3, s * 0.22);
        cairo_line_to(cr, s * 0.7, s * 0.22);
        cairo_curve_to(cr, s * 0.7, s * 0.5, s * 0.6, s * 0.58, c, s * 0.58);
        cairo_curve_to(cr, s * 0.4, s * 0.58, s * 0.3, s * 0.5, s * 0.3, s * 0.22);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_arc(cr, s * 0.26, s * 0.33, s * 0.08, PI / 2, PI * 1.5);
        cairo_new_sub_path(cr);
        // The right handle needs the negative arc: going from 90 down to -90 degrees it passes
        // through the right side, while cairo_arc would take the end as 270 and draw the left
        // half.
        cairo_arc_negative(cr, s * 0.74, s * 0.33, s * 0.08, PI / 2, -PI / 2);
        Stroke(cr, lw * 0.6);
        cairo_move_to(cr, c, s * 0.58);
        cairo_line_to(cr, c, s * 0.72);
        Stroke(cr, lw * 0.8);
        RoundedRect(cr, s * 0.34, s * 0.72, s * 0.32, s * 0.09, s * 0.02);
        cairo_fill(cr);
        break;
    case Icon::Pause:
        RoundedRect(cr, s * 0.3, s * 0.24, s * 0.13, s * 0.52, s * 0.03);
        RoundedRect(cr, s * 0.57, s * 0.24, s * 0.13, s * 0.52, s * 0.03);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        break;
    case Icon::Play:
        Triangle(cr, s * 0.32, s * 0.22, s * 0.32, s * 0.78, s * 0.78, c);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        break;
    case Icon::Speed2:
    case Icon::Speed3: {
        int n = icon == Icon::Speed2 ? 2 : 3;
        double w = s * 0.6 / n;
        for (int i = 0; i < n; ++i) {
            double x = s * 0.2 + i * w;
            Triangle(cr, x, s * 0.28, x, s * 0.72, x + w, c);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        break;
    }
    case Icon::Exit:
        cairo_move_to(cr, s * 0.28, s * 0.28);
        cairo_line_to(cr, s * 0.72, s * 0.72);
        cairo_move_to(cr, s * 0.72, s * 0.28);
        cairo_line_to(cr, s * 0.28, s * 0.72);
        Stroke(cr, lw * 1.1);
        break;
    case Icon::Stats:
        for (int i = 0; i < 3; ++i) {
            double h = s * (0.25 + 0.17 * i);
            RoundedRect(cr, s * (0.22 + 0.2 * i), s * 0.78 - h, s * 0.14, h, s * 0.02);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        break;
    case Icon::Calendar:
        RoundedRect(cr, s * 0.2, s * 0.26, s * 0.6, s * 0.54, s * 0.06);
        Stroke(cr, lw * 0.8);
        cairo_move_to(cr, s * 0.2, s * 0.4);
        cairo_line_to(cr, s * 0.8, s * 0.4);
        Stroke(cr, lw * 0.8);
        for (int i = 0; i < 2; ++i) {
            cairo_move_to(cr, s * (0.36 + 0.28 * i), s * 0.18);
            cairo_line_to(cr, s * (0.36 + 0.28 * i), s * 0.3);
        }
        Stroke(cr, lw * 0.8);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 2; ++j) {
                cairo_rectangle(cr, s * (0.3 + 0.15 * i), s * (0.5 + 0.13 * j), s * 0.09, s * 0.08);
            }
        }
        cairo_fill(cr);
        break;
    case Icon::Back:
        cairo_move_to(cr, s * 0.58, s * 0.22);
        cairo_line_to(cr, s * 0.3, c);
        cairo_line_to(cr, s * 0.58, s * 0.78);
        Stroke(cr, lw * 1.1);
        break;
    case Icon::Share:
        cairo_arc(cr, s * 0.3, c, s * 0.08, 0, 2 * PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, s * 0.7, s * 0.28, s * 0.08, 0, 2 * PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, s * 0.7, s * 0.72, s * 0.08, 0, 2 * PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_move_to(cr, s * 0.7, s * 0.28);
        cairo_line_to(cr, s * 0.3, c);
        cairo_line_to(cr, s * 0.7, s * 0.72);
        Stroke(cr, lw * 0.6);
        break;
    case Icon::Sound:
        cairo_move_to(cr, s * 0.2, s * 0.4);
        cairo_line_to(cr, s * 0.34, s * 0.4);
        cairo_line_to(cr, s * 0.52, s * 0.24);
        cairo_line_to(cr, s * 0.52, s * 0.76);
        cairo_line_to(cr, s * 0.34, s * 0.6);
        cairo_line_to(cr, s * 0.2, s * 0.6);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_arc(cr, s * 0.52, c, s * 0.16, -PI / 4, PI / 4);
        Stroke(cr, lw * 0.6);
        cairo_arc(cr, s * 0.52, c, s * 0.28, -PI / 4, PI / 4);
        Stroke(cr, lw * 0.6);
        break;
    }
}

} // namespace

std::shared_ptr<Platform::Texture> Button(int color, int width, int height) {
    struct Look {
        unsigned top, bottom, rim;
    };
    static const Look looks[] = {
        {0xFF3D8FD1, 0xFF2563A6, 0xFF7DB8EA}, // blue
        {0xFF43B36A, 0xFF2B8049, 0xFF86D9A0}, // green
        {0xFF5D6B76, 0xFF404C55, 0xFF8A98A3}, // slate
    };
    // An index outside 0 to 2 becomes 2 before the key is made, so -1 and 7 share the slate
    // button's texture.
    int index = color >= 0 && color <= 2 ? color : 2;
    return Cached("button" + std::to_string(index), width, height, [&](cairo_t* cr, double w, double h) {
        const Look& look = looks[index];
        double r = h * 0.5;
        // At a height of 100 the shadow offset is 6: the face covers 1 to 93 and the shadow 7 to
        // 99, so a strip of 6 shows below. Small buttons still get an offset of 2.
        double shadow = std::max(2.0, h * 0.06);
        RoundedRect(cr, 1, shadow + 1, w - 2, h - shadow - 2, r);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        RoundedRect(cr, 1, 1, w - 2, h - shadow - 2, r);
        VerticalGradient(cr, 0, h - shadow, look.top, look.bottom);
        cairo_fill_preserve(cr);
        Rgba(cr, look.rim);
        cairo_set_line_width(cr, std::max(1.5, h * 0.025));
        cairo_stroke(cr);
    });
}

std::shared_ptr<Platform::Texture> Panel(int width, int height) {
    return Cached("panel", width, height, [](cairo_t* cr, double w, double h) {
        // The radius grows with the shorter side: 900 by 1000 gives 54 + 12 = 66. Shadow and face
        // are equally high, with the shadow 8 lower, so it shows along the bottom edge.
        double r = std::min(w, h) * 0.06 + 12;
        RoundedRect(cr, 4, 10, w - 8, h - 12, r);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        RoundedRect(cr, 2, 2, w - 4, h - 12, r);
        VerticalGradient(cr, 0, h, 0xFF223441, 0xFF141F27);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.14);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
}

std::shared_ptr<Platform::Texture> Inset(int width, int height) {
    return Cached("inset", width, height, [](cairo_t* cr, double w, double h) {
        // The radius stops at 22, which a row 76 high reaches, while one 60 high gets 18. Fill and
        // rim are faint white, so the panel behind stays visible.
        RoundedRect(cr, 1, 1, w - 2, h - 2, std::min(h * 0.3, 22.0));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.08);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
}

std::shared_ptr<Platform::Texture> Pill(int width, int height, unsigned argb) {
    return Cached("pill" + std::to_string(argb), width, height, [argb](cairo_t* cr, double w, double h) {
        RoundedRect(cr, 0.5, 0.5, w - 1, h - 1, h / 2);
        Rgba(cr, argb);
        cairo_fill(cr);
    });
}

std::shared_ptr<Platform::Texture> Circle(int size, unsigned argb) {
    return Cached("circle" + std::to_string(argb), size, size, [argb](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2 + h * 0.03, w / 2 - 1, 0, 2 * PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_fill(cr);
        cairo_arc(cr, w / 2, h / 2, w / 2 - 2, 0, 2 * PI);
        Rgba(cr, argb);
        cairo_fill(cr);
    });
}

std::shared_ptr<Platform::Texture> Ring(int size, unsigned argb) {
    return Cached("ring" + std::to_string(argb), size, size, [argb](cairo_t* cr, double w, double) {
        // At size 100 the line is centred on radius 44 and 8 wide, so the ring covers 40 to 48 and
        // stays within the picture.
        cairo_arc(cr, w / 2, w / 2, w / 2 - w * 0.06, 0, 2 * PI);
        Rgba(cr, argb);
        cairo_set_line_width(cr, w * 0.08);
        cairo_stroke(cr);
    });
}

std::shared_ptr<Platform::Texture> Cup(int size) {
    return Cached("cup", size, size, [](cairo_t* cr, double s, double) {
        cairo_move_to(cr, s * 0.24, s * 0.14);
        cairo_line_to(cr, s * 0.76, s * 0.14);
        cairo_curve_to(cr, s * 0.76, s * 0.5, s * 0.64, s * 0.6, s * 0.5, s * 0.6);
        cairo_curve_to(cr, s * 0.36, s * 0.6, s * 0.24, s * 0.5, s * 0.24, s * 0.14);
        VerticalGradient(cr, 0, s * 0.6, 0xFFFFE27A, 0xFFE0A526);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.96, 0.78, 0.25, 1);
        cairo_set_line_width(cr, s * 0.07);
        cairo_arc(cr, s * 0.2, s * 0.28, s * 0.1, PI / 2, PI * 1.5);
        cairo_stroke(cr);
        cairo_arc_negative(cr, s * 0.8, s * 0.28, s * 0.1, PI / 2, -PI / 2);
        cairo_stroke(cr);
        cairo_rectangle(cr, s * 0.45, s * 0.58, s * 0.1, s * 0.16);
        cairo_fill(cr);
        RoundedRect(cr, s * 0.28, s * 0.74, s * 0.44, s * 0.12, s * 0.03);
        cairo_fill(cr);
    });
}

std::shared_ptr<Platform::Texture> Leaf(int width, int height) {
    return Cached("leaf", width, height, [](cairo_t* cr, double w, double h) {
        // Two laurel branches curving up around the picture in the middle.
        double cx = w / 2;
        double cy = h * 0.5;
        double rx = w * 0.4;
        // The arcs and their leaves stay inside the picture, so no branch ends cut off flat.
        double ry = h * 0.40;
        // The angles run from 0.62 to 1.22 PI, where the cosine is negative, so side 1 gives the
        // left branch and -1 the right. Each starts near the top, is widest at PI and ends near
        // the bottom.
        for (double side : {-1.0, 1.0}) {
            cairo_set_source_rgba(cr, 0.86, 0.68, 0.22, 1);
            cairo_set_line_width(cr, std::max(2.0, w * 0.008));
            cairo_new_path(cr);
            for (int i = 0; i <= 40; ++i) {
                double a = PI * (0.62 + 0.6 * i / 40.0);
                double x = cx + side * -std::cos(a) * rx * -1;
                double y = cy + std::sin(a) * ry * -1 + h * 0.10;
                i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_stroke(cr);
            for (int i = 0; i < 8; ++i) {
                double t = i / 7.0;
                double a = PI * (0.62 + 0.6 * t);
                double x = cx + side * std::cos(a) * rx;
                double y = cy - std::sin(a) * ry + h * 0.10;
                // This is the direction in which the stem runs on at this point; the two leaves of
                // a pair turn 0.7 radians, about 40 degrees, to either side of it.
                double tangent = std::atan2(-std::cos(a) * ry, -side * std::sin(a) * rx);
                for (double off : {-0.7, 0.7}) {
                    cairo_save(cr);
                    cairo_translate(cr, x, y);
                    cairo_rotate(cr, tangent + off * side);
                    cairo_scale(cr, w * 0.05 * (1 - 0.35 * t), h * 0.032 * (1 - 0.35 * t));
                    // The unit circle is centred at 1, so the scaled leaf begins on the stem and
                    // does not straddle it. In a picture 400 wide the first leaf is 40 long and
                    // the last 26.
                    cairo_arc(cr, 1, 0, 1, 0, 2 * PI);
                    cairo_restore(cr);
                    // Set after the restore, the gradient spans the whole picture; set before it,
                    // it would be moved, turned and scaled with the leaf.
                    VerticalGradient(cr, 0, h, 0xFFF6D36B, 0xFFC9922A);
                    cairo_fill(cr);
                }
            }
        }
    });
}

std::shared_ptr<Platform::Texture> WinLogo(int size) {
    return Cached("winlogo", size, size, [](cairo_t* cr, double s, double) {
        // Both stops have the same colour and differ in alpha alone, so the glow fades to nothing
        // at the edge. It is painted first to lie behind the star.
        cairo_pattern_t* glow = cairo_pattern_create_radial(s / 2, s / 2, s * 0.05, s / 2, s / 2, s / 2);
        cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.86, 0.4, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.86, 0.4, 0);
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
        Star(cr, s / 2, s * 0.52, s * 0.4, s * 0.18, 5);
        VerticalGradient(cr, s * 0.1, s * 0.9, 0xFFFFE48A, 0xFFE39B1B);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, s * 0.02);
        cairo_stroke(cr);
    });
}

std::shared_ptr<Platform::Texture> LoseLogo(int size) {
    return Cached("loselogo", size, size, [](cairo_t* cr, double s, double) {
        // Three circles and a bar are gathered in one path and filled once. They run in the same
        // direction, so the default winding rule merges the overlaps, and one gradient covers the
        // cloud without seams.
        cairo_arc(cr, s * 0.36, s * 0.56, s * 0.17, 0, 2 * PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, s * 0.55, s * 0.46, s * 0.22, 0, 2 * PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, s * 0.72, s * 0.6, s * 0.14, 0, 2 * PI);
        cairo_new_sub_path(cr);
        RoundedRect(cr, s * 0.2, s * 0.56, s * 0.64, s * 0.18, s * 0.09);
        VerticalGradient(cr, s * 0.2, s * 0.75, 0xFFB9C7D2, 0xFF7D8E9B);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 0.55, 0.72, 0.9, 0.9);
        cairo_set_line_width(cr, s * 0.035);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 3; ++i) {
            double x = s * (0.36 + 0.14 * i);
            cairo_move_to(cr, x, s * 0.8);
            cairo_line_to(cr, x - s * 0.03, s * 0.9);
        }
        cairo_stroke(cr);
    });
}

std::shared_ptr<Platform::Texture> CheckMark(int size) {
    return Cached("check", size, size, [](cairo_t* cr, double s, double) {
        cairo_arc(cr, s / 2, s / 2, s / 2 - 1, 0, 2 * PI);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        cairo_fill(cr);
        cairo_move_to(cr, s * 0.27, s * 0.52);
        cairo_line_to(cr, s * 0.44, s * 0.68);
        cairo_line_to(cr, s * 0.74, s * 0.34);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_set_line_width(cr, s * 0.12);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    });
}

std::shared_ptr<Platform::Texture> IconPicture(Icon icon, int size) {
    // The enum number serves as the name in the key. The cache lives in memory for one run, so
    // reordering Icon does not mix up pictures.
    return Cached("icon" + std::to_string(static_cast<int>(icon)), size, size,
                  [icon](cairo_t* cr, double s, double) { DrawIcon(cr, icon, s); });
}

} // namespace UserWindow::Skin
