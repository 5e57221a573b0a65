// The co-op HUD's drawn frame, emblems and link threads: what each mesh holds and when it is rebuilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/coop/coop_crest.h"
#include "screens/battle/coop/coop_inlay.h"
#include "screens/battle/coop/coop_threads.h"

namespace Pelloran::Screens::Battle {
namespace {

using Platform::Vector2;
using Platform::Canvas::Color32;
using Platform::Canvas::Mesh;
using Platform::Canvas::ToColor32;

// Starts inside out, minimums at plus infinity and maximums at minus infinity, so the first vertex
// sets all four. The other defaults read xMin, so it must stay declared first. An empty mesh
// leaves the infinities in place, and those satisfy "at least -51" and "at most 51"; a bounds
// check therefore needs a count check beside it.
struct Extent {
    float xMin = std::numeric_limits<float>::infinity(), yMin = xMin, xMax = -xMin, yMax = -xMin;
};

Extent ExtentOf(const Mesh& mesh) {
    Extent e;
    for (const auto& v : mesh.vertices) {
        e.xMin = std::min(e.xMin, v.position.x);
        e.yMin = std::min(e.yMin, v.position.y);
        e.xMax = std::max(e.xMax, v.position.x);
        e.yMax = std::max(e.yMax, v.position.y);
    }
    return e;
}

// An ASSERT failure returns from this helper only: the uv checks are skipped, but the calling test
// carries on. ASSERT also needs the function to return void.
void ExpectWellFormed(const Mesh& mesh) {
    for (const uint32_t i : mesh.indices) ASSERT_LT(i, mesh.VertexCount());
    for (const auto& v : mesh.vertices) {
        EXPECT_EQ(v.uv0.x, 0.0f);
        EXPECT_EQ(v.uv0.y, 0.0f);
    }
}

class CoopGraphics : public ::testing::Test {
protected:
    CoopGraphics() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Platform::Canvas::Canvas>();
        root.Transform().SetSizeDelta({1000, 1000});
    }
    // Centres the node on its parent by placing both anchors in the middle and offsetting by half
    // the size each way: {60, 27} spans -30 to 30 and -13.5 to 13.5. Expected positions in the
    // tests are therefore measured from the centre.
    template <class T>
    T& Make(const std::string& name, Vector2 size) {
        Platform::Canvas::Node& node = root.CreateChild(name);
        node.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, size * -0.5f, size * 0.5f);
        return node.AddComponent<T>();
    }
    // Declaration order matters: the scene is built from the engine, and root refers to a node the
    // scene creates. Destruction runs the other way, so the engine outlives the scene.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
};

// The small inlay is 60 wide but only 27 high, so one short side is enough to leave the mesh
// empty. Hollow and Seal are set before UpdateCanvas so that the first build already sees them.
TEST_F(CoopGraphics, InlayDrawsItsBandsAndJewelsOnlyFrom28UnitsUp) {
    CoopInlay& small = Make<CoopInlay>("Small", {60, 27});
    CoopInlay& square = Make<CoopInlay>("Square", {28, 28});
    CoopInlay& hollow = Make<CoopInlay>("Hollow", {120, 80});
    hollow.Hollow = true;
    CoopInlay& seal = Make<CoopInlay>("Seal", {80, 80});
    seal.Seal = true;
    scene.UpdateCanvas();
    EXPECT_EQ(small.GetMesh().VertexCount(), 0u);
    EXPECT_FALSE(small.RaycastTarget());

    // Six octagons of 8, four corners of two five-vertex jewels; five rings of 16 triangles, a fan of
    // six in the middle and four triangles a jewel.
    const Mesh& m = square.GetMesh();
    ExpectWellFormed(m);
    EXPECT_EQ(m.VertexCount(), 6u * 8u + 8u * 5u);
    EXPECT_EQ(m.TriangleCount(), 5u * 16u + 6u + 8u * 4u);
    EXPECT_EQ(m.vertices[0].position.y, 14.0f); // the outer top edge
    EXPECT_EQ(m.vertices[0].color, ToColor32(CoopInlay::Bronze));
    EXPECT_EQ(m.vertices[5].color, ToColor32(CoopInlay::Deep)); // outer bottom-left

    // Without the middle fan the hollow inlay has 112 triangles, against 118 for the square one.
    EXPECT_EQ(hollow.GetMesh().TriangleCount(), 5u * 16u + 8u * 4u);
    // A seal: rounder cut corners and a single centre jewel a third of its width.
    const Mesh& s = seal.GetMesh();
    EXPECT_EQ(s.VertexCount(), 6u * 8u + 5u);
    // The seal's top edge starts 0.59 of the half side in from the left: 23.6 - 40 = -16.4.
    EXPECT_NEAR(s.vertices[0].position.x, 0.59f * 40.0f - 40.0f, 1e-4f);
    EXPECT_NEAR(s.vertices.back().position.x, -0.8f * 0.32f * 80.0f, 1e-3f);
}

TEST_F(CoopGraphics, InlayLightsRunTheBorderAndRedrawOnlyWhenThePhaseChanges) {
    CoopInlay& inlay = Make<CoopInlay>("Inlay", {212, 112});
    scene.UpdateCanvas();
    const size_t plain = inlay.GetMesh().VertexCount();
    const int64_t builds = inlay.RebuildCount();

    inlay.PowerPhase(0.0f);
    scene.UpdateCanvas();
    // A copy, because later rebuilds change the inlay's own mesh and these positions are compared
    // with it below.
    const std::vector<Platform::Canvas::UiVertex> at0 = inlay.GetMesh().vertices;
    // Four heads, each seven trail lights and a white light of nine vertices and a jewel of five.
    EXPECT_EQ(at0.size(), plain + 4u * (8u * 9u + 5u));
    EXPECT_EQ(inlay.RebuildCount(), builds + 1);
    inlay.PowerPhase(0.0f);
    scene.UpdateCanvas();
    EXPECT_EQ(inlay.RebuildCount(), builds + 1);

    // Phase 1 is a full lap, so the lights must stand where they stood at phase 0; otherwise they
    // would jump each time the phase wraps.
    inlay.PowerPhase(1.0f);
    scene.UpdateCanvas();
    const std::vector<Platform::Canvas::UiVertex>& at1 = inlay.GetMesh().vertices;
    ASSERT_EQ(at1.size(), at0.size());
    for (size_t i = 0; i < at0.size(); ++i) {
        EXPECT_NEAR(at1[i].position.x, at0[i].position.x, 1e-3f);
        EXPECT_NEAR(at1[i].position.y, at0[i].position.y, 1e-3f);
    }
    // Phase -1 switches the lights off, which takes the vertex count back to that of the plain
    // inlay.
    inlay.PowerPhase(-1.0f);
    scene.UpdateCanvas();
    EXPECT_EQ(inlay.GetMesh().VertexCount(), plain);
    EXPECT_EQ(inlay.Phase(), -1.0f);
}

// The fraction is a share of the 600 unit perimeter and wraps in both directions. 1.25 becomes
// 0.25, or 150 units along the top, at x = 50. -0.25 becomes 0.75, or 450 units: past the top
// (200) and right side (100), then 150 leftwards along the bottom, at x = -50.
TEST(CoopInlayPath, RunsClockwiseFromTheTopLeftSixUnitsIn) {
    struct Case {
        float f;
        Vector2 at;
    };
    // 212 x 112: W = 200, H = 100, perimeter 600.
    const Case cases[] = {{0.0f, {-100, 50}},       {1.0f / 6, {0, 50}},  {1.0f / 3, {100, 50}},
                          {0.5f, {100, -50}},       {2.0f / 3, {0, -50}}, {5.0f / 6, {-100, -50}},
                          {0.9167f, {-100, 0.02f}}, {1.25f, {50, 50}},    {-0.25f, {-50, -50}}};
    for (const Case& c : cases) {
        const Vector2 p = CoopInlay::PathPoint(c.f, 212, 112);
        EXPECT_NEAR(p.x, c.at.x, 0.05f) << c.f;
        EXPECT_NEAR(p.y, c.at.y, 0.05f) << c.f;
    }
}

// The rectangle is 100 by 140, so the motif's square takes the shorter side and its half side is
// 50. The limit of 51 applies to y as well, although the rectangle itself reaches 70.
TEST_F(CoopGraphics, CrestMotifsStayInsideTheirSquare) {
    struct Case {
        CoopCrest::Kind motif;
        size_t triangles;
        Color32 first;
    };
    // The totals are 32, 26, 28 and 8 triangles. The last row casts 9 to a Kind and expects the
    // same result as Mark, which pins down the fallback for an unlisted value.
    const Case cases[] = {
        {CoopCrest::Kind::Lantern, 4u * 8u, ToColor32(CoopCrest::Light)},
        {CoopCrest::Kind::Ward, 3u * 6u + 8u, ToColor32(CoopCrest::Brass)},
        {CoopCrest::Kind::Wings, 2u * 3u * 2u + 2u * 8u, ToColor32(CoopCrest::Brass)},
        {CoopCrest::Kind::Mark, 8u, ToColor32(CoopCrest::Light)},
        {static_cast<CoopCrest::Kind>(9), 8u, ToColor32(CoopCrest::Light)},
    };
    for (const Case& c : cases) {
        CoopCrest& crest = Make<CoopCrest>("Crest", {100, 140});
        crest.Motif = c.motif;
        scene.UpdateCanvas();
        const Mesh& m = crest.GetMesh();
        ExpectWellFormed(m);
        EXPECT_EQ(m.TriangleCount(), c.triangles) << static_cast<int>(c.motif);
        EXPECT_EQ(m.vertices.front().color, c.first) << static_cast<int>(c.motif);
        const Extent e = ExtentOf(m);
        // The lantern's big stars reach 1.02 of the half side.
        EXPECT_GE(e.xMin, -51.0f);
        EXPECT_LE(e.xMax, 51.0f);
        EXPECT_GE(e.yMin, -51.0f);
        EXPECT_LE(e.yMax, 51.0f);
    }
    // The mark is one star: its top tip is the full radius up.
    CoopCrest& mark = Make<CoopCrest>("Mark", {100, 100});
    mark.Motif = CoopCrest::Kind::Mark;
    scene.UpdateCanvas();
    EXPECT_NEAR(ExtentOf(mark.GetMesh()).yMax, 49.3f, 1e-3f);
}

// Adds a hand-driven clock and two 80 unit cells centred on (-200, -280) and (200, 280), so their
// midpoint is the canvas centre. The lambda reads now at each call, so changing the field is
// enough to move time. Tests start their effect while now is still 10, which is why later times
// are written as 10 plus a share of Seconds.
class CoopThreadsRun : public CoopGraphics {
protected:
    CoopThreadsRun() {
        threads = &Make<CoopThreads>("Threads", {1000, 1000});
        threads->SetClock([this] { return now; });
        Platform::Canvas::Node& low = root.CreateChild("Low");
        low.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-240, -320}, {-160, -240});
        Platform::Canvas::Node& high = root.CreateChild("High");
        high.Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {160, 240}, {240, 320});
        bottom = &low.Transform();
        top = &high.Transform();
        scene.UpdateCanvas();
    }
    // The order is needed: LateUpdate takes the new time from the clock, and UpdateCanvas then
    // brings the mesh up to date. The zero passed to LateUpdate shows that progress follows the
    // clock and not the frame's delta.
    void At(double seconds) {
        now = seconds;
        threads->LateUpdate(0);
        scene.UpdateCanvas();
    }
    double now = 10.0;
    CoopThreads* threads = nullptr;
    Platform::Canvas::RectTransform* bottom = nullptr;
    Platform::Canvas::RectTransform* top = nullptr;
};

// Before the first Link the phase rests at 2, past the end of a run, and nothing is drawn.
TEST_F(CoopThreadsRun, LinkJoinsTheCellCentresAndAMissingCellChangesNothing) {
    EXPECT_EQ(threads->Phase(), 2.0f);
    EXPECT_EQ(threads->GetMesh().VertexCount(), 0u);
    threads->Link(bottom, top);
    EXPECT_NEAR(threads->A().x, -200, 1e-3f);
    EXPECT_NEAR(threads->A().y, -280, 1e-3f);
    EXPECT_NEAR(threads->B().x, 200, 1e-3f);
    EXPECT_NEAR(threads->Center().y, 0, 1e-3f);
    EXPECT_FALSE(threads->Ward());

    At(10.0 + 0.3 * CoopThreads::Seconds);
    const float running = threads->Phase();
    EXPECT_NEAR(running, 0.3f, 1e-4f);
    // A restart would put the phase back to 0, so an unchanged 0.3 shows that a null on either
    // side is ignored and the running link goes on.
    threads->Link(nullptr, top);
    threads->Link(bottom, nullptr);
    EXPECT_EQ(threads->Phase(), running);
    EXPECT_NEAR(threads->A().x, -200, 1e-3f);
}

TEST_F(CoopThreadsRun, ArcsMeetAtTheMidpointAndTheCentreBurstWaitsFor045) {
    threads->Link(bottom, top);
    // Returns vertices, four to a quad, not segments. The arcs come to 2 x (192 + 32 + 144) = 736,
    // and the centre burst adds 84 quads, or 336, for 1072 in all.
    const auto segmentsAt = [&](double phase) {
        At(10.0 + phase * CoopThreads::Seconds);
        return threads->GetMesh().VertexCount();
    };
    // Two arcs of 24 glow and 24 core quads, an 8-ray burst and a 36-segment ring each: no centre burst.
    const uint32_t arcs = 2u * (48u * 4u + 8u * 4u + 36u * 4u);
    EXPECT_EQ(segmentsAt(0.44), arcs);
    EXPECT_EQ(segmentsAt(0.5), arcs + (36u + 36u + 12u) * 4u);

    At(10.0 + 0.5556 * CoopThreads::Seconds);
    // The mint arc's last core quad ends at the midpoint (vertices 2 and 3 of quad 47).
    const Mesh& m = threads->GetMesh();
    // The first arc's 48 quads lead the mesh, so quad 47 holds vertices 188 to 191. Averaging its
    // last two gives the centre line of the tip; drawing anything ahead of that arc would shift
    // these indices.
    const Vector2 tip{(m.vertices[47 * 4 + 2].position.x + m.vertices[47 * 4 + 3].position.x) * 0.5f,
                      (m.vertices[47 * 4 + 2].position.y + m.vertices[47 * 4 + 3].position.y) * 0.5f};
    EXPECT_NEAR(tip.x, 0.0f, 0.5f);
    EXPECT_NEAR(tip.y, 0.0f, 0.5f);

    At(10.0 + CoopThreads::Seconds);
    EXPECT_GE(threads->Phase(), 1.0f);
    EXPECT_EQ(threads->GetMesh().VertexCount(), 0u);
    // Counted after the build that emptied the mesh, so a finished effect must cause no further
    // rebuilds however far the clock moves.
    const int64_t builds = threads->RebuildCount();
    At(20.0);
    EXPECT_EQ(threads->RebuildCount(), builds);
}

TEST_F(CoopThreadsRun, WardBurstGrowsToFullSizeAsItFadesOut) {
    threads->Guard(*top);
    EXPECT_TRUE(threads->Ward());
    EXPECT_NEAR(threads->Center().x, 200, 1e-3f);
    // Just short of the end, because at phase 1 the mesh is emptied and there would be nothing
    // left to measure.
    At(10.0 + 0.999 * CoopThreads::Seconds);
    const Mesh& m = threads->GetMesh();
    EXPECT_EQ(m.VertexCount(), (36u + 36u + 12u) * 4u);
    for (const auto& v : m.vertices) EXPECT_LE(v.color.a, 1);
    // The farthest point is a ray tip corner: length 42 x 1.85, half-width a tenth of that.
    float reach = 0.0f;
    for (const auto& v : m.vertices) reach = std::max(reach, std::hypot(v.position.x - 200.0f, v.position.y - 280.0f));
    // At phase 0.999 the length is 42 x 1.849 = 77.66, and with the half-width the corner lies
    // about 78.05 from the cell's centre.
    const float length = 42.0f * (0.999f + 0.85f);
    EXPECT_NEAR(reach, std::hypot(length, 0.101f * length), 0.05f);

    // Play takes effect at once: the ward flag drops and the phase returns to 0 without a
    // LateUpdate.
    threads->Play(false);
    EXPECT_FALSE(threads->Ward());
    EXPECT_EQ(threads->Phase(), 0.0f);
}

} // namespace
} // namespace Pelloran::Screens::Battle
