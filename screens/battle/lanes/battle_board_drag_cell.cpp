/*
 * Carries a board cell's pictures along with the pointer and puts them back when the drag ends.
 * OnBeginDrag claims the shared active reference, Lift moves the bound parts under a floating
 * node, and MoveTo keeps that node at the pointer. With duel feedback on, cells marked through
 * SetMergeTarget join the dragged cell's target list, from which UpdateFocus picks one. OnDrop
 * runs on the receiving cell instead and reads the dragged one through active. Normal ends,
 * disabling, a pause and lost focus all go through CancelPresentationDrag. Without Configure and
 * BindPresentation no drag starts.
 */
#include "screens/battle/lanes/battle_board_drag_cell.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas/scene.h"
#include "screens/battle/effects/board_attack_pips.h"
#include "screens/battle/hud/duel_merge_guide.h"

namespace Pelloran::Screens::Battle {

using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::PointerEventData;

namespace {

constexpr float RadiansToDegrees = 57.29577951308232f;

// Takes the length of each transformed axis, so rotation does not disturb the result: a = 0, b =
// 2, a quarter turn at double size, still gives x = 2. A mirrored axis also reads as positive.
Vector2 WorldScale(const Node& node) {
    const Platform::Canvas::Matrix2D& m = node.Transform().LocalToWorld();
    return {std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d)};
}

float WorldRotation(const Node& node) {
    const Platform::Canvas::Matrix2D& m = node.Transform().LocalToWorld();
    return std::atan2(m.b, m.a) * RadiansToDegrees;
}

// Places a centre-anchored node so that its pivot sits at `local` in its parent's space.
void SetLocalPosition(Node& node, Vector2 local) {
    // The anchored position counts from the parent's centre, so that centre is taken off. In a
    // parent rectangle centred on (50, 25), local (70, 25) becomes anchored (20, 0).
    const Node* parent = node.Parent();
    const Vector2 anchor = parent ? parent->Transform().GetRect().center() : Vector2{};
    node.Transform().SetAnchoredPosition3D({local.x - anchor.x, local.y - anchor.y, 0.0f});
}

Vector2 LocalPosition(const Node& node) { return node.Transform().LocalPosition(); }

float Safe(float numerator, float denominator) { return denominator != 0.0f ? numerator / denominator : 1.0f; }

} // namespace

void BattleBoardDragCell::Configure(int32_t boardSlot, Node* layer, Permission dragAllowed, Begin begin,
                                    Dropped dropped, Ended ended) {
    slot = boardSlot;
    dragLayer = layer;
    canDrag = std::move(dragAllowed);
    onBegin = std::move(begin);
    onDrop = std::move(dropped);
    onEnd = std::move(ended);
}

void BattleBoardDragCell::BindPresentation(Node* body, const std::vector<Node*>& badges) {
    // Ends a running drag first, so the old parts are back under their parents before a new set is
    // bound. The body goes in front because OnBeginDrag tests the first entry for visibility.
    CancelPresentationDrag();
    presentation.clear();
    attackPips = {};
    if (body) presentation.emplace_back(body);
    for (Node* badge : badges) {
        if (!badge) continue;
        if (std::any_of(presentation.begin(), presentation.end(), [badge](const auto& r) { return r.Is(badge); }))
            continue;
        presentation.emplace_back(badge);
        if (!attackPips)
            if (BoardAttackPips* pips = badge->GetComponent<BoardAttackPips>()) attackPips = pips;
    }
}

Platform::Canvas::CanvasGroup& BattleBoardDragCell::Group() {
    if (!canvasGroup) canvasGroup = &GetNode().GetOrAddComponent<Platform::Canvas::CanvasGroup>();
    return *canvasGroup;
}

DuelMergeGuide& BattleBoardDragCell::EnsureGuide() {
    if (!guide) guide = &DuelMergeGuide::Create(GetNode());
    return *guide;
}

void BattleBoardDragCell::HideGuide() {
    if (DuelMergeGuide* g = guide.Get()) g->Hide();
}

void BattleBoardDragCell::SetMergeDimmed(bool dimmed) { Group().SetAlpha(dimmed ? DimmedAlpha : 1.0f); }

bool BattleBoardDragCell::IsTarget(const BattleBoardDragCell* cell) const {
    return cell && std::any_of(targets.begin(), targets.end(), [cell](const auto& t) { return t.Is(cell); });
}

void BattleBoardDragCell::OnBeginDrag(PointerEventData& e) {
    if (active.Is(this) || !dragLayer || !canDrag || !canDrag() || presentation.empty()) return;
    Node* body = presentation.front().Get();
    if (!body || !body->ActiveInHierarchy()) return;
    // The other drag has to end while active still names it, since CancelPresentationDrag returns
    // at once for a cell that is not active.
    if (BattleBoardDragCell* other = active.Get()) other->CancelPresentationDrag();

    Platform::Canvas::CanvasGroup& group = Group();
    originalBlocksRaycasts = group.BlocksRaycasts();
    group.SetBlocksRaycasts(false);
    active = this;
    dropSent = false;
    pointerId = e.pointerId;

    if (duelFeedback) {
        if (targets.capacity() == 0) targets.reserve(14);
        EnsureGuide().Show(DuelMergeGuide::Mark::Origin);
    }
    Lift();

    Node& floating = *floatingUnit;
    Vector2 pointer;
    if (dragLayer->Transform().ScreenPointToLocalPoint(e.position, pointer))
        grabOffset = LocalPosition(floating) - pointer;
    if (duelFeedback) {
        // Keeps the picture near the pointer, in layer units. For h = 100 the reach is 14, so a
        // grab offset of length 28 is halved; then 48 is added to y for touch or 18 for a mouse.
        // The height is read before CarriedScale is applied, so the enlargement does not enter
        // these figures.
        const float h = floating.Transform().GetRect().height * floating.Transform().LocalScale().y;
        const float reach = h * GrabReach;
        const float length = grabOffset.Magnitude();
        if (length > reach) grabOffset = grabOffset * (reach / length);
        grabOffset.y += h * (e.IsTouch() ? TouchRaise : MouseRaise);
        const Platform::Canvas::Vector3 s = floating.Transform().LocalScale();
        floating.Transform().SetLocalScale({s.x * CarriedScale, s.y * CarriedScale, s.z});
    }
    MoveTo(e);
    // Runs with active already set, so the owner can mark targets from inside it; SetMergeTarget
    // ignores calls without an active drag. The callback may also end the drag, hence the new test
    // of active before focus is looked up.
    if (onBegin) onBegin(slot);
    if (duelFeedback && active.Is(this)) UpdateFocus(e);
}

// Gives the floating node the cell's pivot, size, rotation and scale, then moves the parts under
// it. With duel feedback the node parked by the last drag is reused, so its transform is set anew:
// it still has that drag's enlarged scale.
void BattleBoardDragCell::Lift() {
    Node& layer = *dragLayer;
    Node* floating = nullptr;
    if (duelFeedback) {
        if (Node* cache = layer.FindChild("DuelLiftCache")) {
            floating = cache;
            floating->SetName("MergeDraggedUnit");
            floating->SetAsLastSibling();
            floating->SetActive(true);
        }
    }
    if (!floating) {
        floating = &layer.CreateChild("MergeDraggedUnit");
        floating->AddComponent<Platform::Canvas::Canvas>();
        floating->AddComponent<Platform::Canvas::CanvasGroup>();
    }
    floatingUnit = floating;

    const Platform::Canvas::RectTransform& cell = Transform();
    Platform::Canvas::RectTransform& t = floating->Transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot(cell.Pivot());
    t.SetSizeDelta(cell.GetRect().size());
    t.SetRotation(WorldRotation(GetNode()) - WorldRotation(layer));
    // Dividing the world scales gives a local scale of equal size on the layer: a cell at 3 on a
    // layer at 1.5 gets 2.
    const Vector2 cellScale = WorldScale(GetNode()), layerScale = WorldScale(layer);
    t.SetLocalScale({Safe(cellScale.x, layerScale.x), Safe(cellScale.y, layerScale.y), 1.0f});
    Vector2 local;
    if (layer.Transform().InverseTransformPoint(cell.TransformPoint({0, 0}), local)) SetLocalPosition(*floating, local);

    auto& canvas = floating->GetOrAddComponent<Platform::Canvas::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(DraggedSortingOrder);
    auto& group = floating->GetOrAddComponent<Platform::Canvas::CanvasGroup>();
    group.SetAlpha(1.0f);
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    liftedGroup = &group;

    // All parts are recorded before the loop below moves the first one, because taking a part out
    // shifts the siblings behind it. With body 2 and badge 3 under one parent, moving the body
    // first would record the badge as 2.
    lifted.clear();
    for (const auto& ref : presentation) {
        Node* rect = ref.Get();
        if (!rect) continue;
        const Platform::Canvas::RectTransform& r = rect->Transform();
        lifted.push_back({rect, rect->Parent(), rect->SiblingIndex(), r.AnchorMin(), r.AnchorMax(), r.Pivot(),
                          r.SizeDelta(), r.AnchoredPosition3D(), r.LocalScale(), r.Rotation()});
    }
    for (const LiftedPart& part : lifted)
        if (Node* rect = part.Rect.Get()) rect->SetParent(floating);
}

void BattleBoardDragCell::MoveTo(const PointerEventData& e) {
    Node* floating = floatingUnit.Get();
    Node* layer = dragLayer.Get();
    if (!floating || !layer) return;
    Vector2 point;
    if (layer->Transform().ScreenPointToLocalPoint(e.position, point)) SetLocalPosition(*floating, point + grabOffset);
}

void BattleBoardDragCell::OnDrag(PointerEventData& e) {
    if (!active.Is(this) || e.pointerId != pointerId) return;
    MoveTo(e);
    if (duelFeedback) UpdateFocus(e);
}

void BattleBoardDragCell::UpdateFocus(const PointerEventData& e) {
    // A raycast hit settles the choice: its cell gets focus if it is a target, and otherwise no
    // cell does. Only when nothing was hit are the target rectangles tested, and the first in list
    // order that contains the pointer wins.
    BattleBoardDragCell* focus = nullptr;
    if (Node* hit = e.pointerCurrentRaycast.node.Get()) {
        BattleBoardDragCell* cell = hit->GetComponentInParent<BattleBoardDragCell>();
        if (IsTarget(cell)) focus = cell;
    } else {
        for (const auto& target : targets) {
            BattleBoardDragCell* cell = target.Get();
            if (cell && cell->Transform().ContainsScreenPoint(e.position)) {
                focus = cell;
                break;
            }
        }
    }
    SetFocus(focus);
}

void BattleBoardDragCell::SetFocus(BattleBoardDragCell* focus) {
    if (focusedTarget.Is(focus)) return;
    BattleBoardDragCell* previous = focusedTarget.Get();
    // The previous cell returns to Available only while it is still listed. SetMergeTarget erases
    // a cell before clearing the focus, so a withdrawn target is not marked again.
    if (previous && IsTarget(previous)) previous->EnsureGuide().Show(DuelMergeGuide::Mark::Available);
    focusedTarget = focus;
    if (Platform::Canvas::CanvasGroup* group = liftedGroup.Get()) group->SetAlpha(focus ? FocusedLiftAlpha : 1.0f);
    if (focus) focus->EnsureGuide().Show(DuelMergeGuide::Mark::Focus);
}

void BattleBoardDragCell::SetMergeTarget(bool available) {
    BattleBoardDragCell* drag = active.Get();
    if (!duelFeedback || !drag || drag == this || !drag->duelFeedback) return;
    if (available) {
        if (!drag->IsTarget(this)) drag->targets.emplace_back(this);
        // A repeated highlight must not take the mark from the cell under the finger.
        EnsureGuide().Show(drag->focusedTarget.Is(this) ? DuelMergeGuide::Mark::Focus
                                                        : DuelMergeGuide::Mark::Available);
        return;
    }
    auto& list = drag->targets;
    const auto it = std::find_if(list.begin(), list.end(), [this](const auto& t) { return t.Is(this); });
    if (it != list.end()) {
        list.erase(it);
        if (drag->focusedTarget.Is(this)) drag->SetFocus(nullptr);
    }
    HideGuide();
}

void BattleBoardDragCell::OnDrop(PointerEventData& e) {
    BattleBoardDragCell* drag = active.Get();
    // Here this is the receiving cell and drag the carried one. dropSent lives on the carried
    // cell, so one drag reports at most one drop, whichever cells receive the event.
    if (!drag || drag == this || e.pointerId != drag->pointerId || drag->dropSent || !onDrop) return;
    drag->dropSent = true;
    onDrop(drag->slot, slot);
}

void BattleBoardDragCell::OnEndDrag(PointerEventData& e) {
    if (active.Is(this) && e.pointerId == pointerId) CancelPresentationDrag();
}

void BattleBoardDragCell::CancelPresentationDrag() {
    if (!active.Is(this)) return;
    // Cleared before anything is restored, so a nested call stops at the check above instead of
    // restoring twice.
    active = {};
    if (Platform::Canvas::CanvasGroup* group = liftedGroup.Get()) group->SetAlpha(1.0f);
    liftedGroup = {};

    for (const LiftedPart& part : lifted) {
        Node* rect = part.Rect.Get();
        if (!rect) continue;
        Node* parent = part.Parent.Get();
        // With its parent gone the part has no place to return to. Left alone it would stay under
        // the floating node, which duel feedback keeps for the next drag.
        if (!parent) {
            rect->Destroy();
            continue;
        }
        rect->SetParent(parent);
        Platform::Canvas::RectTransform& r = rect->Transform();
        r.SetAnchors(part.AnchorMin, part.AnchorMax);
        r.SetPivot(part.Pivot);
        r.SetSizeDelta(part.SizeDelta);
        r.SetAnchoredPosition3D(part.Position);
        r.SetLocalScale(part.Scale);
        r.SetRotation(part.Rotation);
        rect->SetSiblingIndex(part.Sibling);
    }
    lifted.clear();
    Group().SetBlocksRaycasts(originalBlocksRaycasts);

    Node* floating = floatingUnit.Get();
    if (duelFeedback) {
        HideGuide();
        for (const auto& target : targets)
            if (BattleBoardDragCell* cell = target.Get()) cell->HideGuide();
        targets.clear();
        focusedTarget = {};
        if (floating) {
            // Parked under the name Lift searches for. This comes after the parts have left, as
            // they would otherwise be hidden here or destroyed with the node in the other branch.
            floating->SetActive(false);
            floating->SetName("DuelLiftCache");
        }
    } else if (floating) {
        floating->Destroy();
    }
    floatingUnit = {};
    // Called last, with the drag state already reset, and for a finished drop as well as a
    // cancelled drag.
    if (onEnd) onEnd();
}

bool BattleBoardDragCell::TryGetDragWorldPosition(Vector2& position) const {
    const Node* floating = floatingUnit.Get();
    if (!active.Is(this) || !floating) {
        position = {};
        return false;
    }
    position = floating->Transform().TransformPoint(floating->Transform().GetRect().center());
    return true;
}

void BattleBoardDragCell::OnEnable() {
    Platform::Engine& engine = GetScene().GetEngine();
    focusLost = engine.FocusChanged.Subscribe([this](bool focused) {
        if (!focused) CancelPresentationDrag();
    });
    paused = engine.Paused.Subscribe([this](bool isPaused) {
        if (isPaused) CancelPresentationDrag();
    });
}

void BattleBoardDragCell::OnDisable() {
    focusLost.Reset();
    paused.Reset();
    // Withdraws this cell from another cell's drag. For its own drag this returns early, and the
    // next call ends it.
    SetMergeTarget(false);
    CancelPresentationDrag();
}

} // namespace Pelloran::Screens::Battle
