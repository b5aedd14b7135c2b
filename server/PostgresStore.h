#pragma once

#include "ScoreStore.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct pg_conn;

namespace ScoreServer {

// The same boards in PostgreSQL, for several server processes on one database. A few connections are
// shared by the request threads; each call is one statement or one transaction. Every write announces the
// board it changed (NOTIFY), and a watcher on a connection of its own hears the other processes' writes.
class PostgresStore : public ScoreStore {
public:
    PostgresStore(const std::string& url, int connections);
    ~PostgresStore() override;
    PostgresStore(const PostgresStore&) = delete;
    PostgresStore& operator=(const PostgresStore&) = delete;

    bool Rename(const std::string& idDigest, const std::string& name) override;
    bool Submit(const std::string& day, int suits, const std::string& idDigest, const std::string& name, int score,
                int seconds) override;
    std::vector<BoardRow> Top(const std::string& day, int suits, int limit) override;
    void LimitUploads(int perMinute) override { uploadLimit = perMinute; }
    void Watch(ChangeListener listener) override;
    bool ReportsEveryChange() const override { return listening.load(); }

private:
    class Lease;
    pg_conn* Take();
    void Give(pg_conn* connection);
    // Inside an open transaction: counts the upload, false when it is over the limit.
    bool CountUpload(pg_conn* connection, const std::string& idDigest);
    // One upload's writes in one transaction with its count: false (nothing written) past the limit.
    bool CountedUpload(const std::string& idDigest, const std::function<void(pg_conn*)>& write);
    void Listen();
    void Tell(const std::string& day, int suits);

    std::string url;
    std::atomic<int> uploadLimit{0};
    std::mutex lock;
    std::condition_variable freed;
    std::vector<pg_conn*> all;
    std::vector<pg_conn*> idle;

    std::mutex listenerLock;
    ChangeListener listener;
    std::atomic<bool> listening{false};
    std::atomic<bool> stopping{false};
    std::thread watcher;
};

} // namespace ScoreServer
