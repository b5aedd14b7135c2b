/*
 * Runs the win celebration headless by stepping it one frame at a time. A figure is a DancerData:
 * closed tracks with points in fractions of the area, each with a card count and a lap time.
 * DanceManager plays one figure through waking, flying to the tracks, circling and scattering,
 * then calls the end action. DanceIniter sits above it, choosing the next figure from the counter
 * kept in GameSettings. Show drives a bare manager and Layer drives the initer, so a failure can
 * be placed at one level or the other.
 */
#include "celebration/DanceFigures.h"
#include "celebration/DanceIniter.h"
#include "celebration/DanceManager.h"
#include "platform/ContractError.h"
#include "platform/Logger.h"
#include "platform/Random.h"
#include "settings/records/GameSettings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace Dance;
using Platform::Vec2;

// Deliberately not square in effect: a fraction is scaled by 1400 across and 1000 up, so the track
// point (0.2, 0.2) lies at (280, 200).
constexpr Vec2 AREA{1400, 1000};
constexpr float FRAME = 1.0f / 60.0f;

// Projects p onto the line through a and b and clamps the result to the segment, so beyond an end
// the distance is to that end. A segment of zero length would divide by zero; t stays 0 there and
// the distance to a is returned.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    float t = length2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return Platform::Distance(p, a + ab * t);
}

// Distance, in area pixels, from p to the closed track.
float DistanceToTrack(const std::vector<Vec2>& track, Vec2 p) {
    float best = 1e9f;
    for (std::size_t i = 0; i < track.size(); ++i) {
        // The modulo joins the last point back to the first; without it cards on the closing side
        // would look far off their track.
        best = std::min(best, SegmentDistance(p, Mul(track[i], AREA), Mul(track[(i + 1) % track.size()], AREA)));
    }
    return best;
}

// One show in an area of AREA, its cards starting on four slots along the bottom.
struct Show {
    // The end action captures this, so a Show must stay where it was constructed and not be moved
    // or copied.
    explicit Show(DancerData data, CardPlayInGameType mode = CardPlayInGameType::One) {
        manager = &root.Add<DanceManager>(nullptr, random);
        manager->SetAnchor({0, 0});
        manager->SetSizeDelta(AREA);
        manager->Init({Vec2{100, 80}, Vec2{300, 80}, Vec2{500, 80}, Vec2{700, 80}}, {70, 100}, std::move(data),
                      mode);
        manager->Run([this] { ++ended; });
    }
    void Tick(float seconds) {
        // Rounds up to whole frames. The small tolerance keeps float rounding in the sum from
        // adding a frame when seconds is already a whole number of them, as in Tick(FRAME), which
        // steps once.
        for (float t = 0; t < seconds - 1e-6f; t += FRAME) {
            manager->Step(FRAME);
        }
    }
    // Runs `check` after every frame of the next `seconds`.
    template <class F> void TickChecking(float seconds, F check) {
        for (float t = 0; t < seconds - 1e-6f; t += FRAME) {
            manager->Step(FRAME);
            check();
        }
    }

    Platform::Random random{5};
    Platform::Node root;
    DanceManager* manager = nullptr;
    int ended = 0;
};

// One square track with corners at 0.2 and 0.8. Each side is 0.6 long in fractions, so each takes
// a quarter of the track.
DancerData Square(int cards, float lap) {
    DancerData data;
    data.Add({{0.2f, 0.2f}, {0.8f, 0.2f}, {0.8f, 0.8f}, {0.2f, 0.8f}}, cards, lap);
    return data;
}

TEST(DanceFigures, EveryFigureRunsAllFiftyTwoCardsOnValidTracksAndEveryPointSetIsUsed) {
    std::set<PointSet> used;
    for (int figure = 0; figure < FIGURE_COUNT; ++figure) {
        DancerData data = BuildFigure(figure);
        ASSERT_GT(data.Count(), 0) << "figure " << figure;
        EXPECT_TRUE(data.Init()) << "figure " << figure;
        EXPECT_EQ(data.TotalCards(), DanceManager::CARD_COUNT) << "figure " << figure;
        for (const TrackEntry& entry : FigureTracks(figure)) {
            used.insert(entry.set);
        }
    }
    // Together with the loop above this catches a point set that no figure refers to.
    EXPECT_EQ(used.size(), POINT_SET_COUNT);
    for (std::size_t set = 0; set < POINT_SET_COUNT; ++set) {
        const auto& points = AnimationSettings::Instance().sets[set];
        ASSERT_GE(points.size(), 2u) << "set " << set;
        for (Vec2 p : points) {
            EXPECT_TRUE(p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1) << "set " << set << " " << p.x << "," << p.y;
        }
    }
    // An index outside the figures yields an empty figure and does not throw.
    EXPECT_TRUE(BuildFigure(FIGURE_COUNT).track.empty());
    EXPECT_TRUE(BuildFigure(-1).track.empty());
}

TEST(DanceFigures, AtEveryMomentOfEveryFigureEachCardLiesOnItsOwnTrack) {
    for (int figure = 0; figure < FIGURE_COUNT; ++figure) {
        DancerData data = BuildFigure(figure);
        // Tracks and counts are copied first because data is moved into the Show below.
        const auto tracks = data.track;
        const auto counts = data.cardCount;
        Show show(std::move(data));
        // The extra frame carries the show over the end of the flight, so that circling has begun
        // when it is asserted.
        show.Tick(DanceManager::WAKE_UP_DECK_TIME + DanceManager::START_FLY_TIME + FRAME);
        ASSERT_TRUE(show.manager->IsCircling()) << "figure " << figure;
        int frames = 0;
        // Stops 0.1 s short of the automatic stop, because scattering cards leave their tracks and
        // would fail the distance check.
        show.TickChecking(DanceManager::autoStopTime - 0.1f, [&] {
            // Looks at one frame in 20, three times per second of show, to limit the work of
            // measuring 52 cards against their tracks.
            if (++frames % 20 != 0) {
                return;
            }
            // Cards are numbered track after track: with counts of 26 and 26, card 26 is the first
            // on the second track. The counter therefore runs on across the outer loop.
            int card = 0;
            for (std::size_t k = 0; k < tracks.size(); ++k) {
                for (int j = 0; j < counts[k]; ++j, ++card) {
                    ASSERT_LT(DistanceToTrack(tracks[k], show.manager->CardPosition(card)), 0.5f)
                        << "figure " << figure << " card " << card << " at frame " << frames;
                }
            }
        });
    }
}

TEST(DanceManager, WakesCirclesAndScattersOffTheAreaThenEndsOnce) {
    Show show(Square(52, 8));
    EXPECT_TRUE(show.manager->IsWaking());
    // The first card waits on the first slot and the last card on the fourth, before any step has
    // been taken.
    EXPECT_EQ(show.manager->CardPosition(0), (Vec2{100, 80}));
    EXPECT_EQ(show.manager->CardPosition(51), (Vec2{700, 80}));
    show.Tick(2.6f + FRAME);
    ASSERT_TRUE(show.manager->IsCircling());
    // Every card has flown to the start of the track.
    for (int i = 0; i < 52; ++i) {
        EXPECT_LT(Platform::Distance(show.manager->CardPosition(i), Mul(Vec2{0.2f, 0.2f}, AREA)), 30.0f) << i;
    }
    // Nobody calls Scatter here: the circling has to run out and turn into scattering by itself
    // within these 20 s.
    show.Tick(20.0f);
    ASSERT_TRUE(show.manager->IsScattering());
    EXPECT_EQ(show.ended, 0);
    show.Tick(0.5f + 2 * FRAME);
    EXPECT_EQ(show.ended, 1);
    EXPECT_FALSE(show.manager->IsAnimate());
    EXPECT_FALSE(show.manager->CardObj(0).IsActive());
    // Stepping on after the end must not call the end action a second time.
    show.Tick(1);
    EXPECT_EQ(show.ended, 1);
}

TEST(DanceManager, AScatterAtSecondFiveSendsEachCardOutTowardsItsOwnSideAndEndsWithinHalfASecond) {
    Show show(Square(52, 8));
    show.Tick(5);
    std::array<Vec2, 52> before{};
    for (int i = 0; i < 52; ++i) {
        // The start positions are kept because the side a card should leave by depends on where it
        // was when the scatter began.
        before[static_cast<std::size_t>(i)] = show.manager->CardPosition(i);
    }
    show.manager->Scatter();
    // Two frames short of half a second: the cards must already be outside while the show has not
    // yet ended.
    show.Tick(0.5f - 2 * FRAME);
    EXPECT_EQ(show.ended, 0);
    for (int i = 0; i < 52; ++i) {
        const Vec2 from = before[static_cast<std::size_t>(i)];
        const Vec2 now = show.manager->CardPosition(i);
        const bool outside = now.x <= 0 || now.x >= AREA.x || now.y <= 0 || now.y >= AREA.y;
        EXPECT_TRUE(outside) << i;
        // Towards its own side: a card in the right half never ends left of the area, and so on.
        EXPECT_TRUE(from.x <= AREA.x / 2 || now.x >= 0) << i;
        EXPECT_TRUE(from.x > AREA.x / 2 || now.x <= AREA.x) << i;
        EXPECT_TRUE(from.y <= AREA.y / 2 || now.y >= 0) << i;
        EXPECT_TRUE(from.y > AREA.y / 2 || now.y <= AREA.y) << i;
    }
    // Three more frames pass the half-second mark, where the end action is due.
    show.Tick(3 * FRAME);
    EXPECT_EQ(show.ended, 1);
    show.manager->Scatter();
    show.Tick(1);
    EXPECT_EQ(show.ended, 1) << "a scatter after the end starts nothing";
}

TEST(DanceManager, TheTrainGrowsFromTheStartDuringTheFirstLap) {
    // 26 cards, a 13 s lap: halfway round the first lap half of them run.
    DancerData data = Square(26, 13);
    // The second track brings the figure to 52 cards. The counts below look at cards 0 to 25,
    // which belong to the square.
    data.Add({{0.1f, 0.9f}, {0.9f, 0.9f}}, 26, 13);
    Show show(std::move(data));
    show.Tick(2.6f + FRAME);
    ASSERT_TRUE(show.manager->IsCircling());
    // Cards leave the start 13 / 26 = 0.5 s apart, so 6.5 s is enough for 13 of them. One pixel of
    // distance separates a card on its way from one still waiting.
    show.Tick(6.5f);
    const Vec2 start = Mul(Vec2{0.2f, 0.2f}, AREA);
    int running = 0;
    for (int i = 0; i < 26; ++i) {
        running += Platform::Distance(show.manager->CardPosition(i), start) > 1.0f ? 1 : 0;
    }
    EXPECT_EQ(running, 13);
    // That makes 13.5 s of circling, past the 12.5 s at which the 26th card sets off.
    show.Tick(7);
    running = 0;
    for (int i = 0; i < 26; ++i) {
        running += Platform::Distance(show.manager->CardPosition(i), start) > 1.0f ? 1 : 0;
    }
    EXPECT_EQ(running, 26) << "after the first lap the whole train runs";
}

TEST(DanceManager, TheSuitModeGivesTheSlotsTheirSuitsAceToKing) {
    struct Case {
        CardPlayInGameType mode;
        std::array<int, 4> suitCards; // diamonds, hearts, clubs, spades
    };
    const Case cases[] = {{CardPlayInGameType::One, {0, 0, 0, 52}},
                          {CardPlayInGameType::Two, {13, 0, 0, 39}},
                          {CardPlayInGameType::Four, {13, 13, 13, 13}}};
    for (const Case& c : cases) {
        Show show(Square(52, 8), c.mode);
        std::array<int, 4> counted{};
        for (int i = 0; i < 52; ++i) {
            // CardSuit is used directly as an index, so its values must follow the order given for
            // suitCards.
            ++counted[static_cast<std::size_t>(show.manager->CardSuit(i))];
            // Ranks repeat every 13 cards whatever the mode: card 0 is 1, card 12 is 13 and card
            // 13 is 1 again.
            EXPECT_EQ(show.manager->CardRank(i), i % 13 + 1);
        }
        EXPECT_EQ(counted, c.suitCards) << static_cast<int>(c.mode);
    }
}

TEST(DanceManager, RunBeforeInitIsAContractError) {
    Platform::Random random(1);
    DanceManager manager(nullptr, random);
    try {
        manager.Run([] {});
        FAIL() << "no error";
    } catch (const Platform::ContractError& e) {
        // The text is compared exactly, so rewording the message in the manager breaks this test.
        EXPECT_STREQ(e.what(), "Dance animation isn't inited!");
    }
}

TEST(DancerData, FindsPointsAlongTheClosedTrackAndNeverFallsBackToTheOrigin) {
    DancerData data = Square(4, 4);
    ASSERT_TRUE(data.Init());
    struct Case {
        float t;
        Vec2 expected;
    };
    // t is the fraction of a lap. The value 0.875 lies halfway along the fourth side, from (0.2,
    // 0.8) to (0.2, 0.2), which gives (0.2, 0.5). From 1 on the start point is returned and the
    // lap does not wrap: 1.5 gives (0.2, 0.2), not the corner at 0.5.
    const Case cases[] = {{0, {0.2f, 0.2f}},      {0.25f, {0.8f, 0.2f}},   {0.5f, {0.8f, 0.8f}},
                          {0.875f, {0.2f, 0.5f}}, {1.0f, {0.2f, 0.2f}},    {1.0001f, {0.2f, 0.2f}},
                          {1.5f, {0.2f, 0.2f}}};
    for (const Case& c : cases) {
        const Vec2 p = data.PositionAt(0, c.t);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.t;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.t;
    }
}

TEST(DancerData, AFigureWithATrackWithoutLengthCardsOrLapTimeFailsItsCheck) {
    struct Case {
        std::vector<Vec2> points;
        int cards;
        float lap;
        bool valid;
    };
    const Case cases[] = {{{{0.3f, 0.3f}, {0.7f, 0.3f}}, 13, 4, true},
                          {{{0.5f, 0.5f}, {0.5f, 0.5f}}, 13, 4, false},
                          {{{0.3f, 0.3f}, {0.7f, 0.3f}}, 0, 4, false},
                          {{{0.3f, 0.3f}, {0.7f, 0.3f}}, 13, 0, false}};
    for (const Case& c : cases) {
        // The track under test is added behind a valid one, so a check that stopped at the first
        // track would accept the bad cases.
        DancerData data = Square(39, 8);
        data.Add(c.points, c.cards, c.lap);
        EXPECT_EQ(data.Init(), c.valid) << c.cards << " cards, " << c.lap << " s";
    }
    EXPECT_TRUE(DancerData{}.Init()) << "a figure without tracks passes the check";
}

// The layer with its counter, over eight plain slots.
struct Layer {
    explicit Layer(int total = GameSettings::AUTHORED_DANCE_TOTAL) {
        settings.danceTotalCounter = total;
        root.SetSizeDelta({1920, 1080});
        initer = &root.Add<DanceIniter>(settings, nullptr, random, [this] { ++saves; });
        for (auto*& slot : slots) {
            slot = &root.Add<Platform::Node>("slot");
        }
    }
    // Shows the next figure, returns it and ends the show.
    int Next() {
        // Show moves the stored counter on, and Stop ends the show without running the end action,
        // so ended stays at 0 however often this is called.
        initer->Show(slots, [this] { ++ended; });
        const int figure = initer->LastFigure();
        initer->Stop();
        return figure;
    }

    // Members are destroyed in reverse order, so root and the initer added to it go before
    // settings, which the initer updates. Keep settings above root.
    GameSettings settings;
    Platform::Random random{3};
    Platform::Node root;
    DanceIniter* initer = nullptr;
    std::array<Platform::Node*, 8> slots{};
    int ended = 0;
    int saves = 0;
};

TEST(DanceIniter, EachShowTakesTheNextFigureAndTheStoredCounterWraps) {
    Layer layer;
    std::vector<int> shown;
    for (int i = 0; i < 33; ++i) {
        shown.push_back(layer.Next());
    }
    for (int i = 0; i < 33; ++i) {
        EXPECT_EQ(shown[static_cast<std::size_t>(i)], i % 31) << i;
    }
    // 33 shows over 31 figures leave the counter at 33 - 31 = 2.
    EXPECT_EQ(layer.settings.danceCurrentCounter, 2);
    EXPECT_EQ(layer.saves, 33) << "the counter is stored after each move";
    EXPECT_EQ(layer.ended, 0) << "stopping a show runs no end action";

    Layer five(5);
    std::vector<int> cycle;
    for (int i = 0; i < 7; ++i) {
        cycle.push_back(five.Next());
    }
    EXPECT_EQ(cycle, (std::vector<int>{0, 1, 2, 3, 4, 0, 1}));

    Layer stale;
    // 99 is beyond the total, so the figure 0 is shown and the counter moves to 1.
    stale.settings.danceCurrentCounter = 99;
    EXPECT_EQ(stale.Next(), 0) << "a stored counter out of range starts again at the first figure";
    EXPECT_EQ(stale.settings.danceCurrentCounter, 1);
}

TEST(DanceIniter, AFigureThatFailsItsCheckIsLoggedAndTheNextOneShown) {
    std::vector<std::string> errors;
    // The listener writes into the local vector errors, so it has to be removed again before this
    // test returns.
    const int listener = Platform::GetLogger().AddListener([&](Platform::LogLevel level, std::string_view text) {
        if (level == Platform::LogLevel::Error) {
            errors.emplace_back(text);
        }
    });
    Layer layer;
    layer.initer->SetFigureSource([](int index) {
        DancerData data = BuildFigure(index);
        if (index == 1) {
            // Two equal points make a track without length, which fails the check in Init.
            data.track[0] = {{0.5f, 0.5f}, {0.5f, 0.5f}};
        }
        return data;
    });
    layer.settings.danceCurrentCounter = 1;
    layer.initer->Show(layer.slots, [&] { ++layer.ended; });
    EXPECT_EQ(layer.initer->LastFigure(), 2);
    EXPECT_TRUE(layer.initer->IsShowing());
    // The counter moved past both the rejected figure 1 and the shown figure 2.
    EXPECT_EQ(layer.settings.danceCurrentCounter, 3);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("figure 1"), std::string::npos) << errors[0];
    layer.initer->Stop();

    // Nothing can be shown: the game goes on at once instead of standing still.
    layer.initer->SetFigureSource([](int) { return DancerData{}; });
    // An empty DancerData passes Init, as tested above, yet has nothing to show. The end action
    // must then run inside Show itself, as no frame is stepped before the checks.
    layer.initer->Show(layer.slots, [&] { ++layer.ended; });
    EXPECT_FALSE(layer.initer->IsShowing());
    EXPECT_EQ(layer.ended, 1);
    Platform::GetLogger().RemoveListener(listener);
}

TEST(DanceIniter, HideScattersAndTheEndActionRunsOnceWhenTheCardsAreGone) {
    Layer layer;
    layer.initer->Show(layer.slots, [&] { ++layer.ended; });
    ASSERT_TRUE(layer.initer->IsShowing());
    EXPECT_TRUE(layer.initer->IsActive());
    // 300 frames are 5 s, enough to be past waking and flying before Hide is called.
    for (int i = 0; i < 300; ++i) {
        layer.initer->Manager().Step(FRAME);
    }
    layer.initer->Hide();
    EXPECT_TRUE(layer.initer->Manager().IsScattering());
    // 40 frames are about 0.67 s, longer than the half second a scatter takes.
    for (int i = 0; i < 40; ++i) {
        layer.initer->Manager().Step(FRAME);
    }
    EXPECT_EQ(layer.ended, 1);
    EXPECT_FALSE(layer.initer->IsActive()) << "the dim over the table goes with the cards";
}

} // namespace
