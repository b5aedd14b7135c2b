#pragma once
// Play without a pointer: a visible focus on one tableau column and one of its movable cards. Left and
// right (or 1-0) choose the column, up and down how much of its run. Space sends the focused run to its
// best place as a tap does; Enter picks it up, and the next Enter (or a digit) drops it onto the column
// chosen then, or, on its own column, sends it to its best place. Every move goes through the table's own
// tap and drop, so the controller sees what a pointer would make.

#include "platform/Node.h"

#include <optional>

namespace Platform {
class FocusFrame;
struct KeyEvent;
} // namespace Platform
class CardItem;
class SolitaireStageViewHelperClass;

class TableKeyboard : public Platform::Node {
public:
    explicit TableKeyboard(SolitaireStageViewHelperClass& view);

    // Takes the table's keys (arrows, 1-0, Enter, Space); false for any other key.
    bool Handle(const Platform::KeyEvent& e);

    int Column() const { return column; }
    // The focused card, or none on an empty column.
    CardItem* FocusedCard() const;
    // The card at the bottom of the picked-up run, or none.
    CardItem* PickedCard() const;
    bool IsShown() const { return shown; }

    void Update(float dt) override;

private:
    // The face-up cards of a column that lift with what lies on them, top card first.
    std::vector<CardItem*> MovableCards(int col) const;
    CardItem& ColumnTop(int col) const;
    void Choose(int col);
    void Tap(CardItem& card);
    void Send(CardItem& card, int toColumn);
    // Frames the run from `from` to the column's top card, `outset` units further out.
    void Place(Platform::FocusFrame& frame, CardItem* from, bool visible, float outset);

    SolitaireStageViewHelperClass& view;
    int column = 0;
    // 0 is the top card; each step up takes one more card of the run.
    int depth = 0;
    std::optional<int> picked;
    bool shown = false;
    Platform::FocusFrame* focusFrame = nullptr;
    Platform::FocusFrame* pickFrame = nullptr;
};
