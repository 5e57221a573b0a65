/*
 * Lets a player put a hero into a team slot, either by dragging a ghost of the hero there or by
 * tapping the hero and then the slot. Each card's drag source decides whether a gesture becomes a
 * team drag, a grid scroll or neither, and drives the shared controller through Begin, Move and
 * End. The slot's drop target calls Accept between them, and End then picks where the ghost flies.
 * One pointer id ties the steps together, so events of other fingers are ignored. The controller
 * needs Configure before a drag can start, because the ghost lives under the overlay node given
 * there.
 */
#include "screens/collection/team_formation_drag_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/base/text.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "screens/collection/team_slot_view.h"
#include "screens/lobby/lobby_swipe_navigator.h"
#include "ui/kit/rarity_visual_system.h"
#include "ui/kit/ui_factory.h"
#include "visuals/balls/hero_ball_portrait.h"

namespace Pelloran::Screens::Collection {

namespace Ui = Platform::Canvas;
using Platform::Vector2;

namespace {

constexpr Platform::Color GhostFill{0.1f, 0.08f, 0.22f, 0.96f};
// The ghost spans 184 units a side around its anchor, about 200 once the drag scale of 1.09 is
// applied.
constexpr float GhostHalfSize = 92;
constexpr float GhostDragScale = 1.09f;

// The centre of a node's rectangle in screen space.
Vector2 ScreenCentre(const Ui::Node& node) {
    const Ui::RectTransform& rect = node.Transform();
    return rect.TransformPoint(rect.GetRect().center());
}

} // namespace

// ---- Tap selection -------------------------------------------------------------------------------

bool TeamTapReplaceState::IsSelecting() const { return selected_ && !Platform::Text::IsBlank(*selected_); }

bool TeamTapReplaceState::SelectOrCancel(std::string_view unitId) {
    if (Platform::Text::IsBlank(unitId) || (selected_ && *selected_ == unitId)) {
        selected_.reset();
        return false;
    }
    selected_ = std::string(unitId);
    return true;
}

bool TeamTapReplaceState::TryAssign(int32_t slotIndex, const std::function<bool(int32_t, std::string_view)>& assign) {
    if (!IsSelecting()) {
        // A stored but blank id also counts as no selection, so it is dropped here.
        selected_.reset();
        return false;
    }
    // Copied because the reset below destroys the stored string, while assign receives only a view
    // of it.
    const std::string unitId = *selected_;
    // Cleared first: the assignment may refresh the screen, which asks for the selection.
    selected_.reset();
    if (assign) assign(slotIndex, unitId);
    return true;
}

// ---- Controller ----------------------------------------------------------------------------------

void TeamFormationDragController::Configure(Ui::Node* overlayRoot, AssignFunction assign) {
    overlay_ = overlayRoot;
    assign_ = std::move(assign);
}

void TeamFormationDragController::Register(TeamSlotView* slot) {
    if (slot == nullptr) return;
    // Registering the same slot again changes nothing, so a screen may register its slots on each
    // refresh.
    if (std::any_of(slots_.begin(), slots_.end(), [&](const Ui::Ref<TeamSlotView>& s) { return s.Is(slot); })) return;
    slots_.emplace_back(slot);
}

Vector2 TeamFormationDragController::ToOverlay(Vector2 screen) const {
    Ui::Node* overlay = overlay_.Get();
    // Without an overlay, or when the point can't be projected onto it, the result is zero, which
    // is the overlay's centre.
    if (overlay == nullptr) return {};
    Vector2 local;
    if (!overlay->Transform().ScreenPointToLocalPoint(screen, local)) return {};
    // The ghost is anchored at the overlay's centre, so its position is measured from there.
    return local - overlay->Transform().GetRect().center();
}

void TeamFormationDragController::SetSlots(bool visible, bool dim) {
    // A copy: a slot's refresh may register slots.
    const std::vector<Ui::Ref<TeamSlotView>> slots = slots_;
    for (const auto& slot : slots)
        if (TeamSlotView* s = slot.Get()) s->SetDropState(visible, dim);
}

void TeamFormationDragController::ResetSlots() { SetSlots(false, false); }

void TeamFormationDragController::Begin(const Core::Units::UnitDefinition* unit, Ui::Node* source,
                                        const Ui::PointerEventData& pointer) {
    Ui::Node* overlay = overlay_.Get();
    // Refusal is silent: callers learn the outcome from IsDragging. A ghost already in hand keeps
    // its drag, so two cards can't share the controller.
    if (unit == nullptr || overlay == nullptr || ghost_) return;
    // Done before the slots are lit below, since ending a tap selection resets the highlights of
    // every slot.
    CancelTapSelection();
    unitId_ = unit->Id();
    accepted_ = false;
    dragPointer_ = pointer.pointerId;
    // The flight home ends at the card's centre, or at the pointer's position when there is no
    // source node. It is measured once here, so later scrolling or rebinding of the card doesn't
    // move it.
    source_ = ToOverlay(source != nullptr ? ScreenCentre(*source) : pointer.position);
    destination_ = source_;

    Ui::Image& panel = UI::UiFactory::FramedPanel(
        "FormationDragGhost", *overlay, GhostFill, UI::RarityVisualSystem::Resolve(*unit).Accent, {0.5f, 0.5f},
        {0.5f, 0.5f}, {-GhostHalfSize, -GhostHalfSize}, {GhostHalfSize, GhostHalfSize},
        UI::UiSurfaceStyle::CommercialRounded);
    Ui::Node& ghost = panel.GetNode();
    ghost.SetAsLastSibling();
    ghost.GetOrAddComponent<Ui::LayoutElement>().SetIgnoreLayout(true);
    // The slots under the finger must still see the pointer.
    Ui::CanvasGroup& group = ghost.GetOrAddComponent<Ui::CanvasGroup>();
    group.SetBlocksRaycasts(false);
    group.SetInteractable(false);
    panel.SetRaycastTarget(false);
    Ui::Node& portrait = UI::UiFactory::Rect("GhostPortrait", ghost, {0.08f, 0.08f}, {0.92f, 0.92f});
    // Still, with the glass and motif every hero shows off the board.
    const Core::Units::BallVisualDefinition* look = unit->DefaultVisual();
    Visuals::HeroBallPortrait(portrait).Bind(look, unit->Id(),
                                             look != nullptr ? look->FallbackBodyColor() : unit->DisplayColor());
    ghost.Transform().SetLocalScale({GhostDragScale, GhostDragScale, 1});
    ghost.Transform().SetAnchoredPosition(source_);
    // From here on IsDragging is true and DragPointerId has a value.
    ghost_ = &ghost;

    // Must follow the assignment of the ghost, as Move does nothing without one. It takes the
    // ghost from the card's centre to the finger.
    Move(pointer);
    SetSlots(true, true);
}

void TeamFormationDragController::Move(const Ui::PointerEventData& pointer) {
    Ui::Node* ghost = ghost_.Get();
    if (ghost == nullptr || pointer.pointerId != dragPointer_) return;
    ghost->Transform().SetAnchoredPosition(ToOverlay(pointer.position));
}

// Records the outcome of a drop but leaves the ghost in place; End reads the result. It therefore
// has to run before End, which clears both the ghost and the unit id that are checked here.
void TeamFormationDragController::Accept(TeamSlotView* slot) {
    if (!ghost_ || slot == nullptr || unitId_.empty()) return;
    if (!assign_) {
        accepted_ = false;
        return;
    }
    // Measured first: the assignment refreshes the screen, which may rebuild the slot.
    const Vector2 slotCentre = ToOverlay(ScreenCentre(slot->Rect()));
    accepted_ = assign_(slot->SlotIndex(), unitId_);
    // After a refusal the destination is left alone, and End sends the ghost back to its source.
    if (accepted_) destination_ = slotCentre;
}

void TeamFormationDragController::End() {
    ResetSlots();
    if (Ui::Node* ghost = ghost_.Get()) {
        // The animation now owns the ghost's removal. Letting go of the reference below ends the
        // drag at once, so a new one can begin while the old ghost is still flying.
        ghost->GetOrAddComponent<DragGhostReturnAnimation>().Play(ghost->Transform().AnchoredPosition(),
                                                                  accepted_ ? destination_ : source_, accepted_);
    }
    ghost_ = {};
    unitId_.clear();
}

void TeamFormationDragController::CancelDrag() {
    ResetSlots();
    // Unlike End, a cancelled drag has no flight: the ghost is hidden and destroyed on the spot.
    if (Ui::Node* ghost = ghost_.Get()) {
        ghost->SetActive(false);
        ghost->Destroy();
    }
    ghost_ = {};
    unitId_.clear();
    accepted_ = false;
}

void TeamFormationDragController::BeginTapSelection(const Core::Units::UnitDefinition* unit) {
    if (unit == nullptr || IsDragging()) return;
    tap_.SelectOrCancel(unit->Id());
    // Tapping the selected hero again clears the selection, so the slots go dark and the event
    // below carries an absent id. Otherwise they light up undimmed.
    SetSlots(IsTapSelecting(), false);
    TapSelectionChanged.Raise(tap_.SelectedUnitId());
}

bool TeamFormationDragController::TryTapAssign(TeamSlotView* slot) {
    if (slot == nullptr || !IsTapSelecting()) return false;
    // The answer is ignored because a refused assignment also ends the selection. Highlights and
    // listeners are updated only after the assignment has run.
    tap_.TryAssign(slot->SlotIndex(), assign_);
    ResetSlots();
    TapSelectionChanged.Raise(std::nullopt);
    return true;
}

void TeamFormationDragController::CancelTapSelection() {
    // Keeps listeners from being told of an ending when nothing was selected.
    if (!IsTapSelecting()) return;
    tap_.Cancel();
    ResetSlots();
    TapSelectionChanged.Raise(std::nullopt);
}

void TeamFormationDragController::CancelForHiddenPage() {
    if (IsDragging()) CancelDrag();
    CancelTapSelection();
}

void TeamFormationDragController::OnDisable() {
    CancelDrag();
    CancelTapSelection();
}

// ---- Drag source ---------------------------------------------------------------------------------

void UnitCollectionDragSource::Configure(const Core::Units::UnitDefinition* unit,
                                         TeamFormationDragController* controller, Ui::ScrollRect* scroll,
                                         bool canDrag) {
    const std::string unitId = unit != nullptr ? unit->Id() : std::string();
    // The grid rebinds cards while the player scrolls them: that scroll goes on.
    const bool sameScroll = scrollDrag_ && scroll_.Is(scroll) && controller_.Is(controller);
    // Runs before the members below are replaced, so the old controller and scroll are the ones
    // released. Rebinding the same hero leaves a running gesture alone.
    if (unitId != unitId_ && !sameScroll) CancelGesture();
    unit_ = unit;
    unitId_ = unitId;
    controller_ = controller;
    scroll_ = scroll;
    canDrag_ = canDrag;
    Navigator();
}

Lobby::LobbySwipeNavigator* UnitCollectionDragSource::Navigator() {
    // Looked up again on each call until a navigator is found, then kept.
    if (!navigator_) navigator_ = GetNode().GetComponentInParent<Lobby::LobbySwipeNavigator>(true);
    return navigator_.Get();
}

void UnitCollectionDragSource::LockPageSwipe(bool locked) {
    if (locked) {
        if (Lobby::LobbySwipeNavigator* navigator = Navigator()) {
            navigator->SetInteractionBlocked(this, true);
            pageSwipeLocked_ = true;
        }
        return;
    }
    // Only a lock taken by this card is released, so unlocking twice, or without a lock, does
    // nothing.
    if (pageSwipeLocked_)
        if (Lobby::LobbySwipeNavigator* navigator = navigator_.Get()) navigator->SetInteractionBlocked(this, false);
    pageSwipeLocked_ = false;
}

bool UnitCollectionDragSource::OwnsDrag(const Ui::PointerEventData& e) const {
    return activeDrag_ && activeDrag_->pointerId == e.pointerId;
}

void UnitCollectionDragSource::RestoreScroll() {
    if (Ui::ScrollRect* scroll = scroll_.Get()) scroll->SetEnabled(scrollWasEnabled_);
}

void UnitCollectionDragSource::OnPointerDown(Ui::PointerEventData& e) {
    // A second finger neither restarts the hold nor takes over the first one's gesture.
    if (heldPointer_ && *heldPointer_ != e.pointerId) return;
    if ((teamDrag_ || scrollDrag_) && !OwnsDrag(e)) return;
    heldPointer_ = e.pointerId;
    // The hold is timed from here and compared with HoldSeconds when the drag begins.
    pressTime_ = GetScene().GetEngine().RealtimeSinceStartupAsDouble();
}

void UnitCollectionDragSource::OnPointerUp(Ui::PointerEventData& e) {
    if (heldPointer_ && *heldPointer_ == e.pointerId) heldPointer_.reset();
}

// Chooses the gesture once, at the start of the drag. With a press at 10.00 s, a drag starting at
// 10.20 s has been held for 0.20 s, over the 0.18 s needed, and becomes a team drag in any
// direction. One starting at 10.10 s scrolls the grid unless it is horizontal; then nothing is
// claimed and the page swipe stays unlocked.
void UnitCollectionDragSource::OnBeginDrag(Ui::PointerEventData& e) {
    if (teamDrag_ || scrollDrag_) return;
    e.eligibleForClick = false;
    const Vector2 moved = e.position - e.pressPosition;
    const bool horizontal = Lobby::LobbySwipeNavigator::IsHorizontalSwipe(moved.x, moved.y);
    const bool held = heldPointer_ && *heldPointer_ == e.pointerId;
    const double now = GetScene().GetEngine().RealtimeSinceStartupAsDouble();
    TeamFormationDragController* controller = controller_.Get();

    // Another card's drag owns the ghost: this one may not start or take over a team drag.
    if (canDrag_ && held && unit_ != nullptr && controller != nullptr && !controller->IsDragging() &&
        now - pressTime_ >= HoldSeconds) {
        Ui::ScrollRect* scroll = scroll_.Get();
        // Remembered so that a grid which was already disabled stays disabled after the drag.
        scrollWasEnabled_ = scroll == nullptr || scroll->Enabled();
        if (scroll != nullptr) scroll->SetEnabled(false);
        controller->Begin(unit_, &GetNode(), e);
        // Begin may have refused, for instance without an overlay. The grid then gets its state
        // back and the gesture can still become a scroll below.
        if (controller->IsDragging()) {
            teamDrag_ = true;
        } else {
            RestoreScroll();
        }
    }
    if (!teamDrag_ && !horizontal) {
        scrollDrag_ = true;
        if (Ui::ScrollRect* scroll = scroll_.Get()) scroll->OnBeginDrag(e);
    }
    if (teamDrag_ || scrollDrag_) {
        // A copy is kept because CancelGesture has no event of its own to end the scroll with. Its
        // pointer id also decides which later events belong to this drag.
        activeDrag_ = e;
        LockPageSwipe(true);
    }
}

void UnitCollectionDragSource::OnDrag(Ui::PointerEventData& e) {
    if (!OwnsDrag(e)) return;
    if (teamDrag_) {
        if (TeamFormationDragController* controller = controller_.Get()) controller->Move(e);
    } else if (scrollDrag_) {
        if (Ui::ScrollRect* scroll = scroll_.Get()) scroll->OnDrag(e);
    }
}

void UnitCollectionDragSource::OnEndDrag(Ui::PointerEventData& e) {
    if (!OwnsDrag(e)) return;
    if (teamDrag_) {
        TeamFormationDragController* controller = controller_.Get();
        // The controller may have dropped the ghost already, for example when the page was hidden;
        // its pointer id is then absent and End is skipped. The grid is restored either way.
        if (controller != nullptr && controller->DragPointerId() == e.pointerId) controller->End();
        RestoreScroll();
    } else if (scrollDrag_) {
        if (Ui::ScrollRect* scroll = scroll_.Get()) scroll->OnEndDrag(e);
    }
    teamDrag_ = false;
    scrollDrag_ = false;
    activeDrag_.reset();
    LockPageSwipe(false);
}

// Ends whatever is running, and does no harm when nothing is. Forgetting the held pointer means a
// new press is needed before another team drag can start.
void UnitCollectionDragSource::CancelGesture() {
    heldPointer_.reset();
    if (teamDrag_) {
        TeamFormationDragController* controller = controller_.Get();
        if (controller != nullptr && activeDrag_ && controller->DragPointerId() == activeDrag_->pointerId)
            controller->CancelDrag();
        RestoreScroll();
    } else if (scrollDrag_ && activeDrag_) {
        if (Ui::ScrollRect* scroll = scroll_.Get()) scroll->OnEndDrag(*activeDrag_);
    }
    teamDrag_ = false;
    scrollDrag_ = false;
    activeDrag_.reset();
    LockPageSwipe(false);
}

// ---- Drop target ---------------------------------------------------------------------------------

void TeamSlotDropTarget::Configure(TeamSlotView* slot, TeamFormationDragController* controller) {
    slot_ = slot;
    controller_ = controller;
}

void TeamSlotDropTarget::OnDrop(Ui::PointerEventData& e) {
    TeamFormationDragController* controller = controller_.Get();
    // Without a drag the controller's id is absent and equals no pointer, so this test also
    // rejects drops that carry no hero.
    if (controller == nullptr || controller->DragPointerId() != e.pointerId) return;
    controller->Accept(slot_.Get());
}

void TeamSlotDropTarget::OnPointerEnter(Ui::PointerEventData& e) {
    TeamFormationDragController* controller = controller_.Get();
    TeamSlotView* slot = slot_.Get();
    if (controller == nullptr || slot == nullptr || controller->DragPointerId() != e.pointerId) return;
    // The slot under the finger is shown undimmed while the others stay dimmed; leaving it dims it
    // again.
    slot->SetDropState(true, false);
}

void TeamSlotDropTarget::OnPointerExit(Ui::PointerEventData& e) {
    TeamFormationDragController* controller = controller_.Get();
    TeamSlotView* slot = slot_.Get();
    if (controller == nullptr || slot == nullptr || controller->DragPointerId() != e.pointerId) return;
    slot->SetDropState(true, true);
}

// ---- Ghost flight --------------------------------------------------------------------------------

void DragGhostReturnAnimation::Play(Vector2 from, Vector2 to, bool success) {
    from_ = from;
    to_ = to;
    elapsed_ = 0;
    duration_ = success ? AcceptedSeconds : RefusedSeconds;
    group_ = &GetNode().GetOrAddComponent<Ui::CanvasGroup>();
    // Puts the ghost at its starting point before the first update arrives.
    Apply(0);
    ReceiveUpdates(true, false);
}

void DragGhostReturnAnimation::Apply(float b) {
    Ui::RectTransform& rect = Transform();
    rect.SetAnchoredPosition(from_ + (to_ - from_) * b);
    // Over the flight the scale shrinks from 1.08 to 0.72 while the alpha falls from 1 to 0.
    const float scale = 1.08f - 0.36f * b;
    rect.SetLocalScale({scale, scale, scale});
    if (Ui::CanvasGroup* group = group_.Get()) group->SetAlpha(1 - b);
}

void DragGhostReturnAnimation::Update(float unscaledDeltaTime) {
    // The duration is zero until Play is called, so this also guards the division below.
    if (duration_ <= 0 || GetNode().IsDestroyed()) return;
    elapsed_ += std::max(0.0f, unscaledDeltaTime);
    const float a = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    // Fast at first, then slowing. Halfway through an accepted flight, at 0.08 s of 0.16 s, a is
    // 0.5 and b is 1 - 0.125 = 0.875, so most of the distance is already covered.
    const float b = 1 - std::pow(1 - a, 3.0f);
    Apply(b);
    if (a >= 1) GetNode().Destroy();
}

} // namespace Pelloran::Screens::Collection
