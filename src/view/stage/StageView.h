/*
 * Joins the command interface and the controller's table interface in one object, so both act on
 * the same view and deck. Apart from two plain pointers and the stock undo flag it keeps no state;
 * cards, motion and dealing progress stay in the view.
 */
#pragma once
// The adapter through which the game controller and the commands drive the table view by card ids.

#include "commands/IViewBaseCommands.h"
#include "control/interfaces/ITableView.h"

class SolitaireStageViewHelperClass;
class CardItemsDeck;

class StageView : public IViewBaseCommands, public ITableView {
public:
    // Takes references but keeps only their addresses: both objects must outlive the adapter,
    // which deletes neither.
    StageView(SolitaireStageViewHelperClass& view_, CardItemsDeck& cardsDeck_);
    ~StageView() override;
    // The adapter built last, or null once that one is destroyed.
    static StageView* instance;

    // IViewBaseCommands
    void Init(int null_card, int deck_stack_holder, const std::array<int, 8>& foundation_stack_holder,
              const std::array<int, 10>& tableau_stack_holder,
              const std::vector<SolitaireEngine::Model::Card>& startingCards,
              const DealGrid& dealContract) override;
    void Restart(const std::vector<int>& list, std::function<void()> callback) override;
    // Raises "can't find card!" when either id is not on the table.
    void MoveCard(int id, int destination_id, bool animation, bool move_back_to_parent) override;
    // Raises the same error as MoveCard for an unknown id. The flag reaches the view as `visible`,
    // so it decides the face shown and moves no other card.
    void TurnCard(int id, bool movePrevCard) override;
    void ShakeCard(int id) override;
    void BlinkCard(int id) override;
    void UnblinkAll() override;
    int ShiftDeck(bool forward) override;
    void TurnDeck(bool forward) override;
    void SetReturnCard(bool value) override;
    void SetCompleteRowCard(bool value) override;
    void UndoCompleteRun() override;
    void UpStockDealCard() override;
    void OffAllCardInContainerCard() override;

    // ITableView
    void RemoveCards() override;
    void ResetView() override;
    void DisableBlinkEffect() override;
    void SetSpeedKind(SpeedKind kind) override;
    bool IsCardsMoving() const override;
    bool IsDealing() const override;
    void ClearAllMoves() override;
    void SetStockUndo(bool isUndo) override;
    void ShowDance(std::function<void()> onEnd) override;

    SolitaireStageViewHelperClass* view;
    CardItemsDeck* cardsDeck;
    // Stays in the adapter: SetStockUndo stores it without telling the view.
    bool stockUndo = false;
};
