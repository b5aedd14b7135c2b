/*
 * Gives each test empty storage of its own: a new database from the shared server, or a file path
 * in a newly made temporary folder.
 */
#include "Stores.h"

#include "PostgresServer.h"

#include <filesystem>
#include <unistd.h>

std::string NewStoreAddress(StoreKind kind) {
    if (kind == StoreKind::Postgres) {
        return PostgresServer::Get().NewDatabase();
    }
    static int count = 0;
    // The process id separates parallel test runs, and the counter separates calls within one run.
    const auto folder = std::filesystem::temp_directory_path() /
                        ("quillmoor-scores-test-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return (folder / "scores.db").string();
}

std::string StoreName(StoreKind kind) {
    return kind == StoreKind::Postgres ? "PostgreSQL" : "SQLite";
}
