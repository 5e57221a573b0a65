/*
 * Serves the rewards a player claims from the server: prizes for diamonds bought during the top-up
 * campaign, and missions counted by won versus matches. The POST route resolves its key to a tier
 * or else a mission. ServeClaim or ServeMissionClaim then works under one lock and transaction:
 * answer a repeat, refuse a second claim, test entitlement, read the saved profile, apply the
 * reward and commit through SaveGrant. A grant raises the same revision that profile uploads are
 * checked against, so a game's next save must expect the revision in the answer.
 */
#include "server/rewards/progress_reward_routes.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/missions/mission_definition.h"
#include "core/online/harbor_wardrobe.h"
#include "core/overclock/overclock_catalog.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "core/progression/growth_journey_service.h"
#include "core/rewards/ancient_chest_rules.h"
#include "core/rewards/recharge_campaign.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/reward_receipt_formatter.h"
#include "core/rewards/service/reward_service.h"
#include "core/store/service/store_catalog.h"
#include "core/units/legendary_roster.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "server/harbor/harbor_routes.h"
#include "server/profiles/profile_validation.h"

namespace Pelloran::Server::Rewards {

namespace {

using Core::Missions::MissionDefinition;
using Core::Overclock::OverclockCatalog;
using Core::Overclock::OverclockCategory;
using Core::Overclock::OverclockTier;
using Core::Profile::PlayerProfile;
using Core::Rewards::RechargeCampaign;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
using Core::Store::StoreCatalog;
using Core::Store::StoreProductKind;
using Http::HttpReply;
using Http::HttpRequest;
using nlohmann::json;

constexpr std::string_view ShardChoice = "unit_shard_choice";
constexpr std::string_view RandomSAmplifier = "random-amp-s";

// Answers a pointer into ProgressTiers, or null for an unknown key, which the POST route then
// tries as a mission id.
const ProgressTier* FindTier(std::string_view key) {
    for (const ProgressTier& tier : ProgressTiers)
        if (tier.Key == key) return &tier;
    return nullptr;
}

// A whole number from 0 to n - 1, each equally likely: 3 gives 0, 1 or 2. The engine is
// thread_local and seeded once per thread, so requests on different threads draw without sharing
// state.
int32_t ServerRandom(int32_t n) {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int32_t>(0, n - 1)(engine);
}

// The list must not be empty: ServerRandom answers 0 for a size of 0, and there is no item 0 to
// refer to. The answer refers into the list, so the list must outlive it.
template <class T>
const T& Pick(const std::vector<T>& from) {
    return from[static_cast<size_t>(ServerRandom(static_cast<int32_t>(from.size())))];
}

HttpReply Refusal(int status, std::string_view code, std::string_view message) {
    return HttpReply::Error(status, code, message);
}

// What a player's billing orders add up to: Total is the diamonds bought while the campaign was
// open; Bundles holds each bundle's product id once, whenever it was bought, in order of
// verification.
struct Purchases {
    int64_t Total = 0;
    std::vector<std::string> Bundles;
};

// Under the caller's lock.
Purchases CountPurchases(Store::Database& database, const StoreCatalog* catalog, const std::string& playerId) {
    Purchases purchases;
    // Without a catalogue no order can be matched to a product, so the total stays 0 and the
    // bundles stay empty.
    if (catalog == nullptr) return purchases;
    auto orders = database.Prepare("SELECT platform_product_id, purchase_unix_ms, verified_utc FROM billing_orders "
                                   "WHERE player_id = ?1 ORDER BY verified_utc, order_id");
    orders.Bind(1, playerId);
    while (orders.Step()) {
        const std::string platformProduct = orders.Text(0);
        const auto product = std::find_if(catalog->Products.begin(), catalog->Products.end(),
                                          [&](const auto& p) { return p.PlatformProductId == platformProduct; });
        if (product == catalog->Products.end()) continue;
        // The time of purchase decides; verified_utc stands in only when purchase_unix_ms is 0 or
        // less. If no time comes out, the order adds no diamonds but can still count as a bundle.
        const int64_t signedMillis = orders.Int(1);
        const std::optional<Platform::Time::TimePoint> bought =
            signedMillis > 0 ? std::optional(Platform::Time::FromUnixMilliseconds(signedMillis))
                             : Platform::Time::ParseRoundTrip(orders.Text(2));
        // An order of 300 diamonds during the campaign and one of 300 outside it give 300, not
        // 600. A negative DiamondAmount counts as 0, so it cannot lower the total.
        if (bought && RechargeCampaign::IsOpen(*bought)) purchases.Total += std::max(0, product->DiamondAmount);
        if (product->Kind == StoreProductKind::Bundle && std::find(purchases.Bundles.begin(), purchases.Bundles.end(),
                                                                   product->ProductId) == purchases.Bundles.end())
            purchases.Bundles.push_back(product->ProductId);
    }
    return purchases;
}

// Under the caller's lock.
std::vector<std::string> ClaimedKeys(Store::Database& database, const std::string& playerId) {
    std::vector<std::string> keys;
    // Goes through the tiers and not the table, so mission claims, which share progress_claims,
    // are left out and the keys come in tier order.
    for (const ProgressTier& tier : ProgressTiers) {
        auto read = database.Prepare("SELECT 1 FROM progress_claims WHERE player_id = ?1 AND claim_key = ?2");
        read.Bind(1, playerId).Bind(2, tier.Key);
        if (read.Step()) keys.emplace_back(tier.Key);
    }
    return keys;
}

void AddItem(PlayerProfile& profile, std::string_view itemId, int32_t amount) {
    auto& entry = profile.InventoryFor(itemId);
    entry.Amount = Platform::Numbers::CheckedAdd(entry.Amount, amount);
}

// Grants the tier's prize to the saved profile and answers its text; throws OverflowError past int32.
std::string Grant(int64_t threshold, PlayerProfile& profile, bool tacticalGear) {
    // Chosen by threshold, not by key, so a tier whose threshold has no case of its own gets the
    // random S-tier module of the default branch.
    switch (threshold) {
    case 40: AddItem(profile, ShardChoice, 15); return "已獲得自選碎片 ×15";
    case 500: {
        // Only heroes not yet unlocked are drawn: with a roster of A, B and C and A unlocked, B
        // and C have even chances. Shards are given only when nothing is missing.
        std::vector<std::string> missing;
        for (const std::string& id : Core::Units::LegendaryRoster::Ids())
            if (std::find(profile.UnlockedUnits.begin(), profile.UnlockedUnits.end(), id) ==
                profile.UnlockedUnits.end())
                missing.push_back(id);
        if (!missing.empty()) {
            profile.UnlockedUnits.push_back(Pick(missing));
            return "已獲得隨機傳奇英雄 ×1";
        }
        const std::vector<std::string> all(Core::Units::LegendaryRoster::Ids().begin(),
                                           Core::Units::LegendaryRoster::Ids().end());
        AddItem(profile, "unit_shard:" + Pick(all), Core::Progression::GrowthJourneyService::DuplicateLegendaryShards);
        return "已擁有全部傳奇英雄，改為獲得傳奇英雄碎片 ×20";
    }
    case 3000: AddItem(profile, RandomSAmplifier, 1); return "已獲得 S 級隨機超級增幅 ×1";
    case 5000: AddItem(profile, ShardChoice, 30); return "已獲得自選碎片 ×30";
    default: {
        // Amplifiers are left out, and a module with a Tactical part is drawn only when the
        // claim's TacticalGear is true.
        std::vector<std::string> modules;
        for (const auto& module : OverclockCatalog::All())
            if (module.Tier == OverclockTier::S && module.Category != OverclockCategory::Amplifier &&
                (tacticalGear || module.Tactical == nullptr))
                modules.push_back(module.Id);
        if (modules.empty()) throw Platform::InvalidOperationError("The overclock catalogue holds no S-tier module.");
        const std::string id = Pick(modules);
        Core::Rewards::AncientChestRules::CreditModule(profile.Overclock, id, 1);
        return "已獲得隨機 S 級模組 ×1";
    }
    }
}

// Under the caller's lock and transaction: the granted profile's changed parts saved at the next
// revision, and the claim with its answer.
HttpReply SaveGrant(Store::Database& database, Store::Transaction& transaction, const std::string& playerId,
                    int64_t revision, json& document, const PlayerProfile& profile,
                    std::initializer_list<const char*> parts, std::string_view claimKey, const std::string& requestId,
                    const std::string& reward) {
    const int64_t next = revision + 1;
    // Only the named parts are copied over the stored document, so keys that PlayerProfile does
    // not know survive the grant. A reward that changes some other part must have its key added to
    // parts, or that change is not saved.
    const json changed = json::parse(Core::Profile::PlayerProfileJson::Serialize(profile, false));
    for (const char* key : parts)
        if (changed.contains(key)) document[key] = changed[key];
    document["AppliedServerProfileRevision"] = next;
    const json reply = {{"Profile", document}, {"Revision", next}, {"Reward", reward}};
    const std::string stamp = Platform::Time::FormatRoundTrip(Platform::Time::Now());
    // The statement does not test the old revision: ReadSaved compared it under the same lock,
    // which the caller still holds.
    database.Prepare("UPDATE profiles SET revision = ?2, profile_json = ?3, updated_utc = ?4 WHERE player_id = ?1")
        .Bind(1, playerId)
        .Bind(2, next)
        .Bind(3, document.dump())
        .Bind(4, stamp)
        .Run();
    // Keeps the whole answer, so that Replayed can send the same content again, with the profile
    // and revision as they were at the claim. It shares the transaction with the profile update,
    // so a reward is not saved without its claim, nor a claim without its reward.
    database
        .Prepare("INSERT INTO progress_claims (player_id, claim_key, request_id, reply_json, claimed_utc) "
                 "VALUES (?1, ?2, ?3, ?4, ?5)")
        .Bind(1, playerId)
        .Bind(2, std::string(claimKey))
        .Bind(3, requestId)
        .Bind(4, reply.dump())
        .Bind(5, stamp)
        .Run();
    transaction.Commit();
    return HttpReply::Json(200, reply);
}

// Under the caller's lock: an earlier answer to the same request id, or a conflict when that id
// claimed another key; none for a new request.
std::optional<HttpReply> Replayed(Store::Database& database, const std::string& playerId, std::string_view claimKey,
                                  const std::string& requestId) {
    // Claims sent without an id are stored with an empty one, so an empty id must not be matched
    // against earlier claims.
    if (requestId.empty()) return std::nullopt;
    auto earlier =
        database.Prepare("SELECT claim_key, reply_json FROM progress_claims WHERE player_id = ?1 AND request_id = ?2");
    earlier.Bind(1, playerId).Bind(2, requestId);
    if (!earlier.Step()) return std::nullopt;
    if (earlier.Text(0) != claimKey) return Refusal(409, "request-conflict", "The request id claimed another reward.");
    return HttpReply::Json(200, json::parse(earlier.Text(1)));
}

// The checked body of a claim. An empty RequestId means none was sent, and such a claim cannot be
// replayed; TacticalGear stays true when it is left out.
struct Claim {
    std::string RequestId;
    int64_t ExpectedRevision = 0;
    bool TacticalGear = true;
};

// Under the caller's lock.
bool Claimed(Store::Database& database, const std::string& playerId, std::string_view claimKey) {
    auto claimed = database.Prepare("SELECT 1 FROM progress_claims WHERE player_id = ?1 AND claim_key = ?2");
    claimed.Bind(1, playerId).Bind(2, std::string(claimKey));
    return claimed.Step();
}

// Profile is the typed copy that rewards are applied to; Document is the stored JSON, which
// SaveGrant patches and writes back. Both come from one row. Once ReadSaved has answered none,
// Profile is set and Document is an object.
struct Saved {
    int64_t Revision = 0;
    json Document;
    std::optional<PlayerProfile> Profile;
};

// Under the caller's lock: the saved profile a grant is judged on, or the refusal when there is none,
// the claim expected another revision or it cannot be read.
std::optional<HttpReply> ReadSaved(Store::Database& database, const std::string& playerId, const Claim& claim,
                                   Saved& saved) {
    auto read = database.Prepare("SELECT revision, profile_json FROM profiles WHERE player_id = ?1");
    read.Bind(1, playerId);
    if (!read.Step()) return Refusal(404, "profile-not-found", "The server has no profile for this player.");
    saved.Revision = read.Int(0);
    // Parsing without exceptions gives a discarded value for broken text, which is not an object
    // and is refused below. The revision is compared before that, so an outdated claim gets the
    // conflict and the current revision first.
    saved.Document = json::parse(read.Text(1), nullptr, false);
    if (claim.ExpectedRevision != saved.Revision)
        return HttpReply::Json(409, {{"Success", false},
                                     {"ErrorCode", "revision-conflict"},
                                     {"Message", "The profile changed on the server; read it again and retry."},
                                     {"Revision", saved.Revision}});
    saved.Profile = Core::Profile::PlayerProfileJson::Parse(read.Text(1));
    if (!saved.Profile || !saved.Document.is_object())
        return Refusal(400, "invalid-profile", "The saved profile cannot be read.");
    return std::nullopt;
}

// None for a body of the wrong shape. A null RequestId or TacticalGear counts as left out, while
// ExpectedRevision is required. Unlike in the profile PUT route the id is not trimmed, so blanks
// around it are refused.
std::optional<Claim> ReadClaim(const json& body) {
    Claim claim;
    const auto id = body.find("RequestId");
    if (id != body.end() && !id->is_null()) {
        if (!id->is_string() || !Profiles::IsValidKey(id->get<std::string>())) return std::nullopt;
        claim.RequestId = id->get<std::string>();
    }
    const auto expected = body.find("ExpectedRevision");
    if (expected == body.end() || !expected->is_number_integer()) return std::nullopt;
    if (expected->is_number_unsigned() ? expected->get<uint64_t>() > INT64_MAX : expected->get<int64_t>() < 0)
        return std::nullopt;
    claim.ExpectedRevision = expected->get<int64_t>();
    const auto tactical = body.find("TacticalGear");
    if (tactical != body.end() && !tactical->is_null()) {
        if (!tactical->is_boolean()) return std::nullopt;
        claim.TacticalGear = tactical->get<bool>();
    }
    return claim;
}

HttpReply ServeClaim(Store::Database& database, const StoreCatalog* catalog, const std::string& playerId,
                     const ProgressTier& tier, const Claim& claim, Platform::Time::TimePoint now) {
    auto lock = database.Lock();
    Store::Transaction transaction(database);
    // A repeat is answered before the other tests: the first claim left the reward claimed and the
    // revision raised, and the campaign may have closed since, so a retry after a lost answer
    // would otherwise be refused.
    if (auto replay = Replayed(database, playerId, tier.Key, claim.RequestId)) return *replay;
    if (Claimed(database, playerId, tier.Key))
        return Refusal(409, "reward-claimed", "This reward was already claimed.");
    // Claiming needs the campaign open now, while CountPurchases judges each order at its own
    // time.
    if (!RechargeCampaign::IsOpen(now)) return Refusal(403, "campaign-closed", "The top-up campaign is not open.");
    if (CountPurchases(database, catalog, playerId).Total < tier.Threshold)
        return Refusal(403, "threshold-not-reached", "Not enough diamonds were bought for this reward.");

    Saved saved;
    if (auto refusal = ReadSaved(database, playerId, claim, saved)) return *refusal;
    const int64_t revision = saved.Revision;
    json& document = saved.Document;
    std::optional<PlayerProfile>& profile = saved.Profile;

    std::string reward;
    try {
        reward = Grant(tier.Threshold, *profile, claim.TacticalGear);
    } catch (const Platform::OverflowError&) {
        // The grant worked on a copy and nothing has been written yet, so the saved profile stays
        // as it was.
        return Refusal(400, "reward-overflow", "The reward would pass what the profile can hold.");
    }

    // These keys are the parts Grant can change and must be kept in step with it.
    return SaveGrant(database, transaction, playerId, revision, document, *profile,
                     {"Inventory", "UnlockedUnits", "Overclock"}, tier.Key, claim.RequestId, reward);
}

// Under the caller's lock: the player's versus wins the server recorded in the mission's period at now.
int64_t VersusWinsIn(Store::Database& database, const std::string& playerId, const MissionDefinition& mission,
                     Platform::Time::TimePoint now) {
    // A win counts when its finish time gives the same period key as now. The keys are computed
    // here for each won match, so the query selects wins from all periods.
    const std::string period = Core::Missions::MissionCalendar::PeriodKey(mission.Period, now);
    auto wins =
        database.Prepare("SELECT m.finished_unix FROM match_players p JOIN matches m ON m.match_id = p.match_id "
                         "WHERE p.player_id = ?1 AND p.won = 1 AND m.mode = 'versus'");
    wins.Bind(1, playerId);
    int64_t count = 0;
    while (wins.Step())
        if (Core::Missions::MissionCalendar::PeriodKey(mission.Period, Platform::Time::FromUnixSeconds(wins.Int(0))) ==
            period)
            ++count;
    return count;
}

// A versus-win mission is paid here because only the server knows which versus matches were won.
HttpReply ServeMissionClaim(Store::Database& database, const std::string& playerId, const MissionDefinition& mission,
                            const Core::Rewards::RewardTableEntry& table, const Claim& claim,
                            Platform::Time::TimePoint now) {
    const std::string period = Core::Missions::MissionCalendar::PeriodKey(mission.Period, now);
    // The period is part of the key, so a mission can be claimed once in each period: mission m1
    // in period p7 is claimed as m1:p7. With an empty period key the mission id stands alone and
    // one claim holds for good.
    const std::string claimKey = period.empty() ? mission.MissionId : mission.MissionId + ":" + period;
    auto lock = database.Lock();
    Store::Transaction transaction(database);
    if (auto replay = Replayed(database, playerId, claimKey, claim.RequestId)) return *replay;
    if (Claimed(database, playerId, claimKey))
        return Refusal(409, "reward-claimed", "This reward was already claimed.");
    // A TargetCount of 0 or less still asks for one win.
    const int64_t target = std::max<int64_t>(1, mission.TargetCount);
    // The wins come from the recorded matches, not from the progress that the saved profile
    // states.
    if (VersusWinsIn(database, playerId, mission, now) < target)
        return Refusal(403, "mission-incomplete", "Not enough versus matches were won for this mission.");

    Saved saved;
    if (auto refusal = ReadSaved(database, playerId, claim, saved)) return *refusal;
    const int64_t revision = saved.Revision;
    json& document = saved.Document;
    std::optional<PlayerProfile>& profile = saved.Profile;

    std::vector<RewardDefinition> paid;
    try {
        for (const RewardDefinition& reward : table.Rewards)
            if (reward.Amount > 0) {
                Core::Rewards::RewardService::ApplyTo(*profile, reward);
                paid.push_back(reward);
            }
    } catch (const Platform::OverflowError&) {
        return Refusal(400, "reward-overflow", "The reward would pass what the profile can hold.");
    }
    // Marks the mission in the profile as well; the server itself tests the progress_claims row. A
    // Progress below the target is raised to it: 2 with a target of 3 becomes 3.
    Core::Profile::MissionProgressEntry& entry = profile->MissionFor(mission.MissionId);
    entry.Progress = static_cast<int32_t>(std::max<int64_t>(entry.Progress, target));
    entry.Claimed = true;
    entry.PeriodKey = period;
    return SaveGrant(database, transaction, playerId, revision, document, *profile,
                     {"Inventory", "UnlockedUnits", "Currencies", "MissionProgress", "BattlePass", "OwnedCosmetics",
                      "OwnedProfileFrames"},
                     claimKey, claim.RequestId, Core::Rewards::RewardReceiptFormatter::Format(paid));
}

std::optional<HttpReply> RefuseCaller(Auth::AccessTokens& tokens, const HttpRequest& request,
                                      const std::string& playerId) {
    if (!Profiles::IsValidKey(playerId)) return Refusal(400, "invalid-player-id", "The player id is not valid.");
    if (auto refusal = tokens.RefuseUnlessOwner(request, playerId)) return refusal->Reply();
    return std::nullopt;
}

} // namespace

void AddProgressRewardRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                             Profiles::ProfileStore& profiles, Matches::MatchRecords& matches,
                             std::shared_ptr<const StoreCatalog> catalog,
                             std::function<Platform::Time::TimePoint()> clock, VersusMissions missions) {
    // catalog and clock are copied because these parameters end with this call, while the handler
    // runs later. What is captured by reference must live as long as the handler can be called.
    router.Add("GET", "/community/progress-rewards/{}", [&, catalog, clock](HttpRequest& request) {
        const std::string playerId = request.Params[0];
        if (auto refusal = RefuseCaller(tokens, request, playerId)) return *refusal;
        const Core::Online::HarborWardrobe closet =
            Harbor::WardrobeOf(database, profiles, matches, playerId, Platform::Time::ToUnixSeconds(clock()));
        Purchases purchases;
        std::vector<std::string> claimed;
        {
            // One lock covers both reads, so that the total and the claimed keys belong together;
            // it is taken only after WardrobeOf has returned.
            auto lock = database.Lock();
            purchases = CountPurchases(database, catalog.get(), playerId);
            claimed = ClaimedKeys(database, playerId);
        }
        return HttpReply::Json(200, {{"Total", purchases.Total},
                                     {"Claimed", claimed},
                                     {"Closet", json::parse(Core::Online::ToJson(closet).dump())},
                                     {"OwnedBundles", purchases.Bundles}});
    });

    router.Add("POST", "/community/progress-rewards/{}/{}", [&, catalog, clock, missions](HttpRequest& request) {
        const std::string playerId = request.Params[0];
        if (auto refusal = RefuseCaller(tokens, request, playerId)) return *refusal;
        const ProgressTier* tier = FindTier(request.Params[1]);
        const MissionDefinition* mission = nullptr;
        const Core::Rewards::RewardTableEntry* table = nullptr;
        // A tier key wins over a mission id of the same text. A mission that is disabled or counts
        // another event is dropped, so of the missions this route pays only those for versus wins.
        if (tier == nullptr && missions.Missions) {
            mission = missions.Missions->Find(request.Params[1]);
            if (mission &&
                (!mission->Enabled || mission->ProgressEvent != Core::Missions::GameEventType::VersusVictory))
                mission = nullptr;
            table = mission && missions.Rewards ? missions.Rewards->Find(mission->RewardTableId) : nullptr;
        }
        // table is set only together with mission, so past this test either tier is set or both
        // mission and table are. The call to ServeMissionClaim below relies on that when it
        // dereferences them.
        if (tier == nullptr && table == nullptr)
            return Refusal(404, "reward-not-found", "There is no such top-up or versus mission reward.");
        const auto body = Http::ParseJsonObject(request.Body);
        if (!body) return Refusal(400, "invalid-json", "The body is not a JSON object.");
        const auto claim = ReadClaim(*body);
        if (!claim)
            return Refusal(400, "invalid-request",
                           "The body needs ExpectedRevision (0 or more) and, when given, RequestId (text) and "
                           "TacticalGear (true or false).");
        if (tier == nullptr) return ServeMissionClaim(database, playerId, *mission, *table, *claim, clock());
        return ServeClaim(database, catalog.get(), playerId, *tier, *claim, clock());
    });
}

} // namespace Pelloran::Server::Rewards
