#pragma once

// An open-addressing set of 64-bit position hashes. Two different positions with the same hash are
// taken as one; at 64 bits that is rare enough for a search that checks its answer by replay.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SolitaireEngine::Solving {

class PositionSet {
public:
    // True when the hash was not in the set before.
    bool Insert(uint64_t hash);
    bool Contains(uint64_t hash) const;
    void Clear();
    size_t Size() const { return count; }
    size_t Bytes() const { return slots.capacity() * sizeof(uint64_t); }

private:
    void Grow();

    std::vector<uint64_t> slots;
    size_t count = 0;
};

} // namespace SolitaireEngine::Solving
