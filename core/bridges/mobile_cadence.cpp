/*
 * Governs the engine's target frame rate during a battle and samples how well frames hold it. All
 * calls share one static state: Bind supplies the engine and device, then Tick adopts the match it
 * is given, reads the device when due, picks a rate and takes a sample. Suspend discards timing
 * that spans a pause, and Leave gives the chosen rate back. Statistics and mode survive Leave, so
 * they stay readable until another match is adopted or Bind is called.
 */
#include "core/bridges/mobile_cadence.h"

#include <cmath>

#include "core/match/coop_team.h"
#include "core/match/running_match.h"
#include "core/settings/device_status.h"
#include "platform/base/numbers.h"
#include "platform/engine/engine.h"

namespace Pelloran::Core::Bridges {
namespace {

constexpr float ReadInterval = 5.0f;
constexpr int32_t EconomyRate = 30;
constexpr int32_t WarmRate = 60;
constexpr int32_t ThermalApiLevel = 29;

struct State {
    Settings::FrameHealth previous;
    // Compared by address to notice a new match, never dereferenced; null while no match is
    // tracked.
    const Match::IRunningMatch* owner = nullptr;
    int32_t hz = 0;
    // -1 while unknown, otherwise 0 to 3 as graded by HeatOf.
    int32_t heat = -1;
    int32_t original = -1;
    int32_t limited = -1;
    float nextRead = 0.0f;
    bool saving = false;
    bool skip = false;
    bool supported = true;
    Records::MatchMode mode = Records::MatchMode::Challenge;
    Platform::IFramePacing* engine = nullptr;
    Settings::IDeviceStatus* device = nullptr;
};

State& S() {
    static State state;
    return state;
}

// Status 1 or 2 gives grade 1, which only brings a chosen 120 down to 60; status 3 gives 2 and
// anything higher 3, and both force 30.
int32_t HeatOf(int32_t status) {
    if (status <= 0) return 0;
    if (status <= 2) return 1;
    return status == 3 ? 2 : 3;
}

int32_t Normalize(int32_t selected) { return selected == 30 || selected == 60 || selected == 120 ? selected : 60; }

void ReadIfDue() {
    State& s = S();
    if (s.engine != nullptr && s.engine->UnscaledTime() >= s.nextRead) MobileCadence::ReadDevice();
}

} // namespace

void MobileCadence::Bind(Platform::IFramePacing* engine, Settings::IDeviceStatus* device) {
    S() = State();
    S().engine = engine;
    S().device = device;
}

void MobileCadence::Tick(const Match::IRunningMatch* game, Records::MatchMode mode, bool active, int32_t selected) {
    State& s = S();
    if (s.engine == nullptr) return;
    if (game == nullptr || game->Outcome() != Records::MatchOutcome::Playing) {
        Leave();
        ReadIfDue();
        return;
    }
    if (game != s.owner) {
        Leave();
        s.previous.Reset();
        s.owner = game;
        s.mode = mode;
        // Zeroes the next read time, so the device is read on the match's first active frame
        // instead of up to 5 seconds later.
        Suspend();
    }
    const Match::CoopTeam* team = game->Team();
    if (!active || game->OverclockSelectionPending() || (team != nullptr && team->BreakLeft() > 0.0f)) {
        // A skip flag still set means the window was already restarted, so a long pause does it
        // once.
        if (!s.skip) Suspend();
        return;
    }
    ReadIfDue();
    selected = Normalize(selected);
    s.original = selected;
    int32_t rate = selected;
    if (s.saving || s.heat >= 2) {
        rate = EconomyRate;
    } else if (s.heat == 1 && selected > WarmRate) {
        rate = WarmRate;
    }
    // Compared with the engine's own value, so a rate changed elsewhere during the match is
    // replaced on the next active frame.
    if (rate != s.engine->TargetFrameRate()) {
        s.engine->SetTargetFrameRate(rate);
        s.skip = true;
    }
    s.limited = rate;
    // This frame's delta may span a pause or belong to the previous rate, so it stays out of the
    // statistics.
    if (s.skip) {
        s.skip = false;
        return;
    }
    s.previous.Sample(s.engine->UnscaledDeltaTime(), Settings::FrameHealth::ResolveTarget(rate, s.hz), s.heat,
                      s.saving);
}

void MobileCadence::Suspend() {
    State& s = S();
    s.previous.RestartWindow();
    s.nextRead = 0.0f;
    s.skip = true;
}

void MobileCadence::Leave() {
    State& s = S();
    if (s.owner == nullptr) return;
    // A rate that something else set in the meantime stays.
    if (s.engine != nullptr && s.limited > 0 && s.engine->TargetFrameRate() == s.limited && s.original > 0) {
        s.engine->SetTargetFrameRate(s.original);
    }
    s.owner = nullptr;
    s.original = -1;
    s.limited = -1;
}

void MobileCadence::ReadDevice() {
    State& s = S();
    if (s.engine == nullptr) return;
    // Set before the early returns, so an unavailable power service is asked again after 5
    // seconds, not every frame.
    s.nextRead = s.engine->UnscaledTime() + ReadInterval;
    const uint32_t denominator = s.engine->RefreshRateDenominator();
    // A panel reporting 60000/1001 gives 59.94 and rounds to 60; 0 means unknown.
    s.hz = denominator == 0 ? 0
                            : Platform::Numbers::RoundToInt32HalfToEven(
                                  static_cast<double>(s.engine->RefreshRateNumerator()) / denominator);
    if (!s.supported || s.device == nullptr) return;
    try {
        if (!s.device->PowerServiceAvailable()) return;
        s.saving = s.device->IsPowerSaveMode();
        // -1 matches neither heat rule in Tick, so only power saving can lower the rate there.
        s.heat = s.device->SdkInt() < ThermalApiLevel ? -1 : HeatOf(s.device->CurrentThermalStatus());
    } catch (...) {
        // The device is not asked again while the process runs.
        s.supported = false;
        s.heat = -1;
        s.saving = false;
    }
}

const Settings::FrameHealth& MobileCadence::Previous() { return S().previous; }

Records::MatchMode MobileCadence::Mode() { return S().mode; }

int32_t MobileCadence::Level() {
    if (S().owner != nullptr) return S().previous.Level();
    return Economy() ? Settings::FrameHealth::Light : Settings::FrameHealth::Full;
}

bool MobileCadence::Economy() {
    const State& s = S();
    // Also true when the player's own choice is 30, without heat or power saving.
    return s.saving || (s.engine != nullptr && s.engine->TargetFrameRate() == EconomyRate);
}

bool MobileCadence::HasSample() { return S().previous.Frames() > 0; }

int32_t MobileCadence::PanelHz() { return S().hz; }

} // namespace Pelloran::Core::Bridges
