// The solution line reader: an accepted line comes back unchanged through the writer; a refused one
// raises TextFormatError and nothing else.
#include "FuzzCheck.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/TextFormatError.h"

using namespace SolitaireEngine;

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string line = AsText(data, size);
    std::vector<Model::ContractCommand> steps;
    try {
        steps = CalendarParser::SolutionCommandsParse(line);
    } catch (const TextFormatError& error) {
        Require(*error.what() != '\0', "a refused solution line says why");
        return 0;
    }
    Require(!steps.empty(), "an accepted solution line holds a step");
    const std::string written = ConvertSolutionToString(steps);
    const auto again = CalendarParser::SolutionCommandsParse(written);
    Require(again == steps, "the written solution line reads back as the same steps");
    Require(ConvertSolutionToString(again) == written, "the written solution line is its own fixed point");
    return 0;
}
