#pragma once

// What the composition root lends every area controller: the screens and messages, the player's
// runtime and definitions, the online session, the clocks, the battle road, the match starts and the
// directory of the other areas. An area reaches nothing else of the host.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/backend/runtime/server_clock.h"
#include "core/online/remote_backend_gateway.h"
#include "core/online/session/online_match_records.h"
#include "core/online/session/online_session_records.h"
#include "core/records/match_mode.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/base/time.h"
#include "platform/canvas/node.h"
#include "screens/battle/road/battle_road_controller.h"
#include "screens/lobby/lobby_page.h"
#include "shell/context/areas.h"
#include "shell/context/game_definitions.h"
#include "shell/context/host_state.h"
#include "shell/context/online_stack.h"
#include "shell/context/player_runtime.h"
#include "shell/context/screen_model.h"
#include "shell/pages/lobby_page_cache.h"

namespace Pelloran::Platform {
class Engine;
}
namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Shell {

// The match road as the areas start battles and read whether one is under way.
class IMatchStarts {
public:
    virtual bool LobbyMatchNavigationLocked() const = 0;
    virtual void RequestMatchStart(Core::Records::MatchMode mode) = 0;
    virtual void BeginMatchTransition(Core::Records::MatchMode mode,
                                      std::optional<Core::Online::OnlineMatchSnapshot> start) = 0;
    virtual void ConnectSelected(Core::Records::MatchMode mode, bool resumeOnly, bool afterLogin, std::string friendId,
                                 std::string inviteId) = 0;
    virtual Platform::Task<bool> SyncStarFateChanges(Platform::CancellationToken cancellation) = 0;
    virtual void ShowSkyCup() = 0;
    // The battle's fade-out curtain while it covers the screen.
    virtual Platform::Canvas::Node* Curtain() const = 0;
    virtual bool OnlineOperationRunning() const = 0;
    virtual void ClearDraftTrainingRequest() = 0;
    // The draft practice screen; `restart` deals a new draft.
    virtual void ShowDraftTraining(bool restart) = 0;

protected:
    ~IMatchStarts() = default;
};

class IAreaContext {
public:
    // Screens and messages; the lobby's pages.
    virtual ScreenModel& Screens() = 0;
    // The settings sheet over the current screen.
    virtual void ShowSettingsOverlay() = 0;
    virtual Platform::Canvas::Node& BeginScreen(std::string_view name) = 0;
    virtual void ShowLobby() = 0;
    virtual void ConfigureLobbyPage(Screens::Lobby::LobbyPage page) = 0;
    virtual void RefreshPersistentCurrency() = 0;
    virtual LobbyPageCache& LobbyPages() = 0;
    // What a lobby page cached now is built for.
    virtual LobbyPageFreshness LobbyFreshness() const = 0;
    // Whether a callback made for this root still speaks for the screen and player of its making.
    virtual std::function<bool()> StillShowing(Platform::Canvas::Node& root) = 0;
    // The start-up and lobby flags the host and its screen model keep.
    virtual HostState& State() = 0;

    // The player and what the game is made of.
    virtual PlayerRuntime* Runtime() const = 0;
    virtual const GameDefinitions& Definitions() const = 0;
    // A stand-in catalogue in place of the authored one, for a stand-in store.
    virtual void UseStoreCatalog(std::shared_ptr<const Core::Store::StoreCatalog> catalog) = 0;
    // The folder the player profiles live under (empty: the persistent data folder).
    virtual std::filesystem::path ProfileRoot() const = 0;
    // The id of a hero's look with its equipped cosmetics, for the kit's portraits; empty for its default.
    virtual std::string ResolveUnitLook(const Core::Units::UnitDefinition& unit) = 0;

    // The online session and the game server.
    virtual OnlineStack* Online() const = 0;
    virtual std::optional<Core::Online::OnlineSessionSnapshot> CurrentOnlineSession() const = 0;
    virtual Core::Online::RemoteBackendConfiguration ServerConfiguration() const = 0;
    // The connection settings the program handed in, else the authored ones (none before they load).
    virtual std::shared_ptr<const Core::Online::BackendConnectionSettings> ConnectionSettings() const = 0;
    virtual std::shared_ptr<Core::Online::RemoteBackendGateway> RewardGateway() const = 0;
    virtual bool HasLiveHostedBattle() const = 0;
    virtual void ShowInviteCount(const std::string& playerId, int32_t count) = 0;
    // Signs the player out of the game server and back to the sign-in screen.
    virtual void SignOut() = 0;

    // Clocks and the process.
    virtual Platform::Engine* EngineOf() const = 0;
    virtual double RealtimeNow() const = 0;
    virtual Platform::Time::UtcNow ServiceClock() const = 0;
    // The live-ops server's UTC time, else the device's.
    virtual Platform::Time::TimePoint ServerUtcNow() const = 0;
    virtual Core::Backend::ServerClock& ServerTime() = 0;
    virtual bool DevelopmentMode() const = 0;
    virtual bool AppPaused() const = 0;
    virtual const std::vector<std::string>& Args() const = 0;
    // Whether the lobby offers a new player the first-run story (hosts that drive the lobby themselves do not).
    virtual bool OffersFirstRunStory() const = 0;
    // True once the host began its teardown: late replies do nothing.
    virtual bool TornDown() const = 0;

    // The battle road and the match starts.
    virtual Screens::Battle::BattleRoadController& Road() = 0;
    virtual Screens::Battle::IBattleRoadHost& RoadHost() = 0;
    virtual IMatchStarts& MatchStarts() = 0;

    // The other areas.
    virtual const AreaDirectory& Areas() const = 0;

protected:
    ~IAreaContext() = default;
};

} // namespace Pelloran::Shell
