/*
 * Starts a game from a given or generated deck and plays steps on it by the rules. Each object
 * owns its table together with a rules object that works on that table, so construction and
 * copying must leave the two bound to each other. Play checks a step first, then changes the
 * table, sends off completed runs and turns up column tops. The solver, the lookups and the debug
 * snapshot read the same table.
 */
#include "engine/Solitaire.h"

#include "engine/solver/Solver.h"

#include <utility>

namespace SolitaireEngine {

using Model::State;

// The member order in the class matters: `data` is declared before `logic`, so the table exists
// when the rules are built on it.
Solitaire::Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solution)
    : data(std::move(deck)), logic(data), solutionCommands(std::move(solution)) {}

Solitaire::Solitaire(bool isSolvedDeck, bool isOneCardSet, Utility::Random& random, int suitCount)
    : Solitaire(Solving::GenerateStartingTable(isSolvedDeck, isOneCardSet, random, suitCount)) {}

// The generator lives only while the deal is made. That is enough, because this chain ends in the
// constructor that builds the rules without a generator.
Solitaire::Solitaire(bool isSolvedDeck, bool isOneCardSet)
    : Solitaire([&] {
          Utility::Random random;
          return Solving::GenerateStartingTable(isSolvedDeck, isOneCardSet, random, 1);
      }()) {}

Solitaire::Solitaire(Solving::GeneratedDeal deal)
    : Solitaire(std::move(deal.startingCards), std::move(deal.solution)) {}

Solitaire::Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solution, Utility::Random& random)
    : data(std::move(deck)), logic(data, random), solutionCommands(std::move(solution)) {}

Solitaire::Solitaire(const Solitaire& other)
    : data(other.data), logic(other.logic), solutionCommands(other.solutionCommands) {
    // The copied rules still refer to the other object's table. Without this call the new object
    // would judge moves by a table it does not own.
    logic.Rebind(data);
}

Solitaire::Solitaire(const Data& table) : data(table), logic(data) {}

// The private constructor takes over the table alone, so the solution is copied by hand. The rules
// are built anew and do not inherit a generator that was given to this object.
Solitaire Solitaire::Copy() const {
    Solitaire copy(data.Copy());
    copy.solutionCommands = solutionCommands;
    return copy;
}

bool Solitaire::IsIdInThronOrThronBase(int id) const {
    const auto found = data.IdAnalizator(id);
    return found.isInThron || found.isInThronBase;
}

bool Solitaire::IsIdInCommunityOrCommunityBase(int id) const {
    const auto found = data.IdAnalizator(id);
    return found.isInCommunity || found.isInCommunityBase;
}

void Solitaire::SetThronCardMove(int id, bool isMoved) {
    if (Card* card = data.FindCard(id)) {
        card->isMovedToThron = isMoved;
    }
}

void Solitaire::SetCommunityCardMove(int id, bool isMoved) {
    if (Card* card = data.FindCard(id)) {
        card->isMovedToCommunity = isMoved;
    }
}

std::vector<Model::ContractCommand> Solitaire::GetCurrentSolution(bool isOneCardSet) const {
    Solver solver(data, isOneCardSet, true, Solver::GameSettings());
    if (!solver.SolveAndBuild()) {
        return {};
    }
    return solver.GetSolution();
}

bool Solitaire::Play(const ContractCommand& step) {
    switch (step.action) {
    case State::Move:
        if (!logic.CanAttach(step.idFrom, step.idTo)) {
            return false;
        }
        data.Move(step.idFrom, step.idTo);
        break;
    case State::ShiftDeckOnece: {
        const int next = data.NextStockRow();
        const int row = next < 0 ? Data::NULL_CARD : Data::STOCK_PIVOTS[static_cast<size_t>(next)];
        // An id passes if it is left at NULL_CARD or names the pivot of the row that is due, so a
        // step built without ids is accepted, while one naming a later row is refused.
        const auto names = [row](int id) { return id == Data::NULL_CARD || id == row; };
        if (!data.CanDealRow() || !names(step.idFrom) || !names(step.idTo)) {
            return false;
        }
        data.DealRow();
        break;
    }
    case State::TurnCard: {
        const auto found = data.IdAnalizator(step.idFrom);
        if (!found.isInCommunity || !found.isLast || found.card.isOpened) {
            return false;
        }
        data.SetOpenCard(step.idFrom, true);
        break;
    }
    default:
        return false;
    }
    // Runs leave first, so that a column top uncovered by their removal is also seen by
    // TurnUpColumnTops.
    RemoveCompletedRuns();
    TurnUpColumnTops();
    return true;
}

void Solitaire::TurnUpColumnTops() {
    for (const auto& column : data.Holder()) {
        if (!column.IsEmpty() && !column.Top().isOpened) {
            data.SetOpenCard(column.Top().id, true);
        }
    }
}

void Solitaire::RemoveCompletedRuns() {
    // The search starts again after each removal, because one dealt row can complete runs in
    // several columns.
    for (int column = data.FindCompletedRun(); column >= 0; column = data.FindCompletedRun()) {
        if (!data.RemoveRun(column)) {
            // Without this exit a run that cannot be removed would be found again forever.
            return;
        }
    }
}

std::string Solitaire::DebugRank(int rank) {
    static const char* const names[] = {"Ace",   "Two",  "Three", "Four", "Five",  "Six", "Seven",
                                        "Eight", "Nine", "Ten",   "Jack", "Queen", "King"};
    // Rank 1 reads names[0], "Ace"; rank 14 has no name and comes back as "14".
    return rank >= 1 && rank <= 13 ? names[rank - 1] : std::to_string(rank);
}

std::string Solitaire::DebugSuit(int suit) {
    static const char* const names[] = {"Diamonds", "Heart", "Clubs", "Spades"};
    return suit >= 0 && suit <= 3 ? names[suit] : std::to_string(suit);
}

std::vector<DebugCard> Solitaire::GetAllCards() const {
    std::vector<DebugCard> cards;
    // Piles are walked from the bottom card up, so cardIndexInStack 0 is the card lying on the
    // pivot.
    const auto add = [&cards](const auto& piles, DebugCard::Zone zone) {
        for (size_t p = 0; p < piles.size(); ++p) {
            const auto& element = piles[p].element;
            for (size_t k = 0; k < element.size(); ++k) {
                const Card& card = element[k];
                cards.push_back({card.id, card.isOpened, DebugRank(card.rank), DebugSuit(card.suit), zone,
                                 static_cast<int>(p), static_cast<int>(k)});
            }
        }
    };
    add(data.Holder(), DebugCard::Zone::Tableu);
    add(data.Thron(), DebugCard::Zone::Foundation);
    add(data.Stock(), DebugCard::Zone::Deck);
    return cards;
}

} // namespace SolitaireEngine
