#pragma once

#include "engine/model/Card.h"
#include "engine/model/ContractCommand.h"

#include <string>
#include <vector>

// Every step the player made in the current deal, in order: moves, dealt stock rows, undos and the moves
// of an accepted automatic completion. Written as a solution line, it is what the score server replays
// to verify a daily challenge's score. Completed runs leave by themselves and are not steps.
class PlayRecord {
public:
    using ContractCommand = SolitaireEngine::Model::ContractCommand;

    void Clear() { steps.clear(); }
    void Move(int idFrom, int idTo);
    void StockRow();
    void Undo();
    void AutoMove(int idFrom, int idTo);

    const std::vector<ContractCommand>& Steps() const { return steps; }
    std::string Line() const;
    // The line with each card named as the fresh deck names the card dealt at its starting place: a
    // shuffled deal's ids differ from device to device, the places and the day's deal text do not.
    std::string DealLine(const std::vector<SolitaireEngine::Model::Card>& startingCards, int suitCount) const;

private:
    std::vector<ContractCommand> steps;
};
