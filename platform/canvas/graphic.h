#pragma once

#include <cstdint>

#include "platform/canvas/handles.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/node.h"

namespace Pelloran::Platform::Canvas {

// Something drawn on the canvas: a colour, a material, a mesh built from the node's rectangle.
// The mesh is rebuilt only after SetVerticesDirty (a colour, size or content change), once per canvas
// update, and then handed to the mesh modifiers on the node. Per-frame motion should go through the
// transform and the renderer colour, which need no rebuild.
class Graphic : public Component {
public:
    uint8_t KindBits() const override { return NodeHasGraphic; }
    Color GetColor() const { return color_; }
    void SetColor(Color color);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // Whether enclosing masks clip it.
    bool Maskable() const { return maskable_; }
    void SetMaskable(bool value);
    const MaterialHandle& Material() const { return material_; }
    void SetMaterial(MaterialHandle material);
    virtual uint32_t MainTexture() const { return 0; }

    // The renderer colour multiplies the mesh's colours without a rebuild (state tints, fades).
    Color RendererColor() const { return rendererColor_; }
    void SetRendererColor(Color color);
    float RendererAlpha() const { return rendererColor_.a; }
    void SetRendererAlpha(float alpha);
    // Fades the renderer colour over `duration` seconds (unscaled when ignoreTimeScale).
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // A mesh whose colours are all transparent, or drawn at renderer alpha 0, is skipped unless this is off.
    bool CullTransparentMesh() const { return cullTransparentMesh_; }
    void SetCullTransparentMesh(bool value);
    // A culled graphic is neither drawn nor hit.
    bool Culled() const { return culled_; }
    void SetCulled(bool value);

    void SetVerticesDirty();
    void SetMaterialDirty();
    // Asks the enclosing layout to run again (content that changes preferred sizes).
    void SetLayoutDirty();
    void SetAllDirty() {
        SetVerticesDirty();
        SetLayoutDirty();
    }
    bool VerticesDirty() const { return verticesDirty_; }

    // Builds the mesh now (the canvas update calls this for dirty graphics).
    void Rebuild();
    const Mesh& GetMesh() const { return mesh_; }
    // Room for a mesh of that size ahead of its first build: a pooled graphic that shows one thing after
    // another then draws without growing its lists.
    void ReserveMesh(size_t vertices, size_t indices) {
        mesh_.vertices.reserve(vertices);
        mesh_.indices.reserve(indices);
    }
    int64_t RebuildCount() const { return rebuildCount_; }
    Rect GetPixelAdjustedRect() const { return Transform().GetRect(); }

    // Whether a screen point hits this graphic (its rectangle unless a subclass narrows it).
    virtual bool Raycast(Vector2 screenPoint) const;

    void Update(float unscaledDeltaTime) override;

    // Its index in the drawing order of the last draw list (-1: not drawn).
    int32_t Depth() const { return depth_; }
    void SetDepth(int32_t depth) { depth_ = depth; }

protected:
    Graphic();
    // Fills the mesh from the local rectangle. The default is one quad in the colour.
    virtual void OnPopulateMesh(Mesh& mesh);
    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override { SetVerticesDirty(); }
    void OnHierarchyChanged() override;

private:
    void StepFade(float dt);

    Color color_{1, 1, 1, 1};
    Color rendererColor_{1, 1, 1, 1};
    MaterialHandle material_;
    Mesh mesh_;
    int64_t rebuildCount_ = 0;
    int32_t depth_ = -1;
    bool raycastTarget_ = true;
    bool maskable_ = true;
    bool cullTransparentMesh_ = true;
    bool culled_ = false;
    bool verticesDirty_ = false;
    bool queued_ = false;

    struct Fade {
        bool active = false;
        Color from, to;
        float duration = 0, elapsed = 0;
        bool ignoreTimeScale = true, useAlpha = true, useRgb = true;
    } fade_;
    friend class Scene;
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A sprite (or plain colour) drawn simple, nine-sliced or filled.
class Image : public Graphic, public ILayoutElement {
public:
    const SpriteRef& GetSprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite);
    ImageType Type() const { return type_; }
    void SetType(ImageType type);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);
    int FillOriginIndex() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);
    // The sprite's size in canvas units.
    void SetNativeSize();

    uint32_t MainTexture() const override { return sprite_ ? sprite_->texture.id : 0; }

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    float PixelsPerUnit() const;
    Rect DrawingRect() const;
    void PopulateSliced(Mesh& mesh, const Rect& rect, Color32 c) const;
    void PopulateFilled(Mesh& mesh, const Rect& rect, Color32 c) const;
    void DescribeRounded(MeshShape& shape) const;

    SpriteRef sprite_;
    ImageType type_ = ImageType::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float ppuMultiplier_ = 1.0f;
};

// A texture drawn through a uv rectangle.
class RawImage : public Graphic {
public:
    const TextureHandle& Texture() const { return texture_; }
    void SetTexture(TextureHandle texture);
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect uv);
    uint32_t MainTexture() const override { return texture_.id; }

protected:
    void OnPopulateMesh(Mesh& mesh) override;

private:
    TextureHandle texture_;
    Rect uvRect_{0, 0, 1, 1};
};

} // namespace Pelloran::Platform::Canvas
