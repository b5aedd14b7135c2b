/*
 * Appends the player's steps to one list and writes that list as text, either with the deal's own
 * card ids or with the ids of a freshly built deck.
 */
#include "control/game/PlayRecord.h"

#include "engine/DeckBuilder.h"
#include "engine/text/CalendarParser.h"

#include <unordered_map>

using SolitaireEngine::Model::State;

void PlayRecord::Move(int idFrom, int idTo) {
    steps.emplace_back(State::Move, idFrom, idTo);
}

void PlayRecord::StockRow() {
    steps.emplace_back(State::ShiftDeckOnece);
}

void PlayRecord::Undo() {
    steps.emplace_back(State::Undo);
}

void PlayRecord::AutoMove(int idFrom, int idTo) {
    steps.emplace_back(State::AutoMove, idFrom, idTo);
}

std::string PlayRecord::Line() const {
    return SolitaireEngine::ConvertSolutionToString(steps);
}

std::string PlayRecord::DealLine(const std::vector<SolitaireEngine::Model::Card>& startingCards,
                                 int suitCount) const {
    const auto fresh = SolitaireEngine::BuildDeck(suitCount);
    std::unordered_map<int, int> named;
    // The place links the two decks: if card 40 was dealt at place 3 and the fresh deck has card 3
    // there, a step that moves 40 is written as moving 3.
    for (std::size_t place = 0; place < startingCards.size() && place < fresh.size(); ++place) {
        named[startingCards[place].id] = fresh[place].id;
    }
    const auto rename = [&named](int id) {
        // An id that no dealt card has stays as it is.
        const auto found = named.find(id);
        return found == named.end() ? id : found->second;
    };
    std::vector<ContractCommand> renamed = steps;
    for (auto& step : renamed) {
        step.idFrom = rename(step.idFrom);
        step.idTo = rename(step.idTo);
    }
    return SolitaireEngine::ConvertSolutionToString(renamed);
}
