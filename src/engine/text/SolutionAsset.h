#pragma once

#include "engine/utility/Random.h"

#include <string>
#include <utility>
#include <vector>

namespace SolitaireEngine {

// A deal-and-solution text: pairs of lines, a deck line then its solution line, each ended by CR LF.
class SolutionAsset {
public:
    explicit SolutionAsset(const std::string& text);

    // Complete pairs: (pieces split at line feeds - 1) / 2.
    int Count() const { return (static_cast<int>(txtLines.size()) - 1) / 2; }
    // A random pair: deck line and solution line, line ends removed. Throws TextFormatError when the
    // text holds no complete pair.
    std::pair<std::string, std::string> Get(Utility::Random& random) const;
    std::pair<std::string, std::string> Get(int index) const;

private:
    std::vector<std::string> txtLines;
};

} // namespace SolitaireEngine
