#include "screens/settings/SettingsScreen.h"

#include "art/CardArt.h"
#include "screens/flow/GameFlowDispatcher.h"
#include "screens/ui/ArtTextures.h"
#include "settings/records/GameSettings.h"
#include "windows/PopUpManager.h"
#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <algorithm>

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;
using Platform::Vec2;
using UserWindow::UiSound;

namespace {
constexpr float ROW = 104;
// The game column holds one row more than the look column, a little closer together.
constexpr float GAME_ROW = 90;
constexpr float COLUMN_WIDTH = 760;
constexpr float CHOICE_FONT = 23;
constexpr Vec2 LANDSCAPE_PANEL{1700, 1100};

// A row's caption on the left of a column.
void Caption(Platform::Node& parent, const std::string& name, const std::string& text, Vec2 pos) {
    // With a column 760 wide the label is centred at -210 and spans -380 to -40, so its text
    // starts at the column's left edge.
    auto& label = Ui::AddText(parent, name + "Label", text, 36, Palette::Ink,
                              {pos.x - COLUMN_WIDTH / 2 + 170, pos.y}, {340, ROW});
    label.SetAlignment(Platform::HorizontalAlign::Left, Platform::VerticalAlign::Middle);
}
} // namespace

SettingsScreen::SettingsScreen(GameFlowDispatcher& flow, UserWindow::PopUpManager& popUps,
                               GameSettings& settings, SettingsServices hooks)
    : Node("SettingsScreen"), flow(flow), popUps(popUps), settings(settings), services(std::move(hooks)) {
    Ui::Fill(*this);
    Ui::AddShade(*this, "Shade", Palette::ScreenShade);
    auto& panel = Ui::AddPanel(*this, "Panel", {0, 0}, LANDSCAPE_PANEL);
    Ui::AddText(panel, "HeadText", "SETTINGS", 54, Palette::Accent, {0, 430}, {900, 80}, true);

    auto& left = panel.Add<Platform::Node>("GameColumn");
    Ui::Place(left, {-420, 20}, {COLUMN_WIDTH, 700});
    auto& right = panel.Add<Platform::Node>("LookColumn");
    Ui::Place(right, {420, 20}, {COLUMN_WIDTH, 700});

    auto addSwitch = [&](Platform::Node& column, const std::string& name, const std::string& text, float y,
                         void (SettingsScreen::*action)()) -> SwitchScript* {
        Caption(column, name, text, {0, y});
        auto& sw = column.Add<SwitchScript>(name + "Switch");
        Ui::Place(sw, {COLUMN_WIDTH / 2 - 90, y}, {130, 64});
        sw.onClick = [this, action] { (this->*action)(); };
        return &sw;
    };
    // A row of choices; the chosen one carries a check mark.
    auto addChoices = [&](Platform::Node& column, const std::string& name, const std::string& text, float y,
                          std::vector<std::string> labels, std::function<void(int)> onChoose,
                          std::vector<Platform::Node*>& marks, bool tintable) {
        Caption(column, name, text, {0, y});
        float width = labels.size() == 3 ? 180 : 190;
        float x = COLUMN_WIDTH / 2 - 25 - width / 2 - (static_cast<float>(labels.size()) - 1) * (width + 12);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            int index = static_cast<int>(i);
            auto& button = Ui::AddButton(column, name + std::to_string(i), labels[i], 2, {x, y}, {width, 76},
                                         [onChoose, index] { onChoose(index); });
            if (auto* caption = dynamic_cast<Ui::CaptionText*>(button.Find("Text"))) {
                // One size for every choice, small enough for the longest ("Cumulative").
                caption->SetWantedSize(CHOICE_FONT);
            }
            // The mark of the chosen entry: the button lit up, with a check in its corner.
            auto& mark =
                Ui::AddImage(button, "Check", UserWindow::Skin::Button(1, static_cast<int>(width), 76),
                             {0, 0}, {width, 76});
            mark.SetAsFirstSibling();
            Ui::AddImage(mark, "Tick", UserWindow::Skin::CheckMark(30), {width / 2 - 12, 26}, {30, 30})
                .SetColor({242, 201, 76, 255});
            marks.push_back(&mark);
            if (tintable) {
                hideCheckmarkObj.push_back(&mark);
            }
            x += width + 12;
        }
    };

    float y = 300;
    soundSwitch = addSwitch(left, "Sound", "Sound", y, &SettingsScreen::OnSound);
    y -= GAME_ROW;
    std::vector<Platform::Node*> marks;
    addChoices(
        left, "Scoring", "Scoring", y, {"Standard", "Vegas", "Cumulative"}, [this](int v) { OnScoring(v); },
        marks, true);
    std::copy(marks.begin(), marks.end(), scoringObj.begin());
    y -= GAME_ROW;
    Caption(left, "CumulativeReset", "Cumulative score", {0, y});
    Ui::AddButton(left, "ResetCumulative", "Reset", 2, {COLUMN_WIDTH / 2 - 120, y}, {190, 76},
                  [this] { OnScoringReset(); });
    y -= GAME_ROW;
    marks.clear();
    addChoices(
        left, "Suits", "Suits", y, {"1", "2", "4"}, [this](int v) { OnDrawCard(v); }, marks, true);
    std::copy(marks.begin(), marks.end(), drawObj.begin());
    y -= GAME_ROW;
    playAutoTapMoveSwitch = addSwitch(left, "TapMove", "Tap to Move", y, &SettingsScreen::OnPlayAutoTapMove);
    y -= GAME_ROW;
    playAutoHintSwitch = addSwitch(left, "AutoHint", "Auto Hint", y, &SettingsScreen::OnPlayAutoHint);
    y -= GAME_ROW;
    warnLostSwitch = addSwitch(left, "WarnLost", "Warn when the game can\nno longer be won", y,
                               &SettingsScreen::OnWarnLost);
    if (auto* label = dynamic_cast<Platform::Text*>(left.Find("WarnLostLabel"))) {
        // The longest caption: two lines at nearly the others' size, over the width up to its switch.
        label->SetFontSize(32);
        label->SetSizeDelta({560, ROW});
        label->SetAnchoredPosition({-COLUMN_WIDTH / 2 + 280, y});
    }
    y -= GAME_ROW;
    marks.clear();
    addChoices(
        left, "Hand", "Game buttons", y, {"Left", "Right"}, [this](int v) { OnHand(v == 0); }, marks, false);
    std::copy(marks.begin(), marks.end(), handObj.begin());

    y = 300;
    viewScoreSwitch = addSwitch(right, "ShowScore", "Show Score", y, &SettingsScreen::OnViewScore);
    y -= ROW;
    viewMoveTimeSwitch =
        addSwitch(right, "ShowMoveTime", "Moves and Time", y, &SettingsScreen::OnViewMoveTimeSet);
    y -= ROW;
    effectSwitch = addSwitch(right, "Effects", "Effects", y, &SettingsScreen::OnEffects);
    y -= ROW;
    CongratsScreenSwitch =
        addSwitch(right, "Celebration", "Celebration", y, &SettingsScreen::OnAnimationCongratsScreen);
    y -= ROW;
    fourColourSwitch = addSwitch(right, "FourColour", "Four-colour suits", y, &SettingsScreen::OnFourColour);
    y -= ROW;
    largeFacesSwitch = addSwitch(right, "LargeFaces", "Large card faces", y, &SettingsScreen::OnLargeFaces);
    y -= ROW + 26;
    // The two pictures share a row.
    Caption(right, "Background", "Table, Card Back", {0, y});
    auto& background = right.Add<Ui::TapButton>("BackgroundPreview");
    Ui::Place(background, {60, y}, {220, 124});
    background.onClick = [this] { OnVisualPlayBackground(); };
    visualPlayBackgroundImage = &background;
    auto& back = right.Add<Ui::TapButton>("CardBackPreview");
    Ui::Place(back, {COLUMN_WIDTH / 2 - 80, y}, {100, 140});
    back.onClick = [this] { OnVisualCardBacksSet(); };
    visualCardBackImage = &back;

    Ui::AddButton(panel, "BackButton", "Back", 2, {0, -420}, {340, 104}, [this] { OnBack(); });
}

void SettingsScreen::Update(float) {
    // Two columns side by side in a wide canvas, one above the other in a tall one.
    if (Parent() != nullptr) {
        bool portrait = Parent()->Size().y > Parent()->Size().x;
        if (!laidOut || portrait != isPortraitLayout) {
            laidOut = true;
            isPortraitLayout = portrait;
            auto* panel = static_cast<Platform::Image*>(Find("Panel"));
            // The landscape panel leaves the Back button a row of its own below the pictures.
            Vec2 size = portrait ? Vec2{1040, 1780} : LANDSCAPE_PANEL;
            panel->SetSizeDelta(size);
            panel->SetTexture(UserWindow::Skin::Panel(static_cast<int>(size.x), static_cast<int>(size.y)));
            Find("GameColumn")->SetAnchoredPosition(portrait ? Vec2{0, 400} : Vec2{-420, 50});
            Find("LookColumn")->SetAnchoredPosition(portrait ? Vec2{0, -330} : Vec2{420, 50});
            Find("HeadText")->SetAnchoredPosition({0, size.y / 2 - 70});
            Find("BackButton")->SetAnchoredPosition({0, -size.y / 2 + 80});
        }
        Ui::FitToCanvas(*Find("Panel"), *this);
    }
    if (!opened) {
        opened = true;
        Opened();
    }
}

void SettingsScreen::Opened() {
    popUps.services.Play(UiSound::Shift);
    isStandardSet = settings.isStandardSet;
    isComulativeVegasSet = settings.isComulativeVegasSet;
    isOneCardSet = settings.isOneCardSet;
    soundSwitch->Init(settings.isSoundSet);
    ShowScoringMarks();
    ShowDrawMarks();
    playAutoTapMoveSwitch->Init(settings.isAutoTapMoveSet);
    playAutoHintSwitch->Init(settings.isAutoHintSet);
    warnLostSwitch->Init(settings.isWarnLostSet);
    ShowHandMarks();
    viewScoreSwitch->Init(settings.isScoreSet);
    viewMoveTimeSwitch->Init(settings.isMoveTimeSet);
    ShowEffectMarks();
    CongratsScreenSwitch->Init(settings.isCongratsScreenSet);
    fourColourSwitch->Init(settings.isFourColourSet);
    largeFacesSwitch->Init(settings.isLargeFacesSet);
    RefreshPreviews();
    if (settings.isCalendarGame) {
        for (auto* mark : hideCheckmarkObj) {
            mark->SetColor(Palette::Red);
        }
    }
}

// Standard is tested first, so it wins even if the cumulative flag is also set; neither flag set
// means Vegas, index 1.
int SettingsScreen::CurrentScoring() const {
    return settings.isStandardSet ? 0 : (settings.isComulativeVegasSet ? 2 : 1);
}

void SettingsScreen::ShowScoringMarks() {
    int current = CurrentScoring();
    for (int i = 0; i < 3; ++i) {
        scoringObj[static_cast<std::size_t>(i)]->SetActive(i == current);
    }
}

// The stored enum value serves as the button index, so 0, 1 and 2 stand for the captions 1, 2 and
// 4.
void SettingsScreen::ShowDrawMarks() {
    int current = static_cast<int>(settings.cardPlayInGame);
    for (int i = 0; i < 3; ++i) {
        drawObj[static_cast<std::size_t>(i)]->SetActive(i == current);
    }
}

void SettingsScreen::ShowHandMarks() {
    handObj[0]->SetActive(settings.isHandSet);
    handObj[1]->SetActive(!settings.isHandSet);
}

void SettingsScreen::ShowEffectMarks() {
    effectSwitch->Init(settings.isEffectSet);
}

void SettingsScreen::RefreshPreviews() {
    // The clamp affects only the preview and leaves the stored field alone: -1 shows picture 0, a
    // too large index the last one. It needs at least one picture of each kind, since the upper
    // bound may not fall below 0.
    int background = std::clamp(settings.visualPlayBackgroundSet, 0, Art::BACKGROUND_COUNT - 1);
    int back = std::clamp(settings.visualCardBacksSet, 0, Art::CARD_BACK_COUNT - 1);
    visualPlayBackgroundImage->SetTexture(Screens::BackgroundTexture(background, 220, 124));
    visualCardBackImage->SetTexture(Screens::CardBackTexture(back, 100, 140));
}

void SettingsScreen::PlayToggle(bool value) {
    popUps.services.Play(value ? UiSound::Up : UiSound::Down);
}

// Flips the field first, so the knob and the sound both follow the new value.
void SettingsScreen::Toggle(bool& flag, SwitchScript& view) {
    flag = !flag;
    view.SwitchTo(flag);
    PlayToggle(flag);
}

void SettingsScreen::OnSound() {
    settings.isSoundSet = !settings.isSoundSet;
    soundSwitch->SwitchTo(settings.isSoundSet);
    // Up is played for both directions here, whereas Toggle picks the sound by the new value.
    popUps.services.Play(UiSound::Up);
}

void SettingsScreen::ShowCalendarWarning() {
    popUps.ShowDialog("CANNOT BE CHANGED", UserWindow::Texts::CHALLENGE_CANNOT_CHANGE,
                      {{"Close", 2, WhileAlive([this] { OnCloseCalendarWarning(); }, popUps.CloseTop())}});
}

void SettingsScreen::OnScoring(int value) {
    // The challenge check comes before the comparison, so even tapping the chosen entry brings up
    // the warning.
    if (settings.isCalendarGame) {
        ShowCalendarWarning();
        return;
    }
    if (value == CurrentScoring()) {
        return;
    }
    // The inverse of CurrentScoring: 0 gives true and false, 1 gives false and false, 2 gives
    // false and true.
    settings.isStandardSet = value == 0;
    settings.isComulativeVegasSet = value == 2;
    ShowScoringMarks();
    popUps.services.Play(UiSound::Up);
}

void SettingsScreen::OnScoringReset() {
    popUps.ShowDialog("RESET CUMULATIVE SCORE", "Delete current cumulative scores.\nAre you sure?",
                      {{"OK", 1, WhileAlive([this] { OnOk(); }, popUps.CloseTop())},
                       {"Cancel", 2, WhileAlive([this] { OnCancel(); }, popUps.CloseTop())}});
}

void SettingsScreen::OnOk() {
    settings.scoreComulativeVegasOne = 0;
    settings.scoreComulativeVegasThree = 0;
    popUps.Close();
}

void SettingsScreen::OnCancel() {
    popUps.Close();
}

void SettingsScreen::OnDrawCard(int cardPlayInGame) {
    if (settings.isCalendarGame) {
        ShowCalendarWarning();
        return;
    }
    // The range test guards the enum cast below and keeps one of the three marks lit.
    if (cardPlayInGame == static_cast<int>(settings.cardPlayInGame) || cardPlayInGame < 0 ||
        cardPlayInGame > 2) {
        return;
    }
    settings.cardPlayInGame = static_cast<CardPlayInGameType>(cardPlayInGame);
    ShowDrawMarks();
    popUps.services.Play(UiSound::Up);
}

void SettingsScreen::OnPlayAutoTapMove() {
    Toggle(settings.isAutoTapMoveSet, *playAutoTapMoveSwitch);
}
void SettingsScreen::OnPlayAutoHint() {
    Toggle(settings.isAutoHintSet, *playAutoHintSwitch);
}
void SettingsScreen::OnWarnLost() {
    Toggle(settings.isWarnLostSet, *warnLostSwitch);
}
void SettingsScreen::OnViewScore() {
    Toggle(settings.isScoreSet, *viewScoreSwitch);
}
void SettingsScreen::OnViewMoveTimeSet() {
    Toggle(settings.isMoveTimeSet, *viewMoveTimeSwitch);
}
void SettingsScreen::OnAnimationCongratsScreen() {
    Toggle(settings.isCongratsScreenSet, *CongratsScreenSwitch);
}

// The deck looks take effect on the table at once.
void SettingsScreen::OnFourColour() {
    Toggle(settings.isFourColourSet, *fourColourSwitch);
    if (services.applyViewSettings) {
        services.applyViewSettings();
    }
}
void SettingsScreen::OnLargeFaces() {
    Toggle(settings.isLargeFacesSet, *largeFacesSwitch);
    if (services.applyViewSettings) {
        services.applyViewSettings();
    }
}

void SettingsScreen::OnHand(bool value) {
    if (value != settings.isHandSet) {
        settings.isHandSet = value;
        PlayToggle(value);
        ShowHandMarks();
    }
    // Runs even when the value is unchanged, so tapping the chosen side asks for the layout again.
    if (services.layOutHand) {
        services.layOutHand();
    }
}

void SettingsScreen::OnEffects() {
    OnEffectSet(!settings.isEffectSet);
}

void SettingsScreen::OnEffectSet(bool value) {
    if (value != settings.isEffectSet) {
        settings.isEffectSet = value;
        ShowEffectMarks();
        PlayToggle(value);
    }
}

void SettingsScreen::OnVisualPlayBackground() {
    popUps.services.Play(UiSound::Up);
    // The callback takes no value: RefreshPreviews rereads both indexes from the settings.
    popUps.ShowPlayBackground(WhileAlive([this] { RefreshPreviews(); }));
}

void SettingsScreen::OnVisualCardBacksSet() {
    popUps.services.Play(UiSound::Up);
    popUps.ShowCardBack(WhileAlive([this] { RefreshPreviews(); }));
}

// Compares values, not taps, so going from Standard to Vegas and back counts as kept. The suit
// count in cardPlayInGame is left out, so changing it alone does not bring up the question.
bool SettingsScreen::IsKept() const {
    return settings.isStandardSet == isStandardSet && settings.isComulativeVegasSet == isComulativeVegasSet &&
           settings.isOneCardSet == isOneCardSet;
}

void SettingsScreen::OnBack() {
    bool approved = settings.isStandardSet && settings.isOneCardSet == settings.calendarIsOneCardSet;
    if (settings.isCalendarGame && !approved) {
        // Leaving stops here: the dialog's button puts the challenge's scoring back first.
        popUps.ShowDialog("CANNOT BE CHANGED", UserWindow::Texts::CHALLENGE_CANNOT_CHANGE,
                          {{"Close", 2, WhileAlive([this] { OnClose(); }, popUps.CloseTop())}});
        return;
    }
    if (services.applyViewSettings) {
        services.applyViewSettings();
    }
    if (services.saveSettings) {
        services.saveSettings();
    }
    bool kept = IsKept();
    if (settings.isMenu) {
        popUps.Close();
        if (!kept) {
            settings.isGameStarted = false;
        }
        flow.FromSettingsToMenu();
        return;
    }
    if (kept) {
        popUps.Close();
        flow.FromSettingsToGame();
        return;
    }
    popUps.ShowDialog("CHANGE SETTING", "It will end your current game.\nAre you sure?",
                      {{"OK", 1, WhileAlive([this] { OnOkChange(); }, popUps.CloseTop())},
                       {"Cancel", 2, WhileAlive([this] { OnCancelChange(); }, popUps.CloseTop())}});
}

void SettingsScreen::OnOkChange() {
    // The first call takes away the question, the second the settings page beneath it.
    popUps.Close();
    popUps.Close();
    settings.isCriticalChanges = true;
    flow.FromSettingsToGame();
}

// Puts back the three remembered values, after which IsKept holds and the next OnBack leaves
// without asking. The page stays open.
void SettingsScreen::OnCancelChange() {
    settings.isStandardSet = isStandardSet;
    settings.isComulativeVegasSet = isComulativeVegasSet;
    settings.isOneCardSet = isOneCardSet;
    ShowScoringMarks();
    ShowDrawMarks();
    popUps.Close();
}

// Sets exactly what OnBack tests as approved, so the next attempt to leave passes that test.
// isComulativeVegasSet can stay as it is for the marks, since CurrentScoring looks at standard
// first.
void SettingsScreen::OnClose() {
    settings.isStandardSet = true;
    settings.isOneCardSet = settings.calendarIsOneCardSet;
    ShowScoringMarks();
    ShowDrawMarks();
    popUps.Close();
}

void SettingsScreen::OnCloseCalendarWarning() {
    popUps.Close();
}
