// Replaying a record of play on its deal, and the score standard scoring gives it.
#include "ProofReplay.h"
#include "WonGames.h"
#include "scoring/PlayRecord.h"
#include "engine/Data.h"
#include "engine/DeckBuilder.h"
#include "engine/Solitaire.h"
#include "scoring/ProofReplay.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"

#include <gtest/gtest.h>

using namespace ScoreServer;
using SolitaireEngine::ConvertSolutionToString;
using SolitaireEngine::Model::ContractCommand;
using SolitaireEngine::Model::State;
using SolitaireEngine::Data;

namespace {
ReplayOutcome Won(const std::vector<ContractCommand>& steps, std::size_t deal = 0) {
    const ReplayResult result = ReplayProof(WonGames::Deal(deal), 1, ConvertSolutionToString(steps));
    EXPECT_TRUE(result.outcome) << result.error;
    return result.outcome.value_or(ReplayOutcome{});
}

std::vector<ContractCommand> WithUndoAfter(std::vector<ContractCommand> steps, std::size_t at, int undos) {
    // Play step `at`, take it back, play it again.
    std::vector<ContractCommand> out(steps.begin(), steps.begin() + static_cast<long>(at) + 1);
    for (int i = 0; i < undos; ++i) {
        out.emplace_back(State::Undo);
    }
    out.insert(out.end(), steps.begin() + static_cast<long>(at) + 1 - undos, steps.end());
    return out;
}

// The index of the step after which the first run leaves the table: the first prefix of the won line
// whose replay pays 130 in one go (0 when none does).
std::size_t FirstRunCompletingStep(const std::vector<ContractCommand>& line) {
    int before = 0;
    for (std::size_t n = 1; n <= line.size(); ++n) {
        const std::vector<ContractCommand> prefix(line.begin(), line.begin() + static_cast<long>(n));
        const int paid = ReplayProof(WonGames::Deal(0), 1, ConvertSolutionToString(prefix)).outcome->payments;
        if (paid - before >= 130) {
            return n - 1;
        }
        before = paid;
    }
    return 0;
}

} // namespace

TEST(Replay, TheSolversLineWinsItsDealAndEarnsEveryCardsPayments) {
    const ReplayOutcome outcome = Won(WonGames::Line(0));
    EXPECT_TRUE(outcome.isWon);
    EXPECT_EQ(outcome.playerSteps, static_cast<int>(WonGames::Line(0).size()));
    // Every card reaches a foundation once (10 each) and each dealt card a column (5 each) at least.
    EXPECT_GE(outcome.payments, 104 * 10 + 50 * 5);
    EXPECT_EQ(outcome.payments % 5, 0);
}

TEST(Replay, UndoneStepsEarnNothingExtraAndStillCount) {
    const auto& line = WonGames::Line(0);
    const ReplayOutcome plain = Won(line);
    // One step and two steps taken back and played again, and a stock row taken back.
    std::size_t row = 0;
    while (line[row].action != State::ShiftDeckOnece) {
        ++row;
    }
    for (const auto& [at, undos] : std::vector<std::pair<std::size_t, int>>{{3, 1}, {10, 2}, {row, 1}}) {
        const ReplayOutcome again = Won(WithUndoAfter(line, at, undos));
        EXPECT_TRUE(again.isWon) << at;
        EXPECT_EQ(again.payments, plain.payments) << "undo after step " << at;
        EXPECT_EQ(again.playerSteps, plain.playerSteps + undos) << at;
    }
}

TEST(Replay, AnUndoAfterACompletedRunBringsTheRunBackFirst) {
    const auto& line = WonGames::Line(0);
    const std::size_t completing = FirstRunCompletingStep(line);
    ASSERT_GT(completing, 0u);
    std::vector<ContractCommand> steps(line.begin(), line.begin() + static_cast<long>(completing) + 1);
    steps.emplace_back(State::Undo); // the run comes back
    const ReplayResult back = ReplayProof(WonGames::Deal(0), 1, ConvertSolutionToString(steps));
    ASSERT_TRUE(back.outcome) << back.error;
    EXPECT_EQ(
        back.outcome->payments + 130,
        ReplayProof(WonGames::Deal(0), 1,
                    ConvertSolutionToString({line.begin(), line.begin() + static_cast<long>(completing) + 1}))
            .outcome->payments);
    steps.emplace_back(State::Undo); // then the move that completed it
    EXPECT_TRUE(ReplayProof(WonGames::Deal(0), 1, ConvertSolutionToString(steps)).outcome);
}

TEST(Replay, LinesThatDoNotWinOrBreakTheRulesAreTold) {
    const auto& line = WonGames::Line(0);
    const std::vector<ContractCommand> short_(line.begin(), line.end() - 1);
    const ReplayResult unfinished = ReplayProof(WonGames::Deal(0), 1, ConvertSolutionToString(short_));
    ASSERT_TRUE(unfinished.outcome);
    EXPECT_FALSE(unfinished.outcome->isWon);

    const ReplayResult otherDeal = ReplayProof(WonGames::Deal(1), 1, WonGames::LineText(0));
    EXPECT_TRUE(!otherDeal.outcome || !otherDeal.outcome->isWon)
        << "a line for another deal does not win this one";

    auto afterWin = line;
    afterWin.emplace_back(State::Undo);
    const struct {
        std::string proof;
        const char* what;
    } refused[] = {
        {"1:5:999", "a card that does not exist"},
        {"7:-1:-1", "an undo at the start"},
        {"2:1:-1", "a turn is not a player's step"},
        {"1:a:b", "not numbers"},
        {"1:2", "too few fields"},
        {ConvertSolutionToString(afterWin), "a step after the win"},
    };
    for (const auto& entry : refused) {
        const ReplayResult result = ReplayProof(WonGames::Deal(0), 1, entry.proof);
        EXPECT_FALSE(result.outcome) << entry.what;
        EXPECT_FALSE(result.error.empty()) << entry.what;
    }
}

TEST(Replay, VegasPaysOnlyFoundationArrivalsAndHasNoTimePenalty) {
    const auto& text = WonGames::LineText(0);
    const ReplayResult vegas = ReplayProof(WonGames::Deal(0), 1, text, Scoring::Vegas);
    ASSERT_TRUE(vegas.outcome) << vegas.error;
    EXPECT_TRUE(vegas.outcome->isWon);
    EXPECT_EQ(vegas.outcome->payments, 104 * 5) << "each card reaches a foundation once, at 5";
}

namespace {
// The deal's cards as the server deals them: the fresh deck with the day's ranks.
std::vector<SolitaireEngine::Model::Card> Dealt(std::size_t deal) {
    auto deck = SolitaireEngine::BuildDeck(1);
    SolitaireEngine::DealText::Apply(deck, WonGames::Deal(deal));
    return deck;
}

PlayRecord Recorded(const std::vector<ContractCommand>& steps) {
    PlayRecord record;
    for (const auto& step : steps) {
        if (step.action == State::ShiftDeckOnece) {
            record.StockRow();
        } else if (step.action == State::Undo) {
            record.Undo();
        } else if (step.action == State::AutoMove) {
            record.AutoMove(step.idFrom, step.idTo);
        } else {
            record.Move(step.idFrom, step.idTo);
        }
    }
    return record;
}
} // namespace

TEST(Replay, TheCompactRecordReplaysLikeTheSolutionLineAndLongGamesFitTheRequestLine) {
    const auto& line = WonGames::Line(0);
    // Thousands of steps: each move of the line played, taken back and played again, and an automatic
    // completion's last move.
    std::vector<ContractCommand> long_;
    int paidBefore = 0;
    for (std::size_t n = 0; n < line.size(); ++n) {
        const auto& step = line[n];
        long_.push_back(step);
        // A move that completes a run is not repeated: the undo would take back the run.
        const int paid =
            ReplayProof(WonGames::Deal(0), 1,
                        ConvertSolutionToString({line.begin(), line.begin() + static_cast<long>(n) + 1}))
                .outcome->payments;
        const bool completes = paid - paidBefore >= 130;
        paidBefore = paid;
        for (int again = 0; step.action == State::Move && !completes && again < 10; ++again) {
            long_.emplace_back(State::Undo);
            long_.push_back(step);
        }
    }
    ASSERT_GT(long_.size(), 2000u);
    const PlayRecord record = Recorded(long_);
    const std::string compact = record.CompactDealLine(Dealt(0), 1);
    ASSERT_EQ(compact.front(), PlayRecord::COMPACT_MARK);
    EXPECT_LT(compact.size(), 2 * long_.size() + 2) << "about two characters a step";
    EXPECT_LT(compact.size() * 3, record.DealLine(Dealt(0), 1).size());
    const auto read = PlayRecord::ReadCompact(compact, Dealt(0));
    ASSERT_TRUE(read);
    EXPECT_EQ(SolitaireEngine::ConvertSolutionToString(*read), record.DealLine(Dealt(0), 1));

    const ReplayResult plain = ReplayProof(WonGames::Deal(0), 1, record.DealLine(Dealt(0), 1));
    const ReplayResult fromCompact = ReplayProof(WonGames::Deal(0), 1, compact);
    ASSERT_TRUE(plain.outcome && fromCompact.outcome) << plain.error << fromCompact.error;
    EXPECT_TRUE(fromCompact.outcome->isWon);
    EXPECT_EQ(fromCompact.outcome->payments, plain.outcome->payments);
    EXPECT_EQ(fromCompact.outcome->playerSteps, plain.outcome->playerSteps);

    for (const char* bad : {"C!", "CA", "C.", "C__", "C~~_"}) {
        const ReplayResult result = ReplayProof(WonGames::Deal(0), 1, bad);
        EXPECT_FALSE(result.outcome) << bad;
        EXPECT_FALSE(result.error.empty()) << bad;
    }
}

TEST(Replay, AnUndoBeforeACompletedRunLeftTakesBackTheMoveThatCompletedIt) {
    const auto& line = WonGames::Line(0);
    const std::size_t completing = FirstRunCompletingStep(line);
    ASSERT_GT(completing, 0u);
    // The player takes the move back while its run is still on the table, then plays on to the win.
    PlayRecord record = Recorded({line.begin(), line.begin() + static_cast<long>(completing) + 1});
    record.Undo(1);
    for (std::size_t i = completing; i < line.size(); ++i) {
        line[i].action == State::ShiftDeckOnece ? record.StockRow()
                                                : record.Move(line[i].idFrom, line[i].idTo);
    }
    const ReplayResult result = ReplayProof(WonGames::Deal(0), 1, record.DealLine(Dealt(0), 1));
    ASSERT_TRUE(result.outcome) << result.error;
    EXPECT_TRUE(result.outcome->isWon);
    EXPECT_EQ(result.outcome->payments,
              ReplayProof(WonGames::Deal(0), 1, WonGames::LineText(0)).outcome->payments);

    // A run an undo rebuilt is not counted again by the next undo.
    PlayRecord twice;
    twice.Move(1, 2);
    twice.Undo(1);
    twice.Undo(1);
    EXPECT_EQ(twice.Line(), "1:1:2*7:-1:-1*7:-1:-1*7:-1:-1");
}

namespace {
using SolitaireEngine::Solitaire;

// The won line of deal 0 with the steps after the completion's offer played as the automatic completion,
// and the index of its first automatic step.
struct Completed {
    std::vector<ContractCommand> steps;
    std::size_t first = 0;
};
Completed WithCompletion(std::size_t deal = 0) {
    const auto& line = WonGames::Line(deal);
    Solitaire table(Dealt(deal));
    Completed out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (GameScore::MayAutoComplete(table) && out.first == 0) {
            out.first = i;
        }
        ContractCommand step = line[i];
        if (out.first != 0 && step.action == State::Move) {
            step.action = State::AutoMove;
        }
        out.steps.push_back(step);
        table.Play(line[i]);
    }
    return out;
}

std::string Text(const std::vector<ContractCommand>& steps) {
    return ConvertSolutionToString(steps);
}
} // namespace

TEST(Replay, TheAutomaticCompletionWinsAsOneBlockAtTheEndAndPaysAsTheSameMovesByHand) {
    const Completed completed = WithCompletion();
    ASSERT_GT(completed.first, 0u);
    ASSERT_LT(completed.first, completed.steps.size());
    const ReplayResult auto_ = ReplayProof(WonGames::Deal(0), 1, Text(completed.steps));
    ASSERT_TRUE(auto_.outcome) << auto_.error;
    EXPECT_TRUE(auto_.outcome->isWon);
    const ReplayResult byHand = ReplayProof(WonGames::Deal(0), 1, WonGames::LineText(0));
    EXPECT_EQ(auto_.outcome->payments, byHand.outcome->payments);
    EXPECT_EQ(auto_.outcome->playerSteps, static_cast<int>(completed.first)) << "the completion is no player's step";
    EXPECT_LE(auto_.outcome->payments, GameScore::MAX_PAYMENTS);
}

// The player completes a run where the game offers its completion, takes the move back (the run comes
// back) and takes the completion: the game sends the run home before the completion's first step, whose
// line was found for the table without it.
TEST(Replay, AnAutomaticCompletionAfterAnUndoThatBroughtARunBackSendsTheRunFirst) {
    int cases = 0, landingWhereTheRunLay = 0;
    for (std::size_t deal = 0; deal < WonGames::DealCount() && deal < 40; ++deal) {
        const auto& line = WonGames::Line(deal);
        Solitaire table(Dealt(deal));
        std::size_t completing = 0;
        int parentOfKing = Data::NULL_CARD;
        for (std::size_t i = 0; i + 1 < line.size() && completing == 0; ++i) {
            const bool offered = GameScore::MayAutoComplete(table);
            const int runsBefore = table.GetData().FoundationCount();
            std::size_t column = 0;
            const auto& columns = table.GetData().Holder();
            for (std::size_t c = 0; c < columns.size(); ++c) {
                for (const auto& card : columns[c].element) {
                    column = card.id == line[i].idTo ? c : column;
                }
            }
            table.Play(line[i]);
            if (offered && table.GetData().FoundationCount() > runsBefore && line[i + 1].action == State::Move) {
                completing = i;
                // The card the run's King lay on, the top of its column once the run has gone.
                const auto& pile = table.GetData().Holder()[column].element;
                parentOfKing = pile.empty() ? Data::NULL_CARD : pile.back().id;
            }
        }
        if (completing == 0) {
            continue;
        }
        ++cases;
        std::vector<ContractCommand> steps(line.begin(), line.begin() + static_cast<long>(completing) + 1);
        steps.emplace_back(State::Undo);
        for (std::size_t i = completing + 1; i < line.size(); ++i) {
            steps.emplace_back(State::AutoMove, line[i].idFrom, line[i].idTo);
        }
        const auto& next = line[completing + 1];
        landingWhereTheRunLay += next.idTo == parentOfKing || next.idFrom == parentOfKing ? 1 : 0;
        const ReplayResult result = ReplayProof(WonGames::Deal(deal), 1, Text(steps));
        ASSERT_TRUE(result.outcome) << "deal " << deal << ": " << result.error;
        EXPECT_TRUE(result.outcome->isWon) << deal;
        EXPECT_EQ(result.outcome->payments, ReplayProof(WonGames::Deal(deal), 1, WonGames::LineText(deal)).outcome->payments)
            << deal;
    }
    EXPECT_GT(landingWhereTheRunLay, 0) << "a first step that needs the run gone, of " << cases;
}

TEST(Replay, ProofsTheGameCouldNotHaveMadeAreRefusedEachForItsReason) {
    const Completed completed = WithCompletion();
    const auto& steps = completed.steps;
    const std::size_t first = completed.first;
    const auto with = [&steps](std::size_t at, const ContractCommand& extra) {
        auto out = steps;
        out.insert(out.begin() + static_cast<long>(at), extra);
        return out;
    };
    // An automatic step before the offer: the line's step before it, made automatic.
    auto early = steps;
    std::size_t before = first - 1;
    while (early[before].action != State::Move) {
        --before;
    }
    early[before].action = State::AutoMove;
    // A player's step inside the completion.
    auto mixed = steps;
    mixed[first + 1].action = State::Move;
    // A hop there and back inside the completion: a position comes again.
    std::optional<std::pair<ContractCommand, ContractCommand>> hop;
    std::size_t hopAt = first;
    Solitaire playing(Dealt(0));
    for (std::size_t i = 0; i < steps.size() && !hop; ++i) {
        if (i >= first) {
            for (const auto& legal : playing.GetLegalSteps()) {
                if (legal.action != State::Move) {
                    continue;
                }
                Solitaire after(playing);
                const int parent = after.GetParentID(legal.idFrom);
                after.Move(legal.idFrom, legal.idTo);
                if (after.CanAttach(legal.idFrom, parent) && after.FindCompletedRun() < 0) {
                    hop.emplace(ContractCommand(State::AutoMove, legal.idFrom, legal.idTo),
                                ContractCommand(State::AutoMove, legal.idFrom, parent));
                    hopAt = i;
                    break;
                }
            }
        }
        playing.Play(WonGames::Line(0)[i]);
    }
    ASSERT_TRUE(hop) << "no card can go and come back during the completion";
    auto repeated = with(hopAt, hop->second);
    repeated.insert(repeated.begin() + static_cast<long>(hopAt), hop->first);
    auto afterWin = steps;
    afterWin.push_back(steps.back());
    const struct {
        std::vector<ContractCommand> proof;
        const char* reason;
    } forged[] = {
        {early, "an automatic completion where the game offers none"},
        {mixed, "a step after the automatic completion began"},
        {with(first + 1, ContractCommand(State::Undo)), "a step after the automatic completion began"},
        {repeated, "the automatic completion repeats a position"},
        {with(first, ContractCommand(State::AutoMove, steps[first].idFrom, Data::THRON_PIVOTS[0])),
         "automatic move"},
        {afterWin, "a step after the game was won"},
    };
    for (const auto& fake : forged) {
        const ReplayResult result = ReplayProof(WonGames::Deal(0), 1, Text(fake.proof));
        EXPECT_FALSE(result.outcome) << fake.reason;
        EXPECT_NE(result.error.find(fake.reason), std::string::npos) << fake.reason << ": " << result.error;
    }
    // The proof of another deal (another day's, another suit count's) does not win this one.
    const ReplayResult otherDeal = ReplayProof(WonGames::Deal(1), 1, Text(steps));
    EXPECT_TRUE(!otherDeal.outcome || !otherDeal.outcome->isWon) << "another deal";
}

TEST(Replay, TheLongestProofUndoneStepByStepReplaysToTheSamePayments) {
    // Moves taken back and made again, up to the most steps a proof may hold.
    const auto& line = WonGames::Line(0);
    std::vector<ContractCommand> long_;
    Solitaire table(Dealt(0));
    for (std::size_t k = 0; k < line.size(); ++k) {
        long_.push_back(line[k]);
        const int home = table.GetData().FoundationCount();
        table.Play(line[k]);
        // A move that completes a run is taken back in two undos; those are left alone here.
        const bool plain = line[k].action == State::Move && table.GetData().FoundationCount() == home;
        const std::size_t room = GameScore::MAX_PROOF_STEPS - (line.size() - k - 1);
        for (int i = 0; plain && i < 40 && long_.size() + 2 <= room; ++i) {
            long_.emplace_back(State::Undo);
            long_.push_back(line[k]);
        }
    }
    EXPECT_GT(long_.size(), GameScore::MAX_PROOF_STEPS - 20);
    ASSERT_LE(long_.size(), GameScore::MAX_PROOF_STEPS);
    const ReplayResult result = GameScore::Replay(Dealt(0), long_, GameScore::Mode::Standard);
    ASSERT_TRUE(result.outcome) << result.error;
    EXPECT_TRUE(result.outcome->isWon);
    EXPECT_EQ(result.outcome->payments, ReplayProof(WonGames::Deal(0), 1, WonGames::LineText(0)).outcome->payments);
}
