// Fire swords: the ignition flash and its cap, the confirmed-hit burst and sword, how a sword falls,
// lands, rides its target and dissolves, and the oldest sword giving way at the cap.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "tests/visuals/effects/fire_effects_fixture.h"
#include "visuals/effects/fire_swords.h"
#include "visuals/effects/path_inferno_assets.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Color;
using Platform::Vector2;
using Testing::ExpectColor;
using Testing::ExpectNear;

// Casts and Swords look their component up on each call instead of keeping it, so they follow
// whatever layer points to at that moment, including after a case has called FreshLayer.
class FireSwordsTest : public Testing::FireEffectsTest {
protected:
    SwordCasts& Casts() { return SwordCasts::Of(*layer); }
    ImpactSwords& Swords() { return ImpactSwords::Of(*layer); }
    // The point is captured by value, so this resolver describes a target that stays still and
    // never disappears. Tests that need a moving or vanishing target write their own lambda with
    // captures by reference.
    static CombatParticleSystem::TargetResolver At(Vector2 p) {
        return [p]() -> std::optional<Vector2> { return p; };
    }
};

TEST_F(FireSwordsTest, AnIgnitionFlashesARingAndSixShardsAndFadesOutOverItsLife) {
    Casts().PlayRuzezireIgnition({40, -20});
    ASSERT_EQ(Casts().CreatedSwordCastCount(), 1);
    // Held by reference so that each Advance below shows through the same view. The view is
    // switched off at the end of its life, not destroyed, which is why it can still be read then.
    const SwordCasts::SwordCastView& cast = Casts().Views()[0];
    EXPECT_EQ(cast.Root->Name(), "RuzezireIgnition_00");
    EXPECT_EQ(cast.Core->GetNode().Name(), "IgnitionCore");
    EXPECT_EQ(cast.Core->Transform().Rotation(), 180.0f);
    EXPECT_EQ(cast.Core->GetSprite(), RuzezireVfxAssets::GetRuzezireImpactSwordSprite());
    EXPECT_GE(cast.Phase, -0.8f);
    EXPECT_LE(cast.Phase, 0.8f);
    ExpectNear(cast.Root->Transform().AnchoredPosition(), {40, -20}, 0, "at the caster");
    // Nothing has advanced yet: the fade-in is age / 0.1, which is 0 at age 0, so the flash starts
    // invisible and appears with the first step.
    EXPECT_EQ(cast.Group->Alpha(), 0.0f);

    ASSERT_EQ(layer->LiveRings(), 1);
    EXPECT_EQ(layer->Ring(0).StartSize, 14.0f);
    EXPECT_EQ(layer->Ring(0).EndSize, 82.0f);
    EXPECT_EQ(layer->Ring(0).Duration, 0.42f);
    ExpectColor(layer->Ring(0).Color, {1, 0.82f, 0.42f, 0.35f}, "ring");
    const auto shards = ParticlesFrom(0);
    ASSERT_EQ(shards.size(), 6u);
    for (size_t k = 0; k < shards.size(); ++k) {
        // Every third shard is bright, so of the six shards numbers 0 and 3 are pale and the other
        // four are orange.
        const bool bright = k == 0 || k == 3;
        ExpectColor(shards[k].Color, bright ? Color{1, 0.96f, 0.78f, 0.82f} : Color{1, 0.66f, 0.25f, 0.66f}, "shard");
        EXPECT_TRUE(Shows(shards[k], ProjectileShape::Shard));
        const float distance = (shards[k].Origin - Vector2{40, -20}).Magnitude();
        EXPECT_GE(distance, 4.0f - 1e-4f);
        EXPECT_LE(distance, 20.0f + 1e-4f);
        // Outward at 45..108 plus 22 upward.
        const float speed = (shards[k].Velocity - Vector2{0, 22}).Magnitude();
        EXPECT_GE(speed, 45.0f - 1e-3f);
        EXPECT_LE(speed, 108.0f + 1e-3f);
    }

    // Ages are in seconds over a life of 0.65. At 0.0325 s a = 0.05, so alpha is 0.94 x 0.5 =
    // 0.47. At 0.325 s a = 0.5 and both ramps exceed 1, so alpha is held at 0.94. At 0.5525 s a =
    // 0.85 and the fade-out gives 0.15 / 0.3 = 0.5.
    struct Moment {
        float seconds;
        float alpha;
        float edge;
    };
    // 0.94 x min(a / 0.1, (1 - a) / 0.3); the shockwave grows from 0.56 to 1.6.
    const Moment moments[] = {
        {0.0325f, 0.47f, 0.56f + 1.04f * (1.0f - std::pow(0.95f, 2.4f))},
        {0.325f, 0.94f, 0.56f + 1.04f * (1.0f - std::pow(0.5f, 2.4f))},
        {0.5525f, 0.94f * 0.5f, 0.56f + 1.04f * (1.0f - std::pow(0.15f, 2.4f))},
    };
    // The table holds ages since the ignition while Advance takes a step, so now remembers the age
    // reached and only the difference is played.
    float now = 0.0f;
    for (const Moment& m : moments) {
        layer->Advance(m.seconds - now);
        now = m.seconds;
        EXPECT_NEAR(cast.Group->Alpha(), m.alpha, 1e-4f) << m.seconds;
        EXPECT_NEAR(cast.Edge->Transform().LocalScale().x, m.edge, 1e-4f) << m.seconds;
        EXPECT_NEAR(cast.Edge->RendererAlpha(), 1.0f - m.seconds / 0.65f, 1e-4f) << m.seconds;
    }
    // The two steps bracket the end of the life: the first stops a millisecond before 0.65 s and
    // the second crosses it by a millisecond.
    layer->Advance(0.65f - now - 0.001f);
    EXPECT_TRUE(cast.Active);
    layer->Advance(0.002f);
    EXPECT_FALSE(cast.Active);
    EXPECT_FALSE(cast.Root->ActiveSelf());
    EXPECT_EQ(Casts().ActiveSwordCastCount(), 0);
}

TEST_F(FireSwordsTest, TheNineteenthConcurrentIgnitionIsDroppedWhole) {
    // No time passes between these casts, so none can finish and free its view before the cap is
    // reached. Both kinds of cast draw on the same cap, since an ignition is refused after
    // eighteen sword casts.
    for (int32_t i = 0; i < CombatParticleSystem::MaxSwordCasts; ++i) Casts().PlayRuzezireSwordCast({0, 0});
    EXPECT_EQ(Casts().ActiveSwordCastCount(), 18);
    // Noted before the refused call, because a drop has to happen before the ring and shards are
    // started. A flash without its core would otherwise be left on screen.
    const int32_t rings = layer->LiveRings();
    const int32_t particles = layer->LiveParticles();
    Casts().PlayRuzezireIgnition({10, 10});
    EXPECT_EQ(Casts().CreatedSwordCastCount(), 18);
    EXPECT_EQ(layer->LiveRings(), rings);
    EXPECT_EQ(layer->LiveParticles(), particles);
    // Once they have played, the same views light again.
    Run(0.7f);
    // 0.7 s outlasts the 0.65 s life, so all views are idle by now. The created count staying at
    // 18 shows that one of them is reused.
    Casts().PlayRuzezireIgnition({10, 10});
    EXPECT_EQ(Casts().ActiveSwordCastCount(), 1);
    EXPECT_EQ(Casts().CreatedSwordCastCount(), 18);
}

TEST_F(FireSwordsTest, AConfirmedHitBurstsWhereverItIsKnownAndAddsASwordOnlyOverALiveTarget) {
    // liveAnswer matters only when resolver is true. The burst point comes from the live answer
    // first and from the confirmed point second, and with neither the call returns false and draws
    // nothing.
    struct Case {
        const char* name;
        bool resolver;
        bool liveAnswer;
        std::optional<Vector2> confirmed;
        bool audible;
        bool result;
        int32_t particles;
        int32_t swords;
        Vector2 burstAt;
    };
    const Case cases[] = {
        {"live target", true, true, Vector2{5, 5}, true, true, 8, 1, {100, 50}},
        {"gone, confirmed point", true, false, Vector2{5, 5}, true, true, 8, 0, {5, 5}},
        {"no resolver, confirmed point", false, false, Vector2{-7, 3}, false, true, 8, 0, {-7, 3}},
        {"neither", true, false, std::nullopt, true, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        // Each case starts on a new layer, so the particle and sword counts below are absolute and
        // owe nothing to the case before.
        FreshLayer();
        sound->Plays.clear();
        audioClock.Frame(1.0f); // past the cue's cooldown
        // Left empty for the case without a resolver, which must behave like a resolver that
        // answers with nothing.
        CombatParticleSystem::TargetResolver resolver;
        if (c.resolver)
            resolver = c.liveAnswer ? At({100, 50})
                                    : CombatParticleSystem::TargetResolver([] { return std::optional<Vector2>(); });
        EXPECT_EQ(Swords().PlayConfirmedSword(resolver, false, std::nullopt, c.confirmed, c.audible), c.result)
            << c.name;
        EXPECT_EQ(layer->LiveParticles(), c.particles) << c.name;
        EXPECT_EQ(Swords().ActiveImpactSwordCount(), c.swords) << c.name;
        // Being inaudible does not make a hit fail: the third case returns true and bursts, yet
        // plays no cue.
        EXPECT_EQ(Plays("RuzezireImpact"), c.result && c.audible ? 1 : 0) << c.name;
        for (const auto& p : ParticlesFrom(0)) EXPECT_LE((p.Origin - c.burstAt).Magnitude(), 7.0f + 1e-4f) << c.name;
    }
}

TEST_F(FireSwordsTest, ACriticalHitWithoutColourBurstsThirteenGoldShardsAndStarsAndKeepsItsSwordLonger) {
    EXPECT_TRUE(Swords().PlayRuzezireImpactTracked(At({0, 0}), true, std::nullopt));
    const auto burst = ParticlesFrom(0);
    ASSERT_EQ(burst.size(), 13u);
    float fastest = 0.0f;
    for (size_t i = 0; i < burst.size(); ++i) {
        // Colour goes by threes and shape by fours, independently. Shards 0, 3, 6, 9 and 12 are
        // white, pieces 0, 4, 8 and 12 are stars, so only 0 and 12 are white stars.
        ExpectColor(burst[i].Color, i % 3 == 0 ? Color{1, 1, 1, 1} : Color{1, 0.82f, 0.25f, 1}, "burst colour");
        EXPECT_TRUE(Shows(burst[i], i % 4 == 0 ? ProjectileShape::Star : ProjectileShape::Shard)) << i;
        EXPECT_GE(burst[i].StartSize, 4.0f * 1.15f - 1e-4f);
        EXPECT_LE(burst[i].StartSize, 11.0f * 1.15f + 1e-4f);
        fastest = std::max(fastest, burst[i].Velocity.Magnitude());
    }
    EXPECT_LE(fastest, 178.0f * 1.15f + 1e-3f);
    // This depends on the seeded draws: one of thirteen shards must beat 142 x 1.15 = 163.3.
    // Changing the number or order of random draws can fail it even while the range check above
    // still holds.
    EXPECT_GT(fastest, 142.0f * 1.15f) << "with this seed one shard flies faster than a plain hit can";
    // Read before any Advance, so the scale and size below are those of the spawn itself, not of
    // the fall.
    const ImpactSwords::ImpactSwordView& sword = Swords().Views()[0];
    EXPECT_EQ(sword.Duration, 0.84f);
    EXPECT_NEAR(sword.Root->Transform().LocalScale().x, 1.1f, 1e-6f);
    EXPECT_EQ(sword.Root->Name(), "RuzezireImpactSword_00");
    ExpectNear(sword.Root->Transform().SizeDelta(), {65.55f, 128.8f}, 1e-3f, "sword size");
    ExpectNear(sword.Root->Transform().Pivot(), {0.5f, 0.1f}, 0, "sword pivot");
    EXPECT_EQ(Plays("RuzezireImpact"), 1);

    // A given colour replaces only the colour. Size and ImpactCount still follow the critical
    // flag: 19 and 16 for a plain hit, 24 and 24 for a critical one, tinted or not.
    const auto plain = ImpactSwords::ImpactProfile(false, std::nullopt);
    ExpectColor(plain.Color(), {1, 0.2f, 0.025f, 1}, "plain colour");
    EXPECT_EQ(plain.Size(), 19.0f);
    EXPECT_EQ(plain.ImpactCount(), 16);
    const auto tinted = ImpactSwords::ImpactProfile(true, Color{0.2f, 0.4f, 1, 1});
    ExpectColor(tinted.Color(), {0.2f, 0.4f, 1, 1}, "impact colour wins");
    EXPECT_EQ(tinted.Size(), 24.0f);
    EXPECT_EQ(tinted.ImpactCount(), 24);
}

TEST_F(FireSwordsTest, ASwordDropsOntoItsTargetInATenthOfASecondRidesItAndDissolvesAtTheEnd) {
    Vector2 target{30, -40};
    // The lambda captures target by reference, so assigning to target later moves what the sword
    // rides. The variable has to stay in scope for as long as the layer is advanced.
    Swords().SpawnImpactSword([&target]() -> std::optional<Vector2> { return target; }, target, false);
    const ImpactSwords::ImpactSwordView& sword = Swords().Views()[0];
    EXPECT_EQ(sword.Duration, 0.66f);
    ExpectNear(sword.Root->Transform().AnchoredPosition(), target + Vector2{0, 58}, 1e-4f, "spawned above");
    EXPECT_NEAR(sword.Root->Transform().Rotation(), sword.Phase * 2.5f, 1e-5f);

    // Halfway through the fall: f = 0.5^3, so 60 - 53 x 0.875 above the target, scale 1.22 - 0.3 x 0.875.
    layer->Advance(0.05f);
    // At 0.05 s of the 0.1 s fall the remainder is (1 - 0.5)^3 = 0.125, so 0.875 of the drop is
    // done: 60 - 46.375 = 13.625 above the target. At the end of the fall the height is 60 - 53 =
    // 7.
    ExpectNear(sword.Root->Transform().AnchoredPosition(), target + Vector2{0, 60.0f - 53.0f * 0.875f}, 1e-3f,
               "falling");
    EXPECT_NEAR(sword.Root->Transform().LocalScale().x, (1.22f - 0.3f * 0.875f) * 0.94f, 1e-5f);
    // 0.05 s is 0.076 of the 0.66 s life, already past the 0.045 at which the fade-in is complete.
    EXPECT_NEAR(sword.Group->Alpha(), 1.0f, 1e-6f) << "in after 0.045 of the life";
    EXPECT_NEAR(sword.Root->Transform().Rotation(), sword.Phase * 17.0f, 1e-4f) << "no wobble while falling";

    // Landed: 7 above the target, wobbling, and it follows the target.
    layer->Advance(0.15f);
    // The target moves after landing, at an age of 0.2 s, and one more step is needed for the
    // sword to ask the resolver again.
    target = {60, -10};
    layer->Advance(0.05f);
    const float t = 0.25f;
    ExpectNear(sword.Root->Transform().AnchoredPosition(), target + Vector2{0, 7}, 1e-3f, "riding");
    // The wobble dies out linearly and reaches zero at 0.46 s. At 0.25 s its amplitude is (1 -
    // 0.543) x 2.2, about 1.0.
    const float wobble = std::sin(58.0f * t) * (1.0f - t / 0.46f) * 2.2f;
    EXPECT_NEAR(sword.Root->Transform().Rotation(), sword.Phase * 17.0f + wobble, 1e-3f);
    EXPECT_NEAR(sword.Root->Transform().LocalScale().x, (1.0f + 0.018f * std::sin(18.0f * t)) * 0.94f, 1e-5f);
    // Fading over the last 42 % of its life.
    layer->Advance(0.2f);
    // At 0.45 s the remaining share of the life is 0.318, and divided by 0.42 this gives an alpha
    // of about 0.76.
    EXPECT_NEAR(sword.Group->Alpha(), (1.0f - 0.45f / 0.66f) / 0.42f, 1e-4f);

    // The sparks are told from earlier particles by their pool index, so the pool size has to be
    // noted before the sword dissolves.
    const int32_t before = layer->ParticlePoolSize();
    layer->Advance(0.2f);
    EXPECT_TRUE(sword.Active) << "0.65 s of its 0.66";
    layer->Advance(0.02f);
    EXPECT_FALSE(sword.Active);
    EXPECT_FALSE(sword.Root->ActiveSelf());
    const auto sparks = ParticlesFrom(before);
    ASSERT_EQ(sparks.size(), 6u);
    for (size_t k = 0; k < sparks.size(); ++k) {
        // The test for threes comes before the one for odd numbers, so spark 3 is a pale star and
        // not red. The order is pale, red, orange, pale, orange, red.
        const Color expected = k % 3 == 0   ? Color{1, 0.98f, 0.64f, 0.92f}
                               : k % 2 == 1 ? Color{0.84f, 0.08f, 0.015f, 0.82f}
                                            : Color{1, 0.48f, 0.035f, 0.88f};
        ExpectColor(sparks[k].Color, expected, "dissolve colour");
        EXPECT_TRUE(Shows(sparks[k], k % 3 == 0 ? ProjectileShape::Star : ProjectileShape::Shard));
        EXPECT_LE((sparks[k].Origin - (target + Vector2{0, 12})).Magnitude(), 10.0f + 1e-4f);
    }
}

TEST_F(FireSwordsTest, ASwordWhoseTargetVanishesDissolvesAtTheLastKnownPointOnTheNextFrame) {
    bool alive = true;
    const Vector2 target{-50, 20};
    Swords().SpawnImpactSword(
        [&]() -> std::optional<Vector2> {
            if (alive) return target;
            return std::nullopt;
        },
        target, true);
    // This step lets the sword read its target once while it is alive. The sparks are expected
    // around that point after the resolver has stopped answering.
    layer->Advance(0.1f);
    alive = false;
    const int32_t before = layer->ParticlePoolSize();
    layer->Advance(1.0f / 60.0f);
    EXPECT_EQ(Swords().ActiveImpactSwordCount(), 0);
    const auto sparks = ParticlesFrom(before);
    ASSERT_EQ(sparks.size(), 9u) << "a critical sword dissolves into nine";
    for (const auto& p : sparks) EXPECT_LE((p.Origin - (target + Vector2{0, 12})).Magnitude(), 10.0f + 1e-4f);
    // A sword without a resolver is the same as a gone target.
    Swords().SpawnImpactSword(nullptr, target, false);
    layer->Advance(1.0f / 60.0f);
    EXPECT_EQ(Swords().ActiveImpactSwordCount(), 0);
}

TEST_F(FireSwordsTest, TheTwentyFifthSwordTakesTheOldestsPlaceWithoutItsSparks) {
    for (int32_t i = 0; i < CombatParticleSystem::MaxImpactSwords; ++i) {
        Swords().SpawnImpactSword(At({static_cast<float>(i), 0}), {static_cast<float>(i), 0}, false);
        // The steps give every sword a different age, so the oldest is unambiguous. All of them
        // together take 0.24 s, well under the 0.66 s life, so none has ended when the cap is
        // tested.
        layer->Advance(0.01f);
    }
    EXPECT_EQ(Swords().ActiveImpactSwordCount(), 24);
    const int32_t particles = layer->LiveParticles();
    // Critical, unlike the twenty-four before it, so that the flag read below can only come from
    // this spawn.
    Swords().SpawnImpactSword(At({500, 0}), {500, 0}, true);
    EXPECT_EQ(Swords().CreatedImpactSwordCount(), 24);
    EXPECT_EQ(Swords().ActiveImpactSwordCount(), 24);
    EXPECT_EQ(layer->LiveParticles(), particles) << "no dissolve";
    // The first sword, the oldest, is the one reused.
    const ImpactSwords::ImpactSwordView& reused = Swords().Views()[0];
    ExpectNear(reused.LastTarget, {500, 0}, 0, "reused");
    EXPECT_TRUE(reused.Critical);
    // The evicted sword was 0.24 s old. Unless its age were reset, the new one would start already
    // landed and end early.
    EXPECT_EQ(reused.Elapsed, 0.0f);
}

TEST(FireSwordColours, WithAlphaReplacesTheAlphaClampedIntoRange) {
    struct Case {
        float alpha;
        float expected;
    };
    // One alpha above the range, one below it and one inside it. Red, green and blue must come
    // through unchanged in all three.
    for (const Case c : {Case{1.7f, 1.0f}, Case{-2.0f, 0.0f}, Case{0.25f, 0.25f}}) {
        const Color out = ImpactSwords::WithAlpha({1, 0, 0, 1}, c.alpha);
        ExpectColor(out, {1, 0, 0, c.expected}, "with alpha");
    }
}

} // namespace
} // namespace Pelloran::Visuals
