/*
 * Builds the meshes of UI elements: plain quads, sprites drawn simple, sliced or partly filled,
 * and raw textures. Setters that change geometry or vertex colour mark the vertices dirty, which
 * queues an active graphic with the scene; Rebuild then clears the mesh, has OnPopulateMesh fill
 * it and runs the node's mesh modifiers over the result. Changes that affect just the draw
 * command, such as the renderer colour or culling, mark the scene's render state dirty and leave
 * the mesh alone. Fades work on that renderer colour, stepped from Update.
 */
#include "platform/canvas/graphic.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/base/numbers.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"

namespace Pelloran::Platform::Canvas {

namespace {
// Canvas units per sprite pixel at a sprite's own 100 pixels per unit.
constexpr float ReferencePixelsPerUnit = 100.0f;
using Numbers::Pi;
} // namespace

SpriteRef MakeSprite(std::string name, TextureHandle texture, Vector4 border, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // Covers the whole texture. The size must be read before the next statement moves the handle
    // away.
    s->rect = {0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)};
    s->texture = std::move(texture);
    s->border = border;
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

// ---- Graphic ----

Graphic::Graphic() = default;

// This colour is baked into the vertices, so a change costs a rebuild; SetRendererColor changes
// the tint without one.
void Graphic::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    SetVerticesDirty();
}

void Graphic::SetMaskable(bool value) {
    if (value == maskable_) return;
    maskable_ = value;
    GetScene().MarkRenderDirty();
}

void Graphic::SetMaterial(MaterialHandle material) {
    material_ = std::move(material);
    SetMaterialDirty();
}

void Graphic::SetRendererColor(Color color) {
    // Stops a running fade even when the colour is unchanged, or the next Update would overwrite
    // the value set here.
    fade_.active = false;
    if (color == rendererColor_) return;
    rendererColor_ = color;
    GetScene().MarkRenderDirty();
}

void Graphic::SetRendererAlpha(float alpha) {
    Color c = rendererColor_;
    c.a = alpha;
    SetRendererColor(c);
}

// Channels not asked for keep their present value. A new fade starts from the current colour, so
// replacing a running one causes no jump.
void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRgb) {
    Color to = rendererColor_;
    if (useRgb) to.r = target.r, to.g = target.g, to.b = target.b;
    if (useAlpha) to.a = target.a;
    // A zero, negative or NaN duration jumps straight to the end colour, which also keeps StepFade
    // from dividing by zero. So does a graphic that is not active.
    if (!(duration > 0.0f) || !IsActiveAndEnabled()) {
        SetRendererColor(to);
        return;
    }
    fade_ = {true, rendererColor_, to, duration, 0.0f, ignoreTimeScale, useAlpha, useRgb};
    ReceiveUpdates(true, false);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor({0, 0, 0, alpha}, duration, ignoreTimeScale, true, false);
}

void Graphic::Update(float unscaledDeltaTime) {
    if (!fade_.active) return;
    StepFade(fade_.ignoreTimeScale ? unscaledDeltaTime : GetScene().GetEngine().DeltaTime());
}

void Graphic::StepFade(float dt) {
    fade_.elapsed += dt;
    const float t = Numbers::Clamp01(fade_.elapsed / fade_.duration);
    // Written directly, because SetRendererColor would end the fade after its first step. With a
    // duration of 0.5 and 0.2 elapsed, t is 0.4; the clamp keeps a long frame from overshooting.
    rendererColor_ = Lerp(fade_.from, fade_.to, t);
    GetScene().MarkRenderDirty();
    if (t >= 1.0f) fade_.active = false;
}

void Graphic::SetCullTransparentMesh(bool value) {
    if (value == cullTransparentMesh_) return;
    cullTransparentMesh_ = value;
    GetScene().MarkRenderDirty();
}

void Graphic::SetCulled(bool value) {
    if (value == culled_) return;
    culled_ = value;
    GetScene().MarkRenderDirty();
}

// While the graphic is inactive the flag alone is set and nothing is queued; OnEnable marks it
// dirty again.
void Graphic::SetVerticesDirty() {
    verticesDirty_ = true;
    if (IsActiveAndEnabled()) GetScene().QueueRebuild(*this);
}

void Graphic::SetMaterialDirty() { GetScene().MarkRenderDirty(); }

void Graphic::SetLayoutDirty() {
    if (IsActiveAndEnabled()) LayoutUtility::MarkLayoutForRebuild(GetNode());
}

void Graphic::OnEnable() {
    SetAllDirty();
    GetScene().MarkRenderDirty();
}

void Graphic::OnDisable() {
    depth_ = -1;
    // The fade stops where it is: the renderer colour keeps its half-way value.
    fade_.active = false;
    GetScene().MarkRenderDirty();
    // Called directly, since the active check in SetLayoutDirty could drop the request while the
    // graphic is being disabled.
    LayoutUtility::MarkLayoutForRebuild(GetNode());
}

void Graphic::OnHierarchyChanged() { GetScene().MarkRenderDirty(); }

void Graphic::Rebuild() {
    // Cleared before the mesh is built, so a modifier that marks the vertices dirty meanwhile is
    // not lost.
    verticesDirty_ = false;
    GetScene().NoteRebuilt(*this);
    mesh_.Clear();
    const Rect r = GetPixelAdjustedRect();
    // A zero size still populates; a negative one leaves the mesh empty. Modifiers run either way,
    // in component order, each on the result of the one before.
    if (r.width >= 0.0f && r.height >= 0.0f) OnPopulateMesh(mesh_);
    for (const auto& c : GetNode().Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        auto* m = dynamic_cast<IMeshModifier*>(c.get());
        if (!m) continue;
        m->ModifyMesh(mesh_);
        // Shadows and outlines keep the shapes true to the triangles; another modifier may move
        // vertices anywhere, so the triangles alone say what to draw.
        const Component& component = *c;
        const std::type_info& type = typeid(component);
        // Compares exact types, so a class derived from Shadow or Outline drops the shapes too.
        // The triangles stay.
        if (type != typeid(Shadow) && type != typeid(Outline)) mesh_.shapes.clear();
    }
    ++rebuildCount_;
    GetScene().MarkRenderDirty();
}

void Graphic::OnPopulateMesh(Mesh& mesh) { mesh.AddQuad(GetPixelAdjustedRect(), {0, 0, 1, 1}, ToColor32(color_)); }

bool Graphic::Raycast(Vector2 screenPoint) const { return Transform().ContainsScreenPoint(screenPoint); }

// ---- Image ----

void Image::SetSprite(SpriteRef sprite) {
    // Compares pointers, not contents: setting the same sprite object again after editing it
    // rebuilds nothing.
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetAllDirty();
    GetScene().MarkRenderDirty();
}

void Image::SetType(ImageType type) {
    if (type == type_) return;
    type_ = type;
    SetAllDirty();
}

void Image::SetPreserveAspect(bool value) {
    if (value == preserveAspect_) return;
    preserveAspect_ = value;
    SetVerticesDirty();
}

void Image::SetFillCenter(bool value) {
    if (value == fillCenter_) return;
    fillCenter_ = value;
    SetVerticesDirty();
}

void Image::SetFillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    // An origin means something different for each method, so a change of method resets it. Call
    // SetFillOrigin after SetFillMethod, not before.
    fillOrigin_ = method == FillMethod::Radial360 ? static_cast<int>(FillOrigin::Top) : 0;
    SetVerticesDirty();
}

void Image::SetFillAmount(float amount) {
    // Clamped before the comparison, so 1.5 on a full image changes nothing, and PopulateFilled
    // can count on 0 to 1.
    amount = Numbers::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}

void Image::SetFillClockwise(bool value) {
    if (value == fillClockwise_) return;
    fillClockwise_ = value;
    SetVerticesDirty();
}

void Image::SetFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The floor keeps the divisions by this multiplier away from zero.
    value = std::max(0.01f, value);
    if (value == ppuMultiplier_) return;
    ppuMultiplier_ = value;
    SetAllDirty();
}

// Sprite pixels per canvas unit: 200 pixels per unit gives 2, so a sprite 64 pixels wide spans 32
// units.
float Image::PixelsPerUnit() const { return sprite_ ? sprite_->pixelsPerUnit / ReferencePixelsPerUnit : 1.0f; }

void Image::SetNativeSize() {
    if (!sprite_) return;
    const float ppu = PixelsPerUnit();
    // With both anchors at one point the size delta is the size itself, whatever the parent
    // measures.
    Transform().SetAnchorMax(Transform().AnchorMin());
    Transform().SetSizeDelta({sprite_->rect.width / ppu, sprite_->rect.height / ppu});
}

float Image::PreferredWidth() const {
    if (!sprite_) return 0;
    // The middle can stretch, so the two borders alone set the width: 12 + 12 at a ratio of 1 and
    // a multiplier of 2 gives 12.
    if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
        return (sprite_->border.x + sprite_->border.z) / (PixelsPerUnit() * ppuMultiplier_);
    return sprite_->rect.width / PixelsPerUnit();
}

float Image::PreferredHeight() const {
    if (!sprite_) return 0;
    if (type_ == ImageType::Sliced || type_ == ImageType::Tiled)
        return (sprite_->border.y + sprite_->border.w) / (PixelsPerUnit() * ppuMultiplier_);
    return sprite_->rect.height / PixelsPerUnit();
}

// Shrinks one side to the sprite's ratio and shares the spare room by the pivot. A 200x100 sprite
// in a 100x100 rectangle becomes 50 high, and a pivot of 0.5 moves it up by 25.
Rect Image::DrawingRect() const {
    Rect r = GetPixelAdjustedRect();
    if (!preserveAspect_ || !sprite_ || sprite_->rect.height <= 0 || r.height <= 0 || r.width <= 0) return r;
    const float spriteRatio = sprite_->rect.width / sprite_->rect.height;
    const float rectRatio = r.width / r.height;
    const Vector2 pivot = Transform().Pivot();
    if (spriteRatio > rectRatio) {
        const float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        const float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::OnPopulateMesh(Mesh& mesh) {
    const Color32 c = ToColor32(GetColor());
    // Without a sprite the type is ignored, so the fill amount has no effect.
    if (!sprite_) {
        mesh.AddQuad(GetPixelAdjustedRect(), {0, 0, 1, 1}, c);
        return;
    }
    switch (type_) {
    case ImageType::Sliced:
    case ImageType::Tiled:
        if (sprite_->HasBorder()) {
            PopulateSliced(mesh, GetPixelAdjustedRect(), c);
            return;
        }
        // With no border there is nothing to slice, so the sprite becomes one quad, which does
        // honour the preserved aspect.
        break;
    case ImageType::Filled: PopulateFilled(mesh, preserveAspect_ ? DrawingRect() : GetPixelAdjustedRect(), c); return;
    case ImageType::Simple: break;
    }
    mesh.AddQuad(DrawingRect(), sprite_->UvRect(), c);
    // A painted round sprite is drawn without its texture where the renderer draws shapes.
    if (sprite_->roundedRadius > 0.0f && mesh.CoverQuadWithPanel()) DescribeRounded(mesh.shapes.back());
}

void Image::DescribeRounded(MeshShape& shape) const {
    // PopulateSliced calls this for any sprite, so one without a radius must leave the shape as it
    // was.
    if (!(sprite_->roundedRadius > 0.0f)) return;
    shape.roundedRadius = sprite_->roundedRadius;
    shape.roundedEdge = sprite_->roundedEdge;
    shape.textureSize = {static_cast<float>(sprite_->texture.width), static_cast<float>(sprite_->texture.height)};
    shape.spriteTexels = sprite_->rect;
}

// Cuts the rectangle and the sprite at four x and four y positions and joins them as up to nine
// quads. The border holds the xMin, yMin, xMax and yMax sides in that order, so b[axis] and b[axis
// + 2] are opposite sides.
void Image::PopulateSliced(Mesh& mesh, const Rect& r, Color32 c) const {
    const float ppu = PixelsPerUnit() * ppuMultiplier_;
    float b[4] = {sprite_->border.x / ppu, sprite_->border.y / ppu, sprite_->border.z / ppu, sprite_->border.w / ppu};
    // Borders wider than the rectangle shrink in proportion, on both axes alike: a thin bar shrinking
    // only its short side would stretch its rounded caps into long tapers.
    float scale = 1.0f;
    // For a 100x20 bar with borders of 20, the width fits 40 but the height does not: the scale is
    // 20 / 40 = 0.5, and all four borders become 10.
    for (int axis = 0; axis < 2; ++axis) {
        const float size = axis == 0 ? r.width : r.height;
        const float combined = b[axis] + b[axis + 2];
        if (size < combined && combined > 0.0f) scale = std::min(scale, std::max(size, 0.0f) / combined);
    }
    for (float& border : b) border *= scale;
    const Rect uv = sprite_->UvRect();
    const float tw = static_cast<float>(std::max(1, sprite_->texture.width));
    const float th = static_cast<float>(std::max(1, sprite_->texture.height));
    const float xs[4] = {r.xMin(), r.xMin() + b[0], r.xMax() - b[2], r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b[1], r.yMax() - b[3], r.yMax()};
    // Texture cuts use the unscaled borders, so a shrunken corner shows its whole picture smaller
    // instead of cropped.
    const float us[4] = {uv.xMin(), uv.xMin() + sprite_->border.x / tw, uv.xMax() - sprite_->border.z / tw, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + sprite_->border.y / th, uv.yMax() - sprite_->border.w / th, uv.yMax()};
    const uint32_t firstIndex = mesh.IndexCount();
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            if (!fillCenter_ && x == 1 && y == 1) continue;
            mesh.AddQuad({xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]},
                         {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]}, c);
        }
    }
    // A panel shape stands for a full rectangle, so a frame without its centre, or an empty
    // rectangle, is left to its triangles.
    if (!fillCenter_ || !(r.width > 0.0f) || !(r.height > 0.0f)) return;
    MeshShape shape;
    shape.kind = MeshShapeKind::Panel;
    shape.bounds = r;
    for (int i = 0; i < 4; ++i) {
        shape.xs[i] = xs[i];
        shape.ys[i] = ys[i];
        shape.us[i] = us[i];
        shape.vs[i] = vs[i];
    }
    shape.colorA = c;
    DescribeRounded(shape);
    mesh.CoverWithShape(firstIndex, shape);
}

void Image::PopulateFilled(Mesh& mesh, const Rect& r, Color32 c) const {
    const Rect uv = sprite_->UvRect();
    if (fillAmount_ <= 0.0f) return;
    if (fillMethod_ != FillMethod::Radial360) {
        // Position and texture are cut by the same fraction, so the picture is uncovered, not
        // squeezed. At a width of 200, an amount of 0.25 and origin 1, the quad is 50 wide and
        // ends at xMax.
        Rect pos = r, tex = uv;
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        const bool fromEnd = fillOrigin_ == 1;
        if (horizontal) {
            const float w = r.width * fillAmount_, u = uv.width * fillAmount_;
            if (fromEnd) pos.x = r.xMax() - w, tex.x = uv.xMax() - u;
            pos.width = w;
            tex.width = u;
        } else {
            const float h = r.height * fillAmount_, v = uv.height * fillAmount_;
            if (fromEnd) pos.y = r.yMax() - h, tex.y = uv.yMax() - v;
            pos.height = h;
            tex.height = v;
        }
        mesh.AddQuad(pos, tex, c);
        return;
    }
    if (fillAmount_ >= 1.0f) {
        mesh.AddQuad(r, uv, c);
        return;
    }
    // A fan from the centre over the part of the rectangle the sweep covers.
    const Vector2 centre = r.center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // Needed before uvOf, which divides by the width and height.
    if (hw <= 0.0f || hh <= 0.0f) return;
    // Angles run counter-clockwise from the +x axis. SetFillOrigin does not check its range, so
    // the index is clamped to this table.
    static constexpr float originAngles[4] = {-Pi / 2, 0.0f, Pi / 2, Pi};
    const float start = originAngles[std::clamp(fillOrigin_, 0, 3)];
    const float sweep = fillAmount_ * 2.0f * Pi;
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    // Follows a ray from the centre to the nearer of the vertical and horizontal sides. With half
    // sizes 50 and 25 at 45 degrees the distances are 70.7 and 35.4, so it stops 25 right of and
    // 25 above the centre. A ray along an axis gets a huge distance instead of a division by
    // almost zero.
    auto boundary = [&](float angle) {
        const float cs = std::cos(angle), sn = std::sin(angle);
        const float tx = std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f;
        const float ty = std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2{centre.x + cs * t, centre.y + sn * t};
    };
    auto uvOf = [&](Vector2 p) {
        return Vector2{uv.x + (p.x - r.x) / r.width * uv.width, uv.y + (p.y - r.y) / r.height * uv.height};
    };
    const float a1 = std::atan2(hh, hw);
    float offsets[4];
    const float corners[4] = {a1, Pi - a1, -Pi + a1, -a1};
    int n = 0;
    // Turns each corner into its distance from the start along the sweep, from 0 up to a full
    // turn, and keeps those inside it. Without them the fan would cut straight across the corners.
    // On a square, a clockwise quarter from the top keeps one corner, at an eighth of a turn.
    for (float corner : corners) {
        float off = dir * (corner - start);
        off = std::fmod(off, 2.0f * Pi);
        if (off < 0) off += 2.0f * Pi;
        if (off > 0.0f && off < sweep) offsets[n++] = off;
    }
    // The fan joins neighbouring rim points, so the corners must come in sweep order.
    for (int i = 1; i < n; ++i) // at most four corners
        for (int j = i; j > 0 && offsets[j - 1] > offsets[j]; --j) std::swap(offsets[j - 1], offsets[j]);
    const uint32_t base = mesh.VertexCount();
    mesh.AddVertex(centre, c, uvOf(centre));
    auto add = [&](float off) {
        const Vector2 p = boundary(start + dir * off);
        mesh.AddVertex(p, c, uvOf(p));
    };
    add(0.0f);
    for (int i = 0; i < n; ++i) add(offsets[i]);
    add(sweep);
    // The rim is the start, n corners and the end, which makes n + 1 triangles; the quarter above
    // has two.
    for (uint32_t i = base + 1; i + 1 < mesh.VertexCount(); ++i) mesh.AddTriangle(base, i, i + 1);
}

// ---- RawImage ----

void RawImage::SetTexture(TextureHandle texture) {
    // The quad and its uv rectangle do not depend on the texture, so no rebuild is needed.
    texture_ = std::move(texture);
    GetScene().MarkRenderDirty();
}

void RawImage::SetUvRect(Rect uv) {
    if (uv == uvRect_) return;
    uvRect_ = uv;
    SetVerticesDirty();
}

void RawImage::OnPopulateMesh(Mesh& mesh) { mesh.AddQuad(GetPixelAdjustedRect(), uvRect_, ToColor32(GetColor())); }

} // namespace Pelloran::Platform::Canvas
