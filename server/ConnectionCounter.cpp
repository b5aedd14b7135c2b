/*
 * Counts under one lock, so a check and its increment cannot be split by another thread; Close
 * must get the same key and flag as its Open.
 */
#include "ConnectionCounter.h"

namespace ScoreServer {

ConnectionCounter::Verdict ConnectionCounter::Open(const std::string& key, bool unlimited) {
    std::lock_guard guard(lock);
    if (openTotal >= total) {
        return Verdict::Total;
    }
    if (!unlimited) {
        int& count = open[key];
        if (count >= perAddress) {
            return Verdict::PerAddress;
        }
        ++count;
    }
    // Reached only when neither limit refused, so a refused connection must not be closed here.
    ++openTotal;
    return Verdict::Open;
}

void ConnectionCounter::Close(const std::string& key, bool unlimited) {
    std::lock_guard guard(lock);
    --openTotal;
    if (!unlimited) {
        const auto found = open.find(key);
        // At zero the entry goes, so the map does not grow with past addresses.
        if (found != open.end() && --found->second <= 0) {
            open.erase(found);
        }
    }
}

int ConnectionCounter::Total() {
    std::lock_guard guard(lock);
    return openTotal;
}

} // namespace ScoreServer
