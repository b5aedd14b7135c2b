/*
 * Runs the solver's command-line program as a child process and checks its exit status and printed
 * lines; it is compiled only when the build defines the program's path. DeckLine turns a suit
 * count and a seed into deck text, RunTool puts that on a command line and returns the output
 * split into lines, and the tests read those lines by position. The solving test also plays the
 * printed steps on the engine, from the same deck.
 */
#ifdef QUILLMOOR_SOLVE_PATH

#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"
#include "engine/text/CalendarParser.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ToolRun {
    // Stays -1 when the pipe cannot be opened, so a test that expects 0 fails.
    int status = -1;
    std::vector<std::string> lines;
};

// A shell splits the arguments, so callers put deck text in single quotes to keep it one word.
ToolRun RunTool(const std::string& arguments) {
    ToolRun run;
    std::string command = QUILLMOOR_SOLVE_PATH;
    command.append(" ").append(arguments).append(" 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::string output;
    std::array<char, 4096> buffer{};
    // A line over 4095 characters arrives in pieces, so the output is joined before it is split.
    while (fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    // This is a wait status, not the bare exit code: on Linux, exit code 1 reads as 256. Compare
    // it only with 0.
    run.status = pclose(pipe);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    return run;
}

std::string DeckLine(int suits, uint32_t seed) {
    auto deck = SolitaireEngine::BuildDeck(suits);
    SolitaireEngine::Utility::Random random(seed);
    SolitaireEngine::Shuffle(deck, random);
    return SolitaireEngine::ConvertDeckToString(deck);
}

} // namespace

TEST(SolveMode, PrintsSolvedAndALineThatWinsOnTheEngine) {
    const std::string deck = DeckLine(2, 4);
    const ToolRun run = RunTool("--solve --max-nodes 3000000 --deal '" + deck + "'");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 3u);
    EXPECT_EQ(run.lines[0], "solved");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(run.lines[2].rfind("nodes ", 0), 0u);
    SolitaireEngine::Solitaire game(SolitaireEngine::CalendarParser::DeckParse(deck));
    for (const auto& step : SolitaireEngine::CalendarParser::SolutionCommandsParse(run.lines[1])) {
        ASSERT_TRUE(game.Play(step));
    }
    EXPECT_TRUE(game.IsComplete());
}

TEST(SolveMode, ABudgetTooSmallGivesUp) {
    const ToolRun run = RunTool("--solve --max-nodes 5 --deal '" + DeckLine(4, 4) + "'");
    ASSERT_EQ(run.status, 0);
    // Two lines here, against three for a solved deal.
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[0], "gave-up");
}

TEST(SolveMode, BadBoundsAreRefused) {
    EXPECT_NE(RunTool("--solve --budget-ms soon --deal '" + DeckLine(1, 1) + "'").status, 0);
    EXPECT_NE(RunTool("--bench --suits 3").status, 0);
}

TEST(SolveMode, TheHelpNamesTheStepsInWordsNotByTheirCodeName) {
    const ToolRun run = RunTool("--help");
    ASSERT_EQ(run.status, 0);
    std::string text;
    for (const std::string& line : run.lines) {
        text += line + "\n";
    }
    EXPECT_NE(text.find("3 = deal the next stock row"), std::string::npos) << text;
    EXPECT_EQ(text.find("ShiftDeckOnece"), std::string::npos) << text;
}

TEST(BenchMode, PrintsTheFiguresOfASeries) {
    const ToolRun run = RunTool("--bench --suits 1 --count 3 --seed 2 --max-nodes 3000000");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_NE(run.lines[0].find("3 deals: solved 100.0%"), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[1].find("median"), std::string::npos);
    EXPECT_NE(run.lines[1].find("nodes/s"), std::string::npos);
}

#endif
