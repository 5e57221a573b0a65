#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/service/game_music_context.h"
#include "audio/service/game_sfx.h"
#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_upgrade_catalog.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/solo_mode_progression_definition.h"
#include "core/battle/star_expedition.h"
#include "core/battle/trial_wave_roster.h"
#include "core/cosmetics/cosmetic_contracts.h"
#include "core/maps/battle_map_registry.h"
#include "core/maps/battle_mode_definition.h"
#include "core/match/battle_authority.h"
#include "core/match/draft_training_session.h"
#include "core/records/match_enums.h"
#include "core/records/match_mode.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/async/task.h"

namespace Pelloran::Platform::Canvas {
class Node;
}

namespace Pelloran::Platform::Storage {
class IStoredSettings;
}

namespace Pelloran::Core::Profile {
class PlayerService;
struct FieldReport;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Bridges {

class ChallengeProgressionService;

} // namespace Pelloran::Core::Bridges

namespace Pelloran::Core::Match {

class MatchSession;

} // namespace Pelloran::Core::Match

namespace Pelloran::Core::Records {

struct MatchSnapshot;

} // namespace Pelloran::Core::Records

namespace Pelloran::Core::Bridges {

class PeriodicTrialProgressionService;

} // namespace Pelloran::Core::Bridges

namespace Pelloran::Core::Missions {
class GameEventHub;
}

namespace Pelloran::Visuals {
class DamageNumberStyleCatalog;
}

namespace Pelloran::Screens::Battle {

class BattleResultModalView;
class CoopBattleHud;

// The authored definitions a battle is built from; the host loads them once at boot.
struct BattleRoadDefinitions {
    std::shared_ptr<const Core::Battle::BattleRulesDefinition> Rules;
    std::map<std::string, std::shared_ptr<const Core::Units::UnitDefinition>, std::less<>> UnitsById;
    std::vector<std::shared_ptr<const Core::Units::UnitDefinition>> AllUnits;
    std::shared_ptr<const Core::Units::UnitDefinition> PurpleSwordUnit;
    std::shared_ptr<const Core::Battle::EnemyPool> AllEnemies;
    std::shared_ptr<const Core::Battle::EnemyPool> VersusEnemies;
    std::shared_ptr<const Core::Battle::BattleUpgradeCatalog> BattleUpgrades;
    std::shared_ptr<const Core::Maps::BattleModeDefinition> PvpMode;
    std::shared_ptr<const Core::Maps::BattleMapRegistry> MapRegistry;
    std::shared_ptr<const Core::Battle::SoloModeProgressionDefinition> SoloProgression;
    std::shared_ptr<const Visuals::DamageNumberStyleCatalog> DamageNumberStyles;

    // The shipped definitions from the asset database, as the host's boot loads them.
    static BattleRoadDefinitions LoadDefault();
};

// What the battle road needs of the host (the shell's PelloranApp). The host implements it and forwards
// its own operations (BuildMatch, ShowMatchResult, ...) to the road's controller; its BeginScreen must
// call BattleRoadController::DropBattle before it replaces the screen.
class IBattleRoadHost {
public:
    virtual ~IBattleRoadHost() = default;

    // ---- Services ----
    virtual Core::Profile::PlayerService& Players() = 0;
    virtual const BattleRoadDefinitions& Definitions() = 0;
    // Where battlefield looks and their pictures are read from.
    virtual Platform::AssetDatabase& Assets() { return Platform::AssetDatabase::Default(); }
    // Either may be missing (a player runtime still being built).
    virtual Core::Bridges::ChallengeProgressionService* ChallengeProgression() = 0;
    virtual Core::Bridges::PeriodicTrialProgressionService* PeriodicProgression() = 0;
    // None: battles publish no mission events.
    virtual Core::Missions::GameEventHub* GameEvents() { return nullptr; }
    // The device's stored settings (the trial checkpoint marker); none keeps no marker.
    virtual Platform::Storage::IStoredSettings* StoredSettings() { return nullptr; }
    // Whether the monthly agreement grants double speed in that mode (trials, co-op).
    virtual bool GrantsDoubleSpeed(Core::Records::MatchMode) { return false; }
    // The capture mode's PvP evidence state ("vertical", "corner", "multi-damage"); empty in play. While
    // it is set a Versus build plays the fixed evidence match that the capture drives itself.
    virtual std::string_view PreviewPvpEvidenceState() const { return {}; }

    // ---- Cosmetics ----
    // The visible style code of the current player's wardrobe (0 for none): the battle screen wears it,
    // so the board, the orbs and the result's victory laurels follow it.
    virtual int32_t CurrentStyle() { return 0; }
    // The equipped, owned cosmetic of a type that applies to the hero (any hero for an empty id): its
    // id and the resource key of its visual; empty when none is worn. The cosmetics catalogue is the
    // host's.
    struct EquippedCosmetic {
        std::string Id;
        std::string AssetReference;
    };
    virtual EquippedCosmetic EquippedCosmeticFor(Core::Cosmetics::CosmeticType /*type*/, std::string_view /*unitId*/) {
        return {};
    }

    // ---- Screen model ----
    // The one portrait canvas's root, which holds the current screen.
    virtual Platform::Canvas::Node& CanvasRoot() = 0;
    // Drops every overlay and opens a new full screen of that name under the canvas root; answers its root.
    virtual Platform::Canvas::Node& BeginScreen(std::string_view name) = 0;
    // The shared screen header with a back button named "Back" labelled "‹".
    // The mode's title for headers ("試煉模式", "無盡模式", ...).
    virtual std::string ModeTitle(Core::Records::MatchMode mode) = 0;
    virtual void AddHeader(Platform::Canvas::Node& screen, std::string_view title, std::function<void()> back) = 0;
    virtual void ShowMessage(std::string_view title, std::string_view text, std::function<void()> close) = 0;
    virtual void ShowConfirmation(std::string_view title, std::string_view message, std::function<void()> confirm,
                                  std::function<void()> cancel) = 0;
    // The return road: the lobby, the challenge landing and a new start of the same mode.
    virtual void ShowLobby() = 0;
    virtual void ShowChallengeLanding() { ShowLobby(); }
    virtual void ShowFriends() { ShowLobby(); }
    virtual void RequestMatchStart(Core::Records::MatchMode) { ShowLobby(); }
    virtual void JoinContest(std::string_view /*kind*/) { RequestMatchStart(Core::Records::MatchMode::Versus); }

    // ---- The star expedition ----
    // The route handed to the next battle; the battle screen takes it (and so clears it) as it opens.
    virtual std::optional<Core::Battle::StarExpedition> TakePendingExpedition() { return std::nullopt; }
    // The battle header and the entry's stage label while an expedition is active.
    virtual std::string ExpeditionHeading() { return {}; }
    // The summary of a finished expedition battle, called once its result was marked recorded.
    virtual void ShowExpeditionSummary(Core::Records::MatchOutcome /*outcome*/, std::string_view /*playerId*/) {}
    // The star chart's Today tab, where an expedition left early returns.
    virtual void OpenStarChart() { ShowLobby(); }
    // The fate exhibition's route: the entry's title drawn into its root, the board once the local lane
    // exists, the result instead of the expedition summary, and the page an early exit returns to.
    virtual void ExhibitionOpening(Platform::Canvas::Node& /*root*/) {}
    virtual void StartExhibitionBoard() {}
    virtual void ShowExhibitionResult(Core::Records::MatchOutcome /*outcome*/, std::string_view /*playerId*/) {}
    virtual void ReturnToExhibition() { OpenStarChart(); }
    // A lost battle's advice on the result modal just built; `fixedTeam` when the line-up cannot change.
    virtual void AttachBattleAdvice(BattleResultModalView* /*result*/, const Core::Records::MatchSnapshot* /*final*/,
                                    std::string_view /*localId*/, Core::Records::MatchOutcome /*outcome*/,
                                    bool /*fixedTeam*/, const Core::Profile::FieldReport* /*recorded*/) {}

    // ---- The co-op rematch ----
    // Offers the rematch of a hosted co-op match on its result: the HUD's "Again" button and idle
    // caption are driven while the server keeps the rematch window open.
    virtual void ShowReunion(CoopBattleHud& /*crew*/, std::string /*matchId*/, std::string /*partnerId*/) {}

    // ---- Draft practice ----
    // The drafted line-up while the battle being built is a draft practice; none otherwise.
    virtual const Core::Match::DraftTrainingSession* ActiveDraftTraining() { return nullptr; }
    // The same drafted team once more, and a new draft.
    virtual void StartDraftTraining() { ShowLobby(); }
    virtual void ShowDraftTraining(bool /*restart*/) { ShowLobby(); }

    // ---- Online results (no-ops until the online stack exists) ----
    // Whether the remote session is on the game server and names a match: with a server-ordered
    // authority this is an online trophy match.
    virtual bool RemoteSessionHoldsMatch() { return false; }
    virtual void AcknowledgeBattle(std::string_view /*hostedMatchId*/) {}
    virtual void QueueOnlineResult(std::string_view /*winnerPlayerId*/) {}
    // Whether the profile's player holds a game-server session, which trial progress can reach.
    virtual bool ServerSessionOfPlayer() { return false; }
    // Uploads the local trial progress; true when the server holds it. False without a server session.
    virtual Platform::Task<bool> SyncTrialClear() { return Platform::FromResult(false); }
    // A hosted trial the player leaves, given up on the server; false when the call failed (the battle
    // goes on).
    virtual Platform::Task<bool> AbandonHostedTrial(std::string /*matchId*/) { return Platform::FromResult(true); }
    // A hosted co-op match the player leaves for good; false when the server did not hear it.
    virtual Platform::Task<bool> LeaveHostedCoop(std::string /*matchId*/) { return Platform::FromResult(true); }

    // ---- Authorities ----
    // The backend's battle service for on-device Endless, Versus and Co-op battles; by default the
    // development backend's answer, a local authority.
    virtual std::shared_ptr<Core::Match::IBattleAuthority>
    CreateLocalAuthority(const std::string& playerId, std::shared_ptr<Core::Match::MatchSession> match);
    // Whether a hosted start can be played on the server right now (a match channel connected); false
    // until the online stack exists, so every start is played on the device.
    virtual bool MatchChannelReady(bool /*startNamesMode*/) { return false; }
    // The authority of a match the game server runs, over its match channel, restored from the start
    // when that has run. None: the host has no channel, and the build fails.
    virtual std::shared_ptr<Core::Match::IBattleAuthority>
    CreateHostedAuthority(const std::string& /*playerId*/, std::shared_ptr<Core::Match::MatchSession> /*match*/) {
        return nullptr;
    }
    // A hosted start that cannot be played here while its match runs on the server: the host takes the
    // player back into it (the recovery road), so the server match is never left running unattended.
    virtual void RecoverHostedMatch() { ShowLobby(); }
    // Leaves the online match that was found (a hosted start that did not begin).
    virtual void LeaveOnlineMatch() {}

    // ---- Audio and clocks ----
    virtual void PlayMusic(Audio::GameMusicContext context);
    virtual void PlaySound(Audio::GameSfx cue);
    virtual float UnscaledTime() = 0;
    virtual double RealtimeSinceStartup() = 0;
    virtual std::chrono::system_clock::time_point UtcNow() { return std::chrono::system_clock::now(); }
};

} // namespace Pelloran::Screens::Battle
