/*
 * Card ids come in, are looked up in the stage view's map of cards on the table, and go on as
 * CardItem references; the other calls pass straight to the view, its deck, its movement manager
 * or its spider check. Card moves, turns, deck shifts and stock changes finish with TableChanged,
 * which puts the dimming and run search off to the end of the frame. Init, Restart, RemoveCards
 * and ResetView do not call it here.
 */
#include "view/stage/StageView.h"

#include "platform/ContractError.h"
#include "view/card/CardItem.h"
#include "view/motion/SmoothMovementManager.h"
#include "view/stage/SolitaireSpiderCheck.h"
#include "view/stage/SolitaireStageViewHelperClass.h"
#include "view/stock/CardItemsDeck.h"

StageView* StageView::instance = nullptr;

StageView::StageView(SolitaireStageViewHelperClass& view_, CardItemsDeck& cardsDeck_)
    : view(&view_), cardsDeck(&cardsDeck_) {
    instance = this;
}

StageView::~StageView() {
    // A newer adapter may already have taken over the pointer; destroying the older one must not
    // clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

void StageView::Init(int null_card, int deck_stack_holder, const std::array<int, 8>& foundation_stack_holder,
                     const std::array<int, 10>& tableau_stack_holder,
                     const std::vector<SolitaireEngine::Model::Card>& startingCards,
                     const DealGrid& dealContract) {
    view->Init(null_card, deck_stack_holder, foundation_stack_holder, tableau_stack_holder, startingCards,
               dealContract);
}

void StageView::Restart(const std::vector<int>&, std::function<void()> callback) {
    view->Reset(std::move(callback));
}

void StageView::MoveCard(int id, int destination_id, bool animation, bool move_back_to_parent) {
    // Both ids are checked before anything moves, so a bad id leaves the table as it was.
    if (!view->hasCardById(id) || !view->hasCardById(destination_id)) {
        throw Platform::ContractError("can't find card!");
    }
    CardItem& card = view->getCardById(id);
    CardItem& destination = view->getCardById(destination_id);
    // Here the flag only plays the hint: no card changes pile, so TableChanged is not needed.
    if (move_back_to_parent) {
        view->ShowMoveHint(card, destination);
        return;
    }
    // A refused drop comes back without animation asked; it still flies home rather than jump.
    const bool returning =
        id == view->droppedCard && destination.Id == (card.parentCard ? card.parentCard->Id : 0);
    // With droppedCard 57 lying on card 12, a move of 57 to 12 flies even when animation is false,
    // while 57 to 30 follows the flag. A card without a parent compares as parent 0.
    view->MoveCardByCommand(card, destination, animation || returning);
    view->TableChanged();
}

void StageView::TurnCard(int id, bool movePrevCard) {
    if (!view->hasCardById(id)) {
        throw Platform::ContractError("can't find card!");
    }
    view->TurnCard(view->getCardById(id), movePrevCard);
    view->TableChanged();
}

void StageView::ShakeCard(int id) {
    // An unknown id is ignored here, while BlinkCard lets getCardById raise its error.
    if (view->hasCardById(id)) {
        view->ShakeCard(view->getCardById(id));
    }
}

void StageView::BlinkCard(int id) {
    view->HighlightCard(view->getCardById(id));
}

void StageView::UnblinkAll() {
    view->UnblinkAll();
}

int StageView::ShiftDeck(bool forward) {
    // The id is kept first because TableChanged must follow the shift and the caller still needs
    // the result.
    const int id = cardsDeck->ShiftDeck(forward);
    view->TableChanged();
    return id;
}

void StageView::TurnDeck(bool forward) {
    cardsDeck->TurnDeck(forward);
    view->TableChanged();
}

void StageView::SetReturnCard(bool value) {
    view->returnCard = value;
}

void StageView::SetCompleteRowCard(bool value) {
    view->SpiderCheck().completeRowCard = value;
}

void StageView::UndoCompleteRun() {
    view->SpiderCheck().Undo();
    view->TableChanged();
}

void StageView::UpStockDealCard() {
    view->UpStockDealCard();
    view->TableChanged();
}

void StageView::OffAllCardInContainerCard() {
    view->OffAllCardInContainerCard();
    view->TableChanged();
}

void StageView::RemoveCards() {
    view->RemoveCards();
}

void StageView::ResetView() {
    view->ResetView();
}

void StageView::DisableBlinkEffect() {
    view->DisableBlinkEffect();
}

void StageView::SetSpeedKind(SpeedKind kind) {
    // The enumerator's number is the speed setting itself, so reordering SpeedKind changes which
    // speed is chosen.
    view->Movement().SetMovingSpeed(static_cast<int>(kind));
}

bool StageView::IsCardsMoving() const {
    return view->Movement().isMoving();
}

bool StageView::IsDealing() const {
    return view->IsDealing();
}

void StageView::ClearAllMoves() {
    view->Movement().ClearAllMoves();
}

void StageView::SetStockUndo(bool isUndo) {
    stockUndo = isUndo;
}

void StageView::ShowDance(std::function<void()> onEnd) {
    view->ShowDance(std::move(onEnd));
}
