#pragma once

#include "challenge/screen/AbstractCalendarView.h"
#include "challenge/screen/ITopPlayersSource.h"
#include "platform/Node.h"

#include <functional>
#include <string>
#include <vector>

// Declared outside the Calendar namespace on purpose: inside it, this would name a different type,
// Calendar::GameSettings.
struct GameSettings;
namespace Platform {
class Image;
class Text;
} // namespace Platform

namespace Calendar {

// Forward declarations are enough, as the header uses these two classes only through pointers and
// references.
class CellView;
class TournamentManager;

// Where one layout puts the grid, the ranking panel, the way back and the top-players panel (canvas
// units from the window's centre).
struct CalendarLayoutPlan {
    std::string name;
    Platform::Vec2 gridCenter;
    Platform::Vec2 cellSize;
    Platform::Vec2 panelCenter;
    float panelScale = 1;
    Platform::Vec2 backPosition;
    Platform::Vec2 tournamentSize;
    // A tall window's ranking panel runs across its width: the medal on the left, its words on the right.
    bool wideRankingPanel = false;

    static CalendarLayoutPlan Landscape();
    // Landscape screens below an aspect of 1.51 (tablets).
    static CalendarLayoutPlan LandscapeTablet();
    static CalendarLayoutPlan Portrait();
};

// The calendar screen's controls, bound to every layout's nodes.
struct CalendarActions {
    // Receives the cell index from 0 to 41, which the receiver has to turn into a day.
    std::function<void(int)> onCell;
    std::function<void()> onPrev, onNext, onBack, onCollection, onEdit;
    // True asks for the ranking of the month, false for the total.
    std::function<void(bool)> onRanking;
};

// What a layout needs besides its place.
struct CalendarViewServices {
    // The settings and the top-players source are borrowed and must outlive the view; the
    // constructor rejects null for either.
    GameSettings* settings = nullptr;
    ITopPlayersSource* topPlayers = nullptr;
    std::function<Date()> today;
    // Must be set, because building the ranking panel calls it for the first picture.
    std::function<std::shared_ptr<Platform::Texture>(int)> medal;
};

// One concrete layout of the calendar: the month grid, title and arrows, the ranking panel and the
// top-players part.
class CalendarLayoutView : public Platform::Node, public AbstractCalendarView {
public:
    // Six rows of seven. A 31-day month that starts on a Sunday needs 6 + 31 = 37 cells, which is
    // more than five rows hold.
    static constexpr int CELL_COUNT = 42;

    CalendarLayoutView(const CalendarLayoutPlan& plan, const CalendarActions& actions,
                       const CalendarViewServices& services);

    void ShowMainPanel(bool isCalendar) override;
    void InitView() override;
    void HideAllCells() override;
    void CellObjSetActive(int index, bool isActive) override;
    void CellViewHideComponents(int index) override;
    void CellViewSetDate(int index, int data) override;
    void CellViewSetActiveCell(int index, bool isActive) override;
    void CellViewShowDouble(int index) override;
    void CellViewShowSilverMedal(int index) override;
    void CellViewShowGoldMedal(int index) override;
    void CellViewAnimateSilverMedal(int index) override;
    void CellViewAnimateGoldMedal(int index) override;
    void CellViewShowHalo(int index) override;
    bool CellViewIsActiveCell(int index) const override;
    int CellViewGetDate(int index) const override;
    void ShowMonthYear(const std::string& info) override;
    void ShowArrows(bool isPrev, bool isNext) override;
    void ShowRankingPanel(const std::string& name, bool isMonthRanking, std::shared_ptr<Platform::Texture> medalSpr,
                          const std::string& rankText, const std::string& progressText) override;
    void ShowRankNeed(bool isActive, const std::string& text) override;
    void InitTournamentManager(std::function<void()> onChalengeBack, std::function<void()> onChalengePlay,
                               bool hasMedal) override;
    void InitTournamentRecord() override;

    // Throws ContractError for an index outside 0 to CELL_COUNT - 1.
    CellView& Cell(int index) const;
    TournamentManager& Tournament() { return *tournamentManager; }
    const std::string& MonthTitle() const;
    const std::string& RankText() const;
    const std::string& ProgressText() const;
    const std::string& UserName() const;
    bool IsRankNeedShown() const;
    const std::string& RankNeedText() const;
    Platform::Image& RankMedalImage() { return *rankMedalImage; }

private:
    void BuildGrid(const CalendarLayoutPlan& plan, const CalendarActions& actions);
    void BuildRankingPanel(const CalendarLayoutPlan& plan, const CalendarActions& actions);

    CalendarViewServices services;
    std::vector<CellView*> cellObj;
    Platform::Node* calendarObj = nullptr;
    Platform::Node* tournamentObj = nullptr;
    Platform::Text* infoMonthYearText = nullptr;
    Platform::Node* arrowPrev = nullptr;
    Platform::Node* arrowNext = nullptr;
    Platform::Text* rankUserName = nullptr;
    Platform::Node* rankMonthPanelObj = nullptr;
    Platform::Node* rankGlobalPanelObj = nullptr;
    Platform::Image* rankMedalImage = nullptr;
    Platform::Text* rankNameText = nullptr;
    Platform::Text* rankProgressText = nullptr;
    Platform::Text* rankNeedText = nullptr;
    Platform::Node* rankNeedObj = nullptr;
    Platform::Image* monthTab = nullptr;
    Platform::Image* totalTab = nullptr;
    TournamentManager* tournamentManager = nullptr;
};

} // namespace Calendar
