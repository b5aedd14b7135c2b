/*
 * Drives the ad classes, the social reports and the share component with small recording doubles
 * in place of a real network, clipboard or screen. The ad and social tests build their objects
 * directly and read the outcome from the doubles or from a log capture, which has to exist before
 * the calls it should see. The share tests run inside a TestApp because a screenshot share is
 * spread over frames: it removes the old file, waits, then calls the hooks that ShareTest fills
 * in.
 */
#include "platform/Logger.h"
#include "services/AdsServices.h"
#include "services/NativeShare.h"
#include "services/SocialLogic.h"
#include "support/TestApp.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Services;

namespace {

// A network whose interstitial has loaded, to see the script show it and ask for the next.
class LoadedNetwork : public NoAdsNetwork {
public:
    // Records the unit without loading anything, so a test can compare which units were asked for
    // and in what order.
    void RequestInterstitial(const std::string& unit) override { requests.push_back(unit); }
    bool IsInterstitialLoaded() const override { return true; }
    void ShowInterstitial() override { ++shown; }
    std::vector<std::string> requests;
    int shown = 0;
};

// Ready for the rewarded placement alone, and only after a test sets `ready`. Show notes the
// placement and reports success inside the call, so no frames need to pass.
class CountingVideo : public IVideoAdsService {
public:
    bool IsReady(const std::string& placement) const override { return ready && placement == "rewardedVideo"; }
    void Show(const std::string& placement, std::function<void(bool)> onResult) override {
        shows.push_back(placement);
        if (onResult) {
            onResult(true);
        }
    }
    bool ready = false;
    std::vector<std::string> shows;
};

TEST(AdsServicesTest, TheDesktopAdsAnswerNoAdAndTheCallersPathsShowNothing) {
    Platform::LogCapture log;
    NoVideoAds none;
    AdsManager ads(none);
    EXPECT_FALSE(ads.CheckShowVideo());
    // These two calls have no expectation of their own; they pass by returning normally when no ad
    // is ready.
    ads.ShowRewardVideo();
    ads.ShowInterstitial();

    NoAdsNetwork network;
    GoogleMobileAdsScript script(network, true);
    EXPECT_TRUE(network.HasBanner()) << "the start requests the banner";
    EXPECT_TRUE(network.BannerVisible());
    EXPECT_FALSE(script.IsSpaceUI()) << "an ad that never loads takes no room";
    script.ShowInterstitial();
    EXPECT_TRUE(log.Contains("Interstitial is not ready yet"));
    script.VisbileBanner(false);
    EXPECT_FALSE(network.BannerVisible());
}

TEST(AdsServicesTest, AReadyAdIsShownOnlyThroughItsPlacementAndALoadedInterstitialIsReplaced) {
    CountingVideo video;
    AdsManager ads(video);
    ads.ShowRewardVideo();
    // The manager has to ask IsReady before Show: the double would record a show even while it
    // isn't ready.
    EXPECT_TRUE(video.shows.empty());
    video.ready = true;
    EXPECT_TRUE(ads.CheckShowVideo());
    ads.ShowRewardVideo();
    ads.ShowInterstitial(); // the "video" placement is not ready
    EXPECT_EQ(video.shows, std::vector<std::string>{"rewardedVideo"});

    LoadedNetwork network;
    GoogleMobileAdsScript script(network, false);
    script.interstitialAdUnit = "unit-7";
    script.ShowInterstitial();
    EXPECT_EQ(network.shown, 1);
    // The first request comes from the constructor, before the test changes the unit, and so
    // carries the built-in id. The second follows the show and reads the field afresh, which gives
    // "unit-7".
    EXPECT_EQ(network.requests, (std::vector<std::string>{GoogleMobileAdsScript::INTERSTITIAL_ID, "unit-7"}));
}

TEST(SocialLogicTest, ReportsGoToTheDebugLogOnlyAndTheBoardsFollowTheGameTypeOrder) {
    Platform::LogCapture log;
    NoGamesService none;
    SocialLogic social(none);
    social.Set();
    social.ReportAchievement(GPGSIds::achievement_expert);
    social.ReportLeaderboard(SocialLogic::leaderboard_best_score[0], 1200);
    EXPECT_TRUE(log.Contains("achievement_expert"));
    EXPECT_TRUE(log.Contains("leaderboard_best_score_standard_draw_1 1200"));
    // The position in this array picks the board, so a reordering would send scores to the wrong
    // one. Entries 0, 2 and 5 are checked as samples of the order.
    EXPECT_EQ(SocialLogic::leaderboard_best_score[2], "leaderboard_best_score_vegas_draw_1");
    EXPECT_EQ(SocialLogic::leaderboard_best_score[5], "leaderboard_best_score_cumulative_draw_3");
}

// Gives each test process its own folder for the picture, and records what the component passes to
// its hooks.
class ShareTest : public ::testing::Test {
protected:
    ShareTest() : folder(std::filesystem::temp_directory_path() / ("quillmoor-share-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(folder);
    }
    ~ShareTest() override { std::filesystem::remove_all(folder); }

    // Adds a new component on each call, so a test can hold a working one and a failing one side
    // by side. The flags choose what the hooks report back, not whether they are called.
    NativeShare& Make(bool saves = true, bool clipboardWorks = true) {
        ShareServices hooks;
        hooks.setClipboard = [this, clipboardWorks](const std::string& text) {
            // The text is recorded even when the hook then reports failure.
            clipboard = text;
            return clipboardWorks;
        };
        hooks.saveScreenshot = [this, saves](const std::string& path) {
            if (saves) {
                // A real file is written because the test checks for it on disk; its content
                // doesn't matter.
                std::ofstream(path) << "png";
                ++saved;
            }
            return saves;
        };
        hooks.notice = [this](const std::string& text) { notices.push_back(text); };
        return app.Root().Add<NativeShare>(folder, hooks);
    }

    TestSupport::TestApp app{320, 180};
    std::filesystem::path folder;
    std::string clipboard;
    int saved = 0;
    std::vector<std::string> notices;
};

TEST_F(ShareTest, ATextShareGoesToTheClipboardAndSaysWhetherItCould) {
    auto& share = Make();
    EXPECT_TRUE(share.ShareText("Try to beat my score points!\nhttps://quillmoor.test/"));
    EXPECT_EQ(clipboard, "Try to beat my score points!\nhttps://quillmoor.test/");
    auto& broken = Make(true, false);
    EXPECT_FALSE(broken.ShareText("x"));
}

TEST_F(ShareTest, AScreenshotShareReplacesTheOldFileAfterAQuarterSecondAndCopiesItsPath) {
    auto& share = Make();
    const auto path = folder / "screenshot.png";
    std::ofstream(path) << "old";
    share.ShareScreenshotWithText("look");
    app.Step();
    EXPECT_FALSE(std::filesystem::exists(path)) << "the old picture goes at once";
    // One frame plus 0.15 s is still short of 0.25 s; the next 0.2 s brings the total past it.
    app.StepSeconds(0.15);
    EXPECT_EQ(saved, 0) << "not before the quarter second";
    app.StepSeconds(0.2);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(clipboard, "look\n" + path.string());
    EXPECT_EQ(notices, std::vector<std::string>{"Screenshot saved, its path copied"});
}

TEST_F(ShareTest, AScreenshotThatCannotBeSavedSaysSoAndCopiesNothing) {
    Platform::LogCapture log;
    auto& share = Make(false);
    share.ShareScreenshotWithText("look");
    app.StepSeconds(0.5);
    // The path is copied only after a successful save, so a failed one leaves the clipboard as it
    // was.
    EXPECT_TRUE(clipboard.empty());
    EXPECT_EQ(notices, std::vector<std::string>{"Could not save the screenshot"});
    EXPECT_TRUE(log.Contains("could not save"));
}

} // namespace
