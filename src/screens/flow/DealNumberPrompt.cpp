/*
 * Keeps the text reported by the input window in `typed` and parses it on Play. A valid number
 * closes the window before the deal hook runs; otherwise the hint changes and the window stays.
 */
#include "screens/flow/DealNumberPrompt.h"

#include "engine/DealNumber.h"
#include "windows/PopUpManager.h"
#include "windows/content/InputWindowScreen.h"

void DealNumberPrompt::Open() {
    // Text from an earlier opening must not be dealt when Play is pressed untouched.
    typed.clear();
    windows.ShowInput(HEAD, "", HINT, {{"Play", 1, [this] { Submit(); }}, {"Cancel", 2, [this] { windows.Close(); }}},
                      [this](const std::string& text) { typed = text; });
    if (auto* window = dynamic_cast<UserWindow::InputWindowScreen*>(windows.TopWindow())) {
        // Ten characters hold the largest number, 4294967295.
        window->Field().SetCharacterLimit(10);
        window->Field().SetPlaceholder("Deal number");
    }
}

void DealNumberPrompt::Submit() {
    const auto number = SolitaireEngine::DealNumber::Parse(typed);
    if (!number) {
        if (auto* window = dynamic_cast<UserWindow::InputWindowScreen*>(windows.TopWindow())) {
            window->HintText().SetText(typed.empty() ? "Type a deal number first: digits only, 1 to 4294967295."
                                                     : "\"" + typed +
                                                           "\" is not a deal number: digits only, 1 to 4294967295.");
            window->FocusField();
        }
        return;
    }
    windows.Close();
    deal(*number);
}
