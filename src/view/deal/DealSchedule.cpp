/*
 * Holds the opening deal as a fixed list of one-row grids and interprets the text of their cells.
 */
#include "view/deal/DealSchedule.h"

namespace DealSchedule {

namespace {

DealCells Mixed(const std::string& first, int firstCount, const std::string& rest) {
    std::vector<std::string> row;
    for (int i = 0; i < COLUMNS; ++i) {
        row.push_back(i < firstCount ? first : rest);
    }
    return {row};
}

} // namespace

DealCells Row(const std::string& cell) {
    return {std::vector<std::string>(COLUMNS, cell)};
}

const std::vector<DealLine>& OpeningDeal() {
    // Built on the first call and shared afterwards. The first four columns get five face-down
    // cards and an open sixth, the other six get four and an open fifth: 4 x 6 + 6 x 5 = 54 cards.
    // The five stock lines add 5 x 10 = 50, for 104 in all.
    static const std::vector<DealLine> lines = {
        {0.0, Row("0"), false, false},
        {0.3, Row("0"), false, false},
        {0.6, Row("0"), false, false},
        {0.9, Row("0"), false, false},
        {1.2, Mixed("0", 4, "1"), false, false},
        {1.5, Mixed("1", 4, " "), false, false},
        {1.8, Row("0"), true, true},
        {1.9, Row("0"), true, true},
        {2.0, Row("0"), true, true},
        {2.1, Row("0"), true, true},
        {2.2, Row("0"), true, true},
    };
    return lines;
}

bool DealsCard(const std::string& cell) {
    return cell == "0" || cell == "1";
}
bool DealsFaceUp(const std::string& cell) {
    return cell == "1";
}

} // namespace DealSchedule
