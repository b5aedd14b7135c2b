#pragma once

// The generated lists: which files, in which form, and how a list grows. A list grows entry by entry in a
// fixed order of deals (deal i of a list is always the same shuffle), and its progress file records how
// far it got, so an interrupted or shorter run is resumed or extended without redoing what is there.

#include "engine/solver/SolverTypes.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

enum class ListForm {
    DealText,        // one deal text per line
    DeckAndSolution, // a deck line and its solution line per entry, CR LF line ends
};

struct ListPlan {
    std::string fileName;
    int suits = 1;
    ListForm form = ListForm::DealText;
    int count = 0;
    size_t minimumSteps = 0; // shorter solutions are passed over
};

// The three winning-deal lists and the two text assets.
std::vector<ListPlan> StandardLists(int listCount, int assetCount);

// The bounds and the schedule of passes the committed lists were made with. The node bound, not the
// machine's speed, decides which deals are won; the time bound is only a safety net.
SolitaireEngine::Solving::SolverSettings ListSettings();

struct GenerationOptions {
    std::filesystem::path folder;
    uint32_t seed = 1;
    int threads = 1;
    SolitaireEngine::Solving::SolverSettings settings = ListSettings();
};

// Thrown for a folder or file that cannot be used, or progress that does not match the list.
struct ListError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Grows the list to plan.count entries (never shrinks it). Every entry is checked before it is written:
// its solution, read back from the text just written, must replay to a win through the engine's rules.
// Returns the number of entries added.
int ExtendList(const ListPlan& plan, const GenerationOptions& options, std::ostream& log);

// The entry text of one deal index of a list, or empty when that deal is passed over (not won within
// the bounds, or a solution shorter than the list asks for). Exposed for tests.
std::string MakeEntry(const ListPlan& plan, uint32_t seed, uint64_t index,
                      const SolitaireEngine::Solving::SolverSettings& settings,
                      const std::atomic<bool>* cancel = nullptr);

// Empty when the entry is well formed and (for the deck-and-solution form) its solution wins; the deal
// text form is checked against the solution it was made with by MakeEntry.
std::string CheckEntry(const ListPlan& plan, const std::string& entry);
