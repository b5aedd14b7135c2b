#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Timed steps of the controller ("wait 0.5 s, then ..."), advanced by the frame step. A step runs on the
// first frame at least its delay after it was asked for, never in the frame that asked for it.
class DelayedSteps {
public:
    void After(double seconds, std::function<void()> step);
    // Runs the steps that are due. Steps asked for while running wait for a later frame.
    void Update(float dt);
    // Drops every pending step.
    void Clear() { pending.clear(); }
    std::size_t Pending() const { return pending.size(); }
    // Seconds until the next step is due (0: at the next frame; infinity: none waits).
    double SecondsToNext() const;

private:
    struct Entry {
        double dueAt;
        std::uint64_t frame;
        std::function<void()> step;
    };
    double now = 0;
    std::uint64_t frame = 0;
    std::vector<Entry> pending;
};
