// The presentation steps over a real duel: the arena's own lane views answer the probe, frames come
// from a played versus session, and every hit and shot of either lane is presented once, none from
// before the arena was built.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "pvp_arena_fixture.h"
#include "screens/battle/arena/arena_damage_presenter.h"
#include "screens/battle/arena/arena_hunter_blades.h"
#include "screens/battle/arena/arena_lane_probe.h"
#include "screens/battle/arena/arena_projectile_sync.h"
#include "tests/screens/battle/arena/arena_sync_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace ArenaTesting;

using ArenaDuelTest = ArenaFixture;

TEST_F(ArenaDuelTest, EveryHitAndShotOfARealDuelIsPresentedOnce) {
    StartLocal(11, 12.0f);
    PvpDualLaneArenaController& arena = BuildLocal();
    PvpArenaScene& shared = arena.Scene();
    SceneLaneProbe probe(shared);
    Testing::RecordingEffects effects;
    ArenaProjectileSync projectiles(shared, probe, effects);
    ArenaDamagePresenter damage(shared, probe, effects);
    ASSERT_EQ(probe.LaneOf("rival"), 0);
    ASSERT_EQ(probe.LaneOf("me"), 1);

    projectiles.SyncProjectiles(*shared.Snapshot);
    damage.SyncDamageNumbers(*shared.Snapshot);
    const std::map<std::string, int64_t, std::less<>> primed = damage.latestDamageSequence;
    ASSERT_EQ(primed.size(), 2u);
    EXPECT_GT(primed.at("me"), 0); // twelve seconds of play lie behind the first frame

    std::set<std::pair<std::string, int64_t>> shown;
    std::set<std::pair<int32_t, int32_t>> launched;
    size_t sizeBefore = 0;
    for (int32_t step = 120; step < 220; ++step) {
        ScriptedPlayer(*local, *session, step);
        arena.Advance(0.1f);
        for (int pass = 0; pass < 2; ++pass) { // a frame synced twice adds nothing the second time
            sizeBefore = effects.calls.size();
            projectiles.SyncProjectiles(*shared.Snapshot);
            damage.SyncDamageNumbers(*shared.Snapshot);
            if (pass == 1) {
                ASSERT_EQ(effects.calls.size(), sizeBefore) << effects.calls.back().name;
            }
        }
    }

    for (const Testing::EffectCall& c : effects.calls) {
        if (c.name == "ShowDamageNumber") {
            EXPECT_GT(c.id, primed.at(c.text)) << c.text; // nothing from before the arena
            EXPECT_TRUE(shown.insert({c.text, c.id}).second) << c.text << " " << c.id;
        }
        if (c.name == "PlayAimedShot" || c.name == "PlayAimedTaiji" || c.name == "PlayRangerRain" ||
            c.name == "PlayStarfall") {
            EXPECT_TRUE(c.laneKey == 1 || c.laneKey == 2) << c.laneKey;
            EXPECT_TRUE(launched.insert({c.laneKey, c.id}).second) << c.name << " " << c.id;
        }
    }
    EXPECT_FALSE(shown.empty());
    EXPECT_FALSE(launched.empty()); // the lane views fired their pips for real shots
}

TEST_F(ArenaDuelTest, TheRealBoardsPlaceNoBladeOnASlotTheyDoNotHave) {
    StartLocal(3, 2.0f);
    PvpDualLaneArenaController& arena = BuildLocal();
    PvpArenaScene& shared = arena.Scene();
    SceneLaneProbe probe(shared);
    Testing::RecordingEffects effects;
    ArenaHunterBlades blades(shared, probe, effects);
    blades.Prime({});

    for (const int32_t slot : {-1, 15, 1000})
        for (const int32_t lane : {0, 1}) EXPECT_FALSE(probe.SlotWorld(lane, slot)) << lane << " " << slot;
    EXPECT_TRUE(probe.SlotWorld(0, 0));
    EXPECT_EQ(probe.HunterBladeViewport(), shared.Root->Parent());

    for (const int32_t slot : {15, 1000}) {
        Core::Records::MatchEvent late;
        late.EventId = HunterBladeEventPresenter::ImpactEventId;
        late.Value = 1;
        late.TargetPlayerId = "rival";
        late.TargetSlot = slot;
        late.Tick = slot;
        blades.Present({late});
    }
    EXPECT_TRUE(effects.calls.empty());
}

} // namespace
} // namespace Pelloran::Screens::Battle
