/*
 * Feeds a queued command list to the executor, one command per frame step, holding back while
 * cards are in flight or the pause is set. The end callback comes from a later step than the last
 * command, once its cards have landed.
 */
#include "commands/CommandListUpdater.h"

#include <utility>

CommandListUpdater* CommandListUpdater::instanse = nullptr;

CommandListUpdater::CommandListUpdater(std::function<bool()> cardsInFlight_)
    : cardsInFlight(std::move(cardsInFlight_)) {
    instanse = this;
}

CommandListUpdater::~CommandListUpdater() {
    // A newer updater may have taken over the pointer, and it must then stay.
    if (instanse == this) {
        instanse = nullptr;
    }
}

void CommandListUpdater::ExecuteList(const std::vector<CommandPtr>& list, Callback onExecuted,
                                     Callback onListExecuted) {
    onCommandExecuted = std::move(onExecuted);
    onCommandsListExecuted = std::move(onListExecuted);
    for (const CommandPtr& command : list) {
        executor.Add(command);
    }
    pause = false;
}

void CommandListUpdater::Reset() {
    executor.Reset();
    onCommandExecuted = nullptr;
    onCommandsListExecuted = nullptr;
}

void CommandListUpdater::Update(float /*dt*/) {
    if ((cardsInFlight && cardsInFlight()) || pause) {
        return;
    }
    if (executor.HasNext()) {
        is_hints_anim = true;
        executor.ExecuteNext();
        // A copy: the callback may reset this updater or start a new list.
        if (Callback callback = onCommandExecuted) {
            callback();
        }
    } else if (is_hints_anim) {
        // Cleared first, so the end is reported once and the callback can queue a new list.
        is_hints_anim = false;
        if (Callback callback = onCommandsListExecuted) {
            callback();
        }
    }
}
