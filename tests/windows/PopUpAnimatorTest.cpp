/*
 * Follows windows through opening, closing and replacement, mostly by stepping simulated time and
 * reading the top window's position. A slide lasts 0.4 seconds, so a step of 0.2 lands halfway,
 * and steps of 0.45 or 0.5 are past its end. Callbacks count into local variables, which shows
 * when they run relative to the slide.
 */
#include "WindowFixture.h"
#include "platform/ContractError.h"
#include "windows/help/HelpScreens.h"

using Platform::Vec2;
using UserWindow::Direction;
using UserWindow::PopUpAnimator;

TEST(PopUpAnimatorStart, EachSideHasItsStartPosition) {
    struct Case {
        Direction direction;
        Vec2 start;
    };
    // The start lies 2000 units off on the side named, with y growing upwards. Central and None
    // start in place, so they have no way to travel.
    const Case cases[] = {{Direction::FromLeft, {-2000, 0}}, {Direction::FromRight, {2000, 0}},
                          {Direction::FromDown, {0, -2000}}, {Direction::FromUp, {0, 2000}},
                          {Direction::Central, {0, 0}},      {Direction::None, {0, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(PopUpAnimator::StartPosition(c.direction), c.start) << static_cast<int>(c.direction);
    }
}

using PopUpAnimatorTest = WindowFixture;

TEST_F(PopUpAnimatorTest, AWindowFromBelowReachesItsPlaceAfterFourTenthsOfASecond) {
    manager->ShowCenter();
    ASSERT_EQ(OpenCount(), 1);
    EXPECT_EQ(TopPosition(), (Vec2{0, -2000}));
    app.StepSeconds(0.2);
    // Half the time covers half the way: from -2000 to about -1000, with 50 units allowed for the
    // frame steps.
    EXPECT_NEAR(TopPosition().y, -1000, 50);
    EXPECT_TRUE(manager->Animator().IsAnimating());
    app.StepSeconds(0.2);
    EXPECT_EQ(TopPosition(), (Vec2{0, 0}));
    EXPECT_FALSE(manager->Animator().IsAnimating());
}

TEST_F(PopUpAnimatorTest, ClosingSlidesBackOutAndThenRemovesTheWindowAndRunsItsCallback) {
    int called = 0;
    // The card-back template comes from the screens; without it the kind cannot open.
    EXPECT_THROW(manager->ShowCardBack([&] { ++called; }), Platform::ContractError);
    EXPECT_EQ(OpenCount(), 0);
    // A template is a name and a factory for the node; the name is what the tree is searched for
    // afterwards.
    manager->settings.CardBackPref = {"CardBack", [] { return std::make_unique<Platform::Node>(); }};
    manager->ShowCardBack([&] { ++called; });
    app.StepSeconds(0.45);
    manager->Close();
    app.StepSeconds(0.2);
    // The card back leaves to the right, so halfway out it is near 1000, and the callback must
    // still be waiting.
    EXPECT_NEAR(TopPosition().x, 1000, 50);
    EXPECT_EQ(called, 0);
    app.StepSeconds(0.25);
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(app.Has("CardBack"));
}

TEST_F(PopUpAnimatorTest, ASecondWindowOfTheSameKindIsNotOpened) {
    manager->ShowCenter();
    app.StepSeconds(0.5);
    manager->ShowCenter();
    EXPECT_EQ(OpenCount(), 1);
    manager->ShowDialog("A", "a", {Logged("Ok", 1)});
    app.StepSeconds(0.5);
    manager->ShowDialog("B", "b", {Logged("Ok", 1)});
    // Centre plus the first dialog: the second dialog was refused although its texts differ,
    // because only the kind counts.
    EXPECT_EQ(OpenCount(), 2);
    EXPECT_EQ(app.Get<Platform::Text>("HeadText").GetText(), "HELP CENTRE");
}

TEST_F(PopUpAnimatorTest, CloseDuringTheOpeningSlideRemovesTheWindowAtOnceAndTheOneBelowStartsClosing) {
    int called = 0;
    manager->settings.CardBackPref = {"CardBack", [] { return std::make_unique<Platform::Node>(); }};
    manager->ShowCenter();
    app.StepSeconds(0.5);
    manager->ShowCardBack([&] { ++called; });
    app.StepSeconds(0.1);
    // Only 0.1 seconds into the slide, so the card back is dropped without sliding out and its
    // callback runs before Close returns. The centre below then starts its own closing slide,
    // hence one window still open and an animation that is not forward.
    manager->Close();
    EXPECT_EQ(called, 1);
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_TRUE(manager->Animator().IsAnimating());
    EXPECT_FALSE(manager->Animator().IsForward());
    app.StepSeconds(0.45);
    EXPECT_EQ(OpenCount(), 0);
}

TEST_F(PopUpAnimatorTest, OpeningWhileTheFirstStillSlidesInDestroysTheFirst) {
    manager->ShowCenter();
    app.StepSeconds(0.1);
    manager->ShowDialog("RESET STATS", "Sure?", {Logged("Ok", 2)});
    EXPECT_EQ(OpenCount(), 1);
    // The count drops at once, but the old window's node leaves the tree with the next frame.
    app.Step();
    EXPECT_FALSE(app.Has("CenterScreen"));
    EXPECT_TRUE(app.Has("DialogWindow"));
}

TEST_F(PopUpAnimatorTest, ACentralWindowAppearsAndGoesWithoutSliding) {
    int closed = 0;
    manager->settings.WinPref = {"WinScreen", [] { return std::make_unique<Platform::Node>(); }};
    manager->ShowWin([&] { ++closed; });
    EXPECT_EQ(TopPosition(), (Vec2{0, 0}));
    EXPECT_FALSE(manager->Animator().IsAnimating());
    manager->Close();
    EXPECT_EQ(OpenCount(), 0);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopUpAnimatorTest, AClosingCallbackMayOpenAWindowOfTheSameKind) {
    manager->settings.WinPref = {"WinScreen", [] { return std::make_unique<Platform::Node>(); }};
    // The closing window must be off the list before its callback runs, or the new one would be
    // refused as a second of its kind.
    manager->ShowWin([this] { manager->ShowWin({}); });
    manager->Close();
    EXPECT_EQ(OpenCount(), 1);
    EXPECT_TRUE(manager->IsOpen("WinScreen"));
}

TEST_F(PopUpAnimatorTest, CloseWithNothingOpenDoesNothing) {
    manager->Close();
    EXPECT_EQ(OpenCount(), 0);
}
