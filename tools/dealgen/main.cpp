// quillmoor-dealgen: shuffles deals from a seed, solves them on all cores and writes the winning-deal lists
// (WinningDeals1Suit.txt, WinningDeals2Suit.txt, WinningDeals4Suit.txt) and the deal-and-solution text
// assets (OneCardData.txt with two suits, ThreeCardsData.txt with four: one-suit solutions are mostly
// shorter than the 180 steps an asset asks for). A run resumes or extends what a
// folder already holds.

#include "DealLists.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

namespace {

// The defaults quoted here are plain text. They are set in main, GenerationOptions and
// ListSettings, and have to be changed in both places.
const char* const USAGE =
    "usage: quillmoor-dealgen [options]\n"
    "  --out DIR          folder of the lists (default: assets)\n"
    "  --count N          entries per winning-deal list (default 1000)\n"
    "  --asset-count N    pairs per deal-and-solution asset (default 100)\n"
    "  --seed S           series of deals, 0 .. 4294967295 (default 1); a folder keeps "
    "the seed it began with\n"
    "  --threads T        workers (default: QUILLMOOR_JOBS, else every core)\n"
    "  --max-nodes N      positions one solve may expand (default 3000000); the lists depend on it, not\n"
    "                     on the machine's speed\n"
    "  --budget-ms B      time bound of one solve, a safety net (default 60000)\n"
    "  --only FILE        grow only this list\n";

// Accepts only a text that is a decimal integer from its first character to its last: "", "+5", "
// 5" and "12x" all fail, as does a number too large for int64_t. `value` may be changed even on
// failure ("12x" leaves 12), so use it only after true.
bool ParseNumber(const std::string& text, int64_t lo, int64_t hi, int64_t& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= lo &&
           value <= hi;
}

} // namespace

int main(int argc, char** argv) {
    GenerationOptions options;
    options.folder = "assets";
    // hardware_concurrency may return 0 when the number of cores is not known, hence the lower
    // bound of 1.
    options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // The same variable the scripts honour, so one setting keeps the whole machine's load in bounds.
    if (const char* jobs = std::getenv("QUILLMOOR_JOBS"); jobs != nullptr && *jobs != '\0') {
        int64_t value = 0;
        if (!ParseNumber(jobs, 1, 1024, value)) {
            std::cerr << "quillmoor-dealgen: QUILLMOOR_JOBS must be an integer in 1 .. 1024, not \"" << jobs
                      << "\"\n";
            return 2;
        }
        options.threads = static_cast<int>(value);
    }
    int64_t count = 1000;
    int64_t assetCount = 100;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the check for a value below, because help is the one option that takes
        // none.
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        }
        if (i + 1 >= argc) {
            std::cerr << "quillmoor-dealgen: " << arg << " needs a value\n" << USAGE;
            return 2;
        }
        const std::string value = argv[++i];
        int64_t number = 0;
        // Parses the current option's value or ends the program with exit code 2, so the branches
        // below can use the result unchecked. The limits they pass also make the narrowing casts
        // lossless: a count of at most 1,000,000 fits an int, and a seed of at most UINT32_MAX
        // fits a uint32_t.
        const auto number_in = [&](int64_t lo, int64_t hi) {
            if (!ParseNumber(value, lo, hi, number)) {
                std::cerr << "quillmoor-dealgen: " << arg << " must be an integer in " << lo << " .. " << hi
                          << ", not \"" << value << "\"\n";
                std::exit(2);
            }
            return number;
        };
        if (arg == "--out") {
            options.folder = value;
        } else if (arg == "--count") {
            count = number_in(1, 1'000'000);
        } else if (arg == "--asset-count") {
            assetCount = number_in(1, 1'000'000);
        } else if (arg == "--seed") {
            options.seed = static_cast<uint32_t>(number_in(0, UINT32_MAX));
        } else if (arg == "--threads") {
            options.threads = static_cast<int>(number_in(1, 1024));
        } else if (arg == "--max-nodes") {
            options.settings.maxNodes = number_in(1, INT64_MAX);
        } else if (arg == "--budget-ms") {
            options.settings.budgetMs = number_in(1, INT32_MAX);
        } else if (arg == "--only") {
            only = value;
        } else {
            std::cerr << "quillmoor-dealgen: unknown option " << arg << "\n" << USAGE;
            return 2;
        }
    }
    // ListError and the filesystem library's errors both derive from std::exception and end with
    // code 1; code 2 is kept for a wrong command line or environment setting. Entries written
    // before a failure stay in their lists.
    try {
        std::filesystem::create_directories(options.folder);
        // True from the start when no list was singled out; otherwise it turns true only if a plan
        // bears the name given with --only.
        bool matched = only.empty();
        for (const ListPlan& plan : StandardLists(static_cast<int>(count), static_cast<int>(assetCount))) {
            if (!only.empty() && plan.fileName != only) {
                continue;
            }
            matched = true;
            // Lists are grown one after another, each with the full number of workers. Progress
            // goes to standard error, so standard output holds just the line with the number added
            // per list.
            const int added = ExtendList(plan, options, std::cerr);
            std::cout << plan.fileName << ": " << added << " added\n";
        }
        if (!matched) {
            std::cerr << "quillmoor-dealgen: no list is named " << only << "\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "quillmoor-dealgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
