// The burning path's graphics: the ribbon's path copy, reveal and vertex contract, the plume layout and
// its seeds, plumes cut at the flame front, the head flame, the style record and the fire materials on
// both sides of shader support.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/visuals/balls/shader_device.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ruzezire_materials.h"
#include "visuals/effects/path_flame_plume_graphic.h"
#include "visuals/effects/path_inferno_timeline.h"
#include "visuals/effects/ruzezire_path_flame_ribbon_graphic.h"
#include "visuals/effects/ruzezire_path_flame_style.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;
using Platform::Canvas::TextureHandle;
using Platform::Canvas::UiVertex;

// The id 41 is what MainTexture() is compared with further down.
const TextureHandle FireTexture{41, 256, 64, "Fire"};

// Evenly spaced points along +x with both ends included: Line(100, 3) gives x = 0, 50 and 100. It
// divides by points - 1, so it needs at least two points.
std::vector<Vector2> Line(float length, int32_t points) {
    std::vector<Vector2> line;
    for (int32_t i = 0; i < points; ++i) line.push_back({length * static_cast<float>(i) / (points - 1), 0.0f});
    return line;
}

// Builds graphics in a bare scene and inspects their meshes without drawing. No device is attached
// at first, so a test sees the fallback materials until it calls UseShaders().
class PathFireTest : public ::testing::Test {
protected:
    PathFireTest() : scene(engine), root(scene.CreateRoot("Layer")) {}
    // The attachment outlives a test object and points at its device. This body runs before the
    // members are destroyed, so the link is cut while the device still exists, and the next test
    // starts unattached.
    ~PathFireTest() override { UI::UiKit::Detach(); }

    // Each call adds a new child, so two calls give two independent graphics under the same root.
    RuzezirePathFlameRibbonGraphic& Ribbon() {
        return root.CreateChild("Ribbon").AddComponent<RuzezirePathFlameRibbonGraphic>();
    }
    PathFlamePlumeGraphic& Plumes() { return root.CreateChild("Plumes").AddComponent<PathFlamePlumeGraphic>(); }
    void UseShaders() {
        device.supported = {std::string(RuzezireMaterials::EmberShaderPath),
                            std::string(RuzezireMaterials::FlowShaderPath),
                            std::string(RuzezireMaterials::DetailShaderPath)};
        UI::UiKit::Attach({nullptr, &device, nullptr});
    }

    // The order of these members matters: the scene is built from the engine, and root refers to a
    // node the scene creates. C++ initialises members in the order they are declared.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Testing::ShaderDevice device;
};

// ---- Style and materials ----

TEST(RuzezirePathFlameStyle, DefaultsAndTheBurningsLength) {
    const RuzezirePathFlameStyle style;
    EXPECT_EQ(style.GlowWidth, 194.0f);
    EXPECT_EQ(style.OuterWidth, 172.0f);
    EXPECT_EQ(style.MainWidth, 144.0f);
    EXPECT_EQ(style.CoreWidth, 88.0f);
    EXPECT_EQ(style.GlowColor, Color(1.0f, 0.64f, 0.36f, 0.025f));
    EXPECT_EQ(style.OuterColor, Color(1.0f, 0.88f, 0.68f, 0.1f));
    EXPECT_EQ(style.CoreColor, Color(1.0f, 1.0f, 1.0f, 0.065f));
    EXPECT_EQ(style.EmbersPerSecond, 28.0f);
    const float p = PathInfernoTimeline::DefaultPropagationSeconds, h = PathInfernoTimeline::DefaultHoldSeconds,
                e = PathInfernoTimeline::DefaultExtinguishSeconds;
    // A burning lasts as long as its three phases together, and the style must agree with a
    // default timeline, or the two would end at different moments.
    EXPECT_EQ(style.DurationSeconds(), p + h + e);
    EXPECT_EQ(style.DurationSeconds(), PathInfernoTimeline().DurationSeconds());
}

TEST_F(PathFireTest, MaterialsAreNoneWithoutADeviceOrShaderAndAreLookedForAgain) {
    // With nothing attached there is no device to ask, so this call adds no entry to the lookups
    // listed below.
    EXPECT_EQ(RuzezireMaterials::Flow(), nullptr);
    UI::UiKit::Attach({nullptr, &device, nullptr});
    EXPECT_EQ(RuzezireMaterials::Ember(), nullptr);
    EXPECT_EQ(RuzezireMaterials::Flow(), nullptr);
    EXPECT_EQ(RuzezireMaterials::Flow(), nullptr);
    // Flow was asked for twice and looked up twice: a failed lookup is not remembered.
    EXPECT_EQ(device.lookups,
              (std::vector<std::string>{"VFX/Ruzezire/RuzezireEmberFlow", "VFX/PremiumCombat/RuzezireFlow",
                                        "VFX/PremiumCombat/RuzezireFlow"}));
    // Support that appears later is found on the next access.
    device.supported.insert("VFX/PremiumCombat/RuzezireFlow");
    EXPECT_NE(RuzezireMaterials::Flow(), nullptr);
}

TEST_F(PathFireTest, MaterialsAreMadeOnceNamedAndHiddenPerDevice) {
    UseShaders();
    // One getter with the material name and shader name it must produce.
    struct Case {
        std::shared_ptr<Platform::Render::Material> (*get)();
        const char* name;
        const char* shader;
    };
    const Case cases[] = {
        {&RuzezireMaterials::Ember, "RuzezireEmberFlowShared", "VFX/Ruzezire/RuzezireEmberFlow"},
        {&RuzezireMaterials::Flow, "RuzezireFlowShared", "VFX/PremiumCombat/RuzezireFlow"},
        {&RuzezireMaterials::Detail, "RuzezireFlameDetailShared", "VFX/PremiumCombat/RuzezireFlameDetail"},
    };
    for (const Case& c : cases) {
        const auto material = c.get();
        ASSERT_NE(material, nullptr) << c.name;
        EXPECT_EQ(material->Name(), c.name);
        EXPECT_TRUE(material->Hidden()) << c.name;
        EXPECT_EQ(material->GetShader()->Name(), c.shader);
        EXPECT_EQ(c.get(), material) << "shared, made once";
    }
    // Six getter calls, two for each material, made only three lookups, so a success is remembered
    // where a failure is not.
    EXPECT_EQ(device.lookups.size(), 3u);
    // Holding this pointer keeps the old material alive, so a new one cannot take over its address
    // and make the comparison below misleading.
    const auto first = RuzezireMaterials::Flow();
    UI::UiKit::Attach({nullptr, &device, nullptr});
    EXPECT_NE(RuzezireMaterials::Flow(), first) << "a new attach makes the materials afresh";
}

// ---- Ribbon ----

TEST_F(PathFireTest, RibbonKeepsPointsMoreThanAFifthOfAUnitApart) {
    RuzezirePathFlameRibbonGraphic& ribbon = Ribbon();
    // The distance is taken from the last point kept, not from the last one given: 0.25 is only
    // 0.06 past 0.19 but 0.25 past the kept origin, so it stays.
    ribbon.CopyPath(std::vector<Vector2>{{0, 0}, {0.1f, 0}, {0.19f, 0}, {0.25f, 0}, {5, 0}, {5, 0.15f}, {5, 3}});
    ASSERT_EQ(ribbon.PointCount(), 4); // (0,0), (0.25,0), (5,0), (5,3)
    EXPECT_FLOAT_EQ(ribbon.PathDistance(1), 0.25f);
    EXPECT_FLOAT_EQ(ribbon.TotalPathLength(), 8.0f);
    // The distances take room for the four kept points, not for the seven passed in.
    EXPECT_EQ(ribbon.PathDistanceCapacity(), 4);

    // Six equal points shrink to one. The length then reads 1 rather than 0, so it can still be
    // divided by.
    ribbon.Configure(FireTexture, std::vector<Vector2>(6, Vector2{3, 3}), 40, {1, 1, 1, 1}, 0, 1, 0, 0);
    EXPECT_EQ(ribbon.PointCount(), 1);
    EXPECT_EQ(ribbon.TotalPathLength(), 1.0f);
    // A single point has no direction and no segment, so the mesh stays empty.
    ribbon.Rebuild();
    EXPECT_EQ(ribbon.GetMesh().VertexCount(), 0u);

    ribbon.CopyPath({});
    EXPECT_EQ(ribbon.PointCount(), 0);
    EXPECT_EQ(ribbon.TotalPathLength(), 1.0f);
}

TEST_F(PathFireTest, RibbonLoopTestIncludesOneUnitWhereTheStrokeDoesNot) {
    RuzezirePathFlameRibbonGraphic& ribbon = Ribbon();
    // The last point is exactly 1 from the first. The ribbon counts that as closed and its stroke
    // does not, so the two answers cannot stand in for each other.
    ribbon.Configure(std::nullopt, std::vector<Vector2>{{0, 0}, {10, 0}, {1, 0}}, 20, {1, 1, 1, 1}, 0, 1, 0, 0);
    EXPECT_TRUE(ribbon.ClosedPath());
    EXPECT_FALSE(ribbon.Stroke().Closed());
    ribbon.Configure(std::nullopt, std::vector<Vector2>{{0, 0}, {10, 0}, {1.01f, 0}}, 20, {1, 1, 1, 1}, 0, 1, 0, 0);
    EXPECT_FALSE(ribbon.ClosedPath());
}

TEST_F(PathFireTest, RibbonConfigureClampsItsMotionAndRearmsTheReveal) {
    RuzezirePathFlameRibbonGraphic& ribbon = Ribbon();
    // The width of 0.2 is below the least allowed and becomes 1; the speed and the values after it
    // are out of range as well.
    ribbon.Configure(FireTexture, Line(100, 3), 0.2f, {1, 0.5f, 0.25f, 0.8f}, 0.3f, -4, 0.9f, -1);
    EXPECT_EQ(ribbon.RibbonWidth(), 1.0f);
    EXPECT_EQ(ribbon.GetColor(), Color(1, 0.5f, 0.25f, 0.8f));
    EXPECT_EQ(ribbon.MainTexture(), 41u);
    // Progress and opacity are held to 0..1. Softness stops at 0.001, so the fading band never has
    // zero width.
    ribbon.SetReveal(1.5f, -2.0f, 0.0f);
    EXPECT_EQ(ribbon.HeadProgress(), 1.0f);
    EXPECT_EQ(ribbon.GlobalOpacity(), 0.0f);
    EXPECT_EQ(ribbon.FrontSoftness(), 0.001f);
    // Only the first step counts. Negative, infinite and NaN steps leave the clock alone; a single
    // NaN added to it would stay there for good.
    ribbon.Advance(0.5f);
    ribbon.Advance(-1.0f);
    ribbon.Advance(std::numeric_limits<float>::infinity());
    ribbon.Advance(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(ribbon.FlowTime(), 0.5f);
    ribbon.Rebuild();
    for (const UiVertex& v : ribbon.GetMesh().vertices) EXPECT_TRUE(std::isfinite(v.position.y));
    // Configuring again starts a new burning: the clock returns to 0 and the ribbon is fully
    // revealed and opaque, whatever SetReveal had left.
    ribbon.Configure(FireTexture, Line(100, 3), 30, {1, 1, 1, 1}, 0, 1, 0, 0);
    EXPECT_EQ(ribbon.FlowTime(), 0.0f);
    EXPECT_EQ(ribbon.HeadProgress(), 1.0f);
    EXPECT_EQ(ribbon.GlobalOpacity(), 1.0f);
    ribbon.Configure(std::nullopt, Line(100, 3), 30, {1, 1, 1, 1}, 0, 1, 0, 0);
    EXPECT_EQ(ribbon.MainTexture(), 0u) << "the toolkit's plain white";
}

TEST_F(PathFireTest, RibbonVerticesCarryTheFlowContract) {
    RuzezirePathFlameRibbonGraphic& ribbon = Ribbon();
    const float speed = 0.72f, phase = 0.4f;
    // Five points 425 apart give two vertices each, ten in all.
    ribbon.Configure(FireTexture, Line(1700, 5), 144, {1, 0.88f, 0.68f, 1}, phase, speed, 0.14f, 0.0f);
    ribbon.Advance(2.0f);
    ribbon.Rebuild();
    const auto& mesh = ribbon.GetMesh();
    ASSERT_EQ(mesh.VertexCount(), 10u);
    // Worked out, 0.4 + 0.36 * 0.72 * 2 = 0.9184.
    const float flow = phase + 0.36f * speed * 2.0f;
    for (uint32_t i = 0; i < 5; ++i) {
        // Vertices come in pairs, one pair per path point, with the left edge at the even index.
        const UiVertex& left = mesh.vertices[2 * i];
        const UiVertex& right = mesh.vertices[2 * i + 1];
        // The x of uv0 is the share of the path's length covered so far, y tells the two edges
        // apart, z is the scrolled flow and w the plain clock.
        EXPECT_FLOAT_EQ(left.uv0.x, 0.25f * static_cast<float>(i));
        EXPECT_EQ(left.uv0.y, 1.0f);
        EXPECT_EQ(right.uv0.y, 0.0f);
        EXPECT_FLOAT_EQ(left.uv0.z, flow);
        EXPECT_FLOAT_EQ(left.uv0.w, 2.0f);
        EXPECT_GT(left.position.y, 0.0f) << "left of a path running +x";
        EXPECT_FLOAT_EQ(left.position.y, -right.position.y);
        EXPECT_EQ(left.position.z, 0.0f);
        // The colour channels become bytes: 0.88 * 255 = 224.4 gives 224 and 0.68 * 255 = 173.4
        // gives 173.
        EXPECT_EQ(left.color, (Platform::Canvas::Color32{255, 224, 173, 255}));
    }
    // Vertices 0 and 1 are the first pair and 2 and 3 the next, so the triangles 0-2-1 and 2-3-1
    // fill the segment between them. Four segments make the eight triangles.
    const std::vector<uint32_t> firstQuad{0, 2, 1, 2, 3, 1};
    EXPECT_EQ(std::vector<uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6), firstQuad);
    EXPECT_EQ(mesh.TriangleCount(), 8u);
}

TEST_F(PathFireTest, RibbonRevealFadesToNothingAtTheFront) {
    RuzezirePathFlameRibbonGraphic& ribbon = Ribbon();
    std::vector<Vector2> path;
    // 201 points 5 apart make a path 1000 long, so u rises by 0.005 per point and some points fall
    // inside the narrow soft band.
    for (int i = 0; i <= 200; ++i) path.push_back({5.0f * i, 0});
    ribbon.Configure(FireTexture, path, 40, {1, 1, 1, 1}, 0, 1, 0, 0);
    // The band ends at the front and reaches back by the softness: full alpha up to 0.5 - 0.045 =
    // 0.455, none from 0.5 on.
    ribbon.SetReveal(0.5f, 1.0f, 0.045f);
    ribbon.Rebuild();
    const auto& mesh = ribbon.GetMesh();
    for (uint32_t i = 0; i < mesh.VertexCount(); ++i) {
        const float u = mesh.vertices[i].uv0.x;
        if (u <= 0.455f) {
            EXPECT_EQ(mesh.vertices[i].color.a, 255) << u;
        }
        if (u >= 0.5f) {
            EXPECT_EQ(mesh.vertices[i].color.a, 0) << u;
        }
    }
    EXPECT_GT(mesh.vertices[2 * 95].color.a, 0); // u 0.475 lies in the soft band
    EXPECT_LT(mesh.vertices[2 * 95].color.a, 255);
}

TEST_F(PathFireTest, RibbonJoinOperations) {
    RuzezirePathFlameRibbonGraphic& ribbon = Ribbon();
    // A square whose last point repeats its first, so it can be read both as an open path and as a
    // loop.
    ribbon.CopyPath(std::vector<Vector2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    // On an open path the end points have one neighbour, so the tangent is that of the first or
    // last segment.
    EXPECT_EQ(ribbon.ResolveTangent(0, false), Vector2(1, 0));
    EXPECT_EQ(ribbon.ResolveTangent(4, false), Vector2(0, -1));
    // In a loop the neighbour before point 0 is point 3, since point 4 is the same place. (10, 0)
    // - (0, 10) = (10, -10), normalised to (0.707, -0.707).
    EXPECT_NEAR(ribbon.ResolveTangent(0, true).x, std::sqrt(0.5f), 1e-6f); // point 1 minus point 3
    EXPECT_NEAR(ribbon.ResolveTangent(0, true).y, -std::sqrt(0.5f), 1e-6f);
    // An open end has no corner to join, so the offset is just the given normal times the half
    // width.
    EXPECT_EQ(ribbon.ResolveJoinOffset(0, {0, 1}, 5, false), Vector2(0, 5));
    const Vector2 corner = ribbon.ResolveJoinOffset(1, {0, 1}, 5, false);
    EXPECT_NEAR(corner.x, -5.0f, 1e-4f); // a right angle: 5 / sin 45 along the bisector
    EXPECT_NEAR(corner.y, 5.0f, 1e-4f);
    // The path turns almost straight back. An uncapped join would reach out about 200 here, so its
    // length is limited to 1.42 half widths, which still lets the right angle above through at
    // 1.414.
    ribbon.CopyPath(std::vector<Vector2>{{0, 0}, {10, 0}, {0, 0.5f}});
    const Vector2 hairpin = ribbon.ResolveJoinOffset(1, {0, 1}, 5, false);
    EXPECT_LE(hairpin.Magnitude(), 1.42f * 5 + 1e-4f);
}

TEST_F(PathFireTest, RibbonKeepsItsMaterialWithoutShaderSupportAndTakesFlowWithIt) {
    RuzezirePathFlameRibbonGraphic& ribbon = Ribbon();
    // A recognisable material set beforehand shows whether Configure replaces it or leaves it.
    ribbon.SetMaterial({77, "Earlier"});
    ribbon.Configure(FireTexture, Line(100, 3), 30, {1, 1, 1, 1}, 0, 1, 0, 0);
    EXPECT_EQ(ribbon.Material().id, 77u);
    UseShaders();
    ribbon.Configure(std::nullopt, Line(100, 3), 30, {1, 1, 1, 1}, 0, 1, 0, 0);
    EXPECT_EQ(ribbon.Material().id, 77u) << "no texture, no flow material";
    ribbon.Configure(FireTexture, Line(100, 3), 30, {1, 1, 1, 1}, 0, 1, 0, 0);
    EXPECT_EQ(ribbon.Material().name, "RuzezireFlowShared");
}

// ---- Plumes ----

TEST_F(PathFireTest, PlumePathIsResampledToAtMost256PointsWithBothEnds) {
    PathFlamePlumeGraphic& plumes = Plumes();
    std::vector<Vector2> path;
    for (int i = 0; i < 300; ++i) path.push_back({2.0f * i, std::sin(0.1f * i)});
    plumes.CopyPath(path);
    ASSERT_EQ(plumes.PathPointCount(), 256);
    EXPECT_EQ(plumes.PathPoint(0), path.front());
    EXPECT_EQ(plumes.PathPoint(255), path.back());
    EXPECT_EQ(plumes.PathPoint(1), path[1]);     // round(299 / 255) = 1
    EXPECT_EQ(plumes.PathPoint(128), path[150]); // round(299 * 128 / 255) = round(150.09)

    // Non-finite, huge and repeated points are skipped.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    plumes.CopyPath(std::vector<Vector2>{{0, 0}, {nan, 1}, {2e6f, 0}, {0.005f, 0}, {10, 0}});
    EXPECT_EQ(plumes.PathPointCount(), 2);
    // Only (0, 0) and (10, 0) remain, so no skipped point adds to the length.
    EXPECT_EQ(plumes.PathLength(), 10.0f);
    EXPECT_EQ(plumes.EvaluateDistance(2.5f), Vector2(2.5f, 0));
    // Distances before the start or past the end are held to the end points, not extended along
    // the path.
    EXPECT_EQ(plumes.EvaluateDistance(-1.0f), Vector2(0, 0));
    EXPECT_EQ(plumes.EvaluateDistance(99.0f), Vector2(10, 0));
}

TEST_F(PathFireTest, PlumeLayoutFollowsTheSeedGolden) {
    PathFlamePlumeGraphic& plumes = Plumes();
    plumes.SetVariationSeed(12345);
    const PathInfernoTimeline timeline;
    plumes.Configure(Line(500, 11), 144, FireTexture, &timeline);
    ASSERT_GE(plumes.ClusterCount(), 1);
    const PathFlamePlumeGraphic::Plume& first = plumes.PlumeAt(0);
    // These figures depend on the seed, the random generator and the order in which values are
    // drawn. Adding or moving a draw changes them, and with them each layout pinned by a seed.
    EXPECT_FLOAT_EQ(first.TipDistance, 100.33389f);
    EXPECT_FLOAT_EQ(first.Length, 139.77893f);
    EXPECT_FLOAT_EQ(first.WidthScale, 1.1807014f);
    EXPECT_NEAR(first.SideOffset, 144.0f * 0.0027846657f, 1e-5f);
    EXPECT_FLOAT_EQ(first.Opacity, 0.87004876f);
    EXPECT_FLOAT_EQ(first.Phase, 4.5360866f);
    EXPECT_FLOAT_EQ(first.Rate, 3.0382833f);
    ASSERT_GE(plumes.ClusterCount(), 2);
    // The second tip is placed from the first by a drawn gap of about 114, not at a fixed place on
    // the path.
    EXPECT_FLOAT_EQ(plumes.PlumeAt(1).TipDistance, 100.33389f + 113.96413f);
}

TEST_F(PathFireTest, PlumeTipsStartEarlyAndFollowAtSteadySpacing) {
    const PathInfernoTimeline timeline;
    PathFlamePlumeGraphic& plumes = Plumes();
    // No seed is pinned here, so each Configure draws a new layout and the loop tries twenty of
    // them.
    for (int burning = 0; burning < 20; ++burning) {
        plumes.Configure(Line(500, 11), 144, FireTexture, &timeline);
        // Even the widest spacing leaves room for three: 105, 255 and 405 all lie before 500.
        ASSERT_GE(plumes.ClusterCount(), 3);
        EXPECT_GE(plumes.PlumeAt(0).TipDistance, 60.0f);
        EXPECT_LE(plumes.PlumeAt(0).TipDistance, 105.0f);
        for (int32_t i = 1; i < plumes.ClusterCount(); ++i) {
            const float gap = plumes.PlumeAt(i).TipDistance - plumes.PlumeAt(i - 1).TipDistance;
            EXPECT_GE(gap, 90.0f - 1e-3f);
            EXPECT_LE(gap, 150.0f + 1e-3f);
            EXPECT_LT(plumes.PlumeAt(i).TipDistance, 500.0f);
        }
    }
    // A long path stretches the lengths but never holds more than 64 plumes.
    int32_t most = 0;
    // At an average gap of 120 a path of 7360 holds about 61 plumes, and short gaps would give
    // more, so the cap has to hold. Forty seeds are enough for some layout to come close to it.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        plumes.SetVariationSeed(seed);
        plumes.Configure(Line(7360, 200), 144, FireTexture, &timeline);
        EXPECT_LE(plumes.ClusterCount(), PathFlamePlumeGraphic::MaxPlumes);
        most = std::max(most, plumes.ClusterCount());
    }
    EXPECT_GE(most, 60);
    plumes.Configure(Line(60000, 200), 144, FireTexture, &timeline);
    EXPECT_LE(plumes.ClusterCount(), PathFlamePlumeGraphic::MaxPlumes);
    // Beyond 7360 the layout grows with the path: 60000 / 7360 is about 8.15, so the earliest tip
    // moves from 60 to about 489.
    EXPECT_GE(plumes.PlumeAt(0).TipDistance, 60.0f * 60000.0f / 7360.0f - 0.1f);
}

TEST_F(PathFireTest, EveryBurningAndEveryGraphicGetsItsOwnLayoutUnlessPinned) {
    const PathInfernoTimeline timeline;
    const auto path = Line(800, 9);
    // Copies the plumes out by value, because the next Configure replaces those inside the
    // graphic.
    auto layout = [](const PathFlamePlumeGraphic& g) {
        std::vector<PathFlamePlumeGraphic::Plume> out;
        for (int32_t i = 0; i < g.ClusterCount(); ++i) out.push_back(g.PlumeAt(i));
        return out;
    };
    PathFlamePlumeGraphic& a = Plumes();
    PathFlamePlumeGraphic& b = Plumes();
    a.Configure(path, 144, FireTexture, &timeline);
    b.Configure(path, 144, FireTexture, &timeline);
    const auto first = layout(a);
    EXPECT_NE(first, layout(b));
    a.Configure(path, 144, FireTexture, &timeline);
    EXPECT_NE(first, layout(a));

    // A pinned seed lasts beyond one Configure: the second burning of a, and b with the same seed,
    // must repeat the first exactly.
    a.SetVariationSeed(99);
    b.SetVariationSeed(99);
    a.Configure(path, 144, FireTexture, &timeline);
    const auto pinned = layout(a);
    a.Configure(path, 144, FireTexture, &timeline);
    b.Configure(path, 144, FireTexture, &timeline);
    EXPECT_EQ(pinned, layout(a));
    EXPECT_EQ(pinned, layout(b));
}

TEST_F(PathFireTest, PlumesAreCutAtTheFrontAndTheHeadRidesIt) {
    PathInfernoTimeline timeline;
    PathFlamePlumeGraphic& plumes = Plumes();
    plumes.SetVariationSeed(7);
    // The graphic gets the timeline's address and reads it at Rebuild, so advancing it afterwards
    // moves the front without another Configure. The timeline must stay alive while the graphic
    // uses it.
    plumes.Configure(Line(1000, 41), 144, FireTexture, &timeline);
    timeline.Advance(0.5f * timeline.PropagationSeconds()); // front at 500
    plumes.Rebuild();
    const auto& mesh = plumes.GetMesh();
    ASSERT_GT(plumes.LastRenderedQuadCount(), 0);
    EXPECT_EQ(plumes.RenderedHeadCount(), 1);
    // Every quad has four vertices of its own, the head's included, unlike the ribbon, where
    // neighbouring segments share a pair.
    EXPECT_EQ(mesh.VertexCount(), 4u * static_cast<uint32_t>(plumes.LastRenderedQuadCount()));
    bool sawPlume = false;
    for (const UiVertex& v : mesh.vertices) {
        EXPECT_LE(v.position.x, 500.0f + 0.01f) << "nothing beyond the front";
        EXPECT_GE(v.position.x, -0.01f);
        EXPECT_EQ(v.uv0.z, plumes.FlowTime());
        // A w of -1 marks the head flame. With the front at 500 it may reach back 1.85 * 144 =
        // 266.4, to x = 233.6.
        if (v.uv0.w == -1.0f) {
            EXPECT_GE(v.position.x, 500.0f - 1.85f * 144.0f - 0.01f) << "the head is at most 1.85 widths long";
            EXPECT_LE(v.uv0.x, 1.0f);
        } else {
            sawPlume = true;
            // Plumes use the texture only up to TailUvMax, while the head may go on to 1.
            EXPECT_LE(v.uv0.x, PathFlamePlumeGraphic::TailUvMax + 1e-6f);
        }
        EXPECT_TRUE(v.uv0.y == 0.0f || v.uv0.y == 1.0f);
        EXPECT_EQ(v.color.r, 255);
    }
    EXPECT_TRUE(sawPlume);
    const std::vector<uint32_t> firstQuad{0, 2, 1, 2, 3, 1};
    EXPECT_EQ(std::vector<uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6), firstQuad);

    // Early in the run the head flame is shorter than its 1.85 widths: it never reaches back past the start.
    timeline.Reset();
    // Only 50 of the path has burned, far less than the 266.4 a full head would need.
    timeline.Advance(0.05f * timeline.PropagationSeconds()); // front at 50
    plumes.Rebuild();
    EXPECT_EQ(plumes.RenderedHeadCount(), 1);
    for (const UiVertex& v : plumes.GetMesh().vertices) {
        EXPECT_GE(v.position.x, -0.01f);
        EXPECT_LE(v.position.x, 50.0f + 0.01f);
    }
}

TEST_F(PathFireTest, PlumesDrawNothingWithoutTextureTimelineOrLight) {
    PathInfernoTimeline timeline;
    // A timeline in mid-burning, so in the cases that use it the missing texture or the short path
    // is what empties the mesh.
    timeline.Advance(1.0f);
    PathFlamePlumeGraphic& plumes = Plumes();
    plumes.Configure(Line(1000, 41), 144, std::nullopt, &timeline);
    plumes.Rebuild();
    EXPECT_EQ(plumes.GetMesh().VertexCount(), 0u);
    plumes.Configure(Line(1000, 41), 144, FireTexture, nullptr);
    plumes.Rebuild();
    EXPECT_EQ(plumes.GetMesh().VertexCount(), 0u);
    PathInfernoTimeline finished;
    finished.Advance(10.0f);
    plumes.Configure(Line(1000, 41), 144, FireTexture, &finished);
    plumes.Rebuild();
    EXPECT_EQ(plumes.GetMesh().VertexCount(), 0u);
    // Never advanced, so its front is still at the start and not even a head is drawn.
    const PathInfernoTimeline unlit;
    plumes.Configure(Line(1000, 41), 144, FireTexture, &unlit);
    plumes.Rebuild();
    EXPECT_EQ(plumes.GetMesh().VertexCount(), 0u);
    EXPECT_EQ(plumes.RenderedHeadCount(), 0);
    // The points are too close together to count as two, which leaves no path to place plumes on.
    plumes.Configure(std::vector<Vector2>{{0, 0}, {0.005f, 0}}, 144, FireTexture, &timeline);
    plumes.Rebuild();
    EXPECT_EQ(plumes.GetMesh().VertexCount(), 0u);
    EXPECT_EQ(plumes.ClusterCount(), 0);
}

TEST_F(PathFireTest, PlumeWidthAndClockAreGuarded) {
    const PathInfernoTimeline timeline;
    PathFlamePlumeGraphic& plumes = Plumes();
    // A width that is not finite falls back to 144, while finite ones are held to 1..512.
    plumes.Configure(Line(500, 11), std::numeric_limits<float>::infinity(), FireTexture, &timeline);
    EXPECT_EQ(plumes.PlumeWidth(), 144.0f);
    EXPECT_FALSE(plumes.RaycastTarget());
    plumes.Configure(Line(500, 11), 4000.0f, FireTexture, &timeline);
    EXPECT_EQ(plumes.PlumeWidth(), 512.0f);
    plumes.Configure(Line(500, 11), 0.0f, FireTexture, &timeline);
    EXPECT_EQ(plumes.PlumeWidth(), 1.0f);

    plumes.Advance(0.5f);
    plumes.Advance(std::numeric_limits<float>::quiet_NaN());
    plumes.Advance(-1.0f);
    EXPECT_EQ(plumes.FlowTime(), 0.5f);
    // The clock wraps at 1024, so 0.5 + 1024 comes back to 0.5.
    plumes.Advance(5000.0f); // counts as 1024, a whole turn of the clock
    EXPECT_EQ(plumes.FlowTime(), 0.5f);
    plumes.Advance(1000.0f);
    EXPECT_EQ(plumes.FlowTime(), 1000.5f);
    // 1000.5 + 100 = 1100.5 passes the wrap, and 1100.5 - 1024 = 76.5.
    plumes.Advance(100.0f);
    EXPECT_FLOAT_EQ(plumes.FlowTime(), 76.5f);
}

TEST_F(PathFireTest, PlumeMaterialFallsBackToTheDefaultWithoutShaderSupport) {
    const PathInfernoTimeline timeline;
    PathFlamePlumeGraphic& plumes = Plumes();
    plumes.SetMaterial({77, "Earlier"});
    plumes.Configure(Line(500, 11), 144, FireTexture, &timeline);
    // Unlike the ribbon, which keeps its earlier material, the plumes drop theirs for the default,
    // id 0.
    EXPECT_EQ(plumes.Material().id, 0u);
    EXPECT_EQ(plumes.GetColor(), Color(1, 1, 1, 1));
    UseShaders();
    plumes.Configure(Line(500, 11), 144, FireTexture, &timeline);
    EXPECT_EQ(plumes.Material().name, "RuzezireFlameDetailShared");
}

} // namespace
} // namespace Pelloran::Visuals
