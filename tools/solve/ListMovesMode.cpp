/*
 * Loads the position given by the options or the input stream and prints the engine's legal steps
 * one per line, sorted by action, idFrom and idTo, so the order does not depend on how the engine
 * finds them.
 */
#include "Modes.h"
#include "Position.h"
#include "engine/text/CalendarParser.h"

#include <algorithm>
#include <ostream>
#include <tuple>

int RunListMoves(const Options& options, ToolStreams& io) {
    const SolitaireEngine::Solitaire game = LoadPosition(options, io.in);
    auto steps = game.GetLegalSteps();
    std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) {
        return std::tuple(static_cast<int>(a.action), a.idFrom, a.idTo) <
               std::tuple(static_cast<int>(b.action), b.idFrom, b.idTo);
    });
    for (const auto& step : steps) {
        io.out << SolitaireEngine::ConvertSolutionToString({step}) << "\n";
    }
    return 0;
}
