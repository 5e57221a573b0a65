/*
 * Binds the listed EventDefinition fields to JSON through the record macro, for catalogue and
 * server events.
 */
#include "core/online/live_ops_service.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

PELLORAN_JSON_RECORD(EventDefinition, EventId, Title, Description, StartAtUtc, EndAtUtc, EventType, MissionIds,
                     RewardTableId)

} // namespace Pelloran::Core::Online
