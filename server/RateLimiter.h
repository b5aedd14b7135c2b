#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace ScoreServer {

// At most `limit` calls per key in each minute-long window. The caller passes the time, so tests need no
// clock. Safe from several threads.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(int limit_) : limit(limit_) {}

    // Counts the call; false when the key is over its limit for the current window.
    bool Allow(const std::string& key, Clock::time_point now);

private:
    struct Window {
        Clock::time_point start;
        int calls = 0;
    };
    static constexpr auto WINDOW = std::chrono::minutes(1);
    // Past this many keys, windows that have ended are dropped.
    static constexpr std::size_t PRUNE_AT = 100'000;

    int limit;
    std::mutex lock;
    std::unordered_map<std::string, Window> windows;
};

} // namespace ScoreServer
