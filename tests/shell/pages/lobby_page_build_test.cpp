// A page built a step at a time within its share of a frame, and when a build behind the screen waits.
#include "shell/pages/lobby_page_build.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Pelloran::Shell {
namespace {

// Steps that each advance a fake clock by their cost in milliseconds.
struct Timed {
    // In seconds, as the batch budget is, while the costs in the cases are in milliseconds.
    double now = 0;
    std::vector<int> ran;
    // Each step copies its index and cost, which are gone once the loop ends, but reaches now and
    // ran through this. The Timed must therefore outlive the build made from it.
    LobbyPageBuild Build(const std::vector<double>& costs) {
        std::vector<LobbyPageBuild::Step> steps;
        for (size_t i = 0; i < costs.size(); ++i)
            steps.emplace_back([this, i, cost = costs[i]] {
                now += cost / 1000;
                ran.push_back(static_cast<int>(i));
            });
        return LobbyPageBuild(std::move(steps));
    }
    // Reads now at each call, so the build sees the time its own steps have just spent.
    LobbyPageBuild::Clock Clock() {
        return [this] { return now; };
    }
};

// The time is checked after a step, not before. Steps of 2 ms against 6 ms stop after the third,
// and a 40 ms step still runs, so every batch makes progress.
TEST(LobbyPageBuildTest, ABatchStopsAtItsStepCountOrOnceItsTimeIsSpent) {
    struct Case {
        const char* Name;
        std::vector<double> Costs;
        int32_t MaxSteps;
        double BudgetMs;
        int32_t Ran;
    };
    const Case cases[] = {
        {"cheap steps stop at the count", {1, 1, 1, 1, 1, 1, 1}, 5, 6, 5},
        {"the budget ends the batch after the step that spent it", {2, 2, 2, 2, 2}, 5, 6, 3},
        {"one slow step still runs alone", {40, 1}, 5, 6, 1},
        {"one step a frame off screen", {1, 1}, 1, 6, 1},
        {"a short build ends early", {1, 1}, 5, 6, 2},
        {"the login collection's three milliseconds", {1, 1, 1, 1, 1}, 100, 3, 3},
    };
    for (const Case& c : cases) {
        Timed t;
        LobbyPageBuild build = t.Build(c.Costs);
        EXPECT_EQ(build.RunBatch(c.MaxSteps, c.BudgetMs / 1000, t.Clock()), c.Ran) << c.Name;
        EXPECT_EQ(build.Remaining(), c.Costs.size() - static_cast<size_t>(c.Ran)) << c.Name;
    }
}

// The first batch runs step 0. The second throws in step 1, which still counts as taken, so RunAll
// goes on with step 2 and ran holds 0 and 2.
TEST(LobbyPageBuildTest, BatchesContinueWhereTheLastStoppedAndAFailedStepIsNotRepeated) {
    Timed t;
    std::vector<LobbyPageBuild::Step> steps{[&] { t.ran.push_back(0); }, [] { throw std::runtime_error("broken"); },
                                            [&] { t.ran.push_back(2); }};
    LobbyPageBuild build(std::move(steps));
    EXPECT_EQ(build.RunBatch(1, 1, t.Clock()), 1);
    EXPECT_THROW(build.RunBatch(5, 1, t.Clock()), std::runtime_error);
    build.RunAll();
    EXPECT_TRUE(build.Done());
    EXPECT_EQ(t.ran, (std::vector<int>{0, 2}));
}

// Each call of a repeating step uses up one of the batch's steps. A batch of 3 runs step 0 and
// parts 1 and 2; the next runs parts 3 and 4 and the last step, 3 of its 5. Returning false ends
// the repetition, here when parts reaches 4.
TEST(LobbyPageBuildTest, ARepeatingStepRunsOncePerStepOfItsBatchUntilItIsDone) {
    Timed t;
    int parts = 0;
    LobbyPageBuild build(std::vector<LobbyPageBuild::Step>{[&] { t.ran.push_back(0); }});
    // A builder of four parts, then a last step.
    build.AddRepeating([&] { return ++parts < 4; });
    build.Add([&] { t.ran.push_back(2); });
    EXPECT_EQ(build.RunBatch(3, 1, t.Clock()), 3);
    EXPECT_EQ(parts, 2);
    EXPECT_FALSE(build.Done());
    EXPECT_EQ(build.RunBatch(5, 1, t.Clock()), 3);
    EXPECT_EQ(parts, 4);
    EXPECT_TRUE(build.Done());
    EXPECT_EQ(t.ran, (std::vector<int>{0, 2}));
}

// A build on screen never waits, even when paused with a frame of 0.1 s. Off screen a pause is
// enough, or a slow last frame: 0.032 s still passes and 0.033 s waits.
TEST(LobbyPreparationBudgetTest, OnlyAnOffScreenBuildWaitsForPausesAndSlowFrames) {
    struct Case {
        bool OnScreen, Paused;
        double LastFrame;
        bool Waits;
    };
    const Case cases[] = {
        {false, false, 0.016, false}, {false, true, 0.016, true}, {false, false, 0.033, true},
        {false, false, 0.032, false}, {true, true, 0.1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LobbyPreparationBudget::Waits(c.OnScreen, c.Paused, c.LastFrame), c.Waits)
            << c.OnScreen << c.Paused << c.LastFrame;
    // Low memory covers 1 up to and including 2048. A reading of 0 does not count as low.
    EXPECT_TRUE(LobbyPreparationBudget::LowMemory(2048));
    EXPECT_TRUE(LobbyPreparationBudget::LowMemory(1));
    EXPECT_FALSE(LobbyPreparationBudget::LowMemory(0));
    EXPECT_FALSE(LobbyPreparationBudget::LowMemory(2049));
}

} // namespace
} // namespace Pelloran::Shell
