// The game in progress between runs: what is stored after each step, how a stored game is dealt and
// replayed with its undo stack, and what is refused. Deal numbers and the deal's name.
#include "control/support/StageFixture.h"
#include "control/game/SavedGameReplay.h"
#include "engine/DealNumber.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"
#include "settings/records/StoredRange.h"

#include <climits>

namespace {

using SolitaireEngine::Data;
using SolitaireEngine::DealNumber;

// Stores games, rebuilds the controller and resumes them, comparing the table, score, clock and
// undo stack with those before. Resume checks the whole saved game first and then waits: the steps
// are replayed on the next Update, once the cards are dealt, so tests call Update or Frames before
// they look at the table. gameStore outlives the controller and shows what was last stored. The
// document tests need no controller and check the text form of a saved game, with its bounds.
class Resume : public StageFixture {
protected:
    // Plays the deal's solution until two runs have left, with an undo on the way, so the stored game
    // holds moves, stock rows, completed runs and an undone step.
    SavedGame PlayedGame() {
        Deal();
        PlaySolution([this] { return nextStep == 12; });
        manager->OnUndoPressed();
        manager->Update(FRAME);
        // The undo does not move the solution's position, so it is set back by hand from 12 to 11.
        // Without this the undone step would be skipped and the rest of the solution would not fit
        // the table.
        --nextStep;
        PlaySolution([this] { return Table().FoundationCount() >= 2; });
        Frames(1);
        // As the quit stores it.
        manager->StoreGame();
        EXPECT_TRUE(gameStore.stored.has_value());
        // value_or yields an empty game when nothing was stored, so the failed expectation above
        // is reported without an exception.
        return gameStore.stored.value_or(SavedGame{});
    }
    // A fresh controller, as a new run of the program builds it.
    void Restart() {
        manager.reset();
        // settings is not rebuilt with the controller. Clearing the flag makes a later check of
        // isGameStarted prove that Resume set it.
        settings.isGameStarted = false;
        view = RecordingView{};
        Build();
    }
    // Presses undo the given number of times and then runs a single frame. The number may exceed
    // the steps that can be undone; the extra presses change nothing.
    void Undo(size_t times) {
        for (size_t i = 0; i < times; ++i) {
            manager->OnUndoPressed();
        }
        manager->Update(FRAME);
    }
};

} // namespace

TEST_F(Resume, AStoredGameComesBackAsTheSameTableWithScoreMovesTimeAndItsUndoStack) {
    const SavedGame saved = PlayedGame();
    // Everything to compare is copied out now, because Restart destroys the controller that holds
    // it.
    const Data table = Table().Copy();
    const auto deck = manager->GetCardContainer();
    const int score = manager->GetManagerLogic().score;
    const int moves = manager->GetManagerLogic().moves;
    const float time = manager->GetManagerLogic().timer;
    ASSERT_GE(Table().FoundationCount(), 2);
    EXPECT_EQ(saved.undoableSteps, static_cast<int>(saved.steps.size())) << "every step is still undoable";

    Restart();
    std::string why;
    ASSERT_TRUE(manager->Resume(saved, &why)) << why;
    EXPECT_TRUE(manager->IsResumePending()) << "the steps wait for the dealt cards";
    manager->Update(FRAME);
    EXPECT_FALSE(manager->IsResumePending());
    EXPECT_TRUE(Table() == table) << "the same columns, face-down cards, stock rows and removed runs";
    EXPECT_EQ(manager->GetCardContainer().size(), deck.size());
    EXPECT_EQ(manager->GetManagerLogic().score, score);
    EXPECT_EQ(hud.score, score);
    EXPECT_EQ(manager->GetManagerLogic().moves, moves);
    EXPECT_FLOAT_EQ(manager->GetManagerLogic().timer, time);
    EXPECT_TRUE(settings.isGameStarted);
    EXPECT_EQ(manager->GetDealName(), "Deal #" + std::to_string(saved.identity.number));
    // Saving straight after the resume must give the same steps, so a game can be stored and
    // resumed repeatedly without growing or losing any.
    EXPECT_EQ(manager->SaveGame().steps, saved.steps) << "stored again, it is the same game";

    // Undo works back to the deal.
    Undo(saved.steps.size());
    EXPECT_FALSE(manager->GetExecutor().HasCommands());
    // With every step undone the table must equal a fresh engine built from the saved deck alone.
    EXPECT_TRUE(Table() == SolitaireEngine::Solitaire(SavedGameReplay::ReadDeck(saved)).GetData());
    // A game undone back to its deal is still stored, with no steps: the player has acted on it,
    // unlike an untouched deal.
    ASSERT_TRUE(gameStore.stored.has_value());
    EXPECT_TRUE(gameStore.stored->steps.empty());
}

TEST_F(Resume, AResumedGamesClockWaitsUnderTheMenuUntilThePlayerContinues) {
    const SavedGame saved = PlayedGame();
    Restart();
    ASSERT_TRUE(manager->Resume(saved));
    Frames(3);
    // The first of these frames deals and replays the game, yet none of the 3 s reach the clock,
    // because OnContinueGame has not been called.
    EXPECT_FLOAT_EQ(manager->GetManagerLogic().timer, static_cast<float>(saved.time));
    manager->OnContinueGame();
    Frames(2);
    // The tolerance allows for the rounding that builds up when many short frames are added as
    // floats.
    EXPECT_NEAR(manager->GetManagerLogic().timer, saved.time + 2, 0.01);
}

TEST_F(Resume, StepsBeforeALeaveAreReplayedButCannotBeUndone) {
    Deal();
    PlaySolution([this] { return nextStep == 6; });
    // Leaving for the menu empties the undo history but keeps the steps for the replay. Steps 7 to
    // 9 come after it, which gives 3 undoable steps.
    manager->GeneralBackToMenu();
    PlaySolution([this] { return nextStep == 9; });
    const SavedGame saved = *gameStore.stored;
    EXPECT_EQ(saved.undoableSteps, 3);
    const Data table = Table().Copy();
    Restart();
    ASSERT_TRUE(manager->Resume(saved));
    manager->Update(FRAME);
    EXPECT_TRUE(Table() == table);
    // Ten presses take back just the three undoable steps; the saved list is then shorter by 3,
    // and the earlier steps stay.
    Undo(10);
    EXPECT_EQ(manager->SaveGame().steps.size(), saved.steps.size() - 3);
}

TEST_F(Resume, ATableLeftDuringTheSolutionsPlaybackComesBackAsItWasLeft) {
    Deal();
    PlaySolution([this] { return nextStep == 4; });
    manager->OnSolutionPressed();
    Frames(3);
    manager->GeneralBackToMenu();
    manager->OnClickAnywhere();
    const SavedGame saved = manager->SaveGame();
    // Four steps are the player's own, so ten or more mean that the playback added at least six.
    // The check also makes the access to steps[4] below valid.
    ASSERT_GE(saved.steps.size(), 10u) << "the playback got going";
    EXPECT_EQ(saved.undoableSteps, 0) << "played steps cannot be undone";
    // The playback goes on from the table as the player's four steps left it.
    EXPECT_NE(saved.steps.front().kind, SavedStep::Kind::PlayedMove);
    // Indexes 0 to 3 hold the player's steps, so index 4 is the first one made by the playback.
    // The kinds must stay apart, since played steps are not undoable.
    EXPECT_EQ(saved.steps[4].kind, SavedStep::Kind::PlayedMove);
    const Data table = Table().Copy();
    Restart();
    ASSERT_TRUE(manager->Resume(saved));
    manager->Update(FRAME);
    EXPECT_TRUE(Table() == table) << "the same cards, faces and payments as the playback left them";
}

TEST_F(Resume, AGameThatDoesNotReplayIsRefusedAndNothingChanges) {
    const SavedGame good = PlayedGame();
    // Gives a changed copy and leaves good untouched, so each case differs from a valid game in
    // one respect.
    auto with = [&](auto change) {
        SavedGame game = good;
        change(game);
        return game;
    };
    std::string deck = good.deck;
    // The deck text separates its cards with '*'. The first card ends at the first separator, and
    // the second starts one character after it and runs to the next.
    const std::string firstCard = deck.substr(0, deck.find('*'));
    const std::string secondCard = deck.substr(firstCard.size() + 1, deck.find('*', firstCard.size() + 1) -
                                                                        firstCard.size() - 1);
    // The move is taken from the engine's own hints for the present table, so it is a legal one. A
    // refusal can then come only from its kind, not from the cards.
    const auto hints = manager->GetSolitaire()->GetHints();
    const auto move = std::find_if(hints.begin(), hints.end(), [](const auto& hint) {
        return hint.action == SolitaireEngine::Model::State::Move;
    });
    ASSERT_NE(move, hints.end());
    // A move the table allows, as a step of the automatic completion: it begins only where the game offers it.
    const SavedStep completion{SavedStep::Kind::CompletionMove, move->idFrom, move->idTo, 0};
    // Each game is paired with words its refusal must contain, so a case cannot pass by being
    // refused for some other reason.
    const std::pair<const char*, SavedGame> cases[] = {
        {"is not allowed", with([](SavedGame& g) { g.steps.insert(g.steps.begin(), {SavedStep::Kind::Move, 0, 5, 0}); })},
        {"where the game offers none", with([&](SavedGame& g) {
             // No step is marked undoable here, so the undo count cannot be what is refused; the
             // completion step itself has to be.
             g.steps.push_back(completion);
             g.undoableSteps = 0;
         })},
        {"where the game offers none", with([&](SavedGame& g) {
             // The same rule for moves the completion still has to make: they too need a table on
             // which the completion was offered.
             g.completionLeft = {completion};
             g.undoableSteps = 0;
         })},
        {"is not allowed", with([](SavedGame& g) { g.steps.insert(g.steps.begin(), {SavedStep::Kind::CompletedRun, 0, 0, 3}); })},
        {"is not allowed", with([](SavedGame& g) {
             // The deal puts 54 of the 104 cards on the columns and leaves 50, which is five rows
             // of ten. Six more rows can therefore never all be dealt, however many were used
             // before.
             g.steps.insert(g.steps.end(), 6, {SavedStep::Kind::StockRow, 0, 0, 0});
         })},
        {"not the 4-suit deck", with([](SavedGame& g) { g.suitCount = 4; })},
        {"cannot be read", with([](SavedGame& g) { g.deck = "1:1:0:0*oops"; })},
        {"each of the 104 cards once", with([&](SavedGame& g) {
             // Writing the first card over the second keeps the number of cards at 104, so a plain
             // count would miss it. One card now appears twice and another not at all.
             g.deck.replace(firstCard.size() + 1, secondCard.size(), firstCard);
         })},
    };
    const Data table = Table().Copy();
    // The engine's address and the number of deals are noted so that a rebuilt engine is noticed
    // even if its table looked the same.
    const auto* engine = manager->GetSolitaire();
    const int inits = view.inits;
    for (const auto& [mentions, game] : cases) {
        std::string why;
        EXPECT_FALSE(manager->Resume(game, &why)) << mentions;
        EXPECT_NE(why.find(mentions), std::string::npos) << why;
        EXPECT_EQ(manager->GetSolitaire(), engine);
        EXPECT_FALSE(manager->IsResumePending());
    }
    EXPECT_TRUE(Table() == table);
    EXPECT_EQ(view.inits, inits) << "the table was not dealt again";
}

TEST_F(Resume, OnlyAGameThePlayerActedOnAndDidNotFinishIsStored) {
    Deal();
    EXPECT_FALSE(gameStore.stored) << "an untouched deal is no game in progress";
    EXPECT_FALSE(manager->HasGameInProgress());
    // Counting from here leaves out stores made by the deal itself; the two steps must add at
    // least two.
    const int stores = gameStore.stores;
    PlaySolution([this] { return nextStep == 2; });
    ASSERT_TRUE(gameStore.stored);
    EXPECT_GE(gameStore.stores, stores + 2) << "stored after every step";
    EXPECT_EQ(gameStore.stored->steps.size(), 2u);
    manager->OnUndoPressed();
    // The position goes from 2 back to 1, so that PlaySolution below repeats the undone step.
    --nextStep;
    EXPECT_EQ(gameStore.stored->steps.size(), 1u) << "and after every undo";
    manager->OnHintsPressed();
    // Asking for a hint adds no step, but the stored game must already know of it.
    EXPECT_TRUE(gameStore.stored->hintsUsed);

    PlaySolution();
    // Two seconds cover the wait between the last run leaving and the win, which is what removes
    // the stored game.
    Frames(2);
    EXPECT_TRUE(manager->GetManagerLogic().isGameWin);
    EXPECT_FALSE(gameStore.stored) << "a won game is over";

    Deal();
    // A click without a move is enough to make this a game in progress, so there is something for
    // the new deal to remove.
    manager->OnClickAnywhere();
    EXPECT_TRUE(gameStore.stored);
    manager->GeneralNewGame();
    manager->Update(FRAME);
    EXPECT_FALSE(gameStore.stored) << "a new deal leaves the old game";
}

TEST_F(Resume, ARequestedNumberDealsThatDealAndEveryDealIsNamed) {
    // The suit count is part of the deal: the same number with another count is a different
    // request, so the expected deck is built with 12345 and 2.
    settings.cardPlayInGame = CardPlayInGameType::Two;
    manager->RequestDealNumber(12345);
    Deal();
    EXPECT_EQ(SolitaireEngine::ConvertDeckToString(manager->GetCardContainer()),
              SolitaireEngine::ConvertDeckToString(DealNumber::Deck(12345, 2)));
    EXPECT_EQ(hud.dealName, "Deal #12345 \u00b7 2 Suits") << "the band names the suit count too";

    Deal();
    const DealIdentity drawn = manager->GetDealIdentity();
    ASSERT_EQ(drawn.kind, DealIdentity::Kind::Number);
    EXPECT_NE(drawn.number, 12345u) << "the request is for one deal";
    // A drawn deal must also be rebuildable from its number and suit count, or the name shown for
    // it would be of no use.
    EXPECT_EQ(SolitaireEngine::ConvertDeckToString(manager->GetCardContainer()),
              SolitaireEngine::ConvertDeckToString(DealNumber::Deck(drawn.number, 2)));

    // The challenge's cards come from a numbered deck on purpose. The name must still be the date,
    // with month and day padded to two digits, and not the number 9.
    settings.calendarData = SolitaireEngine::DealText::Write(DealNumber::Deck(9, 1));
    settings.cardPlayInGame = CardPlayInGameType::One;
    settings.isCalendarGame = true;
    settings.calendarGameDay = 5;
    settings.calendarGameMonth = 3;
    settings.calendarGameYear = 2026;
    Deal();
    EXPECT_EQ(hud.dealName, "Daily challenge 2026-03-05 \u00b7 1 Suit") << "a challenge is not shown as a number";
    manager->OnClickAnywhere();
    ASSERT_TRUE(gameStore.stored);
    const SavedGame challenge = *gameStore.stored;
    EXPECT_EQ(challenge.identity.kind, DealIdentity::Kind::Challenge);

    // The flag is cleared before the resume, so its return to true must come from the saved game.
    settings.isCalendarGame = false;
    Restart();
    ASSERT_TRUE(manager->Resume(challenge));
    manager->Update(FRAME);
    EXPECT_TRUE(settings.isCalendarGame) << "a resumed challenge is still the day's challenge";
    EXPECT_EQ(settings.calendarGameDay, 5);
    EXPECT_EQ(settings.calendarData, challenge.calendarData);
}

TEST_F(Resume, EveryEndedGameIsListedWithItsDealOnceButAResumeIsNoEnd) {
    manager->RequestDealNumber(4242);
    Deal();
    PlaySolution([this] { return nextStep == 3; });
    // Leaving with three steps played books a loss and adds one entry to lastGames; the deal that
    // follows must not add another.
    manager->GeneralNewGame();
    manager->Update(FRAME);
    ASSERT_EQ(stats.lastGames.size(), 1u) << "a game left for a new deal is a game not won";
    EXPECT_EQ(stats.lastGames[0].deal, "Deal #4242");
    EXPECT_FALSE(stats.lastGames[0].won);
    const int type = manager->GetManagerLogic().GetGameTypeIndex();
    EXPECT_EQ(stats.currentLosingStreak[static_cast<std::size_t>(type)], 1) << "and it counts as lost";

    Deal();
    PlaySolution([this] { return nextStep == 3; });
    const SavedGame saved = manager->SaveGame();
    // The game is resumed over itself in the same controller. That replaces the running game
    // without ending it, so the list stays at one entry.
    ASSERT_TRUE(manager->Resume(saved));
    manager->Update(FRAME);
    EXPECT_EQ(stats.lastGames.size(), 1u) << "the same game comes back";
    // nextStep is still 3 and the resumed table has those three steps, so the solution goes on
    // from there.
    PlaySolution();
    Frames(2);
    ASSERT_TRUE(manager->GetManagerLogic().isGameWin);
    // The win has already been listed, and this second way of closing the game must not list it
    // again.
    manager->SetStopStatsAndSetting();
    ASSERT_EQ(stats.lastGames.size(), 2u) << "listed once, however the result window is left";
    EXPECT_TRUE(stats.lastGames[0].won);
    EXPECT_EQ(stats.lastGames[0].deal, manager->GetDealName());
    EXPECT_EQ(stats.lastGames[0].score, manager->GetManagerLogic().score);
}

TEST(SavedGameDocument, ReadsBackWhatItWritesAndRefusesDamage) {
    SavedGame game;
    game.deck = "1:1:3:0";
    game.suitCount = 2;
    game.isStandard = false;
    // 4294967295 is the largest value of an unsigned 32-bit integer, so reading the number through
    // a signed int would lose it.
    game.identity = {DealIdentity::Kind::Number, 4294967295u};
    // The list holds every kind of step, and one target is negative, so the sign has to survive
    // the round trip as well.
    game.steps = {{SavedStep::Kind::Move, 12, -110, 0}, {SavedStep::Kind::StockRow, 0, 0, 0},
                  {SavedStep::Kind::CompletedRun, 0, 0, 9}, {SavedStep::Kind::PlayedMove, 40, 41, 0},
                  {SavedStep::Kind::CompletionMove, 41, 42, 0}};
    game.completionLeft = {{SavedStep::Kind::CompletionMove, 42, 43, 0}};
    game.undoableSteps = 2;
    game.moves = 7;
    game.score = -52;
    game.time = 12.5;
    game.isGameStarted = true;
    game.hintsUsed = true;
    const std::string text = SavedGameDocument::Serialize(game);
    EXPECT_EQ(SavedGameDocument::Parse(text), game);

    // Swaps the first match of from in the valid text. If the text is not found, it reports that
    // and returns the text unchanged instead of calling replace with npos, which would throw.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string changed = text;
        const auto at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
    };
    // Each case damages one place and names the word the refusal must contain. Steps are counted
    // from 1, so the row at index 1 is "step 2". The undo count may not exceed the steps, so 6 is
    // refused for five; a run's column goes up to 9; and started must be a JSON boolean, not 1.
    const std::pair<std::string, std::string> cases[] = {
        {"{", "not JSON"},
        {"[]", "not a JSON object"},
        {replaced("\"version\":1", "\"version\":0"), "version 0"},
        {replaced("\"version\":1,", ""), "version is missing"},
        {replaced("\"suits\":2", "\"suits\":3"), "suits"},
        {replaced("\"undoable\":2", "\"undoable\":6"), "undoable"},
        {replaced("[\"row\"]", "[\"jump\"]"), "step 2"},
        {replaced("[\"run\",9]", "[\"run\",10]"), "step 3"},
        {replaced("\"completionLeft\":[[\"auto\"", "\"completionLeft\":[[\"move\""), "completionLeft step 1"},
        {replaced("\"time\":12.5", "\"time\":-1"), "time"},
        {replaced("\"number\":4294967295", "\"number\":0"), "number"},
        {replaced("\"started\":true", "\"started\":1"), "started"},
    };
    for (const auto& [damaged, mentions] : cases) {
        std::string why;
        EXPECT_FALSE(SavedGameDocument::Parse(damaged, &why)) << damaged;
        EXPECT_NE(why.find(mentions), std::string::npos) << why;
    }
}

// Every stored number at the bounds the game keeps it in and one past them: read, or refused with its name.
TEST(SavedGameDocument, StoredNumbersAreReadUpToTheirBoundsAndRefusedOnePastThem) {
    SavedGame game;
    game.deck = "1:1:3:0";
    // The fields after the number are day, month and year, the reverse of Calendar::Date, which
    // starts with the year.
    game.identity = {DealIdentity::Kind::Challenge, 0, 23, 12, 2026};
    game.calendarTryEarnPoints = 2;
    game.steps = {{SavedStep::Kind::Move, 12, 13, 0}, {SavedStep::Kind::CompletedRun, 0, 0, 9}};
    game.moves = 7;
    game.score = 120;
    game.time = 12.5;
    const std::string text = SavedGameDocument::Serialize(game);
    // A fixed today, passed to Parse, keeps the result independent of the day on which the test
    // runs.
    const Calendar::Date today{2026, 12, 24};
    const std::string max = std::to_string(INT_MAX);
    const std::string limit = std::to_string(StoredRange::SCORE_LIMIT);
    // One replacement in the valid text. from must occur in it exactly as written, including the
    // default values such as deckTurns 0.
    struct Case {
        std::string from;
        std::string to;
        // Empty: read; else the refusal names it.
        std::string refused;
    };
    // Values at a bound stand beside values just past it. 2147483648 is one more than a 32-bit int
    // holds, while a score of 2147483000 would fit an int and is refused by SCORE_LIMIT. A
    // challenge accepts 1 or 2 for calendarTryEarnPoints, and neither 0 nor 3.
    const Case cases[] = {
        {"\"moves\":7", "\"moves\":0", ""},
        {"\"moves\":7", "\"moves\":200089", ""},
        {"\"moves\":7", "\"moves\":" + max, ""},
        {"\"moves\":7", "\"moves\":-1", "moves"},
        {"\"moves\":7", "\"moves\":2147483648", "moves"},
        {"\"score\":120", "\"score\":" + limit, ""},
        {"\"score\":120", "\"score\":-" + limit, ""},
        {"\"score\":120", "\"score\":" + std::to_string(StoredRange::SCORE_LIMIT + 1), "score"},
        {"\"score\":120", "\"score\":-" + std::to_string(StoredRange::SCORE_LIMIT + 1), "score"},
        {"\"score\":120", "\"score\":2147483000", "score"},
        {"\"deckTurns\":0", "\"deckTurns\":" + max, ""},
        {"\"deckTurns\":0", "\"deckTurns\":-1", "deckTurns"},
        {"\"time\":12.5", "\"time\":1000000000", ""},
        {"\"time\":12.5", "\"time\":1000000000.5", "time"},
        {"\"calendarTryEarnPoints\":2", "\"calendarTryEarnPoints\":1", ""},
        {"\"calendarTryEarnPoints\":2", "\"calendarTryEarnPoints\":3", "calendarTryEarnPoints"},
        {"\"calendarTryEarnPoints\":2", "\"calendarTryEarnPoints\":0", "calendarTryEarnPoints"},
        {"\"calendarTryEarnPoints\":2", "\"calendarTryEarnPoints\":99", "calendarTryEarnPoints"},
        {"\"calendarTryEarnPoints\":2", "\"calendarTryEarnPoints\":-7", "calendarTryEarnPoints"},
        {"[\"run\",9]", "[\"run\",0]", ""},
        {"[\"run\",9]", "[\"run\",-1]", "step 2"},
    };
    for (const Case& c : cases) {
        std::string changed = text;
        const auto at = changed.find(c.from);
        // ASSERT stops the test here, since replace with npos as its position would throw.
        ASSERT_NE(at, std::string::npos) << c.from;
        changed.replace(at, c.from.size(), c.to);
        std::string why;
        const auto parsed = SavedGameDocument::Parse(changed, &why, today);
        EXPECT_EQ(parsed.has_value(), c.refused.empty()) << c.to << ": " << why;
        // A refusal must also name the field, so that a value refused by another rule does not
        // count.
        if (!c.refused.empty()) {
            EXPECT_NE(why.find(c.refused), std::string::npos) << c.to << ": " << why;
        }
    }
    // The challenge's day: in the tournament (from January 2017), a day of its month, not after today.
    const std::pair<Calendar::Date, std::string> days[] = {
        {{2026, 12, 24}, ""},           {{2017, 1, 1}, ""},          {{2026, 12, 25}, "after today"},
        {{9999, 12, 31}, "after today"}, {{2016, 12, 31}, "year"},     {{1, 1, 1}, "year"},
        {{2026, 11, 31}, "day"},         {{2026, 12, 32}, "day"},      {{2026, 13, 1}, "month"},
    };
    // Today itself is read and the day after it refused; 2017-01-01 is read and the day before it
    // refused for its year. November has 30 days, so the 31st fails on the day, while month 13
    // fails on the month.
    for (const auto& [day, refused] : days) {
        SavedGame dated = game;
        dated.identity.year = day.year;
        dated.identity.month = day.month;
        dated.identity.day = day.day;
        std::string why;
        const auto parsed = SavedGameDocument::Parse(SavedGameDocument::Serialize(dated), &why, today);
        EXPECT_EQ(parsed.has_value(), refused.empty()) << day.year << "-" << day.month << "-" << day.day << ": " << why;
        EXPECT_NE(why.find(refused), std::string::npos) << why;
    }
    // Another deal books nothing, or what a challenge dealt as a numbered deal kept.
    SavedGame numbered = game;
    numbered.identity = {DealIdentity::Kind::Number, 77};
    // Zero is allowed here, unlike for a challenge, because a numbered deal may have nothing to
    // book. The upper bound of 2 stays the same, so 3 is refused.
    for (int points : {0, 2, 3}) {
        numbered.calendarTryEarnPoints = points;
        EXPECT_EQ(SavedGameDocument::Parse(SavedGameDocument::Serialize(numbered)).has_value(), points <= 2) << points;
    }
}
