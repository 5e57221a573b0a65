/*
 * Answers position, unit and firing questions about a lane by turning its index into a lane view
 * and asking that view or the scene. View and IndexOf are the two directions of that mapping, and
 * the other methods build on them. A bad index or a failed lookup becomes an empty optional, null,
 * false or a default instead of an error, so callers can pass on a lane of -1 unchecked.
 */
#include "screens/battle/arena/arena_lane_probe.h"

#include "platform/canvas/node.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/lanes/battle_lane_view.h"

namespace Pelloran::Screens::Battle {

using Platform::Vector2;

// Both ends of the range are checked before the cast to size_t, since -1 would otherwise become a
// huge index.
BattleLaneView* SceneLaneProbe::View(int32_t lane) const {
    if (lane < 0 || lane >= static_cast<int32_t>(scene_.LaneViews.size())) return nullptr;
    return scene_.LaneViews[static_cast<size_t>(lane)];
}

// Compares addresses, so the result is the view's position in LaneViews; a null view or one that
// is not in the list gives -1.
int32_t SceneLaneProbe::IndexOf(const BattleLaneView* view) const {
    if (!view) return -1;
    for (size_t i = 0; i < scene_.LaneViews.size(); ++i)
        if (scene_.LaneViews[i] == view) return static_cast<int32_t>(i);
    return -1;
}

// Goes through the player map only, with no fallback: an unknown player gives -1. A registered
// view that is not in LaneViews gives -1 too.
int32_t SceneLaneProbe::LaneOf(std::string_view playerId) const {
    auto found = scene_.LaneByPlayer.find(playerId);
    return found == scene_.LaneByPlayer.end() ? -1 : IndexOf(found->second);
}

// The scene picks the view, fallback included; a null answer turns into -1 in IndexOf.
int32_t SceneLaneProbe::ResolveLane(std::string_view playerId) const {
    return IndexOf(scene_.ResolveLaneView(playerId));
}

std::optional<Vector2> SceneLaneProbe::PathWorld(int32_t lane, float progress) const {
    Vector2 world;
    const BattleLaneView* view = View(lane);
    if (!view || !view->TryEvaluatePathWorldPosition(progress, world)) return std::nullopt;
    return world;
}

std::optional<Vector2> SceneLaneProbe::PathWorldFixed(int32_t lane, int64_t progressFixed) const {
    Vector2 world;
    const BattleLaneView* view = View(lane);
    if (!view || !view->TryEvaluatePathWorldPositionFixed(progressFixed, world)) return std::nullopt;
    return world;
}

// Enemies and board units are looked up by separate view calls, so an enemy's runtime id belongs
// here and a unit's in UnitWorld.
std::optional<Vector2> SceneLaneProbe::EnemyWorld(int32_t lane, int32_t runtimeId) const {
    Vector2 world;
    const BattleLaneView* view = View(lane);
    if (!view || !view->TryGetEnemyWorldPosition(runtimeId, world)) return std::nullopt;
    return world;
}

std::optional<Vector2> SceneLaneProbe::UnitWorld(int32_t lane, int32_t runtimeId) const {
    Vector2 world;
    const BattleLaneView* view = View(lane);
    if (!view || !view->TryGetUnitWorldPosition(runtimeId, world)) return std::nullopt;
    return world;
}

std::optional<Vector2> SceneLaneProbe::SlotWorld(int32_t lane, int32_t slot) const {
    Vector2 world;
    const BattleLaneView* view = View(lane);
    if (!view || !view->TryGetSlotWorldPosition(slot, world)) return std::nullopt;
    return world;
}

// Passes the same viewport that HunterBladePosition converts into, so impacts and throws share one
// space. When it returns false, centre and size are not to be used.
bool SceneLaneProbe::SlotImpactGeometry(int32_t lane, int32_t slot, Vector2& centre, float& size) const {
    const BattleLaneView* view = View(lane);
    return view && view->TryGetSlotImpactGeometry(slot, HunterBladeViewport(), centre, size);
}

// Not const, because firing acts on the view; the origin is returned only when the view reports
// that it fired.
std::optional<Vector2> SceneLaneProbe::FireFromPip(int32_t lane, int32_t runtimeId, float spawnAt, bool critical,
                                                   std::optional<Vector2> aim, float elapsed) {
    Vector2 origin;
    BattleLaneView* view = View(lane);
    if (!view || !view->TryFireFromPip(runtimeId, spawnAt, origin, critical, aim, elapsed)) return std::nullopt;
    return origin;
}

const Core::Units::UnitDefinition* SceneLaneProbe::BoardUnit(int32_t lane, int32_t runtimeId) const {
    const BattleLaneView* view = View(lane);
    return view ? view->ResolveBoardUnitDefinition(runtimeId) : nullptr;
}

// Without a view the rank is 1, so callers get a usable rank rather than zero.
int32_t SceneLaneProbe::BoardStarRank(int32_t lane, int32_t runtimeId) const {
    const BattleLaneView* view = View(lane);
    return view ? view->ResolveBoardUnitStarRank(runtimeId) : 1;
}

Core::Battle::TaijiFormationStatePtr SceneLaneProbe::Formation(int32_t lane, const Core::Records::LaneSnapshot& value) {
    BattleLaneView* view = View(lane);
    return view ? view->Formation(&value) : nullptr;
}

void SceneLaneProbe::PulseBorrowForce(int32_t lane) {
    if (BattleLaneView* view = View(lane)) view->PulseBorrowForce();
}

Vector2 SceneLaneProbe::WorldToRootLocal(Vector2 world) const { return scene_.WorldToRootLocal(world); }

// Before the root exists the point comes back unchanged.
Vector2 SceneLaneProbe::RootLocalToWorld(Vector2 local) const {
    return scene_.Root ? scene_.Root->Transform().TransformPoint(local) : local;
}

Platform::Canvas::Node* SceneLaneProbe::HunterBladeViewport() const {
    if (!scene_.Root) return nullptr;
    // The parent's space is preferred; a root without a parent serves as its own viewport.
    return scene_.Root->Parent() ? scene_.Root->Parent() : scene_.Root;
}

Vector2 SceneLaneProbe::HunterBladePosition(Vector2 world) const {
    Platform::Canvas::Node* viewport = HunterBladeViewport();
    Vector2 local = world;
    // A transform that cannot be inverted falls back to the world point; assigning it again
    // discards whatever the failed call left in local.
    if (viewport && !viewport->Transform().InverseTransformPoint(world, local)) local = world;
    return local;
}

std::optional<Vector2> SceneLaneProbe::EnemyVfxPosition(int32_t lane, int32_t runtimeId) const {
    // A bad lane reaches the scene as a null view here and in RangerTarget; the scene settles the
    // result.
    return scene_.ResolveLaneEnemyVfxPosition(View(lane), runtimeId);
}

std::optional<Vector2> SceneLaneProbe::RangerTarget(int32_t lane, int32_t enemyId, float progress) const {
    return scene_.RangerTarget(View(lane), enemyId, progress);
}

const Core::Units::UnitDefinition* SceneLaneProbe::ResolveUnit(std::string_view unitId) const {
    return scene_.ResolveUnit(unitId);
}

} // namespace Pelloran::Screens::Battle
