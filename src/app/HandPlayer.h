#pragma once
// Plays a solver's line from the table as it stands, every step a drag or a stock tap through the
// pointer, as a player would. The soak's games won by hand and the script step `win` use it.

#include "engine/model/ContractCommand.h"
#include "platform/Math.h"

#include <cstddef>
#include <vector>

class CardItem;

namespace Platform {
class App;
class Random;
} // namespace Platform

namespace Quillmoor {

class GameProgram;
class PointerHand;
class SoakScene;

class HandPlayer {
public:
    HandPlayer(Platform::App& app, GameProgram& program, PointerHand& hand, SoakScene& view,
               Platform::Random& random);

    // Forgets the line: the next step seeks one for the table as it is then.
    void Reset();
    // Plays the next step of the line (seeking a line first when there is none or the table left it)
    // and waits for the table to settle. False when no line is found from this table, another deal
    // came, or the step keeps missing.
    bool PlayStep();
    // Steps whose drop the table did not take (tried again once or twice before the line is given up).
    long StepsMissed() const { return missedTotal; }

    // Frames until nothing moves and nothing is pending, at most maxSeconds; whether it settled.
    bool WaitSettled(double maxSeconds);
    // Drags the card, with the cards on it, onto target as a player would.
    bool DragOnto(CardItem& card, const CardItem& target);
    // Taps the stock, when a row is left.
    bool DealRow();

private:
    Platform::App& app;
    GameProgram& program;
    PointerHand& hand;
    SoakScene& view;
    Platform::Random& random;
    std::vector<SolitaireEngine::Model::ContractCommand> line;
    std::size_t step = 0;
    int solves = 0;
    int misses = 0;
    long missedTotal = 0;
};

} // namespace Quillmoor
