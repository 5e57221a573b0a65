// Soft glows, halos, beams and arcs: their fixed grids, the alpha falloff of each shape and where the
// vertices land in the rectangle.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_soft_graphic.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Shape = CombatSoftGraphic::Shape;

// The tests build graphics directly and read their vertices back on the CPU, so no renderer or
// engine frame is involved. The root carries a Canvas, and each graphic is created as a child of
// it.
class CombatSoftGraphicTest : public ::testing::Test {
protected:
    CombatSoftGraphicTest() : scene(engine), root(scene.CreateRoot("Canvas")) { root.AddComponent<Canvas>(); }

    // A graphic of that size centred on its parent, with its mesh built.
    const Mesh& Built(Shape shape, float w, float h, Color tint = {1, 1, 1, 1}) {
        // Each call adds another child named "Soft" under the root; earlier ones stay in the
        // scene. The returned reference points at the mesh held by that graphic.
        CombatSoftGraphic& g = CombatSoftGraphic::Create("Soft", root, shape, tint);
        g.GetNode().Transform().SetSizeDelta({w, h});
        // The mesh is laid out from the rectangle, so the size must be set before this call. It is
        // called by hand because the tests never step the engine.
        g.Rebuild();
        return g.GetMesh();
    }
    // Vertices are stored five to a step: i counts along the shape (beam columns 0 to 16, spokes 0
    // to 64) and j across it (0 to 4). V(mesh, 8, 2) is vertex 42, the centre of a beam.
    static const UiVertex& V(const Mesh& mesh, int i, int j) { return mesh.vertices[static_cast<size_t>(i * 5 + j)]; }
    // Dividing by the half sizes undoes the stretch of a non-square rectangle before the angle is
    // taken. atan2 answers between -180 and 180, so an angle beyond a half turn comes back
    // negative.
    static float Degrees(const UiVertex& v, float w, float h) {
        return static_cast<float>(std::atan2(v.position.y / (h / 2), v.position.x / (w / 2)) * 180.0 /
                                  std::numbers::pi);
    }

    // Members are initialised in declaration order: the scene needs the engine and root refers to
    // a node of the scene, so these three must stay in this order.
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(CombatSoftGraphicTest, CreateMakesANamedChildTintedAndDeafToPointers) {
    const Color tint{0.3f, 0.94f, 1, 0.5f};
    CombatSoftGraphic& g = CombatSoftGraphic::Create("Filament", root, Shape::Arc, tint);
    EXPECT_EQ(&g.GetNode(), root.FindChild("Filament"));
    EXPECT_EQ(g.Geometry(), Shape::Arc);
    EXPECT_EQ(g.GetColor(), tint);
    EXPECT_FALSE(g.RaycastTarget());
    EXPECT_TRUE(g.Maskable());
    EXPECT_EQ(g.MainTexture(), 0u);
}

TEST_F(CombatSoftGraphicTest, EachShapeHasItsFixedGrid) {
    struct Case {
        Shape shape;
        uint32_t vertices;
        size_t triangles;
    };
    // A beam has 17 x 5 = 85 vertices and 16 x 4 x 2 = 128 triangles; the round shapes have 65 x 5
    // = 325 and 64 x 4 x 2 = 512.
    for (const Case& c : {Case{Shape::Beam, 85, 128}, Case{Shape::Glow, 325, 512}, Case{Shape::Halo, 325, 512},
                          Case{Shape::Arc, 325, 512}}) {
        const Mesh& mesh = Built(c.shape, 120, 60);
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << static_cast<int>(c.shape);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << static_cast<int>(c.shape);
        // The first cell of the grid: (v00, v01, v11) and (v00, v11, v10), columns of five.
        const std::vector<uint32_t> first(mesh.indices.begin(), mesh.indices.begin() + 6);
        EXPECT_EQ(first, (std::vector<uint32_t>{0, 1, 6, 0, 6, 5}));
        // The last cell ends on its v10, which is row 3 of the final column: one before the last
        // vertex, so 83 for a beam.
        EXPECT_EQ(mesh.indices.back(), mesh.VertexCount() - 2);
        for (const UiVertex& v : mesh.vertices) {
            EXPECT_EQ(v.position.z, 0.0f);
            EXPECT_EQ(v.uv0, Vector4{});
        }
    }
}

TEST_F(CombatSoftGraphicTest, ABeamPinchesAtBothEndsAndPeaksOnItsMiddleRow) {
    const Mesh& mesh = Built(Shape::Beam, 200, 40);
    // The end columns collapse onto the vertical middle at the rectangle's left and right edges, clear.
    for (int j = 0; j < 5; ++j) {
        EXPECT_FLOAT_EQ(V(mesh, 0, j).position.x, -100.0f);
        EXPECT_NEAR(V(mesh, 0, j).position.y, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(V(mesh, 16, j).position.x, 100.0f);
        EXPECT_NEAR(V(mesh, 16, j).position.y, 0.0f, 1e-4f);
        EXPECT_EQ(V(mesh, 0, j).color.a, 0);
        EXPECT_EQ(V(mesh, 16, j).color.a, 0);
    }
    // The middle column spans the full height; its rows carry 0, 0.5359, 1, 0.5359, 0.
    const float ys[] = {-20, -10, 0, 10, 20};
    const uint8_t alphas[] = {0, 137, 255, 137, 0};
    for (int j = 0; j < 5; ++j) {
        EXPECT_NEAR(V(mesh, 8, j).position.y, ys[j], 1e-4f) << j;
        EXPECT_FLOAT_EQ(V(mesh, 8, j).position.x, 0.0f);
        EXPECT_EQ(V(mesh, 8, j).color.a, alphas[j]) << j;
    }
    // A quarter along the envelope is sin(pi / 4)^0.7 = 0.7846: thinner and dimmer.
    EXPECT_NEAR(V(mesh, 4, 4).position.y, 0.7845841f * 20.0f, 1e-3f);
    // Column 4 of 16 on the full-strength row: 0.7846 x 255 = 200.07.
    EXPECT_EQ(V(mesh, 4, 2).color.a, 200);
    EXPECT_EQ(V(mesh, 1, 2).color.a, 81);
    // Both falloffs multiply before a single rounding: 0.3185 x 0.5359 x 255 = 43.5, stored as 44.
    // Scaling the already rounded 81 would give 43.
    EXPECT_EQ(V(mesh, 1, 1).color.a, 44);
}

TEST_F(CombatSoftGraphicTest, AGlowIsFullAtItsCentreAndClearAtItsRim) {
    const Mesh& mesh = Built(Shape::Glow, 100, 100, {0.2f, 0.4f, 0.6f, 1});
    const uint8_t rings[] = {255, 121, 42, 7, 0};
    for (int i = 0; i <= 64; i += 8) {
        // Ring 0 is one point repeated for every spoke, so its vertices must agree in colour as
        // well as in place.
        for (int j = 0; j < 5; ++j) EXPECT_EQ(V(mesh, i, j).color.a, rings[j]) << i << "," << j;
        EXPECT_FLOAT_EQ(V(mesh, i, 0).position.x, 0.0f);
        EXPECT_FLOAT_EQ(V(mesh, i, 0).position.y, 0.0f);
        const UiVertex& rim = V(mesh, i, 4);
        EXPECT_NEAR(std::hypot(rim.position.x, rim.position.y), 50.0f, 1e-3f);
    }
    // Spoke 64 closes the turn on spoke 0; the tint's colour is kept as is.
    EXPECT_NEAR(V(mesh, 64, 4).position.x, V(mesh, 0, 4).position.x, 1e-3f);
    EXPECT_NEAR(V(mesh, 64, 4).position.y, V(mesh, 0, 4).position.y, 1e-3f);
    // The falloff touches alpha only: 0.2, 0.4 and 0.6 become 51, 102 and 153 on a ring whose
    // alpha has dropped to 121.
    EXPECT_EQ(V(mesh, 5, 1).color, (Color32{51, 102, 153, 121}));
}

TEST_F(CombatSoftGraphicTest, AHaloIsABandBrightestAtNinetyPercent) {
    const Mesh& mesh = Built(Shape::Halo, 100, 100);
    const uint8_t rings[] = {0, 180, 255, 180, 0};
    // The band runs from 0.8 to 1 of the half size in steps of 0.05, so the middle ring lies at
    // 0.9 x 50 = 45.
    const float radii[] = {40, 42.5f, 45, 47.5f, 50};
    for (int i = 0; i <= 64; i += 16) {
        for (int j = 0; j < 5; ++j) {
            const UiVertex& v = V(mesh, i, j);
            EXPECT_EQ(v.color.a, rings[j]) << i << "," << j;
            EXPECT_NEAR(std::hypot(v.position.x, v.position.y), radii[j], 1e-3f);
        }
    }
}

TEST_F(CombatSoftGraphicTest, AnArcFadesAtItsEndsAndPeaksHalfwayAlong) {
    const Mesh& mesh = Built(Shape::Arc, 100, 100);
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(V(mesh, 0, j).color.a, 0);
        EXPECT_EQ(V(mesh, 64, j).color.a, 0);
    }
    for (int i = 0; i <= 64; ++i) {
        EXPECT_EQ(V(mesh, i, 0).color.a, 0);
        EXPECT_EQ(V(mesh, i, 4).color.a, 0);
        // Together with the 255 below, this keeps the peak at spoke 32, half of 64.
        EXPECT_LE(V(mesh, i, 2).color.a, V(mesh, 32, 2).color.a);
    }
    EXPECT_EQ(V(mesh, 32, 2).color.a, 255);
    EXPECT_EQ(V(mesh, 32, 1).color.a, 180);
    // Spoke 1: sin(pi / 64)^0.7 = 0.1212 on the middle ring.
    EXPECT_EQ(V(mesh, 1, 2).color.a, 31);
    EXPECT_NEAR(Degrees(V(mesh, 0, 2), 100, 100), -20.05f, 0.01f);
    EXPECT_NEAR(Degrees(V(mesh, 32, 2), 100, 100), 129.47f, 0.01f);
    // The arc ends at 279 degrees, which Degrees reports as -81. The middle spoke lies halfway
    // from the start: (-20.05 + 279) / 2 = 129.47.
    EXPECT_NEAR(Degrees(V(mesh, 64, 2), 100, 100), 279.0f - 360.0f, 0.01f);
    EXPECT_NEAR(std::hypot(V(mesh, 32, 2).position.x, V(mesh, 32, 2).position.y), 45.0f, 1e-3f);
}

TEST_F(CombatSoftGraphicTest, ANonSquareRectangleGivesAnEllipse) {
    const Mesh& mesh = Built(Shape::Halo, 200, 100);
    EXPECT_NEAR(V(mesh, 0, 4).position.x, 100.0f, 1e-3f);
    EXPECT_NEAR(V(mesh, 16, 4).position.y, 50.0f, 1e-3f);
    // Spoke 32 is half a turn from spoke 0, and the inner ring lies at 0.8 of the half width: -0.8
    // x 100.
    EXPECT_NEAR(V(mesh, 32, 0).position.x, -80.0f, 1e-3f);
}

TEST_F(CombatSoftGraphicTest, TintAlphaScalesTheFalloffAndChannelsRoundHalfToEven) {
    // 0.5 x 255 = 127.5 goes to 128; out-of-range channels clamp.
    const Mesh& mesh = Built(Shape::Glow, 64, 64, {0.5f, 1.5f, -0.2f, 0.5f});
    EXPECT_EQ(V(mesh, 0, 0).color, (Color32{128, 255, 0, 128}));
    EXPECT_EQ(V(mesh, 0, 1).color.a, 60);
    const Mesh& beam = Built(Shape::Beam, 64, 64, {1, 1, 1, 0.5f});
    // The falloff scales the unrounded tint: 0.5 x 0.5359 x 255 = 68.3 gives 68, while starting
    // from the rounded 128 would give 69.
    EXPECT_EQ(V(beam, 8, 1).color.a, 68);
}

TEST_F(CombatSoftGraphicTest, AnEmptyRectangleHasNoMesh) {
    for (Shape shape : {Shape::Glow, Shape::Halo, Shape::Beam, Shape::Arc}) {
        EXPECT_EQ(Built(shape, 0, 50).VertexCount(), 0u);
        // One side at zero or below is enough to leave the mesh empty, even when the other is
        // positive.
        EXPECT_EQ(Built(shape, 50, -1).VertexCount(), 0u);
        EXPECT_TRUE(Built(shape, 0, 50).indices.empty());
    }
}

TEST_F(CombatSoftGraphicTest, ATintChangeRebuildsWithTheSameCounts) {
    CombatSoftGraphic& g = CombatSoftGraphic::Create("Beam", root, Shape::Beam, {1, 1, 1, 0});
    g.GetNode().Transform().SetSizeDelta({80, 10});
    g.Rebuild();
    // A fully transparent tint still builds a mesh; only its alphas are zero, so the vertex can be
    // read here.
    EXPECT_EQ(V(g.GetMesh(), 8, 2).color.a, 0);
    g.SetColor({1, 1, 1, 1});
    EXPECT_TRUE(g.VerticesDirty());
    g.Rebuild();
    EXPECT_EQ(g.GetMesh().VertexCount(), 85u);
    EXPECT_EQ(g.GetMesh().TriangleCount(), 128u);
    EXPECT_EQ(V(g.GetMesh(), 8, 2).color.a, 255);
}

} // namespace
} // namespace Pelloran::Visuals
