#pragma once

#include "commands/ICommand.h"

#include <vector>

// What the table view reports to the game controller: taps and drops on cards and the stock, and the
// card moves it needs built for the rows it plays. The controller deals stock rows (OnClickDeck) and sends
// completed runs to the foundations itself, after every action and played step once the cards have
// landed; CompleteCardSpider and AddMoveCard serve a view that builds such a row on its own.
class ICardActions {
public:
    virtual ~ICardActions() = default;
    // A tap on card `id`, which lies on `parent_id`.
    virtual void OnClickCard(int id, int parent_id) = 0;
    // A dragged card released near the tops listed in `nearest_cards_id`, nearest first. The view lifts
    // only what the engine calls a movable run, so the drop needs nothing else of the dragged item.
    virtual void OnDropCard(int id, int parent_id, const std::vector<int>& nearest_cards_id) = 0;
    // A tap on the stock: deals the next row when the rules allow it.
    virtual void OnClickDeck() = 0;
    virtual void OnTurnDeck() = 0;
    virtual void OnClickAnywhere() = 0;
    // True while a solution or the automatic completion plays: the table then takes no input of the
    // player, whose moves would no longer fit the steps still to come.
    virtual bool IsPlayingBack() const = 0;
    // The move of one card of a completed run to its foundation, unexecuted; the view adds it to the row.
    virtual CommandPtr CompleteCardSpider(int id, int parent_id, int best_place_id) = 0;
    // The move of one card of a dealt stock row onto its column, unexecuted.
    virtual CommandPtr AddMoveCard(int id, int best_place_id, int parent_id) = 0;
    // Runs a row the view built and keeps it as one undo step.
    virtual void ExecuteRow(const CommandPtr& row) = 0;
};
