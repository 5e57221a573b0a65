/*
 * Runs one frame of the host in a fixed order: upkeep, season rollover, the match check after
 * login, then the battle and its result. The steps share HostState, and an early return ends the
 * frame, so anything placed lower runs only if all the guards above let it. The result is shown
 * only when control reaches the last call.
 */
#include "shell/host/frame_loop.h"

#include "core/records/match_enums.h"

namespace Pelloran::Shell {

void FrameLoop::Run(HostState& state, const LaunchClock& clock, IFrameLoopHost& host) {
    if (!state.startupReady) return;
    host.PumpAlbum();
    BattleReferences& battle = state.battle;
    const bool interactive = !clock.AppPaused() && !battle.battleEntryTransitionActive && !battle.restoring;
    host.TickCadence(interactive);

    if (host.RollSeasons()) {
        host.RefreshBattlePass();
        const std::string screen = host.CurrentScreenName();
        if (screen == "TrophyRoadScreen")
            host.ShowTrophyRoad();
        else if (screen == "LobbyScreen")
            host.ShowLobby();
    }

    if (!clock.AppPaused() && !state.foregroundCheckRunning && state.checkHostedMatchAfterLogin &&
        host.UnscaledTime() >= state.nextLoginMatchCheck) {
        const std::string screen = host.CurrentScreenName();
        if ((screen == "LobbyScreen" || screen == "LoginMatchCheck") && !host.OnlineFlowRunning() &&
            !battle.battleEntryTransitionActive) {
            // Cleared before connecting, so the check starts once and not again on the next frame.
            state.checkHostedMatchAfterLogin = false;
            host.ConnectContestAfterLogin();
        }
    }

    if (!battle.authority || !battle.match || clock.AppPaused() || state.foregroundCheckRunning ||
        state.checkingBattleDisconnect)
        return;

    if (battle.serverOrdered && host.StepServerOrderedMatch()) return;

    if (battle.trialExitConfirmationOpen || (battle.battleEntryTransitionActive && !battle.serverOrdered)) return;
    host.UpdateOverclockOpeningPresentation();

    const bool outcome = battle.match->Outcome() != Core::Records::MatchOutcome::Playing;
    if (outcome && battle.serverOrdered && !host.ServerOrderedCanShowResult()) {
        // The match is over but its result may not be shown yet: the authority is still ticked,
        // with no time passing.
        battle.authority->Tick(0);
        return;
    }

    if (host.HasPvpArena()) {
        if (host.PreviewOwnsArenaUpdate()) return;
        if (!outcome) {
            host.AdvancePvpArena(host.UnscaledDeltaTime());
            return;
        }
    } else if (!outcome) {
        const bool accelerated = host.CoopAccelerated();
        // A 0.02 s frame at scale 1.5 gives 0.03 s of battle, or 0.06 s when accelerated.
        float dt = host.UnscaledDeltaTime() * battle.battleTimeScale;
        if (accelerated) dt *= 2;
        host.SetProjectileTimeScale(accelerated ? 2.0f : battle.battleTimeScale);
        battle.authority->Tick(dt);
        if (host.CoopBreakRunning()) {
            host.RefreshCoopHud();
            return;
        }
        host.AdvanceBattleViews(dt);
        battle.combatUiAccumulator += dt;
        // Steps of 0.06 s add up to 0.06, 0.12, 0.18, so the third frame refreshes. Waiting
        // upgrade targets refresh at once.
        if (battle.combatUiAccumulator < CombatUiInterval && !host.UpgradeTargetsPending()) return;
        battle.combatUiAccumulator = 0;
        host.RefreshBattle();
        // A refresh that left the battle (a screen change) leaves nothing to show a result for.
        if (!battle.match || battle.match->Outcome() == Core::Records::MatchOutcome::Playing) return;
    }
    host.ShowMatchResult();
}

} // namespace Pelloran::Shell
