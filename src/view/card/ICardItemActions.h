#pragma once

#include "platform/Math.h"

class CardItem;

// What a card's touch handler reports to the table view.
class ICardItemActions {
public:
    virtual ~ICardItemActions() = default;
    virtual void pressByCard(CardItem& targetCard) = 0;
    virtual void clickByCard(CardItem& clicked) = 0;
    virtual void startDragCard(CardItem& clicked, Platform::Vec2 pointer) = 0;
    virtual void dragCard(Platform::Vec2 position) = 0;
    virtual void endDragCard(CardItem& clicked) = 0;
};
