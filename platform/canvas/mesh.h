#pragma once

#include <cstdint>
#include <vector>

#include "platform/canvas/ui_math.h"

namespace Pelloran::Platform::Ui {

// One vertex of a canvas mesh: position in the graphic's local space (z 0 unless a graphic writes
// it), 8-bit colour and a four-component first texture channel. Normals and tangents are zero.
struct UiVertex {
    Vector3 position;
    Color32 color;
    Vector4 uv0;
};

// An indexed triangle list. Later triangles draw over earlier ones.
struct Mesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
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

} // namespace Pelloran::Platform::Ui
