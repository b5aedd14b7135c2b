/*
 * Limits calls per key in fixed windows, with memory bounded by forgetting the least recently used
 * keys. Keys are spread over shards with a lock each; within a shard the index finds a key's node
 * in a list ordered by last use.
 */
#include "RateLimiter.h"

#include <algorithm>

namespace ScoreServer {

RateLimiter::RateLimiter(int limit_, std::size_t maxKeys)
    : limit(limit_), keysPerShard(std::max<std::size_t>(1, maxKeys / SHARDS)) {}

bool RateLimiter::Allow(std::string_view key, Clock::time_point now) {
    Shard& shard = shards[std::hash<std::string_view>{}(key) % SHARDS];
    std::lock_guard guard(shard.lock);
    auto found = shard.index.find(key);
    if (found != shard.index.end()) {
        shard.recent.splice(shard.recent.begin(), shard.recent, found->second);
    } else {
        if (shard.index.size() >= keysPerShard) {
            // The oldest node is reused for the new key: no allocation once the shard is full.
            shard.index.erase(shard.recent.back().key);
            // The index entry had to go first, as its key is read from this node.
            shard.recent.splice(shard.recent.begin(), shard.recent, std::prev(shard.recent.end()));
            shard.recent.front() = Window{std::string(key), now, 0};
        } else {
            shard.recent.push_front(Window{std::string(key), now, 0});
        }
        found = shard.index.emplace(shard.recent.front().key, shard.recent.begin()).first;
    }
    Window& window = shard.recent.front();
    // A window starts at the first call after the previous one ran out, not at fixed clock times.
    if (now - window.start >= WINDOW) {
        window.start = now;
        window.calls = 0;
    }
    // Refused calls are not counted, but they still keep the key recent.
    if (window.calls >= limit) {
        return false;
    }
    ++window.calls;
    return true;
}

std::size_t RateLimiter::Keys() {
    std::size_t keys = 0;
    // Shards are locked in turn, so under load the sum is approximate.
    for (Shard& shard : shards) {
        std::lock_guard guard(shard.lock);
        keys += shard.index.size();
    }
    return keys;
}

} // namespace ScoreServer
