/*
 * Checks how finished exhibitions and daily expeditions are booked into a player's journal. The
 * fixture runs a real PlayerService over a JSON repository in a temporary folder. Each test hands
 * the payout functions a route, an outcome and a lane snapshot, then reads the journal back
 * through the profile. Refusals are told apart by error code, and a run that improves nothing
 * comes back as a duplicate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/battle/star_expedition.h"
#include "core/bridges/expedition_payout.h"
#include "core/profile/json_player_repository.h"
#include "core/profile/player_service.h"
#include "core/records/lane_snapshot.h"
#include "platform/base/time.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Core::Bridges {
namespace {

using Pelloran::Testing::TempFolder;
using Profile::JsonPlayerRepository;
using Profile::PlayerProfile;
using Profile::PlayerService;
using Records::MatchOutcome;

// volt is the exhibition's common hero; hunter-x counts only the later fate stars in duels.
Profile::UnitDefinitionList Heroes() {
    Profile::UnitDefinitionList units;
    // The order matters: the exhibition tests take volt as Units()[2] and hunter-x as Units()[6],
    // so an id inserted earlier would shift both.
    for (const char* id : {"flare", "frost", "volt", "void", "stone", "bloom", "hunter-x"}) {
        auto unit = std::make_shared<Units::UnitDefinition>();
        unit->Configure(id, id, 24.0f, 1.0f, Units::UnitRarity::Common, nullptr);
        unit->Constellation().Configure(Units::ConstellationDefinition::StandardNodes(id));
        units.push_back(unit);
    }
    return units;
}

// Members are built in order and destroyed in reverse, so folder must stay above service: its path
// is needed to build the repository, and the service is gone before the folder object is.
struct Fixture {
    TempFolder folder;
    std::unique_ptr<PlayerService> service = std::make_unique<PlayerService>(
        std::make_shared<JsonPlayerRepository>(folder.Path(), "p1", false), Heroes(), "p1");
    PlayerProfile& Profile() { return service->Profile(); }
};

TEST(ExpeditionPayout, ExhibitionsRecordTheBestMedalAndTheStarsSeen) {
    Fixture f;
    auto hero = f.service->Units()[2]; // volt
    auto route = Battle::StarExpedition::Showcase(Platform::Time::FromUnixSeconds(1767225600), hero.get(), true);
    Records::LaneSnapshot lane;
    lane.PlayerId = "p1";
    lane.Lives = 3;
    lane.StartingLives = 3;
    // Taken from the route itself, so the medal and the transaction id expected below follow its
    // scoring instead of a fixed number.
    const int32_t seals = route.Seals(MatchOutcome::Victory, &lane);
    ASSERT_GE(seals, 1);

    EXPECT_EQ(FinishExhibition(*f.service, nullptr, MatchOutcome::Victory, &lane, 0).ErrorCode, "invalid-exhibition");
    // A valid run by another player is refused with the same code as a missing route, and no
    // transaction id is handed out.
    Records::LaneSnapshot stranger = lane;
    stranger.PlayerId = "p2";
    const auto foreign = FinishExhibition(*f.service, &route, MatchOutcome::Victory, &stranger, 0);
    EXPECT_EQ(foreign.ErrorCode, "invalid-exhibition");
    EXPECT_EQ(foreign.Message, "演武紀錄無效");
    EXPECT_TRUE(foreign.TransactionId.empty());
    const auto lost = FinishExhibition(*f.service, &route, MatchOutcome::Defeat, &lane, 0);
    EXPECT_EQ(lost.ErrorCode, "exhibition-unfinished");
    EXPECT_EQ(lost.Message, "演武未通關");

    const auto done = FinishExhibition(*f.service, &route, MatchOutcome::Victory, &lane, 5);
    ASSERT_TRUE(done.Success);
    EXPECT_EQ(done.TransactionId, "exhibition-volt-" + std::to_string(seals) + "-5");
    EXPECT_EQ(f.Profile().Journal.MedalCount("volt"), seals);
    EXPECT_EQ(f.Profile().Journal.SeenStars("volt"), 5);
    // The repeat has the same seals and only 1 star against the 5 already seen. Nothing improves,
    // so the save generation must stand still as well.
    const int64_t saves = f.service->SaveGeneration();
    const auto repeat = FinishExhibition(*f.service, &route, MatchOutcome::Victory, &lane, 1);
    EXPECT_TRUE(repeat.Duplicate);
    EXPECT_EQ(f.service->SaveGeneration(), saves);
}

TEST(ExpeditionPayout, HunterXExhibitionIgnoresTheFirstStar) {
    Fixture f;
    auto hero = f.service->Units()[6]; // hunter-x
    auto route = Battle::StarExpedition::Showcase(Platform::Time::FromUnixSeconds(1767225600), hero.get(), true);
    Records::LaneSnapshot lane;
    lane.PlayerId = "p1";
    lane.Lives = 3;
    lane.StartingLives = 3;
    ASSERT_TRUE(FinishExhibition(*f.service, &route, MatchOutcome::Victory, &lane, 0).Success);
    // The first run already booked the medal with zero stars. Star 1 does not count for hunter-x,
    // so this call has nothing to add, and SeenStars stays 0 rather than 1.
    const auto again = FinishExhibition(*f.service, &route, MatchOutcome::Victory, &lane, 1);
    EXPECT_TRUE(again.Duplicate);
    EXPECT_EQ(f.Profile().Journal.SeenStars("hunter-x"), 0);
}

TEST(ExpeditionPayout, ExpeditionsKeepTheBestSealsOfTheDay) {
    Fixture f;
    auto route = Battle::StarExpedition::Today(Platform::Time::FromUnixSeconds(1767225600));
    Records::LaneSnapshot lane;
    lane.PlayerId = "p1";
    lane.Lives = 3;
    lane.StartingLives = 3;
    const int32_t seals = route.Seals(MatchOutcome::Victory, &lane);
    const auto unfinished = CompleteExpedition(*f.service, &route, MatchOutcome::Defeat, &lane);
    EXPECT_EQ(unfinished.ErrorCode, "expedition-unfinished");
    EXPECT_EQ(unfinished.Message, "挑戰未通關。");
    const auto done = CompleteExpedition(*f.service, &route, MatchOutcome::Victory, &lane);
    ASSERT_TRUE(done.Success);
    // The id joins the date and the seals; the same result on the same day is then a duplicate.
    EXPECT_EQ(done.TransactionId, "expedition-" + route.Date() + "-" + std::to_string(seals));
    EXPECT_EQ(f.Profile().Journal.Best(route.Date()), seals);
    EXPECT_TRUE(CompleteExpedition(*f.service, &route, MatchOutcome::Victory, &lane).Duplicate);
}

} // namespace
} // namespace Pelloran::Core::Bridges
