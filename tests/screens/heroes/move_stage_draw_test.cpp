// The practice stage drawn on Mesa at 1080 x 1920 through the screen scaler, where the skill showcase
// holds it, in the middle of a volley: the hero, the training dummy and a shot in flight are drawn
// (each leaves a mark that goes when it is hidden), and the floors glow under both figures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/canvas/node.h"
#include "screens/heroes/move_stage.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_factory.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/projectile_flights.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using UI::StarCourtArt;

class MoveStageDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    MoveStageDrawTest() : ReferenceScreenTest("MoveStage") {}

    // How much the frame in a world rectangle differs from the one drawn before (0..1 per channel, summed
    // and averaged over the rectangle).
    float Change(const std::vector<Ui::Color32>& before, const Platform::Rect& r) const {
        double sum = 0;
        int n = 0;
        for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.y + r.height); ++y)
            for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.x + r.width); ++x) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                const Ui::Color32 a = before[static_cast<size_t>(y * W + x)], b = Pixel(x, y);
                sum += (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)) / 255.0;
                ++n;
            }
        return n ? static_cast<float>(sum / n) : 0.0f;
    }
    // The frame drawn now, then again with the node hidden; answers the change under the node's bounds.
    float Presence(Ui::Node& node, const Platform::Rect& bounds) {
        Draw();
        const std::vector<Ui::Color32> shown = pixels;
        node.SetActive(false);
        Draw();
        node.SetActive(true);
        const float change = Change(shown, bounds);
        Draw();
        return change;
    }
};

Platform::Rect Around(Platform::Vector2 centre, float half) {
    return {centre.x - half, centre.y - half, 2 * half, 2 * half};
}

TEST_F(MoveStageDrawTest, MidVolleyTheHeroTheDummyAndTheShotAreDrawn) {
    if (!Ready()) return;
    const auto hero = Core::Units::UnitDefinition::Load(Platform::AssetDatabase::Default(), "flare");
    ASSERT_NE(hero, nullptr);

    // The showcase's page: the deep court colour, and the theatre holding the balcony at 3 : 2.
    UI::UiFactory::Panel("Backdrop", *root, StarCourtArt::Deep, {0, 0}, {1, 1});
    Ui::Node& theatre = StarCourtArt::Box(*root, "Theatre", 0.057f, 0.531f, 0.943f, 0.865f);
    Ui::Node& balcony = StarCourtArt::Fit(StarCourtArt::Box(theatre, "Balcony", 0, 0, 1, 1), 1.5f);
    UI::UiFactory::Panel("Court", balcony, {0.09f, 0.25f, 0.26f, 1}, {0, 0}, {1, 1});
    UnitDetailTabsContext data;
    data.Definition = hero;
    MoveStage& stage = MoveStage::Create(balcony, data);
    scene->UpdateCanvas();

    stage.Prepare(MoveSample::Attack, 5, 1, 0);
    // Into the volley: the third shot has left and is on its way.
    for (int i = 0; i < 600 && stage.Serial() < 3; ++i) engine.Frame(1 / 60.0);
    for (int i = 0; i < 10; ++i) engine.Frame(1 / 60.0);
    ASSERT_TRUE(stage.InProgress());
    ASSERT_NE(stage.Particles(), nullptr);

    Draw();
    SaveFrame("move_stage_mid_volley");
    EXPECT_EQ(CutLabels(*root), "");

    const Visuals::ProjectileView* shot = nullptr;
    auto& flights = Visuals::ProjectileFlights::Of(*stage.Particles());
    for (int32_t i = 0; i < flights.PoolSize(); ++i)
        if (flights.View(i).Active && flights.View(i).RuntimeId == stage.Serial()) shot = &flights.View(i);
    ASSERT_NE(shot, nullptr);
    ASSERT_NE(shot->Rect, nullptr);
    const Platform::Vector2 at = shot->Rect->Transform().TransformPoint({0, 0});
    const Platform::Rect heroBox = stage.Subject()->Transform().WorldBounds();
    const Platform::Rect dummyBox = stage.Target()->Transform().WorldBounds();
    // The shot flies between the two figures.
    EXPECT_GT(at.x, heroBox.x + heroBox.width / 2);
    EXPECT_LT(at.x, dummyBox.x + dummyBox.width / 2);

    EXPECT_GT(ShadeSpread(heroBox), 0.1f);
    EXPECT_GT(ShadeSpread(dummyBox), 0.05f);
    EXPECT_GT(Presence(*stage.Actor()->FindDescendant("Hero"), heroBox), 0.15f);
    EXPECT_GT(Presence(*stage.Target(), dummyBox), 0.15f);
    // Straight shots are etched into the layer's comet mesh, so the whole layer is hidden to see it go.
    EXPECT_GT(Presence(*stage.EffectsBox(), Around(at, 24)), 0.1f);
    // The glowing floors under both.
    for (const char* floor : {"HeroWell", "ImpactWell"}) {
        Ui::Node* well = stage.Duet()->FindDescendant(floor);
        ASSERT_NE(well, nullptr) << floor;
        EXPECT_GT(Presence(*well, well->Transform().WorldBounds()), 0.03f) << floor;
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
