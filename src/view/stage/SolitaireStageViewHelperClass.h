#pragma once
// The table view: owns the 104 card items and knows every pile base; deals the table with its timing
// grid, moves cards between piles, resets the table, and passes the player's touches on to the game
// controller. It decides no rule: what may be lifted, what is dimmed and where a completed run lies
// come from the engine.
//
// Sections: wiring and state, set-up and dealing, moving, touch (ICardItemActions), stock, hints and
// effects, checks.

#include "art/CardEffects.h"
#include "commands/IViewBaseCommands.h"
#include "control/interfaces/ICardActions.h"
#include "engine/model/Card.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "view/card/ICardItemActions.h"
#include "view/check/CardPlace.h"
#include "view/deal/DealSchedule.h"
#include "view/layout/StageLayout.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace SolitaireEngine {
class Solitaire;
}
class CardItem;
class CardItemsBuilder;
class CardItemsDeck;
class MoveBackRowCardCommands;
class IGameHud;
class SmoothMovementManager;
class SolitaireSpiderCheck;
namespace SmartOrientation {
class SmartOrientationStage;
}

class SolitaireStageViewHelperClass : public Platform::Node, public ICardItemActions {
public:
    SolitaireStageViewHelperClass();
    ~SolitaireStageViewHelperClass() override;

    static SolitaireStageViewHelperClass* instance;

    // --- wiring (done once by the scene that builds the table)
    ICardActions* manager = nullptr;
    // The engine of the current deal, for the rule questions (lift, dimming, completed runs, the check).
    std::function<const SolitaireEngine::Solitaire*()> engine;
    IGameHud* hud = nullptr;
    // The row commands reach the view through this (the view's command adapter).
    IViewBaseCommands* viewer = nullptr;
    // The win celebration, when the scene has one: `show` starts it over the eight foundation bases
    // with its end action, `hide` scatters it at once (the end action still follows), `stop` ends it
    // without its end action. Without one the game goes straight on.
    struct DanceStarter {
        std::function<void(const std::array<Platform::Node*, 8>&, std::function<void()>)> show;
        std::function<void()> hide;
        std::function<void()> stop;
    };
    DanceStarter danceStarter;
    // Builds the pile bases, the stock piles, the movement manager and the template card.
    void Build();
    const SolitaireEngine::Solitaire* Engine() const { return engine ? engine() : nullptr; }

    // --- set-up and dealing
    void CreateCard();
    void Init(int null_card, int deck_stack_holder, const std::array<int, 8>& foundation_stack_holder,
              const std::array<int, 10>& tableau_stack_holder,
              const std::vector<SolitaireEngine::Model::Card>& startingCards, const DealGrid& deal_contract);
    void Reset(std::function<void()> callback);
    void ResetView();
    void RemoveCards();
    void MoveToHeap();
    void MoveToDeck();
    void SetActiveCards(bool isActive);
    void UpdateViewSettings();
    // The celebration behind the HUD's full blocker: a tap (or a key) scatters it and runs `action` at
    // once; otherwise `action` runs when it ends. Either way exactly once.
    void ShowDance(std::function<void()> action);
    // Ends the celebration, scattering cards included, without its action and takes its blocker down
    // (leaving the game).
    void StopDance();
    bool IsDancing() const { return isDancing; }
    // True from the start of a deal until its last card is placed.
    bool IsDealing() const { return dealsRunning > 0; }

    // --- moving
    void DealOneCard(CardItem* card, CardItem& cardTo, bool isFaceUp);
    void MoveCard(CardItem& cardFrom, CardItem& cardTo, bool animation, std::function<void()> callback);
    // A card move asked for by a command. Taking a card from a stock group onto a column deals it, whoever
    // built the row: the engine turns such a card face up, so it flips up as it lands, and the group it
    // empties is used up as after a tap on the stock.
    void MoveCardByCommand(CardItem& cardFrom, CardItem& cardTo, bool animation);
    void attachCard(CardItem& card, CardItem& cardTo);
    void attachCard(CardItem& card, Platform::Node& t);
    void SetTopLayerFor(CardItem& card);
    Platform::Vec2 GetOffset(const CardItem& cardTo) const;
    void setOffset(CardItem& cardFrom, Platform::Vec2 offset);
    void updateOffset(CardItem& cardFrom, bool anim);
    void TurnCard(CardItem& card, bool visible);

    // --- lookups
    bool hasCardById(int id) const { return cardsOnStage.contains(id); }
    // Raises "Can't find card with id <id>" when missing.
    CardItem& getCardById(int id) const;
    const std::array<CardItem*, 10>& GetTableuStacks() const { return tableuStacks; }
    const std::array<CardItem*, 8>& GetFoundationStacks() const { return foundationStacks; }
    const std::array<CardItem*, 5>& GetStockStacks() const { return stockStacks; }
    const std::vector<CardItem*>& CardItems() const { return containerCardItems; }
    CardItemsDeck& Deck() const { return *deckContainer; }
    SmoothMovementManager& Movement() const { return *movementManager; }
    SolitaireSpiderCheck& SpiderCheck() const { return *spiderCheck; }

    // --- touch (ICardItemActions)
    bool checkMoveCard(const CardItem& targetCard) const;
    // The player's presses, drags and stock taps wait while the controller plays steps of its own.
    bool isInputLocked() const;
    void pressByCard(CardItem& targetCard) override;
    void clickByCard(CardItem& clicked) override;
    void startDragCard(CardItem& clicked, Platform::Vec2 pointer) override;
    void dragCard(Platform::Vec2 position) override;
    void endDragCard(CardItem& clicked) override;
    // A run dropped onto a column's top card without a drag (the keyboard): the same checks and the same
    // answer of the controller as a drag released there.
    void dropCardOn(CardItem& card, const CardItem& target);
    void touchAnywhere();
    std::array<CardItem*, 10> getChildestCardsInStage() const;
    std::vector<int> getNearestCards(CardItem& card) const;
    // As above, for the card placed at `at` (a drop: where the finger let it go).
    std::vector<int> getNearestCards(CardItem& card, Platform::Vec2 at) const;

    // --- hints and effects
    void selectedEffectStack(CardItem* card, bool b);
    void blinkStack(CardItem* card, bool b);
    void HighlightCard(CardItem& card) { blinkStack(&card, true); }
    void UnblinkAll();
    void ShowMoveHint(CardItem& cardFrom, CardItem& cardTo);
    void ShakeCard(CardItem& card);

    // Adds the move of one card of a completed run to the row; the thirteenth card (position 12) runs it.
    void CompleteCardSpider(CardItem& clicked, int best_place_id, int position,
                            const std::shared_ptr<MoveBackRowCardCommands>& row);

    // --- stock
    void DealCardOne(int slotCard);
    void UpStockDealCard();
    void OffAllCardInContainerCard();
    CardItem& GetCurrentStock() const {
        return *stockStacks[static_cast<std::size_t>(std::max(currentStockIndex, 0))];
    }
    bool EmptySlot() const;
    void DisableBlinkEffect();
    int CurrentStockIndex() const { return currentStockIndex; }

    // --- layout: places every base for the window, the orientation and the hand and resizes the cards,
    // at the card step the columns need. With glide the piles move from where they are to their new
    // places over GLIDE_SECONDS. Without crisp the card pictures keep their pixels, stretched to the new
    // size (a window still being resized), until a crisp layout draws them again.
    static constexpr float GLIDE_SECONDS = 0.35f;
    void ApplyLayout(const SmartOrientation::StageLayoutInput& input, bool glide = false, bool crisp = true);
    bool IsGliding() const { return !glides.empty(); }
    const SmartOrientation::StageLayout& Layout() const { return layout; }
    // The layouts of every card step for the current window and faces.
    const std::vector<SmartOrientation::StageLayout>& LayoutSteps() const { return steps; }
    Platform::Vec2 CardSize() const { return layout.cardSize; }
    // Chooses the card step for the columns as they are and spaces the cards of every tableau column
    // so each fits above the bottom band.
    void RelayoutColumns();
    // What each column holds, for the step choice: the covered cards of each final face.
    std::array<SmartOrientation::ColumnLoad, 10> ColumnLoads() const;
    // Lays the columns out again once per frame after cards have landed.
    void Update(float dt) override;

    // --- checks
    // Marks the table changed: at the end of the frame the dimming is refreshed, completed runs are
    // looked for and, in debug and test builds, the cards are compared with the engine.
    void TableChanged();
    // Every card as the view shows it, in the engine's terms.
    std::vector<CardPlace> GetAllCards() const;
    // The mismatches of the last comparison with the engine (empty when they agreed).
    const std::vector<std::string>& LastMismatches() const { return lastMismatches; }
    int MismatchCount() const { return mismatchCount; }
    int CheckCount() const { return checkCount; }
    std::vector<std::string> CompareWithEngine() const;
    static bool consistencyCheck;

    bool returnCard = false;
    // The card just released by a drag while the controller answers the drop: sent back to its own
    // pile, it flies there even when asked to move without animation.
    int droppedCard = 0;
    float maxRadiusToAttach = 90;
    int currentStockIndex = 4;
    // The cards of a row this view dealt, while the row's commands run.
    std::vector<int> committingRow;
    int stockCount = 0;

private:
    struct DealOptions {
        CardItem* source = nullptr;
        std::function<void()> callback;
        bool addMoveCard = false;
        double waitTime = 0;
        bool useStockStack = false;
        bool useWaitTimeInLoop = false;
        // The opening deal's lines run in order: a line waits for the one before it.
        int sequence = -1;
    };
    Platform::Routine DealCards(DealCells contract, DealOptions options);
    Platform::Routine AddCardHolder();
    Platform::Routine EndOfFrameChecks();
    void StartOpeningDeal();
    void OnDealFinished();
    void SetBlocked(bool blocked);
    int ColumnOf(const CardItem& card) const;
    // The stock group the card lies in, or -1.
    int StockGroupOf(CardItem& card) const;
    // Hides the current group's touch area; the next group becomes current.
    void UseCurrentStockGroup();
    void RunChecks();
    CardItem& NewBase(int id, Art::PileMark mark, bool isFoundation);

    struct Glide {
        Platform::Node* node;
        Platform::Vec2 from;
        Platform::Vec2 to;
        float t = 0;
    };
    void StepGlides(float dt);
    void PlaceLayout(const SmartOrientation::StageLayout& next, bool glide, bool crisp);
    void SpaceColumns();

    SmartOrientation::StageLayoutInput layoutInput;
    std::vector<SmartOrientation::StageLayout> steps;
    bool stepsStale = false;
    // The canvas size the piles were last placed for.
    Platform::Vec2 placedCanvas;
    SmartOrientation::StageLayout layout;
    std::vector<Glide> glides;
    CardItem* originCard = nullptr;
    CardItemsDeck* deckContainer = nullptr;
    std::array<CardItemsDeck*, 5> stockContainers{};
    std::array<CardItem*, 5> stockStacks{};
    std::array<CardItem*, 8> foundationStacks{};
    std::array<CardItem*, 10> tableuStacks{};
    SmoothMovementManager* movementManager = nullptr;
    SolitaireSpiderCheck* spiderCheck = nullptr;
    Platform::Node* touchPoint = nullptr;
    Platform::Node* piles = nullptr;
    Platform::Node* graveyard = nullptr;
    Platform::Node* blocker = nullptr;
    std::unique_ptr<CardItemsBuilder> builder;
    std::map<int, CardItem*> cardsOnStage;
    Platform::Image* bg = nullptr;
    DealGrid dealContract{};
    std::vector<CardItem*> containerCardItems;
    bool isStart = false;
    std::vector<SolitaireEngine::Model::Card> startingCards;
    std::vector<SolitaireEngine::Model::Card> addCards;
    CardItem* lastParent = nullptr;
    CardItem* clickedLast = nullptr;
    CardItem* dragged = nullptr;
    Platform::Vec2 grabOffset;
    std::vector<int> blinkCards;
    int dealsRunning = 0;
    bool isDancing = false;
    int dealLinesDone = 0;
    int dealGeneration = 0;
    bool checksPending = false;
    bool layoutPending = false;
    std::vector<std::string> lastMismatches;
    int mismatchCount = 0;
    int checkCount = 0;
};
