/*
 * Lookups share the lock and changes hold it alone; a caller takes Version, reads the store, then
 * calls Keep.
 */
#include "BoardCache.h"

namespace ScoreServer {

BoardCache::Body BoardCache::Find(const std::string& day, int suits) const {
    const std::string key = Key(day, suits);
    std::shared_lock guard(lock);
    const auto found = boards.find(key);
    return found == boards.end() ? nullptr : found->second;
}

std::uint64_t BoardCache::Version() const {
    std::shared_lock guard(lock);
    return version;
}

void BoardCache::Keep(const std::string& day, int suits, Body body, std::uint64_t readAt) {
    std::string key = Key(day, suits);
    std::unique_lock guard(lock);
    // One count covers all boards, so a change to another day also discards this body.
    if (version != readAt) {
        return;
    }
    // Replacing a held key needs no room; otherwise whichever board the map lists first goes,
    // whatever its age.
    if (boards.size() >= capacity && !boards.contains(key)) {
        boards.erase(boards.begin());
    }
    boards[std::move(key)] = std::move(body);
}

void BoardCache::Changed(const std::string& day, int suits) {
    std::unique_lock guard(lock);
    // Rises even if the board is not held: a read of it may be under way.
    ++version;
    if (day.empty()) {
        boards.clear();
    } else {
        boards.erase(Key(day, suits));
    }
}

} // namespace ScoreServer
