#pragma once

namespace SolitaireEngine::Model {

enum class State {
    Nothing = 0,
    Move = 1,
    TurnCard = 2,
    // Deals the next stock row.
    ShiftDeckOnece = 3,
    ShiftDeckTwice = 4,
    ShiftDeckThird = 5,
    ReverseDeck = 6,
    // Takes back the player's last step (a game's record of play, not a solution).
    Undo = 7,
    // A move the automatic completion played (it pays the foundation payment, whatever its target).
    AutoMove = 8,
};

// One step of a hint or a solution, as data.
struct ContractCommand {
    State action = State::Nothing;
    int idFrom = -1;
    int idTo = -1;

    ContractCommand() = default;
    explicit ContractCommand(State state, int from = -1, int to = -1)
        : action(state), idFrom(from), idTo(to) {}

    State Action() const { return action; }
    int IdFrom() const { return idFrom; }
    int IdTo() const { return idTo; }
    ContractCommand Copy() const { return *this; }

    bool operator==(const ContractCommand&) const = default;
};

} // namespace SolitaireEngine::Model
