// The route gates: their build, their colours per wardrobe style, the drawn pieces of each layer, the
// vortex animation on game time and the passage scale of monsters near the gates.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_route_portal.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/sky_enamel.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Battle {
namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Canvas;
using Platform::Canvas::Node;
using Platform::Canvas::ToColor32;

constexpr float Pi = 3.14159265f;

// The gate style item packed into a wardrobe appearance code (3 bits per slot, gate is slot 2).
int32_t GateCode(int32_t item) { return item << 6; }

// The frame layer sits on the gate's own node, so a null child name selects it; the vortex and the
// wave sit on named children.
EnemyRoutePortal& Layer(Node& gate, const char* child) {
    Node* node = child ? gate.FindChild(child) : &gate;
    EXPECT_NE(node, nullptr) << child;
    return *node->GetComponent<EnemyRoutePortal>();
}

// The tolerance is far below one step of a byte channel, about 0.0039, so a colour off by a single
// step still fails.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f);
    EXPECT_NEAR(actual.g, expected.g, 1e-5f);
    EXPECT_NEAR(actual.b, expected.b, 1e-5f);
    EXPECT_NEAR(actual.a, expected.a, 1e-5f);
}

// Unlike a fixture that needs the UI kit, this one leaves it detached; the test of reduced effects
// attaches it itself. The path is stretched over the root, so gate positions are fractions of the
// whole canvas.
class RoutePortalTest : public ::testing::Test {
protected:
    RoutePortalTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(540, 960);
        root.AddComponent<Canvas>();
        path = &root.CreateChild("Path");
        path->Transform().Stretch();
    }
    // The mesh is rebuilt before it is read, and the result refers to the layer's own mesh. Meshes
    // of different layers can be held side by side.
    const Platform::Canvas::Mesh& MeshOf(EnemyRoutePortal& layer) {
        layer.Rebuild();
        return layer.GetMesh();
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Node* path = nullptr;
};

TEST(PassageScale, GrowsOutOfTheEntryAndShrinksIntoTheExit) {
    struct Case {
        float progress, scale;
    };
    for (const Case c :
         {Case{0.0f, 0.52f}, Case{0.0115f, 0.76f}, Case{0.023f, 1.0f}, Case{0.5f, 1.0f}, Case{0.98f, 1.0f},
          Case{0.99f, 0.69f}, Case{1.0f, 0.38f}, Case{-1.0f, 0.52f}, Case{2.0f, 0.38f}})
        EXPECT_NEAR(EnemyRoutePortal::PassageScale(c.progress), c.scale, 1e-4f) << c.progress;
}

TEST(PassageScale, IsContinuousAndFlatAtBothJoins) {
    for (const float join : {0.023f, 0.98f}) {
        const float before = EnemyRoutePortal::PassageScale(join - 1e-4f);
        const float after = EnemyRoutePortal::PassageScale(join + 1e-4f);
        EXPECT_NEAR(before, 1.0f, 1e-3f) << join;
        EXPECT_NEAR(after, 1.0f, 1e-3f) << join;
    }
    // Flat: halving the step away from a join quarters the dip below 1.
    const auto dip = [](float p) { return 1.0f - EnemyRoutePortal::PassageScale(p); };
    // A straight ramp would pass the continuity check above but give a ratio near 2 here, a
    // visible jerk in the growth. The tolerance leaves room for the higher terms of the curve.
    EXPECT_NEAR(dip(0.023f - 1e-3f) / dip(0.023f - 5e-4f), 4.0f, 0.3f);
    EXPECT_NEAR(dip(0.98f + 1e-3f) / dip(0.98f + 5e-4f), 4.0f, 0.3f);
}

// The size of 68 is centred on the anchor, hence offsets of 34 either way, and the squash is a
// vertical scale of 0.84 that leaves the rectangle square. The three layers need just two children
// because the frame is drawn by the gate node itself.
TEST_F(RoutePortalTest, BuildsASquashedSquareOfThreeLayersThatIgnorePointers) {
    Node& gate = EnemyRoutePortal::Build("EnemySpawnGate", *path, {0.2f, 0.1f}, false, 68.0f, true);
    EXPECT_EQ(gate.Name(), "EnemySpawnGate");
    EXPECT_EQ(gate.Parent(), path);
    EXPECT_EQ(gate.Transform().AnchorMin(), Vector2(0.2f, 0.1f));
    EXPECT_EQ(gate.Transform().AnchorMax(), Vector2(0.2f, 0.1f));
    EXPECT_EQ(gate.Transform().OffsetMin(), Vector2(-34.0f, -34.0f));
    EXPECT_EQ(gate.Transform().OffsetMax(), Vector2(34.0f, 34.0f));
    EXPECT_FLOAT_EQ(gate.Transform().LocalScale().y, 0.84f);
    ASSERT_EQ(gate.ChildCount(), 2u);
    EXPECT_EQ(gate.Child(0).Name(), "Vortex");
    EXPECT_EQ(gate.Child(1).Name(), "PassageWave");

    EnemyRoutePortal& frame = Layer(gate, nullptr);
    EnemyRoutePortal& vortex = Layer(gate, "Vortex");
    EnemyRoutePortal& wave = Layer(gate, "PassageWave");
    EXPECT_EQ(frame.GetLayer(), EnemyRoutePortal::Layer::Frame);
    EXPECT_EQ(vortex.GetLayer(), EnemyRoutePortal::Layer::Vortex);
    EXPECT_EQ(wave.GetLayer(), EnemyRoutePortal::Layer::Wave);
    for (EnemyRoutePortal* layer : {&frame, &vortex, &wave}) {
        EXPECT_FALSE(layer->Exit());
        EXPECT_FALSE(layer->RaycastTarget());
        EXPECT_EQ(layer->Style(), 0);
    }
    // The vortex holds the wave's node, as it is the vortex that drives the pulse. The wave starts
    // fully transparent until the first animation step.
    EXPECT_EQ(vortex.Wave(), gate.FindChild("PassageWave"));
    EXPECT_FLOAT_EQ(wave.RendererAlpha(), 0.0f);
    // (0.2 + 0.1) x 180.
    EXPECT_NEAR(vortex.Phase(), 54.0f, 1e-4f);
    // Styling was allowed by the last argument, but no style has been applied to the scene, so
    // neither crown nor jewel is made.
    EXPECT_EQ(vortex.Diadem(), nullptr);
    EXPECT_EQ(gate.FindChild("GateCrown"), nullptr);
    EXPECT_EQ(gate.FindChild("SkyFiligree"), nullptr);
}

TEST_F(RoutePortalTest, BaseColoursWithoutAWardrobeStyle) {
    ExpectColor(EnemyRoutePortal::Accent(false, 0), Color::FromBytes(57, 225, 231));
    ExpectColor(EnemyRoutePortal::Accent(true, 0), Color::FromBytes(255, 151, 58));
    ExpectColor(EnemyRoutePortal::PearlLight(false, 0), Color::FromBytes(196, 255, 248));
    ExpectColor(EnemyRoutePortal::PearlLight(true, 0), Color::FromBytes(255, 239, 170));
}

TEST_F(RoutePortalTest, AStyleMovesTheColoursTowardsItsTintAndPearl) {
    // Style 3: tint (60, 212, 172), pearl (255, 247, 194).
    const auto mix = [](float t, float base, float k) { return (t + (base - t) * k) / 255.0f; };
    ExpectColor(EnemyRoutePortal::Accent(false, 3),
                Color{mix(60, 57, 0.12f), mix(212, 225, 0.12f), mix(172, 231, 0.12f), 1.0f});
    ExpectColor(EnemyRoutePortal::Accent(true, 3),
                Color{mix(60, 255, 0.41f), mix(212, 151, 0.41f), mix(172, 58, 0.41f), 1.0f});
    ExpectColor(EnemyRoutePortal::PearlLight(false, 3),
                Color{mix(255, 196, 0.25f), mix(247, 255, 0.25f), mix(194, 248, 0.25f), 1.0f});
    ExpectColor(EnemyRoutePortal::PearlLight(true, 3),
                Color{mix(255, 255, 0.6f), mix(247, 239, 0.6f), mix(194, 170, 0.6f), 1.0f});
}

TEST_F(RoutePortalTest, AStyledGateTakesTheChosenStyleWithJewelAndCrown) {
    // Applied to the root before the gate is built, since the build looks up the style in force
    // around the path and creates the crown and jewel from it.
    Visuals::SkyStyle::Apply(&root, GateCode(3));
    Node& gate = EnemyRoutePortal::Build("SpawnGate", *path, {0.07f, 0.045f}, false, 76.0f, true);
    // The cast gives the null entry the type of the names; a bare nullptr in the list would leave
    // the loop's element type undeducible.
    for (const char* child : {static_cast<const char*>(nullptr), "Vortex", "PassageWave"})
        EXPECT_EQ(Layer(gate, child).Style(), 3);
    Node* crown = gate.FindChild("GateCrown");
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(Layer(gate, "Vortex").Diadem(), crown->GetComponent<Visuals::SkyEnamel>());
    EXPECT_EQ(crown->GetComponent<Visuals::SkyEnamel>()->GetPart(), Visuals::SkyEnamel::Part::Gate);
    EXPECT_EQ(crown->GetComponent<Visuals::SkyEnamel>()->Theme(), 3);
    Node* jewel = gate.FindChild("SkyFiligree");
    ASSERT_NE(jewel, nullptr);
    // The jewel is anchored relative to the gate, just outside its left edge: 0.0125 of a width of
    // 76 is a little under one unit.
    EXPECT_NEAR(jewel->Transform().AnchorMin().x, -0.0125f, 1e-6f);

    // The partner's gate is never styled, whatever the wardrobe holds.
    Node& partner = EnemyRoutePortal::Build("PartnerSpawnGate", *path, {0.5f, 0.5f}, false, 76.0f, false);
    EXPECT_EQ(Layer(partner, "Vortex").Style(), 0);
    EXPECT_EQ(partner.FindChild("GateCrown"), nullptr);
    EXPECT_EQ(partner.FindChild("SkyFiligree"), nullptr);
}

// Both gates share a position and so a starting phase of 90. The entry gains 62 degrees a second
// and the exit loses 49, so half a second gives 90 + 31 = 121 and 90 - 24.5 = 65.5.
TEST_F(RoutePortalTest, EntryAndExitTurnOppositeWaysAtTheirOwnSpeeds) {
    Node& entry = EnemyRoutePortal::Build("EnemySpawnGate", *path, {0.25f, 0.25f}, false, 68.0f, true);
    Node& exit = EnemyRoutePortal::Build("EnemyGoalLine", *path, {0.25f, 0.25f}, true, 68.0f, true);
    EnemyRoutePortal& in = Layer(entry, "Vortex");
    EnemyRoutePortal& out = Layer(exit, "Vortex");
    EXPECT_FLOAT_EQ(in.Phase(), 90.0f);
    EXPECT_FLOAT_EQ(out.Phase(), 90.0f);
    in.Animate(0.5f);
    out.Animate(0.5f);
    EXPECT_NEAR(in.Phase(), 121.0f, 1e-3f);
    EXPECT_NEAR(out.Phase(), 65.5f, 1e-3f);
    EXPECT_NEAR(in.GetNode().Transform().Rotation(), 121.0f, 1e-3f);
    EXPECT_NEAR(out.GetNode().Transform().Rotation(), 65.5f, 1e-3f);
    // Wrapped into 0..360 both ways.
    in.Animate(4.0f);
    out.Animate(2.0f);
    // 121 + 248 = 369 wraps to 9, and 65.5 - 98 = -32.5 wraps to 327.5, so a negative phase is
    // brought back into range as well.
    EXPECT_NEAR(in.Phase(), 121.0f + 248.0f - 360.0f, 1e-3f);
    EXPECT_NEAR(out.Phase(), 65.5f - 98.0f + 360.0f, 1e-3f);
}

// The pulse is the phase within a quarter turn divided by 90. At 45 degrees it is 0.5, giving
// scale 0.635 and the full alpha of 0.68; at 112.5 degrees it has started over and is 0.25. The
// alpha is zero at both ends of a pulse, which hides the jump from the largest size back to the
// smallest.
TEST_F(RoutePortalTest, TheWavePulsesFourTimesPerTurn) {
    Node& gate = EnemyRoutePortal::Build("EnemySpawnGate", *path, {0.0f, 0.0f}, false, 68.0f, false);
    EnemyRoutePortal& vortex = Layer(gate, "Vortex");
    Node& waveNode = *gate.FindChild("PassageWave");
    EnemyRoutePortal& wave = Layer(gate, "PassageWave");
    struct Case {
        float seconds;  // from phase 0, at 62 degrees a second
        float fraction; // of the pulse
    };
    float at = 0.0f;
    for (const Case c : {Case{45.0f / 62.0f, 0.5f}, Case{67.5f / 62.0f, 0.75f}, Case{(90.0f + 22.5f) / 62.0f, 0.25f}}) {
        // The cases hold absolute times while Animate takes a step, so the time already played is
        // subtracted.
        vortex.Animate(c.seconds - at);
        at = c.seconds;
        EXPECT_NEAR(waveNode.Transform().LocalScale().x, 0.3f + 0.67f * c.fraction, 1e-4f) << c.seconds;
        EXPECT_NEAR(waveNode.Transform().LocalScale().y, 0.3f + 0.67f * c.fraction, 1e-4f) << c.seconds;
        EXPECT_NEAR(wave.RendererAlpha(), 0.68f * std::sin(Pi * c.fraction), 1e-4f) << c.seconds;
    }
    // The wave sits on the root and does not turn with the vortex.
    EXPECT_FLOAT_EQ(waveNode.Transform().Rotation(), 0.0f);
}

// With the vortex at phase 30 the crown of style 1 turns back by the same angle, styles 2 and 4
// turn by twice the angle in opposite directions, and style 3 swings instead, by 14 x sin 60
// degrees, about 12.12.
TEST_F(RoutePortalTest, TheCrownTurnsByItsStyle) {
    struct Case {
        int32_t style;
        float turn; // at phase 30
    };
    for (const Case c :
         {Case{1, -30.0f}, Case{2, 60.0f}, Case{3, 14.0f * std::sin(60.0f * Pi / 180.0f)}, Case{4, -60.0f}}) {
        // A scope of its own for each style keeps the styles apart, and it is styled before its
        // gate is built.
        Node& scope = root.CreateChild("Scope" + std::to_string(c.style));
        scope.Transform().Stretch();
        Visuals::SkyStyle::Apply(&scope, GateCode(c.style));
        // Phase 0 at the origin, then 30 degrees of entry turn.
        Node& gate = EnemyRoutePortal::Build("Gate", scope, {0.0f, 0.0f}, false, 68.0f, true);
        EnemyRoutePortal& vortex = Layer(gate, "Vortex");
        vortex.Animate(30.0f / 62.0f);
        ASSERT_NE(vortex.Diadem(), nullptr) << c.style;
        EXPECT_NEAR(vortex.Diadem()->Transform().Rotation(), c.turn, 1e-3f) << c.style;
    }
}

// Motion comes from the engine's scaled time: a stopped clock leaves the phase at 0, and a quarter
// second at double speed counts as half a second, 62 x 0.5 = 31 degrees.
TEST_F(RoutePortalTest, TheVortexFollowsGameTime) {
    Node& gate = EnemyRoutePortal::Build("SpawnGate", *path, {0.0f, 0.0f}, false, 76.0f, true);
    EnemyRoutePortal& vortex = Layer(gate, "Vortex");
    engine.SetTimeScale(0.0f);
    engine.Frame(0.5);
    EXPECT_FLOAT_EQ(vortex.Phase(), 0.0f);
    engine.SetTimeScale(2.0f);
    engine.Frame(0.25);
    EXPECT_NEAR(vortex.Phase(), 31.0f, 1e-3f);
    // The static layers are never rebuilt by the motion.
    const int64_t rebuilds = vortex.RebuildCount();
    // The first canvas update may still build the mesh left pending by Build, so the count to
    // compare with is taken after it. The second update follows a turn of the vortex and must add
    // nothing.
    scene.UpdateCanvas();
    const int64_t afterFirst = vortex.RebuildCount();
    engine.Frame(0.25);
    scene.UpdateCanvas();
    EXPECT_EQ(vortex.RebuildCount(), afterFirst);
    EXPECT_GE(afterFirst, rebuilds);
}

TEST_F(RoutePortalTest, ReducedEffectsFreezeTheVortex) {
    Node& gate = EnemyRoutePortal::Build("SpawnGate", *path, {0.0f, 0.0f}, false, 76.0f, true);
    EnemyRoutePortal& vortex = Layer(gate, "Vortex");
    // The kit is attached here so that the gate can see the engine's quality level, and detached
    // at the end before the fixture's engine goes away.
    UI::UiKit::Attach({&engine, nullptr, nullptr});
    engine.SetQualityLevel(0);
    engine.Frame(0.5);
    EXPECT_FLOAT_EQ(vortex.Phase(), 0.0f);
    engine.SetQualityLevel(1);
    engine.Frame(0.25);
    // A quarter second gives 15.5 degrees, so the half second spent frozen is not made up when
    // full effects return.
    EXPECT_NEAR(vortex.Phase(), 15.5f, 1e-3f);
    UI::UiKit::Detach();
}

// Vertex and triangle counts of each layer's drawing, and the colours of its first pieces.
TEST_F(RoutePortalTest, EachLayerDrawsItsPieces) {
    Node& entry = EnemyRoutePortal::Build("In", *path, {0.3f, 0.3f}, false, 100.0f, false);
    Node& exit = EnemyRoutePortal::Build("Out", *path, {0.7f, 0.7f}, true, 100.0f, false);
    struct Case {
        Node* gate;
        const char* child;
        uint32_t vertices;
        size_t triangles;
    };
    // Frame: two glows (50, 48 each), two 40-segment rings (82, 80), a 36-segment ring (74, 72), four
    // spikes of two faces and a line (10, 4). Vortex: three arms of 13 quads (52, 26) with a star
    // (12, 4), then a glow and a star (entry) or a 12-segment ring (exit). Wave: a 36-segment ring.
    for (const Case c :
         {Case{&entry, nullptr, 378, 344}, Case{&exit, nullptr, 378, 344}, Case{&entry, "Vortex", 254, 142},
          Case{&exit, "Vortex", 218, 114}, Case{&entry, "PassageWave", 74, 72}, Case{&exit, "PassageWave", 74, 72}}) {
        const auto& mesh = MeshOf(Layer(*c.gate, c.child));
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << c.gate->Name() << " " << (c.child ? c.child : "Frame");
        EXPECT_EQ(mesh.TriangleCount(), c.triangles) << c.gate->Name() << " " << (c.child ? c.child : "Frame");
    }

    // R = 50 around the centre (0, 0) of the pivot-centred rectangle.
    const auto& frame = MeshOf(Layer(exit, nullptr));
    const Color accent = EnemyRoutePortal::Accent(true, 0);
    // The indices are running totals of the pieces before: the second glow starts at 50, the rings
    // at 100, 182 and 264, the spikes at 338. Changing the order or the segments of a piece moves
    // all that follow.
    EXPECT_EQ(frame.vertices[0].color, ToColor32(UI::AstrolabeGraphic::Fade(accent, 0.6f)));
    EXPECT_EQ(frame.vertices[50].color, ToColor32(Color::FromBytes(48, 21, 42)));
    EXPECT_EQ(frame.vertices[100].color, ToColor32(UI::AstrolabeGraphic::Bronze));
    EXPECT_EQ(frame.vertices[182].color, ToColor32(UI::AstrolabeGraphic::Gold));
    EXPECT_EQ(frame.vertices[264].color, ToColor32(EnemyRoutePortal::PearlLight(true, 0)));
    // The first spike's lit face: its outer point at 0.95 R on 45 degrees in Light.
    const auto& outer = frame.vertices[338];
    EXPECT_NEAR(outer.position.x, 0.95f * 50.0f * std::cos(Pi / 4.0f), 1e-3f);
    EXPECT_NEAR(outer.position.y, 0.95f * 50.0f * std::sin(Pi / 4.0f), 1e-3f);
    EXPECT_EQ(outer.color, ToColor32(UI::AstrolabeGraphic::Light));
    EXPECT_EQ(frame.vertices[339].color, ToColor32(UI::AstrolabeGraphic::Gold));
    EXPECT_EQ(frame.vertices[340].color, ToColor32(UI::AstrolabeGraphic::Bronze));

    // An arm starts at the centre in transparent accent and ends at 0.615 R, turned 4.1 radians.
    const auto& vortex = MeshOf(Layer(entry, "Vortex"));
    EXPECT_NEAR(vortex.vertices[0].position.x, 0.0f, 1e-4f);
    EXPECT_EQ(vortex.vertices[0].color.a, 0);
    // Twelve quads of four vertices come before the last one, which starts at 48. Its outer edge
    // has no width, so the point lies exactly on the arm's curve, 30.75 from the centre.
    const auto& last = vortex.vertices[50]; // outer point of the 13th step: half-width 0
    EXPECT_NEAR(last.position.x, 0.615f * 50.0f * std::cos(4.1f), 1e-3f);
    EXPECT_NEAR(last.position.y, 0.615f * 50.0f * std::sin(4.1f), 1e-3f);
    EXPECT_EQ(last.color, ToColor32(EnemyRoutePortal::PearlLight(false, 0)));
    // The exit arm winds the other way.
    const auto& exitLast = MeshOf(Layer(exit, "Vortex")).vertices[50];
    // Reversing the angle leaves the cosine unchanged, so y alone tells the two windings apart:
    // about -25.2 for the entry and 25.2 for the exit.
    EXPECT_NEAR(exitLast.position.y, 0.615f * 50.0f * std::sin(-4.1f), 1e-3f);

    const auto& wave = MeshOf(Layer(entry, "PassageWave"));
    // The ring's middle line is at 46 and its width is 1.85, so the inner edge, where the first
    // vertex lies, is at 46 - 0.925 = 45.075.
    const float inner = 0.92f * 50.0f - 0.037f * 50.0f * 0.5f;
    EXPECT_NEAR(wave.vertices[0].position.x, inner, 1e-3f);
    EXPECT_EQ(wave.vertices[0].color, ToColor32(EnemyRoutePortal::Accent(false, 0)));
}

} // namespace
} // namespace Pelloran::Screens::Battle
