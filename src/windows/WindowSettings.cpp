/*
 * Fills the table of window templates for this folder: the help pages and the content windows.
 * Each entry pairs a name with a lambda that builds a new window when called, so no window is
 * constructed while the table is filled. The lambdas hold the manager by reference, so it must
 * outlive the settings and their copies.
 */
#include "windows/WindowSettings.h"

#include "windows/PopUpManager.h"
#include "windows/content/CollectionWindowScreen.h"
#include "windows/content/DialogWindowScreen.h"
#include "windows/content/EarnMedalWindowsScreen.h"
#include "windows/content/InputWindowScreen.h"
#include "windows/content/ResultWindowScreen.h"
#include "windows/content/ScrollWindowScreen.h"
#include "windows/help/HelpScreens.h"

namespace UserWindow {

namespace {
template <class Window> WindowTemplate Content(std::string name, PopUpManager& manager) {
    // The window gets the address of the manager's own services member, not a copy, so it sees the
    // hooks as they stand at the moment of use.
    return {std::move(name), [&manager] { return std::make_unique<Window>(&manager.services); }};
}
WindowTemplate Page(std::string name, PopUpManager& manager, ManualPage page) {
    // page is captured by value because the parameter is gone by the time the lambda runs.
    return {std::move(name), [&manager, page] { return std::make_unique<BackToHelpScreen>(manager, page); }};
}
} // namespace

WindowSettings WindowSettings::Defaults(PopUpManager& manager) {
    // Prefs not assigned below keep an empty build, so IsSet() is false for them until they are
    // filled elsewhere.
    WindowSettings s;
    s.CenterPref = {"CenterScreen", [&manager] { return std::make_unique<CenterScreen>(manager); }};
    s.ManualPref = {"ManualScreen", [&manager] { return std::make_unique<ManualScreen>(manager); }};
    s.RulePref = Page("RuleScreen", manager, ManualPage::Rules);
    s.ControlPref = Page("ControlScreen", manager, ManualPage::Controls);
    s.ScoringPref = Page("ScoringScreen", manager, ManualPage::Scoring);
    s.DailyPref = Page("DailyScreen", manager, ManualPage::Daily);
    s.TipsPref = Page("TipsScreen", manager, ManualPage::Tips);
    s.ResultPref = Content<ResultWindowScreen>("ResultWindow", manager);
    s.ScrollPref = Content<ScrollWindowScreen>("ScrollWindow", manager);
    s.DialogPref = Content<DialogWindowScreen>("DialogWindow", manager);
    s.InputPref = Content<InputWindowScreen>("InputWindow", manager);
    s.CollectionPref = Content<CollectionWindowScreen>("CollectionWindow", manager);
    s.EarnMedalPref = Content<EarnMedalWindowsScreen>("EarnMedalWindow", manager);
    return s;
}

} // namespace UserWindow
