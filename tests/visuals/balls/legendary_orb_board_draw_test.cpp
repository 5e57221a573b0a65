// A board of every legendary hero's orb at each star rank, drawn on Mesa into an offscreen target,
// probed (saved as a PNG when PELLORAN_TEST_FRAMES names a folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/units/legendary_roster.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/reference_screen.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/duel_orb_drivers.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Render;
using namespace Platform::Render::Testing;
using Platform::Color;
using Platform::Canvas::Color32;

class LegendaryBoardDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t Cell = 128, Ranks = 7, Heroes = 15;
    static constexpr int32_t W = Cell * Ranks, H = Cell * Heroes;

    LegendaryBoardDrawTest() : KitDrawTest(W, H, "LegendaryBoard") {}

    // The pixel at polar (angle, radius) of the orb of a hero (row) at a rank (column), the radius in
    // multiples of the orb radius.
    Color32 At(int32_t hero, int32_t rank, float angle, float radius) const {
        const float a = angle * Pi / 180.0f, s = Cell / 2.0f;
        const float x = static_cast<float>((rank - 1) * Cell) + s + radius * s * std::cos(a);
        const float y = static_cast<float>((Heroes - 1 - hero) * Cell) + s + radius * s * std::sin(a);
        return Pixel(static_cast<int32_t>(std::floor(x)), static_cast<int32_t>(std::floor(y)));
    }
    // The mean colour of an orb's ring between 0.62 and 0.93 of its radius, where the motifs lie.
    Color Ring(int32_t hero, int32_t rank) const {
        const float s = Cell / 2.0f;
        double r = 0, g = 0, b = 0;
        int32_t n = 0;
        for (int32_t y = 0; y < Cell; ++y)
            for (int32_t x = 0; x < Cell; ++x) {
                const float d = std::hypot(static_cast<float>(x) + 0.5f - s, static_cast<float>(y) + 0.5f - s) / s;
                if (d < 0.62f || d > 0.93f) continue;
                const Color32 p = Pixel((rank - 1) * Cell + x, (Heroes - 1 - hero) * Cell + y);
                r += p.r;
                g += p.g;
                b += p.b;
                ++n;
            }
        return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255), 1};
    }
    // How far apart two colours are in hue and saturation: both scaled to a brightest channel of 1.
    static float Chroma(Color a, Color b) {
        const float ma = std::max({a.r, a.g, a.b, 1e-6f}), mb = std::max({b.r, b.g, b.b, 1e-6f});
        return std::hypot(a.r / ma - b.r / mb, a.g / ma - b.g / mb, a.b / ma - b.b / mb);
    }
    static constexpr float Pi = 3.14159265f;
};

TEST_F(LegendaryBoardDrawTest, EveryLegendaryOrbShowsItsMotifAtEveryRank) {
    const auto& heroes = Core::Units::LegendaryRoster::Entries();
    ASSERT_EQ(heroes.size(), static_cast<size_t>(Heroes));
    // A tint far from every roster colour, so that a motif drawn in the tint would show.
    const Color tint{0.95f, 0.12f, 0.16f, 1.0f};
    std::vector<std::unique_ptr<DuelOrbCell>> cells;
    for (int32_t h = 0; h < Heroes; ++h)
        for (int32_t rank = 1; rank <= Ranks; ++rank) {
            const float x = static_cast<float>((rank - 1) * Cell), y = static_cast<float>((Heroes - 1 - h) * Cell);
            auto& cell = root->CreateChild(heroes[static_cast<size_t>(h)].Id);
            cell.Transform().Place({0, 0}, {0, 0}, {x, y}, {x + Cell, y + Cell});
            auto& portrait = cell.CreateChild("Portrait");
            portrait.Transform().Stretch();
            cells.push_back(std::make_unique<DuelOrbCell>(portrait));
            DuelOrbCell& orb = *cells.back();
            orb.Bind(heroes[static_cast<size_t>(h)].Id, tint, rank, false, 0);
            // Idle at beat 0, then the motif shown at rest and the glint put away.
            orb.Tick(0, 0, -std::numeric_limits<float>::infinity(), false);
            DuelOrbArt::Pose(orb.Glint(), 1, 0, 0, 0, 0);
            DuelOrbArt::Pose(orb.Signature(), 1, 0, 1, 0, 0);
            DuelOrbArt::Pose(orb.Signature()->Motes(), 1, 0, 1, 0, 0);
        }
    Draw();

    std::string error;
    Pelloran::Testing::SaveFrame("visuals_legendary_orbs", W, H, pixels, error);
    EXPECT_TRUE(error.empty()) << error;

    // The orbit crown over the motif: at seven stars a gold ring, at five and six stars white jewel stars at
    // 0.4 alpha; nothing of it below five stars.
    const Color32 gold{185, 131, 57, 255}; // the ring over black
    for (int32_t h = 0; h < Heroes; ++h) {
        const std::string& id = heroes[static_cast<size_t>(h)].Id;
        const Color roster = id == "frostqueen" ? tint : Platform::ParseHtmlColor(heroes[static_cast<size_t>(h)].Hex);
        for (int32_t rank = 1; rank <= Ranks; ++rank) {
            const std::string what = id + " at " + std::to_string(rank) + " stars";
            // The motif reads in the roster colour, not in the tint; the frost queen's in the tint.
            const Color ring = Ring(h, rank);
            EXPECT_GT(std::max({ring.r, ring.g, ring.b}), 0.14f) << what;
            const Color other =
                id == "frostqueen" ? Platform::ParseHtmlColor(heroes[static_cast<size_t>(h)].Hex) : tint;
            EXPECT_LT(Chroma(ring, roster) + 0.05f, Chroma(ring, other)) << what;
            EXPECT_TRUE(Near(At(h, rank, 0, 0), Black, 6)) << what; // no motif at the centre
            if (rank == 7) {
                // Bronze at 0.96 then gold, both at the crown's 0.76, over what four stars show there.
                const Color32 under = At(h, 4, 7.5f, 0.97f);
                auto over = [](float a, float top, float below) { return a * top + (1 - a) * below; };
                Color32 expected{0, 0, 0, 255};
                const Color bronze = UI::AstrolabeGraphic::Bronze, metal = UI::AstrolabeGraphic::Gold;
                const float channels[3][3] = {{bronze.r, metal.r, static_cast<float>(under.r)},
                                              {bronze.g, metal.g, static_cast<float>(under.g)},
                                              {bronze.b, metal.b, static_cast<float>(under.b)}};
                uint8_t* out[3] = {&expected.r, &expected.g, &expected.b};
                for (size_t c = 0; c < 3; ++c)
                    *out[c] = static_cast<uint8_t>(std::lround(
                        over(0.76f, 255 * channels[c][1], over(0.96f * 0.76f, 255 * channels[c][0], channels[c][2]))));
                EXPECT_TRUE(Near(At(h, rank, 7.5f, 0.97f), expected, 4)) << what;
                for (const float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
                    const Color32 jewel = At(h, rank, a, 0.978f);
                    EXPECT_GE(std::min({jewel.r, jewel.g, jewel.b}), 194) << what << " jewel " << a;
                }
            } else {
                EXPECT_FALSE(Near(At(h, rank, 7.5f, 0.97f), gold, 24)) << what;
            }
            if (rank == 5 || rank == 6) {
                for (const float a : rank == 5 ? std::vector<float>{0, 180} : std::vector<float>{27, 147, 267}) {
                    const Color32 jewel = At(h, rank, a, 0.954f);
                    EXPECT_GE(std::min({jewel.r, jewel.g, jewel.b}), 102) << what << " jewel " << a;
                }
            }
        }
        // The motif is the same at every rank: inside the glass pips nearly every pixel agrees with one star's.
        const float s = Cell / 2.0f;
        int32_t differ = 0, inside = 0;
        for (int32_t rank = 2; rank <= Ranks; ++rank)
            for (int32_t y = 0; y < Cell; ++y)
                for (int32_t x = 0; x < Cell; ++x) {
                    if (std::hypot(static_cast<float>(x) + 0.5f - s, static_cast<float>(y) + 0.5f - s) > 0.8f * s)
                        continue;
                    ++inside;
                    const int32_t row = (Heroes - 1 - h) * Cell + y;
                    if (!Near(Pixel((rank - 1) * Cell + x, row), Pixel(x, row), 8)) ++differ;
                }
        EXPECT_LT(differ, inside / 200) << id;
    }
}

} // namespace
} // namespace Pelloran::Visuals
