// A hero shown off the board keeps the orb art of its ball: glass and its own motif over the ball, drawn
// on Mesa, and nothing left over when the portrait is cleared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "core/units/hero_ids.h"
#include "core/units/legendary_roster.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "visuals/balls/duel_orb_art.h"
#include "visuals/balls/hero_ball_portrait.h"
#include "visuals/balls/hero_ball_visuals.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Canvas::Color32;

std::string MotifHero() {
    for (const auto& entry : Core::Units::LegendaryRoster::Entries())
        if (Visuals::DuelOrbArt::SupportsMotif(entry.Id)) return entry.Id;
    return {};
}

class HeroPortraitDraw : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t Size = 160;
    HeroPortraitDraw() : KitDrawTest(Size, Size, "HeroPortrait") {}
    // Distinct colours (to 5 bits a channel) inside the ball's inner disc.
    size_t Shades() const {
        std::set<uint32_t> seen;
        for (int32_t y = Size / 4; y < Size * 3 / 4; ++y)
            for (int32_t x = Size / 4; x < Size * 3 / 4; ++x) {
                const Color32 p = Pixel(x, y);
                seen.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
            }
        return seen.size();
    }
};

TEST_F(HeroPortraitDraw, AMotifHeroShowsItsGlassAndMotifAndAClearedOneShowsNothing) {
    if (!Ready()) return;
    const std::string hero = MotifHero();
    ASSERT_FALSE(hero.empty());
    auto look = HeroBallVisuals::For(hero);
    root->Transform().Place({0, 0}, {0, 0}, {0, 0}, {Size, Size});
    auto& holder = root->CreateChild("Holder");
    holder.Transform().Place({0, 0}, {1, 1});

    // The bare ball alone is one flat colour, the stand-in the portrait replaces.
    BallVisualView& bare = BallVisualView::Create(holder, look.get(), BallVisualPresentationMode::StaticThumbnail);
    Draw();
    const size_t flat = Shades();
    bare.GetNode().SetActive(false);

    HeroBallPortrait portrait(holder);
    portrait.Bind(look.get(), hero, look->FallbackBodyColor());
    ASSERT_NE(portrait.Orb().Glass(), nullptr);
    ASSERT_NE(portrait.Orb().Signature(), nullptr);
    EXPECT_TRUE(portrait.Orb().Signature()->HasMotif());
    EXPECT_EQ(portrait.Orb().Signature()->Hero(), hero);
    Draw();
    EXPECT_GT(Shades(), flat + 20) << "the portrait is still a flat disc";

    portrait.Bind(nullptr, {}, {});
    Draw();
    EXPECT_LE(Shades(), 2u) << "a cleared portrait leaves its orb art behind";
}

// A still portrait never runs the orb's frames, so the motif must show without one: one hero of each
// motif source, the frame against the same portrait with its motif hidden.
TEST_F(HeroPortraitDraw, AStillPortraitShowsTheMotifWithoutAFrameMovingIt) {
    if (!Ready()) return;
    root->Transform().Place({0, 0}, {0, 0}, {0, 0}, {Size, Size});
    for (const std::string_view hero :
         {Core::Units::HeroIds::Arc, Core::Units::HeroIds::Flare, Core::Units::HeroIds::Ranger}) {
        SCOPED_TRACE(std::string(hero));
        ASSERT_TRUE(Visuals::DuelOrbArt::SupportsMotif(hero));
        auto look = HeroBallVisuals::For(hero);
        auto& holder = root->CreateChild("Holder");
        holder.Transform().Place({0, 0}, {1, 1});
        HeroBallPortrait portrait(holder);
        portrait.Bind(look.get(), hero, look->FallbackBodyColor());
        Draw();
        std::vector<Color32> shown;
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) shown.push_back(Pixel(x, y));

        portrait.Orb().Signature()->HideMotif();
        Draw();
        int32_t changed = 0;
        for (int32_t y = 0; y < Size; ++y)
            for (int32_t x = 0; x < Size; ++x) {
                const Color32 a = shown[static_cast<size_t>(y * Size + x)], b = Pixel(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++changed;
            }
        EXPECT_GT(changed, Size * Size / 50) << "the motif does not show on the still portrait";
        holder.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Visuals
