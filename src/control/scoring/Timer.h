#pragma once

namespace ManagerUtils {

// An accumulating alarm: it fires when more than alarmTime seconds have been added since it last fired.
struct Timer {
    float alarmTime = 0;
    float currentTime = 0;

    Timer() = default;
    explicit Timer(float time) : alarmTime(time) {}

    // Adds `time`; true when the alarm fires. The time past the alarm is dropped, so one long frame
    // fires it once, not several times.
    bool Tick(float time);
    void Clear() { currentTime = 0; }
    // Seconds still to add before the alarm fires.
    float Remaining() const { return alarmTime > currentTime ? alarmTime - currentTime : 0.0f; }
};

} // namespace ManagerUtils
