/*
 * Holds two pairs of backend addresses, local and production, and hands out the pair of the
 * selected mode as a plain configuration. Settings come from an asset or, when that cannot be
 * loaded, from a built-in fallback; either way BuildConfiguration is the step that resolves the
 * mode.
 */
#include "core/online/backend_connection_settings.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

namespace Json = Platform::Json;

std::shared_ptr<BackendConnectionSettings>
BackendConnectionSettings::FromAsset(const Json::json& j, Platform::AssetDatabase&, std::string_view path) {
    auto settings = std::make_shared<BackendConnectionSettings>();
    int32_t mode = 0;
    // The mode is cast only after the range check accepts it as 0 or 1; otherwise the default, the
    // local server, stays selected.
    if (Json::ReadInRange<int32_t>(j, "mode", mode, 0, 1)) settings->mode_ = static_cast<BackendConnectionMode>(mode);
    Json::Read(j, "localApiAddress", settings->localApiAddress_);
    Json::Read(j, "localWebSocketAddress", settings->localWebSocketAddress_);
    Json::Read(j, "productionApiAddress", settings->productionApiAddress_);
    Json::Read(j, "productionWebSocketAddress", settings->productionWebSocketAddress_);
    Json::Read(j, "timeoutSeconds", settings->timeoutSeconds_);
    Json::Read(j, "offlineFallback", settings->offlineFallback_);
    // The name is the last segment of the path: "Definitions/BackendConnectionSettings_Default"
    // gives "BackendConnectionSettings_Default". A path without a slash is used whole.
    const size_t slash = path.rfind('/');
    settings->name_ = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return settings;
}

std::shared_ptr<BackendConnectionSettings> BackendConnectionSettings::LoadOrFallback(Platform::AssetDatabase& db,
                                                                                     std::string_view path) {
    if (auto loaded = db.Load<BackendConnectionSettings>(path)) return loaded;
    return RuntimeFallback();
}

// Builds a new object on each call, so configuring one fallback does not affect another.
std::shared_ptr<BackendConnectionSettings> BackendConnectionSettings::RuntimeFallback() {
    auto settings = std::make_shared<BackendConnectionSettings>();
    settings->name_ = std::string(RuntimeFallbackName);
    settings->Configure(BackendConnectionMode::LocalServer, "http://127.0.0.1:5050", "ws://127.0.0.1:5050", 6.0, false);
    return settings;
}

// Overwrites the addresses of the given mode only; the other pair keeps its values. The values are
// stored as given, without checks.
void BackendConnectionSettings::Configure(BackendConnectionMode mode, std::string apiAddress,
                                          std::string webSocketAddress, double timeoutSeconds, bool offlineFallback) {
    mode_ = mode;
    if (mode == BackendConnectionMode::Production) {
        productionApiAddress_ = std::move(apiAddress);
        productionWebSocketAddress_ = std::move(webSocketAddress);
    } else {
        localApiAddress_ = std::move(apiAddress);
        localWebSocketAddress_ = std::move(webSocketAddress);
    }
    timeoutSeconds_ = timeoutSeconds;
    offlineFallback_ = offlineFallback;
}

// Both addresses are chosen by the same test, so the API and the web socket never come from
// different modes. The result is a copy: later calls to Configure do not reach it.
RemoteBackendConfiguration BackendConnectionSettings::BuildConfiguration() const {
    RemoteBackendConfiguration configuration;
    const bool production = mode_ == BackendConnectionMode::Production;
    configuration.ApiBaseUrl = production ? productionApiAddress_ : localApiAddress_;
    configuration.WebSocketUrl = production ? productionWebSocketAddress_ : localWebSocketAddress_;
    configuration.TimeoutSeconds = timeoutSeconds_;
    configuration.OfflineFallback = offlineFallback_;
    return configuration;
}

} // namespace Pelloran::Core::Online
