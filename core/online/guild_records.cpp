/*
 * Names the fields that each guild record carries through JSON; a field added to a struct must be
 * listed here to be carried.
 */
#include "core/online/guild_records.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

PELLORAN_JSON_RECORD(GuildMemberData, DisplayName, Contribution, Leader, Self)
PELLORAN_JSON_RECORD(GuildSummary, Week, Name, Invite, Seat, Boss, Personal, Banner, Points, PersonalComplete, Cleared,
                     Leader, Members)
PELLORAN_JSON_RECORD(GuildAction, Action, Invite, Seat, Banner)

} // namespace Pelloran::Core::Online
