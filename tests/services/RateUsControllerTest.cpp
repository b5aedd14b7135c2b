#include "platform/KeyValueStore.h"
#include "platform/Text.h"
#include "services/RateUsController.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "settings/store/PlayerPrefAPI.h"
#include "support/TestApp.h"
#include "windows/PopUpManager.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using Platform::LocalDate;
using Services::RateUsController;
using Services::StoredData;

namespace {

class RateUsTest : public ::testing::Test {
protected:
    // The process id in the file name keeps test processes running side by side out of each
    // other's store. The pop-up manager is added here because Launch hands it to the controller.
    RateUsTest()
        : app(960, 540), slot(settings),
          file(std::filesystem::temp_directory_path() / ("quillmoor-rate-" + std::to_string(::getpid()) + ".json")),
          store(file) {
        popUps = &app.Root().Add<UserWindow::PopUpManager>();
        app.Step();
    }
    ~RateUsTest() override { std::filesystem::remove(file); }

    // One start of the program on `day`: the controller comes up and its first frames run.
    RateUsController& Launch(LocalDate day) {
        // The previous controller goes first, so only one at a time works on the store and the
        // windows.
        if (controller != nullptr) {
            controller->Destroy();
        }
        Services::RateUsServices hooks;
        hooks.today = [day] { return day; };
        // Records the address even when it reports failure. `hasBrowser` is read at the time of
        // the call, so a test can change it at any point before the click.
        hooks.openUrl = [this](const std::string& url) {
            opened.push_back(url);
            return hasBrowser;
        };
        controller = &app.Root().Add<RateUsController>(store, *popUps, "https://quillmoor.test/", hooks);
        controller->Start();
        // Gives the prompt time to open, so callers can look for it as soon as Launch returns.
        app.StepSeconds(0.6);
        return *controller;
    }
    // The cast yields null for a missing node as well as for one that is no text, so having no
    // prompt simply reads as false.
    bool PromptHead() {
        auto* head = dynamic_cast<Platform::Text*>(app.Root().Find("HeadText"));
        return head != nullptr && head->GetText() == "REVIEW THIS GAME";
    }
    // The time stepped after the click lets the window close before a test looks at what is on
    // top.
    void Answer(const std::string& button) {
        app.ClickNode(button);
        app.StepSeconds(0.6);
    }

    TestSupport::TestApp app;
    GameSettings settings;
    RecordSlot<GameSettings> slot;
    std::filesystem::path file;
    Platform::KeyValueStore store;
    UserWindow::PopUpManager* popUps = nullptr;
    // Null until the first Launch. Code that destroys the controller itself must set this back to
    // null, or the next Launch would destroy it again.
    RateUsController* controller = nullptr;
    std::vector<std::string> opened;
    bool hasBrowser = true;
};

TEST_F(RateUsTest, ThePromptComesOnTheThirdStartWithItsThreeButtonsAndRateOpensTheProjectPage) {
    Launch({2026, 12, 1});
    Launch({2026, 12, 1});
    EXPECT_FALSE(PromptHead()) << "not before the third start";
    Launch({2026, 12, 1});
    ASSERT_TRUE(PromptHead()) << "the third start shows it, even on the first of a month";
    EXPECT_EQ(app.Get<Platform::Text>("InfoText").GetText(),
              "Thanks for playing Quillmoor!\nIf you like this game,\nplease write a review for us.");
    EXPECT_TRUE(app.Has("Later"));
    EXPECT_TRUE(app.Has("No, thanks"));
    Answer("Rate Us");
    EXPECT_EQ(opened, std::vector<std::string>{"https://quillmoor.test/"});
    EXPECT_EQ(popUps->TopWindow(), nullptr);
    EXPECT_EQ(store.GetInt(StoredData::launchKey), 3);
    // The showing is stored as a running day number, which is what lets the next test's gaps be
    // counted across month ends.
    EXPECT_EQ(store.GetInt(StoredData::lastShowedKey), RateUsController::DayNumber({2026, 12, 1}));
}

TEST_F(RateUsTest, RateUsWithoutABrowserSaysSoAndNamesThePage) {
    // Makes the openUrl hook report failure, which is what leads to the notice. The prompt itself
    // still closes.
    hasBrowser = false;
    Launch({2026, 12, 1});
    Launch({2026, 12, 1});
    Launch({2026, 12, 1});
    ASSERT_TRUE(PromptHead());
    Answer("Rate Us");
    EXPECT_EQ(popUps->TopWindow(), nullptr);
    ASSERT_TRUE(popUps->Notice().IsActive()) << "a notice over the windows says it";
    const std::string& said = dynamic_cast<const Platform::Text&>(*popUps->Notice().Find("Text")).GetText();
    EXPECT_NE(said.find(RateUsController::NO_BROWSER), std::string::npos) << said;
    EXPECT_NE(said.find("https://quillmoor.test/"), std::string::npos) << said;
    app.StepSeconds(4);
    EXPECT_FALSE(popUps->Notice().IsActive()) << "and goes after a few seconds";
}

// The gap between showings counts real days, across month and year ends.
TEST_F(RateUsTest, ThePromptWaitsAtLeastTwoRealDaysBetweenShowings) {
    struct Case {
        LocalDate shown;
        LocalDate today;
        bool again;
    };
    const Case cases[] = {
        {{2026, 1, 31}, {2026, 2, 1}, false}, // one day, though the days of the month are 30 apart
        {{2026, 1, 30}, {2026, 2, 1}, true},
        {{2026, 12, 31}, {2027, 1, 1}, false},
        {{2026, 3, 5}, {2026, 4, 5}, true}, // same day of the month, a month later
        {{2026, 3, 5}, {2026, 3, 6}, false},
        {{2026, 3, 5}, {2026, 3, 7}, true},
    };
    for (const auto& c : cases) {
        // A count of 5 and consent of 1 already satisfy the other two conditions, so the gap alone
        // decides. From 30 January to 1 February is two days and shows the prompt, from 31 January
        // only one and does not.
        store.SetInt(StoredData::launchKey, 5);
        store.SetInt(StoredData::lastShowedKey, RateUsController::DayNumber(c.shown));
        store.SetInt(StoredData::userAccessKey, 1);
        Launch(c.today);
        EXPECT_EQ(PromptHead(), c.again) << c.shown.ToString() << " then " << c.today.ToString();
        // An open prompt would still be found in the next case and make its check pass or fail
        // wrongly.
        if (PromptHead()) {
            Answer("Later");
        }
    }
}

TEST_F(RateUsTest, NoThanksStopsThePromptForGoodButTheHelpFormStillOpensWithoutLater) {
    for (int i = 0; i < 3; ++i) {
        Launch({2026, 6, 10});
    }
    ASSERT_TRUE(PromptHead());
    Answer("No, thanks");
    // Reads with a default of 1, so a key that was not written would fail the check instead of
    // passing for a refusal.
    EXPECT_EQ(store.GetInt(StoredData::userAccessKey, 1), 0);
    Launch({2026, 6, 20});
    Launch({2027, 6, 20});
    EXPECT_FALSE(PromptHead());

    // Opens the form on request, past the stored refusal. With false it offers OK and Close in
    // place of the usual buttons.
    controller->PopUpReviewApp(false);
    app.StepSeconds(0.6);
    ASSERT_TRUE(PromptHead());
    EXPECT_TRUE(app.Has("OK"));
    EXPECT_TRUE(app.Has("Close"));
    EXPECT_FALSE(app.Has("Later"));
    Answer("Close");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(popUps->TopWindow(), nullptr);
}

TEST_F(RateUsTest, TheCountersSurviveASaveAndAFreshStore) {
    Launch({2026, 6, 10});
    Launch({2026, 6, 10});
    store.Save();
    // A second store object on the same file sees only what Save wrote, not what the first one
    // holds in memory.
    Platform::KeyValueStore reread(file);
    StoredData data;
    data.Load(reread);
    EXPECT_EQ(data.gameLaunchTimes, 2);
    EXPECT_TRUE(data.userAccessNextShow);
}

// The stored counters at the bounds the prompt keeps them in and one past them: a value past them is
// logged, kept aside and read as its default; at them the prompt works on (a count that cannot grow stays).
TEST_F(RateUsTest, StoredCountersAreReadUpToTheirBoundsAndKeptAsideOnePastThem) {
    const std::string max = std::to_string(INT_MAX);
    const std::string lastDay = std::to_string(StoredData::LAST_DAY);
    struct Case {
        const char* key;
        std::string value;
        bool inRange;
    };
    // INT_MAX is 2147483647, so 2147483648 is one past it. The quoted "3" is a JSON string and is
    // refused for its type, whatever digits it holds.
    const Case cases[] = {
        {StoredData::launchKey, "0", true},
        {StoredData::launchKey, max, true},
        {StoredData::launchKey, "-1", false},
        {StoredData::launchKey, "2147483648", false},
        {StoredData::launchKey, "\"3\"", false},
        {StoredData::lastShowedKey, "0", true},
        {StoredData::lastShowedKey, lastDay, true},
        {StoredData::lastShowedKey, "-1", false},
        {StoredData::lastShowedKey, std::to_string(StoredData::LAST_DAY + 1), false},
        {StoredData::lastShowedKey, "-2147483648", false},
        {StoredData::userAccessKey, "0", true},
        {StoredData::userAccessKey, "1", true},
        {StoredData::userAccessKey, "2", false},
        {StoredData::userAccessKey, "-1", false},
    };
    const LocalDate today{2026, 12, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        // Due by the other two counters: the third start, shown long ago.
        std::string text = R"({"launchCount":2,"lastShowedDay":1,"userAccess":1})";
        // Swaps one member's value in the text, from after its colon up to the next comma or
        // brace. With launchCount and -1 the text starts {"launchCount":-1,"lastShowedDay":1. The
        // names written in the text must match the StoredData keys, or nothing is found to
        // replace.
        const std::string member = "\"" + std::string(c.key) + "\":";
        const auto at = text.find(member) + member.size();
        text.replace(at, text.find_first_of(",}", at) - at, c.value);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the store reads it.
        std::ofstream(file, std::ios::trunc) << text;
        if (controller != nullptr) {
            controller->Destroy();
            controller = nullptr;
        }
        store = Platform::KeyValueStore(file);
        // Has to exist before Launch, since the stored values are read and complained about during
        // the start.
        Platform::LogCapture log;
        RateUsController& prompt = Launch(today);
        EXPECT_EQ(log.Contains("Stored \"" + std::string(c.key) + "\" cannot be read whole"), !c.inRange);
        // The file was written afresh for this case, so copies from earlier cases cannot be
        // counted here.
        EXPECT_EQ(PlayerPrefAPI::CorruptCopies(store, c.key).size(), c.inRange ? 0u : 1u);
        const StoredData& data = prompt.Data();
        if (c.key == std::string(StoredData::launchKey)) {
            // The launch itself adds one: a stored 0 becomes 1, and so does a damaged value read
            // as 0. INT_MAX stays as it is, and it is the only one of these counts that reaches
            // the third start.
            EXPECT_EQ(data.gameLaunchTimes, c.inRange ? (c.value == max ? INT_MAX : 1) : 1);
            EXPECT_EQ(PromptHead(), c.inRange && c.value == max);
        } else if (c.key == std::string(StoredData::lastShowedKey)) {
            // The default (never shown) and any showing two days back let it come.
            EXPECT_EQ(PromptHead(), true);
        } else {
            EXPECT_EQ(PromptHead(), !c.inRange || c.value == "1") << "a damaged flag reads as its default (ask)";
        }
        if (PromptHead()) {
            Answer("Later");
        }
    }
}

} // namespace
