// Every built-in hero's ball drawn on Mesa into an offscreen target and probed (saved as a PNG when
// PELLORAN_TEST_FRAMES names a folder); and the star-badge ink read back from a real picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/units/legendary_roster.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/reference_screen.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ball_star_contrast.h"
#include "visuals/balls/ball_visual_view.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Render;
using namespace Platform::Render::Testing;
using Platform::Color;
using Platform::Canvas::Color32;

class BallDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t Cell = 80;
    static constexpr int32_t W = Cell * 5, H = Cell * 3;

    BallDrawTest() : KitDrawTest(W, H, "BallDemo") {}
    Color32 At(int32_t x, int32_t y) const { return Pixel(x, y); }
};

TEST_F(BallDrawTest, EveryBuiltInHeroHasABallInItsOwnColour) {
    const auto& heroes = Core::Units::LegendaryRoster::Entries();
    ASSERT_EQ(heroes.size(), 15u);
    std::vector<std::shared_ptr<const Core::Units::BallVisualDefinition>> visuals;
    for (size_t i = 0; i < heroes.size(); ++i) {
        const float x = static_cast<float>(i % 5) * Cell, y = static_cast<float>(i / 5) * Cell;
        auto& cell = root->CreateChild(heroes[i].Id);
        cell.Transform().Place({0, 0}, {0, 0}, {x, y}, {x + Cell, y + Cell});
        visuals.push_back(HeroBallVisuals::For(heroes[i].Id));
        ASSERT_TRUE(visuals.back()) << heroes[i].Id;
        EXPECT_EQ(visuals.back()->UnitId(), heroes[i].Id);
        BallVisualView::Create(cell, visuals.back().get(), BallVisualPresentationMode::StaticThumbnail);
    }
    Draw();

    std::string error;
    Pelloran::Testing::SaveFrame("hero_balls", W, H, pixels, error);
    EXPECT_TRUE(error.empty()) << error;

    for (size_t i = 0; i < heroes.size(); ++i) {
        const int32_t x = static_cast<int32_t>(i % 5) * Cell, y = static_cast<int32_t>(i / 5) * Cell;
        // The body colour lit from above left and shaded towards the rim: never brighter than the colour,
        // never below half of it, and lighter above left than below right.
        const Color32 body = Platform::Canvas::ToColor32(visuals[i]->FallbackBodyColor());
        for (const Color32 c : {At(x + Cell / 2, y + Cell / 2), At(x + Cell / 2 + 30, y + Cell / 2)}) {
            for (const auto& [seen, full] : {std::pair{c.r, body.r}, std::pair{c.g, body.g}, std::pair{c.b, body.b}}) {
                EXPECT_LE(seen, full + 4) << heroes[i].Id;
                EXPECT_GE(seen + 4, full / 3) << heroes[i].Id;
            }
        }
        const Color32 lit = At(x + Cell / 2 - 18, y + Cell / 2 + 18), shade = At(x + Cell / 2 + 18, y + Cell / 2 - 18);
        EXPECT_GT(lit.r + lit.g + lit.b, shade.r + shade.g + shade.b) << heroes[i].Id;
        EXPECT_TRUE(Near(At(x + 2, y + 2), Black)) << heroes[i].Id; // outside the disc
    }
}

TEST_F(BallDrawTest, AnAttackPulseWidensTheBallAndAnEmptyRebindLeavesNoHero) {
    auto& cell = root->CreateChild("Cell");
    cell.Transform().Place({0, 0}, {0, 0}, {0, 0}, {Cell, Cell});
    auto visual = HeroBallVisuals::For(Core::Units::LegendaryRoster::Entries().front().Id);
    BallVisualView& view = BallVisualView::Create(cell, visual.get(), BallVisualPresentationMode::StaticThumbnail);
    view.PlayAttackPulse();
    view.Step(0.07f, 0);
    Draw();
    const Color32 body = Platform::Canvas::ToColor32(visual->FallbackBodyColor());
    // Wider than the cell: the shaded rim of the body where the resting ball ends.
    const Color32 rim = At(Cell / 2 + 40, Cell / 2);
    EXPECT_FALSE(Near(rim, Black));
    EXPECT_LE(rim.r, body.r + 8);
    EXPECT_LE(rim.g, body.g + 8);
    EXPECT_LE(rim.b, body.b + 8);
    EXPECT_TRUE(Near(At(Cell / 2, Cell / 2 + 38), Black)); // and flatter
    view.SetDefinition(nullptr);
    Draw();
    EXPECT_FALSE(Near(At(Cell / 2, Cell / 2), {body.r, body.g, body.b, 255}, 8));
}

TEST_F(BallDrawTest, TheInkIsSampledFromTheMiddleOfTheBallPicture) {
    // A light picture with a dark middle, and a dark picture with a light middle.
    auto make = [&](Color32 outside, Color32 middle, const char* name) {
        auto texture = renderer->CreateTexture(64, 64, TextureFormat::RGBA32, name);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texture->SetPixel(x, y, (x >= 22 && x < 42 && y >= 22 && y < 42) ? middle : outside);
        texture->Apply(false);
        return texture;
    };
    auto darkMiddle = make({250, 250, 250, 255}, {20, 10, 40, 255}, "DarkMiddle");
    auto lightMiddle = make({10, 10, 10, 255}, {250, 240, 200, 255}, "LightMiddle");
    Core::Units::BallVisualDefinition visual;
    visual.fallbackBodyColor = Color::White();
    const auto palette = [&](const Texture2D& t) {
        auto sprite = CreateSprite(t, {0, 0, 64, 64}, {0.5f, 0.5f}, 100, {}, t.Name());
        return BallStarContrast::Sample(sprite.get(), visual);
    };
    EXPECT_EQ(palette(*darkMiddle).Foreground, Color::White());
    EXPECT_EQ(palette(*lightMiddle).Edge, Color::White());
    EXPECT_EQ(renderer->ActiveRenderTarget(), target);
}

} // namespace
} // namespace Pelloran::Visuals
