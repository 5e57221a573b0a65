// The signature silhouettes are painted one per real frame while nothing is in flight. This is the only
// test of the program that advances with frame numbers, so the shared cursor starts where a run starts.
#include <gtest/gtest.h>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/effects/combat_particle_system.h"

namespace Pelloran::Visuals {
namespace {

TEST(SilhouetteWarmUp, PaintsOneMissingShapePerQuietRealFrame) {
    ASSERT_EQ(CombatParticleSystem::NextMask(), 16);
    for (int k = 16; k <= 20; ++k) CombatParticleSystem::GetSprite(static_cast<ProjectileShape>(k));
    CombatParticleSystem::WarmOneSilhouette();
    EXPECT_TRUE(CombatParticleSystem::HasPaintedSprite(ProjectileShape::Pearl));
    EXPECT_FALSE(CombatParticleSystem::HasPaintedSprite(ProjectileShape::Knot));
    EXPECT_EQ(CombatParticleSystem::NextMask(), 22);

    Platform::Engine engine;
    Platform::Canvas::Scene scene(engine);
    Platform::Canvas::Node& root = scene.CreateRoot("Canvas");
    root.AddComponent<Platform::Canvas::Canvas>();
    CombatParticleSystem& layer = CombatParticleSystem::GetOrCreate(root);
    layer.Advance(0.016f); // a manual step never paints
    EXPECT_EQ(CombatParticleSystem::NextMask(), 22);
    layer.Tracked().Register(TrackedEffectKind::Projectile, 0, 9);
    layer.AdvanceFrame(0.016f, 10); // something in flight
    EXPECT_EQ(CombatParticleSystem::NextMask(), 22);
    layer.Tracked().Release(0, 9);
    layer.AdvanceFrame(0.016f, 11);
    EXPECT_TRUE(CombatParticleSystem::HasPaintedSprite(ProjectileShape::Knot));
    EXPECT_EQ(CombatParticleSystem::NextMask(), 23);
    for (int frame = 12; frame < 30; ++frame) layer.AdvanceFrame(0.016f, frame);
    EXPECT_EQ(CombatParticleSystem::NextMask(), 28);
    for (int k = 16; k <= 27; ++k) EXPECT_TRUE(CombatParticleSystem::HasPaintedSprite(static_cast<ProjectileShape>(k)));
}

} // namespace
} // namespace Pelloran::Visuals
