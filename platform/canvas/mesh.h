#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas/ui_math.h"

namespace Pelloran::Platform::Canvas {

// One vertex of a canvas mesh: position in the graphic's local space (z 0 unless a graphic writes
// it), 8-bit colour and a four-component first texture channel. Normals and tangents are zero.
struct UiVertex {
    Vector3 position;
    Color32 color;
    Vector4 uv0;
};

enum class MeshShapeKind : uint8_t {
    Glow, // a disc shaded from colorA at the centre to colorB at radius `outer`
    Ring, // a band of colorA between the radii `inner` and `outer`
    Arc,  // a band from `from` sweeping `sweep` degrees, colorA inside to colorB outside, faded in and out over `steps`
    Panel, // the sprite quad or nine-slice in `xs`, `ys`, `us`, `vs`, with its shadows and outlines in `effects`
};

// A shadow (one copy) or an outline (four copies at +-x, +-y) of everything drawn before it in a panel.
struct MeshShapeEffect {
    Vector2 distance;
    Color32 color;
    bool outline = false;
    bool useGraphicAlpha = true;
};

// A shape a renderer may draw on one quad, per pixel, in place of a run of the mesh's triangles. The
// triangles stay the mesh's contents, and are what a device without per-pixel shapes draws.
struct MeshShape {
    static constexpr int32_t MaxEffects = 3;

    MeshShapeKind kind = MeshShapeKind::Glow;
    uint32_t firstIndex = 0; // the run of indices it stands for
    uint32_t indexCount = 0;
    Rect bounds; // every point the shape may cover, in local space
    Vector2 centre;
    float inner = 0, outer = 0;
    float from = 0, sweep = 0; // degrees, counter-clockwise from +x
    int32_t steps = 0;
    Color32 colorA, colorB;
    float xs[4] = {}, ys[4] = {}, us[4] = {}, vs[4] = {};
    // A panel whose sprite is a painted rounded rectangle (Sprite::roundedRadius) needs no texture.
    float roundedRadius = 0, roundedEdge = 0;
    Vector2 textureSize; // in texels
    Rect spriteTexels;
    int32_t effectCount = 0;
    MeshShapeEffect effects[MaxEffects];
};

// A text's one shadow or outline, applied as copies of its glyphs ahead of them: the mesh is `copies`
// blocks of `blockVertices` vertices and `blockIndices` indices each, then the glyphs themselves. A
// distance-field renderer draws the last block alone and works the copies out per pixel from its field.
struct MeshGlyphEffect {
    int32_t copies = 0; // 0 none, 1 a shadow, 4 an outline
    MeshShapeEffect effect;
    uint32_t blockVertices = 0, blockIndices = 0;
};

// An indexed triangle list. Later triangles draw over earlier ones.
struct Mesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    // In index order, not overlapping.
    std::vector<MeshShape> shapes;
    // Set by a text: glyph quads only, four vertices each as AddQuad lays them out.
    bool glyphQuads = false;
    MeshGlyphEffect glyphEffect;

    void Clear() {
        vertices.clear();
        indices.clear();
        shapes.clear();
        glyphQuads = false;
        glyphEffect = {};
    }
    uint32_t IndexCount() const { return static_cast<uint32_t>(indices.size()); }
    // Marks the indices added since `firstIndex` as drawn by the shape.
    void CoverWithShape(uint32_t firstIndex, MeshShape shape) {
        if (firstIndex >= IndexCount()) return;
        shape.firstIndex = firstIndex;
        shape.indexCount = IndexCount() - firstIndex;
        shapes.push_back(shape);
    }
    uint32_t VertexCount() const { return static_cast<uint32_t>(vertices.size()); }
    size_t TriangleCount() const { return indices.size() / 3; }

    uint32_t AddVertex(Vector2 p, Color32 c, Vector2 uv = {}) {
        vertices.push_back({{p.x, p.y, 0.0f}, c, {uv.x, uv.y, 0.0f, 0.0f}});
        return VertexCount() - 1;
    }
    void AddVertex(const UiVertex& v) { vertices.push_back(v); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // Vertices bottom-left, top-left, top-right, bottom-right; triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const Rect& pos, const Rect& uv, Color32 c) {
        const uint32_t i = VertexCount();
        AddVertex({pos.xMin(), pos.yMin()}, c, {uv.xMin(), uv.yMin()});
        AddVertex({pos.xMin(), pos.yMax()}, c, {uv.xMin(), uv.yMax()});
        AddVertex({pos.xMax(), pos.yMax()}, c, {uv.xMax(), uv.yMax()});
        AddVertex({pos.xMax(), pos.yMin()}, c, {uv.xMax(), uv.yMin()});
        AddTriangle(i, i + 1, i + 2);
        AddTriangle(i + 2, i + 3, i);
    }
    // A panel shape over the whole mesh when it is one quad of one colour as AddQuad lays it out (the
    // copies of a shadow then need no triangles of their own).
    bool CoverQuadWithPanel() {
        if (!shapes.empty() || vertices.size() != 4 || indices.size() != 6) return false;
        static constexpr uint32_t order[6] = {0, 1, 2, 2, 3, 0};
        for (size_t i = 0; i < 6; ++i)
            if (indices[i] != order[i]) return false;
        const UiVertex &bl = vertices[0], &tl = vertices[1], &tr = vertices[2], &br = vertices[3];
        for (const UiVertex& v : vertices)
            if (!(v.color == bl.color) || v.position.z != 0.0f || v.uv0.z != 0.0f || v.uv0.w != 0.0f) return false;
        const bool aligned = bl.position.x == tl.position.x && tr.position.x == br.position.x &&
                             bl.position.y == br.position.y && tl.position.y == tr.position.y && bl.uv0.x == tl.uv0.x &&
                             tr.uv0.x == br.uv0.x && bl.uv0.y == br.uv0.y && tl.uv0.y == tr.uv0.y &&
                             bl.position.x < tr.position.x && bl.position.y < tr.position.y;
        if (!aligned) return false;
        MeshShape s;
        s.kind = MeshShapeKind::Panel;
        const float x0 = bl.position.x, x1 = tr.position.x, y0 = bl.position.y, y1 = tr.position.y;
        s.bounds = {x0, y0, x1 - x0, y1 - y0};
        const float u0 = bl.uv0.x, u1 = tr.uv0.x, v0 = bl.uv0.y, v1 = tr.uv0.y;
        const float xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y0, y1, y1}, us[4] = {u0, u0, u1, u1},
                    vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) s.xs[i] = xs[i], s.ys[i] = ys[i], s.us[i] = us[i], s.vs[i] = vs[i];
        s.colorA = bl.color;
        CoverWithShape(0, s);
        return true;
    }
    bool AllTransparent() const {
        for (const UiVertex& v : vertices)
            if (v.color.a != 0) return false;
        return true;
    }
};

// Rewrites a graphic's vertices after the graphic built them (shadows, outlines, warps). A component
// on the graphic's node; modifiers run in component order.
class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(Mesh& mesh) = 0;
};

} // namespace Pelloran::Platform::Canvas
