// The captain medallion: who leads it, and the measures of its pedestal, portrait and comets.
#include "screens/lobby/harbor_captain_geometry.h"

#include <gtest/gtest.h>

#include <numbers>
#include <set>
#include <string>

namespace Pelloran::Screens::Lobby {
namespace {

using G = HarborCaptainGeometry;

// Checks the captain medallion's arithmetic from plain inputs, with no page or engine behind it.
// One case builds a bare profile and asks for the leader, passing a predicate that tells which
// unit ids are known. The others evaluate the pedestal, portrait, comets and sparkles at a size of
// 300 pixels and at chosen times, so an expected length divided by 300 gives the share of the size
// behind it.
TEST(HarborCaptainGeometryTest, TheActivePresetLeadsThenTheTeamThenTheAvatar) {
    const std::set<std::string> roster{"flare", "tide", "ember", "gale"};
    const auto known = [&](std::string_view id) { return roster.count(std::string(id)) > 0; };
    struct Case {
        const char* Name;
        std::vector<Core::Profile::TeamPreset> Teams;
        std::vector<std::string> Team;
        std::string Avatar;
        std::optional<std::string> Leader;
    };
    // Every row runs with team-1 as the active preset. In the first row team-2 stands ahead of it,
    // yet tide leads and not gale, so the preset is matched by id and not by position. An empty
    // preset falls through to the team, an empty or unknown team to the avatar, and an unknown
    // avatar to no leader.
    const Case cases[] = {
        {"active preset", {{"team-2", "", {"gale"}}, {"team-1", "", {"tide", "ember"}}}, {"ember"}, "flare", "tide"},
        {"no presets", {}, {"ember", "tide"}, "flare", "ember"},
        {"active preset empty", {{"team-1", "", {}}}, {"gale"}, "flare", "gale"},
        {"empty team", {}, {}, "flare", "flare"},
        {"unknown hero", {}, {"nobody"}, "tide", "tide"},
        {"nothing known", {}, {"nobody"}, "nobody-else", std::nullopt},
    };
    for (const Case& c : cases) {
        Core::Profile::PlayerProfile p;
        p.Teams = c.Teams;
        p.Team = c.Team;
        p.AvatarUnitId = c.Avatar;
        p.ActiveTeamPresetId = "team-1";
        EXPECT_EQ(G::LeaderId(p, known), c.Leader) << c.Name;
    }
}

TEST(HarborCaptainGeometryTest, ThePedestalsTopDiscAtThreeHundredPixels) {
    // The doubled radii are diameters: 205.2 / 300 = 0.684 of the size across and 44.1 / 300 =
    // 0.147 high. Disc 0 lies lower than disc 2, so the index climbs the pedestal.
    const G::Disc top = G::PedestalDisc(2, 300);
    EXPECT_NEAR(2 * top.RadiusX, 205.2f, 1e-3);
    EXPECT_NEAR(2 * top.RadiusY, 44.1f, 0.02);
    EXPECT_NEAR(top.CentreY, -106.8f, 1e-3);
    EXPECT_NEAR(G::PedestalDisc(0, 300).CentreY, -119.4f, 1e-3);
}

TEST(HarborCaptainGeometryTest, AtRestThePortraitIsCentredAndTheCometsStandAtTheirFirstAngles) {
    EXPECT_FLOAT_EQ(G::PortraitY(300, 0), 0);
    EXPECT_FLOAT_EQ(G::PortraitScale(0, true), 1);
    // The two comets start half a turn apart, which keeps them on opposite sides of the portrait.
    EXPECT_FLOAT_EQ(G::CometHeadAngle(0, 0), 0.34f);
    EXPECT_FLOAT_EQ(G::CometHeadAngle(1, 0), std::numbers::pi_v<float> + 0.34f);
    EXPECT_FLOAT_EQ(G::OrbitRadius(300, 0), 120);
    // While awake the portrait bobs and breathes.
    EXPECT_NEAR(G::PortraitY(300, 0.748f), 300 * 0.037f, 0.01);
    EXPECT_GT(G::PortraitScale(0.5f, false), 1);
}

TEST(HarborCaptainGeometryTest, SparklesRiseOnTheirCometsSide) {
    // Samples about two seconds in tenths. The signs of x are strict, so a sparkle may not even
    // touch the centre line, and the rise is bounded by 0.75 * 300 = 225 pixels.
    for (float t = 0; t < 2; t += 0.1f) {
        const auto left = G::SparkleAt(0, 1, t, 300);
        const auto right = G::SparkleAt(1, 1, t, 300);
        EXPECT_LT(left.Offset.x, 0);
        EXPECT_GT(right.Offset.x, 0);
        EXPECT_GE(left.Offset.y, 0);
        EXPECT_LE(left.Offset.y, 0.75f * 300);
        EXPECT_GE(left.Radius, 0);
    }
}

} // namespace
} // namespace Pelloran::Screens::Lobby
