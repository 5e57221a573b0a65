#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/overclock/tactical_gear_rule.h"

namespace Pelloran::Core::Overclock {

enum class OverclockTier : int32_t { C = 0, B = 1, A = 2, S = 3 };

enum class OverclockCategory : int32_t { Attack = 0, Breach = 1, Support = 2, Amplifier = 3, Defense = 4, Utility = 5 };

// The four kinds of socket of a hero's loadout.
enum class OverclockSlot : int32_t { Attack = 0, Breach = 1, Universal = 2, Amplifier = 3 };

// Each value belongs to exactly one module family.
enum class OverclockEffect : int32_t {
    Attack = 0,
    AttackSpeed,
    Critical,
    DefensePenetration,
    ResistancePenetration,
    VoidPierce,
    Slow,
    BossResistance,
    SpawnSuppression,
    EndlessStrike,
    ExtremeDrive,
    TerminalPierce,
    BossDamage,
    FlatDefensePenetration,
    SalvageGold,
    SiegeGrowth,
    EnemyCriticalChance,
    EnemyCriticalDamage,
    EarlyWard,
    LastStand = 19,
    ThunderHalberd = 20,
    ThunderBlade,
    Revolver,
    LuckyManual = 23,
    ValorManual = 24,
    ArmorManual = 25,
    Fork = 26,
    ReturnBlade,
    StormFork,
    DuelKnife,
    TwinCannon,
    ObsidianStiletto,
    FalconClaw,
    SunLens,
    HuntBlade,
    GongHammer,
    FrostLamp,
    IronAnchor,
    Hourglass,
    ThornChain,
    TowerBell,
    JadeMirror,
    BearTrap,
    WatchMask,
    FrostKey,
    HealingCenser,
    Purse,
    MintStamp,
    PearlFlask,
    Alembic,
    TwinCoins,
    Compass,
    Rations,
    SignalWhistle,
    MedicBag,
    Abacus,
    BellTower,
    RoseBanner,
    Hydra,
    Crown,
    HuntingHorn,
    SnowOrb,
    MoonShield,
    Treasury,
    Phoenix,
    Pendulum = 65,
};

// Lower-case tier name, the last part of every module id.
const char* TierKey(OverclockTier tier);
// Upper-case tier name as shown in odds lines ("S", "A", ...).
const char* TierName(OverclockTier tier);

// One catalogue entry; the catalogue owns every instance and never changes them.
class OverclockModuleDefinition {
public:
    OverclockModuleDefinition(std::string id, std::string name, OverclockTier tier, OverclockCategory category,
                              OverclockEffect effect, float magnitude, float secondaryMagnitude,
                              float additionalMagnitude, std::string description,
                              std::shared_ptr<const TacticalGearRule> tactical = nullptr)
        : Id(std::move(id)), Name(std::move(name)), Tier(tier), Category(category), Effect(effect),
          Magnitude(magnitude), SecondaryMagnitude(secondaryMagnitude), AdditionalMagnitude(additionalMagnitude),
          Description(std::move(description)), Tactical(std::move(tactical)) {}

    const std::string Id;
    const std::string Name;
    const OverclockTier Tier;
    const OverclockCategory Category;
    const OverclockEffect Effect;
    const float Magnitude;
    const float SecondaryMagnitude;
    const float AdditionalMagnitude;
    const std::string Description;
    // Set only on tactical gear; shared by the four tiers of a family.
    const std::shared_ptr<const TacticalGearRule> Tactical;

    bool IsManual() const {
        return Effect == OverclockEffect::LuckyManual || Effect == OverclockEffect::ValorManual ||
               Effect == OverclockEffect::ArmorManual;
    }
};

} // namespace Pelloran::Core::Overclock
