/*
 * Lets a presentation step run without real boards or a particle layer. A test builds a frame,
 * hands it to the step, and the step asks the probe for lanes, points and heroes, then sends its
 * effects to the recorder, whose list the test reads back. The probe's tables are public and read
 * on every question, so a test can move an enemy or empty a board between two frames. Points are
 * simple formulas of lane, slot, id or progress, which lets expected values be worked out by hand.
 */
#pragma once

// Two stand-in lanes and a recording effects player for the arena's presentation steps. Lane 0 is the
// opponent "rival" at the top, lane 1 the local "hero" below. World points are root-local points moved
// by (0, 2000); the blades' viewport is the world moved by (-7, -9), so every conversion shows.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/records/match_snapshot.h"
#include "core/units/unit_definition.h"
#include "screens/battle/arena/arena_effect_player.h"
#include "screens/battle/arena/arena_lane_probe.h"
#include "screens/battle/arena/pvp_arena_scene.h"

namespace Pelloran::Screens::Battle::Testing {

using Platform::Color;
using Platform::Vector2;

// These names link the frames to the probe: a frame's PlayerId has to equal a lane's player for
// the two to meet.
constexpr const char* Local = "hero";
constexpr const char* Rival = "rival";

// Answers from its tables and fixed formulas. An unknown lane, unit or enemy gives an empty result
// rather than an error, so tests can reach the paths for missing things.
class FakeLaneProbe final : public IArenaLaneProbe {
public:
    // Enemy positions are root-local; the shift to world is added on reading. The board maps a
    // unit's runtime id to its hero and star rank. Setting path to false makes the lane answer no
    // path point.
    struct Lane {
        std::string player;
        std::map<int32_t, Vector2> enemies;
        std::map<int32_t, std::pair<const Core::Units::UnitDefinition*, int32_t>> board;
        bool path = true;
    };
    // One successful firing from a pip, with the arguments as they were passed, except the unnamed
    // flag, which is dropped.
    struct Pip {
        int32_t lane;
        int32_t runtimeId;
        float spawnAt;
        std::optional<Vector2> aim;
        float elapsed;
    };

    // The index is the lane number. Frame() lists the players the other way round, so a frame
    // index must not be used as a lane.
    std::vector<Lane> lanes{{Rival, {}, {}, true}, {Local, {}, {}, true}};
    // Shared pointers keep each hero at a fixed address while the map grows, so raw pointers
    // handed out stay valid. The std::less<> comparator allows lookups by string_view.
    std::map<std::string, std::shared_ptr<Core::Units::UnitDefinition>, std::less<>> units;
    std::vector<Pip> pips;
    std::vector<int32_t> pulses;

    // An enemy at (400, 150) is at (400, 2150) in the world and at (393, 2141) in the blades'
    // viewport, so a point in the wrong space cannot pass for the right one.
    static constexpr Vector2 WorldShift{0.0f, 2000.0f};
    static constexpr Vector2 ViewportShift{-7.0f, -9.0f};

    // Root-local point of the path of a lane at a progress.
    static Vector2 PathPoint(int32_t lane, float progress) { return {progress * 1000.0f, 100.0f + 500.0f * lane}; }
    // Slot 2 of lane 1 gives (20, 800). The range is not checked here but in SlotWorld.
    static Vector2 SlotPoint(int32_t lane, int32_t slot) { return {10.0f * slot, 300.0f + 500.0f * lane}; }

    // Strict lookup: an unknown player gives -1, which the point queries then answer with an empty
    // result.
    int32_t LaneOf(std::string_view playerId) const override {
        for (size_t i = 0; i < lanes.size(); ++i)
            if (lanes[i].player == playerId) return static_cast<int32_t>(i);
        return -1;
    }
    // Forgiving lookup. A player without a lane falls back to the last lane if it is the local
    // one, otherwise to lane 0; -1 remains only when there are no lanes. An unknown "guest" thus
    // gives 0 here but -1 from LaneOf.
    int32_t ResolveLane(std::string_view playerId) const override {
        const int32_t lane = LaneOf(playerId);
        if (lane >= 0 || lanes.empty()) return lane;
        return playerId == Local ? static_cast<int32_t>(lanes.size()) - 1 : 0;
    }
    // The lane is checked before it is used as an index, since -1 cast to size_t would be far out
    // of range. Progress is not clamped: 1.2 gives x = 1200.
    std::optional<Vector2> PathWorld(int32_t lane, float progress) const override {
        if (!Has(lane) || !lanes[size_t(lane)].path) return std::nullopt;
        return PathPoint(lane, progress) + WorldShift;
    }
    // Ten thousand units make the whole path, so 2500 is progress 0.25.
    std::optional<Vector2> PathWorldFixed(int32_t lane, int64_t progressFixed) const override {
        return PathWorld(lane, static_cast<float>(progressFixed) / 10000.0f);
    }
    std::optional<Vector2> EnemyWorld(int32_t lane, int32_t runtimeId) const override {
        if (!Has(lane)) return std::nullopt;
        auto found = lanes[size_t(lane)].enemies.find(runtimeId);
        if (found == lanes[size_t(lane)].enemies.end()) return std::nullopt;
        return found->second + WorldShift;
    }
    // The id doubles as x, so a point shows which unit it came from: unit 3 on lane 1 is at (3,
    // 550), or (3, 2550) in the world.
    std::optional<Vector2> UnitWorld(int32_t lane, int32_t runtimeId) const override {
        if (!Has(lane) || !lanes[size_t(lane)].board.contains(runtimeId)) return std::nullopt;
        return Vector2{float(runtimeId), 50.0f + 500.0f * lane} + WorldShift;
    }
    // Slots 0 to 14 exist; the rest are refused.
    std::optional<Vector2> SlotWorld(int32_t lane, int32_t slot) const override {
        if (!Has(lane) || slot < 0 || slot >= 15) return std::nullopt;
        return SlotPoint(lane, slot) + WorldShift;
    }
    // On false both outputs are left as they were. The centre is in viewport space: slot 2 of lane
    // 1 goes from (20, 800) through (20, 2800) to (13, 2791).
    bool SlotImpactGeometry(int32_t lane, int32_t slot, Vector2& centre, float& size) const override {
        if (!SlotWorld(lane, slot)) return false;
        centre = HunterBladePosition(SlotPoint(lane, slot) + WorldShift);
        size = 40.0f;
        return true;
    }
    // A unit that is not on the board fires nothing and leaves no record, which makes the sync
    // hold the shot back. The muzzle lies ten above UnitWorld's point, so mixing up the two shows
    // in a test.
    std::optional<Vector2> FireFromPip(int32_t lane, int32_t runtimeId, float spawnAt, bool, std::optional<Vector2> aim,
                                       float elapsed) override {
        if (!Has(lane) || !lanes[size_t(lane)].board.contains(runtimeId)) return std::nullopt;
        pips.push_back({lane, runtimeId, spawnAt, aim, elapsed});
        return Vector2{float(runtimeId), 40.0f + 500.0f * lane} + WorldShift;
    }
    const Core::Units::UnitDefinition* BoardUnit(int32_t lane, int32_t runtimeId) const override {
        if (!Has(lane)) return nullptr;
        auto found = lanes[size_t(lane)].board.find(runtimeId);
        return found == lanes[size_t(lane)].board.end() ? nullptr : found->second.first;
    }
    // Rank 1 stands in for a missing lane or unit, so callers need no separate check.
    int32_t BoardStarRank(int32_t lane, int32_t runtimeId) const override {
        if (!Has(lane)) return 1;
        auto found = lanes[size_t(lane)].board.find(runtimeId);
        return found == lanes[size_t(lane)].board.end() ? 1 : found->second.second;
    }
    // No formation in either lane, whatever the arguments.
    Core::Battle::TaijiFormationStatePtr Formation(int32_t, const Core::Records::LaneSnapshot&) override {
        return nullptr;
    }
    void PulseBorrowForce(int32_t lane) override { pulses.push_back(lane); }
    Vector2 WorldToRootLocal(Vector2 world) const override { return world - WorldShift; }
    Vector2 RootLocalToWorld(Vector2 local) const override { return local + WorldShift; }
    Vector2 HunterBladePosition(Vector2 world) const override { return world + ViewportShift; }
    // Ids below 1 mean no target and are refused before the lookup, even if a test stored an enemy
    // under 0. The result is root-local, unlike EnemyWorld's.
    std::optional<Vector2> EnemyVfxPosition(int32_t lane, int32_t runtimeId) const override {
        if (runtimeId < 1) return std::nullopt;
        std::optional<Vector2> world = EnemyWorld(lane, runtimeId);
        if (!world) return std::nullopt;
        return WorldToRootLocal(*world);
    }
    // Prefers the living enemy and falls back to the path. With enemy 9 gone, progress 0.25 on
    // lane 1 gives (250, 600); the result is empty only when the path has no answer either.
    std::optional<Vector2> RangerTarget(int32_t lane, int32_t enemyId, float progress) const override {
        if (std::optional<Vector2> enemy = EnemyVfxPosition(lane, enemyId)) return enemy;
        std::optional<Vector2> world = PathWorld(lane, progress);
        if (!world) return std::nullopt;
        return WorldToRootLocal(*world);
    }
    // Searches the unit table, not the boards, so a hero made by Hero() is found even when its
    // unit has left the board.
    const Core::Units::UnitDefinition* ResolveUnit(std::string_view unitId) const override {
        auto found = units.find(unitId);
        return found == units.end() ? nullptr : found->second.get();
    }

    // A hero known to the arena's unit table, tinted by its impact colour.
    const Core::Units::UnitDefinition* Hero(const std::string& id) {
        // Indexing adds an empty entry for a new id, which is then filled once. Later calls return
        // the same pointer, so tests can compare heroes by address.
        auto& unit = units[id];
        if (!unit) {
            unit = std::make_shared<Core::Units::UnitDefinition>();
            unit->Configure(id, id, 10, 1, Core::Units::UnitRarity::Common, nullptr);
        }
        return unit.get();
    }

private:
    bool Has(int32_t lane) const { return lane >= 0 && lane < static_cast<int32_t>(lanes.size()); }
};

// One flat record for all effects, so a list can hold them in order. Fields an effect does not use
// keep their defaults, and some are borrowed: a volley stores its spawn time in elapsed, a damage
// accent its killed flag in critical.
struct EffectCall {
    std::string name;
    int32_t laneKey = 0;
    int32_t id = 0;
    std::optional<Vector2> point;
    std::optional<Vector2> second;
    float elapsed = 0.0f;
    // Pending marks a call that brought no verdict.
    Core::Records::HitResolutionKind kind = Core::Records::HitResolutionKind::Pending;
    std::optional<Color> color;
    bool critical = false;
    bool own = false;
    bool audible = false;
    int32_t rank = 0;
    std::string text;
    IArenaEffectPlayer::Follow follow;
    const Core::Units::UnitDefinition* unit = nullptr;
    size_t samples = 0;
    float size = 0.0f;
    Core::Profile::DamageNumberDisplayMode mode = Core::Profile::DamageNumberDisplayMode::Floating;
};

// Stores calls in the order they arrive and draws nothing. Arguments left unnamed in the overrides
// are not recorded, so no test can check them here.
class RecordingEffects final : public IArenaEffectPlayer {
public:
    std::vector<EffectCall> calls;
    // Set to false to play the case where there is no layer to draw on.
    bool layer = true;
    // When set, numbers also go to it.
    IArenaEffectPlayer* numbers = nullptr;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const EffectCall& c : calls) names.push_back(c.name);
        return names;
    }
    // The pointers lead into the list itself and stay valid only until it grows or is cleared.
    std::vector<const EffectCall*> Of(const std::string& name) const {
        std::vector<const EffectCall*> found;
        for (const EffectCall& c : calls)
            if (c.name == name) found.push_back(&c);
        return found;
    }

    bool HasLayer() const override { return layer; }
    void ResolveProjectile(int32_t laneKey, int32_t id, Core::Records::HitResolutionKind kind,
                           std::optional<Vector2> impact) override {
        EffectCall& c = Add("ResolveProjectile", laneKey, id);
        c.kind = kind;
        c.point = impact;
    }
    void PlayStarfall(int32_t laneKey, int32_t id, Vector2 impact, Follow follow, float elapsed,
                      std::optional<Color> color, bool critical) override {
        EffectCall& c = Add("PlayStarfall", laneKey, id);
        c.point = impact;
        c.follow = std::move(follow);
        c.elapsed = elapsed;
        c.color = color;
        c.critical = critical;
    }
    void PlayRangerRain(int32_t laneKey, int32_t id, Vector2 impact, Follow follow, float elapsed,
                        std::optional<Color> color, bool critical) override {
        EffectCall& c = Add("PlayRangerRain", laneKey, id);
        c.point = impact;
        c.follow = std::move(follow);
        c.elapsed = elapsed;
        c.color = color;
        c.critical = critical;
    }
    void PlayAimedShot(int32_t laneKey, int32_t id, const UnitDefinition* unit, int32_t rank, Vector2 origin,
                       Vector2 aim, float, bool critical, bool, float elapsed, bool own) override {
        EffectCall& c = Add("PlayAimedShot", laneKey, id);
        c.unit = unit;
        c.rank = rank;
        c.point = origin;
        c.second = aim;
        c.critical = critical;
        c.elapsed = elapsed;
        c.own = own;
    }
    void PlayAimedTaiji(int32_t laneKey, int32_t id, int32_t rank, Vector2 origin, Vector2 aim, float, bool critical,
                        Visuals::TaijiProjectileMode, bool, float elapsed, std::optional<Color> color,
                        bool own) override {
        EffectCall& c = Add("PlayAimedTaiji", laneKey, id);
        c.rank = rank;
        c.point = origin;
        c.second = aim;
        c.critical = critical;
        c.elapsed = elapsed;
        c.color = color;
        c.own = own;
    }
    // Of the whole resolution only its verdict is kept; the target point is the one the sync
    // worked out.
    void ReplayResolvedShot(int32_t laneKey, int32_t id, const UnitDefinition* unit, int32_t rank, Vector2 origin,
                            Vector2 target, const Core::Records::ProjectileResolutionSnapshot& hit,
                            Visuals::TaijiProjectileMode, bool own) override {
        EffectCall& c = Add("ReplayResolvedShot", laneKey, id);
        c.unit = unit;
        c.rank = rank;
        c.point = origin;
        c.second = target;
        c.kind = hit.Kind;
        c.own = own;
    }
    // Has no lane argument, so the lane key is 0, a value neither lane uses, and id holds the
    // source unit rather than a shot.
    void PlayBasicVolley(int32_t sourceRuntimeId, float spawnAt) override {
        EffectCall& c = Add("PlayBasicVolley", 0, sourceRuntimeId);
        c.elapsed = spawnAt;
    }
    void PlayDamageAccent(Vector2 at, Color hue, bool killed) override {
        EffectCall& c = Add("PlayDamageAccent", 0, 0);
        c.point = at;
        c.color = hue;
        c.critical = killed;
    }
    void PlayBorrowForceStrike(Vector2 at) override { Add("PlayBorrowForceStrike", 0, 0).point = at; }
    void PlayRuzezireIgnition(Vector2 at) override { Add("PlayRuzezireIgnition", 0, 0).point = at; }
    void PlayRuzezirePathInferno(std::span<const Vector2> path, std::string_view pathKey, bool audible) override {
        EffectCall& c = Add("PlayRuzezirePathInferno", 0, 0);
        c.samples = path.size();
        // An empty path leaves both points empty, since front() and back() need at least one
        // element. With a single sample the two are equal.
        if (!path.empty()) {
            c.point = path.front();
            c.second = path.back();
        }
        // Copied into a string, because the view may not outlive the call.
        c.text = std::string(pathKey);
        c.audible = audible;
    }
    void PlayConfirmedSword(Follow target, bool critical, std::optional<Color> color,
                            std::optional<Vector2> confirmedPoint, bool audible) override {
        EffectCall& c = Add("PlayConfirmedSword", 0, 0);
        c.follow = std::move(target);
        c.critical = critical;
        c.color = color;
        c.point = confirmedPoint;
        c.audible = audible;
    }
    void PlayMoonfanConstellation(Vector2 at, std::string_view abilityId) override {
        EffectCall& c = Add("PlayMoonfanConstellation", 0, 0);
        c.point = at;
        c.text = std::string(abilityId);
    }
    void PlayEliteShieldBreak(Vector2 at) override { Add("PlayEliteShieldBreak", 0, 0).point = at; }
    // The damage sequence goes into id, narrowed to 32 bits, and the lane's player into text;
    // together they identify one hit. The call is recorded first, then passed on if a second
    // player is set. That player is not owned.
    void ShowDamageNumber(const Core::Records::DamageAppliedEvent& value, Vector2 at,
                          Core::Profile::DamageNumberDisplayMode mode) override {
        EffectCall& c = Add("ShowDamageNumber", 0, static_cast<int32_t>(value.Sequence));
        c.point = at;
        c.mode = mode;
        c.text = value.LanePlayerId;
        if (numbers) numbers->ShowDamageNumber(value, at, mode);
    }
    // Stored inverted, so own means the same here as for the shots.
    void PlayHeavyBlade(bool opponentCast) override { Add("PlayHeavyBlade", 0, 0).own = !opponentCast; }
    void PlayDarkBladeThrow(Vector2 source, Vector2 target, Follow tracked) override {
        EffectCall& c = Add("PlayDarkBladeThrow", 0, 0);
        c.point = source;
        c.second = target;
        c.follow = std::move(tracked);
    }
    void PlayMarkExecution(Vector2 centre, float cellSize) override {
        EffectCall& c = Add("PlayMarkExecution", 0, 0);
        c.point = centre;
        c.size = cellSize;
    }
    void PlaySwiftBladeCut(Vector2 at, int32_t identity, float monsterSize, bool sound) override {
        EffectCall& c = Add("PlaySwiftBladeCut", 0, identity);
        c.point = at;
        c.size = monsterSize;
        c.audible = sound;
    }

private:
    // The reference is good only until the next Add, which may move the list's storage. Callers
    // fill in their fields at once and do not keep it.
    EffectCall& Add(const char* name, int32_t laneKey, int32_t id) {
        calls.emplace_back();
        calls.back().name = name;
        calls.back().laneKey = laneKey;
        calls.back().id = id;
        return calls.back();
    }
};

// A frame of the two lanes at their lane clocks, lanes listed local first (the order must not matter).
inline Core::Records::MatchSnapshot Frame(float localClock = 1.0f, float rivalClock = 1.0f) {
    // The default clocks are equal; tests pass different ones to prove that each lane is timed by
    // its own. The lanes start without shots or resolutions.
    Core::Records::MatchSnapshot frame;
    frame.Lanes.resize(2);
    frame.Lanes[0].PlayerId = Local;
    frame.Lanes[0].CombatElapsedSeconds = localClock;
    frame.Lanes[1].PlayerId = Rival;
    frame.Lanes[1].CombatElapsedSeconds = rivalClock;
    return frame;
}

// Finds the lane by player, so tests do not depend on the listing order. The reference points into
// the frame, so edits change it directly; an unknown name throws instead of returning a wrong
// lane.
inline Core::Records::LaneSnapshot& LaneOf(Core::Records::MatchSnapshot& frame, const char* player) {
    for (auto& lane : frame.Lanes)
        if (lane.PlayerId == player) return lane;
    throw std::logic_error("no lane");
}

// The scene a part sees: the local player only; the stand-in probe answers for the lanes.
struct SyncScene {
    // The scene keeps a pointer to this member, so the object should stay where it was built: a
    // copy's scene would still point at the first object's context.
    PvpDualLaneArenaContext context;
    PvpArenaScene scene;
    SyncScene() {
        scene.Context = &context;
        scene.LocalPlayerId = Local;
    }
};

} // namespace Pelloran::Screens::Battle::Testing
