/*
 * Answers module draws, equips and chest openings against the profile saved in the database, and
 * reads the module state back. A handler checks the caller and the body first; Serve or ServeChest
 * then locks the database, opens a transaction, looks for an earlier answer, compares revisions,
 * applies the rules to a copy in memory and passes document and answer to Commit. The earlier
 * answer has to be looked up before the revisions are compared, because a repeated request still
 * names the revision from before its own success. Requests turned away before the rules run leave
 * no record, so their id stays free.
 */
#include "server/overclock/overclock_routes.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/overclock/overclock_catalog.h"
#include "core/overclock/overclock_operation_result.h"
#include "core/overclock/overclock_service.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "core/records/overclock_loadout.h"
#include "core/rewards/ancient_chest_rules.h"
#include "platform/base/errors.h"
#include "platform/base/json_fields.h"
#include "platform/base/numbers.h"
#include "platform/base/time.h"
#include "server/profiles/profile_validation.h"

namespace Pelloran::Server::Overclock {

namespace {

using Core::Overclock::OverclockOperationResult;
using Core::Overclock::OverclockProfileData;
using Core::Overclock::OverclockService;
using Core::Records::OverclockLoadout;
using Core::Rewards::AncientChestPrize;
using Core::Rewards::AncientChestRules;
using Http::HttpReply;
using Http::HttpRequest;
using Record = Platform::Json::json;

// The saved profile's document as the rules see it; the rest of the document is kept as it is.
struct SavedProfile {
    // Stays false when the player has no row, which Revision alone cannot tell. Serve turns a
    // success into a refusal on it, and ServeChest answers 404.
    bool Exists = false;
    // 0 without a row, so a request expecting revision 0 passes the revision check for a player
    // with nothing saved.
    int64_t Revision = 0;
    Record Document = Record::object();
    OverclockProfileData State;
    int32_t Diamonds = 0;
    std::vector<std::string> UnlockedUnits;
};

// Under the caller's lock.
SavedProfile ReadProfile(Store::Database& database, const std::string& playerId) {
    // Each field keeps its default unless the row supplies it, so a missing row comes back as an
    // empty, usable profile and not as an error.
    SavedProfile saved;
    auto read = database.Prepare("SELECT revision, profile_json FROM profiles WHERE player_id = ?1");
    read.Bind(1, playerId);
    if (!read.Step()) return saved;
    saved.Exists = true;
    saved.Revision = read.Int(0);
    // With exceptions switched off, malformed text gives a discarded value instead of throwing.
    // That value is not an object, so the next line catches it together with valid JSON of another
    // kind, and the lookups below always work on an object.
    saved.Document = Record::parse(read.Text(1), nullptr, false);
    if (!saved.Document.is_object()) saved.Document = Record::object();
    Platform::Json::Read(saved.Document, "Overclock", saved.State);
    if (const auto currencies = saved.Document.find("Currencies"); currencies != saved.Document.end())
        Platform::Json::Read(*currencies, "Diamonds", saved.Diamonds);
    Platform::Json::Read(saved.Document, "UnlockedUnits", saved.UnlockedUnits);
    return saved;
}

// The status is independent of result.Success: a refusal by the rules goes out as 200 with Success
// false. The result passes through text to become the nlohmann::json built for the reply.
HttpReply Answer(int status, const OverclockOperationResult& result) {
    return HttpReply::Json(status, nlohmann::json::parse(Core::Overclock::ToJson(result).dump()));
}

// For requests turned away before the rules run. Nothing is stored under the request id here. Only
// a revision conflict passes a revision, so that the client learns the saved one; elsewhere it is
// 0.
HttpReply Refusal(int status, std::string code, std::string message, int64_t revision = 0) {
    OverclockOperationResult result;
    result.ErrorCode = std::move(code);
    result.Message = std::move(message);
    result.Revision = revision;
    return Answer(status, result);
}

// Gives a whole number from 0 to n - 1, so n = 10 yields 0 to 9. An n of 0 or less gives 0,
// because the distribution requires its lower bound not to exceed its upper one. The engine is per
// thread and seeded once on first use, so concurrent calls share no state.
int32_t ServerRandom(int32_t n) {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int32_t>(0, n - 1)(engine);
}

// What every changing request must carry. ReadCommon fills it only with a valid id and a revision
// of 0 or more, so later code does not check them again.
struct Common {
    std::string RequestId;
    int64_t ExpectedRevision = 0;
};

// A kept answer. Kind lets the caller refuse an id that served another operation, whose stored
// JSON may have a different shape.
struct Served {
    std::string Kind;
    std::string ResultJson;
};

// The answer already given to this request id, under the caller's lock and transaction.
std::optional<Served> EarlierAnswer(Store::Database& database, const std::string& playerId,
                                    const std::string& requestId) {
    // The player id is part of the lookup, so two players may use the same request id without
    // receiving each other's answers.
    auto earlier =
        database.Prepare("SELECT kind, result_json FROM overclock_operations WHERE player_id = ?1 AND request_id = ?2");
    earlier.Bind(1, playerId).Bind(2, requestId);
    if (!earlier.Step()) return std::nullopt;
    return Served{earlier.Text(0), earlier.Text(1)};
}

// Saves the changed document at `revision` and keeps the answer under its request id, under the
// caller's lock and transaction, so neither lands without the other.
void Commit(Store::Database& database, const std::string& playerId, const std::optional<Record>& document,
            int64_t revision, const std::string& requestId, std::string_view kind, const std::string& answer) {
    const std::string now = Platform::Time::FormatRoundTrip(Platform::Time::Now());
    // Without a document the profile row stays as it is and only the answer is kept, which is how
    // Serve records a refusal by the rules. An UPDATE adds no row, so callers pass a document only
    // for a profile that exists.
    if (document)
        database.Prepare("UPDATE profiles SET revision = ?2, profile_json = ?3, updated_utc = ?4 WHERE player_id = ?1")
            .Bind(1, playerId)
            .Bind(2, revision)
            .Bind(3, document->dump())
            .Bind(4, now)
            .Run();
    // The INSERT has no conflict clause: it relies on the caller having found no EarlierAnswer for
    // this id under the same lock.
    database
        .Prepare("INSERT INTO overclock_operations (player_id, request_id, kind, result_json, served_utc) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, playerId)
        .Bind(2, requestId)
        .Bind(3, kind)
        .Bind(4, answer)
        .Bind(5, now)
        .Run();
}

// Gives nothing when a field is missing or of the wrong kind. A revision written as 3.0 is a float
// to the parser and is refused too.
std::optional<Common> ReadCommon(const nlohmann::json& body) {
    const auto id = body.find("RequestId");
    const auto expected = body.find("ExpectedRevision");
    if (id == body.end() || !id->is_string() || expected == body.end() || !expected->is_number_integer())
        return std::nullopt;
    // The unsigned case is compared before any conversion: 9223372036854775808 is one past
    // INT64_MAX and would turn negative if read as int64_t first. A negative number is held as
    // signed, so -1 fails the other branch.
    if (expected->is_number_unsigned() ? expected->get<uint64_t>() > INT64_MAX : expected->get<int64_t>() < 0)
        return std::nullopt;
    Common common{id->get<std::string>(), expected->get<int64_t>()};
    if (!Profiles::IsValidKey(common.RequestId)) return std::nullopt;
    return common;
}

// Runs one operation of a kind under the idempotency and revision rules, in one transaction.
using Operation = std::function<OverclockOperationResult(SavedProfile&)>;

HttpReply Serve(Store::Database& database, const std::string& playerId, std::string_view kind, const Common& common,
                const Operation& operation) {
    // The lock is declared before the transaction, so on every return the transaction ends while
    // the lock is still held.
    auto lock = database.Lock();
    Store::Transaction transaction(database);
    // A request sent at revision 7 saves revision 8; if its reply is lost, the repeat still says
    // 7. Found here, it gets its first answer back instead of a conflict, and the operation does
    // not run twice.
    if (const auto earlier = EarlierAnswer(database, playerId, common.RequestId)) {
        if (earlier->Kind != kind)
            return Refusal(409, "request-conflict", "The request id was used for another operation.");
        OverclockOperationResult first;
        Platform::Json::ReadValue(Record::parse(earlier->ResultJson), first);
        // Set on the copy being sent; the stored answer is left unchanged. Status 200 fits because
        // Serve only stores answers that it sends with 200.
        first.Duplicate = true;
        return Answer(200, first);
    }

    // Read under the same lock that covers the write, so the revision compared below is the one
    // that Commit replaces.
    SavedProfile saved = ReadProfile(database, playerId);
    if (common.ExpectedRevision != saved.Revision)
        return Refusal(409, "revision-conflict", "The profile changed on the server; read it again and retry.",
                       saved.Revision);

    // The operation works on saved in place. Its changes to State and Diamonds reach the document
    // only in the success branch, so whatever a refused operation did to State is dropped.
    OverclockOperationResult result = operation(saved);
    // The rules refuse a player with nothing saved (no diamonds, no heroes); this keeps it so.
    if (!saved.Exists && result.Success)
        result =
            OverclockService::Reject("profile-not-found", "The server has no profile for this player.", nullptr, 0);
    // Set after the operation and the possible replacement by Reject, so either result carries the
    // id.
    result.RequestId = common.RequestId;
    std::optional<Record> changed;
    if (result.Success) {
        // The revision rises by exactly one per saved change, and the row, the document and the
        // answer all take this same number.
        const int64_t next = saved.Revision + 1;
        saved.Document["Overclock"] = Core::Overclock::ToJson(saved.State);
        // Indexing by name throws on a value that is a number, text or list, so anything but an
        // object is replaced before the balance is written. Other currencies in an existing object
        // are kept.
        if (!saved.Document.contains("Currencies") || !saved.Document["Currencies"].is_object())
            saved.Document["Currencies"] = Record::object();
        saved.Document["Currencies"]["Diamonds"] = saved.Diamonds;
        // Keeps the number inside the document equal to the revision column written by Commit.
        saved.Document["AppliedServerProfileRevision"] = next;
        changed = saved.Document;
        result.Revision = next;
        result.CommittedRevision = next;
        result.Diamonds = saved.Diamonds;
        result.CommittedDiamonds = saved.Diamonds;
        result.State = saved.State;
    } else {
        // A refusal reports the profile's standing revision and balance and leaves the committed
        // fields alone, since nothing was committed.
        result.Revision = saved.Revision;
        result.Diamonds = saved.Diamonds;
    }
    // The result must be complete here, because this text is what a repeat receives. Refusals by
    // the rules are kept too: a draw refused for too few diamonds stays refused under its id even
    // after the balance grows, so a new attempt needs a new id.
    Commit(database, playerId, changed, result.Revision, common.RequestId, kind,
           Core::Overclock::ToJson(result).dump());
    transaction.Commit();
    return Answer(200, result);
}

// Chest answers have their own shape, with an empty Prizes list on refusal. Unlike the rules'
// refusals in Serve, none of these is stored, so the same request id can be sent again once the
// cause is gone.
HttpReply ChestRefusal(int status, std::string_view code, std::string_view message, int64_t revision = 0) {
    return HttpReply::Json(status, {{"Success", false},
                                    {"Duplicate", false},
                                    {"ErrorCode", code},
                                    {"Message", message},
                                    {"Revision", revision},
                                    {"Prizes", nlohmann::json::array()}});
}

// Credits the prizes as the device's own chest opening does; throws OverflowError past int32.
void Credit(Core::Profile::PlayerProfile& profile, const std::vector<AncientChestPrize>& prizes) {
    // An overflow can strike after some prizes are already credited. The caller must therefore
    // pass a working copy and discard it on the exception, as ServeChest does.
    for (const AncientChestPrize& prize : prizes) {
        if (prize.Id == "gold") {
            profile.Currencies.Gold = Platform::Numbers::CheckedAdd(profile.Currencies.Gold, prize.Amount);
        } else if (prize.Id == "diamonds") {
            profile.Currencies.Diamonds = Platform::Numbers::CheckedAdd(profile.Currencies.Diamonds, prize.Amount);
        } else if (Core::Overclock::OverclockCatalog::Find(prize.Id) != nullptr) {
            AncientChestRules::CreditModule(profile.Overclock, prize.Id, prize.Amount);
        } else {
            // An id that is neither a currency handled above nor in the module catalog counts as
            // an inventory item.
            auto& counter = profile.InventoryFor(prize.Id);
            counter.Amount = Platform::Numbers::CheckedAdd(counter.Amount, prize.Amount);
        }
    }
}

// An empty ChoiceId means opening chests, with Count as their number; a filled one means spending
// a ticket, with Count 0.
struct ChestAsk {
    Common Ids;
    int32_t Count = 0;
    std::string ChoiceId;
    bool TacticalGear = true;
};

// Opens the chests the saved profile has earned, or spends one amplifier choice ticket, judged on
// the server's own profile (never on the uploaded one), in one transaction with its record.
HttpReply ServeChest(Store::Database& database, const std::string& playerId, const ChestAsk& ask) {
    auto lock = database.Lock();
    Store::Transaction transaction(database);
    if (const auto earlier = EarlierAnswer(database, playerId, ask.Ids.RequestId)) {
        if (earlier->Kind != "ancient-chest")
            return ChestRefusal(409, "request-conflict", "The request id was used for another operation.");
        // The whole first reply is replayed, so its Profile and Revision are those right after the
        // first serving, even if the profile has changed since.
        nlohmann::json first = nlohmann::json::parse(earlier->ResultJson);
        first["Duplicate"] = true;
        return HttpReply::Json(200, first);
    }

    SavedProfile saved = ReadProfile(database, playerId);
    // Checked before the revision, so a player without a profile gets 404 whatever revision was
    // sent.
    if (!saved.Exists) return ChestRefusal(404, "profile-not-found", "The server has no profile for this player.");
    if (ask.Ids.ExpectedRevision != saved.Revision)
        return ChestRefusal(409, "revision-conflict", "The profile changed on the server; read it again and retry.",
                            saved.Revision);
    // The rules need waves, claims and inventory, which SavedProfile does not hold. They change
    // this typed copy; saved.Document stays untouched until they have succeeded.
    auto profile = Core::Profile::PlayerProfileJson::Parse(saved.Document.dump());
    if (!profile) return ChestRefusal(400, "invalid-profile", "The saved profile cannot be read.", saved.Revision);

    std::vector<AncientChestPrize> prizes;
    try {
        if (ask.ChoiceId.empty()) {
            // Earned is a running total, not what is left: with 12 earned and 9 claimed, 3 are
            // available. If the claimed number is ever the larger, max keeps the result at 0.
            const int32_t earned = AncientChestRules::Earned(profile->CoopBestWave, profile->CompletedCoopFinalWave);
            const int32_t available = std::max(0, earned - profile->AncientChestsClaimed);
            // The test for less than 1 is needed as well: with nothing waiting, a Count of 0 would
            // equal available and pass.
            if (ask.Count < 1 || ask.Count != available)
                return ChestRefusal(400, "chest-unavailable", "Open exactly the chests that are waiting.",
                                    saved.Revision);
            prizes = AncientChestRules::Open(ask.Count, ServerRandom, ask.TacticalGear);
            Credit(*profile, prizes);
            // Storing the total equals adding the opened count, since Count matched the
            // difference: 9 claimed plus 3 opened is the 12 earned. The same chests then give 0
            // available next time.
            profile->AncientChestsClaimed = earned;
        } else {
            auto& tickets = profile->InventoryFor(AncientChestRules::AmplifierChoice);
            // Every condition is tested before the ticket is taken, so a choice that is not
            // selectable costs nothing and the amount cannot fall below 0.
            if (ask.Count != 0 || tickets.Amount < 1 || !AncientChestRules::IsSelectable(ask.ChoiceId))
                return ChestRefusal(400, "chest-choice", "No amplifier choice ticket, or not a module to choose.",
                                    saved.Revision);
            tickets.Amount -= 1;
            AncientChestRules::CreditModule(profile->Overclock, ask.ChoiceId, 1);
            prizes.push_back({ask.ChoiceId, 1});
        }
    } catch (const Platform::OverflowError&) {
        // Nothing has been written yet: the partly credited copy is dropped, the claims stay as
        // saved and the request id is not used up.
        return ChestRefusal(400, "chest-overflow", "The prizes would pass what the profile can hold.", saved.Revision);
    }

    const int64_t next = saved.Revision + 1;
    const Record changed = Record::parse(Core::Profile::PlayerProfileJson::Serialize(*profile, false));
    // Only the parts that a chest can change are copied back. The other keys keep their saved
    // form, including any that the typed profile does not carry. A new kind of prize stored
    // elsewhere in the profile would need its key here.
    for (const char* key : {"Currencies", "Inventory", "Overclock", "AncientChestsClaimed"}) {
        if (changed.contains(key)) saved.Document[key] = changed[key];
    }
    saved.Document["AppliedServerProfileRevision"] = next;
    nlohmann::json granted = nlohmann::json::array();
    for (const AncientChestPrize& prize : prizes) granted.push_back({{"Id", prize.Id}, {"Amount", prize.Amount}});
    // Built after the document has its new values and revision, so Profile shows the state being
    // saved.
    const nlohmann::json reply = {{"Success", true},
                                  {"Duplicate", false},
                                  {"ErrorCode", ""},
                                  {"Message", ""},
                                  {"Profile", nlohmann::json::parse(saved.Document.dump())},
                                  {"Revision", next},
                                  {"Prizes", granted}};
    Commit(database, playerId, saved.Document, next, ask.Ids.RequestId, "ancient-chest", reply.dump());
    transaction.Commit();
    return HttpReply::Json(200, reply);
}

// The owner checks every route shares; none when the request may go on.
std::optional<HttpReply> RefuseCaller(Auth::AccessTokens& tokens, const HttpRequest& request,
                                      const std::string& playerId) {
    // The id is checked before the token, so a malformed one answers 400 whoever asks.
    if (!Profiles::IsValidKey(playerId)) return Refusal(400, "invalid-player-id", "The player id is not valid.");
    if (auto refusal = tokens.RefuseUnlessOwner(request, playerId))
        return Refusal(refusal->Status, refusal->ErrorCode, refusal->Message);
    return std::nullopt;
}

} // namespace

// The handlers hold references to the database and the tokens, so both must outlive the router.
void AddOverclockRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens) {
    router.Add("GET", "/overclock/{}", [&database, &tokens](HttpRequest& request) {
        const std::string& playerId = request.Params[0];
        if (auto refusal = RefuseCaller(tokens, request, playerId)) return *refusal;
        SavedProfile saved;
        {
            // The lock covers only the read; the answer is built from the copy afterwards.
            // Normalize also changes just that copy, as this route writes nothing back.
            auto lock = database.Lock();
            saved = ReadProfile(database, playerId);
        }
        saved.State.Normalize();
        OverclockOperationResult result;
        result.Success = true;
        result.State = saved.State;
        result.Revision = saved.Revision;
        result.Diamonds = saved.Diamonds;
        return Answer(200, result);
    });

    router.Add("POST", "/overclock/{}/draw", [&database, &tokens](HttpRequest& request) {
        const std::string& playerId = request.Params[0];
        if (auto refusal = RefuseCaller(tokens, request, playerId)) return *refusal;
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return Refusal(400, "invalid-json", "The body is not a JSON object.");
        const auto common = ReadCommon(*body);
        const auto pool = body->find("PoolId");
        const auto count = body->find("Count");
        const auto tactical = body->find("TacticalGear");
        if (!common || pool == body->end() || !pool->is_string() || count == body->end() ||
            !count->is_number_integer() || (tactical != body->end() && !tactical->is_boolean()))
            return Refusal(400, "invalid-request",
                           "The body needs PoolId (text), Count (a whole number), RequestId (text) and "
                           "ExpectedRevision (0 or more).");
        const std::string poolId = pool->get<std::string>();
        // Out of range counts reach the rules as 0, which they refuse.
        // Parsed JSON keeps every non-negative whole number unsigned.
        const bool huge = count->is_number_unsigned() && count->get<uint64_t>() > INT64_MAX;
        const int64_t wide = huge ? 0 : count->get<int64_t>();
        // Compared at full width before narrowing: 4294967297 cut to 32 bits would become 1 and
        // pass as a single draw. Here it becomes 0, as does 7.
        const int32_t drawCount = wide == 1 || wide == 10 ? static_cast<int32_t>(wide) : 0;
        const bool tacticalGear = tactical == body->end() || tactical->get<bool>();
        // The lambda captures locals by reference, which holds because Serve runs it before
        // returning.
        return Serve(database, playerId, "draw", *common, [&](SavedProfile& saved) {
            return OverclockService::Draw(&saved.State, saved.Diamonds, poolId, drawCount, common->RequestId,
                                          ServerRandom, tacticalGear);
        });
    });

    router.Add("POST", "/overclock/{}/equip", [&database, &tokens](HttpRequest& request) {
        const std::string& playerId = request.Params[0];
        if (auto refusal = RefuseCaller(tokens, request, playerId)) return *refusal;
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return Refusal(400, "invalid-json", "The body is not a JSON object.");
        const auto common = ReadCommon(*body);
        const auto loadout = body->find("Loadout");
        if (!common || loadout == body->end() || !loadout->is_object())
            return Refusal(400, "invalid-request",
                           "The body needs Loadout (an object), RequestId (text) and ExpectedRevision (0 or more).");
        OverclockLoadout requested;
        Platform::Json::ReadValue(Record::parse(loadout->dump()), requested);
        return Serve(database, playerId, "equip", *common, [&](SavedProfile& saved) {
            return OverclockService::Equip(&saved.State, saved.UnlockedUnits, &requested, common->RequestId);
        });
    });
    router.Add("POST", "/overclock/{}/ancient-chest", [&database, &tokens](HttpRequest& request) {
        const std::string& playerId = request.Params[0];
        // The checks of RefuseCaller are written out here because that helper answers in the shape
        // of an OverclockOperationResult, while this route's clients expect the chest shape.
        if (!Profiles::IsValidKey(playerId))
            return ChestRefusal(400, "invalid-player-id", "The player id is not valid.");
        if (auto refusal = tokens.RefuseUnlessOwner(request, playerId))
            return ChestRefusal(refusal->Status, refusal->ErrorCode, refusal->Message);
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return ChestRefusal(400, "invalid-json", "The body is not a JSON object.");
        const auto common = ReadCommon(*body);
        const auto count = body->find("Count");
        const auto choice = body->find("ChoiceId");
        const auto tactical = body->find("TacticalGear");
        // Bounding the count here lets it be narrowed to int32_t below without loss. Whether it
        // matches the waiting chests is left to ServeChest, which knows the profile.
        const bool countFits = count != body->end() && count->is_number_integer() &&
                               (count->is_number_unsigned() ? count->get<uint64_t>() <= AncientChestRules::MaximumChests
                                                            : count->get<int64_t>() >= 0);
        if (!common || !countFits || (choice != body->end() && !choice->is_null() && !choice->is_string()) ||
            (tactical != body->end() && !tactical->is_boolean()))
            return ChestRefusal(400, "invalid-request",
                                "The body needs RequestId (text), Count (0 to 160), ExpectedRevision (0 or more) "
                                "and ChoiceId (text) for a choice.");
        ChestAsk ask;
        ask.Ids = *common;
        ask.Count = static_cast<int32_t>(count->get<int64_t>());
        // A null or missing ChoiceId leaves the text empty, and ServeChest treats an empty text
        // the same way: as opening chests.
        if (choice != body->end() && choice->is_string()) ask.ChoiceId = choice->get<std::string>();
        ask.TacticalGear = tactical == body->end() || tactical->get<bool>();
        return ServeChest(database, playerId, ask);
    });
}

} // namespace Pelloran::Server::Overclock
