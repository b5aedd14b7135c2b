// Numbered deals: the number and the suit count give the same cards on every machine, for ever.
#include "engine/DealNumber.h"
#include "engine/DeckBuilder.h"
#include "engine/text/CalendarParser.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using SolitaireEngine::DealNumber;

namespace {

// The hash is written out here because std::hash may give other values with another library. Each
// byte is mixed in before the multiplication, which wraps at 64 bits, and unsigned char keeps
// bytes above 127 from turning negative.
std::uint64_t Fnv1a(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 0x100000001b3ull;
    }
    return hash;
}

std::string Line(std::uint32_t number, int suits) {
    return SolitaireEngine::ConvertDeckToString(DealNumber::Deck(number, suits));
}

} // namespace

// Players keep and share deal numbers: a change of the shuffle or the generator must fail here.
TEST(DealNumber, PinnedNumbersKeepTheirDeckLines) {
    struct Case {
        std::uint32_t number;
        int suits;
        const char* start;
        std::uint64_t hash;
    };
    // The three rows for 12345 start with the same first two fields per card and differ only in
    // the third: the suit count changes the suits, not the order.
    const Case cases[] = {
        {1, 1, "81:3:3:0*7:7:3:0*59:7:3:0*68:3:3:0*39:13:3:0*3:3:3:0", 0xed4b2c3841d3e3b6ull},
        {12345, 1, "64:12:3:0*38:12:3:0*89:11:3:0*37:11:3:0*73:8:3:0*63:11:3:0", 0x0eb2be21efa791d8ull},
        {12345, 2, "64:12:3:0*38:12:0:0*89:11:3:0*37:11:0:0*73:8:3:0*63:11:3:0", 0x9aafd7033bd0244aull},
        {12345, 4, "64:12:0:0*38:12:2:0*89:11:2:0*37:11:2:0*73:8:1:0*63:11:0:0", 0xe3ba04dc9b33e3e8ull},
        {4294967295u, 4, "83:5:2:0*68:3:1:0*28:2:2:0*22:9:1:0*78:13:1:0*87:9:2:0", 0x9c72611d640ebadaull},
    };
    for (const Case& c : cases) {
        const std::string line = Line(c.number, c.suits);
        // With position 0, rfind tries only the front of the line, so this is a prefix test. The
        // start gives a readable failure, while the hash covers the whole line.
        EXPECT_EQ(line.rfind(c.start, 0), 0u) << c.number << " / " << c.suits << ": " << line.substr(0, 80);
        EXPECT_EQ(Fnv1a(line), c.hash) << c.number << " / " << c.suits;
    }
}

TEST(DealNumber, EveryNumberIsAWholeDeckAndNeighboursDiffer) {
    for (int suits : {1, 2, 4}) {
        auto deck = DealNumber::Deck(777, suits);
        // Sorting by id undoes the shuffle, so comparing with the built deck shows that no card is
        // lost, doubled or altered.
        std::sort(deck.begin(), deck.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        const auto whole = SolitaireEngine::BuildDeck(suits);
        ASSERT_EQ(deck.size(), whole.size());
        for (std::size_t i = 0; i < deck.size(); ++i) {
            EXPECT_EQ(deck[i].id, whole[i].id);
            EXPECT_EQ(deck[i].suit, whole[i].suit);
            EXPECT_EQ(deck[i].rank, whole[i].rank);
        }
    }
    EXPECT_NE(Line(777, 2), Line(778, 2));
    EXPECT_THROW(DealNumber::Deck(0, 2), std::invalid_argument);
    EXPECT_THROW(DealNumber::Deck(5, 3), std::invalid_argument);
}

TEST(DealNumber, ParseTakesDigitsInRangeOnly) {
    // 4294967295 is the largest 32-bit value. One more would wrap to 0, and 99999999999 would wrap
    // to 1215752191, which looks like a valid number, so overflow has to be detected and not just
    // zero refused. Leading zeros are fine, but signs and spaces are not.
    const std::pair<const char*, std::optional<std::uint32_t>> cases[] = {
        {"12345", 12345u}, {"1", 1u},           {"4294967295", 4294967295u}, {"0007", 7u},
        {"", std::nullopt}, {"0", std::nullopt}, {"4294967296", std::nullopt}, {"12a", std::nullopt},
        {"abc", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt},   {" 5", std::nullopt},
        {"1.5", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DealNumber::Parse(text), expected) << '"' << text << '"';
    }
}
