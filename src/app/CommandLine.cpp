/*
 * Turns the argument list into a CommandLine in one pass from left to right; the first bad
 * argument ends it with nothing returned and the reason in error. Options with a value take the
 * next argument through the value lambda, and plain numbers then go through Whole. A repeated
 * option overwrites its earlier value, and --help does not stop the pass, so a bad argument after
 * it still fails. The caller must pass error in empty, because several branches keep a text they
 * find there.
 */
#include "app/CommandLine.h"

#include "engine/DealNumber.h"
#include "platform/LocalDate.h"

#include <charconv>

namespace Quillmoor {

namespace {
// Accepts the text only when from_chars uses all of it: "12x" stops early, "" has no digits, " 5"
// and "+5" are not skipped into, and a number too big for T gives an error code. T is deduced from
// both out and min, so the two must have the same type. out may already be changed when the result
// is false ("12x" leaves 12 there), so callers must give up on false.
template <class T> bool Whole(const std::string& text, T& out, T min) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= min;
}
} // namespace

// The ranges and defaults in this text are typed by hand: a limit changed in ParseCommandLine or a
// default changed in CommandLine must be changed here too.
const char* Usage() {
    return "usage: quillmoor [options]\n"
           "  --data-dir DIR       keep settings and data in DIR (default $XDG_DATA_HOME/quillmoor)\n"
           "  --seed N             seed every random choice with N\n"
           "  --headless           no display or audio device needed; fixed 1/60 s frames\n"
           "  --size WxH           window size in pixels (default 1280x720)\n"
           "  --frames N           run N frames, then exit\n"
           "  --screenshot PATH    save the last frame as PNG\n"
           "  --today YYYY-MM-DD   take this as the local date\n"
           "  --server URL         score server address\n"
           "  --script FILE        play scripted input from FILE, exit when it ends\n"
           "  --assets DIR         read the winning deals and deal texts from DIR\n"
           "  --autoplay N         soak: play N games with pointer input, print what happened\n"
           "  --monkey             with --autoplay N: N rounds of random clicks, drags, keys and resizes\n"
           "  --deal N             start with deal number N (1 to 4294967295), past the menu\n"
           "  --celebrate N        developer: deal, show the win window and dance figure N (0..30), exit\n"
           "  --verbose            log the debug lines too\n"
           "  --help               show this text\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves i on past the value, so the loop does not read it as an option. Whatever comes
        // next is taken, even with leading dashes: "--script --headless" names a script
        // "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--verbose") {
            line.verbose = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--monkey") {
            line.monkey = true;
        } else if (arg == "--data-dir") {
            if (!value(line.dataDir)) {
                return std::nullopt;
            }
            // An empty dataDir means the default folder to StorageFolder, so an empty value given
            // by hand is refused instead of quietly using that one.
            if (line.dataDir.empty()) {
                error = "--data-dir takes a folder, not an empty name";
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text) || !Whole(text, seed, std::uint64_t{0})) {
                // When value() failed, error already says that the value is missing, and that text
                // is kept.
                error = error.empty() ? "--seed takes a whole number" : error;
                return std::nullopt;
            }
            line.seed = seed;
        } else if (arg == "--size") {
            if (!value(text)) {
                return std::nullopt;
            }
            std::size_t x = text.find('x');
            // Splits at the first x: "1920x1080" gives 1920 and 1080, while "800x600x2" fails on
            // "600x2" and "x720" on its empty width. The npos test must come first, since npos + 1
            // wraps round to 0.
            if (x == std::string::npos || !Whole(text.substr(0, x), line.width, 1) ||
                !Whole(text.substr(x + 1), line.height, 1) || line.width > 16384 || line.height > 16384) {
                error = "--size takes WIDTHxHEIGHT, for example 1920x1080";
                return std::nullopt;
            }
        } else if (arg == "--frames") {
            // The minimum of 1 leaves 0 to mean that the option was not given.
            if (!value(text) || !Whole(text, line.frames, 1L)) {
                error = error.empty() ? "--frames takes a whole number above 0" : error;
                return std::nullopt;
            }
        } else if (arg == "--deal") {
            if (!value(text)) {
                return std::nullopt;
            }
            line.deal = SolitaireEngine::DealNumber::Parse(text);
            if (!line.deal) {
                error = "--deal takes a deal number, digits only, 1 to 4294967295";
                return std::nullopt;
            }
        } else if (arg == "--autoplay") {
            if (!value(text) || !Whole(text, line.autoplay, 1L)) {
                error = error.empty() ? "--autoplay takes a whole number above 0" : error;
                return std::nullopt;
            }
        } else if (arg == "--celebrate") {
            int figure = 0;
            if (!value(text) || !Whole(text, figure, 0) || figure > 30) {
                error = error.empty() ? "--celebrate takes a figure number from 0 to 30" : error;
                return std::nullopt;
            }
            // Figure 0 is a valid choice, so an optional tells it apart from no figure at all.
            line.celebrate = figure;
        } else if (arg == "--screenshot") {
            if (!value(line.screenshot)) {
                return std::nullopt;
            }
        } else if (arg == "--today") {
            if (!value(line.today)) {
                return std::nullopt;
            }
            // Parsed only to check it; line.today keeps the text.
            if (!Platform::LocalDate::Parse(line.today)) {
                error = "--today takes a real date as YYYY-MM-DD";
                return std::nullopt;
            }
        } else if (arg == "--server") {
            if (!value(line.server)) {
                return std::nullopt;
            }
            if (!line.server.starts_with("http://") && !line.server.starts_with("https://")) {
                error = "--server takes an http:// or https:// address";
                return std::nullopt;
            }
        } else if (arg == "--assets") {
            if (!value(line.assets)) {
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!value(line.script)) {
                return std::nullopt;
            }
        } else {
            // Bare words end here too, as there are no positional arguments.
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Checked after the loop, so --monkey may stand before or after --autoplay. A count of 0 can
    // only mean that --autoplay is absent.
    if (line.monkey && line.autoplay == 0) {
        error = "--monkey needs --autoplay N";
        return std::nullopt;
    }
    return line;
}

} // namespace Quillmoor
