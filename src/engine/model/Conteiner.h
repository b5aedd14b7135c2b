#pragma once

#include "engine/model/Card.h"

#include <utility>
#include <vector>

namespace SolitaireEngine::Model {

// One pile. Index 0 is the bottom card, the last index the top card (the one nothing lies on).
struct Conteiner {
    int id = 0;
    std::vector<Card> element;

    Conteiner() = default;
    Conteiner(int id_, std::vector<Card> element_) : id(id_), element(std::move(element_)) {}

    int Id() const { return id; }
    const std::vector<Card>& Element() const { return element; }
    std::vector<Card>& Element() { return element; }

    Conteiner Copy() const { return *this; }
    void SetElement(std::vector<Card> list) { element = std::move(list); }
    void AddElement(const Card& card) { element.push_back(card); }

    bool IsEmpty() const { return element.empty(); }
    // The top card; the pile must not be empty.
    const Card& Top() const { return element.back(); }

    bool operator==(const Conteiner&) const = default;
};

} // namespace SolitaireEngine::Model
