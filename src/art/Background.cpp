/*
 * Computes each table background pixel by pixel. RenderBackground checks its arguments, picks a
 * style row and hands it to Felt, Slate or Wood. Felt and Slate just prepare a fine texture and
 * pass it to Cloth with their own light settings, while Wood runs its own plank loop. Both loops
 * go row by row: slowly changing values come interpolated from a CoarseField, fine detail is
 * looked up in a Tile, and Pack turns the blended colour into an opaque pixel. The noise is seeded
 * from the style, and the only static data is the constant style table.
 */
#include "art/CardArt.h"
#include "art/detail/Noise.h"
#include "art/detail/Validate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Art {

namespace {

using namespace Detail;

// Channels on a 0..1 scale. Intermediate results may leave that range, since Pack clamps them.
struct Colour {
    float r, g, b;
};

enum class Surface { Felt, Wood, Slate };

struct BackgroundStyle {
    const char* name;
    Surface surface;
    // For felt and slate this pair is a blend by position, middle to corners. Wood uses it by tone
    // instead: centre is the light end of the grain, edge the dark one.
    Colour centre;
    Colour edge;
    // Base of several noise streams: the painters add offsets of up to 9, so new seeds need
    // spacing to keep styles from sharing a stream.
    std::uint32_t seed;
};

// The style number is the position in this table, so reordering rows changes the picture a number
// gives. A row too few would still compile and leave a null name.
const std::array<BackgroundStyle, BACKGROUND_COUNT>& Styles() {
    static const std::array<BackgroundStyle, BACKGROUND_COUNT> styles = {{
        {"Green felt", Surface::Felt, {0.17f, 0.50f, 0.31f}, {0.07f, 0.29f, 0.17f}, 11u},
        {"Blue felt", Surface::Felt, {0.16f, 0.36f, 0.56f}, {0.06f, 0.17f, 0.32f}, 23u},
        {"Burgundy felt", Surface::Felt, {0.50f, 0.15f, 0.22f}, {0.27f, 0.06f, 0.10f}, 37u},
        {"Walnut", Surface::Wood, {0.55f, 0.36f, 0.21f}, {0.33f, 0.20f, 0.11f}, 41u},
        {"Slate", Surface::Slate, {0.25f, 0.29f, 0.32f}, {0.12f, 0.14f, 0.16f}, 53u},
    }};
    return styles;
}

// Eases from 0 at a to 1 at b and stays flat outside; a and b must differ. Smoothstep(0.5, 1,
// 0.75) has t = 0.5 and gives 0.25 * 2 = 0.5.
float Smoothstep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Smooth quantities (gradient, vignette, blotches) sampled every STEP pixels and interpolated a row at a
// time: the costly noise runs on a sixteenth of the pixels.
class CoarseField {
public:
    static constexpr int STEP = 4;

    // The two extra columns and rows give the last pixel a right and lower neighbour. Width 10
    // makes 4 columns; pixel 9 lies in cell 2 and reads columns 2 and 3. Column 3 samples x = 12,
    // so f must accept points beyond the picture.
    template <typename F>
    CoarseField(int width, int height, F&& f) : columns_(width / STEP + 2), rows_(height / STEP + 2) {
        values_.resize(static_cast<std::size_t>(columns_) * rows_);
        for (int j = 0; j < rows_; ++j) {
            for (int i = 0; i < columns_; ++i) {
                values_[static_cast<std::size_t>(j) * columns_ + i] =
                    f(static_cast<float>(i * STEP), static_cast<float>(j * STEP));
            }
        }
    }

    // Fills row y of the field into `out` (width values).
    void SampleRow(int y, std::vector<float>& out) const {
        const int j = y / STEP;
        const float ty = static_cast<float>(y - j * STEP) / STEP;
        const float* a = &values_[static_cast<std::size_t>(j) * columns_];
        const float* b = a + columns_;
        // The length of `out` sets the row width, so it must not exceed the width the field was
        // built for.
        const int width = static_cast<int>(out.size());
        for (int x = 0; x < width; ++x) {
            const int i = x / STEP;
            // Pixel 6 gives i = 1 and tx = 0.5, halfway between columns 1 and 2.
            const float tx = static_cast<float>(x - i * STEP) * (1.0f / STEP);
            const float top = a[i] + (a[i + 1] - a[i]) * tx;
            const float bottom = b[i] + (b[i + 1] - b[i]) * tx;
            out[x] = top + (bottom - top) * ty;
        }
    }

private:
    int columns_;
    int rows_;
    std::vector<float> values_;
};

// Fine texture (fibres, grain) repeats every TILE pixels: far below what the eye can pick out under the
// larger blotches, and a table lookup per pixel instead of noise evaluations.
constexpr int TILE = 256;

class Tile {
public:
    template <typename F> explicit Tile(F&& f) : values_(TILE * TILE) {
        for (int y = 0; y < TILE; ++y) {
            for (int x = 0; x < TILE; ++x) {
                values_[y * TILE + x] = f(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y));
            }
        }
    }
    // The mask wraps coordinates and works only while TILE is a power of two: x = 300 reads column
    // 44.
    float At(int x, int y) const { return values_[(y & (TILE - 1)) * TILE + (x & (TILE - 1))]; }

private:
    std::vector<float> values_;
};

// Value noise that wraps at the tile's edge, so the tile repeats without a seam.
float WrappedNoise(float x, float y, int period, std::uint32_t seed) {
    // The cast equals a floor only for coordinates that are not negative, which tile coordinates
    // never are.
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    float tx = x - ix;
    float ty = y - iy;
    // Easing the fractions flattens the slope at lattice points, so the cells do not show as
    // creases.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto at = [&](int i, int j) {
        return HashUnit(static_cast<std::uint32_t>(i % period), static_cast<std::uint32_t>(j % period), seed);
    };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * tx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Without the clamp a channel of 1.1 would become about 281 and spill into the next channel's
// bits. Adding 0.5 rounds to nearest: 0.5 becomes 128. With alpha at 255, premultiplied and plain
// colour are the same.
std::uint32_t Pack(float r, float g, float b) {
    auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

// Shared light: brighter in the middle of the table, a soft vignette towards the corners.
float Radial(float x, float y, int width, int height) {
    // Each axis is divided by its own half side, so the light is an ellipse on a wide table. The
    // middle of a side gives about 0.71 and a corner about 1; the cap also covers coarse samples
    // outside the picture.
    const float dx = (x + 0.5f - width * 0.5f) / (width * 0.5f);
    const float dy = (y + 0.5f - height * 0.5f) / (height * 0.5f);
    return std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 1.4142f);
}

// Felt and slate: a colour blend from centre to edge, lit by a vignette and blotches, with fine texture.
Bitmap Cloth(const BackgroundStyle& s, int width, int height, const Tile& texture, float blotchSize,
             float blotchDepth, float vignetteDepth, int octaves) {
    Bitmap out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    const float scale = static_cast<float>(std::min(width, height));
    const CoarseField blend(
        width, height, [&](float x, float y) { return Smoothstep(0.0f, 1.0f, Radial(x, y, width, height)); });
    const CoarseField light(width, height, [&](float x, float y) {
        // The inner 0.55 of the radius stays untouched; at the corners the light drops to 1 -
        // vignetteDepth, 0.70 for felt.
        const float vignette = 1.0f - vignetteDepth * Smoothstep(0.55f, 1.0f, Radial(x, y, width, height));
        // Measuring in shares of the shorter side makes blotches grow with the picture: 0.18 of
        // 1080 pixels is about 194 pixels per noise unit.
        const float blotch =
            FractalNoise(x / (scale * blotchSize), y / (scale * blotchSize), octaves, s.seed) - 0.5f;
        return vignette * (1.0f + blotch * blotchDepth);
    });
    std::vector<float> t(width);
    std::vector<float> l(width);
    for (int y = 0; y < height; ++y) {
        blend.SampleRow(y, t);
        light.SampleRow(y, l);
        std::uint32_t* row = out.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const float shade = l[x] * (1.0f + texture.At(x, y));
            row[x] = Pack((s.centre.r + (s.edge.r - s.centre.r) * t[x]) * shade,
                          (s.centre.g + (s.edge.g - s.centre.g) * t[x]) * shade,
                          (s.centre.b + (s.edge.b - s.centre.b) * t[x]) * shade);
        }
    }
    return out;
}

Bitmap Felt(const BackgroundStyle& s, int width, int height) {
    // Fibres: fine fuzz a couple of pixels across, and per-pixel grain that also dithers the gradient.
    const Tile fibres([&](std::uint32_t x, std::uint32_t y) {
        // Half a lattice cell per pixel makes 128 cells across the tile, which is the period
        // passed here; change both together.
        return (WrappedNoise(x * 0.5f, y * 0.5f, TILE / 2, s.seed + 1) - 0.5f) * 0.07f +
               (HashUnit(x, y, s.seed + 2) - 0.5f) * 0.05f;
    });
    return Cloth(s, width, height, fibres, 0.18f, 0.16f, 0.30f, 3);
}

// Compared with felt, the blotches are larger, nearly twice as deep and have one more octave,
// under a slightly weaker vignette.
Bitmap Slate(const BackgroundStyle& s, int width, int height) {
    const Tile stone([&](std::uint32_t x, std::uint32_t y) {
        return (WrappedNoise(x / 3.2f, y / 3.2f, TILE / 4, s.seed + 1) - 0.5f) * 0.06f +
               (HashUnit(x, y, s.seed + 2) - 0.5f) * 0.05f;
    });
    return Cloth(s, width, height, stone, 0.25f, 0.30f, 0.25f, 4);
}

// Planks run horizontally. A pixel's tone is the sum of a base, ring profile, streaks and plank
// tone, darkened at seams and joints, and then picks the colour between edge and centre.
Bitmap Wood(const BackgroundStyle& s, int width, int height) {
    Bitmap out{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    const float scale = static_cast<float>(std::min(width, height));
    // A 1080 pixel side gives planks of about 196 pixels and seams of 1.8; the minimums keep both
    // visible in small previews.
    const float plank = std::max(8.0f, scale / 5.5f);
    const float seam = std::max(1.0f, scale / 600.0f);
    // Bends the rings. The noise is stretched along the plank and squeezed across it, so the grain
    // follows the wood's length.
    const CoarseField warp(width, height, [&](float x, float y) {
        return FractalNoise(x / (scale * 0.9f), y / (plank * 0.35f), 3, s.seed) * 9.0f;
    });
    const CoarseField vignette(width, height, [&](float x, float y) {
        return 1.0f - 0.35f * Smoothstep(0.5f, 1.0f, Radial(x, y, width, height));
    });
    // Long thin streaks along the planks, and grain.
    const Tile streaks([&](std::uint32_t x, std::uint32_t y) {
        return (WrappedNoise(x / 32.0f, y * 0.5f, TILE / 2, s.seed + 5) - 0.5f) * 0.10f +
               (HashUnit(x, y, s.seed + 9) - 0.5f) * 0.04f;
    });
    // Ring profile over one period of the grain, looked up instead of a sine per pixel.
    constexpr int RING_STEPS = 1024;
    std::array<float, RING_STEPS> ringTable{};
    for (int i = 0; i < RING_STEPS; ++i) {
        // Cubing narrows the bright bands and widens the dark ones: slot 256 gives 0.45, slot 0
        // about 0.056, slot 768 gives 0.
        const float r = 0.5f + 0.5f * std::sin(static_cast<float>(i) / RING_STEPS * 6.2831853f);
        ringTable[i] = 0.45f * r * r * r;
    }
    std::vector<float> w(width);
    std::vector<float> v(width);
    for (int y = 0; y < height; ++y) {
        warp.SampleRow(y, w);
        vignette.SampleRow(y, v);
        const int plankIndex = static_cast<int>(y / plank);
        const float inPlank = y - plankIndex * plank;
        const auto index = static_cast<std::uint32_t>(plankIndex);
        const float plankTone = (HashUnit(index, 7u, s.seed) - 0.5f) * 0.16f;
        // Each plank has one butt joint at its own place, and its streaks shifted so rows do not repeat.
        const float joint = HashUnit(index, 3u, s.seed) * width;
        const int shift = static_cast<int>(Hash(index, 5u, s.seed) & (TILE - 1));
        // Five units of phase make two and a half rings per plank; the 1.7 step keeps the grain
        // from running on across a seam.
        const float phase = inPlank / plank * 5.0f + static_cast<float>(plankIndex) * 1.7f;
        const bool seamRow = inPlank < seam;
        // Just below the dark seam a few rows are brightened like a bevelled edge: with a seam of
        // 1.8 pixels, those from 1.8 up to 4.5.
        const float rowLight = inPlank < seam * 2.5f ? 1.08f : 1.0f;
        std::uint32_t* row = out.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Half a period of the sine per unit of phase, as the grain had it.
            const float turns = (phase + w[x]) * 0.5f;
            // 2.75 turns leave 0.75 and give slot 768. The mask guards the case where rounding
            // lifts the fraction to a full 1024.
            const int slot = static_cast<int>((turns - std::floor(turns)) * RING_STEPS) & (RING_STEPS - 1);
            float tone = (0.55f + ringTable[slot] + streaks.At(x + shift, y) + plankTone) * rowLight;
            if (seamRow || std::abs(x - joint) < seam) {
                // Dividing by rowLight cancels the bevel's highlight, so seams and joints come out
                // equally dark.
                tone *= 0.45f / rowLight;
            }
            const float light = v[x] * tone;
            // Light counts twice, in the colour blend and here: at 0.5 the colour is halfway and
            // then scaled by 0.8.
            const float shade = 0.6f + 0.4f * light;
            row[x] = Pack((s.edge.r + (s.centre.r - s.edge.r) * light) * shade,
                          (s.edge.g + (s.centre.g - s.edge.g) * light) * shade,
                          (s.edge.b + (s.centre.b - s.edge.b) * light) * shade);
        }
    }
    return out;
}

} // namespace

// Points to a string literal, so callers must not free it.
const char* BackgroundName(int style) {
    RequireRange("BackgroundName", "style", style, 0, BACKGROUND_COUNT - 1);
    return Styles()[style].name;
}

Bitmap RenderBackground(int style, int width, int height) {
    // The checks come first because the table lookup is unchecked and the sides decide how much is
    // allocated.
    RequireRange("RenderBackground", "style", style, 0, BACKGROUND_COUNT - 1);
    RequireSide("RenderBackground", "width", width);
    RequireSide("RenderBackground", "height", height);
    const BackgroundStyle& s = Styles()[style];
    switch (s.surface) {
    case Surface::Felt:
        return Felt(s, width, height);
    case Surface::Wood:
        return Wood(s, width, height);
    case Surface::Slate:
        // Slate leaves the switch for the final return, so every path returns a picture.
        break;
    }
    return Slate(s, width, height);
}

} // namespace Art
