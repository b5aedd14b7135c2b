/*
 * Shows a result with its calendar date and a list of lines, in a portrait or a landscape layout
 * of the same panel. The constructor makes the parts of both layouts, Init stores the content, and
 * Build fills in both sets of texts, so a turn of the screen only switches visibility, sizes and
 * positions. Build also subscribes to the scene's orientation event; OnOrientChange then does the
 * switching and ends in LayOutList, which spreads the lines over the free height. Init has to run
 * before Build, because the layout depends on isWin and isTitle.
 */
#include "windows/content/ScrollWindowScreen.h"

#include "platform/Scene.h"
#include "settings/records/GameSettings.h"
#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

#include <algorithm>

namespace UserWindow {

namespace {
constexpr float H = ScrollWindowScreen::HEIGHT;
constexpr float LAND_LEFT = -480; // centre of the landscape side column
constexpr float LAND_REGION_Y = 20;
} // namespace

ScrollWindowScreen::ScrollWindowScreen(const WindowServices* services)
    : ContentWindow("ScrollWindow", {PORTRAIT_WIDTH, H}, services) {
    fitMarginY = END_OF_GAME_MARGIN;
    auto& p = PanelImage();
    leafObj = &Ui::AddImage(p, "Leaf", Skin::Leaf(400, 280), {0, H / 2 - 40}, {400, 280});
    winLogoObj = &Ui::AddImage(p, "WinLogo", Skin::WinLogo(220), {0, H / 2 - 30}, {220, 220});
    loseLogoObj = &Ui::AddImage(p, "LoseLogo", Skin::LoseLogo(200), {0, H / 2 - 40}, {200, 200});

    portraitCentralPanel = &p.Add<Platform::Node>("PortraitCentral");
    Ui::Place(*portraitCentralPanel, {0, H / 2 - 200}, {PORTRAIT_WIDTH - 80, 70});
    portraitDataText =
        &Ui::AddText(*portraitCentralPanel, "DataText", "", 42, Palette::Accent, {-170, 0}, {440, 60}, true);
    portraitDrawText =
        &Ui::AddText(*portraitCentralPanel, "DrawText", "", 34, Palette::SoftInk, {250, 0}, {300, 60});

    landscapeRegion = &p.Add<Platform::Node>("LandscapeRegion");
    Ui::Place(*landscapeRegion, {LAND_LEFT, LAND_REGION_Y}, {440, 500});
    landscapeDataText =
        &Ui::AddText(*landscapeRegion, "DataText", "", 42, Palette::Accent, {0, 160}, {440, 60}, true);
    landscapeDrawText =
        &Ui::AddText(*landscapeRegion, "DrawText", "", 34, Palette::SoftInk, {0, 100}, {440, 50});
    // The wide layout splits the title over two texts with the cup below them, because the side
    // column is just 440 wide.
    landText1 = &Ui::AddText(*landscapeRegion, "LandText1", "", 38, Palette::White, {0, -60}, {440, 60});
    landText2 =
        &Ui::AddText(*landscapeRegion, "LandText2", "", 46, Palette::White, {0, -130}, {440, 70}, true);
    landCup = &Ui::AddImage(*landscapeRegion, "LandCup", Skin::Cup(90), {0, -230}, {90, 90});

    // The day's points sit under the date in both layouts; the layout moves the container.
    winCalendarContainerObj = &p.Add<Platform::Node>("WinCalendar");
    winCalendarText =
        &Ui::AddText(*winCalendarContainerObj, "WinCalendarText", "", 36, Palette::Green, {0, 0}, {440, 56});
    loseCalendarContainerObj = &p.Add<Platform::Node>("LoseCalendar");
    Ui::AddText(*loseCalendarContainerObj, "LoseCalendarText", "No points this time", 36, Palette::SoftInk,
                {0, 0}, {440, 56});

    portraitTitleLineIniter =
        &p.Add<ResultTextLineIniter>("TitleLine", Platform::Vec2{PORTRAIT_WIDTH - 100, 72});
    Ui::Place(*portraitTitleLineIniter, {0, H / 2 - 340}, {PORTRAIT_WIDTH - 100, 72});
    portraitLoseInfo = &p.Add<Platform::Node>("PortraitLoseInfo");
    Ui::Place(*portraitLoseInfo, {0, H / 2 - 340}, {PORTRAIT_WIDTH - 100, 72});
    Ui::AddText(*portraitLoseInfo, "Text", "You will do better next time!", 38, Palette::White, {0, 0},
                {PORTRAIT_WIDTH - 100, 72});

    parentListLineRT = &p.Add<Platform::Node>("List");

    // portraitCentralPanel and landscapeRegion are not hidden here; OnOrientChange sets them at
    // the end of Build.
    for (Platform::Node* n : std::initializer_list<Platform::Node*>{
             leafObj, winLogoObj, loseLogoObj, winCalendarContainerObj, loseCalendarContainerObj,
             portraitTitleLineIniter, portraitLoseInfo}) {
        n->Hide();
    }
}

ScrollWindowScreen::~ScrollWindowScreen() {
    // The handler captures this, so it must be removed before the window is gone, or a later turn
    // of the screen would call into a destroyed object. The scene has to be alive at this point.
    if (subscribedScene != nullptr) {
        subscribedScene->onOrientationChanged.Remove(subscription);
    }
}

void ScrollWindowScreen::Init(std::optional<ResultTextLineData> title, std::vector<ResultTextLineData> list,
                              bool awarded, std::vector<ResultButtonData> buttons) {
    titleData = std::move(title);
    listData = std::move(list);
    isAwarded = awarded;
    buttonData = std::move(buttons);
    isTitle = titleData.has_value();
    isWin = GameSettings::Instance().isGameWon;
}

void ScrollWindowScreen::Build() {
    const GameSettings& settings = GameSettings::Instance();
    winLogoObj->SetActive(isWin);
    loseLogoObj->SetActive(!isWin);
    leafObj->SetActive(isAwarded);

    std::string date = CalendarDateText(settings.calendarGameMonth, settings.calendarGameDay);
    std::string draw = SuitCountText(SuitCountOf(settings.cardPlayInGame));
    portraitDataText->SetText(date);
    landscapeDataText->SetText(date);
    portraitDrawText->SetText(draw);
    landscapeDrawText->SetText(draw);
    winCalendarContainerObj->SetActive(isWin);
    loseCalendarContainerObj->SetActive(!isWin);
    if (isWin) {
        winCalendarText->SetText(CalendarWinText(settings.calendarBookedPoints));
        // Green only for points that were booked.
        winCalendarText->SetColor(settings.calendarBookedPoints > 0 ? Palette::Green : Palette::Yellow);
    }

    if (isTitle) {
        // This fills the parts of the portrait title but leaves its node hidden; OnOrientChange
        // activates it for a won game in portrait.
        portraitTitleLineIniter->Init(*titleData);
        portraitTitleLineIniter->Show();
        landText1->SetText(titleData->text1);
        landText1->SetColor(titleData->colorText1);
        landText2->SetText(titleData->text2);
        landText2->SetColor(titleData->colorText2);
        landCup->SetActive(titleData->isImageMark);
    } else {
        landCup->Hide();
    }
    // This has to come after the title block, because on a loss it overwrites the title texts and
    // the cup in the side column.
    if (!isWin) {
        landText1->SetText("You will do");
        landText1->SetColor(Palette::White);
        landText2->SetText("better next time!");
        landText2->SetColor(Palette::White);
        landCup->Hide();
    }
    int index = 0;
    for (const auto& entry : listData) {
        auto& line = parentListLineRT->Add<ResultTextLineIniter>("Line" + std::to_string(index++),
                                                                 Platform::Vec2{PORTRAIT_WIDTH - 100, 60});
        line.Init(entry);
        line.Show();
    }
    BuildButtons(buttonData);

    // Subscribing lays nothing out by itself, so the present orientation is applied at once. The
    // lines must already exist by then, as LayOutList looks them up under the list node.
    if (Platform::Scene* scene = GetScene(); scene != nullptr && subscribedScene == nullptr) {
        subscribedScene = scene;
        subscription = scene->onOrientationChanged.Add([this](bool portrait) { OnOrientChange(portrait); });
        OnOrientChange(scene->IsPortrait());
    } else {
        // Without a scene there is no orientation to ask for, and the portrait layout is used.
        OnOrientChange(true);
    }
}

void ScrollWindowScreen::LayOutList(bool isPortrait) {
    float width = isPortrait ? PORTRAIT_WIDTH - 100 : LANDSCAPE_WIDTH - 560;
    float x = isPortrait ? 0 : 220;
    float top = isPortrait ? H / 2 - (isWin ? 400 : 400) : H / 2 - 200;
    float bottom = -H / 2 + 160;
    std::vector<ResultTextLineIniter*> lines = Lines();
    // The lines share the free height but stay at most 72 apart. With 600 units free, 5 lines
    // would get 120 and are held to 72, while 10 lines get 60 and are 52 high. Below a step of 38
    // the height stays at 30. An empty list takes 0 and skips the division.
    float step = lines.empty() ? 0 : std::min(72.0f, (top - bottom) / static_cast<float>(lines.size()));
    float height = std::max(30.0f, step - 8);
    Ui::Place(*parentListLineRT, {x, 0}, {width, 10});
    // y is the centre of a line, so the first one starts half a step below the top.
    float y = top - step / 2;
    for (ResultTextLineIniter* line : lines) {
        Ui::Place(*line, {0, y}, {width, height});
        y -= step;
    }
}

void ScrollWindowScreen::OnOrientChange(bool isPortrait) {
    float width = isPortrait ? PORTRAIT_WIDTH : LANDSCAPE_WIDTH;
    auto& main = PanelImage();
    Platform::Vec2 size = main.SizeDelta();
    main.SetSizeDelta({width, size.y});
    // The panel picture is drawn for one exact size, so a new width needs a new picture. The
    // height stays as it was, and panelSize is kept in step.
    main.SetTexture(Skin::Panel(static_cast<int>(width), static_cast<int>(size.y)));
    main.SetAnchoredPosition(isPortrait ? Platform::Vec2{0, 150} : Platform::Vec2{0, 0});
    panelSize = {width, size.y};
    portraitCentralPanel->SetActive(isPortrait);
    landscapeRegion->SetActive(!isPortrait);
    // The title line and the consolation text share one place. isWin decides which of them may
    // appear, and the other stays hidden from the constructor on.
    if (isWin) {
        portraitTitleLineIniter->SetActive(isPortrait && isTitle);
    } else {
        portraitLoseInfo->SetActive(isPortrait);
    }
    // In landscape the points take the centre of the side column, between the draw text 100 above
    // and the title text 60 below.
    Platform::Vec2 points = isPortrait ? Platform::Vec2{0, H / 2 - 265} : Platform::Vec2{LAND_LEFT, LAND_REGION_Y};
    // A tall window has room above the panel for the picture; a wide one keeps it inside, over the side
    // column, so the screen's top edge never cuts it and the top band stays free.
    const float logoX = isPortrait ? 0 : LAND_LEFT;
    // The win logo is 220 high, so its top edge is 80 above the panel's top in portrait and 30
    // below it in landscape.
    const float logoDown = isPortrait ? 0 : 110;
    leafObj->SetAnchoredPosition({logoX, H / 2 - 40 - logoDown});
    winLogoObj->SetAnchoredPosition({logoX, H / 2 - 30 - logoDown});
    loseLogoObj->SetAnchoredPosition({logoX, H / 2 - 40 - logoDown});
    Ui::Place(*winCalendarContainerObj, points, {440, 56});
    Ui::Place(*loseCalendarContainerObj, points, {440, 56});
    LayOutList(isPortrait);
}

std::vector<ResultTextLineIniter*> ScrollWindowScreen::Lines() const {
    return parentListLineRT->FindAllByType<ResultTextLineIniter>();
}

} // namespace UserWindow
