/*
 * Builds the table view and the game controller in one headless scene and plays them through
 * pointer events. Gestures name cards by engine id, look up where the card is visible now and
 * press there, so they rely on a table at rest. Settle gives that rest by stepping frames until
 * the view stops moving. The controller gets its frame step from a ticker node in the scene, which
 * must be gone before the controller is.
 */
#include "view/table/TableFixture.h"

#include "view/stock/CardItemsDeck.h"

#include <algorithm>

namespace ViewTest {

Table::Table(int width, int height, std::uint32_t seed, bool leftHand) : app(width, height), random(seed) {
    settings.cardPlayInGame = CardPlayInGameType::One;
    settings.isHandSet = leftHand;
    SolitaireStageViewHelperClass::consistencyCheck = true;
    // The view comes first because the controller is built from its adapter and sounds.
    table = std::make_unique<TableView>(app.Root(), app.App().Audio(), platformRandom);
    manager =
        std::make_unique<StageManager>(StageServices{settings, stats, table->Adapter(), table->Adapter(), hud,
                                                     windows, flow, table->Sounds(), services, random});
    // Must be set before the controller starts, since the flow's new game and restart calls go
    // through this pointer.
    flow.manager = manager.get();
    // The engine is asked for on every call instead of being kept, so the view follows whatever
    // the controller holds at that moment.
    table->Connect(
        *manager, [this] { return static_cast<const SolitaireEngine::Solitaire*>(manager->GetSolitaire()); },
        &hud);
    app.Root().Add<ControllerTicker>(*manager);
    manager->Start();
}

// Members die in reverse order, the controller first and the app last. The ticker lives in the
// app's scene with a plain pointer to the controller, so it is destroyed and a frame is stepped
// while the controller still exists.
Table::~Table() {
    if (auto* ticker = app.Root().FindByType<ControllerTicker>()) {
        ticker->Destroy();
    }
    app.Step();
}

void Table::NewGame() {
    manager->OnNewGame();
    app.Step(2);
    Settle();
}

void Table::Settle(double maxSeconds) {
    int quiet = 0;
    // Counts 60 frames to a second, so the default 10 seconds allow 600 frames. Running out of
    // frames is not reported: the method just returns.
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int frame = 0; frame < limit && quiet < 4; ++frame) {
        app.Step();
        const auto& items = View().CardItems();
        const bool flipping =
            std::any_of(items.begin(), items.end(), [](const CardItem* c) { return c->turn; });
        const bool busy = View().Movement().isMoving() || View().IsDealing() ||
                          View().SpiderCheck().IsRemoving() || flipping;
        // One busy frame starts the count again; four quiet ones in a row are needed, which
        // bridges short gaps between two movements.
        quiet = busy ? 0 : quiet + 1;
    }
    // Checks that wait for the end of a frame and the controller's run check get their frame too.
    app.Step(2);
}

// Y grows upwards and a covering card lies lower, so the visible strip is the top part. For a card
// 100 high at y 50 with a child at y 20, the strip is 30 high and the point is 50 + 50 - 15 = 85.
// An uncovered card gives its centre.
Platform::Vec2 Table::GrabPoint(CardItem& card) {
    const Platform::Vec2 centre = card.WorldPosition();
    const float half = card.Size().y / 2;
    float visible = card.Size().y;
    if (CardItem* above = card.childCard()) {
        visible = std::min(visible, card.WorldPosition().y - above->WorldPosition().y);
    }
    return {centre.x, centre.y + half - visible / 2};
}

void Table::DragCardTo(int id, Platform::Vec2 to) {
    CardItem& card = Card(id);
    const Platform::Vec2 from = GrabPoint(card);
    const Platform::Vec2 grab = from - card.WorldPosition();
    // The card hangs from the grabbed point, not from its centre. Adding the same offset to the
    // goal brings the card's centre, not the pointer, to `to`.
    const Platform::Vec2 release = to + grab;
    app.Press(from);
    constexpr int steps = 12;
    for (int k = 1; k <= steps; ++k) {
        app.MoveTo(from + (release - from) * (static_cast<float>(k) / steps));
    }
    // Let the card catch up with the finger before letting go.
    app.Step(20);
    app.Release(release);
}

void Table::DragCardOnto(int id, int targetId) {
    DragCardTo(id, Card(targetId).WorldPosition());
}

void Table::TapCard(int id) {
    app.Click(GrabPoint(Card(id)));
}

void Table::TapStock() {
    const int group = View().CurrentStockIndex();
    // A negative index is no slot, so the tap goes to slot 0 then.
    app.ClickNode("Stock slot " + std::to_string(group < 0 ? 0 : group));
}

std::vector<int> Table::ColumnIds(int column) {
    std::vector<int> ids;
    for (CardItem* card : View().GetTableuStacks()[static_cast<std::size_t>(column)]->getChildCardsList()) {
        ids.push_back(card->Id);
    }
    return ids;
}

// Tries each column's top card on the top card of each other column and returns the first pair
// whose legality is the wanted one: with `wantIllegal` set, a pair the rules refuse. Empty columns
// are passed over as source and as goal, so an empty result does not mean that the game has no
// moves left.
std::optional<LegalMove> FindMove(const SolitaireEngine::Solitaire& engine, bool wantIllegal) {
    const auto& columns = engine.GetData().Holder();
    for (const auto& from : columns) {
        if (from.IsEmpty()) {
            continue;
        }
        const int id = from.Top().id;
        for (const auto& to : columns) {
            if (&to == &from || to.IsEmpty()) {
                continue;
            }
            const int target = to.Top().id;
            if (engine.CanAttach(id, target) != wantIllegal) {
                return LegalMove{id, target};
            }
        }
    }
    return std::nullopt;
}

} // namespace ViewTest
