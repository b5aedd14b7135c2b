/*
 * Runs the daily calendar window: it picks a layout for the screen's shape, fills the month grid
 * from stored medals, and turns taps into month changes, pop-ups or a started game. Input arrives
 * through the CalendarActions lambdas, the handlers change the shown month or the shared settings,
 * and RefreshCalendar redraws through view. The first Update inside a scene runs the opening steps
 * once. ShowCalendar has to run before SetCalendar, which reads the cell offset and active flags
 * it sets. The chosen day reaches the game through GameSettings, not through arguments.
 */
#include "challenge/screen/CalendarScreen.h"

#include "platform/ContractError.h"
#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "platform/Scene.h"
#include "scoring/Nickname.h"
#include "settings/records/GameSettings.h"
#include "windows/PopUpManager.h"
#include "windows/content/CalendarTexts.h"
#include "windows/ui/Palette.h"
#include "windows/ui/Widgets.h"

#include <algorithm>
#include <cctype>

namespace Calendar {

namespace Ui = UserWindow::Ui;
using UserWindow::ResultButtonData;

namespace {

// Throws ContractError if the context, the top-players source or the medal picture hook is absent.
// The other hooks may be empty and are tested where they are called.
const CalendarContext& Checked(const CalendarScreenServices& services) {
    if (services.context == nullptr || services.topPlayers == nullptr || !services.medal) {
        throw Platform::ContractError("Calendar screen is not set up");
    }
    return *services.context;
}

} // namespace

// Members initialise in the order the header declares them, so services is filled before ioManager
// and topPlayers dereference its pointers. The comma expression runs Checked ahead of the first
// dereference; moving services below ioManager in the class would break this.
CalendarScreen::CalendarScreen(UserWindow::PopUpManager& popUps, GameSettings& settings,
                               CalendarScreenServices hooks)
    : Node("CalendarScreen"), popUps(popUps), settings(settings), services(std::move(hooks)),
      ioManager((Checked(services), *services.context), settings), topPlayers(*services.topPlayers),
      view(views) {
    Ui::Fill(*this);
    Ui::AddShade(*this, "Backdrop", {14, 52, 38, 255});

    CalendarActions actions;
    actions.onCell = [this](int index) { OnCellCick(index); };
    actions.onPrev = [this] { OnPrevMonthClick(); };
    actions.onNext = [this] { OnNextMonthClick(); };
    actions.onBack = [this] { BackToMenu(); };
    actions.onCollection = [this] { OnCollection(); };
    actions.onEdit = [this] { OnEdit(); };
    actions.onRanking = [this](bool isMonth) { OnRanking(isMonth); };
    // The layouts get the topPlayers member, the fan-out built around the given source, rather
    // than the source itself, so all three ask through one object.
    CalendarViewServices viewServices{&settings, &topPlayers, services.context->today, services.medal};
    const CalendarLayoutPlan plans[3] = {CalendarLayoutPlan::Landscape(),
                                         CalendarLayoutPlan::LandscapeTablet(),
                                         CalendarLayoutPlan::Portrait()};
    // All three layouts are built up front and stay alive, so a change of screen shape just
    // switches which one is active. The order of plans fixes the indices ApplyLayout uses: 0
    // landscape, 1 tablet, 2 portrait.
    for (int i = 0; i < 3; ++i) {
        layouts[i] = &Add<CalendarLayoutView>(plans[i], actions, viewServices);
        layouts[i]->Hide();
        views.collection.push_back(layouts[i]);
    }
    // Landscape stands in until the first ApplyLayout. shownLayout stays -1 here, so that first
    // call sees a difference and sets the active state of all three.
    layouts[0]->Show();
}

CalendarScreen::~CalendarScreen() = default;

CalendarLayoutView& CalendarScreen::ShownLayout() const {
    // Before the first ApplyLayout shownLayout is -1; the clamp then gives layout 0, the one the
    // constructor showed.
    return *layouts[static_cast<std::size_t>(std::max(shownLayout, 0))];
}

void CalendarScreen::Update(float) {
    ApplyLayout();
    // Opening waits for a scene and happens once. The flag is set before the call, so later frames
    // do not open the screen again.
    if (!opened && GetScene() != nullptr) {
        opened = true;
        Opened();
    }
}

void CalendarScreen::ApplyLayout() {
    Platform::Scene* scene = GetScene();
    if (scene == nullptr) {
        return;
    }
    const auto& screen = scene->Screen();
    // Portrait takes index 2 whatever its aspect. In landscape 1920 x 1080 gives 1.78 and index 0,
    // while 1024 x 768 gives 1.33, below TABLET_ASPECT, and index 1.
    int wanted = 2;
    if (!scene->IsPortrait()) {
        float longer = static_cast<float>(std::max(screen.width, screen.height));
        // The lower bound of 1 avoids dividing by zero when the screen reports no size.
        float shorter = static_cast<float>(std::max(1, std::min(screen.width, screen.height)));
        wanted = longer / shorter < TABLET_ASPECT ? 1 : 0;
        if (wanted != shownLayout) {
            Platform::LogInfo("Calendar aspect = " + std::to_string(longer / shorter));
        }
    }
    if (wanted == shownLayout) {
        return;
    }
    shownLayout = wanted;
    for (int i = 0; i < 3; ++i) {
        layouts[i]->SetActive(i == wanted);
    }
}

void CalendarScreen::Play(CalendarSound sound) {
    if (services.playSound) {
        services.playSound(sound);
    }
}

// Opening ------------------------------------------------------------------------------------------------

void CalendarScreen::Opened() {
    isCalendarPanel = true;
    view.ShowMainPanel(true);
    view.InitView();
    cellBaseShift = 0;
    Date today = ioManager.Today();
    currentMonth = today.month;
    currentYear = today.year;
    // What could not be written before may be writable now.
    ioManager.StoreHeldRankings();
    // Has to come before RefreshCalendar: SetCalendar clears isGameWon once it has drawn the won
    // day, and this test would then fail.
    if (settings.isCalendarGame && settings.isGameWon) {
        // Normally booked when the game was won; booking again changes nothing.
        ioManager.BookWin();
    }
    RefreshCalendar();
    if (services.context->pendingMedal) {
        // Copied before the reset, which destroys the held value. Clearing it keeps the medal
        // window from appearing again at the next opening.
        MedalChange change = *services.context->pendingMedal;
        services.context->pendingMedal.reset();
        PopUpGetMedal(change);
    }
    TellStorageProblem();
    // Saved last so that the win flags SetCalendar may have cleared are stored as cleared.
    if (services.saveSettings) {
        services.saveSettings();
    }
}

// Showing a month ----------------------------------------------------------------------------------------

void CalendarScreen::RefreshCalendar() {
    if (!ioManager.HasMonthChallenge(currentMonth, currentYear)) {
        ioManager.CreateMonthChallenge(currentMonth, currentYear);
    }
    // A month without a stored ranking starts with zeros, meaning no medals, and is saved at once
    // so that the next visit loads it.
    if (ioManager.HasMonthRanking(currentMonth, currentYear)) {
        medalRanking = ioManager.LoadMonthRanking(currentMonth, currentYear);
    } else {
        medalRanking.fill(0);
        ioManager.SaveMonthRanking(currentMonth, currentYear, medalRanking);
    }
    // Fetched again on each refresh; the ranking panel and the collection both work from this copy
    // until the next one.
    tournamentData = ioManager.InitTournament();
    // Months differ in length and first weekday, so cells left over from the previous month have
    // to go before ShowCalendar turns on the ones it needs.
    view.HideAllCells();
    view.ShowMonthYear(UserWindow::MonthYearText(currentMonth, currentYear));
    ShowCalendar();
    SetCalendar();
    ShowArrowsPrevNextMonth();
    isMonthRankingPanel = true;
    ShowRankingPanel();
}

// Does nothing without a problem, after it has been told, or while a dialog is open. In the last
// case the told flag stays unset, so a later month change tries again.
void CalendarScreen::TellStorageProblem() {
    CalendarContext& context = *services.context;
    if (context.storageProblem.empty() || context.storageProblemTold || popUps.IsOpen("DialogWindow")) {
        return;
    }
    context.storageProblemTold = true;
    // The system's reason ("Is a directory") reads inside the sentence in lower case.
    std::string reason = context.storageProblem;
    // The early return above guarantees a first character. The cast to unsigned char is needed
    // because tolower is undefined for negative char values.
    reason[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(reason[0])));
    popUps.ShowDialog("PROGRESS NOT SAVED",
                      "The daily challenge's progress could not be saved (" + reason +
                          "). The calendar keeps it until the game is closed.",
                      {ResultButtonData("OK", 1, [this] { OnClose(); })});
}

void CalendarScreen::ShowCalendar() {
    cellBaseShift = WeekdayFromMonday({currentYear, currentMonth, 1});
    const Date start{settings.startYear, settings.startMonth, settings.startDay};
    const Date today = ioManager.Today();
    for (int d = 1; d <= DaysInMonth(currentYear, currentMonth); ++d) {
        // With a shift of 2, day 1 lands in cell 2 and day 31 in cell 32. SetCalendar repeats this
        // formula, so the two must stay the same.
        const int index = cellBaseShift + d - 1;
        const Date date{currentYear, currentMonth, d};
        view.CellObjSetActive(index, true);
        // The reset goes first because CellView::HideComponents also drops the date and the active
        // flag that the next lines set.
        view.CellViewHideComponents(index);
        view.CellViewSetDate(index, d);
        // Days from the start date up to yesterday can be played. Today is handled below, whatever
        // the start date, and later days stay inactive.
        view.CellViewSetActiveCell(index, date == start || (date > start && date < today));
        if (date == today) {
            view.CellViewSetActiveCell(index, true);
            // Today's double-points mark disappears once the day has a medal.
            if (medalRanking[static_cast<std::size_t>(d - 1)] == 0) {
                view.CellViewShowDouble(index);
            }
        }
    }
}

// Day values here are 0 for open, 1 for silver and 2 for gold. They are not the picture numbers
// given to services.medal, where silver is 2 and gold is 3.
void CalendarScreen::SetCalendar() {
    int lastOpen = -1;
    for (int d = 1; d <= DaysInMonth(currentYear, currentMonth); ++d) {
        const int index = cellBaseShift + d - 1;
        const int value = medalRanking[static_cast<std::size_t>(d - 1)];
        if (view.CellViewIsActiveCell(index)) {
            if (value == 1) {
                view.CellViewShowSilverMedal(index);
            } else if (value == 2) {
                view.CellViewShowGoldMedal(index);
            } else if (value == 0) {
                // Days run upwards, so the last one written wins: with days 1 to 10 active and 8
                // and 10 won, the halo goes to day 9.
                lastOpen = index;
            }
        }
        const bool isLastChallenge = settings.calendarGameDay == d &&
                                     settings.calendarGameMonth == currentMonth &&
                                     settings.calendarGameYear == currentYear;
        if (isLastChallenge && settings.isGameWon) {
            if (value == 1) {
                view.CellViewAnimateSilverMedal(index);
            } else if (value == 2) {
                view.CellViewAnimateGoldMedal(index);
            }
            // Clearing the date and flag makes the swing play once. This happens when the won
            // day's month is drawn, so a win in an earlier month keeps its swing until the player
            // browses there.
            settings.calendarGameDay = settings.calendarGameMonth = settings.calendarGameYear = 0;
            settings.isGameWon = false;
        }
    }
    if (lastOpen >= 0) {
        view.CellViewShowHalo(lastOpen);
    }
}

void CalendarScreen::ShowArrowsPrevNextMonth() {
    const int shown = MonthOrdinal(currentMonth, currentYear);
    const int start = MonthOrdinal(settings.startMonth, settings.startYear);
    const Date today = ioManager.Today();
    // With a start in March and today in May, April shows both arrows, March just the next one and
    // May just the previous one. The click handlers do not test the range themselves.
    view.ShowArrows(shown > start, shown < MonthOrdinal(today.month, today.year));
}

void CalendarScreen::ShowRankingPanel() {
    // The stored name comes first; settings.playerName is the fallback when the store has none.
    const std::string name = services.context->store->GetString(NAME_KEY, settings.playerName);
    CalendarInfoData summary = isMonthRankingPanel
                                   ? ioManager.GetMonthRankingData(currentMonth, currentYear, tournamentData)
                                   : ioManager.GetGlobalRankingData(tournamentData);
    if (summary.medal == NO_MEDAL_YET) {
        // Outside the tournament there are no points to count yet.
        view.ShowRankingPanel(name, isMonthRankingPanel, services.medal(NO_MEDAL_YET),
                              UserWindow::Texts::NO_MEDAL_YET, "");
        view.ShowRankNeed(false, "");
        return;
    }
    view.ShowRankingPanel(name, isMonthRankingPanel, services.medal(summary.medal),
                          UpperCase(MedalName(summary.medal)),
                          std::to_string(summary.earn) + " of " + std::to_string(summary.total) +
                              (isMonthRankingPanel ? " points this month" : " points in all"));
    // A next rank exists while the medal number is below the count of level steps. With three
    // steps, medals 0 to 2 show the points needed and medal 3 hides them.
    if (summary.medal < static_cast<int>(settings.calendarRankLevelUp.size())) {
        view.ShowRankNeed(true, std::to_string(summary.needToNext));
    } else {
        view.ShowRankNeed(false, "");
    }
}

// Actions ------------------------------------------------------------------------------------------------

void CalendarScreen::OnPrevMonthClick() {
    Date previous = PreviousMonth(currentMonth, currentYear);
    currentMonth = previous.month;
    // The year is taken along with the month, since stepping back from January lands in December
    // of the year before.
    currentYear = previous.year;
    RefreshCalendar();
    TellStorageProblem();
}

void CalendarScreen::OnNextMonthClick() {
    Date next = NextMonth(currentMonth, currentYear);
    currentMonth = next.month;
    currentYear = next.year;
    RefreshCalendar();
    // Asked after the refresh, because showing a month for the first time can write new data.
    TellStorageProblem();
}

void CalendarScreen::OnCellCick(int clickCellIndex) {
    if (!view.CellViewIsActiveCell(clickCellIndex)) {
        return;
    }
    Play(CalendarSound::Creak);
    const int d = view.CellViewGetDate(clickCellIndex);
    // Fetched before any setting changes, so an exception here leaves the settings of the earlier
    // game as they were.
    std::string deal = ioManager.GetDayChallenge(d, currentMonth, currentYear);
    settings.isCalendarGame = true;
    if (services.saveCalendar) {
        services.saveCalendar(1);
    }
    settings.calendarData = std::move(deal);
    settings.calendarGameDay = d;
    settings.calendarGameMonth = currentMonth;
    settings.calendarGameYear = currentYear;
    const bool isToday = ioManager.IsToday(d, currentMonth, currentYear);
    settings.calendarTryEarnPoints = EarnPoints(isToday);
    settings.calendarBookedPoints = GameSettings::CALENDAR_NOT_STORED;
    // A copy taken at the moment of choice; changing isOneCardSet later does not alter the value
    // kept for this calendar game.
    settings.calendarIsOneCardSet = settings.isOneCardSet;
    const bool notWon = ioManager.GetDayMedal(d, currentMonth, currentYear) == 0;
    // Every day opens the same panel: its date, the points it can earn and its top players.
    isCalendarPanel = false;
    view.ShowMainPanel(false);
    // Starts a new round before the panel is filled; OnSave keeps the same order.
    topPlayers.NewRound();
    view.InitTournamentManager([this] { OnChalengeBack(); }, [this] { OnChalengePlay(); }, notWon);
}

void CalendarScreen::OnPlay() {
    popUps.Close();
    OnChalengePlay();
}

void CalendarScreen::OnChalengePlay() {
    if (services.toGame) {
        services.toGame();
    }
}

void CalendarScreen::OnChalengeBack() {
    // This flag also decides where the back key leads and whether OnSave renews the top players,
    // so it must change together with the panel.
    isCalendarPanel = true;
    view.ShowMainPanel(true);
}

void CalendarScreen::OnClose() {
    popUps.Close();
}

void CalendarScreen::OnRanking(bool isMonth) {
    isMonthRankingPanel = isMonth;
    ShowRankingPanel();
}

void CalendarScreen::OnEdit() {
    editName = services.context->store->GetString(NAME_KEY, settings.playerName);
    PopUpEdit();
}

// Shows whatever editName holds. After a rejected save that is still the player's own text, ready
// to be corrected, whereas OnEdit loads the stored name first.
void CalendarScreen::PopUpEdit() {
    popUps.ShowInput("Enter Your Nickname", editName, Nickname::RULE,
                     {ResultButtonData("Cancel", 2, [this] { OnCancel(); }),
                      ResultButtonData("Save", 1, [this] { OnSave(); })},
                     [this](const std::string& line) { OnInputField(line); });
}

void CalendarScreen::OnInputField(const std::string& line) {
    editName = line;
}

bool CalendarScreen::IsNameValid(const std::string& name) {
    return Nickname::IsValid(name);
}

void CalendarScreen::OnSave() {
    if (!IsNameValid(editName)) {
        Play(CalendarSound::Error);
        popUps.Close();
        PopUpNameProblem("NICKNAME NOT VALID", Nickname::RULE, true);
        return;
    }
    popUps.Close();
    Platform::KeyValueStore& store = *services.context->store;
    // Written to both places because the panel reads the store first and settings as fallback. A
    // failed Save is logged and the rest still runs.
    settings.playerName = editName;
    store.SetString(NAME_KEY, editName);
    try {
        store.Save();
    } catch (const std::exception& e) {
        Platform::LogError(std::string("Nickname not stored: ") + e.what());
    }
    if (services.sendName) {
        // The reply may come later, so the lambda that uses this is wrapped in WhileAlive. An
        // empty problem means success and shows nothing.
        services.sendName(editName, WhileAlive([this](const std::string& problem) {
            if (!problem.empty()) {
                PopUpNameProblem("NICKNAME NOT SENT", problem, false);
            }
        }));
    }
    ShowRankingPanel();
    // With the day panel up, the table is requested again now that the name has changed.
    if (!isCalendarPanel) {
        topPlayers.NewRound();
        view.InitTournamentRecord();
    }
}

void CalendarScreen::PopUpNameProblem(const std::string& heading, const std::string& text, bool editAgain) {
    popUps.ShowDialog(heading, text, {ResultButtonData("OK", 1, [this, editAgain] {
                                          // The message closes before the editor opens; the other
                                          // way round, Close could hit the new editor.
                                          popUps.Close();
                                          if (editAgain) {
                                              PopUpEdit();
                                          }
                                      })});
}

void CalendarScreen::OnCancel() {
    popUps.Close();
}

void CalendarScreen::OnCollection() {
    std::vector<UserWindow::CollectionData> entries;
    // The six months up to the one shown, none before the tournament began.
    Date month{currentYear, currentMonth, 1};
    const int start = MonthOrdinal(settings.startMonth, settings.startYear);
    // Steps back at most five months and stops at the start month. Showing June with a start in
    // March gives March to June, four entries; an older start gives January to June.
    for (int i = 0; i < 5 && MonthOrdinal(month.month, month.year) > start; ++i) {
        month = PreviousMonth(month.month, month.year);
    }
    for (int i = 0; i < 6 && MonthOrdinal(month.month, month.year) <= MonthOrdinal(currentMonth, currentYear);
         ++i) {
        CalendarInfoData summary = ioManager.GetMonthRankingData(month.month, month.year, tournamentData);
        entries.push_back({services.medal(summary.medal), UserWindow::MonthShortYearText(month.month, month.year)});
        month = NextMonth(month.month, month.year);
    }
    popUps.ShowCollection("Collection", std::move(entries),
                          {ResultButtonData(UserWindow::Texts::RETURN_TO_CALENDAR, 1, [this] { OnCallendar(); })});
}

void CalendarScreen::OnCallendar() {
    popUps.Close();
}

// A needToNext of 1 reads "1 more point", 12 reads "12 more points", and zero or less says the
// highest rank is reached.
void CalendarScreen::PopUpGetMedal(const MedalChange& change) {
    popUps.ShowEarnMedal(services.medal(change.after),
                         std::string("You reached the ") + MedalName(change.after) + " rank!\n" +
                             (change.needToNext <= 0 ? std::string("It is the highest rank.")
                                                     : std::to_string(change.needToNext) +
                                                           (change.needToNext == 1 ? " more point" : " more points") +
                                                           " to the next rank."),
                         {ResultButtonData("OK", 1, [this] { OnOkGetMedal(); })});
}

void CalendarScreen::OnOkGetMedal() {
    popUps.Close();
}

void CalendarScreen::BackToMenu() {
    if (services.toMenu) {
        services.toMenu();
    }
}

} // namespace Calendar
