// Reading and checking a request: the target's query, then every value.
#include "Query.h"
#include "ScoreRequest.h"

#include <gtest/gtest.h>

using namespace ScoreServer;

namespace {
// Every accepted or refused date below is measured from this fixed day: the 26th passes as
// tomorrow and the 27th is refused. Changing it means moving those dates as well.
const Day TODAY{2026, 12, 25};
const std::string ID = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Runs both stages, parsing and then checking, and turns a parse failure into a RequestResult with
// no request. Tests therefore look at one result type whichever stage refused, but a refusal alone
// doesn't tell which stage it came from.
RequestResult Check(const std::string& target) {
    const QueryResult parsed = ParseTarget(target);
    if (!parsed.query) {
        return {std::nullopt, parsed.error};
    }
    return CheckRequest(*parsed.query, TODAY);
}
} // namespace

TEST(Query, DecodesEscapesAndPlusAndKeepsThePath) {
    // An escaped plus stays a plus while a bare one becomes a space, so a%2Bb+c reads as "a+b c".
    // Turning pluses into spaces after decoding the escapes would lose that difference. %3A and
    // %2A are the colon and the star that separate a proof's fields and steps.
    const QueryResult parsed = ParseTarget("/score/score.php?action=get&name=a%2Bb+c&proof=1%3A2%3A3%2A3%3A-1%3A-1");
    ASSERT_TRUE(parsed.query) << parsed.error;
    EXPECT_EQ(parsed.query->path, "/score/score.php");
    EXPECT_EQ(*parsed.query->Find("name"), "a+b c");
    EXPECT_EQ(*parsed.query->Find("proof"), "1:2:3*3:-1:-1");
    // Find gives a null pointer for a key that was not sent, which is how an absent value differs
    // from an empty one.
    EXPECT_EQ(parsed.query->Find("score"), nullptr);
}

TEST(Query, MalformedTargetsAreRefused) {
    // In order: three broken escapes, an escaped NUL, an escaped newline, an empty key, a repeated
    // key, and a broken escape in the path instead of the query.
    for (const char* target : {"/s?a=%", "/s?a=%4", "/s?a=%zz", "/s?a=%00", "/s?a=b%0Ac", "/s?=x", "/s?a=1&a=2",
                               "/s%ZZ?a=1"}) {
        const QueryResult parsed = ParseTarget(target);
        EXPECT_FALSE(parsed.query) << target;
        EXPECT_FALSE(parsed.error.empty()) << target;
    }
}

TEST(Request, AWellFormedGetRenameAndWinAreRead) {
    auto get = Check("/score/score.php?action=get&app_id=" + ID + "&day=2026-12-24&suits=2");
    ASSERT_TRUE(get.request) << get.error;
    EXPECT_EQ(get.request->action, ScoreRequest::Action::Get);
    EXPECT_EQ(get.request->day, (Day{2026, 12, 24}));
    EXPECT_EQ(get.request->suits, 2);

    auto plain = Check("/score/score.php?action=get&app_id=" + ID);
    ASSERT_TRUE(plain.request) << plain.error;
    EXPECT_EQ(plain.request->day, TODAY) << "without a day the board is today's";

    // A score of 0 without a proof is what makes a set request a rename.
    auto rename = Check("/score/score.php?action=set&app_id=" + ID + "&name=Quill42&score=0");
    ASSERT_TRUE(rename.request) << rename.error;
    EXPECT_TRUE(rename.request->IsRename());

    // CheckRequest is given no deal, so it passes the decoded proof on without deciding whether
    // the line wins.
    auto win = Check("/score/score.php?action=set&app_id=" + ID +
                     "&name=Quill42&score=1234&day=2026-12-26&suits=4&time=300&proof=3%3A-1%3A-1");
    ASSERT_TRUE(win.request) << win.error << " (tomorrow is allowed: players ahead in time zones)";
    EXPECT_FALSE(win.request->IsRename());
    EXPECT_EQ(win.request->score, 1234);
    EXPECT_EQ(win.request->time, 300);
    EXPECT_EQ(win.request->proof, "3:-1:-1");
}

TEST(Request, BadValuesAreRefusedWithAReason) {
    const std::string set = "/score/score.php?action=set&app_id=" + ID;
    // Some values sit just past an edge: 604801 is 7 * 86400 + 1 seconds, 2026 is no leap year so
    // February 29 does not exist, and December 27 is two days after TODAY.
    const struct {
        std::string target;
        const char* what;
    } cases[] = {
        {"/score/score.php?app_id=" + ID, "no action"},
        {"/score/score.php?action=delete&app_id=" + ID, "unknown action"},
        {"/score/score.php?action=get&app_id=" + ID + "&admin=1", "unknown key"},
        {"/score/score.php?action=get", "no identifier"},
        {"/score/score.php?action=get&app_id=short", "identifier too short"},
        {"/score/score.php?action=get&app_id=" + std::string(129, 'a'), "identifier too long"},
        {"/score/score.php?action=get&app_id=abc%27%3B--xyz", "identifier with SQL"},
        {"/score/score.php?action=get&app_id=" + ID + "&name=x", "name on get"},
        {set + "&name=Bob%27%3B%20DROP%20TABLE%20scores%3B--&score=0", "name with SQL"},
        {set + "&name=Robert%27)&score=0", "name with a quote"},
        {set + "&name=" + std::string(17, 'a') + "&score=0", "name of 17"},
        {set + "&name=&score=0", "empty name"},
        {set + "&name=J%C3%B6rg&score=0", "name outside ASCII"},
        {set + "&name=Bob", "no score"},
        {set + "&name=Bob&score=-5", "negative score"},
        {set + "&name=Bob&score=99999999999999999999&proof=1%3A1%3A2", "huge score"},
        {set + "&name=Bob&score=1000001&proof=1%3A1%3A2", "score over the range"},
        {set + "&name=Bob&score=012&proof=1%3A1%3A2", "leading zero"},
        {set + "&name=Bob&score=1e3&proof=1%3A1%3A2", "exponent"},
        {set + "&name=Bob&score=100", "score without proof"},
        {set + "&name=Bob&score=0&proof=1%3A1%3A2", "proof without score"},
        {set + "&name=Bob&score=100&proof=1%3A1%3A2&time=604801", "time over a week"},
        {set + "&name=Bob&score=100&proof=1%3A1%3A2&time=-1", "negative time"},
        {set + "&name=Bob&score=0&suits=3", "three suits"},
        {set + "&name=Bob&score=0&day=2026-02-29", "no such day"},
        {set + "&name=Bob&score=0&day=2026-12-27", "after tomorrow"},
        {set + "&name=Bob&score=0&day=2019-12-31", "before the calendar"},
        {set + "&name=Bob&score=0&day=26-12-25", "short date"},
    };
    for (const auto& entry : cases) {
        const RequestResult result = Check(entry.target);
        EXPECT_FALSE(result.request) << entry.what;
        // The reason must be filled in too, because a refusal without text would leave the caller
        // nothing to report.
        EXPECT_FALSE(result.error.empty()) << entry.what;
    }
}
