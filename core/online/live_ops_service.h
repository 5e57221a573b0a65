#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/json_fwd.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Online {

enum class LiveOpsEventType : int32_t { Battle = 0, Mission = 1, Season = 2, Reward = 3, Announcement = 4 };

// One live-ops event as the catalogue or the server describes it.
struct EventDefinition {
    std::string EventId;
    std::string Title;
    std::string Description;
    // ISO 8601 texts, as authored.
    std::string StartAtUtc;
    std::string EndAtUtc;
    LiveOpsEventType EventType = LiveOpsEventType::Battle;
    std::vector<std::string> MissionIds;
    std::string RewardTableId;
};

void FromJson(const Platform::Json::json& j, EventDefinition& value);
Platform::Json::json ToJson(const EventDefinition& value);

// Timed events and the server's clock. Every service clock of a player runtime reads ServerUtcNow.
class ILiveOpsService {
public:
    virtual ~ILiveOpsService() = default;
    virtual Platform::Time::TimePoint ServerUtcNow() const = 0;
    // The events active now; may be empty.
    virtual std::vector<EventDefinition> FetchActiveEvents() const = 0;
};

} // namespace Pelloran::Core::Online
