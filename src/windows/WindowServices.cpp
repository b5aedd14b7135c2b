/*
 * Passes a window's sound to the hook if one is set and sound is on.
 */
#include "windows/WindowServices.h"

#include "settings/records/GameSettings.h"

namespace UserWindow {

void WindowServices::Play(UiSound sound) const {
    if (playSound && GameSettings::Instance().isSoundSet) {
        playSound(sound);
    }
}

} // namespace UserWindow
