/*
 * Turns the hunter's blade events of a match into effects on the boards. Present hands each
 * frame's events to the presenter that Prime builds, and the presenter calls back into the throw
 * and impact methods. These use the lane probe to turn player ids and slots into viewport points
 * for the effect player, and drop an event they cannot place.
 */
#include "screens/battle/arena/arena_hunter_blades.h"

#include "screens/battle/arena/arena_effect_player.h"
#include "screens/battle/arena/arena_lane_probe.h"
#include "screens/battle/arena/pvp_arena_scene.h"

namespace Pelloran::Screens::Battle {

using Core::Records::LaneSnapshot;
using Core::Records::MatchEvent;
using Platform::Vector2;

ArenaHunterBlades::ArenaHunterBlades(PvpArenaScene& scene, IArenaLaneProbe& lanes, IArenaEffectPlayer& effects)
    : scene_(scene), lanes_(lanes), effects_(effects) {}

void ArenaHunterBlades::Prime(const std::vector<MatchEvent>& events) {
    IArenaEffectPlayer* effects = &effects_;
    // A second call replaces the presenter and whatever it remembered. Two callbacks hold this
    // object's address, so it must stay in place while the presenter lives.
    hunterBladeEvents = std::make_unique<HunterBladeEventPresenter>(
        scene_.LocalPlayerId, [effects](bool opponentCast) { effects->PlayHeavyBlade(opponentCast); },
        [this](const MatchEvent& value) { PlayHunterBladeThrow(value); },
        [this](const MatchEvent& value) { PlayHunterBladeImpact(value); });
    hunterBladeEvents->Prime(events);
}

void ArenaHunterBlades::Present(const std::vector<MatchEvent>& events) {
    if (!hunterBladeEvents) Prime(events);
    hunterBladeEvents->Present(events);
}

void ArenaHunterBlades::PlayHunterBladeThrow(const MatchEvent& value) {
    // A slot from a late or bad frame is never looked up.
    if (value.SourceSlot < 0 || value.TargetSlot < 0) return;
    const LaneSnapshot* target = PvpArenaScene::ReadLane(scene_.Snapshot, value.TargetPlayerId);
    if (!target) return;
    bool marked = false;
    // The mark is matched by the unit's runtime id, not by slot, so a throw at a unit that no
    // longer carries one draws nothing.
    for (const auto& mark : target->DarkBlades)
        if (mark.TargetRuntimeId == value.TargetRuntimeId) marked = true;
    if (!marked) return;
    const int32_t throwerLane = lanes_.ResolveLane(value.PlayerId);
    const int32_t targetLane = lanes_.ResolveLane(value.TargetPlayerId);
    if (throwerLane < 0 || targetLane < 0) return;
    const std::optional<Vector2> from = lanes_.SlotWorld(throwerLane, value.SourceSlot);
    const std::optional<Vector2> to = lanes_.SlotWorld(targetLane, value.TargetSlot);
    if (!from || !to) return;
    const IArenaLaneProbe* probe = &lanes_;
    const int32_t unit = value.TargetRuntimeId;
    // Both ends start from the event's slots, but the follow function looks the unit up by id at
    // each call, so the blade can track a unit that changes place. It captures the probe rather
    // than this object.
    effects_.PlayDarkBladeThrow(lanes_.HunterBladePosition(*from), lanes_.HunterBladePosition(*to),
                                [probe, targetLane, unit]() -> std::optional<Vector2> {
                                    std::optional<Vector2> world = probe->UnitWorld(targetLane, unit);
                                    if (!world) return std::nullopt;
                                    return probe->HunterBladePosition(*world);
                                });
}

void ArenaHunterBlades::PlayHunterBladeImpact(const MatchEvent& value) {
    if (value.TargetSlot < 0) return;
    const int32_t lane = lanes_.ResolveLane(value.TargetPlayerId);
    if (lane < 0) return;
    Vector2 centre;
    float size = 0.0f;
    // The centre comes back in viewport space already, so unlike the throw's points it is not
    // converted again.
    if (!lanes_.SlotImpactGeometry(lane, value.TargetSlot, centre, size)) return;
    effects_.PlayMarkExecution(centre, size);
}

} // namespace Pelloran::Screens::Battle
