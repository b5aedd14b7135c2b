#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Wrong use of the command line; the tool prints the message and the usage and exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Bad input (a deal, a step, a number); the tool prints the message and exits with 1.
struct InputError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The parsed command line: the chosen mode and the values of its options.
class Options {
public:
    std::string mode;
    bool help = false;

    bool Has(const std::string& name) const { return values.count(name) != 0; }
    std::optional<std::string> Get(const std::string& name) const;
    // The option as an integer in lo..hi; throws InputError naming the option otherwise.
    std::optional<int64_t> GetInteger(const std::string& name, int64_t lo, int64_t hi) const;

    void Set(const std::string& name, std::string value) { values[name] = std::move(value); }

private:
    std::map<std::string, std::string> values;
};

// Options every mode that reads a deal accepts.
inline const std::vector<std::string> DEAL_OPTIONS = {"--deal", "--play"};

struct Mode;
// Reads "--mode", "--name value" and "--name=value" against the table of modes.
Options ParseArguments(const std::vector<std::string>& arguments, const std::vector<Mode>& modes);
