/*
 * Picks the bold face for drawing text. On the first call the folder list is tried in order, and
 * the resulting face is kept in a function-local static that later calls share. If no face could
 * be made, the pointer stays null and each call asks cairo to look the font up by name instead.
 */
#include "art/detail/Font.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdio>

namespace Art::Detail {

namespace {

constexpr std::array<const char*, 5> BOLD_FONT_FILES = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans-Bold.ttf",
};

// Lives for the whole program: cairo keeps using the FreeType face while any text is drawn.
class LoadedFace {
public:
    LoadedFace() {
        if (FT_Init_FreeType(&library_) != 0) {
            // The face stays null here too, so SelectBoldFont falls back, but without the message
            // printed below.
            library_ = nullptr;
            return;
        }
        for (const char* path : BOLD_FONT_FILES) {
            if (FT_New_Face(library_, path, 0, &ftFace_) == 0) {
                face_ = cairo_ft_font_face_create_for_ft_face(ftFace_, 0);
                // A file that FreeType opens may still be refused by cairo; both faces are then
                // released, the cairo one first because it refers to the other, and the next path
                // is tried.
                if (cairo_font_face_status(face_) == CAIRO_STATUS_SUCCESS) {
                    return;
                }
                cairo_font_face_destroy(face_);
                face_ = nullptr;
                FT_Done_Face(ftFace_);
                ftFace_ = nullptr;
            }
        }
        std::fprintf(stderr,
                     "art: DejaVuSans-Bold.ttf not found in the standard font folders; using fontconfig\n");
    }
    LoadedFace(const LoadedFace&) = delete;
    LoadedFace& operator=(const LoadedFace&) = delete;

    cairo_font_face_t* face() const { return face_; }

private:
    FT_Library library_ = nullptr;
    FT_Face ftFace_ = nullptr;
    cairo_font_face_t* face_ = nullptr;
};

} // namespace

void SelectBoldFont(cairo_t* cr) {
    static const LoadedFace loaded;
    if (loaded.face() != nullptr) {
        cairo_set_font_face(cr, loaded.face());
    } else {
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    }
}

} // namespace Art::Detail
