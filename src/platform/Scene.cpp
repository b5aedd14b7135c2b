/*
 * Runs one node tree through its frames and routes input to its nodes. BeginFrame moves the clock,
 * then runs fixed steps, updates and routines; EndFrame runs the end-of-frame routines and only
 * then frees the nodes queued for removal. Pointer events start at the node found by hit testing
 * and climb through its parents until a handler takes them, while keys go to the focused node
 * first. Node calls go through Guard, so an exception in one is logged and the rest of the frame
 * continues. The raw node pointers held in the pointer states, focus, removal queue and running
 * pass are cleared by Forget.
 */
#include "platform/Scene.h"

#include <SDL_keycode.h>
#include <algorithm>
#include <utility>

namespace Platform {

Scene::Scene(int pixelWidth, int pixelHeight) : root(std::make_unique<Node>("Canvas")) {
    root->ownerScene = this;
    root->SetAnchors({0, 0}, {0, 0});
    root->SetPivot({0, 0});
    SetScreenSize(pixelWidth, pixelHeight);
}

Scene::~Scene() {
    // The tree goes while the scene is still whole: nodes forget themselves on the way out.
    root->children.clear();
    // Members are destroyed in reverse order of declaration, so without this reset the root would
    // outlive pointers and destroyQueue, which Forget reads.
    root.reset();
}

// --- screen and canvas

void Scene::SetScreenSize(int pixelWidth, int pixelHeight) {
    bool wasPortrait = screen.IsPortrait();
    // True only for the constructor's call: sizes are clamped to at least 1 below, so later calls
    // never find 0 by 0. The first sizing therefore raises no events.
    bool first = screen.width == 0 && screen.height == 0;
    screen.width = std::max(1, pixelWidth);
    screen.height = std::max(1, pixelHeight);
    if (!safeAreaSet) {
        screen.safeArea = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    }
    ApplyScaler();
    if (!first) {
        onScreenSizeChanged.Raise();
        if (wasPortrait != screen.IsPortrait()) {
            onOrientationChanged.Raise(screen.IsPortrait());
        }
    }
}

void Scene::SetSafeArea(Rect pixels) {
    safeAreaSet = true;
    screen.safeArea = pixels;
}

void Scene::ApplyScaler() {
    // The scale has to be set before CanvasSize is called, which divides by it: 1920 pixels at
    // scale 1.5 give a canvas 1280 wide.
    canvasScale = scaler.ScaleFor(screen.width, screen.height);
    root->SetSizeDelta(CanvasSize());
}

Vec2 Scene::CanvasSize() const {
    return {static_cast<float>(screen.width) / canvasScale, static_cast<float>(screen.height) / canvasScale};
}

// Flips y as well as scaling, since canvas y grows upwards: in a window 1080 high at scale 2,
// pixel (100, 80) becomes (50, 500). CanvasToPixel is the exact inverse.
Vec2 Scene::PixelToCanvas(Vec2 p) const {
    return {p.x / canvasScale, (static_cast<float>(screen.height) - p.y) / canvasScale};
}

Vec2 Scene::CanvasToPixel(Vec2 c) const {
    return {c.x * canvasScale, static_cast<float>(screen.height) - c.y * canvasScale};
}

// --- frame

void Scene::CollectActive(Node& node, std::vector<Node*>& out) {
    if (!node.active || node.destroyed) {
        return;
    }
    // Parents come before their children, and an inactive node hides its whole subtree from the
    // pass.
    out.push_back(&node);
    for (auto& child : node.children) {
        CollectActive(*child, out);
    }
}

// Unlike CollectActive, this does not test active, so inactive nodes with routines are listed too.
void Scene::CollectRoutineHolders(Node& node, std::vector<Node*>& out) {
    // Most subtrees hold no routine; skipping them keeps the two passes a frame cheap.
    if (node.destroyed || node.routineHolders == 0) {
        return;
    }
    if (!node.routines.empty()) {
        out.push_back(&node);
    }
    for (auto& child : node.children) {
        CollectRoutineHolders(*child, out);
    }
}

void Scene::BeginFrame(double dt) {
    ++frameCount;
    deltaTime = std::max(0.0, dt);
    time += deltaTime;

    std::vector<Node*> nodes;
    // Time short of a full step is carried over: with steps of 0.02 s, a frame of 0.05 s runs two
    // and leaves 0.01 s for the next frame. The 1e-9 below keeps rounding from delaying a step
    // that is due.
    fixedAccumulator += deltaTime;
    int steps = 0;
    // A long stall runs a few steps, not hundreds.
    while (fixedAccumulator + 1e-9 >= fixedDeltaTime && steps < 8) {
        fixedAccumulator -= fixedDeltaTime;
        ++steps;
        nodes.clear();
        CollectActive(*root, nodes);
        // Publishing the list lets Forget null entries while the loop runs. The loop variable is a
        // reference to the entry, so a node forgotten by an earlier handler is seen as null and
        // skipped.
        iterating = &nodes;
        for (Node*& node : nodes) {
            if (node != nullptr && !node->destroyed) {
                Guard("fixed update", node, [&] { node->FixedUpdate(float(fixedDeltaTime)); });
            }
        }
        iterating = nullptr;
    }
    // Drops the backlog once the limit is reached: a stall of 1 s runs 0.16 s of steps at the
    // default rate and the rest is never caught up.
    if (steps == 8) {
        fixedAccumulator = 0;
    }

    nodes.clear();
    CollectActive(*root, nodes);
    iterating = &nodes;
    for (Node*& node : nodes) {
        if (node != nullptr && !node->destroyed) {
            Guard("update", node, [&] { node->Update(float(deltaTime)); });
        }
    }
    iterating = nullptr;
    RunRoutines(false);
}

void Scene::EndFrame() {
    inEndOfFrame = true;
    RunRoutines(true);
    inEndOfFrame = false;
    FlushDestroyed();
}

void Scene::RunRoutines(bool endOfFrame) {
    std::vector<Node*> nodes;
    CollectRoutineHolders(*root, nodes);
    iterating = &nodes;
    for (Node*& node : nodes) {
        if (node != nullptr && !node->destroyed && !node->routines.empty()) {
            Guard("routines", node, [&] { node->TickRoutines(time, frameCount, endOfFrame); });
        }
    }
    iterating = nullptr;
}

double Scene::TakeNextWake() {
    // Requests are cleared by being read, whereas routine wakes are worked out afresh from the
    // nodes on each call.
    double wake = std::exchange(wakeAt, std::numeric_limits<double>::infinity());
    std::vector<Node*> nodes;
    CollectRoutineHolders(*root, nodes);
    for (const Node* node : nodes) {
        wake = std::min(wake, node->NextRoutineWake(time));
    }
    return wake;
}

void Scene::QueueDestroy(Node* node) {
    // Forgetting first also drops queued descendants: they go with this node.
    Forget(node);
    destroyQueue.push_back(node);
}

// Must run while the subtree is still linked, because membership is tested through IsAncestorOf.
// Presses stay in the map with null targets, so their later moves and releases are still tracked.
void Scene::Forget(Node* node) {
    auto inSubtree = [node](const Node* n) { return n != nullptr && (n == node || node->IsAncestorOf(n)); };
    for (auto& [id, state] : pointers) {
        if (inSubtree(state.hit)) {
            state.hit = nullptr;
        }
        if (inSubtree(state.pressTarget)) {
            state.pressTarget = nullptr;
        }
        if (inSubtree(state.dragTarget)) {
            state.dragTarget = nullptr;
        }
    }
    if (inSubtree(focus)) {
        focus = nullptr;
        onTextInputWanted.Raise(false);
    }
    std::erase_if(destroyQueue, inSubtree);
    if (iterating != nullptr) {
        // Entries are nulled rather than erased, which would invalidate the iterators of the pass
        // in progress.
        for (Node*& n : *iterating) {
            if (inSubtree(n)) {
                n = nullptr;
            }
        }
    }
}

void Scene::FlushDestroyed() {
    // The queue is re-read on every turn because Detach can shrink it.
    while (!destroyQueue.empty()) {
        Node* node = destroyQueue.back();
        destroyQueue.pop_back();
        // Detach forgets the subtree (and drops queued descendants); the unique_ptr then frees it.
        std::unique_ptr<Node> gone = node->Detach();
    }
}

// --- pointer input

Node* Scene::HitTestIn(Node& node, Vec2 position) const {
    if (!node.active || node.destroyed) {
        return nullptr;
    }
    // Later siblings lie on top, so they are tried first, and children before their parent. A
    // child reaching outside its parent's bounds can still be hit.
    for (auto it = node.children.rbegin(); it != node.children.rend(); ++it) {
        if (Node* found = HitTestIn(**it, position)) {
            return found;
        }
    }
    return node.takesHits && node.ContainsWorldPoint(position) ? &node : nullptr;
}

Node* Scene::HitTest(Vec2 position) const {
    return HitTestIn(*root, position);
}

bool Scene::IsPointerDown(int pointerId) const {
    return pointers.contains(pointerId);
}

PointerEvent Scene::MakeEvent(int pointerId, const PointerState& state, Vec2 position, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = pointerId;
    e.position = position;
    e.pressPosition = state.pressPosition;
    e.delta = delta;
    e.pressTarget = state.pressTarget;
    e.dragging = state.dragging;
    return e;
}

// Returns the node that took the event, or null. Inactive nodes are passed over but their parents
// are still tried; a handler that throws counts as not having taken it.
Node* Scene::Bubble(Node* from, Handler handler, const PointerEvent& e, const char* what) {
    for (Node* n = from; n != nullptr; n = n->parent) {
        if (n->destroyed || !n->IsActiveInHierarchy()) {
            continue;
        }
        bool taken = false;
        Guard(what, n, [&] { taken = (n->*handler)(e); });
        if (taken) {
            return n;
        }
        // The handler may have removed the node from the scene.
        if (n->GetScene() != this) {
            return nullptr;
        }
    }
    return nullptr;
}

void Scene::PointerDown(int pointerId, Vec2 position) {
    // A second press with the same id first ends the earlier one, so its nodes still get their
    // release.
    if (pointers.contains(pointerId)) {
        PointerUp(pointerId, pointers[pointerId].lastPosition);
    }
    PointerState& state = pointers[pointerId];
    state = {};
    state.pressPosition = position;
    state.lastPosition = position;
    state.hit = HitTest(position);
    if (focus != nullptr &&
        (state.hit == nullptr || (state.hit != focus && !focus->IsAncestorOf(state.hit)))) {
        SetFocus(nullptr);
    }
    Node* taker =
        Bubble(state.hit, &Node::OnPointerDown, MakeEvent(pointerId, state, position, {}), "pointer down");
    if (pointers.contains(pointerId)) {
        // Looked up again because a handler may have ended the press. When nobody took it, the
        // node hit becomes the press target.
        pointers[pointerId].pressTarget = taker != nullptr ? taker : pointers[pointerId].hit;
    }
}

void Scene::PointerMove(int pointerId, Vec2 position) {
    auto it = pointers.find(pointerId);
    if (it == pointers.end()) {
        return;
    }
    Vec2 delta = position - it->second.lastPosition;
    // Updated even below the drag threshold, so the first drag's delta covers the latest move
    // only: at scale 1, two moves of 5 pixels start a drag on the second, with a delta of 5, not
    // 10.
    it->second.lastPosition = position;
    if (!it->second.dragging) {
        float movedPixels = Distance(position, it->second.pressPosition) * canvasScale;
        if (movedPixels < dragThresholdPixels) {
            return;
        }
        it->second.dragging = true;
        Node* from = it->second.pressTarget;
        PointerEvent begin = MakeEvent(pointerId, it->second, position, delta);
        Node* taker = Bubble(from, &Node::OnBeginDrag, begin, "drag begin");
        it = pointers.find(pointerId);
        if (it == pointers.end()) {
            return;
        }
        it->second.dragTarget = taker;
    }
    // The move that starts a drag also falls through to here, so OnBeginDrag is followed by OnDrag
    // in the same call.
    Node* target = it->second.dragTarget != nullptr ? it->second.dragTarget : it->second.pressTarget;
    Bubble(target, &Node::OnDrag, MakeEvent(pointerId, it->second, position, delta), "drag");
}

void Scene::PointerUp(int pointerId, Vec2 position) {
    if (!pointers.contains(pointerId)) {
        return;
    }
    // A release at a new place counts as a move first, so a jump past the threshold ends as a drag
    // and not as a click.
    if (!(position == pointers[pointerId].lastPosition)) {
        PointerMove(pointerId, position);
    }
    if (!pointers.contains(pointerId)) {
        return;
    }
    // Copied and erased before any handler runs, so IsPointerDown is already false for this id
    // inside them.
    PointerState state = pointers[pointerId];
    pointers.erase(pointerId);
    PointerEvent e = MakeEvent(pointerId, state, position, {});
    Bubble(state.pressTarget, &Node::OnPointerUp, e, "pointer up");
    if (!state.dragging) {
        // A click needs the release over the node that was pressed.
        Node* over = HitTest(position);
        // Compares with the node originally hit, not the one that took the press; releasing over
        // one of its descendants also counts.
        Node* pressed = state.hit;
        if (over != nullptr && pressed != nullptr && (over == pressed || pressed->IsAncestorOf(over))) {
            Bubble(pressed, &Node::OnPointerClick, e, "click");
        }
    } else {
        Node* target = state.dragTarget != nullptr ? state.dragTarget : state.pressTarget;
        Bubble(target, &Node::OnEndDrag, e, "drag end");
    }
}

// --- keys and text

void Scene::SetFocus(Node* node) {
    if (node == focus) {
        return;
    }
    Node* old = focus;
    // Changed before either node is told, so Focus() already gives the new node when the old one
    // hears of its loss.
    focus = node;
    if (old != nullptr) {
        Guard("focus change", old, [&] { old->OnFocusChanged(false); });
    }
    if (focus != nullptr) {
        Guard("focus change", focus, [&] { focus->OnFocusChanged(true); });
    }
    onTextInputWanted.Raise(focus != nullptr && focus->WantsTextInput());
}

void Scene::KeyDown(const KeyEvent& e) {
    if (focus != nullptr) {
        bool taken = false;
        Guard("key", focus, [&] { taken = focus->OnKeyDown(e); });
        if (taken) {
            return;
        }
    }
    // Reached also when the focused node's handler throws, as taken stays false. Back keys raise
    // onKeyDown first and then their own event, each guarded apart so that an error in one does
    // not stop the other.
    Guard("key listener", [&] { onKeyDown.Raise(e); });
    if (e.key == SDLK_ESCAPE) {
        Guard("back key listener", [&] { onBack.Raise(); });
    } else if (e.key == SDLK_AC_BACK) {
        Guard("device back listener", [&] { onDeviceBack.Raise(); });
    }
}

void Scene::TextInput(std::string_view text) {
    if (focus != nullptr) {
        Guard("text input", focus, [&] { focus->OnTextInput(text); });
    }
}

} // namespace Platform
