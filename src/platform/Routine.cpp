/*
 * Notes what a suspended coroutine waits for in the slot of the routine now being resumed on this
 * thread.
 */
#include "platform/Routine.h"

#include "platform/ContractError.h"

namespace Platform::detail {

RoutineContext& CurrentRoutineContext() {
    thread_local RoutineContext context;
    return context;
}

void Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()> until) {
    RoutineContext& context = CurrentRoutineContext();
    if (context.slot == nullptr) {
        throw ContractError("A routine waits but was not started on a node");
    }
    RoutineSlot& slot = *context.slot;
    // With nested routines h is the one that waits, so resuming continues that sub-step, not its
    // outer routine.
    slot.resume = h;
    slot.kind = kind;
    slot.resumeAt = context.now + seconds;
    slot.suspendFrame = context.frame;
    slot.suspendedAtEndOfFrame = context.endOfFrame;
    slot.until = std::move(until);
}

} // namespace Platform::detail
