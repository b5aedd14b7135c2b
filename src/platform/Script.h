#pragma once
// Scripted input: a plain text file of steps, one per line, in window pixels:
//   wait SECONDS | press X Y | move X Y | release X Y | click X Y | drag X1 Y1 X2 Y2 SECONDS
//   key NAME (SDL key names, modifiers as ctrl+z) | resize W H | screenshot PATH
//   tap NAME (the centre of the visible node of that name) | type TEXT (typed into the focused field)
//   win (plays the table to its win)
// '#' starts a comment as a line's first mark or between blanks; a '#' inside a name or text stays
// ("tap Play deal #"), and a name or text in double quotes is taken as it stands. Parsing stops at the
// first malformed line and reports its number.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct ScriptStep {
    enum class Kind { Wait, Press, Move, Release, Click, Drag, Key, Resize, Screenshot, Tap, Type, Win };
    Kind kind = Kind::Wait;
    int line = 0;
    float x = 0, y = 0, toX = 0, toY = 0;
    double seconds = 0;
    int width = 0, height = 0;
    int key = 0;
    unsigned modifiers = 0;
    std::string text; // key name, screenshot path, node name or typed text
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string ToString() const { return "line " + std::to_string(line) + ": " + message; }
};

struct Script {
    // The steps before the first malformed line.
    std::vector<ScriptStep> steps;
    std::optional<ScriptError> error;
};

// The longest text one 'type' step takes: SDL's event queue must hold every character of it.
inline constexpr std::size_t MAX_TYPED_BYTES = 1000;

Script ParseScript(std::string_view text);
// "ctrl+z" to an SDL key code and modifier mask; false for an unknown key or modifier.
bool ParseKeyName(std::string_view name, int& key, unsigned& modifiers);

} // namespace Platform
