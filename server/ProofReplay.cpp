/*
 * Checks a claimed game by playing its record again on the engine's table and adding up what its
 * steps pay. ReplayProof deals the deck, reads the record in either of its two forms and feeds the
 * steps to a Replay, stopping at the first refusal. Replay changes the table, its history and the
 * payment sum together, so that an undo takes all three back. IsScoreOf then tells whether a
 * claimed score can follow from those payments and the whole seconds played.
 */
#include "ProofReplay.h"

#include "ServerLimits.h"
#include "commands/CommandBuilder.h"
#include "control/game/PlayRecord.h"
#include "control/scoring/ManagerLogic.h"
#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"
#include "engine/text/TextFormatError.h"

#include <cmath>
#include <memory>

namespace ScoreServer {

using SolitaireEngine::Data;
using SolitaireEngine::Solitaire;
using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Model::State;

namespace {
constexpr int LOW_PAYMENT = CommandBuilder::LOW_PAYMENT;
constexpr int HI_PAYMENT = CommandBuilder::HI_PAYMENT;

// The table and its undo history: every undoable step keeps the table before it and what it paid.
class Replay {
public:
    Replay(std::unique_ptr<Solitaire> start, Scoring scoring_)
        : table(std::move(start)), standard(scoring_ == Scoring::Standard) {}

    // Returns an empty string when the step was played, otherwise the reason it was refused. The
    // check for a finished table comes first, so even an undo is refused after the win.
    std::string Step(const ContractCommand& step) {
        if (table->IsComplete()) {
            return "a step after the game was won";
        }
        switch (step.action) {
        case State::Move:
            return Move(step.idFrom, step.idTo, false);
        case State::AutoMove:
            return Move(step.idFrom, step.idTo, true);
        case State::ShiftDeckOnece:
            return DealRow(step);
        case State::Undo:
            return Undo();
        default:
            return "a step of kind " + std::to_string(static_cast<int>(step.action)) + " is not a player's step";
        }
    }

    const Solitaire& Table() const { return *table; }
    int Payments() const { return payments; }
    int PlayerSteps() const { return playerSteps; }

private:
    // `before` is a full copy of the table from just before the step, and `paid` is what undoing
    // the step takes off the sum.
    struct Entry {
        std::unique_ptr<Solitaire> before;
        int paid = 0;
    };

    // A move of the automatic completion pays the foundation payment whatever its target, and no
    // first-arrival payment.
    std::string Move(int from, int to, bool automatic) {
        if (!table->CanAttach(from, to)) {
            return "move " + std::to_string(from) + " to " + std::to_string(to) + " is not allowed";
        }
        // The copy must be taken before anything changes. Pay marks arrivals on the live table
        // afterwards, so the table an undo puts back is without those marks.
        Begin();
        // Asked while the card still lies in its old place; the card found is turned only after
        // the move has been made.
        const int down = table->ShouldOpenDownCard(from);
        if (automatic) {
            history.back().paid += FoundationPayment();
        } else {
            Pay(from, to);
        }
        table->Move(from, to);
        if (down != Data::NULL_CARD) {
            table->TurnCard(down);
        }
        End();
        return {};
    }

    std::string DealRow(const ContractCommand& step) {
        const Data& data = table->GetData();
        // A negative row means the stock has none left. The pivot then stays NULL_CARD and the
        // array is not indexed; CanDealRow must refuse before `next` is used as an index below.
        const int next = data.NextStockRow();
        const int pivot = next < 0 ? Data::NULL_CARD : Data::STOCK_PIVOTS[static_cast<size_t>(next)];
        // A step may name the pivot of the row being dealt or leave the ids at NULL_CARD; another
        // id is refused.
        const auto names = [pivot](int id) { return id == Data::NULL_CARD || id == pivot; };
        if (!table->CanDealRow() || !names(step.idFrom) || !names(step.idTo)) {
            return "no stock row may be dealt here";
        }
        Begin();
        // Each card of the row arrives on a column; the first arrival pays in standard scoring.
        const auto& row = data.Stock()[static_cast<size_t>(next)].element;
        // Paid before ShiftDeck, while the row can still be read from the stock.
        for (const auto& card : row) {
            if (standard && !table->GetCommunityCardMove(card.id)) {
                table->SetCommunityCardMove(card.id, true);
                history.back().paid += LOW_PAYMENT;
            }
        }
        table->ShiftDeck();
        End();
        return {};
    }

    std::string Undo() {
        if (history.empty()) {
            return "an undo with nothing to take back";
        }
        // The run removals made by End are entries of their own. If a move completed a run, the
        // first undo puts the run back and the second takes back the move. The count of player
        // steps is not lowered.
        payments -= history.back().paid;
        table = std::move(history.back().before);
        history.pop_back();
        return {};
    }

    // Opens a step of the player's. The payment code writes to history.back(), so this must come
    // before it, and End must follow to add the payment to the sum.
    void Begin() {
        history.push_back({std::make_unique<Solitaire>(*table), 0});
        ++playerSteps;
    }

    int FoundationPayment() const { return standard ? HI_PAYMENT : LOW_PAYMENT; }

    // The payment of a card's first arrival on a foundation, or on a column in standard scoring.
    void Pay(int card, int to) {
        // The marks make each arrival pay once: a card that leaves a column and comes back to one
        // earns nothing more. In Vegas only the foundation branch can pay.
        if (table->IsIdInThronOrThronBase(to) && !table->GetThronCardMove(card)) {
            table->SetThronCardMove(card, true);
            history.back().paid += FoundationPayment();
        } else if (standard && table->IsIdInCommunityOrCommunityBase(to) && !table->GetCommunityCardMove(card)) {
            table->SetCommunityCardMove(card, true);
            history.back().paid += LOW_PAYMENT;
        }
    }

    // Settles the step's payment, then sends every completed run to the next foundation, each as an
    // undoable step of its own, its cards paid one by one as they arrive.
    void End() {
        payments += history.back().paid;
        // Searches again after each removal, until no column holds a completed run.
        for (int column = table->FindCompletedRun(); column >= 0; column = table->FindCompletedRun()) {
            const auto& cards = table->GetData().Holder()[static_cast<size_t>(column)].element;
            // The ids are copied because the removal takes these cards off the column. They are
            // its last RUN_LENGTH cards, with the King in front.
            std::vector<int> run;
            for (size_t k = cards.size() - Data::RUN_LENGTH; k < cards.size(); ++k) {
                run.push_back(cards[k].id);
            }
            // Pushed directly rather than through Begin, which would count the removal as a step
            // of the player's.
            history.push_back({std::make_unique<Solitaire>(*table), 0});
            const int foundation = table->GetData().NextFoundationPivot();
            // The card the King lay on turns up, as it does when the run leaves the table.
            const int down = table->ShouldOpenDownCard(run.front());
            for (int card : run) {
                Pay(card, foundation);
            }
            if (!table->RemoveCompletedRun(column)) {
                // Without a removal there is nothing to undo, so the entry goes and its payment is
                // not added. Leaving the loop matters too, as the search could find the same
                // column for ever.
                history.pop_back();
                break;
            }
            if (down != Data::NULL_CARD) {
                table->TurnCard(down);
            }
            payments += history.back().paid;
        }
    }

    std::unique_ptr<Solitaire> table;
    bool standard = true;
    std::vector<Entry> history;
    int payments = 0;
    int playerSteps = 0;
};
} // namespace

// Sets either `outcome` or `error`. An outcome does not mean a win: a record that stops early but
// breaks no rule also gives one, so the caller must look at isWon.
ReplayResult ReplayProof(const std::string& dealText, int suits, const std::string& proof, Scoring scoring) {
    ReplayResult result;
    std::vector<SolitaireEngine::Model::Card> deck = SolitaireEngine::BuildDeck(suits);
    try {
        SolitaireEngine::DealText::Apply(deck, dealText);
    } catch (const SolitaireEngine::TextFormatError& error) {
        result.error = std::string("the day's deal cannot be dealt: ") + error.what();
        return result;
    }
    std::vector<ContractCommand> steps;
    if (!proof.empty() && proof.front() == PlayRecord::COMPACT_MARK) {
        // The compact form is read against the dealt deck, so the deal has to be applied first and
        // the deck may be moved into the table only afterwards.
        auto read = PlayRecord::ReadCompact(proof, deck);
        if (!read) {
            result.error = "proof: not a well-formed compact record";
            return result;
        }
        steps = std::move(*read);
    } else {
        try {
            steps = SolitaireEngine::CalendarParser::SolutionCommandsParse(proof);
        } catch (const SolitaireEngine::TextFormatError& error) {
            result.error = std::string("proof: ") + error.what();
            return result;
        }
    }
    // Checked before the replay starts, because each move or dealt row stores a copy of the whole
    // table.
    if (steps.size() > Limits::MAX_PROOF_STEPS) {
        result.error = "proof has more than " + std::to_string(Limits::MAX_PROOF_STEPS) + " steps";
        return result;
    }
    Replay replay(std::make_unique<Solitaire>(std::move(deck)), scoring);
    for (size_t i = 0; i < steps.size(); ++i) {
        std::string refused = replay.Step(steps[i]);
        if (!refused.empty()) {
            // Steps are numbered from 1 in the message: a refusal at index 0 reads "proof step 1".
            result.error = "proof step " + std::to_string(i + 1) + ": " + refused;
            return result;
        }
    }
    result.outcome = ReplayOutcome{replay.Table().IsComplete(), replay.Payments(), replay.PlayerSteps()};
    return result;
}

// Accepts a claim if some possible penalty count and bonus explain it. Zero or negative seconds
// are refused first, which also keeps the divisions below away from zero.
bool IsScoreOf(int claimed, int payments, int seconds, Scoring scoring) {
    if (seconds <= 0) {
        return false;
    }
    // The game's clock read `seconds` whole seconds: it ran at least that long and under one more.
    const double shortest = seconds;
    const double longest = seconds + 1.0;
    // The fewest penalties come from the shortest time, with each interval stretched by the
    // longest frame; the most come from the longest time with exact intervals.
    const int fewestPenalties =
        static_cast<int>(std::floor(shortest / (ManagerUtils::ManagerLogic::SCORE_TIME + Limits::MAX_FRAME_SECONDS)));
    const int mostPenalties = static_cast<int>(std::floor(longest / ManagerUtils::ManagerLogic::SCORE_TIME));
    // The game divides in single precision, which can land one below the exact quotient.
    const int smallestBonus = std::max(0, static_cast<int>(10000.0 / longest) - 1);
    // For 100 seconds the bonus may lie from 98 to 100: 10000 / 101 is cut to 99 and lowered by
    // one, and 10000 / 100 is 100.
    const int largestBonus = static_cast<int>(10000.0 / shortest);
    if (scoring == Scoring::Vegas) {
        const int played = ManagerUtils::ManagerLogic::SCORE_VEGAS_DECREASE + payments;
        return claimed >= played + smallestBonus && claimed <= played + largestBonus;
    }
    for (int penalties = fewestPenalties; penalties <= mostPenalties; ++penalties) {
        // The floor at zero applies before the bonus is added, so penalties cannot eat into the
        // bonus.
        const int played = std::max(0, payments + penalties * ManagerUtils::ManagerLogic::SCORE_TIME_DECREASE);
        if (claimed >= played + smallestBonus && claimed <= played + largestBonus) {
            return true;
        }
    }
    return false;
}

} // namespace ScoreServer
