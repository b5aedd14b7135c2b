#include "scoring/ProofReplay.h"

#include "engine/Data.h"
#include "engine/Solitaire.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/TextFormatError.h"
#include "scoring/PlayRecord.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace GameScore {

using SolitaireEngine::Data;
using SolitaireEngine::Solitaire;
using SolitaireEngine::Model::Card;
using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Model::State;

namespace {

// How to take one undoable step back: what moved, what it lay on, the card it turned up and which
// first-arrival marks it set (a bit per card of a row or run).
struct UndoEntry {
    enum class Kind : std::uint8_t { Move, Row, Run };
    Kind kind = Kind::Move;
    int card = Data::NULL_CARD;
    int parent = Data::NULL_CARD;
    int turned = Data::NULL_CARD;
    std::uint16_t marks = 0;
    int paid = 0;
};

constexpr std::uint16_t FOUNDATION_MARK = 1;
constexpr std::uint16_t COLUMN_MARK = 2;

class Replayer {
public:
    Replayer(std::vector<Card> dealt, Mode mode_) : table(std::move(dealt)), mode(mode_) {}

    std::string Step(const ContractCommand& step) {
        if (table.IsComplete()) {
            return "a step after the game was won";
        }
        if (isCompleting && step.action != State::AutoMove) {
            return "a step after the automatic completion began";
        }
        switch (step.action) {
        case State::Move:
            return PlayerMove(step.idFrom, step.idTo);
        case State::ShiftDeckOnece:
            return DealRow(step);
        case State::Undo:
            return Undo();
        case State::AutoMove:
            return AutoMove(step.idFrom, step.idTo);
        default:
            return "a step of kind " + std::to_string(static_cast<int>(step.action)) + " is not a player's step";
        }
    }

    ReplayOutcome Outcome() const { return {table.IsComplete(), payments, playerSteps}; }
    const Data& Table() const { return table.GetData(); }

private:
    std::string PlayerMove(int from, int to) {
        if (!table.CanAttach(from, to)) {
            return "move " + std::to_string(from) + " to " + std::to_string(to) + " is not allowed";
        }
        ++playerSteps;
        UndoEntry entry = MoveCard(from, to);
        Settle(entry, true);
        return {};
    }

    std::string AutoMove(int from, int to) {
        if (!isCompleting) {
            // The game offers it on such a table (again after each change while its solver looked, until
            // the player declines it once, which the record does not show).
            if (!MayAutoComplete(table)) {
                return "an automatic completion where the game offers none";
            }
            isCompleting = true;
            // A run an undo brought back leaves first, as the game sends it before the completion's first
            // step (the line was found for the table without it); not undoable, like the completion.
            Settle(UndoEntry{}, false);
            seen.insert(PositionHash());
        }
        if (!table.CanAttach(from, to)) {
            return "automatic move " + std::to_string(from) + " to " + std::to_string(to) + " is not allowed";
        }
        UndoEntry entry = MoveCard(from, to);
        Settle(entry, false);
        // The game's completion is a solver's line, which never comes back to a position.
        if (!seen.insert(PositionHash()).second) {
            return "the automatic completion repeats a position";
        }
        return {};
    }

    std::string DealRow(const ContractCommand& step) {
        const Data& data = table.GetData();
        const int next = data.NextStockRow();
        const int pivot = next < 0 ? Data::NULL_CARD : Data::STOCK_PIVOTS[static_cast<std::size_t>(next)];
        const auto names = [pivot](int id) { return id == Data::NULL_CARD || id == pivot; };
        if (!table.CanDealRow() || !names(step.idFrom) || !names(step.idTo)) {
            return "no stock row may be dealt here";
        }
        ++playerSteps;
        table.ShiftDeck();
        UndoEntry entry;
        entry.kind = UndoEntry::Kind::Row;
        const auto& columns = table.GetData().Holder();
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const int card = columns[column].Top().id;
            // Each card's first arrival on a column pays, as a card moved there by hand.
            if (PayColumn(card, entry.paid)) {
                entry.marks = static_cast<std::uint16_t>(entry.marks | (1u << column));
            }
        }
        Settle(entry, true);
        return {};
    }

    std::string Undo() {
        if (history.empty()) {
            return "an undo with nothing to take back";
        }
        const UndoEntry entry = history.back();
        history.pop_back();
        payments -= entry.paid;
        switch (entry.kind) {
        case UndoEntry::Kind::Move:
            if (entry.turned != Data::NULL_CARD) {
                table.TurnCard(entry.turned);
            }
            table.Move(entry.card, entry.parent);
            if ((entry.marks & FOUNDATION_MARK) != 0) {
                table.SetThronCardMove(entry.card, false);
            }
            if ((entry.marks & COLUMN_MARK) != 0) {
                table.SetCommunityCardMove(entry.card, false);
            }
            break;
        case UndoEntry::Kind::Row: {
            const auto& columns = table.GetData().Holder();
            for (std::size_t column = 0; column < columns.size(); ++column) {
                if ((entry.marks & (1u << column)) != 0) {
                    table.SetCommunityCardMove(columns[column].Top().id, false);
                }
            }
            table.UndoShiftDeck();
            break;
        }
        case UndoEntry::Kind::Run: {
            if (entry.turned != Data::NULL_CARD) {
                table.TurnCard(entry.turned);
            }
            table.Move(entry.card, entry.parent);
            const auto& cards = table.GetData().Holder()[static_cast<std::size_t>(ColumnOf(entry.card))].element;
            for (std::size_t k = 0; k < static_cast<std::size_t>(Data::RUN_LENGTH); ++k) {
                if ((entry.marks & (1u << k)) != 0) {
                    table.SetThronCardMove(cards[cards.size() - 1 - k].id, false);
                }
            }
            break;
        }
        }
        return {};
    }

    // Moves a card (and what lies on it) as the game's move command does: the payment of its first
    // arrival, then the card it uncovers turned up.
    UndoEntry MoveCard(int from, int to) {
        UndoEntry entry;
        entry.card = from;
        entry.parent = table.GetParentID(from);
        entry.turned = table.ShouldOpenDownCard(from);
        if (table.IsIdInThronOrThronBase(to)) {
            if (PayFoundation(from, entry.paid)) {
                entry.marks |= FOUNDATION_MARK;
            }
        } else if (table.IsIdInCommunityOrCommunityBase(to) && PayColumn(from, entry.paid)) {
            entry.marks |= COLUMN_MARK;
        }
        table.Move(from, to);
        if (entry.turned != Data::NULL_CARD) {
            table.TurnCard(entry.turned);
        }
        return entry;
    }

    bool PayColumn(int card, int& paid) {
        // Vegas pays nothing there and marks nothing, as the game's payment.
        if (mode != Mode::Standard || table.GetCommunityCardMove(card)) {
            return false;
        }
        table.SetCommunityCardMove(card, true);
        paid += Payment(Arrival::Column, true, mode);
        return true;
    }

    bool PayFoundation(int card, int& paid) {
        if (table.GetThronCardMove(card)) {
            return false;
        }
        table.SetThronCardMove(card, true);
        paid += Payment(Arrival::Foundation, true, mode);
        return true;
    }

    // Books a step's payment, keeps it for undo (the completion is not undoable), then sends every
    // completed run to the next foundation as the game does once the cards have landed: a row of its own,
    // each card paid as it arrives, the card the King lay on turned up.
    void Settle(const UndoEntry& entry, bool undoable) {
        payments += entry.paid;
        if (undoable) {
            history.push_back(entry);
        }
        for (int column = table.FindCompletedRun(); column >= 0; column = table.FindCompletedRun()) {
            const auto& cards = table.GetData().Holder()[static_cast<std::size_t>(column)].element;
            const std::size_t first = cards.size() - static_cast<std::size_t>(Data::RUN_LENGTH);
            UndoEntry run;
            run.kind = UndoEntry::Kind::Run;
            run.card = cards[first].id;
            run.parent = table.GetParentID(run.card);
            run.turned = table.ShouldOpenDownCard(run.card);
            // The Ace arrives first, the King last.
            for (std::size_t k = 0; k < static_cast<std::size_t>(Data::RUN_LENGTH); ++k) {
                if (PayFoundation(cards[cards.size() - 1 - k].id, run.paid)) {
                    run.marks = static_cast<std::uint16_t>(run.marks | (1u << k));
                }
            }
            if (!table.RemoveCompletedRun(column)) {
                break;
            }
            if (run.turned != Data::NULL_CARD) {
                table.TurnCard(run.turned);
            }
            payments += run.paid;
            if (undoable) {
                history.push_back(run);
            }
        }
    }

    int ColumnOf(int card) const {
        const auto& columns = table.GetData().Holder();
        for (std::size_t column = 0; column < columns.size(); ++column) {
            for (const auto& c : columns[column].element) {
                if (c.id == card) {
                    return static_cast<int>(column);
                }
            }
        }
        return 0;
    }

    std::uint64_t PositionHash() const {
        std::uint64_t hash = 1469598103934665603ull;
        const auto mix = [&hash](std::uint64_t value) {
            hash ^= value;
            hash *= 1099511628211ull;
        };
        for (const auto& column : table.GetData().Holder()) {
            for (const auto& card : column.element) {
                mix(static_cast<std::uint64_t>(card.id) * 2 + (card.isOpened ? 1 : 0));
            }
            mix(0xffff);
        }
        return hash;
    }

    Solitaire table;
    Mode mode;
    std::vector<UndoEntry> history;
    bool isCompleting = false;
    std::unordered_set<std::uint64_t> seen;
    int payments = 0;
    int playerSteps = 0;
};

} // namespace

bool MayAutoComplete(const Solitaire& table) {
    return MayAutoComplete(table.GetData());
}

// The engine's own three questions (IsCommunityHasAllOpenCard, IsDeckOpenedAllCards, DeckTotalCardsCount
// below 2), asked of a bare table.
bool MayAutoComplete(const Data& table) {
    const auto open = [](const auto& pile) {
        return std::all_of(pile.element.begin(), pile.element.end(), [](const Card& c) { return c.isOpened; });
    };
    std::size_t stocked = 0;
    for (const auto& row : table.Stock()) {
        stocked += row.element.size();
    }
    return std::all_of(table.Holder().begin(), table.Holder().end(), open) &&
           std::all_of(table.Stock().begin(), table.Stock().end(), open) && stocked < 2;
}

std::optional<std::vector<ContractCommand>> ReadProof(const std::string& line, const std::vector<Card>& dealt,
                                                      std::string& error) {
    if (!line.empty() && line.front() == PlayRecord::COMPACT_MARK) {
        auto read = PlayRecord::ReadCompact(line, dealt);
        if (!read) {
            error = "proof: not a well-formed compact record";
        }
        return read;
    }
    try {
        return SolitaireEngine::CalendarParser::SolutionCommandsParse(line);
    } catch (const SolitaireEngine::TextFormatError& e) {
        error = std::string("proof: ") + e.what();
        return std::nullopt;
    }
}

ReplayResult Replay(std::vector<Card> dealt, const std::vector<ContractCommand>& steps, Mode mode, Data* table) {
    ReplayResult result;
    if (steps.size() > MAX_PROOF_STEPS) {
        result.error = "proof has more than " + std::to_string(MAX_PROOF_STEPS) + " steps";
        return result;
    }
    Replayer replay(std::move(dealt), mode);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        std::string refused = replay.Step(steps[i]);
        if (!refused.empty()) {
            result.error = "proof step " + std::to_string(i + 1) + ": " + refused;
            return result;
        }
    }
    result.outcome = replay.Outcome();
    if (table != nullptr) {
        *table = replay.Table().Copy();
    }
    return result;
}

} // namespace GameScore
