/*
 * Builds small node trees and checks where nodes land on the canvas, in which order they are kept
 * and found, and when they are updated and freed. A position comes from anchors, pivot and size
 * within the parent, then passes through the parent's scale and rotation to the world. Lifetime
 * depends on the scene: a node destroyed inside one stays until the next Step ends, while children
 * of a node outside any scene go at once. Exceptions and callbacks are tested against the same
 * rules of activity and removal.
 */
#include "platform/ContractError.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/TemplateLibrary.h"
#include "platform/Text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Scales and rotations leave small rounding errors in floats, so exact comparison would fail.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct Fixture : ::testing::Test {
    Scene scene{1920, 1080}; // canvas 1920 x 1080, one unit per pixel
};

} // namespace

TEST_F(Fixture, AnchorsAndPivotPlaceTheRectInItsParent) {
    auto& panel = scene.Root().Add<Node>("Panel");
    // With anchor and pivot both at {0, 0}, the anchored position is measured from the parent's
    // origin and equals the world position.
    panel.SetAnchor({0, 0});
    panel.SetPivot({0, 0});
    panel.SetSize({400, 200});
    panel.SetAnchoredPosition({100, 50});
    ExpectNear(panel.WorldPosition(), {100, 50});

    // Top-right corner anchor, centre pivot.
    auto& badge = panel.Add<Node>("Badge");
    badge.SetAnchor({1, 1});
    badge.SetSize({20, 20});
    badge.SetAnchoredPosition({-10, -10});
    // The corner lies at {500, 250}, and the offset of -10 each way gives {490, 240}. The local
    // position below is the same point less the panel's own {100, 50}.
    ExpectNear(badge.WorldPosition(), {100 + 400 - 10, 50 + 200 - 10});
    ExpectNear(badge.LocalPosition(), {390, 190});

    // Stretched anchors fill the parent, less the size delta.
    auto& fill = panel.Add<Node>("Fill");
    fill.SetAnchors({0, 0}, {1, 1});
    fill.SetSizeDelta({-40, -20});
    // Size is the parent's size plus the delta: 400 - 40 and 200 - 20. The position is the panel's
    // centre, 100 + 200 and 50 + 100.
    ExpectNear(fill.Size(), {360, 180});
    ExpectNear(fill.WorldPosition(), {300, 150});
}

TEST_F(Fixture, WorldPositionGoesThroughScaledAndRotatedParents) {
    auto& parent = scene.Root().Add<Node>("Parent");
    parent.SetAnchor({0, 0});
    parent.SetAnchoredPosition({500, 500});
    parent.SetScale(2);
    parent.SetRotation(90);
    auto& child = parent.Add<Node>("Child");
    child.SetLocalPosition({10, 0});
    // The offset {10, 0} is doubled to {20, 0}, turned by 90 degrees to {0, 20} and added to {500,
    // 500}.
    ExpectNear(child.WorldPosition(), {500, 520});

    child.SetWorldPosition({480, 500});
    // The way back: {-20, 0} from the parent, turned by -90 degrees to {0, 20} and halved.
    ExpectNear(child.LocalPosition(), {0, 10});
    ExpectNear(child.WorldToLocal(child.LocalToWorld({3, 4})), {3, 4});
}

TEST_F(Fixture, ReparentingKeepsWorldPlacementOrLocalOnRequest) {
    auto& a = scene.Root().Add<Node>("A");
    a.SetAnchor({0, 0});
    a.SetAnchoredPosition({100, 100});
    auto& b = scene.Root().Add<Node>("B");
    b.SetAnchor({0, 0});
    b.SetAnchoredPosition({700, 300});
    b.SetScale(0.5f);
    b.SetRotation(30);
    auto& card = a.Add<Node>("Card");
    card.SetLocalPosition({20, 30});

    // By default the world placement is kept, so the local values make up for the new parent: 1 /
    // 0.5 gives scale 2, and 0 - 30 gives rotation -30.
    card.SetParent(b);
    EXPECT_EQ(card.Parent(), &b);
    ExpectNear(card.WorldPosition(), {120, 130});
    EXPECT_NEAR(card.Scale().x, 2, 1e-4f);
    EXPECT_NEAR(card.Rotation(), -30, 1e-3f);

    // With false the local values stay as they are and the card moves in the world.
    card.SetParent(a, false);
    ExpectNear(card.WorldPosition(), a.LocalToWorld(card.LocalPosition()));
    // The card is a child of this node again, so the move would close a loop in the tree.
    EXPECT_THROW(a.SetParent(card), ContractError);
}

TEST_F(Fixture, SiblingOrderIsDrawingOrder) {
    Node& root = scene.Root();
    auto& first = root.Add<Node>("1");
    auto& second = root.Add<Node>("2");
    auto& third = root.Add<Node>("3");
    // The order becomes 2, 3, 1, and after third goes to the front it is 3, 2, 1.
    first.SetAsLastSibling();
    EXPECT_EQ(root.Child(2), &first);
    EXPECT_EQ(second.SiblingIndex(), 0);
    third.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &third);
    // An index past the end is clamped to the last place, 2 among three children.
    first.SetSiblingIndex(99);
    EXPECT_EQ(first.SiblingIndex(), 2);
}

TEST_F(Fixture, FindsByNameAndTypeDepthFirst) {
    auto& window = scene.Root().Add<Node>("Window");
    auto& body = window.Add<Node>("Body");
    auto& label = body.Add<Text>("Label", "hi");
    auto& icon = window.Add<Image>("Icon");
    EXPECT_EQ(scene.Root().Find("Label"), &label);
    EXPECT_EQ(scene.Root().Find("Nope"), nullptr);
    EXPECT_EQ(scene.Root().FindByType<Text>(), &label);
    EXPECT_EQ(window.FindAllByType<Image>(), std::vector<Image*>{&icon});
    // Body, Label and Icon: derived types count as Node, and the node searched from is left out.
    EXPECT_EQ(window.FindAllByType<Node>().size(), 3u);
}

TEST_F(Fixture, DestroyWaitsForTheEndOfTheFrame) {
    // Reports through pointers because the test reads the results after the node has been freed.
    struct Counter : Node {
        int* updates;
        bool* gone;
        Counter(int* u, bool* g) : Node("Counter"), updates(u), gone(g) {}
        ~Counter() override { *gone = true; }
        void Update(float) override { ++*updates; }
    };
    int updates = 0;
    bool gone = false;
    auto& parent = scene.Root().Add<Node>("Parent");
    auto& counter = parent.Add<Counter>(&updates, &gone);
    scene.Step(0.1);
    EXPECT_EQ(updates, 1);

    parent.Destroy();
    EXPECT_FALSE(gone);
    EXPECT_TRUE(parent.IsDestroyed());
    // The child itself was not destroyed; it counts as inactive because its parent is marked.
    EXPECT_FALSE(counter.IsActiveInHierarchy());
    scene.Step(0.1);
    EXPECT_TRUE(gone);
    // The Step that frees the subtree must not update it first.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(scene.Root().Find("Parent"), nullptr);
}

TEST(SceneGraph, ChildrenOfANodeOutsideASceneAreDestroyedAtOnce) {
    Node holder("Holder");
    // Several children, so that a loop that skips entries while removing them would leave some
    // behind.
    for (int i = 0; i < 5; ++i) {
        holder.Add<Node>("Child" + std::to_string(i));
    }
    holder.DestroyChildren();
    EXPECT_EQ(holder.ChildCount(), 0u);
}

TEST_F(Fixture, HiddenNodesGetNoUpdates) {
    struct Counter : Node {
        int count = 0;
        void Update(float) override { ++count; }
    };
    auto& parent = scene.Root().Add<Node>("Parent");
    auto& counter = parent.Add<Counter>();
    parent.Hide();
    scene.Step(0.1);
    EXPECT_EQ(counter.count, 0);
    // Hiding the parent leaves the child's own setting alone, so showing the parent is enough to
    // bring the updates back.
    EXPECT_TRUE(counter.IsActive());
    EXPECT_FALSE(counter.IsActiveInHierarchy());
    parent.Show();
    scene.Step(0.1);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(Fixture, AnUpdateThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Node {
        void Update(float) override { throw ContractError("can't find card!"); }
    };
    struct Counter : Node {
        int count = 0;
        void Update(float) override { ++count; }
    };
    scene.Root().Add<Thrower>().SetName("Bad");
    // Added after the throwing node, so an exception that ended the update pass there would leave
    // this count at 0.
    auto& after = scene.Root().Add<Counter>();
    LogCapture log;
    scene.Step(0.1);
    EXPECT_EQ(after.count, 1);
    EXPECT_TRUE(log.Contains("can't find card!"));
    EXPECT_TRUE(log.Contains("'Bad'"));
}

TEST(TemplateLibrary, BuildsAFreshNamedTreeEachTimeAndRefusesUnknownNames) {
    TemplateLibrary templates;
    templates.Register("Card", [] {
        // The template's name replaces the one given here, as the check on Name shows.
        auto card = std::make_unique<Image>("ignored");
        card->Add<Text>("Rank", "K");
        return card;
    });
    auto one = templates.Instantiate("Card");
    auto two = templates.Instantiate("Card");
    EXPECT_NE(one.get(), two.get());
    EXPECT_EQ(one->Name(), "Card");
    EXPECT_NE(one->Find("Rank"), nullptr);
    try {
        templates.Instantiate("Missing");
        FAIL() << "no error";
    } catch (const ContractError& e) {
        EXPECT_STREQ(e.what(), "Asset can't found");
    }
}

TEST_F(Fixture, ACallbackHandedOutWhileAliveIsSkippedOnceItsNodeOrAnAncestorGoes) {
    auto& window = scene.Root().Add<Node>("Window");
    auto& owner = window.Add<Node>("Owner");
    int calls = 0, fallbacks = 0;
    std::function<void(int)> callback = owner.WhileAlive([&](int n) { calls += n; });
    // The second function runs in place of the first once the node or an ancestor is marked or
    // freed.
    std::function<void()> button = owner.WhileAlive([&] { ++calls; }, [&] { ++fallbacks; });
    callback(2);
    EXPECT_EQ(calls, 2);
    // Marked for removal through its parent: no longer called, though not freed yet.
    window.Destroy();
    callback(5);
    button();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(fallbacks, 1);
    // Freed at the end of the frame: the callbacks outlive it safely.
    scene.Step(1.0 / 60);
    EXPECT_EQ(scene.Root().Find("Owner"), nullptr);
    // Had the wrapped function run, calls would have grown by 7.
    callback(7);
    button();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(fallbacks, 2);
}
