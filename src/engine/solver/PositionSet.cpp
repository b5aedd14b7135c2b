/*
 * Hashes sit in one flat array probed linearly: Insert and Contains start at the key's low bits
 * and step on until they meet the key or a free slot, and the array's size stays zero or a power
 * of two so that a mask can wrap the index.
 */
#include "engine/solver/PositionSet.h"

#include <algorithm>

namespace SolitaireEngine::Solving {

namespace {

// 0 marks a free slot.
uint64_t Key(uint64_t hash) {
    // Hash 0 is folded onto 1, so those two hashes count as one entry.
    return hash == 0 ? 1 : hash;
}

} // namespace

bool PositionSet::Insert(uint64_t hash) {
    // At most half the slots fill, so a probe always reaches a free one and ends: with 1024 slots
    // the 512th key fits, and the 513th makes the table grow first.
    if ((count + 1) * 2 > slots.size()) {
        Grow();
    }
    const uint64_t key = Key(hash);
    const size_t mask = slots.size() - 1;
    for (size_t i = key & mask;; i = (i + 1) & mask) {
        if (slots[i] == key) {
            return false;
        }
        if (slots[i] == 0) {
            slots[i] = key;
            ++count;
            return true;
        }
    }
}

bool PositionSet::Contains(uint64_t hash) const {
    if (slots.empty()) {
        return false;
    }
    const uint64_t key = Key(hash);
    const size_t mask = slots.size() - 1;
    for (size_t i = key & mask;; i = (i + 1) & mask) {
        if (slots[i] == key) {
            return true;
        }
        if (slots[i] == 0) {
            return false;
        }
    }
}

void PositionSet::Clear() {
    // Clearing costs what the last use needed, not what the largest one did.
    size_t wanted = 1024;
    // For 300 keys, 1200 exceeds 1024 and wanted becomes 2048.
    while (wanted < count * 4) {
        wanted *= 2;
    }
    if (slots.size() > wanted) {
        slots.assign(wanted, 0);
        slots.shrink_to_fit();
    } else {
        std::fill(slots.begin(), slots.end(), 0);
    }
    count = 0;
}

size_t PositionSet::GrowthBytes(size_t inserts) const {
    size_t size = slots.size();
    size_t grown = size;
    // Repeats the load test of Insert and the doubling of Grow, so the three must change together.
    while ((count + inserts) * 2 > grown) {
        grown = std::max<size_t>(1024, grown * 2);
    }
    return grown == size ? 0 : grown * sizeof(uint64_t);
}

void PositionSet::Grow() {
    std::vector<uint64_t> old;
    old.swap(slots);
    slots.assign(std::max<size_t>(1024, old.size() * 2), 0);
    count = 0;
    for (uint64_t key : old) {
        if (key != 0) {
            // The mask has changed, so each key needs a new place; the doubled table takes them
            // all without growing again.
            Insert(key);
        }
    }
}

} // namespace SolitaireEngine::Solving
