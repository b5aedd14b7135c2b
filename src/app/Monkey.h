#pragma once
// The monkey: random clicks anywhere and on whatever takes hits, drags, keys, resizes and waits of any
// length, so windows are hit while they open and close and the table while it moves. It counts what went
// wrong: any error logged is an internal fault, and a crash ends the run.

#include "app/ErrorTally.h"
#include "platform/Random.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {
class App;
class Node;
} // namespace Platform

namespace Quillmoor {

struct MonkeyOptions {
    // Rounds of ROUND_ACTIONS actions each.
    long rounds = 1;
    std::uint64_t seed = 1;
};

struct MonkeyReport {
    long actions = 0;
    long frames = 0;
    long resizes = 0;
    long errorsLogged = 0;
    std::vector<std::string> firstErrors;
    std::uint64_t seed = 0;

    bool Passed() const { return errorsLogged == 0; }
    std::string Text() const;
};

class Monkey {
public:
    static constexpr long ROUND_ACTIONS = 500;

    Monkey(Platform::App& app, MonkeyOptions options);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    MonkeyReport Run();

private:
    void Act();
    void LeaveTheMissingCalendarAlone();
    void Say(const std::string& what);
    void Frames(int count);
    Platform::Node* RandomHitNode();
    // A point in window pixels: anywhere, a little outside now and then.
    std::pair<float, float> RandomPoint();

    Platform::App& app;
    MonkeyOptions options;
    Platform::Random random;
    MonkeyReport report;
    ErrorTally errors{report.errorsLogged, report.firstErrors};
};

} // namespace Quillmoor
