/*
 * Checks the text forms in which deals and solutions are stored, both written and read back.
 * CalendarParser reads colon-separated entries joined by asterisks, DealText holds only faces and
 * matches them to cards from the end of the list, and SolutionAsset splits a longer text into
 * pairs of a deck line and a solution line. Malformed text raises TextFormatError, whose message
 * names the faulty entry or value.
 */
#include "engine/DeckBuilder.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/DealText.h"
#include "engine/text/SolutionAsset.h"
#include "engine/text/TextFormatError.h"

#include <gtest/gtest.h>

using namespace SolitaireEngine;
using Model::Card;
using Model::ContractCommand;
using Model::State;

TEST(DeckLine, RoundTripsAShuffledDeck) {
    auto deck = BuildDeck(4);
    Utility::Random random(11);
    Shuffle(deck, random);
    // One open card makes sure that the flag survives the round trip and not just the closed
    // default.
    deck[5].isOpened = true;
    const std::string line = ConvertDeckToString(deck);
    EXPECT_EQ(CalendarParser::DeckParse(line), deck);
    // The fields are id, rank, suit and opened flag, in that order.
    EXPECT_EQ(ConvertDeckToString({Card(7, 12, 3, true)}), "7:12:3:1");
}

TEST(DeckLine, OnlyTheDigitOneOpensACard) {
    // The word true is read without an error, but its card stays closed.
    const auto cards = CalendarParser::DeckParse("1:1:0:1*2:5:3:0*3:6:2:true");
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0].isOpened);
    EXPECT_FALSE(cards[1].isOpened);
    EXPECT_FALSE(cards[2].isOpened);
    EXPECT_EQ(cards[1], Card(2, 5, 3, false));
}

TEST(SolutionLine, RoundTripsWithAbsentIdsAsMinusOne) {
    const std::vector<ContractCommand> steps = {ContractCommand(State::Move, 12, -113),
                                                ContractCommand(State::TurnCard, 40),
                                                ContractCommand(State::ShiftDeckOnece, -204, -204)};
    const std::string line = ConvertSolutionToString(steps);
    // TurnCard has a single id; the missing second one is written as -1, and reading it back gives
    // an equal command.
    EXPECT_EQ(line, "1:12:-113*2:40:-1*3:-204:-204");
    EXPECT_EQ(CalendarParser::SolutionCommandsParse(line), steps);
}

TEST(TextReaders, RejectMalformedEntriesNamingTheProblem) {
    struct Case {
        const char* text;
        bool deck;
        const char* mentions;
    };
    // Ranks run from 1 to 13 and suits from 0 to 3, tested one step outside on either side. An
    // empty line is an entry with too few fields, not an empty deck, and a number too large for an
    // int counts as no integer.
    const Case cases[] = {
        {"1:1:0:1*2:x:0:0", true, "card entry 2"},
        {"1:1:0", true, "needs 4 fields"},
        {"1:14:0:0", true, "rank 14"},
        {"1:0:0:0", true, "rank 0"},
        {"1:1:4:0", true, "suit 4"},
        {"1:1:-1:0", true, "suit -1"},
        {"", true, "needs 4 fields"},
        {"1:1: 2:0", true, "is not an integer"},
        {"1:5:-113*1:5", false, "needs 3 fields"},
        {"1:5:abc", false, "command entry 1"},
        {"1:99999999999:3", false, "not an integer"},
    };
    for (const Case& c : cases) {
        try {
            if (c.deck) {
                CalendarParser::DeckParse(c.text);
            } else {
                CalendarParser::SolutionCommandsParse(c.text);
            }
            // Reached only if the reader did not throw; an exception of another type would escape
            // the catch and fail the test as well.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const TextFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos)
                << c.text << " -> " << error.what();
        }
    }
}

TEST(DealText, TheFirstGroupGoesToTheLastCard) {
    std::vector<Card> cards = {Card(1, 1, 0), Card(2, 2, 0), Card(3, 3, 0)};
    DealText::Apply(cards, "*13-3*12-2*11-1");
    EXPECT_EQ(cards[2].rank, 13);
    EXPECT_EQ(cards[2].suit, 3);
    EXPECT_EQ(cards[0].rank, 11);
    EXPECT_EQ(cards[0].id, 1) << "ids stay";
    // Writing goes backwards as well, so Apply and Write undo each other.
    EXPECT_EQ(DealText::Write(cards), "*13-3*12-2*11-1");
}

TEST(DealText, ExtraGroupsAtTheFrontAreIgnored) {
    auto plain = BuildDeck(1);
    auto withExtra = plain;
    auto faces = BuildDeck(4);
    const std::string text = DealText::Write(faces);
    DealText::Apply(plain, text);
    // 105 groups meet 104 cards. Matching from the end leaves the surplus group at the front
    // without a card.
    DealText::Apply(withExtra, "*7-2" + text);
    EXPECT_EQ(plain, withExtra);
    // The one-suit deck now equals the four-suit one, since the two differ only in faces and not
    // in ids.
    EXPECT_EQ(plain, faces);
}

TEST(DealText, AMalformedTextChangesNothing) {
    const std::vector<Card> original = {Card(1, 1, 0), Card(2, 2, 0), Card(3, 3, 0)};
    // In order: a group too few, a suit that is no number, a group without a suit, rank 14 and
    // suit 9. Several have a good first group, so the whole text must be checked before any card
    // is written.
    for (const char* text :
         {"*13-3*12-2", "*13-3*12-x*11-1", "*13-3*12*11-1", "*13-3*14-2*11-1", "*13-3*12-9*11-1"}) {
        auto cards = original;
        EXPECT_THROW(DealText::Apply(cards, text), TextFormatError) << text;
        EXPECT_EQ(cards, original) << text;
    }
}

TEST(SolutionAssetText, CountsCompletePairsAndServesThemWithoutLineEnds) {
    const SolutionAsset asset("1:1:0:0\r\n1:5:6\r\n2:2:1:1\r\n3:-204:-204\r\n");
    EXPECT_EQ(asset.Count(), 2);
    // Pairs are counted from zero, so 1 is the second.
    EXPECT_EQ(asset.Get(1), (std::pair<std::string, std::string>{"2:2:1:1", "3:-204:-204"}));
    Utility::Random random(1);
    EXPECT_NO_THROW(asset.Get(random));
    EXPECT_EQ(SolutionAsset("1:1:0:0\r\n1:5:6").Count(), 0) << "the last line lacks its line end";
    // With no pair to draw from, a random pick throws instead of returning empty strings.
    EXPECT_THROW(SolutionAsset("").Get(random), TextFormatError);
}

TEST(SolutionAssetText, BareLineFeedsKeepTheLastDigit) {
    const SolutionAsset asset("1:1:0:0\n1:5:6\n");
    // Cutting a fixed two characters for the line end would turn 1:5:6 into 1:5: here, so a
    // carriage return may be dropped only where there is one.
    EXPECT_EQ(asset.Get(0), (std::pair<std::string, std::string>{"1:1:0:0", "1:5:6"}));
}
