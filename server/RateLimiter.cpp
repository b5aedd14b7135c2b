/*
 * Counts calls per key in a window that opens with the key's first call and restarts on the first
 * call a minute or more later; refused calls are not counted.
 */
#include "RateLimiter.h"

namespace ScoreServer {

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
    std::lock_guard guard(lock);
    if (windows.size() >= PRUNE_AT) {
        std::erase_if(windows, [now](const auto& entry) { return now - entry.second.start >= WINDOW; });
    }
    Window& window = windows[key];
    if (window.calls == 0 || now - window.start >= WINDOW) {
        window.start = now;
        window.calls = 0;
    }
    if (window.calls >= limit) {
        return false;
    }
    ++window.calls;
    return true;
}

} // namespace ScoreServer
