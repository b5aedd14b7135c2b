#include "engine/text/SolutionAsset.h"

#include "engine/text/TextFields.h"
#include "engine/text/TextFormatError.h"

namespace SolitaireEngine {

namespace {
// Only a carriage return is a line end; a line saved with a bare line feed keeps its last character.
std::string WithoutLineEnd(const std::string& line) {
    return !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
}
} // namespace

SolutionAsset::SolutionAsset(const std::string& text) {
    for (const auto piece : TextFields::Split(text, '\n')) {
        txtLines.emplace_back(piece);
    }
}

std::pair<std::string, std::string> SolutionAsset::Get(int index) const {
    if (index < 0 || index >= Count()) {
        throw TextFormatError("deal asset has no pair " + std::to_string(index) + " (it holds " +
                              std::to_string(Count()) + ")");
    }
    const auto at = static_cast<size_t>(2 * index);
    return {WithoutLineEnd(txtLines[at]), WithoutLineEnd(txtLines[at + 1])};
}

std::pair<std::string, std::string> SolutionAsset::Get(Utility::Random& random) const {
    if (Count() == 0) {
        throw TextFormatError("deal asset holds no complete pair");
    }
    return Get(random.Range(0, Count() - 1));
}

} // namespace SolitaireEngine
