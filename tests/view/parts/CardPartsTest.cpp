// Card items, their effects and the flight animator on a bare scene, stepped by hand.
#include "platform/ContractError.h"
#include "platform/Scene.h"
#include "settings/records/GameSettings.h"
#include "settings/records/RecordSlot.h"
#include "view/card/CardItem.h"
#include "view/card/ImageSettings.h"
#include "view/motion/SmoothMovementManager.h"

#include <gtest/gtest.h>

namespace {

// Fixture with one column of three cards, built by hand on a bare scene so that no table or engine
// takes part. Ids run from 1 to 3 up the chain, and just the third card is face up. Tests that
// need a closed card therefore take cards[0], and those that need an open one take cards[2].
class CardParts : public ::testing::Test {
protected:
    CardParts() {
        images.SetCardPixelSize(100, 130);
        auto& table = scene.Root().Add<Platform::Node>("Table");
        base = &table.Add<CardItem>(true, false);
        base->initCard(-109, false, -1, -1);
        for (int k = 0; k < 3; ++k) {
            CardItem& card = scene.Root().Add<CardItem>();
            card.ApplySize({100, 130});
            card.initCard(k + 1, k == 2, 3, 10 - k);
            card.openCard(k == 2);
            cards.push_back(&card);
        }
        // Chain them: base <- 1 <- 2 <- 3, each a scene child of the one below.
        CardItem* below = base;
        // Two links join each pair and both have to agree: the scene parent, which positions are
        // relative to, and the _childCard/parentCard pointers between cards. The offset is set
        // after the parent, so it counts from the card below.
        for (CardItem* card : cards) {
            card->SetParent(*below, false);
            card->SetLocalPosition({0, -30});
            below->_childCard = card;
            card->parentCard = below;
            below = card;
        }
    }
    // Runs whole frames of dt seconds. The flip tests pass 0.05 so that a few steps land on known
    // points of the animation.
    void Step(int frames, float dt = 1.0f / 60) {
        for (int k = 0; k < frames; ++k) {
            scene.Step(dt);
        }
    }

    GameSettings settings;
    RecordSlot<GameSettings> slot{settings};
    ImageSettings images;
    // Declared after the settings and images, so it is destroyed before them and its nodes never
    // outlive what was set up first.
    Platform::Scene scene{1920, 1080};
    CardItem* base = nullptr;
    // Bottom to top, without the base. The nodes belong to the scene; these are plain pointers to
    // them.
    std::vector<CardItem*> cards;
};

} // namespace

// The ends of the chain are the edge cases: the last card is its own childest card, the base is
// its own root, and the child list leaves out the card it is asked of.
TEST_F(CardParts, ChainQueriesFollowLinksAndTheSceneGraph) {
    EXPECT_EQ(cards[2]->getChildestCard(), cards[2]);
    EXPECT_EQ(base->getChildestCard(), cards[2]);
    EXPECT_TRUE(cards[2]->getChildCardsList().empty());
    EXPECT_EQ(base->getChildCardsList(), cards);
    EXPECT_EQ(cards[1]->getRootCard(), base);
    EXPECT_EQ(base->getRootCard(), base);
    EXPECT_EQ(cards[2]->getParentCard(), cards[1]);
    EXPECT_EQ(cards[0]->Name(), "Card id: 1");
}

// VisibleCard(true) is the call that dims: it sets Hide, and a blink asked for while Hide is set
// is dropped rather than kept for later. After VisibleCard(false) it has to be asked for again.
TEST_F(CardParts, ADimmedCardIgnoresTheBlink) {
    cards[2]->VisibleCard(true);
    EXPECT_TRUE(cards[2]->Hide);
    cards[2]->enableBlinkEffect(true);
    EXPECT_FALSE(cards[2]->IsBlinking());
    cards[2]->VisibleCard(false);
    cards[2]->enableBlinkEffect(true);
    EXPECT_TRUE(cards[2]->IsBlinking());
    // A hinted card that is dimmed or put away meanwhile (a completed run) still stops: no tint stays.
    cards[2]->Hide = true;
    cards[2]->enableBlinkEffect(false);
    EXPECT_FALSE(cards[2]->IsBlinking());
}

TEST_F(CardParts, AFlipNarrowsTheBackThenWidensTheFaceAndEndsInAQuarterSecond) {
    CardItem& card = *cards[0];
    ASSERT_FALSE(card.isOppened);
    card.openCardAnim(true);
    Step(3, 0.05f); // 0.15 s: past the middle
    EXPECT_TRUE(card.turn);
    EXPECT_TRUE(card.isOppened);
    EXPECT_TRUE(card.faceImage->IsActive());
    EXPECT_FALSE(card.backImage->IsActive());
    EXPECT_LT(card.faceImage->Scale().x, 1.0f);
    Step(3, 0.05f); // 0.30 s: done
    EXPECT_FALSE(card.turn);
    EXPECT_EQ(card.faceImage->Scale().x, 1.0f);
    EXPECT_TRUE(card.isOppened);
}

TEST_F(CardParts, AFlipHalfwayStillShowsTheNarrowingBack) {
    CardItem& card = *cards[0];
    card.openCardAnim(true);
    Step(1, 0.05f);
    EXPECT_FALSE(card.isOppened);
    EXPECT_TRUE(card.backImage->IsActive());
    // Half of the quarter second is 0.125 s, so after 0.05 s the back has lost 0.05 / 0.125 = 0.4
    // of its width.
    EXPECT_NEAR(card.backImage->Scale().x, 0.6f, 1e-4);
}

// The second shake starts while the first has the card off its place. If it took that position as
// the rest position, the card would end up displaced, so the comparison at the end is exact,
// without a tolerance.
TEST_F(CardParts, RepeatedShakesNeverDriftTheCard) {
    CardItem& card = *cards[2];
    // The callback gets true while the shake runs and false when it ends, which is how the
    // selection tint goes away by itself.
    card.shaker->Bind(card, [&](bool on) { card.enableSelectedEffect(on); });
    const Platform::Vec2 rest = card.LocalPosition();
    card.shaker->Shake();
    Step(2);
    card.shaker->Shake();
    Step(2);
    EXPECT_TRUE(card.IsSelected());
    Step(20);
    EXPECT_FALSE(card.shaker->IsShaking());
    EXPECT_EQ(card.LocalPosition(), rest);
    EXPECT_FALSE(card.IsSelected());
}

TEST_F(CardParts, ASaluteSpreadsByTheHolderSizeAndHidesItself) {
    CardItem& card = *cards[2];
    card.ApplySize({200, 290});
    card.showSalute();
    EXPECT_FLOAT_EQ(card.salute->maxHorizontalOffset, 160);
    EXPECT_FLOAT_EQ(card.salute->maxVerticalOffset, 200);
    EXPECT_TRUE(card.salute->IsActive());
    // 21 frames are 0.35 s, by which time the salute has switched itself off.
    Step(21);
    EXPECT_FALSE(card.salute->IsActive());
    EXPECT_THROW(card.salute->Show(4), Platform::ContractError);
}

TEST_F(CardParts, ABaseHasNoBack) {
    EXPECT_THROW(base->UpdateCardBack(), Platform::ContractError);
}

// A flight is known by the card id. The second Move of id 1 is dropped whole, its callback
// included, so code that waits for that callback would wait forever.
TEST(SmoothMovementManager, ASecondMoveOfAFlyingCardIsIgnoredAndClearingLandsEveryFlight) {
    Platform::Scene scene(1920, 1080);
    auto& manager = scene.Root().Add<SmoothMovementManager>();
    manager.SetMovingSpeed(Speed::Move);
    auto& a = scene.Root().Add<Platform::Node>("a");
    auto& b = scene.Root().Add<Platform::Node>("b");
    auto& target = scene.Root().Add<Platform::Node>("target");
    target.SetWorldPosition({800, 500});
    std::vector<std::string> arrived;
    manager.Move(1, a, target, {}, [&] { arrived.push_back("first"); });
    manager.Move(1, a, target, {0, -100}, [&] { arrived.push_back("second"); });
    manager.Move(2, b, target, {}, [&] { arrived.push_back("b"); });
    EXPECT_EQ(manager.cardsOnMoving.size(), 2u);
    manager.ClearAllMoves();
    // Clearing runs the arrival callbacks before it returns, in the order the flights began.
    EXPECT_EQ(arrived, (std::vector<std::string>{"first", "b"}));
    EXPECT_FALSE(manager.isMoving());
}

TEST(SmoothMovementManager, AFlightLandsOnWhereItsDestinationHasMovedTo) {
    Platform::Scene scene(1920, 1080);
    auto& manager = scene.Root().Add<SmoothMovementManager>();
    manager.SetMovingSpeed(Speed::Move);
    auto& card = scene.Root().Add<Platform::Node>("card");
    auto& target = scene.Root().Add<Platform::Node>("target");
    target.SetWorldPosition({800, 500});
    bool landed = false;
    manager.Move(7, card, target, {0, -40}, [&] { landed = true; });
    for (int k = 0; k < 5; ++k) {
        scene.Step(1.0 / 60);
    }
    // Changed in mid-flight, after five frames. The offset is added to the target's position at
    // landing, so the card ends at 900 - 40 = 860 and not at the 460 it set out for.
    target.SetWorldPosition({300, 900});
    // The limit of 120 frames, two seconds, makes a flight that never lands fail the test instead
    // of hanging it.
    for (int k = 0; k < 120 && !landed; ++k) {
        scene.Step(1.0 / 60);
    }
    EXPECT_TRUE(landed);
    EXPECT_EQ(card.WorldPosition(), (Platform::Vec2{300, 860}));
}

TEST(ImageSettingsBackground, AWindowPastTheArtworksLargestSideGetsAPictureOfThatSideInItsShape) {
    ImageSettings images;
    struct Case {
        int w, h, expectW, expectH;
    };
    // The longer side is cut to 8192 and the other follows in proportion, rounded down: 600 * 8192
    // / 9000 = 546.1 gives 546, and 400 * 8192 / 20000 = 163.84 gives 163. A side of exactly 8192
    // is left alone, and a zero side becomes 1 so that there is still a picture.
    for (Case c : {Case{9000, 600, 8192, 546}, Case{400, 20000, 163, 8192}, Case{8192, 100, 8192, 100},
                   Case{0, 5, 1, 5}}) {
        auto picture = images.Background(0, c.w, c.h);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), c.expectW) << c.w << "x" << c.h;
        EXPECT_EQ(picture->Height(), c.expectH) << c.w << "x" << c.h;
    }
}
