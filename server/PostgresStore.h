#pragma once

#include "ScoreStore.h"

#include <condition_variable>
#include <mutex>
#include <vector>

struct pg_conn;

namespace ScoreServer {

// The same boards in PostgreSQL, for several server processes on one database. A few connections are
// shared by the request threads; each call is one statement or one transaction.
class PostgresStore : public ScoreStore {
public:
    PostgresStore(const std::string& url, int connections);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    void Rename(const std::string& idDigest, const std::string& name) override;
    void Submit(const std::string& day, int suits, const std::string& idDigest, const std::string& name, int score,
                int seconds) override;
    std::vector<BoardRow> Top(const std::string& day, int suits, int limit) override;

private:
    class Lease;
    pg_conn* Take();
    void Give(pg_conn* connection);

    std::mutex lock;
    std::condition_variable freed;
    std::vector<pg_conn*> all;
    std::vector<pg_conn*> idle;
};

} // namespace ScoreServer
