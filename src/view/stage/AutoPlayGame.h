#pragma once

#include <vector>

class CardItem;
class SolitaireStageViewHelperClass;

// The cards the idle hint may blink: the lowest card of each movable part of a pile for which some
// uncovered face-up card is one rank higher (suits are not compared).
class AutoPlayGame {
public:
    explicit AutoPlayGame(SolitaireStageViewHelperClass& view_);
    ~AutoPlayGame();
    static AutoPlayGame* instance;

    std::vector<CardItem*> AutoPlay();

    std::vector<int> hints;

private:
    SolitaireStageViewHelperClass* view;
};
