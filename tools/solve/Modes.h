#pragma once

#include "Options.h"

#include <iosfwd>
#include <string>
#include <vector>

struct ToolStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// One mode of the tool: its flag, a line for the usage text, the options it takes besides its flag,
// and what it does. Returns the exit code.
struct Mode {
    std::string flag;
    std::string summary;
    std::vector<std::string> options;
    int (*run)(const Options& options, ToolStreams& io);
};

// The modes, one line each in Modes.cpp.
const std::vector<Mode>& AllModes();
std::string Usage(const std::vector<Mode>& modes);

int RunListMoves(const Options& options, ToolStreams& io);
int RunShow(const Options& options, ToolStreams& io);
int RunRandomDeal(const Options& options, ToolStreams& io);
int RunSolve(const Options& options, ToolStreams& io);
int RunBench(const Options& options, ToolStreams& io);
