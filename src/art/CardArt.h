#pragma once

#include "art/Bitmap.h"

namespace Art {

// Card backs offered by the card-back picker.
inline constexpr int CARD_BACK_COUNT = 6;
// Table backgrounds offered by the background picker; style 0 (green felt) is the default.
inline constexpr int BACKGROUND_COUNT = 5;

// All functions here draw at exactly the requested pixel size (sides 1..8192) and throw
// std::invalid_argument naming the bad argument. They are pure: the same arguments give the same pixels.

// How a face is drawn: four suit colours in the indices and pips, and large corner indices (rank and
// suit in one big row, readable in the strip an overlapped card shows).
struct FaceStyle {
    bool fourColour = false;
    bool largeIndex = false;
    constexpr bool operator==(const FaceStyle&) const = default;
};

// rank 1 (Ace) .. 13 (King); suit 0 diamonds, 1 hearts, 2 clubs, 3 spades.
Bitmap RenderCardFace(int rank, int suit, int width, int height, FaceStyle style = {});
// The rectangle, in pixels from the face's top-left corner (y downwards), that holds the upper corner
// index of every rank and suit of a face of this size and style, its antialiased edge included: what a
// card lying on the face must leave uncovered for the index to be read.
struct IndexBox {
    double x = 0, y = 0, width = 0, height = 0;
};
IndexBox FaceIndexBox(int width, int height, FaceStyle style = {});
// style 0 .. CARD_BACK_COUNT - 1. Also serves the large previews of the picker: ask for a bigger size.
Bitmap RenderCardBack(int style, int width, int height);
// style 0 .. BACKGROUND_COUNT - 1; fully opaque.
Bitmap RenderBackground(int style, int width, int height);
// The salute's suit sprite: size x size, the suit outlined in white so it reads on any table.
Bitmap RenderSuit(int suit, int size);

// The program's icon for the desktop: two fanned cards on a felt tile, size x size, transparent outside.
Bitmap RenderAppIcon(int size);

// Display names of the pictures, for the picker tiles; throw like the renderers on a bad style.
const char* CardBackName(int style);
const char* BackgroundName(int style);

// Corner radius in pixels of faces and backs drawn at this size, so glows and shadows can match.
double CardCornerRadius(int width, int height);

} // namespace Art
