/*
 * Checks the top players panel and the fan-out that lets several panels share one request, without
 * a network. HeldSource keeps the callback of a request until the test calls Answer, so the
 * loading state, late replies and replies for a destroyed panel can each be brought about on
 * purpose. A reply is a list of records or nullopt when there is no network, and the panel turns
 * it into rows, a message or an empty table.
 */
#include "challenge/screen/CalendarLayoutView.h"
#include "challenge/screen/TopPlayersFanOut.h"
#include "challenge/screen/TournamentManager.h"
#include "platform/Text.h"
#include "settings/records/GameSettings.h"
#include "windows/ui/Palette.h"

#include <gtest/gtest.h>

using namespace Calendar;

namespace {

// Answers when told to, counting the requests.
class HeldSource : public ITopPlayersSource {
public:
    // Keeps one callback: a second request before an answer replaces the first, so a test that
    // needs the older one must take it out of pending first.
    void RequestTopPlayers(Date, int suits, std::function<void(TopPlayersReply)> done) override {
        ++requests;
        lastSuits = suits;
        pending = std::move(done);
    }
    void Answer(TopPlayersReply reply) {
        // The callback is moved out before it runs, so a new request made from inside it is stored
        // and not wiped afterwards. Without a pending request the call throws
        // std::bad_function_call.
        auto done = std::move(pending);
        pending = nullptr;
        done(std::move(reply));
    }
    int requests = 0;
    int lastSuits = 0;
    std::function<void(TopPlayersReply)> pending;
};

std::vector<TopPlayerRecord> Records(int count) {
    std::vector<TopPlayerRecord> records;
    for (int i = 1; i <= count; ++i) {
        // Scores fall with the position: Records(3) gives 3234, 2234 and 1234. The second record
        // is marked as this device's own.
        records.push_back({i, "Player" + std::to_string(i), 1000 * (count - i + 1) + 234, i == 2});
    }
    return records;
}

class TopPlayersTest : public ::testing::Test {
protected:
    TopPlayersTest() {
        settings.calendarGameDay = 15;
        settings.calendarGameMonth = 3;
        settings.calendarGameYear = 2026;
        settings.calendarIsOneCardSet = true;
        settings.cardPlayInGame = CardPlayInGameType::Two;
    }
    GameSettings settings;
    HeldSource source;
    Date today{2026, 3, 15};
    // Declared last because it is built with settings, source and the lambda over today, and it is
    // destroyed before them.
    TournamentManager panel{{900, 900}, settings, source, [this] { return today; }};
};

TEST_F(TopPlayersTest, ThePanelLoadsThenShowsTheTableWithTheOwnRowMarked) {
    bool played = false;
    panel.Init({}, [&] { played = true; }, true);
    EXPECT_EQ(panel.HeadLine(), "15 MARCH");
    // The suit count of the request follows CardPlayInGameType::Two in the settings.
    EXPECT_EQ(source.lastSuits, 2);
    ASSERT_EQ(panel.RowTexts().size(), 2u);
    EXPECT_EQ(panel.RowTexts()[1].first, TournamentManager::LOADING);
    source.Answer(Records(3));
    auto rows = panel.RowTexts();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].first, "1.  Player1");
    EXPECT_EQ(rows[0].second, "3,234");
    auto colourOf = [&](int row) {
        auto* text = dynamic_cast<Platform::Text*>(panel.Rows().Child(static_cast<std::size_t>(row))->Find("Right"));
        return text->GetColor();
    };
    EXPECT_EQ(colourOf(1), UserWindow::Palette::Yellow); // this device's row
    EXPECT_EQ(colourOf(0), UserWindow::Palette::White);
    panel.OnPlay();
    EXPECT_TRUE(played);
}

TEST_F(TopPlayersTest, EmptyTooLongAndMissingTables) {
    // With a limit of 4, four records are still shown and five leave the table empty.
    settings.overflowRecordLimit = 4;
    panel.Init({}, {}, false);
    // An empty board says so rather than staying blank.
    source.Answer(std::vector<TopPlayerRecord>{});
    ASSERT_EQ(panel.RowTexts().size(), 2u);
    EXPECT_EQ(panel.RowTexts()[1].first, TournamentManager::NO_SCORES_YET);
    // Asks the source again; Answer cleared the callback before, so each further Answer needs a
    // new request.
    panel.InitRecord();
    source.Answer(Records(4));
    EXPECT_EQ(panel.RowTexts().size(), 4u);
    panel.InitRecord();
    source.Answer(Records(5));
    EXPECT_TRUE(panel.RowTexts().empty());
    panel.InitRecord();
    // nullopt stands for no reply at all and shows NO_NETWORK, unlike the empty list above, which
    // shows NO_SCORES_YET.
    source.Answer(std::nullopt);
    ASSERT_EQ(panel.RowTexts().size(), 2u);
    EXPECT_EQ(panel.RowTexts()[1].first, TournamentManager::NO_NETWORK);
}

// The lowest and highest world y of a node's box.
std::pair<float, float> Span(const Platform::Node& node) {
    Platform::Rect rect = node.LocalRect();
    float low = node.LocalToWorld(rect.Min()).y;
    float high = node.LocalToWorld(rect.Max()).y;
    return {std::min(low, high), std::max(low, high)};
}

TEST_F(TopPlayersTest, TheRowsStayBetweenThePointsLineAndTheButtonsInEveryLayout) {
    // Set to the largest count tried below, so the 16 rows are not dropped as an overflow.
    settings.overflowRecordLimit = 16;
    const CalendarLayoutPlan plans[] = {CalendarLayoutPlan::Landscape(),
                                        CalendarLayoutPlan::LandscapeTablet(),
                                        CalendarLayoutPlan::Portrait()};
    for (const auto& plan : plans) {
        for (int count : {2, 10, 16}) {
            SCOPED_TRACE(plan.name + " with " + std::to_string(count) + " rows");
            TournamentManager shown(plan.tournamentSize, settings, source, [this] { return today; });
            shown.Init({}, {}, true);
            source.Answer(Records(count));
            std::vector<const Platform::Node*> rows;
            for (const auto& row : shown.Rows().Children()) {
                // The loading rows may still be children after the answer; counting them would
                // spoil the size and the first and last row.
                if (!row->IsDestroyed()) {
                    rows.push_back(row.get());
                }
            }
            ASSERT_EQ(rows.size(), static_cast<std::size_t>(count));
            const float pointsBottom = Span(*shown.Find("DoublePoints")).first;
            // The higher of the two button tops is the limit the last row has to stay above, as y
            // grows upwards.
            const float buttonsTop =
                std::max(Span(*shown.Find("Back")).second, Span(*shown.Find("Play")).second);
            EXPECT_LT(Span(*rows.front()).second, pointsBottom);
            EXPECT_GT(Span(*rows.back()).first, buttonsTop);
        }
    }
}

TEST_F(TopPlayersTest, AnAnswerAfterThePanelWentIsDropped) {
    {
        TournamentManager gone({900, 900}, settings, source, [this] { return today; });
        gone.Init({}, {}, true);
    }
    // The source still holds the callback of the panel that ended with its block, so this runs it
    // with nothing left to fill.
    source.Answer(Records(2)); // must not touch the destroyed panel
    SUCCEED();
}

TEST_F(TopPlayersTest, TheLayoutsShareOneRequestPerRound) {
    TopPlayersFanOut fanOut(source);
    std::vector<int> answers;
    auto ask = [&](int who) {
        fanOut.RequestTopPlayers(today, 1, [&answers, who](TopPlayersReply reply) {
            // Notes who was answered and how: 6 for records, -6 for nullopt.
            answers.push_back(reply ? who : -who);
        });
    };
    fanOut.NewRound();
    ask(1);
    ask(2);
    ask(3);
    EXPECT_EQ(source.requests, 1);
    source.Answer(Records(1));
    // One answer from the source reaches the three askers in the order they asked.
    EXPECT_EQ(answers, (std::vector<int>{1, 2, 3}));
    // Answered already: a late asker of the same round gets the same answer at once.
    ask(4);
    EXPECT_EQ(answers.back(), 4);
    // A new round asks again, and the old round's late answer is dropped.
    fanOut.NewRound();
    ask(5);
    // Taken out by hand, because the request of the next round would replace it in the source.
    auto stale = std::move(source.pending);
    fanOut.NewRound();
    ask(6);
    stale(std::nullopt);
    // Still the 4 from the first round: the stale reply reached neither 5, whose round is over,
    // nor 6, who is still waiting.
    EXPECT_EQ(answers.back(), 4);
    source.Answer(std::nullopt);
    EXPECT_EQ(answers.back(), -6);
    // Six askers in three rounds made three requests, one per round.
    EXPECT_EQ(source.requests, 3);
}

} // namespace
