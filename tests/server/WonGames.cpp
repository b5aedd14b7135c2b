/*
 * Loads the one-suit deal list on first use, solves deals on demand and turns the solved lines
 * into proof texts and upload requests. The list and the solved lines are kept for the life of the
 * process, so references handed out stay valid and a deal is solved only once.
 */
#include "WonGames.h"

#include "ProofReplay.h"
#include "ServerProcess.h"
#include "challenge/rules/DailyDeal.h"
#include "control/game/WinningDeals.h"
#include "engine/Data.h"
#include "engine/DeckBuilder.h"
#include "engine/solver/Solver.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"

#include <map>
#include <stdexcept>

namespace WonGames {

namespace {
const std::vector<std::string>& List() {
    static const std::vector<std::string> list =
        WinningDeals::LoadList(std::string(QUILLMOOR_ASSETS_DIR) + "/" + WinningDeals::FileName(1), 1);
    return list;
}
} // namespace

const std::string& Deal(std::size_t index) {
    return List().at(index);
}

std::size_t DealCount() {
    return List().size();
}

// Adding to a std::map leaves its other elements in place, so a reference returned earlier
// survives later calls. A deal without a line throws and leaves nothing in the map.
const std::vector<SolitaireEngine::Model::ContractCommand>& Line(std::size_t index) {
    static std::map<std::size_t, std::vector<SolitaireEngine::Model::ContractCommand>> lines;
    auto found = lines.find(index);
    if (found == lines.end()) {
        auto deck = SolitaireEngine::BuildDeck(1);
        SolitaireEngine::DealText::Apply(deck, Deal(index));
        SolitaireEngine::Solver solver(SolitaireEngine::Data(deck), true, false);
        if (!solver.SolveAndBuild()) {
            throw std::runtime_error("the solver found no line for winning deal " + std::to_string(index));
        }
        found = lines.emplace(index, solver.GetSolution()).first;
    }
    return found->second;
}

std::string LineText(std::size_t index) {
    return SolitaireEngine::ConvertSolutionToString(Line(index));
}

// Picks from the whole list, so the server must hold the same full list. For 300 seconds the score
// is payments less 60, not below 0, plus 33.
std::string WinTarget(const std::string& id, const std::string& name, int seconds) {
    const std::size_t index = Calendar::DailyDealIndex(2026, 12, 25, DealCount());
    const std::string proof = LineText(index);
    const int payments = ScoreServer::ReplayProof(Deal(index), 1, proof).outcome->payments;
    const int score = std::max(0, payments - 2 * (seconds / 10)) + 10000 / seconds;
    return "/score/score.php?action=set&app_id=" + id + "&name=" + name + "&score=" + std::to_string(score) +
           "&day=2026-12-25&suits=1&time=" + std::to_string(seconds) + "&proof=" + UrlEscape(proof);
}

} // namespace WonGames
