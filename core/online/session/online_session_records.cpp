/*
 * Builds the outcome values that a sign-in or match attempt hands back, and lists, record by
 * record, the fields that travel as JSON between the game and its server. The header declares the
 * FromJson and ToJson pair of each record listed here.
 */
#include "core/online/session/online_session_records.h"

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Online {

// Success keeps its default of false and Snapshot stays empty, so a caller checks Success before
// it reads the snapshot.
OnlineSignInResult OnlineSignInResult::Failed(std::string errorCode, std::string message) {
    OnlineSignInResult result;
    result.ErrorCode = std::move(errorCode);
    result.Message = std::move(message);
    return result;
}

OnlineSignInResult OnlineSignInResult::Succeeded(OnlineSessionSnapshot snapshot) {
    OnlineSignInResult result;
    result.Success = true;
    result.Snapshot = std::move(snapshot);
    return result;
}

OnlineMatchResult OnlineMatchResult::Failed(std::string errorCode, std::string message) {
    OnlineMatchResult result;
    result.ErrorCode = std::move(errorCode);
    result.Message = std::move(message);
    return result;
}

// A field added to a struct in the header needs its name in the list here as well, or the JSON
// functions do not carry it.
PELLORAN_JSON_RECORD(CrewReply, Invited, Seconds)
PELLORAN_JSON_RECORD(CupPlace, Name, Place, Points, Wins, Trophies, Streak, Best, PeakWins, Seal, IsMe)
PELLORAN_JSON_RECORD(CupBoard, Season, Owner, Count, Earned, Me, Top)
PELLORAN_JSON_RECORD(OnlineAuthenticationSession, PlayerId, AccessToken, DisplayName, Provider)
PELLORAN_JSON_RECORD(OnlineAuthenticationEnvelope, Success, ErrorCode, Message, Session)
PELLORAN_JSON_RECORD(RegistrationCodeResponse, Success, ErrorCode, Message, RetryAfterSeconds)
PELLORAN_JSON_RECORD(PublicPlayerData, PlayerId, DisplayName, CommanderLanguage, Trophies, VersusWins, Rank,
                     Relationship, InviteId, InviteMode, Revision)
PELLORAN_JSON_RECORD(CommunityReply, PendingInvites, Player, Settled, Replaced, Success, Receipt)

} // namespace Pelloran::Core::Online
