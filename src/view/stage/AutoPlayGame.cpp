/*
 * Finds cards that could go onto an open, uncovered card one rank higher. AutoPlay compares each
 * candidate with all items of the scene, collects ids in hints, removes repeats and turns the ids
 * into card pointers. The hints member keeps the ids, in the same order as the returned cards,
 * until the next call.
 */
#include "view/stage/AutoPlayGame.h"

#include "view/card/CardItem.h"
#include "view/stage/SolitaireStageViewHelperClass.h"

#include <algorithm>

AutoPlayGame* AutoPlayGame::instance = nullptr;

AutoPlayGame::AutoPlayGame(SolitaireStageViewHelperClass& view_) : view(&view_) {
    instance = this;
}

AutoPlayGame::~AutoPlayGame() {
    if (instance == this) {
        instance = nullptr;
    }
}

std::vector<CardItem*> AutoPlayGame::AutoPlay() {
    hints.clear();
    // Every item of the scene, bases included, in the scene's own order.
    const auto items = view->FindAllByType<CardItem>();
    // A face-up 7 on a face-up 8 is already well placed and is skipped; a 7 on a 9, on a face-down
    // 8 or directly on a base stays a candidate.
    const auto liesOnNextHigher = [](const CardItem* c) {
        const CardItem* parent = c->parentCard;
        return parent != nullptr && !parent->isRoot && parent->isOppened && parent->Rank == c->Rank + 1;
    };
    for (const CardItem* candidate : items) {
        if (candidate->isRoot || !candidate->isOppened || candidate->Hide || liesOnNextHigher(candidate)) {
            continue;
        }
        for (const CardItem* top : items) {
            if (top->isOppened && !top->hasChildCard() && !top->Hide && top->Rank == candidate->Rank + 1) {
                hints.push_back(candidate->Id);
            }
        }
    }
    // A 7 with two open 8s to go to was pushed twice; the first entry is kept, so scene order
    // holds.
    std::vector<int> unique;
    for (int id : hints) {
        if (std::find(unique.begin(), unique.end(), id) == unique.end()) {
            unique.push_back(id);
        }
    }
    hints = unique;
    std::vector<CardItem*> cards;
    for (int id : hints) {
        cards.push_back(&view->getCardById(id));
    }
    return cards;
}
