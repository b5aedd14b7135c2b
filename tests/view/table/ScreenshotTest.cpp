// Pictures of the table for looking at: set QUILLMOOR_SHOTS to a folder and run
//   test_view_table --gtest_filter='TableScreenshots.*'
#include "engine/solver/Solver.h"
#include "view/fixture/TableFixture.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

using ViewTest::Table;

namespace {

// getenv returns null when the variable is unset, and a std::string must not be built from null,
// so that case becomes an empty string. Callers take an empty result as "skip", so a variable set
// to nothing skips the pictures too.
std::string ShotDir() {
    const char* dir = std::getenv("QUILLMOOR_SHOTS");
    return dir != nullptr ? dir : "";
}

// A few legal moves, so the table shows moved cards, open columns and a dealt row.
void PlaySome(Table& t, int moves) {
    // Ends early when no top card fits on another column's top card, so `moves` is an upper limit,
    // not a promise.
    for (int k = 0; k < moves; ++k) {
        const auto move = ViewTest::FindMove(t.Engine());
        if (!move) {
            break;
        }
        t.DragCardOnto(move->id, move->target);
        t.Settle();
    }
    t.TapStock();
    t.Settle();
}

// One picture: `name` becomes the file name, so "landscape-right" is written as
// landscape-right.png in the folder.
struct Shot {
    const char* name;
    int width, height;
    bool leftHand;
};

} // namespace

TEST(TableScreenshots, MidGameInBothOrientationsAndHands) {
    const std::string dir = ShotDir();
    if (dir.empty()) {
        GTEST_SKIP() << "QUILLMOOR_SHOTS not set";
    }
    std::filesystem::create_directories(dir);
    const Shot shots[] = {
        {"landscape-right", 1920, 1080, false},
        {"landscape-left", 1920, 1080, true},
        {"portrait-right", 1080, 1920, false},
        {"portrait-left", 1080, 1920, true},
    };
    for (const auto& shot : shots) {
        // Each picture gets its own table, but the seed and the number of moves are the same, so
        // the pictures differ by canvas size and hand rather than by the deal.
        Table t(shot.width, shot.height, 11, shot.leftHand);
        t.NewGame();
        PlaySome(t, 6);
        EXPECT_TRUE(t.app.Screenshot(dir + "/" + shot.name + ".png"));
        EXPECT_EQ(t.View().MismatchCount(), 0);
    }
}

TEST(TableScreenshots, LongColumnStaysOnScreen) {
    const std::string dir = ShotDir();
    if (dir.empty()) {
        GTEST_SKIP() << "QUILLMOOR_SHOTS not set";
    }
    std::filesystem::create_directories(dir);
    for (const auto& shot :
         {Shot{"long-landscape", 1920, 1080, false}, Shot{"long-portrait", 1080, 1920, false}}) {
        Table t(shot.width, shot.height, 3, false);
        t.NewGame();
        // The search starts from the engine's data right after the deal. Nothing may be played
        // between this line and the loop below, or the steps would no longer fit the table.
        SolitaireEngine::Solver solver(t.Engine().GetData(), false, false);
        ASSERT_TRUE(solver.SolveAndBuild());
        // Play the winning line until one column is long enough to need its spacing shrunk.
        for (const auto& step : solver.GetSolution()) {
            // A step that deals a row has no card to drag, so it is played as a stock tap. Other
            // steps name the card to take and the card to drop it on.
            if (step.Action() == SolitaireEngine::Model::State::ShiftDeckOnece) {
                t.TapStock();
            } else {
                t.DragCardOnto(step.IdFrom(), step.IdTo());
            }
            // The next step names cards by their place after this one, so the table has to come to
            // rest before going on. The column lengths below are read from the view as well.
            t.Settle();
            std::size_t longest = 0;
            for (int c = 0; c < 10; ++c) {
                longest = std::max(longest, t.ColumnIds(c).size());
            }
            // Stops at the first column of 15 cards or more. If the line never builds one, the
            // picture shows the table after the last step.
            if (longest >= 15) {
                break;
            }
        }
        EXPECT_TRUE(t.app.Screenshot(dir + "/" + shot.name + ".png"));
        EXPECT_EQ(t.View().MismatchCount(), 0);
    }
}

TEST(TableScreenshots, ADraggedRunGlowsAndCastsItsShadow) {
    const std::string dir = ShotDir();
    if (dir.empty()) {
        GTEST_SKIP() << "QUILLMOOR_SHOTS not set";
    }
    std::filesystem::create_directories(dir);
    Table t(1920, 1080, 11, false);
    t.NewGame();
    const auto move = ViewTest::FindMove(t.Engine());
    ASSERT_TRUE(move.has_value());
    CardItem& card = t.Card(move->id);
    const Platform::Vec2 from = t.GrabPoint(card);
    t.app.Press(from);
    for (int k = 1; k <= 10; ++k) {
        // Ten moves of 25 by 30 units carry the pointer 250 across and 300 up from the point where
        // the card was grabbed.
        t.app.MoveTo(from + Platform::Vec2{25.0f * k, 30.0f * k});
    }
    // The button is still held during these frames, so the picture is taken in the middle of the
    // drag.
    t.app.Step(10);
    EXPECT_TRUE(card.IsSelected());
    EXPECT_TRUE(t.app.Screenshot(dir + "/dragging.png"));
    // The release is reported at the starting point, not where the pointer last was, and the table
    // settles before it is torn down.
    t.app.Release(from);
    t.Settle();
}
