/*
 * Turns pointer events into a carried picture and reports of begin, drop and end to the owner. One
 * static reference, shared by all cells, names the cell being dragged, and other cells reach its
 * pointer, target list and focus through it. The owner calls Configure and BindPresentation before
 * the first drag and may mark target cells while one runs.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/vector2.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

class BoardAttackPips;
class DuelMergeGuide;

// Lets the player pick up the hero of a board cell, carry it over the board and drop it on another cell
// to ask for a merge. It only moves pictures and reports the gesture: the owner decides whether a drag
// may start and what a drop means. At most one drag exists in the whole game.
class BattleBoardDragCell final : public Platform::Canvas::Component,
                                  public Platform::Canvas::IBeginDragHandler,
                                  public Platform::Canvas::IDragHandler,
                                  public Platform::Canvas::IEndDragHandler,
                                  public Platform::Canvas::IDropHandler {
public:
    using Permission = std::function<bool()>;
    using Begin = std::function<void(int32_t source)>;
    using Dropped = std::function<void(int32_t source, int32_t target)>;
    using Ended = std::function<void()>;

    static constexpr int32_t DraggedSortingOrder = 130;
    static constexpr float DimmedAlpha = 0.72f;
    static constexpr float FocusedLiftAlpha = 0.4f;
    static constexpr float CarriedScale = 1.1f;
    // This and the two raises below are fractions of the floating picture's height. Like
    // CarriedScale, they apply only with duel feedback.
    static constexpr float GrabReach = 0.14f;
    static constexpr float TouchRaise = 0.48f;
    static constexpr float MouseRaise = 0.18f;

    // One lifted rectangle and where it came from.
    struct LiftedPart {
        Platform::Canvas::Ref<Platform::Canvas::Node> Rect;
        Platform::Canvas::Ref<Platform::Canvas::Node> Parent;
        // Index among the parent's children, read before any part of the set was moved.
        int32_t Sibling = 0;
        Platform::Vector2 AnchorMin, AnchorMax, Pivot, SizeDelta;
        Platform::Canvas::Vector3 Position;
        Platform::Canvas::Vector3 Scale;
        float Rotation = 0.0f;
    };

    // The cell being dragged, or null.
    static BattleBoardDragCell* Active() { return active.Get(); }

    // A null layer or an empty dragAllowed keeps this cell from being dragged. dropped is called
    // on the receiving cell, so a cell without it takes no drop; empty begin and ended are
    // skipped.
    void Configure(int32_t boardSlot, Platform::Canvas::Node* layer, Permission dragAllowed, Begin begin,
                   Dropped dropped, Ended ended);
    void BindPresentation(Platform::Canvas::Node* body, const std::vector<Platform::Canvas::Node*>& badges);
    void EnableDuelFeedback() { duelFeedback = true; }
    // Has an effect only during another cell's drag, with duel feedback on for both cells.
    // Repeated calls with true list the cell once.
    void SetMergeTarget(bool available);
    void SetMergeDimmed(bool dimmed);
    void CancelPresentationDrag();
    // Gives the centre of the carried picture. When this cell is not being dragged it answers
    // false and sets position to zero.
    bool TryGetDragWorldPosition(Platform::Vector2& position) const;

    BoardAttackPips* AttackPips() const { return attackPips.Get(); }
    int32_t Slot() const { return slot; }
    bool DuelFeedback() const { return duelFeedback; }
    DuelMergeGuide* Guide() const { return guide.Get(); }
    Platform::Canvas::Node* FloatingUnit() const { return floatingUnit.Get(); }
    BattleBoardDragCell* FocusedTarget() const { return focusedTarget.Get(); }
    const std::vector<Platform::Canvas::Ref<BattleBoardDragCell>>& Targets() const { return targets; }

    void OnBeginDrag(Platform::Canvas::PointerEventData& e) override;
    void OnDrag(Platform::Canvas::PointerEventData& e) override;
    void OnEndDrag(Platform::Canvas::PointerEventData& e) override;
    void OnDrop(Platform::Canvas::PointerEventData& e) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Platform::Canvas::Node;
    // Private, so that creation goes through Node, the friend above.
    BattleBoardDragCell() {
        presentation.reserve(3);
        lifted.reserve(3);
    }

    Platform::Canvas::CanvasGroup& Group();
    DuelMergeGuide& EnsureGuide();
    void HideGuide();
    void Lift();
    void MoveTo(const Platform::Canvas::PointerEventData& e);
    void UpdateFocus(const Platform::Canvas::PointerEventData& e);
    void SetFocus(BattleBoardDragCell* focus);
    bool IsTarget(const BattleBoardDragCell* cell) const;

    static inline Platform::Canvas::Ref<BattleBoardDragCell> active;

    std::vector<Platform::Canvas::Ref<Platform::Canvas::Node>> presentation;
    // Filled by Lift and emptied by CancelPresentationDrag, which needs it to put each part back.
    std::vector<LiftedPart> lifted;
    int32_t slot = -1;
    // The pointer that began the drag. Move, end and drop events with another id are ignored, so a
    // second finger cannot steer or finish it.
    int32_t pointerId = 0;
    Permission canDrag;
    Begin onBegin;
    Dropped onDrop;
    Ended onEnd;
    Platform::Canvas::Ref<Platform::Canvas::Node> dragLayer;
    Platform::Canvas::Ref<Platform::Canvas::Node> floatingUnit;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> canvasGroup;
    bool originalBlocksRaycasts = true;
    Platform::Canvas::Ref<Platform::Canvas::CanvasGroup> liftedGroup;
    // Offset from the pointer to the floating node's position, in the drag layer's space.
    Platform::Vector2 grabOffset{};
    bool duelFeedback = false;
    bool dropSent = false;
    Platform::Canvas::Ref<DuelMergeGuide> guide;
    // Kept on the dragged cell, not on the targets. Where rectangles overlap and the raycast hit
    // nothing, the earlier entry gets the focus.
    std::vector<Platform::Canvas::Ref<BattleBoardDragCell>> targets;
    Platform::Canvas::Ref<BattleBoardDragCell> focusedTarget;
    Platform::Canvas::Ref<BoardAttackPips> attackPips;
    Platform::Subscription focusLost;
    Platform::Subscription paused;
};

} // namespace Pelloran::Screens::Battle
