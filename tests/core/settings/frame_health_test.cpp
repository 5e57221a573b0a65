/*
 * Feeds synthetic frame times to the frame monitor and checks its thinning level, percentiles and
 * frame rates. Time comes only from the dt of each sample, so half an hour of play runs at once
 * and frame counts translate directly into seconds. Samples are collected into half-second
 * windows; bad windows raise the level and a longer clean stretch lowers it, but never below the
 * floor set by target, heat and power saving. Reset returns a monitor to its initial state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/settings/frame_health.h"

namespace Pelloran::Core::Settings {
namespace {

constexpr float Steady = 1.0f / 60.0f;

// Sends the same frame repeatedly; the defaults describe a cool device at 60 without power saving,
// so the tests name only what differs.
void Feed(FrameHealth& health, float dt, int32_t frames, int32_t target = 60, int32_t heat = 0, bool saving = false) {
    for (int32_t i = 0; i < frames; ++i) health.Sample(dt, target, heat, saving);
}

TEST(FrameHealth, ResolveTargetDividesThePanelRate) {
    struct Case {
        int32_t selected;
        int32_t hz;
        int32_t expected;
    };
    // The panel rate is divided by the smallest whole number that brings it to the selected rate
    // or below: 144 / 3 = 48 and 90 / 2 = 45. Panel rates of 0, 23 and 361 are not used, and the
    // selection stands.
    const Case cases[] = {{60, 90, 45}, {60, 120, 60}, {120, 60, 60}, {60, 144, 48},   {30, 60, 30},
                          {60, 23, 60}, {60, 361, 60}, {60, 0, 60},   {120, 360, 120}, {0, 60, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(FrameHealth::ResolveTarget(c.selected, c.hz), c.expected) << c.selected << " at " << c.hz;
    }
}

TEST(FrameHealth, TheLevelNeverDropsBelowTheDevicesFloor) {
    struct Case {
        int32_t target;
        int32_t heat;
        bool saving;
        int32_t level;
    };
    const Case cases[] = {{60, 0, false, 0}, {60, -1, false, 0}, {60, 1, false, 1}, {60, 0, true, 1},
                          {30, 0, false, 1}, {60, 2, false, 2},  {60, 3, false, 2}};
    for (const Case& c : cases) {
        FrameHealth health;
        // Ten seconds of clean frames; a 30 target is judged at its own period.
        Feed(health, 1.0f / static_cast<float>(c.target), c.target * 10, c.target, c.heat, c.saving);
        EXPECT_EQ(health.SlowFrames(), 0);
        EXPECT_EQ(health.Level(), c.level) << c.target << " " << c.heat << " " << c.saving;
        // The floor applies from the first frame, so either all frames are counted as thinned or
        // none.
        EXPECT_EQ(health.FramesThinned(), c.level > 0 ? health.Frames() : 0);
    }
}

TEST(FrameHealth, TwoBadWindowsRaiseAndSixCleanSecondsLowerTheLevel) {
    FrameHealth health;
    // 25 ms frames are 1.5 periods of 60 Hz: every half-second window is bad.
    Feed(health, 0.025f, 20);
    EXPECT_EQ(health.Level(), 0);
    Feed(health, 0.025f, 20);
    EXPECT_EQ(health.Level(), 1);
    Feed(health, 0.025f, 40);
    EXPECT_EQ(health.Level(), 2);
    Feed(health, 0.025f, 40);
    EXPECT_EQ(health.Level(), 2);
    EXPECT_EQ(health.SlowFrames(), 120);
    EXPECT_EQ(health.PeakLevel(), 2);

    // 5.5 clean seconds, then a window with two slow frames in 29: the six seconds start again.
    Feed(health, Steady, 330);
    // 2 x 25 ms plus 27 / 60 s is exactly half a second, which keeps the later windows aligned
    // with the frame counts.
    Feed(health, 0.025f, 2);
    Feed(health, Steady, 27);
    Feed(health, Steady, 330);
    EXPECT_EQ(health.Level(), 2);
    Feed(health, Steady, 30);
    EXPECT_EQ(health.Level(), 1);
    Feed(health, Steady, 360);
    EXPECT_EQ(health.Level(), 0);
    Feed(health, Steady, 360);
    EXPECT_EQ(health.Level(), 0);
    EXPECT_EQ(health.PeakLevel(), 2);

    // A new target restarts the window: half a window at 60 and half at 30 judge nothing yet.
    FrameHealth restarted;
    Feed(restarted, 0.025f, 20);
    // One bad window and half of another are pending when the target changes. Both must be
    // forgotten: the next 39 frames complete one bad window at 59, and only the following 20
    // complete the second.
    Feed(restarted, 0.025f, 10);
    Feed(restarted, 0.025f, 19, 59);
    Feed(restarted, 0.025f, 20, 59);
    EXPECT_EQ(restarted.EffectiveTarget(), 59);
    EXPECT_EQ(restarted.Level(), 0);
    Feed(restarted, 0.025f, 20, 59);
    EXPECT_EQ(restarted.Level(), 1);
}

TEST(FrameHealth, PercentilesComeFromTheHistogram) {
    FrameHealth health;
    EXPECT_EQ(health.Percentile(0.5f), 0.0f);
    Feed(health, 0.016f, 10);
    Feed(health, 0.040f, 10);
    // With ten frames at each time, the median is the tenth smallest of twenty, still 16 ms.
    // Shares below 0 act like 0, and a NaN share gives the slow end here.
    EXPECT_EQ(health.Percentile(0.5f), 16.0f);
    EXPECT_EQ(health.Percentile(0.95f), 40.0f);
    EXPECT_EQ(health.Percentile(0.0f), 16.0f);
    EXPECT_EQ(health.Percentile(-2.0f), 16.0f);
    EXPECT_EQ(health.Percentile(std::numeric_limits<float>::quiet_NaN()), 40.0f);
    EXPECT_EQ(health.Hitches(), 0);

    FrameHealth spike;
    spike.Sample(0.4f, 60, 1, false);
    EXPECT_EQ(spike.MaxMs(), 400.0f);
    // The histogram ends at 250 ms, so longer frames are reported there, while the maximum keeps
    // the true 400 ms.
    EXPECT_EQ(spike.Percentile(1.0f), 250.0f);
    EXPECT_EQ(spike.Hitches(), 1);
    EXPECT_EQ(spike.PeakHeat(), 1);
    // Half a bucket goes to the even neighbour: 0.0625 ms is bucket 0, 0.1875 ms bucket 2.
    FrameHealth halves;
    halves.Sample(0.0000625f, 60, 0, false);
    EXPECT_EQ(halves.Percentile(1.0f), 0.0f);
    halves.Reset();
    halves.Sample(0.0001875f, 60, 0, false);
    EXPECT_EQ(halves.Percentile(1.0f), 0.25f);
}

TEST(FrameHealth, UnusableFramesAreIgnored) {
    FrameHealth health;
    // Heat 3 and power saving would raise both the peak heat and the level if any part of these
    // samples were used. A target of 0 rejects an otherwise good frame in the same way.
    for (float dt : {0.0f, -0.01f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        health.Sample(dt, 60, 3, true);
    }
    health.Sample(0.016f, 0, 3, true);
    EXPECT_EQ(health.Frames(), 0);
    EXPECT_EQ(health.PeakHeat(), -1);
    EXPECT_EQ(health.Level(), 0);
    EXPECT_EQ(health.Average(), 0.0f);
    EXPECT_EQ(health.FirstMinuteFps(), 0.0f);
    EXPECT_EQ(health.MinuteThirtyFps(), 0.0f);
    EXPECT_EQ(health.SecondsToThirtyMinutes(), 1800);
}

TEST(FrameHealth, FirstMinuteAndMinuteThirtyRates) {
    FrameHealth health;
    Feed(health, Steady, 3600);
    EXPECT_EQ(health.SecondsToThirtyMinutes(), 1740);
    // Another minute at 10 frames per second must not change the first-minute rate, which is
    // already complete at 60 seconds.
    Feed(health, 0.1f, 600);
    EXPECT_NEAR(health.FirstMinuteFps(), 60.0f, 1e-3f);
    EXPECT_EQ(health.MinuteThirtyFps(), 0.0f);
    // Up to 1740 s in one-second frames, then a minute at 30 frames per second.
    Feed(health, 1.0f, 1620);
    Feed(health, 1.0f / 30.0f, 1800);
    EXPECT_NEAR(health.MinuteThirtyFps(), 30.0f, 1e-2f);
    EXPECT_NEAR(health.FirstMinuteFps(), 60.0f, 1e-3f);
    EXPECT_EQ(health.Frames(), 3600 + 600 + 1620 + 1800);
    EXPECT_NEAR(health.Seconds(), 1800.0, 1e-2);
    EXPECT_NEAR(health.Average(), 7620.0f / 1800.0f, 1e-3f);
    // The 100 ms and one-second frames count as hitches; the 33 ms ones do not.
    EXPECT_EQ(health.Hitches(), 600 + 1620);
    health.Reset();
    EXPECT_EQ(health.Frames(), 0);
    EXPECT_EQ(health.PeakHeat(), -1);
    EXPECT_EQ(health.Percentile(0.5f), 0.0f);
}

} // namespace
} // namespace Pelloran::Core::Settings
