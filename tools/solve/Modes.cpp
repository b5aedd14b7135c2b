/*
 * Holds the table of the solver tool's modes and builds the help text from it. Each entry joins a
 * flag, its summary, the options it accepts and the function that runs it.
 */
#include "Modes.h"

const std::vector<Mode>& AllModes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order in the help text.
    static const std::vector<Mode> modes = {
        {"--list-moves", "print every legal step of the position, one state:idFrom:idTo per line",
         DEAL_OPTIONS, RunListMoves},
        {"--show", "print the position as text", DEAL_OPTIONS, RunShow},
        {"--random-deal",
         "print the deck line of a shuffled deal (--suits 1|2|4, --seed S) or of the game's deal --number N",
         {"--suits", "--seed", "--number"},
         RunRandomDeal},
        {"--solve",
         "solve the position: solved and the solution line, or unsolved, or gave-up; then statistics",
         {"--deal", "--play", "--budget-ms", "--max-nodes", "--memory-mb"},
         RunSolve},
        {"--bench",
         "solve --count shuffled deals of --suits suits from --seed (default 1) and print the figures",
         {"--suits", "--count", "--seed", "--budget-ms", "--max-nodes", "--memory-mb", "--threads"},
         RunBench},
    };
    return modes;
}

std::string Usage(const std::vector<Mode>& modes) {
    std::string text = "usage: quillmoor-solve MODE [options]\n\nmodes:\n";
    for (const Mode& mode : modes) {
        // Pads the flag to 16 characters so the summaries line up: "--show" has 6 and gets 10
        // spaces. A flag of 16 or more still gets one space.
        text += "  " + mode.flag + std::string(mode.flag.size() < 16 ? 16 - mode.flag.size() : 1, ' ') +
                mode.summary + "\n";
    }
    // This part is fixed text, not derived from the modes. A new option or a changed default has
    // to be written here as well.
    text +=
        "\noptions:\n"
        "  --deal LINE     the deal as a deck line: 104 id:rank:suit:opened entries joined by '*',\n"
        "                  in starting-list order; read from standard input when absent\n"
        "  --play LINE     steps to play first, as a solution line: state:idFrom:idTo joined by '*'\n"
        "                  (1 = move card idFrom onto idTo, 3 = deal the next stock row)\n"
        "  --suits N       1, 2 or 4\n"
        "  --seed S        0 .. 4294967295; a random seed when absent (printed on standard error)\n"
        "  --number N      1 .. 4294967295: the game's \"Deal #N\" of --suits suits\n"
        "  --budget-ms N   time bound of one search (default 10000)\n"
        "  --max-nodes N   positions one search may expand (default 20000000)\n"
        "  --memory-mb N   memory bound of the search's tables (default 256)\n"
        "  --count K       deals for --bench (default 100); --threads T spreads them over T workers\n"
        "  --help          this text\n";
    return text;
}
