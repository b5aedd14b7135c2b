/*
 * Checks how a Scene turns pointer positions into hits and handler calls. Recorder nodes write the
 * events they take into a shared list; a test presses, moves and releases through the scene and
 * then compares the list, so the order of events matters as well as their presence. The scene
 * keeps track of the pressed node for each pointer id, and later moves and the release go to that
 * node, wherever the pointer is by then.
 */
#include "platform/ContractError.h"
#include "platform/Image.h"
#include "platform/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Platform;
using ::testing::ElementsAre;

namespace {

// Records every pointer event it takes, as "name:kind".
struct Recorder : Image {
    // Not owned: the list has to outlive the events the node receives.
    std::vector<std::string>* log;
    bool takeDown = true;
    bool takeDrag = true;
    Recorder(std::string name, std::vector<std::string>* l) : Image(std::move(name)), log(l) {}
    // Returns true so that a handler can log an event and report it as taken in one expression; a
    // refused event is not logged.
    bool Note(const char* kind) {
        log->push_back(Name() + ":" + kind);
        return true;
    }
    bool OnPointerDown(const PointerEvent&) override { return takeDown && Note("down"); }
    bool OnPointerUp(const PointerEvent&) override { return Note("up"); }
    bool OnPointerClick(const PointerEvent&) override { return Note("click"); }
    bool OnBeginDrag(const PointerEvent&) override { return takeDrag && Note("begin"); }
    bool OnDrag(const PointerEvent&) override { return takeDrag && Note("drag"); }
    bool OnEndDrag(const PointerEvent&) override { return takeDrag && Note("end"); }
};

struct PointerInput : ::testing::Test {
    // At this size the scale is 1, so canvas units and window pixels have the same length.
    Scene scene{1920, 1080};
    std::vector<std::string> events;

    Recorder& Box(Node& parent, std::string name, Vec2 center, Vec2 size = {200, 200}) {
        auto& box = parent.Add<Recorder>(std::move(name), &events);
        box.SetAnchor({0, 0});
        box.SetAnchoredPosition(center);
        box.SetSize(size);
        return box;
    }
};

} // namespace

TEST_F(PointerInput, HitTestTakesTheTopmostVisibleNodeThatTakesHits) {
    auto& bottom = Box(scene.Root(), "Bottom", {500, 500});
    auto& top = Box(scene.Root(), "Top", {550, 500});
    // Bottom spans x 400 to 600 and Top 450 to 650: 560 lies in both, 420 only in Bottom.
    EXPECT_EQ(scene.HitTest({560, 500}), &top);
    EXPECT_EQ(scene.HitTest({420, 500}), &bottom);

    top.SetTakesHits(false);
    EXPECT_EQ(scene.HitTest({560, 500}), &bottom);
    top.SetTakesHits(true);

    top.Hide();
    EXPECT_EQ(scene.HitTest({560, 500}), &bottom);
    top.Show();

    // A child draws over its parent and is hit first; hiding the parent hides the child.
    auto& holder = scene.Root().Add<Node>("Holder");
    holder.SetAnchors({0, 0}, {1, 1});
    holder.SetSizeDelta({0, 0});
    auto& child = Box(holder, "Child", {500, 500}, {50, 50});
    EXPECT_EQ(scene.HitTest({500, 500}), &child);
    holder.Hide();
    EXPECT_EQ(scene.HitTest({500, 500}), &top);

    // Sibling order decides, not creation order.
    bottom.SetAsLastSibling();
    EXPECT_EQ(scene.HitTest({560, 500}), &bottom);
    EXPECT_EQ(scene.HitTest({1500, 900}), nullptr);
}

TEST_F(PointerInput, HitTestFollowsRotationAndScale) {
    auto& bar = Box(scene.Root(), "Bar", {500, 500}, {400, 40});
    EXPECT_NE(scene.HitTest({650, 500}), nullptr);
    // The turned bar spans x 480 to 520 and y 300 to 700. At half scale y shrinks to 400 to 600,
    // so 650 falls outside.
    bar.SetRotation(90);
    EXPECT_EQ(scene.HitTest({650, 500}), nullptr);
    EXPECT_EQ(scene.HitTest({500, 650}), &bar);
    bar.SetScale(0.5f);
    EXPECT_EQ(scene.HitTest({500, 650}), nullptr);
}

TEST_F(PointerInput, PressAndReleaseInPlaceIsAClick) {
    Box(scene.Root(), "Card", {500, 500});
    scene.PointerDown(0, {500, 500});
    scene.PointerMove(0, {503, 502}); // under the drag threshold
    scene.PointerUp(0, {503, 502});
    EXPECT_THAT(events, ElementsAre("Card:down", "Card:up", "Card:click"));
}

TEST_F(PointerInput, PressDragReleaseGoesToThePressedNodeEvenWhenItStopsTakingHits) {
    auto& card = Box(scene.Root(), "Card", {500, 500});
    Box(scene.Root(), "Other", {900, 500});
    scene.PointerDown(0, {500, 500});
    card.SetTakesHits(false); // as a lifted card does, so drop targets below stay reachable
    // This first move passes the threshold and so brings begin and drag together; the next brings
    // drag alone. After a drag the release gives up and end, but no click.
    scene.PointerMove(0, {600, 500});
    scene.PointerMove(0, {900, 500});
    scene.PointerUp(0, {900, 500});
    EXPECT_THAT(events,
                ElementsAre("Card:down", "Card:begin", "Card:drag", "Card:drag", "Card:up", "Card:end"));
}

TEST_F(PointerInput, ReleaseOverAnotherNodeIsNoClick) {
    Box(scene.Root(), "A", {300, 300}, {100, 100});
    Box(scene.Root(), "B", {310, 500}, {100, 100});
    scene.dragThresholdPixels = 1000; // no drag: only the place of the release matters
    scene.PointerDown(0, {300, 300});
    // A still gets up, as it took the press; the click is missing because the release lies over B.
    scene.PointerUp(0, {310, 500});
    EXPECT_THAT(events, ElementsAre("A:down", "A:up"));
}

TEST_F(PointerInput, EventsBubbleToTheFirstAncestorThatTakesThem) {
    auto& card = Box(scene.Root(), "Card", {500, 500});
    auto& face = card.Add<Image>("Face"); // takes hits, handles nothing
    // As large as the card, so Face is the node that is hit, and the events climb from it to Card.
    face.SetSize({200, 200});
    scene.PointerDown(0, {500, 500});
    scene.PointerUp(0, {500, 500});
    EXPECT_THAT(events, ElementsAre("Card:down", "Card:up", "Card:click"));
}

TEST_F(PointerInput, TheDragThresholdIsInWindowPixels) {
    Scene small(960, 540); // half scale: 8 pixels are 16 canvas units
    std::vector<std::string> seen;
    auto& box = small.Root().Add<Recorder>("Box", &seen);
    box.SetAnchor({0, 0});
    box.SetAnchoredPosition({500, 500});
    box.SetSize({300, 300});
    small.PointerDown(0, {500, 500});
    // 12 units are 6 pixels, below the threshold of 8; the 17 units of the next move are 8.5
    // pixels and start the drag.
    small.PointerMove(0, {512, 500});
    EXPECT_THAT(seen, ElementsAre("Box:down"));
    small.PointerMove(0, {517, 500});
    EXPECT_THAT(seen, ElementsAre("Box:down", "Box:begin", "Box:drag"));
}

TEST_F(PointerInput, AHandlerErrorIsLoggedAndLaterEventsStillArrive) {
    auto& card = scene.Root().Add<Image>("Card");
    card.SetSize({200, 200});
    card.onPointerDown = [](const PointerEvent&) { throw ContractError("Invalid near card!"); };
    card.onPointerUp = [this](const PointerEvent&) { events.push_back("Card:up"); };
    card.onPointerClick = [this](const PointerEvent&) { events.push_back("Card:click"); };
    // Must exist before the press, so as to catch the error logged for it.
    LogCapture log;
    Vec2 center = card.WorldPosition();
    scene.PointerDown(0, center);
    scene.PointerUp(0, center);
    EXPECT_TRUE(log.Contains("Invalid near card!"));
    EXPECT_THAT(events, ElementsAre("Card:up", "Card:click"));
}

TEST_F(PointerInput, ANodeDestroyedMidDragGetsNoFurtherEvents) {
    auto& card = Box(scene.Root(), "Card", {500, 500});
    scene.PointerDown(0, {500, 500});
    scene.PointerMove(0, {600, 500});
    card.Destroy();
    scene.PointerMove(0, {700, 500});
    scene.PointerUp(0, {700, 500});
    // Lets the scene run a frame after the destruction, so that an event sent late would show up
    // in the list too.
    scene.Step(0.1);
    EXPECT_THAT(events, ElementsAre("Card:down", "Card:begin", "Card:drag"));
}

TEST_F(PointerInput, TwoPointersAreTrackedApart) {
    Box(scene.Root(), "Left", {300, 500});
    Box(scene.Root(), "Right", {1300, 500});
    scene.PointerDown(1, {300, 500});
    scene.PointerDown(2, {1300, 500});
    // Released in the opposite order to the presses: each pointer still finds its own node and
    // gets its click.
    scene.PointerUp(2, {1300, 500});
    scene.PointerUp(1, {300, 500});
    EXPECT_THAT(events,
                ElementsAre("Left:down", "Right:down", "Right:up", "Right:click", "Left:up", "Left:click"));
}
