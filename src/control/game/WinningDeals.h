#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A winning-deal list that cannot be used: the message names the file and, for a damaged entry, its line.
class WinningDealsError : public std::runtime_error {
public:
    explicit WinningDealsError(const std::string& message) : std::runtime_error(message) {}
};

// The known winning deals for one, two and four suits, as deal texts.
class WinningDeals {
public:
    // One deal text per line; blank lines are skipped and line ends may be CR LF. Every entry must be a
    // complete deal of the 104 cards of that suit count. Throws WinningDealsError for a missing file or a
    // damaged entry.
    static std::vector<std::string> LoadList(const std::filesystem::path& file, int suitCount);
    // The three lists from `folder`, named by their suit count.
    static WinningDeals Load(const std::filesystem::path& folder);
    static std::string FileName(int suitCount);

    void Set(int suitCount, std::vector<std::string> list);
    // The list for a suit count (empty when none was given).
    const std::vector<std::string>& For(int suitCount) const;

private:
    static std::size_t Slot(int suitCount);
    std::vector<std::string> lists[3];
};
