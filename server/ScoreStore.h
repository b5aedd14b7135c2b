#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ScoreServer {

// A store that cannot do what was asked; the message says what failed.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

struct BoardRow {
    std::string idDigest;
    std::string name;
    int score = 0;
};

// The boards, one per day and suit count, and each player's name. Players are known by the digest of
// their identifier only. Every call is safe from several threads; a call that returns has been made
// durable.
class ScoreStore {
public:
    // A board another process may have changed: its day and suit count, or an empty day for every board.
    using ChangeListener = std::function<void(const std::string& day, int suits)>;

    virtual ~ScoreStore() = default;
    // Sets the player's name, shown on every board. False, and nothing stored, when the identifier is over
    // the store's own upload limit.
    virtual bool Rename(const std::string& idDigest, const std::string& name) = 0;
    // Sets the name and keeps the better of the stored and the given score for that board. False, and
    // nothing stored, when the identifier is over the store's own upload limit.
    virtual bool Submit(const std::string& day, int suits, const std::string& idDigest, const std::string& name,
                        int score, int seconds) = 0;
    // The best rows of a board: higher score first, then the faster game, then the digest (a fixed order for ties).
    virtual std::vector<BoardRow> Top(const std::string& day, int suits, int limit) = 0;

    // A store shared by several processes counts uploads (renames and wins) per identifier and minute
    // itself, inside each upload's transaction, so the limit holds across them; 0 (the default) counts
    // nothing. A store of one process leaves the limit to the caller.
    virtual void LimitUploads(int perMinute) { (void)perMinute; }
    // Calls `listener` (from a thread of its own) for every change another process makes. Until
    // ReportsEveryChange is true again after a lost connection, changes may have gone unreported.
    virtual void Watch(ChangeListener listener) { (void)listener; }
    virtual bool ReportsEveryChange() const { return true; }
};

// "postgresql://..." or "postgres://..." opens PostgreSQL, anything else is an SQLite file.
// `connections` is the number of PostgreSQL connections shared by the calls.
std::unique_ptr<ScoreStore> OpenStore(const std::string& where, int connections = 4);

} // namespace ScoreServer
