/*
 * Plays moves, deals and run removals on a table whose columns lie end to end in one card array,
 * and hashes the result. A column's offset is not stored but is the sum of the lengths before it,
 * so a change has to shift the cards behind it and keep length, hidden and total in step.
 * MakePosition fills the position and the stock; ApplyMove and DealRow then change it and finish
 * with Settle. Hash is a plain sum of one part per column and a header, so a caller can exchange
 * single parts.
 */
#include "engine/solver/Position.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace SolitaireEngine::Solving {

bool Position::HasEmptyColumn() const {
    for (uint8_t len : length) {
        if (len == 0) {
            return true;
        }
    }
    return false;
}

int Position::EmptyColumnCount() const {
    int count = 0;
    for (uint8_t len : length) {
        count += len == 0 ? 1 : 0;
    }
    return count;
}

bool Position::IsFree(int column, int start) const {
    return length[column] == 0 || (hidden[column] == 0 && RunLength(column, start) == length[column]);
}

int Position::Start(int column) const {
    int start = 0;
    for (int c = 0; c < column; ++c) {
        start += length[c];
    }
    return start;
}

int Position::RunLength(int column, int start) const {
    int len = length[column];
    if (len == 0) {
        return 0;
    }
    int top = start + len - 1;
    int lowest = start + hidden[column];
    int run = 1;
    // Ranks stop at 13, so a King's code plus one never equals the next suit's Ace and the test
    // cannot cross suits. Codes 9, 7, 6, 5 from the bottom give a run of 3.
    while (top - run >= lowest && cards[top - run] == cards[top - run + 1] + 1) {
        ++run;
    }
    return run;
}

// Needs two different columns and a step that is not a deal. Both offsets are taken before the
// lengths change, since Start reads them.
void Position::ApplyMove(Step step) {
    const int from = step.from;
    const int to = step.to;
    const int count = step.count;
    const int fromStart = Start(from);
    const int toStart = Start(to);
    const int fromEnd = fromStart + length[from];
    const int toEnd = toStart + length[to];
    CardCode run[CARD_TOTAL];
    std::memcpy(run, &cards[fromEnd - count], count);
    // Only the cards between the two columns shift. With fromEnd 20, toEnd 35 and count 3, the 15
    // cards from 20 on move down to 17 and the run lands at 32.
    if (from < to) {
        std::memmove(&cards[fromEnd - count], &cards[fromEnd], toEnd - fromEnd);
        std::memcpy(&cards[toEnd - count], run, count);
    } else {
        std::memmove(&cards[toEnd + count], &cards[toEnd], fromEnd - count - toEnd);
        std::memcpy(&cards[toEnd], run, count);
    }
    length[from] = static_cast<uint8_t>(length[from] - count);
    length[to] = static_cast<uint8_t>(length[to] + count);
    // Length 5 with 3 hidden, less 2 cards, leaves 3 and 3: the new top is face down, so hidden
    // drops to 2. The zero test keeps an emptied column from wrapping to 255.
    if (length[from] == hidden[from] && hidden[from] > 0) {
        --hidden[from];
    }
    Settle(to);
}

// Needs dealtRows below stock.rows. Settling waits until every column has its card, because Settle
// relies on the final lengths and total.
void Position::DealRow(const Stock& stock) {
    std::array<CardCode, CARD_TOTAL> next{};
    int out = 0;
    int in = 0;
    const auto& row = stock.cards[dealtRows];
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        std::memcpy(&next[out], &cards[in], length[c]);
        in += length[c];
        out += length[c];
        next[out++] = row[c];
        ++length[c];
    }
    cards = next;
    total = static_cast<uint8_t>(total + COLUMN_COUNT);
    ++dealtRows;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        Settle(c);
    }
}

void Position::Settle(int column) {
    const int len = length[column];
    if (len - hidden[column] < RUN_LENGTH) {
        return;
    }
    const int start = Start(column);
    const int top = start + len - 1;
    if (CodeRank(cards[top]) != 1 || RunLength(column, start) < RUN_LENGTH) {
        return;
    }
    // A complete run leaves; the card under it turns face up.
    const int end = start + len;
    // Bytes past the new total keep old codes, so positions cannot be compared by their whole card
    // array.
    std::memmove(&cards[end - RUN_LENGTH], &cards[end], total - end);
    length[column] = static_cast<uint8_t>(len - RUN_LENGTH);
    total = static_cast<uint8_t>(total - RUN_LENGTH);
    ++removedRuns;
    if (length[column] == hidden[column] && hidden[column] > 0) {
        --hidden[column];
    }
}

namespace {

// Each step is reversible, so different inputs stay different; zero stays zero.
uint64_t Mix(uint64_t x) {
    x ^= x >> 31;
    x *= 0x7fb5d329728ea185ULL;
    x ^= x >> 27;
    x *= 0x81dadef4bc2dd44dULL;
    x ^= x >> 33;
    return x;
}

} // namespace

static_assert(offsetof(Position, cards) == 0 && sizeof(Position) >= CARD_TOTAL + 7,
              "ColumnHash reads up to seven bytes past the last card");

uint64_t Position::ColumnHash(int column, int start) const {
    const int len = length[column];
    // A light step per eight cards; CombineColumn mixes the result thoroughly.
    uint64_t h = (uint64_t{hidden[column]} << 8 | uint64_t(len)) * 0x9E3779B97F4A7C15ULL;
    for (int k = 0; k < len; k += 8) {
        // Eight bytes are read even at a column's end: the position's other members follow the cards, so
        // the read stays inside it, and the bytes past the column are masked off.
        uint64_t chunk = 0;
        std::memcpy(&chunk, reinterpret_cast<const unsigned char*>(this) + start + k, sizeof chunk);
        if (len - k < 8) {
            // With 13 cards the second chunk has 5 left: the shift is 24 and the low 40 bits stay,
            // which are the first five bytes on a little-endian machine.
            chunk &= ~0ULL >> (8 * (8 - (len - k)));
        }
        h = (h ^ chunk) * 0xD6E8FEB86659FD93ULL;
        h ^= h >> 32;
    }
    return h;
}

uint64_t Position::CombineColumn(uint64_t columnHash, int column, bool ordered) {
    // The column number enters only when order counts; without it, swapping two columns leaves the
    // sum unchanged.
    return Mix(ordered ? columnHash + (column + 1) * 0xD6E8FEB86659FD93ULL : columnHash);
}

uint64_t Position::HeaderHash() const {
    return Mix(dealtRows * 0x9E3779B97F4A7C15ULL + removedRuns + 1);
}

uint64_t Position::Hash(const Stock& stock, bool interchangeableEmpties) const {
    const bool ordered = dealtRows < stock.rows;
    const bool merged = MergesFreeColumns(interchangeableEmpties, ordered, EmptyColumnCount());
    uint64_t sum = HeaderHash();
    int at = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        sum += CombineColumn(ColumnHash(c, at), c, ordered && !(merged && IsFree(c, at)));
        at += length[c];
    }
    return sum;
}

Position MakePosition(const SolverInput& input, Stock& stock) {
    Position p;
    int at = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        const auto& column = input.columns[c];
        int hidden = 0;
        while (hidden < static_cast<int>(column.size()) && !column[hidden].faceUp) {
            ++hidden;
        }
        // The top card always lies face up, as after any move of the game.
        if (hidden == static_cast<int>(column.size()) && hidden > 0) {
            --hidden;
        }
        for (const auto& card : column) {
            p.cards[at++] = MakeCode(card.rank, card.suit);
        }
        p.length[c] = static_cast<uint8_t>(column.size());
        p.hidden[c] = static_cast<uint8_t>(hidden);
    }
    // Settle below moves cards up to total, so total must be set first. dealtRows stays 0 because
    // row 0 of the stock is the next one to deal, whatever was dealt earlier.
    p.total = static_cast<uint8_t>(at);
    p.removedRuns = static_cast<uint8_t>(input.removedRuns);
    stock.rows = static_cast<int>(input.stockRows.size());
    for (int r = 0; r < stock.rows; ++r) {
        for (int c = 0; c < COLUMN_COUNT; ++c) {
            const auto& card = input.stockRows[r][c];
            stock.cards[r][c] = MakeCode(card.rank, card.suit);
        }
    }
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        p.Settle(c);
    }
    return p;
}

} // namespace SolitaireEngine::Solving
