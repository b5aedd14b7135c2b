/*
 * Feeds script text to ParseScript and checks the steps it returns, the error it sets and the
 * texts it keeps. A parsed script carries a list of steps beside an optional error, so the tests
 * settle the error before they read a step. The steps share one record type, and its kind decides
 * which fields hold the data: seconds for a wait, coordinates for pointer steps, text for taps,
 * typing and file paths. Tables of cases run through one loop that prints the script line with a
 * failure, so the failing row can be found.
 */
#include "platform/Script.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

using namespace Platform;
using Kind = ScriptStep::Kind;

TEST(Script, ReadsEveryStepAndSkipsCommentsAndBlankLines) {
    Script script = ParseScript("# a tour\n"
                                "wait 0.5\n"
                                "\n"
                                "press 10 20   # comment after a step\n"
                                "move 11.5 21\n"
                                "release 12 22\n"
                                "click 100 200\n"
                                "drag 1 2 3 4 0.25\n"
                                "key ctrl+z\n"
                                "key Escape\n"
                                "resize 1080 1920\n"
                                "screenshot /tmp/a b.png\n"
                                "tap  Day 25 \n"
                                "win\n");
    ASSERT_FALSE(script.error) << script.error->ToString();
    // Fourteen lines less one comment and one blank line leave twelve steps. The fatal check also
    // keeps the indexes used below within the list.
    ASSERT_EQ(script.steps.size(), 12u);
    EXPECT_EQ(script.steps[0].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(script.steps[0].seconds, 0.5);
    EXPECT_EQ(script.steps[1].kind, Kind::Press);
    // Line numbers count from one and include the skipped lines: comment 1, wait 2, blank 3, press
    // 4.
    EXPECT_EQ(script.steps[1].line, 4);
    EXPECT_FLOAT_EQ(script.steps[2].x, 11.5f);
    EXPECT_EQ(script.steps[4].kind, Kind::Click);
    const ScriptStep& drag = script.steps[5];
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_FLOAT_EQ(drag.toX, 3);
    EXPECT_FLOAT_EQ(drag.toY, 4);
    EXPECT_DOUBLE_EQ(drag.seconds, 0.25);
    EXPECT_EQ(script.steps[6].key, SDLK_z);
    // KMOD_CTRL is a mask of the left and right keys, so either bit satisfies this.
    EXPECT_TRUE(script.steps[6].modifiers & KMOD_CTRL);
    EXPECT_EQ(script.steps[7].key, SDLK_ESCAPE);
    EXPECT_EQ(script.steps[8].width, 1080);
    // A path runs to the end of the line, inner blank included.
    EXPECT_EQ(script.steps[9].text, "/tmp/a b.png");
    EXPECT_EQ(script.steps[10].kind, Kind::Tap);
    // Blanks around the name are cut while the one inside it stays.
    EXPECT_EQ(script.steps[10].text, "Day 25");
    EXPECT_EQ(script.steps[11].kind, Kind::Win);
}

TEST(Script, AMalformedLineStopsTheScriptWithItsNumber) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each row pairs a bad line with a fragment of its message, so the wording around the fragment
    // may change freely.
    for (Case c : {Case{"jump 1 2", "unknown step 'jump'"}, Case{"press 1", "takes 2 numbers"},
                   Case{"press 1 2 3", "takes 2 numbers"}, Case{"press x 2", "'x' is not a number"},
                   Case{"wait -1", "negative"}, Case{"drag 1 2 3 4", "takes 5 numbers"},
                   Case{"key ctrl+nosuchkey", "unknown key"}, Case{"key hyper+a", "unknown key"},
                   Case{"key", "one key name"}, Case{"resize 0 100", "window size"},
                   Case{"resize 10.5 100", "window size"}, Case{"screenshot", "file path"},
                   Case{"wait nan", "not a number"}, Case{"tap", "node name"},
                   Case{"tap   # nothing", "node name"}, Case{"win 3", "nothing after it"},
                   Case{"type", "text to type"}, Case{"type  # nothing", "text to type"},
                   Case{"wait 1 #no blank after the mark", "takes 1 numbers"}}) {
        // The bad line always stands third, after two good steps and before another good one.
        Script script = ParseScript(std::string("wait 1\nclick 5 5\n") + c.line + "\nclick 6 6\n");
        ASSERT_TRUE(script.error) << c.line;
        EXPECT_EQ(script.error->line, 3) << c.line;
        EXPECT_NE(script.error->message.find(c.says), std::string::npos)
            << c.line << ": " << script.error->message;
        // The two steps read before the error are kept, and the click after it is not parsed.
        EXPECT_EQ(script.steps.size(), 2u) << c.line;
        // A search from the back that may start only at position 0 is a test for a prefix.
        EXPECT_EQ(script.error->ToString().rfind("line 3: ", 0), 0u);
    }
}

TEST(Script, AHashStartsACommentOnlyFirstOnTheLineOrBetweenBlanks) {
    struct Case {
        const char* line;
        Kind kind;
        // Null marks a row that must give no step at all, while an empty string belongs to the
        // wait, whose seconds are checked instead.
        const char* text;
    };
    for (Case c : {Case{"tap Play deal #", Kind::Tap, "Play deal #"},
                   Case{"tap \"Play deal #\"  # the new-game menu's entry", Kind::Tap, "Play deal #"},
                   Case{"wait 2 # settle", Kind::Wait, ""},
                   Case{"tap Deal #5", Kind::Tap, "Deal #5"},
                   Case{"tap \"Play deal # \"", Kind::Tap, "Play deal # "},
                   Case{"type 12345", Kind::Type, "12345"},
                   Case{"type 12 345 # two words", Kind::Type, "12 345"},
                   Case{"type \"  # spaced \"", Kind::Type, "  # spaced "},
                   Case{"  # only a comment", Kind::Wait, nullptr}, Case{"#tight comment", Kind::Wait, nullptr}}) {
        Script script = ParseScript(std::string(c.line) + "\n");
        ASSERT_FALSE(script.error) << c.line << ": " << script.error->ToString();
        if (c.text == nullptr) {
            EXPECT_TRUE(script.steps.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(script.steps.size(), 1u) << c.line;
        EXPECT_EQ(script.steps[0].kind, c.kind) << c.line;
        if (c.kind == Kind::Wait) {
            EXPECT_DOUBLE_EQ(script.steps[0].seconds, 2) << c.line;
            continue;
        }
        EXPECT_EQ(script.steps[0].text, c.text) << c.line;
    }
    // One byte over the limit must already be refused.
    Script tooLong = ParseScript("type " + std::string(MAX_TYPED_BYTES + 1, '7') + "\n");
    ASSERT_TRUE(tooLong.error);
    EXPECT_NE(tooLong.error->message.find("at most"), std::string::npos);
}

TEST(Script, AHugeTokenIsQuotedShortened) {
    const std::string huge(10 * 1024 * 1024, 'x');
    // The ten-megabyte word stands in turn as step name, as number and as key name, since each of
    // these is quoted by an error message.
    for (const std::string& line : {huge, "click " + huge + " 5", "key " + huge}) {
        Script script = ParseScript(line + "\n");
        ASSERT_TRUE(script.error);
        EXPECT_LT(script.error->message.size(), 200u);
        EXPECT_NE(script.error->message.find("bytes more"), std::string::npos) << script.error->message;
    }
}
