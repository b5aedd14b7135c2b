#pragma once

#include "engine/model/Card.h"

namespace SolitaireEngine::Model {

// The answer of a lookup of one id in the engine's records. Piles are the ten tableau columns
// (isInCommunity), the eight foundations (isInThron) and the five stock rows (isInDeck);
// conteinerIndex counts within that kind of pile (stock rows in deal order).
struct IdResult {
    int id = -1;
    bool isFind = false;
    bool isBase = false;
    bool isInThronBase = false;
    bool isInCommunityBase = false;
    bool isCard = false;
    bool isInDeck = false;
    bool isInThron = false;
    bool isInCommunity = false;
    // A copy of the found card; a placeholder when nothing was found.
    Card card{-1, -1, -1, false};
    int conteinerIndex = -1;
    int elementIndex = -1;
    bool isFirst = false;
    bool isLast = false;
    int parentId = -1;
};

} // namespace SolitaireEngine::Model
