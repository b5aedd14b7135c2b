#pragma once

#include "engine/model/Card.h"
#include "engine/model/ContractCommand.h"

#include <optional>
#include <string>
#include <vector>

// Every step the player made in the current deal, in order: moves, dealt stock rows, undos and the moves
// of an accepted automatic completion. Written as a solution line, it is what the score server replays
// to verify a daily challenge's score. Completed runs leave by themselves and are not steps.
class PlayRecord {
public:
    using ContractCommand = SolitaireEngine::Model::ContractCommand;
    using Card = SolitaireEngine::Model::Card;

    // First character of a compact line; a solution line starts with a digit or '-'.
    static constexpr char COMPACT_MARK = 'C';

    void Clear() { steps.clear(); }
    void Move(int idFrom, int idTo);
    void StockRow();
    // `runsNotYetGone`: completed runs still on the table when the undo came. Once a move or a row
    // completes a run, the record counts the run as gone (it leaves when the cards have landed); an undo
    // before it left takes back the move itself, so the record takes back the runs first.
    void Undo(int runsNotYetGone = 0);
    void AutoMove(int idFrom, int idTo);

    const std::vector<ContractCommand>& Steps() const { return steps; }
    std::string Line() const;
    // The line with each card named as the fresh deck names the card dealt at its starting place: a
    // shuffled deal's ids differ from device to device, the places and the day's deal text do not.
    std::string DealLine(const std::vector<Card>& startingCards, int suitCount) const;
    // The same steps in the compact form (about two characters a step, nothing to percent-encode), or
    // the solution line when a step does not fit that form.
    std::string CompactDealLine(const std::vector<Card>& startingCards, int suitCount) const;

    // Reads a compact line back. `dealt` is the fresh deck with the deal's ranks: the cards the steps
    // name. Nothing when the line is not a well-formed compact line.
    static std::optional<std::vector<ContractCommand>> ReadCompact(const std::string& line,
                                                                   const std::vector<Card>& dealt);

private:
    std::vector<ContractCommand> Renamed(const std::vector<Card>& startingCards, int suitCount) const;

    std::vector<ContractCommand> steps;
};
