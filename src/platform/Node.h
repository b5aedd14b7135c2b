#pragma once
// The retained scene graph: a tree of rectangles. Sections: identity and tree, visibility, placement
// (anchors, pivot, anchored/local/world position, size, scale, rotation), per-frame hooks, pointer
// handlers, routines, drawing.
//
// Placement follows the usual UI rect model: the rect's size is sizeDelta plus the stretch between its
// anchors; anchoredPosition places the pivot relative to the anchor point in the parent's rect. Canvas
// units, y grows upwards, the root's lower-left corner is the canvas origin.

#include "platform/Math.h"
#include "platform/PointerEvent.h"
#include "platform/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Scene;
class RenderContext;
struct DrawItem;

using RoutineId = int;

struct DoNothing {
    template <class... Args> void operator()(Args&&...) const {}
};

class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity and tree
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Node* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    Node* Child(std::size_t index) const { return children.at(index).get(); }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children; }

    // Takes ownership and appends the child as the last sibling (drawn on top), keeping its local placement.
    Node& AddChild(std::unique_ptr<Node> child);
    template <class T, class... Args> T& Add(Args&&... args) {
        return static_cast<T&>(AddChild(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Moves this node under newParent as its last child. keepWorldPosition keeps where it is on screen.
    void SetParent(Node& newParent, bool keepWorldPosition = true);
    // Removes this node from its parent and hands it to the caller.
    std::unique_ptr<Node> Detach();
    // Marks the node for removal at the end of the frame; until then it gets no updates or events.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }
    // This node or one of its ancestors is marked for removal.
    bool IsGoing() const;
    void DestroyChildren();

    // Wraps f so that it runs only while this node exists and is not going: for a callback handed to a
    // window, a button or anything else that may outlive the node it calls back into.
    // Once the node is gone, `otherwise` runs instead (a window's button that must still close it).
    template <class F, class G = DoNothing> auto WhileAlive(F f, G otherwise = {}) const {
        return [life = std::weak_ptr<const Node* const>(lifetime), f = std::move(f),
                otherwise = std::move(otherwise)](auto&&... args) {
            if (auto node = life.lock(); node && !(*node)->IsGoing()) {
                f(std::forward<decltype(args)>(args)...);
            } else {
                otherwise(std::forward<decltype(args)>(args)...);
            }
        };
    }

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsAncestorOf(const Node* other) const;
    Node& Root();
    Scene* GetScene() const;

    // Depth-first search below this node (the node itself excluded).
    Node* Find(std::string_view childName) const;
    template <class T> T* FindByType() const {
        for (const auto& child : children) {
            if (auto* found = dynamic_cast<T*>(child.get())) {
                return found;
            }
            if (auto* found = child->FindByType<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindAllByType() const {
        std::vector<T*> result;
        CollectByType<T>(result);
        return result;
    }

    // --- visibility
    bool IsActive() const { return active; }
    void SetActive(bool value);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }
    bool IsActiveInHierarchy() const;

    // --- placement
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Vec2 point) { SetAnchors(point, point); }
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 value);
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);
    Vec2 Size() const;
    void SetSize(Vec2 value);
    Vec2 Scale() const { return scale; }
    void SetScale(Vec2 value);
    void SetScale(float uniform) { SetScale({uniform, uniform}); }
    float Rotation() const { return rotation; }
    void SetRotation(float degreesCounterClockwise);

    // The pivot's place in the parent's local frame (whose origin is the parent's pivot).
    Vec2 LocalPosition() const;
    void SetLocalPosition(Vec2 value);
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 value);
    // The rect in the node's own frame (origin at the pivot).
    Rect LocalRect() const;
    Affine WorldMatrix() const;
    // The same from the parent's world matrix and size, for a walk down from the root that has them:
    // each of the above climbs to the root again.
    struct Frame {
        Affine world;
        Vec2 size;
    };
    Frame FrameWithin(const Frame& parentFrame) const;
    Vec2 LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    bool ContainsWorldPoint(Vec2 world) const;

    // A node whose look changes only at moments it asks the scene for (WakeAt): its changes do not keep
    // the frames after them coming, as other motion does (a slow pulse then steps at its own rate).
    bool PacesItself() const { return pacesItself; }
    void SetPacesItself(bool value) { pacesItself = value; }

    // --- per-frame hooks (called only while active in the hierarchy)
    virtual void Update(float dt) { (void)dt; }
    virtual void FixedUpdate(float dt) { (void)dt; }

    // --- pointer input. A handler returns true when it took the event; otherwise the event goes on to
    // the parent. The default handlers call the matching callback when one is set.
    bool TakesHits() const { return takesHits; }
    void SetTakesHits(bool value) { takesHits = value; }
    virtual bool OnPointerDown(const PointerEvent& e) { return Call(onPointerDown, e); }
    virtual bool OnPointerUp(const PointerEvent& e) { return Call(onPointerUp, e); }
    virtual bool OnPointerClick(const PointerEvent& e) { return Call(onPointerClick, e); }
    virtual bool OnBeginDrag(const PointerEvent& e) { return Call(onBeginDrag, e); }
    virtual bool OnDrag(const PointerEvent& e) { return Call(onDrag, e); }
    virtual bool OnEndDrag(const PointerEvent& e) { return Call(onEndDrag, e); }
    std::function<void(const PointerEvent&)> onPointerDown, onPointerUp, onPointerClick, onBeginDrag, onDrag,
        onEndDrag;

    // --- keyboard focus: the focused node gets typed text and keys first.
    virtual bool OnTextInput(std::string_view text) {
        (void)text;
        return false;
    }
    virtual bool OnKeyDown(const KeyEvent& e) {
        (void)e;
        return false;
    }
    virtual void OnFocusChanged(bool focused) { (void)focused; }
    // A focused node that only takes keys asks for no typed text.
    virtual bool WantsTextInput() const { return true; }
    // A button the keyboard can reach in its window (Tab, then Enter presses it as a click would).
    bool IsKeyFocusable() const { return keyFocusable; }
    void SetKeyFocusable(bool value) { keyFocusable = value; }

    // --- routines
    // Runs the routine at once up to its first wait; later steps run in the frame's routine step.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const;
    // Resumes the routines whose wait is over (called by the scene).
    void TickRoutines(double now, std::uint64_t frame, bool endOfFrame);
    // The scene time at which a routine of this node next wants a frame: `now` when one waits for the next
    // frame (or polls a condition), infinity when none waits.
    double NextRoutineWake(double now) const;

    // --- drawing. A drawable node fills items in canvas units; the renderer maps them to pixels.
    virtual void CollectDrawItems(RenderContext& context, std::vector<DrawItem>& items) {
        (void)context;
        (void)items;
    }

protected:
    // Called after this node was shown or hidden.
    virtual void OnActiveChanged() {}
    // While filling draw items: the world matrix and own rect, as the renderer worked them out.
    Affine DrawingWorld(const RenderContext& context) const;
    Rect DrawingRect(const RenderContext& context) const;

private:
    bool keyFocusable = false;
    struct RoutineState;
    static bool Call(const std::function<void(const PointerEvent&)>& f, const PointerEvent& e) {
        if (!f) {
            return false;
        }
        f(e);
        return true;
    }
    template <class T> void CollectByType(std::vector<T*>& out) const {
        for (const auto& child : children) {
            if (auto* found = dynamic_cast<T*>(child.get())) {
                out.push_back(found);
            }
            child->CollectByType<T>(out);
        }
    }
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;
    Vec2 AnchorReferenceWithin(Vec2 parentSize) const;
    Rect RectOfSize(Vec2 size) const;
    void ResumeRoutine(RoutineState& state, double now, std::uint64_t frame, bool endOfFrame);
    void ForgetFromScene();
    void SweepRoutines();
    void Finish(RoutineState& state);

    std::string name;
    // Expires with the node: what WhileAlive hands out checks it before calling back.
    std::shared_ptr<const Node* const> lifetime = std::make_shared<const Node* const>(this);
    Node* parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;
    bool active = true;
    bool destroyed = false;
    bool takesHits = false;
    bool pacesItself = false;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 scale{1, 1};
    float rotation = 0;
    std::vector<std::unique_ptr<RoutineState>> routines;
    RoutineId lastRoutineId = 0;
    bool tickingRoutines = false;
    // Nodes of this subtree (this one included) that hold routines: the scene skips subtrees without.
    int routineHolders = 0;
    void ShiftRoutineHolders(int delta);

    friend class Scene;
    Scene* ownerScene = nullptr; // set on the root node only
};

} // namespace Platform
