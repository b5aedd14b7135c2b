/*
 * Checks random numbers, calendar dates, smoothed motion, sound playback and the filter on links.
 * The tests share no fixture. Two of the sound tests choose SDL's driver through an environment
 * variable, which must be set before the player is built and is cleared after it is gone. The
 * queue test instead moves the player's clock by hand with Advance, so its times are exact.
 */
#include "platform/Audio.h"
#include "platform/LocalDate.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/System.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>

using namespace Platform;

TEST(Random, ASeedReplaysAndRangesReachBothEnds) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        int x = a.UniformInt(0, 9);
        EXPECT_EQ(x, b.UniformInt(0, 9));
        // The third generator draws on every pass to stay in step. One difference in 100 draws is
        // enough, since single draws may agree by chance.
        differs |= x != c.UniformInt(0, 9);
    }
    EXPECT_TRUE(differs);

    Random r(7);
    std::set<int> inclusive, exclusive;
    // With this many draws a missing value would mean a wrong range, not bad luck, and the fixed
    // seed makes each run the same.
    for (int i = 0; i < 2000; ++i) {
        inclusive.insert(r.UniformInt(-2, 2));
        // UniformInt includes both bounds, Range leaves out the upper one, so 4 must never appear.
        exclusive.insert(r.Range(0, 4));
        float f = r.UniformFloat(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
        double v = r.Value();
        EXPECT_GE(v, 0.0);
        EXPECT_LT(v, 1.0);
    }
    EXPECT_EQ(inclusive, (std::set<int>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(r.UniformInt(5, 5), 5);
    // A range with equal bounds is empty when the upper one is left out, yet the bound itself
    // comes back.
    EXPECT_EQ(r.Range(3, 3), 3);
    EXPECT_EQ(r.UniformInt(INT32_MIN, INT32_MIN), INT32_MIN);
}

TEST(LocalDate, ParsesOnlyRealDays) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The year 2000 is a leap year because 400 divides it; 1900 is not, as 100 divides it and 400
    // does not. Months and days need two digits, and nothing may follow them.
    for (Case c : {Case{"2024-02-29", true}, Case{"2023-02-29", false}, Case{"2000-02-29", true},
                   Case{"1900-02-29", false}, Case{"2024-13-01", false}, Case{"2024-04-31", false},
                   Case{"2024-4-1", false}, Case{"2024-04-01x", false}, Case{"abcd-ef-gh", false},
                   Case{"2024-12-31", true}}) {
        EXPECT_EQ(LocalDate::Parse(c.text).has_value(), c.valid) << c.text;
    }
    EXPECT_EQ(LocalDate::Parse("2024-03-05")->ToString(), "2024-03-05");
    EXPECT_EQ(LocalDate::Parse("2024-03-05")->DayOfWeek(), 2); // a Tuesday
    LocalClock clock;
    // Fixes the date, so the result does not depend on the machine's clock.
    clock.SetToday(LocalDate{2025, 7, 14});
    EXPECT_EQ(clock.Today(), (LocalDate{2025, 7, 14}));
}

TEST(Smoothing, SmoothDampArrivesWithoutOvershootAndLerpIsLinear) {
    // SmoothDamp updates the velocity and reads it again on the next call, so the same variable
    // must be passed throughout a movement.
    Vec2 position{0, 0}, velocity{0, 0};
    const Vec2 target{100, -50};
    float lastDistance = Distance(position, target);
    // 120 frames of 1/60 s make 2 s, ten times the smoothing time.
    for (int i = 0; i < 120; ++i) {
        position = SmoothDamp(position, target, velocity, 0.2f, 1.0f / 60.0f);
        EXPECT_LE(position.x, target.x);
        EXPECT_GE(position.y, target.y);
        float d = Distance(position, target);
        // The small slack allows for float rounding close to the target.
        EXPECT_LE(d, lastDistance + 1e-4f);
        lastDistance = d;
    }
    EXPECT_LT(lastDistance, 0.1f);
    // After about the smoothing time it is most of the way there.
    Vec2 p{0, 0}, v{0, 0};
    // Twelve frames of 1/60 s are 0.2 s, one smoothing time.
    for (int i = 0; i < 12; ++i) {
        p = SmoothDamp(p, {100, 0}, v, 0.2f, 1.0f / 60.0f);
    }
    EXPECT_GT(p.x, 40);
    EXPECT_LT(p.x, 80);
    EXPECT_EQ(Lerp(Vec2{0, 10}, Vec2{10, 20}, 0.25f), (Vec2{2.5f, 12.5f}));
    // The factor 2 is clamped to 1, so the result stops at the end point.
    EXPECT_EQ(LerpClamped(Vec2{0, 0}, Vec2{10, 10}, 2.0f), (Vec2{10, 10}));
}

TEST(Audio, WithoutADeviceEveryCallIsASilentNoOp) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner block destroys the player before the variable is cleared.
        AudioPlayer player;
        EXPECT_FALSE(player.HasDevice());
        auto clip = std::make_shared<AudioClip>(22050, std::vector<std::int16_t>(2205, 1000));
        player.Play(clip);
        player.SetVolume(0.5f);
        EXPECT_FALSE(player.IsPlaying());
        player.Stop();
        // The call is counted and the clip remembered even though nothing can sound.
        EXPECT_EQ(player.PlayCount(), 1u);
        EXPECT_EQ(player.LastClip(), clip.get());
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(Audio, ANewClipCutsThePreviousOneOnTheDummyDevice) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        AudioPlayer player;
        ASSERT_TRUE(player.HasDevice());
        // 88200 samples at 44100 a second last 2 s, long enough to be still playing when the next
        // clip cuts in.
        auto longClip = std::make_shared<AudioClip>(44100, std::vector<std::int16_t>(44100 * 2, 500));
        auto shortClip = std::make_shared<AudioClip>(8000, std::vector<std::int16_t>(800, -500));
        EXPECT_DOUBLE_EQ(longClip->Seconds(), 2.0);
        player.Play(longClip);
        EXPECT_TRUE(player.IsPlaying());
        player.Play(shortClip);
        EXPECT_EQ(player.LastClip(), shortClip.get());
        EXPECT_TRUE(player.IsPlaying());
        player.Stop();
        EXPECT_FALSE(player.IsPlaying());
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

TEST(Audio, QueuedClipsEachStartWhenTheOneBeforeHasEndedAndAPlayCutsAndDropsThem) {
    AudioPlayer player(false);
    // 1000 samples at 1000 a second last 1 s; the next clip, with 500, lasts 0.5 s.
    auto second = std::make_shared<AudioClip>(1000, std::vector<std::int16_t>(1000, 1));
    auto half = std::make_shared<AudioClip>(1000, std::vector<std::int16_t>(500, 1));
    // Advance takes the time itself, not a step: the clock now stands at 10 s.
    player.Advance(10);
    player.Queue(second);
    player.Queue(half);
    player.Queue(second);
    ASSERT_EQ(player.History().size(), 1u) << "nothing sounded: the first starts at once";
    EXPECT_EQ(player.QueuedCount(), 2u);
    player.Advance(10.9);
    EXPECT_EQ(player.History().size(), 1u);
    // The first clip ran from 10 to 11, and a clip whose end is exactly now counts as ended.
    player.Advance(11.0);
    ASSERT_EQ(player.History().size(), 2u);
    EXPECT_DOUBLE_EQ(player.History()[1].start, 11.0);
    EXPECT_EQ(player.History()[1].clipId, half->Id());
    // The second clip runs from 11.0 to 11.5, so the Play below falls in the middle of it.
    player.Advance(11.2);
    auto cutter = std::make_shared<AudioClip>(1000, std::vector<std::int16_t>(100, 1));
    player.Play(cutter);
    EXPECT_EQ(player.QueuedCount(), 0u) << "a played sound drops what waited";
    ASSERT_EQ(player.History().size(), 3u);
    // Only the clip that was interrupted is marked as cut; the first had run to its end.
    EXPECT_FALSE(player.History()[0].cut);
    EXPECT_TRUE(player.History()[1].cut);
    EXPECT_FALSE(player.History()[2].cut);
    // The 0.1 s clip is long over and the queue was emptied, so no new entry appears.
    player.Advance(20);
    EXPECT_EQ(player.History().size(), 3u);
    player.Queue(half);
    EXPECT_EQ(player.History().size(), 4u) << "after silence a queued sound starts at once";
}

TEST(OpenUrl, OnlyWebAndMailLinksAreOpened) {
    EXPECT_TRUE(IsOpenableUrl("https://example.org/store?id=1"));
    EXPECT_TRUE(IsOpenableUrl("mailto:someone@example.org"));
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "https://a\nb", ""}) {
        // The link with a line break is refused although its scheme is allowed.
        EXPECT_FALSE(IsOpenableUrl(bad)) << bad;
        // OpenUrl must refuse these by itself, without relying on the caller to ask first.
        EXPECT_FALSE(OpenUrl(bad)) << bad;
    }
}
