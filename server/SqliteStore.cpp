/*
 * Keeps names and scores in SQLite through one connection and three statements prepared once and
 * reused. Rename, Submit and Top each take `lock` for the whole call, because a statement's
 * bindings and position are shared state. A Reset declared after the guard clears the statement
 * before the lock is released. SQLite failures surface as StoreError, and a failed Submit is
 * rolled back first.
 */
#include "SqliteStore.h"

#include "Schema.h"

#include <sqlite3.h>

namespace ScoreServer {

namespace {
constexpr const char* RENAME = "INSERT INTO players (id_digest, name) VALUES (?1, ?2) "
                               "ON CONFLICT (id_digest) DO UPDATE SET name = excluded.name";
// The better score stays; its time goes with it.
constexpr const char* SUBMIT =
    "INSERT INTO scores (day, suits, id_digest, score, seconds) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (day, suits, id_digest) DO UPDATE SET "
    "seconds = CASE WHEN excluded.score > score THEN excluded.seconds ELSE seconds END, "
    "score = max(score, excluded.score)";
// The inner join shows only scores whose player has a name row; Submit writes both together. The
// order matches the scores_board index.
constexpr const char* TOP = "SELECT s.id_digest, p.name, s.score FROM scores s JOIN players p USING (id_digest) "
                            "WHERE s.day = ?1 AND s.suits = ?2 "
                            "ORDER BY s.score DESC, s.seconds ASC, s.id_digest ASC LIMIT ?3";

// Resets a statement whatever way the call leaves.
struct Reset {
    // Borrowed, not owned: the store finalizes it.
    sqlite3_stmt* statement;
    ~Reset() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
} // namespace

SqliteStore::SqliteStore(const std::string& file) {
    // NOMUTEX turns off SQLite's own locking of the connection, which makes `lock` essential.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which owns the message and must be closed;
        // hence the copy before the close.
        const std::string why = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        db = nullptr;
        throw StoreError("cannot open " + file + ": " + why);
    }
    // A constructor that throws never gets its destructor run, so the catch block releases
    // everything itself. Finalizing a statement still null does nothing.
    try {
        // Waits up to 5000 ms for a lock held by another connection before giving up.
        sqlite3_busy_timeout(db, 5000);
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = FULL");
        Exec(Schema::TABLES);
        // Preparing looks up the tables, so it has to come after they are created.
        rename = Prepare(RENAME);
        submit = Prepare(SUBMIT);
        top = Prepare(TOP);
    } catch (...) {
        sqlite3_finalize(rename);
        sqlite3_finalize(submit);
        sqlite3_finalize(top);
        sqlite3_close(db);
        throw;
    }
}

SqliteStore::~SqliteStore() {
    // Statements go first: sqlite3_close refuses to close a connection that still has some.
    sqlite3_finalize(rename);
    sqlite3_finalize(submit);
    sqlite3_finalize(top);
    sqlite3_close(db);
}

// Reads the connection's latest error, so call it before anything else uses `db`.
void SqliteStore::Fail(const std::string& what) {
    throw StoreError(what + ": " + sqlite3_errmsg(db));
}

void SqliteStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is SQLite's memory: copied, then freed, before the throw.
        const std::string why = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw StoreError(std::string("sqlite: ") + why);
    }
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        Fail("sqlite prepare");
    }
    return statement;
}

void SqliteStore::Run(sqlite3_stmt* statement) {
    // These statements return no rows, so anything but SQLITE_DONE is a failure.
    if (sqlite3_step(statement) != SQLITE_DONE) {
        Fail("sqlite write");
    }
}

bool SqliteStore::Rename(const std::string& idDigest, const std::string& name) {
    std::lock_guard guard(lock);
    Reset reset{rename};
    BindText(rename, 1, idDigest);
    BindText(rename, 2, name);
    Run(rename);
    return true;
}

bool SqliteStore::Submit(const std::string& day, int suits, const std::string& idDigest, const std::string& name,
                         int score, int seconds) {
    std::lock_guard guard(lock);
    // Takes the write lock at once, so waiting for another writer happens here and not between the
    // two writes. It stays outside the try because a failed BEGIN leaves nothing to roll back.
    Exec("BEGIN IMMEDIATE");
    try {
        {
            Reset reset{rename};
            BindText(rename, 1, idDigest);
            BindText(rename, 2, name);
            Run(rename);
        }
        {
            // With 500 points in 300 seconds stored, 700 in 400 replaces both values, while 400 in
            // 100 changes neither. An equal score keeps the stored time.
            Reset reset{submit};
            BindText(submit, 1, day);
            sqlite3_bind_int(submit, 2, suits);
            BindText(submit, 3, idDigest);
            sqlite3_bind_int(submit, 4, score);
            sqlite3_bind_int(submit, 5, seconds);
            Run(submit);
        }
        Exec("COMMIT");
        return true;
    } catch (...) {
        // Calls SQLite directly, since Exec could throw and replace the original error. Left open,
        // the transaction would make the next BEGIN fail.
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<BoardRow> SqliteStore::Top(const std::string& day, int suits, int limit) {
    std::lock_guard guard(lock);
    Reset reset{top};
    BindText(top, 1, day);
    sqlite3_bind_int(top, 2, suits);
    sqlite3_bind_int(top, 3, limit);
    std::vector<BoardRow> rows;
    int status = SQLITE_ROW;
    while ((status = sqlite3_step(top)) == SQLITE_ROW) {
        const auto text = [this](int column) {
            const unsigned char* value = sqlite3_column_text(top, column);
            // The column's memory lasts only until the next step, so it is copied; NULL becomes an
            // empty string.
            return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
        };
        rows.push_back({text(0), text(1), sqlite3_column_int(top, 2)});
    }
    // The loop also ends on an error, which must not pass for a shorter board.
    if (status != SQLITE_DONE) {
        Fail("sqlite read");
    }
    return rows;
}

} // namespace ScoreServer
