/*
 * Prints the loaded position as readable text. RunShow gets the game from LoadPosition, then
 * writes columns, stock, foundations and a legend in that order. PrintPile puts one pile on a line
 * and CardText formats one card.
 */
#include "Modes.h"
#include "Position.h"

#include <ostream>
#include <string>

namespace {
// A rank or suit out of range prints as "?" instead of indexing past the tables. A face-down card
// with id 17, rank 12 and suit 1 gives [17:QH].
std::string CardText(const SolitaireEngine::Model::Card& card) {
    static const char* const ranks[] = {"?", "A", "2", "3",  "4", "5", "6",
                                        "7", "8", "9", "10", "J", "Q", "K"};
    static const char suits[] = {'D', 'H', 'C', 'S'};
    const std::string face = std::to_string(card.id) + ":" +
                             ranks[card.rank >= 1 && card.rank <= 13 ? card.rank : 0] +
                             (card.suit >= 0 && card.suit <= 3 ? suits[card.suit] : '?');
    return card.isOpened ? face : "[" + face + "]";
}

void PrintPile(std::ostream& out, const std::string& label, const SolitaireEngine::Model::Conteiner& pile) {
    out << label << " (" << pile.id << "):";
    for (const auto& card : pile.element) {
        out << " " << CardText(card);
    }
    out << "\n";
}
} // namespace

int RunShow(const Options& options, ToolStreams& io) {
    const SolitaireEngine::Solitaire game = LoadPosition(options, io.in);
    const auto& data = game.GetData();
    for (size_t i = 0; i < data.Holder().size(); ++i) {
        // Labels count from 1; the extra space after columns 1-9 lines them up with column 10.
        PrintPile(io.out, "column " + std::to_string(i + 1) + (i < 9 ? " " : ""), data.Holder()[i]);
    }
    const int next = data.NextStockRow();
    // next is the index of the row to be dealt, so next = 2 leaves 5 - 2 = 3 rows; a negative
    // value means none are left.
    io.out << "stock: " << game.DeckTotalCardsCount() << " cards in " << (next < 0 ? 0 : 5 - next) << " rows";
    if (next >= 0) {
        io.out << ", next row " << data.Stock()[static_cast<size_t>(next)].id
               << (data.CanDealRow() ? "" : " (not dealt while a column is empty)");
    }
    io.out << "\nfoundations: " << data.FoundationCount() << " of 8 runs removed\n";
    for (size_t f = 0; f < data.Thron().size(); ++f) {
        if (!data.Thron()[f].IsEmpty()) {
            PrintPile(io.out, "foundation " + std::to_string(f + 1), data.Thron()[f]);
        }
    }
    io.out << "cards are id:rank+suit (D H C S), bottom to top; face-down cards are in brackets\n";
    return 0;
}
