/*
 * Hands the text to the GameScore digest and returns its result unchanged.
 */
#include "Digest.h"

#include "scoring/Digest.h"

namespace ScoreServer {

std::string Sha256Hex(const std::string& text) {
    return GameScore::Sha256Hex(text);
}

} // namespace ScoreServer
