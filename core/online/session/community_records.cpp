/*
 * Checks a match receipt before its outcome or trophies are used, and lists the fields that the
 * community records carry in JSON. TryGetConfirmedOutcome rests on HasValidTrophySettlement, so an
 * outcome is given only for a receipt that passed all of its checks.
 */
#include "core/online/session/community_records.h"

#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Online {

bool MatchResultReceipt::HasValidTrophySettlement(std::string_view matchId) const {
    if (!Settled || !HasTrophyChange || Platform::Text::IsBlank(matchId) || matchId != MatchId) return false;
    // The match is exact, so "victory" in lower case is refused.
    if (Outcome != "Victory" && Outcome != "Defeat" && Outcome != "Draw") return false;
    // With 120 before and a change of -8, only 112 after passes the sum below.
    if (TrophiesBefore < 0 || TrophiesAfter < 0) return false;
    // In 64 bits: a reply's counts are untrusted and must not overflow the sum.
    return int64_t{TrophiesBefore} + int64_t{TrophyChange} == int64_t{TrophiesAfter};
}

bool MatchResultReceipt::TryGetConfirmedOutcome(std::string_view matchId, Records::MatchOutcome& outcome) const {
    // Written first, so a caller that ignores the false result reads Playing and not an old value.
    outcome = Records::MatchOutcome::Playing;
    if (!HasValidTrophySettlement(matchId)) return false;
    // The check above let only three words through, so what remains here is "Draw".
    outcome = Outcome == "Victory"  ? Records::MatchOutcome::Victory
              : Outcome == "Defeat" ? Records::MatchOutcome::Defeat
                                    : Records::MatchOutcome::Draw;
    return true;
}

PELLORAN_JSON_RECORD(MatchResultReceipt, MatchId, Settled, Outcome, HasTrophyChange, Streak, TrophiesBefore,
                     TrophiesAfter, TrophyChange, FinishedAtUtc, RulesVersion, Authority)
PELLORAN_JSON_RECORD(CommunityPageData, Version, Players, Total, Page, Me)
PELLORAN_JSON_RECORD(PlayerProfileDetails, Player, AvatarUnitId, Biography, Region, Shelf, StyleCode,
                     AppearanceRevision, AccountLevel, AccountExperience, BestWave, DiscoveredUnits, HasSavedProgress,
                     HighestTrophies, RecordedMatches, RecordedWins)
PELLORAN_JSON_RECORD(ProfileAppearanceRequest, AvatarUnitId, Biography, Region, ExpectedRevision)
PELLORAN_JSON_RECORD(CommunityResultRequest, MatchId, WinnerPlayerId)
PELLORAN_JSON_RECORD(PendingCommunityResults, Results)

} // namespace Pelloran::Core::Online
