/*
 * Builds the deck, lays out the day's deal on it, reads the proof against that deck and replays
 * it, stopping at the first stage that fails with the reason in the result.
 */
#include "ProofReplay.h"

#include "engine/DeckBuilder.h"
#include "engine/text/DealText.h"
#include "engine/text/TextFormatError.h"

namespace ScoreServer {

ReplayResult ReplayProof(const std::string& dealText, int suits, const std::string& proof, Scoring scoring) {
    ReplayResult result;
    std::vector<SolitaireEngine::Model::Card> deck = SolitaireEngine::BuildDeck(suits);
    try {
        SolitaireEngine::DealText::Apply(deck, dealText);
    } catch (const SolitaireEngine::TextFormatError& error) {
        result.error = std::string("the day's deal cannot be dealt: ") + error.what();
        return result;
    }
    // Needs the dealt deck, so it follows Apply.
    auto steps = GameScore::ReadProof(proof, deck, result.error);
    if (!steps) {
        return result;
    }
    return GameScore::Replay(std::move(deck), *steps, scoring);
}

} // namespace ScoreServer
