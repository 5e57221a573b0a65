#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "core/combat/combat_fwd.h"
#include "core/units/unit_enums.h"
#include "platform/base/color.h"
#include "platform/base/event.h"
#include "platform/base/vector2.h"

namespace Pelloran::Core::Battle {
class MergeResolution;
} // namespace Pelloran::Core::Battle

namespace Pelloran::Core::Units {
class UnitDefinition;
}

namespace Pelloran::Visuals {
class CombatParticleSystem;
}

namespace Pelloran::Screens::Battle {

// The effect calls a lane bridge makes; the default plays them on the effects layer itself.
class ILaneEffectPlayer {
public:
    virtual ~ILaneEffectPlayer() = default;
    virtual void LegendaryPassive(Visuals::CombatParticleSystem& layer, Core::Units::UnitMechanicKind kind,
                                  std::optional<Platform::Vector2> point, bool audible) = 0;
    virtual void HeroAccent(Visuals::CombatParticleSystem& layer, const Core::Units::UnitDefinition* hero,
                            Platform::Vector2 at, bool audible) = 0;
    virtual void SkillImpact(Visuals::CombatParticleSystem& layer, Core::Units::UnitMechanicKind kind,
                             std::optional<Platform::Vector2> previous, std::optional<Platform::Vector2> target,
                             bool audible) = 0;
    virtual void GrowthCompletion(Visuals::CombatParticleSystem& layer, std::string_view previousId,
                                  Platform::Vector2 at, float cellSize, bool audible) = 0;
    virtual void StarFate(Visuals::CombatParticleSystem& layer, int32_t slot, bool own,
                          const Core::Units::UnitDefinition* hero, int32_t mask, Platform::Vector2 at, float side) = 0;
    virtual void BoardMerge(Visuals::CombatParticleSystem& layer, Platform::Vector2 source, Platform::Vector2 target,
                            Platform::Color color, int32_t stars, bool taiji, bool audible) = 0;

    static ILaneEffectPlayer& Layer();
};

// Follows one lane's combat events and plays their effects on the effects layer, audible only on the
// local player's lane. Owns nothing it is given; it must not outlive the runtime or the layer.
class BattleLaneEffects {
public:
    struct SlotPoint {
        Platform::Vector2 Point;
        float Side = 0.0f;
    };
    // The screen point and cell side of a board slot; none when the slot does not exist.
    using SlotPosition = std::function<std::optional<SlotPoint>(int32_t slot)>;
    using EnemyPosition = std::function<std::optional<Platform::Vector2>(int32_t runtimeId)>;
    using TargetPosition = std::function<std::optional<Platform::Vector2>(int32_t runtimeId, float progress)>;

    // Throws ArgumentNullError "blocked" without the blocked check. A null particles mutes the bridge.
    BattleLaneEffects(Core::Combat::CombatRuntime& combat, Visuals::CombatParticleSystem* particles, bool local,
                      std::function<bool()> blocked, EnemyPosition enemy, TargetPosition target, SlotPosition cell,
                      std::function<void()> dirty, ILaneEffectPlayer* player = nullptr);
    BattleLaneEffects(const BattleLaneEffects&) = delete;
    BattleLaneEffects& operator=(const BattleLaneEffects&) = delete;
    ~BattleLaneEffects() { Dispose(); }

    void Merge(const Core::Battle::MergeResolution& merge);
    void Dispose();

    bool Muted() const;
    bool Disposed() const { return disposed_; }
    bool Local() const { return local_; }

private:
    void Passive(Core::Units::UnitMechanicKind kind, int32_t enemyId, float progress);
    void HeroImpact(const Core::Units::UnitDefinition* hero, int32_t enemyId, float progress);
    void BoardAccent(const Core::Units::UnitDefinition* hero, int32_t slot);
    void SkillImpact(Core::Units::UnitMechanicKind kind, int32_t previousId, int32_t targetId, float progress);
    void GrowthCompleted(int32_t slot, const std::string& previousId);
    void StarFate(const Core::Units::UnitDefinition* hero, int32_t slot, int32_t mask);
    std::optional<SlotPoint> Cell(int32_t slot) const;
    std::optional<Platform::Vector2> Target(int32_t enemyId, float progress) const;

    Visuals::CombatParticleSystem* particles_;
    bool local_;
    std::function<bool()> blocked_;
    EnemyPosition enemy_;
    TargetPosition target_;
    SlotPosition cell_;
    std::function<void()> dirty_;
    ILaneEffectPlayer* player_;
    bool disposed_ = false;
    std::array<Platform::Subscription, 6> subscriptions_;
};

} // namespace Pelloran::Screens::Battle
