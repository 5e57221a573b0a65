// The renderer's per-pixel shapes against the triangles they stand for: each kind drawn both ways
// agrees but for its soft edge, a panel's shadows and outlines are drawn once, a record that does not
// fit its mesh falls back to the triangles, and the triangles alone can be chosen.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "platform/base/numbers.h"
#include "platform/render/texture.h"
#include "shape_compare.h"

namespace Pelloran::Platform::Render::Testing {
namespace {

using Canvas::Color32;
using Canvas::Mesh;
using Canvas::MeshShape;
using Canvas::MeshShapeKind;

// Gives the unit vector at an angle in degrees, counted from the +x axis towards +y: 0 is (1, 0)
// and 90 is (0, 1) but for rounding. Angles past 360 simply wrap, which lets an arc run from 151
// to 374. The tests' two-argument At(x, y) is another function.
Vector2 At(float degrees) {
    const float a = degrees * Numbers::Pi / 180.0f;
    return {std::cos(a), std::sin(a)};
}

// The tessellations the kit's drawn art uses.
void FanGlow(Mesh& m, Vector2 c, float r, Color32 inner, Color32 edge) {
    // The index count is taken before the fan adds its triangles, so that the shape covers this
    // fan alone and not geometry already in the mesh.
    const uint32_t first = m.IndexCount();
    const uint32_t centre = m.AddVertex(c, inner);
    // 48 steps of 7.5 degrees make a full turn, and the 49th rim vertex lies where the first one
    // does. The last triangle can therefore use centre + 2 + k like the others, with no wrap back
    // to the start. The fan has 50 vertices in total.
    for (int k = 0; k <= 48; ++k) m.AddVertex(c + At(7.5f * static_cast<float>(k)) * r, edge);
    for (uint32_t k = 0; k < 48; ++k) m.AddTriangle(centre, centre + 1 + k, centre + 2 + k);
    MeshShape s;
    s.kind = MeshShapeKind::Glow;
    s.centre = c;
    s.outer = r;
    s.colorA = inner;
    s.colorB = edge;
    // The box around the whole circle, as corner and size: centre (100, 80) with radius 60 gives
    // {40, 20, 120, 120}.
    s.bounds = {c.x - r, c.y - r, 2 * r, 2 * r};
    m.CoverWithShape(first, s);
}

// Builds a closed ring from pairs of inner and outer vertices, with the first pair repeated at the
// end: 96 segments give 97 pairs, so 194 vertices. An inner radius of 0 is allowed. The inner
// vertices then all lie on the centre, and the second triangle of each segment has no area.
void Band(Mesh& m, Vector2 c, float inner, float outer, Color32 colour, int segments) {
    // Both starting counts matter because a mesh may hold several bands: v offsets the vertex
    // numbers, and first marks where this band's indices begin.
    const uint32_t first = m.IndexCount(), v = m.VertexCount();
    for (int k = 0; k <= segments; ++k) {
        const Vector2 d = At(360.0f * static_cast<float>(k) / static_cast<float>(segments));
        m.AddVertex(c + d * inner, colour);
        m.AddVertex(c + d * outer, colour);
    }
    for (int k = 0; k < segments; ++k) {
        // Vertices i and i + 1 are this step's inner and outer points, i + 2 and i + 3 the next
        // step's. The two triangles share the diagonal from i to i + 3.
        const uint32_t i = v + static_cast<uint32_t>(2 * k);
        m.AddTriangle(i, i + 1, i + 3);
        m.AddTriangle(i + 3, i + 2, i);
    }
    MeshShape s;
    s.kind = MeshShapeKind::Ring;
    s.centre = c;
    s.inner = inner;
    s.outer = outer;
    s.colorA = colour;
    s.bounds = {c.x - outer, c.y - outer, 2 * outer, 2 * outer};
    m.CoverWithShape(first, s);
}

// Scales the alpha alone and rounds to nearest by adding a half before the cast cuts it off. Alpha
// 230 at f = 0.25 is 57.5, plus 0.5 is 58. f must stay within 0..1, or the result may not fit a
// byte.
Color32 Faded(Color32 c, float f) { return {c.r, c.g, c.b, static_cast<uint8_t>(c.a * f + 0.5f)}; }

// Builds an open band from angle `from` to angle `to`, coloured a on its inner edge and b on its
// outer edge, and fading out towards both ends. Each step reuses the previous pair of vertices, so
// 48 steps need 98 vertices. steps must be at least 1, since the loop divides by it.
void ArcBand(Mesh& m, Vector2 p, float inner, float outer, float from, float to, Color32 a, Color32 b, int steps) {
    const uint32_t first = m.IndexCount();
    uint32_t lastInner = m.AddVertex(p + At(from) * inner, Faded(a, 0));
    uint32_t lastOuter = m.AddVertex(p + At(from) * outer, Faded(b, 0));
    for (int k = 1; k <= steps; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        // Alpha climbs over the first quarter of the sweep, stays full, and falls over the last
        // quarter. With 48 steps, k = 6 gives t = 0.125 and f = 0.5, k = 12 to 36 give 1, and k =
        // 48 gives 0, matching the clear vertices at the start.
        const float f = std::min(1.0f, 4.0f * std::min(t, 1.0f - t));
        const Vector2 d = At(from + (to - from) * t);
        const uint32_t i = m.AddVertex(p + d * inner, Faded(a, f));
        const uint32_t o = m.AddVertex(p + d * outer, Faded(b, f));
        m.AddTriangle(lastInner, lastOuter, i);
        m.AddTriangle(i, lastOuter, o);
        lastInner = i;
        lastOuter = o;
    }
    MeshShape s;
    s.kind = MeshShapeKind::Arc;
    s.centre = p;
    s.inner = inner;
    s.outer = outer;
    s.from = from;
    // The record holds the sweep as a difference, not an end angle: 151 to 374 becomes 223.
    s.sweep = to - from;
    s.steps = steps;
    // These are the unfaded colours. The fade exists only in the triangles' vertex alphas, so the
    // per-pixel drawing has to apply the same ramp itself for the two pictures to agree.
    s.colorA = a;
    s.colorB = b;
    s.bounds = {p.x - outer, p.y - outer, 2 * outer, 2 * outer};
    m.CoverWithShape(first, s);
}

class ShapeDrawingTest : public GlCanvasTest {
protected:
    // Wraps one mesh in a single-command list and compares its two pictures. The command holds
    // only a pointer, so the mesh has to live until the call returns.
    ShapeDifference DrawBothWays(const Mesh& mesh, const std::string& name) {
        Canvas::DrawList list;
        Canvas::DrawCommand cmd;
        cmd.mesh = &mesh;
        cmd.texture = renderer->WhiteTexture().Id();
        list.commands.push_back(cmd);
        return CompareShapeDrawing(*renderer, *target, list, name);
    }
};

struct ShapeCase {
    const char* name;
    std::function<void(Mesh&)> build;
};

TEST_F(ShapeDrawingTest, EachShapeLooksLikeItsTriangles) {
    ASSERT_TRUE(renderer->ShapesSupported());
    const Color32 gold{222, 161, 68, 255}, light{255, 238, 167, 230}, clear{255, 255, 255, 0};
    const std::vector<ShapeCase> cases = {
        {"glow",
         [&](Mesh& m) {
             FanGlow(m, {100, 80}, 60, light, clear);
         }},
        {"disc",
         [&](Mesh& m) {
             FanGlow(m, {100, 80}, 40, gold, gold);
         }},
        {"ring",
         [&](Mesh& m) {
             Band(m, {100, 80}, 50, 62, gold, 96);
         }},
        {"ring_to_centre",
         [&](Mesh& m) {
             Band(m, {100, 80}, 0, 30, light, 96);
         }},
        {"arc",
         [&](Mesh& m) {
             ArcBand(m, {100, 80}, 30, 70, 151, 374, clear, light, 48);
         }},
        {"coarse_arc",
         [&](Mesh& m) {
             ArcBand(m, {100, 80}, 40, 60, -35, 130, gold, light, 19);
         }},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        c.build(mesh);
        const ShapeDifference d = DrawBothWays(mesh, std::string("shape_") + c.name);
        // The record replaces the whole mesh by one quad: 4 vertices where the ring's triangles
        // take 194, the fan's 50 and the 48-step arc's 98.
        EXPECT_EQ(d.shapes, 1);
        EXPECT_EQ(d.shapeVertices, 4);
        EXPECT_EQ(d.triangleVertices, static_cast<int32_t>(mesh.VertexCount()));
        EXPECT_LT(d.meanChannel, 1.0);
        EXPECT_LT(d.farShare, 0.01);
    }
}

TEST_F(ShapeDrawingTest, TrianglesBetweenShapesKeepTheirPlaceInTheOrder) {
    // A red quad drawn between two rings covers the first and is covered by the second.
    Mesh mesh;
    Band(mesh, {100, 80}, 20, 40, {0, 0, 255, 255}, 96);
    // The quad spans x 60..140 and y 70..90, and carries no shape record. It has to be drawn as
    // triangles between the two rings' quads, which makes 4 + 4 + 4 = 12 vertices.
    mesh.AddQuad({60, 70, 80, 20}, {0, 0, 1, 1}, {255, 0, 0, 255});
    Band(mesh, {100, 80}, 0, 12, {0, 255, 0, 255}, 96);
    const ShapeDifference d = DrawBothWays(mesh, "shape_order");
    EXPECT_EQ(d.shapes, 2);
    EXPECT_EQ(d.shapeVertices, 12);
    EXPECT_LT(d.meanChannel, 1.0);
    // CompareShapeDrawing renders the triangles last, so these pixels are from that picture, and
    // meanChannel ties the shape picture to it. (100, 80) lies in the green disc, (70, 80) is 30
    // from the centre, where the red quad crosses the blue ring, and (100, 110) is on the ring
    // above the quad.
    ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
    EXPECT_TRUE(Near(At(100, 80), Green));
    EXPECT_TRUE(Near(At(70, 80), Red));
    EXPECT_TRUE(Near(At(100, 110), Blue));
}

// Records that did not change stay in the texture: a list that recolours one of three discs sends that
// one record again, and every disc shows the colour of the list drawn.
TEST_F(ShapeDrawingTest, OnlyChangedShapeRecordsAreSentAgain) {
    ASSERT_TRUE(renderer->ShapesSupported());
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    Mesh meshes[3];
    // Refills the same three meshes in place, so the pointers in the draw list stay valid. The
    // discs sit at x = 40, 100 and 160 with radius 25 and do not overlap, so each centre pixel
    // shows one disc's colour.
    auto build = [&](Color32 middle) {
        const Color32 colours[3] = {red, middle, blue};
        for (int i = 0; i < 3; ++i) {
            meshes[i].Clear();
            FanGlow(meshes[i], {40.0f + 60.0f * static_cast<float>(i), 80}, 25, colours[i], colours[i]);
        }
    };
    Canvas::DrawList list;
    for (const Mesh& m : meshes) {
        Canvas::DrawCommand cmd;
        cmd.mesh = &m;
        list.commands.push_back(cmd);
    }
    build(green);
    // The commands keep the same mesh pointers through each rebuild, so the version is the only
    // part of the list that tells one frame from the next.
    list.version = 1;
    renderer->Render(list);
    const int64_t first = renderer->LastFrameStats().uploadedBytes;
    build(red);
    list.version = 2;
    renderer->Render(list);
    // 16 RGBA float texels: one record.
    EXPECT_EQ(renderer->LastFrameStats().uploadedBytes, 16 * 4 * 4);
    EXPECT_GT(first, renderer->LastFrameStats().uploadedBytes);
    ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
    EXPECT_TRUE(Near(At(40, 80), red));
    EXPECT_TRUE(Near(At(100, 80), red));
    EXPECT_TRUE(Near(At(160, 80), blue));
    // Going back to the first colour shows that the middle record is replaced once more, and that
    // the last disc still reads its own record.
    build(green);
    list.version = 3;
    renderer->Render(list);
    ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
    EXPECT_TRUE(Near(At(100, 80), green));
    EXPECT_TRUE(Near(At(160, 80), blue));
}

TEST_F(ShapeDrawingTest, AShapeThatDoesNotFitItsMeshIsDrawnAsTriangles) {
    // Each case damages the record after Band has built a good one and leaves the triangles alone.
    // Six segments make 12 triangles, so 36 indices, and three more reach past the end.
    struct Broken {
        const char* name;
        std::function<void(MeshShape&)> spoil;
    };
    const std::vector<Broken> broken = {
        {"past the indices", [](MeshShape& s) { s.indexCount += 3; }},
        {"no radius", [](MeshShape& s) { s.outer = 0; }},
        {"not a number", [](MeshShape& s) { s.centre.x = std::nanf(""); }},
        {"sweep beyond a turn",
         [](MeshShape& s) {
             s.kind = MeshShapeKind::Arc;
             s.sweep = 400;
             s.steps = 10;
         }},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.name);
        Mesh mesh;
        Band(mesh, {100, 80}, 30, 50, {200, 40, 40, 255}, 6); // a hexagon: only the triangles are right
        b.spoil(mesh.shapes.front());
        const ShapeDifference d = DrawBothWays(mesh, "shape_broken");
        EXPECT_EQ(d.shapes, 0);
        EXPECT_EQ(d.shapeVertices, d.triangleVertices);
        // Exactly zero, with no room for soft edges, because both pictures must come from the same
        // triangles.
        EXPECT_EQ(d.meanChannel, 0.0);
    }
}

TEST_F(ShapeDrawingTest, WithShapesOffTheTrianglesAreDrawn) {
    Mesh mesh;
    Band(mesh, {100, 80}, 30, 50, {200, 40, 40, 255}, 96);
    renderer->SetShapeDrawing(false);
    EXPECT_FALSE(renderer->DrawsShapes());
    Canvas::DrawList list;
    Canvas::DrawCommand cmd;
    cmd.mesh = &mesh;
    list.commands.push_back(cmd);
    // The version stays 7 for both renders, so the shape setting is all that changes between them.
    list.version = 7;
    renderer->Render(list);
    EXPECT_EQ(renderer->LastFrameStats().shapes, 0);
    EXPECT_EQ(renderer->LastFrameStats().vertices, static_cast<int32_t>(mesh.VertexCount()));
    // The same list is drawn again when the choice changes, not kept as the picture of the other way.
    renderer->SetShapeDrawing(true);
    renderer->Render(list);
    EXPECT_FALSE(renderer->LastFrameStats().skipped);
    EXPECT_EQ(renderer->LastFrameStats().shapes, 1);
    EXPECT_EQ(renderer->LastFrameStats().vertices, 4);
}

// A rounded card sprite like the kit's: white, its corners rounded with a soft edge.
Canvas::SpriteRef RoundedCard(GlRenderer& renderer) {
    constexpr int32_t n = 64;
    constexpr float r = 24;
    auto tex = renderer.CreateTexture(n, n, TextureFormat::RGBA32, "Card", FilterMode::Bilinear);
    for (int32_t y = 0; y < n; ++y)
        for (int32_t x = 0; x < n; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // Clamping to 24..40 finds the nearest point of the inner square, and the distance to
            // it decides the alpha. Pixel (32, 0) is 23.5 away and stays opaque, while the corner
            // pixel (0, 0) is about 33 away and is clear.
            const float cx = std::clamp(px, r, n - r), cy = std::clamp(py, r, n - r);
            const float d = std::hypot(px - cx, py - cy);
            tex->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::clamp(r - d + 0.5f, 0.0f, 1.0f) * 255)});
        }
    tex->Apply();
    // The borders equal the corner radius, so slicing keeps the round corners whole and stretches
    // only the straight parts.
    return Canvas::MakeSprite("Card", tex->Handle(), {r, r, r, r}, 100.0f);
}

TEST_F(ShapeDrawingTest, APanelWithItsShadowAndOutlinesIsDrawnOnce) {
    auto card = RoundedCard(*renderer);
    auto& frame = Panel(*root, "Frame", {30, 30, 140, 100}, {0.2f, 0.3f, 0.6f, 0.8f});
    frame.SetSprite(card);
    frame.SetType(Canvas::ImageType::Sliced);
    auto& shadow = frame.GetNode().AddComponent<Canvas::Shadow>();
    shadow.SetEffectColor({0.3f, 0.12f, 0.63f, 0.24f});
    shadow.SetEffectDistance({0, -3});
    frame.GetNode().AddComponent<Canvas::Outline>().SetEffectColor({0.8f, 0.94f, 1, 0.25f});
    auto& glow = frame.GetNode().AddComponent<Canvas::Outline>();
    glow.SetEffectColor({1, 0.8f, 0.3f, 0.5f});
    glow.SetEffectDistance({4, -4});
    glow.SetUseGraphicAlpha(false);
    // A plain quad with an outline is a panel too.
    auto& badge = Panel(*root, "Badge", {150, 110, 30, 30}, {0.9f, 0.2f, 0.2f, 1});
    badge.GetNode().AddComponent<Canvas::Outline>().SetEffectDistance({2, -2});
    scene->UpdateCanvas();
    // Nine slices of 4 vertices make 36. The shadow adds one copy (x 2) and each outline four (x
    // 5), every effect copying what the earlier ones left: 2 x 5 x 5 = 50.
    ASSERT_EQ(frame.GetMesh().VertexCount(), 36u * 50u) << "the copies stay the mesh's triangles";
    const ShapeDifference d = CompareShapeDrawing(*renderer, *target, scene->GetDrawList(), "shape_panel");
    // One shape for the frame and one for the badge, with their effects inside the records, so 8
    // vertices.
    EXPECT_EQ(d.shapes, 2);
    EXPECT_EQ(d.shapeVertices, 8);
    EXPECT_LT(d.meanChannel, 1.0);
    EXPECT_LT(d.farShare, 0.01);
}

TEST_F(ShapeDrawingTest, EffectsAPanelCannotTakeLeaveItToItsTriangles) {
    auto& panel = Panel(*root, "Panel", {30, 30, 100, 60}, {0.2f, 0.3f, 0.6f, 1});
    // Fills the record to its limit, which must still be accepted. The one shadow added afterwards
    // goes over it, and the record is dropped as a whole rather than drawn with an effect left
    // out.
    for (int i = 0; i < Canvas::MeshShape::MaxEffects; ++i)
        panel.GetNode().AddComponent<Canvas::Shadow>().SetEffectDistance({1.0f + static_cast<float>(i), -1});
    scene->UpdateCanvas();
    // An ASSERT, because front() on an empty vector would be undefined.
    ASSERT_EQ(panel.GetMesh().shapes.size(), 1u);
    EXPECT_EQ(panel.GetMesh().shapes.front().effectCount, Canvas::MeshShape::MaxEffects);
    panel.GetNode().AddComponent<Canvas::Shadow>();
    scene->UpdateCanvas();
    EXPECT_TRUE(panel.GetMesh().shapes.empty());
    const ShapeDifference d = CompareShapeDrawing(*renderer, *target, scene->GetDrawList(), "shape_many_effects");
    EXPECT_EQ(d.shapes, 0);
    EXPECT_EQ(d.meanChannel, 0.0);
}

} // namespace
} // namespace Pelloran::Platform::Render::Testing
