/*
 * Reads the authored events from JSON and answers which of them run now. The service shares one
 * read-only catalogue; a fetch reads the clock once and tests all events against that single
 * instant.
 */
#include "core/backend/runtime/live_ops_catalog.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Backend {

std::shared_ptr<const LiveOpsCatalog> LiveOpsCatalog::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&,
                                                                std::string_view) {
    auto catalogue = std::make_shared<LiveOpsCatalog>();
    Platform::Json::Read(j, "events", catalogue->events_);
    return catalogue;
}

LocalLiveOpsService::LocalLiveOpsService(std::shared_ptr<const LiveOpsCatalog> catalogue, Platform::Time::UtcNow clock)
    : catalogue_(std::move(catalogue)), clock_(clock ? std::move(clock) : Platform::Time::UtcNow(Platform::Time::Now)) {
}

std::vector<Online::EventDefinition> LocalLiveOpsService::FetchActiveEvents() const {
    std::vector<Online::EventDefinition> active;
    if (!catalogue_) return active;
    const Platform::Time::TimePoint now = ServerUtcNow();
    for (const Online::EventDefinition& event : catalogue_->Events()) {
        const auto start = Platform::Time::ParseRoundTrip(event.StartAtUtc);
        const auto end = Platform::Time::ParseRoundTrip(event.EndAtUtc);
        // The window is half-open: an event ending at 12:00:00 is active at 11:59:59 and gone at
        // 12:00:00, so two events set back to back are never both active.
        if (start && end && *start <= now && now < *end) active.push_back(event);
    }
    return active;
}

} // namespace Pelloran::Core::Backend
