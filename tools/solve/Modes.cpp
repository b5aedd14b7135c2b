#include "Modes.h"

const std::vector<Mode>& AllModes() {
    static const std::vector<Mode> modes = {
        {"--list-moves", "print every legal step of the position, one state:idFrom:idTo per line",
         DEAL_OPTIONS, RunListMoves},
        {"--show", "print the position as text", DEAL_OPTIONS, RunShow},
        {"--random-deal",
         "print the deck line of a shuffled deal (--suits 1|2|4, --seed S)",
         {"--suits", "--seed"},
         RunRandomDeal},
    };
    return modes;
}

std::string Usage(const std::vector<Mode>& modes) {
    std::string text = "usage: quillmoor-solve MODE [options]\n\nmodes:\n";
    for (const Mode& mode : modes) {
        text += "  " + mode.flag + std::string(mode.flag.size() < 16 ? 16 - mode.flag.size() : 1, ' ') +
                mode.summary + "\n";
    }
    text +=
        "\noptions:\n"
        "  --deal LINE     the deal as a deck line: 104 id:rank:suit:opened entries joined by '*',\n"
        "                  in starting-list order; read from standard input when absent\n"
        "  --play LINE     steps to play first, as a solution line: state:idFrom:idTo joined by '*'\n"
        "                  (1 = Move card idFrom onto idTo, 3 = ShiftDeckOnece, deal the next stock row)\n"
        "  --suits N       1, 2 or 4\n"
        "  --seed S        0 .. 4294967295; a random seed when absent (printed on standard error)\n"
        "  --help          this text\n";
    return text;
}
