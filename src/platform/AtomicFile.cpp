/*
 * Replaces files whole, finds leftovers of interrupted writes and keeps a short, ordered set of
 * copies of unreadable files. A write goes to a uniquely named temporary, is flushed, then renamed
 * over the target, so the steps must stay in that order. SetAsideCorrupt picks a free name through
 * CorruptCopyName, renames the bad file to it and prunes the oldest. Naming, sorting and pruning
 * all rest on CopyOrder, so a change to the name format has to be made there too.
 */
#include "platform/AtomicFile.h"

#include "platform/ContractError.h"
#include "platform/Logger.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace Platform {

namespace {
constexpr std::size_t STAMP_LENGTH = 15; // YYYYMMDD-HHMMSS

// By stamp, then by the number a second copy within the same second carries.
std::pair<std::string_view, int> CopyOrder(std::string_view name, std::string_view copy) {
    const std::string_view tail = copy.substr(name.size() + CORRUPT_MARK.size());
    int number = 1;
    if (tail.size() > STAMP_LENGTH + 1) {
        std::from_chars(tail.data() + STAMP_LENGTH + 1, tail.data() + tail.size(), number);
    }
    return {tail.substr(0, STAMP_LENGTH), number};
}

// Reads errno, so it has to run before close or unlink, which may overwrite the cause.
std::string Reason() {
    return std::strerror(errno);
}
} // namespace

void WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            throw IoError("Can't create folder " + path.parent_path().string() + ": " + ec.message());
        }
    }
    // A fresh name made with O_EXCL: a link or file planted where the temporary goes is never opened.
    std::string pattern = path.string() + ".XXXXXX.tmp";
    // The 4 is the length of ".tmp", which mkostemps leaves in place behind the six characters it
    // fills in. It edits pattern itself, so the real name can be taken from there afterwards.
    int fd = ::mkostemps(pattern.data(), 4, O_CLOEXEC);
    if (fd < 0) {
        throw IoError("Can't write a temporary beside " + path.string() + ": " + Reason());
    }
    const std::filesystem::path temporary = pattern;
    const char* data = content.data();
    std::size_t left = content.size();
    // write may accept only part of the data, so the loop moves on by what was taken. An
    // interrupted call took nothing and is repeated. Empty content skips the loop and gives an
    // empty file.
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::string why = Reason();
            ::close(fd);
            ::unlink(temporary.c_str());
            throw IoError("Can't write " + temporary.string() + ": " + why);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name
    // pointing at incomplete content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string why = Reason();
        ::unlink(temporary.c_str());
        throw IoError("Can't flush " + temporary.string() + ": " + why);
    }
    // The temporary is in the same folder as the target, so this rename swaps the directory entry
    // in one step instead of copying.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = Reason();
        ::unlink(temporary.c_str());
        throw IoError("Can't replace " + path.string() + ": " + why);
    }
    // The rename itself reaches the disk with the folder.
    if (int dir = ::open(path.has_parent_path() ? path.parent_path().c_str() : ".", O_RDONLY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    // For a.json the prefix "a.json." has 7 characters, so a temporary has 17: six filled in by
    // mkostemps and four for ".tmp". The exact length spares files that merely share the prefix
    // and ending.
    const std::string prefix = path.filename().string() + ".";
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // NAME.XXXXXX.tmp, as WriteFileAtomically makes them.
        if (name.size() == prefix.size() + 10 && name.starts_with(prefix) && name.ends_with(".tmp")) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IoError("Can't read " + path.string() + ": " + Reason());
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        throw IoError("Can't read " + path.string());
    }
    // An empty file comes back as an empty string, which callers can tell apart from the nullopt
    // of a missing one.
    return out.str();
}

std::string CorruptCopyName(std::string_view name, std::time_t when,
                            const std::function<bool(const std::string&)>& taken) {
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = std::string(name) + std::string(CORRUPT_MARK) + stamp;
    std::string candidate = base;
    // Numbering starts at 2 because the bare stamp counts as 1 in CopyOrder. The loop ends only
    // when taken returns false.
    for (int n = 2; taken(candidate); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

bool CorruptCopyBefore(std::string_view name, std::string_view a, std::string_view b) {
    return CopyOrder(name, a) < CopyOrder(name, b);
}

// The strict length test demands at least one character after the mark, so "a.json.corrupt-" alone
// is refused. The stamp's format is not checked.
bool IsCorruptCopyOf(std::string_view name, std::string_view candidate) {
    return candidate.size() > name.size() + CORRUPT_MARK.size() && candidate.starts_with(name) &&
           candidate.substr(name.size()).starts_with(CORRUPT_MARK);
}

std::vector<std::filesystem::path> CorruptCopies(const std::filesystem::path& path) {
    std::vector<std::filesystem::path> copies;
    std::error_code ec;
    const std::string name = path.filename().string();
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (IsCorruptCopyOf(name, entry.path().filename().string())) {
            copies.push_back(entry.path());
        }
    }
    // Comparing the parsed number puts -10 after -9; sorting the plain names would put it before
    // -2.
    std::sort(copies.begin(), copies.end(), [&](const auto& a, const auto& b) {
        return CopyOrder(name, a.filename().string()) < CopyOrder(name, b.filename().string());
    });
    return copies;
}

void SetAsideCorrupt(const std::filesystem::path& path, std::string_view reason) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string file = path.filename().string();
    // Read before the rename and sorted oldest first, so back() is the newest copy. If STAMP was
    // pruned and STAMP-2 to STAMP-4 remain, a new copy in the same second becomes STAMP-5,
    // although STAMP is free on disk.
    const std::vector<std::filesystem::path> earlier = CorruptCopies(path);
    // A name freed by pruning is not taken again: the new copy must sort after every kept one.
    const std::string name = CorruptCopyName(file, std::time(nullptr), [&](const std::string& candidate) {
        std::error_code ec;
        // symlink_status looks at the link itself, so a dangling link also counts as a name in
        // use.
        return std::filesystem::exists(std::filesystem::symlink_status(folder / candidate, ec)) ||
               (!earlier.empty() &&
                CopyOrder(file, candidate) <= CopyOrder(file, earlier.back().filename().string()));
    });
    const std::filesystem::path aside = folder / name;
    std::error_code ec;
    // A failed rename does not throw; ec keeps the cause for the log line at the end.
    std::filesystem::rename(path, aside, ec);
    // Earlier copies stay for a closer look, but only a few of them.
    std::vector<std::filesystem::path> copies = CorruptCopies(path);
    // Adding on the left avoids unsigned wraparound when there are fewer copies than the limit.
    // With five copies and a limit of 3, indexes 0 and 1 go, the two oldest.
    for (std::size_t k = 0; k + CORRUPT_COPIES_KEPT < copies.size(); ++k) {
        std::error_code ignored;
        std::filesystem::remove(copies[k], ignored);
    }
    LogError("corrupt file " + path.string() + " (" + std::string(reason) + ") moved to " + aside.string() +
             (ec ? " failed: " + ec.message() : "") + "; defaults apply");
}

} // namespace Platform
