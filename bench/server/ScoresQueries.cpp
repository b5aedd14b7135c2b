// Prints two request targets for a day (default 2026-12-25): a board download and a verified win upload
// of that day's one-suit deal played by the solver's line in 600 seconds.
#include "ProofReplay.h"
#include "ScoreRequest.h"
#include "challenge/rules/DailyDeal.h"
#include "control/game/WinningDeals.h"
#include "engine/Data.h"
#include "engine/DeckBuilder.h"
#include "engine/solver/Solver.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"

#include <cctype>
#include <iostream>

namespace {
// Percent-encodes the proof for use as a query value. Letters, digits and '-' pass unchanged and
// each other byte becomes '%' and two hex digits: '+' (0x2B) gives "%2B".
std::string Escape(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: a negative char is not a valid argument for std::isalnum, and c
    // >> 4 would index before HEX.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}
} // namespace

int main(int argc, char** argv) {
    const auto day = ScoreServer::ParseDay(argc > 1 ? argv[1] : "2026-12-25");
    if (!day) {
        std::cerr << "usage: bench_scores_queries [YYYY-MM-DD]\n";
        return 2;
    }
    // The suit count 1 must agree in the file name, the loader, BuildDeck, ReplayProof and the
    // printed "suits=1".
    const auto list = WinningDeals::LoadList(std::string(QUILLMOOR_ASSETS_DIR) + "/" + WinningDeals::FileName(1), 1);
    const std::string deal = list[Calendar::DailyDealIndex(day->year, day->month, day->day, list.size())];
    auto deck = SolitaireEngine::BuildDeck(1);
    SolitaireEngine::DealText::Apply(deck, deal);
    SolitaireEngine::Solver solver(SolitaireEngine::Data(deck), true, false);
    if (!solver.SolveAndBuild()) {
        std::cerr << "no line found for the day's deal\n";
        return 1;
    }
    const std::string proof = SolitaireEngine::ConvertSolutionToString(solver.GetSolution());
    const auto replay = ScoreServer::ReplayProof(deal, 1, proof);
    const int seconds = 600;
    // Integer arithmetic: 600 seconds take 2 * 60 = 120 off the payments, the result is held at 0
    // or above, and then 10000 / 600 = 16 is added. Payments of 500 would give 396.
    const int score = std::max(0, replay.outcome->payments - 2 * (seconds / 10)) + 10000 / seconds;
    const std::string id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    std::cout << "/score/score.php?action=get&app_id=" << id << "&day=" << day->Key() << "&suits=1\n";
    std::cout << "/score/score.php?action=set&app_id=" << id << "&name=Bench&score=" << score << "&day=" << day->Key()
              << "&suits=1&time=" << seconds << "&proof=" << Escape(proof) << "\n";
    return 0;
}
