#pragma once
// One card on the table, or one pile base. Items form chains: a base holds the first card of its pile,
// that card the next, up to the top card. The chain exists twice and both agree: as the links
// parentCard / _childCard and as nesting in the scene graph (each card is a child node of the item it
// lies on, placed at that item's child offset), so moving a card moves everything lying on it.

#include "art/CardEffects.h"
#include "engine/model/Card.h"
#include "platform/Image.h"
#include "view/card/CardEffects.h"
#include "view/card/CardTouchHandler.h"

#include <functional>
#include <memory>
#include <vector>

class ICardItemActions;

class CardItem : public Platform::Node {
public:
    explicit CardItem(bool isRoot = false, bool isFoundation = false);

    // --- identity
    // Stores the identity, names the node "Card id: <id>", sizes it for the current layout and, on a
    // card, sets its back and face pictures. The face state is applied by a following openCard.
    void initCard(int id, bool isOpen, int suit, int rank);
    void Card(const SolitaireEngine::Model::Card* value) { card = value; }
    const SolitaireEngine::Model::Card* GetCard() const { return card; }
    // Dims the card (mid-grey tint, Hide set) or lifts the dimming.
    void VisibleCard(bool flag);
    void attachListener(ICardItemActions& listener);
    // Raises "Root card hasn't back image" on a base.
    void UpdateCardBack();
    // Draws the pictures again at the current pixel size (after a resize or a settings change).
    void RefreshPictures();
    bool allowClick() const { return TakesHits(); }
    void allowClick(bool value) { SetTakesHits(value); }
    bool clickable() const { return isOppened; }
    Platform::Node& rect() { return *this; }

    // --- chain
    bool hasChildCard() const { return _childCard != nullptr; }
    CardItem* childCard() const { return _childCard; }
    void childCardNull() { _childCard = nullptr; }
    // Everything lying on this item, nearest first.
    std::vector<CardItem*> getChildCardsList() const;
    CardItem* getChildestCard();
    // The nearest card item among the scene-graph ancestors (not the parentCard link).
    CardItem* getParentCard() const;
    CardItem* getRootCard();
    Platform::Vec2 childOffset() const { return offsetForAllChilds; }
    void childOffset(Platform::Vec2 value) { offsetForAllChilds = value; }
    Platform::Vec2 childOffsetOpened() const { return offsetForAllChildsOpened; }
    void childOffsetOpened(Platform::Vec2 value) { offsetForAllChildsOpened = value; }

    // --- effects and face
    void showSalute();
    void enableSelectedEffect(bool on);
    void enableBlinkEffect(bool on);
    bool IsBlinking() const { return blinkEffect != nullptr && blinkEffect->IsRunning(); }
    bool IsSelected() const { return highlightEffect != nullptr && highlightEffect->IsRunning(); }
    void openCard(bool isOpen);
    void openCardAnim(bool isOpen);
    void SetScale(float value);
    // A lifted card (dragged or flying) casts a fuller shadow.
    void SetLifted(bool on);
    void Update(float dt) override;

    // --- pointer input goes to the touch handler; a card takes every event on it, so a press on a
    // dimmed card never reaches the card below it.
    bool OnPointerDown(const Platform::PointerEvent& e) override;
    bool OnPointerUp(const Platform::PointerEvent& e) override;
    bool OnPointerClick(const Platform::PointerEvent&) override { return touch != nullptr; }
    bool OnBeginDrag(const Platform::PointerEvent& e) override;
    bool OnDrag(const Platform::PointerEvent& e) override;
    bool OnEndDrag(const Platform::PointerEvent& e) override;
    CardTouchHandler* TouchHandler() const { return touch.get(); }

    // The size every item takes at initCard; set by the table layout.
    std::function<Platform::Vec2()> sizeSource;
    void ApplySize(Platform::Vec2 size);

    bool isRoot;
    bool isFoundation;
    // What the empty place of a base shows.
    Art::PileMark pileMark = Art::PileMark::Empty;
    Platform::Image* shadowImage = nullptr;
    Platform::Image* faceImage = nullptr;
    Platform::Image* backImage = nullptr;
    HightlightEffect* highlightEffect = nullptr;
    BlinkEffect* blinkEffect = nullptr;
    SaluteAnimator* salute = nullptr;
    CardShakerAnim* shaker = nullptr;
    Platform::Vec2 offsetForAllChilds;
    Platform::Vec2 offsetForAllChildsOpened;
    CardItem* parentCard = nullptr;
    CardItem* _childCard = nullptr;
    int Id = 0;
    bool isOppened = false;
    int Suit = -1;
    int Rank = -1;
    bool Hide = false;
    int slot = -1;
    const SolitaireEngine::Model::Card* card = nullptr;
    bool turn = false;
    bool turnOpen = false;
    // Dealt face up: the flip starts when the card lands, whatever the face meanwhile.
    bool openOnArrival = false;
    // The face the card shows once its flight and flip are over.
    bool FinalFace() const { return turn ? turnOpen : (openOnArrival || isOppened); }
    float speed = 8;
    float time = 1;

private:
    void ShowFace(bool isOpen);
    bool lifted = false;
    std::unique_ptr<CardTouchHandler> touch;
};
