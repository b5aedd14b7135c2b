/*
 * Shows a spider solitaire table as a tree of card nodes and turns touches into calls on the
 * manager. Build makes the piles, CreateCard the cards, and Init binds them to a game's records
 * and starts the opening deal, so they run in that order. Dealing, commands and drops end in
 * MoveCard, which relinks a card at once and lets the movement manager fly it there. Landings and
 * finished deals then ask for new column spacing and for checks at the end of the frame. Lookups
 * by id go through cardsOnStage, which holds the piles as well as the cards.
 */
#include "view/stage/SolitaireStageViewHelperClass.h"

#include "commands/MoveBackRowCardCommands.h"
#include "control/interfaces/IGameHud.h"
#include "engine/Solitaire.h"
#include "platform/ContractError.h"
#include "platform/Logger.h"
#include "platform/Scene.h"
#include "settings/records/GameSettings.h"
#include "view/card/CardItem.h"
#include "view/card/CardItemsBuilder.h"
#include "view/card/ImageSettings.h"
#include "view/motion/SmoothMovementManager.h"
#include "view/stage/SolitaireSpiderCheck.h"
#include "view/stock/CardItemsDeck.h"
#include "view/touch/DropTargeting.h"

#include <algorithm>
#include <cmath>

SolitaireStageViewHelperClass* SolitaireStageViewHelperClass::instance = nullptr;
#ifdef NDEBUG
// Release builds skip the comparison with the engine that RunChecks makes after a table change;
// the other builds run it.
bool SolitaireStageViewHelperClass::consistencyCheck = false;
#else
bool SolitaireStageViewHelperClass::consistencyCheck = true;
#endif

namespace {

// Pile ids are negative and keep to separate ranges. Build gives -200 to -204 to the stock groups,
// -101 to -108 to the foundations and -109 to -118 to the columns, so neither deck id may fall
// into one of these.
constexpr int DECK_HIDDEN_ID = -100;
constexpr int DECK_OPENED_ID = -123123123;
// The number of card items CreateCard builds, and so the longest card list Init accepts.
constexpr int CARD_COUNT = 104;

// Asks for the face a card will have once it has landed, not the one drawn now. Spacing and the
// engine comparison use it, so a card flying in to be turned up already counts as face up.
bool FinalFace(const CardItem& card) {
    return card.FinalFace();
}

// Makes a node fill its parent: the anchors sit in opposite corners, and a zero size delta adds
// nothing to the span between them, so the node follows the parent through each resize.
void Stretch(Platform::Node& node) {
    node.SetAnchors({0, 0}, {1, 1});
    node.SetPivot({0, 0});
    node.SetSizeDelta({0, 0});
    node.SetAnchoredPosition({0, 0});
}

} // namespace

SolitaireStageViewHelperClass::SolitaireStageViewHelperClass() : Platform::Node("SolitaireStageView") {
    instance = this;
}

SolitaireStageViewHelperClass::~SolitaireStageViewHelperClass() {
    // Another stage may have been constructed since and taken the pointer over; only the stage it
    // still names may clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

// --- wiring

CardItem& SolitaireStageViewHelperClass::NewBase(int id, Art::PileMark mark, bool isFoundation) {
    auto& base = piles->Add<CardItem>(true, isFoundation);
    // Held at the canvas corner: while a resizing window settles, the piles stay where they lie.
    base.SetAnchor({0, 0});
    base.pileMark = mark;
    // Read through the stage at each call instead of being stored, so a base made before the first
    // layout still gets the size of the current one.
    base.sizeSource = [this] { return layout.cardSize; };
    base.initCard(id, false, -1, -1);
    return base;
}

// Makes the nodes that stay for the life of the stage. Must run before the other methods, which
// use these pointers mostly without a null check. Siblings added later lie above earlier ones, so
// the background comes first and the blocker last.
void SolitaireStageViewHelperClass::Build() {
    Stretch(*this);
    bg = &Add<Platform::Image>("Background");
    Stretch(*bg);
    bg->SetTakesHits(true);
    bg->onPointerClick = [this](const Platform::PointerEvent&) { touchAnywhere(); };

    piles = &Add<Platform::Node>("Piles");
    Stretch(*piles);
    // Both deck bases are made before the deck areas because every area keeps a pointer to one or
    // both of them.
    CardItem& deckHidden = NewBase(DECK_HIDDEN_ID, Art::PileMark::Empty, false);
    CardItem& deckOpened = NewBase(DECK_OPENED_ID, Art::PileMark::Empty, false);
    // The main pile is only where the cards wait before the deal; it shows no place of its own.
    deckHidden.shadowImage->Node::Hide();
    deckOpened.shadowImage->Node::Hide();
    for (int k = 0; k < 5; ++k) {
        stockStacks[k] = &NewBase(-200 - k, Art::PileMark::Stock, false);
        // One place mark for the whole stock, and one for the strip of foundations.
        stockStacks[k]->shadowImage->SetActive(k == 0);
    }
    for (int k = 0; k < 8; ++k) {
        // These ids, like those of the columns below, hold only until Init replaces them with the
        // ids it is given.
        foundationStacks[k] = &NewBase(-101 - k, Art::PileMark::Foundation, true);
        foundationStacks[k]->shadowImage->SetActive(k == 0);
    }
    for (int k = 0; k < 10; ++k) {
        tableuStacks[k] = &NewBase(-109 - k, Art::PileMark::Empty, false);
    }

    // This deck stands for the whole pile and has the index -1; the five areas made below carry
    // the indexes 0 to 4 of their stock groups.
    deckContainer = &Add<CardItemsDeck>(*this, -1);
    deckContainer->deckHiddenContainer = &deckHidden;
    deckContainer->deckOpenedContainer = &deckOpened;
    for (int k = 0; k < 5; ++k) {
        auto& area = Add<CardItemsDeck>(*this, k);
        area.SetAnchor({0, 0});
        area.deckHiddenContainer = stockStacks[k];
        area.deckOpenedContainer = &deckOpened;
        stockContainers[k] = &area;
    }

    touchPoint = &Add<Platform::Node>("TouchPoint");
    movementManager = &Add<SmoothMovementManager>();
    movementManager->followContTransform = touchPoint;
    spiderCheck = &Add<SolitaireSpiderCheck>(*this);

    // Cards being removed are moved under this hidden node before they are destroyed. It also
    // houses the pattern card that the builder is given in CreateCard.
    graveyard = &Add<Platform::Node>("Graveyard");
    graveyard->Node::Hide();
    auto& origin = graveyard->Add<CardItem>(false, false);
    origin.sizeSource = [this] { return layout.cardSize; };
    origin.SetName("Card origin");
    originCard = &origin;

    blocker = &Add<Platform::Node>("Deal blocker");
    Stretch(*blocker);
    // While shown, the blocker takes the presses itself and its empty handler drops them, so no
    // card below can be picked up during a deal.
    blocker->SetTakesHits(true);
    blocker->onPointerDown = [](const Platform::PointerEvent&) {};
    blocker->Node::Hide();
}

// --- set-up and dealing

void SolitaireStageViewHelperClass::CreateCard() {
    UpdateViewSettings();
    containerCardItems.clear();
    builder = std::make_unique<CardItemsBuilder>(originCard, deckContainer->deckHiddenContainer);
    cardsOnStage[DECK_HIDDEN_ID] = &deckContainer->initDeck(DECK_HIDDEN_ID);
    cardsOnStage[DECK_OPENED_ID] = &deckContainer->initDeckFaceUp(DECK_OPENED_ID);
    // Sized before the loop, so that the pattern already has the current card size when the items
    // are built from it.
    originCard->ApplySize(layout.cardSize);
    for (int k = 0; k < CARD_COUNT; ++k) {
        CardItem& item = builder->BuildNewCardItem(0, false, -1, -1);
        item.shaker->Bind(item, [this, &item](bool on) { selectedEffectStack(&item, on); });
        item.openCard(false);
        containerCardItems.push_back(&item);
    }
}

void SolitaireStageViewHelperClass::Init(int, int, const std::array<int, 8>& foundation_stack_holder,
                                         const std::array<int, 10>& tableau_stack_holder,
                                         const std::vector<SolitaireEngine::Model::Card>& cards,
                                         const DealGrid& deal_contract) {
    // Checked before anything is touched, so a list longer than the set of items leaves the
    // present table as it was. A shorter list is accepted and uses the first items only.
    if (containerCardItems.size() < cards.size()) {
        throw Platform::ContractError("Card from deck is null!");
    }
    // Routines and flights of the previous game go first, because they would go on moving the
    // items that are relinked below. The deal counter is set back by hand, as a stopped routine
    // never reaches its own decrement.
    StopAllRoutines();
    spiderCheck->Cancel();
    movementManager->ClearAllMoves();
    dealsRunning = 0;
    // The items point at these records, so they are kept before the items are linked to them.
    startingCards = cards;
    dealContract = deal_contract;
    CardItem& hidden = *deckContainer->deckHiddenContainer;
    // Runs from the last record to the first, since each card goes on top of the one before. With
    // 104 records, record 103 lies at the bottom and record 0 on top, so record 0 is the first
    // card dealt.
    for (std::size_t j = startingCards.size(); j-- > 0;) {
        const auto& card = startingCards[j];
        CardItem& item = *containerCardItems[j];
        item.initCard(card.id, card.isOpened, card.suit, card.rank);
        item.attachListener(*this);
        // The item keeps a pointer into startingCards, so that vector must not grow or be replaced
        // while items are linked to it, except here, where they are linked anew.
        item.Card(&startingCards[j]);
        item.VisibleCard(false);
        item.slot = -1;
        // Every card waits face down whatever its record says; the deal grid decides which cards
        // are turned up on landing.
        item.openCard(false);
        item.openOnArrival = false;
        item.SetActive(true);
        MoveCard(item, *hidden.getChildestCard(), false, {});
        cardsOnStage[card.id] = &item;
    }
    originCard->Node::Hide();
    for (std::size_t k = 0; k < foundationStacks.size(); ++k) {
        // The base takes the id given by the caller, and the same id becomes its key in the map,
        // so commands can name an empty pile as a target through getCardById.
        foundationStacks[k]->initCard(foundation_stack_holder[k], false, -1, -1);
        cardsOnStage[foundation_stack_holder[k]] = foundationStacks[k];
    }
    for (std::size_t k = 0; k < tableuStacks.size(); ++k) {
        tableuStacks[k]->initCard(tableau_stack_holder[k], false, -1, -1);
        cardsOnStage[tableau_stack_holder[k]] = tableuStacks[k];
    }
    for (int k = 0; k < 5; ++k) {
        stockStacks[k]->initCard(-200 - k, false, -1, -1);
        cardsOnStage[-200 - k] = stockStacks[k];
    }
    // A card may be dropped up to one and a half column steps away: with columns 130 units apart
    // the reach is 195. PlaceLayout works it out again whenever the layout changes.
    maxRadiusToAttach =
        1.5f * Platform::Distance(tableuStacks[0]->WorldPosition(), tableuStacks[1]->WorldPosition());
    StartOpeningDeal();
}

// Starts all lines of the opening deal at once as separate routines, which then queue up by their
// sequence number. Expects the cards to be stacked on the hidden deck already, as Init and Reset
// leave them.
void SolitaireStageViewHelperClass::StartOpeningDeal() {
    // A new number makes any deal routine of an earlier generation give up at its next comparison
    // instead of taking cards from the new pile.
    ++dealGeneration;
    dealLinesDone = 0;
    stockCount = 0;
    const auto& lines = DealSchedule::OpeningDeal();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        DealOptions options;
        options.source = deckContainer->deckHiddenContainer;
        options.waitTime = lines[k].startDelay;
        options.useStockStack = lines[k].useStockStack;
        options.useWaitTimeInLoop = lines[k].useWaitTimeInLoop;
        options.sequence = static_cast<int>(k);
        StartRoutine(DealCards(lines[k].grid, options));
    }
    for (auto* area : stockContainers) {
        area->Show();
    }
    // Stock groups are used from index 4 down to 0; the value is below 0 once all five are gone.
    currentStockIndex = 4;
}

// Deals one grid from the top of a source pile, to the columns or to one stock group. The
// parameters are taken by value because the coroutine runs on after its caller has returned, when
// references could dangle.
Platform::Routine SolitaireStageViewHelperClass::DealCards(DealCells contract, DealOptions options) {
    // Counted before the first wait, so lines that are still waiting also keep the table blocked;
    // the blocker goes only when the last of them has finished.
    ++dealsRunning;
    SetBlocked(true);
    const int generation = dealGeneration;
    if (options.waitTime > 0) {
        co_await Platform::Wait(options.waitTime);
    }
    if (options.sequence > 0) {
        // Every line takes the pile's current top, so a line starts only when the one before it is done,
        // whatever the frame rate.
        const int before = options.sequence;
        co_await Platform::WaitUntil{
            [this, before, generation] { return generation != dealGeneration || dealLinesDone >= before; }};
        if (generation != dealGeneration) {
            co_return;
        }
    }
    movementManager->SetMovingSpeed(options.useStockStack ? Speed::Undo : Speed::Deal);
    addCards.clear();
    std::vector<int> ids;
    std::vector<int> destinations;
    std::vector<int> parents;
    const std::size_t rows = contract.size();
    // Goes column by column, with all rows of a column before the next one. This order decides
    // which card of the pile lands where, so swapping the loops would deal a different table.
    for (int i = 0; i < DealSchedule::COLUMNS; ++i) {
        for (std::size_t r = 0; r < rows; ++r) {
            // A row may be shorter than the number of columns; a cell it lacks is read as a blank.
            const std::string& cell =
                i < static_cast<int>(contract[r].size()) ? contract[r][i] : std::string(" ");
            if (!DealSchedule::DealsCard(cell)) {
                continue;
            }
            CardItem* card = options.source->getChildestCard();
            // An empty pile returns its own base as the topmost card. Dealing that would move the
            // pile itself, so the cell is passed over.
            if (card == options.source) {
                Platform::LogWarning("deal: the source pile is empty");
                continue;
            }
            if (card->GetCard() != nullptr) {
                addCards.push_back(*card->GetCard());
            }
            CardItem& destination =
                options.useStockStack ? *stockStacks[static_cast<std::size_t>(stockCount)]->getChildestCard()
                                      : *tableuStacks[static_cast<std::size_t>(i)]->getChildestCard();
            card->enableBlinkEffect(false);
            // The three ids are noted before DealOneCard, which changes the links at once.
            // Afterwards the card's parent would already be the destination, and the command could
            // not tell where the card came from.
            ids.push_back(card->Id);
            destinations.push_back(destination.Id);
            parents.push_back(card->parentCard != nullptr ? card->parentCard->Id : -1);
            // Remembers the stock group the card waits in; -1 marks a card that is not in the
            // stock.
            card->slot = options.useStockStack ? stockCount : -1;
            DealOneCard(card, destination, DealSchedule::DealsFaceUp(cell));
            if (!options.useWaitTimeInLoop) {
                co_await Platform::Wait(DealSchedule::CARD_PAUSE);
                // A new deal may have begun during the pause, so the generation is compared again
                // before the next card is taken.
                if (generation != dealGeneration) {
                    co_return;
                }
            }
        }
    }
    if (options.useStockStack) {
        // Moves on only after the whole line, so all cards of one stock line share a group and the
        // next line fills the one after it.
        ++stockCount;
    }
    // Only a row dealt by the player is recorded. The cards have been relinked by now, so the
    // commands describe moves the view has already made, and they are joined in one row to be
    // executed together.
    if (options.addMoveCard && manager != nullptr && !ids.empty()) {
        auto row = std::make_shared<MoveBackRowCardCommands>(false, viewer);
        for (std::size_t k = 0; k < ids.size(); ++k) {
            if (auto command = manager->AddMoveCard(ids[k], destinations[k], parents[k])) {
                row->AddCommand(command);
            }
        }
        // The row's commands run now, when the first of its cards may have landed and turned up
        // already; their step that keeps the next stock card closed must leave those alone.
        committingRow = ids;
        manager->ExecuteRow(row);
        committingRow.clear();
    }
    if (options.sequence >= 0) {
        // Lets the next line of the opening deal through its wait. It comes after stockCount has
        // moved on, so that line finds the right stock group.
        ++dealLinesDone;
    }
    if (options.callback) {
        options.callback();
    }
    --dealsRunning;
    // Several lines can be under way at once; only the one that brings the count to zero unblocks
    // the table and asks for the checks.
    if (dealsRunning == 0) {
        OnDealFinished();
    }
    co_await Platform::NextFrame();
}

void SolitaireStageViewHelperClass::OnDealFinished() {
    SetBlocked(false);
    if (hud != nullptr) {
        hud->HideTriggerLess();
    }
    TableChanged();
}

void SolitaireStageViewHelperClass::SetBlocked(bool blocked) {
    if (blocker != nullptr) {
        blocker->SetActive(blocked);
        if (blocked) {
            // Raised each time because SetTopLayerFor and added nodes change the order of
            // siblings, and the blocker has to lie over whatever shares its parent.
            blocker->SetAsLastSibling();
        }
    }
}

// Deals the same game again from startingCards. The cards are first unlinked from wherever they
// lie, then stacked in the starting order, and only then dealt; MoveToDeck builds on piles that
// MoveToHeap has emptied.
void SolitaireStageViewHelperClass::Reset(std::function<void()>) {
    StopAllRoutines();
    spiderCheck->Cancel();
    movementManager->ClearAllMoves();
    dealsRunning = 0;
    MoveToHeap();
    MoveToDeck();
    // A celebration switches the cards off, so they are switched on again before they are dealt.
    SetActiveCards(true);
    StartOpeningDeal();
}

void SolitaireStageViewHelperClass::ResetView() {
    StopDance();
    blinkCards.clear();
    for (CardItem* item : containerCardItems) {
        item->enableSelectedEffect(false);
        item->enableBlinkEffect(false);
    }
    if (hud != nullptr) {
        hud->SetSolutionLayout(false);
    }
    movementManager->ClearAllMoves();
    spiderCheck->Reset();
}

// Destroys the cards but keeps the piles, which are marked as roots. The first call only sets
// isStart; each later one also builds a new set of blank cards for the next Init.
void SolitaireStageViewHelperClass::RemoveCards() {
    StopDance();
    StopAllRoutines();
    spiderCheck->Cancel();
    movementManager->ClearAllMoves();
    movementManager->Follow(nullptr);
    dealsRunning = 0;
    SetBlocked(false);
    for (auto& [id, item] : cardsOnStage) {
        if (item->isRoot) {
            continue;
        }
        // The movement manager is told first, so it keeps no flight for a node about to be
        // destroyed.
        movementManager->Forget(item);
        item->SetParent(*graveyard, false);
        item->Destroy();
    }
    // The map and the pointers below name destroyed cards from here on, so they are emptied before
    // anything can look a card up.
    cardsOnStage.clear();
    blinkCards.clear();
    dragged = nullptr;
    clickedLast = nullptr;
    lastParent = nullptr;
    for (auto* base : piles->FindAllByType<CardItem>()) {
        if (base->isRoot) {
            base->childCardNull();
        }
    }
    if (isStart) {
        // CreateCard starts with UpdateViewSettings, which walks this list before it is cleared,
        // so destroyed items have to leave it beforehand.
        std::erase_if(containerCardItems, [](CardItem* item) { return item->IsDestroyed(); });
        CreateCard();
    }
    isStart = true;
}

// Takes every card out of its pile and parks it face down, far off to the side. Both ends of each
// link are cleared, since getChildestCard has to find the piles empty when they are filled again.
void SolitaireStageViewHelperClass::MoveToHeap() {
    for (CardItem* item : containerCardItems) {
        if (item->parentCard != nullptr && item->parentCard->_childCard == item) {
            item->parentCard->childCardNull();
        }
        item->SetParent(*bg, false);
        item->openCard(false);
        item->openOnArrival = false;
        item->VisibleCard(false);
        item->enableSelectedEffect(false);
        item->enableBlinkEffect(false);
        item->SetLocalPosition({10000, 0});
        item->parentCard = nullptr;
        item->_childCard = nullptr;
        item->slot = -1;
    }
    for (auto* base : piles->FindAllByType<CardItem>()) {
        if (base->isRoot) {
            base->childCardNull();
        }
    }
}

// Stacks the cards in the same reversed order as Init, so a repeated deal brings out the same
// cards in the same places.
void SolitaireStageViewHelperClass::MoveToDeck() {
    CardItem& hidden = *deckContainer->deckHiddenContainer;
    for (std::size_t j = startingCards.size(); j-- > 0;) {
        auto found = cardsOnStage.find(startingCards[j].id);
        if (found != cardsOnStage.end()) {
            MoveCard(*found->second, *hidden.getChildestCard(), false, {});
        }
    }
}

void SolitaireStageViewHelperClass::SetActiveCards(bool isActive) {
    for (CardItem* item : containerCardItems) {
        item->SetActive(isActive);
    }
}

void SolitaireStageViewHelperClass::UpdateViewSettings() {
    if (!ImageSettings::HasInstance()) {
        return;
    }
    const int background = GameSettings::Instance().visualPlayBackgroundSet;
    const Platform::Scene* scene = GetScene();
    const int w = scene != nullptr ? scene->Screen().width : 1920;
    const int h = scene != nullptr ? scene->Screen().height : 1080;
    bg->SetTexture(ImageSettings::Instance().Background(background, w, h));
    const auto& settings = GameSettings::Instance();
    // The flag is true when the face style differs from the one in use, and only then are the card
    // pictures renewed. Card backs are updated on every call.
    const bool newFaces =
        ImageSettings::Instance().SetFaceStyle({settings.isFourColourSet, settings.isLargeFacesSet});
    // New faces may need other spacing, so the steps are marked stale and worked out again in the
    // next Update. Before the first layout there are no steps to renew.
    if (newFaces && !steps.empty()) {
        stepsStale = true;
        layoutPending = true;
    }
    for (CardItem* item : containerCardItems) {
        item->UpdateCardBack();
        if (newFaces) {
            item->RefreshPictures();
        }
    }
}

void SolitaireStageViewHelperClass::ShowDance(std::function<void()> action) {
    if (!danceStarter.show) {
        // Without a celebration in the scene the game goes straight on.
        if (action) {
            action();
        }
        return;
    }
    StopDance();
    // The end can be reported both by a tap and by the celebration itself. The flag is shared by
    // all copies of the lambda, so whichever comes first runs the action and the other does
    // nothing.
    auto done = std::make_shared<bool>(false);
    auto finish = [this, done, action = std::move(action)] {
        if (*done) {
            return;
        }
        *done = true;
        isDancing = false;
        if (hud != nullptr) {
            hud->HideTriggerLess();
        }
        if (action) {
            action();
        }
    };
    isDancing = true;
    if (hud != nullptr) {
        hud->setTrigger(true, [this, finish] {
            if (danceStarter.hide) {
                danceStarter.hide();
            }
            finish();
        });
    }
    SetActiveCards(false);
    std::array<Platform::Node*, 8> holders{};
    for (std::size_t k = 0; k < holders.size(); ++k) {
        holders[k] = foundationStacks[k];
    }
    danceStarter.show(holders, finish);
}

// Breaks a celebration off without running the action that was to follow it. Does no harm when
// none is running, so ShowDance and the clean-up methods call it unasked.
void SolitaireStageViewHelperClass::StopDance() {
    // Cards still scattering after a tap go too: none is left flying over the next deal.
    if (danceStarter.stop) {
        danceStarter.stop();
    }
    if (isDancing) {
        if (hud != nullptr) {
            hud->HideTriggerLess();
        }
        // The table the player leaves to is shown as it was.
        SetActiveCards(true);
    }
    isDancing = false;
}

// --- moving

void SolitaireStageViewHelperClass::DealOneCard(CardItem* card, CardItem& cardTo, bool isFaceUp) {
    if (card == nullptr) {
        throw Platform::ContractError("Card from deck is null!");
    }
    if (card->parentCard != nullptr && card->parentCard->_childCard == card) {
        card->parentCard->childCardNull();
    }
    CardItem* flying = card;
    // The card is turned up by the landing callback, so it flies with its back showing and opens
    // in its new place.
    MoveCard(*card, cardTo, true, [flying, isFaceUp] {
        if (isFaceUp) {
            flying->openCardAnim(true);
        }
    });
    // Known at once, so the layout and the checks see the face the card is about to show.
    flying->openOnArrival = isFaceUp;
}

// Every change of pile goes through here. The links change at once even when the card flies, so
// code that asks for the top of a pile straight afterwards gets the new answer. Without animation
// the callback is not called.
void SolitaireStageViewHelperClass::MoveCard(CardItem& cardFrom, CardItem& cardTo, bool animation,
                                             std::function<void()> callback) {
    const bool effects = GameSettings::Instance().isEffectSet;
    // Worked out before attachCard, after which the card's root is already the foundation and the
    // move would no longer look like an arrival from elsewhere.
    const bool salute =
        effects && animation && !cardFrom.getRootCard()->isFoundation && cardTo.getRootCard()->isFoundation;
    attachCard(cardFrom, cardTo);
    // The moved card takes over the spacing of its new pile, so a card put on it next lies at the
    // same distance as the rest.
    cardFrom.childOffset(cardTo.childOffset());
    cardFrom.childOffsetOpened(cardTo.childOffsetOpened());
    if (!animation) {
        cardFrom.SetLocalPosition(GetOffset(cardTo));
        cardFrom.SetLifted(false);
        selectedEffectStack(&cardFrom, false);
        return;
    }
    cardFrom.SetLifted(true);
    SetTopLayerFor(cardFrom);
    Platform::Vec2 offset = GetOffset(cardTo);
    if (returnCard && !spiderCheck->completeRowCard) {
        offset = {0, 0};
    }
    if (spiderCheck->completeRowCard) {
        cardFrom.Hide = false;
    }
    if (spiderCheck->completeCard) {
        offset = {0, 0};
    }
    CardItem* card = &cardFrom;
    // The landing uses the offset found at the start. The column's spacing may have changed
    // meanwhile, and SpaceColumns passes over flying cards, so the landing asks for a new layout
    // to correct the place.
    movementManager->Move(cardFrom.Id, cardFrom, cardTo, offset, [this, card, offset, salute, callback] {
        card->SetLocalPosition(offset);
        card->SetLifted(false);
        if (salute) {
            card->showSalute();
        }
        selectedEffectStack(card, false);
        if (callback) {
            callback();
        }
        layoutPending = true;
    });
}

// Carries out a move asked for by a command. A card that goes from the stock to a column needs
// more than a move: it is turned up, loses its slot, and may use up its stock group.
void SolitaireStageViewHelperClass::MoveCardByCommand(CardItem& cardFrom, CardItem& cardTo, bool animation) {
    // Must be read before the move, which gives the card a different root.
    const int group = StockGroupOf(cardFrom);
    // A tap deals its row itself before the row's commands run, so its cards have already left the stock.
    if (group < 0 || ColumnOf(cardTo) < 0) {
        MoveCard(cardFrom, cardTo, animation, {});
        return;
    }
    cardFrom.slot = -1;
    if (animation) {
        DealOneCard(&cardFrom, cardTo, true);
    } else {
        MoveCard(cardFrom, cardTo, false, {});
        cardFrom.openCard(true);
    }
    // When the last card of the group in use has left, the group is put away, as a tap on the
    // stock does. With group 4 emptied this way, group 3 becomes the current one.
    if (group == currentStockIndex && !stockStacks[static_cast<std::size_t>(group)]->hasChildCard()) {
        UseCurrentStockGroup();
    }
}

void SolitaireStageViewHelperClass::attachCard(CardItem& card, CardItem& cardTo) {
    // The other overload clears the old parent's link and needs card.parentCard to name that
    // parent still, so it runs before the new links are written.
    attachCard(card, static_cast<Platform::Node&>(cardTo));
    SetTopLayerFor(cardTo);
    spiderCheck->unlockCard = true;
    cardTo._childCard = &card;
    card.parentCard = &cardTo;
    if (deckContainer != nullptr && deckContainer->deckOpenedContainer->hasChildCard()) {
        deckContainer->updateDeckOffsets(true);
    }
}

void SolitaireStageViewHelperClass::attachCard(CardItem& card, Platform::Node& t) {
    // The old parent may already have another child; its link is cleared only if it still points
    // to this card.
    if (card.parentCard != nullptr && card.parentCard->_childCard == &card) {
        card.parentCard->childCardNull();
    }
    card.SetParent(t, true);
}

// Raises the whole pile the card belongs to, not just the card, so its cards are drawn above the
// neighbouring piles.
void SolitaireStageViewHelperClass::SetTopLayerFor(CardItem& card) {
    card.getRootCard()->SetAsLastSibling();
}

// Tells where a card lies relative to the one below it. The first card covers its base exactly;
// after that, the face of the lower card decides. A stored face-up offset of -20 gives -30, which
// is why SpaceColumns adds 10 when it stores one.
Platform::Vec2 SolitaireStageViewHelperClass::GetOffset(const CardItem& cardTo) const {
    if (cardTo.isRoot) {
        return {0, 0};
    }
    if (FinalFace(cardTo)) {
        return cardTo.offsetForAllChildsOpened - Platform::Vec2{0, 10};
    }
    return cardTo.offsetForAllChilds;
}

void SolitaireStageViewHelperClass::setOffset(CardItem& cardFrom, Platform::Vec2 offset) {
    cardFrom.SetLocalPosition(offset);
}

void SolitaireStageViewHelperClass::updateOffset(CardItem& cardFrom, bool anim) {
    auto* parent = dynamic_cast<CardItem*>(cardFrom.Parent());
    // A card parked under the background has no card as its parent, so there is no place to work
    // out for it.
    if (parent == nullptr) {
        return;
    }
    if (anim) {
        movementManager->Move(cardFrom.Id, cardFrom, *parent, GetOffset(*parent), {});
    } else {
        cardFrom.SetLocalPosition(GetOffset(*parent));
    }
}

void SolitaireStageViewHelperClass::TurnCard(CardItem& card, bool visible) {
    if (!visible && std::find(committingRow.begin(), committingRow.end(), card.Id) != committingRow.end()) {
        // Dealt face up by this row already: the card is no longer the stock card kept closed.
        return;
    }
    card.openCard(visible);
}

// Finds cards and piles alike. An unknown id throws instead of returning null, so callers use the
// reference unchecked; those that are unsure ask hasCardById first.
CardItem& SolitaireStageViewHelperClass::getCardById(int id) const {
    auto found = cardsOnStage.find(id);
    if (found == cardsOnStage.end()) {
        throw Platform::ContractError("Can't find card with id " + std::to_string(id));
    }
    return *found->second;
}

// --- touch

bool SolitaireStageViewHelperClass::checkMoveCard(const CardItem& targetCard) const {
    const auto* solitaire = Engine();
    return solitaire == nullptr || !solitaire->IsMovableRun(targetCard.Id);
}

bool SolitaireStageViewHelperClass::isInputLocked() const {
    return manager != nullptr && manager->IsPlayingBack();
}

void SolitaireStageViewHelperClass::pressByCard(CardItem& targetCard) {
    if (checkMoveCard(targetCard) || isInputLocked()) {
        return;
    }
    if (manager != nullptr) {
        manager->OnClickAnywhere();
    }
    SetTopLayerFor(targetCard);
    if (targetCard.isOppened) {
        selectedEffectStack(&targetCard, true);
    }
}

void SolitaireStageViewHelperClass::clickByCard(CardItem& clicked) {
    if (checkMoveCard(clicked) || !clicked.isOppened || isInputLocked()) {
        return;
    }
    selectedEffectStack(&clicked, false);
    if (manager != nullptr) {
        // The parent's id tells the manager where the card lies now; -1 stands for no parent.
        manager->OnClickCard(clicked.Id, clicked.parentCard != nullptr ? clicked.parentCard->Id : -1);
    }
    spiderCheck->checkSpiderSolitaire(&clicked);
}

void SolitaireStageViewHelperClass::startDragCard(CardItem& clicked, Platform::Vec2 pointer) {
    if (checkMoveCard(clicked) || !clicked.isOppened || isInputLocked()) {
        return;
    }
    clicked.allowClick(false);
    // Kept for endDragCard, which reports to the manager where the card was taken from.
    lastParent = clicked.getParentCard();
    clickedLast = &clicked;
    dragged = &clicked;
    // The card keeps the place where the finger took it instead of jumping under the finger.
    grabOffset = pointer - clicked.WorldPosition();
    // The touch point starts on the card itself, so following it moves nothing until the finger
    // does. Taken at (110, 205) on a card at (100, 200), the offset is (10, 5), and a finger at
    // (150, 250) puts the point at (140, 245).
    touchPoint->SetWorldPosition(clicked.WorldPosition());
    movementManager->Follow(&clicked);
    clicked.SetLifted(true);
    if (hud != nullptr) {
        hud->setTrigger(false, {});
    }
}

void SolitaireStageViewHelperClass::dragCard(Platform::Vec2 position) {
    if (clickedLast == nullptr) {
        return;
    }
    touchPoint->SetWorldPosition(position - grabOffset);
}

void SolitaireStageViewHelperClass::endDragCard(CardItem& clicked) {
    // The end of a drag counts only for the card being dragged, so a release reported for another
    // card leaves the drag as it is.
    if (clickedLast == nullptr || dragged != &clicked || !clicked.isOppened) {
        return;
    }
    clicked.allowClick(true);
    if (hud != nullptr) {
        hud->HideTriggerLess();
    }
    movementManager->Follow(nullptr);
    dragged = nullptr;
    // Decided by where the finger let the card go: after a quick flick the card is still gliding after
    // the finger, far behind it.
    const auto nearest = getNearestCards(clicked, touchPoint->WorldPosition());
    // Set only while the manager handles the drop, with 0 for none. It is put back when the
    // manager throws as well, since otherwise the card would still count as just dropped.
    droppedCard = clicked.Id;
    if (manager != nullptr) {
        try {
            manager->OnDropCard(clicked.Id, lastParent != nullptr ? lastParent->Id : -1, nearest);
        } catch (...) {
            droppedCard = 0;
            throw;
        }
    }
    droppedCard = 0;
    spiderCheck->checkSpiderSolitaire(&clicked);
}

// Makes the same report as a finished drag, but with a single target chosen by the caller in place
// of the ranked list. Refused while a card is being dragged.
void SolitaireStageViewHelperClass::dropCardOn(CardItem& card, const CardItem& target) {
    if (checkMoveCard(card) || !card.isOppened || isInputLocked() || dragged != nullptr) {
        return;
    }
    if (manager != nullptr) {
        manager->OnClickAnywhere();
        const CardItem* from = card.getParentCard();
        manager->OnDropCard(card.Id, from != nullptr ? from->Id : -1, {target.Id});
    }
    spiderCheck->checkSpiderSolitaire(&card);
}

void SolitaireStageViewHelperClass::touchAnywhere() {
    if (manager != nullptr) {
        manager->OnClickAnywhere();
    }
}

// An empty column yields its base, so each of the ten entries can serve as a drop target.
std::array<CardItem*, 10> SolitaireStageViewHelperClass::getChildestCardsInStage() const {
    std::array<CardItem*, 10> tops{};
    for (std::size_t k = 0; k < tops.size(); ++k) {
        tops[k] = tableuStacks[k]->getChildestCard();
    }
    return tops;
}

// Finds the column from the root of the pile; -1 means the card lies in the stock, on a foundation
// or in the deck.
int SolitaireStageViewHelperClass::ColumnOf(const CardItem& card) const {
    const CardItem* root = const_cast<CardItem&>(card).getRootCard();
    for (std::size_t k = 0; k < tableuStacks.size(); ++k) {
        if (tableuStacks[k] == root) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

int SolitaireStageViewHelperClass::StockGroupOf(CardItem& card) const {
    const auto found = std::find(stockStacks.begin(), stockStacks.end(), card.getRootCard());
    return found == stockStacks.end() ? -1 : static_cast<int>(found - stockStacks.begin());
}

std::vector<int> SolitaireStageViewHelperClass::getNearestCards(CardItem& card) const {
    return getNearestCards(card, card.WorldPosition());
}

// Measures from the given point rather than from the card, because a dragged card can lag behind
// the finger. The card's own column is handed over too, so the ranking can tell it from the
// others.
std::vector<int> SolitaireStageViewHelperClass::getNearestCards(CardItem& card, Platform::Vec2 at) const {
    std::array<DropTarget, 10> tops;
    const auto items = getChildestCardsInStage();
    for (std::size_t k = 0; k < tops.size(); ++k) {
        tops[k] = {items[k]->Id, items[k]->WorldPosition()};
    }
    return RankDropTargets(tops, ColumnOf(card), at, maxRadiusToAttach);
}

// --- hints and effects

void SolitaireStageViewHelperClass::selectedEffectStack(CardItem* card, bool b) {
    if (card == nullptr) {
        throw Platform::ContractError("Can't highlight card is null!");
    }
    card->enableSelectedEffect(b);
    for (CardItem* above : card->getChildCardsList()) {
        above->enableSelectedEffect(b);
    }
}

void SolitaireStageViewHelperClass::blinkStack(CardItem* card, bool b) {
    if (card == nullptr) {
        throw Platform::ContractError("Can't blink card is null!");
    }
    std::vector<CardItem*> stack{card};
    const auto above = card->getChildCardsList();
    stack.insert(stack.end(), above.begin(), above.end());
    for (CardItem* item : stack) {
        // A dimmed card starts no blink; one put away while it blinked still stops.
        if (b && item->Hide) {
            continue;
        }
        item->enableBlinkEffect(b);
        if (b) {
            blinkCards.push_back(item->Id);
        }
    }
}

void SolitaireStageViewHelperClass::UnblinkAll() {
    // getCardById would throw for a card that has gone, so one lost id makes the whole list be
    // dropped before the loop.
    const bool lost =
        std::any_of(blinkCards.begin(), blinkCards.end(), [this](int id) { return !hasCardById(id); });
    if (lost) {
        blinkCards.clear();
        Platform::LogError("Detected null reference in blink cards. List forced cleared!");
    }
    const auto list = std::move(blinkCards);
    // A moved-from vector has no promised content, so it is emptied explicitly.
    blinkCards.clear();
    for (int id : list) {
        blinkStack(&getCardById(id), false);
    }
    blinkCards.clear();
}

// Only shows a move: the card flies to the target without being relinked, then jumps back to its
// place on its real parent. Clicks on it are off until then.
void SolitaireStageViewHelperClass::ShowMoveHint(CardItem& cardFrom, CardItem& cardTo) {
    cardFrom.allowClick(false);
    selectedEffectStack(&cardFrom, true);
    // The target's column first, so the hinted card flies above it and everything else.
    SetTopLayerFor(cardTo);
    SetTopLayerFor(cardFrom);
    CardItem* card = &cardFrom;
    movementManager->Move(cardFrom.Id, cardFrom, cardTo, GetOffset(cardTo), [this, card] {
        if (auto* parent = dynamic_cast<CardItem*>(card->Parent())) {
            card->SetLocalPosition(GetOffset(*parent));
        }
        selectedEffectStack(card, false);
        card->allowClick(true);
    });
}

void SolitaireStageViewHelperClass::ShakeCard(CardItem& card) {
    if (card.shaker == nullptr) {
        throw Platform::ContractError("Can't find shaker anim");
    }
    card.shaker->Shake();
}

void SolitaireStageViewHelperClass::CompleteCardSpider(CardItem& clicked, int best_place_id, int position,
                                                       const std::shared_ptr<MoveBackRowCardCommands>& row) {
    if (clicked.isOppened && manager != nullptr) {
        // Each call adds at most one command to the shared row, and the call with position 12 or
        // higher runs what has been gathered. Cards thus go to the foundation as one row, and an
        // empty row is not run.
        if (auto command = manager->CompleteCardSpider(
                clicked.Id, clicked.parentCard != nullptr ? clicked.parentCard->Id : -1, best_place_id)) {
            row->AddCommand(command);
        }
    }
    if (position > 11 && manager != nullptr && row->Count() > 0) {
        manager->ExecuteRow(row);
    }
}

// --- stock

void SolitaireStageViewHelperClass::DealCardOne(int slotCard) {
    if (isInputLocked()) {
        return;
    }
    DisableBlinkEffect();
    // Groups below the current one lie underneath and do not react. With group 2 current, taps on
    // 0 and 1 end here, while 3 and 4 go on to the test for cards left in the tapped group.
    if (currentStockIndex > slotCard || currentStockIndex < 0 || slotCard > 4) {
        return;
    }
    if (!stockStacks[static_cast<std::size_t>(slotCard)]->hasChildCard()) {
        return;
    }
    const auto* solitaire = Engine();
    // A row may not be dealt while any column is empty. This is tested on the view's own piles, so
    // it holds without an engine too; the player gets a notification instead of the deal.
    const bool columnEmpty = std::any_of(tableuStacks.begin(), tableuStacks.end(),
                                         [](const CardItem* base) { return !base->hasChildCard(); });
    if (columnEmpty || (solitaire != nullptr && !solitaire->CanDealRow())) {
        if (hud != nullptr) {
            hud->ShowNotification();
        }
        return;
    }
    // The row's cards still in the air (an undone row on its way back) land first: a flight asked for a
    // card already flying is ignored, so it would keep its old destination and never turn face up.
    for (CardItem* card : stockStacks[static_cast<std::size_t>(currentStockIndex)]->getChildCardsList()) {
        movementManager->Land(card->Id);
    }
    DealOptions options;
    // The source is stored as a pointer before UseCurrentStockGroup lowers the index, so the
    // routine keeps dealing from the tapped row's group.
    options.source = stockStacks[static_cast<std::size_t>(currentStockIndex)];
    options.addMoveCard = true;
    StartRoutine(DealCards(DealSchedule::Row("1"), options));
    UseCurrentStockGroup();
}

// Expects an index of 0 or more. Hides the area that takes the taps and makes the next lower group
// current; after group 0 the index is -1, which DealCardOne takes as an empty stock.
void SolitaireStageViewHelperClass::UseCurrentStockGroup() {
    stockContainers[static_cast<std::size_t>(currentStockIndex)]->Node::Hide();
    --currentStockIndex;
}

// The reverse of UseCurrentStockGroup, for a row that comes back. The index goes up first, because
// it then names the group to be shown; it stops at 4, the highest group.
void SolitaireStageViewHelperClass::UpStockDealCard() {
    currentStockIndex = std::min(currentStockIndex + 1, 4);
    stockContainers[static_cast<std::size_t>(currentStockIndex)]->Show();
}

void SolitaireStageViewHelperClass::OffAllCardInContainerCard() {
    for (CardItem* base : stockStacks) {
        for (CardItem* card : base->getChildCardsList()) {
            card->openCard(false);
        }
    }
}

bool SolitaireStageViewHelperClass::EmptySlot() const {
    return std::none_of(stockContainers.begin(), stockContainers.end(),
                        [](const CardItemsDeck* area) { return area->IsActive(); });
}

// Goes through all cards, not just those in blinkCards, so a blink started without being listed
// there ends too.
void SolitaireStageViewHelperClass::DisableBlinkEffect() {
    for (CardItem* item : containerCardItems) {
        item->enableBlinkEffect(false);
    }
    blinkCards.clear();
}

// --- layout

void SolitaireStageViewHelperClass::ApplyLayout(const SmartOrientation::StageLayoutInput& input, bool glide,
                                                bool crisp) {
    layoutInput = input;
    const auto& settings = GameSettings::Instance();
    layoutInput.faceStyle = {settings.isFourColourSet, settings.isLargeFacesSet};
    steps = SmartOrientation::ComputeStageLayouts(layoutInput);
    // Cleared before PlaceLayout, which may reach UpdateViewSettings; if that finds new faces it
    // marks the steps stale again, and the mark must survive.
    stepsStale = false;
    // The step now in use is passed along with the column loads, so the choice can take the
    // present layout into account.
    const int step = SmartOrientation::ChooseTableStep(steps, ColumnLoads(), layout.step);
    PlaceLayout(steps[static_cast<std::size_t>(step)], glide, crisp);
}

void SolitaireStageViewHelperClass::PlaceLayout(const SmartOrientation::StageLayout& next, bool glide,
                                                bool crisp) {
    // A glide under way ends where it was going before the next one starts from there. When the canvas
    // changed (a resize) the piles start from the same share of the new canvas, so none starts outside it.
    const Platform::Scene* scene = GetScene();
    const Platform::Vec2 canvas = scene != nullptr ? scene->CanvasSize() : Platform::Vec2{};
    Platform::Vec2 stretch{1, 1};
    if (placedCanvas.x > 0 && placedCanvas.y > 0 && canvas.x > 0 && canvas.y > 0) {
        // Growing from 1000 to 1500 units in width gives a factor of 1.5, so a pile at x 200
        // starts its glide from 300. On the first layout no canvas is known and the factor stays
        // 1.
        stretch = {canvas.x / placedCanvas.x, canvas.y / placedCanvas.y};
    }
    placedCanvas = canvas;
    std::vector<std::pair<Platform::Node*, Platform::Vec2>> starts;
    const auto remember = [&](Platform::Node& node) {
        if (glide) {
            const Platform::Vec2 at = node.WorldPosition();
            starts.emplace_back(&node, Platform::Vec2{at.x * stretch.x, at.y * stretch.y});
        }
    };
    for (CardItem* base : tableuStacks) {
        remember(*base);
    }
    for (CardItem* base : foundationStacks) {
        remember(*base);
    }
    for (std::size_t k = 0; k < stockStacks.size(); ++k) {
        remember(*stockStacks[k]);
        remember(*stockContainers[k]);
    }
    remember(*deckContainer->deckHiddenContainer);
    remember(*deckContainer->deckOpenedContainer);
    // Old glides are dropped only after the present positions have been noted; left in place, they
    // would go on pulling the piles to the old layout.
    glides.clear();
    layout = next;
    const float pixelsPerUnit = scene != nullptr ? scene->CanvasScale() : 1.0f;
    if (crisp && ImageSettings::HasInstance()) {
        // The picture size has to be known before the pictures are refreshed below. It is counted
        // in screen pixels: 120 units at a canvas scale of 1.5 make 180.
        ImageSettings::Instance().SetCardPixelSize(
            static_cast<int>(std::lround(layout.cardSize.x * pixelsPerUnit)),
            static_cast<int>(std::lround(layout.cardSize.y * pixelsPerUnit)));
    }
    const auto place = [this, crisp](CardItem& base, Platform::Vec2 at) {
        base.ApplySize(layout.cardSize);
        base.SetWorldPosition(at);
        if (crisp) {
            base.RefreshPictures();
        }
    };
    for (std::size_t k = 0; k < tableuStacks.size(); ++k) {
        place(*tableuStacks[k], layout.tableau[k]);
    }
    for (std::size_t k = 0; k < foundationStacks.size(); ++k) {
        place(*foundationStacks[k], layout.foundations[k]);
    }
    for (int k = 0; k < 5; ++k) {
        place(*stockStacks[static_cast<std::size_t>(k)], layout.StockGroup(k));
        stockContainers[static_cast<std::size_t>(k)]->SetSizeDelta(layout.cardSize);
        stockContainers[static_cast<std::size_t>(k)]->SetWorldPosition(layout.StockGroup(k));
    }
    place(*deckContainer->deckHiddenContainer, layout.StockGroup(4));
    place(*deckContainer->deckOpenedContainer, layout.StockGroup(4));
    deckContainer->SetSizeDelta(layout.cardSize);
    originCard->ApplySize(layout.cardSize);
    for (CardItem* item : containerCardItems) {
        item->ApplySize(layout.cardSize);
        if (crisp) {
            item->RefreshPictures();
        }
    }
    maxRadiusToAttach = 1.5f * Platform::Distance(layout.tableau[0], layout.tableau[1]);
    if (crisp) {
        UpdateViewSettings();
    }
    SpaceColumns();
    // Everything has been placed at its final position by now, so the target is simply read back.
    // The pile then returns to its start and glides from there, while a shift of half a unit or
    // less is made at once.
    for (const auto& [node, from] : starts) {
        const Platform::Vec2 to = node->WorldPosition();
        if (Platform::Distance(from, to) > 0.5f) {
            glides.push_back({node, from, to});
            node->SetWorldPosition(from);
        }
    }
}

std::array<SmartOrientation::ColumnLoad, 10> SolitaireStageViewHelperClass::ColumnLoads() const {
    std::array<SmartOrientation::ColumnLoad, 10> loads{};
    for (std::size_t column = 0; column < tableuStacks.size(); ++column) {
        if (tableuStacks[column] == nullptr) {
            continue;
        }
        const auto chain = tableuStacks[column]->getChildCardsList();
        // The last card is left out because nothing lies on it and it takes no spacing. Four
        // closed cards with one open card on top count as four face down and none face up.
        for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
            FinalFace(*chain[k]) ? ++loads[column].faceUp : ++loads[column].faceDown;
        }
    }
    return loads;
}

void SolitaireStageViewHelperClass::StepGlides(float dt) {
    for (Glide& g : glides) {
        // Capped at exactly 1, where the easing also gives 1, so the pile ends on its target
        // without overshooting after a long frame. A quarter of the time gives about 0.16 of the
        // way, and half gives 0.5.
        g.t = std::min(1.0f, g.t + dt / GLIDE_SECONDS);
        // Eased in and out, so the piles start and land softly.
        const float k = g.t * g.t * (3 - 2 * g.t);
        g.node->SetWorldPosition(g.from + (g.to - g.from) * k);
    }
    std::erase_if(glides, [](const Glide& g) { return g.t >= 1.0f; });
}

void SolitaireStageViewHelperClass::Update(float dt) {
    if (!glides.empty()) {
        StepGlides(dt);
    }
    if (layoutPending) {
        RelayoutColumns();
    }
}

void SolitaireStageViewHelperClass::RelayoutColumns() {
    // Cleared first, since the layout calls below can ask for another pass, and that request must
    // not be wiped out afterwards.
    layoutPending = false;
    if (steps.empty()) {
        SpaceColumns();
        return;
    }
    if (stepsStale) {
        // The faces changed: their index decides how closely face-up cards may lie.
        ApplyLayout(layoutInput, true, true);
        return;
    }
    const int step = SmartOrientation::ChooseTableStep(steps, ColumnLoads(), layout.step);
    // A different step means a new layout for the whole table and a glide to it; with the same
    // step only the distances within the piles are set anew.
    if (step != layout.step) {
        PlaceLayout(steps[static_cast<std::size_t>(step)], true, true);
        return;
    }
    SpaceColumns();
}

void SolitaireStageViewHelperClass::SpaceColumns() {
    std::vector<const Platform::Node*> flying;
    for (const auto& flight : movementManager->cardsOnMoving) {
        flying.push_back(flight.target);
    }
    // Sorted because binary_search needs it; the search is made for each card placed.
    std::sort(flying.begin(), flying.end());
    const auto place = [this, &flying](CardItem& card) {
        // Cards that are dragged, flying or shaking are being moved by something else, and setting
        // their position here would make them jump. Their offsets are still updated, so the cards
        // lying on them are spaced correctly.
        if (&card == dragged || std::binary_search(flying.begin(), flying.end(), &card) ||
            (card.shaker != nullptr && card.shaker->IsShaking())) {
            return;
        }
        if (auto* parent = dynamic_cast<CardItem*>(card.Parent())) {
            card.SetLocalPosition(GetOffset(*parent));
        }
    };
    const auto loads = ColumnLoads();
    for (std::size_t column = 0; column < tableuStacks.size(); ++column) {
        CardItem* base = tableuStacks[column];
        const auto chain = base->getChildCardsList();
        // Where the column rests, also while it glides there.
        const auto spacing = SmartOrientation::FitColumn(layout, static_cast<int>(column), loads[column]).spacing;
        for (CardItem* card : chain) {
            // Offsets are stored on the lower card, and GetOffset reads them from the parent, so a
            // card must have its spacing before the one above it is placed.
            card->childOffset({0, -spacing.faceDown});
            // GetOffset lowers the face-up offset by 10 units.
            card->childOffsetOpened({0, -spacing.faceUp + 10});
            place(*card);
        }
    }
    for (CardItem* base : stockStacks) {
        for (CardItem* card : base->getChildCardsList()) {
            card->childOffset({0, 0});
            card->childOffsetOpened({0, 10});
            // Ten cards lie exactly on each other: one shadow for the group, not ten darkening each other.
            card->shadowImage->SetActive(!card->hasChildCard());
            place(*card);
        }
    }
    for (CardItem* base : tableuStacks) {
        for (CardItem* card : base->getChildCardsList()) {
            // Cards dealt from the stock may have had their shadow switched off there, so it is
            // switched on again once they lie in a column.
            card->shadowImage->SetActive(true);
        }
    }
    for (CardItem* base : {deckContainer->deckHiddenContainer}) {
        for (CardItem* card : base->getChildCardsList()) {
            card->childOffset({0, 0});
            card->childOffsetOpened({0, 10});
            place(*card);
        }
    }
}

// --- checks

void SolitaireStageViewHelperClass::TableChanged() {
    if (checksPending) {
        return;
    }
    checksPending = true;
    StartRoutine(EndOfFrameChecks());
}

Platform::Routine SolitaireStageViewHelperClass::EndOfFrameChecks() {
    co_await Platform::EndOfFrame();
    RunChecks();
}

void SolitaireStageViewHelperClass::RunChecks() {
    checksPending = false;
    // A half-dealt table is not judged; the last line of the deal calls TableChanged again through
    // OnDealFinished.
    if (IsDealing()) {
        return;
    }
    RelayoutColumns();
    spiderCheck->RefreshDimming();
    // A pending skip is used up by this question, so it holds back the search for complete runs
    // once and not the next time.
    if (!spiderCheck->ConsumeSkip()) {
        spiderCheck->CompleteSpider();
    }
    if (!consistencyCheck || Engine() == nullptr) {
        return;
    }
    ++checkCount;
    // Compares links and final faces, not positions on the screen, so cards still in flight do not
    // count as differences.
    lastMismatches = CompareWithEngine();
    if (!lastMismatches.empty()) {
        ++mismatchCount;
        Platform::LogError("view and engine disagree on " + std::to_string(lastMismatches.size()) + " cards");
        for (const auto& line : lastMismatches) {
            Platform::LogError(line);
        }
    }
}

// Lists columns, stock and foundations in the form CompareWithEngine needs. Cards still waiting on
// the hidden deck are not included.
std::vector<CardPlace> SolitaireStageViewHelperClass::GetAllCards() const {
    std::vector<CardPlace> places;
    const auto add = [&places](const CardItem& card, int pile, int index) {
        places.push_back({card.Id, pile, index, FinalFace(card),
                          SolitaireEngine::Solitaire::DebugRank(card.Rank),
                          SolitaireEngine::Solitaire::DebugSuit(card.Suit)});
    };
    const auto chain = [&add](const CardItem* base) {
        int index = 0;
        for (const CardItem* card : base->getChildCardsList()) {
            add(*card, base->Id, index++);
        }
    };
    for (const CardItem* base : tableuStacks) {
        chain(base);
    }
    for (const CardItem* base : stockStacks) {
        chain(base);
    }
    for (const CardItem* base : foundationStacks) {
        // A foundation holds its cards side by side, King drawn last; counted King first.
        std::vector<const CardItem*> cards;
        for (const auto& child : base->Children()) {
            // The base has other children besides cards, such as its shadow image, and the cast
            // leaves those out.
            if (const auto* card = dynamic_cast<const CardItem*>(child.get())) {
                cards.push_back(card);
            }
        }
        for (std::size_t k = 0; k < cards.size(); ++k) {
            // The index runs against the order of drawing: with 13 cards the first child gets 12
            // and the last gets 0.
            add(*cards[k], base->Id, static_cast<int>(cards.size() - 1 - k));
        }
    }
    return places;
}

std::vector<std::string> SolitaireStageViewHelperClass::CompareWithEngine() const {
    const auto* solitaire = Engine();
    if (solitaire == nullptr) {
        return {};
    }
    std::vector<CardPlace> engineCards;
    for (const auto& card : solitaire->GetAllCards()) {
        // The engine names a zone and an index within it, while the view knows piles by id. The
        // pivot tables translate one into the other, so they must agree with the ids Init gave to
        // the bases.
        int pile = 0;
        switch (card.zone) {
        case SolitaireEngine::DebugCard::Zone::Tableu:
            pile = SolitaireEngine::Data::COMMUNITY_PIVOTS[static_cast<std::size_t>(card.zoneIndex)];
            break;
        case SolitaireEngine::DebugCard::Zone::Foundation:
            pile = SolitaireEngine::Data::THRON_PIVOTS[static_cast<std::size_t>(card.zoneIndex)];
            break;
        case SolitaireEngine::DebugCard::Zone::Deck:
            pile = SolitaireEngine::Data::STOCK_PIVOTS[static_cast<std::size_t>(card.zoneIndex)];
            break;
        }
        engineCards.push_back({card.id, pile, card.cardIndexInStack, card.isOpen, card.rank, card.suit});
    }
    return CompareCardPlaces(GetAllCards(), std::move(engineCards));
}
