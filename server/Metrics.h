#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace ScoreServer {

// Why a request or a connection was turned away; each has its own counter.
enum class Refusal {
    HeadTooLarge,
    HeadTimeout,
    BodyTooLarge,
    BadHttp,
    ConnectionsPerAddress,
    ConnectionsTotal,
    Method,
    RateLimited,
    BadRequest,
    NotFound,
    Unavailable,
    Count
};

// The server's counters, written from any thread without a lock, read as a Prometheus text page.
class Metrics {
public:
    // A request answered with `status` after `seconds`.
    void Answered(int status, double seconds);
    void Refused(Refusal reason);
    void StoreError() { storeErrors.fetch_add(1, std::memory_order_relaxed); }
    void CacheHit() { cacheHits.fetch_add(1, std::memory_order_relaxed); }
    void CacheMiss() { cacheMisses.fetch_add(1, std::memory_order_relaxed); }
    void ConnectionOpened() { open.fetch_add(1, std::memory_order_relaxed); }
    void ConnectionClosed() { open.fetch_sub(1, std::memory_order_relaxed); }

    std::uint64_t Count(Refusal reason) const;
    std::string Render() const;

    // Latency buckets' upper bounds in seconds; the last bucket is +Inf.
    static constexpr std::array<double, 13> BOUNDS = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                      0.1,    0.25,  0.5,    1,     2.5,  5};

private:
    using Counter = std::atomic<std::uint64_t>;
    static constexpr std::array<int, 11> STATUSES = {200, 400, 404, 405, 408, 413, 414, 429, 431, 500, 503};

    std::array<Counter, STATUSES.size() + 1> byStatus{};
    std::array<Counter, static_cast<std::size_t>(Refusal::Count)> refusals{};
    std::array<Counter, BOUNDS.size() + 1> latency{};
    std::atomic<double> latencySum{0};
    Counter storeErrors{0};
    Counter cacheHits{0};
    Counter cacheMisses{0};
    std::atomic<std::int64_t> open{0};
};

} // namespace ScoreServer
