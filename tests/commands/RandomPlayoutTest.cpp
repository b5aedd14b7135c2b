/*
 * Plays seeded random games through the command executor and checks the whole table after each
 * step, undos included. Playout drives a game, Inconsistency describes the first broken rule it
 * finds, and at the end everything is undone and compared with a copy taken right after the deal.
 * The number of removed runs is carried across the games, so the test can also prove that
 * completed runs were exercised.
 */
#include "BuilderFixture.h"
#include "engine/DeckBuilder.h"

#include <array>
#include <bitset>
#include <gtest/gtest.h>
#include <string>

using namespace SolitaireEngine;
using Model::State;

namespace {
// Every card exactly once; column tops face up; stock rows whole and face down; the score exactly what
// the payment flags say was paid. Returns what is wrong, or nothing.
std::string Inconsistency(const BuilderTable& table) {
    const Data& data = table.game.GetData();
    // Sized 105 so that ids 1 to 104 index it directly; bit 0 stays unused.
    std::bitset<105> seen;
    int cards = 0;
    int paid = 0;
    const auto visit = [&](const auto& piles) {
        for (const auto& pile : piles) {
            for (const auto& card : pile.element) {
                if (card.id >= 1 && card.id <= 104) {
                    seen.set(static_cast<size_t>(card.id));
                }
                // Counted even when the id is out of range, so a bad id shows up as more cards
                // than distinct ones.
                ++cards;
                // A card can carry both flags and then counts for both payments.
                paid += (card.isMovedToCommunity ? CommandBuilder::LOW_PAYMENT : 0) +
                        (card.isMovedToThron ? CommandBuilder::HI_PAYMENT : 0);
            }
        }
    };
    visit(data.Holder());
    visit(data.Stock());
    visit(data.Thron());
    // Both numbers are needed: 104 cards with 103 distinct means one was doubled and another lost.
    if (cards != 104 || seen.count() != 104) {
        return std::to_string(cards) + " cards, " + std::to_string(seen.count()) + " distinct";
    }
    if (table.manager.score != paid) {
        return "score " + std::to_string(table.manager.score) + ", paid " + std::to_string(paid);
    }
    for (const auto& column : data.Holder()) {
        if (!column.IsEmpty() && !column.Top().isOpened) {
            return "face-down top on " + std::to_string(column.id);
        }
    }
    for (const auto& row : data.Stock()) {
        if (!row.IsEmpty() && row.element.size() != 10u) {
            return "partial stock row " + std::to_string(row.id);
        }
        for (const auto& card : row.element) {
            if (card.isOpened) {
                return "face-up stock card " + std::to_string(card.id);
            }
        }
    }
    return {};
}

// One random game: legal moves, stock rows by either path, completed runs removed, random undos.
void Playout(uint32_t seed, int suits, int& runsRemoved) {
    // One generator drives the shuffle and every later choice, so the seed in a failure message
    // replays the same game.
    Utility::Random random(seed);
    auto deck = BuildDeck(suits);
    Shuffle(deck, random);
    std::array<int, 105> suitOf{};
    for (const auto& card : deck) {
        suitOf[static_cast<size_t>(card.id)] = card.suit;
    }
    BuilderTable table(deck);
    // A copy, not a reference, because the table changes below.
    const Data dealt = table.game.GetData();
    for (int step = 0; step < 80; ++step) {
        if (table.executor.HasCommands() && random.Range(0, 9) < 2) {
            table.Undo();
        } else {
            auto steps = table.game.GetLegalSteps();
            if (steps.empty()) {
                break;
            }
            // Mostly build runs of one suit, so completed runs occur often enough to be tested.
            std::vector<Model::ContractCommand> building;
            for (const auto& s : steps) {
                // The idTo > 0 test must come first: a target that is no card would index suitOf
                // out of range.
                if (s.action == State::Move && s.idTo > 0 &&
                    suitOf[static_cast<size_t>(s.idTo)] == suitOf[static_cast<size_t>(s.idFrom)]) {
                    building.push_back(s);
                }
            }
            if (!building.empty() && random.Range(0, 9) < 7) {
                steps = building;
            }
            const auto& chosen =
                steps[static_cast<size_t>(random.Range(0, static_cast<int>(steps.size()) - 1))];
            if (chosen.action == State::Move) {
                table.MoveCard(chosen.idFrom, chosen.idTo);
            } else if (random.Range(0, 1) == 0) {
                table.executor.Execute(table.builder.CreateStockRowCommand(), true);
            } else {
                table.executor.Execute(table.builder.CreateShiftDeckCommand(), true);
            }
            // Searched again after each removal, since a stock row can complete several runs at
            // once. An undo skips this loop, so a restored run may stay on its column until the
            // next forward step.
            for (int column = table.game.FindCompletedRun(); column >= 0;
                 column = table.game.FindCompletedRun()) {
                table.executor.Execute(table.builder.CreateCompletedRunCommand(column), true);
                ++runsRemoved;
            }
        }
        const std::string problem = Inconsistency(table);
        // A failed ASSERT leaves only this function, hence the HasFatalFailure() check in the
        // caller.
        ASSERT_TRUE(problem.empty()) << problem << " (seed " << seed << ", step " << step << ")";
    }
    while (table.executor.HasCommands()) {
        table.Undo();
    }
    ASSERT_EQ(table.game.GetData(), dealt) << "seed " << seed;
    ASSERT_EQ(table.manager.score, 0) << "seed " << seed;
}
} // namespace

TEST(RandomPlayouts, KeepEveryCardOnceAndUndoAllTheWayToTheDeal) {
    int runsRemoved = 0;
    for (uint32_t seed = 1; seed <= 2000; ++seed) {
        // Rotates the suit counts: seed 1 plays two suits, seed 2 four, seed 3 one.
        Playout(seed, seed % 3 == 0 ? 1 : (seed % 3 == 1 ? 2 : 4), runsRemoved);
        if (HasFatalFailure()) {
            return;
        }
    }
    EXPECT_GT(runsRemoved, 0) << "the playouts never completed a run";
}
