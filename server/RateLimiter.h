#pragma once

#include <array>
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ScoreServer {

// At most `limit` calls per key in each minute-long window. It keeps at most `maxKeys` keys: past that the
// key used longest ago is forgotten, so a flood of new keys costs a bounded amount of memory and each call
// stays O(1). The caller passes the time, so tests need no clock. Safe from several threads: the keys are
// spread over shards with a lock each.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t DEFAULT_MAX_KEYS = 1 << 17;

    explicit RateLimiter(int limit_, std::size_t maxKeys = DEFAULT_MAX_KEYS);

    // Counts the call; false when the key is over its limit for the current window.
    bool Allow(std::string_view key, Clock::time_point now);
    // Keys remembered now, over all shards.
    std::size_t Keys();

private:
    static constexpr auto WINDOW = std::chrono::minutes(1);
    static constexpr std::size_t SHARDS = 16;

    struct Window {
        std::string key;
        Clock::time_point start;
        int calls = 0;
    };
    // Most recently used first; the index points into the list, whose nodes never move.
    struct Shard {
        std::mutex lock;
        std::list<Window> recent;
        std::unordered_map<std::string_view, std::list<Window>::iterator> index;
    };

    int limit;
    std::size_t keysPerShard;
    std::array<Shard, SHARDS> shards;
};

} // namespace ScoreServer
