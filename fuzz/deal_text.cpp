// The deal text reader, applied to starting cards as the table does. The first input byte picks how many
// cards (0 to 104), the rest is the text. A refused text raises TextFormatError and leaves every card as it
// was; an accepted one changes only ranks and suits, and the writer's text applies to the same faces.
#include "FuzzCheck.h"
#include "engine/text/DealText.h"
#include "engine/text/TextFormatError.h"

using namespace SolitaireEngine;

namespace {
std::vector<Model::Card> StartingCards(int count) {
    std::vector<Model::Card> cards;
    for (int k = 0; k < count; ++k) {
        // Payment flags and face-up state set on some cards, so a reader that touches them shows.
        cards.emplace_back(k + 1, k % 13 + 1, k % 4, k % 3 == 0, k % 5 == 0, k % 7 == 0);
    }
    return cards;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const int count = data[0] % 105;
    const std::string text = AsText(data + 1, size - 1);
    const auto before = StartingCards(count);
    auto cards = before;
    try {
        DealText::Apply(cards, text);
    } catch (const TextFormatError& error) {
        Require(*error.what() != '\0', "a refused deal text says why");
        Require(cards == before, "a refused deal text changes no card");
        return 0;
    }
    Require(cards.size() == before.size(), "applying a deal text keeps the number of cards");
    for (std::size_t k = 0; k < cards.size(); ++k) {
        const auto& card = cards[k];
        const auto& old = before[k];
        Require(card.id == old.id && card.isOpened == old.isOpened &&
                    card.isMovedToCommunity == old.isMovedToCommunity &&
                    card.isMovedToThron == old.isMovedToThron,
                "a deal text changes only ranks and suits");
        Require(card.rank >= 1 && card.rank <= 13 && card.suit >= 0 && card.suit <= 3,
                "a deal text gives real ranks and suits");
    }
    const std::string written = DealText::Write(cards);
    auto fresh = before;
    DealText::Apply(fresh, written);
    Require(fresh == cards, "the written deal text gives the same faces");
    Require(DealText::Write(fresh) == written, "the written deal text is its own fixed point");
    return 0;
}
