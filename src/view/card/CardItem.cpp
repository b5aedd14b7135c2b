/*
 * Builds and runs one item of a pile: either a base, which has a single image for its empty place,
 * or a card with shadow, back, face and effects. A base lacks the other layers, so code that
 * touches them tests for a base or a null pointer first. Textures and margins come from
 * ImageSettings and are applied by RefreshPictures once the table has a layout. Turning only sets
 * a target, which Update then works towards, and pointer events go to a handler that
 * attachListener must create first.
 */
#include "view/card/CardItem.h"

#include "platform/ContractError.h"
#include "platform/Scene.h"
#include "settings/records/GameSettings.h"
#include "view/card/CardImage.h"
#include "view/card/ImageSettings.h"

#include <cmath>

namespace {

// Anchors at opposite corners with a zero size delta make the image fill its parent; a positive
// delta later makes it stick out around the edge.
Platform::Image& StretchedImage(Platform::Node& parent, const char* name) {
    auto& image = parent.Add<Platform::Image>(name);
    image.SetAnchors({0, 0}, {1, 1});
    image.SetSizeDelta({0, 0});
    image.SetTakesHits(false);
    return image;
}

constexpr Platform::Color WHITE{255, 255, 255, 255};
constexpr Platform::Color DIMMED{128, 128, 128, 255};

} // namespace

CardItem::CardItem(bool isRoot_, bool isFoundation_) : isRoot(isRoot_), isFoundation(isFoundation_) {
    // Children added later are drawn above earlier ones, so the shadow has to come before back and
    // face.
    shadowImage = &StretchedImage(*this, "Shadow");
    if (isRoot) {
        // A base shows only its empty place.
        SetTakesHits(false);
        // The remaining layers and effects are not created for a base.
        return;
    }
    backImage = &StretchedImage(*this, "Back");
    faceImage = &StretchedImage(*this, "Face");
    blinkEffect = &Add<BlinkEffect>();
    blinkEffect->SetAnchors({0, 0}, {1, 1});
    blinkEffect->SetSizeDelta({0, 0});
    highlightEffect = &Add<HightlightEffect>();
    highlightEffect->SetAnchors({0, 0}, {1, 1});
    salute = &Add<SaluteAnimator>();
    // The salute measures this card to find how far its sprites fly.
    salute->cardHolder = this;
    shaker = &Add<CardShakerAnim>();
    SetTakesHits(true);
    ShowFace(false);
}

void CardItem::ApplySize(Platform::Vec2 size) {
    // A card lies on the centre of the item below it; a base keeps the anchor its table gave it.
    if (!isRoot) {
        SetAnchor({0.5f, 0.5f});
    }
    SetSizeDelta(size);
}

void CardItem::initCard(int id, bool isOpen, int suit, int rank) {
    Id = id;
    isOppened = isOpen;
    Suit = suit;
    Rank = rank;
    // UpdateCardBack throws for a base, so it must be skipped here.
    if (!isRoot) {
        UpdateCardBack();
    }
    SetName("Card id: " + std::to_string(id));
    // The size has to be set before the pictures are refreshed: without a width RefreshPictures
    // returns early, and the margins are worked out from it.
    if (sizeSource) {
        ApplySize(sizeSource());
    }
    RefreshPictures();
}

void CardItem::RefreshPictures() {
    // Nothing to draw before the table has its first layout.
    if (!ImageSettings::HasInstance() || ImageSettings::Instance().CardPixelWidth() == 0 || Size().x <= 0) {
        return;
    }
    auto& images = ImageSettings::Instance();
    // The margins are in picture pixels, the layout in units. A card 200 pixels wide shown 100
    // units wide has 2 pixels per unit, so a margin of 24 pixels becomes 12 units, and the size
    // delta is 24 to cover both sides.
    const float pixelsPerUnit =
        images.CardPixelWidth() > 0 && Size().x > 0 ? images.CardPixelWidth() / Size().x : 1;
    const float shadowMargin = images.ShadowMargin() / pixelsPerUnit;
    if (isRoot) {
        shadowImage->SetTexture(images.PileBase(pileMark));
        return;
    }
    shadowImage->SetTexture(images.Shadow());
    SetLifted(lifted);
    shadowImage->SetSizeDelta({2 * shadowMargin, 2 * shadowMargin});
    // The light falls from above: the shadow lies a little below the card.
    shadowImage->SetAnchoredPosition({0, -shadowMargin * 0.45f});
    const float glowMargin = images.GlowMargin() / pixelsPerUnit;
    highlightEffect->SetTexture(images.Glow());
    highlightEffect->SetSizeDelta({2 * glowMargin, 2 * glowMargin});
    blinkEffect->SetTexture(images.Blink());
    salute->SetSpriteSize(Size() * 0.42f);
    UpdateCardBack();
    // Rank counts from 1 and the picture index from 0: an Ace goes from 1 to 0, a King from 13 to
    // 12.
    CardImage(faceImage).SetCard(Suit, Rank - 1);
}

void CardItem::SetLifted(bool on) {
    lifted = on;
    if (!isRoot) {
        // A resting card casts only a faint shadow on the felt; a lifted or flying one a full one.
        shadowImage->SetColor({255, 255, 255, static_cast<std::uint8_t>(on ? 255 : 110)});
    }
}

// A true flag dims the card and false restores it. Hide keeps the state, which enableBlinkEffect
// checks before starting a blink.
void CardItem::VisibleCard(bool flag) {
    if (faceImage == nullptr) {
        return;
    }
    faceImage->SetColor(flag ? DIMMED : WHITE);
    Hide = flag;
}

void CardItem::attachListener(ICardItemActions& listener) {
    // The handler is created once; attaching again only initialises it with the new listener.
    if (!touch) {
        touch = std::make_unique<CardTouchHandler>();
    }
    touch->Init(*this, listener);
}

void CardItem::UpdateCardBack() {
    if (isRoot || backImage == nullptr) {
        throw Platform::ContractError("Root card hasn't back image");
    }
    if (!ImageSettings::HasInstance() || ImageSettings::Instance().CardPixelWidth() == 0) {
        return;
    }
    // The choice is read afresh on each call, so calling this again after the setting changes
    // shows the new back.
    const int index = GameSettings::Instance().visualCardBacksSet;
    backImage->SetTexture(ImageSettings::Instance().CardBack(index));
}

// Lists the cards lying on this one, nearest first and without the card itself.
std::vector<CardItem*> CardItem::getChildCardsList() const {
    std::vector<CardItem*> list;
    for (CardItem* c = _childCard; c != nullptr; c = c->_childCard) {
        list.push_back(c);
    }
    return list;
}

CardItem* CardItem::getChildestCard() {
    CardItem* top = this;
    while (top->_childCard != nullptr) {
        top = top->_childCard;
    }
    return top;
}

// Climbs the scene tree and passes over nodes that are not cards, whereas the way down follows
// _childCard. Code that moves a card must keep both in step, or the two directions disagree.
CardItem* CardItem::getParentCard() const {
    for (Platform::Node* n = Parent(); n != nullptr; n = n->Parent()) {
        if (auto* item = dynamic_cast<CardItem*>(n)) {
            return item;
        }
    }
    return nullptr;
}

CardItem* CardItem::getRootCard() {
    CardItem* root = this;
    // Ends at the item with no card above it in the tree, which is this one if it has no parent
    // card.
    while (CardItem* up = root->getParentCard()) {
        root = up;
    }
    return root;
}

void CardItem::showSalute() {
    if (salute != nullptr) {
        salute->Show(Suit);
    }
}

void CardItem::enableSelectedEffect(bool on) {
    if (highlightEffect == nullptr) {
        return;
    }
    on ? highlightEffect->start() : highlightEffect->stop();
}

void CardItem::enableBlinkEffect(bool on) {
    // A dimmed or removed card starts no blink, but one that was blinking always stops.
    if (blinkEffect == nullptr || (on && Hide)) {
        return;
    }
    on ? blinkEffect->start() : blinkEffect->stop();
}

// Shows the side at once and cancels a turn in progress, restoring the full width.
void CardItem::openCard(bool isOpen) {
    isOppened = isOpen;
    turn = false;
    time = 1;
    SetScale(1);
    ShowFace(isOpen);
}

void CardItem::openCardAnim(bool isOpen) {
    // A call during a turn changes only the target and keeps the progress, so the width does not
    // jump. Past the middle, the new side appears at the next Update.
    if (!turn) {
        time = 1;
    }
    turn = true;
    turnOpen = isOpen;
    openOnArrival = false;
}

// Narrows only the width of face and back; shadow and effects keep their size.
void CardItem::SetScale(float value) {
    if (faceImage != nullptr) {
        faceImage->SetScale({value, 1});
    }
    if (backImage != nullptr) {
        backImage->SetScale({value, 1});
    }
}

void CardItem::Update(float dt) {
    if (!turn) {
        return;
    }
    // Time runs from 1 to -1 and its distance from 0 is the width: 0.4 shows the old side at 40
    // percent, -0.4 the new side at 40 percent.
    time -= dt * speed;
    if (time > 0) {
        SetScale(time);
    } else {
        // Until the middle of the turn isOppened still holds the old state. Repeating these lines
        // on later frames changes nothing.
        isOppened = turnOpen;
        ShowFace(turnOpen);
        SetScale(-time);
    }
    // A long frame can overshoot, say to -1.1 and a width of 1.1; the reset corrects that within
    // the same call.
    if (time < -1) {
        time = 1;
        turn = false;
        SetScale(1);
    }
}

void CardItem::ShowFace(bool isOpen) {
    if (faceImage != nullptr) {
        faceImage->SetActive(isOpen);
    }
    if (backImage != nullptr) {
        backImage->SetActive(!isOpen);
    }
}

// This and the pointer methods below return false until attachListener has made the handler;
// afterwards they pass the event on and return true, whatever the handler does with it.
bool CardItem::OnPointerDown(const Platform::PointerEvent& e) {
    if (!touch) {
        return false;
    }
    touch->OnPointerDown(e);
    return true;
}

bool CardItem::OnPointerUp(const Platform::PointerEvent& e) {
    if (!touch) {
        return false;
    }
    touch->OnPointerUp(e);
    return true;
}

bool CardItem::OnBeginDrag(const Platform::PointerEvent& e) {
    if (!touch) {
        return false;
    }
    touch->OnBeginDrag(e);
    return true;
}

bool CardItem::OnDrag(const Platform::PointerEvent& e) {
    if (!touch) {
        return false;
    }
    touch->OnDrag(e);
    return true;
}

bool CardItem::OnEndDrag(const Platform::PointerEvent& e) {
    if (!touch) {
        return false;
    }
    touch->OnEndDrag(e);
    return true;
}
