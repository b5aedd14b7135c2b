#pragma once
// Pictures of the windows and the HUD, drawn with cairo at the pixel size they are shown at and kept by
// size, so that every copy of a window shares them. One calm, modern style: rounded dark panels with a
// thin light rim, soft gradient buttons, simple line icons.

#include "platform/Texture.h"

#include <memory>
#include <string>

namespace UserWindow::Skin {

// Button skins by colour index: 0 blue (a third kind: "Share", "Solution"), 1 green (confirm), 2 slate
// (dismiss). Anything else draws as 2.
std::shared_ptr<Platform::Texture> Button(int color, int width, int height);
// A window panel.
std::shared_ptr<Platform::Texture> Panel(int width, int height);
// A lighter inset area inside a panel (list rows, tiles).
std::shared_ptr<Platform::Texture> Inset(int width, int height);
// A round pill for the HUD's strips and switches' tracks.
std::shared_ptr<Platform::Texture> Pill(int width, int height, unsigned argb);
std::shared_ptr<Platform::Texture> Circle(int size, unsigned argb);
// The cup shown beside a record value.
std::shared_ptr<Platform::Texture> Cup(int size);
// The laurel shown on an awarded result.
std::shared_ptr<Platform::Texture> Leaf(int width, int height);
// The header picture of a result: a star burst for a win, a cloud for a loss.
std::shared_ptr<Platform::Texture> WinLogo(int size);
std::shared_ptr<Platform::Texture> LoseLogo(int size);
std::shared_ptr<Platform::Texture> CheckMark(int size);
std::shared_ptr<Platform::Texture> Ring(int size, unsigned argb);

// Line icons for the HUD and the menus, white on transparent.
enum class Icon {
    Menu,
    New,
    Undo,
    Hint,
    Settings,
    Help,
    Solution,
    Pause,
    Play,
    Speed2,
    Speed3,
    Exit,
    Stats,
    Calendar,
    Back,
    Share,
    Sound
};
std::shared_ptr<Platform::Texture> IconPicture(Icon icon, int size);

} // namespace UserWindow::Skin
