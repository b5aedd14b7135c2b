#pragma once

#include "art/Bitmap.h"

#include <cstdint>

namespace Art {

// Pictograms for the game's buttons, drawn as rounded strokes in one colour on a transparent square.
enum class Icon {
    Home,     // back to the menu
    Help,     // the manual
    Settings, // options
    Solution, // show me how to win
    NewGame,
    Hint,
    Undo,
    Close,
    Pause,
    Play,
    Faster,  // playback at twice the speed
    Fastest, // playback at three times the speed
    Calendar,
    Stats,
    Share,
    SoundOn,
    SoundOff,
    Back,
};
inline constexpr int ICON_COUNT = 18;

// size x size pixels (1..8192); colour is straight (not premultiplied) 0xAARRGGBB.
// Throws std::invalid_argument naming the bad argument.
Bitmap RenderIcon(Icon icon, int size, std::uint32_t colour = 0xFFFFFFFFu);

} // namespace Art
