// A flying shot drawn on a real GL device: the tinted body sprite and the comet etched behind it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/canvas/graphic.h"
#include "platform/canvas/ui_math.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "tests/visuals/effects/hero_fixture.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/combat_cadence.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/projectile_flights.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Render;
using namespace Platform::Render::Testing;
using Platform::Color;
using Platform::Canvas::Color32;

// Stands in for the game's load measurement, with a fixed level and economy switched on.
class HeavyLoad final : public ICombatCadence {
public:
    int32_t Level() const override { return 2; }
    bool Economy() const override { return true; }
};

class ShotDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 200, H = 200;

    ShotDrawTest() : KitDrawTest(W, H, "ShotDraw") {}
    void SetUp() override {
        KitDrawTest::SetUp();
        // Leaves flights null when the base fixture has no usable device, so nothing here may
        // touch it before this check.
        if (!Ready()) return;
        flights = &ProjectileFlights::Of(CombatParticleSystem::GetOrCreate(*root));
    }
    void TearDown() override {
        // The cadence is installed by address and lives in a test's body, so it is taken out here
        // before the next test can ask for it.
        CombatCadence::Use(nullptr);
        KitDrawTest::TearDown();
    }
    Color32 At(int32_t x, int32_t y) const { return Pixel(x, y); }
    // A plain orb shot in green, half way from (-80, 0) to (80, 0): its body sits at the centre.
    void Shoot() { flights->PlayAimedShot(1, &hero, 1, {-80, 0}, {80, 0}, 1, false, true, 0.5f, false); }

    ProjectileFlights* flights = nullptr;
    // Shots are given the address of this definition. The colour is mostly green, so the tint can
    // be told from a white or grey sprite.
    Core::Units::UnitDefinition hero = Testing::ShotHero("newcomer", {0.1f, 0.9f, 0.2f, 1});
};

TEST_F(ShotDrawTest, TheBodyIsTheOrbSpriteTintedInTheHeroColour) {
    HeavyLoad heavy; // a plain shot under heavy load draws no comet: the body alone
    CombatCadence::Use(&heavy);
    Shoot();
    Draw();
    const Color texel = ShapePainter::Pixel(ProjectileShape::Orb, {0, 0});
    const float a = texel.a;
    // What the centre pixel becomes over the black background: the hero's colour times the
    // sprite's texel, weighted by the texel's alpha.
    const Color32 expected =
        Platform::Canvas::ToColor32({0.1f * texel.r * a, 0.9f * texel.g * a, 0.2f * texel.b * a, 1});
    EXPECT_TRUE(Near(At(W / 2, H / 2), expected, 10));
    EXPECT_TRUE(Near(At(W / 2 - 30, H / 2), Black)); // behind the body: no comet
    EXPECT_TRUE(Near(At(W / 2 + 40, H / 2), Black));
}

TEST_F(ShotDrawTest, TheCometTrailsBehindTheBodyAndNotAheadOfIt) {
    Shoot();
    Draw();
    const Color32 behind = At(W / 2 - 30, H / 2);
    // The shot flies towards positive x, so 30 pixels left of the centre is behind the body. The
    // casts print the channels as numbers.
    EXPECT_GT(behind.g, 30) << int(behind.r) << " " << int(behind.g) << " " << int(behind.b);
    EXPECT_GT(behind.g, behind.r); // the plume is in the shot's greens
    EXPECT_TRUE(Near(At(W / 2 + 40, H / 2), Black));
    EXPECT_TRUE(Near(At(W / 2, H / 2 + 45), Black));
}

// A painted shape filters from its cell of the shared texture as it would from a texture of its own,
// enlarged, shrunk and off the pixel grid.
TEST_F(ShotDrawTest, PaintedShapesDrawAsFromTexturesOfTheirOwn) {
    // In order: enlarged, shrunk and unevenly squeezed. The fractional corners keep the edges off
    // whole pixels, where filtering could reach into a neighbouring cell of the shared texture.
    const Platform::Rect places[] = {
        {3.3f, 5.1f, 150.0f, 150.0f}, {160.2f, 10.7f, 23.0f, 31.0f}, {120.6f, 140.4f, 64.0f, 51.5f}};
    // Draws one sprite at all three places in a new scene and returns a copy of the pixels, so the
    // next call cannot overwrite them. Replacing the scene destroys the old one, so root has to be
    // pointed at the new canvas before anything is drawn.
    auto draw = [&](const Platform::Canvas::SpriteRef& sprite) {
        scene = std::make_unique<Platform::Canvas::Scene>(engine);
        root = &scene->CreateRoot("Canvas");
        root->AddComponent<Platform::Canvas::Canvas>();
        for (const Platform::Rect& r : places) {
            Platform::Canvas::Node& node = root->CreateChild("Shape");
            node.Transform().Place({0, 0}, {0, 0}, {r.x, r.y}, {r.xMax(), r.yMax()});
            node.AddComponent<Platform::Canvas::Image>().SetSprite(sprite);
        }
        Draw();
        return pixels;
    };
    for (ProjectileShape shape : {ProjectileShape::Orb, ProjectileShape::Star, ProjectileShape::Ring,
                                  ProjectileShape::Snow, ProjectileShape::ArcBolt}) {
        SCOPED_TRACE(static_cast<int>(shape));
        auto own = renderer->CreateTexture(ShapePainter::Size, ShapePainter::Size, TextureFormat::RGBA32, "Own",
                                           FilterMode::Bilinear);
        ShapePainter::Pixels painted;
        ShapePainter::Paint(shape, painted);
        std::memcpy(own->RawData().data(), painted.data(), sizeof(painted));
        // Has to follow the copy, so that the texture is drawn with the painted bytes.
        own->Apply();
        const std::vector<Color32> alone = draw(CreateSprite(*own, {0, 0, 64, 64}, {0.5f, 0.5f}, 64.0f));
        const std::vector<Color32> shared = draw(CombatParticleSystem::GetSprite(shape));
        // Stops before the loop, which indexes both pictures with one counter.
        ASSERT_EQ(alone.size(), shared.size());
        size_t lit = 0, apart = 0;
        for (size_t i = 0; i < alone.size(); ++i) {
            if (alone[i].r + alone[i].g + alone[i].b > 0) ++lit;
            const int d = std::max({std::abs(alone[i].r - shared[i].r), std::abs(alone[i].g - shared[i].g),
                                    std::abs(alone[i].b - shared[i].b), std::abs(alone[i].a - shared[i].a)});
            // A difference of one step in a channel is allowed for rounding; anything larger
            // counts as a pixel that is apart.
            if (d > 1) ++apart;
        }
        // Two blank pictures would also agree. More than a twentieth of the pixels, 2000 on a 200
        // by 200 screen, must be lit for the comparison to mean something.
        EXPECT_GT(lit, alone.size() / 20);
        EXPECT_EQ(apart, 0u);
    }
}

} // namespace
} // namespace Pelloran::Visuals
