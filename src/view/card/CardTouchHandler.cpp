/*
 * Filters one card's pointer events through a press flag and the card's Hide state before they
 * reach the listener. A click needs an accepted press with no drag begun since. Init comes first:
 * until then the null listener makes presses and drags do nothing.
 */
#include "view/card/CardTouchHandler.h"

#include "view/card/CardItem.h"
#include "view/card/ICardItemActions.h"

void CardTouchHandler::Init(CardItem& ownerCard, ICardItemActions& listener) {
    targetCard = &ownerCard;
    view = &listener;
}

void CardTouchHandler::OnPointerDown(const Platform::PointerEvent&) {
    if (view == nullptr || targetCard->Hide) {
        return;
    }
    view->pressByCard(*targetCard);
    pressedIn = true;
}

void CardTouchHandler::OnPointerUp(const Platform::PointerEvent&) {
    if (!pressedIn) {
        return;
    }
    // Cleared before the Hide test, so a press is used up even when the card was dimmed before the
    // release.
    pressedIn = false;
    if (!targetCard->Hide) {
        view->clickByCard(*targetCard);
    }
}

void CardTouchHandler::OnBeginDrag(const Platform::PointerEvent& e) {
    // Runs even when the drag is refused, for example with draggable false.
    pressedIn = false;
    if (view != nullptr && draggable && !targetCard->Hide) {
        view->startDragCard(*targetCard, e.pressPosition);
    }
}

void CardTouchHandler::OnDrag(const Platform::PointerEvent& e) {
    if (view != nullptr && draggable && !targetCard->Hide) {
        view->dragCard(e.position);
    }
}

void CardTouchHandler::OnEndDrag(const Platform::PointerEvent&) {
    if (view != nullptr && draggable && !targetCard->Hide) {
        view->endDragCard(*targetCard);
    }
}
