/*
 * Automatic layout works in two roles: elements report minimum, preferred and flexible sizes, and
 * controllers turn such sizes into rectangles. A group plays both, so it can place its own
 * children and still offer its totals to a group around it. The width is settled before the
 * height, and axis 0 means horizontal and axis 1 vertical wherever an axis is passed as an int.
 * Groups and fitters ask for a new layout from their own hooks, either through SetDirty or through
 * LayoutUtility::MarkLayoutForRebuild.
 */
#pragma once

#include <vector>

#include "platform/canvas/node.h"

namespace Pelloran::Platform::Canvas {

// Sizes a component offers to the layout. A negative value means "no opinion".
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // The place to work out sizes that the const getters below then merely return. The empty
    // bodies suit an element such as LayoutElement, whose sizes are stored by its setters and need
    // no pass.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among the elements of one node the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

// Sets rectangles during the layout pass: horizontal sizes first, then vertical ones.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Because the axes are separate calls, the vertical one can build on widths that have already
    // been set, as a height that follows from a width must.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};
// Controls its own rectangle (fitters); runs before the groups of the same node.
class ILayoutSelfController : public ILayoutController {};
// Controls its children's rectangles.
class ILayoutGroup : public ILayoutController {};

struct LayoutUtility {
    static float GetMinSize(const Node& node, int axis);
    static float GetPreferredSize(const Node& node, int axis);
    static float GetFlexibleSize(const Node& node, int axis);
    static bool IgnoresLayout(const Node& node);
    // Runs the layout of the subtree that contains `node` at once.
    static void ForceRebuildLayoutImmediate(Node& node);
    // Queues the enclosing layout for the next canvas update.
    static void MarkLayoutForRebuild(Node& node);
};

// Overrides the sizes of its node, or takes it out of its parent's layout.
class LayoutElement : public Component, public ILayoutElement {
public:
    bool IgnoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool value);
    // A negative argument withdraws the override again, since it puts the field back to "no
    // opinion".
    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void SetLayoutPriority(int v);

    // Returned as stored, with no calculation before them, so these are current as soon as a
    // setter has run.
    float MinWidth() const override { return minWidth_; }
    float PreferredWidth() const override { return preferredWidth_; }
    float FlexibleWidth() const override { return flexibleWidth_; }
    float MinHeight() const override { return minHeight_; }
    float PreferredHeight() const override { return preferredHeight_; }
    float FlexibleHeight() const override { return flexibleHeight_; }
    int LayoutPriority() const override { return priority_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(float& field, float v);
    bool ignoreLayout_ = false;
    // Everything starts at -1, so a newly added LayoutElement overrides nothing until a setter
    // gives it a value.
    float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
    float flexibleWidth_ = -1, flexibleHeight_ = -1;
    // One above the default of 0 that LayoutGroup keeps, so an explicit size beats the group on
    // the same node. With a group preferring a width of 300 and a LayoutElement set to 200, 200
    // wins; if the LayoutElement stays at -1 it has no opinion and the group's 300 counts.
    int priority_ = 1;
};

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    // The share of the width that the padding takes: left 10 and right 20 leave 30 units less for
    // the children.
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Base of the groups: padding, alignment, the children it lays out, and its own layout sizes.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    const RectOffset& Padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    // Widths come from the x and heights from the y of the same three totals. These are private,
    // so a derived group reads them through TotalMin, TotalPreferred and TotalFlexible.
    float MinWidth() const override { return totalMin_.x; }
    float PreferredWidth() const override { return totalPreferred_.x; }
    float FlexibleWidth() const override { return totalFlexible_.x; }
    float MinHeight() const override { return totalMin_.y; }
    float PreferredHeight() const override { return totalPreferred_.y; }
    float FlexibleHeight() const override { return totalFlexible_.y; }
    void CalculateLayoutInputHorizontal() override;

    // Child added, removed, reordered or toggled.
    void SetDirty();

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectChanged() override { SetDirty(); }
    // Arrives when the node or an ancestor gets a new parent, and when a Canvas or CanvasScaler is
    // added to or removed from the node or an ancestor; see Node::NotifyHierarchyChanged.
    void OnHierarchyChanged() override { SetDirty(); }

    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(Node& child, int axis, float pos);
    static void SetChildAlongAxis(Node& child, int axis, float pos, float size);
    float TotalMin(int axis) const { return Get(totalMin_, axis); }
    float TotalPreferred(int axis) const { return Get(totalPreferred_, axis); }
    float TotalFlexible(int axis) const { return Get(totalFlexible_, axis); }

    // Plain pointers that own nothing: the nodes belong to their parent's child list. The
    // horizontal calculation therefore has to come before the other steps, and the pointers must
    // not be used once a child has been destroyed or moved away.
    std::vector<Node*> children_; // the laid-out children, refreshed by CalculateLayoutInputHorizontal
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
    Vector2 totalMin_, totalPreferred_, totalFlexible_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ChildForceExpandWidth() const { return forceExpandWidth_; }
    bool ChildForceExpandHeight() const { return forceExpandHeight_; }
    bool ChildControlWidth() const { return controlWidth_; }
    bool ChildControlHeight() const { return controlHeight_; }
    void SetChildForceExpand(bool width, bool height);
    void SetChildControlSize(bool width, bool height);

protected:
    // Two separate questions: `axis` is the direction being worked on, `isVertical` the direction
    // in which the group stacks. They need not agree, since a vertical group also has to deal with
    // its widths.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // The three sizes come back through the reference parameters. The two flags are those of the
    // axis in question, so the caller picks between the width and height settings.
    void GetChildSizes(const Node& child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
    float spacing_ = 0;
    // With these defaults a new group both controls the size of its children and expands them, on
    // both axes.
    bool forceExpandWidth_ = true, forceExpandHeight_ = true;
    bool controlWidth_ = true, controlHeight_ = true;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children in cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    Constraint GetConstraint() const { return constraint_; }
    int ConstraintCount() const { return constraintCount_; }
    // Leaving out `count` passes 2, not the count set earlier: after
    // SetConstraint(Constraint::FixedColumnCount, 5), a call with only Constraint::FixedRowCount
    // asks for two rows.
    void SetConstraint(Constraint constraint, int count = 2);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

private:
    void SetCellsAlongAxis(int axis);
    // A new grid has cells of 100 by 100 units with no gap between them.
    Vector2 cellSize_{100, 100};
    Vector2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

// Sizes its own rectangle to its content's minimum or preferred size.
class ContentSizeFitter final : public Component, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode HorizontalFit() const { return horizontal_; }
    FitMode VerticalFit() const { return vertical_; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);
    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override { LayoutUtility::MarkLayoutForRebuild(GetNode()); }
    // A rectangle changed from elsewhere has to be fitted again. Writing the same size once more
    // changes nothing, because the RectTransform setters return early on an equal value.
    void OnRectChanged() override { LayoutUtility::MarkLayoutForRebuild(GetNode()); }

private:
    void Fit(int axis);
    FitMode horizontal_ = FitMode::Unconstrained;
    FitMode vertical_ = FitMode::Unconstrained;
};

// Keeps its rectangle at an aspect ratio (width / height).
class AspectRatioFitter final : public Component, public ILayoutSelfController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    AspectMode Mode() const { return mode_; }
    void SetAspectMode(AspectMode mode);
    // By its definition as width / height, a ratio of 2 pairs a width of 200 with a height of 100.
    float AspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio);
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

protected:
    void OnEnable() override { LayoutUtility::MarkLayoutForRebuild(GetNode()); }
    void OnRectChanged() override { LayoutUtility::MarkLayoutForRebuild(GetNode()); }
    // Needed here because FitInParent and EnvelopeParent depend on the parent's rectangle, so a
    // new parent can change the result even when this node's own values stay the same.
    void OnHierarchyChanged() override { LayoutUtility::MarkLayoutForRebuild(GetNode()); }

private:
    void Apply();
    // None is the starting mode, so adding the component does not yet impose the ratio of 1 below.
    AspectMode mode_ = AspectMode::None;
    float aspectRatio_ = 1.0f;
};

} // namespace Pelloran::Platform::Canvas
