/*
 * Keeps players, scores and upload counts in PostgreSQL through a fixed pool of blocking
 * connections. A call borrows a connection with a Lease; writes go through CountedUpload, which
 * puts the upload count, the rows and the change announcement in one transaction, so they take
 * effect together or not at all. A watcher thread on its own connection turns announcements into
 * listener calls. Failed statements surface as StoreError, and the pool gets its connection back
 * either way.
 */
#include "PostgresStore.h"

#include "Schema.h"

#include <libpq-fe.h>

#include <chrono>
#include <memory>
#include <poll.h>

namespace ScoreServer {

namespace {
constexpr const char* RENAME = "INSERT INTO players (id_digest, name) VALUES ($1, $2) "
                               "ON CONFLICT (id_digest) DO UPDATE SET name = EXCLUDED.name";
// Keeps a player's best score per board, and seconds change only with a strictly higher score, so
// the pair comes from one game. With 500 in 90 s stored, 480 in 60 s changes nothing and 510 in
// 120 s replaces both.
constexpr const char* SUBMIT =
    "INSERT INTO scores (day, suits, id_digest, score, seconds) VALUES ($1, $2::integer, $3, $4::integer, "
    "$5::integer) ON CONFLICT (day, suits, id_digest) DO UPDATE SET "
    "seconds = CASE WHEN EXCLUDED.score > scores.score THEN EXCLUDED.seconds ELSE scores.seconds END, "
    "score = GREATEST(scores.score, EXCLUDED.score)";
// The digest as last sort key gives full ties a fixed order, so LIMIT cuts at the same place each
// time.
constexpr const char* TOP = "SELECT s.id_digest, p.name, s.score FROM scores s JOIN players p USING (id_digest) "
                            "WHERE s.day = $1 AND s.suits = $2::integer "
                            "ORDER BY s.score DESC, s.seconds ASC, s.id_digest ASC LIMIT $3::integer";

// One row per identifier: the start of its minute (the database's clock, shared by every process) and the
// uploads counted in it.
constexpr const char* UPLOADS_TABLE = "CREATE TABLE IF NOT EXISTS uploads (id_digest TEXT PRIMARY KEY, "
                                      "window_start BIGINT NOT NULL, uploads INTEGER NOT NULL)";
// A window opens with the first upload and lasts 60 seconds: after one at 100, an upload at 159
// counts as 2 and one at 160 starts again at 1. The row stays locked until the transaction ends,
// so simultaneous uploads for one identifier are counted one after another.
constexpr const char* COUNT_UPLOAD =
    "INSERT INTO uploads (id_digest, window_start, uploads) VALUES ($1, EXTRACT(EPOCH FROM now())::bigint, 1) "
    "ON CONFLICT (id_digest) DO UPDATE SET "
    "uploads = CASE WHEN uploads.window_start <= EXCLUDED.window_start - 60 THEN 1 ELSE uploads.uploads + 1 END, "
    "window_start = CASE WHEN uploads.window_start <= EXCLUDED.window_start - 60 THEN EXCLUDED.window_start "
    "ELSE uploads.window_start END RETURNING uploads";
constexpr const char* LISTEN = "LISTEN quillmoor_boards";
// Delivered at commit, to every process listening, this one included. "*": every board.
constexpr const char* ANNOUNCE = "SELECT pg_notify('quillmoor_boards', $1)";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Values travel as text parameters apart from the SQL, so they need no quoting; the casts in the
// statements turn them into integers. The pointers borrow from `values`, which outlives the call.
Result Run(pg_conn* connection, const char* sql, const std::vector<std::string>& values) {
    std::vector<const char*> pointers;
    for (const auto& value : values) {
        pointers.push_back(value.c_str());
    }
    Result result(PQexecParams(connection, sql, static_cast<int>(pointers.size()), nullptr, pointers.data(),
                               nullptr, nullptr, 0),
                  &PQclear);
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw StoreError(std::string("postgresql: ") + PQerrorMessage(connection));
    }
    return result;
}

// For fixed SQL without parameters. PQexec also accepts several statements in one string, which
// PQexecParams does not.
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
    // Waits until a connection is free. If the reset fails too, nothing is thrown here; the first
    // statement run on the connection reports it.
    explicit Lease(PostgresStore& store_) : store(store_), connection(store_.Take()) {
        if (PQstatus(connection) != CONNECTION_OK) {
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

// A connection that gives up after a few seconds when the server does not answer.
static pg_conn* Connect(const std::string& url) {
    const char* keys[] = {"dbname", "connect_timeout", nullptr};
    const char* values[] = {url.c_str(), "3", nullptr};
    // The last argument makes libpq expand "dbname", so a whole connection URL can be passed
    // there. The timeout comes later in the list and so wins over one in the URL.
    return PQconnectdbParams(keys, values, 1);
}

PostgresStore::PostgresStore(const std::string& url_, int connections) : url(url_) {
    for (int i = 0; i < connections; ++i) {
        pg_conn* connection = Connect(url);
        // Recorded before the check, because a failed connection must be finished too.
        all.push_back(connection);
        if (PQstatus(connection) != CONNECTION_OK) {
            // Copied now, since the message belongs to the connection that PQfinish frees.
            const std::string why = PQerrorMessage(connection);
            for (pg_conn* opened : all) {
                PQfinish(opened);
            }
            // The address may hold a password: only libpq's reason is shown.
            throw StoreError("cannot connect to PostgreSQL: " + why);
        }
        idle.push_back(connection);
    }
    // The destructor does not run when a constructor throws, so the connections are closed here.
    // Closing the session also releases the advisory lock if a statement failed while it was held.
    // Needs at least one connection, as all.front() is used.
    try {
        Plain(all.front(), "SET client_min_messages = warning");
        // Several processes may start at once: the tables are made under an advisory lock.
        Plain(all.front(), "SELECT pg_advisory_lock(41402)");
        Plain(all.front(), Schema::TABLES);
        Plain(all.front(), UPLOADS_TABLE);
        Plain(all.front(), "SELECT pg_advisory_unlock(41402)");
    } catch (...) {
        for (pg_conn* opened : all) {
            PQfinish(opened);
        }
        throw;
    }
}

PostgresStore::~PostgresStore() {
    // The watcher must end before the members it uses are destroyed. Leased connections are closed
    // as well, so no call may still be under way.
    stopping = true;
    if (watcher.joinable()) {
        watcher.join();
    }
    for (pg_conn* connection : all) {
        PQfinish(connection);
    }
}

// Blocks without a time limit until Give returns a connection, so a thread that holds one Lease
// must not wait for a second.
pg_conn* PostgresStore::Take() {
    std::unique_lock guard(lock);
    freed.wait(guard, [this] { return !idle.empty(); });
    pg_conn* connection = idle.back();
    idle.pop_back();
    return connection;
}

void PostgresStore::Give(pg_conn* connection) {
    {
        std::lock_guard guard(lock);
        idle.push_back(connection);
    }
    freed.notify_one();
}

bool PostgresStore::CountUpload(pg_conn* connection, const std::string& idDigest) {
    const int limit = uploadLimit.load();
    // Zero or less turns the limit off, and no count is written.
    if (limit <= 0) {
        return true;
    }
    const Result counted = Run(connection, COUNT_UPLOAD, {idDigest});
    return std::stoi(PQgetvalue(counted.get(), 0, 0)) <= limit;
}

bool PostgresStore::Rename(const std::string& idDigest, const std::string& name) {
    // A name can appear on any board, so the announcement names them all.
    return CountedUpload(idDigest, [&](pg_conn* connection) {
        Run(connection, RENAME, {idDigest, name});
        Run(connection, ANNOUNCE, {"*"});
    });
}

bool PostgresStore::Submit(const std::string& day, int suits, const std::string& idDigest, const std::string& name,
                           int score, int seconds) {
    return CountedUpload(idDigest, [&](pg_conn* connection) {
        // The player's row goes in with the score, because Top joins the two and would leave out a
        // score without a name.
        Run(connection, RENAME, {idDigest, name});
        Run(connection, SUBMIT,
            {day, std::to_string(suits), idDigest, std::to_string(score), std::to_string(seconds)});
        Run(connection, ANNOUNCE, {day + "/" + std::to_string(suits)});
    });
}

bool PostgresStore::CountedUpload(const std::string& idDigest, const std::function<void(pg_conn*)>& write) {
    Lease lease(*this);
    // Outside the try block: when BEGIN fails there is nothing to roll back.
    Plain(lease.get(), "BEGIN");
    try {
        if (!CountUpload(lease.get(), idDigest)) {
            // The rollback also undoes the increment: with a limit of 3 the fourth upload reads 4,
            // is refused, and the stored count stays 3.
            Plain(lease.get(), "ROLLBACK");
            return false;
        }
        write(lease.get());
        Plain(lease.get(), "COMMIT");
        return true;
    } catch (...) {
        // Not Plain, which could throw and replace the error being passed on.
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

void PostgresStore::Watch(ChangeListener listener_) {
    {
        std::lock_guard guard(listenerLock);
        listener = std::move(listener_);
    }
    // The thread is started once; later calls only swap the listener, and an empty one silences
    // Tell.
    if (listener && !watcher.joinable()) {
        watcher = std::thread([this] { Listen(); });
    }
}

void PostgresStore::Tell(const std::string& day, int suits) {
    // The lock is held during the call, so once Watch returns the old listener is no longer
    // running. The listener must not call Watch itself, or it would deadlock.
    std::lock_guard guard(listenerLock);
    if (listener) {
        listener(day, suits);
    }
}

// Listens on a connection of its own; when that connection is lost, changes may have been missed, so
// until it listens again ReportsEveryChange is false, and then every board counts as changed.
void PostgresStore::Listen() {
    using namespace std::chrono_literals;
    while (!stopping) {
        pg_conn* connection = Connect(url);
        bool ok = PQstatus(connection) == CONNECTION_OK;
        if (ok) {
            Result result(PQexec(connection, LISTEN), &PQclear);
            ok = PQresultStatus(result.get()) == PGRES_COMMAND_OK;
        }
        if (ok) {
            listening = true;
            // LISTEN delivers only what is committed from now on, so anything read earlier may be
            // stale: an empty day reports every board as changed.
            Tell("", 0);
        }
        while (ok && !stopping) {
            pollfd socket{PQsocket(connection), POLLIN, 0};
            // The 200 ms wait bounds how long a stop request goes unnoticed. A poll error counts
            // as a lost connection and leads to a new one.
            if (poll(&socket, 1, 200) < 0 || PQconsumeInput(connection) == 0 ||
                PQstatus(connection) != CONNECTION_OK) {
                ok = false;
                break;
            }
            // One read may bring several notifications, and poll does not signal those already
            // buffered, so all are taken before waiting again.
            while (PGnotify* note = PQnotifies(connection)) {
                const std::string payload = note->extra;
                PQfreemem(note);
                // Splits at the first slash: "D/4" becomes day "D" and 4 suits, while "*" has no
                // slash and means every board.
                const std::size_t slash = payload.find('/');
                if (slash == std::string::npos) {
                    Tell("", 0);
                } else {
                    Tell(payload.substr(0, slash), std::atoi(payload.c_str() + slash + 1));
                }
            }
        }
        listening = false;
        PQfinish(connection);
        // Pauses half a second before reconnecting, in short steps so that the destructor is not
        // kept waiting.
        for (int i = 0; i < 5 && !stopping; ++i) {
            std::this_thread::sleep_for(100ms);
        }
    }
}

} // namespace ScoreServer
