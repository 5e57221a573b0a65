// The drawn-graphic primitives: vertex and triangle counts, bounds and colours, and the graphic's
// rebuild rules on the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/astrolabe_graphic.h"

namespace Pelloran::UI {
namespace {

using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Color32;
using Platform::Canvas::Mesh;
using Platform::Canvas::ToColor32;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();
const Color Red{1, 0, 0, 1};
const Color Blue{0, 0, 1, 1};

struct Bounds {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// Starts from an inverted infinite box so that the first vertex sets all four sides. An empty mesh
// returns that inverted box, so callers must test for vertices first.
Bounds BoundsOf(const Mesh& mesh) {
    Bounds b{Inf, Inf, -Inf, -Inf};
    for (const auto& v : mesh.vertices) {
        b.xMin = std::min(b.xMin, v.position.x);
        b.yMin = std::min(b.yMin, v.position.y);
        b.xMax = std::max(b.xMax, v.position.x);
        b.yMax = std::max(b.yMax, v.position.y);
    }
    return b;
}

// One row of the table: a draw call and the exact counts it must append to an empty mesh. Zero
// counts mean that the input is refused as a whole, with no stray vertices left behind.
struct PrimitiveCase {
    std::string name;
    std::function<void(AstrolabeMesh&)> draw;
    uint32_t vertices;
    size_t triangles;
    Bounds bounds; // ignored for an empty mesh
};

class AstrolabePrimitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(AstrolabePrimitives, AppendTheirVerticesAndTrianglesWithinTheirBounds) {
    const PrimitiveCase& c = GetParam();
    Mesh mesh;
    AstrolabeMesh builder(mesh);
    c.draw(builder);
    EXPECT_EQ(mesh.VertexCount(), c.vertices);
    EXPECT_EQ(mesh.TriangleCount(), c.triangles);
    // Indices must stay within the vertices appended, or the triangles would read past the mesh.
    for (const uint32_t i : mesh.indices) EXPECT_LT(i, mesh.VertexCount());
    for (const auto& v : mesh.vertices) {
        EXPECT_EQ(v.position.z, 0.0f);
        EXPECT_EQ(v.uv0.x, 0.0f);
        EXPECT_EQ(v.uv0.y, 0.0f);
    }
    // A refused shape has no bounds to compare: BoundsOf would answer infinities, which match no
    // expected value.
    if (c.vertices == 0) return;
    const Bounds b = BoundsOf(mesh);
    EXPECT_NEAR(b.xMin, c.bounds.xMin, 1e-3f);
    EXPECT_NEAR(b.yMin, c.bounds.yMin, 1e-3f);
    EXPECT_NEAR(b.xMax, c.bounds.xMax, 1e-3f);
    EXPECT_NEAR(b.yMax, c.bounds.yMax, 1e-3f);
}

std::vector<PrimitiveCase> Cases() {
    return {
        {"Tri",
         [](AstrolabeMesh& m) {
             m.Tri({0, 0}, {4, 0}, {0, 3}, Red, Red, Blue);
         },
         3,
         1,
         {0, 0, 4, 3}},
        {"TriNaN",
         [](AstrolabeMesh& m) {
             // One bad coordinate drops the whole triangle, including its two finite corners.
             m.Tri({NaN, 0}, {4, 0}, {0, 3}, Red, Red, Red);
         },
         0,
         0,
         {}},
        {"TriInfinite",
         [](AstrolabeMesh& m) {
             m.Tri({0, 0}, {Inf, 0}, {0, 3}, Red, Red, Red);
         },
         0,
         0,
         {}},
        {"LineHorizontal",
         [](AstrolabeMesh& m) {
             // The width is split over both sides, 1 above and 1 below, and the ends are not
             // extended: x stays within 0 to 10.
             m.Line({0, 0}, {10, 0}, 2, Red);
         },
         4,
         2,
         {0, -1, 10, 1}},
        {"LineVertical",
         [](AstrolabeMesh& m) {
             m.Line({0, 0}, {0, 10}, 4, Red);
         },
         4,
         2,
         {-2, 0, 2, 10}},
        {"LineZeroLength",
         [](AstrolabeMesh& m) {
             // Equal end points give no direction from which to take the sideways offset, so
             // nothing is drawn.
             m.Line({3, 3}, {3, 3}, 2, Red);
         },
         0,
         0,
         {}},
        {"LineZeroWidth",
         [](AstrolabeMesh& m) {
             m.Line({0, 0}, {10, 0}, 0, Red);
         },
         0,
         0,
         {}},
        {"LineNegativeWidth",
         [](AstrolabeMesh& m) {
             m.Line({0, 0}, {10, 0}, -1, Red);
         },
         0,
         0,
         {}},
        {"LineNaNWidth",
         [](AstrolabeMesh& m) {
             m.Line({0, 0}, {10, 0}, NaN, Red);
         },
         0,
         0,
         {}},
        {"Ring48",
         [](AstrolabeMesh& m) {
             // The pair at 0 degrees is repeated at 360, so 48 segments take 49 pairs: 2 x 49 = 98
             // vertices and 2 x 48 = 96 triangles. The outer edge is at 10 + 2 / 2 = 11 from the
             // centre at 5, hence -6 to 16.
             m.Ring({5, 5}, 10, 2, Red, 48);
         },
         98,
         96,
         {-6, -6, 16, 16}},
        {"Ring4",
         [](AstrolabeMesh& m) {
             m.Ring({0, 0}, 10, 2, Red, 4);
         },
         10,
         8,
         {-11, -11, 11, 11}},
        {"RingWiderThanRadius",
         [](AstrolabeMesh& m) {
             // Half the width (2) exceeds the radius (1), yet the ring is still drawn. The bounds
             // settle the outer edge alone, at 1 + 2 = 3.
             m.Ring({0, 0}, 1, 4, Red, 4);
         },
         10,
         8,
         {-3, -3, 3, 3}},
        {"RingTwoSegments",
         [](AstrolabeMesh& m) {
             // Two segments enclose no area, so the ring is refused and not raised to a drawable
             // count.
             m.Ring({0, 0}, 10, 2, Red, 2);
         },
         0,
         0,
         {}},
        {"RingZeroRadius",
         [](AstrolabeMesh& m) {
             m.Ring({0, 0}, 0, 2, Red, 12);
         },
         0,
         0,
         {}},
        {"RingNegativeWidth",
         [](AstrolabeMesh& m) {
             m.Ring({0, 0}, 5, -2, Red, 12);
         },
         0,
         0,
         {}},
        {"RingNaNRadius",
         [](AstrolabeMesh& m) {
             m.Ring({0, 0}, NaN, 2, Red, 12);
         },
         0,
         0,
         {}},
        {"RingHugeSegments",
         [](AstrolabeMesh& m) {
             // Too many segments are cut down to MaxRingSegments, where too few are refused.
             // Without the limit, 2 x (segments + 1) would not even fit in 32 bits.
             m.Ring({0, 0}, 10, 2, Red, std::numeric_limits<int32_t>::max());
         },
         2 * (AstrolabeMesh::MaxRingSegments + 1),
         2 * AstrolabeMesh::MaxRingSegments,
         {-11, -11, 11, 11}},
        {"Glow",
         [](AstrolabeMesh& m) {
             // The radius is the outer edge itself; no half width is added as it is for a ring.
             m.Glow({0, 0}, 8, Red, Blue);
         },
         50,
         48,
         {-8, -8, 8, 8}},
        {"GlowZero",
         [](AstrolabeMesh& m) {
             m.Glow({0, 0}, 0, Red, Blue);
         },
         0,
         0,
         {}},
        {"GlowNaNCentre",
         [](AstrolabeMesh& m) {
             m.Glow({0, NaN}, 3, Red, Blue);
         },
         0,
         0,
         {}},
        {"Gem",
         [](AstrolabeMesh& m) {
             // Twelve vertices for four triangles means that no corner is shared, which lets
             // neighbouring facets meet with different colours. The gem is narrower than it is
             // tall: 0.78 x 10 to each side, 10 up and down.
             m.Gem({0, 0}, 10, Red);
         },
         12,
         4,
         {-7.8f, -10, 7.8f, 10}},
        {"GemNegative",
         [](AstrolabeMesh& m) {
             m.Gem({0, 0}, -1, Red);
         },
         0,
         0,
         {}},
        {"Star",
         [](AstrolabeMesh& m) {
             // The bounds are the centre plus and minus the size: 1 - 10 = -9 to 11 across, 2 - 10
             // = -8 to 12 up.
             m.Star({1, 2}, 10, Red);
         },
         12,
         4,
         {-9, -8, 11, 12}},
        {"StarNaN",
         [](AstrolabeMesh& m) {
             m.Star({0, 0}, NaN, Red);
         },
         0,
         0,
         {}},
        {"PlateFilled",
         [](AstrolabeMesh& m) {
             // Width and height are half extents, so 20 x 10 spans -20 to 20 and -10 to 10. A
             // filled plate is a centre vertex and eight corners, with one triangle for each side
             // of the octagon.
             m.Plate({0, 0}, 20, 10, 4, Red, Blue, 0);
         },
         9,
         8,
         {-20, -10, 20, 10}},
        {"PlateBand",
         [](AstrolabeMesh& m) {
             // A positive inset leaves the middle open: eight corners on two outlines make 16
             // vertices, and two triangles a side make 16. Unlike the ring, the last side joins
             // back to the first pair without repeating it.
             m.Plate({0, 0}, 20, 10, 4, Red, Blue, 2);
         },
         16,
         16,
         {-20, -10, 20, 10}},
        {"PlateBandWiderThanPlate",
         [](AstrolabeMesh& m) {
             // An inset beyond both half extents still gives a band, and its inner outline must
             // not spill outside the plate's bounds.
             m.Plate({0, 0}, 20, 10, 4, Red, Blue, 50);
         },
         16,
         16,
         {-20, -10, 20, 10}},
        {"PlateNaNInsetIsFilled",
         [](AstrolabeMesh& m) {
             // A NaN inset counts as no inset and fills the plate, whereas a NaN width further
             // down refuses it.
             m.Plate({0, 0}, 20, 10, 4, Red, Blue, NaN);
         },
         9,
         8,
         {-20, -10, 20, 10}},
        {"PlateZeroWidth",
         [](AstrolabeMesh& m) {
             m.Plate({0, 0}, 0, 10, 4, Red, Blue, 0);
         },
         0,
         0,
         {}},
        {"PlateNegativeHeight",
         [](AstrolabeMesh& m) {
             m.Plate({0, 0}, 20, -1, 4, Red, Blue, 0);
         },
         0,
         0,
         {}},
        {"PlateNaNWidth",
         [](AstrolabeMesh& m) {
             m.Plate({0, 0}, NaN, 10, 4, Red, Blue, 0);
         },
         0,
         0,
         {}},
    };
}

// GoogleTest puts these names into the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, AstrolabePrimitives, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

TEST(AstrolabeMesh, VerticesAnswerTheirIndexForTriangles) {
    Mesh mesh;
    AstrolabeMesh m(mesh);
    // The star takes indices 0 to 11 and four triangles first, so the vertices added by hand start
    // at 12 and their triangle is the fifth. An index counted from the latest shape would fail
    // here.
    m.Star({0, 0}, 1, Red);
    const uint32_t a = m.Vertex({0, 0}, Red), b = m.Vertex({1, 0}, Blue), c = m.Vertex({0, 1}, Blue);
    m.Triangle(a, b, c);
    EXPECT_EQ(a, 12u);
    EXPECT_EQ(mesh.vertices[b].color, ToColor32(Blue));
    EXPECT_EQ(mesh.TriangleCount(), 5u);
    EXPECT_EQ(mesh.indices.back(), c);
}

TEST(AstrolabeMesh, RingStartsOnPlusXAndRunsCounterClockwise) {
    Mesh mesh;
    // The builder is a temporary that writes into the mesh it was given, so the vertices outlast
    // it. Pair n lies at indices 2n and 2n + 1: vertex 3 is the outer one at 90 degrees, and
    // vertex 9, at 360, repeats vertex 1.
    AstrolabeMesh(mesh).Ring({0, 0}, 10, 2, Red, 4);
    // Pairs (inner, outer) at 0, 90, 180, 270 and 360 degrees.
    EXPECT_NEAR(mesh.vertices[0].position.x, 9, 1e-4f);
    EXPECT_NEAR(mesh.vertices[1].position.x, 11, 1e-4f);
    EXPECT_NEAR(mesh.vertices[3].position.y, 11, 1e-4f);
    EXPECT_NEAR(mesh.vertices[5].position.x, -11, 1e-4f);
    EXPECT_NEAR(mesh.vertices[9].position.x, 11, 1e-4f);
    EXPECT_NEAR(mesh.vertices[9].position.y, 0, 1e-4f);
}

TEST(AstrolabeMesh, GemShadesItsOuterDiamondInTheKitMetalsAndItsCoreInTheColour) {
    Mesh mesh;
    // The half alpha and unequal channels tell the core's white, plain and dark shades apart.
    const Color c{0.5f, 1, 0.2f, 0.5f};
    AstrolabeMesh(mesh).Gem({0, 0}, 10, c);
    const Color32 bronze = ToColor32(AstrolabeGraphic::Bronze), gold = ToColor32(AstrolabeGraphic::Gold),
                  light = ToColor32(AstrolabeGraphic::Light);
    // Left outer: bottom bronze, left gold, top light; right outer: top light, right gold, bottom bronze.
    EXPECT_EQ(mesh.vertices[0].color, bronze);
    EXPECT_EQ(mesh.vertices[1].color, gold);
    EXPECT_NEAR(mesh.vertices[1].position.x, -7.8f, 1e-4f);
    EXPECT_EQ(mesh.vertices[2].color, light);
    EXPECT_EQ(mesh.vertices[4].color, gold);
    EXPECT_EQ(mesh.vertices[5].color, bronze);
    // Inner: scaled 0.66, dark = channels x 0.54 and alpha a + (1 - a) x 0.46.
    EXPECT_NEAR(mesh.vertices[6].position.y, 6.6f, 1e-4f);
    // The core's top is opaque white whatever the gem's colour, even though this one is half
    // transparent.
    EXPECT_EQ(mesh.vertices[6].color, (Color32{255, 255, 255, 255}));
    EXPECT_EQ(mesh.vertices[7].color, ToColor32(c));
    // Worked out for this colour: 0.5 x 0.54 = 0.27, 1 x 0.54 = 0.54, 0.2 x 0.54 = 0.108, and
    // alpha 0.5 + 0.5 x 0.46 = 0.73. The dark facet is thus more opaque than the colour it comes
    // from.
    EXPECT_EQ(mesh.vertices[8].color, ToColor32({0.27f, 0.54f, 0.108f, 0.73f}));
    EXPECT_EQ(mesh.vertices[11].color, ToColor32(c));
}

TEST(AstrolabeMesh, PlateBlendsFromBottomToTopAndCutsItsCornersAtMost92PercentOfTheShorterSide) {
    Mesh mesh;
    AstrolabeMesh(mesh).Plate({0, 0}, 20, 10, 100, Red, Blue, 0);
    // Centre, then counter-clockwise from the bottom edge's left end: the cut is 0.92 x 10.
    EXPECT_EQ(mesh.vertices[0].color, ToColor32({0.5f, 0, 0.5f, 1}));
    EXPECT_NEAR(mesh.vertices[1].position.x, -20 + 9.2f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[1].position.y, -10, 1e-4f);
    EXPECT_EQ(mesh.vertices[1].color, ToColor32(Blue)); // bottom colour
    // Corners 1 and 2 end the bottom edge, 3 and 4 the right one, 5 and 6 the top one, so vertex 5
    // is the top edge's right end.
    EXPECT_EQ(mesh.vertices[5].color, ToColor32(Red));  // top colour
    // The right edge starts at -0.8 and by symmetry ends at 0.8: the limit of 92 percent keeps a
    // short side standing however large the cut asked for.
    EXPECT_NEAR(mesh.vertices[3].position.y, -10 + 9.2f, 1e-4f);
}

TEST(AstrolabeMesh, PlateBandInnerEdgeIsInsetWithItsCutReducedBy58PercentOfTheInset) {
    Mesh mesh;
    AstrolabeMesh(mesh).Plate({0, 0}, 20, 10, 4, Red, Blue, 2);
    // Pairs (outer, inner); the inner octagon has half extents 18 x 8 and cut 4 - 1.16.
    EXPECT_NEAR(mesh.vertices[0].position.x, -16, 1e-4f);
    // The inner edge starts at -18 + 2.84 = -15.16. An octagon moved inwards by d on all sides
    // loses (2 - sqrt 2) x d, about 0.586 d, of its cut, so 58 percent keeps the band nearly as
    // thick across the corners as along the sides.
    EXPECT_NEAR(mesh.vertices[1].position.x, -18 + 2.84f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[1].position.y, -8, 1e-4f);
}

TEST(AstrolabeMesh, StarTipsLieOnTheAxesWithBasesAt17Percent) {
    Mesh mesh;
    AstrolabeMesh(mesh).Star({0, 0}, 10, Red);
    // The arms are stored three vertices apiece with the tip second, so vertices 1 and 4 are the
    // tips on +x and +y; the base lies 0.17 x 10 from the centre.
    EXPECT_NEAR(mesh.vertices[0].position.y, 1.7f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[1].position.x, 10, 1e-4f);
    EXPECT_NEAR(mesh.vertices[4].position.y, 10, 1e-4f);
}

TEST(AstrolabeGraphic, StaticColoursAndHelpers) {
    EXPECT_EQ(ToColor32(AstrolabeGraphic::Bronze), (Color32{94, 52, 29, 255}));
    EXPECT_EQ(ToColor32(AstrolabeGraphic::Gold), (Color32{222, 161, 68, 255}));
    EXPECT_EQ(ToColor32(AstrolabeGraphic::Light), (Color32{255, 238, 167, 255}));
    EXPECT_EQ(ToColor32(AstrolabeGraphic::ShadowInk), (Color32{65, 32, 15, 75}));
    // The channels are bytes divided by 255: 94 / 255 = 0.3686, and for the shadow's alpha 75 /
    // 255 = 0.2941.
    EXPECT_NEAR(AstrolabeGraphic::Bronze.r, 0.3686f, 1e-4f);
    EXPECT_NEAR(AstrolabeGraphic::ShadowInk.a, 0.2941f, 1e-4f);
    EXPECT_EQ(AstrolabeGraphic::Fade(Red, 0.25f), (Color{1, 0, 0, 0.25f}));
    // The angle is in radians, so half of pi points straight up.
    const Vector2 up = AstrolabeGraphic::Axis(1.5707963f);
    EXPECT_NEAR(up.x, 0, 1e-6f);
    EXPECT_NEAR(up.y, 1, 1e-6f);
}

// A ring and a star over the whole rectangle, recording the rectangles it was asked to draw.
class RingArt final : public AstrolabeGraphic {
public:
    // Gains one entry per Draw call, so its size also tells how often the graphic was drawn.
    std::vector<Rect> drawn;
    // Read during Draw, so a new value shows after SetVerticesDirty and the next canvas update,
    // not on assignment.
    int32_t segments = 24;

protected:
    void Draw(const Rect& rect) override {
        drawn.push_back(rect);
        const Vector2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
        const float s = std::min(rect.width, rect.height) * 0.5f;
        Ring(centre, s * 0.8f, s * 0.1f, Gold, segments);
        Star(centre, s * 0.5f, Light);
    }
};

class AstrolabeGraphicOnCanvas : public ::testing::Test {
protected:
    AstrolabeGraphicOnCanvas() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        node = &root.CreateChild("Art");
        // Both anchors sit at the parent's centre, so the offsets alone give a 100 x 80 rectangle
        // with its local origin in the middle. The root's own size does not matter.
        node->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -40}, {50, 40});
        art = &node->AddComponent<RingArt>();
    }
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    Platform::Canvas::Node* node;
    RingArt* art;
};

TEST_F(AstrolabeGraphicOnCanvas, DrawsTheLocalRectangleInCallOrderOnThePlainWhiteTexture) {
    scene.UpdateCanvas();
    ASSERT_EQ(art->drawn.size(), 1u);
    EXPECT_EQ(art->drawn[0].x, -50);
    EXPECT_EQ(art->drawn[0].width, 100);
    EXPECT_EQ(art->drawn[0].height, 80);
    // A ring of 24 segments gives 2 x 25 = 50 vertices and 48 triangles; the star adds 12 and 4.
    EXPECT_EQ(art->GetMesh().VertexCount(), 50u + 12u);
    EXPECT_EQ(art->GetMesh().TriangleCount(), 48u + 4u);
    // The ring first, the star over it.
    EXPECT_EQ(art->GetMesh().vertices.front().color, ToColor32(AstrolabeGraphic::Gold));
    EXPECT_EQ(art->GetMesh().vertices.back().color, ToColor32(AstrolabeGraphic::Light));
    EXPECT_EQ(art->MainTexture(), 0u);
    EXPECT_TRUE(art->Maskable());
}

TEST_F(AstrolabeGraphicOnCanvas, RebuildsOnlyWhenMarkedDirtyAndNotForMotion) {
    scene.UpdateCanvas();
    const int64_t builds = art->RebuildCount();
    // Rotation, scale and renderer alpha leave the local rectangle as it was, so the mesh must be
    // kept; animating them costs no rebuild.
    node->Transform().SetRotation(30);
    node->Transform().SetLocalScale({1.2f, 1.2f, 1});
    art->SetRendererAlpha(0.5f);
    scene.UpdateCanvas();
    EXPECT_EQ(art->RebuildCount(), builds);
    art->segments = 12;
    art->SetVerticesDirty();
    scene.UpdateCanvas();
    EXPECT_EQ(art->RebuildCount(), builds + 1);
    // Twelve segments make 2 x 13 = 26 ring vertices, which proves that the rebuild read the new
    // count.
    EXPECT_EQ(art->GetMesh().VertexCount(), 26u + 12u);
}

TEST_F(AstrolabeGraphicOnCanvas, DrawsNothingForARectangleUnderOneByOne) {
    // One side under 1 is enough to skip the drawing, however long the other is.
    for (const Vector2 size : {Vector2{0.5f, 100}, Vector2{100, 0.99f}, Vector2{0, 0}}) {
        art->drawn.clear();
        // With coinciding anchors the size delta is the rectangle's size itself.
        node->Transform().SetSizeDelta(size);
        scene.UpdateCanvas();
        EXPECT_TRUE(art->drawn.empty()) << size.x << " x " << size.y;
        EXPECT_EQ(art->GetMesh().VertexCount(), 0u);
    }
    // Exactly 1 x 1 is drawn, so the limit itself counts as large enough.
    node->Transform().SetSizeDelta({1, 1});
    scene.UpdateCanvas();
    EXPECT_EQ(art->drawn.size(), 1u);
}

} // namespace
} // namespace Pelloran::UI
