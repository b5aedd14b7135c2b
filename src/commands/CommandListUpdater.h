#pragma once

#include "commands/CommandListExecutor.h"

#include <functional>
#include <vector>

// Plays a command list one command per frame, each only once the cards started by the previous one
// have landed. The scene's one updater is reachable as `instanse` while it lives.
class CommandListUpdater {
public:
    using Callback = std::function<void()>;

    // `cardsInFlight` tells whether the table's card motion is running; none means never.
    explicit CommandListUpdater(std::function<bool()> cardsInFlight = {});
    ~CommandListUpdater();
    CommandListUpdater(const CommandListUpdater&) = delete;
    CommandListUpdater& operator=(const CommandListUpdater&) = delete;

    static CommandListUpdater* instanse;

    // Appends the list to what is still queued and clears the pause; either callback may be empty.
    void ExecuteList(const std::vector<CommandPtr>& list, Callback onCommandExecuted,
                     Callback onListExecuted);
    void Pause() { pause = true; }
    void Continue() { pause = false; }
    // Empties the queue and drops both callbacks.
    void Reset();
    // The frame step.
    void Update(float dt);

    bool IsPaused() const { return pause; }
    bool HasNext() const { return executor.HasNext(); }

private:
    CommandListExecutor executor;
    Callback onCommandExecuted;
    Callback onCommandsListExecuted;
    std::function<bool()> cardsInFlight;
    bool pause = false;
    bool is_hints_anim = false;
};
