#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/online/live_ops_service.h"
#include "platform/assets/asset_database.h"

namespace Pelloran::Core::Backend {

// The authored live-ops events of the local backend.
class LiveOpsCatalog {
public:
    static constexpr std::string_view AssetType = "LiveOpsCatalog";
    static constexpr std::string_view ResourcePath = "Definitions/Live/LiveOpsCatalog_Default";

    const std::vector<Online::EventDefinition>& Events() const { return events_; }
    void Configure(std::vector<Online::EventDefinition> events) { events_ = std::move(events); }

    static std::shared_ptr<const LiveOpsCatalog> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                           std::string_view path);

private:
    std::vector<Online::EventDefinition> events_;
};

// Live-ops served from the catalogue on the device. Its server time is the clock it is given (the
// game's ServerClock), else the device's UTC clock.
class LocalLiveOpsService final : public Online::ILiveOpsService {
public:
    // No catalogue: no events.
    explicit LocalLiveOpsService(std::shared_ptr<const LiveOpsCatalog> catalogue, Platform::Time::UtcNow clock = {});

    Platform::Time::TimePoint ServerUtcNow() const override { return clock_(); }
    // Events that have started and not yet ended; one whose start or end is not a time is never active.
    std::vector<Online::EventDefinition> FetchActiveEvents() const override;

private:
    std::shared_ptr<const LiveOpsCatalog> catalogue_;
    Platform::Time::UtcNow clock_;
};

} // namespace Pelloran::Core::Backend
