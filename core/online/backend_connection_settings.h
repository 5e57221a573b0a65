#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/online/remote_backend_configuration.h"
#include "platform/assets/asset_database.h"

namespace Pelloran::Core::Online {

enum class BackendConnectionMode : int32_t { LocalServer = 0, Production = 1 };

// The authored connection settings: the local server's and production's addresses, one mode
// selected, the time-out and the offline fallback.
class BackendConnectionSettings {
public:
    static constexpr std::string_view AssetType = "BackendConnectionSettings";
    static constexpr std::string_view DefaultResourcePath = "Definitions/BackendConnectionSettings_Default";
    static constexpr std::string_view RuntimeFallbackName = "BackendConnectionSettings_RuntimeFallback";

    static std::shared_ptr<BackendConnectionSettings> FromAsset(const Platform::Json::json& j,
                                                                Platform::AssetDatabase& db, std::string_view path);
    // The authored asset, or, when it is missing, the run-time fallback: the local server on the
    // loopback host, port 5050, over http and ws, time-out 6 s, no offline fallback.
    static std::shared_ptr<BackendConnectionSettings> LoadOrFallback(Platform::AssetDatabase& db,
                                                                     std::string_view path = DefaultResourcePath);
    static std::shared_ptr<BackendConnectionSettings> RuntimeFallback();

    // Selects the mode and sets its addresses, the time-out and the offline fallback.
    void Configure(BackendConnectionMode mode, std::string apiAddress, std::string webSocketAddress,
                   double timeoutSeconds, bool offlineFallback);

    // A new configuration of the selected mode; callers may change their copy's time-out.
    RemoteBackendConfiguration BuildConfiguration() const;

    const std::string& Name() const { return name_; }
    BackendConnectionMode Mode() const { return mode_; }

private:
    std::string name_;
    BackendConnectionMode mode_ = BackendConnectionMode::LocalServer;
    std::string localApiAddress_;
    std::string localWebSocketAddress_;
    std::string productionApiAddress_;
    std::string productionWebSocketAddress_;
    double timeoutSeconds_ = 6.0;
    bool offlineFallback_ = false;
};

} // namespace Pelloran::Core::Online
