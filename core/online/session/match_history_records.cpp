/*
 * Lists the fields that a match history entry and the page holding such entries carry in JSON.
 */
#include "core/online/session/match_history_records.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

PELLORAN_JSON_RECORD(MatchHistoryEntryData, CanReplay, Contest, MatchId, OpponentId, OpponentName, Result, StartedAtUtc,
                     FinishedAtUtc, EndReason, MyTeamUnitIds, OpponentTeamUnitIds, HasTrophyChange, TrophyChange)
PELLORAN_JSON_RECORD(MatchHistoryPageData, Matches, Total, Page, PageSize)

} // namespace Pelloran::Core::Online
