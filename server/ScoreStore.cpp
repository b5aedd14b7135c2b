/*
 * Chooses the store by the prefix of `where`; rfind from position 0 can match only at the very
 * start.
 */
#include "ScoreStore.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

namespace ScoreServer {

std::unique_ptr<ScoreStore> OpenStore(const std::string& where, int connections) {
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0) {
        return std::make_unique<PostgresStore>(where, connections);
    }
    return std::make_unique<SqliteStore>(where);
}

} // namespace ScoreServer
