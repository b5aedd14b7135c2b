#pragma once

#include "engine/model/Card.h"

#include <string>
#include <vector>

namespace SolitaireEngine {

// The deal text: one group "*rank-suit" per card, the first group for the last starting card.
class DealText {
public:
    // Overwrites rank and suit of every starting card from the last cards.size() groups of the text;
    // ids and order stay. A malformed text throws TextFormatError and changes nothing.
    static void Apply(std::vector<Model::Card>& cards, const std::string& text);
    static std::string Write(const std::vector<Model::Card>& cards);
};

} // namespace SolitaireEngine
