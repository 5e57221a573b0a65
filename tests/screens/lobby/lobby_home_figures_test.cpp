// The home page's figures: the trophy target, the chest and challenge texts, and the harbor layout.
#include "screens/lobby/lobby_home_figures.h"

#include <gtest/gtest.h>

#include <string>

namespace Pelloran::Screens::Lobby {
namespace {

using F = LobbyHomeFigures;

// Checks the home page's figures as pure calculation, from literal inputs to exact texts and
// anchor fractions, without building a page. The trophy, chest and challenge cases sit on the
// values where a figure clamps or its wording changes. The harbor case passes a width, a height,
// the start button's base and its top, and reads back where the surrounding controls are placed.
TEST(LobbyHomeFiguresTest, TheTrophyTargetIsTheNextFullHundred) {
    struct Case {
        int32_t Rating, Target;
        const char* Text;
    };
    // A full hundred aims at the next one, so 300 gives 400 and the bar never stands at its end. A
    // negative rating is shown and counted as 0.
    const Case cases[] = {
        {0, 100, "0 / 100"},
        {-40, 100, "0 / 100"},
        {99, 100, "99 / 100"},
        {250, 300, "250 / 300"},
        {300, 400, "300 / 400"},
        {1000, 1100, "1,000 / 1,100"},
        {12345, 12400, "12,345 / 12,400"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(F::TrophyTarget(c.Rating), c.Target) << c.Rating;
        EXPECT_EQ(F::TrophyRatingText(c.Rating), c.Text) << c.Rating;
    }
    EXPECT_FLOAT_EQ(F::TrophyFillRight(0), 0.012f);
    // The fill starts at 0.012 so that a sliver shows even at zero: 250 / 300 of the 0.976 run
    // ends at about 0.825.
    EXPECT_FLOAT_EQ(F::TrophyFillRight(250), 0.012f + 0.976f * 250 / 300);
}

TEST(LobbyHomeFiguresTest, TheChestCardNamesWhatComesNext) {
    struct Case {
        int32_t Available, Cleared, Claimed;
        const char* Text;
    };
    // Chests ready to claim take precedence over the wave count. Otherwise the goal is five waves
    // per chest: 7 claimed gives (7 + 1) * 5 = 40, and 170 claimed would give 855 but is held at
    // 800.
    const Case cases[] = {
        {2, 120, 10, "可領取 ×2"},       {1, 800, 159, "可領取 ×1"},   {0, 800, 160, "已全數領取"},
        {0, 37, 7, "合作 37 / 40 回合"}, {0, 0, 0, "合作 0 / 5 回合"}, {0, 799, 170, "合作 799 / 800 回合"},
    };
    for (const Case& c : cases) EXPECT_EQ(F::ChestProgressText(c.Available, c.Cleared, c.Claimed), c.Text) << c.Text;
}

TEST(LobbyHomeFiguresTest, ChallengeProgressCountsThreeWaves) {
    // Waves are held between 0 and 3 before the fraction and the label are made, so neither can
    // leave its range.
    EXPECT_EQ(F::DisplayedChallengeWave(-1), 0);
    EXPECT_EQ(F::DisplayedChallengeWave(5), 3);
    EXPECT_FLOAT_EQ(F::ChallengeProgress01(2), 2.0f / 3);
    EXPECT_EQ(F::ChallengeProgressLabel(2), "目前進度 2/3 回合");
    EXPECT_EQ(F::ChallengeProgressLabel(-3), "目前進度 0/3 回合");
    EXPECT_EQ(F::ChallengeProgressLabel(3), "目前進度 3/3 回合 · 已完成");
}

TEST(LobbyHomeFiguresTest, TheHarborRisesAboveAWideNavigationBar) {
    const Platform::Vector2 playBase{0.115f, 0.187f};
    const F::Harbor wide = F::HarborLayout(1440, 1920, playBase, 0.277f);
    ASSERT_TRUE(wide.Applies);
    EXPECT_NEAR(wide.Bottom, 0.1395f, 1e-4);
    // The top is the higher of the base and the bottom plus 0.062: 0.1395 + 0.062 = 0.2015 passes
    // 0.187 and lifts the button. At 1080 wide, 0.1054 + 0.062 = 0.1674 does not, so 0.187 stays.
    EXPECT_NEAR(wide.Top, 0.2015f, 1e-4);
    // Lifting the base to 0.2015 under a top of 0.277 leaves the button 0.0755 high. Under the top
    // of 0.24 used further down only 0.0385 would remain, and the lift is refused.
    EXPECT_NEAR(wide.PlayMinY, 0.2015f, 1e-4);
    EXPECT_NEAR(wide.ChartMax.y, 0.2015f - 0.003f, 1e-4);
    EXPECT_NEAR(wide.CaptainMin.y, 0.1395f - 0.001f, 1e-4);
    EXPECT_NEAR(wide.CaptainMax.y, 0.2015f + 0.028f, 1e-4);

    const F::Harbor narrow = F::HarborLayout(1080, 1920, playBase, 0.277f);
    EXPECT_NEAR(narrow.Bottom, 0.1054f, 1e-4);
    EXPECT_FLOAT_EQ(narrow.Top, 0.187f);
    EXPECT_FLOAT_EQ(narrow.PlayMinY, 0.187f);
    EXPECT_FLOAT_EQ(narrow.ChartMin.x, 0.245f);
    EXPECT_FLOAT_EQ(narrow.ChartMax.x, 0.805f);

    // A start button that would grow too thin keeps its base; no height, no layout.
    EXPECT_FLOAT_EQ(F::HarborLayout(1440, 1920, playBase, 0.24f).PlayMinY, 0.187f);
    EXPECT_FALSE(F::HarborLayout(1440, 0.5f, playBase, 0.277f).Applies);
    // The bar's share is clamped on very wide and very tall areas.
    EXPECT_FLOAT_EQ(F::HarborLayout(3000, 1920, playBase, 0.277f).Bottom, 0.15f);
    EXPECT_FLOAT_EQ(F::HarborLayout(600, 1920, playBase, 0.277f).Bottom, 0.101f);
}

} // namespace
} // namespace Pelloran::Screens::Lobby
