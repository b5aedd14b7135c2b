/*
 * Plays on a complete table through the pointer, the keyboard and the command adapter, and checks
 * after each action that the engine and the view tell the same story. An input starts flights,
 * Settle lets them finish, and only then are positions and parents compared, except where a test
 * looks at the flight itself. The engine side is read through its columns and parent ids, the view
 * side through root cards, positions and MismatchCount. Values that an action will change, such as
 * home positions and sound counts, are taken before it.
 */
#include "view/orientation/DeviceOrientationHandler.h"
#include "engine/solver/Solver.h"
#include "platform/ContractError.h"
#include "view/fixture/TableFixture.h"
#include "view/layout/StageLayout.h"
#include "platform/FocusFrame.h"
#include "platform/PointerEvent.h"
#include "view/card/ImageSettings.h"
#include "view/stock/CardItemsDeck.h"

#include <SDL.h>
#include <cmath>

#include <gmock/gmock.h>

using ViewTest::Table;

namespace {

// The column by the engine's account, or -1 when the card is not in one, for instance in the stock
// or on a foundation.
int ColumnOfCard(const SolitaireEngine::Solitaire& engine, int id) {
    const auto found = engine.GetData().IdAnalizator(id);
    return found.isInCommunity ? found.conteinerIndex : -1;
}

// The view's side of the same question: the Id of the base the card hangs from, to be compared
// with the Id of a tableau stack.
int RootId(CardItem& card) {
    return card.getRootCard()->Id;
}

// A top card and a target column such that neither the target nor its neighbours may take the card, so
// a drop onto the target has no legal candidate at all.
std::optional<ViewTest::LegalMove> FindRefusedDrop(const SolitaireEngine::Solitaire& engine) {
    const auto& columns = engine.GetData().Holder();
    for (int from = 0; from < 10; ++from) {
        // Top is read without asking whether the column has cards, so this is for a table without
        // empty columns, such as a fresh deal.
        const int id = columns[from].Top().id;
        for (int to = 0; to < 10; ++to) {
            bool anyLegal = false;
            // The target and its neighbours, cut off at the table's edges: 5 to 7 for column 6,
            // but 0 to 1 for column 0.
            for (int near = std::max(0, to - 1); near <= std::min(9, to + 1); ++near) {
                anyLegal = anyLegal || (near != from && engine.CanAttach(id, columns[near].Top().id));
            }
            // A distance of two or more also keeps the card's own column out of the neighbours, so
            // that returning home is not a candidate near the drop.
            if (to != from && std::abs(to - from) > 1 && !anyLegal) {
                return ViewTest::LegalMove{id, columns[to].Top().id};
            }
        }
    }
    return std::nullopt;
}

} // namespace

TEST(TableDrag, AMovableRunDroppedOnALegalColumnMovesAsOneUndoStep) {
    Table t;
    t.NewGame();
    const auto move = ViewTest::FindMove(t.Engine());
    ASSERT_TRUE(move.has_value());
    // Both columns are looked up before the drag, since the engine gives the new one afterwards.
    const int from = ColumnOfCard(t.Engine(), move->id);
    const int to = ColumnOfCard(t.Engine(), move->target);

    t.DragCardOnto(move->id, move->target);
    t.Settle();
    EXPECT_EQ(ColumnOfCard(t.Engine(), move->id), to);
    EXPECT_EQ(t.Card(move->id).parentCard->Id, move->target);
    EXPECT_NEAR(t.Card(move->id).WorldPosition().x, t.Card(move->target).WorldPosition().x, 0.5);
    // The card it uncovered turned face up.
    EXPECT_TRUE(t.View().GetTableuStacks()[from]->getChildestCard()->isOppened);

    t.manager->OnUndoPressed();
    t.Settle();
    EXPECT_EQ(ColumnOfCard(t.Engine(), move->id), from);
    EXPECT_EQ(RootId(t.Card(move->id)), t.View().GetTableuStacks()[from]->Id);
    // One undo took back the move together with the flip of the uncovered card, and nothing is
    // left to undo. Were the flip a command of its own, one would remain here.
    EXPECT_FALSE(t.manager->GetExecutor().HasCommands());
    EXPECT_EQ(t.View().MismatchCount(), 0);
}

TEST(TableDrag, AQuickFlickIsDecidedByWhereTheCardIsReleasedNotWhereItHasGlidedTo) {
    Table t;
    t.NewGame();
    // The legal move across the most columns, so the flick covers a long way.
    const auto& columns = t.Engine().GetData().Holder();
    std::optional<ViewTest::LegalMove> move;
    int longest = 0;
    for (int from = 0; from < 10; ++from) {
        for (int to = 0; to < 10; ++to) {
            // Strictly greater, so the first of several equally long moves is kept and a column is
            // never paired with itself.
            if (std::abs(to - from) > longest &&
                t.Engine().CanAttach(columns[from].Top().id, columns[to].Top().id)) {
                longest = std::abs(to - from);
                move = ViewTest::LegalMove{columns[from].Top().id, columns[to].Top().id};
            }
        }
    }
    ASSERT_TRUE(move.has_value());
    ASSERT_GE(longest, 2);
    CardItem& card = t.Card(move->id);
    // Both points are read while the table is at rest; the card's own position changes as soon as
    // the drag begins.
    const Platform::Vec2 grab = card.WorldPosition();
    const Platform::Vec2 release = t.Card(move->target).WorldPosition();
    // Six frames from press to release, no pause over the target.
    t.app.Drag(grab, release, 0.1);
    t.Settle();
    // At 0.1 s the drag is six frames long, so the card may still trail the pointer at release.
    // Choosing the column from the card's position would pick one on the way.
    EXPECT_EQ(t.Card(move->id).parentCard->Id, move->target) << longest << " columns";
}

TEST(TableDrag, ADropWithNoLegalCandidateFliesBackWithTheErrorSound) {
    Table t;
    t.NewGame();
    const auto refused = FindRefusedDrop(t.Engine());
    ASSERT_TRUE(refused.has_value());
    CardItem& card = t.Card(refused->id);
    const Platform::Vec2 home = card.WorldPosition();
    const int parent = card.parentCard->Id;
    // The counter runs for the whole table, so the test compares with its value before the drop.
    const int errors = t.table->Sounds().PlayedCount(SoundKind::Error);

    t.DragCardOnto(refused->id, refused->target);
    // On the first frame after the release the card is on its way home, not back in place at once.
    t.app.Step();
    EXPECT_TRUE(t.View().Movement().IsFlying(refused->id));
    t.Settle();
    EXPECT_EQ(t.table->Sounds().PlayedCount(SoundKind::Error), errors + 1);
    EXPECT_EQ(card.parentCard->Id, parent);
    EXPECT_NEAR(card.WorldPosition().x, home.x, 0.5);
    EXPECT_NEAR(card.WorldPosition().y, home.y, 0.5);
    // A refused drop must leave no command behind, or the player's next undo would appear to do
    // nothing.
    EXPECT_FALSE(t.manager->GetExecutor().HasCommands());
}

TEST(TableDrag, ADropFarFromEveryColumnListsNoCandidate) {
    Table t;
    t.NewGame();
    CardItem& top = t.Card(t.ColumnIds(0).back());
    t.DragCardTo(top.Id, {1000, 1050});
    // Asked before Settle, while the card has not been brought home; from its own column the list
    // would say nothing about the drop point.
    const auto nearest = t.View().getNearestCards(top);
    EXPECT_TRUE(nearest.empty());
    t.Settle();
    EXPECT_EQ(top.getRootCard(), t.View().GetTableuStacks()[0]);
}

TEST(TableHint, TheHintedCardFliesAboveTheColumnItIsShownOnto) {
    Table t;
    t.NewGame();
    const auto move = ViewTest::FindMove(t.Engine());
    ASSERT_TRUE(move.has_value());
    // The hint chooses the card itself, which need not be the one FindMove returned. That is why
    // the loop below looks for whichever card is flying.
    t.manager->OnHintsPressed();
    t.app.Step(3);
    const auto& cards = t.View().CardItems();
    // Makes sure something is in the air; otherwise the loop would skip each card and pass without
    // checking anything.
    ASSERT_TRUE(std::any_of(cards.begin(), cards.end(),
                            [&](CardItem* c) { return t.View().Movement().IsFlying(c->Id); }));
    // Whichever card the hint shows, it is drawn after (above) every other column.
    for (CardItem* card : t.View().CardItems()) {
        if (!t.View().Movement().IsFlying(card->Id)) {
            continue;
        }
        // Drawing order is decided among the bases: later siblings are drawn on top. The flying
        // card is above the other columns only if the base it hangs from comes after theirs.
        const CardItem* flying = card->getRootCard();
        for (CardItem* base : t.View().GetTableuStacks()) {
            if (base != flying) {
                EXPECT_GT(flying->SiblingIndex(), base->SiblingIndex()) << "card " << card->Id;
            }
        }
    }
    t.Settle();
}

TEST(TableTap, ATapMovesTheCardToItsBetterPlace) {
    Table t;
    t.NewGame();
    const auto move = ViewTest::FindMove(t.Engine());
    ASSERT_TRUE(move.has_value());
    const int from = ColumnOfCard(t.Engine(), move->id);
    // The tap may prefer another column than move->target, so the test asks only that the card
    // left its column and that the view and the engine agree on the new one.
    t.TapCard(move->id);
    t.Settle();
    const int now = ColumnOfCard(t.Engine(), move->id);
    EXPECT_NE(now, from);
    EXPECT_EQ(RootId(t.Card(move->id)), t.View().GetTableuStacks()[now]->Id);
    EXPECT_EQ(t.View().MismatchCount(), 0);
}

TEST(TableTap, ADimmedCardIgnoresPressesAndDrags) {
    Table t;
    t.NewGame();
    t.TapStock();
    t.Settle();
    // After a row, most old tops are covered by a card that does not follow them in suit and rank.
    CardItem* dimmed = nullptr;
    for (CardItem* item : t.View().CardItems()) {
        // The root test leaves out the bases, which are CardItems as well, and the child test
        // leaves out cards that are the last of their pile.
        if (item->isOppened && item->Hide && item->getRootCard() != item && item->hasChildCard()) {
            dimmed = item;
            break;
        }
    }
    ASSERT_NE(dimmed, nullptr);
    EXPECT_FALSE(t.Engine().IsMovableRun(dimmed->Id));
    const Platform::Vec2 home = dimmed->WorldPosition();
    const int blockers = t.hud.partialBlockers;
    const int engineParent = t.Engine().GetParentID(dimmed->Id);

    // Press and release are sent apart, with a frame between them, so that a selection shown only
    // while the pointer is down would be seen.
    t.app.Press(t.GrabPoint(*dimmed));
    t.app.Step();
    EXPECT_FALSE(dimmed->IsSelected());
    t.app.Release(t.GrabPoint(*dimmed));
    t.DragCardTo(dimmed->Id, {960, 600});
    t.Settle();
    // Compared exactly: the card must not have moved at all, which a tolerance could hide.
    EXPECT_EQ(dimmed->WorldPosition(), home);
    EXPECT_EQ(t.hud.partialBlockers, blockers);
    EXPECT_EQ(t.Engine().GetParentID(dimmed->Id), engineParent);
}

TEST(TableStock, ATapDealsOneRowThatOneUndoTakesBack) {
    Table t;
    t.NewGame();
    // The engine's starting order holds 104 cards, and the last ten, 94 to 103, are the top stock
    // group.
    const auto& starting = t.Engine().GetStartingCards();
    std::vector<int> tops;
    for (int c = 0; c < 10; ++c) {
        tops.push_back(t.ColumnIds(c).back());
    }
    t.TapStock();
    t.Settle();
    EXPECT_EQ(t.View().CurrentStockIndex(), 3);
    EXPECT_FALSE(t.View().GetStockStacks()[4]->hasChildCard());
    for (int c = 0; c < 10; ++c) {
        CardItem& dealt = t.Card(t.ColumnIds(c).back());
        // The row is dealt from the end of the order: column 0 gets card 103 and column 9 gets
        // card 94.
        EXPECT_EQ(dealt.Id, starting[static_cast<std::size_t>(103 - c)].id) << c;
        EXPECT_TRUE(dealt.isOppened);
    }
    EXPECT_EQ(t.View().MismatchCount(), 0);

    t.manager->OnUndoPressed();
    t.Settle();
    // The stock index names the group to be dealt next, from 4 down to 0, so a deal takes it to 3
    // and the undo back to 4.
    EXPECT_EQ(t.View().CurrentStockIndex(), 4);
    const auto group = t.View().GetStockStacks()[4]->getChildCardsList();
    ASSERT_EQ(group.size(), 10u);
    for (std::size_t k = 0; k < group.size(); ++k) {
        EXPECT_FALSE(group[k]->isOppened);
        // Back in the stock the group has its starting order again, from 94 up, so the card from
        // column 9 lies first. In any other order the next deal would hand the columns different
        // cards.
        EXPECT_EQ(group[k]->Id, starting[94 + k].id);
    }
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(t.ColumnIds(c).back(), tops[static_cast<std::size_t>(c)]);
    }
    // A second undo has nothing to take back and does not raise the stock above its top.
    t.manager->OnUndoPressed();
    t.Settle();
    EXPECT_EQ(t.View().CurrentStockIndex(), 4);
    EXPECT_EQ(t.View().MismatchCount(), 0);
}

TEST(TableStock, ARowDealtAgainWhileItsUndoneCardsStillFlyHomeLandsFaceUpAndMatchesTheEngine) {
    Table t;
    t.NewGame();
    t.TapStock();
    t.Settle();
    t.manager->OnUndoPressed();
    // The row's cards are on their way back to the stock when the player taps it again.
    t.app.Step(7);
    // The test means something only if the second tap comes during the flights home, so it stops
    // here if they are already over.
    ASSERT_TRUE(t.View().Movement().isMoving());
    t.TapStock();
    t.Settle();
    EXPECT_EQ(t.View().CurrentStockIndex(), 3);
    for (int c = 0; c < 10; ++c) {
        // The undone flights were to end face down. If one of them still had its say after the new
        // deal, its card would lie closed on top of a column.
        EXPECT_TRUE(t.Card(t.ColumnIds(c).back()).isOppened) << c;
    }
    EXPECT_THAT(t.View().CompareWithEngine(), ::testing::IsEmpty());
    // Taking it back once more leaves every card of the row face down in the stock.
    t.manager->OnUndoPressed();
    t.Settle();
    for (CardItem* card : t.View().GetStockStacks()[4]->getChildCardsList()) {
        EXPECT_FALSE(card->FinalFace()) << card->Id;
    }
    EXPECT_THAT(t.View().CompareWithEngine(), ::testing::IsEmpty());
    EXPECT_EQ(t.View().MismatchCount(), 0);
}

TEST(TableStock, CardsOfARowThatLandBeforeTheRowIsCommittedStayFaceUp) {
    Table t;
    t.NewGame();
    t.TapStock();
    // The first cards of the row are in the air and land at once, as they do under an undo or over the
    // short distances of a small window, before the row's last card has left the stock.
    t.app.Step(3);
    ASSERT_TRUE(t.View().Movement().isMoving());
    // Lands the flights at once and runs their arrival callbacks, while the rest of the row still
    // has to set out during Settle.
    t.View().Movement().ClearAllMoves();
    t.Settle();
    for (int c = 0; c < 10; ++c) {
        EXPECT_TRUE(t.Card(t.ColumnIds(c).back()).isOppened) << c;
    }
    EXPECT_THAT(t.View().CompareWithEngine(), ::testing::IsEmpty());
    EXPECT_EQ(t.View().MismatchCount(), 0);
}

TEST(TableLayout, AResizeToPortraitLaysTheTableOutAgain) {
    Table t;
    t.NewGame();
    t.app.Resize(540, 960);
    // The window keeps its size for a second, then the piles glide to their places.
    t.app.StepSeconds(SmartOrientation::DeviceOrientationHandler::DELAY_IN_SECONDS + 0.5);
    t.Settle();
    const auto& view = t.View();
    // The canvas size is read after the resize because it changes with the window; the layout is
    // then computed independently of the view and compared with it.
    SmartOrientation::StageLayoutInput input{t.app.Scene().CanvasSize(), 540, 960, true, false, {}};
    const auto expected = SmartOrientation::ComputeStageLayout(input);
    EXPECT_EQ(view.CardSize(), expected.cardSize);
    for (int c = 0; c < 10; ++c) {
        EXPECT_NEAR(view.GetTableuStacks()[c]->WorldPosition().x, expected.tableau[c].x, 0.5);
        EXPECT_NEAR(view.GetTableuStacks()[c]->WorldPosition().y, expected.tableau[c].y, 0.5);
        EXPECT_EQ(t.Card(t.ColumnIds(c).back()).Size(), expected.cardSize);
    }
    // The stock fans sideways now, away from the right-hand edge.
    EXPECT_LT(view.GetStockStacks()[4]->WorldPosition().x, view.GetStockStacks()[0]->WorldPosition().x);
    EXPECT_EQ(view.GetStockStacks()[4]->WorldPosition().y, view.GetStockStacks()[0]->WorldPosition().y);
    // Every card lies inside the canvas, clear of the HUD bands.
    const auto canvas = t.app.Scene().CanvasSize();
    for (const CardItem* card : view.CardItems()) {
        const auto p = card->WorldPosition();
        EXPECT_GE(p.x - card->Size().x / 2, -0.5f);
        EXPECT_LE(p.x + card->Size().x / 2, canvas.x + 0.5f);
        // The canvas grows upwards, so the top band is taken off the canvas height and the bottom
        // band is a plain lower limit. Half a unit allows for rounding.
        EXPECT_LE(p.y + card->Size().y / 2, canvas.y - SmartOrientation::PORTRAIT_HUD_ROOM.top + 0.5f);
        EXPECT_GE(p.y - card->Size().y / 2, SmartOrientation::PORTRAIT_HUD_ROOM.bottom - 0.5f);
    }
}

TEST(TableLayout, EveryStepOfAResizeShowsTheNewSizeAtOnceAndThePicturesAreDrawnAgainOnceTheWindowSettles) {
    Table t;
    t.NewGame();
    auto& stage = t.table->Orientation();
    CardItem& column = *t.View().GetTableuStacks()[9];
    // The width in pixels at which the card pictures are drawn, as opposed to the size of the
    // cards on the canvas. It must stay the same through all the resizes below.
    const int pixelsBefore = ImageSettings::Instance().CardPixelWidth();
    // Dragged across the square and back and on again: portrait, landscape, portrait.
    for (auto [w, h] : {std::pair{700, 540}, std::pair{540, 700}, std::pair{800, 540}, std::pair{540, 800}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const Platform::Vec2 before = column.WorldPosition();
        t.app.Resize(w, h);
        t.app.Step();
        EXPECT_EQ(stage.IsVertical(), h > w);
        // The piles glide to their new places from the same share of the new canvas, inside it all the
        // way; the cards have their new size already.
        const auto canvas = t.app.Scene().CanvasSize();
        const auto& layout = t.View().Layout();
        EXPECT_TRUE(t.View().IsGliding());
        EXPECT_GT(Platform::Distance(column.WorldPosition(), before), 1.0f);
        // 20 frames, a third of a second, cover the way and not just its end, since a pile could
        // leave the canvas in between even if both ends lie inside.
        for (int frame = 0; frame < 20; ++frame) {
            EXPECT_LE(column.WorldPosition().x + layout.cardSize.x / 2, canvas.x + 0.5f) << frame;
            EXPECT_LE(column.WorldPosition().y + layout.cardSize.y / 2, canvas.y + 0.5f) << frame;
            t.app.Step();
        }
        EXPECT_EQ(t.Card(t.ColumnIds(9).back()).Size(), layout.cardSize);
        // Finishes the glide before the window has settled. The 21 frames above, the glide and
        // these 0.05 s must together stay below DELAY_IN_SECONDS, or the pictures would be redrawn
        // inside the loop and the next check would fail.
        t.app.StepSeconds(SolitaireStageViewHelperClass::GLIDE_SECONDS + 0.05);
        EXPECT_FALSE(t.View().IsGliding());
        EXPECT_NEAR(column.WorldPosition().x, layout.tableau[9].x, 0.01);
        EXPECT_NEAR(column.WorldPosition().y, layout.tableau[9].y, 0.01);
        EXPECT_EQ(ImageSettings::Instance().CardPixelWidth(), pixelsBefore) << "the pictures wait for the window to settle";
    }
    // Read after the loop, because the resizes themselves may lay the table out as well; what
    // counts from here on is the single layout once the window is still.
    const int layouts = stage.LayoutCount();
    t.app.StepSeconds(SmartOrientation::DeviceOrientationHandler::DELAY_IN_SECONDS + 0.2);
    EXPECT_EQ(stage.LayoutCount(), layouts + 1) << "one crisp layout once the window has kept its size";
    EXPECT_FALSE(t.View().IsGliding()) << "nothing moves: the table is where it already was";
    // Canvas units times the canvas scale give window pixels, so the pictures are as wide as the
    // cards appear on screen.
    EXPECT_EQ(ImageSettings::Instance().CardPixelWidth(),
              static_cast<int>(std::lround(t.View().CardSize().x * t.app.Scene().CanvasScale())));
    t.app.StepSeconds(2);
    // Two more quiet seconds bring no further layout: the settled one happens once and does not
    // repeat while the size stays the same.
    EXPECT_EQ(stage.LayoutCount(), layouts + 1);
    EXPECT_EQ(t.View().MismatchCount(), 0);
}

TEST(TableLayout, ASquarishLandscapeWindowLaysOutOnTheTabletCanvasWithEveryColumnInside) {
    Table t;
    t.NewGame();
    t.app.Resize(800, 640); // aspect 1.25
    t.app.StepSeconds(SmartOrientation::DeviceOrientationHandler::DELAY_IN_SECONDS + 0.6);
    t.Settle();
    const auto canvas = t.app.Scene().CanvasSize();
    // The canvas is 1500 high and as wide as the window's shape asks for: 1500 * 1.25 = 1875.
    EXPECT_NEAR(canvas.y, 1500, 0.5);
    EXPECT_NEAR(canvas.x, 1875, 0.5);
    for (const CardItem* base : t.View().GetTableuStacks()) {
        EXPECT_GE(base->WorldPosition().x - base->Size().x / 2, -0.5f);
        EXPECT_LE(base->WorldPosition().x + base->Size().x / 2, canvas.x + 0.5f);
    }
}

TEST(TableLayout, TheHandSettingMovesTheStockAndTheFoundationsToTheOtherSide) {
    Table t;
    t.NewGame();
    const float middle = t.app.Scene().CanvasSize().x / 2;
    ASSERT_GT(t.View().GetStockStacks()[0]->WorldPosition().x, middle);
    t.settings.isHandSet = true;
    // Writing the setting moves nothing by itself; Refresh makes the stage read it and lay the
    // table out on the other side.
    t.table->Orientation().Refresh();
    t.Settle();
    EXPECT_LT(t.View().GetStockStacks()[0]->WorldPosition().x, middle);
    EXPECT_GT(t.View().GetFoundationStacks()[0]->WorldPosition().x, middle);
    // The stock's cards went with their groups.
    const auto group = t.View().GetStockStacks()[4]->getChildCardsList();
    // Without this check an empty group would make back() invalid on the next line.
    ASSERT_FALSE(group.empty());
    EXPECT_NEAR(group.back()->WorldPosition().x, t.View().GetStockStacks()[4]->WorldPosition().x, 0.5);
}

TEST(TableCommands, UnknownIdsAndUnreadyPilesRaiseTheirErrorsAndMoveNothing) {
    Table t;
    t.NewGame();
    const auto before = t.View().GetAllCards();
    const int top = t.ColumnIds(0).back();
    // Passes only if f throws a ContractError with exactly this text. An exception of another type
    // is not caught here and ends the test as a failure.
    const auto raises = [](auto f, const std::string& message) {
        try {
            f();
            ADD_FAILURE() << "no error, expected " << message;
        } catch (const Platform::ContractError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    raises([&] { t.table->Adapter().MoveCard(top, 9999, true, false); }, "can't find card!");
    // An unknown card and an unknown target give the same message, so it does not tell which of
    // the two ids was wrong.
    raises([&] { t.table->Adapter().MoveCard(9999, top, true, false); }, "can't find card!");
    raises([&] { t.table->Adapter().TurnCard(9999, true); }, "can't find card!");
    raises([&] { t.View().getCardById(777); }, "Can't find card with id 777");
    // The main pile is empty once the table is dealt.
    raises([&] { t.View().Deck().ShiftDeck(true); }, "Can't shift deck forward. Deck is empty.");
    raises([&] { t.View().Deck().TurnDeck(true); }, "Can't turn deck. Decks aren't ready yet!");
    // Shaking an unknown id is no error: it is called without raises, and an exception would fail
    // the test.
    t.table->Adapter().ShakeCard(9999);
    t.Settle();
    // Compares the whole arrangement, so a command that failed halfway through would be noticed.
    EXPECT_EQ(t.View().GetAllCards(), before);
}

TEST(TableCommands, AHintFlightGoesToItsTargetAndComesBackWhileTheBlinkStopsOnUnblink) {
    Table t;
    t.NewGame();
    const auto move = ViewTest::FindMove(t.Engine());
    ASSERT_TRUE(move.has_value());
    CardItem& card = t.Card(move->id);
    const Platform::Vec2 home = card.WorldPosition();
    const auto before = t.View().GetAllCards();

    // The last argument makes this a hint: the card flies to the target and back, and neither the
    // view's arrangement nor the engine changes. The calls in the test above pass false there.
    t.table->Adapter().MoveCard(move->id, move->target, true, true);
    // Starts at the full distance and only ever shrinks, so it ends as the closest the card came
    // to its target.
    float nearest = Platform::Distance(home, t.Card(move->target).WorldPosition());
    // Stops when the flight is over, or after 60 frames, one second.
    for (int k = 0; k < 60 && t.View().Movement().isMoving(); ++k) {
        t.app.Step();
        nearest =
            std::min(nearest, Platform::Distance(card.WorldPosition(), t.Card(move->target).WorldPosition()));
    }
    t.Settle();
    // Closer than one card height means that the card really reached the target, as a card placed
    // on another lies a little below it.
    EXPECT_LT(nearest, card.Size().y);
    EXPECT_EQ(card.WorldPosition(), home);
    EXPECT_EQ(t.View().GetAllCards(), before);
    EXPECT_EQ(t.Engine().GetParentID(move->id), card.parentCard->Id);

    t.table->Adapter().BlinkCard(move->id);
    EXPECT_TRUE(card.IsBlinking());
    t.table->Adapter().UnblinkAll();
    EXPECT_FALSE(card.IsBlinking());
}

TEST(TableKeyboardFrames, TheFirstArrowMovesTheFocusAndAPickedRunKeepsItsFrameBesideTheFocus) {
    Table t;
    t.NewGame();
    TableKeyboard& keys = t.table->Keyboard();
    // Handle has to report the key as used. The frame after it gives the focus and pick frames
    // time to follow before they are examined.
    const auto press = [&](int key) {
        EXPECT_TRUE(keys.Handle(Platform::KeyEvent{key}));
        t.app.Step();
    };
    press(SDLK_RIGHT);
    EXPECT_EQ(keys.Column(), 1) << "the first arrow moves the focus as it shows it";
    EXPECT_TRUE(t.app.Get("FocusFrame").IsActiveInHierarchy());
    press(SDLK_RETURN);
    // Return picks up the run at the focus; PickedCard stays null until then.
    ASSERT_NE(keys.PickedCard(), nullptr);
    auto& focus = t.app.Get("FocusFrame");
    auto& pick = t.app.Get("PickFrame");
    ASSERT_TRUE(focus.IsActiveInHierarchy());
    ASSERT_TRUE(pick.IsActiveInHierarchy());
    // On the same run the pick frame lies just outside the focus frame, so neither hides the other.
    const auto f = Platform::FocusFrame::WorldBounds(focus);
    const auto p = Platform::FocusFrame::WorldBounds(pick);
    // More than one unit of margin on all four sides, so that both outlines can be told apart.
    EXPECT_LT(p.x, f.x - 1);
    EXPECT_GT(p.x + p.width, f.x + f.width + 1);
    EXPECT_LT(p.y, f.y - 1);
    EXPECT_GT(p.y + p.height, f.y + f.height + 1);
    // Moving on with a run picked shifts the focus alone. The pick frame stays on screen to show
    // which run will be moved.
    press(SDLK_RIGHT);
    EXPECT_EQ(keys.Column(), 2);
    EXPECT_TRUE(pick.IsActiveInHierarchy());
}

TEST(TableFoundation, ACompletedRunLiesInTheFoundationSlotAndAHintsBlinkOnItStops) {
    Table t(960, 540, 3);
    t.NewGame();
    // The solver works out the steps from the fresh deal, so they are valid only when played from
    // the start and in order.
    SolitaireEngine::Solver solver(t.Engine().GetData(), false, false);
    ASSERT_TRUE(solver.SolveAndBuild());
    bool blinked = false;
    for (const auto& step : solver.GetSolution()) {
        if (step.Action() == SolitaireEngine::Model::State::ShiftDeckOnece) {
            t.TapStock();
        } else {
            t.DragCardOnto(step.IdFrom(), step.IdTo());
        }
        // Asked before Settle, because a completed run leaves its column once things come to rest.
        // The result is negative when there is none.
        if (const int column = t.Engine().FindCompletedRun(); column >= 0) {
            // A hint's blink lands with the run on the foundation, before the run is put away there.
            const auto ids = t.ColumnIds(column);
            // The run is the last 13 cards of its column and begins with the king: in a column of
            // 15 that is index 2.
            CardItem& king = t.Card(ids[ids.size() - 13]);
            // Steps frame by frame to catch the short time in which the run hangs from the
            // foundation but is not yet dimmed. 120 frames are the limit, two seconds.
            for (int frame = 0; frame < 120 && !king.getRootCard()->isFoundation; ++frame) {
                t.app.Step();
            }
            ASSERT_TRUE(king.getRootCard()->isFoundation);
            // A dimmed card ignores a blink, so with Hide already set the test would not start the
            // blink it wants to see stopped.
            ASSERT_FALSE(king.Hide);
            t.table->Adapter().BlinkCard(king.Id);
            ASSERT_TRUE(king.IsBlinking());
            blinked = true;
        }
        t.Settle();
        if (blinked) {
            // The first completed run is enough, and the rest of the solution is left unplayed.
            break;
        }
    }
    ASSERT_TRUE(blinked);
    t.View().DisableBlinkEffect();
    t.table->Adapter().UnblinkAll();
    t.app.Step();
    const CardItem& slot = *t.View().GetFoundationStacks()[0];
    int onFoundation = 0;
    for (const CardItem* card : t.View().CardItems()) {
        // getRootCard is not a const method, hence the cast; the card is only read.
        if (const_cast<CardItem*>(card)->getRootCard()->isFoundation) {
            ++onFoundation;
            EXPECT_FALSE(card->IsBlinking()) << card->Id;
            EXPECT_FALSE(card->IsSelected()) << card->Id;
            EXPECT_NEAR(card->WorldPosition().x, slot.WorldPosition().x, 0.5) << card->Id;
            // The cards of a run lie exactly on one another in the slot, without the offset they
            // have in a column.
            EXPECT_NEAR(card->WorldPosition().y, slot.WorldPosition().y, 0.5) << card->Id;
        }
    }
    // Guards the checks in the loop, which would pass with no card on the foundation at all.
    EXPECT_EQ(onFoundation, 13);
    // Runs only when the variable names a folder, and checks nothing. The extra second lets
    // effects that are still running end before the picture is taken.
    if (const char* dir = std::getenv("QUILLMOOR_SHOTS")) {
        t.app.Step(60);
        t.app.Screenshot(std::string(dir) + "/foundation.png");
    }
}
