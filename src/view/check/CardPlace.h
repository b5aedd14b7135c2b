#pragma once

#include <string>
#include <vector>

// Where one card lies as one side of the program sees it: the pile's identifier (tableau column,
// foundation or stock group), its index in the pile from the bottom, its face and identity.
struct CardPlace {
    int id = 0;
    int pile = 0;
    int index = 0;
    bool isOpen = false;
    std::string rank;
    std::string suit;
    bool operator==(const CardPlace&) const = default;
};

std::string Describe(const CardPlace& place);

// One line per card on which the two sides disagree, with both sides, in id order; a card that only
// one side knows is listed too. Empty when they agree.
std::vector<std::string> CompareCardPlaces(std::vector<CardPlace> view, std::vector<CardPlace> engine);
