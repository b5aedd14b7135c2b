#pragma once

#include <functional>

namespace UserWindow {

enum class UiSound { Shift, Up, Down };

// What the windows need from the rest of the game, handed in by whoever builds the scene. Every hook may
// be empty: the windows then do without (no sound, no ads, nothing to reset).
struct WindowServices {
    // Plays a sound; the windows call it only when the sound setting is on.
    std::function<void(UiSound)> playSound;
    // The rewarded video of the ads service: whether one is ready, and showing it.
    std::function<bool()> checkShowVideo;
    std::function<void()> showRewardVideo;
    // Sets the table's completed-run count back to zero (after every content-window button).
    std::function<void()> resetCompletedRuns;
    // Opens the review prompt; without it the manual shows no review button.
    std::function<void()> openReview;

    void Play(UiSound sound) const;
};

} // namespace UserWindow
