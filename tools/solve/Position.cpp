/*
 * Builds a game position from a deck line and an optional line of steps. The deck line comes from
 * the command line or a stream, and is parsed and checked before a game is made from it. The steps
 * are then played one after another on that game, and the first one refused ends the load with an
 * explanation drawn from the game's state. Parser errors are rethrown as InputError with a "deal:
 * " or "play: " prefix, so the user sees which input was bad.
 */
#include "Position.h"

#include "engine/text/CalendarParser.h"

#include <iostream>
#if __has_include(<unistd.h>)
#include <unistd.h>
#define QUILLMOOR_HAS_ISATTY 1
#endif
#include "engine/text/TextFormatError.h"

#include <algorithm>
#include <bitset>
#include <istream>
#include <iterator>
#include <string>

using SolitaireEngine::Solitaire;
using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Model::State;

namespace {
// A deck line is about 1.1 KB and a played line a few KB: far more than either is not one.
constexpr std::size_t MAX_INPUT_BYTES = 1024 * 1024;

std::string ReadBounded(std::istream& in) {
    std::string text;
    char buffer[8192];
    // A short last chunk makes read fail although bytes arrived, so gcount keeps that tail. The
    // next read yields 0 bytes and ends the loop. Checking the size after each chunk keeps the
    // text from growing more than one buffer past the limit.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > MAX_INPUT_BYTES) {
            throw InputError("deal: input longer than " + std::to_string(MAX_INPUT_BYTES) + " bytes");
        }
    }
    return text;
}

// Every entry id:rank:suit:opened and nothing more, the opened flag 0 or 1.
void CheckEntries(const std::string& line) {
    std::size_t start = 0;
    // The bound is <= so that a trailing '*' counts as an empty last entry: for "1:2:0:1*" start
    // becomes 8, the size, and entry 2 is rejected as having 1 field. Without the '*', end is
    // clamped to the size and start passes it, which ends the loop.
    for (int entry = 1; start <= line.size(); ++entry) {
        const std::size_t end = std::min(line.find('*', start), line.size());
        const std::string text = line.substr(start, end - start);
        const auto colons = std::count(text.begin(), text.end(), ':');
        const std::string where = "deal: card entry " + std::to_string(entry);
        if (colons != 3) {
            throw InputError(where + ": needs exactly 4 fields (id:rank:suit:opened), has " +
                             std::to_string(colons + 1));
        }
        const std::string opened = text.substr(text.rfind(':') + 1);
        if (opened != "0" && opened != "1") {
            throw InputError(where + ": the opened flag is 0 or 1, not \"" + opened.substr(0, 20) + "\"");
        }
        start = end + 1;
    }
}

// A real deck of one, two or four suits: every rank of each suit in it equally often.
void CheckComposition(const std::vector<SolitaireEngine::Model::Card>& cards) {
    // Ranks index directly, so the second dimension is 14 and slot 0 is left out of the comparison
    // below.
    int counts[4][14] = {};
    std::bitset<4> suits;
    for (const auto& card : cards) {
        ++counts[card.suit][card.rank];
        suits.set(static_cast<std::size_t>(card.suit));
    }
    const int suitCount = static_cast<int>(suits.count());
    if (suitCount != 1 && suitCount != 2 && suitCount != 4) {
        throw InputError("deal: a deck has 1, 2 or 4 suits, this one " + std::to_string(suitCount));
    }
    // Gives 8, 4 or 2 copies for 1, 2 or 4 suits. This relies on the caller having settled that
    // there are 104 cards, and on the check above to rule out a zero divisor.
    const int each = 104 / (13 * suitCount);
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 1; rank <= 13 && suits.test(static_cast<std::size_t>(suit)); ++rank) {
            if (counts[suit][rank] != each) {
                throw InputError("deal: a deck of " + std::to_string(suitCount) + " suits holds rank " +
                                 std::to_string(rank) + " of suit " + std::to_string(suit) + " " +
                                 std::to_string(each) + " times, this one " +
                                 std::to_string(counts[suit][rank]));
            }
        }
    }
}

// Blank text gives an empty string. Dropping the line end matters for piped input, because
// CheckEntries compares the last opened flag exactly and "1\n" would fail.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<SolitaireEngine::Model::Card> ReadDeal(const Options& options, std::istream& in) {
    std::string line;
    // When --deal is given the stream is not read at all, even if the value is blank.
    if (const auto given = options.Get("--deal")) {
        line = Trimmed(*given);
    } else {
#ifdef QUILLMOOR_HAS_ISATTY
        // Waiting on a terminal for a 104-card line helps nobody.
        if (&in == &std::cin && isatty(STDIN_FILENO)) {
            throw InputError("deal: no deck line given (use --deal LINE or pipe one to standard input)");
        }
#endif
        line = Trimmed(ReadBounded(in));
    }
    if (line.empty()) {
        throw InputError("deal: no deck line given (use --deal LINE or standard input)");
    }
    // ReadBounded limits only the stream, so this is the limit for a line given with --deal.
    if (line.size() > MAX_INPUT_BYTES) {
        throw InputError("deal: input longer than " + std::to_string(MAX_INPUT_BYTES) + " bytes");
    }
    std::vector<SolitaireEngine::Model::Card> cards;
    try {
        cards = SolitaireEngine::CalendarParser::DeckParse(line);
    } catch (const SolitaireEngine::TextFormatError& error) {
        throw InputError(std::string("deal: ") + error.what());
    }
    if (cards.size() != 104) {
        throw InputError("deal: needs 104 cards, has " + std::to_string(cards.size()));
    }
    // Sized 105 so that ids 1 to 104 index directly. The range check must come before test, which
    // throws its own exception for a position outside the set. With 104 cards, no repeats means
    // every id is present.
    std::bitset<105> seen;
    for (const auto& card : cards) {
        if (card.id < 1 || card.id > 104) {
            throw InputError("deal: card id " + std::to_string(card.id) + " is outside 1-104");
        }
        if (seen.test(static_cast<size_t>(card.id))) {
            throw InputError("deal: card id " + std::to_string(card.id) + " appears twice");
        }
        seen.set(static_cast<size_t>(card.id));
    }
    CheckEntries(line);
    CheckComposition(cards);
    return cards;
}

// Called once Play has refused a step. Causes are tested in turn, and the last message of a case
// is reached by elimination, not by a test of its own.
std::string WhyIllegal(const Solitaire& game, const ContractCommand& step) {
    const auto& data = game.GetData();
    switch (step.action) {
    case State::Move:
        if (!data.IdAnalizator(step.idFrom).isCard) {
            return "card " + std::to_string(step.idFrom) + " does not exist";
        }
        if (!game.IsMovableRun(step.idFrom)) {
            return "card " + std::to_string(step.idFrom) +
                   " cannot be lifted (it must be face up in a column, with a run of its suit on it)";
        }
        return "card " + std::to_string(step.idFrom) + " cannot go onto " + std::to_string(step.idTo) +
               " (the target must be the top card of another column one rank higher, or an empty column)";
    case State::ShiftDeckOnece:
        // Must come first: the row number indexes STOCK_PIVOTS below, and a negative one would
        // turn into a huge index.
        if (data.NextStockRow() < 0) {
            return "the stock is empty";
        }
        if (!data.CanDealRow()) {
            return "a column is empty";
        }
        return "the next stock row is " +
               std::to_string(SolitaireEngine::Data::STOCK_PIVOTS[static_cast<size_t>(data.NextStockRow())]);
    case State::TurnCard:
        return "card " + std::to_string(step.idFrom) + " is not a face-down column top";
    default:
        return "state " + std::to_string(static_cast<int>(step.action)) +
               " is not played here (1 move, 2 turn a card, 3 deal the next stock row)";
    }
}
} // namespace

Solitaire LoadPosition(const Options& options, std::istream& in) {
    Solitaire game(ReadDeal(options, in));
    // A missing or blank --play leaves the position as dealt.
    const std::string line = Trimmed(options.Get("--play").value_or(""));
    if (line.empty()) {
        return game;
    }
    std::vector<ContractCommand> steps;
    try {
        steps = SolitaireEngine::CalendarParser::SolutionCommandsParse(line);
    } catch (const SolitaireEngine::TextFormatError& error) {
        throw InputError(std::string("play: ") + error.what());
    }
    // Each step is judged on the position left by those before it, so order matters and the first
    // refusal stops the replay. The message counts from 1: i = 0 is reported as step 1.
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!game.Play(steps[i])) {
            throw InputError("play: step " + std::to_string(i + 1) + " \"" +
                             SolitaireEngine::ConvertSolutionToString({steps[i]}) +
                             "\" is not legal: " + WhyIllegal(game, steps[i]));
        }
    }
    return game;
}
