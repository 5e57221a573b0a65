#include "platform/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"

namespace Pelloran::Platform::Canvas {

// ---- Canvas ----

Canvas* Canvas::ParentCanvas() const {
    for (Node* n = GetNode().Parent(); n; n = n->Parent()) {
        if (Canvas* c = n->FirstLive<Canvas>(NodeHasCanvas)) return c;
    }
    return nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return c;
}

const Canvas* Canvas::SortingCanvas() const {
    const Canvas* c = this;
    while (!c->SortsItself()) {
        const Canvas* p = c->ParentCanvas();
        if (!p) break;
        c = p;
    }
    return c;
}

int32_t Canvas::EffectiveSortingOrder() const { return SortingCanvas()->sortingOrder_; }
int32_t Canvas::EffectiveSortingLayer() const { return SortingCanvas()->sortingLayer_; }

void Canvas::SetOverrideSorting(bool value) {
    if (value == overrideSorting_) return;
    overrideSorting_ = value;
    Changed();
}

void Canvas::SetSortingOrder(int32_t order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    Changed();
}

void Canvas::SetSortingLayer(int32_t layer) {
    if (layer == sortingLayer_) return;
    sortingLayer_ = layer;
    Changed();
}

void Canvas::OnEnable() {
    GetNode().MarkRectsChanged();
    Changed();
}

void Canvas::OnDisable() {
    GetNode().MarkRectsChanged();
    Changed();
}

void Canvas::Changed() {
    GetScene().MarkRenderDirty();
    GetNode().NotifyHierarchyChanged();
}

// ---- CanvasScaler ----

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f))
        throw ArgumentOutOfRangeError("resolution", "The reference resolution must be positive.");
    reference_ = resolution;
    GetNode().MarkRectsChanged();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = Numbers::Clamp01(match);
    GetNode().MarkRectsChanged();
}

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
    if (!(screen.x > 0.0f) || !(screen.y > 0.0f)) return 1.0f;
    const float logWidth = std::log2(screen.x / reference_.x);
    const float logHeight = std::log2(screen.y / reference_.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void CanvasScaler::OnEnable() { GetNode().MarkRectsChanged(); }
void CanvasScaler::OnDisable() { GetNode().MarkRectsChanged(); }

// ---- CanvasGroup ----

void CanvasGroup::SetAlpha(float alpha) {
    alpha = Numbers::Clamp01(alpha);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    Changed(false);
}

void CanvasGroup::SetInteractable(bool value) {
    if (value == interactable_) return;
    interactable_ = value;
    Changed(true);
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (value == blocksRaycasts_) return;
    blocksRaycasts_ = value;
    Changed(false);
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (value == ignoreParentGroups_) return;
    ignoreParentGroups_ = value;
    Changed(true);
}

void CanvasGroup::Changed(bool interaction) {
    GetScene().MarkRenderDirty();
    if (interaction) GetNode().NotifyHierarchyChanged();
}

namespace {
template <class F>
void WalkGroups(const Node& node, F f) {
    for (const Node* n = &node; n; n = n->Parent()) {
        if (!n->HasKind(NodeHasGroup)) continue;
        bool stop = false;
        for (const auto& c : n->Components()) {
            if (!(c->KindBits() & NodeHasGroup) || !c->IsActiveAndEnabled()) continue;
            auto* g = static_cast<const CanvasGroup*>(c.get());
            f(*g);
            stop = stop || g->IgnoreParentGroups();
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::GroupAlpha(const Node& node) {
    float a = 1.0f;
    WalkGroups(node, [&](const CanvasGroup& g) { a *= g.Alpha(); });
    return a;
}

bool CanvasGroup::AllowsInteraction(const Node& node) {
    bool ok = true;
    WalkGroups(node, [&](const CanvasGroup& g) { ok = ok && g.Interactable(); });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Node& node) {
    bool ok = true;
    WalkGroups(node, [&](const CanvasGroup& g) { ok = ok && g.BlocksRaycasts(); });
    return ok;
}

// ---- Masks ----

void RectMask::SetSoftness(Vector2 softness) {
    softness_ = {std::max(0.0f, softness.x), std::max(0.0f, softness.y)};
    GetScene().MarkRenderDirty();
}

void RectMask::OnEnable() { GetScene().MarkRenderDirty(); }
void RectMask::OnDisable() { GetScene().MarkRenderDirty(); }
void Mask::OnEnable() { GetScene().MarkRenderDirty(); }
void Mask::OnDisable() { GetScene().MarkRenderDirty(); }

Rect RectMask::ClipRect() const { return Transform().WorldBounds(); }

void Mask::SetShowMaskGraphic(bool value) {
    if (value == showGraphic_) return;
    showGraphic_ = value;
    GetScene().MarkRenderDirty();
}

Graphic* Mask::MaskGraphic() const {
    for (const auto& c : GetNode().Components())
        if ((c->KindBits() & NodeHasGraphic) && !c->IsDestroyed()) return static_cast<Graphic*>(c.get());
    return nullptr;
}

// ---- Shadow and Outline ----

void Shadow::SetEffectColor(Color color) {
    if (color == color_) return;
    color_ = color;
    Dirty();
}

void Shadow::SetEffectDistance(Vector2 distance) {
    if (distance == distance_) return;
    distance_ = distance;
    Dirty();
}

void Shadow::SetUseGraphicAlpha(bool value) {
    if (value == useGraphicAlpha_) return;
    useGraphicAlpha_ = value;
    Dirty();
}

void Shadow::Dirty() {
    if (Graphic* g = GetNode().GetComponent<Graphic>()) g->SetVerticesDirty();
}

// The last `vertexCount` vertices and `indexCount` indices are the original block. A copy of them is
// appended and the block itself becomes the shadow, so the shadow draws first.
void Shadow::ApplyShadow(Mesh& mesh, size_t vertexCount, size_t indexCount, Vector2 offset) const {
    const size_t vStart = mesh.vertices.size() - vertexCount;
    const size_t iStart = mesh.indices.size() - indexCount;
    mesh.vertices.reserve(mesh.vertices.size() + vertexCount);
    mesh.indices.reserve(mesh.indices.size() + indexCount);
    for (size_t i = 0; i < vertexCount; ++i) mesh.vertices.push_back(mesh.vertices[vStart + i]);
    for (size_t i = 0; i < indexCount; ++i)
        mesh.indices.push_back(mesh.indices[iStart + i] + static_cast<uint32_t>(vertexCount));
    const Color32 c = ToColor32(color_);
    for (size_t i = vStart; i < vStart + vertexCount; ++i) {
        UiVertex& v = mesh.vertices[i];
        v.position.x += offset.x;
        v.position.y += offset.y;
        Color32 shadow = c;
        if (useGraphicAlpha_) shadow.a = static_cast<uint8_t>((static_cast<int>(c.a) * v.color.a) / 255);
        v.color = shadow;
    }
}

// A panel drawn as one shape takes the copies as an effect of its own, so that a renderer drawing
// shapes draws the panel once; any other shape no longer matches the triangles and is dropped.
bool Shadow::PanelTakesEffect(Mesh& mesh) {
    mesh.CoverQuadWithPanel();
    if (mesh.shapes.size() != 1) return false;
    const MeshShape& s = mesh.shapes.front();
    return s.kind == MeshShapeKind::Panel && s.firstIndex == 0 && s.indexCount == mesh.IndexCount() &&
           s.effectCount < MeshShape::MaxEffects;
}

void Shadow::RecordEffect(Mesh& mesh, bool outline, bool panel) const {
    if (mesh.shapes.empty()) return;
    MeshShape& s = mesh.shapes.front();
    if (!panel) {
        mesh.shapes.clear();
        return;
    }
    MeshShapeEffect& e = s.effects[s.effectCount++];
    e.distance = distance_;
    e.color = ToColor32(color_);
    e.outline = outline;
    e.useGraphicAlpha = useGraphicAlpha_;
    const float dx = std::fabs(distance_.x), dy = std::fabs(distance_.y);
    if (outline) {
        s.bounds = {s.bounds.x - dx, s.bounds.y - dy, s.bounds.width + 2 * dx, s.bounds.height + 2 * dy};
    } else {
        const float x0 = std::min(s.bounds.xMin(), s.bounds.xMin() + distance_.x);
        const float y0 = std::min(s.bounds.yMin(), s.bounds.yMin() + distance_.y);
        s.bounds = {x0, y0, s.bounds.width + dx, s.bounds.height + dy};
    }
    s.indexCount = mesh.IndexCount();
}

void Shadow::RecordGlyphEffect(Mesh& mesh, bool outline) const {
    if (!mesh.glyphQuads) return;
    if (mesh.glyphEffect.copies != 0) {
        mesh.glyphQuads = false;
        mesh.glyphEffect = {};
        return;
    }
    MeshGlyphEffect& g = mesh.glyphEffect;
    g.copies = outline ? 4 : 1;
    g.effect.distance = distance_;
    g.effect.color = ToColor32(color_);
    g.effect.outline = outline;
    g.effect.useGraphicAlpha = useGraphicAlpha_;
    g.blockVertices = mesh.VertexCount();
    g.blockIndices = mesh.IndexCount();
}

void Shadow::ModifyMesh(Mesh& mesh) {
    if (mesh.vertices.empty()) return;
    RecordGlyphEffect(mesh, false);
    const bool panel = PanelTakesEffect(mesh);
    ApplyShadow(mesh, mesh.vertices.size(), mesh.indices.size(), distance_);
    RecordEffect(mesh, false, panel);
}

void Outline::ModifyMesh(Mesh& mesh) {
    if (mesh.vertices.empty()) return;
    const size_t v = mesh.vertices.size(), i = mesh.indices.size();
    const Vector2 d = EffectDistance();
    RecordGlyphEffect(mesh, true);
    // Room for all four copies at once, where each copy's own reserve would grow the arrays four times.
    mesh.vertices.reserve(v * 5);
    mesh.indices.reserve(i * 5);
    const bool panel = PanelTakesEffect(mesh);
    ApplyShadow(mesh, v, i, {d.x, d.y});
    ApplyShadow(mesh, v, i, {d.x, -d.y});
    ApplyShadow(mesh, v, i, {-d.x, d.y});
    ApplyShadow(mesh, v, i, {-d.x, -d.y});
    RecordEffect(mesh, true, panel);
}

} // namespace Pelloran::Platform::Canvas
