// The arena's projectile sync: every shot shows once across repeated frames, first sight replays no
// basic shot, left shots end with their verdict, shots between frames are replayed, and the two lanes'
// overlapping runtime ids never meet on the shared layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/arena/arena_projectile_sync.h"
#include "tests/screens/battle/arena/arena_sync_fixture.h"
#include "visuals/effects/combat_particle_system.h"
#include "visuals/effects/combat_visual_random.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Testing;
using Core::Records::HitResolutionKind;
using Core::Records::MatchSnapshot;
using Core::Records::ProjectileResolutionSnapshot;
using Core::Records::ProjectileSnapshot;

// A basic shot in flight, matching the fixture's enemy 9 and, when source is 3, its board unit.
// The two progress values differ on purpose: an aimed shot must point at 0.5, while a star without
// a target falls at 0.4, so the expected point tells which field the sync read.
ProjectileSnapshot Shot(int32_t id, int32_t source, float spawnAt) {
    ProjectileSnapshot shot;
    shot.RuntimeId = id;
    shot.SourceUnitRuntimeId = source;
    shot.SourceUnitId = "archer";
    shot.TargetEnemyRuntimeId = 9;
    shot.SpawnAt = spawnAt;
    shot.TravelSeconds = 0.3f;
    shot.AimedPathProgress = 0.5f;
    shot.PreviousTargetPathProgress = 0.4f;
    return shot;
}

// Starts as a basic shot and differs by its flag and its chosen enemy. Source 0 matches no board
// unit, which an arrow must tolerate because it is never fired from a pip.
ProjectileSnapshot Arrow(int32_t id, int32_t source, float spawnAt, int32_t enemy) {
    ProjectileSnapshot shot = Shot(id, source, spawnAt);
    shot.IsRangerRain = true;
    shot.TargetEnemyRuntimeId = enemy;
    return shot;
}

// Spawns half a second before its impact and has no source unit. With impactAt 3.0 it spawns at
// 2.5, yet the tests count its elapsed time from 0.42 s before the impact, not from SpawnAt.
ProjectileSnapshot Star(int32_t id, float impactAt, int32_t enemy) {
    ProjectileSnapshot shot = Shot(id, 0, impactAt - 0.5f);
    shot.IsStarfall = true;
    shot.ImpactAt = impactAt;
    shot.TargetEnemyRuntimeId = enemy;
    return shot;
}

// A finished shot; with both flags false it is a basic one. It spawns 0.05 s before it resolves,
// so Hit(11, 2.15f, ...) spawned at 2.10. Progress 0.25 occurs in none of the flying shots, so an
// expected x of 250 proves the point came from the resolution.
ProjectileResolutionSnapshot Hit(int32_t id, float resolvedAt, HitResolutionKind kind, bool arrow = false,
                                 bool star = false) {
    ProjectileResolutionSnapshot hit;
    hit.ProjectileRuntimeId = id;
    hit.SourceUnitRuntimeId = 3;
    hit.TargetEnemyRuntimeId = 9;
    hit.SpawnAt = resolvedAt - 0.05f;
    hit.ResolvedAt = resolvedAt;
    hit.TargetPathProgress = 0.25f;
    hit.Kind = kind;
    hit.IsRangerRain = arrow;
    hit.IsStarfall = star;
    return hit;
}

class ProjectileSyncTest : public ::testing::Test {
protected:
    // Both lanes get the same unit 3 and enemy 9, so equal runtime ids exist on each side and only
    // the lane key and the composed id can tell the calls apart.
    ProjectileSyncTest() {
        archer = lanes.Hero("archer");
        for (auto& lane : lanes.lanes) {
            lane.board[3] = {archer, 2};
            lane.enemies[9] = {400.0f, 150.0f};
        }
    }
    int32_t Id(const char* player, int32_t runtimeId) const {
        return ArenaProjectileSync::ComposeVisualRuntimeId(player, runtimeId);
    }
    // Empties the record first, so the calls afterwards belong to this frame alone. Pointers and
    // references to earlier calls die here; a test that needs an old call must copy it.
    void Sync(const MatchSnapshot& frame) {
        effects.calls.clear();
        sync.SyncProjectiles(frame);
    }

    // The sync is built from the three members above it, and members are initialised in
    // declaration order, so it has to stay below them.
    SyncScene world;
    FakeLaneProbe lanes;
    RecordingEffects effects;
    ArenaProjectileSync sync{world.scene, lanes, effects};
    const Core::Units::UnitDefinition* archer = nullptr;
    static constexpr int32_t LocalKey = 2; // the local lane is lane 1
    static constexpr int32_t RivalKey = 1;
};

// The first frame of a lane has no earlier one to compare with. Flying shots are launched partway
// through their flight, recent arrows are still shown, and basic shots already resolved stay
// silent, as does the volley sound.
TEST_F(ProjectileSyncTest, FirstSightLaunchesWhatFliesAndRecentArrowsButNoBasicShotOrVolley) {
    MatchSnapshot frame = Frame(2.0f);
    auto& lane = LaneOf(frame, Local);
    lane.ProjectileStates = {Shot(5, 3, 1.9f), Arrow(6, 3, 1.8f, 9)};
    // At clock 2.0 the basic hit 7 is 0.2 s old and still not replayed, while arrow 8 is 0.3 s old
    // and shown. Arrow 10 is past the age limit, which these cases place between 0.3 and 0.7 s.
    lane.RecentProjectileResolutions = {Hit(7, 1.8f, HitResolutionKind::Confirmed),
                                        Hit(8, 1.7f, HitResolutionKind::Confirmed, true),
                                        Hit(10, 1.3f, HitResolutionKind::Confirmed, true)}; // 0.7 s old

    Sync(frame);
    ASSERT_EQ(effects.Names(),
              (std::vector<std::string>{"PlayRangerRain", "ResolveProjectile", "PlayAimedShot", "PlayRangerRain"}));
    const auto& c = effects.calls;
    // The recent arrow is launched and ended under the same id before any flying shot starts, so
    // the order of the first two calls matters.
    EXPECT_EQ(c[0].id, Id(Local, 8));
    EXPECT_EQ(c[0].laneKey, LocalKey);
    EXPECT_EQ(c[0].point, (Vector2{400, 150}));
    EXPECT_EQ(c[1].kind, HitResolutionKind::Confirmed);
    EXPECT_EQ(c[1].id, Id(Local, 8));

    EXPECT_EQ(c[2].id, Id(Local, 5));
    EXPECT_EQ(c[2].unit, archer);
    EXPECT_EQ(c[2].rank, 2);
    EXPECT_EQ(c[2].point, (Vector2{3, 540}));                  // the pip, root-local
    EXPECT_EQ(c[2].second, FakeLaneProbe::PathPoint(1, 0.5f)); // aimed at the path point
    // Elapsed time is the lane's own clock minus the spawn time: 2.0 - 1.9 = 0.1. The rival's
    // clock stands at 1.0 and would give a negative time here.
    EXPECT_NEAR(c[2].elapsed, 0.1f, 1e-5f);
    EXPECT_TRUE(c[2].own);

    EXPECT_EQ(c[3].id, Id(Local, 6));
    EXPECT_NEAR(c[3].elapsed, 0.2f, 1e-5f);
    ASSERT_TRUE(c[3].follow);
    // Moved after the call was recorded: a position captured at launch would still read (400,
    // 150).
    lanes.lanes[1].enemies[9] = {420.0f, 160.0f};
    EXPECT_EQ(c[3].follow(), (Vector2{420, 160})); // follows the enemy on every call

    // The same shots and resolutions stay in the frame and only the clocks move, so silence proves
    // that shown ids are remembered.
    frame.Lanes[0].CombatElapsedSeconds = 2.1f;
    frame.Lanes[1].CombatElapsedSeconds = 1.1f;
    Sync(frame);
    EXPECT_TRUE(effects.calls.empty()) << effects.calls.front().name;
}

// Covers what can happen to a shot between two frames: it leaves with a verdict, leaves without
// one, or both starts and resolves unseen. Both lanes get identical data, so the differences left
// are the lane, the composed id and the own flag.
TEST_F(ProjectileSyncTest, LeftShotsEndWithTheirVerdictAndShotsBetweenFramesReplayOnce) {
    MatchSnapshot frame = Frame(2.0f, 2.0f);
    for (auto& lane : frame.Lanes) lane.ProjectileStates = {Shot(5, 3, 1.9f), Arrow(6, 3, 1.8f, 9)};
    Sync(frame);
    ASSERT_EQ(effects.Of("PlayAimedShot").size(), 2u);

    MatchSnapshot next = Frame(2.2f, 2.2f);
    for (auto& lane : next.Lanes)
        lane.RecentProjectileResolutions = {
            Hit(5, 2.15f, HitResolutionKind::Confirmed),     // left: retired, not replayed
            Hit(11, 2.15f, HitResolutionKind::Confirmed),    // fired and resolved in between
            Hit(12, 2.15f, HitResolutionKind::Missed, true), // a missed arrow shows nothing
            Hit(13, 2.15f, HitResolutionKind::Confirmed, false, true),
            Hit(14, 1.9f, HitResolutionKind::Confirmed)}; // before the cursor
    // Index 1 is shot 11. Spawned at 2.12 and resolved at 2.15, its whole flight lies between the
    // clocks 2.0 and 2.2, so no frame ever listed it as flying.
    for (auto& lane : next.Lanes) lane.RecentProjectileResolutions[1].SpawnAt = 2.12f;
    Sync(next);

    for (const char* player : {Local, Rival}) {
        SCOPED_TRACE(player);
        const bool own = std::string(player) == Local;
        const int32_t key = own ? LocalKey : RivalKey;
        std::vector<const EffectCall*> mine;
        // The recorder files a volley under lane key 0, so it has to be picked by name. It is
        // counted for the local player, the one side expected to sound it.
        for (const EffectCall& c : effects.calls)
            if (c.laneKey == key || (c.name == "PlayBasicVolley" && own)) mine.push_back(&c);
        std::vector<std::string> names;
        for (const EffectCall* c : mine) names.push_back(c->name);
        // Endings of shots 5 and 6 come before anything new is launched. Missed arrow 12 and the
        // old hit 14 add no call for either player.
        std::vector<std::string> expected{"ResolveProjectile", "ResolveProjectile"};
        if (own) expected.push_back("PlayBasicVolley");
        for (const char* n : {"ReplayResolvedShot", "PlayStarfall", "ResolveProjectile"}) expected.push_back(n);
        ASSERT_EQ(names, expected);

        EXPECT_EQ(mine[0]->id, Id(player, 5));
        EXPECT_EQ(mine[0]->kind, HitResolutionKind::Confirmed);
        EXPECT_FALSE(mine[0]->point); // a basic shot has no impact point
        EXPECT_EQ(mine[1]->id, Id(player, 6));
        // Arrow 6 is neither flying nor among the resolutions, so it must still be ended, or it
        // would stay on the layer with no verdict.
        EXPECT_EQ(mine[1]->kind, HitResolutionKind::TargetInvalid); // its resolution is gone
        EXPECT_FALSE(mine[1]->point);

        // The volley stands before the replay in the local list, which shifts the later calls by
        // one.
        const size_t replay = own ? 3 : 2;
        EXPECT_EQ(mine[replay]->id, Id(player, 11));
        EXPECT_EQ(mine[replay]->own, own);
        // The replay flies to the resolved progress: (250, 600) on lane 1 and (250, 100) on lane
        // 0.
        EXPECT_EQ(mine[replay]->second, FakeLaneProbe::PathPoint(own ? 1 : 0, 0.25f));
        EXPECT_EQ(mine[replay + 1]->id, Id(player, 13));
        EXPECT_EQ(mine[replay + 1]->point, FakeLaneProbe::PathPoint(own ? 1 : 0, 0.25f)); // a star: the path point
        // The full 0.42 s is already spent, so the star appears at the moment of its impact and is
        // then ended by the call after it.
        EXPECT_NEAR(mine[replay + 1]->elapsed, 0.42f, 1e-6f);
        EXPECT_FALSE(mine[replay + 1]->follow);
        EXPECT_EQ(mine[replay + 2]->id, Id(player, 13));
    }

    // The resolutions are still listed, but the cursor now stands at 2.2, past their 2.15.
    for (auto& lane : next.Lanes) lane.CombatElapsedSeconds = 2.3f;
    Sync(next);
    EXPECT_TRUE(effects.calls.empty()) << effects.calls.front().name;
}

// A basic shot needs a hero and a pip on the board; until both exist it must not be marked as
// shown, or it would never appear. An arrow needs neither.
TEST_F(ProjectileSyncTest, AShotWhoseSourceLeftTheBoardWaitsAndAnArrowWhoseEnemyLeftLandsOnThePath) {
    lanes.lanes[1].board.clear();
    MatchSnapshot frame = Frame(1.0f);
    auto& lane = LaneOf(frame, Local);
    lane.ProjectileStates = {Shot(5, 3, 0.95f), Arrow(6, 0, 0.9f, 9)};
    // With the id left in, the hero could be found in the unit table without the board.
    lane.ProjectileStates[0].SourceUnitId.clear(); // only the board could name the hero
    Sync(frame);
    EXPECT_EQ(effects.Names(), (std::vector<std::string>{"PlayRangerRain"}));

    lanes.lanes[1].board[3] = {archer, 4};
    lanes.lanes[1].enemies.clear();
    lane.CombatElapsedSeconds = 1.1f;
    // Removes the arrow, the last entry; the waiting shot 5 keeps flying.
    lane.ProjectileStates.pop_back();
    lane.RecentProjectileResolutions = {Hit(6, 1.05f, HitResolutionKind::Confirmed, true)};
    Sync(frame);
    ASSERT_EQ(effects.Names(), (std::vector<std::string>{"ResolveProjectile", "PlayAimedShot"}));
    EXPECT_EQ(effects.calls[0].point, FakeLaneProbe::PathPoint(1, 0.25f));
    EXPECT_EQ(effects.calls[1].rank, 4);
    // Counted from the spawn, not from the first chance to draw it: 1.1 - 0.95 = 0.15.
    EXPECT_NEAR(effects.calls[1].elapsed, 0.15f, 1e-5f);
    // Volleys sound only for shots spawned after the cursor: this one spawned before the lane was seen.
    EXPECT_TRUE(effects.Of("PlayBasicVolley").empty());
}

// The follow function handed out at launch must look up the star's current target by id, because
// the target can change in flight without a second launch call.
TEST_F(ProjectileSyncTest, AFallingStarFollowsTheNewestFrameUntilItLeaves) {
    lanes.lanes[0].enemies[4] = {250.0f, 120.0f};
    MatchSnapshot frame = Frame(1.0f, 2.8f);
    auto& lane = LaneOf(frame, Rival);
    lane.ProjectileStates = {Star(20, 3.0f, 9), Star(21, 3.0f, 0)};
    Sync(frame);
    ASSERT_EQ(effects.Names(), (std::vector<std::string>{"PlayStarfall", "PlayStarfall"}));
    // A copy, because the next Sync clears the record while the follow function is still needed.
    const EffectCall followed = effects.calls[0];
    EXPECT_EQ(followed.laneKey, RivalKey);
    // The show starts at 3.0 - 0.42 = 2.58, and 2.8 - 2.58 = 0.22.
    EXPECT_NEAR(followed.elapsed, 0.22f, 1e-5f); // shown from 0.42 s before its impact
    EXPECT_EQ(followed.point, (Vector2{400, 150}));
    ASSERT_TRUE(followed.follow);
    EXPECT_FALSE(effects.calls[1].follow); // no target, nothing to follow
    EXPECT_EQ(effects.calls[1].point, FakeLaneProbe::PathPoint(0, 0.4f));

    // Retargeted from enemy 9 to enemy 4, which stands at (250, 120) in the rival lane.
    lane.ProjectileStates[0].TargetEnemyRuntimeId = 4;
    lane.CombatElapsedSeconds = 2.9f;
    Sync(frame);
    EXPECT_TRUE(effects.calls.empty());
    EXPECT_EQ(followed.follow(), (Vector2{250, 120}));

    lane.ProjectileStates.clear();
    lane.CombatElapsedSeconds = 3.0f;
    Sync(frame);
    // Once the star has left the frame there is no target to name, so the old function answers
    // empty instead of a stale point.
    EXPECT_EQ(followed.follow(), std::nullopt);
}

// A composed id is the player's hash xor the runtime id, raised to 1 when the result is lower. Xor
// with the hash itself therefore gives 0, then 1, and hash ^ 40 gives back 40.
TEST_F(ProjectileSyncTest, ComposedIdsAreNeverBelowOneAndABlankPlayerHashesAsSeventeen) {
    const int32_t zero = Id(Local, 0); // the hash itself
    struct Case {
        const char* player;
        int32_t runtimeId;
        int32_t expected;
    };
    // Worked out: 17 * 486187739 = 8265191563, which wraps to 3970224267 in 32 bits; dropping the
    // top bit leaves 1822740619. Unsigned factors keep the wrap well defined.
    const int32_t blank = static_cast<int32_t>((17u * 486187739u) & 0x7FFFFFFFu);
    for (const Case& c : {Case{Local, zero, 1}, Case{Local, zero ^ 1, 1}, Case{"", 0, blank}, Case{"", 6, blank ^ 6},
                          Case{Local, zero ^ 40, 40}}) {
        EXPECT_EQ(Id(c.player, c.runtimeId), c.expected) << c.player << " " << c.runtimeId;
    }
    EXPECT_NE(Id(Local, 5), Id(Rival, 5));
}

// On the real layer: two lanes whose composed ids collide still fly and end apart.
class ProjectileLayerTest : public ProjectileSyncTest {
protected:
    ProjectileLayerTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        // Members are already built here, in the order engine, scene, root, since each needs the
        // one before. The fixed seed below keeps random draws repeatable.
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        Visuals::CombatVisualRandom::Seed(5);
        world.scene.Particles = &Visuals::CombatParticleSystem::GetOrCreate(root);
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Platform::Canvas::Node& root;
    LayerArenaEffectPlayer layer{world.scene, [this] { return &root; }};
    // Works on the particle layer, while the inherited sync still writes to the recorder; a test
    // here must drive this one.
    ArenaProjectileSync real{world.scene, lanes, layer};
};

TEST_F(ProjectileLayerTest, CollidingComposedIdsOfTwoLanesNeverEndEachOther) {
    // Xor undoes itself: hashing this id for the rival cancels the rival's hash and leaves the
    // local composed id. With small numbers, a rival hash 12 and a local id 9 give 12 ^ 9 = 5, and
    // 12 ^ 5 = 9.
    const int32_t rivalRuntime = Id(Local, 5) ^ Id(Rival, 0);
    const int32_t id = Id(Local, 5);
    ASSERT_EQ(Id(Rival, rivalRuntime), id);

    struct Case {
        const char* name;
        bool arrow;
    };
    for (const Case& c : {Case{"basic shots", false}, Case{"ranger arrows", true}}) {
        SCOPED_TRACE(c.name);
        // The second case reuses the ids and sets the clocks back from 2.1 to 2.0, so what was
        // remembered of the first case must go.
        real.Clear();
        MatchSnapshot frame = Frame(2.0f, 2.0f);
        LaneOf(frame, Local).ProjectileStates = {c.arrow ? Arrow(5, 3, 1.9f, 9) : Shot(5, 3, 1.9f)};
        LaneOf(frame, Rival).ProjectileStates = {c.arrow ? Arrow(rivalRuntime, 3, 1.9f, 9)
                                                         : Shot(rivalRuntime, 3, 1.9f)};
        real.SyncProjectiles(frame);
        const auto& layerSystem = *world.scene.Particles;
        EXPECT_TRUE(layerSystem.IsPlaying(ArenaProjectileSync::LaneKey(1), id));
        EXPECT_TRUE(layerSystem.IsPlaying(ArenaProjectileSync::LaneKey(0), id));

        // Ending the rival's shot must leave the local one playing, though both carry the same id;
        // the lane key is all that separates them.
        LaneOf(frame, Rival).ProjectileStates.clear();
        for (auto& lane : frame.Lanes) lane.CombatElapsedSeconds = 2.1f;
        real.SyncProjectiles(frame);
        EXPECT_FALSE(layerSystem.IsPlaying(ArenaProjectileSync::LaneKey(0), id));
        EXPECT_TRUE(layerSystem.IsPlaying(ArenaProjectileSync::LaneKey(1), id));

        // The clocks stay at 2.1, so the shot ends because it is gone from the frame, not because
        // time passed.
        LaneOf(frame, Local).ProjectileStates.clear();
        real.SyncProjectiles(frame);
        EXPECT_FALSE(layerSystem.IsPlaying(ArenaProjectileSync::LaneKey(1), id));
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
