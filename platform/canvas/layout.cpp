/*
 * Computes sizes and positions for a tree of canvas nodes from what their layout components ask
 * for. LayoutUtility drives the work in four passes: horizontal sizes are gathered from the leaves
 * up, horizontal control runs from the root down, and then both are repeated for the vertical
 * axis. Groups collect their participating children in the first pass and keep that list, with the
 * per-axis totals, for the later ones, so the passes depend on running in this order. Setters do
 * no layout themselves: they store the value and queue the topmost affected node with the scene.
 * An axis is passed as 0 for horizontal and 1 for vertical throughout.
 */
#include "platform/canvas/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/scene.h"

namespace Pelloran::Platform::Canvas {

namespace {

// Settles one size among the layout elements on a node. The highest priority that gives a
// non-negative value wins, and equal priorities take the larger value. With elements of priority 0
// asking 40, priority 1 asking -1 and priority 0 asking 60, the result is 60. The default is
// returned when no enabled element gives a usable value.
template <class Selector>
float LayoutProperty(const Node& node, Selector select, float defaultValue) {
    float value = defaultValue;
    int maxPriority = INT_MIN;
    if (!node.HasKind(NodeHasLayout)) return value;
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        const int priority = e->LayoutPriority();
        if (priority < maxPriority) continue;
        const float prop = select(*e);
        // A negative value means no opinion. This test has to come before maxPriority is raised,
        // or a high-priority element without an opinion would shut out lower ones that have one.
        if (prop < 0) continue;
        if (priority > maxPriority) {
            value = prop;
            maxPriority = priority;
        } else if (prop > value) {
            value = prop;
        }
    }
    return value;
}

// Tells whether children of this node are placed by a group. MarkLayoutForRebuild climbs through
// such nodes, and PerformCalculation enters them even when no layout element is present.
bool HasLiveLayoutGroup(const Node& node) {
    if (!node.HasKind(NodeHasLayout) || !node.ActiveInHierarchy()) return false;
    for (const auto& c : node.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<const ILayoutGroup*>(c.get())) return true;
    return false;
}

// Gate for PerformControl: where it fails, neither the node nor anything beneath it is controlled
// in that pass. MarkLayoutForRebuild also uses it to drop requests that would have no effect.
bool HasLiveController(const Node& node) {
    if (!node.HasKind(NodeHasLayout) || !node.ActiveInHierarchy()) return false;
    for (const auto& c : node.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<const ILayoutController*>(c.get())) return true;
    return false;
}

// Sizes are calculated bottom up: a parent's sizes come from its children's.
template <class F>
void PerformCalculation(Node& node, F action) {
    if (!node.ActiveInHierarchy() || !node.HasKind(NodeHasLayout)) return;
    bool any = false;
    for (const auto& c : node.Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<ILayoutElement*>(c.get())) any = true;
    // The walk ends at a node with neither a live element nor a live group, so layout components
    // deeper down are not reached through it.
    if (!any && !HasLiveLayoutGroup(node)) return;
    // Children go first because the node's own action may read the sizes they have just
    // calculated.
    for (size_t i = 0; i < node.ChildCount(); ++i) PerformCalculation(node.Child(i), action);
    for (size_t i = 0; i < node.Components().size(); ++i) {
        Component* c = node.Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<ILayoutElement*>(c)) action(*e);
    }
}

// Rectangles are set top down: children are placed in their parent's final size. Controllers of a
// node's own rectangle go before those of its children.
template <class F>
void PerformControl(Node& node, F action) {
    if (!HasLiveController(node)) return;
    for (size_t i = 0; i < node.Components().size(); ++i) {
        Component* c = node.Components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<ILayoutSelfController*>(c)) action(*s);
    }
    // Second sweep for controllers that arrange children. They run after the self controllers
    // because they divide up this node's rectangle, which a self controller may just have resized.
    // Self controllers are skipped here so that they don't run twice.
    for (size_t i = 0; i < node.Components().size(); ++i) {
        Component* c = node.Components()[i].get();
        if (!c->IsActiveAndEnabled() || dynamic_cast<ILayoutSelfController*>(c)) continue;
        if (auto* g = dynamic_cast<ILayoutController*>(c)) action(*g);
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) PerformControl(node.Child(i), action);
}

} // namespace

float LayoutUtility::GetMinSize(const Node& node, int axis) {
    return axis == 0 ? LayoutProperty(
                           node, [](const ILayoutElement& e) { return e.MinWidth(); }, 0)
                     : LayoutProperty(
                           node, [](const ILayoutElement& e) { return e.MinHeight(); }, 0);
}

// The preferred size is never reported below the minimum, even when the two come from different
// components: a minimum of 80 with a preferred size of 50 gives 80.
float LayoutUtility::GetPreferredSize(const Node& node, int axis) {
    if (axis == 0)
        return std::max(LayoutProperty(
                            node, [](const ILayoutElement& e) { return e.MinWidth(); }, 0),
                        LayoutProperty(
                            node, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0));
    return std::max(LayoutProperty(
                        node, [](const ILayoutElement& e) { return e.MinHeight(); }, 0),
                    LayoutProperty(
                        node, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const Node& node, int axis) {
    return axis == 0 ? LayoutProperty(
                           node, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0)
                     : LayoutProperty(
                           node, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0);
}

// One enabled LayoutElement with the flag set is enough to take the node out of its parent group,
// whatever the priorities of the others.
bool LayoutUtility::IgnoresLayout(const Node& node) {
    if (!node.HasKind(NodeHasLayout)) return false;
    for (const auto& c : node.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* e = dynamic_cast<const LayoutElement*>(c.get()); e && e->IgnoreLayout()) return true;
    }
    return false;
}

// The vertical calculation must follow the horizontal control pass, because a height can depend on
// the final width. The flexible grid, for instance, derives its row count from the width it was
// given.
void LayoutUtility::ForceRebuildLayoutImmediate(Node& root) {
    PerformCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
    PerformControl(root, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
    PerformCalculation(root, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
    PerformControl(root, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

// Queues a rebuild instead of running it. Starting at the highest group matters because a changed
// child size can alter the totals of each enclosing group in turn. Inactive nodes are ignored.
void LayoutUtility::MarkLayoutForRebuild(Node& node) {
    if (!node.ActiveInHierarchy()) return;
    // The root is the highest ancestor reached through live layout groups.
    Node* root = &node;
    while (root->Parent() && HasLiveLayoutGroup(*root->Parent())) root = root->Parent();
    // With no group above and no controller on the node itself, nothing would act on the new
    // sizes, so no rebuild is queued.
    if (root == &node && !HasLiveController(node)) return;
    node.GetScene().QueueLayoutRoot(*root);
}

// ---- LayoutElement ----

void LayoutElement::Set(float& field, float v) {
    if (field == v) return;
    field = v;
    if (IsActiveAndEnabled()) LayoutUtility::MarkLayoutForRebuild(GetNode());
}

void LayoutElement::SetIgnoreLayout(bool value) {
    if (value == ignoreLayout_) return;
    ignoreLayout_ = value;
    if (IsActiveAndEnabled()) LayoutUtility::MarkLayoutForRebuild(GetNode());
}

void LayoutElement::SetLayoutPriority(int v) {
    if (v == priority_) return;
    priority_ = v;
    if (IsActiveAndEnabled()) LayoutUtility::MarkLayoutForRebuild(GetNode());
}

void LayoutElement::OnEnable() { LayoutUtility::MarkLayoutForRebuild(GetNode()); }
// The request starts from the parent, whose group has to share out its space again without this
// element's values. A node without a parent queues nothing.
void LayoutElement::OnDisable() {
    if (Node* p = GetNode().Parent()) LayoutUtility::MarkLayoutForRebuild(*p);
}

// ---- LayoutGroup ----

void LayoutGroup::SetPadding(RectOffset padding) {
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    if (alignment == childAlignment_) return;
    childAlignment_ = alignment;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    if (IsActiveAndEnabled()) LayoutUtility::MarkLayoutForRebuild(GetNode());
}

// Rebuilds the list of children that the remaining passes work from, so it must run before any of
// them. The list holds plain pointers that stay until the next call, and those nodes must outlive
// the passes that use them.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    children_.clear();
    Node& node = GetNode();
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        // Children left out here take no space in the totals and are not moved by this group.
        if (!child.ActiveInHierarchy() || child.IsDestroyed() || LayoutUtility::IgnoresLayout(child)) continue;
        children_.push_back(&child);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    Set(totalMin_, axis, min);
    Set(totalPreferred_, axis, preferred);
    Set(totalFlexible_, axis, flexible);
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

// Gives the distance from the left or top edge to the start of the content. With a size of 200,
// padding of 10 on both sides and content of 100, the surplus is 80, and centre alignment gives 10
// + 40 = 50. When the content is too large the surplus is negative, so any alignment other than
// left or top starts it before the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
    const float available = Get(Transform().GetRect().size(), axis);
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Children are placed from the parent's upper-left corner: x grows right, y grows down.
void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos) {
    RectTransform& t = child.Transform();
    // Both anchors sit on the parent's upper-left corner, so the size delta is the child's actual
    // size and the anchored position is measured from that corner.
    t.SetAnchors({0, 1}, {0, 1});
    Vector2 p = t.AnchoredPosition();
    const float size = Get(t.SizeDelta(), axis);
    const float pivot = Get(t.Pivot(), axis);
    // The position refers to the pivot, not the edge, so the pivot's share of the size is added.
    // Going down is negative: pos 10, size 40 and pivot 0.5 give -10 - 20 = -30.
    Set(p, axis, axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot));
    t.SetAnchoredPosition(p);
}

// Variant for groups that control the size. It changes the size delta on one axis only, leaving
// the other axis to its own pass.
void LayoutGroup::SetChildAlongAxis(Node& child, int axis, float pos, float size) {
    RectTransform& t = child.Transform();
    t.SetAnchors({0, 1}, {0, 1});
    Vector2 sd = t.SizeDelta();
    Set(sd, axis, size);
    t.SetSizeDelta(sd);
    Vector2 p = t.AnchoredPosition();
    const float pivot = Get(t.Pivot(), axis);
    Set(p, axis, axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot));
    t.SetAnchoredPosition(p);
}

// ---- Horizontal and vertical groups ----

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
    forceExpandWidth_ = width;
    forceExpandHeight_ = height;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
    controlWidth_ = width;
    controlHeight_ = height;
    SetDirty();
}

// Called in both the calculation and the control pass, so the two agree on what a child needs as
// long as its values don't change in between.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(const Node& child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // A child whose size is not controlled reports its current size as both minimum and preferred,
    // so it is never squeezed.
    if (!controlSize) {
        min = Get(child.Transform().SizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives a child at least one share of spare space. If its size is not
    // controlled, only its cell grows and the child is aligned inside it.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

// Along the stacking direction sizes add up; across it the largest child decides. Two children
// preferring 50 and 30, with spacing 5 and total padding 20, give 20 + 55 + 35 - 5 = 105 along and
// 70 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding_.Horizontal() : padding_.Vertical();
    const bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    const bool forceExpand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the stacking direction: the width of a vertical group or the
    // height of a horizontal one.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (Node* child : children_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added spacing after each child, so the one after the last is taken off. An empty
    // group keeps just its padding.
    if (!alongOtherAxis && !children_.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

// Places the children using the totals stored by CalcAlongAxis, which must already have run for
// this axis.
void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = Get(Transform().GetRect().size(), axis);
    const bool controlSize = axis == 0 ? controlWidth_ : controlHeight_;
    const bool forceExpand = axis == 0 ? forceExpandWidth_ : forceExpandHeight_;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding_.Horizontal() : padding_.Vertical());
        for (Node* child : children_) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A child without flexible size stops at its preferred size, while a flexible one
            // fills the inner space. With an inner size of 180, minimum 20 and preferred 100, the
            // result is 100, or 180 if flexible. The inner max keeps the upper bound from falling
            // below the minimum, which std::clamp requires; a minimum above the inner size
            // overflows.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float offsetInCell = (required - Get(child->Transform().SizeDelta(), axis)) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding_.left : padding_.top;
    float itemFlexibleMultiplier = 0;
    const float surplus = size - TotalPreferred(axis);
    // Spare space goes one of two ways: with no flexible child the whole block is shifted by the
    // alignment, otherwise the children share it by their flexible sizes. A surplus of 60 over
    // flexible sizes 1 and 2 adds 20 and 40. The stored total already contains the padding, which
    // GetStartOffset adds itself, so it is subtracted first.
    if (surplus > 0) {
        if (TotalFlexible(axis) == 0)
            pos =
                GetStartOffset(axis, TotalPreferred(axis) - (axis == 0 ? padding_.Horizontal() : padding_.Vertical()));
        else if (TotalFlexible(axis) > 0)
            itemFlexibleMultiplier = surplus / TotalFlexible(axis);
    }
    // When space is short of the preferred total, all children shrink by the same fraction between
    // minimum and preferred. With totals of 100 and 200 and a size of 150 the fraction is 0.5, so
    // a child of 40 to 80 gets 60. Below the total minimum the fraction stays 0 and the children
    // overflow. Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (TotalMin(axis) != TotalPreferred(axis))
        minMaxLerp = Numbers::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
    for (Node* child : children_) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = min + (preferred - min) * minMaxLerp;
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            // The child keeps its own size and is aligned within its cell: a child of 40 in a cell
            // of 100, centred, moves in by 30.
            const float offsetInCell = (childSize - Get(child->Transform().SizeDelta(), axis)) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        pos += childSize + spacing_;
    }
}

// The base call has to come first, since it fills the child list that CalcAlongAxis reads here and
// in the vertical pass.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

// As in the horizontal group, the child list must be collected before the totals are taken.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- Grid ----

void GridLayoutGroup::SetCellSize(Vector2 size) {
    if (size == cellSize_) return;
    cellSize_ = size;
    SetDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    SetDirty();
}

void GridLayoutGroup::SetConstraint(Constraint constraint, int count) {
    constraint_ = constraint;
    // The count is used as a divisor below, so it is kept at 1 or more.
    constraintCount_ = std::max(1, count);
    SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(children_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        // Integer division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        minColumns = preferredColumns = (n + constraintCount_ - 1) / constraintCount_;
    } else {
        // Without a constraint the grid can shrink to one column but prefers a roughly square
        // shape: 7 children give a root of about 2.65, hence 3 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float h = padding_.Horizontal();
    // Each column brings its spacing and the last one's is removed: 3 columns of 100 with spacing
    // 10 take 320 plus padding. The -1 offers no flexible size, as LayoutProperty passes over
    // negative values.
    SetLayoutInputForAxis(h + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          h + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(children_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = (n + constraintCount_ - 1) / constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // This is the width set by the horizontal control pass. Adding one spacing makes up for
        // the last column needing none, and the 0.001 keeps an exact fit from losing a column to
        // rounding: a width of 320 with cells of 100 and spacing 10 gives 330.001 / 110, so 3.
        const float width = Transform().GetRect().width;
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - padding_.Horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = (n + cellCountX - 1) / cellCountX;
    }
    const float v = padding_.Vertical();
    const float height = v + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(height, height, -1, 1);
}

// The horizontal pass only sizes the cells; the vertical pass then places them on both axes.
void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int n = static_cast<int>(children_.size());
    if (axis == 0) {
        // Sizes first; positions once both sizes are known.
        for (Node* child : children_) {
            RectTransform& t = child->Transform();
            t.SetAnchors({0, 1}, {0, 1});
            t.SetSizeDelta(cellSize_);
        }
        return;
    }
    const Rect rect = Transform().GetRect();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        cellCountY = n > 0 ? (n + cellCountX - 1) / cellCountX : 1;
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        cellCountX = n > 0 ? (n + cellCountY - 1) / cellCountY : 1;
    } else {
        // A cell that takes no room on an axis would mean dividing by zero or a negative number,
        // so the count becomes unlimited and is cut to the number of children below.
        cellCountX =
            cellSize_.x + spacing_.x <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((rect.width - padding_.Horizontal() + spacing_.x + 0.001f) /
                                                          (cellSize_.x + spacing_.x))));
        cellCountY =
            cellSize_.y + spacing_.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((rect.height - padding_.Vertical() + spacing_.y + 0.001f) /
                                                          (cellSize_.y + spacing_.y))));
    }
    // More cells than children changes nothing and keeps the arithmetic below in range.
    cellCountX = std::min(cellCountX, std::max(1, n));
    cellCountY = std::min(cellCountY, std::max(1, n));
    // The used columns and rows, not the possible ones, set the size of the block to align: 2
    // children in a grid of 4 fixed columns are centred as 2 columns.
    const int actualX = std::max(1, std::min(cellCountX, n));
    const int actualY = std::max(1, std::min(cellCountY, n > 0 ? (n + cellCountX - 1) / cellCountX : 1));
    const float requiredX = actualX * cellSize_.x + (actualX - 1) * spacing_.x;
    const float requiredY = actualY * cellSize_.y + (actualY - 1) * spacing_.y;
    const float startX = GetStartOffset(0, requiredX);
    const float startY = GetStartOffset(1, requiredY);
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row from the upper left: with 3 columns, child 5 lands in column 2 of
        // row 1.
        const int x = i % cellCountX;
        const int y = i / cellCountX;
        SetChildAlongAxis(*children_[i], 0, startX + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(*children_[i], 1, startY + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

// ---- Fitters ----

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    horizontal_ = mode;
    LayoutUtility::MarkLayoutForRebuild(GetNode());
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    vertical_ = mode;
    LayoutUtility::MarkLayoutForRebuild(GetNode());
}

// Sizes the node to what its own layout components ask for. It relies on the calculation pass for
// this axis having run. An unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontal_ : vertical_;
    if (mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(GetNode(), axis)
                                                : LayoutUtility::GetPreferredSize(GetNode(), axis);
    Transform().SetSizeWithCurrentAnchors(static_cast<Axis>(axis), size);
}

void AspectRatioFitter::SetAspectMode(AspectMode mode) {
    mode_ = mode;
    LayoutUtility::MarkLayoutForRebuild(GetNode());
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // The lower bound keeps the divisions by the ratio in Apply away from zero and the ratio
    // positive.
    aspectRatio_ = std::max(0.001f, ratio);
    LayoutUtility::MarkLayoutForRebuild(GetNode());
}

void AspectRatioFitter::SetLayoutHorizontal() { Apply(); }
// Nothing is left to do here, as Apply sets whichever dimensions the mode calls for during the
// horizontal pass.
void AspectRatioFitter::SetLayoutVertical() {}

void AspectRatioFitter::Apply() {
    RectTransform& t = Transform();
    switch (mode_) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight:
        t.SetSizeWithCurrentAnchors(Axis::Vertical, t.GetRect().width / aspectRatio_);
        return;
    case AspectMode::HeightControlsWidth:
        t.SetSizeWithCurrentAnchors(Axis::Horizontal, t.GetRect().height * aspectRatio_);
        return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        // A node without a parent is measured against the screen.
        Vector2 parentSize =
            GetNode().Parent() ? GetNode().Parent()->Transform().GetRect().size() : GetScene().ScreenSize();
        Vector2 size = parentSize;
        // True when the parent is wider than the ratio. For a 400 by 200 parent and ratio 1,
        // fitting then takes the height and gives 200 by 200, while enveloping takes the width and
        // gives 400 by 400.
        const bool widthLimits = parentSize.y * aspectRatio_ < parentSize.x;
        if (widthLimits ^ (mode_ == AspectMode::FitInParent))
            size.y = size.x / aspectRatio_;
        else
            size.x = size.y * aspectRatio_;
        // With the anchors on the parent's opposite corners the size delta is the difference from
        // the parent's size, so the 200 by 200 result above is stored as -200 and 0.
        t.SetAnchors({0, 0}, {1, 1});
        t.SetAnchoredPosition({});
        t.SetSizeDelta(size - parentSize);
        return;
    }
    }
}

} // namespace Pelloran::Platform::Canvas
