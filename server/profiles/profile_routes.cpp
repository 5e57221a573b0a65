/*
 * Serves the reading and saving of one player's profile over HTTP. Both handlers check the player
 * id and then the caller's token before they touch the store. A save then goes through shape
 * checks, the request id rule and CheckUploadedProfile, is stamped with the revision it is about
 * to make, and reaches ProfileStore::Save, which settles repeats, conflicts and forbidden changes.
 * The kind of outcome picks the status.
 */
#include "server/profiles/profile_routes.h"

#include <cstdint>
#include <string>

#include "server/profiles/profile_validation.h"

namespace Pelloran::Server::Profiles {

namespace {

using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;

// Each answer to a PUT is built here, so a game finds the same five keys in a success and in a
// refusal.
json SaveResponse(bool success, bool duplicate, int64_t revision, std::string_view code, std::string_view message) {
    return {{"Success", success},
            {"Duplicate", duplicate},
            {"Revision", revision},
            {"ErrorCode", code},
            {"Message", message}};
}

// For refusals made without an answer from the store: Revision is 0 because no current revision
// has been read.
HttpReply SaveRefusal(int status, std::string_view code, std::string_view message) {
    return HttpReply::Json(status, SaveResponse(false, false, 0, code, message));
}

std::string Trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    // For a text of blanks alone the first loop empties it, start stays 0 and the answer is empty,
    // which IsValidKey then refuses.
    return text.substr(start);
}

} // namespace

void AddProfileRoutes(Http::Router& router, ProfileStore& profiles, Auth::AccessTokens& tokens) {
    router.Add("GET", "/profiles/{}", [&profiles, &tokens](HttpRequest& request) {
        const std::string& playerId = request.Params[0];
        if (!IsValidKey(playerId)) return HttpReply::Error(400, "invalid-player-id", "The player id is not valid.");
        if (auto refusal = tokens.RefuseUnlessOwner(request, playerId)) return refusal->Reply();
        const auto stored = profiles.Find(playerId);
        if (!stored) return HttpReply::Error(404, "profile-not-found", "The server has no profile for this player.");
        return HttpReply::Json(200, {{"Success", true},
                                     {"PlayerId", playerId},
                                     {"Revision", stored->Revision},
                                     {"Profile", json::parse(stored->ProfileJson)},
                                     {"ErrorCode", ""},
                                     {"Message", ""}});
    });

    router.Add("PUT", "/profiles/{}", [&profiles, &tokens](HttpRequest& request) {
        const std::string& playerId = request.Params[0];
        if (!IsValidKey(playerId)) return SaveRefusal(400, "invalid-player-id", "The player id is not valid.");
        if (auto refusal = tokens.RefuseUnlessOwner(request, playerId))
            return SaveRefusal(refusal->Status, refusal->ErrorCode, refusal->Message);
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return SaveRefusal(400, "invalid-json", "The body is not a JSON object.");
        const auto requestId = body->find("RequestId");
        const auto expected = body->find("ExpectedRevision");
        const auto profile = body->find("Profile");
        // The parser gives JSON integers without a minus sign as unsigned, so both forms are
        // tested: -1 fails the signed test, and 9223372036854775808 fails the unsigned one instead
        // of turning into a negative revision.
        if (requestId == body->end() || !requestId->is_string() || expected == body->end() ||
            !expected->is_number_integer() || (!expected->is_number_unsigned() && expected->get<int64_t>() < 0) ||
            (expected->is_number_unsigned() && expected->get<uint64_t>() > INT64_MAX) || profile == body->end())
            return SaveRefusal(400, "invalid-request",
                               "The body needs RequestId (text), ExpectedRevision (0 or more) and Profile.");
        // Trimmed before it is checked and stored, so " a1 " and "a1" count as one request; a
        // blank inside the id is still refused.
        const std::string id = Trimmed(requestId->get<std::string>());
        if (!IsValidKey(id))
            return SaveRefusal(400, "invalid-request", "RequestId must be 1 to 128 printable characters.");
        if (auto refusal = CheckUploadedProfile(*profile, playerId))
            return SaveRefusal(400, refusal->ErrorCode, refusal->Message);

        const int64_t expectedRevision = expected->get<int64_t>();
        // The next revision is computed below as expectedRevision + 1, which would overflow on the
        // largest int64.
        if (expectedRevision == INT64_MAX)
            return SaveRefusal(400, "invalid-request", "ExpectedRevision is past the last revision.");
        // The stored copy says which revision it is, so that a game adopting it whole expects the right one next.
        json saved = *profile;
        // Overwrites whatever the upload said. With ExpectedRevision 4 the copy says 5, the same
        // number Save gives the row when 4 is current.
        saved["AppliedServerProfileRevision"] = expectedRevision + 1;
        // Save calls the check before it returns, so the captured reference to saved stays valid.
        const auto outcome =
            profiles.Save(playerId, id, expectedRevision, saved.dump(),
                          [&saved](const std::string& stored) { return CheckChangeFrom(json::parse(stored), saved); });
        switch (outcome.Result) {
        case SaveOutcome::Kind::Saved: return HttpReply::Json(200, SaveResponse(true, false, outcome.Revision, "", ""));
        case SaveOutcome::Kind::Duplicate:
            return HttpReply::Json(200, SaveResponse(true, true, outcome.Revision, "", ""));
        case SaveOutcome::Kind::Refused:
            return HttpReply::Json(
                400, SaveResponse(false, false, outcome.Revision, outcome.Refusal.ErrorCode, outcome.Refusal.Message));
        case SaveOutcome::Kind::Conflict: break;
        }
        return HttpReply::Json(409, SaveResponse(false, false, outcome.Revision, "revision-conflict",
                                                 "The profile changed on the server; read it again and retry."));
    });
}

} // namespace Pelloran::Server::Profiles
