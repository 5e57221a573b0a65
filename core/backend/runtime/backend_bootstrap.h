#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "core/backend/runtime/backend_service.h"
#include "core/backend/runtime/live_ops_catalog.h"
#include "core/profile/player_service.h"

namespace Pelloran::Core::Backend {

struct DevelopmentBackend {
    std::shared_ptr<IBackendService> Backend;
    std::shared_ptr<Profile::PlayerService> PlayerService;
};

struct BackendBootstrap {
    // The local backend of one player: the local identity, the profile repository under the root
    // folder (none: the persistent data folder), the player service (the profile is loaded or made)
    // and the live-ops service over the catalogue (none: no events).
    static DevelopmentBackend CreateDevelopment(Profile::UnitDefinitionList units, std::filesystem::path rootFolder,
                                                std::shared_ptr<const LiveOpsCatalog> liveOpsCatalogue,
                                                std::string_view playerId, bool commercialNewProfiles,
                                                Platform::Time::UtcNow clock = {});
};

} // namespace Pelloran::Core::Backend
