// artsheet OUT.png [--detail DETAIL.png] [--sounds DIR] [--timing]
// Draws every card face, back, background, suit sprite, medal and effect on one sheet; optionally writes each
// sound clip as raw 16-bit mono (44.1 kHz) for listening, and times a start-up's worth of rendering.
#include "art/CardArt.h"
#include "art/CardEffects.h"
#include "art/Icons.h"
#include "art/Medal.h"
#include "art/SoundSynth.h"
#include "art/detail/Font.h"

#include <cairo.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Indexed by the numeric value of the sound kind, so the order must follow that enum. A kind added
// without a name here would leave a null entry, which the file name in DumpSounds can't be built
// from.
constexpr const char* KIND_NAMES[Art::SOUND_KIND_COUNT] = {"shift", "foley", "creack", "up",
                                                           "down",  "error", "win",    "claps"};

// Paints a bitmap with its top left corner at x, y, blending transparent pixels over what is
// already there. The surface only borrows the pixels, which is enough for the temporaries passed
// in, as they live until the call returns.
void Blit(cairo_t* cr, const Art::Bitmap& bitmap, double x, double y) {
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data())),
        CAIRO_FORMAT_ARGB32, bitmap.width, bitmap.height, bitmap.width * 4);
    cairo_set_source_surface(cr, s, x, y);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

// Here y is the text's baseline, not its top, so letters rise above it. Font size and colour stay
// changed in the context afterwards.
void Label(cairo_t* cr, const std::string& text, double x, double y, double size = 20) {
    // The library's own face: the same letters as on the cards, and no fontconfig caches left at exit.
    Art::Detail::SelectBoldFont(cr);
    cairo_set_font_size(cr, size);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Lays the sheet out from top to bottom with y as a running cursor: each section draws relative to
// it and then moves it past its own height. A changed step shifts everything below; as it stands,
// the last row runs from 2005 to 2230 on a sheet 2330 high. Throws if the picture can't be
// written.
void DrawSheet(const std::string& path) {
    const int width = 2100;
    const int height = 2330;
    const Art::Bitmap felt = Art::RenderBackground(0, width, height);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    Blit(cr, felt, 0, 0);

    double y = 40;
    Label(cr, "Faces 150x180", 30, y);
    y += 15;
    // One row per suit, 180 high with a gap of 10. The thirteenth card ends at 30 + 12 * 158 + 150
    // = 2076, inside the width of 2100.
    for (int suit = 0; suit < 4; ++suit, y += 190) {
        for (int rank = 1; rank <= 13; ++rank) {
            Blit(cr, Art::RenderCardFace(rank, suit, 150, 180), 30 + (rank - 1) * 158, y);
        }
    }

    Label(cr, "Large 250x300", 30, y + 25);
    y += 40;
    // Pairs of rank and suit.
    const int large[][2] = {{1, 3}, {10, 1}, {11, 0}, {12, 2}, {13, 1}, {7, 3}, {13, 3}};
    for (int i = 0; i < 7; ++i) {
        Blit(cr, Art::RenderCardFace(large[i][0], large[i][1], 250, 300), 30 + i * 290, y);
    }
    y += 320;

    Label(cr, "Small 60x80 and a fanned portrait column 125x165", 30, y + 25);
    y += 40;
    for (int rank = 1; rank <= 13; ++rank) {
        // The suit follows from the rank to vary the row: ranks 1 to 4 get suits 1, 2, 3 and 0.
        Blit(cr, Art::RenderCardFace(rank, rank % 4, 60, 80), 30 + (rank - 1) * 68, y);
    }
    // Just right of the thirteen small cards: 30 + 884 + 40 = 954. The samples after the fan are
    // placed from here too.
    const double fanX = 30 + 13 * 68 + 40;
    Blit(cr, Art::RenderCardBack(0, 125, 165), fanX, y);
    Blit(cr, Art::RenderCardBack(0, 125, 165), fanX, y + 18);
    // Ranks run down from 13 to 8 with suits 3 and 1 in turn. Each card lies 40 lower and is drawn
    // later, so it covers all but the top strip of the one before.
    for (int i = 0; i < 6; ++i) {
        Blit(cr, Art::RenderCardFace(13 - i, i % 2 == 0 ? 3 : 1, 125, 165), fanX, y + 36 + i * 40);
    }
    // The selection glow and the hint blink on landscape-sized cards.
    const int cw = 183;
    const int ch = 220;
    const int margin = Art::GlowMargin(cw, ch);
    const double gx = fanX + 180;
    Blit(cr, Art::RenderCardFace(9, 0, cw, ch), gx, y + 10);
    // The glow reaches beyond the card by its margin, so it starts that much further up and left.
    // The blink below has no margin and sits exactly on its card.
    Blit(cr, Art::RenderSelectionGlow(cw, ch), gx - margin, y + 10 - margin);
    Blit(cr, Art::RenderCardFace(4, 2, cw, ch), gx + 220, y + 10);
    Blit(cr, Art::RenderHintBlink(cw, ch), gx + 220, y + 10);
    const int sm = Art::ShadowMargin(cw, ch);
    // Drawn before its card, which then hides the middle. The extra third of the margin pushes the
    // shadow down: a margin of 12 would lower it by 4.
    Blit(cr, Art::RenderCardShadow(cw, ch), gx + 440 - sm, y + 10 - sm + sm / 3);
    Blit(cr, Art::RenderCardFace(1, 3, cw, ch), gx + 440, y + 10);
    Blit(cr, Art::RenderPileBase(Art::PileMark::Empty, 90, 110), gx + 660, y + 10);
    Blit(cr, Art::RenderPileBase(Art::PileMark::Foundation, 90, 110), gx + 760, y + 10);
    Blit(cr, Art::RenderPileBase(Art::PileMark::Stock, 90, 110), gx + 860, y + 10);
    Label(cr, "shadow", gx + 440, y + 255);
    Label(cr, "pile bases", gx + 660, y + 150);
    Label(cr, "glow", gx, y + 255);
    Label(cr, "hint blink", gx + 220, y + 255);
    y += 100;
    for (int suit = 0; suit < 4; ++suit) {
        Blit(cr, Art::RenderSuit(suit, 64), 30 + suit * 80, y);
        // The offset of 16 centres the 32 pixel suits on the 64 pixel ones. The medals below, 96
        // high and raised by 16, share the same middle line at y + 32.
        Blit(cr, Art::RenderSuit(suit, 32), 360 + suit * 44, y + 16);
    }
    for (int medal = 0; medal <= 3; ++medal) {
        Blit(cr, Art::RenderMedal(medal, 96), 560 + medal * 110, y - 16);
    }
    y += 220;

    Label(cr, "Backs", 30, y);
    y += 15;
    for (int style = 0; style < Art::CARD_BACK_COUNT; ++style) {
        Blit(cr, Art::RenderCardBack(style, 183, 220), 30 + style * 200, y);
        Blit(cr, Art::RenderCardBack(style, 60, 80), 30 + style * 200, y + 230);
        Label(cr, Art::CardBackName(style), 30 + style * 200, y + 335, 15);
    }
    // The style is fixed, so there must be at least five card backs.
    Blit(cr, Art::RenderCardBack(4, 300, 420), 1240, y);
    for (int icon = 0; icon < Art::ICON_COUNT; ++icon) {
        // Six icons to a row, 80 apart: icon 7 lands in column 1 of row 1, at x 1660 and y + 100.
        Blit(cr, Art::RenderIcon(static_cast<Art::Icon>(icon), 48), 1580 + (icon % 6) * 80,
             y + 20 + (icon / 6) * 80);
    }
    // Has to clear the large back, which is 420 high.
    y += 440;

    Label(cr, "Backgrounds", 30, y);
    y += 15;
    for (int style = 0; style < Art::BACKGROUND_COUNT; ++style) {
        // Five styles fit: the fifth ends at 30 + 4 * 410 + 400 = 2070, and a sixth would start at
        // 2080.
        const int bx = 30 + style * 410;
        // A white block 2 pixels larger on every side. The background painted over it leaves only
        // a thin frame.
        cairo_rectangle(cr, bx - 2, y - 2, 404, 229);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        Blit(cr, Art::RenderBackground(style, 400, 225), bx, y);
        Blit(cr, Art::RenderCardFace(12, 1, 60, 80), bx + 20, y + 20);
        // The background's index also picks the back, so it has to be valid for both.
        Blit(cr, Art::RenderCardBack(style, 60, 80), bx + 90, y + 20);
        Label(cr, Art::BackgroundName(style), bx + 10, y + 215);
    }

    cairo_destroy(cr);
    // Completes pending drawing before the pixels are read. The status is kept so that the surface
    // can be released before the throw.
    cairo_surface_flush(sheet);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
}

// A sheet small enough to be looked at pixel for pixel: cards at the sizes the table uses.
void DrawDetail(const std::string& path) {
    // Positions are fixed here, with no running cursor, so a row that grows means moving the rows
    // below it by hand.
    const int width = 1000;
    const int height = 760;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    Blit(cr, Art::RenderBackground(0, width, height), 0, 0);
    const int landscape[][2] = {{1, 1}, {7, 2}, {10, 0}, {11, 3}, {12, 1}};
    for (int i = 0; i < 5; ++i) {
        Blit(cr, Art::RenderCardFace(landscape[i][0], landscape[i][1], 183, 220), 10 + i * 196, 10);
    }
    const int portrait[][2] = {{8, 3}, {9, 1}, {13, 2}, {5, 0}, {6, 3}, {3, 1}, {2, 2}};
    for (int i = 0; i < 7; ++i) {
        Blit(cr, Art::RenderCardFace(portrait[i][0], portrait[i][1], 125, 165), 10 + i * 138, 245);
    }
    for (int rank = 1; rank <= 13; ++rank) {
        Blit(cr, Art::RenderCardFace(rank, (rank + 1) % 4, 60, 80), 10 + (rank - 1) * 68, 425);
    }
    for (int style = 0; style < Art::CARD_BACK_COUNT; ++style) {
        // Six backs end at 10 + 5 * 138 + 125 = 825. A seventh would run into the medals, which
        // begin at 850.
        Blit(cr, Art::RenderCardBack(style, 125, 165), 10 + style * 138, 520);
    }
    for (int medal = 0; medal <= 3; ++medal) {
        // Two by two: medal 3 goes to the right column of the lower row, at 920, 610.
        Blit(cr, Art::RenderMedal(medal, 48), 850 + (medal % 2) * 70, 540 + (medal / 2) * 70);
    }
    for (int icon = 0; icon < Art::ICON_COUNT; ++icon) {
        Blit(cr, Art::RenderIcon(static_cast<Art::Icon>(icon), 40), 10 + icon * 54, 700);
    }
    Blit(cr, Art::RenderIcon(Art::Icon::Hint, 24, 0xFFFFD54Au), 960, 708);
    cairo_destroy(cr);
    cairo_surface_flush(sheet);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path + ": " + cairo_status_to_string(status));
    }
}

// Writes one file per clip, named by kind and number such as shift_0.raw, and prints its length
// and loudness. The directory must already exist, because opening a file doesn't create it. The
// samples have no header and keep the machine's byte order.
void DumpSounds(const std::string& directory) {
    for (int kind = 0; kind < Art::SOUND_KIND_COUNT; ++kind) {
        const auto clips = Art::SynthesiseClips(static_cast<Art::SoundKind>(kind), 1);
        for (std::size_t v = 0; v < clips.size(); ++v) {
            const auto& samples = clips[v].samples;
            const std::string path = directory + "/" + KIND_NAMES[kind] + "_" + std::to_string(v) + ".raw";
            std::ofstream out(path, std::ios::binary);
            out.write(reinterpret_cast<const char*>(samples.data()),
                      static_cast<std::streamsize>(samples.size() * sizeof(std::int16_t)));
            // Also catches a file that could not be opened, since writing to it sets the stream's
            // error state.
            if (!out) {
                throw std::runtime_error("cannot write " + path);
            }
            double peak = 0;
            double energy = 0;
            for (std::int16_t s : samples) {
                // Converted before taking the absolute value, because -32768 has no positive
                // counterpart in 16 bits.
                peak = std::max(peak, std::abs(static_cast<double>(s)));
                energy += static_cast<double>(s) * s;
            }
            // Dividing by 32768 gives loudness as a share of full scale: a peak of 16384 prints as
            // 0.500. The length is the sample count over the clip's own rate.
            std::printf("%-28s %.3f s  peak %.3f  rms %.3f\n", path.c_str(),
                        static_cast<double>(samples.size()) / clips[v].sampleRate, peak / 32768,
                        std::sqrt(energy / samples.size()) / 32768);
        }
    }
}

// Runs the function once and prints the elapsed time, so results vary between runs. The steady
// clock is unaffected by changes to the system time.
template <typename F> void Time(const char* what, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    std::printf("%-44s %8.2f ms\n", what, spent.count());
}

void Timing() {
    Time("52 faces at 183x220", [] {
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 13; ++rank) {
                // The bitmap is dropped at once; only the time spent counts.
                Art::RenderCardFace(rank, suit, 183, 220);
            }
        }
    });
    Time("one back at 183x220", [] { Art::RenderCardBack(0, 183, 220); });
    for (int style = 0; style < Art::BACKGROUND_COUNT; ++style) {
        // The joined string is a temporary, but it lives until Time returns, so the pointer stays
        // valid.
        Time((std::string("background ") + Art::BackgroundName(style) + " at 1920x1080").c_str(),
             [style] { Art::RenderBackground(style, 1920, 1080); });
    }
    Time("glow and blink at 183x220", [] {
        Art::RenderSelectionGlow(183, 220);
        Art::RenderHintBlink(183, 220);
    });
    Time("all sound clips", [] {
        for (int kind = 0; kind < Art::SOUND_KIND_COUNT; ++kind) {
            Art::SynthesiseClips(static_cast<Art::SoundKind>(kind), 1);
        }
    });
}

} // namespace

// The first argument is the sheet's path and the sheet is drawn before the options are read.
// Options then run in the order given, so an unknown one ends the program with 2 after earlier
// output has been written. A failed write ends it with 1.
int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: artsheet OUT.png [--detail DETAIL.png] [--sounds DIR] [--timing]\n");
        // Asking for help counts as success, a missing path as a wrong call.
        return argc < 2 ? 2 : 0;
    }
    try {
        DrawSheet(argv[1]);
        for (int i = 2; i < argc; ++i) {
            // An option without its value fails this test and ends up reported as unknown. The
            // increment below consumes the value so the loop doesn't read it as an option.
            if (std::strcmp(argv[i], "--sounds") == 0 && i + 1 < argc) {
                DumpSounds(argv[++i]);
            } else if (std::strcmp(argv[i], "--detail") == 0 && i + 1 < argc) {
                DrawDetail(argv[++i]);
            } else if (std::strcmp(argv[i], "--timing") == 0) {
                Timing();
            } else {
                std::fprintf(stderr, "artsheet: unknown argument %s\n", argv[i]);
                return 2;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
