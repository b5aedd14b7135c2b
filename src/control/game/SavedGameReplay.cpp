/*
 * Replays a stored game on a private engine to check that its steps can be played. Play first has
 * ReadDeck check the cards, then builds and executes the steps in turn through the game's
 * CommandBuilder, with an engine adapter that changes only this table and a view that does
 * nothing. A step is built from the table its predecessors left, so building and executing must
 * alternate. Completion steps still to play are tried as well, but the returned table is the one
 * before them. A refused step or deck ends the replay with std::runtime_error.
 */
#include "control/game/SavedGameReplay.h"

#include "scoring/ProofReplay.h"

#include "engine/DeckBuilder.h"
#include "engine/text/CalendarParser.h"
#include "engine/text/TextFormatError.h"

#include <algorithm>
#include <stdexcept>

using SolitaireEngine::Solitaire;

namespace {

// The engine side of the commands, on the checking engine only.
class EngineOnly : public IManagerBaseCommands {
public:
    explicit EngineOnly(Solitaire& solitaire) : solitaire(solitaire) {}
    void Move(int idFrom, int idTo) override { solitaire.Move(idFrom, idTo); }
    void TurnCard(int id) override { solitaire.TurnCard(id); }
    int ShiftDeck() override { return solitaire.ShiftDeck(); }
    void UndoShiftDeck() override { solitaire.UndoShiftDeck(); }
    void ReverseDeck(bool isOpenCard) override { solitaire.ReverseDeck(isOpenCard); }
    void Score(int) override {}
    void SetThronCardMove(int id, bool isMoved) override { solitaire.SetThronCardMove(id, isMoved); }
    void SetCommunityCardMove(int id, bool isMoved) override { solitaire.SetCommunityCardMove(id, isMoved); }

private:
    Solitaire& solitaire;
};

// The builder needs a view for its command trees, so this one takes the calls and shows nothing.
// Restart does not call the function it is given, so nothing may wait for that here.
class NoView : public IViewBaseCommands {
public:
    void Init(int, int, const std::array<int, 8>&, const std::array<int, 10>&,
              const std::vector<SolitaireEngine::Model::Card>&, const DealGrid&) override {}
    void Restart(const std::vector<int>&, std::function<void()>) override {}
    void MoveCard(int, int, bool, bool) override {}
    void TurnCard(int, bool) override {}
    void ShakeCard(int) override {}
    void BlinkCard(int) override {}
    void UnblinkAll() override {}
    int ShiftDeck(bool) override { return 0; }
    void TurnDeck(bool) override {}
    void SetReturnCard(bool) override {}
    void SetCompleteRowCard(bool) override {}
    void UndoCompleteRun() override {}
    void UpStockDealCard() override {}
    void OffAllCardInContainerCard() override {}
};

using Card = SolitaireEngine::Model::Card;

// Sorted so that two lists compare whatever their order: 7, 5, 5 becomes 5, 5, 7 and differs from
// 5, 6, 7, so a doubled card shows as well as a missing one.
std::vector<int> Ids(std::vector<Card> cards) {
    std::vector<int> ids;
    for (const Card& card : cards) {
        ids.push_back(card.id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The faces as rank and suit, sorted: a deal text keeps the ids and rewrites the faces.
std::vector<std::pair<int, int>> Faces(const std::vector<Card>& cards) {
    std::vector<std::pair<int, int>> faces;
    for (const Card& card : cards) {
        faces.emplace_back(card.rank, card.suit);
    }
    std::sort(faces.begin(), faces.end());
    return faces;
}

} // namespace

std::vector<SavedGameReplay::Card> SavedGameReplay::ReadDeck(const SavedGame& game) {
    std::vector<Card> deck;
    try {
        deck = SolitaireEngine::CalendarParser::DeckParse(game.deck);
    } catch (const SolitaireEngine::TextFormatError& e) {
        throw std::runtime_error(std::string("the deck line cannot be read: ") + e.what());
    }
    const std::vector<Card> whole = SolitaireEngine::BuildDeck(game.suitCount);
    if (Ids(deck) != Ids(whole)) {
        throw std::runtime_error("the deck does not hold each of the 104 cards once");
    }
    // A day's challenge brings its own faces; any other deal is the deck of its suit count.
    bool wholeFaces = Faces(deck) == Faces(whole);
    if (game.identity.kind == DealIdentity::Kind::Challenge) {
        // A challenge may carry the faces of another suit count than the game's, so a match with
        // any of the three decks is enough.
        for (int suits : {1, 2, 4}) {
            wholeFaces = wholeFaces || Faces(deck) == Faces(SolitaireEngine::BuildDeck(suits));
        }
    }
    if (!wholeFaces) {
        throw std::runtime_error("the deck is not the " + std::to_string(game.suitCount) + "-suit deck");
    }
    // The dealt cards start face down; the engine turns the column tops.
    for (Card& card : deck) {
        card.isOpened = false;
    }
    return deck;
}

CommandPtr SavedGameReplay::Build(CommandBuilder& builder, const Solitaire& solitaire, const SavedStep& step) {
    switch (step.kind) {
    case SavedStep::Kind::StockRow:
        return builder.CreateStockRowCommand();
    case SavedStep::Kind::CompletedRun:
        return builder.CreateCompletedRunCommand(step.column);
    case SavedStep::Kind::Move:
    case SavedStep::Kind::PlayedMove:
    case SavedStep::Kind::CompletionMove: {
        // Both tests read the table as it is now: the card must head a movable run and the
        // destination must take it. Row and run steps pass on whatever the builder returns, null
        // included.
        if (!solitaire.IsMovableRun(step.card) || !solitaire.CanAttach(step.card, step.destination)) {
            return nullptr;
        }
        const SolitaireEngine::Model::ContractCommand move(SolitaireEngine::Model::State::Move, step.card,
                                                           step.destination);
        if (step.kind == SavedStep::Kind::PlayedMove) {
            // As the playback built it: the move and the turn of the card it uncovers, no payment.
            return builder.ConvertContractCommandToICommand({move}, false).front();
        }
        if (step.kind == SavedStep::Kind::CompletionMove) {
            // As the completion built it: paid as it is played.
            return builder.ConvertAutoCompleteContractCommandToICommand({move}, true).front();
        }
        // The parent is read before the command runs, while the card still lies on it; afterwards
        // the card lies on the destination.
        return builder.CreateMoveCardAndTryOpenParentCommand(step.card, step.destination,
                                                             solitaire.GetParentID(step.card), true, true);
    }
    }
    return nullptr;
}

SolitaireEngine::Data SavedGameReplay::Play(const SavedGame& game, const GameSettings& settings) {
    Solitaire solitaire(ReadDeck(game));
    EngineOnly engine(solitaire);
    NoView view;
    CommandBuilder builder(solitaire, engine, view, settings);
    // The automatic completion is one block at the end, begun where the game offers it, never undoable.
    bool completing = false;
    // Lets the completion begin only once: move, auto, run, auto passes, while a plain move or a
    // stock row after an auto step is refused. Runs are let through because they leave as the
    // completion's cards land.
    const auto play = [&](const SavedStep& step, const std::string& where) {
        const bool completion = step.kind == SavedStep::Kind::CompletionMove;
        if (completion && !completing) {
            if (!GameScore::MayAutoComplete(solitaire)) {
                throw std::runtime_error(where + " begins an automatic completion where the game offers none");
            }
            completing = true;
        } else if (completing && !completion && step.kind != SavedStep::Kind::CompletedRun) {
            throw std::runtime_error(where + " follows the automatic completion");
        }
        CommandPtr command = Build(builder, solitaire, step);
        if (!command) {
            throw std::runtime_error(where + " is not allowed on its table");
        }
        command->execute();
    };
    for (std::size_t i = 0; i < game.steps.size(); ++i) {
        play(game.steps[i], "step " + std::to_string(i + 1) + " of " + std::to_string(game.steps.size()));
    }
    if (completing && game.undoableSteps > 0) {
        throw std::runtime_error("steps of an automatic completion are kept for undo");
    }
    // Copied before the remaining completion steps run on the same engine, so the caller gets the
    // table as the player left it.
    SolitaireEngine::Data left = solitaire.GetData().Copy();
    for (std::size_t i = 0; i < game.completionLeft.size(); ++i) {
        // The completion's runs leave as its cards land: they are not among the steps still to play.
        for (int column = solitaire.FindCompletedRun(); column >= 0; column = solitaire.FindCompletedRun()) {
            CommandPtr run = builder.CreateCompletedRunCommand(column);
            // Without a command the run would stay where it is and the search would find the same
            // column again, without end.
            if (!run) {
                break;
            }
            run->execute();
        }
        // Goes through the same check as the played steps, so a completion that has not begun yet
        // must be on offer on this table.
        play(game.completionLeft[i], "completion step " + std::to_string(i + 1) + " still to play");
    }
    // The earlier check sees only completion steps already played; this one covers a completion
    // whose steps are all still to come.
    if (!game.completionLeft.empty() && game.undoableSteps > 0) {
        throw std::runtime_error("an automatic completion under way with steps kept for undo");
    }
    return left;
}
