/*
 * Declares a window that takes a shared medal texture, a text and button records through Init and
 * creates the buttons in Build.
 */
#pragma once

#include "windows/content/ContentWindow.h"

#include <memory>
#include <vector>

namespace UserWindow {

// A medal just earned, a line about it, and buttons.
class EarnMedalWindowsScreen : public ContentWindow {
public:
    explicit EarnMedalWindowsScreen(const WindowServices* services);

    void Init(std::shared_ptr<Platform::Texture> medalSprite, std::string info,
              std::vector<ResultButtonData> buttons);
    void Build();

    Platform::Image& MedalImage() { return *medalImage; }
    Platform::Text& InfoText() { return *infoText; }

private:
    Platform::Image* medalImage;
    Platform::Text* infoText;
    // Held between the two calls, since Init does not create the buttons.
    std::vector<ResultButtonData> buttonData;
};

} // namespace UserWindow
