#pragma once

#include "platform/InputField.h"
#include "windows/content/ContentWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace UserWindow {

// A heading, a one-line text field with a hint under it, and buttons. The entered text reaches
// inputCallback when editing ends: Return, leaving the field, or a tap on one of the buttons. The field
// has the focus when the window opens; Return in it presses the confirming button.
class InputWindowScreen : public ContentWindow {
public:
    explicit InputWindowScreen(const WindowServices* services);

    void Init(std::string head, std::string input, std::string hint, std::vector<ResultButtonData> buttons,
              std::function<void(const std::string&)> inputCallback);
    void Build();
    void OnEndEdit();
    // Return in the field: the confirming button's action.
    void OnSubmit();
    void FocusField();
    void OnDelete();

    Platform::Text& HeadText() { return *headText; }
    Platform::InputField& Field() { return *inputField; }
    Platform::Text& HintText() { return *hintText; }

private:
    Platform::Text* headText;
    Platform::InputField* inputField;
    Platform::Text* hintText;
    std::vector<ResultButtonData> buttonData;
    std::function<void(const std::string&)> inputCallback;
    // The text last handed to the callback, so a button tap after Return does not report it twice.
    std::string reported;
    bool reportedOnce = false;
};

} // namespace UserWindow
