/*
 * Asks the player for one line of text and reports it through inputCallback. Init fills the texts
 * and stores the buttons and the callback; Build wraps each button's action so that the text is
 * reported before it runs, then focuses the field. Ending an edit, submitting and tapping a button
 * meet in OnEndEdit, which records what was last reported.
 */
#include "windows/content/InputWindowScreen.h"

#include "platform/Scene.h"
#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

namespace UserWindow {

InputWindowScreen::InputWindowScreen(const WindowServices* services)
    : ContentWindow("InputWindow", {940, 620}, services) {
    headText = &Ui::AddText(PanelImage(), "HeadText", "", 52, Palette::Accent, {0, 220}, {860, 80}, true);
    inputField = &PanelImage().Add<Platform::InputField>("InputField", 44);
    Ui::Place(*inputField, {-40, 70}, {700, 100});
    inputField->SetTexture(Skin::Pill(700, 100, 0xFFF3F5F7));
    inputField->Label().SetColor({24, 34, 42, 255});
    inputField->onEndEdit = [this](const std::string&) { OnEndEdit(); };
    inputField->onSubmit = [this](const std::string&) { OnSubmit(); };
    auto& clear = Ui::AddIconButton(PanelImage(), "Delete", Skin::Icon::Exit, "", {380, 70}, 84,
                                    [this] { OnDelete(); });
    (void)clear;
    hintText = &Ui::AddText(PanelImage(), "HintText", "", 32, Palette::SoftInk, {0, -40}, {820, 80});
    hintText->SetWrap(true);
}

void InputWindowScreen::Init(std::string head, std::string input, std::string hint,
                             std::vector<ResultButtonData> buttons,
                             std::function<void(const std::string&)> callback) {
    headText->SetText(TitleText(std::move(head)));
    inputField->SetValue(std::move(input));
    hintText->SetText(std::move(hint));
    buttonData = std::move(buttons);
    inputCallback = std::move(callback);
}

void InputWindowScreen::Build() {
    // A tap on a button ends the edit first, as leaving the field would, so the button's action sees
    // the text the player typed.
    std::vector<ResultButtonData> wrapped;
    // Each record is copied, so buttonData keeps the unwrapped actions. The old callback is taken
    // out before it is overwritten, or the wrapper would have nothing to call.
    for (auto data : buttonData) {
        auto original = data.callback;
        data.callback = [this, original] {
            // Reports only what the callback has not seen: after "Ann" was reported, a tap with
            // "Ann" still in the field skips this, while "Anna" is reported first. The flag covers
            // the first tap, when nothing has been reported yet and an untouched empty field would
            // otherwise look already reported.
            if (!reportedOnce || reported != inputField->Value()) {
                OnEndEdit();
            }
            if (original) {
                original();
            }
        };
        wrapped.push_back(std::move(data));
    }
    BuildButtons(wrapped);
    FocusField();
}

void InputWindowScreen::FocusField() {
    // Typing goes to the field, with its caret showing.
    if (Platform::Scene* scene = GetScene()) {
        scene->SetFocus(inputField);
    }
}

void InputWindowScreen::OnSubmit() {
    // Return takes the confirming button, as a tap on it would.
    for (ResultButtonIniter* button : Buttons()) {
        // The first button of colour 1 is pressed, and its wrapped action reports the text if
        // needed. With no such button, submitting does nothing here.
        if (button->Data().Color() == 1) {
            button->OnClick(button->ShowAds());
            return;
        }
    }
}

void InputWindowScreen::OnEndEdit() {
    // Recorded before the callback runs, and even when there is none, so the comparison in the
    // button wrapper stays valid.
    reported = inputField->Value();
    reportedOnce = true;
    if (inputCallback) {
        inputCallback(reported);
    }
}

void InputWindowScreen::OnDelete() {
    inputField->SetValue("");
}

} // namespace UserWindow
