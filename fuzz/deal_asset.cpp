// The deal-and-solution asset text: pairs of lines, each read as the game reads them (deck line, then
// solution line). Every index outside the pairs, and a random pick from an asset without pairs, raise
// TextFormatError; nothing else may escape.
#include "FuzzCheck.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/SolutionAsset.h"
#include "engine/text/TextFormatError.h"

using namespace SolitaireEngine;

namespace {
template <class Read> void ReadOrRefuse(Read read) {
    try {
        read();
    } catch (const TextFormatError&) {
    }
}

bool Refuses(const SolutionAsset& asset, int index) {
    try {
        asset.Get(index);
    } catch (const TextFormatError&) {
        return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = AsText(data, size);
    const SolutionAsset asset(text);
    const int count = asset.Count();
    Require(count >= 0, "an asset never holds a negative number of pairs");
    Require(static_cast<std::size_t>(count) * 2 <= size + 1, "every pair comes from the text");
    // The pairs a small input can hold; larger counts come from the line feeds alone.
    for (int i = 0; i < count && i < 64; ++i) {
        const auto pair = asset.Get(i);
        Require(pair.first.find('\n') == std::string::npos && pair.second.find('\n') == std::string::npos,
                "a pair's lines hold no line feed");
        ReadOrRefuse([&] { CalendarParser::DeckParse(pair.first); });
        ReadOrRefuse([&] { CalendarParser::SolutionCommandsParse(pair.second); });
    }
    Require(Refuses(asset, -1) && Refuses(asset, count), "an index outside the pairs is refused");
    Utility::Random random(size);
    if (count == 0) {
        bool refused = false;
        try {
            asset.Get(random);
        } catch (const TextFormatError&) {
            refused = true;
        }
        Require(refused, "a random pick from an asset without pairs is refused");
    } else {
        const auto pick = asset.Get(random);
        Require(pick.first.find('\n') == std::string::npos, "a random pick is one of the pairs");
    }
    return 0;
}
