#pragma once
// The script steps that need the game: `tap NAME` finds the visible node of that name anywhere in the
// scene, `win` plays a solver's line from the table as it stands through drags and stock taps, then
// waits until the win sequence has ended.

#include "platform/Random.h"
#include "platform/ScriptPlayer.h"

#include <cstdint>

namespace Platform {
class App;
}

namespace Quillmoor {

class GameProgram;

class GameScriptHost : public Platform::ScriptHost {
public:
    GameScriptHost(Platform::App& app, GameProgram& program, std::uint64_t seed)
        : app(app), program(program), random(seed) {}

    std::optional<Platform::Vec2> TapPoint(std::string_view name) override;
    bool Win(std::string& reason) override;

    // The canvas point of the centre of a visible node called name that a press there reaches; the
    // portrait copy of a HUD button ("NamePortrait") stands for it.
    static std::optional<Platform::Vec2> FindTapPoint(Platform::App& app, std::string_view name);

private:
    Platform::App& app;
    GameProgram& program;
    Platform::Random random;
};

} // namespace Quillmoor
