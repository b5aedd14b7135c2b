#include "Position.h"

#include "engine/text/CalendarParser.h"

#include <iostream>
#if __has_include(<unistd.h>)
#include <unistd.h>
#define QUILLMOOR_HAS_ISATTY 1
#endif
#include "engine/text/TextFormatError.h"

#include <bitset>
#include <istream>
#include <iterator>
#include <string>

using SolitaireEngine::Solitaire;
using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Model::State;

namespace {
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::vector<SolitaireEngine::Model::Card> ReadDeal(const Options& options, std::istream& in) {
    std::string line;
    if (const auto given = options.Get("--deal")) {
        line = Trimmed(*given);
    } else {
#ifdef QUILLMOOR_HAS_ISATTY
        // Waiting on a terminal for a 104-card line helps nobody.
        if (&in == &std::cin && isatty(STDIN_FILENO)) {
            throw InputError("deal: no deck line given (use --deal LINE or pipe one to standard input)");
        }
#endif
        line = Trimmed(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    if (line.empty()) {
        throw InputError("deal: no deck line given (use --deal LINE or standard input)");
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
    return cards;
}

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
               " is not played here (1 Move, 2 TurnCard, 3 ShiftDeckOnece)";
    }
}
} // namespace

Solitaire LoadPosition(const Options& options, std::istream& in) {
    Solitaire game(ReadDeal(options, in));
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
    for (size_t i = 0; i < steps.size(); ++i) {
        if (!game.Play(steps[i])) {
            throw InputError("play: step " + std::to_string(i + 1) + " \"" +
                             SolitaireEngine::ConvertSolutionToString({steps[i]}) +
                             "\" is not legal: " + WhyIllegal(game, steps[i]));
        }
    }
    return game;
}
