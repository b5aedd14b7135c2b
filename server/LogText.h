#pragma once

#include <string>
#include <string_view>

namespace ScoreServer {

// Text that is safe in a one-line log entry: control characters (C0, DEL, C1) and the bidirectional
// controls that can reorder what a terminal shows are written as \xNN or \u{NNNN}, and so is every byte
// that is not part of valid UTF-8; a backslash is doubled so an escape cannot be forged.
std::string LogSafe(std::string_view text);

// Writes one entry, made log-safe, as one line to stderr in one write: request threads never queue behind
// each other, and a line shorter than a pipe's atomic size never interleaves with another.
void LogLine(std::string_view text);

} // namespace ScoreServer
