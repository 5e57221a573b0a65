// The home pass strip's window: which tiers its column ring binds and where the track opens.
#include "screens/lobby/home_pass_window.h"

#include <gtest/gtest.h>

namespace Pelloran::Screens::Lobby {
namespace {

using W = HomePassWindow;

TEST(HomePassWindowTest, TheRingOpensAroundThePlayersLevel) {
    struct Case {
        int32_t Tiers, Level, First;
    };
    const Case cases[] = {
        {30, 1, 0},   {30, 0, 0}, {30, 2, 0}, {30, 3, 1}, {30, 16, 14}, {30, 26, 23},
        {30, 30, 23}, {8, 5, 1},  {8, 8, 1},  {3, 2, 0},  {7, 3, 0},    {12, 9, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(W::FirstIndex(W::InitialPosition(c.Level, c.Tiers), c.Tiers), c.First)
            << c.Tiers << " tiers at level " << c.Level;
    }
    EXPECT_FLOAT_EQ(W::InitialPosition(16, 30), 15.0f / 26.0f);
}

TEST(HomePassWindowTest, EveryLevelOfALongPassLandsOnItsOwnTier) {
    for (int32_t tiers = 5; tiers <= 60; ++tiers)
        for (int32_t level = 2; level <= tiers - 3; ++level)
            EXPECT_EQ(W::FirstIndex(W::InitialPosition(level, tiers), tiers),
                      std::min(level - 2, tiers - W::Ring(tiers)))
                << tiers << " tiers at level " << level;
}

TEST(HomePassWindowTest, FourTiersFillTheViewport) {
    EXPECT_EQ(W::Ring(30), 7);
    EXPECT_EQ(W::Ring(3), 3);
    EXPECT_EQ(W::SnapSteps(30), 26);
    EXPECT_EQ(W::SnapSteps(3), 0);
    // 30 tiers: 7.5 viewports wide, opened scrolled to the level.
    const Platform::Vector2 open = W::TrackAnchorsX(15.0f / 26.0f, 30);
    EXPECT_FLOAT_EQ(open.y - open.x, 7.5f);
    EXPECT_FLOAT_EQ(open.x, -15.0f / 26.0f * 6.5f);
    // 3 tiers: no overflow, the track is the viewport.
    const Platform::Vector2 fixed = W::TrackAnchorsX(0, 3);
    EXPECT_FLOAT_EQ(fixed.x, 0);
    EXPECT_FLOAT_EQ(fixed.y, 1);
}

} // namespace
} // namespace Pelloran::Screens::Lobby
