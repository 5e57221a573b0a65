#include "screens/battle/trials/trial_exit_summary_view.h"

#include <gtest/gtest.h>

namespace Pelloran::UI {
namespace {

TEST(TrialExitSummaryContextTest, OutOfRangeNumbersAreClampedOnConstruction) {
    const TrialExitSummaryContext context(true, 0, -3, 0, -5.0f, -2, -10.0f);
    EXPECT_TRUE(context.Periodic());
    EXPECT_EQ(context.Stage(), 1);
    EXPECT_EQ(context.Wave(), 0);
    EXPECT_EQ(context.WaveLimit(), 1);
    EXPECT_EQ(context.ElapsedSeconds(), 0.0f);
    EXPECT_EQ(context.Kills(), 0);
    EXPECT_EQ(context.Damage(), 0.0f);
}

} // namespace
} // namespace Pelloran::UI
