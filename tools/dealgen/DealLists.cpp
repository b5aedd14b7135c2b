/*
 * Grows lists of solved deals on disk and keeps each one resumable. ExtendList reads a list and
 * its progress file, drops unrecorded lines, then lets worker threads call MakeEntry for
 * successive deal indices while the calling thread appends the results in index order. MakeEntry
 * seeds its shuffle from the list's name, the seed and the index, solves the deal and replays the
 * solution from the written form; an empty string means the deal is passed over. Each entry is
 * flushed to the list before the progress file is replaced, and that order is what lets a stopped
 * run be continued.
 */
#include "DealLists.h"

#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"
#include "engine/solver/DealGenerator.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"
#include "engine/text/TextFormatError.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

using namespace SolitaireEngine;
using Model::Card;
using Model::ContractCommand;

namespace {

// Each list draws its own series of deals, so the lists do not repeat one another.
uint32_t SeriesSeed(const ListPlan& plan, uint32_t seed) {
    // FNV-1a over the file name, with the seed mixed into the starting value; the uint32_t product
    // wraps by design. Renaming a list therefore changes all its deals. The cast to unsigned char
    // keeps the hash the same whether char is signed or not.
    uint32_t h = 2166136261u ^ seed;
    for (char c : plan.fileName) {
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return h;
}

// Also separates the deck from the solution inside an entry, so for that form it must match the
// "\r\n" CheckEntry splits at.
const char* LineEnd(const ListPlan& plan) {
    return plan.form == ListForm::DeckAndSolution ? "\r\n" : "\n";
}

int LinesPerEntry(const ListPlan& plan) {
    return plan.form == ListForm::DeckAndSolution ? 2 : 1;
}

// The ids of a solution follow the cards; a deal text carries only ranks and suits by place. Re-aim the
// steps at the ids the text gives those places, then replay.
std::string ReplayThroughDealText(const std::vector<Card>& dealt, const std::vector<ContractCommand>& steps,
                                  int suits, const std::string& text) {
    // Apply sets this deck from the text by place, so applied[k] stands for the same card as
    // dealt[k] although their ids may differ.
    auto applied = BuildDeck(suits);
    try {
        DealText::Apply(applied, text);
    } catch (const TextFormatError& e) {
        return std::string("deal text: ") + e.what();
    }
    std::map<int, int> idAt;
    for (size_t k = 0; k < dealt.size(); ++k) {
        // If place 3 held id 17 in the deal and holds id 40 here, each step that names 17 is
        // rewritten to name 40.
        idAt[dealt[k].id] = applied[k].id;
    }
    auto mapped = steps;
    for (auto& step : mapped) {
        for (int* id : {&step.idFrom, &step.idTo}) {
            // An id that belongs to no dealt card is left as it is.
            if (const auto found = idAt.find(*id); found != idAt.end()) {
                *id = found->second;
            }
        }
    }
    // An empty result means the replay won; otherwise it is the reason it did not. CheckEntry
    // answers in the same way.
    return Solving::ReplayOnEngine(applied, mapped);
}

// nextIndex counts deals tried and entries counts those written, so both are needed to resume:
// after 40 deals with 25 kept, the next run starts at deal 40 and writes the 26th entry.
struct Progress {
    uint32_t seed = 0;
    uint64_t nextIndex = 0;
    int entries = 0;
};

std::filesystem::path ProgressPath(const std::filesystem::path& list) {
    return list.string() + ".progress";
}

// The text goes to a temporary file that is then renamed over the target, so a failed write leaves
// the old file as it was. The inner block closes the stream before the rename. Binary mode keeps
// the line ends exactly as given.
void WriteWhole(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            throw ListError("cannot write " + temporary.string());
        }
    }
    std::filesystem::rename(temporary, path);
}

// Takes off a trailing CR so that ExtendList can add the list's own line end to each line again.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

Progress ReadProgress(const std::filesystem::path& path) {
    Progress progress;
    std::ifstream in(path);
    std::string key;
    while (in >> key) {
        if (key == "seed") {
            in >> progress.seed;
        } else if (key == "next") {
            in >> progress.nextIndex;
        } else if (key == "entries") {
            in >> progress.entries;
        }
    }
    // A value that is not a number stops the loop before the end of the file, which is how a
    // damaged file is told from one read through. A key that is absent leaves its field at zero.
    if (!in.eof()) {
        throw ListError("unreadable progress file " + path.string());
    }
    return progress;
}

void WriteProgress(const std::filesystem::path& path, const Progress& progress) {
    std::ostringstream text;
    text << "seed " << progress.seed << "\nnext " << progress.nextIndex << "\nentries " << progress.entries
         << "\n";
    WriteWhole(path, text.str());
}

} // namespace

std::vector<ListPlan> StandardLists(int listCount, int assetCount) {
    // The last two values of each plan are the number of entries wanted and the fewest steps a
    // solution may have; 0 lets a winning solution of any length through.
    return {
        {"WinningDeals1Suit.txt", 1, ListForm::DealText, listCount, 0},
        {"WinningDeals2Suit.txt", 2, ListForm::DealText, listCount, 0},
        {"WinningDeals4Suit.txt", 4, ListForm::DealText, listCount, 0},
        {"OneCardData.txt", 2, ListForm::DeckAndSolution, assetCount, 180},
        {"ThreeCardsData.txt", 4, ListForm::DeckAndSolution, assetCount, 180},
    };
}

Solving::SolverSettings ListSettings() {
    Solving::SolverSettings settings;
    // The progress file records the seed but not these bounds. Changing the node bound changes
    // which deals are won, so a list extended afterwards would mix two selections.
    settings.maxNodes = 3'000'000;
    settings.budgetMs = 60'000;
    settings.schedule = Solving::SearchSchedule::DealLists;
    return settings;
}

std::string MakeEntry(const ListPlan& plan, uint32_t seed, uint64_t index,
                      const Solving::SolverSettings& settings, const std::atomic<bool>* cancel) {
    // A fresh generator per index makes the shuffle independent of which worker takes the index
    // and of the deals before it.
    Utility::Random random(Solving::DealSeed(SeriesSeed(plan, seed), index));
    const Solving::GeneratedDeal deal = Solving::GenerateDeal(plan.suits, random, settings, cancel);
    // A cancelled solve may also end here as a passed-over deal. That does not reach the list,
    // because ExtendList sets the cancel flag only after it has stopped taking results.
    if (!deal.IsWinning() || deal.solution.size() < plan.minimumSteps) {
        return {};
    }
    if (plan.form == ListForm::DealText) {
        const std::string text = DealText::Write(deal.startingCards);
        // The text must give back the deal the solution wins.
        if (!ReplayThroughDealText(deal.startingCards, deal.solution, plan.suits, text).empty()) {
            return {};
        }
        return text;
    }
    // No line end follows the solution; ExtendList adds it when it writes the entry.
    const std::string entry =
        ConvertDeckToString(deal.startingCards) + LineEnd(plan) + ConvertSolutionToString(deal.solution);
    return CheckEntry(plan, entry).empty() ? entry : std::string{};
}

std::string CheckEntry(const ListPlan& plan, const std::string& entry) {
    try {
        if (plan.form == ListForm::DealText) {
            // The deck is built only to see whether the text can be applied; a deal text carries
            // no solution to replay.
            auto probe = BuildDeck(plan.suits);
            DealText::Apply(probe, entry);
            return {};
        }
        const size_t split = entry.find("\r\n");
        if (split == std::string::npos) {
            return "an entry needs a deck line and a solution line";
        }
        const auto deck = CalendarParser::DeckParse(entry.substr(0, split));
        // Skips the two characters of the CR LF.
        const auto steps = CalendarParser::SolutionCommandsParse(entry.substr(split + 2));
        if (steps.size() < plan.minimumSteps) {
            return "the solution is shorter than " + std::to_string(plan.minimumSteps) + " steps";
        }
        return Solving::ReplayOnEngine(deck, steps);
    } catch (const TextFormatError& e) {
        return e.what();
    }
}

int ExtendList(const ListPlan& plan, const GenerationOptions& options, std::ostream& log) {
    const std::filesystem::path listPath = options.folder / plan.fileName;
    const std::filesystem::path progressPath = ProgressPath(listPath);
    Progress progress{options.seed, 0, 0};
    std::vector<std::string> lines;
    if (std::filesystem::exists(listPath)) {
        lines = ReadLines(listPath);
        // Without the progress file the number of deals already tried is unknown, so the list
        // cannot be continued in the right place.
        if (!std::filesystem::exists(progressPath)) {
            throw ListError(listPath.string() +
                            " exists without its progress file; move it away to start anew");
        }
        progress = ReadProgress(progressPath);
        if (progress.seed != options.seed) {
            throw ListError(listPath.string() + " was made with --seed " + std::to_string(progress.seed));
        }
        // Entries become lines here: 100 deck-and-solution entries are 200 lines.
        const size_t kept = static_cast<size_t>(progress.entries * LinesPerEntry(plan));
        if (lines.size() < kept) {
            throw ListError(listPath.string() + " holds fewer entries than its progress file says");
        }
        // Lines past the recorded progress come from a run cut short; they are made again identically.
        lines.resize(kept);
    }
    std::string text;
    for (const auto& line : lines) {
        text += line + LineEnd(plan);
    }
    WriteWhole(listPath, text);
    WriteProgress(progressPath, progress);
    if (progress.entries >= plan.count) {
        log << plan.fileName << ": complete, " << progress.entries << "/" << plan.count
            << " entries (nothing to do; a larger --count or --asset-count grows it)" << std::endl;
        return 0;
    }

    // Workers solve deals in any order; entries are written strictly in deal order.
    std::mutex mutex;
    std::condition_variable ready;
    std::map<uint64_t, std::string> results;
    std::atomic<uint64_t> nextIndex{progress.nextIndex};
    std::atomic<bool> finished{false};
    auto work = [&] {
        while (!finished.load()) {
            // The atomic increment hands each index to exactly one worker. This counter runs ahead
            // of progress.nextIndex, which is the next deal to be written.
            const uint64_t index = nextIndex++;
            std::string entry = MakeEntry(plan, options.seed, index, options.settings, &finished);
            std::lock_guard<std::mutex> lock(mutex);
            // Empty entries are stored as well: the writer waits for each index in turn and would
            // never get past one that is absent.
            results[index] = std::move(entry);
            ready.notify_one();
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < std::max(1, options.threads); ++t) {
        pool.emplace_back(work);
    }
    // Must be called without holding `mutex`, since a worker still needs it to store its last
    // result before it can be joined. The lock below lives inside the try block and is released
    // before either call.
    const auto stop = [&] {
        finished = true;
        for (auto& t : pool) {
            t.join();
        }
    };
    int added = 0;
    std::ofstream out(listPath, std::ios::binary | std::ios::app);
    // A line every few seconds, so a long run shows it is moving.
    constexpr auto REPORT_EVERY = std::chrono::seconds(3);
    auto lastReport = std::chrono::steady_clock::now();
    const auto report = [&] {
        log << plan.fileName << ": " << progress.entries << "/" << plan.count << " (" << progress.nextIndex
            << " deals tried)" << std::endl;
        lastReport = std::chrono::steady_clock::now();
    };
    try {
        std::unique_lock<std::mutex> lock(mutex);
        while (progress.entries < plan.count) {
            // Waits for the next deal in order, not for just any result: if deals 7, 5 and 6
            // finish in that order, 7 stays in the map until 5 and 6 have been taken. The wait
            // releases the mutex, so workers can store results meanwhile; a timeout only reports.
            if (!ready.wait_for(lock, REPORT_EVERY, [&] { return results.count(progress.nextIndex) != 0; })) {
                report();
                continue;
            }
            const std::string entry = std::move(results[progress.nextIndex]);
            results.erase(progress.nextIndex);
            // Advanced before the test for an empty entry, so passed-over deals count as tried.
            // The file is updated only with the next entry, so those after the last entry are
            // solved again on a resume.
            ++progress.nextIndex;
            if (entry.empty()) {
                continue;
            }
            out << entry << LineEnd(plan);
            out.flush();
            if (!out) {
                throw ListError("cannot write " + listPath.string());
            }
            ++progress.entries;
            ++added;
            // Comes after the flushed list line. The other way round, a stop between the two would
            // leave a progress file claiming an entry the list lacks, which the next run refuses.
            WriteProgress(progressPath, progress);
            if (progress.entries == plan.count ||
                std::chrono::steady_clock::now() - lastReport >= REPORT_EVERY) {
                report();
            }
        }
    } catch (...) {
        // The workers must be joined before the exception leaves, because destroying a std::thread
        // that is still joinable ends the program.
        stop();
        throw;
    }
    stop();
    return added;
}
