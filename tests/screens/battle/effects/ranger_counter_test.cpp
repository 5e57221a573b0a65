// The rolling number label and the breathing pulse.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/text.h"
#include "screens/battle/effects/pvp_summon_pulse.h"
#include "screens/battle/effects/ranger_counter.h"
#include "tests/screens/battle/effects/effects_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;

// Steps a simulated engine frame by frame and checks what two components leave on their nodes.
// RangerCounter moves a shown number toward Target and writes it, with an ink colour, into the
// Text on the same cell; PvpSummonPulse swings a button's scale. The counter tests share one
// order: set Target, run engine.Frame, then read Displayed, the text and the colour.
class CounterTest : public Testing::BoardCellTest {
protected:
    CounterTest() : label(cell->AddComponent<Text>()), counter(cell->AddComponent<RangerCounter>()) {}
    Text& label;
    RangerCounter& counter;
};

TEST_F(CounterTest, RollsUpShimmeringAndSettlesExactly) {
    counter.Target = 1000.0f;
    engine.Frame(1.0f / 60.0f);
    // One frame covers 1 - e^(-0.2) of the way.
    EXPECT_NEAR(counter.Displayed(), 181.2692f, 1e-2f);
    EXPECT_EQ(label.GetText(), "181");
    bool shimmered = false;
    // The loop ends only on exact equality. Plain exponential easing would still be about 0.005
    // short after these 61 frames, so reaching 1000 needs a final snap to Target.
    for (int i = 0; i < 60 && counter.Displayed() != 1000.0f; ++i) {
        engine.Frame(1.0f / 60.0f);
        // Gathered over all frames, because ink 0 is also one of the rolling colours and a single
        // frame could show it.
        shimmered |= label.GetColor() != RangerCounter::Ink[0];
        ASSERT_TRUE(std::find(RangerCounter::Ink.begin(), RangerCounter::Ink.end(), label.GetColor()) !=
                    RangerCounter::Ink.end());
    }
    EXPECT_TRUE(shimmered);
    EXPECT_EQ(counter.Displayed(), 1000.0f);
    EXPECT_EQ(label.GetText(), "1,000");
    EXPECT_EQ(label.GetColor(), RangerCounter::Ink[0]);
}

TEST_F(CounterTest, FirstFrameWritesZeroAndInkCyclesTenStepsASecond) {
    engine.Frame(0.01f);
    EXPECT_EQ(label.GetText(), "0");
    EXPECT_EQ(label.GetColor(), RangerCounter::Ink[0]);
    // Rolling slowly (a tiny frame) the ink is picked by tenths of a second of unscaled time.
    counter.Target = 50000.0f;
    engine.Frame(0.34f); // now 0.35 s: ink 3
    EXPECT_NE(counter.Displayed(), 50000.0f);
    EXPECT_EQ(label.GetColor(), RangerCounter::Ink[3]);
    // Step 4 wraps round to ink 0. Both sample times lie mid-step, so float rounding cannot tip
    // them into a neighbouring ink.
    engine.Frame(0.1f); // 0.45 s: ink 0 while still rolling
    EXPECT_EQ(label.GetColor(), RangerCounter::Ink[0]);
}

TEST_F(CounterTest, HalvesRoundToEven) {
    struct Case {
        float value;
        const char* text;
    };
    // 2.5 giving 2 while 3.5 gives 4 tells half-to-even from half-up, which would give 3 and 4.
    for (const Case c : {Case{2.5f, "2"}, Case{3.5f, "4"}, Case{-1234.5f, "-1,234"}, Case{1234567.0f, "1,234,567"}}) {
        counter.Target = c.value;
        for (int i = 0; i < 200 && counter.Displayed() != c.value; ++i) engine.Frame(0.1f);
        EXPECT_EQ(label.GetText(), c.text) << c.value;
    }
}

TEST_F(CounterTest, SummonPulseBreathesAboutItsStartingScale) {
    Node& button = root.CreateChild("Button");
    button.Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    PvpSummonPulse& pulse = button.AddComponent<PvpSummonPulse>();
    EXPECT_EQ(pulse.BaseScale().x, 2.0f);
    EXPECT_GE(pulse.Phase(), 0.0f);
    EXPECT_LT(pulse.Phase(), 2.0f * 3.14159266f);
    float low = 10.0f, high = 0.0f;
    // 200 frames of 0.02 s make 4 s, longer than one period, so both extremes are met whatever the
    // starting phase.
    for (int i = 0; i < 200; ++i) {
        engine.Frame(0.02f);
        const float k = button.Transform().LocalScale().x / 2.0f;
        EXPECT_FLOAT_EQ(button.Transform().LocalScale().y, button.Transform().LocalScale().x);
        low = std::min(low, k);
        high = std::max(high, k);
    }
    // Over a full 2.4 s period it swings 4.5 % either way.
    EXPECT_NEAR(low, 0.955f, 2e-3f);
    EXPECT_NEAR(high, 1.045f, 2e-3f);
}

} // namespace
} // namespace Pelloran::Screens::Battle
