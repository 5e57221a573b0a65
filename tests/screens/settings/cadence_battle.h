#pragma once

// Battles played through the frame-rate governor: a seeded versus match held in play, a frame clock
// that moves only when told to and a phone whose power and heat the test sets. The governor is bound
// to them while this lives.

#include <cstdint>
#include <memory>

#include "core/bridges/mobile_cadence.h"
#include "core/settings/device_status.h"
#include "platform/engine/engine.h"
#include "tests/core/match/match_test_support.h"

namespace Pelloran::Screens::Settings::Testing {

class FakePacing final : public Platform::IFramePacing {
public:
    int32_t target = 60;
    uint32_t numerator = 60, denominator = 1;
    double time = 0, delta = 0;

    void Advance(double dt) {
        delta = dt;
        time += dt;
    }
    int32_t TargetFrameRate() const override { return target; }
    void SetTargetFrameRate(int32_t rate) override { target = rate; }
    int32_t VSyncCount() const override { return 0; }
    void SetVSyncCount(int32_t) override {}
    float UnscaledTime() const override { return static_cast<float>(time); }
    float UnscaledDeltaTime() const override { return static_cast<float>(delta); }
    uint32_t RefreshRateNumerator() const override { return numerator; }
    uint32_t RefreshRateDenominator() const override { return denominator; }
};

class FakeDevice final : public Core::Settings::IDeviceStatus {
public:
    bool saving = false;
    int32_t sdk = 33;
    int32_t thermal = 0;

    bool PowerServiceAvailable() override { return true; }
    bool IsPowerSaveMode() override { return saving; }
    int32_t SdkInt() override { return sdk; }
    int32_t CurrentThermalStatus() override { return thermal; }
};

// Frame times the float clock keeps exactly, so that the sampled seconds add up to whole numbers.
constexpr double Smooth = 1.0 / 64; // 15.625 ms
constexpr double Fluid = 1.0 / 32;  // 31.25 ms
constexpr double Stall = 1.0 / 16;  // 62.5 ms, over the 50 ms stall line

struct CadenceBattle {
    CadenceBattle() { Restart(); }
    ~CadenceBattle() { Core::Bridges::MobileCadence::Bind(nullptr, nullptr); }
    CadenceBattle(const CadenceBattle&) = delete;
    CadenceBattle& operator=(const CadenceBattle&) = delete;

    // The governor as the game starts: no battle yet, the engine at 60.
    void Restart() {
        pacing.target = 60;
        Core::Bridges::MobileCadence::Bind(&pacing, &device);
    }
    // A new match: its first frame goes unjudged, as every first frame after a pause does.
    void Begin(Core::Records::MatchMode playedMode, int32_t chosenRate = 60) {
        match = Core::Match::Testing::MakeSession(Core::Match::Testing::TestSetup(Core::Records::MatchMode::Versus, 7));
        mode = playedMode;
        selected = chosenRate;
        Frames(1, Smooth);
    }
    void Frames(int32_t count, double dt) {
        for (int32_t i = 0; i < count; ++i) {
            pacing.Advance(dt);
            Core::Bridges::MobileCadence::Tick(match.get(), mode, true, selected);
        }
    }
    // Back in the lobby: the governor lets the match go and keeps its figures.
    void End() {
        pacing.Advance(Smooth);
        Core::Bridges::MobileCadence::Tick(nullptr, mode, true, selected);
    }
    // 95 s of versus: 5680 smooth frames and 100 stalls, one too few a window to raise the thinning.
    void PlayNinetyFiveSecondVersus() {
        Begin(Core::Records::MatchMode::Versus);
        for (int32_t k = 0; k < 100; ++k) {
            Frames(56, Smooth);
            Frames(1, Stall);
        }
        Frames(80, Smooth);
        End();
    }

    FakePacing pacing;
    FakeDevice device;
    std::shared_ptr<Core::Match::MatchSession> match;
    Core::Records::MatchMode mode = Core::Records::MatchMode::Challenge;
    int32_t selected = 60;
};

} // namespace Pelloran::Screens::Settings::Testing
