#pragma once

#include <cstdint>

#include "platform/canvas/mesh.h"
#include "platform/canvas/node.h"

namespace Pelloran::Platform::Canvas {

// A canvas: on a top-level node it is the screen-space overlay that holds a screen; below that it
// is a nested canvas that draws inside its parent's order unless it overrides sorting.
class Canvas final : public Component {
public:
    uint8_t KindBits() const override { return NodeHasCanvas; }
    bool IsRootCanvas() const;
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value);
    int32_t SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order);
    int32_t SortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int32_t layer);
    // Whether it draws in an order of its own (a root canvas, or one that overrides sorting).
    bool SortsItself() const { return IsRootCanvas() || overrideSorting_; }
    // The order and layer it draws at: its own when it sorts itself, else those of the canvas above.
    int32_t EffectiveSortingOrder() const;
    int32_t EffectiveSortingLayer() const;
    // The nearest enabled canvas above this one, or null.
    Canvas* ParentCanvas() const;
    // The outermost canvas above (or this one).
    Canvas* RootCanvas();
    // The nearest canvas at or above that sorts itself.
    const Canvas* SortingCanvas() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed();
    bool overrideSorting_ = false;
    int32_t sortingOrder_ = 0;
    int32_t sortingLayer_ = 0;
};

// Scales a root canvas with the screen from a reference resolution, matching width and height by a
// weight (0 width, 1 height) in log space.
class CanvasScaler final : public Component {
public:
    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    float ScaleFactorFor(Vector2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 reference_{1080, 1920};
    float match_ = 0.5f;
};

// Lets pointer input hit the graphics of its canvas.
class GraphicRaycaster final : public Component {};

// Alpha, interactable and raycast blocking for a subtree.
class CanvasGroup final : public Component {
public:
    uint8_t KindBits() const override { return NodeHasGroup; }
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // What the groups at and above a node allow.
    static float GroupAlpha(const Node& node);
    static bool AllowsInteraction(const Node& node);
    static bool AllowsRaycasts(const Node& node);

protected:
    void OnEnable() override { Changed(true); }
    void OnDisable() override { Changed(true); }

private:
    void Changed(bool interaction);
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// Clips its subtree to its rectangle (axis-aligned in screen space), with an optional soft edge.
// Graphics wholly outside are culled; points outside do not hit.
class RectMask final : public Component {
public:
    uint8_t KindBits() const override { return NodeHasRectMask; }
    Vector2 Softness() const { return softness_; }
    void SetSoftness(Vector2 softness);
    Rect ClipRect() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Vector2 softness_{};
};

// Clips its subtree to the shape of the graphic on its node through the stencil buffer. The graphic
// itself is drawn only when ShowMaskGraphic is set.
class Mask final : public Component {
public:
    uint8_t KindBits() const override { return NodeHasMask; }
    bool ShowMaskGraphic() const { return showGraphic_; }
    void SetShowMaskGraphic(bool value);
    class Graphic* MaskGraphic() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool showGraphic_ = true;
};

// A copy of the graphic's mesh offset by a distance, drawn behind it.
class Shadow : public Component, public IMeshModifier {
public:
    Color EffectColor() const { return color_; }
    void SetEffectColor(Color color);
    Vector2 EffectDistance() const { return distance_; }
    void SetEffectDistance(Vector2 distance);
    // The copy's alpha is multiplied by each vertex's alpha.
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool value);
    void ModifyMesh(Mesh& mesh) override;

protected:
    void OnEnable() override { Dirty(); }
    void OnDisable() override { Dirty(); }
    void ApplyShadow(Mesh& mesh, size_t vertexCount, size_t indexCount, Vector2 offset) const;
    // Keeps the mesh's shapes true to its triangles after the copies.
    static bool PanelTakesEffect(Mesh& mesh);
    void RecordEffect(Mesh& mesh, bool outline, bool panel) const;
    // A text's first effect is also recorded for a renderer to fold into its glyphs; a second one
    // leaves the copies to be drawn.
    void RecordGlyphEffect(Mesh& mesh, bool outline) const;
    void Dirty();

private:
    Color color_{0, 0, 0, 0.5f};
    Vector2 distance_{1, -1};
    bool useGraphicAlpha_ = true;
};

// Four shadows at (±x, ±y): an outline.
class Outline final : public Shadow {
public:
    void ModifyMesh(Mesh& mesh) override;
};

} // namespace Pelloran::Platform::Canvas
