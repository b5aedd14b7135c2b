/*
 * Builds a landscape and a portrait copy of the HUD, shows the one that fits, and turns buttons
 * and keys into calls on the game's action interfaces. Values from the game go to both copies, so
 * a rotation only switches which is active. The constructor builds the nodes, but Connect must
 * follow: it supplies the action targets and subscribes to the scene. From then on Refresh repeats
 * the layout on a change of size or orientation. Pop-up entries, messages and the tap-catching
 * triggers are shared by both copies.
 */
#include "screens/hud/HUDController.h"

#include "platform/Scene.h"
#include "settings/records/GameSettings.h"
#include "windows/PopUpManager.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <SDL_keycode.h>
#include <algorithm>

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;
using Icon = UserWindow::Skin::Icon;
using Platform::Vec2;

namespace {
// Band heights of the two layouts. BuildLayout also derives the text sizes and the bottom panel's
// closed position from them.
constexpr float LANDSCAPE_TOP = 72;
constexpr float LANDSCAPE_BOTTOM = 132;
constexpr float PORTRAIT_TOP = 112;
constexpr float PORTRAIT_BOTTOM = 196;
constexpr const char* ROW_NOTICE = "Fill every empty column before dealing a row";

struct ButtonSpec {
    const char* name;
    Icon icon;
    const char* caption;
    // A member pointer lets one constant table serve both layouts; BuildLayout binds it to the
    // object.
    void (HUDController::*handler)();
};

// Navigation on one side, the game's own actions on the other (Undo outermost, under the thumb).
const ButtonSpec NAV_BUTTONS[] = {{"Menu", Icon::Menu, "Menu", &HUDController::OnBackToMenuPressed},
                                  {"Settings", Icon::Settings, "Settings", &HUDController::OnOptionsPressed},
                                  {"Help", Icon::Help, "Help", &HUDController::OnManualPressed}};
// The order is the order on screen, with the last entry at the edge. LayOutButtons starts three
// steps inside that edge, so it counts on exactly four entries here; another entry would run past
// it.
const ButtonSpec GAME_BUTTONS[] = {{"New", Icon::New, "New", &HUDController::OnNewPressed},
                                   {"Solution", Icon::Solution, "Solve", &HUDController::OnSolutionPressed},
                                   {"Hint", Icon::Hint, "Hint", &HUDController::OnHintsPressed},
                                   {"Undo", Icon::Undo, "Undo", &HUDController::OnUndoPressed}};
// Five entries: the row in BuildLayout starts two spacings left of the middle to centre them.
const ButtonSpec SOLUTION_BUTTONS[] = {
    {"ExitSolution", Icon::Exit, "Exit", &HUDController::OnExitSolutionPressed},
    {"PauseSolution", Icon::Pause, "Pause", &HUDController::OnPauseSolutionPressed},
    {"PlaySolution", Icon::Play, "1x", &HUDController::OnPlaySolutionPressed},
    {"X2Solution", Icon::Speed2, "2x", &HUDController::OnX2SolutionPressed},
    {"X3Solution", Icon::Speed3, "3x", &HUDController::OnX3SolutionPressed}};

// BuildLayout creates the buttons under these names and LayOutButtons finds them again by the same
// names, for example "UndoButtonPortrait", so both must use this function.
std::string Named(const char* name, bool isPortrait) {
    return std::string(name) + "Button" + (isPortrait ? "Portrait" : "");
}
} // namespace

HUDController::HUDController(HudServices hooks) : MonoHandler("HUD"), services(std::move(hooks)) {
    Ui::Fill(*this);
    // A fully transparent shade that only catches taps. It is added before the layouts and
    // triggerFull after everything else, so the two stand at opposite ends of the child order;
    // keep that when adding nodes.
    triggerLess = &Ui::AddShade(*this, "TriggerLess", {0, 0, 0, 0});
    triggerLess->onPointerClick = [this](const Platform::PointerEvent&) { triggerClick(); };
    triggerLess->Hide();

    landscapeLayout = &BuildLayout(false);
    portraitLayout = &BuildLayout(true);

    auto& notice = Add<Platform::Node>("Notification");
    notice.SetAnchors({0.5f, 0}, {0.5f, 0});
    notice.SetPivot({0.5f, 0.5f});
    notice.SetSizeDelta({900, 96});
    notice.SetAnchoredPosition({0, 320});
    Ui::AddImage(notice, "NoticePill", UserWindow::Skin::Pill(900, 96, 0xE6141F27), {0, 0}, {900, 96});
    Ui::AddText(notice, "Text", ROW_NOTICE, 34, Palette::White, {0, 0}, {860, 90});
    notice.Hide();
    notifications.push_back(&notice);

    popUpWindow = &Add<HUD::PopUpWindow>();

    triggerFull = &Ui::AddShade(*this, "TriggerFull", {0, 0, 0, 0});
    triggerFull->onPointerClick = [this](const Platform::PointerEvent&) { triggerClick(); };
    triggerFull->Hide();

    // The newest HUD is the shared one; the destructor clears the pointer only if it still names
    // the dying object.
    _instance = this;
}

HUDController::~HUDController() {
    // The subscription numbers are valid only once Connect has found a scene, which
    // subscribedScene records.
    if (subscribedScene != nullptr) {
        subscribedScene->onOrientationChanged.Remove(orientationSubscription);
        subscribedScene->onKeyDown.Remove(keySubscription);
    }
    if (_instance == this) {
        _instance = nullptr;
    }
}

Platform::Node& HUDController::BuildLayout(bool isPortrait) {
    float topHeight = isPortrait ? PORTRAIT_TOP : LANDSCAPE_TOP;
    float bottomHeight = isPortrait ? PORTRAIT_BOTTOM : LANDSCAPE_BOTTOM;
    auto& layout = Add<Platform::Node>(isPortrait ? "PortraitHUD" : "LandscapeHUD");
    Ui::Fill(layout);

    auto& top = layout.Add<Platform::Node>("TopBand");
    // Anchored to both upper corners, so the width of 0 below means as wide as the parent, and the
    // band hangs down from the upper edge.
    top.SetAnchors({0, 1}, {1, 1});
    top.SetPivot({0.5f, 1});
    top.SetSizeDelta({0, topHeight});
    top.SetAnchoredPosition({0, 0});
    auto& shade = top.Add<Platform::Image>("TopShade", Platform::Texture::White());
    shade.SetColor({8, 18, 22, 110});
    // The shade is decoration and must let clicks through to what lies under the band.
    shade.SetTakesHits(false);
    Ui::Fill(shade);
    float barWidth = isPortrait ? 1040 : 1200;
    auto& bar = top.Add<HUD::StatusBarView>(isPortrait ? "StatusBarPortrait" : "StatusBar", barWidth,
                                            topHeight * 0.8f);
    Ui::Place(bar, {0, 0}, {barWidth, topHeight * 0.8f});
    statusBars.push_back(&bar);
    topPanels.push_back(&bar);
    // A line under the band, between the stock and the foundations, where every aspect has room.
    auto& dealName = Ui::AddText(top, "DealName", dealNameText, 30, Palette::White,
                                 Platform::Vec2{0, -topHeight * 0.5f - 22}, {600, 44});
    // The 22 in the position is half the label's height of 44: in landscape the centre sits 36 +
    // 22 = 58 below the band's, so the label's top meets the band's lower edge. It hangs over the
    // table there and must not catch clicks.
    dealName.SetTakesHits(false);
    dealNames.push_back(&dealName);
    auto& solutionText = top.Add<Platform::Node>(isPortrait ? "SolutionTextPortrait" : "SolutionText");
    Ui::Place(solutionText, {0, 0}, {barWidth, topHeight});
    Ui::AddText(solutionText, "Text", "Watch how this deal is won", topHeight * 0.42f, Palette::Accent,
                {0, 0}, {barWidth, topHeight}, true);
    solutionText.Hide();
    topSolutionTexts.push_back(&solutionText);

    auto& spacer = layout.Add<Platform::Node>(isPortrait ? "AdsOffsetPort" : "AdsOffsetLand");
    spacer.SetAnchors({0, 0}, {1, 0});
    spacer.SetPivot({0.5f, 0});
    // No height until EnableBannerSpace gives it one.
    spacer.SetSizeDelta({0, 0});
    (isPortrait ? adsOffsetPort : adsOffsetLand) = &spacer;

    auto& anim = layout.Add<HUD::HideBottomPanelAnim>(isPortrait ? "BottomPanelPortrait" : "BottomPanel");
    Ui::Fill(anim);
    auto& band = anim.Add<Platform::Node>("BottomBand");
    band.SetAnchors({0, 0}, {1, 0});
    band.SetPivot({0.5f, 0});
    band.SetSizeDelta({0, bottomHeight});
    auto& bandShade = band.Add<Platform::Image>("BottomShade", Platform::Texture::White());
    bandShade.SetColor({8, 18, 22, 120});
    bandShade.SetTakesHits(false);
    Ui::Fill(bandShade);
    auto& main = band.Add<Platform::Node>("MainButtons");
    Ui::Fill(main);
    auto& solution = band.Add<Platform::Node>("SolutionButtons");
    Ui::Fill(solution);
    float size = isPortrait ? 104 : 78;
    float y = isPortrait ? 18 : 12;
    for (const ButtonSpec& entry : NAV_BUTTONS) {
        // Copied out so that the lambda holds the member pointer itself and no reference to the
        // loop variable.
        auto handler = entry.handler;
        // The x of 0 is temporary; LayOutButtons at the end sets the real one.
        Ui::AddIconButton(main, Named(entry.name, isPortrait), entry.icon, entry.caption, {0, y}, size,
                          [this, handler] { (this->*handler)(); });
    }
    for (const ButtonSpec& entry : GAME_BUTTONS) {
        auto handler = entry.handler;
        Ui::AddIconButton(main, Named(entry.name, isPortrait), entry.icon, entry.caption, {0, y}, size,
                          [this, handler] { (this->*handler)(); });
    }
    // In landscape the five buttons land at -340, -170, 0, 170 and 340, in portrait at -380 to
    // 380. This row is centred, so it does not depend on the hand setting and LayOutButtons leaves
    // it alone.
    float x = -2.0f * (isPortrait ? 190 : 170);
    for (const ButtonSpec& entry : SOLUTION_BUTTONS) {
        auto handler = entry.handler;
        Ui::AddIconButton(solution, Named(entry.name, isPortrait), entry.icon, entry.caption, {x, y}, size,
                          [this, handler] { (this->*handler)(); });
        x += isPortrait ? 190 : 170;
    }
    solution.Hide();
    anim.targetPanel = &band;
    anim.openedAnchor = {0, 0};
    // Lowered by its own height, the band lies just below its open place.
    anim.closedAnchor = {0, -bottomHeight};
    anim.mainButtonsContainer = &main;
    anim.solutionButtonsContainer = &solution;
    // The hook is looked up when the panel opens, not copied now.
    anim.onOpened = [this] {
        if (services.onPanelOpened) {
            services.onPanelOpened();
        }
    };
    (isPortrait ? bottomPanel : bottomPanelLandscape) = &anim;
    LayOutButtons(layout, isPortrait);
    return layout;
}

void HUDController::LayOutButtons(Platform::Node& layout, bool isPortrait) {
    bool leftHand = GameSettings::Instance().isHandSet;
    // The row spreads over the canvas width it has (a 4:3 window gives a narrower landscape canvas).
    float width = Size().x > 0 ? Size().x : (isPortrait ? 1080.0f : 1920.0f);
    // The outermost button centres stay 76 inside the canvas: a width of 1920 gives the full 860,
    // a width of 1440 gives 720 - 76 = 644.
    float edge = std::min(isPortrait ? 444.0f : 860.0f, width / 2 - 76);
    // 6.5 steps span the row: two between the navigation buttons, three between the game's buttons
    // and a gap of one and a half. At a portrait width of 1080, edge is 444 and the step 888 /
    // 6.5, about 136.6, so navigation ends near -171 and the game's buttons start near 34.
    float step = std::min(isPortrait ? 148.0f : 150.0f, (2 * edge) / 6.5f);
    float y = isPortrait ? 18 : 12;
    // Right hand: navigation from the left edge, the game's actions towards the right edge.
    float navX = leftHand ? edge : -edge;
    // For the left hand both the start and the direction are mirrored, so the same loops serve
    // both hands.
    float dir = leftHand ? -1.0f : 1.0f;
    for (const ButtonSpec& entry : NAV_BUTTONS) {
        if (Platform::Node* button = layout.Find(Named(entry.name, isPortrait))) {
            button->SetAnchoredPosition({navX, y});
        }
        // The place advances even if a button was not found, so the others keep their positions.
        navX += dir * step;
    }
    // Starting three steps inside puts the fourth button, Undo, exactly on the edge.
    float gameX = (leftHand ? -edge : edge) - dir * step * 3;
    for (const ButtonSpec& entry : GAME_BUTTONS) {
        if (Platform::Node* button = layout.Find(Named(entry.name, isPortrait))) {
            button->SetAnchoredPosition({gameX, y});
        }
        gameX += dir * step;
    }
}

// May be called again with other targets: the pointers are replaced, while the scene is subscribed
// to only once. The node must already be in a scene, or no keys or orientation changes arrive.
void HUDController::Connect(IHUDActions& hudActions, ICardActions& cardActions) {
    managerHUD = &hudActions;
    managerCardActions = &cardActions;
    // Brings both copies to the normal controls before the first Refresh shows one of them.
    SetSolutionLayout(false);
    if (Platform::Scene* scene = GetScene(); scene != nullptr && subscribedScene == nullptr) {
        subscribedScene = scene;
        orientationSubscription = scene->onOrientationChanged.Add([this](bool) { Refresh(); });
        keySubscription = scene->onKeyDown.Add([this](const Platform::KeyEvent& e) { OnKey(e); });
        popUpWindow->Start(*scene);
    }
    Refresh();
}

void HUDController::Update(float) {
    // The canvas changes size with the window (and with the table's canvas matching): lay out again.
    if (subscribedScene != nullptr && Size() != laidOutSize) {
        Refresh();
    }
}

void HUDController::Refresh() {
    // Recorded first, because Update compares against it; without this the HUD would be laid out
    // again on each frame.
    laidOutSize = Size();
    // The hook decides before the scene does; with neither, landscape is used.
    bool portrait = services.isPortrait ? services.isPortrait()
                                        : (subscribedScene != nullptr ? subscribedScene->IsPortrait() : false);
    portraitLayout->SetActive(portrait);
    landscapeLayout->SetActive(!portrait);
    // The hidden copy is laid out too, so a changed hand setting is already in place when the
    // screen turns.
    LayOutButtons(*portraitLayout, true);
    LayOutButtons(*landscapeLayout, false);
    for (auto* bar : statusBars) {
        float width = bar->SizeDelta().x;
        if (Size().x > 0 && width > 0) {
            // Bars shrink to fit with 20 to spare but never grow: a 1200 wide bar on a canvas of
            // 1000 gets 980 / 1200, about 0.82.
            bar->SetScale(std::min(1.0f, (Size().x - 20) / width));
        }
    }
    const GameSettings& settings = GameSettings::Instance();
    // Moves and time share one setting, hence the same value twice.
    SetBarsVisibility(settings.isMoveTimeSet, settings.isMoveTimeSet, settings.isScoreSet);
}

void HUDController::OnOrientationSettled() {
    Refresh();
    for (auto* panel : {bottomPanel, bottomPanelLandscape}) {
        // Replays the opening for the panel in view: it is put back to its closed place and its
        // animation switched on. A closed or hidden panel is left as it is.
        if (panel->IsActiveInHierarchy() && panel->is_open && panel->targetPanel != nullptr) {
            panel->targetPanel->SetAnchoredPosition(panel->closedAnchor);
            panel->anim = true;
        }
    }
}

// --- IGameHud

void HUDController::ResetStatusBars() {
    // Here and in the setters below the hidden bar is updated as well, so it is never out of date
    // when the orientation changes.
    for (auto* bar : statusBars) {
        bar->reset();
    }
}

void HUDController::SetMove(int move) {
    for (auto* bar : statusBars) {
        bar->SetMove(move);
    }
}

void HUDController::SetTime(int time) {
    for (auto* bar : statusBars) {
        bar->SetTime(time);
    }
}

void HUDController::SetDealName(const std::string& name) {
    dealNameText = name;
    for (auto* text : dealNames) {
        text->SetText(name);
    }
}

void HUDController::SetScore(int score) {
    for (auto* bar : statusBars) {
        bar->SetScore(score);
    }
}

void HUDController::SetSolutionLayout(bool isSet) {
    isSolutionLayout = isSet;
    for (auto* panel : topPanels) {
        panel->SetActive(!isSet);
    }
    for (auto* text : topSolutionTexts) {
        text->SetActive(isSet);
    }
    bottomPanel->ShowSolutionControlls(isSet);
    bottomPanelLandscape->ShowSolutionControlls(isSet);
    if (isSet) {
        // The pop-up's entries belong to normal play, so it must not stay open over a running
        // solution.
        popUpWindow->hide();
    }
}

void HUDController::setTrigger(bool isFull, std::function<void()> action) {
    // There is one action for both triggers: a later call replaces it, even if the other trigger
    // is still showing.
    actionForTrigger = std::move(action);
    (isFull ? triggerFull : triggerLess)->Show();
}

bool HUDController::IsMenuOpen() const {
    return popUpWindow != nullptr && popUpWindow->isOpened();
}

void HUDController::HideTriggerLess() {
    // Both triggers go, not just the one in the name. The action is kept, but no tap can reach it
    // any more.
    triggerLess->Hide();
    triggerFull->Hide();
}

void HUDController::triggerClick() {
    if (actionForTrigger) {
        // The copy matters: the action may call setTrigger, which would otherwise replace the
        // function while it is running.
        auto action = actionForTrigger;
        action();
    }
}

void HUDController::SetSolutionAvailable(bool isAvailable) {
    // Read when Solve is pressed, so a pop-up that is already open keeps the entry it was built
    // with.
    isSolutionAvailable = isAvailable;
}

void HUDController::ShowNotification() {
    // The text is set anew because ShowMessage writes into the same label and may have left
    // another message there.
    ShowMessage(ROW_NOTICE);
}

void HUDController::ShowMessage(const std::string& text) {
    for (auto* notice : notifications) {
        if (auto* label = dynamic_cast<Platform::Text*>(notice->Find("Text"))) {
            label->SetText(text);
        }
        notice->Show();
    }
    // Each notice stays for a few seconds from its latest showing.
    if (noticeRoutine != 0) {
        // An earlier timer left running would hide the new text too soon.
        StopRoutine(noticeRoutine);
    }
    noticeRoutine = StartRoutine(HideNoticeLater());
}

Platform::Routine HUDController::HideNoticeLater() {
    co_await Platform::Wait{NOTICE_SECONDS};
    for (auto* notice : notifications) {
        notice->Hide();
    }
    // Zero means no timer is pending, so the next message does not try to stop one that has ended.
    noticeRoutine = 0;
}

void HUDController::SetBarsVisibility(bool isMoveTime, bool isMoveTime2, bool isScore) {
    for (auto* bar : statusBars) {
        bar->SetVisibility(isMoveTime, isMoveTime2, isScore);
    }
}

void HUDController::ToggleBottomPanel() {
    isBottomPanelShown = !isBottomPanelShown;
    bottomPanel->ShowPanel(isBottomPanelShown);
    bottomPanelLandscape->ShowPanel(isBottomPanelShown);
}

void HUDController::EnableBannerSpace(bool isActive) {
    adsOffsetPort->SetSizeDelta({0, isActive ? 140.0f : 0.0f});
    adsOffsetLand->SetSizeDelta({0, isActive ? 320.0f : 0.0f});
    // The panels rest on the spacers.
    bottomPanel->openedAnchor = {0, adsOffsetPort->SizeDelta().y};
    // With the banner the open places become 140 up in portrait and 320 up in landscape; without
    // it both return to 0. The closed places are not changed.
    bottomPanelLandscape->openedAnchor = {0, adsOffsetLand->SizeDelta().y};
    bottomPanel->Snap();
    bottomPanelLandscape->Snap();
}

// --- buttons

void HUDController::Count() {
    if (managerCardActions != nullptr) {
        managerCardActions->OnClickAnywhere();
    }
}

std::function<void()> HUDController::ThenHide(std::function<void()> action) {
    // The entry's action runs first and the pop-up closes after it, so an action must not use this
    // same pop-up to show something: it would be hidden at once.
    return [this, action] {
        action();
        popUpWindow->hide();
    };
}

void HUDController::Interstitial() {
    if (services.showInterstitial) {
        services.showInterstitial();
    }
}

void HUDController::HintAdCheck() {
    // Hint and Undo share this counter: four undos and two hints reach six. It restarts even if no
    // video is available, so the next attempt comes six presses later.
    if (++countAdsHit >= 6) {
        countAdsHit = 0;
        if (services.checkShowVideo && services.checkShowVideo() && services.showRewardVideo) {
            services.showRewardVideo();
        }
    }
}

void HUDController::SolutionAdCheck() {
    // Counted apart from hints and undos, and due on each third press.
    if (++countAdsSolution >= 3) {
        countAdsSolution = 0;
        if (services.checkShowVideo && services.checkShowVideo() && services.showRewardVideo) {
            services.showRewardVideo();
        }
    }
}

// Like the other button handlers, this relies on Connect having set managerHUD.
void HUDController::OnBackToMenuPressed() {
    Count();
    managerHUD->OnBackToMenuPressed();
}

void HUDController::OnBackKey() {
    // The back key can arrive before Connect or while the HUD is hidden, so unlike the buttons it
    // has to check.
    if (managerHUD == nullptr || !IsActiveInHierarchy()) {
        return;
    }
    // One press undoes one layer: first the pop-up, then the solution, and only in plain play does
    // it lead to the menu.
    if (popUpWindow->isOpened()) {
        popUpWindow->hide();
    } else if (isSolutionLayout) {
        OnExitSolutionPressed();
    } else {
        OnBackToMenuPressed();
    }
}

void HUDController::OnManualPressed() {
    Count();
    managerHUD->OnShowManualPressed();
}

void HUDController::OnOptionsPressed() {
    Count();
    managerHUD->OnOptionsPressed();
}

void HUDController::OnSolutionPressed() {
    SolutionAdCheck();
    Count();
    HUD::ButtonModel model;
    model.setTitle("Show me how to win");
    // Without a solution the entry gets no action, so the press still opens the pop-up but shows
    // it greyed out.
    if (isSolutionAvailable) {
        model.setAction(ThenHide([this] { managerHUD->OnSolutionPressed(); }));
    }
    popUpWindow->show(model);
}

void HUDController::OnNewPressed() {
    Count();
    GameSettings& settings = GameSettings::Instance();
    std::vector<HUD::ButtonModel> models;
    // A daily challenge can be replayed or left but not swapped for another deal, so the deal
    // entries are offered in ordinary play only.
    if (settings.isCalendarGame) {
        models.push_back(HUD::ButtonModel().setTitle("Return to Calendar").setAction(ThenHide([this] {
            managerHUD->OnDailyChallengePressed();
        })));
        models.push_back(HUD::ButtonModel().setTitle("Replay").setAction(ThenHide([this] {
            Interstitial();
            managerHUD->OnRestartPressed();
        })));
    } else {
        models.push_back(HUD::ButtonModel().setTitle("Winning Deal").setAction(ThenHide([this] {
            Interstitial();
            // The mode must be set before the request, which deals by it. Random Deal sets false
            // for the same reason, or an earlier Winning Deal would still apply.
            GameSettings::Instance().winingMode = true;
            managerHUD->OnNewGamePressed();
        })));
        models.push_back(HUD::ButtonModel().setTitle("Random Deal").setAction(ThenHide([this] {
            Interstitial();
            GameSettings::Instance().winingMode = false;
            managerHUD->OnNewGamePressed();
        })));
        // Without the hook the entry is left out altogether, not greyed.
        if (services.playDealNumber) {
            models.push_back(HUD::ButtonModel().setTitle("Play deal #").setAction(ThenHide([this] {
                services.playDealNumber();
            })));
        }
        models.push_back(HUD::ButtonModel().setTitle("Replay").setAction(ThenHide([this] {
            Interstitial();
            managerHUD->OnRestartPressed();
        })));
        models.push_back(HUD::ButtonModel().setTitle("Daily Challenge").setAction(ThenHide([this] {
            managerHUD->OnDailyChallengePressed();
        })));
    }
    popUpWindow->show(models);
}

void HUDController::OnHintsPressed() {
    HintAdCheck();
    Count();
    // If there is a hint it is shown directly; otherwise the pop-up offers to step back or give
    // up.
    if (managerHUD->HasHint()) {
        managerHUD->OnHintsPressed();
        return;
    }
    popUpWindow->show(std::vector<HUD::ButtonModel>{
        HUD::ButtonModel().setTitle("Undo Last Move").setAction(ThenHide([this] {
            // Calls the game directly rather than OnUndoPressed: the Hint press was already
            // counted for the video and reported as a click.
            managerHUD->OnUndoPressed();
        })),
        HUD::ButtonModel().setTitle("End Game").setAction(ThenHide([this] {
            Interstitial();
            managerHUD->OnNoUsefulHintsPressed();
        }))});
}

void HUDController::OnUndoPressed() {
    HintAdCheck();
    Count();
    managerHUD->OnUndoPressed();
}

void HUDController::OnExitSolutionPressed() {
    // The solution controls skip Count, so using them is not reported as a click on the game.
    managerHUD->OnExitSolution();
}
void HUDController::OnPauseSolutionPressed() {
    managerHUD->OnPauseSolutionPressed();
}
void HUDController::OnPlaySolutionPressed() {
    // The number is the playback speed, matching the 1x, 2x and 3x captions.
    managerHUD->OnPlaySolutionPressed(1);
}
void HUDController::OnX2SolutionPressed() {
    managerHUD->OnPlaySolutionPressed(2);
}
void HUDController::OnX3SolutionPressed() {
    managerHUD->OnPlaySolutionPressed(3);
}

// --- keys

bool HUDController::TakesKeys() const {
    if (managerHUD == nullptr || !IsActiveInHierarchy() || subscribedScene == nullptr) {
        return false;
    }
    // A focused node, such as a text field, gets the typing for itself, and under the full trigger
    // the table must stay still.
    if (subscribedScene->Focus() != nullptr || triggerFull->IsActive()) {
        return false;
    }
    auto* windows = UserWindow::PopUpManager::InstanceOrNull();
    // Any open window takes the keys away from the table; with no window manager there is nothing
    // to give way to.
    return windows == nullptr || windows->TopWindow() == nullptr;
}

// The order of the checks decides what works when: F11 acts even under the full trigger, F12 acts
// over an open window but not under the trigger, and the game keys come last, behind TakesKeys.
void HUDController::OnKey(const Platform::KeyEvent& e) {
    if (e.key == SDLK_F11) {
        if (services.toggleFullScreen && !e.repeat) {
            services.toggleFullScreen();
        }
        return;
    }
    // Escape and the back key are left out because the scene's back event deals with them. Repeats
    // are left out so that a key still held from the last move does not end the celebration;
    // TakesKeys then refuses them.
    if (triggerFull->IsActiveInHierarchy() && !e.repeat && e.key != SDLK_ESCAPE && e.key != SDLK_AC_BACK) {
        // A key ends what the full blocker covers (the celebration) as a tap on it does.
        triggerClick();
        return;
    }
    if (e.key == SDLK_F12) {
        // A repeat is swallowed, so holding the key takes one picture.
        if (services.shareScreenshot && !e.repeat) {
            services.shareScreenshot();
        }
        return;
    }
    // Held arrows walk the focus; other held keys act once.
    const bool walks = e.key == SDLK_LEFT || e.key == SDLK_RIGHT || e.key == SDLK_UP || e.key == SDLK_DOWN;
    // Z is let through when held, so a held Ctrl+Z keeps undoing.
    if (!TakesKeys() || (e.repeat && e.key != SDLK_z && !walks)) {
        return;
    }
    bool ctrl = (e.modifiers & KMOD_CTRL) != 0;
    // While moves are being played back, a key must not change the table under them.
    if (isSolutionLayout || (managerCardActions != nullptr && managerCardActions->IsPlayingBack())) {
        return;
    }
    if (e.key == SDLK_z && ctrl) {
        // The pop-up was opened for the position before this undo, so it closes first.
        popUpWindow->hide();
        OnUndoPressed();
    } else if (ctrl) {
        // Other Ctrl combinations stop here, so Ctrl+N does not open the New menu as a plain N
        // does.
        return;
    } else if (e.key == SDLK_h) {
        OnHintsPressed();
    } else if (e.key == SDLK_n) {
        OnNewPressed();
    } else if (e.key == SDLK_d && services.dealRow) {
        // Without the dealRow hook, D is not lost: it falls through to tableKey like any other
        // key.
        popUpWindow->hide();
        services.dealRow();
    } else if (services.tableKey && services.tableKey(e)) {
        // tableKey answers whether it used the key; one it did not use leaves the pop-up open.
        popUpWindow->hide();
    }
}
