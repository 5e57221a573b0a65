#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/canvas/node.h"
#include "platform/canvas/scene.h"

namespace Pelloran::Platform::Canvas {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

// Pointer ids: touches are 0 and up; the mouse buttons are negative.
constexpr int32_t MouseLeftPointerId = -1;
constexpr int32_t MouseRightPointerId = -2;
constexpr int32_t MouseMiddlePointerId = -3;

// What a pointer handler is told. One record per pointer lives as long as the pointer.
struct PointerEventData {
    int32_t pointerId = MouseLeftPointerId;
    PointerButton button = PointerButton::Left;
    Vector2 position; // screen pixels
    Vector2 delta;    // since the last event
    Vector2 pressPosition;
    Vector2 scrollDelta;
    double clickTime = 0; // real seconds of the last press
    int32_t clickCount = 0;
    bool eligibleForClick = false; // clear it to make the press no longer a click
    bool dragging = false;
    bool useDragThreshold = true;
    Ref<Node> pointerEnter;    // the node the pointer is over (the hit)
    Ref<Node> pointerPress;    // the node that handled the press
    Ref<Node> rawPointerPress; // the node hit by the press
    Ref<Node> pointerDrag;     // the node that takes the drag
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<Node>> hovered;
    bool used = false;

    bool IsTouch() const { return pointerId >= 0; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
    void Use() { used = true; }
};

// Handler interfaces; a component implements those it wants. Events go to the hit node or its
// nearest ancestor with a live handler.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData&) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData&) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData&) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData&) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData&) = 0;
};
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData&) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData&) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData&) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData&) = 0;
};
class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData&) = 0;
};
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData&) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Pointer callbacks set in code, for screens that need no component of their own.
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler,
                           public IDropHandler {
public:
    using Callback = std::function<void(PointerEventData&)>;
    Callback onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    Callback onBeginDrag, onDrag, onEndDrag, onDrop;

    void OnPointerEnter(PointerEventData& e) override { Call(onPointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Call(onPointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Call(onPointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Call(onPointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Call(onPointerClick, e); }
    void OnBeginDrag(PointerEventData& e) override { Call(onBeginDrag, e); }
    void OnDrag(PointerEventData& e) override { Call(onDrag, e); }
    void OnEndDrag(PointerEventData& e) override { Call(onEndDrag, e); }
    void OnDrop(PointerEventData& e) override { Call(onDrop, e); }

private:
    static void Call(const Callback& f, PointerEventData& e) {
        if (f) f(e);
    }
};

// Routes pointer input to the canvas: press, release, click, enter, exit, drag and drop. Real input
// (the desktop app) and synthetic input (tests, the capture mode) come in through the same calls.
class EventSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(&scene) {}

    // Pointer input. Positions are screen pixels; `time` is real seconds (the engine's by default).
    void PointerDown(int32_t pointerId, Vector2 position);
    void PointerMove(int32_t pointerId, Vector2 position);
    void PointerUp(int32_t pointerId, Vector2 position);
    void Scroll(Vector2 position, Vector2 delta);
    // The pointer went away (focus lost): ends its drag without a drop or a click.
    void CancelPointer(int32_t pointerId);
    void CancelAll();

    // While off, pointer input is ignored (synthetic Execute calls still work).
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // The press distance in pixels after which a press becomes a drag.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    Node* CurrentSelected() const { return selected_.Get(); }
    void SetSelected(Node* node);
    bool IsPointerOverNode(int32_t pointerId) const;
    const PointerEventData* Pointer(int32_t pointerId) const;

    // Sends one event to the live handlers on `node` itself; false when it has none.
    template <class H, class F>
    static bool Execute(Node* node, F&& call);
    // Sends it to the first node from `node` upwards that has a live handler; answers that node.
    template <class H, class F>
    static Node* ExecuteHierarchy(Node* node, F&& call);
    template <class H>
    static Node* GetEventHandler(Node* node);

    // Synthetic drag events sent straight to an element (the capture mode's replays).
    static void SendBeginDrag(Node& node, PointerEventData& data);
    static void SendDrag(Node& node, PointerEventData& data);
    static void SendEndDrag(Node& node, PointerEventData& data);
    static void SendDrop(Node& node, PointerEventData& data);

private:
    PointerEventData& Data(int32_t pointerId);
    void Hover(PointerEventData& data, Node* newEnter);
    void ProcessDrag(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled);
    double Now() const { return scene_->GetEngine().RealtimeSinceStartupAsDouble(); }

    Scene* scene_;
    std::map<int32_t, PointerEventData> pointers_;
    Ref<Node> selected_;
    float dragThreshold_ = 10.0f;
    bool enabled_ = true;
};

template <class H>
bool HasLiveHandler(const Node& node) {
    for (const auto& c : node.Components())
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <class H, class F>
bool EventSystem::Execute(Node* node, F&& call) {
    if (!node || !node->ActiveInHierarchy()) return false;
    Ref<Node> guard(node);
    std::vector<Ref<Component>> targets;
    for (const auto& c : node->Components())
        if (!c->IsDestroyed() && c->IsActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets) {
        Component* c = t.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        call(*dynamic_cast<H*>(c));
    }
    return !targets.empty();
}

template <class H>
Node* EventSystem::GetEventHandler(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        if (n->ActiveInHierarchy() && HasLiveHandler<H>(*n)) return n;
    return nullptr;
}

template <class H, class F>
Node* EventSystem::ExecuteHierarchy(Node* node, F&& call) {
    Node* target = GetEventHandler<H>(node);
    if (target) Execute<H>(target, call);
    return target;
}

} // namespace Pelloran::Platform::Canvas
