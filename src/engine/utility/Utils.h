#pragma once

#include "engine/ContractError.h"
#include "engine/utility/Random.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace SolitaireEngine::Utility {

// Random choice and counters for the engine.
class Utils {
public:
    Utils() = default;
    explicit Utils(uint32_t seed) : own(seed) {}
    // Draws from the given generator, which must outlive this helper and its copies.
    explicit Utils(Random& shared_) : shared(&shared_) {}

    // The list must not be empty.
    template <typename T> const T& RandomElement(const std::vector<T>& list) {
        if (list.empty()) {
            throw ContractError("RandomElement of an empty list");
        }
        return list[static_cast<size_t>(GetRandom().Range(0, static_cast<int>(list.size()) - 1))];
    }

    // Fisher-Yates: every order equally likely.
    template <typename T> std::vector<T>& ShuffleList(std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(GetRandom().Range(0, i))]);
        }
        return list;
    }

    template <typename T> std::vector<T>& AddTo(const std::vector<T>& from, std::vector<T>& to) {
        to.insert(to.end(), from.begin(), from.end());
        return to;
    }

    int GenerateUniqueID() { return ++uniqueID; }

    Random& GetRandom() { return shared != nullptr ? *shared : own; }

private:
    Random own;
    Random* shared = nullptr;
    int uniqueID = 0;
};

} // namespace SolitaireEngine::Utility
