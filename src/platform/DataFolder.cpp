/*
 * Turns plain names into paths inside one folder and does the file work there. Every operation on
 * a named file passes through PathOf, which throws on an unacceptable name before the disk is
 * touched; reading and writing then go to the whole-file helpers.
 */
#include "platform/DataFolder.h"

#include "platform/AtomicFile.h"
#include "platform/ContractError.h"

#include <algorithm>

namespace Platform {

DataFolder::DataFolder(std::filesystem::path path) : folder(std::move(path)) {}

std::filesystem::path DataFolder::PathOf(const std::string& name) const {
    // A name from a caller must not reach outside the folder.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos ||
        name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) {
        throw IoError("Not a plain file name: '" + name + "'");
    }
    // Names ending in .tmp belong to the temporaries of atomic writes, which List also hides.
    if (name.size() > 4 && name.ends_with(".tmp")) {
        throw IoError("Reserved file name: '" + name + "'");
    }
    return folder / name;
}

void DataFolder::WriteText(const std::string& name, const std::string& text) const {
    WriteFileAtomically(PathOf(name), text);
}

std::string DataFolder::ReadText(const std::string& name) const {
    auto text = ReadWholeFile(PathOf(name));
    if (!text) {
        throw IoError("No such file: " + PathOf(name).string());
    }
    return *text;
}

// A missing file gives false, but a name PathOf refuses still throws.
bool DataFolder::Exists(const std::string& name) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(PathOf(name), ec);
}

// Matches greedily and backtracks only to the latest star: star is its index, mark the end of the
// run it has swallowed. For "a*c" and "abcc", the first c uses up the pattern too early, so the
// star takes one more character and the second c completes the match.
bool DataFolder::Matches(const std::string& pattern, const std::string& name) {
    std::size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left at the end match an empty run.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

std::vector<std::string> DataFolder::List(const std::string& pattern) const {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that can't be opened yields an empty list, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !name.ends_with(".tmp") && Matches(pattern, name)) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool DataFolder::Remove(const std::string& name) const {
    std::error_code ec;
    bool removed = std::filesystem::remove(PathOf(name), ec);
    if (ec) {
        throw IoError("Can't delete " + PathOf(name).string() + ": " + ec.message());
    }
    return removed;
}

void DataFolder::RemoveAll() const {
    // The names are collected before anything is deleted, so removal does not disturb the
    // directory walk. The first failing Remove throws and leaves the rest in place.
    for (const std::string& name : List("*")) {
        Remove(name);
    }
}

} // namespace Platform
