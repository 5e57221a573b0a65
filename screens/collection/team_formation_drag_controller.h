#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/base/event.h"
#include "platform/base/vector2.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/node.h"
#include "screens/lobby/lobby_page_slide.h"

namespace Pelloran::Platform::Canvas {
class ScrollRect;
class CanvasGroup;
} // namespace Pelloran::Platform::Canvas

namespace Pelloran::Screens::Lobby {
class LobbySwipeNavigator;
}

namespace Pelloran::Screens::Collection {

class TeamSlotView;

// The hero picked by a tap on a card's lower half, waiting for a tap on a slot.
class TeamTapReplaceState {
public:
    const std::optional<std::string>& SelectedUnitId() const { return selected_; }
    // Not absent, empty or blank.
    bool IsSelecting() const;
    // A blank id, or the one already selected, clears the selection (false); any other id becomes it.
    bool SelectOrCancel(std::string_view unitId);
    void Cancel() { selected_.reset(); }
    // Calls assign with the selected id when there is one and clears the selection whatever it answers;
    // false only when nothing was selected.
    bool TryAssign(int32_t slotIndex, const std::function<bool(int32_t, std::string_view)>& assign);

private:
    std::optional<std::string> selected_;
};

// One per formation screen: the drag ghost, the slots' highlights and the tap selection. A lobby page
// that slides away drops both.
class TeamFormationDragController final : public Screens::Lobby::LobbyPageDragOwner {
public:
    using AssignFunction = std::function<bool(int32_t slotIndex, std::string_view unitId)>;

    void Configure(Platform::Canvas::Node* overlayRoot, AssignFunction assign);
    void Register(TeamSlotView* slot);

    void Begin(const Core::Units::UnitDefinition* unit, Platform::Canvas::Node* source,
               const Platform::Canvas::PointerEventData& pointer);
    void Move(const Platform::Canvas::PointerEventData& pointer);
    void Accept(TeamSlotView* slot);
    void End();
    void CancelDrag();

    void BeginTapSelection(const Core::Units::UnitDefinition* unit);
    // False with no selection or no slot: the slot goes on to its own click. True otherwise, even
    // when the assignment was refused.
    bool TryTapAssign(TeamSlotView* slot);
    void CancelTapSelection();

    // The selected unit id, or absent when the selection ends.
    Platform::Event<const std::optional<std::string>&> TapSelectionChanged;

    bool IsDragging() const { return ghost_.Get() != nullptr; }
    bool IsTapSelecting() const { return tap_.IsSelecting(); }
    std::optional<std::string> TapSelectedUnitId() const { return tap_.SelectedUnitId(); }
    Platform::Canvas::Node* Ghost() const { return ghost_.Get(); }
    // The pointer moving the ghost; only its events move, drop or light the slots.
    std::optional<int32_t> DragPointerId() const {
        return IsDragging() ? std::optional<int32_t>(dragPointer_) : std::nullopt;
    }
    const std::vector<Platform::Canvas::Ref<TeamSlotView>>& Slots() const { return slots_; }
    // CancelDrag when dragging, then CancelTapSelection.
    void CancelForHiddenPage() override;
    // The shell forwards the application's focus loss: the drag and the selection end as for a hidden page.
    void OnFocusLost() { CancelForHiddenPage(); }

protected:
    void OnDisable() override;

private:
    friend class Platform::Canvas::Node;
    TeamFormationDragController() = default;
    void ResetSlots();
    void SetSlots(bool visible, bool dim);
    Platform::Vector2 ToOverlay(Platform::Vector2 screen) const;

    std::vector<Platform::Canvas::Ref<TeamSlotView>> slots_;
    TeamTapReplaceState tap_;
    Platform::Canvas::Ref<Platform::Canvas::Node> overlay_;
    AssignFunction assign_;
    Platform::Canvas::Ref<Platform::Canvas::Node> ghost_;
    std::string unitId_;
    Platform::Vector2 source_;
    Platform::Vector2 destination_;
    bool accepted_ = false;
    int32_t dragPointer_ = 0;
};

// On each grid card: decides whether a drag moves the hero to a slot, scrolls the grid, or is left
// to the lobby's page swipe.
class UnitCollectionDragSource final : public Platform::Canvas::Component,
                                       public Platform::Canvas::IPointerDownHandler,
                                       public Platform::Canvas::IPointerUpHandler,
                                       public Platform::Canvas::IBeginDragHandler,
                                       public Platform::Canvas::IDragHandler,
                                       public Platform::Canvas::IEndDragHandler {
public:
    static constexpr float HoldSeconds = 0.18f;

    void Configure(const Core::Units::UnitDefinition* unit, TeamFormationDragController* controller,
                   Platform::Canvas::ScrollRect* scroll, bool canDrag);
    void CancelGesture();
    // The shell forwards the application's focus loss.
    void OnFocusLost() { CancelGesture(); }
    Platform::Canvas::ScrollRect* Scroll() const { return scroll_.Get(); }
    bool IsTeamDrag() const { return teamDrag_; }
    bool IsScrollDrag() const { return scrollDrag_; }

    void OnPointerDown(Platform::Canvas::PointerEventData& e) override;
    void OnPointerUp(Platform::Canvas::PointerEventData& e) override;
    void OnBeginDrag(Platform::Canvas::PointerEventData& e) override;
    void OnDrag(Platform::Canvas::PointerEventData& e) override;
    void OnEndDrag(Platform::Canvas::PointerEventData& e) override;

protected:
    void OnDisable() override { CancelGesture(); }

private:
    friend class Platform::Canvas::Node;
    UnitCollectionDragSource() = default;
    Screens::Lobby::LobbySwipeNavigator* Navigator();
    void LockPageSwipe(bool locked);
    bool OwnsDrag(const Platform::Canvas::PointerEventData& e) const;
    void RestoreScroll();

    const Core::Units::UnitDefinition* unit_ = nullptr;
    std::string unitId_;
    Platform::Canvas::Ref<TeamFormationDragController> controller_;
    Platform::Canvas::Ref<Platform::Canvas::ScrollRect> scroll_;
    double pressTime_ = 0;
    std::optional<int32_t> heldPointer_;
    bool teamDrag_ = false;
    bool scrollDrag_ = false;
    bool canDrag_ = false;
    Platform::Canvas::Ref<Screens::Lobby::LobbySwipeNavigator> navigator_;
    bool pageSwipeLocked_ = false;
    bool scrollWasEnabled_ = true;
    std::optional<Platform::Canvas::PointerEventData> activeDrag_;
};

// On each slot: the drop and the hover of a drag.
class TeamSlotDropTarget final : public Platform::Canvas::Component,
                                 public Platform::Canvas::IDropHandler,
                                 public Platform::Canvas::IPointerEnterHandler,
                                 public Platform::Canvas::IPointerExitHandler {
public:
    void Configure(TeamSlotView* slot, TeamFormationDragController* controller);
    TeamSlotView* Slot() const { return slot_.Get(); }
    void OnDrop(Platform::Canvas::PointerEventData& e) override;
    void OnPointerEnter(Platform::Canvas::PointerEventData& e) override;
    void OnPointerExit(Platform::Canvas::PointerEventData& e) override;

private:
    friend class Platform::Canvas::Node;
    TeamSlotDropTarget() = default;
    Platform::Canvas::Ref<TeamSlotView> slot_;
    Platform::Canvas::Ref<TeamFormationDragController> controller_;
};

// The ghost's last flight, into the slot or back to its card; destroys the ghost when it lands.
class DragGhostReturnAnimation final : public Platform::Canvas::Component {
public:
    static constexpr float AcceptedSeconds = 0.16f;
    static constexpr float RefusedSeconds = 0.22f;
    void Play(Platform::Vector2 from, Platform::Vector2 to, bool success);
    void Update(float unscaledDeltaTime) override;
    float Duration() const { return duration_; }

private:
    friend class Platform::Canvas::Node;
    DragGhostReturnAnimation() = default;
    void Apply(float b);
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> group_;
    Platform::Vector2 from_, to_;
    float elapsed_ = 0;
    float duration_ = 0;
};

} // namespace Pelloran::Screens::Collection
