/*
 * Wires up the backend for one local player. CreateDevelopment settles the folder, builds the
 * repository and the player service on it, then makes the backend service, which owns the
 * identity, live-ops and battle services and lends them out. The player service comes first
 * because the identity takes its player id from that service's profile.
 */
#include "core/backend/runtime/backend_bootstrap.h"

#include "core/backend/game_identity.h"
#include "core/match/local_battle_authority.h"
#include "core/profile/json_player_repository.h"

namespace Pelloran::Core::Backend {

namespace {

// Holds no state; each call hands the caller a new authority to own.
class LocalBattleService final : public IBattleService {
public:
    std::unique_ptr<Match::IBattleAuthority>
    CreateLocalAuthority(std::string playerId, std::shared_ptr<Match::MatchSession> session) override {
        return std::make_unique<Match::LocalBattleAuthority>(std::move(playerId), std::move(session));
    }
};

class DevelopmentBackendService final : public IBackendService {
public:
    DevelopmentBackendService(std::filesystem::path folder, std::string_view playerId,
                              std::shared_ptr<const LiveOpsCatalog> catalogue, Platform::Time::UtcNow clock)
        : authentication_(std::move(folder), playerId), liveOps_(std::move(catalogue), std::move(clock)) {}

    // The pointer and the references below are to members, so they are valid only while this
    // service lives.
    Online::ILiveOpsService* LiveOps() override { return &liveOps_; }
    Accounts::IAuthenticationService& Authentication() override { return authentication_; }
    IBattleService& Battles() override { return battles_; }

private:
    Accounts::LocalAuthenticationService authentication_;
    LocalLiveOpsService liveOps_;
    LocalBattleService battles_;
};

} // namespace

DevelopmentBackend BackendBootstrap::CreateDevelopment(Profile::UnitDefinitionList units,
                                                       std::filesystem::path rootFolder,
                                                       std::shared_ptr<const LiveOpsCatalog> liveOpsCatalogue,
                                                       std::string_view playerId, bool commercialNewProfiles,
                                                       Platform::Time::UtcNow clock) {
    // One resolved folder serves both the repository and the identity file, so the two stay
    // together.
    const std::filesystem::path folder = rootFolder.empty() ? GameIdentity::PersistentDataPath() : rootFolder;
    auto repository = std::make_shared<Profile::JsonPlayerRepository>(folder, playerId);
    DevelopmentBackend runtime;
    runtime.PlayerService =
        std::make_shared<Profile::PlayerService>(repository, std::move(units), playerId, commercialNewProfiles);
    // The id comes from the profile and not the argument, so the identity file names the profile's
    // player.
    runtime.Backend = std::make_shared<DevelopmentBackendService>(folder, runtime.PlayerService->Profile().PlayerId,
                                                                  std::move(liveOpsCatalogue), std::move(clock));
    return runtime;
}

} // namespace Pelloran::Core::Backend
