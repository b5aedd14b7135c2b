/*
 * Compares two card lists by sorting both by id and walking them in step, as a merge does. The
 * lists are taken by value, so sorting leaves the caller's order alone.
 */
#include "view/check/CardPlace.h"

#include <algorithm>

std::string Describe(const CardPlace& place) {
    return "pile " + std::to_string(place.pile) + " index " + std::to_string(place.index) +
           (place.isOpen ? " up " : " down ") + place.rank + " of " + place.suit;
}

std::vector<std::string> CompareCardPlaces(std::vector<CardPlace> view, std::vector<CardPlace> engine) {
    const auto byId = [](const CardPlace& a, const CardPlace& b) { return a.id < b.id; };
    std::sort(view.begin(), view.end(), byId);
    std::sort(engine.begin(), engine.end(), byId);
    std::vector<std::string> lines;
    auto v = view.begin();
    auto e = engine.begin();
    while (v != view.end() || e != engine.end()) {
        // The end tests come first, so a finished list is not dereferenced. With view ids 1, 3 and
        // engine ids 2, 3, card 1 is reported as missing from the engine, then card 2 as missing
        // from the view, and card 3 only if its places differ.
        if (e == engine.end() || (v != view.end() && v->id < e->id)) {
            lines.push_back("card " + std::to_string(v->id) + ": view " + Describe(*v) +
                            ", engine has no such card");
            ++v;
        } else if (v == view.end() || e->id < v->id) {
            lines.push_back("card " + std::to_string(e->id) + ": view has no such card, engine " +
                            Describe(*e));
            ++e;
        } else {
            if (!(*v == *e)) {
                lines.push_back("card " + std::to_string(v->id) + ": view " + Describe(*v) + ", engine " +
                                Describe(*e));
            }
            ++v;
            ++e;
        }
    }
    return lines;
}
