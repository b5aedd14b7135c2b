// The input script reader. Steps come in line order and before the reported malformed line; the text up
// to that line reads as the same steps with no error; every step holds what its kind allows; and a script
// written back from the steps reads as the same steps.
#include "FuzzCheck.h"
#include "platform/Script.h"

#include <charconv>
#include <cmath>

using Platform::ScriptStep;
using Kind = Platform::ScriptStep::Kind;

namespace {
// The line number is left out, since a rewritten script may number its steps differently. Numbers
// are compared exactly, without a tolerance, so a text form that lost even the last bit of a
// coordinate would fail here.
bool Same(const ScriptStep& a, const ScriptStep& b) {
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.toX == b.toX && a.toY == b.toY &&
           a.seconds == b.seconds && a.width == b.width && a.height == b.height && a.key == b.key &&
           a.modifiers == b.modifiers && a.text == b.text;
}

// sameLines is true when both lists come from the same text, and false when one was read from
// rewritten text. Order and length count in both cases.
bool SameSteps(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b, bool sameLines) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!Same(a[i], b[i]) || (sameLines && a[i].line != b[i].line)) {
            return false;
        }
    }
    return true;
}

// Without a precision, to_chars gives the shortest text that reads back to exactly the same value,
// which the exact comparison in Same depends on. It writes no terminating zero, so the string is
// built from the returned end pointer.
template <class Number> std::string Shortest(Number value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    Require(error == std::errc(), "a number fits its text");
    return std::string(buffer, end);
}

// The seconds are not looked at here, because RequireAllowed has already aborted on a wait or drag
// whose time is not finite.
bool Finite(const ScriptStep& step) {
    return std::isfinite(step.x) && std::isfinite(step.y) && std::isfinite(step.toX) &&
           std::isfinite(step.toY);
}

// A step's text as a script writes it: in double quotes where it holds a '#' or blanks at its ends, which
// the reader would take as a comment or trim.
std::string Written(const std::string& text) {
    const bool plain = text.find('#') == std::string::npos && text.front() != ' ' && text.front() != '\t' &&
                       text.back() != ' ' && text.back() != '\t' && text.back() != '\r' &&
                       !(text.size() >= 2 && text.front() == '"' && text.back() == '"');
    return plain ? text : '"' + text + '"';
}

// A text with both a quote and a '#' may have been read from a line that no quoting writes back.
bool Writable(const ScriptStep& step) {
    return step.text.find('"') == std::string::npos || step.text.find('#') == std::string::npos;
}

std::string Line(const ScriptStep& step) {
    const auto at = [&](float x, float y) { return " " + Shortest(x) + " " + Shortest(y); };
    switch (step.kind) {
    case Kind::Wait:
        return "wait " + Shortest(step.seconds);
    case Kind::Press:
        return "press" + at(step.x, step.y);
    case Kind::Move:
        return "move" + at(step.x, step.y);
    case Kind::Release:
        return "release" + at(step.x, step.y);
    case Kind::Click:
        return "click" + at(step.x, step.y);
    case Kind::Drag:
        return "drag" + at(step.x, step.y) + at(step.toX, step.toY) + " " + Shortest(step.seconds);
    case Kind::Key:
        return "key " + step.text;
    case Kind::Resize:
        return "resize " + std::to_string(step.width) + " " + std::to_string(step.height);
    case Kind::Screenshot:
        return "screenshot " + Written(step.text);
    case Kind::Tap:
        return "tap " + Written(step.text);
    case Kind::Type:
        return "type " + Written(step.text);
    case Kind::Win:
        return "win";
    }
    return "";
}

void RequireAllowed(const ScriptStep& step) {
    switch (step.kind) {
    case Kind::Wait:
    case Kind::Drag:
        Require(std::isfinite(step.seconds) && step.seconds >= 0, "a step's time is finite and not negative");
        break;
    case Kind::Resize:
        Require(step.width >= 1 && step.width <= 16384 && step.height >= 1 && step.height <= 16384,
                "a window size is within 1 to 16384");
        break;
    case Kind::Key:
        Require(step.key != 0 && !step.text.empty(), "a key step names a known key");
        break;
    case Kind::Screenshot:
    case Kind::Tap:
        Require(!step.text.empty() && step.text.find('\n') == std::string::npos, "a path or a name is one line");
        break;
    case Kind::Type:
        Require(!step.text.empty() && step.text.size() <= Platform::MAX_TYPED_BYTES &&
                    step.text.find('\n') == std::string::npos,
                "typed text is one line within its bound");
        break;
    default:
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = AsText(data, size);
    const auto script = Platform::ParseScript(text);

    int previous = 0;
    for (const auto& step : script.steps) {
        Require(step.line > previous, "steps come in line order");
        previous = step.line;
        RequireAllowed(step);
    }
    if (script.error) {
        Require(script.error->line > previous, "the malformed line comes after every step");
        Require(!script.error->message.empty(), "a malformed line says why");
        std::size_t cut = 0;
        for (int line = 1; line < script.error->line; ++line) {
            cut = text.find('\n', cut);
            Require(cut != std::string::npos, "the malformed line is in the text");
            ++cut;
        }
        const auto prefix = Platform::ParseScript(std::string_view(text).substr(0, cut));
        Require(!prefix.error, "the lines before the malformed one read without error");
        Require(SameSteps(prefix.steps, script.steps, true),
                "the lines before the malformed one give the steps");
    }

    bool finite = true;
    std::string written;
    for (const auto& step : script.steps) {
        finite = finite && Finite(step) && Writable(step);
        written += Line(step) + "\n";
    }
    // A coordinate too large for a float reads as infinite and has no text to write back; nor has a text
    // with both a quote and a '#'.
    if (finite) {
        const auto again = Platform::ParseScript(written);
        Require(!again.error, "a written script reads without error");
        Require(SameSteps(again.steps, script.steps, false), "a written script reads as the same steps");
    }
    return 0;
}
