// Where a deal comes from: the deck of the suit count, the shuffle, winning deals and daily challenges.
#include "control/support/StageFixture.h"
#include "engine/DeckBuilder.h"
#include "engine/text/DealText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace {

// Deals from the various sources and compares what the view received, as deal text or as suit
// counts.
class Deals : public StageFixture {
protected:
    // Where the cards come from is all that matters here; no deal needs solving.
    void SetUp() override {
        StageFixture::SetUp();
        // Set after the base SetUp and before a test's first deal. A test that needs a solution
        // has to switch the mode back before it deals.
        solver.mode = TestSolver::Mode::GiveUp;
    }
    std::string DealTextOf(int suits, uint32_t seed) {
        // The same suit count and seed give the same text, so a test can name an expected deal
        // without storing it.
        auto cards = SolitaireEngine::BuildDeck(suits);
        SolitaireEngine::Utility::Random shuffler(seed);
        SolitaireEngine::Shuffle(cards, shuffler);
        return SolitaireEngine::DealText::Write(cards);
    }
    std::string DealtText() { return SolitaireEngine::DealText::Write(view.dealtCards); }
    std::map<int, int> SuitCounts() {
        std::map<int, int> counts;
        for (const auto& card : view.dealtCards) {
            // A suit gets an entry only when a card has it, so comparing whole maps also catches a
            // suit that should not be there.
            ++counts[card.suit];
        }
        return counts;
    }
};

// Owns a folder for the lifetime of the object. The process id in the name keeps parallel test
// processes apart, but two objects alive in one process would share the folder, and the first to
// go would delete it.
class TempFolder {
public:
    TempFolder()
        : path(std::filesystem::temp_directory_path() / ("quillmoor-deals-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        // Binary mode keeps "\r\n" exactly as given. The temporary stream closes at the end of
        // this statement, so the file is complete when its path is returned.
        std::ofstream(path / name, std::ios::binary) << text;
        return path / name;
    }
    std::filesystem::path path;
};

} // namespace

TEST_F(Deals, TheDeckFollowsTheSuitCount) {
    // The 104 cards are split evenly over the suits: 52 each for two, 26 each for four.
    const std::pair<CardPlayInGameType, std::map<int, int>> cases[] = {
        {CardPlayInGameType::One, {{3, 104}}},
        {CardPlayInGameType::Two, {{0, 52}, {3, 52}}},
        {CardPlayInGameType::Four, {{0, 26}, {1, 26}, {2, 26}, {3, 26}}},
    };
    for (const auto& [type, counts] : cases) {
        settings.cardPlayInGame = type;
        Deal();
        EXPECT_EQ(SuitCounts(), counts);
    }
}

TEST_F(Deals, EveryDealIsANewShuffleAndTheSameSeedReplaysIt) {
    Deal();
    const auto first = view.dealtCards;
    Deal();
    EXPECT_NE(view.dealtCards, first);

    // Must match the seed the fixture starts with, because the next deal is compared with the very
    // first one.
    random = SolitaireEngine::Utility::Random(20261223);
    Deal();
    EXPECT_EQ(view.dealtCards, first);
}

TEST_F(Deals, AWinningDealComesFromTheListOfTheSuitCount) {
    // Three different texts, so a deal taken from the wrong list cannot pass.
    const std::string one = DealTextOf(1, 7), two = DealTextOf(2, 8), four = DealTextOf(4, 9);
    winningDeals.Set(1, {one});
    winningDeals.Set(2, {two});
    winningDeals.Set(4, {four});
    settings.winingMode = true;
    const std::pair<CardPlayInGameType, std::string> cases[] = {
        {CardPlayInGameType::One, one}, {CardPlayInGameType::Two, two}, {CardPlayInGameType::Four, four}};
    for (const auto& [type, text] : cases) {
        settings.cardPlayInGame = type;
        Deal();
        EXPECT_EQ(DealtText(), text);
        EXPECT_EQ(SolitaireEngine::DealText::Write(Table().GetStartingCards()), text)
            << "the engine is built from the applied deal";
    }
    manager->OnClickAnywhere();
    // The loop ended on four suits, so that is the deal the restart has to keep.
    manager->OnRestartPressed();
    EXPECT_EQ(SolitaireEngine::DealText::Write(Table().GetStartingCards()), four)
        << "a restart keeps the deal";
}

TEST_F(Deals, WithoutAListAWinningDealFallsBackToARandomOne) {
    settings.winingMode = true;
    Deal();
    EXPECT_EQ(view.inits, 1);
    EXPECT_TRUE(services.Logged("No winning deals for 1 suits"));
}

TEST_F(Deals, ADailyChallengeDealsItsOwnTextBeforeAWinningDeal) {
    // Two suits, while the settings ask for one and a one-suit winning deal is on offer. Getting
    // this text back shows that the day's deal beats both.
    const std::string day = DealTextOf(2, 11);
    winningDeals.Set(1, {DealTextOf(1, 12)});
    settings.winingMode = true;
    settings.isCalendarGame = true;
    settings.calendarData = day;
    Deal();
    EXPECT_EQ(DealtText(), day);

    settings.calendarData = "*1-3*oops";
    Deal();
    EXPECT_EQ(view.inits, 2) << "a damaged day text still deals";
    // The winning deal and a random one-suit deal both have these counts, so this shows that a
    // full deck was dealt, not which source it came from.
    EXPECT_EQ(SuitCounts(), (std::map<int, int>{{3, 104}}));
    EXPECT_TRUE(services.Logged("Deal text not applied"));
}

TEST_F(Deals, AShippedWinningDealIsDealtAsWrittenAndWon) {
    winningDeals = WinningDeals::Load(QUILLMOOR_ASSETS_FOLDER);
    ASSERT_FALSE(winningDeals.For(1).empty());
    // With lists at least as long as the one-suit list, an index that is valid there is valid in
    // all three.
    EXPECT_GE(winningDeals.For(2).size(), winningDeals.For(1).size())
        << "a day's index is used in every list";
    EXPECT_GE(winningDeals.For(4).size(), winningDeals.For(1).size());
    settings.winingMode = true;
    // Replaces the GiveUp mode from SetUp, or there would be no solution to play below.
    solver.mode = TestSolver::Mode::Solve;
    Deal();
    const auto& list = winningDeals.For(1);
    // Any entry of the list will do, since the pick is random.
    EXPECT_NE(std::find(list.begin(), list.end(), DealtText()), list.end());
    ASSERT_TRUE(manager->GetDealSolution());
    PlaySolution();
    Frames(1);
    EXPECT_EQ(windows.wins, 1);
}

TEST(WinningDealsLoader, ReadsOneDealPerLineAndNamesWhatIsWrong) {
    TempFolder folder;
    auto cards = SolitaireEngine::BuildDeck(2);
    const std::string deal = SolitaireEngine::DealText::Write(cards);
    // Windows line ends, a blank line and a repeated deal: the loader must strip the first, skip
    // the second and keep the third, giving two entries.
    const auto good = folder.Write("good.txt", deal + "\r\n\r\n" + deal + "\n");
    EXPECT_EQ(WinningDeals::LoadList(good, 2), (std::vector<std::string>{deal, deal}));

    // Looks for a fragment only, because the full message can also hold the temporary folder's
    // path.
    const auto expectError = [](const std::filesystem::path& file, int suits, const std::string& fragment) {
        try {
            WinningDeals::LoadList(file, suits);
            ADD_FAILURE() << file << " accepted";
        } catch (const WinningDealsError& e) {
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    };
    expectError(folder.path / "missing.txt", 2, "not found: " + (folder.path / "missing.txt").string());
    expectError(folder.Write("short.txt", deal + "\n*1-3*1-3\n"), 2, "short.txt:2:");
    // The file that loaded for two suits is refused for one, already at its first deal.
    expectError(good, 1, "good.txt:1: not a deck of 1 suits");

    // Load() looks for the lists by these names, so one valid file is written for each suit count.
    for (int suits : {1, 2, 4}) {
        folder.Write(WinningDeals::FileName(suits),
                     SolitaireEngine::DealText::Write(SolitaireEngine::BuildDeck(suits)) + "\n");
    }
    const WinningDeals all = WinningDeals::Load(folder.path);
    EXPECT_EQ(all.For(4).size(), 1u);
}
