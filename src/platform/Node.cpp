/*
 * Implements a tree in which parents own their children and each child points back with a plain
 * pointer. Placement setters only store values; sizes and world matrices are worked out on demand
 * by climbing to the root. Routines are coroutines owned by their node: they run at once to their
 * first wait, TickRoutines resumes them when that wait is over, and SweepRoutines removes finished
 * ones once no tick is walking the list. Moving a subtree also moves its routineHolders count from
 * the old ancestors to the new ones.
 */
#include "platform/Node.h"

#include "platform/ContractError.h"
#include "platform/Logger.h"
#include "platform/RenderContext.h"
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Platform {

// One started routine. root owns the coroutine frame until it is destroyed and emptied, and it
// alone tells whether the routine is done; slot holds the current wait and the handle to resume.
// running protects the frame from being destroyed during its own step, and finished marks the
// entry for SweepRoutines.
struct Node::RoutineState {
    RoutineId id = 0;
    Routine::Handle root;
    detail::RoutineSlot slot;
    bool running = false;
    bool finished = false;
};

Node::Node(std::string nodeName) : name(std::move(nodeName)) {}

Node::~Node() {
    // Expires the WhileAlive wrappers before anything else, so a callback fired during teardown no
    // longer reaches this node.
    lifetime.reset();
    // Children go first, while every ancestor is still whole.
    children.clear();
    // This and the next step climb the parent chain, to correct the ancestors' routine counts and
    // to find the scene at the root.
    StopAllRoutines();
    ForgetFromScene();
}

// --- identity and tree

Node& Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) {
        throw ContractError("Can't add a null node");
    }
    // The last two tests prevent a cycle: a root has no parent, yet it could still be added to
    // itself or to a node below it.
    if (child->parent != nullptr || child.get() == this || child->IsAncestorOf(this)) {
        throw ContractError("Node already has a parent");
    }
    child->parent = this;
    children.push_back(std::move(child));
    // The count covers the child's whole subtree: if three of its nodes hold routines, this node
    // and each ancestor gain three.
    ShiftRoutineHolders(children.back()->routineHolders);
    return *children.back();
}

void Node::SetParent(Node& newParent, bool keepWorldPosition) {
    if (&newParent == parent) {
        SetAsLastSibling();
        return;
    }
    if (&newParent == this || IsAncestorOf(&newParent)) {
        throw ContractError("Can't put a node under itself");
    }
    // Matrix and scene are read while the old parent chain is intact; after the move they would
    // describe the new place.
    Affine world = WorldMatrix();
    Scene* before = GetScene();
    std::unique_ptr<Node> self;
    if (parent != nullptr) {
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        self = std::move(*it);
        siblings.erase(it);
    } else {
        throw ContractError("Can't re-parent a node nobody owns");
    }
    // A move within one scene keeps what the scene remembers about the node. Forget runs while
    // parent still leads to the old scene.
    if (before != nullptr && before != newParent.GetScene()) {
        before->Forget(this);
    }
    // Must run before parent changes, or the old ancestors would keep counting this subtree.
    parent->ShiftRoutineHolders(-routineHolders);
    parent = &newParent;
    newParent.children.push_back(std::move(self));
    newParent.ShiftRoutineHolders(routineHolders);
    if (keepWorldPosition) {
        Affine parentWorld = newParent.WorldMatrix();
        // Solves parentWorld * local = world, then splits local into rotation and scale. sx is the
        // length of the x axis, and dividing the determinant by it gives sy, negative for a
        // mirrored node. For a=0, b=2, c=-3, d=0: sx is 2, the determinant 6, sy 3 and the
        // rotation 90 degrees.
        Affine local = parentWorld.Inverse() * world;
        float sx = std::hypot(local.a, local.b);
        float sy = local.Determinant() / (sx == 0 ? 1 : sx);
        rotation = std::atan2(local.b, local.a) * 180.0f / std::numbers::pi_v<float>;
        scale = {sx, sy};
        SetLocalPosition({local.tx, local.ty});
    }
}

std::unique_ptr<Node> Node::Detach() {
    if (parent == nullptr) {
        return nullptr;
    }
    // Has to come before parent is cleared, since the scene is found through the root.
    ForgetFromScene();
    auto& siblings = parent->children;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent->ShiftRoutineHolders(-routineHolders);
    parent = nullptr;
    return self;
}

void Node::Destroy() {
    if (destroyed) {
        return;
    }
    destroyed = true;
    // In a scene the node stays in the tree until the queue is handled. A root without a parent is
    // only marked, as its owner is elsewhere.
    if (Scene* scene = GetScene(); scene != nullptr && parent != nullptr) {
        scene->QueueDestroy(this);
    } else if (parent != nullptr) {
        // The returned pointer is dropped, which deletes this node on the spot, so no member may
        // be used after this.
        Detach();
    }
}

bool Node::IsGoing() const {
    for (const Node* n = this; n != nullptr; n = n->parent) {
        if (n->destroyed) {
            return true;
        }
    }
    return false;
}

void Node::DestroyChildren() {
    // Outside a scene Destroy detaches at once, which changes `children` under the loop.
    std::vector<Node*> doomed;
    for (auto& child : children) {
        doomed.push_back(child.get());
    }
    for (Node* child : doomed) {
        child->Destroy();
    }
}

int Node::SiblingIndex() const {
    if (parent == nullptr) {
        return 0;
    }
    const auto& siblings = parent->children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    if (parent == nullptr) {
        return;
    }
    auto& siblings = parent->children;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from == to) {
        return;
    }
    std::unique_ptr<Node> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + from);
    // The target index counts in the list after the removal: moving A from 0 to 2 in A B C gives B
    // C A.
    siblings.insert(siblings.begin() + to, std::move(self));
}

void Node::SetAsLastSibling() {
    if (parent != nullptr) {
        SetSiblingIndex(static_cast<int>(parent->children.size()) - 1);
    }
}

void Node::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Node::IsAncestorOf(const Node* other) const {
    for (const Node* n = other ? other->parent : nullptr; n != nullptr; n = n->parent) {
        if (n == this) {
            return true;
        }
    }
    return false;
}

Node& Node::Root() {
    Node* n = this;
    while (n->parent != nullptr) {
        n = n->parent;
    }
    return *n;
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent != nullptr) {
        n = n->parent;
    }
    return n->ownerScene;
}

// A child's whole subtree is searched before its next sibling, so with duplicate names a deep
// match under the first child wins over the second child itself.
Node* Node::Find(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
        if (Node* found = child->Find(childName)) {
            return found;
        }
    }
    return nullptr;
}

void Node::ForgetFromScene() {
    if (Scene* scene = GetScene()) {
        scene->Forget(this);
    }
}

// --- visibility

void Node::SetActive(bool value) {
    // Setting the same value again does not call the hook. Only this node is told, not its
    // descendants, though their IsActiveInHierarchy may change too.
    if (active == value) {
        return;
    }
    active = value;
    OnActiveChanged();
}

bool Node::IsActiveInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent) {
        if (!n->active || n->destroyed) {
            return false;
        }
    }
    return true;
}

// --- placement

void Node::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
}
void Node::SetPivot(Vec2 value) {
    pivot = value;
}
void Node::SetAnchoredPosition(Vec2 value) {
    anchoredPosition = value;
}
void Node::SetSizeDelta(Vec2 value) {
    sizeDelta = value;
}
void Node::SetScale(Vec2 value) {
    scale = value;
}
void Node::SetRotation(float degrees) {
    rotation = degrees;
}

Vec2 Node::ParentSize() const {
    return parent != nullptr ? parent->Size() : Vec2{};
}

// With both anchors at one point the size is just sizeDelta. Anchors {0, 0} and {1, 1} with
// sizeDelta {-24, 0} in a 300 by 60 parent give 276 by 60.
Vec2 Node::Size() const {
    return sizeDelta + Mul(ParentSize(), anchorMax - anchorMin);
}

void Node::SetSize(Vec2 value) {
    sizeDelta = value - Mul(ParentSize(), anchorMax - anchorMin);
}

Vec2 Node::AnchorReference() const {
    return parent != nullptr ? AnchorReferenceWithin(parent->Size()) : Vec2{};
}

// Gives the anchor point measured from the parent's pivot. Between stretched anchors, this node's
// own pivot picks the point: with parent width 200, parent pivot 0.5, anchors 0 and 1 and pivot
// 0.25, x is -100 + 200 * 0.25 = -50.
Vec2 Node::AnchorReferenceWithin(Vec2 parentSize) const {
    if (parent == nullptr) {
        return {};
    }
    Vec2 parentMin = -Mul(parent->pivot, parentSize);
    return parentMin + Mul(parentSize, anchorMin + Mul(anchorMax - anchorMin, pivot));
}

Vec2 Node::LocalPosition() const {
    return anchoredPosition + AnchorReference();
}

void Node::SetLocalPosition(Vec2 value) {
    anchoredPosition = value - AnchorReference();
}

Affine Node::WorldMatrix() const {
    return FrameWithin(parent != nullptr ? Frame{parent->WorldMatrix(), parent->Size()} : Frame{}).world;
}

Node::Frame Node::FrameWithin(const Frame& parentFrame) const {
    // A root has nothing to anchor to, so parentFrame is ignored and sizeDelta is the full size.
    if (parent == nullptr) {
        return {Affine::Compose(anchoredPosition, rotation, scale), sizeDelta};
    }
    Affine local = Affine::Compose(anchoredPosition + AnchorReferenceWithin(parentFrame.size), rotation, scale);
    return {parentFrame.world * local, sizeDelta + Mul(parentFrame.size, anchorMax - anchorMin)};
}

Vec2 Node::WorldPosition() const {
    return parent != nullptr ? parent->WorldMatrix().Apply(LocalPosition()) : LocalPosition();
}

void Node::SetWorldPosition(Vec2 value) {
    SetLocalPosition(parent != nullptr ? parent->WorldMatrix().Inverse().Apply(value) : value);
}

Rect Node::LocalRect() const {
    return RectOfSize(Size());
}

Rect Node::RectOfSize(Vec2 size) const {
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine Node::DrawingWorld(const RenderContext& context) const {
    return context.HasNodeFrame() ? context.NodeWorld() : WorldMatrix();
}

Rect Node::DrawingRect(const RenderContext& context) const {
    return context.HasNodeFrame() ? RectOfSize(context.NodeSize()) : LocalRect();
}

bool Node::ContainsWorldPoint(Vec2 world) const {
    Affine m = WorldMatrix();
    // A zero scale flattens the node to a line or point; its matrix has no inverse, and it
    // contains no point.
    if (m.Determinant() == 0) {
        return false;
    }
    return LocalRect().Contains(m.Inverse().Apply(world));
}

// --- routines

RoutineId Node::StartRoutine(Routine routine) {
    // Takes the coroutine over from routine, so from here this node must destroy it. An empty one
    // yields 0, which no started routine gets because ids begin at 1.
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return 0;
    }
    auto state = std::make_unique<RoutineState>();
    state->id = ++lastRoutineId;
    state->root = handle;
    state->slot.resume = handle;
    // Stays valid if the routine starts others and the vector grows, because each state has its
    // own allocation.
    RoutineState& ref = *state;
    routines.push_back(std::move(state));
    // Only going from none to one makes this node a holder; SweepRoutines undoes it when the last
    // one goes.
    if (routines.size() == 1) {
        ShiftRoutineHolders(1);
    }
    Scene* scene = GetScene();
    ResumeRoutine(ref, scene ? scene->Time() : 0.0, scene ? scene->FrameCount() : 0,
                  scene ? scene->InEndOfFrame() : false);
    // Read before the sweep, which frees the state if the routine has already finished.
    RoutineId id = ref.id;
    if (!tickingRoutines) {
        SweepRoutines();
    }
    return id;
}

void Node::StopRoutine(RoutineId id) {
    for (auto& state : routines) {
        if (state->id == id) {
            Finish(*state);
        }
    }
    // During a tick the sweep is left to TickRoutines, as erasing here would shift the indexes it
    // is walking.
    if (!tickingRoutines) {
        SweepRoutines();
    }
}

void Node::StopAllRoutines() {
    for (auto& state : routines) {
        Finish(*state);
    }
    if (!tickingRoutines) {
        SweepRoutines();
    }
}

void Node::Finish(RoutineState& state) {
    state.finished = true;
    // A routine that stops itself is destroyed once its current step returns.
    if (!state.running && state.root) {
        state.root.destroy();
        state.root = {};
    }
}

std::size_t Node::RunningRoutineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines.begin(), routines.end(), [](const auto& s) { return !s->finished; }));
}

void Node::ResumeRoutine(RoutineState& state, double now, std::uint64_t frame, bool endOfFrame) {
    detail::RoutineContext& context = detail::CurrentRoutineContext();
    // Steps can nest: a routine that starts another runs that one's first step inside its own, so
    // the outer context must come back afterwards.
    detail::RoutineContext saved = context;
    context = {&state.slot, now, frame, endOfFrame};
    state.running = true;
    state.slot.resume.resume();
    state.running = false;
    context = saved;
    if (state.root.done()) {
        // An exception ends only its own routine: it is logged here and not passed on to the
        // caller.
        if (auto error = state.root.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                LogError("routine of '" + name + "' stopped: " + e.what());
            } catch (...) {
                LogError("routine of '" + name + "' stopped by an unknown error");
            }
        }
        state.finished = true;
    }
    // Also covers a routine stopped during its own step, whose frame Finish had to leave alone.
    if (state.finished && state.root) {
        state.root.destroy();
        state.root = {};
    }
}

void Node::TickRoutines(double now, std::uint64_t frame, bool endOfFrame) {
    tickingRoutines = true;
    // Goes by index and reads the size anew each time, because a resumed routine may append
    // others.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineState& state = *routines[i];
        if (state.finished) {
            continue;
        }
        const detail::RoutineSlot& slot = state.slot;
        // Keeps a wait that began in this frame from ending in the same frame.
        bool later = frame > slot.suspendFrame;
        bool ready = false;
        switch (slot.kind) {
        case detail::WaitKind::Start:
        case detail::WaitKind::NextFrame:
            ready = !endOfFrame && later;
            break;
        case detail::WaitKind::Seconds:
            // A small tolerance so that 30 steps of 1/60 s count as the half second they are.
            ready = !endOfFrame && later && now >= slot.resumeAt - 1e-7;
            break;
        case detail::WaitKind::EndOfFrame:
            // A wait begun earlier in this frame ends in its end-of-frame step; one begun during
            // that step holds until the next frame's.
            ready = endOfFrame && (later || !slot.suspendedAtEndOfFrame);
            break;
        case detail::WaitKind::Until:
            // The condition is called only once a later frame has come; an empty one counts as
            // met.
            ready = !endOfFrame && later && (!slot.until || slot.until());
            break;
        }
        if (ready) {
            ResumeRoutine(state, now, frame, endOfFrame);
        }
    }
    tickingRoutines = false;
    SweepRoutines();
}

double Node::NextRoutineWake(double now) const {
    double wake = std::numeric_limits<double>::infinity();
    for (const auto& state : routines) {
        if (state->finished) {
            continue;
        }
        const detail::RoutineSlot& slot = state->slot;
        // Only timed waits know their moment. At now = 10 a routine due at 12 gives 12, but one
        // more waiting for the next frame brings it down to 10.
        wake = std::min(wake, slot.kind == detail::WaitKind::Seconds ? slot.resumeAt : now);
    }
    return wake;
}

void Node::SweepRoutines() {
    // Without this test, sweeping a list that was already empty would lower the ancestors' counts
    // again.
    const bool held = !routines.empty();
    // A finished routine that is still running stays, because ResumeRoutine uses its state after
    // the step returns.
    std::erase_if(routines, [](const auto& s) { return s->finished && !s->running; });
    if (held && routines.empty()) {
        ShiftRoutineHolders(-1);
    }
}

void Node::ShiftRoutineHolders(int delta) {
    if (delta == 0) {
        return;
    }
    for (Node* n = this; n != nullptr; n = n->parent) {
        n->routineHolders += delta;
    }
}

} // namespace Platform
