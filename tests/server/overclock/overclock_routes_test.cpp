// The overclock routes over a real server: who may call them, and how a draw or an equip is charged,
// saved and answered again.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/overclock/overclock_catalog.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "core/rewards/ancient_chest_rules.h"
#include "tests/support/game_server.h"

namespace {

using nlohmann::json;
using Pelloran::Core::Overclock::OverclockCatalog;
using Pelloran::Core::Overclock::OverclockSlot;
using Pelloran::Core::Profile::PlayerProfile;
using Pelloran::Core::Profile::PlayerProfileJson;
using Pelloran::Testing::GameServer;

// Picks the first fitting module in catalogue order, so repeated calls within a test return the
// same id and no module name is written into the tests. Returns an empty id if nothing fits.
std::string AttackModule() {
    for (const auto& module : OverclockCatalog::All())
        if (OverclockCatalog::Fits(&module, OverclockSlot::Attack)) return module.Id;
    return {};
}

// Owns its server, so a test needs just this one object. The server must stay declared before the
// token, whose initializer calls it.
struct Player {
    GameServer server;
    std::string token = server.GrantToken("p1");

    // Saves a profile with the diamonds, the hero "flare" and one copy of an attack module: revision 1.
    void Save(int32_t diamonds) const {
        PlayerProfile profile;
        profile.PlayerId = "p1";
        profile.Currencies.Diamonds = diamonds;
        profile.UnlockedUnits = {"flare"};
        profile.Overclock.Inventory.push_back({AttackModule(), 1});
        // Expected revision 0 stands for a player with nothing saved yet, so this works once per
        // server. The serialized profile is parsed again to go in as a JSON object and not as a
        // quoted string.
        const json body = {{"RequestId", "seed"},
                           {"ExpectedRevision", 0},
                           {"Profile", json::parse(PlayerProfileJson::Serialize(profile, false))}};
        const auto reply = server.Call("PUT", "/profiles/p1", body.dump(), token);
        // Throwing ends the test here; later checks against a profile that was never stored would
        // only mislead.
        if (reply.Status != 200) throw std::runtime_error("Seeding failed: " + reply.Body);
    }

    // The default of 200 also covers refusals by the game rules, which come back as 200 with
    // Success false. Tests name another status for malformed requests and conflicts.
    json Post(const std::string& route, const json& body, int expectedStatus = 200) const {
        const auto reply = server.Call("POST", "/overclock/p1/" + route, body.dump(), token);
        EXPECT_EQ(reply.Status, expectedStatus) << route << " " << body.dump() << " → " << reply.Body;
        return reply.Json();
    }

    json State() const { return server.Call("GET", "/overclock/p1", {}, token).Json(); }
    json SavedProfile() const { return server.Call("GET", "/profiles/p1", {}, token).Json(); }
};

// The request id identifies the draw when it is sent again, and the revision is the one the caller
// believes is saved. The defaults make a valid draw of ten, so a test overrides just what it wants
// refused.
json Draw(std::string requestId, int64_t revision, int32_t count = 10, std::string pool = "overclock-modules") {
    return {{"TacticalGear", true},
            {"PoolId", std::move(pool)},
            {"Count", count},
            {"RequestId", std::move(requestId)},
            {"ExpectedRevision", revision}};
}

// Fills the attack slot alone and sends the others empty. With an empty attack id as well, the
// loadout holds no module at all.
json Equip(std::string requestId, int64_t revision, std::string unit, std::string attack) {
    return {{"Loadout",
             {{"UnitId", std::move(unit)},
              {"AttackModuleId", std::move(attack)},
              {"BreachModuleId", ""},
              {"UniversalModuleId", ""},
              {"AmplifierModuleIds", json::array()}}},
            {"ExpectedRevision", revision},
            {"RequestId", std::move(requestId)}};
}

} // namespace

TEST(OverclockRoutes, OnlyThePlayerThemselfMayCallWithAWellFormedBody) {
    Player p;
    // A genuine token of another player, which separates 403 (known, but not allowed) from 401 (no
    // session).
    const std::string other = p.server.GrantToken("p2");
    const std::string draw = Draw("module-1", 0).dump();
    struct Case {
        const char* name;
        std::string method;
        std::string target;
        std::string body;
        std::string token;
        int status;
        std::string code;
    };
    // The equip row with the other player's token sends a draw body, which has no loadout. Its 403
    // instead of 400 shows that ownership is checked before the body. In the malformed id, %20 is
    // an encoded space, so the server sees "p 1".
    const Case cases[] = {
        {"state without a token", "GET", "/overclock/p1", "", "", 401, "not-authenticated"},
        {"draw without a token", "POST", "/overclock/p1/draw", draw, "", 401, "not-authenticated"},
        {"equip with another player's token", "POST", "/overclock/p1/equip", draw, other, 403, "forbidden"},
        {"state of another player", "GET", "/overclock/p2", "", p.token, 403, "forbidden"},
        {"a malformed player id", "GET", "/overclock/p%201", "", p.token, 400, "invalid-player-id"},
        {"a body that is not JSON", "POST", "/overclock/p1/draw", "{draw", p.token, 400, "invalid-json"},
        {"a draw without a request id", "POST", "/overclock/p1/draw",
         json{{"PoolId", "overclock-modules"}, {"Count", 1}, {"ExpectedRevision", 0}}.dump(), p.token, 400,
         "invalid-request"},
        {"a draw with a negative revision", "POST", "/overclock/p1/draw", Draw("module-1", -1).dump(), p.token, 400,
         "invalid-request"},
        {"an equip without a loadout", "POST", "/overclock/p1/equip",
         json{{"RequestId", "module-1"}, {"ExpectedRevision", 0}}.dump(), p.token, 400, "invalid-request"},
    };
    for (const Case& c : cases) {
        const auto reply = p.server.Call(c.method, c.target, c.body, c.token);
        EXPECT_EQ(reply.Status, c.status) << c.name << ": " << reply.Body;
        // A missing ErrorCode becomes null and fails the comparison with the row's name, where a
        // missing key would otherwise be harder to trace.
        EXPECT_EQ(reply.Json().value("ErrorCode", json()), c.code) << c.name;
    }
}

TEST(OverclockRoutes, APlayerWithoutASavedProfileHasAnEmptyStateAtRevisionZero) {
    Player p;
    const json state = p.State();
    EXPECT_EQ(state["Success"], true);
    EXPECT_EQ(state["Revision"], 0);
    EXPECT_EQ(state["State"]["Inventory"], json::array());
    // The revision is right for an unsaved player, so the refusal comes from the empty purse. It
    // must not create a profile either: the revision stays 0.
    const json refused = p.Post("draw", Draw("module-1", 0));
    EXPECT_EQ(refused["Success"], false) << "nothing to pay with";
    EXPECT_EQ(p.State()["Revision"], 0);
}

// The revisions run from 1 (seeded) to 2 (the draw) and must stay there, whatever is sent
// afterwards under the same request id.
TEST(OverclockRoutes, ADrawIsChargedOnceSavedAtTheNextRevisionAndAnsweredAgainForItsRequestId) {
    Player p;
    p.Save(5000);
    const json first = p.Post("draw", Draw("module-a", 1));
    ASSERT_EQ(first["Success"], true) << first.dump();
    EXPECT_EQ(first["Duplicate"], false);
    EXPECT_EQ(first["Revision"], 2);
    EXPECT_EQ(first["CommittedRevision"], 2);
    EXPECT_EQ(first["Diamonds"], 5000 - OverclockCatalog::TenCost);
    EXPECT_EQ(first["ModuleIds"].size(), 10u);

    // Reads the profile back through its own route, so the stored copy is compared with the
    // answer. The revision is also written inside the profile and has to match the outer one.
    const json saved = p.SavedProfile();
    EXPECT_EQ(saved["Revision"], 2);
    EXPECT_EQ(saved["Profile"]["Currencies"]["Diamonds"], 5000 - OverclockCatalog::TenCost);
    EXPECT_EQ(saved["Profile"]["AppliedServerProfileRevision"], 2);
    EXPECT_EQ(saved["Profile"]["Overclock"], first["State"]);
    EXPECT_EQ(p.State()["State"], first["State"]);

    // Revision 77 is wrong on purpose. The request id is looked up before the revision is
    // compared, so a caller whose answer got lost can repeat the draw and receive the same modules
    // without paying again.
    const json again = p.Post("draw", Draw("module-a", 77));
    EXPECT_EQ(again["Duplicate"], true) << "whatever the revision";
    EXPECT_EQ(again["ModuleIds"], first["ModuleIds"]);
    EXPECT_EQ(again["Revision"], 2);
    EXPECT_EQ(p.SavedProfile()["Revision"], 2) << "no second charge";
    EXPECT_EQ(p.State()["Diamonds"], 5000 - OverclockCatalog::TenCost);

    // A new request id with an outdated revision is a real conflict. The answer carries the
    // current revision, 2, from which the caller can go on.
    const json stale = p.Post("draw", Draw("module-b", 1), 409);
    EXPECT_EQ(stale["ErrorCode"], "revision-conflict");
    EXPECT_EQ(stale["Revision"], 2);
    // The revision is correct here, so the refusal is due to the id alone: "module-a" already
    // belongs to a draw and cannot name an equip.
    const json reused = p.Post("equip", Equip("module-a", 2, "flare", ""), 409);
    EXPECT_EQ(reused["ErrorCode"], "request-conflict");
}

TEST(OverclockRoutes, RefusalsOfTheRulesAnswerWithTheirCodeAndChangeNothing) {
    Player p;
    // One diamond short of a draw of ten, the closest balance that must still be refused.
    p.Save(OverclockCatalog::TenCost - 1);
    struct Case {
        const char* name;
        std::string route;
        json body;
        std::string code;
    };
    // Separate request ids keep one row from being answered with another's result. All rows can
    // expect revision 1 because a refusal does not advance it. The "frost" row uses a real module
    // and the last row an unlocked hero, so one condition fails in each of the two.
    const Case cases[] = {
        {"an unknown pool", "draw", Draw("module-1", 1, 1, "hero-summon"), "invalid-request"},
        {"a draw of three", "draw", Draw("module-2", 1, 3), "invalid-request"},
        {"too few diamonds", "draw", Draw("module-3", 1, 10), "insufficient-diamonds"},
        {"a hero not unlocked", "equip", Equip("module-4", 1, "frost", AttackModule()), "unit-not-owned"},
        {"an unknown module", "equip", Equip("module-5", 1, "flare", "no-such-module"), "slot-mismatch"},
    };
    for (const Case& c : cases) {
        const json answer = p.Post(c.route, c.body);
        EXPECT_EQ(answer["Success"], false) << c.name;
        EXPECT_EQ(answer["ErrorCode"], c.code) << c.name;
        EXPECT_FALSE(answer["Message"].get<std::string>().empty()) << c.name;
        EXPECT_EQ(answer["Revision"], 1) << c.name;
    }
    EXPECT_EQ(p.SavedProfile()["Revision"], 1);
    EXPECT_EQ(p.State()["Diamonds"], OverclockCatalog::TenCost - 1);
}

TEST(OverclockRoutes, AnEquipIsSavedWithTheProfileAndAnsweredAgainForItsRequestId) {
    Player p;
    p.Save(1000);
    const json first = p.Post("equip", Equip("module-e", 1, "flare", AttackModule()));
    ASSERT_EQ(first["Success"], true) << first.dump();
    EXPECT_EQ(first["Revision"], 2);
    EXPECT_EQ(first["Diamonds"], 1000) << "an equip is free";
    // The seeded profile had no loadout, so the equip must have added exactly this one.
    const json loadouts = p.SavedProfile()["Profile"]["Overclock"]["Loadouts"];
    ASSERT_EQ(loadouts.size(), 1u);
    EXPECT_EQ(loadouts[0]["AttackModuleId"], AttackModule());

    // Repeats revision 1, which is outdated by now. It is still answered as a duplicate, and the
    // saved revision stays 2.
    const json again = p.Post("equip", Equip("module-e", 1, "flare", AttackModule()));
    EXPECT_EQ(again["Duplicate"], true);
    EXPECT_EQ(again["Revision"], 2);
    EXPECT_EQ(p.SavedProfile()["Revision"], 2);
}

TEST(OverclockRoutes, ServedRequestsOutliveARestart) {
    Player p;
    p.Save(5000);
    const json first = p.Post("draw", Draw("module-r", 1, 1));
    ASSERT_EQ(first["Success"], true);
    // After the restart the answer can come only from what was stored, so the request's record has
    // to be saved along with the profile.
    p.server.Restart();
    const json again = p.Post("draw", Draw("module-r", 1, 1));
    EXPECT_EQ(again["Duplicate"], true);
    EXPECT_EQ(again["ModuleIds"], first["ModuleIds"]);
    // One single draw was paid for; a forgotten request id would have led to a conflict or a
    // second charge.
    EXPECT_EQ(p.State()["Diamonds"], 5000 - OverclockCatalog::SingleCost);
}

namespace {

// Asks the chest rules which module may be chosen, so the tests follow the catalogue. An empty
// result means that none qualifies, and callers must check for it.
std::string SelectableAmplifier() {
    for (const auto& module : OverclockCatalog::All())
        if (Pelloran::Core::Rewards::AncientChestRules::IsSelectable(module.Id)) return module.Id;
    return {};
}

// Serves both uses of the route: a count above 0 opens chests, and a count of 0 with a choice
// spends a ticket. An empty choice is sent as null. The profile goes out empty, so whatever the
// server grants must rest on the profile it has saved.
json Chest(std::string requestId, int64_t revision, int32_t count, std::string choice = "") {
    json body = {{"TacticalGear", true},
                 {"RequestId", std::move(requestId)},
                 {"ChoiceId", choice.empty() ? json() : json(choice)},
                 {"Count", count},
                 {"ExpectedRevision", revision},
                 {"Profile", json::object()}};
    return body;
}

// A profile whose best co-op wave earned two chests, with one amplifier choice ticket.
void SaveChestProfile(const Player& p) {
    PlayerProfile profile;
    profile.PlayerId = "p1";
    profile.CoopBestWave = 11;
    profile.Inventory.push_back({"s_amplifier_choice", 1});
    const json body = {{"RequestId", "seed"},
                       {"ExpectedRevision", 0},
                       {"Profile", json::parse(PlayerProfileJson::Serialize(profile, false))}};
    if (p.server.Call("PUT", "/profiles/p1", body.dump(), p.token).Status != 200)
        throw std::runtime_error("Seeding failed");
}

// Gives 0 for an item that is not listed, so a spent stack counts the same whether its entry was
// removed or left at zero.
int32_t InventoryAmount(const json& profile, const std::string& id) {
    for (const auto& entry : profile["Inventory"])
        if (entry["ItemId"] == id) return entry["Amount"].get<int32_t>();
    return 0;
}

} // namespace

TEST(OverclockRoutes, AncientChestsOpenExactlyWhatTheSavedWavesEarnedOnce) {
    Player p;
    SaveChestProfile(p);
    // Read before any chest is opened, as the base to which the gold prize is added below.
    const int32_t gold = p.SavedProfile()["Profile"]["Currencies"]["Gold"].get<int32_t>();

    // Three chests are asked for and two were earned. The whole request is refused instead of
    // opening two, and the revision stays 1, as the next call relies on it.
    p.Post("ancient-chest", Chest("ancient-open-3", 1, 3), 400);
    const json opened = p.Post("ancient-chest", Chest("ancient-open-2", 1, 2));
    ASSERT_EQ(opened["Success"], true) << opened.dump();
    EXPECT_EQ(opened["Revision"], 2);
    EXPECT_EQ(opened["Profile"]["AncientChestsClaimed"], 2);
    EXPECT_EQ(opened["Profile"]["AppliedServerProfileRevision"], 2);
    // Must stop the test when there are no prizes: indexing a const empty array in nlohmann's json
    // is undefined behaviour.
    ASSERT_FALSE(opened["Prizes"].empty());
    EXPECT_EQ(opened["Prizes"][0]["Id"], "gold");
    EXPECT_EQ(p.SavedProfile()["Profile"]["Currencies"]["Gold"], gold + opened["Prizes"][0]["Amount"].get<int32_t>());

    // The repeat has to return the stored prizes, not draw new ones, and may not count two more
    // chests as claimed.
    const json again = p.Post("ancient-chest", Chest("ancient-open-2", 1, 2));
    EXPECT_EQ(again["Duplicate"], true);
    EXPECT_EQ(again["Prizes"], opened["Prizes"]);
    EXPECT_EQ(p.SavedProfile()["Revision"], 2) << "opened once";

    // The revision is current, but 2 of the 2 earned chests are claimed, so nothing is left to
    // open.
    EXPECT_EQ(p.Post("ancient-chest", Chest("ancient-open-4", 2, 2), 400)["ErrorCode"], "chest-unavailable");
    // The choice and the ticket would be good here; the outdated revision 1 alone causes the
    // conflict.
    EXPECT_EQ(p.Post("ancient-chest", Chest("ancient-open-5", 1, 0, SelectableAmplifier()), 409)["ErrorCode"],
              "revision-conflict");
}

TEST(OverclockRoutes, AnAmplifierChoiceSpendsOneTicketForAnSTierAmplifier) {
    Player p;
    SaveChestProfile(p);
    const std::string amplifier = SelectableAmplifier();
    // Chest() would turn an empty id into a null choice, and the test would then no longer ask for
    // an amplifier.
    ASSERT_FALSE(amplifier.empty());

    // A refused choice may cost nothing: the next request still uses revision 1 and needs the same
    // ticket.
    EXPECT_EQ(p.Post("ancient-chest", Chest("ancient-select-a", 1, 0, "no-such-module"), 400)["ErrorCode"],
              "chest-choice");
    const json chosen = p.Post("ancient-chest", Chest("ancient-select-b", 1, 0, amplifier));
    ASSERT_EQ(chosen["Success"], true) << chosen.dump();
    // The nested braces build an array with a single object, so this also checks that the choice
    // brings no further prize.
    EXPECT_EQ(chosen["Prizes"], json::array({{{"Id", amplifier}, {"Amount", 1}}}));
    EXPECT_EQ(InventoryAmount(chosen["Profile"], "s_amplifier_choice"), 0);
    // The seed left the overclock inventory empty, so the chosen amplifier is its first entry. The
    // prize goes there, while the ticket came from the profile's general inventory.
    EXPECT_EQ(p.State()["State"]["Inventory"][0]["ModuleId"], amplifier);
    EXPECT_EQ(p.Post("ancient-chest", Chest("ancient-select-c", 2, 0, amplifier), 400)["ErrorCode"], "chest-choice")
        << "the only ticket is spent";
}
