#pragma once

#include "platform/Math.h"

// The colours of the windows and the HUD. The three named text colours are the ones the game's windows
// speak of (white, green, yellow); the rest is the calm theme around them.
namespace UserWindow::Palette {

inline constexpr Platform::Color White{255, 255, 255, 255};
inline constexpr Platform::Color Green{0, 255, 0, 255};
inline constexpr Platform::Color Yellow{255, 235, 4, 255};
inline constexpr Platform::Color Grey{128, 128, 128, 255};
inline constexpr Platform::Color Red{255, 0, 0, 255};
inline constexpr Platform::Color Pressed{191, 191, 191, 255};

inline constexpr Platform::Color Ink{236, 240, 243, 255};     // body text on panels
inline constexpr Platform::Color SoftInk{168, 183, 194, 255}; // secondary text
inline constexpr Platform::Color Accent{242, 201, 76, 255};   // headings
inline constexpr Platform::Color Shade{6, 12, 16, 120};       // behind a dialog: what it asks about shows
// Behind a whole screen (settings, statistics, help): what lies below must not show through or around it.
inline constexpr Platform::Color ScreenShade{8, 16, 21, 255};
inline constexpr Platform::Color Bar{10, 22, 28, 170};  // HUD strips
inline constexpr Platform::Color Felt{24, 92, 58, 255}; // splash and menu backdrop

} // namespace UserWindow::Palette
