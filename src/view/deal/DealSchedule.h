#pragma once
// The timing grid of the opening deal: eleven deal routines started together, each waiting its own
// start delay. Six tableau rows 0.3 s apart (one card every 0.01 s), then the five stock groups.

#include <string>
#include <vector>

// grid[row][column]: "0" deals a face-down card to that column, "1" a card that flips open on arrival,
// anything else (the view writes " ") deals nothing.
using DealCells = std::vector<std::vector<std::string>>;

struct DealLine {
    double startDelay = 0;
    DealCells grid;
    // The cards go to the stock group being filled instead of the tableau, all in the same frame.
    bool useStockStack = false;
    bool useWaitTimeInLoop = false;
};

namespace DealSchedule {

inline constexpr int COLUMNS = 10;
// Pause after each dealt card of a routine that does not deal its whole grid at once.
inline constexpr double CARD_PAUSE = 0.01;

// One row of ten equal cells.
DealCells Row(const std::string& cell);
// The eleven lines of the opening deal (and of the re-deal on restart), in start order.
const std::vector<DealLine>& OpeningDeal();
// Whether a cell deals a card, and whether that card ends face up.
bool DealsCard(const std::string& cell);
bool DealsFaceUp(const std::string& cell);

} // namespace DealSchedule
