/*
 * Checks the governor that picks the engine's frame rate during a match from the chosen rate,
 * power saving and heat, and that samples frame times. MobileCadence is used through static calls,
 * so the fixture binds a real engine and a fake device before each test and unbinds them after it.
 * Frame advances the engine and then ticks the governor. The tests follow the target rate, the
 * sample count and the number of device reads.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/bridges/mobile_cadence.h"
#include "core/match/coop_team.h"
#include "core/match/running_match.h"
#include "core/settings/device_status.h"
#include "platform/engine/engine.h"
#include "tests/core/combat/combat_test_support.h"

namespace Pelloran::Core::Bridges {
namespace {

using Records::MatchMode;
using Records::MatchOutcome;

class FakeDevice final : public Settings::IDeviceStatus {
public:
    bool available = true;
    bool saving = false;
    int32_t sdk = 33;
    int32_t thermal = 0;
    bool fails = false;
    int32_t reads = 0;

    // The counter sits here because the tests take one call of this method as one read of the
    // device.
    bool PowerServiceAvailable() override {
        ++reads;
        return available;
    }
    bool IsPowerSaveMode() override { return saving; }
    int32_t SdkInt() override { return sdk; }
    int32_t CurrentThermalStatus() override {
        // Acts out a platform call that fails halfway: the power service has already answered by
        // the time this throws.
        if (fails) throw std::runtime_error("bridge");
        return thermal;
    }
};

class FakeMatch final : public Match::IRunningMatch {
public:
    MatchOutcome outcome = MatchOutcome::Playing;
    bool pending = false;
    const Match::CoopTeam* team = nullptr;

    float ElapsedSeconds() const override { return 60.0f; }
    int32_t RoundIndex() const override { return 7; }
    MatchOutcome Outcome() const override { return outcome; }
    bool OverclockSelectionPending() const override { return pending; }
    const Match::CoopTeam* Team() const override { return team; }
};

struct MobileCadenceTest : testing::Test {
    Platform::Engine engine;
    FakeDevice device;
    FakeMatch match;

    void SetUp() override {
        engine.SetTargetFrameRate(120);
        MobileCadence::Bind(&engine, &device);
    }
    // The bound pointers outlive a test because MobileCadence keeps them statically, while engine
    // and device die with the fixture. Unbinding here drops them while both still exist.
    void TearDown() override { MobileCadence::Bind(nullptr, nullptr); }

    // One frame of `dt` seconds, then the governor's tick.
    void Frame(float dt = 1.0f / 60.0f, bool active = true, int32_t selected = 120,
               const Match::IRunningMatch* game = nullptr) {
        // The engine must move first, so that the tick sees the time of this frame. A null game
        // falls back to the fixture's match; a tick without a match has to call Tick directly.
        engine.Frame(dt);
        MobileCadence::Tick(game != nullptr ? game : &match, MatchMode::Coop, active, selected);
    }
};

TEST_F(MobileCadenceTest, PowerSavingPlaysAtThirtyAndTheChosenRateReturns) {
    device.saving = true;
    Frame();
    EXPECT_EQ(engine.TargetFrameRate(), 30);
    EXPECT_EQ(MobileCadence::Mode(), MatchMode::Coop);
    // The first frame of a match only starts the tracking; the next Frame gives the first sample.
    EXPECT_FALSE(MobileCadence::HasSample());
    EXPECT_TRUE(MobileCadence::Economy());
    Frame();
    EXPECT_EQ(MobileCadence::Previous().Frames(), 1);
    EXPECT_EQ(MobileCadence::Previous().EffectiveTarget(), 30);
    EXPECT_EQ(MobileCadence::Level(), Settings::FrameHealth::Light);

    match.outcome = MatchOutcome::Victory;
    Frame();
    EXPECT_EQ(engine.TargetFrameRate(), 120);
    EXPECT_EQ(MobileCadence::Previous().Frames(), 1); // kept until the next match

    // A rate that something else set while the match ran stays.
    FakeMatch next;
    Frame(1.0f / 60.0f, true, 120, &next);
    EXPECT_EQ(MobileCadence::Previous().Frames(), 0);
    // Power saving had put the rate at 30. Since 60 now stands in its place, the end of the match
    // must leave it alone instead of returning to 120.
    engine.SetTargetFrameRate(60);
    next.outcome = MatchOutcome::Defeat;
    Frame(1.0f / 60.0f, true, 120, &next);
    EXPECT_EQ(engine.TargetFrameRate(), 60);
}

TEST_F(MobileCadenceTest, HeatAndTheChosenRateSetTheBattleRate) {
    struct Case {
        int32_t thermal;
        int32_t selected;
        int32_t rate;
    };
    // Columns are thermal state, chosen rate and expected rate. States 1 and 2 cap the rate at 60,
    // 3 and 4 at 30, while 0 and -1 set no cap. The cap only lowers: state 1 with 60 chosen stays
    // at 60. A chosen 45 is not used as it stands but becomes 60.
    const Case cases[] = {{1, 120, 60}, {2, 120, 60}, {1, 60, 60},   {3, 60, 30},   {4, 120, 30},
                          {0, 45, 60},  {0, 30, 30},  {0, 120, 120}, {-1, 120, 120}};
    for (const Case& c : cases) {
        // Binding again makes the next tick read the device. Without it, the few hundredths of a
        // second between cases would not reach the five-second interval and the former thermal
        // state would still apply.
        MobileCadence::Bind(&engine, &device);
        device.thermal = c.thermal;
        FakeMatch game;
        Frame(1.0f / 60.0f, true, c.selected, &game);
        EXPECT_EQ(engine.TargetFrameRate(), c.rate) << c.thermal << " " << c.selected;
        // Ends the match before game goes out of scope, so that each case starts from an idle
        // governor.
        game.outcome = MatchOutcome::Draw;
        Frame(1.0f / 60.0f, true, c.selected, &game);
    }
}

TEST_F(MobileCadenceTest, TheFirstActiveFrameAfterAnyPauseIsNotSampled) {
    Frame();
    EXPECT_EQ(MobileCadence::Previous().Frames(), 0);
    Frame();
    Frame();
    EXPECT_EQ(MobileCadence::Previous().Frames(), 2);
    EXPECT_EQ(MobileCadence::Level(), Settings::FrameHealth::Full);

    MobileCadence::Suspend();
    Frame();
    EXPECT_EQ(MobileCadence::Previous().Frames(), 2);
    // Two inactive frames and the first active one after them add nothing, so the count stays at
    // 2.
    Frame(1.0f / 60.0f, false);
    Frame(1.0f / 60.0f, false);
    Frame();
    EXPECT_EQ(MobileCadence::Previous().Frames(), 2);
    // Of these three frames only the last counts: the first has a choice pending and the second is
    // the first after the pause. The count goes from 2 to 3.
    match.pending = true;
    Frame();
    match.pending = false;
    Frame();
    Frame();
    EXPECT_EQ(MobileCadence::Previous().Frames(), 3);

    // A co-op break holds sampling as well.
    using namespace Combat::CombatTest;
    auto pool = Pool({Enemy("mob", Battle::EnemyKind::Normal)});
    auto firstBattle = Session(NormalOnlyRules(), {Hero("hero")});
    auto secondBattle = Session(NormalOnlyRules(), {Hero("hero")});
    Combat::CombatRuntime first(firstBattle, pool, Battle::BattleModeId::Endless, 1, nullptr, -1, nullptr, nullptr,
                                nullptr, nullptr, std::nullopt, std::nullopt, 0);
    Combat::CombatRuntime second(secondBattle, pool, Battle::BattleModeId::Endless, 2, nullptr, -1, nullptr, nullptr,
                                 nullptr, nullptr, std::nullopt, std::nullopt, 1);
    Match::CoopTeam team(match, {"p1", false, firstBattle.get(), &first}, {"bot", true, secondBattle.get(), &second},
                         true);
    ASSERT_EQ(team.Execute(&team.A(), "rest"), "");
    // Makes sure a break is really running; otherwise the two frames below would be sampled and
    // the count would reach 5.
    ASSERT_GT(team.BreakLeft(), 0.0f);
    match.team = &team;
    Frame();
    Frame();
    EXPECT_EQ(MobileCadence::Previous().Frames(), 3);
    // team is a local and is destroyed before the fixture, so the match must not keep its address.
    match.team = nullptr;
}

TEST_F(MobileCadenceTest, TheDeviceIsReadEveryFiveSecondsAndNeverAfterAFailure) {
    // The rate is a fraction: 5994 / 100 = 59.94 Hz, which PanelHz rounds to 60.
    engine.SetRefreshRate(5994, 100);
    Frame(1.0f / 60.0f, true, 120, nullptr);
    EXPECT_EQ(device.reads, 1);
    EXPECT_EQ(MobileCadence::PanelHz(), 60);
    // Nine half-second frames make 4.5 s, short of the interval. The 0.6 s frame after them brings
    // it to 5.1 s and causes the second read.
    for (int32_t i = 0; i < 9; ++i) Frame(0.5f);
    EXPECT_EQ(device.reads, 1);
    Frame(0.6f);
    EXPECT_EQ(device.reads, 2);

    // Outside a match too, and a pause asks at once.
    match.outcome = MatchOutcome::Victory;
    Frame(4.0f);
    EXPECT_EQ(device.reads, 2);
    Frame(1.5f);
    EXPECT_EQ(device.reads, 3);
    // Only 0.1 s passes before the next tick, so the read that follows comes from the suspension
    // and not from the interval.
    MobileCadence::Suspend();
    Frame(0.1f);
    EXPECT_EQ(device.reads, 4);

    // API level 28 knows no thermal state; power saving is still read.
    device.sdk = 28;
    device.saving = true;
    device.thermal = 3;
    MobileCadence::ReadDevice();
    EXPECT_TRUE(MobileCadence::Economy());
    EXPECT_EQ(MobileCadence::Level(), Settings::FrameHealth::Light);
    // Without a power service the last values stay.
    device.available = false;
    device.saving = false;
    MobileCadence::ReadDevice();
    EXPECT_TRUE(MobileCadence::Economy());

    device.available = true;
    device.sdk = 33;
    device.fails = true;
    MobileCadence::ReadDevice();
    EXPECT_FALSE(MobileCadence::Economy());
    // Counted after the failure, so the next call must leave the device alone. The panel rate
    // comes from the engine and still changes to 90.
    const int32_t reads = device.reads;
    engine.SetRefreshRate(90, 1);
    MobileCadence::ReadDevice();
    EXPECT_EQ(device.reads, reads);
    EXPECT_EQ(MobileCadence::PanelHz(), 90);
}

TEST_F(MobileCadenceTest, LevelOutsideAMatchFollowsTheEngineRate) {
    EXPECT_EQ(MobileCadence::Level(), Settings::FrameHealth::Full);
    engine.SetTargetFrameRate(30);
    EXPECT_EQ(MobileCadence::Level(), Settings::FrameHealth::Light);
    EXPECT_TRUE(MobileCadence::Economy());
    // Without a match the chosen rate of 60 is not applied: the engine stays at 30 and no samples
    // are taken.
    MobileCadence::Tick(nullptr, MatchMode::Challenge, true, 60);
    EXPECT_EQ(engine.TargetFrameRate(), 30);
    EXPECT_FALSE(MobileCadence::HasSample());

    // Tracking: the match's own level, which a 30 target holds at Light.
    engine.SetTargetFrameRate(60);
    // This frame starts the match and is not sampled; the loop then adds thirty frames of 1/30 s,
    // about one second of samples.
    Frame(1.0f / 30.0f, true, 30);
    for (int32_t i = 0; i < 30; ++i) Frame(1.0f / 30.0f, true, 30);
    EXPECT_EQ(MobileCadence::Level(), Settings::FrameHealth::Light);
    EXPECT_TRUE(MobileCadence::HasSample());
    // Leaves while the match is still Playing, so the rate is handed back without waiting for an
    // outcome.
    MobileCadence::Leave();
    EXPECT_EQ(engine.TargetFrameRate(), 30); // the chosen rate was 30
    EXPECT_EQ(MobileCadence::Level(), Settings::FrameHealth::Light);
}

} // namespace
} // namespace Pelloran::Core::Bridges
