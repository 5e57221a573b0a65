// The burning path's clock: phase boundaries, the ignition and extinguish fades, the soft flame front,
// the guarded advance and the constructor's checks.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/base/errors.h"
#include "visuals/effects/path_inferno_timeline.h"

namespace Pelloran::Visuals {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A fresh default timeline moved by one single step. At(0) therefore stays at the start, since a
// zero step is ignored, and a step past the end stops at the duration.
PathInfernoTimeline At(float seconds) {
    PathInfernoTimeline timeline;
    timeline.Advance(seconds);
    return timeline;
}

// The defaults add up as 2.6 s of propagation plus 0.12 s of hold, which is 2.72 s, plus 0.6 s of
// extinguishing, which is 3.32 s.
TEST(PathInfernoTimeline, DefaultBurningRunsItsPhasesAtTheirSeconds) {
    const PathInfernoTimeline fresh;
    EXPECT_FLOAT_EQ(fresh.DurationSeconds(), 3.32f);
    EXPECT_FLOAT_EQ(fresh.ExtinguishStartSeconds(), 2.72f);
    EXPECT_EQ(fresh.ElapsedSeconds(), 0.0);

    struct Case {
        float seconds;
        PathInfernoPhase phase;
        float head;
    };
    // Each boundary is tried just before and exactly on it. A boundary second belongs to the later
    // phase: 2.59 still propagates, 2.6 already holds. The head is elapsed time over 2.6 s, so 1.3
    // gives 0.5, and it stays at 1 from then on.
    const Case cases[] = {
        {0.0f, PathInfernoPhase::Propagating, 0.0f},
        {1.3f, PathInfernoPhase::Propagating, 0.5f},
        {2.59f, PathInfernoPhase::Propagating, 2.59f / 2.6f},
        {2.6f, PathInfernoPhase::Holding, 1.0f},
        {2.71f, PathInfernoPhase::Holding, 1.0f},
        {2.72f, PathInfernoPhase::Extinguishing, 1.0f},
        {3.31f, PathInfernoPhase::Extinguishing, 1.0f},
        {3.32f, PathInfernoPhase::Finished, 1.0f},
    };
    for (const Case& c : cases) {
        const PathInfernoTimeline timeline = At(c.seconds);
        EXPECT_EQ(timeline.Phase(), c.phase) << c.seconds;
        EXPECT_EQ(timeline.Finished(), c.phase == PathInfernoPhase::Finished) << c.seconds;
        EXPECT_FLOAT_EQ(timeline.HeadProgress(), c.head) << c.seconds;
    }
}

TEST(PathInfernoTimeline, GlobalOpacityFadesInQuicklyAndOutOverTheExtinguish) {
    struct Case {
        float seconds;
        float opacity;
    };
    // Fading in takes 0.12 s, so 0.06 is half way; fading out runs from 2.72 to 3.32, so 3.02 is
    // half way. At 10 s the clock has stopped at its duration and the opacity remains 0.
    const Case cases[] = {{0.0f, 0.0f},  {0.06f, 0.5f}, {0.12f, 1.0f}, {1.5f, 1.0f},
                          {2.72f, 1.0f}, {3.02f, 0.5f}, {3.32f, 0.0f}, {10.0f, 0.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(At(c.seconds).GlobalOpacity(), c.opacity, 1e-5f) << c.seconds;
    }
}

// At 1.3 s the head is at 0.5. With a softness of 0.045 the opacity is full up to 0.5, half at
// 0.5225 and gone at 0.545.
TEST(PathInfernoTimeline, OpacityAtFadesOverTheSoftnessAheadOfTheFront) {
    const PathInfernoTimeline burning = At(1.3f);
    const float head = burning.HeadProgress();
    const float g = burning.GlobalOpacity();
    EXPECT_FLOAT_EQ(burning.OpacityAt(head), g);
    EXPECT_FLOAT_EQ(burning.OpacityAt(0.0f), g);
    EXPECT_NEAR(burning.OpacityAt(head + 0.5f * PathInfernoTimeline::DefaultFrontSoftness), 0.5f * g, 1e-4f);
    EXPECT_NEAR(burning.OpacityAt(head + PathInfernoTimeline::DefaultFrontSoftness), 0.0f, 1e-6f);
    EXPECT_EQ(burning.OpacityAt(0.9f), 0.0f);
    // A fraction that is not finite counts as unlit, so a bad path position cannot light a point.
    EXPECT_EQ(burning.OpacityAt(NaN), 0.0f);
    EXPECT_EQ(burning.OpacityAt(Inf), 0.0f);

    const PathInfernoTimeline holding = At(2.65f);
    // Once the head has arrived there is no front left to fade against, so even a fraction of 7,
    // far beyond the path, gets the full opacity.
    for (const float fraction : {0.0f, 0.5f, 1.0f, 7.0f}) EXPECT_EQ(holding.OpacityAt(fraction), 1.0f);
    const PathInfernoTimeline fading = At(3.02f);
    EXPECT_EQ(fading.OpacityAt(1.0f), fading.GlobalOpacity());
    // The start of the path lies at the head from the first moment, yet it is dark because the
    // global opacity is still 0.
    EXPECT_EQ(At(0.0f).OpacityAt(0.0f), 0.0f);
}

TEST(PathInfernoTimeline, AdvanceIgnoresBadStepsAndStopsAtTheDuration) {
    PathInfernoTimeline timeline = At(1.0f);
    const double before = timeline.ElapsedSeconds();
    // Elapsed time is compared exactly: a rejected step must leave the clock untouched, not merely
    // close to where it was.
    for (const float bad : {0.0f, -0.5f, Inf, -Inf, NaN}) {
        timeline.Advance(bad);
        EXPECT_EQ(timeline.ElapsedSeconds(), before) << bad;
    }
    // Huge but finite, so it is not rejected like infinity; it is cut off at the duration. The
    // duration is a float and the clock a double, hence the cast in the comparison.
    timeline.Advance(1e30f);
    EXPECT_EQ(timeline.ElapsedSeconds(), static_cast<double>(timeline.DurationSeconds()));
    EXPECT_TRUE(timeline.Finished());
    timeline.Advance(1.0f);
    EXPECT_EQ(timeline.ElapsedSeconds(), static_cast<double>(timeline.DurationSeconds()));

    timeline.Reset();
    EXPECT_EQ(timeline.ElapsedSeconds(), 0.0);
    EXPECT_EQ(timeline.Phase(), PathInfernoPhase::Propagating);
}

// Rows with several bad values pin down the order of the checks. In the second row all but the
// propagation are wrong too, and the propagation is named. In the fourth both hold and extinguish
// are bad, and extinguish is named, so it is checked before hold.
TEST(PathInfernoTimeline, ConstructorNamesTheFirstBadParameter) {
    struct Case {
        float propagation, hold, extinguish, softness;
        const char* parameter;
        const char* message;
    };
    // Finite on its own as a float, but twice this is 6e38, above the float maximum of about
    // 3.4e38. Each part passes its own check and only the total fails, which is reported under the
    // propagation.
    constexpr float Big = 3e38f;
    const Case cases[] = {
        {0.0f, 0.12f, 0.6f, 0.045f, "propagationSeconds", "Value must be finite and above zero."},
        {0.0f, NaN, -1.0f, 0.0f, "propagationSeconds", "Value must be finite and above zero."},
        {Inf, 0.12f, 0.6f, 0.045f, "propagationSeconds", "Value must be finite and above zero."},
        {2.6f, -1.0f, 0.0f, 0.045f, "extinguishSeconds", "Value must be finite and above zero."},
        {2.6f, -0.01f, 0.6f, 0.045f, "holdSeconds", "Value must be finite and not negative."},
        {2.6f, NaN, 0.6f, 0.045f, "holdSeconds", "Value must be finite and not negative."},
        {2.6f, 0.12f, 0.6f, 0.0f, "frontSoftness", "Value must be finite, above zero and at most one."},
        {2.6f, 0.12f, 0.6f, 1.5f, "frontSoftness", "Value must be finite, above zero and at most one."},
        {2.6f, 0.12f, 0.6f, NaN, "frontSoftness", "Value must be finite, above zero and at most one."},
        {Big, Big, 0.6f, 0.045f, "propagationSeconds", "Total duration must be finite."},
    };
    for (const Case& c : cases) {
        try {
            PathInfernoTimeline timeline(c.propagation, c.hold, c.extinguish, c.softness);
            ADD_FAILURE() << "accepted " << c.parameter;
        } catch (const Platform::ArgumentOutOfRangeError& error) {
            EXPECT_EQ(error.ParamName(), c.parameter);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // The limits that are still accepted: a hold of exactly zero and a softness of exactly one.
    const PathInfernoTimeline noHold(2.6f, 0.0f, 0.6f, 1.0f);
    EXPECT_EQ(noHold.HoldSeconds(), 0.0f);
    EXPECT_EQ(noHold.FrontSoftness(), 1.0f);
}

TEST(PathInfernoTimeline, StaticHelpers) {
    // The smoothing clamps first, and a NaN reads as 0 as in every other clamp of the game.
    EXPECT_EQ(PathInfernoTimeline::SmoothStep(-2.0f), 0.0f);
    EXPECT_EQ(PathInfernoTimeline::SmoothStep(NaN), 0.0f);
    EXPECT_EQ(PathInfernoTimeline::SmoothStep(0.5f), 0.5f);
    // The curve is t * t * (3 - 2t): 0.0625 times 2.5 is 0.15625.
    EXPECT_FLOAT_EQ(PathInfernoTimeline::SmoothStep(0.25f), 0.15625f);
    EXPECT_EQ(PathInfernoTimeline::SmoothStep(2.0f), 1.0f);
    EXPECT_TRUE(PathInfernoTimeline::IsFinite(std::numeric_limits<float>::max()));
    EXPECT_TRUE(PathInfernoTimeline::IsFinite(std::numeric_limits<float>::denorm_min()));
    EXPECT_FALSE(PathInfernoTimeline::IsFinite(-Inf));
    EXPECT_FALSE(PathInfernoTimeline::IsFinite(NaN));
    EXPECT_NO_THROW(PathInfernoTimeline::RequireFinitePositive(0.5f, "x"));
    EXPECT_THROW(PathInfernoTimeline::RequireFinitePositive(-0.5f, "x"), Platform::ArgumentOutOfRangeError);
}

} // namespace
} // namespace Pelloran::Visuals
