/*
 * Turns the live scene graph into points a pointer can press and into yes-or-no answers about the
 * table's state. Nodes are measured in world space, their centre or visible strip is taken, and
 * for cards, buttons and menu entries a hit test on the scene then confirms that a press there
 * would land on them. Nothing is cached, so a point holds only until the table, a window or the
 * layout moves. Queries that find nothing to press return an empty optional or an empty list.
 */
#include "app/SoakScene.h"

#include "engine/Solitaire.h"
#include "platform/App.h"
#include "platform/FocusFrame.h"
#include "screens/hud/PopUpButton.h"
#include "screens/scene/GameScene.h"
#include "view/card/CardItem.h"
#include "view/motion/SmoothMovementManager.h"
#include "view/stage/SolitaireSpiderCheck.h"

#include <algorithm>

namespace Quillmoor {

using Platform::Node;
using Platform::Rect;
using Platform::Vec2;

Rect SoakScene::WorldRect(const Node& node) {
    return Platform::FocusFrame::WorldBounds(node);
}

Vec2 SoakScene::Center(const Node& node) {
    const Rect r = WorldRect(node);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A hit on a descendant counts, since a button's label or picture may be what the hit test
// returns. A hit on an ancestor or on something lying over the node does not.
bool SoakScene::Reaches(const Node& node, Vec2 point) const {
    const Node* hit = app.GetScene().HitTest(point);
    return hit != nullptr && (hit == &node || node.IsAncestorOf(hit));
}

// A pending deal and a queued command count as unrest although nothing may be moving yet; without
// them the table would look settled just before it changes.
bool SoakScene::Settled() const {
    auto& view = scene.Table().View();
    auto& stage = scene.Stage();
    return !view.IsDealing() && !view.Movement().isMoving() && !view.SpiderCheck().IsRemoving() &&
           !scene.Windows().Animator().IsAnimating() && !stage.IsDealPending() &&
           !stage.GetCommandUpdater().HasNext();
}

Node* SoakScene::OpenWindow() const {
    if (Node* top = scene.Windows().TopWindow(); top != nullptr) {
        return top;
    }
    auto* menu = scene.Hud().popUpWindow;
    return menu != nullptr && menu->isOpened() ? menu : nullptr;
}

bool SoakScene::WindowOpen() const {
    return OpenWindow() != nullptr;
}

std::vector<CardItem*> SoakScene::Column(int column) const {
    const CardItem* base = scene.Table().View().GetTableuStacks().at(static_cast<std::size_t>(column));
    return base->getChildCardsList();
}

// An empty column yields its base card, so the caller gets a card to aim at either way.
CardItem& SoakScene::ColumnTop(int column) const {
    CardItem* base = scene.Table().View().GetTableuStacks().at(static_cast<std::size_t>(column));
    CardItem* top = base->getChildestCard();
    return top != nullptr ? *top : *base;
}

bool SoakScene::IsMovable(const CardItem& card) const {
    // The view's lift check answers whether the card is held in place.
    return card.isOppened && !card.Hide && !scene.Table().View().checkMoveCard(card);
}

std::optional<Vec2> SoakScene::GrabPoint(const CardItem& card) const {
    const Rect r = WorldRect(card);
    // The centre serves only a card with nothing on it; in a fanned column it may lie under the
    // next card.
    Vec2 point{r.x + r.width / 2, r.y + r.height / 2};
    if (const CardItem* above = card.childCard(); above != nullptr) {
        // Only the strip above the next card shows.
        const float top = r.y + r.height;
        const Rect next = WorldRect(*above);
        // World y grows upwards, so y + height is a top edge. With this card's top at 180 and the
        // next card's at 150, the point is at 165. The min keeps it from rising above this card
        // when the next one sits higher.
        point.y = (top + std::min(top, next.y + next.height)) / 2;
    }
    if (!Reaches(card, point)) {
        return std::nullopt;
    }
    return point;
}

std::optional<Vec2> SoakScene::StockPoint() const {
    auto& view = scene.Table().View();
    const auto* engine = scene.Stage().GetSolitaire();
    // The index is tested before the current stock is fetched below, so a negative index never
    // reaches that call.
    if (engine == nullptr || engine->DeckTotalCardsCount() <= 0 || view.CurrentStockIndex() < 0) {
        return std::nullopt;
    }
    const CardItem& stock = view.GetCurrentStock();
    const CardItem* top = const_cast<CardItem&>(stock).getChildestCard();
    return Center(top != nullptr ? *top : stock);
}

std::optional<Vec2> SoakScene::ButtonPoint(std::string_view name) const {
    // The plain name is searched through the whole HUD before the Portrait one. A match that
    // cannot be reached does not end the search, so a covered copy gives way to a reachable one.
    for (const std::string& candidate : {std::string(name), std::string(name) + "Portrait"}) {
        std::vector<const Node*> found;
        std::vector<const Node*> stack{&scene.Hud()};
        while (!stack.empty()) {
            const Node* node = stack.back();
            stack.pop_back();
            // Skipping an inactive node drops its whole subtree, because its children are never
            // pushed.
            if (!node->IsActive()) {
                continue;
            }
            if (node->Name() == candidate && node->IsActiveInHierarchy()) {
                const Vec2 point = Center(*node);
                if (Reaches(*node, point)) {
                    return point;
                }
            }
            for (const auto& child : node->Children()) {
                stack.push_back(child.get());
            }
        }
    }
    return std::nullopt;
}

std::optional<Vec2> SoakScene::MenuEntryPoint(std::string_view title) const {
    auto* menu = scene.Hud().popUpWindow;
    if (menu == nullptr || !menu->isOpened()) {
        return std::nullopt;
    }
    for (HUD::PopUpButton* button : menu->popUpButtons) {
        if (button->IsActiveInHierarchy() && button->IsInteractable() && button->Title().GetText() == title) {
            const Vec2 point = Center(*button);
            if (Reaches(*button, point)) {
                return point;
            }
        }
    }
    return std::nullopt;
}

void SoakScene::Collect(const Node& node, std::vector<Clickable>& out) const {
    // Returning at a card also leaves out everything beneath it, including the cards stacked on it
    // as children.
    if (!node.IsActive() || dynamic_cast<const CardItem*>(&node) != nullptr) {
        return;
    }
    if (node.TakesHits()) {
        const Vec2 point = Center(node);
        // Stricter than Reaches alone: the node itself must be the one hit. When a child takes the
        // tap at the centre, only the child can be listed for that point, not its parent as well.
        if (Reaches(node, point) && app.GetScene().HitTest(point) == &node) {
            const auto* entry = dynamic_cast<const HUD::PopUpButton*>(&node);
            out.push_back({node.Name(),
                           entry != nullptr ? const_cast<HUD::PopUpButton*>(entry)->Title().GetText() : "",
                           point});
        }
    }
    for (const auto& child : node.Children()) {
        Collect(*child, out);
    }
}

std::vector<SoakScene::Clickable> SoakScene::Clickables(const Node& holder) const {
    std::vector<Clickable> out;
    // Collect looks at each node's own active flag from the holder down, so an inactive ancestor
    // of the holder has to be caught here.
    if (holder.IsActiveInHierarchy()) {
        Collect(holder, out);
    }
    return out;
}

} // namespace Quillmoor
