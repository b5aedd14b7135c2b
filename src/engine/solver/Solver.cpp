#include "engine/solver/Solver.h"

#include "engine/solver/TableSolver.h"

namespace SolitaireEngine {

using Model::ContractCommand;
using Model::State;
using namespace Solving;

SolverSettings Solver::GameSettings() {
    SolverSettings settings;
    settings.maxNodes = 3'000'000;
    settings.budgetMs = 3'000;
    // The game runs the search beside everything it shows, within its whole 120 MB: a 24 MB table wins as
    // many four-suit deals within these bounds as 48 MB (99%).
    settings.memoryMb = 24;
    return settings;
}

Solver::Solver(const Data& data, bool isOneCardSet_, bool isAutocomplete_)
    : Solver(data, isOneCardSet_, isAutocomplete_, SolverSettings{}) {}

// The stock mode does not change a Spider search, so it is not kept.
Solver::Solver(const Data& data, bool /*isOneCardSet*/, bool isAutocomplete_, SolverSettings settings_,
               const std::atomic<bool>* cancel_)
    : dataOriginal(data.Copy()), isAutocomplete(isAutocomplete_), settings(settings_), cancel(cancel_) {}

SolverInput Solver::ToInput(const Data& data) {
    SolverInput input;
    for (size_t c = 0; c < data.Holder().size(); ++c) {
        for (const auto& card : data.Holder()[c].element) {
            input.columns[c].push_back({card.id, card.rank, card.suit, card.isOpened});
        }
    }
    for (const auto& row : data.Stock()) {
        if (row.IsEmpty()) {
            continue;
        }
        // A row is dealt from its last card: that one goes to the first column.
        std::vector<SolverCard> cards;
        for (auto card = row.element.rbegin(); card != row.element.rend(); ++card) {
            cards.push_back({card->id, card->rank, card->suit, false});
        }
        input.stockRows.push_back(cards);
    }
    input.removedRuns = data.FoundationCount();
    return input;
}

bool Solver::SolveAndBuild() {
    commandStream.clear();
    error.clear();
    const SolverInput input = ToInput(dataOriginal);
    if (isAutocomplete) {
        bool ready = input.stockRows.empty();
        for (const auto& column : input.columns) {
            for (const auto& card : column) {
                ready = ready && card.faceUp;
            }
        }
        if (!ready) {
            outcome = SolverOutcome::Invalid;
            error = "auto-completion needs every card face up and the stock dealt";
            return false;
        }
    }
    const SolverOutput out = SolveTable(input, settings, cancel);
    outcome = out.outcome;
    stats = out.stats;
    error = out.error;
    if (outcome != SolverOutcome::Solved) {
        return false;
    }
    int row = dataOriginal.DealtRowCount();
    for (const SolverStep& step : out.steps) {
        if (step.kind == StepKind::Move) {
            commandStream.emplace_back(State::Move, step.idFrom, step.idTo);
        } else {
            const int pivot = Data::STOCK_PIVOTS[static_cast<size_t>(row++)];
            commandStream.emplace_back(State::ShiftDeckOnece, pivot, pivot);
        }
    }
    return true;
}

} // namespace SolitaireEngine
