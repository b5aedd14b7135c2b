/*
 * Runs the solver as a separate process through the shell and checks its printed text and exit
 * code. Solve starts it and collects both streams, and EmptiableDeal writes a deal whose legal
 * steps are known by heart. The tests cover listing moves, reading the deal from an option or from
 * standard input, refusing bad arguments and oversized input, and generating deals by number or
 * seed. Steps are written as action:from:to, with 1 for a move and 3 for a stock row, and joined
 * by an asterisk.
 */
#include "TableFixture.h"
#include "engine/DealNumber.h"
#include "engine/text/CalendarParser.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

using namespace TableFixture;

namespace {
struct ToolRun {
    std::string out;
    // Stays -1 when the process cannot be started or does not exit normally, so it matches no
    // expected code.
    int code = -1;
};

// Runs the tool with the arguments, standard error joined to the output.
ToolRun Solve(const std::string& arguments) {
    // Built by appending: gcc 12 warns falsely on the chained temporaries here.
    std::string command = QUILLMOOR_SOLVE_PATH;
    // The arguments reach the shell as they are, so deals and steps need Quoted to keep the shell
    // from expanding their asterisks. The empty standard input makes a call without a deal end at
    // once instead of waiting for the terminal.
    command.append(" ").append(arguments).append(" 2>&1 </dev/null");
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    size_t read = 0;
    // The output is drained before pclose; a child blocked on a full pipe would otherwise never
    // finish.
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.out.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Quoted(const std::string& text) {
    // Works only for text without a single quote, which holds for the digits, colons, asterisks
    // and minus signs passed here.
    return "'" + text + "'";
}

// Gives the card at index this face by trading faces with a card elsewhere that has it and is not
// placed yet, so the deck stays a real deck.
void PlaceFace(std::vector<Card>& deck, std::vector<bool>& placed, int index, int rank, int suit) {
    for (size_t k = 0; k < deck.size(); ++k) {
        if (!placed[k] && deck[k].rank == rank && deck[k].suit == suit) {
            // Only rank and suit change hands, so ids stay in deal order. If the card already has
            // the face, it swaps with itself and is merely marked as placed.
            std::swap(deck[k].rank, deck[static_cast<size_t>(index)].rank);
            std::swap(deck[k].suit, deck[static_cast<size_t>(index)].suit);
            placed[static_cast<size_t>(index)] = true;
            return;
        }
    }
    ADD_FAILURE() << "no free card of rank " << rank << " suit " << suit;
}

// Hearts 5..9 make up column 10 (ids 10, 20, 30, 40, 50, the 9 on top); the tops of columns 1-5 are
// clubs 10, 9, 8, 7, 6 (ids 51, 52, 53, 54, 45), the others Kings. Column 10 can be emptied.
std::string EmptiableDeal() {
    std::vector<Card> deck = FourSuitDeck();
    std::vector<bool> placed(deck.size(), false);
    for (int p = 0; p < 5; ++p) {
        PlaceFace(deck, placed, StartIndex(9, p), 5 + p, 1);
    }
    for (int column = 0; column < 5; ++column) {
        PlaceFace(deck, placed, TopIndex(column), 10 - column, 2);
    }
    for (int column = 5; column < 9; ++column) {
        // A four-suit deck has two Kings of each suit, so columns 5 and 6 take the diamonds and
        // columns 7 and 8 the spades.
        PlaceFace(deck, placed, TopIndex(column), 13, column < 7 ? 0 : 3);
    }
    return SolitaireEngine::ConvertDeckToString(deck);
}

// The clubs stack on each other and on the 9 of hearts; the stock row comes last.
const std::string OPENING_STEPS = "1:45:54\n1:50:51\n1:52:51\n1:53:50\n1:53:52\n1:54:53\n3:-204:-204\n";
// Each heart goes onto the club one rank higher, 9 on 10 down to 5 on 6, and every move uncovers
// the next heart of column 10.
const std::string EMPTY_COLUMN_10 = "1:50:51*1:40:52*1:30:53*1:20:54*1:10:45";
} // namespace

TEST(SolveTool, ListsEveryLegalStepSortedWithOneLinePerEmptyColumn) {
    const ToolRun run =
        Solve("--list-moves --deal " + Quoted(EmptiableDeal()) + " --play " + Quoted(EMPTY_COLUMN_10));
    EXPECT_EQ(run.code, 0) << run.out;
    // Every column top may enter the empty column: the five hearts and the Kings 46 to 49. Hearts
    // can also join each other, such as 10 (the 5) onto 20 (the 6), while the clubs are covered
    // and cannot be lifted.
    EXPECT_EQ(run.out, "1:10:-118\n1:10:20\n1:20:-118\n1:20:30\n1:30:-118\n1:30:40\n1:40:-118\n1:40:50\n"
                       "1:46:-118\n1:47:-118\n1:48:-118\n1:49:-118\n1:50:-118\n")
        << "no stock line while column 10 is empty";
}

TEST(SolveTool, NamesTheNextStockRowInBothFields) {
    const std::string deal = EmptiableDeal();
    EXPECT_EQ(Solve("--list-moves --deal " + Quoted(deal)).out, OPENING_STEPS);
    // The two played steps deal -204 by name and -203 through the absent ids -1, which leaves -202
    // as the next row.
    const ToolRun afterRows = Solve("--list-moves --play '3:-204:-204*3:-1:-1' --deal " + Quoted(deal));
    EXPECT_NE(afterRows.out.find("3:-202:-202\n"), std::string::npos) << afterRows.out;
}

TEST(SolveTool, ReadsTheDealFromStandardInput) {
    const std::string command =
        "printf '%s\\n' " + Quoted(EmptiableDeal()) + " | " + QUILLMOOR_SOLVE_PATH + " --list-moves";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 256> buffer{};
    // The expected text is far shorter than the buffer, so a single fread reads up to the end of
    // the output.
    const std::string out(buffer.data(), fread(buffer.data(), 1, buffer.size(), pipe));
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(out, OPENING_STEPS);
}

TEST(SolveTool, StopsAtAnIllegalStepNamingIt) {
    const ToolRun run =
        Solve("--list-moves --deal " + Quoted(EmptiableDeal()) + " --play '1:50:51*1:10:-118'");
    // Step 1 is legal. Step 2 names the bottom card of column 10, which still lies under three
    // others and face down, and aims at that same column. Steps are counted from one in the
    // message.
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("step 2 \"1:10:-118\""), std::string::npos) << run.out;
}

TEST(SolveTool, RefusesBadInputWithAMessageAndANonZeroExit) {
    struct Case {
        std::string arguments;
        // Here 2 answers a missing mode or options that do not go together, and 1 a value or deal
        // that is refused.
        int code;
        std::string mentions;
    };
    std::string deal = EmptiableDeal();
    // replace edits deal itself as well as filling twice, so the cases below start from a fresh
    // EmptiableDeal().
    const std::string twice = deal.replace(deal.find("2:2:0:0"), 7, "1:2:0:0");
    std::string kings;
    for (int id = 1; id <= 104; ++id) {
        // A deck showing a single suit must hold each rank 104 / 13 = 8 times; with Kings only,
        // the Aces are the first to be missing.
        kings.append(id == 1 ? "" : "*").append(std::to_string(id)).append(":13:0:0");
    }
    std::string twoOfOne = EmptiableDeal();
    // Turns the first Ace of suit 0 into a 2, leaving one where a four-suit deck needs two.
    twoOfOne.replace(twoOfOne.find(":1:0:"), 5, ":2:0:");
    std::string opened7 = EmptiableDeal();
    // The first match is the opened flag that ends the first entry. DeckParse takes any flag, so
    // this stricter check belongs to the tool.
    opened7.replace(opened7.find(":0*"), 3, ":7*");
    const std::string full = EmptiableDeal();
    const std::string extra = "1:1:0:0:9*" + full.substr(full.find('*') + 1);
    const Case cases[] = {
        {"", 2, "no mode given"},
        {"--list-moves", 1, "no deck line given"},
        {"--list-moves --deal '1:1:0:0'", 1, "needs 104 cards"},
        {"--list-moves --deal " + Quoted(twice), 1, "card id 1 appears twice"},
        {"--list-moves --deal " + Quoted(kings), 1, "rank 1 of suit 0 8 times, this one 0"},
        {"--list-moves --deal " + Quoted(twoOfOne), 1, "a deck of 4 suits holds rank 1 of suit 0 2 times"},
        {"--list-moves --deal " + Quoted(opened7), 1, "the opened flag is 0 or 1, not \"7\""},
        {"--list-moves --deal " + Quoted(extra), 1, "card entry 1: needs exactly 4 fields"},
        {"--list-moves --deal " + Quoted(EmptiableDeal()) + " --play '1:x:3'", 1, "command entry 1"},
        {"--random-deal --suits 3 --seed 1", 1, "1, 2 or 4"},
        {"--random-deal --suits 2 --seed 1 --play 1:1:1", 2, "not an option of --random-deal"},
        {"--show --list-moves", 2, "choose one mode"},
        {"--random-deal --suits 2 --number 0", 1, "--number must be an integer in 1 .. 4294967295"},
        {"--random-deal --suits 2 --number 12x", 1, "--number must be"},
        {"--random-deal --suits 2 --number 5 --seed 5", 2, "not both"},
    };
    for (const Case& c : cases) {
        const ToolRun run = Solve(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.out;
        EXPECT_NE(run.out.find(c.mentions), std::string::npos) << c.arguments << "\n" << run.out;
    }
}

TEST(SolveTool, InputPastItsBoundIsRefusedWithoutReadingItAll) {
    // The stream holds 50 million asterisks and no line end. The shell reports the status of the
    // last command in the pipeline, so the exit code is the tool's even if the writers are cut
    // off.
    std::string command = "head -c 50000000 /dev/zero | tr '\\0' '*' | ";
    command.append(QUILLMOOR_SOLVE_PATH).append(" --list-moves 2>&1");
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        out.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << out;
    EXPECT_NE(out.find("input longer than"), std::string::npos) << out;
}

TEST(SolveTool, ANumberedDealIsTheGamesDeal) {
    // 1, 2 and 4 are the suit counts the tool accepts; the refusal of 3 is checked above.
    for (int suits : {1, 2, 4}) {
        const ToolRun run = Solve("--random-deal --suits " + std::to_string(suits) + " --number 12345");
        ASSERT_EQ(run.code, 0) << run.out;
        EXPECT_EQ(run.out, SolitaireEngine::ConvertDeckToString(SolitaireEngine::DealNumber::Deck(12345, suits)) +
                               "\n");
    }
}

TEST(SolveTool, ARandomDealIsReproducibleAndPlayable) {
    const ToolRun first = Solve("--random-deal --suits 4 --seed 99");
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(Solve("--random-deal --suits 4 --seed 99").out, first.out);
    EXPECT_NE(Solve("--random-deal --suits 4 --seed 100").out, first.out);
    // The line end is cut off so that the deal can be passed on as one quoted argument.
    const std::string line = first.out.substr(0, first.out.find('\n'));
    EXPECT_EQ(SolitaireEngine::CalendarParser::DeckParse(line).size(), 104u);
    const ToolRun shown = Solve("--show --deal " + Quoted(line));
    EXPECT_EQ(shown.code, 0);
    EXPECT_NE(shown.out.find("column 10 (-118):"), std::string::npos) << shown.out;
    // 104 cards less the 54 in the columns leave 50, in rows of ten.
    EXPECT_NE(shown.out.find("stock: 50 cards in 5 rows, next row -204"), std::string::npos) << shown.out;
}
