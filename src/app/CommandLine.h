#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillmoor {

struct CommandLine {
    std::string dataDir;
    std::optional<std::uint64_t> seed;
    bool headless = false;
    int width = 1280;
    int height = 720;
    long frames = 0;
    std::string screenshot;
    std::string today;
    std::string server;
    std::string script;
    // The authored data folder; empty: the built-in one.
    std::string assets;
    // Games the soak plays through the pointer.
    long autoplay = 0;
    // With autoplay: random input instead of a player's, autoplay rounds of it.
    bool monkey = false;
    // The deal to start with, past the menu.
    std::optional<std::uint32_t> deal;
    // Developer look at the win: deal, then the win window and this dance figure (0..30), then exit.
    std::optional<int> celebrate;
    // Debug lines on stderr and in the log file too.
    bool verbose = false;
    bool help = false;
};

// Parses the arguments after the program name; on a bad argument returns nothing and sets error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* Usage();

} // namespace Quillmoor
