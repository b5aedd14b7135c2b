/*
 * Turns untrusted bytes into one printable line and writes it to stderr. LogSafe walks the input
 * one UTF-8 sequence at a time: Sequence decodes and checks it, IsHidden decides whether it may be
 * shown, and what may not is escaped. LogLine adds its newline after the escaping, so that newline
 * is the only raw one in an entry.
 */
#include "LogText.h"

#include <cerrno>
#include <unistd.h>

namespace ScoreServer {

namespace {
constexpr char HEX[] = "0123456789abcdef";

void Byte(std::string& out, unsigned char c) {
    out += "\\x";
    out += HEX[c >> 4];
    out += HEX[c & 15];
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of `text` and its code point; 0 when invalid
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t Sequence(std::string_view text, char32_t& point) {
    // The first byte is read unchecked, so `text` must not be empty.
    const auto c = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    if (c < 0x80) {
        point = c;
        return 1;
    }
    // C0 and C1 could only begin overlong two-byte forms, so they are left out here and the
    // overlong check below needs only lengths 3 and 4.
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
        point = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        point = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        point = c & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(next)) {
            return 0;
        }
        // Each continuation byte adds six bits: E2 80 AE gives 0x2, 0x80, then 0x202E.
        point = (point << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
        return 0;
    }
    return length;
}

bool IsHidden(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x061C || point == 0x200E ||
           point == 0x200F || (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}
} // namespace

std::string LogSafe(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = Sequence(text, point);
        if (length == 0) {
            Byte(out, static_cast<unsigned char>(text[0]));
            // Only the bad byte is skipped, so a valid sequence right after it is still
            // recognised.
            text.remove_prefix(1);
            continue;
        }
        if (point == '\\') {
            out += "\\\\";
        } else if (point < 0x80 && IsHidden(point)) {
            Byte(out, static_cast<unsigned char>(point));
        } else if (IsHidden(point)) {
            out += "\\u{";
            for (int shift = 12; shift >= 0; shift -= 4) {
                out += HEX[(point >> shift) & 15];
            }
            out += '}';
        } else {
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

void LogLine(std::string_view text) {
    std::string line = LogSafe(text);
    line += '\n';
    const char* rest = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(STDERR_FILENO, rest, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Any other failure drops the rest of the entry.
        if (written <= 0) {
            return;
        }
        rest += written;
        left -= static_cast<std::size_t>(written);
    }
}

} // namespace ScoreServer
