// The spawn pop of a board cell: the ball's scale curve, the shockwave and seal, the particle spray,
// restarts and stops, and the shared ring sprite.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/battle/taiji_formation.h"
#include "platform/canvas/graphic.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "tests/screens/battle/effects/effects_fixture.h"
#include "visuals/effects/combat_visual_random.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Color;

class SpawnTest : public Testing::BoardCellTest {
protected:
    SpawnTest() {
        ball = &cell->CreateChild("Ball");
        // The particle spray draws from a shared random generator, so it is seeded here to give
        // each test the same spray whatever ran before it.
        Visuals::CombatVisualRandom::Seed(7);
    }
    // Play adds the effect component to the cell on the first call and uses it again later, so the
    // returned reference always belongs to the one component of this cell.
    BoardUnitSpawnVfx& Spawn(std::string_view unitId = "hero_archer", Color accent = {1, 0, 0, 0.5f}) {
        BoardUnitSpawnVfx::Play(cell, ball, accent, unitId);
        return *cell->GetComponent<BoardUnitSpawnVfx>();
    }
    Node* ball = nullptr;
};

TEST(SpawnCurves, SmoothStepAndEaseOutBackClampTheirInput) {
    struct Case {
        float v, smooth, back;
    };
    for (const Case c :
         {Case{-1.0f, 0.0f, 0.0f}, Case{0.0f, 0.0f, 0.0f}, Case{0.25f, 0.15625f, 0.767969f}, Case{0.5f, 0.5f, 1.04375f},
          Case{0.8f, 0.896f, 1.0352f}, Case{1.0f, 1.0f, 1.0f}, Case{3.0f, 1.0f, 1.0f}}) {
        EXPECT_NEAR(BoardUnitSpawnVfx::SmoothStep(c.v), c.smooth, 1e-5f) << c.v;
        EXPECT_NEAR(BoardUnitSpawnVfx::EaseOutBack(c.v), c.back, 1e-5f) << c.v;
    }
}

TEST(SpawnCurves, DurationsAreTheBaseDurationsSpedUp) {
    // The expected values are 0.5, 0.22, 0.28, 0.7 and 0.1 divided by 1.15. Growing and settling
    // together fill the unit duration, so the ball's two phases meet without a gap.
    EXPECT_NEAR(BoardUnitSpawnVfx::UnitDuration, 0.434783f, 1e-6f);
    EXPECT_NEAR(BoardUnitSpawnVfx::GrowDuration, 0.191304f, 1e-6f);
    EXPECT_NEAR(BoardUnitSpawnVfx::SettleDuration, 0.243478f, 1e-6f);
    EXPECT_NEAR(BoardUnitSpawnVfx::ParticleDuration, 0.608696f, 1e-6f);
    EXPECT_NEAR(BoardUnitSpawnVfx::ParticleTail, 0.0869565f, 1e-6f);
}

TEST_F(SpawnTest, BallPopsFromAFifthOvershootsAndSettles) {
    struct Case {
        float at, scale;
    };
    Spawn();
    EXPECT_FLOAT_EQ(ScaleOf(*ball), 0.2f);
    float now = 0.0f;
    // The ball grows as 0.2 + 0.84 x EaseOutBack, capped at 1.04, then eases back to 1 with
    // SmoothStep. At 0.02 s the curve is at 0.39516, giving 0.5319; at 0.15 s it is above 1 and
    // the cap holds. At 0.3 s the settling is 0.446 through, so the scale is 1.04 - 0.04 x 0.42 =
    // 1.0232.
    for (const Case c : {Case{0.02f, 0.531933f}, Case{0.05f, 0.863194f}, Case{0.08f, 1.035088f}, Case{0.15f, 1.04f},
                         Case{0.3f, 1.023202f}, Case{0.4f, 1.002216f}, Case{0.69f, 1.0f}}) {
        engine.Frame(c.at - now);
        now = c.at;
        EXPECT_NEAR(ScaleOf(*ball), c.scale, 2e-4f) << c.at;
    }
    // The ball has been at full size since 0.435 s, but the effect runs until the latest possible
    // particle ends, at 0.6087 + 0.0870 = 0.6957 s. That falls between these two checks.
    EXPECT_TRUE(cell->GetComponent<BoardUnitSpawnVfx>()->Playing());
    engine.Frame(0.01f);
    EXPECT_FALSE(cell->GetComponent<BoardUnitSpawnVfx>()->Playing());
    EXPECT_FLOAT_EQ(ScaleOf(*ball), 1.0f);
}

TEST_F(SpawnTest, BallNeverExceedsItsOvershoot) {
    Spawn();
    float highest = 0.0f;
    // Steps of a millisecond cover 0.8 s, longer than the whole effect. The lower bound below
    // makes sure that the peak is really reached and not just respected.
    for (int i = 0; i < 800; ++i) {
        engine.Frame(0.001f);
        highest = std::max(highest, ScaleOf(*ball));
    }
    EXPECT_LE(highest, 1.04f + 1e-6f);
    EXPECT_GE(highest, 1.04f - 1e-4f);
}

TEST_F(SpawnTest, ShockwaveIsPaleAccentSizedFromTheCellAndFades) {
    BoardUnitSpawnVfx& vfx = Spawn();
    Node& wave = *vfx.Wave();
    EXPECT_EQ(wave.Name(), "UnitSpawnShockwave");
    EXPECT_TRUE(wave.ActiveSelf());
    EXPECT_FLOAT_EQ(wave.Transform().SizeDelta().x, 88.0f); // 1.1 x the 80-unit side
    // All four channels move 78 % of the way from the accent to opaque white, alpha included: 0.5
    // + 0.5 x 0.78 = 0.89.
    const Color c = wave.GetComponent<Image>()->GetColor();
    EXPECT_NEAR(c.r, 1.0f, 1e-6f);
    EXPECT_NEAR(c.g, 0.78f, 1e-6f);
    EXPECT_NEAR(c.b, 0.78f, 1e-6f);
    EXPECT_NEAR(c.a, 0.89f, 1e-6f);
    EXPECT_FALSE(wave.GetComponent<Image>()->RaycastTarget());
    EXPECT_FALSE(vfx.WaveGroup()->BlocksRaycasts());
    EXPECT_FALSE(vfx.WaveGroup()->Interactable());
    EXPECT_EQ(wave.GetComponent<Image>()->GetSprite(), BoardUnitSpawnVfx::GetShockwaveRingSprite());
    EXPECT_FLOAT_EQ(vfx.WaveGroup()->Alpha(), 0.72f);
    EXPECT_FLOAT_EQ(ScaleOf(wave), 0.28f);
    // Halfway through its life: scale 0.28 + 1.18 x 0.5, alpha 0.72 x 0.5^1.8.
    engine.Frame(BoardUnitSpawnVfx::UnitDuration * 0.5f);
    EXPECT_NEAR(ScaleOf(wave), 0.87f, 1e-4f);
    EXPECT_NEAR(vfx.WaveGroup()->Alpha(), 0.206766f, 1e-4f);
    // The ball was put over every effect piece.
    EXPECT_EQ(ball->SiblingIndex(), static_cast<int>(cell->ChildCount()) - 1);
}

TEST_F(SpawnTest, CellNotYetLaidOutGetsAn84UnitShockwave) {
    // A rectangle of 1 by 0 stands for a cell before its first layout. Sizing the wave from it
    // would leave it practically invisible, so a fixed size is used.
    cell->Transform().Place({0, 0}, {0, 0}, {0, 0}, {1, 0});
    EXPECT_FLOAT_EQ(Spawn().Wave()->Transform().SizeDelta().x, 84.0f);
}

TEST_F(SpawnTest, ParticleCountsShapesAndFlight) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        // Reseeding before each spawn ties both counts to this seed alone. The seal's unit gets
        // half the usual range, 5 to 7 instead of 10 to 14.
        Visuals::CombatVisualRandom::Seed(seed);
        const int32_t n = Spawn().ActiveParticleCount();
        EXPECT_GE(n, 10);
        EXPECT_LE(n, 14);
        Visuals::CombatVisualRandom::Seed(seed);
        const int32_t taiji = Spawn(Core::Battle::TaijiFormationRules::UnitId).ActiveParticleCount();
        EXPECT_GE(taiji, 5);
        EXPECT_LE(taiji, 7);
    }
    BoardUnitSpawnVfx& vfx = Spawn();
    const auto& particles = vfx.Particles();
    // The particle list is kept between spawns and may hold more entries than this spawn uses, so
    // loops must stop at the active count.
    for (int32_t i = 0; i < vfx.ActiveParticleCount(); ++i) {
        const auto& p = particles[static_cast<size_t>(i)];
        EXPECT_EQ(p.Image->Geometry(),
                  i % 3 == 0 ? Visuals::CombatSoftGraphic::Shape::Glow : Visuals::CombatSoftGraphic::Shape::Beam);
        EXPECT_EQ(p.Root->Name(), "UnitSpawnParticle");
        EXPECT_FLOAT_EQ(p.Group->Alpha(), 0.0f);
        EXPECT_GE(p.Delay, 0.0f);
        EXPECT_LE(p.Delay, BoardUnitSpawnVfx::ParticleTail);
        // Velocity is the whole distance flown, not units per second, as the rest position checked
        // below shows.
        const float speed = std::hypot(p.Velocity.x, p.Velocity.y);
        EXPECT_GE(speed, 38.0f - 1e-3f);
        EXPECT_LE(speed, 78.0f + 1e-3f);
        const Color c = p.Image->GetColor();
        // The accent (1, 0, 0) is mixed 48 to 90 % towards white.
        EXPECT_FLOAT_EQ(c.r, 1.0f);
        EXPECT_GE(c.g, 0.48f - 1e-5f);
        EXPECT_LE(c.g, 0.9f + 1e-5f);
        EXPECT_FLOAT_EQ(c.g, c.b);
    }
    // Particles that have finished their flight rest at their full reach plus the upward drift, faded out.
    engine.Frame(0.68f);
    int finished = 0;
    for (int32_t i = 0; i < vfx.ActiveParticleCount(); ++i) {
        const auto& p = particles[static_cast<size_t>(i)];
        // At 0.68 s only particles with a delay up to about 0.071 s have landed, while delays go
        // up to 0.087 s. The others are still in flight and are skipped.
        if (0.68f - p.Delay < BoardUnitSpawnVfx::ParticleDuration) continue;
        ++finished;
        const Platform::Vector2 at = p.Root->Transform().AnchoredPosition();
        EXPECT_NEAR(at.x, p.Velocity.x, 1e-3f);
        EXPECT_NEAR(at.y, p.Velocity.y + 12.0f, 1e-3f);
        EXPECT_NEAR(ScaleOf(*p.Root.Get()), 0.2f, 1e-5f);
        EXPECT_NEAR(p.Group->Alpha(), 0.0f, 1e-6f);
    }
    // Without this the loop could skip every particle and the checks would pass without having
    // tested anything.
    EXPECT_GT(finished, 0);
}

TEST_F(SpawnTest, ParticleWaitsForItsDelayThenFadesIn) {
    BoardUnitSpawnVfx& vfx = Spawn();
    engine.Frame(0.01f);
    for (int32_t i = 0; i < vfx.ActiveParticleCount(); ++i) {
        const auto& p = vfx.Particles()[static_cast<size_t>(i)];
        // Particles with a shorter delay may already be fading in, so only those still waiting
        // must be at zero.
        if (p.Delay > 0.01f) {
            EXPECT_FLOAT_EQ(p.Group->Alpha(), 0.0f);
        }
    }
}

TEST_F(SpawnTest, TaijiSealTurnsAndANormalSpawnHidesIt) {
    BoardUnitSpawnVfx& vfx = Spawn(Core::Battle::TaijiFormationRules::UnitId);
    Node& seal = *vfx.TaijiSeal();
    EXPECT_EQ(seal.Name(), "TaijiSpawnSeal");
    EXPECT_TRUE(seal.ActiveSelf());
    EXPECT_NE(seal.FindChild("Ink"), nullptr);
    EXPECT_EQ(seal.FindChild("Pearl")->Transform().Rotation(), 180.0f);
    EXPECT_EQ(seal.FindChild("GoldOrbit")->GetComponent<Image>()->GetSprite(),
              BoardUnitSpawnVfx::GetShockwaveRingSprite());
    EXPECT_FLOAT_EQ(ScaleOf(seal), 0.35f);
    engine.Frame(BoardUnitSpawnVfx::UnitDuration * 0.5f);
    // Halfway through, the scale is 0.35 + 0.97 x 0.5 = 0.835 and the alpha about 0.337.
    EXPECT_NEAR(ScaleOf(seal), 0.835f, 1e-4f);
    EXPECT_NEAR(seal.Transform().Rotation(), 17.0f, 1e-3f);
    EXPECT_NEAR(vfx.TaijiSealGroup()->Alpha(), 0.86f * std::pow(0.5f, 1.35f), 1e-4f);
    Spawn("hero_archer");
    // The seal is only switched off, not destroyed, so the reference taken before the second spawn
    // is still valid.
    EXPECT_FALSE(seal.ActiveSelf());
}

TEST_F(SpawnTest, SecondSpawnReturnsTheFirstBallToFullSize) {
    Spawn();
    // Stops the first ball in mid growth, at about 0.53. The component then turns to the other
    // ball, so unless it restores the first one, that ball would stay small.
    engine.Frame(0.02f);
    Node& other = cell->CreateChild("OtherBall");
    BoardUnitSpawnVfx::Play(cell, &other, {0, 1, 0, 1}, "hero_archer");
    EXPECT_FLOAT_EQ(ScaleOf(*ball), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(other), 0.2f);
    EXPECT_FLOAT_EQ(cell->GetComponent<BoardUnitSpawnVfx>()->Elapsed(), 0.0f);
}

TEST_F(SpawnTest, PiecesAreReusedAcrossSpawns) {
    Spawn();
    // Lets the first effect finish, so that its pieces are free for the next spawn.
    Run(0.8f);
    const size_t children = cell->ChildCount();
    for (int i = 0; i < 5; ++i) {
        Visuals::CombatVisualRandom::Seed(3); // the same count each time
        Spawn();
    }
    // Seed 3 may need more particles than the first spawn did, so some growth is allowed, but no
    // more than one full spray of 14. After that the same count must add no child at all.
    EXPECT_LE(cell->ChildCount(), children + 14);
    const size_t settled = cell->ChildCount();
    Visuals::CombatVisualRandom::Seed(3);
    Spawn();
    EXPECT_EQ(cell->ChildCount(), settled);
}

TEST_F(SpawnTest, DisablingMidEffectRestoresTheBall) {
    BoardUnitSpawnVfx& vfx = Spawn();
    engine.Frame(0.03f);
    ASSERT_NE(ScaleOf(*ball), 1.0f);
    // A disabled component gets no more updates, so it has to put the ball back and hide the wave
    // at the moment it is switched off.
    vfx.SetEnabled(false);
    EXPECT_FLOAT_EQ(ScaleOf(*ball), 1.0f);
    EXPECT_FALSE(vfx.Playing());
    EXPECT_FALSE(vfx.Wave()->ActiveSelf());
    // Likewise when the whole cell is hidden.
    vfx.SetEnabled(true);
    Spawn();
    engine.Frame(0.03f);
    // The component itself stays enabled here; hiding its node must trigger the same clean-up.
    cell->SetActive(false);
    EXPECT_FLOAT_EQ(ScaleOf(*ball), 1.0f);
    EXPECT_FALSE(vfx.Playing());
}

TEST_F(SpawnTest, MissingCellOrBallDoesNothing) {
    BoardUnitSpawnVfx::Play(nullptr, ball, {1, 1, 1, 1}, "hero_archer");
    BoardUnitSpawnVfx::Play(cell, nullptr, {1, 1, 1, 1}, "hero_archer");
    // Both arguments are checked before anything is created, so a call without a ball leaves no
    // component on the cell.
    EXPECT_EQ(cell->GetComponent<BoardUnitSpawnVfx>(), nullptr);
    EXPECT_FLOAT_EQ(ScaleOf(*ball), 1.0f);
}

TEST(ShockwaveRing, AlphaGolden) {
    struct Case {
        int32_t x, y;
        uint8_t alpha;
    };
    // Radius in 64ths from the centre (63.5, 63.5): zero inside 0.78 and from 0.98, peaking near 0.88.
    for (const Case c : {Case{63, 63, 0}, Case{0, 0, 0}, Case{63, 13, 5}, Case{63, 12, 32}, Case{63, 8, 200},
                         Case{63, 7, 209}, Case{120, 63, 209}, Case{63, 6, 190}, Case{63, 5, 153}, Case{63, 4, 105},
                         Case{63, 2, 20}, Case{63, 1, 1}, Case{63, 0, 0}, Case{100, 100, 36}, Case{110, 110, 0}})
        EXPECT_EQ(BoardUnitSpawnVfx::ShockwaveRingAlpha(c.x, c.y), c.alpha) << c.x << "," << c.y;
    int64_t sum = 0, covered = 0;
    for (int32_t y = 0; y < 128; ++y)
        for (int32_t x = 0; x < 128; ++x) {
            const uint8_t a = BoardUnitSpawnVfx::ShockwaveRingAlpha(x, y);
            sum += a;
            covered += a > 0 ? 1 : 0;
        }
    // The totals over all 128 x 128 pixels catch changes between the sampled points. The small
    // tolerances leave room for rounding on single pixels.
    EXPECT_NEAR(static_cast<double>(sum), 473572.0, 16.0);
    EXPECT_NEAR(static_cast<double>(covered), 4388.0, 4.0);
}

TEST(ShockwaveRing, OneSharedSpriteOverTheWholeTexture) {
    const SpriteRef sprite = BoardUnitSpawnVfx::GetShockwaveRingSprite();
    ASSERT_TRUE(sprite);
    // The second call must return the same sprite rather than draw the ring again; the wave and
    // the seal's orbit both use it.
    EXPECT_EQ(sprite, BoardUnitSpawnVfx::GetShockwaveRingSprite());
    EXPECT_EQ(sprite->name, "UnitSpawnShockwaveRingSprite");
    EXPECT_EQ(sprite->texture.name, "UnitSpawnShockwaveRing");
    EXPECT_EQ(sprite->texture.width, 128);
    EXPECT_EQ(sprite->texture.height, 128);
    EXPECT_EQ(sprite->rect.width, 128.0f);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_EQ(sprite->pivot.y, 0.5f);
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
}

} // namespace
} // namespace Pelloran::Screens::Battle
