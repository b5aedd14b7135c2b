/*
 * Keeps the typed text in value and mirrors it into a child label, with a second child as a
 * blinking caret. The scene's focus decides whether the box is being edited: a click asks for it,
 * while Return, Enter, Escape or hiding the box gives it up. Typing and Backspace change value,
 * refresh the label, restart the blink and only then report the new text. Update runs the blink
 * and keeps the caret behind the rendered text.
 */
#include "platform/InputField.h"

#include "platform/Scene.h"

#include <SDL_keycode.h>
#include <cmath>

namespace Platform {

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char c : text) {
        // Continuation bytes look like 10xxxxxx; counting the others counts code points, so C3 A9
        // adds one.
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string Utf8DropLast(std::string_view text) {
    std::size_t end = text.size();
    // Walks back over continuation bytes and cuts at the lead byte: for 61 C3 A9 end goes 3, 2, 1
    // and "a" remains.
    while (end > 0) {
        --end;
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

InputField::InputField(std::string name, float fontSize) : Image(std::move(name)) {
    SetColor({255, 255, 255, 255});
    label = &Add<Text>("Text", "", fontSize);
    label->SetAnchors({0, 0}, {1, 1});
    label->SetSizeDelta({-24, 0});
    label->SetAlignment(HorizontalAlign::Left, VerticalAlign::Middle);
    caret = &Add<Image>("Caret");
    caret->SetTakesHits(false);
    caret->SetAnchor({0, 0.5f});
    caret->SetPivot({0, 0.5f});
    caret->SetSizeDelta({3, fontSize * 1.1f});
    caret->SetColor({20, 20, 20, 255});
    caret->Hide();
}

void InputField::SetValue(std::string text) {
    value = std::move(text);
    Refresh();
}

void InputField::SetPlaceholder(std::string text) {
    placeholder = std::move(text);
    Refresh();
}

bool InputField::IsFocused() const {
    Scene* scene = GetScene();
    return scene != nullptr && scene->Focus() == this;
}

void InputField::Refresh() {
    bool showPlaceholder = value.empty() && !placeholder.empty();
    label->SetText(showPlaceholder ? placeholder : value);
    // Typing goes on at the end, so a value wider than the box shows its end.
    label->SetOverflow(showPlaceholder ? Overflow::Ellipsis : Overflow::KeepEnd);
    Color c = label->GetColor();
    c.a = showPlaceholder ? 120 : 255;
    label->SetColor(c);
}

bool InputField::OnPointerClick(const PointerEvent&) {
    if (Scene* scene = GetScene()) {
        scene->SetFocus(this);
    }
    return true;
}

bool InputField::OnTextInput(std::string_view text) {
    std::string next = value + std::string(text);
    // The limit applies to the whole result, so text that would pass it is refused entirely, not
    // cut: with limit 5, "abcd" plus "ef" stays "abcd".
    if (characterLimit != 0 && Utf8Length(next) > characterLimit) {
        return true;
    }
    value = std::move(next);
    Refresh();
    blink = 0;
    if (onValueChanged) {
        onValueChanged(value);
    }
    return true;
}

bool InputField::OnKeyDown(const KeyEvent& e) {
    if (e.key == SDLK_BACKSPACE) {
        if (!value.empty()) {
            value = Utf8DropLast(value);
            Refresh();
            blink = 0;
            if (onValueChanged) {
                onValueChanged(value);
            }
        }
        return true;
    }
    if (e.key == SDLK_RETURN || e.key == SDLK_KP_ENTER || e.key == SDLK_ESCAPE) {
        if (Scene* scene = GetScene()) {
            // Focus is dropped before onSubmit, so a handler that focuses a box again is not
            // undone here.
            scene->SetFocus(nullptr);
        }
        if (e.key != SDLK_ESCAPE && onSubmit) {
            onSubmit(value);
        }
        return true;
    }
    return false;
}

void InputField::OnFocusChanged(bool focused) {
    blink = 0;
    caret->SetActive(focused);
    if (!focused && onEndEdit) {
        onEndEdit(value);
    }
}

void InputField::OnActiveChanged() {
    // A hidden box takes no typing.
    if (!IsActive() && IsFocused()) {
        GetScene()->SetFocus(nullptr);
    }
}

void InputField::Update(float dt) {
    if (!IsFocused()) {
        caret->Hide();
        return;
    }
    blink += dt;
    // The caret flips each half second: blink 0.3 gives 0, shown; 0.7 gives 1, hidden.
    caret->SetActive(static_cast<int>(blink / 0.5f) % 2 == 0);
    if (Scene* scene = GetScene()) {
        scene->WakeIn(0.5 - std::fmod(blink, 0.5f));
    }
    // With an empty value the label may hold the placeholder, whose width must not push the caret.
    float textWidth = value.empty() ? 0 : label->RenderedSize().x;
    caret->SetAnchoredPosition({12 + textWidth + 2, 0});
}

} // namespace Platform
