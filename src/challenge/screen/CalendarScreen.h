#pragma once
// The calendar window: one month of day cells, the ranking panel, the month arrows, the day dialog, the
// top-players panel of today's challenge, the nickname editor, the medal collection and the medal window.

#include "challenge/screen/CalendarIOManager.h"
#include "challenge/screen/CalendarLayoutView.h"
#include "challenge/screen/ITopPlayersSource.h"
#include "challenge/screen/TopPlayersFanOut.h"
#include "challenge/screen/ViewCollection.h"
#include "platform/Node.h"
#include "windows/BackKeyHandler.h"

#include <functional>
#include <memory>
#include <string>

struct GameSettings;
namespace UserWindow {
class PopUpManager;
}

namespace Calendar {

enum class CalendarSound { Creak, Error };

struct CalendarScreenServices {
    CalendarContext* context = nullptr;
    ITopPlayersSource* topPlayers = nullptr;
    // Screen flow: back to the main menu, into the chosen challenge.
    std::function<void()> toMenu;
    std::function<void()> toGame;
    // Stores 1 under "isCalendarGame".
    std::function<void(int)> saveCalendar;
    // Stores the settings document.
    std::function<void()> saveSettings;
    // Played whatever the sound setting says.
    std::function<void(CalendarSound)> playSound;
    // Hands a new nickname to the score server (score 0); `done` hears what went wrong (empty: stored).
    // May be empty.
    std::function<void(const std::string& name, std::function<void(const std::string& problem)> done)> sendName;
    // The picture of medal n (-1 outside the tournament, 0 none .. 3 gold).
    std::function<std::shared_ptr<Platform::Texture>(int)> medal;
};

class CalendarScreen : public Platform::Node, public UserWindow::BackKeyHandler {
public:
    static constexpr const char* NAME_KEY = "Name";
    // Landscape screens below this aspect get the tablet layout.
    static constexpr float TABLET_ASPECT = 1.51f;

    CalendarScreen(UserWindow::PopUpManager& popUps, GameSettings& settings, CalendarScreenServices services);
    ~CalendarScreen() override;

    void OnPrevMonthClick();
    void OnNextMonthClick();
    void OnCellCick(int clickCellIndex);
    void OnPlay();
    void OnChalengePlay();
    void OnChalengeBack();
    void OnClose();
    void OnRanking(bool isMonth);
    void OnEdit();
    void OnInputField(const std::string& line);
    void OnSave();
    void OnCancel();
    void OnCollection();
    void OnCallendar();
    void OnOkGetMedal();
    void BackToMenu();
    // The back key: from the day's top players back to the month, from the month back to the menu.
    void OnBackKey() override {
        if (isCalendarPanel) {
            BackToMenu();
        } else {
            OnChalengeBack();
        }
    }
    // Whether a nickname may be saved: the shared nickname rule (Nickname::IsValid).
    static bool IsNameValid(const std::string& name);

    void Update(float dt) override;

    int CurrentMonth() const { return currentMonth; }
    int CurrentYear() const { return currentYear; }
    int CellBaseShift() const { return cellBaseShift; }
    bool IsCalendarPanel() const { return isCalendarPanel; }
    // The layout showing now, and each of them.
    CalendarLayoutView& ShownLayout() const;
    CalendarLayoutView& Layout(int index) const { return *layouts[static_cast<std::size_t>(index)]; }

private:
    void Opened();
    void RefreshCalendar();
    void ShowCalendar();
    void SetCalendar();
    void ShowArrowsPrevNextMonth();
    void ShowRankingPanel();
    void PopUpGetMedal(const MedalChange& change);
    // Once a run: the calendar's progress could not be saved, and why.
    void TellStorageProblem();
    void PopUpEdit();
    // A message about the nickname; Ok closes it.
    void PopUpNameProblem(const std::string& heading, const std::string& text, bool editAgain);
    void ApplyLayout();
    void Play(CalendarSound sound);

    UserWindow::PopUpManager& popUps;
    GameSettings& settings;
    CalendarScreenServices services;
    CalendarIOManager ioManager;
    TopPlayersFanOut topPlayers;
    ViewCollection views;
    AbstractCalendarView& view;
    CalendarLayoutView* layouts[3] = {nullptr, nullptr, nullptr};
    int cellBaseShift = 0;
    int currentMonth = 1;
    int currentYear = 2017;
    MonthRanking medalRanking{};
    std::vector<CalendarMonthData> tournamentData;
    bool isMonthRankingPanel = true;
    std::string editName;
    bool isCalendarPanel = true;
    bool opened = false;
    int shownLayout = -1;
};

} // namespace Calendar
