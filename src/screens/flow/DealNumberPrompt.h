#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace UserWindow {
class PopUpManager;
}

// "Play deal #": the input window asks for a deal number; a number is dealt, anything else is named in
// the window, which stays open for another try.
class DealNumberPrompt {
public:
    static constexpr const char* HEAD = "PLAY DEAL #";
    static constexpr const char* HINT = "Type the number of a deal: digits only, 1 to 4294967295.";

    DealNumberPrompt(UserWindow::PopUpManager& windows, std::function<void(std::uint32_t)> deal)
        : windows(windows), deal(std::move(deal)) {}

    void Open();
    // The "Play" button: the typed text is dealt, or refused with a message.
    void Submit();

private:
    UserWindow::PopUpManager& windows;
    std::function<void(std::uint32_t)> deal;
    std::string typed;
};
