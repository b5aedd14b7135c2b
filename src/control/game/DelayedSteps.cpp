/*
 * Holds timed callbacks against a clock that advances only in Update, so nothing runs between
 * frames.
 */
#include "control/game/DelayedSteps.h"

#include <algorithm>
#include <limits>

void DelayedSteps::After(double seconds, std::function<void()> step) {
    pending.push_back({now + seconds, frame, std::move(step)});
}

void DelayedSteps::Update(float dt) {
    now += dt;
    ++frame;
    std::vector<Entry> due;
    auto isDue = [this](const Entry& e) { return e.frame < frame && e.dueAt <= now; };
    // Due entries leave pending before any runs, because a step may call After or Clear and change
    // that vector.
    std::copy_if(pending.begin(), pending.end(), std::back_inserter(due), isDue);
    std::erase_if(pending, isDue);
    // Equal due times keep the order of their After calls.
    std::stable_sort(due.begin(), due.end(),
                     [](const Entry& a, const Entry& b) { return a.dueAt < b.dueAt; });
    for (auto& entry : due) {
        entry.step();
    }
}

double DelayedSteps::SecondsToNext() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Entry& e : pending) {
        next = std::min(next, std::max(0.0, e.dueAt - now));
    }
    return next;
}
