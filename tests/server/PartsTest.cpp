// The small parts under the HTTP layer: address keys, the rate limiter's bound, the board cache's
// versions and log-safe text.
#include "BoardCache.h"
#include "ClientAddress.h"
#include "LogText.h"
#include "RateLimiter.h"

#include <gtest/gtest.h>

using namespace ScoreServer;

TEST(AddressKey, IPv6CountsPerSlash64AndMappedIPv4AsIPv4) {
    EXPECT_EQ(AddressKey("203.0.113.7"), "203.0.113.7");
    // The first four groups, 64 bits, make the key. The first pair shares 2001:db8:1:2 and differs
    // only after it; the next pair differs in the fourth group, 2 against 3.
    EXPECT_EQ(AddressKey("2001:db8:1:2:aaaa:bbbb:cccc:dddd"), AddressKey("2001:db8:1:2::1"));
    EXPECT_NE(AddressKey("2001:db8:1:2::1"), AddressKey("2001:db8:1:3::1"));
    EXPECT_EQ(AddressKey("::ffff:203.0.113.7"), "203.0.113.7");
    EXPECT_EQ(AddressKey("not an address"), "not an address");
}

TEST(AddressKey, TheProxysLastForwardedEntryNamesTheClient) {
    EXPECT_EQ(LastForwardedFor("198.51.100.1"), "198.51.100.1");
    EXPECT_EQ(LastForwardedFor("10.9.9.9, 203.0.113.9 ,  198.51.100.1 "), "198.51.100.1")
        << "the entries before the last are the client's own claims";
    EXPECT_EQ(LastForwardedFor("2001:db8::5"), "2001:db8::5");
    // A last entry that is no address gives an empty result. Falling back to the entry before it
    // would let a client choose its own key.
    EXPECT_EQ(LastForwardedFor("198.51.100.1, unknown"), "");
    EXPECT_EQ(LastForwardedFor(""), "");
}

TEST(RateLimiter, KeepsABoundedNumberOfKeysAndForgetsTheLeastRecentlyUsed) {
    const auto now = RateLimiter::Clock::now();
    // Two requests a minute per key, and at most 1600 keys. All calls but the last use the same
    // `now`, so no allowance is renewed by time passing.
    RateLimiter limiter(2, 1600);
    ASSERT_TRUE(limiter.Allow("steady", now));
    ASSERT_TRUE(limiter.Allow("steady", now));
    ASSERT_FALSE(limiter.Allow("steady", now));
    for (int i = 0; i < 100'000; ++i) {
        limiter.Allow("flood-" + std::to_string(i), now);
        if (i % 50 == 0) {
            // The refused call itself counts as a use. With at most 50 new keys between two uses,
            // "steady" stays among the 1600 most recent; if refusals did not count, the flood
            // would push it out and give it a new allowance.
            EXPECT_FALSE(limiter.Allow("steady", now)) << "a key in use is not evicted by the flood";
        }
    }
    EXPECT_LE(limiter.Keys(), 1600u);
    EXPECT_TRUE(limiter.Allow("flood-1", now)) << "an old key was forgotten, so it starts again";
    EXPECT_TRUE(limiter.Allow("steady", now + std::chrono::seconds(60))) << "a new minute";
}

TEST(BoardCache, AReadThatRacedAWriteIsNotKept) {
    BoardCache cache(2);
    const auto body = [](const char* text) { return std::make_shared<const std::string>(text); };
    // The order callers must keep: take the version, read the store, then pass that version to
    // Keep. A change in between moves the version on, and Keep drops the body.
    std::uint64_t readAt = cache.Version();
    cache.Keep("2026-12-25", 1, body("[1]"), readAt);
    ASSERT_TRUE(cache.Find("2026-12-25", 1));
    EXPECT_EQ(*cache.Find("2026-12-25", 1), "[1]");
    EXPECT_FALSE(cache.Find("2026-12-25", 2)) << "per suit count";

    readAt = cache.Version();
    cache.Changed("2026-12-25", 1);
    EXPECT_FALSE(cache.Find("2026-12-25", 1));
    cache.Keep("2026-12-25", 1, body("[old]"), readAt);
    EXPECT_FALSE(cache.Find("2026-12-25", 1)) << "read before the change, so not kept";

    readAt = cache.Version();
    cache.Keep("2026-12-24", 1, body("[a]"), readAt);
    cache.Keep("2026-12-23", 1, body("[b]"), readAt);
    // The third board goes in under a version taken before the first two, so keeping a board does
    // not count as a change.
    cache.Keep("2026-12-22", 1, body("[c]"), readAt);
    EXPECT_TRUE(cache.Find("2026-12-22", 1)) << "at capacity one board makes room";
    cache.Changed("", 0);
    EXPECT_FALSE(cache.Find("2026-12-22", 1)) << "an empty day changes every board";
}

TEST(LogSafe, ControlsBidiAndInvalidUtf8AreEscapedAndTextStaysOneLine) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"GET /plain 200", "GET /plain 200"},
        {"/\x1b[2J\x1b[31mred", "/\\x1b[2J\\x1b[31mred"},
        {"line one\nline two\r\n", "line one\\x0aline two\\x0d\\x0a"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},
        {"a\xe2\x80\xae" "b", "a\\u{202e}b"},
        {"\xc2\x9b" "c1", "\\u{009b}c1"},
        {"bad \xff\xc3 end", "bad \\xff\\xc3 end"},
        {"overlong \xc0\xaf and surrogate \xed\xa0\x80", "overlong \\xc0\\xaf and surrogate \\xed\\xa0\\x80"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LogSafe(c.in), c.out) << c.in;
    }
}
