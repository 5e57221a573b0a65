// Burn overlays: fixed burns with their own keys, tracked burns refreshed by key, targets that vanish,
// the pool's cap, the flicker and the fades.
#include <gtest/gtest.h>

#include <optional>

#include "tests/visuals/effects/fire_effects_fixture.h"
#include "visuals/effects/burn_overlays.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Color;
using Platform::Vector2;
using Testing::ExpectColor;
using Testing::ExpectNear;

class BurnOverlaysTest : public Testing::FireEffectsTest {
protected:
    BurnOverlays& Burns() { return BurnOverlays::Of(*layer); }
    // Captures the point by value, so the resolver stays usable after the caller's variable is
    // gone. It never returns an empty target, so burns made with it end only by time.
    static CombatParticleSystem::TargetResolver At(Vector2 p) {
        return [p]() -> std::optional<Vector2> { return p; };
    }
};

TEST_F(BurnOverlaysTest, FixedBurnsTakeFreshNegativeKeysAndFlickerApart) {
    Burns().PlayRuzezireBurningTarget({10, 10}, false);
    Burns().PlayRuzezireBurningTarget({10, 10}, false);
    Burns().PlayRuzezireBurningTarget({10, 10}, true);
    ASSERT_EQ(Burns().ActiveBurnOverlayCount(), 3);
    // Fixed burns count down from -1 while tracked burns need a positive key, so the two kinds
    // cannot collide.
    EXPECT_EQ(Burns().Views()[0].TargetKey, -1);
    EXPECT_EQ(Burns().Views()[1].TargetKey, -2);
    EXPECT_EQ(Burns().Views()[2].TargetKey, -3);
    EXPECT_EQ(Burns().NextTransientBurnKey(), -4);
    EXPECT_FALSE(Burns().Views()[0].Tracked);
    EXPECT_EQ(Burns().Views()[0].Remaining, 0.58f);
    EXPECT_EQ(Burns().Views()[2].Remaining, 0.82f);
    // These are the starting scales, read before the first Advance; from then on the scale follows
    // the flicker and flare formula checked at the end of this test.
    EXPECT_NEAR(Burns().Views()[2].Root->Transform().LocalScale().x, 1.12f, 1e-6f);
    EXPECT_NEAR(Burns().Views()[0].Root->Transform().LocalScale().x, 0.96f, 1e-6f);
    // Four sparks for each plain burn, eleven for the burst.
    EXPECT_EQ(layer->LiveParticles(), 4 + 4 + 11);

    layer->Advance(0.05f);
    const auto& a = Burns().Views()[0];
    const auto& b = Burns().Views()[1];
    EXPECT_NE(a.BackFlame->Transform().Rotation(), b.BackFlame->Transform().Rotation());
    // The key shifts the phase, which is why two burns started together at one point still sway
    // apart. For key -1 after 0.05 s this is sin(0.9 - 0.37), about 0.506, so the back flame turns
    // to about 93.03 degrees.
    const float m = std::sin(18.0f * 0.05f + 0.37f * -1.0f);
    EXPECT_NEAR(a.BackFlame->Transform().Rotation(), 90.0f + 6.0f * m, 1e-4f);
    // The sign is reversed, so this flame turns against the back flame: about 104.97 degrees here.
    EXPECT_NEAR(a.RightFlame->Transform().Rotation(), 108.0f - 6.0f * m, 1e-4f);
    // Fading in over 0.08 s, at 0.68 + 0.26 of the flare (0.14 - 0.05 of 0.28 left).
    EXPECT_NEAR(a.Group->Alpha(), (0.05f / 0.08f) * (0.68f + 0.26f * (0.09f / 0.28f)), 1e-4f);
    // The flicker adds about 0.018 and the flare about 0.039, so the scale is near 1.056.
    EXPECT_NEAR(a.Root->Transform().LocalScale().x, 1.0f + 0.035f * m + 0.12f * (0.09f / 0.28f), 1e-4f);
}

TEST_F(BurnOverlaysTest, FixedBurnsLiveTheirSecondsFadingOutOverTheLastThird) {
    Burns().PlayRuzezireBurningTarget({0, 0}, false);
    Burns().PlayRuzezireBurningTarget({0, 0}, true);
    const auto& plain = Burns().Views()[0];
    const auto& burst = Burns().Views()[1];
    layer->Advance(0.4f);
    // Of 0.58 s, 0.18 s are left, inside the 0.34 s fade-out. The plain burn's 0.14 s flare is
    // over, so only the base 0.68 is scaled, giving about 0.36.
    EXPECT_NEAR(plain.Group->Alpha(), (0.18f / 0.34f) * 0.68f, 1e-4f);
    // The total is now 0.59 s, just past the plain burn's 0.58 s, while the burst has 0.23 s left.
    // The next step of 0.24 s ends that one too.
    layer->Advance(0.19f);
    EXPECT_FALSE(plain.Active);
    // An ended burn is switched off but its view remains in the pool, so `plain` can still be
    // read.
    EXPECT_FALSE(plain.Root->ActiveSelf());
    EXPECT_TRUE(burst.Active);
    layer->Advance(0.24f);
    EXPECT_FALSE(burst.Active);
    EXPECT_EQ(Burns().ActiveBurnOverlayCount(), 0);
}

TEST_F(BurnOverlaysTest, ATrackedBurnIsRefreshedByItsKeyAndFollowsItsTarget) {
    Vector2 enemy{100, 200};
    // Captured by reference, so the later change to `enemy` moves the target without another play
    // call; `enemy` has to outlive the burn's updates.
    auto follow = [&enemy]() -> std::optional<Vector2> { return enemy; };
    EXPECT_TRUE(Burns().PlayRuzezireBurningTargetTracked(7, follow, false, 0.5f));
    const int32_t sparks = layer->LiveParticles();
    EXPECT_EQ(sparks, 4);
    layer->Advance(0.2f);
    const BurnOverlays::BurnOverlayView* burn = Burns().TrackedBurn(7);
    ASSERT_NE(burn, nullptr);
    EXPECT_NEAR(burn->Remaining, 0.3f, 1e-5f);
    // The plain flare of 0.14 s ran out during the 0.2 s step and stops at zero instead of going
    // negative.
    EXPECT_NEAR(burn->BurstRemaining, 0.0f, 1e-6f);

    EXPECT_TRUE(Burns().PlayRuzezireBurningTargetTracked(7, follow, true, 1.2f));
    EXPECT_EQ(Burns().ActiveBurnOverlayCount(), 1) << "one overlay per key";
    // The same pointer shows that the refresh reused the view in place, so `burn` stays valid for
    // the checks below.
    EXPECT_EQ(Burns().TrackedBurn(7), burn);
    EXPECT_NEAR(burn->Remaining, 1.2f, 1e-6f);
    EXPECT_NEAR(burn->BurstRemaining, 0.28f, 1e-6f);
    EXPECT_NEAR(burn->Elapsed, 0.2f, 1e-6f) << "a refresh changes nothing else";
    // This holds only while the four sparks of the first play are still alive after 0.2 s: 15 live
    // now, less those 4.
    EXPECT_EQ(layer->LiveParticles() - sparks, 11) << "the refresh sprays the burst's sparks";
    // A shorter refresh never cuts the burn short.
    EXPECT_TRUE(Burns().PlayRuzezireBurningTargetTracked(7, follow, false, 0.1f));
    // The longer time wins: the larger of 1.2 and 0.1 is kept.
    EXPECT_NEAR(burn->Remaining, 1.2f, 1e-6f);

    enemy = {-30, 40};
    layer->Advance(1.0f / 60.0f);
    ExpectNear(burn->Root->Transform().AnchoredPosition(), enemy, 0, "follows");
    ExpectNear(burn->LastPosition, enemy, 0, "last position");
}

TEST_F(BurnOverlaysTest, AVanishedTargetEndsItsBurnOnTheNextFrameAndFreesItsKey) {
    bool alive = true;
    const Vector2 enemy{0, 50};
    auto follow = [&]() -> std::optional<Vector2> {
        if (alive) return enemy;
        return std::nullopt;
    };
    // Five seconds is far longer than the frames run here, so only the vanished target can end
    // this burn.
    ASSERT_TRUE(Burns().PlayRuzezireBurningTargetTracked(3, follow, false, 5.0f));
    layer->Advance(0.1f);
    alive = false;
    // The pool's size is compared because the live count could fall as earlier sparks die.
    const int32_t particles = layer->ParticlePoolSize();
    layer->Advance(1.0f / 60.0f);
    EXPECT_EQ(Burns().ActiveBurnOverlayCount(), 0);
    EXPECT_EQ(Burns().TrackedBurn(3), nullptr);
    EXPECT_EQ(layer->ParticlePoolSize(), particles) << "no sparks";
    const auto& freed = Burns().Views()[0];
    // Zero marks a free view, as it is neither a tracked key nor a fixed one. The resolver is
    // dropped as well, so what it captured is not kept by an idle view.
    EXPECT_EQ(freed.TargetKey, 0);
    EXPECT_FALSE(freed.Tracked);
    EXPECT_FALSE(static_cast<bool>(freed.ResolveTarget));
    // The key starts a new burn at once, and a vanished target refuses one.
    EXPECT_FALSE(Burns().PlayRuzezireBurningTargetTracked(3, follow, false, 1.0f));
    alive = true;
    EXPECT_TRUE(Burns().PlayRuzezireBurningTargetTracked(3, follow, false, 0.05f));
    // The requested 0.05 s is raised to the minimum.
    EXPECT_EQ(Burns().TrackedBurn(3)->Remaining, 0.18f) << "at least 0.18 s";
}

TEST_F(BurnOverlaysTest, KeysThatAreNotPositiveAndMissingResolversAreRefused) {
    struct Case {
        const char* name;
        int32_t key;
        bool resolver;
    };
    for (const Case c : {Case{"key 0", 0, true}, Case{"key -3", -3, true}, Case{"no resolver", 4, false}}) {
        // A null resolver arrives as an empty function. Refusal has to come before a view is
        // created or sparks are sprayed, which the two counts below confirm.
        EXPECT_FALSE(Burns().PlayRuzezireBurningTargetTracked(c.key, c.resolver ? At({0, 0}) : nullptr, true, 1.0f))
            << c.name;
    }
    EXPECT_EQ(Burns().CreatedBurnOverlayCount(), 0);
    EXPECT_EQ(layer->LiveParticles(), 0);
}

TEST_F(BurnOverlaysTest, AFullPoolRefusesNewBurnsButStillRefreshesAndStillSparks) {
    EXPECT_EQ(BurnOverlays::BurnOverlayLimit, 56);
    for (int32_t key = 1; key <= 56; ++key)
        ASSERT_TRUE(Burns().PlayRuzezireBurningTargetTracked(key, At({0, 0}), false, 3));
    // No time passes in this test, so none of the 56 burns expires and frees a place.
    EXPECT_EQ(Burns().CreatedBurnOverlayCount(), 56);
    const int32_t particles = layer->LiveParticles();
    EXPECT_FALSE(Burns().PlayRuzezireBurningTargetTracked(57, At({0, 0}), false, 3));
    EXPECT_EQ(layer->LiveParticles(), particles) << "a refused tracked burn sprays nothing";
    // Key 9 already has a view, so the refresh needs no free place and can extend the burn from 3
    // to 4 seconds.
    EXPECT_TRUE(Burns().PlayRuzezireBurningTargetTracked(9, At({0, 0}), false, 4));
    EXPECT_EQ(Burns().TrackedBurn(9)->Remaining, 4.0f);
    Burns().PlayRuzezireBurningTarget({0, 0}, false);
    EXPECT_EQ(Burns().CreatedBurnOverlayCount(), 56);
    // A fixed burn sprays its four sparks even when no view is free, unlike the refused tracked
    // burn above.
    EXPECT_EQ(layer->LiveParticles(), particles + 4 + 4) << "the refresh and the refused fixed burn spark";
}

TEST_F(BurnOverlaysTest, TheFiveFlamesAreLaidOutOverTheTargetAndDrawNothingWithoutThePlumePicture) {
    Burns().PlayRuzezireBurningTarget({0, 0}, false);
    const auto& burn = Burns().Views()[0];
    EXPECT_EQ(burn.Root->Name(), "RuzezireBurnOverlay_00");
    ExpectNear(burn.Root->Transform().SizeDelta(), {108, 112}, 0, "size");
    EXPECT_FALSE(burn.Group->Interactable());
    EXPECT_FALSE(burn.Group->BlocksRaycasts());
    struct Flame {
        const Platform::Canvas::Image* image;
        const char* name;
        Vector2 min, max;
        Color tint;
    };
    // Anchors are fractions of the 108 x 112 root and may pass its edges: the left flame starts
    // 0.05 * 108 = 5.4 units outside it, and the back flame rises 4.48 units above the top.
    const Flame flames[] = {
        {burn.BackFlame, "BackFlame", {0.16f, 0.02f}, {0.84f, 1.04f}, {1, 0.8f, 0.62f, 0.22f}},
        {burn.LeftFlame, "LeftFlame", {-0.05f, 0.2f}, {0.75f, 0.72f}, {1, 0.94f, 0.85f, 0.36f}},
        {burn.RightFlame, "RightFlame", {0.25f, 0.18f}, {1.05f, 0.7f}, {1, 1, 1, 0.32f}},
        {burn.CrownFlame, "CrownFlame", {0.1f, 0.52f}, {0.9f, 1.02f}, {1, 1, 1, 0.26f}},
        {burn.CoreFlame, "CoreFlame", {0.22f, 0.22f}, {0.78f, 0.62f}, {1, 1, 1, 0.34f}},
    };
    for (const Flame& f : flames) {
        EXPECT_EQ(f.image->GetNode().Name(), f.name);
        ExpectNear(f.image->Transform().AnchorMin(), f.min, 0, f.name);
        ExpectNear(f.image->Transform().AnchorMax(), f.max, 0, f.name);
        ExpectColor(f.image->GetColor(), f.tint, f.name);
        // No authored plume here: no sprite, and no bare box drawn in its place.
        EXPECT_EQ(f.image->GetSprite(), nullptr) << f.name;
        EXPECT_FALSE(f.image->Enabled()) << f.name;
    }
}

} // namespace
} // namespace Pelloran::Visuals
