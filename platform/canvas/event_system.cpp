/*
 * Turns pointer positions into handler calls on canvas nodes. Input calls find the pointer's
 * record, raycast the scene when the position is new, and leave the events that follow to Hover,
 * ProcessDrag and Release. The record carries state between calls: a press picks the press and
 * drag targets, later moves may start the drag, and the release clears both. Handlers run in the
 * middle of these steps and may destroy nodes, so targets are held as Ref. Touch records end with
 * the release, while mouse records stay and keep their hover state.
 */
#include "platform/canvas/event_system.h"

#include <algorithm>

namespace Pelloran::Platform::Canvas {

namespace {
constexpr double DoubleClickSeconds = 0.3;

// Climbs from `a` and tries every ancestor of `b` at each step, so the first match is the deepest
// node holding both; a node counts as its own ancestor. Null when either is null or they share no
// root.
Node* CommonRoot(Node* a, Node* b) {
    for (Node* x = a; x; x = x->Parent())
        for (Node* y = b; y; y = y->Parent())
            if (x == y) return x;
    return nullptr;
}
} // namespace

// The button follows from the id when the record is created. Records sit in a std::map, so a
// reference stays valid while other pointers come and go.
PointerEventData& EventSystem::Data(int32_t pointerId) {
    auto [it, inserted] = pointers_.try_emplace(pointerId);
    if (inserted) {
        it->second.pointerId = pointerId;
        it->second.button = pointerId == MouseRightPointerId    ? PointerButton::Right
                            : pointerId == MouseMiddlePointerId ? PointerButton::Middle
                                                                : PointerButton::Left;
    }
    return it->second;
}

const PointerEventData* EventSystem::Pointer(int32_t pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

bool EventSystem::IsPointerOverNode(int32_t pointerId) const {
    const PointerEventData* d = Pointer(pointerId);
    return d && d->pointerEnter;
}

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    if (!enabled) CancelAll();
    enabled_ = enabled;
}

void EventSystem::SetSelected(Node* node) {
    Node* old = selected_.Get();
    if (old == node) return;
    // Stored before the callbacks, so a handler that reads CurrentSelected sees the new node, and
    // one that selects it again returns at once.
    selected_ = node;
    Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    Execute<ISelectHandler>(node, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Hover(PointerEventData& d, Node* newEnterNode) {
    // Handlers may destroy nodes: hold everything by reference and collect the chains first.
    Ref<Node> newEnter(newEnterNode);
    if (!newEnter || !d.pointerEnter) {
        std::vector<Ref<Node>> hovered;
        // Swapped out first, so a handler that reaches Hover again cannot change the list being
        // walked. With no old node but a new one, the code goes on and enters the new node's whole
        // chain.
        hovered.swap(d.hovered);
        for (auto& h : hovered)
            Execute<IPointerExitHandler>(h.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.pointerEnter = {};
        if (!newEnter) return;
    }
    if (d.pointerEnter.Is(newEnter.Get())) return;
    // Moving from A/B/C to A/D gives the root A: C and B exit, innermost first, then D enters.
    // Moving from a child to its own parent enters nothing, as the parent never lost the pointer.
    Node* root = CommonRoot(d.pointerEnter.Get(), newEnter.Get());
    std::vector<Ref<Node>> exited, entered;
    for (Node* t = d.pointerEnter.Get(); t && t != root; t = t->Parent()) exited.emplace_back(t);
    for (Node* t = newEnter.Get(); t && t != root; t = t->Parent()) entered.emplace_back(t);
    // Exit only the nodes the pointer fully left: those below the common ancestor.
    for (auto& t : exited) {
        Execute<IPointerExitHandler>(t.Get(), [&](IPointerExitHandler& x) { x.OnPointerExit(d); });
        d.hovered.erase(
            std::remove_if(d.hovered.begin(), d.hovered.end(), [&](const Ref<Node>& r) { return !r || r == t; }),
            d.hovered.end());
    }
    // Set between the two loops: exit handlers still read the old node here, enter handlers the
    // new one.
    d.pointerEnter = newEnter;
    for (auto& t : entered) {
        if (!t) continue;
        d.hovered.push_back(t);
        Execute<IPointerEnterHandler>(t.Get(), [&](IPointerEnterHandler& x) { x.OnPointerEnter(d); });
    }
}

void EventSystem::PointerDown(int32_t pointerId, Vector2 position) {
    if (!enabled_) return;
    PointerEventData& d = Data(pointerId);
    d.used = false;
    d.delta = position - d.position;
    d.position = position;
    d.pointerCurrentRaycast = scene_->Raycast(position);
    const Ref<Node> hit = d.pointerCurrentRaycast.node;

    d.eligibleForClick = true;
    d.delta = {};
    d.dragging = false;
    d.useDragThreshold = true;
    d.pressPosition = position;
    d.pointerPressRaycast = d.pointerCurrentRaycast;

    // Pressing elsewhere ends the current selection.
    if (GetEventHandler<ISelectHandler>(hit.Get()) != selected_.Get()) SetSelected(nullptr);
    Hover(d, hit.Get());

    Ref<Node> pressed =
        ExecuteHierarchy<IPointerDownHandler>(hit.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit.Get());
    const double now = Now();
    if (pressed && d.pointerPress == pressed && now - d.clickTime < DoubleClickSeconds)
        ++d.clickCount;
    else
        d.clickCount = 1;
    d.clickTime = now;
    d.pointerPress = pressed;
    d.rawPointerPress = hit;

    // Chosen apart from the press target, so a button inside a scrolling list can take the press
    // while the list takes the drag. The handler called next may clear useDragThreshold, which
    // ProcessDrag reads on later moves.
    d.pointerDrag = GetEventHandler<IDragHandler>(hit.Get());
    if (Node* drag = d.pointerDrag.Get())
        Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::PointerMove(int32_t pointerId, Vector2 position) {
    if (!enabled_) return;
    // A touch exists only while pressed.
    if (pointerId >= 0 && !pointers_.count(pointerId)) return;
    PointerEventData& d = Data(pointerId);
    d.delta = position - d.position;
    d.position = position;
    d.pointerCurrentRaycast = scene_->Raycast(position);
    Hover(d, d.pointerCurrentRaycast.node.Get());
    ProcessDrag(d);
}

// Runs after the record has its new position and delta. When one node takes both press and drag,
// the press is kept, and a release over it still clicks unless a handler clears eligibleForClick.
void EventSystem::ProcessDrag(PointerEventData& d) {
    Node* drag = d.pointerDrag.Get();
    if (!drag || !d.IsPointerMoving()) return;
    if (!d.dragging) {
        // Measured from the press position, not from the last event, and compared as squares: with
        // a threshold of 10, a move of (6, 8) gives 100 >= 100 and starts the drag.
        const bool start =
            !d.useDragThreshold || Vector2::SqrDistance(d.pressPosition, d.position) >= dragThreshold_ * dragThreshold_;
        if (!start) return;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    // A press that turned into a drag of another node is released and no longer a click.
    if (!d.pointerPress.Is(d.pointerDrag.Get())) {
        Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = {};
        d.rawPointerPress = {};
    }
    Execute<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(int32_t pointerId, Vector2 position) {
    if (!enabled_) return;
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    PointerEventData& d = it->second;
    // A release at a new place is first handled as a move, so hover and drag catch up, and a drag
    // may even begin here.
    if (!(position == d.position)) {
        d.delta = position - d.position;
        d.position = position;
        d.pointerCurrentRaycast = scene_->Raycast(position);
        Hover(d, d.pointerCurrentRaycast.node.Get());
        ProcessDrag(d);
    }
    Release(d, false);
}

// The order is up, click, drop, end drag. Drop handlers can still read pointerDrag; end-drag
// handlers find the press already cleared but `dragging` still true.
void EventSystem::Release(PointerEventData& d, bool cancelled) {
    Execute<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    const Ref<Node> hit = d.pointerCurrentRaycast.node;
    // Looked up from the release point, so pressing a button's label and releasing on its edge
    // still clicks: both lead to the same node.
    Node* clickHandler = GetEventHandler<IPointerClickHandler>(hit.Get());
    if (!cancelled && d.pointerPress && d.pointerPress.Is(clickHandler) && d.eligibleForClick)
        Execute<IPointerClickHandler>(d.pointerPress.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (!cancelled && d.pointerDrag && d.dragging)
        ExecuteHierarchy<IDropHandler>(hit.Get(), [&](IDropHandler& h) { h.OnDrop(d); });
    d.eligibleForClick = false;
    d.pointerPress = {};
    d.rawPointerPress = {};
    if (d.pointerDrag && d.dragging)
        Execute<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    d.pointerDrag = {};
    if (d.IsTouch() || cancelled) {
        Hover(d, nullptr);
        // Erasing destroys the record `d` refers to, so nothing may read it afterwards.
        if (d.IsTouch()) pointers_.erase(d.pointerId);
    } else if (!(d.pointerEnter == hit)) {
        Hover(d, hit.Get());
    }
}

void EventSystem::Scroll(Vector2 position, Vector2 delta) {
    if (!enabled_) return;
    PointerEventData& d = Data(MouseLeftPointerId);
    d.position = position;
    d.scrollDelta = delta;
    d.pointerCurrentRaycast = scene_->Raycast(position);
    ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.node.Get(), [&](IScrollHandler& h) { h.OnScroll(d); });
    d.scrollDelta = {};
}

void EventSystem::CancelPointer(int32_t pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    Release(it->second, true);
}

void EventSystem::CancelAll() {
    // Ids are copied first because cancelling a touch erases its record, which would break a loop
    // over the map. An id that is gone by its turn is skipped by CancelPointer.
    std::vector<int32_t> ids;
    for (const auto& [id, d] : pointers_) ids.push_back(id);
    for (int32_t id : ids) CancelPointer(id);
}

// Works on the caller's data alone and leaves the pointer records untouched. The flag is set
// before the handler and, in SendEndDrag, cleared after it.
void EventSystem::SendBeginDrag(Node& node, PointerEventData& data) {
    data.dragging = true;
    Execute<IBeginDragHandler>(&node, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
}

void EventSystem::SendDrag(Node& node, PointerEventData& data) {
    Execute<IDragHandler>(&node, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::SendEndDrag(Node& node, PointerEventData& data) {
    Execute<IEndDragHandler>(&node, [&](IEndDragHandler& h) { h.OnEndDrag(data); });
    data.dragging = false;
}

void EventSystem::SendDrop(Node& node, PointerEventData& data) {
    ExecuteHierarchy<IDropHandler>(&node, [&](IDropHandler& h) { h.OnDrop(data); });
}

} // namespace Pelloran::Platform::Canvas
