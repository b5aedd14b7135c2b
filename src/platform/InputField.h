#pragma once

#include "platform/Image.h"
#include "platform/Text.h"

#include <functional>
#include <string>

namespace Platform {

// A one-line text box: a click focuses it and starts text input; typing appends at the end, Backspace
// removes the last character, Return ends the edit and then calls onSubmit. Every edit calls
// onValueChanged.
class InputField : public Image {
public:
    explicit InputField(std::string name = {}, float fontSize = 40);

    const std::string& Value() const { return value; }
    // Sets the text without calling onValueChanged.
    void SetValue(std::string text);
    void SetPlaceholder(std::string text);
    // Longest text in characters (code points); 0 means no limit.
    void SetCharacterLimit(std::size_t limit) { characterLimit = limit; }
    bool IsFocused() const;
    Text& Label() { return *label; }
    Image& Caret() { return *caret; }

    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    std::function<void(const std::string&)> onSubmit;

    bool OnPointerClick(const PointerEvent& e) override;
    bool OnTextInput(std::string_view text) override;
    bool OnKeyDown(const KeyEvent& e) override;
    void OnFocusChanged(bool focused) override;
    void Update(float dt) override;

protected:
    void OnActiveChanged() override;

private:
    void Refresh();

    std::string value;
    std::string placeholder;
    std::size_t characterLimit = 0;
    Text* label;
    Image* caret;
    float blink = 0;
};

// Number of UTF-8 code points in text.
std::size_t Utf8Length(std::string_view text);
// text without its last UTF-8 code point.
std::string Utf8DropLast(std::string_view text);

} // namespace Platform
