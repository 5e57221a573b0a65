#pragma once

#include <cstdint>
#include <string>

#include "platform/base/time.h"
#include "shell/context/host_state.h"
#include "shell/host/launch_clock.h"

namespace Pelloran::Shell {

// The operations the per-frame routine calls, in the host and the parts that join it later (the
// battle road, the album upload, the hosted-match recovery). The host answers them; tests fake them.
class IFrameLoopHost {
public:
    virtual ~IFrameLoopHost() = default;
    virtual void PumpAlbum() = 0;
    // The frame-rate governor with the running match (none without an authority).
    virtual void TickCadence(bool interactive) = 0;
    // Rolls the pass and trophy seasons over; answers whether the season changed.
    virtual bool RollSeasons() = 0;
    // The pass screen after a season change: its offer in place, or the page again.
    virtual void RefreshBattlePass() = 0;
    virtual std::string CurrentScreenName() const = 0;
    virtual void ShowTrophyRoad() = 0;
    virtual void ShowLobby() = 0;
    virtual double UnscaledTime() const = 0;
    virtual float UnscaledDeltaTime() const = 0;
    virtual bool OnlineFlowRunning() const = 0;
    virtual void ConnectContestAfterLogin() = 0;
    // Steps 7 to 9 of a server-ordered match (catch-up, frame-stream watch, restore); answers whether
    // the frame's routine ends there.
    virtual bool StepServerOrderedMatch() = 0;
    virtual void UpdateOverclockOpeningPresentation() = 0;
    virtual bool ServerOrderedCanShowResult() const = 0;
    // The PvP arena: none, or whether the preview owns its update.
    virtual bool HasPvpArena() const = 0;
    virtual bool PreviewOwnsArenaUpdate() const = 0;
    virtual void AdvancePvpArena(float unscaledDeltaTime) = 0;
    // The co-op team of the match: accelerated, and whether a break runs.
    virtual bool CoopAccelerated() const = 0;
    virtual bool CoopBreakRunning() const = 0;
    virtual void RefreshCoopHud() = 0;
    virtual void SetProjectileTimeScale(float scale) = 0;
    // Enemy views, board glints, projectiles, damage numbers and event presenters after the tick.
    virtual void AdvanceBattleViews(float battleDeltaTime) = 0;
    virtual bool UpgradeTargetsPending() const = 0;
    virtual void RefreshBattle() = 0;
    virtual void ShowMatchResult() = 0;
};

// The host's per-frame routine: the fixed order of the frame's work.
struct FrameLoop {
    static constexpr float CombatUiInterval = 0.15f;

    static void Run(HostState& state, const LaunchClock& clock, IFrameLoopHost& host);
};

} // namespace Pelloran::Shell
