#pragma once

#include <string>

// Where a test keeps its boards: a fresh SQLite file or a fresh database on the shared PostgreSQL server.
enum class StoreKind { Sqlite, Postgres };

std::string NewStoreAddress(StoreKind kind);
std::string StoreName(StoreKind kind);
