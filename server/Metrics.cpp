/*
 * Counts events in relaxed atomics and renders them as a Prometheus text page. The recording
 * methods each turn their argument into an array index, and Render walks the same arrays in the
 * same order to attach the labels. Nothing ties the counters together, so a page rendered under
 * load may mix slightly different moments.
 */
#include "Metrics.h"

#include <algorithm>
#include <cstdio>

namespace ScoreServer {

namespace {
// Indexed by Refusal, so the order must match the enum. The array takes its size from Count: a
// reason added there without a text here would leave a null pointer for Render.
constexpr std::array<const char*, static_cast<std::size_t>(Refusal::Count)> REASONS = {
    "head_too_large", "head_timeout", "body_too_large", "bad_http",  "connections_per_address",
    "connections_total", "method", "rate_limited", "bad_request", "not_found", "unavailable"};

// Seventeen significant digits let a double be read back exactly, at the price of 0.1 printing as
// 0.10000000000000001.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}
} // namespace

void Metrics::Answered(int status, double seconds) {
    const auto known = std::find(STATUSES.begin(), STATUSES.end(), status);
    // A status not in STATUSES gives end(), whose index is the extra last slot: 302 lands in slot
    // 11, rendered as "other".
    byStatus[static_cast<std::size_t>(known - STATUSES.begin())].fetch_add(1, std::memory_order_relaxed);
    // Finds the first bound not below `seconds`, so a value equal to a bound counts in that
    // bucket, as "le" requires. 0.003 goes to slot 3 (0.005), and anything above 5 to the +Inf
    // slot.
    const auto bucket = std::lower_bound(BOUNDS.begin(), BOUNDS.end(), seconds);
    latency[static_cast<std::size_t>(bucket - BOUNDS.begin())].fetch_add(1, std::memory_order_relaxed);
    latencySum.fetch_add(seconds, std::memory_order_relaxed);
}

void Metrics::Refused(Refusal reason) {
    // `reason` must be a real reason; Refusal::Count would index past the end.
    refusals[static_cast<std::size_t>(reason)].fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t Metrics::Count(Refusal reason) const {
    return refusals[static_cast<std::size_t>(reason)].load(std::memory_order_relaxed);
}

std::string Metrics::Render() const {
    std::string page;
    const auto line = [&page](const std::string& name, std::uint64_t value) {
        page += name + " " + std::to_string(value) + "\n";
    };
    page += "# HELP quillmoor_requests_total Requests answered, by status.\n"
            "# TYPE quillmoor_requests_total counter\n";
    for (std::size_t i = 0; i <= STATUSES.size(); ++i) {
        const std::string status = i < STATUSES.size() ? std::to_string(STATUSES[i]) : "other";
        line("quillmoor_requests_total{status=\"" + status + "\"}", byStatus[i].load(std::memory_order_relaxed));
    }
    page += "# HELP quillmoor_refusals_total Requests and connections turned away, by reason.\n"
            "# TYPE quillmoor_refusals_total counter\n";
    for (std::size_t i = 0; i < REASONS.size(); ++i) {
        line(std::string("quillmoor_refusals_total{reason=\"") + REASONS[i] + "\"}",
             refusals[i].load(std::memory_order_relaxed));
    }
    page += "# HELP quillmoor_request_seconds Time from a request's last byte to its reply's last byte.\n"
            "# TYPE quillmoor_request_seconds histogram\n";
    // Slots are stored separately but the format wants running totals: counts 2, 0, 3 print as 2,
    // 2, 5.
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i <= BOUNDS.size(); ++i) {
        cumulative += latency[i].load(std::memory_order_relaxed);
        const std::string bound = i < BOUNDS.size() ? Number(BOUNDS[i]) : "+Inf";
        line("quillmoor_request_seconds_bucket{le=\"" + bound + "\"}", cumulative);
    }
    page += "quillmoor_request_seconds_sum " + Number(latencySum.load(std::memory_order_relaxed)) + "\n";
    // Reuses the running total, so the count always equals the +Inf bucket on the same page.
    line("quillmoor_request_seconds_count", cumulative);
    page += "# HELP quillmoor_store_errors_total Store calls that failed.\n"
            "# TYPE quillmoor_store_errors_total counter\n";
    line("quillmoor_store_errors_total", storeErrors.load(std::memory_order_relaxed));
    page += "# HELP quillmoor_board_cache_total Board requests answered from the cache or from the store.\n"
            "# TYPE quillmoor_board_cache_total counter\n";
    line("quillmoor_board_cache_total{result=\"hit\"}", cacheHits.load(std::memory_order_relaxed));
    line("quillmoor_board_cache_total{result=\"miss\"}", cacheMisses.load(std::memory_order_relaxed));
    page += "# HELP quillmoor_open_connections Connections open now.\n"
            "# TYPE quillmoor_open_connections gauge\n";
    // The gauge is signed, so it bypasses `line`, whose unsigned parameter would wrap a negative
    // value.
    page += "quillmoor_open_connections " + std::to_string(open.load(std::memory_order_relaxed)) + "\n";
    return page;
}

} // namespace ScoreServer
