#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace ScoreServer {

// The rendered reply of each board (day and suit count), kept until a write changes that board. A reply
// read from the store is kept only if no change came in while it was read, so a slow read never puts an
// old board back. At most `capacity` boards; past that one is dropped. Safe from several threads.
class BoardCache {
public:
    using Body = std::shared_ptr<const std::string>;
    static constexpr std::size_t DEFAULT_CAPACITY = 256;

    explicit BoardCache(std::size_t capacity_ = DEFAULT_CAPACITY) : capacity(capacity_) {}

    // Nothing when the board is not kept.
    Body Find(const std::string& day, int suits) const;
    // Read before asking the store; Keep compares it.
    std::uint64_t Version() const;
    void Keep(const std::string& day, int suits, Body body, std::uint64_t readAt);
    // The board changed; an empty day: any board may have.
    void Changed(const std::string& day, int suits);

private:
    static std::string Key(const std::string& day, int suits) { return day + "/" + std::to_string(suits); }

    std::size_t capacity;
    mutable std::shared_mutex lock;
    std::unordered_map<std::string, Body> boards;
    std::uint64_t version = 0;
};

} // namespace ScoreServer
