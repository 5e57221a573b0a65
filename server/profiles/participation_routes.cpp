/*
 * Keeps a player's yes or no to participation as a single growing number: an odd revision means
 * enabled, an even one disabled. The store reads and advances that number under the database lock,
 * and the routes check the caller and the body before calling it. A change goes through only when
 * it names the current revision and really flips the choice, because any extra step would reverse
 * the meaning.
 */
#include "server/profiles/participation_routes.h"

#include <string>

#include "platform/base/time.h"
#include "server/profiles/profile_validation.h"

namespace Pelloran::Server::Profiles {

namespace {

using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;

// Enabled is derived from the revision, so the two cannot disagree: 0 is off, 1 on, 2 off again.
json Choice(int64_t revision) {
    return {{"Revision", revision}, {"Enabled", revision % 2 == 1}, {"Format", ParticipationStore::Format}};
}

} // namespace

int64_t ParticipationStore::Revision(std::string_view playerId) {
    auto lock = database_.Lock();
    auto read = database_.Prepare("SELECT revision FROM participation WHERE player_id = ?1");
    read.Bind(1, playerId);
    // A player without a row is at revision 0, which reads as not enabled.
    return read.Step() ? read.Int(0) : 0;
}

ParticipationStore::ChangeOutcome ParticipationStore::Change(std::string_view playerId, int64_t revision,
                                                             bool enabled) {
    // Held from the read to the write, so no other holder of this lock can advance the revision in
    // between.
    auto lock = database_.Lock();
    Store::Transaction transaction(database_);
    auto read = database_.Prepare("SELECT revision FROM participation WHERE player_id = ?1");
    read.Bind(1, playerId);
    const int64_t current = read.Step() ? read.Int(0) : 0;
    // Covers two cases, both reporting the current revision: the caller read an older one, or the
    // choice already is as asked. At revision 3, which is on, asking for on must not write, since
    // 4 would mean off.
    if (current != revision || (current % 2 == 1) == enabled) return {false, current};
    const int64_t next = current + 1;
    // The first change inserts the row at revision 1; later ones update it.
    database_
        .Prepare("INSERT INTO participation (player_id, revision, updated_utc) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (player_id) DO UPDATE SET revision = excluded.revision, "
                 "updated_utc = excluded.updated_utc")
        .Bind(1, playerId)
        .Bind(2, next)
        .Bind(3, Platform::Time::FormatRoundTrip(Platform::Time::Now()))
        .Run();
    transaction.Commit();
    return {true, next};
}

void AddParticipationRoutes(Http::Router& router, ParticipationStore& participation, Auth::AccessTokens& tokens) {
    router.Add("GET", "/profiles/{}/participation", [&participation, &tokens](HttpRequest& request) {
        const std::string& playerId = request.Params[0];
        if (!IsValidKey(playerId)) return HttpReply::Error(400, "invalid-player-id", "The player id is not valid.");
        if (auto refusal = tokens.RefuseUnlessOwner(request, playerId)) return refusal->Reply();
        return HttpReply::Json(200, Choice(participation.Revision(playerId)));
    });

    router.Add("PUT", "/profiles/{}/participation", [&participation, &tokens](HttpRequest& request) {
        const std::string& playerId = request.Params[0];
        if (!IsValidKey(playerId)) return HttpReply::Error(400, "invalid-player-id", "The player id is not valid.");
        if (auto refusal = tokens.RefuseUnlessOwner(request, playerId)) return refusal->Reply();
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return HttpReply::Error(400, "invalid-json", "The body is not a JSON object.");
        const auto revision = body->find("Revision");
        const auto enabled = body->find("Enabled");
        // The missing case is tested first, since the later conditions read the value. The upper
        // limit is one below INT64_MAX so that adding 1 in Change cannot overflow.
        if (revision == body->end() || !revision->is_number_integer() ||
            (!revision->is_number_unsigned() && revision->get<int64_t>() < 0) ||
            (revision->is_number_unsigned() && revision->get<uint64_t>() > INT64_MAX - 1) || enabled == body->end() ||
            !enabled->is_boolean())
            return HttpReply::Error(400, "invalid-request",
                                    "The body needs Revision (0 or more) and Enabled (true or false).");
        const int64_t asked = revision->get<int64_t>();
        const ParticipationStore::ChangeOutcome outcome = participation.Change(playerId, asked, enabled->get<bool>());
        // A change made from an older reading is refused with the choice as it stands.
        if (!outcome.Changed && outcome.Revision != asked) return HttpReply::Json(409, Choice(outcome.Revision));
        // Also reached when nothing changed because the choice already stood at the asked
        // revision, so asking for the present state succeeds.
        return HttpReply::Json(200, Choice(outcome.Revision));
    });
}

} // namespace Pelloran::Server::Profiles
