/*
 * Key presses change only the focus, the pick and the shown flag, or send a move to the table
 * view; Update then turns that state into two frames. The focused and picked cards are looked up
 * afresh from the card chains on each use, so cards moved by other means leave no stale pointer
 * here. Moves leave through Tap or Send. Without an engine, Handle takes no key and Update hides
 * both frames.
 */
#include "view/keyboard/TableKeyboard.h"

#include "engine/Solitaire.h"
#include "platform/FocusFrame.h"
#include "platform/PointerEvent.h"
#include "view/card/CardItem.h"
#include "view/stage/SolitaireStageViewHelperClass.h"

#include <SDL.h>
#include <algorithm>

namespace {

constexpr int COLUMNS = 10;
// Also the distance by which the pick frame stands outside the focus frame.
constexpr float LINE = 7.0f;
// The focus is bright gold, a picked-up run light blue: both stand out on every felt and card face.
constexpr Platform::Color FOCUS_COLOR{255, 204, 0, 255};
constexpr Platform::Color PICK_COLOR{64, 200, 255, 255};

} // namespace

TableKeyboard::TableKeyboard(SolitaireStageViewHelperClass& view) : Node("TableKeyboard"), view(view) {
    // The node must not take hits itself, so that pointer events still reach the cards.
    SetTakesHits(false);
    pickFrame = &Add<Platform::FocusFrame>("PickFrame", PICK_COLOR, LINE);
    focusFrame = &Add<Platform::FocusFrame>("FocusFrame", FOCUS_COLOR, LINE);
}

CardItem& TableKeyboard::ColumnTop(int col) const {
    return *view.GetTableuStacks()[static_cast<std::size_t>(col)]->getChildestCard();
}

std::vector<CardItem*> TableKeyboard::MovableCards(int col) const {
    std::vector<CardItem*> cards;
    const auto* engine = view.Engine();
    if (engine == nullptr) {
        return cards;
    }
    // Walks from the top card towards the base and stops at the first card that cannot lift, so
    // the list has no gaps and its index is the focus depth.
    for (CardItem* card = &ColumnTop(col); card != nullptr && !card->isRoot && card->isOppened &&
                                           engine->IsMovableRun(card->Id);
         card = card->parentCard) {
        cards.push_back(card);
    }
    return cards;
}

CardItem* TableKeyboard::FocusedCard() const {
    const auto cards = MovableCards(column);
    if (cards.empty()) {
        return nullptr;
    }
    // The column may have shrunk since depth was set, so it is limited here: depth 3 with two
    // movable cards left gives index 1.
    return cards[static_cast<std::size_t>(std::clamp(depth, 0, static_cast<int>(cards.size()) - 1))];
}

CardItem* TableKeyboard::PickedCard() const {
    // The pick is kept as an id, so a card that no longer exists reads as no pick.
    if (!picked || !view.hasCardById(*picked)) {
        return nullptr;
    }
    return &view.getCardById(*picked);
}

bool TableKeyboard::Handle(const Platform::KeyEvent& e) {
    if (view.Engine() == nullptr) {
        return false;
    }
    const auto key = e.key;
    int digit = -1;
    if (key >= SDLK_1 && key <= SDLK_9) {
        // Key 1 gives column 0 and key 9 column 8; key 0 stands for the tenth column, 9.
        digit = static_cast<int>(key - SDLK_1);
    } else if (key == SDLK_0) {
        digit = 9;
    } else if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        digit = static_cast<int>(key - SDLK_KP_1);
    } else if (key == SDLK_KP_0) {
        digit = 9;
    }
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    const bool known = digit >= 0 || enter || key == SDLK_SPACE || key == SDLK_LEFT || key == SDLK_RIGHT ||
                       key == SDLK_UP || key == SDLK_DOWN;
    if (!known) {
        return false;
    }
    if (!shown) {
        shown = true;
        // An arrow or a digit moves the frame at once; Enter or Space first only shows what they
        // would take.
        if (enter || key == SDLK_SPACE) {
            return true;
        }
    }
    if (digit >= 0) {
        Choose(digit);
        if (CardItem* run = PickedCard()) {
            Send(*run, column);
        }
    } else if (key == SDLK_LEFT || key == SDLK_RIGHT) {
        // Wraps at both ends: left from column 0 gives (0 + 9) % 10 = 9, right from 9 gives 10 %
        // 10 = 0.
        Choose((column + (key == SDLK_LEFT ? COLUMNS - 1 : 1)) % COLUMNS);
    } else if (key == SDLK_UP || key == SDLK_DOWN) {
        const int count = static_cast<int>(MovableCards(column).size());
        // With no movable card count - 1 is -1; the inner max keeps the upper bound at 0, as clamp
        // needs bounds in order.
        depth = std::clamp(depth + (key == SDLK_UP ? 1 : -1), 0, std::max(count - 1, 0));
    } else if (key == SDLK_SPACE) {
        // A picked run goes before the focus, and it must be read before the reset clears it.
        CardItem* run = PickedCard() != nullptr ? PickedCard() : FocusedCard();
        picked.reset();
        if (run != nullptr) {
            Tap(*run);
        }
    } else if (CardItem* run = PickedCard()) {
        Send(*run, column);
    } else if (CardItem* focused = FocusedCard()) {
        picked = focused->Id;
    }
    return true;
}

void TableKeyboard::Choose(int col) {
    column = col;
    // Depth counts cards within one column, so it starts again at the top card.
    depth = 0;
}

void TableKeyboard::Tap(CardItem& card) {
    view.pressByCard(card);
    view.clickByCard(card);
}

void TableKeyboard::Send(CardItem& card, int toColumn) {
    // The pick ends whatever becomes of the drop; the card reference stays usable because it does
    // not depend on the pick.
    picked.reset();
    CardItem* home = card.getRootCard();
    if (home == view.GetTableuStacks()[static_cast<std::size_t>(toColumn)]) {
        // Dropped where it lies: the best place, as a tap would find it.
        Tap(card);
        return;
    }
    view.dropCardOn(card, ColumnTop(toColumn));
}

void TableKeyboard::Place(Platform::FocusFrame& frame, CardItem* from, bool visible, float outset) {
    if (!visible || from == nullptr) {
        frame.Hide();
        return;
    }
    Platform::Rect r = Platform::FocusFrame::WorldBounds(*from);
    // The run reaches down to the column's top card.
    if (CardItem* top = from->isRoot ? nullptr : from->getChildestCard(); top != nullptr && top != from) {
        const Platform::Rect t = Platform::FocusFrame::WorldBounds(*top);
        // The two end cards are enough to span the run: bottoms at 300 and 220 with height 150
        // give y 220 to 450, height 230.
        const float x0 = std::min(r.x, t.x), y0 = std::min(r.y, t.y);
        const float x1 = std::max(r.x + r.width, t.x + t.width), y1 = std::max(r.y + r.height, t.y + t.height);
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    frame.Surround({r.x - outset, r.y - outset, r.width + 2 * outset, r.height + 2 * outset});
}

void TableKeyboard::Update(float) {
    // Neither frame shows before the first table key.
    const bool live = shown && view.Engine() != nullptr;
    CardItem* focused = live ? FocusedCard() : nullptr;
    // An empty column shows its base.
    if (live && focused == nullptr) {
        focused = view.GetTableuStacks()[static_cast<std::size_t>(column)];
    }
    // This check comes before the pick frame is placed, so a dropped pick loses its frame in the
    // same update.
    if (CardItem* run = PickedCard(); run == nullptr || run->getRootCard() == nullptr ||
                                      std::find(view.GetTableuStacks().begin(), view.GetTableuStacks().end(),
                                                run->getRootCard()) == view.GetTableuStacks().end()) {
        // A picked run that left the tableau (undo, a new deal) is no longer picked.
        picked.reset();
    }
    Place(*focusFrame, focused, live, 0);
    // Just outside the focus, so both show when the focus rests on the picked run.
    Place(*pickFrame, PickedCard(), live, LINE);
}
