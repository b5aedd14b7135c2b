#pragma once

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
    virtual ~ScoreStore() = default;
    // Sets the player's name, shown on every board.
    virtual void Rename(const std::string& idDigest, const std::string& name) = 0;
    // Sets the name and keeps the better of the stored and the given score for that board.
    virtual void Submit(const std::string& day, int suits, const std::string& idDigest, const std::string& name,
                        int score, int seconds) = 0;
    // The best rows of a board: higher score first, then the faster game, then the digest (a fixed order for ties).
    virtual std::vector<BoardRow> Top(const std::string& day, int suits, int limit) = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL, anything else is an SQLite file.
std::unique_ptr<ScoreStore> OpenStore(const std::string& where);

} // namespace ScoreServer
