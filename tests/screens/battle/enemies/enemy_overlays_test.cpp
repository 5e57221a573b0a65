// The drawn enemy overlays: which sky cues show for which monster states, the frozen frames under reduced
// effects, the slow sigil's pop and geometry, the hit-shield badge's feedback and geometry, and the
// twin-spirit gems without their atlas.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/records/enemy_snapshot.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_hit_shield_badge.h"
#include "screens/battle/enemies/enemy_sky_cues.h"
#include "screens/battle/enemies/enemy_slow_sigil.h"
#include "screens/battle/enemies/twin_art.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::StatusEffectKind;
using Core::Records::StatusEffectRuntime;
using Platform::Canvas::Node;
using Platform::Canvas::Ref;

// Makes an effect that is live by default: one second left, no source, a single stack, magnitude
// 0.5. Each case then overrides the value it is about, and the defaults matter, since the slow
// tests rely on 0.5 counting as a slow.
StatusEffectRuntime Effect(StatusEffectKind kind, float remaining = 1.0f, const char* source = "",
                           int32_t maxStacks = 1, float magnitude = 0.5f) {
    StatusEffectRuntime e;
    e.Kind = kind;
    e.Remaining = remaining;
    e.SourceUnitId = source;
    e.MaxStacks = maxStacks;
    e.Magnitude = magnitude;
    return e;
}

// The members are declared in the order they depend on each other: the scene is built from the
// engine and the root from the scene, so reordering them would build one from an object that does
// not exist yet. The monster's two anchors coincide at 0.4, so its size comes from the offsets
// alone, a square of 100 by 100.
class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(540, 960);
        root.AddComponent<Platform::Canvas::Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        monster = &root.CreateChild("Monster");
        monster->Transform().Place({0.4f, 0.4f}, {0.4f, 0.4f}, {-50, -50}, {50, 50});
    }
    // Runs before the members are destroyed, so the kit is detached while the engine it was given
    // still exists.
    ~OverlayTest() override { UI::UiKit::Detach(); }

    // Binds through the fixture's one Ref, so successive calls in a test act like successive
    // frames of the same cue and state such as the first sighting carries over. The defaults stand
    // for no cast, no effects, no offspring, no rush and no snow.
    void BindCues(int32_t id, bool boss, bool near, float seconds, float castAt = 0.0f,
                  const std::vector<StatusEffectRuntime>* effects = nullptr, bool offspring = false,
                  float rushUntil = 0.0f, bool snow = false) {
        EnemySkyCues::Bind(cues, *monster, id, boss, near, seconds, castAt, effects, offspring, rushUntil, snow);
    }
    // Rebuilds first so the mesh reflects the latest bind or animation step. The result refers to
    // the graphic's own mesh, so a number to be compared across two binds has to be copied out
    // before the second one.
    template <class G>
    static const Platform::Canvas::Mesh& MeshOf(G& g) {
        g.Rebuild();
        return g.GetMesh();
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Node* monster = nullptr;
    Ref<EnemySkyCues> cues;
};

// Every case rebinds the same monster, so a flag left over from the previous row would fail the
// next. The source "eclipse" turns a burn into acid instead of fire, vulnerability counts as acid
// with three stacks allowed but not with one, and an effect with no time left is ignored.
TEST_F(OverlayTest, StatusMarksFollowTheEffectTable) {
    struct Case {
        std::vector<StatusEffectRuntime> effects;
        bool acid, fire, fracture;
    };
    // The first row has to need a cue, because an ordinary monster with nothing to show gets none
    // and the null check in the loop would stop the test.
    const std::vector<Case> cases = {
        {{Effect(StatusEffectKind::Burn, 1.0f, "eclipse")}, true, false, false},
        {{Effect(StatusEffectKind::Vulnerable, 1.0f, "", 3)}, true, false, false},
        {{Effect(StatusEffectKind::Vulnerable, 1.0f, "", 1)}, false, false, false},
        {{Effect(StatusEffectKind::Burn)}, false, true, false},
        {{Effect(StatusEffectKind::RuzezireBlaze)}, false, true, false},
        {{Effect(StatusEffectKind::ArmorBreak)}, false, false, true},
        {{Effect(StatusEffectKind::ArmorBreak, 0.0f)}, false, false, false},
        {{Effect(StatusEffectKind::Slow)}, false, false, false},
    };
    for (const Case& c : cases) {
        BindCues(7, false, false, 1.0f, 0.0f, &c.effects);
        // The monster is neither a boss nor near the portal and has no cast or rush, so the three
        // marks alone decide whether the node is active.
        const bool needed = c.acid || c.fire || c.fracture;
        ASSERT_NE(cues.Get(), nullptr);
        EXPECT_EQ(cues->GetNode().ActiveSelf(), needed);
        EXPECT_EQ(cues->Acid, c.acid);
        EXPECT_EQ(cues->Fire, c.fire);
        EXPECT_EQ(cues->Fracture, c.fracture);
    }
    EXPECT_EQ(cues->GetNode().Name(), "SkyOmen");
    EXPECT_FALSE(cues->RaycastTarget());
}

// The cue is created lazily: a plain monster leaves the Ref null. Once made it is kept and
// switched off rather than removed, which is why its fields can still be read after the last bind.
TEST_F(OverlayTest, AbsentWhenNothingIsSpecialAndResetWhenItStopsBeing) {
    BindCues(1, false, false, 1.0f);
    EXPECT_EQ(cues.Get(), nullptr);
    BindCues(1, true, true, 1.0f);
    ASSERT_NE(cues.Get(), nullptr);
    EXPECT_EQ(cues->Arrival, 0);
    EXPECT_EQ(cues->Subject(), 1);
    BindCues(1, false, false, 1.1f);
    EXPECT_FALSE(cues->GetNode().ActiveSelf());
    // Subject and Arrival both fall back to -1, so nothing of the boss bound before lingers on the
    // idle cue.
    EXPECT_EQ(cues->Subject(), -1);
    EXPECT_EQ(cues->Arrival, -1);
}

// The start of the burst is remembered from the first sighting, so it plays on after the boss has
// left the portal, as the second bind with near set to false shows. Being near is judged at that
// first sighting, and an id not seen before starts the judgement afresh.
TEST_F(OverlayTest, ArrivalBurstPlaysOnlyForABossFirstSeenNearThePortal) {
    BindCues(3, true, true, 10.0f);
    EXPECT_EQ(cues->Arrival, 0);
    BindCues(3, true, false, 10.3f);
    // The burst runs at 32 frames a second and rounds down: 0.3 s after the sighting gives 9.6,
    // hence frame 9.
    EXPECT_EQ(cues->Arrival, static_cast<int32_t>(std::floor(32.0f * 0.3f)));
    BindCues(3, true, false, 10.63f);
    // After 0.63 s the frame would be 20.16, which is past the end of the burst, so it reads -1.
    EXPECT_EQ(cues->Arrival, -1);
    BindCues(4, true, false, 11.0f); // a new subject first seen elsewhere
    EXPECT_EQ(cues->Arrival, -1);
    BindCues(5, true, true, -0.5f); // before the battle clock starts
    EXPECT_EQ(cues->Arrival, -1);
}

// The frame is the time left to the cast at 20 frames a second: 1.6 s left gives 32 and none left
// gives 0. With 1.7 s left it is still too early, and once the cast time has passed the warning is
// gone; both read -1.
TEST_F(OverlayTest, WarningFramesCountDownToTheCast) {
    struct Case {
        float seconds, castAt;
        int32_t frame;
    };
    // The gaps of 0.125 s and 0.375 s are exact in binary, so 2.5 and 7.5 are true halves and
    // really test the rounding. Decimal gaps such as 0.1 s could land on either side of a half.
    for (const Case& c : std::vector<Case>{{0.4f, 2.0f, 32},
                                           {2.0f, 2.0f, 0},
                                           {0.0f, 1.7f, -1},
                                           {2.1f, 2.0f, -1},
                                           {1.0f, 1.125f, 2},    // 2.5 rounds to even
                                           {1.0f, 1.375f, 8}}) { // 7.5 rounds to even
        BindCues(9, true, false, c.seconds, c.castAt);
        EXPECT_EQ(cues->Warning, c.frame) << c.seconds << " " << c.castAt;
    }
}

// Quality level 0 stands for reduced effects here. The arrival burst is skipped altogether, while
// the warning, the rush and the fission each hold one fixed frame, so the player still sees the
// cue without motion.
TEST_F(OverlayTest, ReducedEffectsFreezeTheAnimatedFrames) {
    engine.SetQualityLevel(0);
    // The cast stays 0.8 s ahead at each of the three times, which would be warning frame 16 at
    // full effects; the expected 0 therefore shows the freeze and not a cast that is due.
    for (float t : {5.0f, 5.13f, 5.31f}) {
        BindCues(2, true, true, t, t + 0.8f, nullptr, false, 9.0f);
        EXPECT_EQ(cues->Arrival, -1);
        EXPECT_EQ(cues->Warning, 0);
        EXPECT_EQ(cues->Rush(), 0);
    }
    Ref<EnemySkyCues> other;
    EnemySkyCues::Bind(other, root, 8, false, false, 1.0f, 0.0f, nullptr, true, 0.0f, false);
    EXPECT_EQ(other->Fission, 6);
    // Building the mesh clears the dirty mark, so the check below can tell whether the second bind
    // set it again.
    other->Rebuild();
    EnemySkyCues::Bind(other, root, 8, false, false, 1.3f, 0.0f, nullptr, true, 0.0f, false);
    EXPECT_EQ(other->Fission, 6);
    EXPECT_FALSE(other->VerticesDirty()); // a frozen frame keeps its mesh
}

// Fission is timed from the first sighting: 0.25 s later it is at frame 8, a rate of 32 a second,
// and 0.6 s later it is over. The rush instead runs until a given battle time.
TEST_F(OverlayTest, FissionAndRushAnimateAtFullEffects) {
    BindCues(2, false, false, 1.0f, 0.0f, nullptr, true);
    EXPECT_EQ(cues->Fission, 0);
    BindCues(2, false, false, 1.25f, 0.0f, nullptr, true);
    EXPECT_EQ(cues->Fission, 8);
    BindCues(2, false, false, 1.6f, 0.0f, nullptr, true);
    EXPECT_EQ(cues->Fission, -1);
    BindCues(3, true, false, 2.37f, 0.0f, nullptr, false, 3.0f);
    EXPECT_EQ(cues->Rush(), 7);
    // The end of the rush is exclusive: at exactly 3.0 s it is already off.
    BindCues(3, true, false, 3.0f, 0.0f, nullptr, false, 3.0f);
    EXPECT_EQ(cues->Rush(), -1);
    BindCues(3, true, false, -0.3f, 0.0f, nullptr, false, 3.0f); // a rush before the clock starts stays on
    // A time below zero wraps forwards into the loop and gives frame 14, not a negative frame that
    // would look like the -1 for no rush.
    EXPECT_EQ(cues->Rush(), 14);
}

// Equal vertex counts with and without the armour break show that the fracture adds nothing to the
// mesh while fire is drawn.
TEST_F(OverlayTest, FireHidesFractureAndAcidMovesTheNextMarkAside) {
    const std::vector<StatusEffectRuntime> both = {Effect(StatusEffectKind::Burn),
                                                   Effect(StatusEffectKind::ArmorBreak)};
    const std::vector<StatusEffectRuntime> fire = {Effect(StatusEffectKind::Burn)};
    BindCues(1, false, false, 1.0f, 0.0f, &both);
    // Copied as a number, since the next bind and rebuild work on the same mesh.
    const uint32_t withBoth = MeshOf(*cues).VertexCount();
    BindCues(1, false, false, 1.0f, 0.0f, &fire);
    EXPECT_EQ(MeshOf(*cues).VertexCount(), withBoth);

    const std::vector<StatusEffectRuntime> acidFire = {Effect(StatusEffectKind::Burn, 1.0f, "eclipse"),
                                                       Effect(StatusEffectKind::Burn)};
    BindCues(1, false, false, 1.0f, 0.0f, &acidFire);
    const auto& mesh = MeshOf(*cues);
    const Platform::Rect r = cues->Transform().GetRect();
    // Mark positions scale with the shorter side of the cue. With a side of 100 the acid glow
    // would be centred 41 right and 39.8 above the middle, and the fire glow 52.7 right and 14.4
    // above.
    const float b = std::min(r.width, r.height);
    const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    // The first glow is centred on the corner mark; the fire glow follows the acid mark beside it.
    EXPECT_NEAR(mesh.vertices[0].position.x, cx + 0.41f * b, 1e-3f);
    EXPECT_NEAR(mesh.vertices[0].position.y, cy + 0.398f * b, 1e-3f);
    // Found by position because the index of the fire glow depends on how many vertices the acid
    // mark uses before it.
    bool foundFire = false;
    for (const auto& v : mesh.vertices)
        if (std::fabs(v.position.x - (cx + 0.527f * b)) < 1e-3f && std::fabs(v.position.y - (cy + 0.144f * b)) < 1e-3f)
            foundFire = true;
    EXPECT_TRUE(foundFire);
}

TEST_F(OverlayTest, SnowCrestShowsThePaintedIceCrownGemWithoutAtlas) {
    BindCues(1, false, false, 1.0f, 0.0f, nullptr, false, 0.0f, true);
    Platform::Canvas::RawImage* crown = cues->Crown();
    ASSERT_NE(crown, nullptr);
    EXPECT_EQ(crown->GetNode().Name(), "IceCrown");
    EXPECT_EQ(crown->GetNode().Parent()->Name(), "IceCrownMount");
    EXPECT_FLOAT_EQ(crown->GetNode().Parent()->Transform().Rotation(), -19.0f);
    EXPECT_FALSE(crown->RaycastTarget());
    // No atlas ships here: the gem is the painted crown in the same cell, never a white square.
    EXPECT_NE(crown->Texture().id, 0u);
    EXPECT_FLOAT_EQ(crown->GetColor().a, 1.0f);
    // The texture coordinates count rows from the bottom, so x of 2/3 and y of 0 name the bottom
    // right cell of the 3 by 3 sheet.
    const Platform::Rect uv = crown->UvRect();
    EXPECT_FLOAT_EQ(uv.x, 2.0f / 3.0f);
    EXPECT_FLOAT_EQ(uv.y, 0.0f);
    const UI::IconCanvas* painted = UI::KitTextures::Painted(TwinArt::AtlasResource);
    ASSERT_NE(painted, nullptr);
    // Counts nearly opaque pixels in that same cell, the last third across and the rows from 0 up.
    // More than a fifth must be filled, for example over 720 of 3600 in a cell of 60 by 60, which
    // an empty cell would fail.
    int32_t opaque = 0;
    const int32_t cell = painted->Width() / 3;
    for (int32_t y = 0; y < cell; ++y)
        for (int32_t x = 2 * cell; x < 3 * cell; ++x) opaque += painted->At(x, y).a > 200 ? 1 : 0;
    EXPECT_GT(opaque, cell * cell / 5);
    // Without snow the mount is hidden and the crown under it is kept, so the pointer taken above
    // can still be used.
    BindCues(1, true, false, 1.0f);
    EXPECT_FALSE(crown->GetNode().Parent()->ActiveSelf());
}

// Cells are numbered along the rows from the top, while texture coordinates grow upwards, so the
// row has to be flipped. Cell 4 is column 1 of row 1, giving x = 1/3 and y = (2 - 1)/3; the top
// row gives y = 2/3.
TEST_F(OverlayTest, TwinArtCellsAreReadFromTheTopLeft) {
    Platform::Canvas::RawImage& gem = TwinArt::Gem(root, "Emote", 0, 0, 0, 1, 1);
    const Platform::Rect top = gem.UvRect();
    EXPECT_FLOAT_EQ(top.y, 2.0f / 3.0f);
    TwinArt::Set(gem, 4);
    const Platform::Rect mid = gem.UvRect();
    EXPECT_FLOAT_EQ(mid.x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(mid.y, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(mid.width, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(mid.height, 1.0f / 3.0f);
}

// The pop and the bob act on the node's transform, not on the mesh, so the drawn sigil can be
// reused from frame to frame.
TEST_F(OverlayTest, SlowSigilPopsWhenShownAndBobsWithoutRebuilding) {
    Ref<EnemySlowSigil> sigil;
    EnemySlowSigil::Bind(sigil, *monster, 20, true);
    ASSERT_NE(sigil.Get(), nullptr);
    EXPECT_EQ(sigil->GetNode().Name(), "EnemySlowSigil");
    EXPECT_FLOAT_EQ(sigil->Phase(), 3.0f * 2.39996f);
    // At age 0 the scale is the small starting size plus the bob: the phase is 7.2 radians, its
    // sine about 0.794, so the scale is about 0.7998.
    EXPECT_NEAR(sigil->Transform().LocalScale().x, 0.78f + 0.025f * std::sin(sigil->Phase()), 1e-5f);
    const auto& mesh = MeshOf(*sigil);
    const uint32_t vertices = mesh.VertexCount();
    const Platform::Rect r = sigil->Transform().GetRect();
    // Half the shorter side is the unit of the sigil's drawing; the first vertex is the centre of
    // a glow, raised by 0.235 of that unit.
    const float a = 0.5f * std::min(r.width, r.height);
    EXPECT_NEAR(mesh.vertices[0].position.x, r.x + r.width / 2, 1e-3f);
    EXPECT_NEAR(mesh.vertices[0].position.y, r.y + r.height / 2 + 0.235f * a, 1e-3f);
    // Two glows, two rings of 18 segments, eighteen arm strokes, then the chevron strokes and triangles.
    EXPECT_GE(vertices, 2u * 50u + 2u * 38u + 18u * 4u + 2u * (4u + 4u + 3u));
    const int64_t rebuilds = sigil->RebuildCount();
    // Thirty steps of 1/60 s make half a second, comfortably beyond the 0.4 s checked despite
    // rounding.
    for (int i = 0; i < 30; ++i) sigil->Advance(1.0f / 60.0f);
    EXPECT_GT(sigil->Age(), 0.4f);
    EXPECT_EQ(sigil->RebuildCount(), rebuilds);
    EnemySlowSigil::Bind(sigil, *monster, 20, true); // stays shown: the animation keeps running
    EXPECT_GT(sigil->Age(), 0.4f);
    EnemySlowSigil::Bind(sigil, *monster, 20, false);
    EXPECT_FALSE(sigil->GetNode().ActiveSelf());
    // Hiding and showing again restarts the age at 0, so the pop plays anew.
    EnemySlowSigil::Bind(sigil, *monster, 20, true);
    EXPECT_FLOAT_EQ(sigil->Age(), 0.0f);
}

// Two signs of a slow are accepted, a current speed above zero but below the base speed, or a
// timed slow effect. Either one counts only while the monster has health and has not reached the
// goal.
TEST_F(OverlayTest, SlowSigilShowsForSlowedLiveMonsters) {
    Core::Records::EnemySnapshot e;
    e.Hp = 10.0f;
    e.BaseMoveSpeed = 2.0f;
    e.CurrentMoveSpeed = 2.0f;
    EXPECT_FALSE(EnemySlowSigil::ShouldShow(e));
    e.CurrentMoveSpeed = 1.0f;
    EXPECT_TRUE(EnemySlowSigil::ShouldShow(e));
    e.CurrentMoveSpeed = 0.0f; // stopped, not slowed
    EXPECT_FALSE(EnemySlowSigil::ShouldShow(e));
    // The speed is still 0 here, so it is the timed effect alone that brings the sigil back.
    e.ActiveEffects = {Effect(StatusEffectKind::Slow)};
    EXPECT_TRUE(EnemySlowSigil::ShouldShow(e));
    e.ReachedGoal = true;
    EXPECT_FALSE(EnemySlowSigil::ShouldShow(e));
    e.ReachedGoal = false;
    e.Hp = 0.0f;
    EXPECT_FALSE(EnemySlowSigil::ShouldShow(e));
    // One slow has run out of time and the other has magnitude 1, which does not count as slowing,
    // unlike the default 0.5. A null list simply means no slow.
    std::vector<StatusEffectRuntime> spent = {Effect(StatusEffectKind::Slow, 0.0f),
                                              Effect(StatusEffectKind::Slow, 1.0f, "", 1, 1.0f)};
    EXPECT_FALSE(EnemySlowSigil::HasTimedSlow(&spent));
    EXPECT_FALSE(EnemySlowSigil::HasTimedSlow(nullptr));
}

// Feedback comes from comparing the new count with the last one bound. The first count of 3 is
// therefore no hit, the drop to 2 is a hit, and the drop from 1 to 0 is a break with its own
// longer story: the number hides, the halves part and the badge fades.
TEST_F(OverlayTest, ShieldBadgePopsOnHitsAndSplitsOnBreak) {
    Ref<EnemyHitShieldBadge> badge;
    EnemyHitShieldBadge::Bind(badge, *monster, 0);
    EXPECT_EQ(badge.Get(), nullptr);
    EnemyHitShieldBadge::Bind(badge, *monster, 3);
    ASSERT_NE(badge.Get(), nullptr);
    EXPECT_EQ(badge->GetNode().Name(), "ShieldCount");
    EXPECT_EQ(badge->Count()->GetText(), "3");
    EXPECT_FLOAT_EQ(badge->Feedback(), 0.0f);
    const auto& whole = MeshOf(*badge);
    // Two halves of three four-triangle fans and three gloss triangles.
    EXPECT_EQ(whole.VertexCount(), 90u);
    EXPECT_EQ(whole.TriangleCount(), 30u);
    const Platform::Rect r = badge->Transform().GetRect();
    const float rad = 0.49f * std::min(r.width, r.height);
    EXPECT_NEAR(whole.vertices[1].position.y, r.y + r.height / 2 + rad, 1e-3f); // the top of the left half

    EnemyHitShieldBadge::Bind(badge, *monster, 2);
    EXPECT_FLOAT_EQ(badge->Feedback(), EnemyHitShieldBadge::HitSeconds);
    // The pop is applied by the bind itself, before any time has passed, and has worn off 0.2 s
    // later while the badge stays for the two hits left.
    EXPECT_NEAR(badge->Transform().LocalScale().x, 1.15f, 1e-5f);
    badge->Advance(0.2f);
    EXPECT_NEAR(badge->Transform().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_TRUE(badge->GetNode().ActiveSelf());

    EnemyHitShieldBadge::Bind(badge, *monster, 1);
    EnemyHitShieldBadge::Bind(badge, *monster, 0);
    EXPECT_FLOAT_EQ(badge->Feedback(), EnemyHitShieldBadge::BreakSeconds);
    EXPECT_FALSE(badge->Count()->GetNode().ActiveSelf());
    const auto& broken = MeshOf(*badge);
    // Broken, the left half's fan point sits right of its shifted centre.
    EXPECT_NEAR(broken.vertices[0].position.x, r.x + r.width / 2 - 0.17f * rad + 0.12f * rad, 1e-3f);
    badge->Advance(0.17f);
    EXPECT_NEAR(badge->Transform().LocalScale().x, 1.12f, 1e-4f);
    // The fade is already under way at 0.17 s: the alpha is about 0.909.
    EXPECT_NEAR(badge->RendererAlpha(), 0.17f / 0.187f, 1e-4f);
    badge->Advance(0.2f);
    // With 0.37 s gone the break is over. The node is switched off but the badge object remains,
    // ready for another bind.
    EXPECT_FALSE(badge->GetNode().ActiveSelf());
    EXPECT_EQ(badge->Remaining(), 0);
}

} // namespace
} // namespace Pelloran::Screens::Battle
