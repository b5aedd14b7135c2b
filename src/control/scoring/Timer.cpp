/*
 * The sum starts over from zero on the call that passes alarmTime.
 */
#include "control/scoring/Timer.h"

namespace ManagerUtils {

bool Timer::Tick(float time) {
    currentTime += time;
    if (alarmTime < currentTime) {
        currentTime = 0;
        return true;
    }
    return false;
}

} // namespace ManagerUtils
