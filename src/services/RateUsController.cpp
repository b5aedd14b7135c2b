/*
 * Decides at each start whether to ask the player for a review, and handles the answer. Start
 * loads three stored values, and a routine then counts the launch, saves it and checks the
 * conditions a frame later. The dialog appears when the player has not refused, there have been
 * enough launches and enough days lie between today and the last showing. Days are compared as
 * plain day numbers, and each change to the stored values is saved at once.
 */
#include "services/RateUsController.h"

#include "platform/KeyValueStore.h"
#include "platform/Logger.h"
#include "settings/records/StoredRange.h"
#include "settings/store/PlayerPrefAPI.h"
#include "windows/PopUpManager.h"

#include <chrono>
#include <climits>
#include <cstdlib>

namespace Services {

namespace {

// The stored value of key when it is a whole number in low .. high; else (present but damaged) it is kept
// aside with a log line and `fallback` is the answer.
int ReadCounter(Platform::KeyValueStore& store, const char* key, int low, int high, int fallback) {
    // A missing key is normal on a first start, so nothing is logged or kept aside.
    if (!store.HasKey(key)) {
        return fallback;
    }
    // Two different fallbacks: a value both reads agree on is the stored one.
    const int value = store.GetInt(key, INT_MIN);
    // An unreadable value returns each call's own fallback, INT_MIN and then INT_MAX, so the two
    // reads differ. A stored 5 gives 5 both times and passes on to the range check.
    if (value == store.GetInt(key, INT_MAX) && value >= low && value <= high) {
        return value;
    }
    // Must come before the key is deleted, while the damaged value is still there to keep.
    PlayerPrefAPI::KeepAside(store, key,
                             "not a whole number in " + std::to_string(low) + " .. " + std::to_string(high));
    store.DeleteKey(key);
    return fallback;
}

} // namespace

// The upper limit for a stored day, 2932896; a larger number counts as damaged.
const int StoredData::LAST_DAY = RateUsController::DayNumber({9999, 12, 31});

// The members' current values serve as fallbacks, so a missing or damaged entry leaves its member
// unchanged.
void StoredData::Load(Platform::KeyValueStore& store) {
    gameLaunchTimes = ReadCounter(store, launchKey, 0, INT_MAX, gameLaunchTimes);
    lastShowedDay = ReadCounter(store, lastShowedKey, 0, LAST_DAY, lastShowedDay);
    userAccessNextShow = ReadCounter(store, userAccessKey, 0, 1, userAccessNextShow ? 1 : 0) == 1;
}

void StoredData::Save(Platform::KeyValueStore& store) const {
    store.SetInt(launchKey, gameLaunchTimes);
    store.SetInt(lastShowedKey, lastShowedDay);
    store.SetInt(userAccessKey, userAccessNextShow ? 1 : 0);
}

RateUsController::RateUsController(Platform::KeyValueStore& store, UserWindow::PopUpManager& popUps,
                                   std::string pageUrl, RateUsServices services)
    : Node("RateUsController"), store(store), popUps(popUps), pageUrl(std::move(pageUrl)),
      services(std::move(services)) {}

void RateUsController::Start() {
    data.Load(store);
    StartRoutine(Starting());
}

Platform::Routine RateUsController::Starting() {
    co_await Platform::NextFrame();
    // Load accepts INT_MAX, where a plain increment would overflow, so the step goes through
    // CountUp.
    data.gameLaunchTimes = StoredRange::CountUp(data.gameLaunchTimes);
    data.Save(store);
    co_await Platform::NextFrame();
    CheckRatePopUp();
}

// Counts days from 1970-01-01, which is 0; 1970-02-01 gives 31. Subtracting two results gives the
// distance in days across months and years.
int RateUsController::DayNumber(const Platform::LocalDate& date) {
    using namespace std::chrono;
    // The variable's own name already hides the chrono type day here, hence the full
    // qualification.
    const sys_days day = year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                                        std::chrono::day{static_cast<unsigned>(date.day)}};
    return static_cast<int>(day.time_since_epoch().count());
}

int RateUsController::getDayToday() const {
    return DayNumber(services.today ? services.today() : Platform::LocalClock().Today());
}

void RateUsController::CheckRatePopUp() {
    if (!data.userAccessNextShow || data.gameLaunchTimes < MIN_LAUNCHES) {
        return;
    }
    const int today = getDayToday();
    // The distance counts in both directions, so a last showing stored in the future, after a
    // clock was set back, does not block the dialog until that date.
    if (std::abs(today - data.lastShowedDay) >= MIN_DAYS_BETWEEN) {
        PopUpReviewApp(true);
        // Recorded on showing, whatever the answer, so the waiting time starts now.
        data.lastShowedDay = today;
        data.Save(store);
    }
}

void RateUsController::PopUpReviewApp(bool enableLaterButton) {
    std::vector<UserWindow::ResultButtonData> buttons;
    if (enableLaterButton) {
        buttons = {{"Rate Us", 1, [this] { OnRate(); }},
                   {"Later", 0, [this] { OnLater(); }},
                   {"No, thanks", 2, [this] { OnNoThanks(); }}};
    } else {
        // Without the Later button there is no lasting refusal: Close only dismisses the dialog.
        buttons = {{"OK", 1, [this] { OnRate(); }}, {"Close", 2, [this] { OnLater(); }}};
    }
    popUps.ShowDialog("REVIEW THIS GAME",
                      "Thanks for playing Quillmoor!\nIf you like this game,\nplease write a review for us.",
                      std::move(buttons));
}

void RateUsController::OnRate() {
    popUps.Close();
    // A missing openUrl is treated like a browser that failed to open. The dialog is already
    // closed by then, so the notice does not appear beneath it.
    if (!services.openUrl || !services.openUrl(pageUrl)) {
        Platform::LogWarning("Review: could not open " + pageUrl);
        // Said where the player looks, with the page to open by hand.
        std::string notice = NO_BROWSER;
        if (!pageUrl.empty()) {
            notice.append(" The page: ").append(pageUrl);
        }
        popUps.ShowNotice(notice);
    }
}

void RateUsController::OnLater() {
    popUps.Close();
}

void RateUsController::OnNoThanks() {
    // Saved at once; CheckRatePopUp then returns early on later starts too.
    data.userAccessNextShow = false;
    data.Save(store);
    popUps.Close();
}

} // namespace Services
