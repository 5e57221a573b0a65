// The star-burst weave: which bursts are admitted and displaced, how they age, what they draw, and the
// effects layer's hand-off to it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/combat_cadence.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/star_burst_weave.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Kind = StarBurstWeave::Kind;

class Cadence final : public Visuals::ICombatCadence {
public:
    Cadence(int32_t level, bool economy) : level_(level), economy_(economy) {}
    int32_t Level() const override { return level_; }
    bool Economy() const override { return economy_; }

private:
    int32_t level_;
    bool economy_;
};

constexpr Color Hue{0.9f, 0.3f, 0.2f, 1};

class WeaveTest : public ::testing::Test {
protected:
    WeaveTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        weave = &StarBurstWeave::Create(root);
    }
    ~WeaveTest() override {
        Visuals::CombatCadence::Use(nullptr);
        UI::UiKit::Detach();
    }
    // Far apart, so no two kills are close.
    static Vector2 Spot(int i) {
        return {-400.0f + 100.0f * static_cast<float>(i % 9), 100.0f * static_cast<float>(i / 9)};
    }
    const Mesh& Built() {
        weave->Rebuild();
        return weave->GetMesh();
    }
    int32_t CountKind(Kind kind) const {
        int32_t n = 0;
        for (int32_t i = 0; i < weave->Live(); ++i) n += weave->MarkAt(i).Kind == kind ? 1 : 0;
        return n;
    }
    const StarBurstWeave::Mark* At(Vector2 p) const {
        for (int32_t i = 0; i < weave->Live(); ++i)
            if (weave->MarkAt(i).Point == p) return &weave->MarkAt(i);
        return nullptr;
    }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    StarBurstWeave* weave = nullptr;
};

TEST_F(WeaveTest, CreateStretchesTheWeaveOverItsParentWithoutPointerHits) {
    Node& node = weave->GetNode();
    EXPECT_EQ(node.Name(), "StarBurstWeave");
    EXPECT_EQ(node.Parent(), &root);
    EXPECT_EQ(node.Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(node.Transform().AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(node.Transform().OffsetMin(), Vector2(0, 0));
    EXPECT_FALSE(weave->RaycastTarget());
    EXPECT_EQ(weave->Live(), 0);
    EXPECT_EQ(Built().VertexCount(), 0u);
}

TEST_F(WeaveTest, KillsAreThinnedByLoadCountAndProximity) {
    struct Case {
        const char* name;
        int32_t load;
        int32_t shieldsFirst; // live bursts before the kills
        int32_t kills;
        int32_t expectedLive;
    };
    const Case cases[] = {
        {"relaxed: ten scatters at most", 0, 0, 14, 10},    {"pressure 1: four at most", 1, 0, 9, 4},
        {"pressure 2: none once two are live", 2, 0, 9, 2}, {"pressure 2 with two shields live", 2, 2, 3, 2},
        {"relaxed with shields counts them", 0, 8, 5, 10},
    };
    for (const Case& c : cases) {
        StarBurstWeave& w = StarBurstWeave::Create(root);
        for (int i = 0; i < c.shieldsFirst; ++i) w.Play(Kind::Shield, Spot(i), Hue, c.load, {}, false);
        for (int i = 0; i < c.kills; ++i) w.Play(Kind::Dismiss, Spot(c.shieldsFirst + i), Hue, c.load, {}, false);
        EXPECT_EQ(w.Live(), c.expectedLive) << c.name;
        // A shield break and a merge still play under the highest pressure.
        const int32_t before = w.Live();
        w.Play(Kind::Shield, {0, -500}, Hue, 2, {}, false);
        w.Play(Kind::Ascend, {0, -700}, Hue, 2, {0, -900}, false);
        EXPECT_EQ(w.Live(), before + 2) << c.name;
    }
}

TEST_F(WeaveTest, ASecondKillTooCloseToAFreshOneIsRefused) {
    weave->Play(Kind::Dismiss, {0, 0}, Hue, 0, {}, false);
    weave->Play(Kind::Dismiss, {30, 0}, Hue, 0, {}, false); // 30 apart, the first younger than 0.059 s
    EXPECT_EQ(weave->Live(), 1);
    weave->Play(Kind::Dismiss, {50, 0}, Hue, 0, {}, false); // 50 apart: plays
    EXPECT_EQ(weave->Live(), 2);
    // Any fresh burst counts, and once it is 0.059 s old a kill beside it plays.
    weave->Play(Kind::Shield, {300, 0}, Hue, 0, {}, false);
    weave->Play(Kind::Dismiss, {320, 0}, Hue, 0, {}, false);
    EXPECT_EQ(weave->Live(), 3);
    weave->Step(0.059f);
    weave->Play(Kind::Dismiss, {20, 0}, Hue, 0, {}, false);
    EXPECT_EQ(weave->Live(), 4);
    // A shield is never held back by proximity.
    weave->Play(Kind::Shield, {21, 0}, Hue, 0, {}, false);
    EXPECT_EQ(weave->Live(), 5);
}

TEST_F(WeaveTest, AtSixteenTheMostAdvancedBurstOfTheLowestKindGivesWay) {
    // Ten kills and six shields, each played 0.01 s after the one before: the first is the most advanced.
    for (int i = 0; i < 16; ++i) {
        weave->Play(i < 10 ? Kind::Dismiss : Kind::Shield, Spot(i), Hue, 0, {}, false);
        weave->Step(0.01f);
    }
    ASSERT_EQ(weave->Live(), 16);
    weave->Play(Kind::Shield, {0, -600}, Hue, 0, {}, false);
    EXPECT_EQ(weave->Live(), 16);
    EXPECT_EQ(At(Spot(0)), nullptr); // the oldest kill gave way
    ASSERT_NE(At({0, -600}), nullptr);
    EXPECT_EQ(At({0, -600})->Kind, Kind::Shield);
    EXPECT_EQ(At({0, -600})->Time, 0.0f);
    EXPECT_NE(At(Spot(1)), nullptr);
    // A kill may only replace a kill: none is admitted at the count cap anyway.
    weave->Play(Kind::Dismiss, {0, -800}, Hue, 0, {}, false);
    EXPECT_EQ(At({0, -800}), nullptr);
}

TEST_F(WeaveTest, AtSixteenWithoutKillsAShieldReplacesAShieldAndNeverACrown) {
    for (int i = 0; i < 16; ++i) {
        weave->Play(i % 2 == 0 ? Kind::Shield : Kind::Ascend, Spot(i), Hue, 0, Spot(i) + Vector2{0, -200}, false);
        weave->Step(0.01f);
    }
    weave->Play(Kind::Shield, {0, -600}, Hue, 0, {}, false);
    EXPECT_EQ(At(Spot(0)), nullptr); // the oldest shield
    EXPECT_EQ(CountKind(Kind::Ascend), 8);
    EXPECT_EQ(weave->Crowns(), 8);

    StarBurstWeave& crowns = StarBurstWeave::Create(root);
    for (int i = 0; i < 16; ++i) {
        crowns.Play(Kind::Ascend, Spot(i), Hue, 0, {}, false);
        crowns.Step(0.01f);
    }
    crowns.Play(Kind::Shield, {0, -600}, Hue, 0, {}, false);
    EXPECT_EQ(crowns.Crowns(), 16); // refused: no eligible burst
    crowns.Play(Kind::Ascend, {0, -600}, Hue, 0, {}, false);
    EXPECT_EQ(crowns.Crowns(), 16);
    bool replacedOldest = true;
    for (int32_t i = 0; i < crowns.Live(); ++i) replacedOldest = replacedOldest && crowns.MarkAt(i).Point != Spot(0);
    EXPECT_TRUE(replacedOldest);
}

TEST_F(WeaveTest, AQuietBurstStaysQuietForItsWholeLife) {
    weave->Play(Kind::Shield, {0, 0}, Hue, 0, {}, false);
    weave->Play(Kind::Shield, {100, 0}, Hue, 1, {}, false);
    weave->Play(Kind::Shield, {200, 0}, Hue, 2, {}, false);
    Cadence economy(0, true);
    Visuals::CombatCadence::Use(&economy);
    weave->Play(Kind::Shield, {300, 0}, Hue, 0, {}, false);
    Visuals::CombatCadence::Use(nullptr);
    engine.SetQualityLevel(0);
    UI::UiKit::Attach({&engine, nullptr, nullptr});
    weave->Play(Kind::Shield, {400, 0}, Hue, 0, {}, false);
    engine.SetQualityLevel(2);
    weave->Step(0.1f);
    EXPECT_FALSE(At({0, 0})->Quiet);
    EXPECT_TRUE(At({100, 0})->Quiet);
    EXPECT_TRUE(At({200, 0})->Quiet);
    EXPECT_TRUE(At({300, 0})->Quiet);
    EXPECT_TRUE(At({400, 0})->Quiet);
}

TEST_F(WeaveTest, StepAgesBurstsAndDropsFinishedOnesBySwapping) {
    weave->Play(Kind::Dismiss, {0, 0}, Hue, 0, {}, false);
    weave->Play(Kind::Ascend, {100, 0}, Hue, 0, {}, false);
    weave->Play(Kind::Shield, {200, 0}, Hue, 0, {}, false);
    EXPECT_EQ(weave->MarkAt(0).Duration, 0.343f);
    EXPECT_EQ(weave->MarkAt(1).Duration, 0.935f);
    EXPECT_EQ(weave->MarkAt(2).Duration, 0.424f);
    weave->Step(0.343f); // the kill ends; the last live mark moves into its slot
    ASSERT_EQ(weave->Live(), 2);
    EXPECT_EQ(weave->MarkAt(0).Kind, Kind::Shield);
    EXPECT_FLOAT_EQ(weave->MarkAt(0).Time, 0.343f);
    EXPECT_EQ(weave->MarkAt(1).Kind, Kind::Ascend);
    // A step that is not forward in time ages nothing.
    weave->Step(std::numeric_limits<float>::quiet_NaN());
    weave->Step(-1.0f);
    EXPECT_FLOAT_EQ(weave->MarkAt(0).Time, 0.343f);
    weave->Step(5.0f); // longer than every remaining life
    EXPECT_EQ(weave->Live(), 0);
    EXPECT_EQ(Built().VertexCount(), 0u);
}

float Farthest(const Mesh& mesh, Vector2 from) {
    float far = 0.0f;
    for (const UiVertex& v : mesh.vertices) {
        const float dx = v.position.x - from.x, dy = v.position.y - from.y;
        far = std::max(far, std::sqrt(dx * dx + dy * dy));
    }
    return far;
}

TEST_F(WeaveTest, EachKindDrawsItsPiecesWithinItsReach) {
    struct Case {
        const char* name;
        Kind kind;
        int32_t load;
        float time;
        uint32_t vertices;
        float reach;
    };
    // Triangles 3 vertices, lines 4, stars 12, rings 2 (segments + 1).
    const Case cases[] = {
        {"scatter: 7 shards and 3 sparkles", Kind::Dismiss, 0, 0.0f, 7 * 6 + 3 * 12, 40},
        {"quiet scatter: 4 shards", Kind::Dismiss, 1, 0.0f, 4 * 6, 30},
        {"scatter late", Kind::Dismiss, 0, 0.3f, 7 * 6 + 3 * 12, 80},
        {"shatter: ring and two halves", Kind::Shield, 0, 0.0f, 50 + 2 * (9 + 5 * 4), 30},
        {"shatter late", Kind::Shield, 0, 0.4f, 50 + 2 * (9 + 5 * 4), 80},
        {"quiet shatter", Kind::Shield, 1, 0.2f, 50 + 2 * (9 + 5 * 4), 70},
        // At the start the trails have no length yet: only their head stars and the rings.
        {"crown at the start", Kind::Ascend, 0, 0.0f, 2 * 12 + 3 * 100, 50},
        // Bloomed: three rings, seven points of four triangles, a star and a flare each.
        {"crown in bloom", Kind::Ascend, 0, 0.5f, 3 * 100 + 7 * (12 + 12 + 3), 140},
        {"quiet crown in bloom", Kind::Ascend, 1, 0.5f, 7 * 12, 100},
    };
    const Vector2 P{120, -80};
    for (const Case& c : cases) {
        StarBurstWeave& w = StarBurstWeave::Create(root);
        w.Play(c.kind, P, Hue, c.load, P, false);
        if (c.time > 0.0f) w.Step(c.time);
        ASSERT_EQ(w.Live(), 1) << c.name;
        w.Rebuild();
        const Mesh& mesh = w.GetMesh();
        EXPECT_EQ(mesh.VertexCount(), c.vertices) << c.name;
        EXPECT_EQ(mesh.TriangleCount() * 3, mesh.indices.size()) << c.name;
        EXPECT_LE(Farthest(mesh, P), c.reach) << c.name;
        for (const UiVertex& v : mesh.vertices)
            ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << c.name;
    }
}

TEST_F(WeaveTest, TheTopCrownPointIsNineteenFourteenthsOfTheOthers) {
    // Quiet: no rings, tilt or extras, so point i is the triangles 4i .. 4i + 3 and its tip is vertex 12i + 1.
    const Vector2 P{0, 0};
    weave->Play(Kind::Ascend, P, Hue, 1, {0, -300}, false);
    weave->Step(0.4f);
    const Mesh& mesh = Built();
    ASSERT_EQ(mesh.VertexCount(), 7u * 12u);
    auto tipBeyondRing = [&](int i) {
        const Vector3 t = mesh.vertices[static_cast<size_t>(12 * i + 1)].position;
        return std::sqrt(t.x * t.x + t.y * t.y) - 66.0f;
    };
    const Vector3 top = mesh.vertices[1].position;
    EXPECT_NEAR(top.x, 0.0f, 1e-3f);
    EXPECT_GT(top.y, 66.0f); // straight up
    for (int i = 1; i < 7; ++i) EXPECT_NEAR(tipBeyondRing(0) / tipBeyondRing(i), 19.0f / 14.0f, 1e-4f) << i;
}

TEST_F(WeaveTest, ATwinMergeApproachesLongerWithDarkAndWhitePoints) {
    // 0.30 s in: within the twin's approach (0.335 of 0.935 s), past the plain one's (0.249).
    StarBurstWeave& plain = StarBurstWeave::Create(root);
    plain.Play(Kind::Ascend, {0, 0}, Hue, 0, {0, -300}, false);
    weave->Play(Kind::Ascend, {0, 0}, Hue, 0, {0, -300}, true);
    plain.Step(0.30f);
    weave->Step(0.30f);
    plain.Rebuild();
    const Mesh& twin = Built();
    const uint32_t trails = 2 * (12 * 4 + 12);
    EXPECT_EQ(twin.VertexCount(), plain.GetMesh().VertexCount() + trails);
    // The third vertex of each point's first triangle carries the point colour.
    const uint32_t first = trails + 3 * 100;
    auto colourOf = [&](const Mesh& mesh, uint32_t start, int i) {
        return mesh.vertices[static_cast<size_t>(start + 27 * i + 2)].color;
    };
    EXPECT_EQ(colourOf(twin, first, 0).r, 255);
    EXPECT_EQ(colourOf(twin, first, 0).g, 255);
    EXPECT_LT(colourOf(twin, first, 1).r, 60);
    EXPECT_LT(colourOf(twin, first, 1).b, 70);
    const Color32 lifted = ToColor32(Platform::Canvas::Lerp(Hue, UI::AstrolabeGraphic::Light, 0.32f));
    EXPECT_EQ(colourOf(plain.GetMesh(), 3 * 100, 1).r, lifted.r);
    EXPECT_EQ(colourOf(plain.GetMesh(), 3 * 100, 1).g, lifted.g);
}

TEST_F(WeaveTest, DegenerateInputDrawsNothingAndNeverBreaksTheMesh) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    weave->Play(Kind::Dismiss, {nan, 0}, Hue, 0, {}, false);
    weave->Play(Kind::Shield, {0, std::numeric_limits<float>::infinity()}, Hue, 0, {}, false);
    EXPECT_EQ(weave->Live(), 0);
    EXPECT_EQ(Built().VertexCount(), 0u);
    // A merge onto its own source, and one from nowhere: every vertex it draws is finite.
    weave->Play(Kind::Ascend, {10, 10}, Hue, 0, {10, 10}, false);
    weave->Play(Kind::Ascend, {300, 10}, Hue, 0, {nan, nan}, true);
    weave->Step(0.1f);
    for (const UiVertex& v : Built().vertices) ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
    // A weave with no area draws nothing.
    weave->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    weave->Transform().SetSizeDelta({0, 0});
    EXPECT_EQ(Built().VertexCount(), 0u);
}

TEST_F(WeaveTest, TheLayerMakesItsWeaveOnTheFirstBurstAndStepsItEveryFrame) {
    Node& battle = root.CreateChild("Battle");
    battle.Transform().Stretch();
    Visuals::CombatParticleSystem& layer = Visuals::CombatParticleSystem::GetOrCreate(battle);
    EXPECT_EQ(layer.Weave(), nullptr);
    layer.Burst(Kind::Ascend, {0, 0}, Hue, {0, -200}, false);
    StarBurstWeave* made = layer.Weave();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetNode().Parent(), &layer.Root());
    EXPECT_EQ(made->Crowns(), 1);
    layer.Burst(Kind::Shield, {200, 0}, {0.58f, 0.94f, 1, 1}, {}, false);
    EXPECT_EQ(layer.Weave(), made);
    EXPECT_FALSE(made->MarkAt(1).Quiet);
    layer.Advance(0.5f); // the shield (0.424 s) ends, the crown (0.935 s) lives on
    EXPECT_EQ(made->Live(), 1);
    EXPECT_FLOAT_EQ(made->MarkAt(0).Time, 0.5f);
    // The load is the layer's own: at cadence level 2 two live bursts hold back a kill.
    Cadence strained(2, true);
    Visuals::CombatCadence::Use(&strained);
    layer.Burst(Kind::Shield, {400, 0}, Hue, {}, false);
    EXPECT_TRUE(made->MarkAt(1).Quiet);
    layer.Burst(Kind::Dismiss, {-400, 0}, Hue, {}, false);
    EXPECT_EQ(made->Live(), 2);
}

} // namespace
} // namespace Pelloran::Visuals
