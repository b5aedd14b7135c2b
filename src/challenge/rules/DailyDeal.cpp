/*
 * Chooses a day's deal from the date alone, without random numbers or stored state. The date is
 * hashed, the hash is reduced to an index by the length of the one-suit list, and that index is
 * looked up in the list for the suit count. Changing the length of the one-suit list therefore
 * moves days to other deals in all the lists.
 */
#include "challenge/rules/DailyDeal.h"

#include <cstdint>

namespace Calendar {

namespace {

// FNV-1a over the date's three numbers, then a 64-bit finaliser so neighbouring days land far apart.
// Written with fixed-width arithmetic only: every build and every device gets the same value.
std::uint64_t DateHash(int year, int month, int day) {
    std::uint64_t hash = 14695981039346656037ull;
    for (std::int64_t part : {std::int64_t{year}, std::int64_t{month}, std::int64_t{day}}) {
        auto bits = static_cast<std::uint64_t>(part);
        for (int i = 0; i < 8; ++i) {
            // Bytes are taken by shifting, lowest first, so the machine's byte order has no
            // influence.
            hash ^= (bits >> (8 * i)) & 0xffu;
            hash *= 1099511628211ull;
        }
    }
    // The shifts bring high bits down to the low ones, which multiplication alone cannot do.
    hash ^= hash >> 30;
    hash *= 0xbf58476d1ce4e5b9ull;
    hash ^= hash >> 27;
    hash *= 0x94d049bb133111ebull;
    hash ^= hash >> 31;
    return hash;
}

} // namespace

std::size_t DailyDealIndex(int year, int month, int day, std::size_t listSize) {
    if (listSize == 0) {
        throw DailyDealError("no winning deals to choose the day's deal from");
    }
    // The remainder is taken in 64 bits before the cast; narrowing the hash first would give other
    // indices where size_t is 32 bits.
    return static_cast<std::size_t>(DateHash(year, month, day) % static_cast<std::uint64_t>(listSize));
}

std::string DailyDealText(const std::vector<std::string>& oneSuit, const std::vector<std::string>& twoSuits,
                          const std::vector<std::string>& fourSuits, int suitCount, int year, int month,
                          int day) {
    const std::vector<std::string>* list = nullptr;
    switch (suitCount) {
    case 1: list = &oneSuit; break;
    case 2: list = &twoSuits; break;
    case 4: list = &fourSuits; break;
    default: throw DailyDealError("no winning deals for " + std::to_string(suitCount) + " suits");
    }
    // An empty one-suit list throws here even when another suit count was asked for.
    std::size_t index = DailyDealIndex(year, month, day, oneSuit.size());
    // A shorter list is refused rather than wrapped: index 85 from 100 one-suit deals throws if
    // the chosen list holds 80.
    if (index >= list->size()) {
        throw DailyDealError("the " + std::to_string(suitCount) + "-suit winning-deal list holds " +
                             std::to_string(list->size()) + " deals, the day needs entry " +
                             std::to_string(index));
    }
    return (*list)[index];
}

} // namespace Calendar
