/*
 * Keeps every card of the table in three sets of piles, columns, stock rows and foundations, and
 * changes them on request. Piles and cards share one id space: Locate turns an id into kind, pile
 * and index, and the lookups, Move and AddCard build on its answer. Within a pile, index 0 is the
 * bottom card and the back is the top. SetDeck fills the piles and also rowCards, which
 * UndoDealRow later needs to recognise a dealt row. The fix copies hold the position that Restart
 * brings back.
 */
#include "engine/Data.h"

#include "engine/ContractError.h"

#include <algorithm>
#include <string>
#include <utility>

namespace SolitaireEngine {

// SetDeck fills only the current piles, so the restart point has to be stored after it.
Data::Data(std::vector<Card> deck) {
    SetDeck(std::move(deck));
    fixHolder = holder;
    fixStock = stock;
    fixThron = thron;
}

// The starting cards and rowCards come along unchanged, so the copy can still take back rows dealt
// before it was made.
Data Data::Copy() const {
    Data copy = *this;
    copy.fixHolder = holder;
    copy.fixStock = stock;
    copy.fixThron = thron;
    return copy;
}

void Data::Restart() {
    holder = fixHolder;
    stock = fixStock;
    thron = fixThron;
}

Model::ConstantContainer Data::GetStackHolderId() const {
    return Model::ConstantContainer{NULL_CARD, DECK_PIVOT, THRON_PIVOTS, COMMUNITY_PIVOTS};
}

std::vector<int> Data::GetStartingCardsId() const {
    std::vector<int> ids;
    ids.reserve(startingCards.size());
    for (const Card& card : startingCards) {
        ids.push_back(card.id);
    }
    return ids;
}

int Data::GetCountElementsInHolder(int i) const {
    if (i < 0 || i >= CONTAINER_COUNT) {
        return 0;
    }
    return static_cast<int>(holder[static_cast<size_t>(i)].element.size());
}

void Data::SetDeck(std::vector<Card> deck) {
    // Checked before anything is assigned, so a list of the wrong size leaves the table as it was.
    if (deck.size() != DECK_SIZE) {
        throw ContractError("A deal needs 104 cards, not " + std::to_string(deck.size()));
    }
    startingCards = std::move(deck);
    for (int i = 0; i < CONTAINER_COUNT; ++i) {
        Conteiner& column = holder[static_cast<size_t>(i)];
        column = Conteiner(COMMUNITY_PIVOTS[static_cast<size_t>(i)], {});
        // Every tenth starting card goes to the same column. Column 4 takes 4, 14, 24, 34 and 44,
        // and 54 ends the loop; columns 0 to 3 get a sixth card.
        for (int k = i; k < DEALT_SIZE; k += CONTAINER_COUNT) {
            Card card = startingCards[static_cast<size_t>(k)].Copy();
            card.isOpened = false;
            column.AddElement(card);
        }
        column.element.back().isOpened = true;
    }
    for (int r = 0; r < STOCK_ROW_COUNT; ++r) {
        Conteiner& row = stock[static_cast<size_t>(r)];
        row = Conteiner(STOCK_PIVOTS[static_cast<size_t>(r)], {});
        // Bottom to top; the top card goes to the first column.
        for (int i = CONTAINER_COUNT - 1; i >= 0; --i) {
            // Row 0 runs from starting card 94 at the bottom (i = 9) to 103 on top (i = 0). Row 4
            // begins at 103 - 40 - 9 = 54, the first card the columns did not take.
            Card card = startingCards[static_cast<size_t>(DECK_SIZE - 1 - 10 * r - i)].Copy();
            card.isOpened = false;
            row.AddElement(card);
            // Indexed by receiving column, not by position in the row, so UndoDealRow can compare
            // it directly with the column tops.
            rowCards[static_cast<size_t>(r)][static_cast<size_t>(i)] = card.id;
        }
    }
    for (int f = 0; f < FOUNDATION_COUNT; ++f) {
        thron[static_cast<size_t>(f)] = Conteiner(THRON_PIVOTS[static_cast<size_t>(f)], {});
    }
}

// Pivots are resolved by arithmetic and get index -1, while a card needs a search through the
// piles. Column pivots count downwards, so -112 gives -109 + 112 = column 3; stock pivots count
// upwards, so -202 gives row 2.
Data::Place Data::Locate(int id) const {
    if (id <= COMMUNITY_PIVOTS.front() && id >= COMMUNITY_PIVOTS.back()) {
        return {Kind::Column, COMMUNITY_PIVOTS.front() - id, -1};
    }
    if (id <= THRON_PIVOTS.front() && id >= THRON_PIVOTS.back()) {
        return {Kind::Foundation, THRON_PIVOTS.front() - id, -1};
    }
    if (id >= STOCK_PIVOTS.front() && id <= STOCK_PIVOTS.back()) {
        return {Kind::Stock, id - STOCK_PIVOTS.front(), -1};
    }
    // What is left at zero or below names no pile here, DECK_PIVOT included, and is not searched
    // for as a card.
    if (id <= 0) {
        return {};
    }
    const auto scan = [id](Kind kind, const auto& piles) -> Place {
        for (size_t p = 0; p < piles.size(); ++p) {
            const auto& cards = piles[p].element;
            for (size_t j = 0; j < cards.size(); ++j) {
                if (cards[j].id == id) {
                    return {kind, static_cast<int>(p), static_cast<int>(j)};
                }
            }
        }
        return {};
    };
    Place place = scan(Kind::Column, holder);
    if (place.kind == Kind::None) {
        place = scan(Kind::Stock, stock);
    }
    if (place.kind == Kind::None) {
        place = scan(Kind::Foundation, thron);
    }
    return place;
}

// Shares the lookup with the const overload. Casting const away is legal because this overload is
// chosen only for a non-const table.
Data::Conteiner& Data::PileAt(Kind kind, int pile) {
    return const_cast<Conteiner&>(std::as_const(*this).PileAt(kind, pile));
}

// Kind::None would also reach the default branch, with pile -1 as the index, so callers must rule
// it out first.
const Data::Conteiner& Data::PileAt(Kind kind, int pile) const {
    const auto p = static_cast<size_t>(pile);
    switch (kind) {
    case Kind::Column:
        return holder[p];
    case Kind::Foundation:
        return thron[p];
    default:
        return stock[p];
    }
}

Data::IdResult Data::IdAnalizator(int id) const {
    IdResult result;
    // DECK_PIVOT stands for the stock as a whole and has no single pile. Locate does not find it,
    // so it is answered before the lookup.
    if (id == DECK_PIVOT) {
        result.id = id;
        result.isFind = true;
        result.isBase = true;
        result.isInDeck = true;
        return result;
    }
    const Place place = Locate(id);
    if (place.kind == Kind::None) {
        return result;
    }
    result.id = id;
    result.isFind = true;
    result.conteinerIndex = place.pile;
    // A negative index means the id is a pivot, so the card fields are left as they were created.
    if (place.index < 0) {
        result.isBase = true;
        result.isInCommunityBase = place.kind == Kind::Column;
        result.isInThronBase = place.kind == Kind::Foundation;
        result.isInDeck = place.kind == Kind::Stock;
        return result;
    }
    const Conteiner& pile = PileAt(place.kind, place.pile);
    const auto j = static_cast<size_t>(place.index);
    result.isCard = true;
    result.card = pile.element[j];
    result.isInDeck = place.kind == Kind::Stock;
    result.isInThron = place.kind == Kind::Foundation;
    result.isInCommunity = place.kind == Kind::Column;
    result.elementIndex = place.index;
    result.isFirst = j == 0;
    result.isLast = j + 1 == pile.element.size();
    // The parent is what the card lies on: the card one index lower, or the pile's pivot for the
    // bottom card.
    result.parentId = j == 0 ? pile.id : pile.element[j - 1].id;
    return result;
}

Data::Card* Data::FindCard(int id) {
    const Place place = Locate(id);
    // A pivot is found by Locate but has no card record, so it yields nullptr too.
    if (place.kind == Kind::None || place.index < 0) {
        return nullptr;
    }
    return &PileAt(place.kind, place.pile).element[static_cast<size_t>(place.index)];
}

bool Data::IsDeckOpen() const {
    const int r = NextStockRow();
    return r >= 0 && stock[static_cast<size_t>(r)].Top().isOpened;
}

bool Data::IsDeckOneCardFinished() const {
    const int r = NextStockRow();
    // The front is the row's bottom card, which DealRow hands out last. NextStockRow returns only
    // rows that hold cards, so front() has an element to read.
    return r >= 0 && stock[static_cast<size_t>(r)].element.front().isOpened;
}

bool Data::IsDeckThreeCardsFinished() const {
    const int r = NextStockRow();
    return r >= 0 && stock[static_cast<size_t>(r)].element.size() >= 3 &&
           stock[static_cast<size_t>(r)].element.front().isOpened;
}

int Data::NextStockRow() const {
    for (int r = 0; r < STOCK_ROW_COUNT; ++r) {
        if (!stock[static_cast<size_t>(r)].IsEmpty()) {
            return r;
        }
    }
    return -1;
}

int Data::DealtRowCount() const {
    const int next = NextStockRow();
    // The index of the next row equals the number of rows before it: next row 2 means rows 0 and 1
    // are dealt. With no row left the count is 5.
    return next < 0 ? STOCK_ROW_COUNT : next;
}

bool Data::CanDealRow() const {
    return NextStockRow() >= 0 && std::none_of(holder.begin(), holder.end(),
                                               [](const Conteiner& column) { return column.IsEmpty(); });
}

int Data::DealRow() {
    if (!CanDealRow()) {
        return NULL_CARD;
    }
    Conteiner& row = stock[static_cast<size_t>(NextStockRow())];
    // Cards leave the row from its top while the columns are served from the left, so column 0
    // gets the top card. The row keeps its id when it is empty, which lets the pivot be returned
    // afterwards.
    for (size_t i = 0; i < holder.size() && !row.IsEmpty(); ++i) {
        Card card = row.element.back();
        row.element.pop_back();
        card.isOpened = true;
        holder[i].AddElement(card);
    }
    return row.id;
}

bool Data::UndoDealRow() {
    const int r = DealtRowCount() - 1;
    if (r < 0) {
        return false;
    }
    const auto& expected = rowCards[static_cast<size_t>(r)];
    // All column tops are checked before any card is moved, so a refusal leaves the table
    // untouched. One card placed on a dealt card is enough to refuse.
    for (size_t i = 0; i < holder.size(); ++i) {
        if (holder[i].IsEmpty() || holder[i].Top().id != expected[i]) {
            return false;
        }
    }
    Conteiner& row = stock[static_cast<size_t>(r)];
    // Goes from the last column to the first, the reverse of dealing, so the card of column 0 ends
    // on top of the row again and the next DealRow repeats the same deal.
    for (size_t i = holder.size(); i-- > 0;) {
        Card card = holder[i].element.back();
        holder[i].element.pop_back();
        card.isOpened = false;
        row.AddElement(card);
    }
    return true;
}

// A foundation counts from its first card on; the number of cards in it is not looked at.
int Data::FoundationCount() const {
    return static_cast<int>(
        std::count_if(thron.begin(), thron.end(), [](const Conteiner& pile) { return !pile.IsEmpty(); }));
}

int Data::NextFoundationPivot() const {
    for (const Conteiner& pile : thron) {
        if (pile.IsEmpty()) {
            return pile.id;
        }
    }
    return NULL_CARD;
}

bool Data::EndsWithCompletedRun(const Conteiner& column) {
    const auto& cards = column.element;
    // Besides rejecting short columns, this keeps the unsigned subtraction below from wrapping
    // around.
    if (cards.size() < RUN_LENGTH) {
        return false;
    }
    const size_t start = cards.size() - RUN_LENGTH;
    // With 15 cards start is 2: cards[2] must be the King and cards[14] the Ace, each in the suit
    // of cards[2].
    for (size_t k = 0; k < RUN_LENGTH; ++k) {
        const Card& card = cards[start + k];
        if (!card.isOpened || card.rank != Card::KING - static_cast<int>(k) ||
            card.suit != cards[start].suit) {
            return false;
        }
    }
    return true;
}

int Data::FindCompletedRun() const {
    for (size_t i = 0; i < holder.size(); ++i) {
        if (EndsWithCompletedRun(holder[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Data::HasCompletedRunAt(int column) const {
    return column >= 0 && column < CONTAINER_COUNT &&
           EndsWithCompletedRun(holder[static_cast<size_t>(column)]);
}

bool Data::RemoveRun(int column) {
    const int foundation = NextFoundationPivot();
    if (!HasCompletedRunAt(column) || foundation == NULL_CARD) {
        return false;
    }
    const Conteiner& pile = holder[static_cast<size_t>(column)];
    // The id is that of the run's King, so Move lifts all thirteen cards together. The target is
    // empty, and they keep their order with the King at the bottom.
    return Move(pile.element[pile.element.size() - RUN_LENGTH].id, foundation);
}

void Data::AddCard(const std::vector<Card>& cards) {
    for (size_t k = 0; k < cards.size() && k < holder.size(); ++k) {
        const Place place = Locate(cards[k].id);
        // A skipped card leaves its column without one; the cards after it still go to their own
        // columns. The index test turns away stock pivots.
        if (place.kind != Kind::Stock || place.index < 0) {
            continue;
        }
        Conteiner& row = stock[static_cast<size_t>(place.pile)];
        Card card = row.element[static_cast<size_t>(place.index)];
        row.element.erase(row.element.begin() + place.index);
        card.isOpened = true;
        holder[k].AddElement(card);
    }
}

bool Data::Move(int idFrom, int idTo) {
    if (idFrom == idTo || idTo == DECK_PIVOT) {
        return false;
    }
    const Place from = Locate(idFrom);
    const Place to = Locate(idTo);
    if (from.kind == Kind::None || to.kind == Kind::None || from.index < 0) {
        return false;
    }
    Conteiner& source = PileAt(from.kind, from.pile);
    const int parent = from.index == 0 ? source.id : source.element[static_cast<size_t>(from.index - 1)].id;
    // Tested before the same-pile check, which would otherwise answer false for a card that
    // already lies on its target.
    if (parent == idTo) {
        return true;
    }
    if (from.kind == to.kind && from.pile == to.pile) {
        return false;
    }
    Conteiner& destination = PileAt(to.kind, to.pile);
    // The cards are copied out before the erase. When idTo is a card inside a column they still
    // land on top of that column, not directly on idTo.
    std::vector<Card> moving(source.element.begin() + from.index, source.element.end());
    source.element.erase(source.element.begin() + from.index, source.element.end());
    for (Card& card : moving) {
        if (to.kind == Kind::Stock) {
            card.isOpened = false;
        } else if (from.kind == Kind::Stock) {
            card.isOpened = true;
        }
    }
    if (to.kind == Kind::Foundation) {
        // Inserting at the bottom lets a run arrive card by card: Ace, then Two beneath it, and so
        // on down to the King. Cards sent together keep their order among themselves.
        destination.element.insert(destination.element.begin(), moving.begin(), moving.end());
    } else {
        destination.element.insert(destination.element.end(), moving.begin(), moving.end());
    }
    return true;
}

void Data::TurnCard(int id) {
    if (Card* card = FindCard(id)) {
        card->isOpened = !card->isOpened;
    }
}

// False means that the id names no card, as with a pivot; setting the value a card already has
// still returns true.
bool Data::SetOpenCard(int id, bool value) {
    Card* card = FindCard(id);
    if (card == nullptr) {
        return false;
    }
    card->isOpened = value;
    return true;
}

bool Data::ChangeTwoCards(int id1, int id2) {
    Card* first = FindCard(id1);
    Card* second = FindCard(id2);
    if (first == nullptr || second == nullptr) {
        return false;
    }
    // Both cards are copied first, because the first assignment overwrites the identity that the
    // second one needs. With equal ids the card is written back unchanged.
    const Card c1 = *first;
    const Card c2 = *second;
    *first = Card(c2.id, c2.rank, c2.suit, c1.isOpened);
    *second = Card(c1.id, c1.rank, c1.suit, c2.isOpened);
    return true;
}

// Compares only the current position. Tables that differ in their restart point or starting list
// are still equal when their piles match.
bool Data::operator==(const Data& other) const {
    return holder == other.holder && stock == other.stock && thron == other.thron;
}

} // namespace SolitaireEngine
