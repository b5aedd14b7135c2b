/*
 * Offers a message window used in two steps, Init to hand over the content and Build to show it,
 * with accessors that reach the text nodes.
 */
#pragma once

#include "windows/content/ContentWindow.h"

#include <string>
#include <vector>

namespace UserWindow {

// A message: heading, text and buttons.
class DialogWindowScreen : public ContentWindow {
public:
    explicit DialogWindowScreen(const WindowServices* services);

    void Init(std::string head, std::string info, std::vector<ResultButtonData> buttons);
    void Build();

    Platform::Text& HeadText() { return *headText; }
    Platform::Text& InfoText() { return *infoText; }

private:
    Platform::Text* headText;
    Platform::Text* infoText;
    // Kept from Init until Build copies them into the text nodes.
    std::string headData;
    std::string infoData;
    std::vector<ResultButtonData> buttonData;
};

} // namespace UserWindow
