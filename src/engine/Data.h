#pragma once

#include "engine/model/Card.h"
#include "engine/model/ConstantContainer.h"
#include "engine/model/Conteiner.h"
#include "engine/model/IdResult.h"

#include <array>
#include <vector>

namespace SolitaireEngine {

// The table as the player sees it: ten tableau columns, the stock as five rows of ten in the order they
// are dealt, and eight foundations. Every move, turn, dealt row and removed run changes these records,
// so column i here is always the column the player sees.
//
// Sections: constants, construction, queries, stock and foundations, changes.
class Data {
public:
    using Card = Model::Card;
    using Conteiner = Model::Conteiner;
    using IdResult = Model::IdResult;

    static constexpr int NULL_CARD = -1;
    static constexpr int THRON_SLOTS_COUNT = 4;
    static constexpr int COMMUNITY_SLOTS_COUNT = 10;
    static constexpr int CONTAINER_COUNT = 10;
    static constexpr int DECK_INDEX = 0;
    static constexpr int THRON_MIN_INDEX = 1;
    static constexpr int THRON_MAX_INDEX = 8;
    static constexpr int COMMUNITY_MIN_INDEX = 5;
    static constexpr int COMMUNITY_MAX_INDEX = 11;

    static constexpr int DECK_SIZE = 104;
    static constexpr int DEALT_SIZE = 54;
    static constexpr int FOUNDATION_COUNT = 8;
    static constexpr int STOCK_ROW_COUNT = 5;
    static constexpr int RUN_LENGTH = 13;

    static constexpr int DECK_PIVOT = -100;
    static constexpr std::array<int, 8> THRON_PIVOTS = {-101, -102, -103, -104, -105, -106, -107, -108};
    static constexpr std::array<int, 10> COMMUNITY_PIVOTS = {-109, -110, -111, -112, -113,
                                                             -114, -115, -116, -117, -118};
    // The stock rows in deal order; the view numbers its five stock groups -200..-204 and deals -204 first.
    static constexpr std::array<int, 5> STOCK_PIVOTS = {-204, -203, -202, -201, -200};

    using Columns = std::array<Conteiner, CONTAINER_COUNT>;
    using StockRows = std::array<Conteiner, STOCK_ROW_COUNT>;
    using Foundations = std::array<Conteiner, FOUNDATION_COUNT>;

    // Deals the 104 starting cards: column i gets starting cards i, 10+i, 20+i, 30+i, 40+i and, for i < 4,
    // 50+i, the top one face up; stock row r gives column i the starting card 103 - 10r - i.
    // Throws ContractError unless the list holds 104 cards.
    explicit Data(std::vector<Card> deck);

    // A table equal to this one whose restart point is the current position.
    Data Copy() const;
    static Columns CopyHolder(const Columns& piles) { return piles; }
    // Columns, stock and foundations return to the restart point.
    void Restart();

    Model::ConstantContainer GetStackHolderId() const;
    const std::vector<Card>& GetStartingCards() const { return startingCards; }
    std::vector<int> GetStartingCardsId() const;
    int GetCountElementsInHolder(int i) const;

    const Columns& Holder() const { return holder; }
    const StockRows& Stock() const { return stock; }
    const Foundations& Thron() const { return thron; }

    // Looks an id up in the engine's own records; an id found nowhere yields the fresh result.
    IdResult IdAnalizator(int id) const;
    // The card record itself, or nullptr. Valid until the next change of the table.
    Card* FindCard(int id);

    // Read the next stock row to deal (false when the stock is empty).
    bool IsDeckOpen() const;
    bool IsDeckOneCardFinished() const;
    bool IsDeckThreeCardsFinished() const;

    // Stock rows ----------------------------------------------------------------------------------
    // Index of the next row to deal in deal order, or -1 when all are dealt.
    int NextStockRow() const;
    int DealtRowCount() const;
    // A row may be dealt while the stock has one and no column is empty.
    bool CanDealRow() const;
    // Deals the next row, one card face up per column from the left; returns the row's pivot, or
    // NULL_CARD when no row may be dealt.
    int DealRow();
    // Takes the last dealt row back into its place, if the column tops are still its cards.
    bool UndoDealRow();

    // Foundations ---------------------------------------------------------------------------------
    // Runs removed so far.
    int FoundationCount() const;
    // Pivot of the foundation the next run goes to, or NULL_CARD when all are full.
    int NextFoundationPivot() const;
    // A column whose top thirteen cards run King to Ace face up in one suit, or -1.
    int FindCompletedRun() const;
    bool HasCompletedRunAt(int column) const;
    bool RemoveRun(int column);

    // Changes -------------------------------------------------------------------------------------
    void SetDeck(std::vector<Card> deck);
    // Hands the cards of a stock row to the columns, one per column from the left. A card the stock
    // no longer holds is skipped, so a row the engine already dealt is not added twice.
    void AddCard(const std::vector<Card>& cards);
    // Moves card idFrom with every card lying on it onto the pile of idTo (a card or a pivot).
    // No rule is checked here. A card arriving on a foundation goes under the cards already there, so a
    // run sent Ace first ends King at the bottom. Cards entering the stock turn face down, cards leaving
    // it face up. A card that already lies on idTo stays and the answer is true.
    bool Move(int idFrom, int idTo);
    void TurnCard(int id);
    bool SetOpenCard(int id, bool value);
    // Exchanges the identities of two cards; each place keeps its face-up state. Both must be cards.
    bool ChangeTwoCards(int id1, int id2);

    bool operator==(const Data& other) const;

private:
    enum class Kind { None, Column, Foundation, Stock };
    struct Place {
        Kind kind = Kind::None;
        int pile = -1;
        int index = -1; // -1 for a pivot
    };

    static bool EndsWithCompletedRun(const Conteiner& column);
    Place Locate(int id) const;
    Conteiner& PileAt(Kind kind, int pile);
    const Conteiner& PileAt(Kind kind, int pile) const;

    std::vector<Card> startingCards;
    Columns holder;
    StockRows stock;
    Foundations thron;
    Columns fixHolder;
    StockRows fixStock;
    Foundations fixThron;
    // The card each stock row gives each column, fixed at the deal.
    std::array<std::array<int, CONTAINER_COUNT>, STOCK_ROW_COUNT> rowCards{};
};

} // namespace SolitaireEngine
