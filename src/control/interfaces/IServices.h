#pragma once

#include <string>

// Persistence and platform services the controller triggers.
class IServices {
public:
    virtual ~IServices() = default;
    // Stores the settings and the statistics (the end of every game is a save point).
    virtual void SaveProgress() = 0;
    // Reports the result to the leaderboard service after a win.
    virtual void ReportScore() = 0;
    // Books a won daily challenge's points at once, so quitting right after the win keeps them.
    virtual void BookChallengeWin() {}
    // One line of the program's log.
    virtual void Log(const std::string& line) = 0;
    // A line only a developer following the steps wants (not shown at the default level).
    virtual void Debug(const std::string& line) { Log(line); }
};
