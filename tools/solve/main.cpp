/*
 * Parses the command line, runs the mode whose flag matches and returns its exit code. UsageError
 * and InputError thrown on the way, also from inside a mode, end here as exit codes 2 and 1.
 */
#include "Modes.h"

#include <iostream>

int main(int argc, char** argv) {
    ToolStreams io{std::cin, std::cout, std::cerr};
    const std::vector<Mode>& modes = AllModes();
    try {
        const Options options = ParseArguments(std::vector<std::string>(argv + 1, argv + argc), modes);
        if (options.help) {
            io.out << Usage(modes);
            return 0;
        }
        for (const Mode& mode : modes) {
            if (mode.flag == options.mode) {
                return mode.run(options, io);
            }
        }
    } catch (const UsageError& error) {
        io.err << "quillmoor-solve: " << error.what() << "\n\n" << Usage(modes);
        return 2;
    } catch (const InputError& error) {
        io.err << "quillmoor-solve: " << error.what() << "\n";
        return 1;
    }
    // Reached when no mode in the table has the parsed flag.
    return 2;
}
