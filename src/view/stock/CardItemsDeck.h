#pragma once
// A stock pile with a face-down and a face-up base. The table's main pile holds all 104 cards before
// the opening deal; each of the five stock groups is a pile whose touch area deals its row.

#include "platform/Image.h"

class CardItem;
class SolitaireStageViewHelperClass;

class CardItemsDeck : public Platform::Image {
public:
    CardItemsDeck(SolitaireStageViewHelperClass& view_, int slotCard_);

    CardItem& initDeck(int containerId);
    CardItem& initDeckFaceUp(int containerId);
    // Moves one card between the two piles and returns its id. Raises "Can't shift deck forward. Deck is
    // empty." or "Can't find card for shift".
    int ShiftDeck(bool direction_forward);
    // Moves all cards of one pile onto the other; raises "Can't turn deck. Decks aren't ready yet!".
    void TurnDeck(bool forward);
    // Only the top three face-up cards fan out, 50 units apart.
    void updateDeckOffsets(bool anim);
    void enableOnlyLast();
    void SetDeckImage(bool b) { refreshShown = b; }
    bool DeckImageIsRefresh() const { return refreshShown; }
    bool OnPointerDown(const Platform::PointerEvent& e) override;
    void FixedUpdate(float dt) override;

    int slotCard;
    CardItem* deckHiddenContainer = nullptr;
    CardItem* deckOpenedContainer = nullptr;

private:
    SolitaireStageViewHelperClass* view;
    bool refreshShown = true;
};
