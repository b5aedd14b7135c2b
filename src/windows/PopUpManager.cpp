/*
 * Turns window templates into live nodes under one holder and hands them to the animator, which
 * keeps the stack, slides windows and destroys them. Plain windows go through Open, which spawns
 * and shows in one step. Windows that need data go through OpenContent, which only spawns: the
 * caller then fills, builds and shows them. Both refuse a template whose name is already on the
 * stack, so a repeated request changes nothing. The notice lives beside the stack, with its own
 * timer, and the back key does not touch it.
 */
#include "windows/PopUpManager.h"

#include "platform/ContractError.h"
#include "windows/BackKeyHandler.h"
#include "windows/content/CollectionWindowScreen.h"
#include "windows/content/DialogWindowScreen.h"
#include "windows/content/EarnMedalWindowsScreen.h"
#include "windows/content/InputWindowScreen.h"
#include "windows/content/ResultWindowScreen.h"
#include "windows/content/ScrollWindowScreen.h"
#include "windows/WindowKeyFocus.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

namespace UserWindow {

// Throws until a manager has been fully constructed and again once the registered one is
// destroyed, so callers never get a null to test.
PopUpManager& PopUpManager::Instance() {
    if (_instance == nullptr) {
        throw Platform::ContractError("Asset can't found");
    }
    return *_instance;
}

PopUpManager::PopUpManager() : Node("PopUpWindow") {
    Ui::Fill(*this);
    holder = &Add<Platform::Node>("Holder");
    Ui::Fill(*holder);
    notice = &Add<Platform::Node>("WindowNotice");
    notice->SetAnchors({0.5f, 0}, {0.5f, 0});
    notice->SetPivot({0.5f, 0.5f});
    notice->SetSizeDelta({900, 96});
    notice->SetAnchoredPosition({0, 200});
    // The text box below is 860 wide on a pill of 900, which leaves 40 units of width for the
    // rounded ends.
    Ui::AddImage(*notice, "NoticePill", Skin::Pill(900, 96, 0xF0141F27), {0, 0}, {900, 96});
    Ui::AddText(*notice, "Text", "", 34, Palette::White, {0, 0}, {860, 90});
    notice->Hide();
    animator = &Add<PopUpAnimator>();
    // Above every window, for the ring around the focused button.
    keyFocus = &Add<WindowKeyFocus>(*animator);
    settings = WindowSettings::Defaults(*this);
    // Set last, so Instance() cannot hand out a half-built manager. A later manager simply takes
    // the place over.
    _instance = this;
}

PopUpManager::~PopUpManager() {
    // If a newer manager has registered meanwhile, its registration must survive the end of this
    // one.
    if (_instance == this) {
        _instance = nullptr;
    }
}

Platform::Node& PopUpManager::SpawnPref(const WindowTemplate& pref, Platform::Node& holderRT) {
    if (!pref.IsSet()) {
        throw Platform::ContractError("Asset can't found");
    }
    std::unique_ptr<Platform::Node> copy = pref.build();
    // The copy takes the template's name because Open and OpenContent ask the animator for that
    // same name to detect a window that is already open.
    copy->SetName(pref.name);
    return holderRT.AddChild(std::move(copy));
}

// The window must already be a child of the holder. The callback runs once the window is gone, not
// when it appears.
void PopUpManager::Show(Platform::Node& origin, Direction direction, std::function<void()> callback) {
    animator->Show(origin, direction, std::move(callback));
}

void PopUpManager::Close() {
    animator->CloseLastWindow();
}

void PopUpManager::ShowNotice(const std::string& text) {
    if (auto* label = dynamic_cast<Platform::Text*>(notice->Find("Text"))) {
        label->SetText(text);
    }
    notice->Show();
    // Windows and the focus ring may lie above the notice, so it is brought to the front at each
    // showing.
    notice->SetAsLastSibling();
    // Each notice stays for a few seconds from its latest showing.
    if (noticeRoutine != 0) {
        // Without this the older wait would go on and hide the new text early: a notice shown
        // halfway through the first one's time would get only half of its own.
        StopRoutine(noticeRoutine);
    }
    noticeRoutine = StartRoutine(HideNoticeLater());
}

Platform::Routine PopUpManager::HideNoticeLater() {
    co_await Platform::Wait{NOTICE_SECONDS};
    notice->Hide();
    // Zero means no wait is pending, so the next ShowNotice does not try to stop a routine that
    // has ended.
    noticeRoutine = 0;
}

// Returns true when a window took the key, and false only when none is open, so the caller can
// then use the key itself. A window still sliding in does answer.
bool PopUpManager::Back() {
    Platform::Node* top = TopWindow();
    if (top == nullptr) {
        return false;
    }
    // A window already sliding out has answered; a second press must not close the one below.
    if (animator->IsAnimating() && !animator->IsForward()) {
        return true;
    }
    if (auto* handler = dynamic_cast<BackKeyHandler*>(top)) {
        handler->OnBackKey();
    } else {
        Close();
    }
    return true;
}

Platform::Node* PopUpManager::Open(const WindowTemplate& pref, Direction direction,
                                   std::function<void()> callback) {
    if (animator->IsPresentWindowInPopUp(pref.name)) {
        // The callback is dropped here without being run, so a caller must not count on it when
        // the window was already open.
        return nullptr;
    }
    Platform::Node& window = SpawnPref(pref, *holder);
    Show(window, direction, std::move(callback));
    return &window;
}

// The window returned is not on the animator's stack yet. Until the caller passes it to Show,
// neither Close nor Back can reach it.
template <class Window> Window* PopUpManager::OpenContent(const WindowTemplate& pref) {
    if (animator->IsPresentWindowInPopUp(pref.name)) {
        return nullptr;
    }
    Platform::Node& window = SpawnPref(pref, *holder);
    auto* content = dynamic_cast<Window*>(&window);
    if (content == nullptr) {
        // The holder already owns the spawned node, so throwing alone would leave it there with
        // nothing to close it.
        window.Destroy();
        throw Platform::ContractError("Asset can't found");
    }
    return content;
}

void PopUpManager::ShowCenter() {
    Open(settings.CenterPref, Direction::FromDown);
}
void PopUpManager::ShowStats() {
    Open(settings.StatsPref, Direction::FromDown);
}
void PopUpManager::ShowSettings() {
    Open(settings.SettingsPref, Direction::FromDown);
}
// The function runs after the window has closed, by whatever way it was closed.
void PopUpManager::ShowCardBack(std::function<void()> func) {
    Open(settings.CardBackPref, Direction::FromRight, std::move(func));
}
void PopUpManager::ShowPlayBackground(std::function<void()> func) {
    Open(settings.PlayBackgroundPref, Direction::FromRight, std::move(func));
}
void PopUpManager::ShowManual() {
    // Null when the manual is already open, and then its parts stay as they are.
    if (Platform::Node* window = Open(settings.ManualPref, Direction::FromDown)) {
        if (Platform::Node* menuPart = window->Find("MenuScreen")) {
            menuPart->Hide();
        }
    }
}
void PopUpManager::ShowRule() {
    Open(settings.RulePref, Direction::FromRight);
}
void PopUpManager::ShowControl() {
    Open(settings.ControlPref, Direction::FromRight);
}
void PopUpManager::ShowScoring() {
    Open(settings.ScoringPref, Direction::FromRight);
}
void PopUpManager::ShowDaily() {
    Open(settings.DailyPref, Direction::FromRight);
}
void PopUpManager::ShowTips() {
    Open(settings.TipsPref, Direction::FromRight);
}
void PopUpManager::ShowMenu() {
    Open(settings.MenuPref, Direction::Central);
}
void PopUpManager::ShowCalendar() {
    Open(settings.CalendarPref, Direction::Central);
}
void PopUpManager::ShowWin(std::function<void()> func) {
    Open(settings.WinPref, Direction::Central, std::move(func));
}

void PopUpManager::ShowResult(std::optional<ResultTextLineData> titleData,
                              std::vector<ResultTextLineData> listData, bool isAwarded,
                              std::vector<ResultButtonData> buttonData) {
    if (auto* window = OpenContent<ResultWindowScreen>(settings.ResultPref)) {
        // Init hands over the data before Build, and Show comes last so that the window slides in
        // already filled.
        window->Init(std::move(titleData), std::move(listData), isAwarded, std::move(buttonData));
        window->Build();
        Show(*window, Direction::FromLeft);
    }
}

void PopUpManager::ShowScroll(std::optional<ResultTextLineData> titleData,
                              std::vector<ResultTextLineData> listData, bool isAwarded,
                              std::vector<ResultButtonData> buttonData) {
    if (auto* window = OpenContent<ScrollWindowScreen>(settings.ScrollPref)) {
        window->Init(std::move(titleData), std::move(listData), isAwarded, std::move(buttonData));
        window->Build();
        Show(*window, Direction::FromLeft);
    }
}

void PopUpManager::ShowDialog(std::string headData, std::string infoData,
                              std::vector<ResultButtonData> buttonData) {
    if (auto* window = OpenContent<DialogWindowScreen>(settings.DialogPref)) {
        window->Init(std::move(headData), std::move(infoData), std::move(buttonData));
        window->Build();
        Show(*window, Direction::FromRight);
    }
}

void PopUpManager::ShowInput(std::string head, std::string input, std::string hint,
                             std::vector<ResultButtonData> buttons,
                             std::function<void(const std::string&)> inputCallback) {
    if (auto* window = OpenContent<InputWindowScreen>(settings.InputPref)) {
        window->Init(std::move(head), std::move(input), std::move(hint), std::move(buttons),
                     std::move(inputCallback));
        window->Build();
        Show(*window, Direction::FromRight);
    }
}

void PopUpManager::ShowCollection(std::string head, std::vector<CollectionData> collectionData,
                                  std::vector<ResultButtonData> buttons) {
    if (auto* window = OpenContent<CollectionWindowScreen>(settings.CollectionPref)) {
        window->Init(std::move(head), std::move(collectionData), std::move(buttons));
        try {
            window->Build();
        } catch (...) {
            // The window is in the holder but not on the stack, so a failed Build has to remove it
            // here before the error goes on to the caller.
            window->Destroy();
            throw;
        }
        Show(*window, Direction::FromUp);
    }
}

// Requests are not queued: a second medal sent while this window is open is not shown, so several
// medals need one call after another.
void PopUpManager::ShowEarnMedal(std::shared_ptr<Platform::Texture> medalSprite, std::string infoText,
                                 std::vector<ResultButtonData> buttons) {
    if (auto* window = OpenContent<EarnMedalWindowsScreen>(settings.EarnMedalPref)) {
        window->Init(std::move(medalSprite), std::move(infoText), std::move(buttons));
        window->Build();
        Show(*window, Direction::FromUp);
    }
}

} // namespace UserWindow
