#pragma once
// Completed runs: after every change of the table the engine is asked for a King-to-Ace run of one suit
// on top of a column; its thirteen cards are sent to the next foundation as one undoable row. The same
// class dims the face-up cards that the engine does not count as part of a movable run.

#include "platform/Node.h"

#include <array>
#include <memory>
#include <vector>

class CardItem;
class SolitaireStageViewHelperClass;

class SolitaireSpiderCheck : public Platform::Node {
public:
    explicit SolitaireSpiderCheck(SolitaireStageViewHelperClass& view_);
    ~SolitaireSpiderCheck() override;

    static SolitaireSpiderCheck* instance;

    // Timed: 0.05 s later, looks for a completed run (any column; a touched card only starts the look).
    void checkSpiderSolitaire(CardItem* item);
    // Looks for a completed run now and starts its removal; false when there is none to remove.
    bool CompleteSpider();
    bool Duplicate(int rank) const;
    // A removal of a run is undone: one run fewer, and the restored run stays until the player's next
    // action, after which the game controller sends it away again (the record of play relies on it).
    void Undo();
    void Reset() { placeCard = 0; }
    // Stops a pending removal (a new deal, a restart).
    void Cancel();
    int CountCompleteCard() const { return placeCard; }
    bool IsRemoving() const { return removing; }
    // Sets the dimming of every tableau card from the engine's movable-run rule.
    void RefreshDimming();
    // Skips the next completed-run look (the table was just changed by undoing a removal).
    void SkipNextLook() { skipLook = true; }
    bool ConsumeSkip();

    std::array<int, 8> positionPlaceCardomplete{-101, -102, -103, -104, -105, -106, -107, -108};
    std::vector<CardItem*> cards;
    int placeCard = 0;
    bool unlockCard = false;
    bool completeRowCard = false;
    bool completeCard = false;

private:
    Platform::Routine PlaceCard(int column, std::vector<int> ids);
    Platform::Routine ResetPlaceCard();
    Platform::Routine Delayed(double seconds);
    bool StillComplete(int column, const std::vector<int>& ids) const;

    SolitaireStageViewHelperClass* view;
    bool removing = false;
    bool skipLook = false;
    // The King of the run an undo restored: this look leaves it where it is.
    int restoredKing = -1;
};
