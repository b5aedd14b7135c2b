#pragma once
// The prompt that asks the player to review the game: from the third start on, at most every other day,
// until the player answers "No, thanks". The help window opens it too, without "Later".

#include "platform/LocalDate.h"
#include "platform/Node.h"
#include "platform/Routine.h"

#include <functional>
#include <string>

namespace Platform {
class KeyValueStore;
}
namespace UserWindow {
class PopUpManager;
}

namespace Services {

// The prompt's three stored counters.
struct StoredData {
    static constexpr const char* launchKey = "launchCount";
    // The day of the last showing as a day number (days since 1970-01-01), so that gaps across a month
    // end count as the days they are.
    static constexpr const char* lastShowedKey = "lastShowedDay";
    static constexpr const char* userAccessKey = "userAccess";

    int gameLaunchTimes = 0;
    int lastShowedDay = 0;
    bool userAccessNextShow = true;

    // The last day number a showing can have stored (31 December 9999).
    static const int LAST_DAY;

    // A stored value outside what the prompt stores (a count below 0, a day before 1970 or after 9999, a
    // flag other than 0 or 1, a value that is not a 32-bit integer) is logged, kept aside and read as its
    // default.
    void Load(Platform::KeyValueStore& store);
    // Writes the three keys; the store reaches the disk at its next save.
    void Save(Platform::KeyValueStore& store) const;
};

struct RateUsServices {
    std::function<Platform::LocalDate()> today;
    // Opens a web page; false when it could not.
    std::function<bool(const std::string&)> openUrl;
};

class RateUsController : public Platform::Node {
public:
    static constexpr int MIN_LAUNCHES = 3;
    static constexpr int MIN_DAYS_BETWEEN = 2;
    static constexpr const char* NO_BROWSER = "No web browser could be opened.";

    RateUsController(Platform::KeyValueStore& store, UserWindow::PopUpManager& popUps, std::string pageUrl,
                     RateUsServices services);

    // Counts this start and, a frame later, shows the prompt when it is due.
    void Start();
    void CheckRatePopUp();
    void PopUpReviewApp(bool enableLaterButton);
    void OnRate();
    void OnLater();
    void OnNoThanks();
    // Today as a day number.
    int getDayToday() const;
    static int DayNumber(const Platform::LocalDate& date);

    const StoredData& Data() const { return data; }

private:
    Platform::Routine Starting();

    Platform::KeyValueStore& store;
    UserWindow::PopUpManager& popUps;
    std::string pageUrl;
    RateUsServices services;
    StoredData data;
};

} // namespace Services
