#pragma once

#include "platform/PointerEvent.h"

class CardItem;
class ICardItemActions;

// Turns the pointer events on one card into the table view's five card calls. A dimmed card ignores
// presses and drags; the release after a drag is not a click.
class CardTouchHandler {
public:
    static constexpr bool PRINT_DEBUG = false;

    void Init(CardItem& ownerCard, ICardItemActions& listener);

    void OnPointerDown(const Platform::PointerEvent& e);
    void OnPointerUp(const Platform::PointerEvent& e);
    void OnBeginDrag(const Platform::PointerEvent& e);
    void OnDrag(const Platform::PointerEvent& e);
    void OnEndDrag(const Platform::PointerEvent& e);

    bool draggable = true;
    CardItem* targetCard = nullptr;
    ICardItemActions* view = nullptr;
    bool pressedIn = false;
};
