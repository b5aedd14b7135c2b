/*
 * Clones the template card field by field and moves the clone into the parent node; callers get a
 * reference to the card and no ownership.
 */
#include "view/card/CardItemsBuilder.h"

#include "platform/ContractError.h"
#include "view/card/CardItem.h"

CardItem& CardItemsBuilder::BuildNewCardItem(int, bool, int, int) {
    return setParent(createNewInstanceOf(cardOrigin), parentTransform);
}

std::unique_ptr<CardItem> CardItemsBuilder::createNewInstanceOf(const CardItem* origin) {
    if (origin == nullptr) {
        throw Platform::ContractError("Can't create card instance from null");
    }
    auto copy = std::make_unique<CardItem>(false, false);
    // These settings, the size and the name are all that carries over. Another CardItem field
    // keeps its constructed value in the copies until a line for it is added here.
    copy->sizeSource = origin->sizeSource;
    copy->offsetForAllChilds = origin->offsetForAllChilds;
    copy->offsetForAllChildsOpened = origin->offsetForAllChildsOpened;
    copy->speed = origin->speed;
    copy->ApplySize(origin->Size());
    copy->SetName(origin->Name());
    return copy;
}

CardItem& CardItemsBuilder::setParent(std::unique_ptr<CardItem> item, Platform::Node* parent) {
    if (!item || parent == nullptr) {
        throw Platform::ContractError("Can't set new parent to card");
    }
    return static_cast<CardItem&>(parent->AddChild(std::move(item)));
}
