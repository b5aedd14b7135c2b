#pragma once

#include "engine/Data.h"
#include "engine/Logic.h"
#include "engine/model/ContractCommand.h"
#include "engine/solver/DealGenerator.h"
#include "engine/utility/Random.h"

#include <string>
#include <vector>

namespace SolitaireEngine {

// One record of the debug snapshot.
struct DebugCard {
    enum class Zone { Deck, Foundation, Tableu };
    int id = 0;
    bool isOpen = false;
    std::string rank;
    std::string suit;
    Zone zone = Zone::Tableu;
    // Stock row in deal order, foundation or column index.
    int zoneIndex = 0;
    int cardIndexInStack = 0;
};

// The one object through which the rest of the program uses the card engine.
//
// Sections: construction, forwarding to the table and the rules, lookups and payment flags, solutions,
// playing steps by the rules.
class Solitaire {
public:
    using Card = Model::Card;
    using ContractCommand = Model::ContractCommand;

    // Deals the 104 starting cards (see Data). Throws ContractError for any other count.
    explicit Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solutionCommands = {});
    // The same, drawing random choices (GetBetterPlace) from the given generator, which must outlive it.
    Solitaire(std::vector<Card> deck, std::vector<ContractCommand> solutionCommands, Utility::Random& random);
    // The generating constructor: a random deal of suitCount suits; with isSolvedDeck, the first deal the
    // solver wins, kept with its solution. isOneCardSet names the stock mode; it does not change a deal.
    Solitaire(bool isSolvedDeck, bool isOneCardSet, Utility::Random& random, int suitCount = 1);
    Solitaire(bool isSolvedDeck, bool isOneCardSet);
    Solitaire(const Solitaire& other);
    Solitaire& operator=(const Solitaire&) = delete;

    // An independent facade on a copy of the current table; its restart point is the current position.
    Solitaire Copy() const;

    Model::ConstantContainer GetStackHolderId() const { return data.GetStackHolderId(); }
    std::vector<int> GetStartingCardsId() const { return data.GetStartingCardsId(); }
    const std::vector<Card>& GetStartingCards() const { return data.GetStartingCards(); }
    void AddCard(const std::vector<Card>& cards) { data.AddCard(cards); }
    void Restart() { data.Restart(); }

    bool CanAttach(int idFrom, int idTo) const { return logic.CanAttach(idFrom, idTo); }
    bool IsMovableRun(int id) const { return logic.IsMovableRun(id); }
    std::vector<int> FindUserPlace(int id) const { return logic.FindUserPlace(id); }
    int ShouldOpenDownCard(int id) const { return logic.ShouldOpenDownCard(id); }
    bool HasBetterPlace(int id) const { return logic.HasBetterPlace(id); }
    int GetBetterPlace(int id) { return logic.GetBetterPlace(id); }
    std::vector<ContractCommand> GetHints() const { return logic.GetHints(); }
    std::vector<ContractCommand> GetLegalSteps() const { return logic.GetLegalSteps(); }
    void ReverseDeck(bool isOpenCard) { logic.ReverseDeck(isOpenCard); }
    void Move(int idFrom, int idTo) { logic.Move(idFrom, idTo); }
    void TurnCard(int id) { logic.TurnCard(id); }
    bool IsComplete() const { return logic.IsComplete(); }
    bool IsCommunityHasAllOpenCard() const { return logic.IsCommunityHasAllOpenCard(); }
    bool IsDeckEmpty() const { return logic.IsDeckEmpty(); }
    bool IsDeckOpenedAllCards() const { return logic.IsDeckOpenedAllCards(); }
    int DeckRestCardsCount() const { return logic.DeckRestCardsCount(); }
    int DeckTotalCardsCount() const { return logic.DeckTotalCardsCount(); }
    int GetLastClosedCardInDeck() const { return logic.GetLastClosedCardInDeck(); }
    bool CanDealRow() const { return logic.CanDealRow(); }
    // Deals the next stock row; returns its pivot, or NULL_CARD when no row may be dealt.
    int ShiftDeck() { return logic.GetNextDeckCard(); }
    bool UndoShiftDeck() { return logic.UndoShiftDeck(); }
    // Sends the completed run on top of `column` to the next foundation.
    bool RemoveCompletedRun(int column) { return data.RemoveRun(column); }
    int FindCompletedRun() const { return data.FindCompletedRun(); }
    bool HasCompletedRunAt(int column) const { return data.HasCompletedRunAt(column); }

    // The card (or the pivot) the card lies on; -1 for an id that is no card of the engine.
    int GetParentID(int id) const { return data.IdAnalizator(id).parentId; }
    // A foundation pivot or a card on a foundation.
    bool IsIdInThronOrThronBase(int id) const;
    // A tableau pivot or a card in a tableau column.
    bool IsIdInCommunityOrCommunityBase(int id) const;
    void SetThronCardMove(int id, bool isMoved);
    void SetCommunityCardMove(int id, bool isMoved);
    bool GetThronCardMove(int id) const { return data.IdAnalizator(id).card.isMovedToThron; }
    bool GetCommunityCardMove(int id) const { return data.IdAnalizator(id).card.isMovedToCommunity; }

    const std::vector<ContractCommand>& GetSolution() const { return solutionCommands; }
    // Runs the solver in auto-completion mode on a copy of the current table, in the calling thread and
    // within the game's small bounds; its steps when it wins the table, else none. The game itself runs
    // it through a SolverJob so the frame loop never waits.
    std::vector<ContractCommand> GetCurrentSolution(bool isOneCardSet) const;

    // Plays one step of a hint or solution by the rules: a Move the rules allow (the uncovered card
    // turns up), the next stock row (ShiftDeckOnece, naming that row's pivot or -1), or turning a
    // face-down column top. Completed runs then leave for the foundations. False, with nothing changed,
    // when the step is not allowed.
    bool Play(const ContractCommand& step);

    std::vector<DebugCard> GetAllCards() const;
    static std::string DebugRank(int rank);
    static std::string DebugSuit(int suit);

    const Data& GetData() const { return data; }
    Logic& GetLogic() { return logic; }

private:
    explicit Solitaire(const Data& table);
    explicit Solitaire(Solving::GeneratedDeal deal);
    void TurnUpColumnTops();
    void RemoveCompletedRuns();

    Data data;
    Logic logic;
    std::vector<ContractCommand> solutionCommands;
};

} // namespace SolitaireEngine
