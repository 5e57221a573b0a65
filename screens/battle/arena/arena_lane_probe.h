#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/battle/taiji_formation.h"
#include "core/records/lane_snapshot.h"
#include "platform/base/vector2.h"

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Platform::Canvas {
class Node;
}

namespace Pelloran::Screens::Battle {

class BattleLaneView;
class PvpArenaScene;

// What the arena's presentation steps ask of its two lanes, with a lane named by its index in creation
// order (the opponent's lane 0). World points are screen points; "root-local" points are in the arena
// root's space, where every shared effect is drawn. The scene's probe reads the lane views; tests stand
// in for it.
class IArenaLaneProbe {
public:
    virtual ~IArenaLaneProbe() = default;

    // The lane registered for the player; -1 when the player has no lane view.
    virtual int32_t LaneOf(std::string_view playerId) const = 0;
    // As LaneOf, but a blank or unregistered id falls back the way the arena resolves lane views; -1
    // without lanes.
    virtual int32_t ResolveLane(std::string_view playerId) const = 0;

    virtual std::optional<Platform::Vector2> PathWorld(int32_t lane, float progress) const = 0;
    virtual std::optional<Platform::Vector2> PathWorldFixed(int32_t lane, int64_t progressFixed) const = 0;
    virtual std::optional<Platform::Vector2> EnemyWorld(int32_t lane, int32_t runtimeId) const = 0;
    virtual std::optional<Platform::Vector2> UnitWorld(int32_t lane, int32_t runtimeId) const = 0;
    virtual std::optional<Platform::Vector2> SlotWorld(int32_t lane, int32_t slot) const = 0;
    // The centre and cell side of a slot in the hunter blades' viewport.
    virtual bool SlotImpactGeometry(int32_t lane, int32_t slot, Platform::Vector2& centre, float& size) const = 0;
    // Fires the board unit's attack pip; the shot's world origin, or none when no shown cell holds it.
    virtual std::optional<Platform::Vector2> FireFromPip(int32_t lane, int32_t runtimeId, float spawnAt, bool critical,
                                                         std::optional<Platform::Vector2> aim, float elapsed) = 0;
    virtual const Core::Units::UnitDefinition* BoardUnit(int32_t lane, int32_t runtimeId) const = 0;
    virtual int32_t BoardStarRank(int32_t lane, int32_t runtimeId) const = 0;
    virtual Core::Battle::TaijiFormationStatePtr Formation(int32_t lane, const Core::Records::LaneSnapshot& value) = 0;
    virtual void PulseBorrowForce(int32_t lane) = 0;

    virtual Platform::Vector2 WorldToRootLocal(Platform::Vector2 world) const = 0;
    virtual Platform::Vector2 RootLocalToWorld(Platform::Vector2 local) const = 0;
    // The hunter blades' viewport point of a world point.
    virtual Platform::Vector2 HunterBladePosition(Platform::Vector2 world) const = 0;

    // The enemy's root-local point; none for ids below 1 or an enemy the lane does not show.
    virtual std::optional<Platform::Vector2> EnemyVfxPosition(int32_t lane, int32_t runtimeId) const = 0;
    // The enemy's point, else the root-local path point at the progress, else none.
    virtual std::optional<Platform::Vector2> RangerTarget(int32_t lane, int32_t enemyId, float progress) const = 0;

    virtual const Core::Units::UnitDefinition* ResolveUnit(std::string_view unitId) const = 0;
};

// The probe over the arena's own lane views.
class SceneLaneProbe final : public IArenaLaneProbe {
public:
    explicit SceneLaneProbe(PvpArenaScene& scene) : scene_(scene) {}

    int32_t LaneOf(std::string_view playerId) const override;
    int32_t ResolveLane(std::string_view playerId) const override;
    std::optional<Platform::Vector2> PathWorld(int32_t lane, float progress) const override;
    std::optional<Platform::Vector2> PathWorldFixed(int32_t lane, int64_t progressFixed) const override;
    std::optional<Platform::Vector2> EnemyWorld(int32_t lane, int32_t runtimeId) const override;
    std::optional<Platform::Vector2> UnitWorld(int32_t lane, int32_t runtimeId) const override;
    std::optional<Platform::Vector2> SlotWorld(int32_t lane, int32_t slot) const override;
    bool SlotImpactGeometry(int32_t lane, int32_t slot, Platform::Vector2& centre, float& size) const override;
    std::optional<Platform::Vector2> FireFromPip(int32_t lane, int32_t runtimeId, float spawnAt, bool critical,
                                                 std::optional<Platform::Vector2> aim, float elapsed) override;
    const Core::Units::UnitDefinition* BoardUnit(int32_t lane, int32_t runtimeId) const override;
    int32_t BoardStarRank(int32_t lane, int32_t runtimeId) const override;
    Core::Battle::TaijiFormationStatePtr Formation(int32_t lane, const Core::Records::LaneSnapshot& value) override;
    void PulseBorrowForce(int32_t lane) override;
    Platform::Vector2 WorldToRootLocal(Platform::Vector2 world) const override;
    Platform::Vector2 RootLocalToWorld(Platform::Vector2 local) const override;
    Platform::Vector2 HunterBladePosition(Platform::Vector2 world) const override;
    std::optional<Platform::Vector2> EnemyVfxPosition(int32_t lane, int32_t runtimeId) const override;
    std::optional<Platform::Vector2> RangerTarget(int32_t lane, int32_t enemyId, float progress) const override;
    const Core::Units::UnitDefinition* ResolveUnit(std::string_view unitId) const override;

    // The arena root's parent (every node is a rectangle), else the root; none before the root exists.
    Platform::Canvas::Node* HunterBladeViewport() const;

private:
    BattleLaneView* View(int32_t lane) const;
    int32_t IndexOf(const BattleLaneView* view) const;

    PvpArenaScene& scene_;
};

} // namespace Pelloran::Screens::Battle
