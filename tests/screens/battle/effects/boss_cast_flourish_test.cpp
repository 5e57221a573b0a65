// The short marks of a versus boss's cast: how each is built, posed over its run and gone at the end.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "screens/battle/effects/boss_cast_flourish.h"
#include "tests/screens/battle/effects/effects_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Motion = BossCastFlourish::Motion;

constexpr float Pi = std::numbers::pi_v<float>;

// Smoothstep, kept here so that expected poses are worked out apart from the effect. The clamp
// matters to callers that pass a shifted time: before 0.55 the fade's argument is negative and
// must give 0. Smooth(0.3) is 0.27 - 0.054 = 0.216.
float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return 3 * x * x - 2 * x * x * x;
}

// Gives the flourishes a 400 x 600 parent of their own, so child counts there concern nothing but
// them.
class BossCastFlourishTest : public Testing::BoardCellTest {
protected:
    BossCastFlourishTest() {
        effects = &root.CreateChild("Effects");
        effects->Transform().Place({0, 0}, {0, 0}, {0, 0}, {400, 600});
    }
    Node* effects = nullptr;
    SpriteRef sprite = MakeSprite("BossArt", {});
};

TEST_F(BossCastFlourishTest, EachKindIsBuiltWithItsNameSizeRunAndColours) {
    struct Case {
        const char* name;
        Motion motion;
        float size, duration;
        Color arc;
    };
    // The two seals differ only in the last argument, and the table expects only their arc colour
    // to differ; name, size and run are shared.
    BossCastFlourish* seal = BossCastFlourish::Seal(effects, {10, 20}, sprite, 2);
    BossCastFlourish* devour = BossCastFlourish::Seal(effects, {10, 20}, sprite, 1);
    BossCastFlourish* absorb = BossCastFlourish::Absorb(effects, {-30, 0}, {10, 20}, sprite);
    BossCastFlourish* weave = BossCastFlourish::Reweave(effects, {10, 20}, 64.0f, sprite);
    // Seal and absorb have fixed sizes of 80 and 52, while the weave takes the 64 passed to it.
    const std::pair<BossCastFlourish*, Case> cases[] = {
        {seal, {"BossSeal", Motion::Seal, 80, 0.55f, {1, 0.72f, 0.25f, 1}}},
        {devour, {"BossSeal", Motion::Seal, 80, 0.55f, {0.56f, 0.28f, 0.94f, 1}}},
        {absorb, {"BossAbsorb", Motion::Absorb, 52, 0.48f, {0.6f, 0.36f, 1, 1}}},
        {weave, {"BossWeave", Motion::Weave, 64, 0.62f, {0.82f, 0.36f, 0.94f, 1}}},
    };
    for (const auto& [flourish, c] : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(flourish, nullptr);
        Node& node = flourish->GetNode();
        EXPECT_EQ(node.Name(), c.name);
        EXPECT_EQ(node.Parent(), effects);
        // Both anchors at the parent's centre make the anchored position an offset from that
        // centre and keep the size independent of the parent's.
        EXPECT_EQ(node.Transform().AnchorMin(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(node.Transform().AnchorMax(), Vector2(0.5f, 0.5f));
        EXPECT_EQ(node.Transform().SizeDelta(), Vector2(c.size, c.size));
        EXPECT_EQ(flourish->GetMotion(), c.motion);
        EXPECT_FLOAT_EQ(flourish->Duration(), c.duration);
        ASSERT_NE(flourish->Opacity(), nullptr);
        // The marks lie over the board, so neither the group nor its images may take pointer
        // input.
        EXPECT_FALSE(flourish->Opacity()->BlocksRaycasts());
        EXPECT_FALSE(flourish->Opacity()->Interactable());
        // Three full-size decorative layers, in this order.
        ASSERT_EQ(node.ChildCount(), 3u);
        // Child order is draw order, so the arcs must follow the portrait to appear above it.
        const char* layers[] = {"Portrait", "OuterArc", "InnerArc"};
        for (size_t i = 0; i < 3; ++i) {
            Node& layer = node.Child(i);
            EXPECT_EQ(layer.Name(), layers[i]);
            EXPECT_EQ(layer.Transform().AnchorMin(), Vector2(0, 0));
            EXPECT_EQ(layer.Transform().AnchorMax(), Vector2(1, 1));
            Image* image = layer.GetComponent<Image>();
            ASSERT_NE(image, nullptr);
            EXPECT_TRUE(image->PreserveAspect());
            EXPECT_FALSE(image->RaycastTarget());
        }
        EXPECT_EQ(flourish->Art()->GetSprite(), sprite);
        EXPECT_TRUE(flourish->Art()->Enabled());
        EXPECT_EQ(flourish->Art()->GetColor(), Color::White());
        EXPECT_EQ(flourish->FirstArc()->GetColor(), c.arc);
        // The inner arc is the outer colour moved 57% of the way to white. For the first seal,
        // green goes from 0.72 to 0.72 + 0.28 x 0.57 = 0.8796, and alpha stays 1.
        const Color inner = flourish->SecondArc()->GetColor();
        EXPECT_NEAR(inner.r, c.arc.r + (1 - c.arc.r) * 0.57f, 1e-6f);
        EXPECT_NEAR(inner.g, c.arc.g + (1 - c.arc.g) * 0.57f, 1e-6f);
        EXPECT_NEAR(inner.b, c.arc.b + (1 - c.arc.b) * 0.57f, 1e-6f);
        EXPECT_NEAR(inner.a, 1.0f, 1e-6f);
    }
    // An absorb begins at its from point, not at the target it flies to.
    EXPECT_EQ(absorb->GetNode().Transform().AnchoredPosition(), Vector2(-30, 0));
    EXPECT_EQ(BossCastFlourish::Seal(nullptr, {}, sprite, 1), nullptr);
    EXPECT_EQ(BossCastFlourish::Absorb(nullptr, {}, {}, sprite), nullptr);
    EXPECT_EQ(BossCastFlourish::Reweave(nullptr, {}, 10, sprite), nullptr);
}

TEST_F(BossCastFlourishTest, ArcsFadeAndTurnTheSameForEveryKind) {
    BossCastFlourish& seal = *BossCastFlourish::Seal(effects, {}, sprite, 3);
    BossCastFlourish& weave = *BossCastFlourish::Reweave(effects, {}, 50, sprite);
    for (float t : {0.0f, 0.3f, 0.55f, 0.8f, 1.0f}) {
        SCOPED_TRACE(t);
        // Pose sets everything from the normalised time alone, so the poses can be checked without
        // stepping the engine.
        seal.Pose(t);
        weave.Pose(t);
        // e runs eased from 0 to 1 and drives turns and the fade-like squeeze; b is a bump that is
        // 0 at both ends and 1 at the middle, so scales built on it return to where they began.
        const float e = Smooth(t), b = std::sin(Pi * t);
        // Fully opaque until 0.55, then eased out over the remaining 0.45. At t = 0.8 the fade is
        // Smooth(0.556) = 0.583, which leaves an alpha of about 0.417.
        EXPECT_NEAR(seal.Opacity()->Alpha(), 1 - Smooth((t - 0.55f) / 0.45f), 1e-5f);
        EXPECT_NEAR(seal.FirstArc()->Transform().Rotation(), 155 * e, 1e-3f);
        // The inner arc starts at 150 degrees and turns against the outer one by the same amount,
        // 155 degrees for a seal and 265 for a weave.
        EXPECT_NEAR(seal.SecondArc()->Transform().Rotation(), 150 - 155 * e, 1e-3f);
        EXPECT_NEAR(weave.FirstArc()->Transform().Rotation(), 265 * e, 1e-3f);
        EXPECT_NEAR(weave.SecondArc()->Transform().Rotation(), 150 - 265 * e, 1e-3f);
        EXPECT_NEAR(seal.FirstArc()->Transform().LocalScale().x, 0.72f + 0.64f * b, 1e-5f);
        EXPECT_NEAR(seal.SecondArc()->Transform().LocalScale().y, 0.52f + 0.48f * b, 1e-5f);
        // The seal's portrait breathes; the weave's is squeezed away and turned.
        EXPECT_NEAR(seal.Art()->Transform().LocalScale().x, 0.8f + 0.36f * b, 1e-5f);
        // The floor of 0.02 keeps the width from going negative, which would mirror the portrait.
        // At t = 0.8, e is 0.896 and the raw value would be -0.43.
        EXPECT_NEAR(weave.Art()->Transform().LocalScale().x, std::max(1 - 1.6f * e, 0.02f), 1e-5f);
        EXPECT_NEAR(weave.Art()->Transform().LocalScale().y, 1 - 0.3f * e, 1e-5f);
        EXPECT_NEAR(weave.Art()->Transform().Rotation(), 45 * e, 1e-3f);
    }
}

TEST_F(BossCastFlourishTest, AbsorbBowsToTheLeftOfItsFlightAndShrinks) {
    struct Case {
        Vector2 from, to;
    };
    // One flight below the bow's cap, one above it and one of no length. At t = 0.5 the first is
    // at (25, 22), the second at (250, 52) because 0.22 x 1000 is cut to 52, and the third stays
    // at its start.
    const Case cases[] = {{{0, 0}, {100, 0}}, {{0, 0}, {1000, 0}}, {{20, 30}, {20, 30}}};
    for (const Case& c : cases) {
        BossCastFlourish& flourish = *BossCastFlourish::Absorb(effects, c.from, c.to, sprite);
        for (float t : {0.25f, 0.5f, 0.9f}) {
            SCOPED_TRACE(testing::Message() << c.to.x << " at " << t);
            flourish.Pose(t);
            const Vector2 d = c.to - c.from;
            const float length = d.Magnitude();
            // Bowed by 0.22 of the flight, never more than the flourish's own size; no flight, no bow.
            const float bow = std::sin(Pi * t) * std::min(0.22f * length, 52.0f);
            // The flight's direction turned a quarter counterclockwise. The zero-length case is
            // split off because dividing by the length would give no usable normal.
            const Vector2 n = length > 0 ? Vector2{-d.y / length, d.x / length} : Vector2{};
            const Vector2 at = flourish.GetNode().Transform().AnchoredPosition();
            // Travel follows t squared, so the mark starts slowly and speeds up towards its
            // target; the same square shrinks it to 0.06 of its size at the end.
            EXPECT_NEAR(at.x, c.from.x + d.x * t * t + n.x * bow, 1e-3f);
            EXPECT_NEAR(at.y, c.from.y + d.y * t * t + n.y * bow, 1e-3f);
            EXPECT_NEAR(flourish.GetNode().Transform().LocalScale().x, 1 - 0.94f * t * t, 1e-5f);
        }
    }
}

TEST_F(BossCastFlourishTest, RunsOnUnscaledTimeAndDestroysItself) {
    // With game time frozen, any ageing below must come from unscaled time.
    engine.SetTimeScale(0.0f);
    BossCastFlourish* flourish = BossCastFlourish::Seal(effects, {}, nullptr, 2);
    // The weak reference turns false when the node is destroyed. The raw flourish pointer must not
    // be used after the run has ended.
    Ref<Node> node = &flourish->GetNode();
    // Without a boss picture the portrait is off but the arcs still turn.
    EXPECT_FALSE(flourish->Art()->Enabled());
    Run(0.25f);
    ASSERT_TRUE(node);
    EXPECT_NEAR(flourish->Age(), 0.25f, 1e-4f);
    // Smooth(0.25 / 0.55) is about 0.432, so the arc has turned roughly 67 degrees. The tolerance
    // is wider because the age is summed from many frames.
    EXPECT_NEAR(flourish->FirstArc()->Transform().Rotation(), 155 * Smooth(0.25f / 0.55f), 0.05f);
    // Brings the total to 0.6 s, past the seal's 0.55 s run.
    Run(0.35f);
    EXPECT_FALSE(node);
    EXPECT_EQ(effects->ChildCount(), 0u);
}

} // namespace
} // namespace Pelloran::Screens::Battle
