/*
 * Checks the geometry that turns a hero slot and a point on the route into a flight distance. The
 * geometry picks a layout from match mode, co-op flag and path, and DistanceRatio divides a
 * distance by that layout's reference distance. The tests pin the reference distances and selected
 * positions as numbers, so a change to a layout shows up here.
 */
#include <gtest/gtest.h>

#include "combat_test_support.h"
#include "core/combat/hero_flight_geometry.h"
#include "core/maps/battle_lane_routes.h"

namespace Pelloran::Core::Combat {
namespace {

using namespace CombatTest;
using Combat::HeroFlightGeometry;
using Platform::Vector2;

TEST(HeroFlightGeometry, ReferenceDistancesOfTheLayouts) {
    // The session supplies the number of boards. The two trial rows expect the same reference
    // distance for one board and for two.
    auto one = Session(MakeRules());
    auto two = Session(MakeRules(), {}, 7, 2);
    const auto pvp = CanonicalPvpPath();
    struct Case {
        const char* name;
        const Battle::BattleSession* session;
        Records::MatchMode mode;
        bool coop;
        const Maps::BattlePathEvaluator* path;
        float reference;
    };
    // Only the versus row passes a path; the other layouts are asked for with a null path.
    const Case cases[] = {
        {"versus", one.get(), Records::MatchMode::Versus, false, pvp.get(), 889.254f},
        {"co-op", one.get(), Records::MatchMode::Coop, true, nullptr, 837.626f},
        {"legacy", one.get(), Records::MatchMode::Endless, false, nullptr, 912.757f},
        {"trial", one.get(), Records::MatchMode::Challenge, false, nullptr, 1177.830f},
        {"trial, two boards", two.get(), Records::MatchMode::Challenge, false, nullptr, 1177.830f},
    };
    for (const Case& c : cases) {
        const HeroFlightGeometry geometry(*c.session, c.mode, c.coop, c.path);
        EXPECT_NEAR(geometry.ReferenceDistance(), c.reference, 0.001f) << c.name;
    }
}

TEST(HeroFlightGeometry, VersusSlotsAndRatios) {
    auto session = Session(MakeRules());
    const auto pvp = CanonicalPvpPath();
    const HeroFlightGeometry geometry(*session, Records::MatchMode::Versus, false, pvp.get());
    EXPECT_EQ(geometry.SlotPosition(0), Vector2(-276.63986f, 76.659897f));
    // Slots 0 and 14 are opposite corners of the 5 x 3 board, so their x values mirror each other
    // around zero apart from float rounding.
    EXPECT_EQ(geometry.SlotPosition(14), Vector2(276.63983f, -199.9799f));
    EXPECT_EQ(geometry.Project({0.06f, 0.88f}), Vector2(-458.0928f, 300.96f));
    // At progress 0.3167 the distance from slot 14 equals the reference distance, which makes the
    // ratio 1. From slot 0 the same point is about a third as far: 0.324 of 889.254 is roughly
    // 288.
    EXPECT_NEAR(geometry.DistanceRatio(14, 0.3167f), 1.0f, 1e-5f);
    EXPECT_NEAR(geometry.DistanceRatio(0, 0.3167f), 0.324f, 0.001f);
}

TEST(HeroFlightGeometry, TrialLayoutMeasuresTheBoardAndRoute) {
    Vector2 board;
    Vector2 route;
    float gap = 0.0f;
    // MeasureTrial is static and returns its results through the last three arguments, so it can
    // be checked without a session.
    HeroFlightGeometry::MeasureTrial({1026.0f, 1219.2f}, board, route, gap);
    EXPECT_NEAR(board.x, 663.65118f, 1e-3f);
    EXPECT_NEAR(board.y, 398.19073f, 1e-3f);
    EXPECT_NEAR(gap, 78.272614f, 1e-3f);
    EXPECT_NEAR(route.x, 953.71674f, 1e-3f);
    EXPECT_NEAR(route.y, 1219.2f, 1e-3f);

    auto two = Session(MakeRules(), {}, 7, 2);
    const HeroFlightGeometry geometry(*two, Records::MatchMode::Challenge, false, nullptr);
    // Slot 15 is the first slot of the second board, as the first board uses 0 to 14.
    EXPECT_NEAR(geometry.SlotPosition(15).x, -265.46048f, 1e-3f);
    EXPECT_NEAR(geometry.SlotPosition(15).y, 410.0982f, 1e-3f);
    // Slots 0 and 10 lie in the same column on the first and third row, so the mean of their
    // heights is the middle of the first board.
    EXPECT_NEAR((geometry.SlotPosition(0).y + geometry.SlotPosition(10).y) * 0.5f, -277.36798f, 1e-3f);
}

TEST(HeroFlightGeometry, LegacyLayoutInterpolatesByWaypoint) {
    auto session = Session(MakeRules());
    const HeroFlightGeometry geometry(*session, Records::MatchMode::Endless, false, nullptr);
    const auto& points = Maps::BattleLaneRoutes::LegacyWaypoints();
    // Works out the expected ratio independently of progress, from the projected waypoint, the
    // slot position and the reference distance.
    const auto ratioTo = [&](Vector2 p) {
        return Vector2::Distance(geometry.SlotPosition(3), geometry.Project(p)) / geometry.ReferenceDistance();
    };
    EXPECT_EQ(points.front(), Vector2(0.04f, 0.18f));
    EXPECT_NEAR(geometry.DistanceRatio(3, 0.0f), ratioTo(points.front()), 1e-5f);
    // Progress below zero is held to the first waypoint, so -1 gives the same ratio as 0.
    EXPECT_NEAR(geometry.DistanceRatio(3, -1.0f), ratioTo(points.front()), 1e-5f);
    EXPECT_NEAR(geometry.DistanceRatio(3, 1.0f), ratioTo(points.back()), 1e-5f);
    // Here the height is the limit: 150 over three rows is 50 a cell, and five such cells make a
    // width of 250 out of the 500 offered.
    EXPECT_EQ(HeroFlightGeometry::FitGrid({500.0f, 150.0f}), Vector2(250.0f, 150.0f));
}

} // namespace
} // namespace Pelloran::Core::Combat
