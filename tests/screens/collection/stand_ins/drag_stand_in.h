/*
 * Keeps tap selection working while drag gestures do nothing. A tap toggles the id held by
 * TeamTapReplaceState, and the controller then raises TapSelectionChanged with what is left, empty
 * when cleared. Hiding the page or disabling the controller goes through the same cancel. The
 * definitions are not inline, so including them in two sources of one program would break the
 * link.
 */
#pragma once

// Compiled into the collection tests only while the drag controller's own source is missing from the
// tree: the tap selection the grid follows, and a drag source that only keeps its configuration.
#include <cctype>

#include "screens/collection/team_formation_drag_controller.h"

#include "platform/canvas/controls.h"

namespace Pelloran::Screens::Collection {

bool TeamTapReplaceState::IsSelecting() const {
    if (!selected_) return false;
    // The cast matters for ids beyond ASCII: isspace is undefined for negative char values.
    for (char c : *selected_)
        if (!std::isspace(static_cast<unsigned char>(c))) return true;
    return false;
}

bool TeamTapReplaceState::SelectOrCancel(std::string_view unitId) {
    bool blank = true;
    for (char c : unitId)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    // Tapping "ares" twice gives true, then false; a blank id also clears.
    if (blank || (selected_ && *selected_ == unitId)) {
        selected_.reset();
        return false;
    }
    selected_ = std::string(unitId);
    return true;
}

void TeamFormationDragController::BeginTapSelection(const Core::Units::UnitDefinition* unit) {
    if (!unit || IsDragging()) return;
    tap_.SelectOrCancel(unit->Id());
    TapSelectionChanged.Raise(tap_.SelectedUnitId());
}

void TeamFormationDragController::CancelTapSelection() {
    // Stops repeated cancels from raising the event again.
    if (!tap_.IsSelecting()) return;
    tap_.Cancel();
    TapSelectionChanged.Raise(std::nullopt);
}

void TeamFormationDragController::CancelDrag() {}
void TeamFormationDragController::CancelForHiddenPage() { CancelTapSelection(); }
void TeamFormationDragController::OnDisable() { CancelTapSelection(); }

void UnitCollectionDragSource::Configure(const Core::Units::UnitDefinition* unit,
                                         TeamFormationDragController* controller, Platform::Ui::ScrollRect* scroll,
                                         bool canDrag) {
    unit_ = unit;
    // Copied, so the id stays readable without the definition.
    unitId_ = unit ? unit->Id() : std::string();
    controller_ = controller;
    scroll_ = scroll;
    canDrag_ = canDrag;
}
void UnitCollectionDragSource::CancelGesture() {}
void UnitCollectionDragSource::OnPointerDown(Platform::Ui::PointerEventData&) {}
void UnitCollectionDragSource::OnPointerUp(Platform::Ui::PointerEventData&) {}
void UnitCollectionDragSource::OnBeginDrag(Platform::Ui::PointerEventData&) {}
void UnitCollectionDragSource::OnDrag(Platform::Ui::PointerEventData&) {}
void UnitCollectionDragSource::OnEndDrag(Platform::Ui::PointerEventData&) {}

} // namespace Pelloran::Screens::Collection
