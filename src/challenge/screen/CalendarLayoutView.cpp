/*
 * Builds one calendar layout as a tree of nodes and lets the calendar change what it shows through
 * simple calls. A CalendarLayoutPlan supplies positions and sizes; the constructor turns it into a
 * calendar part, with grid and ranking panel, and a tournament part, of which one is shown at a
 * time. The nodes belong to the tree, and the pointers kept here only point into it. Clicks leave
 * through the CalendarActions callbacks, while data comes in through the Show and CellView
 * methods, which hold no calendar rules of their own.
 */
#include "challenge/screen/CalendarLayoutView.h"

#include "challenge/rules/Ranking.h"
#include "challenge/screen/CellView.h"
#include "challenge/screen/TournamentManager.h"
#include "platform/ContractError.h"
#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Skin.h"
#include "windows/ui/Widgets.h"

namespace Calendar {

namespace Ui = UserWindow::Ui;
namespace Palette = UserWindow::Palette;

namespace {
// Column 0 is Monday, so whoever fills the cells has to shift the first day to match: a month
// starting on a Wednesday begins at cell 2.
constexpr int COLUMNS = 7;
// Size of the narrow, one-column ranking panel; the wide form has its own size in
// BuildRankingPanel.
constexpr Platform::Vec2 PANEL_SIZE{600, 900};
const char* const WEEKDAYS[COLUMNS] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};
} // namespace

CalendarLayoutPlan CalendarLayoutPlan::Landscape() {
    // The values fill the struct by position, so their order must follow its fields. Seven cells
    // of 130 make the grid 910 wide, from x -805 to 105, and the 600 wide panel centred at 560
    // starts at 260.
    return {"CalendarLandscape", {-350, -110}, {130, 112}, {560, -20}, 1.0f, {-830, 465}, {1100, 960}};
}

CalendarLayoutPlan CalendarLayoutPlan::LandscapeTablet() {
    // Smaller cells give a grid 784 wide, ending at x 122. The panel keeps its inner layout and is
    // scaled instead: 600 * 0.85 = 510 wide.
    return {"CalendarLandscapeTablet", {-270, -110}, {112, 104}, {430, -20}, 0.85f, {-590, 465}, {1000, 960}};
}

CalendarLayoutPlan CalendarLayoutPlan::Portrait() {
    // The grid stands above the panel. Six rows of 116 around y 250 end at -98, and the 760 high
    // panel centred at -520 begins at -140. The final true selects the wide panel.
    return {"CalendarPortrait", {0, 250}, {144, 116}, {0, -520}, 1.0f, {-420, 860}, {980, 1400}, true};
}

CalendarLayoutView::CalendarLayoutView(const CalendarLayoutPlan& plan, const CalendarActions& actions,
                                       const CalendarViewServices& viewServices)
    : Node(plan.name), services(viewServices) {
    // Checked before any node is built, since the medal function is called and both pointers are
    // dereferenced during construction.
    if (services.settings == nullptr || services.topPlayers == nullptr || !services.medal) {
        throw Platform::ContractError("Calendar view is not set up");
    }
    Ui::Fill(*this);
    calendarObj = &Add<Platform::Node>("CalendarPart");
    Ui::Fill(*calendarObj);
    tournamentObj = &Add<Platform::Node>("TournamentPart");
    Ui::Fill(*tournamentObj);

    Ui::AddButton(*calendarObj, "Back", "Back", 2, plan.backPosition, {200, 90}, actions.onBack);
    BuildGrid(plan, actions);
    BuildRankingPanel(plan, actions);

    tournamentManager = &tournamentObj->Add<TournamentManager>(plan.tournamentSize, *services.settings,
                                                               *services.topPlayers, services.today);
    // The calendar is the part seen first; ShowMainPanel switches between the two.
    tournamentObj->Hide();
}

void CalendarLayoutView::BuildGrid(const CalendarLayoutPlan& plan, const CalendarActions& actions) {
    const Platform::Vec2 cell = plan.cellSize;
    const float width = cell.x * COLUMNS;
    // 42 / 7 gives six rows, enough for the longest case: a 31-day month starting on Sunday needs
    // 6 + 31 = 37 cells.
    const float height = cell.y * (CELL_COUNT / COLUMNS);
    // Positions are centres and y grows upwards, so the top edge is the centre plus half the
    // height. In landscape this gives top = -110 + 336 = 226 and left = -350 - 455 = -805.
    const float top = plan.gridCenter.y + height / 2;
    const float left = plan.gridCenter.x - width / 2;
    // The title is 240 narrower than the grid, leaving 120 on each side. The arrows take the outer
    // 110 of that, so a gap of 10 remains; change these numbers together.
    infoMonthYearText = &Ui::AddText(*calendarObj, "MonthTitle", "", 56, Palette::Accent,
                                     {plan.gridCenter.x, top + 114}, {width - 240, 80}, true);
    arrowPrev = &Ui::AddButton(*calendarObj, "PrevMonth", "<", 0, {left + 55, top + 114}, {110, 90}, actions.onPrev);
    arrowNext =
        &Ui::AddButton(*calendarObj, "NextMonth", ">", 0, {left + width - 55, top + 114}, {110, 90}, actions.onNext);
    for (int c = 0; c < COLUMNS; ++c) {
        Ui::AddText(*calendarObj, std::string("Weekday ") + WEEKDAYS[c], WEEKDAYS[c], 30, Palette::SoftInk,
                    {left + cell.x * (static_cast<float>(c) + 0.5f), top + 32}, {cell.x, 50}, true);
    }
    auto& grid = calendarObj->Add<Platform::Node>("Grid");
    Ui::Fill(grid);
    for (int i = 0; i < CELL_COUNT; ++i) {
        // Each cell is 8 smaller than its grid step, which leaves a gap of 8 between neighbours.
        // Ui::Place below is given the same size.
        auto& view = grid.Add<CellView>(i, Platform::Vec2{cell.x - 8, cell.y - 8}, services.medal);
        const float x = left + cell.x * (static_cast<float>(i % COLUMNS) + 0.5f);
        // The row uses integer division before the cast. In landscape, cell 8 is column 1, row 1:
        // x = -805 + 130 * 1.5 = -610 and y = 226 - 112 * 1.5 = 58.
        const float y = top - cell.y * (static_cast<float>(i / COLUMNS) + 0.5f);
        Ui::Place(view, {x, y}, {cell.x - 8, cell.y - 8});
        // The callback is captured by copy, so the click does not depend on `actions` still
        // existing, and a click without a callback does nothing.
        view.onClick = [onCell = actions.onCell, i] {
            if (onCell) {
                onCell(i);
            }
        };
        // Added in index order, so Cell(i) and the index reported by a click mean the same cell.
        cellObj.push_back(&view);
    }
}

void CalendarLayoutView::BuildRankingPanel(const CalendarLayoutPlan& plan, const CalendarActions& actions) {
    using Platform::Vec2;
    const bool wide = plan.wideRankingPanel;
    // Where each part goes: one column, or the medal beside its words.
    const Vec2 size = wide ? Vec2{1000, 760} : PANEL_SIZE;
    const float tabsY = wide ? 310 : 385;
    const Vec2 name = wide ? Vec2{130, 130} : Vec2{-50, 225};
    const Vec2 edit = wide ? Vec2{390, 130} : Vec2{220, 225};
    const Vec2 medal = wide ? Vec2{-260, -20} : Vec2{0, 40};
    const Vec2 rank = wide ? Vec2{200, 30} : Vec2{0, -140};
    const Vec2 progress = wide ? Vec2{200, -40} : Vec2{0, -205};
    const Vec2 need = wide ? Vec2{200, -105} : Vec2{0, -268};
    const float collectionY = wide ? -300 : -375;
    auto& panel = Ui::AddPanel(*calendarObj, "RankingPanel", plan.panelCenter, size);
    // Scales the panel with all it contains, so a smaller layout needs no second set of positions.
    panel.SetScale(plan.panelScale);
    // The two tabs share one callback: true asks for the month ranking, false for the total. The
    // click changes nothing here; the tabs change when ShowRankingPanel is called.
    monthTab = &Ui::AddButton(panel, "MonthRanking", "Month", 0, {-140, tabsY}, {260, 84},
                              [onRanking = actions.onRanking] {
                                  if (onRanking) {
                                      onRanking(true);
                                  }
                              });
    totalTab = &Ui::AddButton(panel, "GlobalRanking", "Total", 0, {140, tabsY}, {260, 84},
                              [onRanking = actions.onRanking] {
                                  if (onRanking) {
                                      onRanking(false);
                                  }
                              });
    // Both titles sit in the same place, and ShowRankingPanel makes one of them active and the
    // other inactive.
    rankMonthPanelObj = &Ui::AddText(panel, "MonthRankingTitle", "MONTH RANKING", 34, Palette::Accent,
                                     {0, tabsY - 85}, {560, 50}, true);
    rankGlobalPanelObj = &Ui::AddText(panel, "GlobalRankingTitle", "TOURNAMENT RANKING", 34, Palette::Accent,
                                      {0, tabsY - 85}, {560, 50}, true);
    rankUserName = &Ui::AddText(panel, "UserName", "", 38, Palette::White, name, {420, 60});
    Ui::AddButton(panel, "EditName", "Edit", 0, edit, {130, 70}, actions.onEdit);
    // The picture for no medal fills the place until ShowRankingPanel sets the real one.
    rankMedalImage = &Ui::AddImage(panel, "RankMedal", services.medal(NO_MEDAL_YET), medal, {270, 270});
    rankNameText = &Ui::AddText(panel, "RankName", "", 50, Palette::White, rank, {560, 70}, true);
    rankProgressText = &Ui::AddText(panel, "RankProgress", "", 34, Palette::Ink, progress, {560, 56});
    // Label and number share a parent node, so ShowRankNeed can show or hide them with one call.
    rankNeedObj = &panel.Add<Platform::Node>("RankNeed");
    Ui::Place(*rankNeedObj, need, {560, 56});
    Ui::AddText(*rankNeedObj, "RankNeedLabel", UserWindow::Texts::POINTS_TO_NEXT_RANK, 32, Palette::SoftInk,
                {-50, 0}, {400, 56});
    rankNeedText = &Ui::AddText(*rankNeedObj, "RankNeedText", "", 34, Palette::Yellow, {190, 0}, {120, 56}, true);
    Ui::AddButton(panel, "Collection", "Collection", 1, {0, collectionY}, {380, 96}, actions.onCollection);
}

void CalendarLayoutView::ShowMainPanel(bool isCalendar) {
    // The two flags are always opposite, so the parts never cover each other.
    calendarObj->SetActive(isCalendar);
    tournamentObj->SetActive(!isCalendar);
}

void CalendarLayoutView::InitView() {
    // Clears what the cells show through HideComponents, whereas HideAllCells below hides the
    // cells themselves.
    for (CellView* cell : cellObj) {
        cell->HideComponents();
    }
}

void CalendarLayoutView::HideAllCells() {
    for (CellView* cell : cellObj) {
        cell->Hide();
    }
}

CellView& CalendarLayoutView::Cell(int index) const {
    // Tested while still signed: -1 cast to size_t would become a huge index. Valid values are 0
    // to 41, and all the CellView calls below rely on this check.
    if (index < 0 || index >= static_cast<int>(cellObj.size())) {
        throw Platform::ContractError("Calendar cell index is out of range");
    }
    return *cellObj[static_cast<std::size_t>(index)];
}

void CalendarLayoutView::CellObjSetActive(int index, bool isActive) {
    // Switches the cell's node on or off, unlike CellViewSetActiveCell, which sets a state the
    // cell keeps for itself and CellViewIsActiveCell reads.
    Cell(index).SetActive(isActive);
}
void CalendarLayoutView::CellViewHideComponents(int index) {
    Cell(index).HideComponents();
}
void CalendarLayoutView::CellViewSetDate(int index, int data) {
    Cell(index).SetDate(data);
}
void CalendarLayoutView::CellViewSetActiveCell(int index, bool isActive) {
    Cell(index).SetActiveCell(isActive);
}
void CalendarLayoutView::CellViewShowDouble(int index) {
    Cell(index).ShowDouble();
}
void CalendarLayoutView::CellViewShowSilverMedal(int index) {
    Cell(index).ShowSilverMedal();
}
void CalendarLayoutView::CellViewShowGoldMedal(int index) {
    Cell(index).ShowGoldMedal();
}
void CalendarLayoutView::CellViewAnimateSilverMedal(int index) {
    Cell(index).AnimateSilverMedal();
}
void CalendarLayoutView::CellViewAnimateGoldMedal(int index) {
    Cell(index).AnimateGoldMedal();
}
void CalendarLayoutView::CellViewShowHalo(int index) {
    Cell(index).ShowHalo();
}
bool CalendarLayoutView::CellViewIsActiveCell(int index) const {
    return Cell(index).IsActiveCell();
}
int CalendarLayoutView::CellViewGetDate(int index) const {
    return Cell(index).GetDate();
}

void CalendarLayoutView::ShowMonthYear(const std::string& info) {
    infoMonthYearText->SetText(info);
}

void CalendarLayoutView::ShowArrows(bool isPrev, bool isNext) {
    // An arrow that is not active is taken away rather than greyed, so the caller decides where
    // browsing ends.
    arrowPrev->SetActive(isPrev);
    arrowNext->SetActive(isNext);
}

void CalendarLayoutView::ShowRankingPanel(const std::string& name, bool isMonthRanking,
                                          std::shared_ptr<Platform::Texture> medalSpr, const std::string& rankText,
                                          const std::string& progressText) {
    rankUserName->SetText(name);
    // The tab shown is lit, the other one grey.
    monthTab->SetTexture(UserWindow::Skin::Button(isMonthRanking ? 0 : 2, 260, 84));
    totalTab->SetTexture(UserWindow::Skin::Button(isMonthRanking ? 2 : 0, 260, 84));
    rankMonthPanelObj->SetActive(isMonthRanking);
    rankGlobalPanelObj->SetActive(!isMonthRanking);
    // The pointer came by value, so moving it hands over this copy without another reference count
    // change.
    rankMedalImage->SetTexture(std::move(medalSpr));
    rankNameText->SetText(rankText);
    // The points still needed are not touched here; they have to be set with ShowRankNeed, or the
    // previous number stays.
    rankProgressText->SetText(progressText);
}

void CalendarLayoutView::ShowRankNeed(bool isActive, const std::string& text) {
    rankNeedObj->SetActive(isActive);
    // The text is set even when the line is hidden, so RankNeedText may return a number the player
    // does not see; IsRankNeedShown tells which.
    rankNeedText->SetText(text);
}

void CalendarLayoutView::InitTournamentManager(std::function<void()> onChalengeBack,
                                               std::function<void()> onChalengePlay, bool hasMedal) {
    // The manager exists from construction on, so this only hands over the callbacks and the medal
    // flag.
    tournamentManager->Init(std::move(onChalengeBack), std::move(onChalengePlay), hasMedal);
}

void CalendarLayoutView::InitTournamentRecord() {
    tournamentManager->InitRecord();
}

// This and the getters below read straight from the text nodes, so no second copy of the shown
// values has to be kept in step.
const std::string& CalendarLayoutView::MonthTitle() const {
    return infoMonthYearText->GetText();
}
const std::string& CalendarLayoutView::RankText() const {
    return rankNameText->GetText();
}
const std::string& CalendarLayoutView::ProgressText() const {
    return rankProgressText->GetText();
}
const std::string& CalendarLayoutView::UserName() const {
    return rankUserName->GetText();
}
bool CalendarLayoutView::IsRankNeedShown() const {
    return rankNeedObj->IsActive();
}
const std::string& CalendarLayoutView::RankNeedText() const {
    return rankNeedText->GetText();
}

} // namespace Calendar
