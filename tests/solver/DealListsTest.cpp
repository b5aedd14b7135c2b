#ifdef QUILLMOOR_HAS_DEALGEN

#include "DealLists.h"

#include "engine/DeckBuilder.h"
#include "engine/text/DealText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class DealListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("quillmoor-dealgen-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        options.folder = folder;
        options.seed = 9;
        options.threads = 3;
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    GenerationOptions options;
    std::ostringstream log;
};

} // namespace

TEST_F(DealListsTest, AListGrowsInDealOrderAndAnExtensionKeepsWhatIsThere) {
    ListPlan plan{"Deals.txt", 1, ListForm::DealText, 3, 0};
    ASSERT_EQ(ExtendList(plan, options, log), 3);
    const std::string first = ReadFile(folder / "Deals.txt");

    plan.count = 5;
    EXPECT_EQ(ExtendList(plan, options, log), 2);
    const std::string extended = ReadFile(folder / "Deals.txt");
    EXPECT_EQ(extended.substr(0, first.size()), first);
    log.str("");
    EXPECT_EQ(ExtendList(plan, options, log), 0);
    EXPECT_NE(log.str().find("Deals.txt: complete, 5/5 entries (nothing to do"), std::string::npos)
        << "a complete list says so instead of ending silently: " << log.str();

    // Every entry is a whole deal of the suit count.
    std::istringstream lines(extended);
    std::string line;
    int entries = 0;
    while (std::getline(lines, line)) {
        auto deck = SolitaireEngine::BuildDeck(1);
        EXPECT_NO_THROW(SolitaireEngine::DealText::Apply(deck, line));
        EXPECT_EQ(CheckEntry(plan, line), "");
        ++entries;
    }
    EXPECT_EQ(entries, 5);

    // One run of five makes the same list as three and then two more.
    fs::remove_all(folder);
    fs::create_directories(folder);
    ExtendList(plan, options, log);
    EXPECT_EQ(ReadFile(folder / "Deals.txt"), extended);
}

TEST_F(DealListsTest, ARunCutShortIsResumedWithoutDuplicates) {
    ListPlan plan{"Deals.txt", 1, ListForm::DealText, 2, 0};
    ExtendList(plan, options, log);
    // A run stopped between writing an entry and recording it leaves a line past the progress.
    { std::ofstream(folder / "Deals.txt", std::ios::app) << "*1-3*half a line\n"; }
    plan.count = 3;
    EXPECT_EQ(ExtendList(plan, options, log), 1);
    const std::string resumed = ReadFile(folder / "Deals.txt");
    EXPECT_EQ(resumed.find("half"), std::string::npos);

    fs::remove_all(folder);
    fs::create_directories(folder);
    ExtendList(plan, options, log);
    EXPECT_EQ(ReadFile(folder / "Deals.txt"), resumed);
}

TEST_F(DealListsTest, AListIsNotMixedWithAnotherSeriesOrAFileOfUnknownOrigin) {
    ListPlan plan{"Deals.txt", 1, ListForm::DealText, 1, 0};
    ExtendList(plan, options, log);
    options.seed = 10;
    EXPECT_THROW(ExtendList(plan, options, log), ListError);

    { std::ofstream(folder / "Other.txt") << "*1-3\n"; }
    ListPlan other{"Other.txt", 1, ListForm::DealText, 1, 0};
    EXPECT_THROW(ExtendList(other, options, log), ListError);
    EXPECT_EQ(ReadFile(folder / "Other.txt"), "*1-3\n");
}

TEST_F(DealListsTest, AssetPairsUseCrLfAndLongSolutionsThatWin) {
    ListPlan plan{"Pairs.txt", 4, ListForm::DeckAndSolution, 2, 180};
    ASSERT_EQ(ExtendList(plan, options, log), 2);
    const std::string text = ReadFile(folder / "Pairs.txt");
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    size_t lineEnds = 0;
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        EXPECT_EQ(text[at - 1], '\r');
        ++lineEnds;
    }
    EXPECT_EQ(lineEnds, 4u);
    const size_t secondPair = text.find("\r\n", text.find("\r\n") + 2) + 2;
    const std::string firstPair = text.substr(0, secondPair - 2);
    EXPECT_EQ(CheckEntry(plan, firstPair), "");

    // A solution that no longer wins is caught.
    std::string broken = firstPair;
    broken.erase(broken.rfind('*'));
    EXPECT_NE(CheckEntry(plan, broken), "");
}

#ifdef QUILLMOOR_ASSETS_DIR
// The daily challenge and the score server read these lists by index, so the generator must keep making
// them as they are, whatever the game's own search becomes.
TEST_F(DealListsTest, TheGeneratorMakesTheCommittedListsAgain) {
    options.seed = 1;
    // Far enough to pass over deals the search does not win; entry 13 of the four-suit list is the first
    // that a changed search has moved.
    constexpr int LIST_ENTRIES = 14;
    constexpr int ASSET_PAIRS = 3;
    for (const ListPlan& plan : StandardLists(LIST_ENTRIES, ASSET_PAIRS)) {
        ExtendList(plan, options, log);
        const std::string made = ReadFile(folder / plan.fileName);
        const std::string committed = ReadFile(fs::path(QUILLMOOR_ASSETS_DIR) / plan.fileName);
        ASSERT_FALSE(made.empty()) << plan.fileName;
        const auto differ = std::mismatch(made.begin(), made.end(), committed.begin(), committed.end()).first;
        EXPECT_TRUE(differ == made.end())
            << plan.fileName << " differs from line " << 1 + std::count(made.begin(), differ, '\n');
    }
}
#endif

#endif
