#pragma once

#include <functional>
#include <string>
#include <vector>

// One button of a window: its caption, colour index 0..2 and what a tap does.
struct WindowButton {
    std::string name;
    int color = 0;
    std::function<void()> action;
};

// The window manager and the end-of-game windows as the controller uses them.
class IGameWindows {
public:
    virtual ~IGameWindows() = default;

    virtual void ShowDialog(const std::string& heading, const std::string& text,
                            std::vector<WindowButton> buttons) = 0;
    // The win window; `onComplete` runs when it has played.
    virtual void ShowWin(std::function<void()> onComplete) = 0;
    // Closes the top window.
    virtual void Close() = 0;
    virtual void ShowManual() = 0;
    virtual void ShowStats() = 0;

    // The result window of a game that is not a daily challenge.
    virtual void PopUpReturnToMenu() = 0;
    // The top-players exchange after a daily challenge.
    virtual void PopUpReturnToCalendar() = 0;
    // "RETURN TO CALENDAR": ends the current game when confirmed.
    virtual void PopUpBackToCalendar() = 0;
    // "EXIT FROM SOLUTION" at the end of a solution playback.
    virtual void PopUpExitSolution() = 0;
    // A window (menu, screen, dialog, result) lies over the table.
    virtual bool IsTableCovered() const { return false; }
};
