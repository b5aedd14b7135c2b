#pragma once

namespace Platform {
class Image;
}

// Picks the suit-and-rank face picture of a card.
class CardImage {
public:
    explicit CardImage(Platform::Image* imageSuit_ = nullptr) : imageSuit(imageSuit_) {}
    // suit 0..3 (diamonds, hearts, clubs, spades), rank index 0 (Ace) .. 12 (King); anything else
    // changes nothing.
    void SetCard(int suit, int rankIndex);

    Platform::Image* imageSuit;
    bool prevCardItem = false;
};
