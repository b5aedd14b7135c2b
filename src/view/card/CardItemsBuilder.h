#pragma once

#include <memory>

class CardItem;
namespace Platform {
class Node;
}

// Makes the card items of a table as copies of the template card.
class CardItemsBuilder {
public:
    CardItemsBuilder(CardItem* cardOrigin_, Platform::Node* parentTransform_)
        : cardOrigin(cardOrigin_), parentTransform(parentTransform_) {}

    // A copy of the template under the parent node, face down and without identity; the arguments are
    // not applied (the table view calls initCard).
    CardItem& BuildNewCardItem(int id, bool isOpen, int suit, int rank);
    // Raises "Can't create card instance from null" without a template.
    static std::unique_ptr<CardItem> createNewInstanceOf(const CardItem* origin);
    // Raises "Can't set new parent to card" when either is missing.
    static CardItem& setParent(std::unique_ptr<CardItem> item, Platform::Node* parent);

    CardItem* cardOrigin;
    Platform::Node* parentTransform;
};
