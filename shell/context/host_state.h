/*
 * Holds the plain state that the host's controllers share: the running battle, start-up, lobby
 * navigation and the hosted match checks. Nothing here guards or announces a change, so code that
 * sets one member must keep the related ones in step itself.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/match/battle_authority.h"
#include "core/match/running_match.h"
#include "core/records/match_mode.h"
#include "platform/canvas/node.h"
#include "screens/lobby/lobby_page.h"
#include "screens/opening/startup_sequence.h"

namespace Pelloran::Shell {

// The battle the host drives; every screen change drops it.
struct BattleReferences {
    // Both pointers are borrowed: Drop clears them without deleting anything, so the objects must
    // outlive their use here.
    Core::Match::IBattleAuthority* authority = nullptr;
    const Core::Match::IRunningMatch* match = nullptr;
    Core::Records::MatchMode activeMode = Core::Records::MatchMode::Challenge;
    bool serverOrdered = false;
    // A hosted board being restored from the server's snapshot.
    bool restoring = false;
    bool matchRewardRecorded = false;
    bool catchingUp = false;
    bool replacingBattleConnection = false;
    bool trialExitConfirmationOpen = false;
    bool battleEntryTransitionActive = false;
    float battleTimeScale = 1;
    float combatUiAccumulator = 0;
    double foregroundGraceUntil = 0;

    // Resets only the members listed. The mode, the recorded-reward flag, the two trial and entry
    // flags, the accumulator and the grace time keep their values, so the next battle can't count
    // on finding their defaults.
    void Drop() {
        authority = nullptr;
        match = nullptr;
        serverOrdered = false;
        restoring = false;
        catchingUp = false;
        replacingBattleConnection = false;
        // Back to normal speed, so a changed scale doesn't carry over into the next battle.
        battleTimeScale = 1;
    }
};

// The flags the host's controllers share: start-up, lobby navigation and overlays.
struct HostState {
    // Start-up.
    bool startupCoreReady = false;
    bool startupReady = false;
    bool startupFinished = false;
    bool skipPreload = false;
    bool loginBusy = false;
    int32_t startupAuth = -1;
    int32_t startupProfile = -1;
    int32_t loginWait = -1;
    Platform::Canvas::Ref<Screens::Opening::StartupSequence> openingView;

    // Preview capture.
    std::string previewProfileRoot;

    // Lobby navigation.
    Screens::Lobby::LobbyPage activeLobbyPage = Screens::Lobby::LobbyPage::Battle;
    int32_t pendingLobbySlideDirection = 0;
    // Empty differs from a start at 0, which is a real position: test for presence, not for the
    // number.
    std::optional<float> pendingLobbyIncomingStartX;
    bool immediateLobbyNavigation = false;
    bool resumedLobbyPage = false;
    bool refreshingAfterMessage = false;
    bool lobbyMatchNavigationLocked = false;
    bool preparingLoginTabs = false;
    int32_t openInvites = 0;
    std::string inviteOwner;

    // The hosted match checks.
    bool checkHostedMatchAfterLogin = false;
    double nextLoginMatchCheck = 0;
    bool foregroundCheckRunning = false;
    bool interruptedForegroundCheck = false;
    bool checkingBattleDisconnect = false;

    // Held by value, so Drop resets it in place and references to it stay valid.
    BattleReferences battle;
};

} // namespace Pelloran::Shell
