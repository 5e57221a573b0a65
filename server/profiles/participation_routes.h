#pragma once

#include <cstdint>
#include <string_view>

#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/store/database.h"

namespace Pelloran::Server::Profiles {

// A player's play-statistics choice: revision 0 before any choice, one more for each change; odd
// means taking part.
class ParticipationStore final {
public:
    static constexpr std::string_view Format = "port-choice-1";

    struct ChangeOutcome {
        bool Changed = false;
        // The revision after the call: the new one, or the current one when nothing changed.
        int64_t Revision = 0;
    };

    explicit ParticipationStore(Store::Database& database) : database_(database) {}

    int64_t Revision(std::string_view playerId);
    // Writes the choice when `revision` is the current one and the choice differs; else changes nothing.
    ChangeOutcome Change(std::string_view playerId, int64_t revision, bool enabled);

private:
    Store::Database& database_;
};

// GET "/profiles/{id}/participation" → {`Revision`, `Enabled`, `Format`}.
// PUT "/profiles/{id}/participation" with {`Revision`, `Enabled`}: the change of the choice read at
// that revision → the choice after it; 409 with the current choice when the revision is not the
// current one. Both take only the bearer token granted to that player.
void AddParticipationRoutes(Http::Router& router, ParticipationStore& participation, Auth::AccessTokens& tokens);

} // namespace Pelloran::Server::Profiles
