#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/battle_match_descriptor.h"
#include "core/records/lane_snapshot.h"
#include "core/records/match_command.h"
#include "core/records/match_snapshot.h"
#include "platform/base/color.h"
#include "platform/base/vector2.h"
#include "platform/canvas/handles.h"
#include "screens/battle/arena/pvp_dual_lane_arena_context.h"

namespace Pelloran::Platform::Canvas {
class Node;
}

namespace Pelloran::Visuals {
class CombatParticleSystem;
class HunterBladeVfxController;
} // namespace Pelloran::Visuals

namespace Pelloran::Visuals {

class DamageNumberSystem;

} // namespace Pelloran::Visuals

namespace Pelloran::Screens::Battle {

class BattleLaneView;
class BattleLaneEffects;
class PvpArenaCommandPresentations;

// What every part of the PvP arena reads: the controller fills it while it builds and keeps it current
// with each accepted frame. Parts hold it by reference; it lives as long as the controller. Pointers are
// not owned.
class PvpArenaScene {
public:
    using MatchSnapshot = Core::Records::MatchSnapshot;
    using LaneSnapshot = Core::Records::LaneSnapshot;
    using MatchCommand = Core::Records::MatchCommand;
    using UnitDefinition = Core::Units::UnitDefinition;
    using EnemyDefinition = Core::Battle::EnemyDefinition;

    static constexpr Platform::Color UnknownEnemyColor{0.68f, 0.2f, 0.88f, 1.0f};

    // The controller's copy of the shell's record.
    const PvpDualLaneArenaContext* Context = nullptr;
    // "PvpDualLaneArena".
    Platform::Canvas::Node* Root = nullptr;
    // The context's id, or the authority's when that is blank.
    std::string LocalPlayerId;

    // In creation order: the opponent's lane first, the local lane last.
    std::vector<BattleLaneView*> LaneViews;
    std::map<std::string, BattleLaneView*, std::less<>> LaneByPlayer;
    // One bridge per lane that has a combat (none for a lane without one).
    std::vector<BattleLaneEffects*> LaneEffects;

    Visuals::CombatParticleSystem* Particles = nullptr;
    Visuals::DamageNumberSystem* DamageNumbers = nullptr;
    Visuals::HunterBladeVfxController* HunterBladeVfx = nullptr;
    // The pending summons and merges: the controls add, the confirmations play.
    PvpArenaCommandPresentations* Commands = nullptr;

    // Definitions by id (a later entry with the same id replaced an earlier one).
    std::map<std::string, std::shared_ptr<const UnitDefinition>, std::less<>> Units;
    std::map<std::string, std::shared_ptr<const EnemyDefinition>, std::less<>> Enemies;

    // The frame on screen; null before the first accepted frame.
    const MatchSnapshot* Snapshot = nullptr;
    // The frame shown before it; valid only while a frame is being accepted, null otherwise.
    const MatchSnapshot* Previous = nullptr;
    // The local player's lane of the frame on screen, or null.
    const LaneSnapshot* LocalLane = nullptr;
    // Sum of the unscaled frame times the arena advanced by.
    double UnscaledSeconds = 0.0;

    // The single road of a player command (the controls set it); true when the authority accepted it.
    std::function<bool(MatchCommand& command)> Submit;
    // Pulls and accepts the authority's frame when it changed (the controller sets it).
    std::function<void()> Refresh;
    // Shows a line on the feedback label (the controls set it).
    std::function<void(std::string_view text)> ShowFeedback;
    // The local board's drag-to-merge (the controls set it; the lanes are built before the controls).
    std::function<void(int32_t sourceSlot, int32_t targetSlot)> SubmitMerge;
    // The header's exit and the round bar's surrender buttons (the controls set it).
    std::function<void()> RequestSurrender;
    // True while effects and upgrade presentations must not play (disposed, or a restoring authority).
    std::function<bool()> Blocked;

    // The lane view of a player; see the controller's rules for blank and unregistered ids.
    BattleLaneView* ResolveLaneView(std::string_view playerId) const;

    const UnitDefinition* ResolveUnit(std::string_view unitId) const;
    const Core::Units::BallVisualDefinition* ResolveVisual(const UnitDefinition* definition) const;
    const EnemyDefinition* ResolveEnemy(std::string_view enemyId) const;
    Platform::Canvas::SpriteRef ResolveEnemySprite(std::string_view enemyId) const;
    Platform::Canvas::SpriteRef ResolveEnemyStride(std::string_view enemyId) const;
    Platform::Color ResolveEnemyColor(std::string_view enemyId) const;

    // A world (screen) point in the root's local space.
    Platform::Vector2 WorldToRootLocal(Platform::Vector2 world) const;
    // The root-local point of an enemy of a lane; none without a lane view, for ids below 1 or when
    // the lane does not show that enemy.
    std::optional<Platform::Vector2> ResolveLaneEnemyVfxPosition(const BattleLaneView* laneView,
                                                                 int32_t targetRuntimeId) const;
    // The enemy's point, else the lane path's point at the normalised progress, else none.
    std::optional<Platform::Vector2> RangerTarget(const BattleLaneView* laneView, int32_t enemyId,
                                                  float progress) const;

    bool IsBlocked() const { return Blocked && Blocked(); }

    // The first lane of the player (ordinal), or null.
    static const LaneSnapshot* ReadLane(const MatchSnapshot* state, std::string_view playerId);
    // The first player descriptor of the player (ordinal), or null.
    static const Core::Records::MatchPlayerDescriptor* ReadCaptain(const MatchSnapshot* state,
                                                                   std::string_view playerId);

private:
    Platform::Canvas::SpriteRef LoadSprite(const std::string& resourcePath) const;

    // Enemy pictures by resource path, loaded once.
    mutable std::map<std::string, Platform::Canvas::SpriteRef, std::less<>> sprites_;
};

} // namespace Pelloran::Screens::Battle
