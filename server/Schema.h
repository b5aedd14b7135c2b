#pragma once

// The tables both stores keep, in SQL that SQLite and PostgreSQL read alike.
namespace ScoreServer::Schema {

inline constexpr const char* TABLES = R"(
CREATE TABLE IF NOT EXISTS players (
  id_digest TEXT PRIMARY KEY,
  name TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS scores (
  day TEXT NOT NULL,
  suits INTEGER NOT NULL,
  id_digest TEXT NOT NULL,
  score INTEGER NOT NULL,
  seconds INTEGER NOT NULL,
  PRIMARY KEY (day, suits, id_digest)
);
CREATE INDEX IF NOT EXISTS scores_board ON scores (day, suits, score DESC, seconds, id_digest);
)";

} // namespace ScoreServer::Schema
