#pragma once

#include "platform/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace UserWindow {

class PopUpManager;

// A window template: its name (the name every copy carries, so open windows are recognised) and the
// function that builds a fresh copy.
struct WindowTemplate {
    std::string name;
    std::function<std::unique_ptr<Platform::Node>()> build;

    bool IsSet() const { return static_cast<bool>(build); }
};

// The template of each window kind. The windows of this folder fill theirs (Defaults); the screens of
// other folders (menu, settings, statistics, pickers, calendar, win) are added by the scene's builder.
struct WindowSettings {
    WindowTemplate CenterPref, StatsPref, SettingsPref, CardBackPref, PlayBackgroundPref, ManualPref,
        RulePref, ControlPref, ScoringPref, DailyPref, TipsPref, ResultPref, ScrollPref, DialogPref,
        InputPref, CollectionPref, EarnMedalPref, MenuPref, CalendarPref, WinPref;

    static WindowSettings Defaults(PopUpManager& manager);
};

} // namespace UserWindow
