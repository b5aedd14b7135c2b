/*
 * Keeps the boards through libpq on a fixed set of connections opened at construction. Each public
 * call takes a Lease, which waits for an idle connection and gives it back when the call ends, by
 * return or by exception. Statements with values go through Run, fixed SQL through Plain, and both
 * turn a failed result into StoreError. The idle list is the state the request threads share, and
 * it changes only under the lock once the store is built.
 */
#include "PostgresStore.h"

#include "Schema.h"

#include <libpq-fe.h>

#include <memory>

namespace ScoreServer {

namespace {
constexpr const char* RENAME = "INSERT INTO players (id_digest, name) VALUES ($1, $2) "
                               "ON CONFLICT (id_digest) DO UPDATE SET name = EXCLUDED.name";
// Keeps a player's best score with the time that belongs to it. With 500 in 90 seconds stored, 600
// in 120 replaces both, while 400 in 60 changes nothing; an equal score keeps the stored time.
// Inside DO UPDATE, scores.score is still the old value, so the order of the two assignments does
// not matter.
constexpr const char* SUBMIT =
    "INSERT INTO scores (day, suits, id_digest, score, seconds) VALUES ($1, $2::integer, $3, $4::integer, "
    "$5::integer) ON CONFLICT (day, suits, id_digest) DO UPDATE SET "
    "seconds = CASE WHEN EXCLUDED.score > scores.score THEN EXCLUDED.seconds ELSE scores.seconds END, "
    "score = GREATEST(scores.score, EXCLUDED.score)";
// The digest comes last in the order so that rows equal in score and time keep a fixed order, and
// LIMIT cuts at the same place each time.
constexpr const char* TOP = "SELECT s.id_digest, p.name, s.score FROM scores s JOIN players p USING (id_digest) "
                            "WHERE s.day = $1 AND s.suits = $2::integer "
                            "ORDER BY s.score DESC, s.seconds ASC, s.id_digest ASC LIMIT $3::integer";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Values travel apart from the SQL as text parameters, so they need no quoting. The pointers
// borrow from `values`, which outlives the call.
Result Run(pg_conn* connection, const char* sql, const std::vector<std::string>& values) {
    std::vector<const char*> pointers;
    for (const auto& value : values) {
        pointers.push_back(value.c_str());
    }
    Result result(PQexecParams(connection, sql, static_cast<int>(pointers.size()), nullptr, pointers.data(),
                               nullptr, nullptr, 0),
                  &PQclear);
    // A null result reads as PGRES_FATAL_ERROR, so it ends in the throw as well.
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StoreError(std::string("postgresql: ") + PQerrorMessage(connection));
    }
    return result;
}

// PQexec accepts several statements in one string, which Schema::TABLES needs; PQexecParams in Run
// accepts only one.
void Plain(pg_conn* connection, const char* sql) {
    Result result(PQexec(connection, sql), &PQclear);
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StoreError(std::string("postgresql: ") + PQerrorMessage(connection));
    }
}
} // namespace

// A connection taken from the pool for one call. A connection that went bad is reset before reuse.
class PostgresStore::Lease {
public:
    explicit Lease(PostgresStore& store_) : store(store_), connection(store_.Take()) {
        if (PQstatus(connection) != CONNECTION_OK) {
            // The outcome of the reset is not looked at here: if the connection is still down, the
            // next Run or Plain throws StoreError.
            PQreset(connection);
        }
    }
    ~Lease() { store.Give(connection); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    pg_conn* get() const { return connection; }

private:
    PostgresStore& store;
    pg_conn* connection;
};

PostgresStore::PostgresStore(const std::string& url, int connections) {
    for (int i = 0; i < connections; ++i) {
        pg_conn* connection = PQconnectdb(url.c_str());
        // Listed before the check, because a failed PQconnectdb also returns an object that
        // PQfinish must free.
        all.push_back(connection);
        if (PQstatus(connection) != CONNECTION_OK) {
            // Copied first, since the message belongs to the connection that is closed next.
            const std::string why = PQerrorMessage(connection);
            for (pg_conn* opened : all) {
                PQfinish(opened);
            }
            // The address may hold a password: only libpq's reason is shown.
            throw StoreError("cannot connect to PostgreSQL: " + why);
        }
        idle.push_back(connection);
    }
    try {
        Plain(all.front(), "SET client_min_messages = warning");
        // Several processes may start at once: the tables are made under an advisory lock.
        Plain(all.front(), "SELECT pg_advisory_lock(41402)");
        Plain(all.front(), Schema::TABLES);
        Plain(all.front(), "SELECT pg_advisory_unlock(41402)");
    } catch (...) {
        // The destructor does not run when a constructor throws, so the connections are closed
        // here. Closing the session also releases the advisory lock.
        for (pg_conn* opened : all) {
            PQfinish(opened);
        }
        throw;
    }
}

PostgresStore::~PostgresStore() {
    for (pg_conn* connection : all) {
        PQfinish(connection);
    }
}

pg_conn* PostgresStore::Take() {
    std::unique_lock guard(lock);
    // The condition is tested again after each wake-up, so another thread taking the connection
    // first does no harm.
    freed.wait(guard, [this] { return !idle.empty(); });
    pg_conn* connection = idle.back();
    idle.pop_back();
    return connection;
}

void PostgresStore::Give(pg_conn* connection) {
    {
        std::lock_guard guard(lock);
        // The constructor already grew this vector to its full size, so giving back, which happens
        // in Lease's destructor, allocates nothing.
        idle.push_back(connection);
    }
    freed.notify_one();
}

void PostgresStore::Rename(const std::string& idDigest, const std::string& name) {
    Lease lease(*this);
    Run(lease.get(), RENAME, {idDigest, name});
}

void PostgresStore::Submit(const std::string& day, int suits, const std::string& idDigest, const std::string& name,
                           int score, int seconds) {
    Lease lease(*this);
    // Stays outside the try block: if BEGIN fails there is no transaction to roll back.
    Plain(lease.get(), "BEGIN");
    try {
        Run(lease.get(), RENAME, {idDigest, name});
        Run(lease.get(), SUBMIT,
            {day, std::to_string(suits), idDigest, std::to_string(score), std::to_string(seconds)});
        Plain(lease.get(), "COMMIT");
    } catch (...) {
        // Called directly rather than through Plain, so a failing rollback cannot replace the
        // error being rethrown.
        PQclear(PQexec(lease.get(), "ROLLBACK"));
        throw;
    }
}

std::vector<BoardRow> PostgresStore::Top(const std::string& day, int suits, int limit) {
    Lease lease(*this);
    Result result = Run(lease.get(), TOP, {day, std::to_string(suits), std::to_string(limit)});
    std::vector<BoardRow> rows;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        rows.push_back({PQgetvalue(result.get(), row, 0), PQgetvalue(result.get(), row, 1),
                        std::stoi(PQgetvalue(result.get(), row, 2))});
    }
    return rows;
}

} // namespace ScoreServer
