#pragma once

#include "ScoreStore.h"

#include <mutex>

// Forward declarations spare includers the SQLite header.
struct sqlite3;
struct sqlite3_stmt;

namespace ScoreServer {

// One SQLite file in WAL mode with synchronous FULL: an answered call survives a kill. One process owns
// the file, so every change is its own and the upload limit is its caller's.
class SqliteStore : public ScoreStore {
public:
    explicit SqliteStore(const std::string& file);
    ~SqliteStore() override;
    // A copy would finalize and close the same handles twice.
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool Rename(const std::string& idDigest, const std::string& name) override;
    bool Submit(const std::string& day, int suits, const std::string& idDigest, const std::string& name, int score,
                int seconds) override;
    std::vector<BoardRow> Top(const std::string& day, int suits, int limit) override;

private:
    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    void Run(sqlite3_stmt* statement);
    [[noreturn]] void Fail(const std::string& what);

    std::mutex lock;
    // These start as null so that the constructor's cleanup can finalize them however far it got.
    sqlite3* db = nullptr;
    sqlite3_stmt* rename = nullptr;
    sqlite3_stmt* submit = nullptr;
    sqlite3_stmt* top = nullptr;
};

} // namespace ScoreServer
