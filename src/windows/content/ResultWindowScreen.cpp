/*
 * Shows the outcome of a finished game in a panel whose height follows its content. The
 * constructor makes the fixed parts and hides them, Init stores the content and takes the win and
 * calendar flags from GameSettings, and Build turns on what applies and stacks it from the top
 * down. Build relies on the flags that Init set, so Init comes first. The date, the suits and the
 * booked points are read from GameSettings only when Build runs.
 */
#include "windows/content/ResultWindowScreen.h"

#include "settings/records/GameSettings.h"
#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <algorithm>

namespace UserWindow {

namespace {
constexpr float WIDTH = 900;
constexpr float HEIGHT = 1000;
constexpr float LINE_HEIGHT = 76;
constexpr float LINE_STEP = 86;
} // namespace

ResultWindowScreen::ResultWindowScreen(const WindowServices* services)
    : ContentWindow("ResultWindow", {WIDTH, HEIGHT}, services) {
    fitMarginY = END_OF_GAME_MARGIN;
    auto& p = PanelImage();
    leafObj = &Ui::AddImage(p, "Leaf", Skin::Leaf(400, 230), {0, 0}, {400, 230});
    winLogoObj = &Ui::AddImage(p, "WinLogo", Skin::WinLogo(220), {0, 0}, {220, 220});
    loseLogoObj = &Ui::AddImage(p, "LoseLogo", Skin::LoseLogo(210), {0, 0}, {210, 210});

    calendarObj = &p.Add<Platform::Node>("Calendar");
    Ui::Place(*calendarObj, {0, 250}, {WIDTH - 80, 150});
    dataText = &Ui::AddText(*calendarObj, "DataText", "", 44, Palette::Accent, {-180, 30}, {380, 60}, true);
    drawText = &Ui::AddText(*calendarObj, "DrawText", "", 36, Palette::SoftInk, {240, 30}, {300, 60});
    winCalendarContainerObj = &calendarObj->Add<Platform::Node>("WinCalendar");
    Ui::Place(*winCalendarContainerObj, {0, -40}, {WIDTH - 80, 60});
    winCalendarText = &Ui::AddText(*winCalendarContainerObj, "WinCalendarText", "", 38, Palette::Green,
                                   {0, 0}, {WIDTH - 80, 60});
    loseCalendarContainerObj = &calendarObj->Add<Platform::Node>("LoseCalendar");
    Ui::Place(*loseCalendarContainerObj, {0, -40}, {WIDTH - 80, 60});
    Ui::AddText(*loseCalendarContainerObj, "LoseCalendarText", "No points this time", 38, Palette::SoftInk,
                {0, 0}, {WIDTH - 80, 60});

    titleLineIniter = &p.Add<ResultTextLineIniter>("TitleLine", Platform::Vec2{WIDTH - 100, LINE_HEIGHT});
    listLineObj = &p.Add<Platform::Node>("List");
    // The list sits at the panel's centre, so the lines added to it can be placed with panel
    // coordinates.
    Ui::Place(*listLineObj, {0, 0}, {WIDTH - 100, 10});
    parentListLineRT = listLineObj;

    for (Platform::Node* n : std::initializer_list<Platform::Node*>{
             leafObj, winLogoObj, loseLogoObj, calendarObj, titleLineIniter, listLineObj}) {
        n->Hide();
    }
}

void ResultWindowScreen::Init(std::optional<ResultTextLineData> title, std::vector<ResultTextLineData> list,
                              bool awarded, std::vector<ResultButtonData> buttons) {
    titleData = std::move(title);
    listData = std::move(list);
    isAwarded = awarded;
    buttonData = std::move(buttons);
    // The flags are taken from the stored members, since the parameters have been moved from by
    // now.
    isTitle = titleData.has_value();
    isList = !listData.empty();
    const GameSettings& settings = GameSettings::Instance();
    isWin = settings.isGameWon;
    isCalendar = settings.isCalendarGame;
}

void ResultWindowScreen::BuildCalendar() {
    const GameSettings& settings = GameSettings::Instance();
    calendarObj->Show();
    dataText->SetText(CalendarDateText(settings.calendarGameMonth, settings.calendarGameDay));
    drawText->SetText(SuitCountText(SuitCountOf(settings.cardPlayInGame)));
    // The two containers share one spot under the date, so just one of them may be active.
    winCalendarContainerObj->SetActive(isWin);
    loseCalendarContainerObj->SetActive(!isWin);
    if (isWin) {
        winCalendarText->SetText(CalendarWinText(settings.calendarBookedPoints));
        // Green only for points that were booked.
        winCalendarText->SetColor(settings.calendarBookedPoints > 0 ? Palette::Green : Palette::Yellow);
    }
}

void ResultWindowScreen::Build() {
    winLogoObj->SetActive(isWin);
    loseLogoObj->SetActive(!isWin);
    leafObj->SetActive(isAwarded);
    // The panel grows with its content: picture, day, title, lines, buttons.
    float height = 250 + (isCalendar ? 170 : 0) + (isTitle ? LINE_STEP + 10 : 0) +
                   static_cast<float>(listData.size()) * LINE_STEP + 190;
    // With a calendar, a title and three lines the sum is 250 + 170 + 96 + 258 + 190 = 964. A bare
    // result comes to 440 and is raised to 600.
    height = std::max(height, 600.0f);
    SetPanelHeight(height);
    float top = height / 2;
    leafObj->SetAnchoredPosition({0, top - 125});
    winLogoObj->SetAnchoredPosition({0, top - 125});
    loseLogoObj->SetAnchoredPosition({0, top - 125});
    // y is the top edge of the next block, while positions are centres: the calendar is 150 high
    // and goes 75 below y, then y drops by 170, which leaves a gap of 20.
    float y = top - 250;
    if (isCalendar) {
        BuildCalendar();
        calendarObj->SetAnchoredPosition({0, y - 75});
        y -= 170;
    }
    if (isTitle) {
        // Show fills the parts of the line but does not activate the line itself, which the
        // constructor hid.
        titleLineIniter->SetActive(true);
        Ui::Place(*titleLineIniter, {0, y - LINE_HEIGHT / 2}, {WIDTH - 100, LINE_HEIGHT});
        titleLineIniter->Init(*titleData);
        titleLineIniter->Show();
        y -= LINE_STEP + 10;
    }
    if (isList) {
        listLineObj->Show();
        float lineY = y - LINE_HEIGHT / 2;
        int index = 0;
        // The lines are made here, not in the constructor, because their number is known only
        // after Init. At 76 high and 86 apart they leave 10 between them.
        for (const auto& entry : listData) {
            auto& line = parentListLineRT->Add<ResultTextLineIniter>(
                "Line" + std::to_string(index++), Platform::Vec2{WIDTH - 100, LINE_HEIGHT});
            Ui::Place(line, {0, lineY}, {WIDTH - 100, LINE_HEIGHT});
            line.Init(entry);
            line.Show();
            lineY -= LINE_STEP;
        }
    }
    BuildButtons(buttonData);
}

std::vector<ResultTextLineIniter*> ResultWindowScreen::Lines() const {
    return parentListLineRT->FindAllByType<ResultTextLineIniter>();
}

} // namespace UserWindow
