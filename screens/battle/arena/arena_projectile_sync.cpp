/*
 * Keeps the projectile effects in step with the match snapshots. For each lane, SyncLane compares
 * the shots in the frame with the ids already on screen: Retire ends those that are gone, Replay
 * plays recent hits that Retire did not handle, and Launch starts the new ones. A per-player
 * cursor holds the combat time of the last synced frame, which separates new hits from old. Retire
 * must run before Replay, and the cursor's old value must be read before it moves, because the
 * later steps depend on both.
 */
#include "screens/battle/arena/arena_projectile_sync.h"

#include <algorithm>

#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"
#include "platform/base/hash.h"
#include "screens/battle/arena/arena_effect_player.h"
#include "screens/battle/arena/arena_lane_probe.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "visuals/balls/battle_unit_presentation_policy.h"

namespace Pelloran::Screens::Battle {

namespace HeroIds = Core::Units::HeroIds;
using Core::Battle::TaijiFormationState;
using Core::Records::HitResolutionKind;
using Core::Records::LaneSnapshot;
using Core::Records::MatchSnapshot;
using Core::Records::ProjectileResolutionSnapshot;
using Core::Records::ProjectileSnapshot;
using Core::Units::UnitDefinition;
using Platform::Color;
using Platform::Vector2;

namespace {

// The three id helpers need an ascending list without duplicates; on an unsorted one the binary
// search would miss ids that are there.
bool Contains(const std::vector<int32_t>& sorted, int32_t id) {
    return std::binary_search(sorted.begin(), sorted.end(), id);
}

// False when the id was already there.
bool Insert(std::vector<int32_t>& sorted, int32_t id) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), id);
    if (at != sorted.end() && *at == id) return false;
    sorted.insert(at, id);
    return true;
}

void Erase(std::vector<int32_t>& sorted, int32_t id) {
    auto at = std::lower_bound(sorted.begin(), sorted.end(), id);
    if (at != sorted.end() && *at == id) sorted.erase(at);
}

std::optional<Color> ImpactColorOf(const UnitDefinition* unit) {
    // No colour is passed on as an empty optional, leaving the choice to the effect player.
    if (!unit) return std::nullopt;
    return unit->ImpactColor();
}

// 32-bit FNV-1a: stable for the run and across runs.
uint32_t HashPlayerId(std::string_view playerId) {
    if (playerId.empty()) return 17u;
    return Platform::Hash::Fnv1a32(playerId);
}

} // namespace

ArenaProjectileSync::ArenaProjectileSync(PvpArenaScene& scene, IArenaLaneProbe& lanes, IArenaEffectPlayer& effects)
    : scene_(scene), lanes_(lanes), effects_(effects) {
    // These scratch lists are cleared and refilled for every lane, so room is set aside once; a
    // longer list still grows.
    liveProjectileIds.reserve(ProjectileResolutionSnapshot::MaximumHistoryCount);
    staleProjectileIds.reserve(ProjectileResolutionSnapshot::MaximumHistoryCount);
    retiredShots.reserve(ProjectileResolutionSnapshot::MaximumHistoryCount);
    starfallTargets.reserve(64);
}

// Mixes the player into the shot's runtime id, so that equal runtime ids of two players normally
// get different effect ids. The same pair gives the same id each time, which is how Retire finds
// what Launch started. The unsigned product wraps harmlessly, and the mask clears the sign bit: a
// product of 0x90000003 with runtime id 5 gives 0x90000006, then 0x10000006. Results of 0 and 1
// both become 1, so an id is always positive.
int32_t ArenaProjectileSync::ComposeVisualRuntimeId(std::string_view playerId, int32_t runtimeId) {
    const uint32_t h = HashPlayerId(playerId) * 486187739u;
    const int32_t id = static_cast<int32_t>((static_cast<uint32_t>(runtimeId) ^ h) & 0x7FFFFFFFu);
    return id <= 1 ? 1 : id;
}

// Asks for the enemy's point at each call; once the lane no longer shows the enemy, the answer is
// empty.
ArenaProjectileSync::Follow ArenaProjectileSync::FollowRain(int32_t lane, int32_t enemyId) const {
    const IArenaLaneProbe* probe = &lanes_;
    return [probe, lane, enemyId]() { return probe->EnemyVfxPosition(lane, enemyId); };
}

// Captures the lane and id, not a pointer to the star, because the list is rebuilt every frame and
// its elements move. It reads this object on each call, so the object must outlive the effect. A
// star that has left the frame gives an empty result.
ArenaProjectileSync::Follow ArenaProjectileSync::FollowStarfall(int32_t lane, int32_t id) const {
    return [this, lane, id]() -> std::optional<Vector2> {
        const StarfallTarget* star = FindStar(LaneKey(lane), id);
        if (!star) return std::nullopt;
        return lanes_.RangerTarget(lane, star->TargetEnemyRuntimeId, star->PreviousTargetPathProgress);
    };
}

const ArenaProjectileSync::StarfallTarget* ArenaProjectileSync::FindStar(int32_t laneKey, int32_t id) const {
    for (const StarfallTarget& star : starfallTargets)
        if (star.LaneKey == laneKey && star.Id == id) return &star;
    return nullptr;
}

// Dropping the cursors as well makes the next frame count as a first one for every player: no
// volleys, and no replay of basic shots.
void ArenaProjectileSync::Clear() {
    visibleProjectiles.clear();
    liveProjectileIds.clear();
    staleProjectileIds.clear();
    retiredShots.clear();
    starfallTargets.clear();
    latestProjectileResolutionTime.clear();
}

void ArenaProjectileSync::SyncProjectiles(const MatchSnapshot& matchSnapshot) {
    // Cleared once per frame and not per lane, since the lanes share this list and the follow
    // functions search it by lane key.
    starfallTargets.clear();
    for (const LaneSnapshot& value : matchSnapshot.Lanes) {
        // An unregistered player is skipped rather than given a fallback lane, which would draw
        // the shots on someone else's board.
        const int32_t lane = lanes_.LaneOf(value.PlayerId);
        if (lane < 0) continue;
        SyncLane(value, lane);
    }
}

void ArenaProjectileSync::SyncLane(const LaneSnapshot& value, int32_t lane) {
    auto entry = visibleProjectiles.find(value.PlayerId);
    if (entry == visibleProjectiles.end())
        entry = visibleProjectiles.emplace(value.PlayerId, std::vector<int32_t>{}).first;
    std::vector<int32_t>& visible = entry->second;
    const int32_t laneKey = LaneKey(lane);

    // Every shot in the frame counts as live, but only a starfall with a target enemy gets an
    // entry to follow. If two compose to the same id, the later one overwrites the earlier.
    liveProjectileIds.clear();
    for (const ProjectileSnapshot& shot : value.ProjectileStates) {
        liveProjectileIds.push_back(shot.RuntimeId);
        if (!shot.IsStarfall || shot.TargetEnemyRuntimeId <= 0) continue;
        const int32_t id = ComposeVisualRuntimeId(value.PlayerId, shot.RuntimeId);
        StarfallTarget star{laneKey, id, shot.TargetEnemyRuntimeId, shot.PreviousTargetPathProgress};
        auto known = std::find_if(starfallTargets.begin(), starfallTargets.end(),
                                  [&](const StarfallTarget& s) { return s.LaneKey == laneKey && s.Id == id; });
        if (known != starfallTargets.end())
            *known = star;
        else
            starfallTargets.push_back(star);
    }
    // Sorted here because the frame's order is not relied on and Contains searches by halves.
    std::sort(liveProjectileIds.begin(), liveProjectileIds.end());

    // Collected in a list of its own, so Retire can erase from the visible ids safely. As those
    // are sorted, this list is sorted too, which Replay's lookup needs.
    staleProjectileIds.clear();
    for (int32_t id : visible)
        if (!Contains(liveProjectileIds, id)) staleProjectileIds.push_back(id);
    Retire(value, lane, visible);

    // Held in a local for the whole lane, so the raw pointer given to Replay and Launch stays
    // valid; it may be null.
    const Core::Battle::TaijiFormationStatePtr formation = lanes_.Formation(lane, value);
    // No cursor means the player's first frame since the start or the last Clear. The latest time
    // is then 0, and shots already in flight are drawn without a volley.
    auto cursor = latestProjectileResolutionTime.find(value.PlayerId);
    const bool hasCursor = cursor != latestProjectileResolutionTime.end();
    const float latest = hasCursor ? cursor->second : 0.0f;
    const bool own = value.PlayerId == scene_.LocalPlayerId;
    const bool ownVolley = hasCursor && own;

    Replay(value, lane, hasCursor, latest, own, formation.get());

    // Moves only after Replay has used the old time. The copy in latest is unchanged, so Launch
    // still compares with the previous frame.
    if (hasCursor)
        cursor->second = value.CombatElapsedSeconds;
    else
        latestProjectileResolutionTime.emplace(value.PlayerId, value.CombatElapsedSeconds);

    for (const ProjectileSnapshot& shot : value.ProjectileStates) {
        // An id that is already visible has its effect running. Inserting before the launch also
        // keeps a shot listed twice from starting twice.
        if (!Insert(visible, shot.RuntimeId)) continue;
        Launch(shot, value, lane, ownVolley, latest, own, formation.get(), visible);
    }
}

void ArenaProjectileSync::Retire(const LaneSnapshot& value, int32_t lane, std::vector<int32_t>& visible) {
    // Cleared before the early return, because the entries point into a snapshot that may be gone
    // by the next call.
    retiredShots.clear();
    if (staleProjectileIds.empty()) return;
    for (int32_t id : staleProjectileIds) {
        // Stays null when the history holds no result for the shot, which then ends as
        // TargetInvalid with no impact point.
        const ProjectileResolutionSnapshot* found = nullptr;
        for (const ProjectileResolutionSnapshot& hit : value.RecentProjectileResolutions)
            if (hit.ProjectileRuntimeId == id) {
                found = &hit;
                break;
            }
        retiredShots.emplace_back(id, found);
    }
    const int32_t laneKey = LaneKey(lane);
    for (const auto& [runtimeId, hit] : retiredShots) {
        HitResolutionKind kind = HitResolutionKind::TargetInvalid;
        std::optional<Vector2> impact;
        if (hit) {
            kind = hit->Kind;
            // A starfall lands on the path point, so enemy id 0 is passed; ranger rain tries the
            // enemy first. Other shots leave the impact empty.
            if (hit->IsStarfall)
                impact = lanes_.RangerTarget(lane, 0, hit->TargetPathProgress);
            else if (hit->IsRangerRain)
                impact = lanes_.RangerTarget(lane, hit->TargetEnemyRuntimeId, hit->TargetPathProgress);
        }
        effects_.ResolveProjectile(laneKey, ComposeVisualRuntimeId(value.PlayerId, runtimeId), kind, impact);
        Erase(visible, runtimeId);
    }
}

void ArenaProjectileSync::Replay(const LaneSnapshot& value, int32_t lane, bool hasCursor, float latest, bool own,
                                 const TaijiFormationState* formation) {
    const int32_t laneKey = LaneKey(lane);
    for (const ProjectileResolutionSnapshot& hit : value.RecentProjectileResolutions) {
        // With a cursor at 10.0, a hit at 10.0 was covered by the last frame and is skipped, while
        // one at 10.2 goes on.
        if (hit.ResolvedAt <= latest) continue;
        // Hits too far behind the frame are dropped, so a long gap between frames does not release
        // a burst of old effects.
        if (value.CombatElapsedSeconds - hit.ResolvedAt > ReplayWindowSeconds) continue;
        // Retire has just ended these shots with their own result; replaying them would show the
        // hit twice.
        if (Contains(staleProjectileIds, hit.ProjectileRuntimeId)) continue;
        const int32_t id = ComposeVisualRuntimeId(value.PlayerId, hit.ProjectileRuntimeId);
        const int32_t source = hit.SourceUnitRuntimeId;

        if (!hit.IsStarfall && !hit.IsRangerRain) {
            // Comes before the checks below, so the player's own volley plays even when the shot
            // itself cannot be drawn.
            if (own && hasCursor && hit.SpawnAt >= latest) effects_.PlayBasicVolley(source, hit.SpawnAt);
            // On a first frame, basic hits belong to the past and are not shown; a source below 1
            // has no unit to fire from.
            if (!hasCursor || source < 1) continue;
            const UnitDefinition* unit = lanes_.BoardUnit(lane, source);
            const std::optional<Vector2> aim = lanes_.PathWorld(lane, hit.TargetPathProgress);
            if (!unit || !aim) continue;
            const std::optional<Vector2> origin =
                lanes_.FireFromPip(lane, source, hit.SpawnAt, hit.Critical, aim, 0.0f);
            if (!origin) continue;
            const auto mode = Visuals::BattleUnitPresentationPolicy::ResolveTaijiProjectileMode(
                unit, formation, value.TaijiCloudHandsRemaining);
            effects_.ReplayResolvedShot(laneKey, id, unit, lanes_.BoardStarRank(lane, source),
                                        lanes_.WorldToRootLocal(*origin), lanes_.WorldToRootLocal(*aim), hit, mode,
                                        own);
            continue;
        }

        const bool star = hit.IsStarfall;
        // Ranger rain, and a starfall that is also flagged as rain, replay only when confirmed; a
        // plain starfall replays with any result.
        if (star && hit.IsRangerRain && hit.Kind != HitResolutionKind::Confirmed) continue;
        if (!star && hit.Kind != HitResolutionKind::Confirmed) continue;
        // Id 0 makes the target lookup use the path point at which the starfall landed.
        const int32_t enemy = star ? 0 : hit.TargetEnemyRuntimeId;
        const std::optional<Vector2> impact = lanes_.RangerTarget(lane, enemy, hit.TargetPathProgress);
        if (!impact) continue;
        // The origin is ignored because these effects start from the impact point; the call is
        // made for the unit's firing alone.
        if (hasCursor && source > 0) lanes_.FireFromPip(lane, source, hit.SpawnAt, hit.Critical, std::nullopt, 0.0f);
        const UnitDefinition* unit = lanes_.BoardUnit(lane, source);
        // The source may have left the board, so the hero's own definition stands in to supply the
        // colour.
        if (!unit) unit = lanes_.ResolveUnit(star ? HeroIds::Starfall : HeroIds::Ranger);
        const std::optional<Color> color = ImpactColorOf(unit);
        if (star)
            effects_.PlayStarfall(laneKey, id, *impact, nullptr, StarfallLeadSeconds, color, hit.Critical);
        else
            effects_.PlayRangerRain(laneKey, id, *impact, FollowRain(lane, hit.TargetEnemyRuntimeId), 0.0f, color,
                                    hit.Critical);
        // The shot is over already, so the effect is started and resolved in the same step. A
        // starfall was given the full lead as its elapsed time, which puts it at the moment of
        // impact.
        effects_.ResolveProjectile(laneKey, id, hit.Kind, impact);
    }
}

void ArenaProjectileSync::Launch(const ProjectileSnapshot& shot, const LaneSnapshot& value, int32_t lane,
                                 bool ownVolley, float latest, bool own, const TaijiFormationState* formation,
                                 std::vector<int32_t>& visible) {
    const int32_t laneKey = LaneKey(lane);
    const int32_t id = ComposeVisualRuntimeId(value.PlayerId, shot.RuntimeId);
    const int32_t source = shot.SourceUnitRuntimeId;
    // The definition comes from the shot's unit id first, and the board is asked only when that
    // finds nothing.
    const UnitDefinition* unit = lanes_.ResolveUnit(shot.SourceUnitId);
    if (!unit) unit = lanes_.BoardUnit(lane, source);
    const std::optional<Color> color = ImpactColorOf(unit);

    if (shot.IsStarfall || shot.IsRangerRain) {
        if (source > 0) lanes_.FireFromPip(lane, source, shot.SpawnAt, shot.Critical, std::nullopt, 0.0f);
        const std::optional<Vector2> impact =
            lanes_.RangerTarget(lane, shot.TargetEnemyRuntimeId, shot.PreviousTargetPathProgress);
        // Taking the id out of the visible list lets Insert accept it again, so the launch is
        // retried while the shot stays in the frames.
        if (!impact) {
            Erase(visible, shot.RuntimeId);
            return;
        }
        if (shot.IsStarfall) {
            // Without a target enemy the follow function is empty and the star keeps its first
            // impact point.
            Follow follow = shot.TargetEnemyRuntimeId < 1 ? Follow{} : FollowStarfall(lane, id);
            // The elapsed time is counted back from the impact: half a second before ImpactAt it
            // is the lead minus 0.5, and at ImpactAt it equals the lead.
            effects_.PlayStarfall(laneKey, id, *impact, std::move(follow),
                                  value.CombatElapsedSeconds + StarfallLeadSeconds - shot.ImpactAt, color,
                                  shot.Critical);
        } else {
            effects_.PlayRangerRain(laneKey, id, *impact, FollowRain(lane, shot.TargetEnemyRuntimeId),
                                    value.CombatElapsedSeconds - shot.SpawnAt, color, shot.Critical);
        }
        return;
    }

    // A launch retried on a later frame normally has a spawn time before latest, so its volley is
    // not repeated.
    if (ownVolley && shot.SpawnAt >= latest) effects_.PlayBasicVolley(source, shot.SpawnAt);
    // min before max: a travel time below zero must not turn the clamp around.
    const float elapsed = std::max(0.0f, std::min(value.CombatElapsedSeconds - shot.SpawnAt, shot.TravelSeconds));
    // The aimed path point is preferred; the enemy's present position is used only when the path
    // gives none.
    std::optional<Vector2> aim = lanes_.PathWorld(lane, shot.AimedPathProgress);
    if (!aim) aim = lanes_.EnemyWorld(lane, shot.TargetEnemyRuntimeId);
    std::optional<Vector2> origin;
    // The elapsed time lets a shot first seen in mid-flight start part of the way along. Without a
    // unit or an aim, nothing fires and the origin stays empty.
    if (unit && aim) origin = lanes_.FireFromPip(lane, source, shot.SpawnAt, shot.Critical, aim, elapsed);
    if (!origin) {
        // Tried again on the next frame while the shot is still in flight.
        Erase(visible, shot.RuntimeId);
        return;
    }
    const int32_t rank = lanes_.BoardStarRank(lane, source);
    const auto mode = Visuals::BattleUnitPresentationPolicy::ResolveTaijiProjectileMode(unit, formation,
                                                                                        value.TaijiCloudHandsRemaining);
    // The origin and aim are screen points, while the shared effects are drawn in the arena root's
    // space, so both are converted.
    const Vector2 from = lanes_.WorldToRootLocal(*origin);
    const Vector2 to = lanes_.WorldToRootLocal(*aim);
    // A Taiji shot is drawn from its mode and colour and takes no unit definition; every other
    // shot is drawn from its unit.
    if (mode != Visuals::TaijiProjectileMode::None)
        effects_.PlayAimedTaiji(laneKey, id, rank, from, to, shot.TravelSeconds, shot.Critical, mode, true, elapsed,
                                color, own);
    else
        effects_.PlayAimedShot(laneKey, id, unit, rank, from, to, shot.TravelSeconds, shot.Critical, true, elapsed,
                               own);
}

} // namespace Pelloran::Screens::Battle
