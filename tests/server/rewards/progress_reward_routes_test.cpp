// The cumulative top-up rewards over a real server: purchases reach it through the store's signed
// receipts, the campaign window through the server's clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/missions/mission_definition.h"
#include "core/overclock/overclock_catalog.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "core/rewards/recharge_campaign.h"
#include "core/rewards/reward_catalog.h"
#include "core/store/service/store_catalog.h"
#include "core/units/legendary_roster.h"
#include "platform/assets/asset_database.h"
#include "platform/base/base64.h"
#include "platform/base/time.h"
#include "platform/crypto/ecdsa_p256.h"
#include "platform/crypto/sha256.h"
#include "server/rewards/progress_reward_routes.h"
#include "tests/support/game_server.h"
#include "tests/support/temp_folder.h"

namespace {

using nlohmann::json;
using Pelloran::Core::Overclock::OverclockCatalog;
using Pelloran::Core::Overclock::OverclockCategory;
using Pelloran::Core::Overclock::OverclockTier;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Core::Profile::PlayerProfileJson;
using Pelloran::Core::Rewards::RechargeCampaign;
using Pelloran::Core::Units::LegendaryRoster;
using Pelloran::Testing::GameServer;
namespace EcdsaP256 = Pelloran::Platform::Crypto::EcdsaP256;
namespace Time = Pelloran::Platform::Time;

// Read when a test runs: the campaign's moments are set up in another translation unit.
int64_t CampaignStart() { return Time::ToUnixSeconds(RechargeCampaign::Start); }
// The first second outside the campaign: a purchase at End - 1 counts, one at End does not.
int64_t CampaignEnd() { return Time::ToUnixSeconds(RechargeCampaign::End); }
constexpr int64_t Day = 86400;

// Copied into a vector so that tests can take heroes out or add others.
std::vector<std::string> Legendaries() { return {LegendaryRoster::Ids().begin(), LegendaryRoster::Ids().end()}; }

// An item the profile does not hold counts as 0, so amounts before and after a grant can be
// compared even when the grant creates the entry.
int32_t Amount(const json& profile, const std::string& item) {
    for (const json& entry : profile["Inventory"])
        if (entry["ItemId"] == item) return entry["Amount"].get<int32_t>();
    return 0;
}

// Adds up the Count of the entries instead of counting entries, so one more copy within an
// existing entry shows up too.
int32_t Modules(const json& profile) {
    int32_t count = 0;
    for (const json& entry : profile["Overclock"]["Inventory"]) count += entry["Count"].get<int32_t>();
    return count;
}

// Each test starts its own server and its own signing key. The server gets the public half through
// a file, while the fixture keeps the private half to sign receipts.
class ProgressRewards : public ::testing::Test {
protected:
    GameServer& Server() { return *server; }

    void SetUp() override {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the server is given its path.
        std::ofstream(folder.Path() / "sandbox.pem") << key.PublicKeyPem();
        GameServer::Options options;
        options.BillingSandboxKey = folder.Path() / "sandbox.pem";
        server = std::make_unique<GameServer>(options);
        token = server->GrantToken("p1");
        // One day into the campaign, so claims are open unless a test moves the clock, whatever
        // the real date is.
        server->SetClock(Start + Day);
    }

    // A store order of the platform product, bought at the moment, verified by the player. The game
    // names the product itself; only the signed receipt is trusted.
    void Buy(const std::string& platformProduct, int64_t boughtUnix, const std::string& namedProduct = {}) {
        // A new number for each purchase keeps the order ids and purchase tokens apart, so buying
        // the same product twice makes two orders.
        const std::string order = "SANDBOX." + std::to_string(++orders);
        // Serialised once and kept as text, because the signature covers these exact bytes and the
        // same text must be sent. The purchase time goes out in milliseconds, hence the factor of
        // 1000.
        const std::string receipt = json{
            {"OrderId", order},
            {"PlatformProductId", platformProduct},
            {"PurchaseTime", boughtUnix * 1000},
            {"Account", "p1"},
            {"PurchaseToken",
             "token-" + order}}.dump();
        const json body = {{"ProductId", namedProduct.empty() ? platformProduct : namedProduct},
                           {"PlatformProductId", platformProduct},
                           {"Receipt", receipt},
                           {"Signature", Pelloran::Platform::Base64::Encode(
                                             key.SignDigestP1363(Pelloran::Platform::Crypto::Sha256::Hash(receipt)))}};
        // The server's clock need not match boughtUnix, so a test can verify an order in the
        // middle of the campaign that was bought before or after it.
        const auto reply = server->Call("POST", "/billing/google-play/verify", body.dump(), token);
        // An ASSERT in a helper leaves only the helper: the test is marked as failed but carries
        // on after the call.
        ASSERT_EQ(reply.Status, 200) << reply.Body;
    }

    // Saves the profile as revision 1.
    void Save(const PlayerProfile& profile) {
        // Expected revision 0 fits a player with nothing stored, so this is meant to be called
        // once, ahead of the claims. The first claim then names revision 1.
        const json body = {{"RequestId", "seed"},
                           {"ExpectedRevision", 0},
                           {"Profile", json::parse(PlayerProfileJson::Serialize(profile, false))}};
        const auto reply = server->Call("PUT", "/profiles/p1", body.dump(), token);
        ASSERT_EQ(reply.Status, 200) << reply.Body;
    }

    // The 120 diamonds are a known value that later checks use to tell the saved profile from an
    // uploaded one.
    static PlayerProfile Profile(std::vector<std::string> units = {"flare"}) {
        PlayerProfile profile;
        profile.PlayerId = "p1";
        profile.Currencies.Diamonds = 120;
        profile.UnlockedUnits = std::move(units);
        return profile;
    }

    // The claim body the game sends: the chest request's defaults with the revision and profile.
    static json Request(int64_t revision, const std::string& requestId, const PlayerProfile& upload = Profile()) {
        // An empty request id is sent as null rather than as an empty text.
        return {{"TacticalGear", true},         {"RequestId", requestId.empty() ? json() : json(requestId)},
                {"ChoiceId", nullptr},          {"Count", 0},
                {"ExpectedRevision", revision}, {"Profile", json::parse(PlayerProfileJson::Serialize(upload, false))}};
    }

    // The key is put into the path as given, so a test can pass an escaped one. The token stays
    // p1's even when another player is named.
    Pelloran::Testing::ServerReply Claim(const std::string& key, const json& body, const std::string& player = "p1") {
        return server->Call("POST", "/community/progress-rewards/" + player + "/" + key, body.dump(), token);
    }

    // Asks the server anew on each call, so a test sees what is stored at that moment, not a copy
    // from before a claim.
    json Progress() { return server->Call("GET", "/community/progress-rewards/p1", {}, token).Json(); }
    json Saved() { return server->Call("GET", "/profiles/p1", {}, token).Json(); }

    EcdsaP256::SigningKey key = EcdsaP256::SigningKey::Generate();
    Pelloran::Testing::TempFolder folder{"progress-rewards"};
    std::unique_ptr<GameServer> server;
    std::string token;
    int orders = 0;
    // Read when the fixture is built, which happens as the test runs, once the campaign's moments
    // have been set.
    const int64_t Start = CampaignStart();
    const int64_t End = CampaignEnd();
};

} // namespace

TEST_F(ProgressRewards, ANewPlayerHasBoughtNothingClaimedNothingAndTheirOwnPlainWardrobe) {
    // No profile has been saved at this point, and the progress is answered all the same.
    const json progress = Progress();
    EXPECT_EQ(progress["Total"], 0);
    EXPECT_EQ(progress["Claimed"], json::array());
    EXPECT_EQ(progress["OwnedBundles"], json::array());
    EXPECT_EQ(progress["Closet"]["Owner"], "p1");
    EXPECT_EQ(progress["Closet"]["Code"], 0);
    EXPECT_EQ(progress["Closet"]["Revision"], 0);
}

TEST_F(ProgressRewards, OnlyThePlayerThemselfMayAskWithAKnownKeyAndAWellFormedBody) {
    // The saved profile and the well-formed body leave the token, the path or the altered body as
    // the reason for each refusal.
    Save(Profile());
    const std::string other = Server().GrantToken("p2");
    const std::string good = Request(1, "progress-recharge-40-1").dump();
    struct Case {
        const char* name;
        std::string method;
        std::string target;
        std::string body;
        std::string token;
        int status;
        const char* code;
    };
    // The malformed id is p%201, which unescapes to p, a space and 1. It is answered 400 and not
    // 403, so the form of the id is judged before its owner.
    const Case cases[] = {
        {"progress without a token", "GET", "/community/progress-rewards/p1", "", "", 401, "not-authenticated"},
        {"progress of another player", "GET", "/community/progress-rewards/p2", "", token, 403, "forbidden"},
        {"a claim for another player's id", "POST", "/community/progress-rewards/p1/recharge-40", good, other, 403,
         "forbidden"},
        {"a malformed player id", "GET", "/community/progress-rewards/p%201", "", token, 400, "invalid-player-id"},
        {"an unknown key", "POST", "/community/progress-rewards/p1/recharge-41", good, token, 404, "reward-not-found"},
        {"a body that is not JSON", "POST", "/community/progress-rewards/p1/recharge-40", "{claim", token, 400,
         "invalid-json"},
        {"no revision", "POST", "/community/progress-rewards/p1/recharge-40", json{{"RequestId", "r"}}.dump(), token,
         400, "invalid-request"},
        {"a negative revision", "POST", "/community/progress-rewards/p1/recharge-40", Request(-1, "r").dump(), token,
         400, "invalid-request"},
        {"a request id with a space", "POST", "/community/progress-rewards/p1/recharge-40", Request(1, "a b").dump(),
         token, 400, "invalid-request"},
    };
    for (const Case& c : cases) {
        const auto reply = Server().Call(c.method, c.target, c.body, c.token);
        EXPECT_EQ(reply.Status, c.status) << c.name << ": " << reply.Body;
        // A reply without an ErrorCode gives an empty text here and fails the comparison under the
        // name of its case.
        EXPECT_EQ(reply.Json().value("ErrorCode", ""), c.code) << c.name;
    }
    // Saving the profile made revision 1; a grant would have moved it to 2.
    EXPECT_EQ(Saved()["Revision"], 1) << "nothing was granted";
}

TEST_F(ProgressRewards, TheTotalCountsTheSignedProductsDiamondsBoughtInsideTheWindow) {
    Buy("diamonds_twd150", Start + 3600);       // 330
    Buy("diamonds_twd30", Start + 7200);        // 60
    // The last second inside the window. The bundle adds its 680 to the total and is listed as
    // owned too.
    Buy("legendary_starter_starfall", End - 1); // 680, a bundle
    // With this order and the one at End, both edges are covered: one second before the start is
    // out, and so is the end itself.
    Buy("diamonds_twd990", Start - 1);          // before the campaign
    Buy("diamonds_twd1990", End);               // after it
    // Owning a bundle does not depend on the window: this one adds nothing to the total but is
    // still listed.
    Buy("taiji_special_offer", End + Day);      // a bundle bought after it
    // The order itself verifies, since Buy insists on status 200, yet it adds to neither the total
    // nor the bundles.
    Buy("not_in_the_catalogue", Start + 3600);
    const json progress = Progress();
    EXPECT_EQ(progress["Total"], 330 + 60 + 680);
    EXPECT_EQ(progress["OwnedBundles"], json({"legendary_starter_starfall", "taiji_special_offer"}));
}

TEST_F(ProgressRewards, EveryClaimTheRulesDoNotAllowIsRefusedAndChangesNothing) {
    Save(Profile());
    Buy("diamonds_twd150", Start + 3600);
    // 330 and 680 make 1010: enough for the thresholds of 40 and 500, too little for 3000.
    Buy("legendary_starter_starfall", Start + 3600); // 1010
    // The one claim that is granted. It moves the profile to revision 2, the current revision for
    // the rows below.
    ASSERT_EQ(Claim("recharge-40", Request(1, "first")).Status, 200);

    struct Case {
        const char* name;
        int64_t clock;
        std::string key;
        json body;
        int status;
        const char* code;
    };
    // Each row fails for one reason. The 500 reward is reached and unclaimed, so what refuses it
    // is the revision or the clock, and the second claim of the 40 reward has a new request id so
    // that it is not taken for a retry.
    const Case cases[] = {
        {"below the threshold", Start + Day, "recharge-3000", Request(2, "r1"), 403, "threshold-not-reached"},
        {"twice", Start + Day, "recharge-40", Request(2, "r2"), 409, "reward-claimed"},
        {"a stale revision", Start + Day, "recharge-500", Request(1, "r3"), 409, "revision-conflict"},
        {"a revision from the future", Start + Day, "recharge-500", Request(7, "r4"), 409, "revision-conflict"},
        // The server's test clock runs on from where it is set: an hour before, so a loaded machine's
        // slow request is still before the campaign when it is answered.
        {"before the campaign", Start - 3600, "recharge-500", Request(2, "r5"), 403, "campaign-closed"},
        {"at its end", End, "recharge-500", Request(2, "r6"), 403, "campaign-closed"},
    };
    for (const Case& c : cases) {
        // Set for every row, because the clock of the row before would otherwise carry over.
        Server().SetClock(c.clock);
        const auto reply = Claim(c.key, c.body);
        EXPECT_EQ(reply.Status, c.status) << c.name << ": " << reply.Body;
        EXPECT_EQ(reply.Json().value("ErrorCode", ""), c.code) << c.name;
        // The view makes this compare the characters; two plain char pointers would be compared by
        // address.
        if (std::string_view(c.code) == "revision-conflict") {
            EXPECT_EQ(reply.Json()["Revision"], 2) << c.name;
        }
    }
    const json saved = Saved();
    EXPECT_EQ(saved["Revision"], 2);
    // The 15 shards come from the first claim, so none of the refused ones added to them.
    EXPECT_EQ(Amount(saved["Profile"], "unit_shard_choice"), 15);
    EXPECT_EQ(saved["Profile"]["UnlockedUnits"], json({"flare"}));
    EXPECT_EQ(Progress()["Claimed"], json({"recharge-40"}));
}

TEST_F(ProgressRewards, EachRewardIsGrantedOnTheSavedProfileAtTheNextRevision) {
    // Every legendary but the last is owned, so the legendary reward has one hero to give.
    std::vector<std::string> units = Legendaries();
    // The reward picks a legendary the player lacks. With one left to pick, the result is known in
    // advance.
    const std::string missing = units.back();
    units.pop_back();
    units.push_back("flare");
    PlayerProfile saved = Profile(units);
    // Starting from 5 and not from nothing shows that a grant adds to what is held: the 40 reward
    // makes it 20 and the 5000 reward 50.
    saved.InventoryFor("unit_shard_choice").Amount = 5;
    Save(saved);
    Buy("diamonds_twd3290", Start + 3600);
    // The total of 10360 passes the highest threshold, 10000, so all five rewards can be claimed
    // in turn.
    Buy("diamonds_twd990", Start + 3600); // 10360

    // The upload is a device's own story, and is not believed.
    PlayerProfile upload = Profile();
    // If the upload were used, the result would show 999999 diamonds in place of 120, over 1000
    // shards, and none of the saved legendaries.
    upload.Currencies.Diamonds = 999999;
    upload.InventoryFor("unit_shard_choice").Amount = 1000;

    struct Case {
        std::string key;
        // Gets the profile from just before and just after its own claim, since two of the rewards
        // pay the same item and fixed amounts would depend on the order of the rows.
        std::function<void(const json& before, const json& after)> check;
    };
    const Case cases[] = {
        {"recharge-40",
         [](const json& before, const json& after) {
             EXPECT_EQ(Amount(after, "unit_shard_choice"), Amount(before, "unit_shard_choice") + 15);
         }},
        {"recharge-500",
         [&missing](const json& before, const json& after) {
             EXPECT_EQ(after["UnlockedUnits"].size(), before["UnlockedUnits"].size() + 1);
             // The new hero is expected at the end of the list, behind those already unlocked.
             EXPECT_EQ(after["UnlockedUnits"].back(), missing);
         }},
        {"recharge-3000",
         [](const json& before, const json& after) {
             EXPECT_EQ(Amount(after, "random-amp-s"), Amount(before, "random-amp-s") + 1);
         }},
        {"recharge-5000",
         [](const json& before, const json& after) {
             EXPECT_EQ(Amount(after, "unit_shard_choice"), Amount(before, "unit_shard_choice") + 30);
         }},
        {"recharge-10000",
         [](const json& before, const json& after) {
             // An ASSERT, because taking the last entry of an empty list below would be undefined.
             // It leaves this check only; the loop goes on to the next reward.
             ASSERT_EQ(Modules(after), Modules(before) + 1);
             const auto* module =
                 OverclockCatalog::Find(after["Overclock"]["Inventory"].back()["ModuleId"].get<std::string>());
             // The id must be one the catalogue knows, and the two checks after this read through
             // the pointer.
             ASSERT_NE(module, nullptr);
             EXPECT_EQ(module->Tier, OverclockTier::S);
             EXPECT_NE(module->Category, OverclockCategory::Amplifier);
         }},
    };
    // Saving the profile gave revision 1. Every claim names the current revision and raises it by
    // one, so the five claims end at 6.
    int64_t revision = 1;
    for (const Case& c : cases) {
        const json before = Saved()["Profile"];
        // The request id contains the key and the revision, such as progress-recharge-40-1, so
        // none of these claims is taken for a repeat of another.
        const auto reply =
            Claim(c.key, Request(revision, "progress-" + c.key + "-" + std::to_string(revision), upload));
        ASSERT_EQ(reply.Status, 200) << c.key << ": " << reply.Body;
        const json grant = reply.Json();
        EXPECT_EQ(grant["Revision"], revision + 1) << c.key;
        EXPECT_FALSE(grant["Reward"].get<std::string>().empty()) << c.key;
        // Fetched separately, so the comparison shows the grant was stored and not merely
        // returned.
        const json now = Saved();
        EXPECT_EQ(now["Revision"], revision + 1) << c.key;
        EXPECT_EQ(now["Profile"], grant["Profile"]) << c.key << ": the answer is the saved profile";
        // The profile carries its own revision inside it, which has to agree with the one in the
        // reply around it.
        EXPECT_EQ(grant["Profile"]["AppliedServerProfileRevision"], revision + 1) << c.key;
        // None of the five rewards pays diamonds, so the saved 120 must come through each claim
        // unchanged.
        EXPECT_EQ(grant["Profile"]["Currencies"]["Diamonds"], 120) << c.key;
        c.check(before, grant["Profile"]);
        ++revision;
    }
    EXPECT_EQ(Progress()["Claimed"],
              json({"recharge-40", "recharge-500", "recharge-3000", "recharge-5000", "recharge-10000"}));
}

TEST_F(ProgressRewards, APlayerWithEveryLegendaryGetsTwentyShardsOfOneInstead) {
    Save(Profile(Legendaries()));
    // 680 diamonds reach the threshold of 500, and with no legendary left to unlock the reward has
    // to take its other form.
    Buy("diamonds_twd300", Start + 3600); // 680
    const auto reply = Claim("recharge-500", Request(1, "progress-recharge-500-1"));
    ASSERT_EQ(reply.Status, 200) << reply.Body;
    const json profile = reply.Json()["Profile"];
    // The list keeps its length: no hero is unlocked a second time.
    EXPECT_EQ(profile["UnlockedUnits"].size(), Legendaries().size());
    int32_t shards = 0;
    // The test does not know which hero the shards are for, so it adds up those of all the
    // legendaries.
    for (const std::string& id : Legendaries()) shards += Amount(profile, "unit_shard:" + id);
    EXPECT_EQ(shards, 20);
}

TEST_F(ProgressRewards, ARepeatedRequestIdIsAnsweredWithItsGrantWithoutGrantingTwice) {
    Save(Profile());
    Buy("diamonds_twd300", Start + 3600); // 680
    // Kept in a variable so that the retries send exactly the same request id, revision and
    // profile.
    const json body = Request(1, "progress-recharge-40-1");
    const auto first = Claim("recharge-40", body);
    ASSERT_EQ(first.Status, 200) << first.Body;

    // The reply was lost: the device retries with the same request and revision, even once the
    // campaign has closed.
    for (const int64_t clock : {Start + Day, End + Day}) {
        Server().SetClock(clock);
        // By now revision 1 is stale, the reward is claimed and, on the second pass, the campaign
        // is over. Any of these would refuse a new claim, so the request id must be looked up
        // before those checks.
        const auto again = Claim("recharge-40", body);
        EXPECT_EQ(again.Status, 200) << again.Body;
        // The whole reply has to match the first one, not just its status.
        EXPECT_EQ(again.Json(), first.Json());
    }
    EXPECT_EQ(Saved()["Revision"], 2);
    EXPECT_EQ(Amount(Saved()["Profile"], "unit_shard_choice"), 15);

    // Back inside the campaign, so that the closed window cannot be what refuses the next claim.
    Server().SetClock(Start + Day);
    // Revision 2 is current and 680 is enough for this reward, which leaves the reused request id
    // as the reason: an id belongs to the reward it was first used for.
    const auto elsewhere = Claim("recharge-500", Request(2, "progress-recharge-40-1"));
    EXPECT_EQ(elsewhere.Status, 409) << elsewhere.Body;
    EXPECT_EQ(elsewhere.Json()["ErrorCode"], "request-conflict");
    EXPECT_EQ(Saved()["Revision"], 2);
}

TEST_F(ProgressRewards, AnEscapedKeyIsTheSameKey) {
    Save(Profile());
    Buy("diamonds_twd30", Start + 3600);
    // %2D is the escaped hyphen, so this path names recharge-40. The 60 diamonds bought are enough
    // for it.
    const auto reply = Claim("recharge%2D40", Request(1, "progress-recharge-40-1"));
    ASSERT_EQ(reply.Status, 200) << reply.Body;
    EXPECT_EQ(Progress()["Claimed"], json({"recharge-40"}));
    // A new request id with the current revision is still refused, so the claim was recorded under
    // the unescaped key.
    EXPECT_EQ(Claim("recharge%2D40", Request(2, "progress-recharge-40-2")).Json()["ErrorCode"], "reward-claimed");
}

// Orders verified before the purchase time was kept count by the moment they were verified.
TEST(ProgressRewardTotals, AnOrderWithoutItsPurchaseTimeCountsByItsVerifyTime) {
    using namespace Pelloran::Server;
    // The routes are set up on a bare router here, because the test has to write order rows into
    // the database itself.
    Pelloran::Testing::TempFolder folder{"progress-totals"};
    Store::Database database{folder.Path() / "server.db"};
    Auth::AccessTokens tokens{database};
    Profiles::ProfileStore profiles{database};
    Matches::MatchRecords matches{database};
    Http::Router router;
    auto catalog = Pelloran::Platform::AssetDatabase::Default().Load<Pelloran::Core::Store::StoreCatalog>(
        Pelloran::Core::Store::StoreCatalog::ResourcePath);
    ASSERT_NE(catalog, nullptr);
    // The clock is fixed at the start of the campaign, so the answer depends on the times stored
    // with the orders.
    Rewards::AddProgressRewardRoutes(router, database, tokens, profiles, matches, catalog,
                                     [] { return RechargeCampaign::Start; });
    // One order verified at the very start counts; one a second earlier and one at the very end do
    // not.
    const struct {
        const char* order;
        const char* product;
        Time::TimePoint verified;
    } orders[] = {
        {"old.1", "diamonds_twd150", RechargeCampaign::Start},
        {"old.2", "diamonds_twd300", RechargeCampaign::Start - std::chrono::seconds(1)},
        {"old.3", "diamonds_twd990", RechargeCampaign::End},
    };
    {
        // The block ends the lock once the rows are written, before the request is dispatched.
        auto lock = database.Lock();
        // The insert names no purchase time, which is the case under test. Parameter 2 fills both
        // product columns.
        for (const auto& order : orders)
            database
                .Prepare("INSERT INTO billing_orders (store, order_id, player_id, product_id, platform_product_id, "
                         "purchase_season_id, verified_utc) VALUES ('google-play', ?1, 'p1', ?2, ?2, 'monthly', ?3)")
                .Bind(1, order.order)
                .Bind(2, order.product)
                .Bind(3, Time::FormatRoundTrip(order.verified))
                .Run();
    }
    Http::HttpRequest request;
    request.Method = "GET";
    request.Path = "/community/progress-rewards/p1";
    request.Headers["Authorization"] = "Bearer " + tokens.Grant("p1");
    const auto reply = router.Dispatch(request);
    ASSERT_EQ(reply.Status, 200) << reply.Body;
    // The first order's 330 alone; the other two fall outside the window by their verify time.
    EXPECT_EQ(json::parse(reply.Body)["Total"], 330);
}

namespace {
using namespace Pelloran::Server;

// The versus-win missions: paid by the server from the wins it recorded, once a period.
class VersusMissionClaims : public ::testing::Test {
protected:
    // The catalogues are loaded first because the missions are handed over when the routes are
    // added. The store catalogue is null, as no test here buys anything.
    void SetUp() override {
        missions.Missions = Pelloran::Platform::AssetDatabase::Default().Load<Pelloran::Core::Missions::MissionCatalog>(
            Pelloran::Core::Missions::MissionCatalog::ResourcePath);
        missions.Rewards = Pelloran::Platform::AssetDatabase::Default().Load<Pelloran::Core::Rewards::RewardCatalog>(
            Pelloran::Core::Rewards::RewardCatalog::ResourcePath);
        ASSERT_NE(missions.Missions, nullptr);
        ASSERT_NE(missions.Rewards, nullptr);
        // The clock reads the member on each call, so a test moves the server's time by assigning
        // to now.
        Rewards::AddProgressRewardRoutes(
            router, database, tokens, profiles, matches, nullptr, [this] { return now; }, missions);
        token = tokens.Grant("p1");
        // Saved as revision 1 with 100 diamonds, which is what the first claim of each test builds
        // on.
        PlayerProfile profile;
        profile.PlayerId = "p1";
        profile.Currencies.Diamonds = 100;
        profiles.Save("p1", "seed", 0, PlayerProfileJson::Serialize(profile, false));
    }
    // Records a ranked versus win of p1 over p2. The given moment decides which period the win
    // falls into, independently of the current time.
    void Won(const std::string& id, Time::TimePoint at) {
        Matches::MatchSettlement settled;
        settled.MatchId = id;
        settled.Mode = "versus";
        settled.WinnerPlayerId = "p1";
        settled.PlayerIds = {"p1", "p2"};
        settled.PlayerNames = {"Ann", "Bo"};
        settled.Ranked = true;
        settled.Descriptor = json::object();
        settled.Commands = json::array();
        matches.Record(settled, Time::ToUnixSeconds(at));
    }
    // The body leaves out the profile, which the claims of the other fixture send; the grant is
    // made without one.
    Http::HttpReply Claim(const std::string& key, int64_t revision, const std::string& requestId) {
        Http::HttpRequest request;
        request.Method = "POST";
        request.Path = "/community/progress-rewards/p1/" + key;
        request.Headers["Authorization"] = "Bearer " + token;
        request.Body = json{{"RequestId", requestId}, {"ExpectedRevision", revision}}.dump();
        return router.Dispatch(request);
    }
    // With exceptions off, text that is not JSON gives a discarded value here instead of throwing.
    static json Body(const Http::HttpReply& reply) { return json::parse(reply.Body, nullptr, false); }

    // The order matters: the folder comes before the database file in it, and the database before
    // the stores that are given it.
    Pelloran::Testing::TempFolder folder{"versus-missions"};
    Store::Database database{folder.Path() / "server.db"};
    Auth::AccessTokens tokens{database};
    Profiles::ProfileStore profiles{database};
    Matches::MatchRecords matches{database};
    Http::Router router;
    Rewards::VersusMissions missions;
    std::string token;
    // A fixed moment at 06:00 UTC, so that steps of hours and minutes fall on known days however
    // late the tests run.
    Time::TimePoint now = *Time::ParseRoundTrip("2026-03-04T06:00:00Z");
};

TEST_F(VersusMissionClaims, AWonVersusMatchPaysTheMissionOnceAndMarksItClaimed) {
    // Refused without a win. The profile stays at revision 1, so the next claim names 1 again,
    // with a new request id.
    EXPECT_EQ(Body(Claim("newbie-versus", 1, "mission-claim-1")).value("ErrorCode", ""), "mission-incomplete");
    Won("m1", now - std::chrono::hours(1));
    const auto reply = Claim("newbie-versus", 1, "mission-claim-2");
    ASSERT_EQ(reply.Status, 200) << reply.Body;
    const json granted = Body(reply);
    EXPECT_EQ(granted["Revision"], 2);
    // The 100 saved at set-up and 50 from the mission.
    EXPECT_EQ(granted["Profile"]["Currencies"]["Diamonds"], 150) << "the table's 50 diamonds";
    bool ticket = false, claimed = false;
    // The loops gather what they find, so the place of the ticket and of the mission in their
    // lists does not matter.
    for (const json& item : granted["Profile"]["Inventory"])
        ticket = ticket || (item["ItemId"] == "gacha_ticket" && item["Amount"] == 1);
    for (const json& entry : granted["Profile"]["MissionProgress"])
        claimed = claimed || (entry["MissionId"] == "newbie-versus" && entry["Claimed"] == true);
    EXPECT_TRUE(ticket);
    EXPECT_TRUE(claimed);
    EXPECT_FALSE(granted["Reward"].get<std::string>().empty());

    // A lost reply's retry is answered as granted; a new request is refused.
    EXPECT_EQ(Body(Claim("newbie-versus", 1, "mission-claim-2"))["Revision"], 2);
    // The revision is current and the request id new, so being claimed already is what refuses it.
    EXPECT_EQ(Body(Claim("newbie-versus", 2, "mission-claim-3")).value("ErrorCode", ""), "reward-claimed");
}

TEST_F(VersusMissionClaims, ADailyMissionCountsOnlyTheDaysWinsAndComesBackTheNextDay) {
    // 30 hours before 06:00 on 4 March is midnight at the start of 3 March, a win of the day
    // before.
    Won("yesterday", now - std::chrono::hours(30));
    EXPECT_EQ(Body(Claim("daily-versus", 1, "d1")).value("ErrorCode", ""), "mission-incomplete");
    // At 05:55 on the same day, so it counts; the revision is still 1 after the refusal.
    Won("today", now - std::chrono::minutes(5));
    ASSERT_EQ(Claim("daily-versus", 1, "d2").Status, 200);
    EXPECT_EQ(Body(Claim("daily-versus", 2, "d3")).value("ErrorCode", ""), "reward-claimed");
    // Now 06:00 on 5 March. The win recorded at this very moment already counts for the new day.
    now += std::chrono::hours(24);
    Won("tomorrow", now);
    // Names revision 2, since one claim has been paid and the refused one after it changed
    // nothing.
    const auto next = Claim("daily-versus", 2, "d4");
    EXPECT_EQ(next.Status, 200) << next.Body;
}

TEST_F(VersusMissionClaims, OnlyEnabledVersusMissionsAreKeysAndTheRevisionMustMatch) {
    // With a win on record, an incomplete mission cannot be the reason for the refusals below.
    Won("m1", now);
    EXPECT_EQ(Body(Claim("newbie-summon", 1, "s1")).value("ErrorCode", ""), "reward-not-found")
        << "a mission the device counts itself";
    EXPECT_EQ(Body(Claim("no-such-mission", 1, "s2")).value("ErrorCode", ""), "reward-not-found");
    // The key is valid and the mission is won, but revision 0 is named while the profile stands at
    // 1.
    EXPECT_EQ(Body(Claim("newbie-versus", 0, "s3")).value("ErrorCode", ""), "revision-conflict");
}

} // namespace
