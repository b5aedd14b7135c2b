/*
 * Opens the win window through a PopUpManager in a real Scene and plays frames until it closes
 * itself. The window gets a callback that hands it back to CloseWindow, and the tests follow its
 * badge, the number of closings and the window left on top.
 */
#include "celebration/WinWindowsScreen.h"
#include "platform/Scene.h"
#include "windows/PopUpManager.h"

#include <gtest/gtest.h>

namespace {

using Dance::WinWindowsScreen;

struct Windows {
    Windows() {
        manager = &scene.Root().Add<UserWindow::PopUpManager>();
        manager->settings.WinPref = {"WinWindow", [this] {
                                         return std::make_unique<WinWindowsScreen>(
                                             [this](Platform::Node& window) { manager->CloseWindow(window); });
                                     }};
    }
    // Dereferences the lookup unchecked, so call it while the window is open; WinIsOpen is the
    // check that works at any time.
    WinWindowsScreen& Win() { return *dynamic_cast<WinWindowsScreen*>(manager->Holder().Find("WinWindow")); }
    // Frames of the scene: updates, then the removals at the end of each frame.
    void Play(float seconds) {
        // Adding 0.5 rounds to the nearest frame where the cast would cut off: 1.25 s gives 75
        // frames.
        for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5f); ++frame) {
            scene.Step(1.0 / 60);
        }
    }
    bool WinIsOpen() { return manager->Holder().Find("WinWindow") != nullptr; }

    Platform::Scene scene;
    UserWindow::PopUpManager* manager = nullptr;
};

TEST(WinWindow, SpinsAndScalesItsBadgeForTwoAndAHalfSecondsThenClosesItselfOnce) {
    Windows w;
    int closed = 0;
    w.manager->ShowWin([&] { ++closed; });
    WinWindowsScreen& win = w.Win();
    EXPECT_EQ(w.manager->TopWindow(), &win);
    EXPECT_LT(win.WinRT().Scale().x, 0.1f);
    // Halfway through the 2.5 s the badge has made half a turn, 180 degrees, at full size.
    w.Play(1.25f);
    EXPECT_NEAR(win.RotateRT().Rotation(), 180, 1);
    EXPECT_FLOAT_EQ(win.WinRT().Scale().x, 1);
    EXPECT_EQ(closed, 0);
    w.Play(1.2f);
    EXPECT_EQ(closed, 0);
    EXPECT_LT(win.WinRT().Scale().x, 0.5f) << "the badge shrinks away at the end";
    // The total goes from 2.45 s to 2.55 s, across the closing time. The window is removed here,
    // so win must not be used afterwards.
    w.Play(0.1f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(w.WinIsOpen());
    EXPECT_EQ(w.manager->TopWindow(), nullptr);
    w.Play(1);
    EXPECT_EQ(closed, 1);
}

TEST(WinWindow, ClosesItselfAndNotTheWindowOpenedAboveIt) {
    Windows w;
    int closed = 0;
    w.manager->ShowWin([&] { ++closed; });
    WinWindowsScreen& win = w.Win();
    w.manager->ShowDialog("HEAD", "text", {});
    w.Play(0.6f);
    // Taken while both windows are open, so the later comparison shows that the dialog stayed on
    // top when the win window beneath it closed.
    Platform::Node* dialog = w.manager->TopWindow();
    ASSERT_NE(dialog, &win);
    w.Play(2.0f);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(w.WinIsOpen());
    EXPECT_EQ(w.manager->TopWindow(), dialog);
    EXPECT_FALSE(dialog->IsDestroyed());
    EXPECT_EQ(w.manager->Animator().WindowsCount(), 1);
}

} // namespace
