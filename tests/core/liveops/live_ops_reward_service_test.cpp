/*
 * Runs live event reward claims against the player, reward and mission services, with only the
 * event feed faked. The fixture wires them together so that a game event published on the hub
 * moves mission progress, the progress decides whether a mission event may be claimed, and a claim
 * then changes the player's profile. Tests read both the claim result and the profile, and compare
 * a string made from the profile where a refusal must leave it alone. Each test starts from its
 * own fixture, so no gold, claim key or progress carries over.
 */
#include "core/liveops/live_ops_reward_service.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/missions/service/mission_service.h"
#include "core/profile/player_repository.h"
#include "core/profile/player_service.h"
#include "core/rewards/reward_catalog.h"
#include "core/rewards/service/reward_service.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core;
using Online::EventDefinition;
using Online::LiveOpsEventType;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;
namespace Time = Pelloran::Platform::Time;

namespace {

Time::TimePoint At(const char* text) { return Time::ParseRoundTrip(text).value(); }

// The list goes out as it stands, with no filtering by time, so whatever a test puts in active is
// what the service sees as open.
class FakeLiveOps final : public Online::ILiveOpsService {
public:
    std::vector<EventDefinition> active;
    // The same instant as the clock handed to the mission service in Fixture, so both agree on the
    // current period.
    Time::TimePoint ServerUtcNow() const override { return At("2026-12-31T04:00:00Z"); }
    std::vector<EventDefinition> FetchActiveEvents() const override { return active; }
};

EventDefinition Event(std::string id, LiveOpsEventType type, std::vector<std::string> missions, std::string table) {
    EventDefinition e;
    e.EventId = std::move(id);
    e.EventType = type;
    e.MissionIds = std::move(missions);
    e.RewardTableId = std::move(table);
    return e;
}

// Both missions need an amount of 2 and differ only in id and driving event, so one publish can
// finish one of them and leave the other at zero.
std::shared_ptr<const Missions::MissionCatalog> Missions() {
    auto catalog = std::make_shared<Missions::MissionCatalog>();
    std::vector<Missions::MissionDefinition> list;
    for (const char* id : {"weekly-battles", "weekly-merge"}) {
        Missions::MissionDefinition m;
        m.MissionId = id;
        // The id is wrapped in a string so that the text is compared, not the addresses of two
        // literals.
        m.ProgressEvent = std::string(id) == "weekly-battles" ? Missions::GameEventType::BattleCompleted
                                                              : Missions::GameEventType::UnitMerged;
        m.TargetCount = 2;
        m.RewardTableId = "mission";
        m.Category = Missions::MissionCategory::Daily;
        m.Period = Missions::MissionPeriod::Weekly;
        list.push_back(m);
    }
    catalog->Configure(std::move(list));
    return catalog;
}

// Fields are built in the order they are declared, and later ones take pointers to earlier ones.
// Keep players ahead of rewards, and the hub ahead of missions.
struct Fixture {
    std::shared_ptr<Profile::MemoryPlayerRepository> repository = std::make_shared<Profile::MemoryPlayerRepository>();
    Profile::PlayerService players{repository, MakeUnits({"flare"}), "p1"};
    Rewards::RewardService rewards{&players, [] {
                                       auto c = std::make_shared<Rewards::RewardCatalog>();
                                       // There is deliberately no entry for "no-table", the table
                                       // named by the "unpaid" event.
                                       c->Configure({{"event-gold", {{Rewards::RewardType::Gold, 800}}},
                                                     {"mission", {{Rewards::RewardType::Gold, 1}}}});
                                       return c;
                                   }()};
    Missions::GameEventHub hub;
    Missions::MissionService missions{&players, Missions(), &rewards, &hub, [] { return At("2026-12-31T04:00:00Z"); }};
    FakeLiveOps liveOps;
    LiveOps::LiveOpsRewardService service{&players, &liveOps, &rewards, &missions};

    Fixture() {
        // The order matters: tests pick the battle event as active[0] and the mission event as
        // active[1].
        liveOps.active = {
            Event("winter-battle", LiveOpsEventType::Battle, {}, "event-gold"),
            Event("winter-quests", LiveOpsEventType::Mission, {"weekly-battles", "weekly-merge"}, "event-gold"),
            Event("unpaid", LiveOpsEventType::Reward, {}, "no-table")};
    }
    void Publish(Missions::GameEventType type, int32_t amount) {
        Missions::GameEvent e;
        e.Type = type;
        // Must match the id given to the player service above.
        e.PlayerId = "p1";
        e.Amount = amount;
        e.ValidCompletedBattle = true;
        hub.Publish(e);
    }
};

} // namespace

TEST(LiveOpsRewardService, OnlyAMissionEventHasObjectives) {
    Fixture f;
    const EventDefinition quests = f.liveOps.active[1];
    // A null mission service is fine when there is nothing to look up, as with a battle event or a
    // mission event that lists no missions.
    EXPECT_TRUE(LiveOps::LiveOpsRewardService::MeetsObjectives(f.liveOps.active[0], nullptr));
    EXPECT_TRUE(
        LiveOps::LiveOpsRewardService::MeetsObjectives(Event("e", LiveOpsEventType::Mission, {}, "t"), nullptr));
    // Once missions are listed, a null service means the answer is no, not an error.
    EXPECT_FALSE(LiveOps::LiveOpsRewardService::MeetsObjectives(quests, nullptr));
    EXPECT_FALSE(LiveOps::LiveOpsRewardService::MeetsObjectives(quests, &f.missions));
    f.Publish(Missions::GameEventType::BattleCompleted, 2);
    // Battles stand at 2 of 2 but merges at 0 of 2, and every listed mission has to be done.
    EXPECT_FALSE(LiveOps::LiveOpsRewardService::MeetsObjectives(quests, &f.missions));
    f.Publish(Missions::GameEventType::UnitMerged, 2);
    EXPECT_TRUE(LiveOps::LiveOpsRewardService::MeetsObjectives(quests, &f.missions));
    // A claimed mission still counts as done.
    ASSERT_TRUE(f.missions.Claim("weekly-merge", "claim").Success);
    EXPECT_TRUE(LiveOps::LiveOpsRewardService::MeetsObjectives(quests, &f.missions));
    // A mission the catalogue does not know can never be done.
    EXPECT_FALSE(LiveOps::LiveOpsRewardService::MeetsObjectives(
        Event("e", LiveOpsEventType::Mission, {"weekly-battles", "gone"}, "t"), &f.missions));
}

TEST(LiveOpsRewardService, AClaimPaysTheMainRewardOnceAndRecordsItsKey) {
    Fixture f;
    const int32_t gold = f.players.Profile().Currencies.Gold;
    const auto first = f.service.Claim("winter-battle", "req-1");
    EXPECT_TRUE(first.Success);
    EXPECT_EQ(f.players.Profile().Currencies.Gold, gold + 800);
    // The stored key is the event id followed by ":main".
    EXPECT_EQ(f.players.Profile().ClaimedEventRewards, std::vector<std::string>{"winter-battle:main"});
    // Repeating a request id is reported as a duplicate, while a new request id for the same event
    // is rejected outright.
    EXPECT_TRUE(f.service.Claim("winter-battle", "req-1").Duplicate);
    const std::string before = Fields(f.players.Profile());
    EXPECT_EQ(f.service.Claim("winter-battle", "req-2").ErrorCode, "transaction-rejected");
    EXPECT_EQ(Fields(f.players.Profile()), before);
}

TEST(LiveOpsRewardService, RefusedClaimsChangeNothing) {
    struct Case {
        const char* event;
        const char* code;
        const char* message;
    };
    // Messages are compared exactly, trailing spaces included.
    const Case cases[] = {
        {"over", "event-inactive", "活動不存在或不在開放時間。 "},
        {"", "event-inactive", "活動不存在或不在開放時間。 "},
        {"winter-quests", "mission-incomplete", "請先完成本期任務。"},
        {"unpaid", "reward-table-missing", "活動獎勵尚未設定。 "},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Finishes only one of the two missions, so "winter-quests" is refused while half done.
        f.Publish(Missions::GameEventType::BattleCompleted, 2);
        // Taken after the publish, so that only the effect of the claim is compared.
        const std::string before = Fields(f.players.Profile());
        const auto result = f.service.Claim(c.event, "req");
        EXPECT_FALSE(result.Success) << c.event;
        EXPECT_EQ(result.ErrorCode, c.code) << c.event;
        EXPECT_EQ(result.Message, c.message) << c.event;
        EXPECT_EQ(Fields(f.players.Profile()), before) << c.event;
    }
    Fixture f;
    // With no event feed, even an event that is otherwise open counts as inactive.
    LiveOps::LiveOpsRewardService offline{&f.players, nullptr, &f.rewards, &f.missions};
    EXPECT_EQ(offline.Claim("winter-battle", "req").ErrorCode, "event-inactive");
}

TEST(LiveOpsRewardService, AMissionEventIsClaimableOnceItsMissionsAreDone) {
    Fixture f;
    f.Publish(Missions::GameEventType::BattleCompleted, 2);
    // Going past the target, 5 against 2, still completes the mission.
    f.Publish(Missions::GameEventType::UnitMerged, 5);
    EXPECT_TRUE(f.service.Claim("winter-quests", "req").Success);
    EXPECT_EQ(f.players.Profile().ClaimedEventRewards, std::vector<std::string>{"winter-quests:main"});
}
