/*
 * Finds a completed run through the engine, moves its cards to a foundation in a timed routine,
 * and dims face-up cards outside a movable run. CompleteSpider checks the engine's answer against
 * the cards on the table and starts PlaceCard, which checks again after a pause before it moves a
 * card. The flag removing spans that routine and blocks a second one. Undo and Cancel adjust the
 * state these two share, and TableChanged tells the view when a removal has ended or was given up
 * because the run had changed.
 */
#include "view/stage/SolitaireSpiderCheck.h"

#include "commands/MoveBackRowCardCommands.h"
#include "engine/Solitaire.h"
#include "platform/Logger.h"
#include "view/card/CardItem.h"
#include "view/stage/SolitaireStageViewHelperClass.h"

#include <algorithm>

SolitaireSpiderCheck* SolitaireSpiderCheck::instance = nullptr;

namespace {
constexpr std::size_t RUN = 13;
}

SolitaireSpiderCheck::SolitaireSpiderCheck(SolitaireStageViewHelperClass& view_)
    : Platform::Node("SolitaireSpiderCheck"), view(&view_) {
    instance = this;
}

SolitaireSpiderCheck::~SolitaireSpiderCheck() {
    if (instance == this) {
        instance = nullptr;
    }
}

// The card is ignored; the short wait ends in TableChanged on the view, not in a direct call of
// CompleteSpider.
void SolitaireSpiderCheck::checkSpiderSolitaire(CardItem*) {
    StartRoutine(Delayed(0.05));
}

Platform::Routine SolitaireSpiderCheck::Delayed(double seconds) {
    co_await Platform::Wait(seconds);
    view->TableChanged();
}

// Looks in cards, the run last gathered by CompleteSpider, which Cancel or a failed match empties.
bool SolitaireSpiderCheck::Duplicate(int rank) const {
    return std::any_of(cards.begin(), cards.end(), [rank](const CardItem* c) { return c->Rank == rank; });
}

bool SolitaireSpiderCheck::ConsumeSkip() {
    const bool skip = skipLook;
    skipLook = false;
    return skip;
}

// A stopped PlaceCard does not reach its own resets, so they are made here; with removing left
// true, CompleteSpider would refuse later runs. placeCard is kept, as Reset clears it separately.
void SolitaireSpiderCheck::Cancel() {
    StopAllRoutines();
    restoredKing = -1;
    removing = false;
    completeCard = false;
    completeRowCard = false;
    skipLook = false;
    cards.clear();
}

bool SolitaireSpiderCheck::CompleteSpider() {
    const auto* engine = view->Engine();
    if (engine == nullptr || removing || placeCard >= static_cast<int>(positionPlaceCardomplete.size())) {
        return false;
    }
    const int column = engine->FindCompletedRun();
    if (column < 0) {
        return false;
    }
    const auto& pile = engine->GetData().Holder()[static_cast<std::size_t>(column)].element;
    // The King lies 13 from the end: in a pile of 20 cards, at index 7. If Undo recorded this
    // King, its run is left in place.
    if (restoredKing >= 0 && pile[pile.size() - RUN].id == restoredKing) {
        return false;
    }
    const auto chain = view->GetTableuStacks()[static_cast<std::size_t>(column)]->getChildCardsList();
    cards.clear();
    if (chain.size() >= RUN) {
        cards.assign(chain.end() - RUN, chain.end());
    }
    const bool agrees =
        cards.size() == RUN && std::all_of(cards.begin(), cards.end(), [this](const CardItem* c) {
            return c->Suit == cards.front()->Suit && c->FinalFace();
        });
    if (!agrees) {
        Platform::LogError("completed run in column " + std::to_string(column) + " is not on the table");
        cards.clear();
        return false;
    }
    // Lowest rank first: the ids reach PlaceCard in this order, so the Ace gets position 0 and the
    // King position 12.
    std::sort(cards.begin(), cards.end(),
              [](const CardItem* a, const CardItem* b) { return a->Rank < b->Rank; });
    std::vector<int> ids;
    for (const CardItem* c : cards) {
        ids.push_back(c->Id);
    }
    removing = true;
    // Ids are handed over rather than pointers, because PlaceCard looks the cards up again after
    // its waits.
    StartRoutine(PlaceCard(column, std::move(ids)));
    return true;
}

bool SolitaireSpiderCheck::StillComplete(int column, const std::vector<int>& ids) const {
    const auto* engine = view->Engine();
    if (engine == nullptr || engine->FindCompletedRun() != column) {
        return false;
    }
    const auto chain = view->GetTableuStacks()[static_cast<std::size_t>(column)]->getChildCardsList();
    if (chain.size() < RUN) {
        return false;
    }
    // Order need not be compared, since the engine has just confirmed a run in this column; this
    // makes sure it consists of the same cards.
    return std::all_of(chain.end() - RUN, chain.end(), [&ids](const CardItem* c) {
        return std::find(ids.begin(), ids.end(), c->Id) != ids.end();
    });
}

Platform::Routine SolitaireSpiderCheck::PlaceCard(int column, std::vector<int> ids) {
    completeCard = true;
    auto row = std::make_shared<MoveBackRowCardCommands>(true, view->viewer);
    co_await Platform::Wait(0.5);
    // The player may have changed the table meanwhile; a run that is gone is not removed.
    if (!StillComplete(column, ids)) {
        completeCard = false;
        removing = false;
        view->TableChanged();
        co_return;
    }
    // The engine knows which foundations are taken, whoever removed the runs before this one.
    placeCard = view->Engine()->GetData().FoundationCount();
    if (placeCard >= static_cast<int>(positionPlaceCardomplete.size())) {
        completeCard = false;
        removing = false;
        co_return;
    }
    // With two foundations taken, placeCard is 2 and the run goes to -103.
    const int foundation = positionPlaceCardomplete[static_cast<std::size_t>(placeCard)];
    for (std::size_t position = 0; position < ids.size(); ++position) {
        view->CompleteCardSpider(view->getCardById(ids[position]), foundation, static_cast<int>(position),
                                 row);
    }
    placeCard = view->Engine()->GetData().FoundationCount();
    co_await Platform::Wait(0.3);
    for (int id : ids) {
        // An undo in the meantime has brought the card back; it stays live then.
        if (view->hasCardById(id) && view->getCardById(id).getRootCard()->isFoundation) {
            CardItem& card = view->getCardById(id);
            // A hint's blink on the run ends here: the foundation shows the King untinted.
            card.enableBlinkEffect(false);
            card.enableSelectedEffect(false);
            card.Hide = true;
        }
    }
    co_await Platform::Wait(0.2);
    completeCard = false;
    co_await Platform::Wait(0.1);
    for (int id : ids) {
        if (view->hasCardById(id)) {
            CardItem& card = view->getCardById(id);
            // A card that an undo has brought back to a column keeps its position there.
            if (card.getRootCard()->isFoundation) {
                card.SetLocalPosition({0, 0});
            }
        }
    }
    // Cleared about 1.1 s after the start (0.5 + 0.3 + 0.2 + 0.1), and before TableChanged, so
    // that a CompleteSpider reached from there is not refused.
    removing = false;
    // A second run may have been completed at the same time.
    view->TableChanged();
}

void SolitaireSpiderCheck::Undo() {
    placeCard = std::max(0, placeCard - 1);
    restoredKing = -1;
    // The engine's count replaces the decrement above, which stands only without an engine.
    if (const auto* engine = view->Engine()) {
        placeCard = engine->GetData().FoundationCount();
        const int column = engine->FindCompletedRun();
        if (column >= 0) {
            const auto& pile = engine->GetData().Holder()[static_cast<std::size_t>(column)].element;
            restoredKing = pile[pile.size() - RUN].id;
        }
    }
    skipLook = true;
    StartRoutine(ResetPlaceCard());
}

Platform::Routine SolitaireSpiderCheck::ResetPlaceCard() {
    co_await Platform::Wait(0.2);
    completeRowCard = false;
}

void SolitaireSpiderCheck::RefreshDimming() {
    const auto* engine = view->Engine();
    if (engine == nullptr) {
        return;
    }
    for (CardItem* base : view->GetTableuStacks()) {
        for (CardItem* card : base->getChildCardsList()) {
            const bool faceUp = card->FinalFace();
            // Passing true dims the card; face-down cards get false whatever the engine says.
            card->VisibleCard(faceUp && !engine->IsMovableRun(card->Id));
        }
    }
}
