/*
 * Runs a stock pile as two chains of cards, each hanging from its own base item, and moves cards
 * between them through the stage view. Both base pointers have to be set before cards are shifted
 * or turned, since those methods use them unchecked. A shift carries one card from the deepest end
 * of one chain to the deepest end of the other; a turn repeats this until the source is empty. On
 * a stock slot the image also serves as a touch area that asks the view to deal.
 */
#include "view/stock/CardItemsDeck.h"

#include "platform/ContractError.h"
#include "platform/Logger.h"
#include "view/card/CardItem.h"
#include "view/motion/SmoothMovementManager.h"
#include "view/stage/SolitaireStageViewHelperClass.h"

CardItemsDeck::CardItemsDeck(SolitaireStageViewHelperClass& view_, int slotCard_)
    : Platform::Image(slotCard_ < 0 ? "Deck" : "Stock slot " + std::to_string(slotCard_)),
      slotCard(slotCard_), view(&view_) {
    // The touch area is invisible: the cards below it are what the player sees.
    SetColor({255, 255, 255, 0});
    // A negative slot gives the pile named Deck, which takes no touches; slot 2 is named "Stock
    // slot 2" and does take them.
    SetTakesHits(slotCard >= 0);
}

CardItem& CardItemsDeck::initDeck(int containerId) {
    deckHiddenContainer->initCard(containerId, false, -1, -1);
    return *deckHiddenContainer;
}

CardItem& CardItemsDeck::initDeckFaceUp(int containerId) {
    deckOpenedContainer->initCard(containerId, false, -1, -1);
    return *deckOpenedContainer;
}

int CardItemsDeck::ShiftDeck(bool direction_forward) {
    view->Movement().ClearAllMoves();
    CardItem* card = nullptr;
    CardItem* destination = nullptr;
    if (direction_forward) {
        if (!deckHiddenContainer->hasChildCard()) {
            throw Platform::ContractError("Can't shift deck forward. Deck is empty.");
        }
        card = deckHiddenContainer->getChildestCard();
        destination = deckOpenedContainer->getChildestCard();
    } else {
        card = deckOpenedContainer->getChildestCard();
        destination = deckHiddenContainer->getChildestCard();
    }
    // An empty pile answers its own base as the deepest item. That suits a destination, but a base
    // must not travel, so shifting back from an empty face-up pile ends here.
    if (card == nullptr || destination == nullptr || card->isRoot) {
        throw Platform::ContractError("Can't find card for shift");
    }
    if (card->parentCard != nullptr) {
        card->parentCard->childCardNull();
    }
    card->openCard(direction_forward);
    view->MoveCard(*card, *destination, true, {});
    return card->Id;
}

void CardItemsDeck::TurnDeck(bool forward) {
    const bool hiddenEmpty = !deckHiddenContainer->hasChildCard();
    const bool openedEmpty = !deckOpenedContainer->hasChildCard();
    // Forward needs the hidden pile empty and the opened one filled, backward the reverse, so the
    // target starts from its bare base.
    if (forward ? !(hiddenEmpty && !openedEmpty) : !(!hiddenEmpty && openedEmpty)) {
        throw Platform::ContractError("Can't turn deck. Decks aren't ready yet!");
    }
    CardItem* from = forward ? deckOpenedContainer : deckHiddenContainer;
    CardItem* to = forward ? deckHiddenContainer : deckOpenedContainer;
    // Taking the deepest card each time reverses the order: A, B, C from the base outward arrive
    // as C, B, A. The loop relies on MoveCard taking the card off the source chain.
    while (from->hasChildCard()) {
        CardItem* card = from->getChildestCard();
        card->openCard(!forward);
        view->MoveCard(*card, *to->getChildestCard(), false, {});
    }
    if (!forward) {
        updateDeckOffsets(false);
    }
    view->Movement().ClearAllMoves();
}

void CardItemsDeck::updateDeckOffsets(bool anim) {
    if (deckOpenedContainer == nullptr) {
        return;
    }
    const auto cards = deckOpenedContainer->getChildCardsList();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::size_t above = cards.size() - 1 - i;
        // With five cards, indexes 0 and 1 have four and three cards above them and get no offset;
        // indexes 2 to 4 get 50.
        cards[i]->childOffsetOpened(above > 2 ? Platform::Vec2{0, 0} : Platform::Vec2{50, 0});
    }
    for (CardItem* card : cards) {
        view->updateOffset(*card, anim);
    }
    enableOnlyLast();
}

void CardItemsDeck::enableOnlyLast() {
    const auto cards = deckOpenedContainer->getChildCardsList();
    for (CardItem* card : cards) {
        card->allowClick(false);
    }
    if (!cards.empty()) {
        cards.back()->allowClick(true);
    }
}

bool CardItemsDeck::OnPointerDown(const Platform::PointerEvent&) {
    if (slotCard < 0) {
        return false;
    }
    view->DealCardOne(slotCard);
    return true;
}

void CardItemsDeck::FixedUpdate(float) {
    // Follows the face-down base, so the touch area stays over the cards when the layout moves
    // them.
    if (deckHiddenContainer != nullptr) {
        SetWorldPosition(deckHiddenContainer->WorldPosition());
    }
}
