/*
 * Turns a unit's configured mechanic into combat results: multipliers worked out around an attack,
 * and statuses, extra damage, gold or visual cues once a projectile lands. A landed basic hit goes
 * through ApplyStandardUnitAttack, which deals the damage first and then hands over to
 * ApplyMechanicAfterHit, so the second step sees whether the target died. Heroes with their own
 * rules have separate paths here for combined hits, stored charge and a board-wide burn, and
 * merges, timed growth and board changes are handled at the end. Upgrades are looked up through
 * battle_ by hero id and runtime id. The random_ generator and the splashScratch_ list are shared
 * by several methods, so the order of draws matters and the list must not be refilled while one of
 * them is still walking it.
 */
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "core/battle/taiji_formation.h"
#include "core/combat/combat_runtime.h"
#include "core/combat/joined_text.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Combat {

namespace {

using Units::UnitMechanicKind;

// Maps a kind to its name by numeric value: 0 to 32 index the first table, and 100 to 114 index
// the second after subtracting 100. Other values, negative ones included, give an empty string and
// not null, so callers may read the first character without a check.
const char* MechanicName(UnitMechanicKind kind) {
    // Position is the lookup key, so the order must match the numeric values of the enum.
    // Inserting a name in the middle would shift the style keys of the kinds after it.
    static constexpr std::array<const char*, 33> plain{"None",
                                                       "Scorch",
                                                       "FrostLock",
                                                       "ArmorCrack",
                                                       "WeaknessMark",
                                                       "Execute",
                                                       "OpeningStrike",
                                                       "BossHunter",
                                                       "CadenceBurst",
                                                       "CriticalLens",
                                                       "CriticalForge",
                                                       "TempoSurge",
                                                       "WoundedFury",
                                                       "PackResonance",
                                                       "StarGrowth",
                                                       "SplashPulse",
                                                       "ChainReach",
                                                       "PiercingWave",
                                                       "TwinShot",
                                                       "BountyCore",
                                                       "StunPulse",
                                                       "GravityWell",
                                                       "RandomFlux",
                                                       "LastEnemy",
                                                       "CrowdBreaker",
                                                       "TimedRankGrowth",
                                                       "TaijiFormation",
                                                       "CurrentHealthStrike",
                                                       "AdjacentDamageAura",
                                                       "ResistanceBreak",
                                                       "Pursuit",
                                                       "DarkBlade",
                                                       "SnowbellAura"};
    // Entry 0 belongs to kind value 100, so value 103 reads index 3, "SandOfTime". New names go at
    // the end for the same reason as above.
    static constexpr std::array<const char*, 15> legendary{
        "DawnJudgement",   "MeteorCadence", "FrozenShatter", "SandOfTime",      "PrismaticPierce",
        "DragonFormation", "LanternHaste",  "SoulHarvest",   "StormConduction", "EclipseCorrosion",
        "BossJudgement",   "MirrorEcho",    "NightAmbush",   "TidalPulse",      "AnchorGuard"};
    const int32_t value = static_cast<int32_t>(kind);
    if (value >= 0 && value < static_cast<int32_t>(plain.size())) return plain[static_cast<size_t>(value)];
    if (value >= 100 && value < 100 + static_cast<int32_t>(legendary.size())) {
        return legendary[static_cast<size_t>(value - 100)];
    }
    return "";
}

// "damage.mechanic." and the kind's name, built once per kind so a hit allocates nothing for it.
const std::string& MechanicStyleKey(UnitMechanicKind kind) {
    // The table runs from 0 to 132, which covers the highest named value, 114. Entries with no
    // name, 33 to 99 and 115 upward, stay empty strings. A kind numbered 133 or more would need a
    // larger array to get a key.
    static const auto keys = [] {
        std::array<std::string, 133> built;
        for (int32_t i = 0; i < static_cast<int32_t>(built.size()); ++i) {
            const char* name = MechanicName(static_cast<UnitMechanicKind>(i));
            if (*name != '\0') built[static_cast<size_t>(i)] = std::string("damage.mechanic.") + name;
        }
        return built;
    }();
    // A static empty string lets the function return a reference in the out-of-range case too. The
    // caller keeps only a string_view of the result, so a temporary here would leave that view
    // dangling.
    static const std::string none;
    const int32_t value = static_cast<int32_t>(kind);
    return value >= 0 && value < static_cast<int32_t>(keys.size()) ? keys[static_cast<size_t>(value)] : none;
}

// Relies on the numbering used by MechanicName, where the second group starts at 100.
// ApplyMechanicAfterHit uses this to pick the handler.
bool IsLegendary(UnitMechanicKind kind) { return static_cast<int32_t>(kind) >= 100; }

} // namespace

// The upgrade multiplier scales the base value and the coin bonus is added afterwards, unscaled: a
// base of 0.3 with multiplier 1.5 and bonus 0.1 gives 0.55. A missing definition or unconfigured
// mechanic gives 0, which means no bonus to callers that add the result to 1.
float CombatRuntime::MechanicMagnitude(const Units::UnitDefinition* definition, int32_t runtimeId) const {
    if (definition == nullptr || !definition->Mechanic().IsConfigured()) return 0.0f;
    const std::string& id = definition->Id();
    return definition->Mechanic().Magnitude() * battle_->SpecialUpgradeMultiplier(id, runtimeId) +
           battle_->CoinAbilityBonus(id, runtimeId, Units::BattleUpgradeModifierKind::MechanicMagnitude);
}

// Returns a factor where 1 means no slow and smaller is stronger. Upgrades scale the part taken
// away, not the factor itself, because multiplying the factor would weaken the slow. With a base
// of 0.7, multiplier 1.5 and bonus 0.05, the result is 1 - (0.3 * 1.5 + 0.05) = 0.5.
float CombatRuntime::MechanicSlowMultiplier(const Units::UnitDefinition* definition, int32_t runtimeId) const {
    if (definition == nullptr || !definition->Mechanic().IsConfigured()) return 1.0f;
    const std::string& id = definition->Id();
    const float m = std::clamp(definition->Mechanic().Magnitude(), 0.05f, 1.0f);
    const float result =
        1.0f - ((1.0f - m) * battle_->SpecialUpgradeMultiplier(id, runtimeId) +
                battle_->CoinAbilityBonus(id, runtimeId, Units::BattleUpgradeModifierKind::SlowStrength));
    // The floor of 0.05 keeps stacked upgrades from reaching zero or a negative factor, and the
    // ceiling of 1 keeps a slow from turning into a speed-up.
    return std::clamp(result, 0.05f, 1.0f);
}

// Gives the factor for one attack, with 1 for kinds that don't change attack strength. Kinds that
// look at the target fall back to 1 when there is none. The call isn't a pure query: RandomFlux
// consumes a number from the shared generator, so asking twice gives different answers and shifts
// later rolls.
float CombatRuntime::ResolveMechanicAttackMultiplier(const Battle::BoardUnit& unit,
                                                     const Battle::EnemyRuntime* primaryTarget,
                                                     int32_t activeEnemyCount) {
    const Units::UnitDefinition* definition = unit.Definition.get();
    if (definition == nullptr || !definition->Mechanic().IsConfigured()) return 1.0f;
    const Units::UnitMechanicDefinition& mechanic = definition->Mechanic();
    const float m = MechanicMagnitude(definition, unit.RuntimeId);
    // The plain form of the bonus, used by kinds that are either on or off: a magnitude of 0.5
    // gives 1.5 times the attack. Kinds that scale with a count build their own factor from m.
    const float a = 1.0f + m;
    switch (mechanic.Kind()) {
    case UnitMechanicKind::Execute:
        return primaryTarget != nullptr && primaryTarget->HpRatio() <= mechanic.Threshold() ? a : 1.0f;
    case UnitMechanicKind::OpeningStrike:
        return primaryTarget != nullptr && primaryTarget->HpRatio() >= mechanic.Threshold() ? a : 1.0f;
    case UnitMechanicKind::BossHunter:
        return primaryTarget != nullptr && primaryTarget->Definition->IsBoss() ? a : 1.0f;
    // The test uses the runtime's projectile id counter plus the unit's id, not a count of this
    // unit's own attacks. With cadence 4, next id 10 and unit id 2, the sum is 12 and the bonus
    // applies. A cadence below 1 is turned away first, since zero would make the remainder
    // undefined, and the 64-bit sum can't overflow.
    case UnitMechanicKind::CadenceBurst: {
        const int32_t cadence = mechanic.Cadence();
        if (cadence < 1) return 1.0f;
        const int64_t sum = static_cast<int64_t>(nextProjectileId_) + unit.RuntimeId;
        return sum % cadence == 0 ? a : 1.0f;
    }
    case UnitMechanicKind::WoundedFury: {
        // The secondary magnitude serves as a number of lives. Halves round to the even side, so
        // 2.5 becomes 2, and the minimum of 1 keeps the bonus reachable on the last life.
        const int32_t threshold = std::max(1, Platform::Numbers::RoundToInt32HalfToEven(mechanic.SecondaryMagnitude()));
        return Lives() <= threshold ? a : 1.0f;
    }
    // Counts units on the board with the same hero id, then takes one off because the attacker is
    // normally among them. Three copies with a magnitude of 0.1 give 1 + 0.1 * 2 = 1.2, and a lone
    // unit gets 1.
    case UnitMechanicKind::PackResonance: {
        int32_t n = 0;
        for (const auto& other : battle_->Board()) {
            if (other != nullptr && other->Definition != nullptr && other->Definition->Id() == definition->Id()) ++n;
        }
        return 1.0f + m * static_cast<float>(std::max(0, n - 1));
    }
    case UnitMechanicKind::StarGrowth: return 1.0f + m * static_cast<float>(std::max(0, unit.StarRank - 1));
    // Here the magnitude is itself the low end of the factor, not a bonus on top of 1, so the
    // attack can come out weaker than normal. With a low end of 0.5, a high end of 2 and a draw of
    // 0.25, the factor is 0.5 + 1.5 * 0.25 = 0.875.
    case UnitMechanicKind::RandomFlux: {
        const double r = random_->NextDouble();
        const float lo = std::max(0.1f, m);
        const float hi = std::max(m, mechanic.SecondaryMagnitude() *
                                         battle_->SpecialUpgradeMultiplier(definition->Id(), unit.RuntimeId));
        return lo + (hi - lo) * std::clamp(static_cast<float>(r), 0.0f, 1.0f);
    }
    case UnitMechanicKind::LastEnemy: return activeEnemyCount == 1 ? a : 1.0f;
    case UnitMechanicKind::CrowdBreaker:
        // Cadence acts as a cap on how many enemies count. With magnitude 0.1, cadence 5 and 8
        // active enemies the factor is 1.5; with 3 enemies it is 1.3.
        return 1.0f + m * static_cast<float>(std::min(activeEnemyCount, std::max(1, mechanic.Cadence())));
    default: return 1.0f;
    }
}

float CombatRuntime::ResolveAdjacentDamageAuraMultiplier(const Battle::BoardUnit& attacker) const {
    const auto& board = battle_->Board();
    const int32_t columns = battle_->BoardColumns();
    const int32_t rows = battle_->BoardRows();
    if (board.empty() || columns <= 0 || rows <= 0) return 1.0f;
    return ResolveAdjacentDamageAuraMultiplier(BoardSlotOf(attacker));
}

// Adds up the bonuses of the four direct neighbours, with no diagonals, so two neighbours giving
// 0.2 each make 1.4 and not 1.44. A negative slot, meaning the unit has no place on the board,
// gives 1. The slot is an index into the whole list, so it must be below the board size.
float CombatRuntime::ResolveAdjacentDamageAuraMultiplier(int32_t slot) const {
    const auto& board = battle_->Board();
    const int32_t columns = battle_->BoardColumns();
    const int32_t rows = battle_->BoardRows();
    if (board.empty() || columns <= 0 || rows <= 0) return 1.0f;
    if (slot < 0) return 1.0f;
    // The list holds several boards one after another, so the row and column must come from the
    // position within the slot's own board. With 5 columns and 15 slots per board, slot 20 is
    // local 5, which is row 1, column 0, and so has no left neighbour.
    const int32_t local = slot - battle_->BoardIndexForSlot(slot) * battle_->SlotsPerBoard();
    const int32_t row = local / columns;
    const int32_t column = local % columns;
    const auto at = [&](int32_t s) { return board[static_cast<size_t>(s)].get(); };
    float sum = 0.0f;
    // These edge tests are what keep the lookup on the same board and row, because the at helper
    // does no checking. Without the column tests, slot - 1 at column 0 would read the last cell of
    // the row above.
    if (row >= 1) sum += ResolveAdjacentDamageAuraBonus(at(slot - columns));
    if (row + 1 < rows) sum += ResolveAdjacentDamageAuraBonus(at(slot + columns));
    if (column > 0) sum += ResolveAdjacentDamageAuraBonus(at(slot - 1));
    if (column + 1 < columns) sum += ResolveAdjacentDamageAuraBonus(at(slot + 1));
    return 1.0f + sum;
}

// The strength comes from the neighbour's own definition and upgrades, not from those of the
// attacker it helps. An empty cell or a unit with another mechanic adds nothing, which lets the
// caller pass cells in without testing them.
float CombatRuntime::ResolveAdjacentDamageAuraBonus(const Battle::BoardUnit* neighbour) const {
    if (neighbour == nullptr || neighbour->Definition == nullptr ||
        neighbour->Definition->Mechanic().Kind() != UnitMechanicKind::AdjacentDamageAura) {
        return 0.0f;
    }
    return MechanicMagnitude(neighbour->Definition.get(), neighbour->RuntimeId) +
           battle_->AdjacentAuraFateBonus(neighbour->Definition->Id());
}

// Deals the basic damage, then runs the mechanic, then raises the visual cues, and returns only
// the basic damage. The mechanic runs even when the hit did 0 damage, whereas the cues need a
// positive result. A projectile without a definition still deals damage, with an empty hero id and
// no style.
float CombatRuntime::ApplyStandardUnitAttack(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                                             const Battle::DamageRequest& request, Records::DamageElement element) {
    const Units::UnitDefinition* definition = projectile.SourceDefinition.get();
    const std::string_view heroId = definition != nullptr ? std::string_view(definition->Id()) : std::string_view{};
    const UnitMechanicKind kind = definition != nullptr ? definition->Mechanic().Kind() : UnitMechanicKind::None;
    std::string_view style;
    // A style set for the hero wins over the one derived from its mechanic. If there is neither,
    // the style stays empty.
    if (definition != nullptr && !CuesOf(projectile.SourceDefinition).BasicStyleKey.empty()) {
        style = CuesOf(projectile.SourceDefinition).BasicStyleKey;
    } else if (definition != nullptr && definition->Mechanic().IsConfigured()) {
        style = MechanicStyleKey(kind);
    }
    // The ability id is built once per hero and kept, so later hits find it with the view alone
    // and build no string. An empty hero id is stored under the empty key as "unit.basic".
    auto ability = basicAbilityIds_.find(heroId);
    if (ability == basicAbilityIds_.end()) {
        ability =
            basicAbilityIds_
                .emplace(std::string(heroId), (heroId.empty() ? std::string("unit") : std::string(heroId)) + ".basic")
                .first;
    }
    const float result = ApplyDamageRequest(&target, request,
                                            {.RuntimeId = projectile.SourceUnitRuntimeId,
                                             .UnitId = heroId,
                                             .AbilityId = ability->second,
                                             .Kind = Records::DamageSourceKind::Basic,
                                             .Element = element,
                                             .StyleKey = style});
    // Extra attacks granted by overclock deal their basic damage but skip the mechanic, so they
    // add no statuses, splash, stun rolls or gold.
    if (!projectile.IsOverclockAdditionalAttack) ApplyMechanicAfterHit(projectile, target, element);
    if (result > 0.0f) {
        // A positive id means this projectile follows an earlier target of the same volley. The
        // event carries both ids, so a listener can link the two enemies.
        if (projectile.PreviousVolleyTargetId > 0) {
            SkillImpact.Raise(kind, projectile.PreviousVolleyTargetId, target.RuntimeId, PathFraction(&target));
        }
        if (projectile.ShowPoweredHit) PresentLegendaryPassive(kind, target);
    }
    return result;
}

// Runs after the basic damage, so target may already be dead, and each case decides for itself
// whether that matters. Kinds from 100 up go to their own handler, and kinds that only change
// attack strength fall through to the default and do nothing.
void CombatRuntime::ApplyMechanicAfterHit(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                                          Records::DamageElement element) {
    const UnitDefinitionPtr& definition = projectile.SourceDefinition;
    if (definition == nullptr || !definition->Mechanic().IsConfigured()) return;
    const Units::UnitMechanicDefinition& mechanic = definition->Mechanic();
    const UnitMechanicKind kind = mechanic.Kind();
    if (IsLegendary(kind)) {
        ApplyLegendaryAfterHit(projectile, target, element);
        return;
    }
    const std::string& id = definition->Id();
    const HeroCombatCues& cues = CuesOf(definition);
    const int32_t runtimeId = projectile.SourceUnitRuntimeId;
    const float m = MechanicMagnitude(definition.get(), runtimeId);
    // The upgrade multiplies the chance, so the product can pass 1: 0.4 with multiplier 3 is 1.2
    // and becomes a certain hit.
    const float chance = std::clamp(mechanic.Chance() * battle_->SpecialUpgradeMultiplier(id, runtimeId), 0.0f, 1.0f);
    // Fills in what the statuses below share: the source unit, flat damage mode and the hero id. A
    // tick of 0 is the default for statuses that do no periodic damage.
    const auto timed = [&](Records::StatusEffectKind status, float seconds, float magnitude,
                           Records::StatusRefreshRule rule, int32_t stacks, float tick = 0.0f) {
        return Battle::StatusEffectCollection::Timed(status, runtimeId, seconds, magnitude, rule, stacks, tick,
                                                     Records::StatusDamageMode::Flat, id);
    };
    // Applies the status in any case, but shows the accent only when a stack was gained and the
    // target is still alive.
    const auto accentWhenGained = [&](const Records::StatusEffectRuntime& status, float resistance) {
        if (target.StatusEffects.ApplyAndReportStackGain(status, resistance) && target.IsAlive()) {
            Accent(definition, target);
        }
    };
    switch (kind) {
    case UnitMechanicKind::Scorch: {
        // The secondary magnitude is the tick interval, and 1 stands in when it isn't positive.
        // The burn strength is fixed from the projectile's attack at this moment: an attack of 200
        // with magnitude 0.3 gives 60.
        const float tick = mechanic.SecondaryMagnitude() > 0.0f ? mechanic.SecondaryMagnitude() : 1.0f;
        accentWhenGained(timed(Records::StatusEffectKind::Burn, mechanic.Duration(), m * projectile.RuntimeAttack,
                               Records::StatusRefreshRule::Refresh, 1, tick),
                         target.StatusResistance);
        break;
    }
    case UnitMechanicKind::FrostLock:
        accentWhenGained(timed(Records::StatusEffectKind::Slow, mechanic.Duration(),
                               MechanicSlowMultiplier(definition.get(), runtimeId), Records::StatusRefreshRule::Refresh,
                               1),
                         target.StatusResistance);
        break;
    case UnitMechanicKind::ArmorCrack:
    case UnitMechanicKind::WeaknessMark: {
        const Records::StatusEffectKind status = kind == UnitMechanicKind::ArmorCrack
                                                     ? Records::StatusEffectKind::ArmorBreak
                                                     : Records::StatusEffectKind::Vulnerable;
        // Both kinds share this path and differ only in the status they apply. They use the Stack
        // rule where the other statuses here refresh or ignore, with cadence as the stack argument
        // and at least 1.
        const bool gained = target.StatusEffects.ApplyAndReportStackGain(
            timed(status, mechanic.Duration(), m, Records::StatusRefreshRule::Stack, std::max(1, mechanic.Cadence())),
            target.StatusResistance);
        if (gained && target.IsAlive() && cues.PresentsArmorStacks) PresentLegendaryPassive(kind, target);
        break;
    }
    case UnitMechanicKind::SplashPulse: {
        splashScratch_.clear();
        // Targets are gathered before any splash damage is dealt, so the choice rests on the state
        // right after the basic hit. The enemy already struck is left out.
        ForEachAttackable([&](Battle::EnemyRuntime* other) {
            if (other != &target && IsCombatTarget(other)) splashScratch_.push_back(other);
        });
        // Puts the enemies with the highest Progress first, so the cap below keeps those. The
        // stable sort leaves equal ones in the order they were visited, which makes the choice
        // repeatable.
        std::stable_sort(
            splashScratch_.begin(), splashScratch_.end(),
            [](const Battle::EnemyRuntime* a, const Battle::EnemyRuntime* b) { return a->Progress > b->Progress; });
        // Cadence is the largest number of enemies splashed, at least 1. With cadence 3 and two
        // others in play, both are hit.
        const size_t count = std::min(splashScratch_.size(), static_cast<size_t>(std::max(1, mechanic.Cadence())));
        const Records::ProjectileState& a = projectile;
        auto ability = splashAbilityIds_.find(id);
        if (ability == splashAbilityIds_.end()) ability = splashAbilityIds_.emplace(id, id + ".splash").first;
        for (size_t i = 0; i < count; ++i) {
            Battle::EnemyRuntime* other = splashScratch_[i];
            // The splash reuses the critical result of the basic hit and makes no roll of its own,
            // so a critical projectile splashes critically on each enemy it reaches.
            const Battle::DamageRequest request = CreateDamageRequest(a.RuntimeAttack, m, a.Critical, a.CriticalDamage,
                                                                      1.0f, 1.0f, 1.0f, *other, element, 1.0f);
            const float result = ApplyDamageRequest(other, request,
                                                    {.RuntimeId = runtimeId,
                                                     .UnitId = id,
                                                     .AbilityId = ability->second,
                                                     .Kind = Records::DamageSourceKind::Skill,
                                                     .Element = element,
                                                     .StyleKey = "damage.mechanic.splash"});
            if (result > 0.0f && cues.PresentsSplash) PresentLegendaryPassive(kind, *other);
        }
        splashScratch_.clear();
        break;
    }
    case UnitMechanicKind::BountyCore:
        // Pays only if the target is dead at this point, which works because the basic damage came
        // first. The amount is rounded half to even with a minimum of 1, so 2.5 pays 2 and 0.2
        // still pays 1.
        if (target.Dead) battle_->GainGold(std::max(1, Platform::Numbers::RoundToInt32HalfToEven(m)));
        break;
    case UnitMechanicKind::StunPulse: {
        const double draw = random_->NextDouble();
        if (draw > static_cast<double>(chance)) break;
        // The coin bonus is added as seconds to the duration. The special upgrade isn't used here
        // because it has already gone into the chance.
        const float seconds = mechanic.Duration() +
                              battle_->CoinAbilityBonus(id, runtimeId, Units::BattleUpgradeModifierKind::StunDuration);
        const bool gained = target.StatusEffects.ApplyAndReportStackGain(
            timed(Records::StatusEffectKind::Stun, seconds, 1.0f, Records::StatusRefreshRule::Refresh, 1),
            target.StatusResistance);
        if (!gained || !target.IsAlive()) break;
        if (cues.Stun == StunPresentation::Accent) Accent(definition, target);
        if (cues.Stun == StunPresentation::SkillImpact) {
            // Zero goes where a volley hit passes the earlier target's id, since a stun has no
            // enemy to link from.
            SkillImpact.Raise(kind, 0, target.RuntimeId, PathFraction(&target));
        }
        break;
    }
    case UnitMechanicKind::GravityWell:
        accentWhenGained(timed(Records::StatusEffectKind::Slow, mechanic.Duration(),
                               MechanicSlowMultiplier(definition.get(), runtimeId), Records::StatusRefreshRule::Refresh,
                               1),
                         target.StatusResistance);
        // The second status has its own strength: the secondary magnitude times the special
        // upgrade, without the coin bonus that is part of m. It is applied without an accent, so
        // one hit shows at most one, from the slow.
        target.StatusEffects.Apply(
            timed(Records::StatusEffectKind::Vulnerable, mechanic.Duration(),
                  mechanic.SecondaryMagnitude() * battle_->SpecialUpgradeMultiplier(id, runtimeId),
                  Records::StatusRefreshRule::Refresh, 1),
            target.StatusResistance);
        break;
    case UnitMechanicKind::CurrentHealthStrike: {
        const double draw = random_->NextDouble();
        if (draw >= static_cast<double>(chance)) break;
        const JoinedText ability(id, ".current-health");
        // The magnitude is passed on for damage based on the target's current health, and the
        // element is fixed to Lightning whatever the projectile carries. The accent appears only
        // if damage was really dealt.
        if (ApplyCurrentHealthDamage(&target, m, runtimeId, ability.View(), id, Records::DamageSourceKind::Skill,
                                     Records::DamageElement::Lightning) > 0.0f) {
            Accent(definition, target);
        }
        break;
    }
    case UnitMechanicKind::ResistanceBreak: {
        // The target is checked before the draw, so a hit on an enemy that is no longer a valid
        // target uses up no random number. Swapping the two would shift the later results of the
        // shared generator.
        if (!IsCombatTarget(&target)) break;
        const double draw = random_->NextDouble();
        if (draw >= static_cast<double>(chance)) break;
        // The largest float as duration makes the status last for good in practice, and the Ignore
        // rule goes with that, as there is nothing to refresh. The resistance passed is 0, so the
        // target's own status resistance plays no part.
        accentWhenGained(timed(Records::StatusEffectKind::ResistanceBreak, std::numeric_limits<float>::max(), m,
                               Records::StatusRefreshRule::Ignore, 1),
                         0.0f);
        break;
    }
    default: break;
    }
}

// Applies up to two independent statuses from values carried by the projectile, so what counts is
// what it was launched with. Both pass 0 as resistance, which leaves the target's status
// resistance out of it. Heroes without the MoonShots trait are ignored.
void CombatRuntime::ApplyMoonfanResistanceEffects(const Battle::ProjectileRuntime& projectile,
                                                  Battle::EnemyRuntime& target) {
    if (projectile.SourceDefinition == nullptr || !HeroCombatTraits::For(projectile.SourceDefinition->Id()).MoonShots) {
        return;
    }
    if (projectile.LunarDuration > 0.0f && projectile.LunarResistanceReduction > 0.0f) {
        target.StatusEffects.Apply(Battle::StatusEffectCollection::Timed(
                                       Records::StatusEffectKind::LunarBlessing, projectile.SourceUnitRuntimeId,
                                       projectile.LunarDuration, projectile.LunarResistanceReduction),
                                   0.0f);
    }
    if (projectile.MoonfanResistanceZero && projectile.MoonfanResistanceZeroDuration > 0.0f) {
        target.StatusEffects.Apply(Battle::StatusEffectCollection::Timed(
                                       Records::StatusEffectKind::MoonShatter, projectile.SourceUnitRuntimeId,
                                       projectile.MoonfanResistanceZeroDuration, 0.0f),
                                   0.0f);
    }
}

// Merges the basic hit and its echoes into one damage event. Each part is resolved to a number
// without touching the target, the numbers are summed, and the sum is applied once at the end. A
// basic part of 100 with echoes of 40 and 60 lands as a single hit of 200. Returns 0 if the hero
// lacks the trait or the target is no longer valid.
float CombatRuntime::ApplyMoonfanCombinedAttack(Battle::ProjectileRuntime& projectile, Battle::EnemyRuntime& target,
                                                const Battle::DamageRequest& basicRequest) {
    const UnitDefinitionPtr& definition = projectile.SourceDefinition;
    if (definition == nullptr || !TraitsOf(definition).MoonShots || !IsCombatTarget(&target)) {
        return 0.0f;
    }
    const std::string& id = definition->Id();
    const Records::ProjectileState& snapshot = projectile;
    float d = Battle::DamagePipeline::Resolve(basicRequest, battle_->Rules().DamageConfig()).FinalDamage;
    std::string_view ability = projectile.MoonfanResistanceZero ? "moonfan.c2" : "moonfan.basic";
    float magnitude = 0.0f;
    float secondary = 0.0f;
    if (battle_->TryGetConstellationEffect(id, Units::ConstellationEffectKind::MoonfanBasicEcho, magnitude,
                                           secondary) &&
        magnitude > 0.0f) {
        d += ResolveMoonfanConstellationDamage(&target, snapshot, magnitude);
        // The id names the last part that applied, so a later echo overwrites an earlier label.
        // The style below is derived from this id, so a new label needs a branch there as well.
        ability = "moonfan.c1";
    }
    if (battle_->TryGetConstellationEffect(id, Units::ConstellationEffectKind::MoonfanThirdHitEcho, magnitude,
                                           secondary) &&
        magnitude > 0.0f) {
        // Counts hits per unit, starting from 0 on first access, and only while this effect is
        // active. With a secondary value of 3 the echo lands on hits 3, 6, 9 and so on. The
        // minimum of 1 avoids a remainder by zero. TriggerTimedRankGrowth clears the count when
        // the unit changes.
        int32_t& count = moonfanBasicHitCounts_[projectile.SourceUnitRuntimeId];
        count += 1;
        const int32_t every = std::max(1, Platform::Numbers::RoundToInt32HalfToEven(secondary));
        if (count % every == 0) {
            d += ResolveMoonfanConstellationDamage(&target, snapshot, magnitude);
            ability = "moonfan.c2";
        }
    }
    const std::string_view style = ability == "moonfan.basic" ? std::string_view{}
                                   : ability == "moonfan.c1"  ? std::string_view("damage.moonfan.c1")
                                                              : std::string_view("damage.moonfan.c2");
    return ApplyResolvedDamage(&target, d, snapshot.Critical,
                               {.RuntimeId = projectile.SourceUnitRuntimeId,
                                .UnitId = Units::HeroIds::Moonfan,
                                .AbilityId = ability,
                                .Kind = Records::DamageSourceKind::Basic,
                                .Element = Records::DamageElement::Arcane,
                                .StyleKey = style},
                               false);
}

// Computes one echo and deals no damage itself. It uses the attack, critical result and modifiers
// stored on the projectile, so an echo is critical exactly when the basic hit was. Each echo goes
// through the pipeline separately before the caller adds it up.
float CombatRuntime::ResolveMoonfanConstellationDamage(const Battle::EnemyRuntime* target,
                                                       const Records::ProjectileState& snapshot,
                                                       float multiplier) const {
    if (target == nullptr || multiplier <= 0.0f) return 0.0f;
    const Battle::DamageRequest request = CreateDamageRequest(
        snapshot.RuntimeAttack, multiplier, snapshot.Critical, snapshot.CriticalDamage, snapshot.OutgoingMultiplier,
        1.0f, snapshot.ModeModifier, *target, Records::DamageElement::Arcane, snapshot.FinalSpecialModifier);
    return Battle::DamagePipeline::Resolve(request, battle_->Rules().DamageConfig()).FinalDamage;
}

// Adds one attack's worth of damage to the stored charge instead of firing, and does nothing while
// the ranger is closed. The critical roll is made here, once per attack, so the charge already
// contains it when ToggleRanger releases it.
void CombatRuntime::ChargeRanger(const Battle::BoardUnit& unit, float aura) {
    if (rangerClosed_) return;
    const std::string_view id = Units::HeroIds::Ranger;
    const Battle::OverclockCombatBonuses& b = battle_->OverclockBonuses(id);
    const float c = RangerRank() > 4 ? 1.0f : b.CriticalChance + battle_->Rules().BaseCritRate();
    float teamCritDamage = 0.0f;
    // This call also fills teamCritDamage, so it has to run before the critical multiplier is
    // worked out below.
    const float c2 = battle_->ResolveCriticalChance(id, c, teamCritDamage);
    const double draw = random_->NextDouble();
    float multiplier = 1.0f;
    if (draw < static_cast<double>(OverclockCriticalChance(c2))) {
        // The extra 3 applies only during the window opened by ToggleRanger. Bonuses that sum to 2
        // become 5 inside it, before the overclock adjustment.
        multiplier = OverclockCriticalDamage(
            teamCritDamage + (b.CriticalDamage + (battle_->Rules().BaseCritDamage() + battle_->TeamFateCritDamage())) +
            (elapsedSeconds_ < rangerCritUntil_ ? 3.0f : 0.0f));
    }
    // The factors multiply, so an attack of 100 with aura 1.2, a critical multiplier of 2 and the
    // rest at 1 adds 240 to the charge.
    rangerCharge_ += multiplier * (battle_->ResolveAttack(unit.Definition.get(), unit.StarRank, unit.RuntimeId) * aura *
                                   (attackPowerFieldMultiplier_ * TeamBurst()) *
                                   battle_->ResolveTaijiAttackMultiplier(id, CloudHandsActive()));
}

// Switches between open, where charge builds up, and closed, where it doesn't. Closing releases
// the stored charge as a strike, while opening only flips the flag. Returns false and changes
// nothing if no unit on the board has the charging trait.
bool CombatRuntime::ToggleRanger() {
    Battle::BoardUnitPtr caster;
    for (const auto& unit : battle_->Board()) {
        if (unit != nullptr && unit->Definition != nullptr && unit->Definition->CombatTraits().ChargesInsteadOfFiring) {
            caster = unit;
            break;
        }
    }
    if (caster == nullptr) return false;
    const bool wasClosed = rangerClosed_;
    rangerClosed_ = !rangerClosed_;
    if (wasClosed) return true;
    // The charge is copied and reset before striking, so the next one starts from zero, while the
    // copy lets the repeated strike below use the same full amount.
    const float charge = rangerCharge_;
    rangerCharge_ = 0.0f;
    RangerStrike(charge, *caster);
    // The rank is tested first, so lower ranks don't consume a random number. From rank 4 there is
    // a 10 percent chance of a second strike.
    if (RangerRank() > 3 && random_->NextDouble() < 0.1) {
        RangerStrike(charge, *caster);
        if (charge > 0.0f) ShowFirstStar(Units::HeroIds::Ranger, 4);
    }
    if (RangerRank() > 2) {
        // The 2 seconds start at the moment of closing, when ChargeRanger adds nothing. The
        // critical bonus therefore only helps if the ranger is opened again within that time.
        rangerCritUntil_ = elapsedSeconds_ + 2.0f;
        ShowFirstStar(Units::HeroIds::Ranger, 3);
    }
    return true;
}

// Launches one projectile at each valid enemy, and each carries the whole charge; it isn't split
// between them. No damage is dealt here, as that waits until the projectiles land.
void CombatRuntime::RangerStrike(float charge, const Battle::BoardUnit& caster) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // charge.
    if (!(charge > 0.0f)) return;
    bool boost = false;
    if (RangerRank() >= 1) {
        boost = std::any_of(battle_->Board().begin(), battle_->Board().end(), [](const Battle::BoardUnitPtr& u) {
            return u != nullptr && u->Definition != nullptr && u->Definition->CombatTraits().ChargesInsteadOfFiring &&
                   u->StarRank > 2;
        });
    }
    splashScratch_.clear();
    ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
        if (IsCombatTarget(enemy)) splashScratch_.push_back(enemy);
    });
    bool first = true;
    for (Battle::EnemyRuntime* enemy : splashScratch_) {
        float factor = 1.0f;
        // Only bosses get the factor: a charge of 240 becomes 2400 against a boss and stays 240
        // for the others. The boost needs rank 1 and some charging unit on the board with a star
        // rank of 3 or more, which need not be the caster.
        if (boost && enemy->Definition->IsBoss()) {
            factor = 10.0f;
            ShowStars(caster.Definition, BoardSlotOf(caster), 1);
        }
        // The board accent is raised once per strike, on the first enemy, so a strike that finds
        // no enemy shows nothing.
        if (first) {
            HeroBoardAccent.Raise(caster.Definition, BoardSlotOf(caster));
            first = false;
        }
        const Battle::AttackSnapshot snapshot(caster.RuntimeId, caster.Definition, factor * charge, 1.0f, false, 1.0f,
                                              1.0f, 1.0f, 1.0f);
        Battle::ProjectileRuntime p = CreateProjectile(caster, enemy, snapshot, RangerFallSeconds);
        p.IsRangerRain = true;
        projectiles_.push_back(std::move(p));
        // Listeners receive the stored projectile, because p was moved from on the line before and
        // no longer holds usable values.
        ProjectileLaunched.Raise(projectiles_.back());
    }
    splashScratch_.clear();
}

void CombatRuntime::TriggerRuzezireBlaze(const Battle::BoardUnit& caster) {
    const UnitDefinitionPtr& definition = caster.Definition;
    if (definition == nullptr) return;
    const std::string& id = definition->Id();
    const float initial = std::clamp(
        definition->PassiveMagnitude() +
            battle_->CoinAbilityBonus(id, caster.RuntimeId, Units::BattleUpgradeModifierKind::BlazeCurrentHealth),
        0.0f, 1.0f);
    const float burn = std::clamp(definition->PassiveSecondaryMagnitude(), 0.0f, 1.0f);
    float seconds = definition->PassiveDuration();
    float magnitude = 0.0f;
    float secondary = 0.0f;
    if (battle_->TryGetConstellationEffect(id, Units::ConstellationEffectKind::RuzezireBlazeDuration, magnitude,
                                           secondary)) {
        // The constellation value is a duration in seconds that replaces the default; it isn't
        // added to it.
        seconds = magnitude;
    }
    splashScratch_.clear();
    ForEachAttackable([&](Battle::EnemyRuntime* enemy) {
        if (IsCombatTarget(enemy)) splashScratch_.push_back(enemy);
    });
    // Sorting by runtime id fixes the order of damage whatever order the enemies were gathered in,
    // so the same state plays out the same way.
    std::sort(splashScratch_.begin(), splashScratch_.end(),
              [](const Battle::EnemyRuntime* a, const Battle::EnemyRuntime* b) { return a->RuntimeId < b->RuntimeId; });
    bool burned = false;
    for (Battle::EnemyRuntime* enemy : splashScratch_) {
        ApplyResolvedDamage(enemy, initial * enemy->Hp, false,
                            {.RuntimeId = caster.RuntimeId,
                             .UnitId = id,
                             .AbilityId = "ruzezire.blaze.initial",
                             .Kind = Records::DamageSourceKind::Status,
                             .Element = Records::DamageElement::Fire,
                             .StyleKey = "damage.ruzezire.blaze.initial"},
                            false);
        // Checked again after the initial hit, since that may have killed the enemy.
        if (burn > 0.0f && seconds > 0.0f && IsCombatTarget(enemy)) {
            Records::StatusEffectRuntime status = Battle::StatusEffectCollection::Timed(
                Records::StatusEffectKind::RuzezireBlaze, caster.RuntimeId, seconds, burn * enemy->MaxHp,
                Records::StatusRefreshRule::Refresh, 1, 0.4f);
            // The fraction is stored beside the amount already computed from maximum health.
            // Resistance is passed as 0, so the target's status resistance has no effect on the
            // burn.
            status.MaxHealthFraction = burn;
            enemy->StatusEffects.Apply(status, 0.0f);
            burned = true;
        }
    }
    splashScratch_.clear();
    if (burned) ShowStars(definition, BoardSlotOf(caster), 4);
    lastEvent_ = "東劍引燃整條戰線";
}

bool CombatRuntime::TriggerTimedRankGrowth(const Battle::BoardUnitPtr& caster) {
    // Read before the growth is resolved, because that call changes the caster's rank and
    // definition in place. ResolveFateGrowth needs the old rank.
    const int32_t rankBefore = caster != nullptr ? caster->StarRank : 0;
    UnitDefinitionPtr previous;
    UnitDefinitionPtr transformed;
    if (!battle_->TryResolveTimedRankGrowth(caster, previous, transformed)) return false;
    // The unit keeps its runtime id through the change, so entries under that id would carry over
    // to the new hero. Without this it would wait out the old attack time and continue the old hit
    // count.
    nextAttackAt_.erase(caster->RuntimeId);
    moonfanAttackPhases_.erase(caster->RuntimeId);
    moonfanBasicHitCounts_.erase(caster->RuntimeId);
    const std::string previousName = previous != nullptr ? previous->DisplayName() : std::string();
    const std::string nextName = caster->Definition != nullptr ? caster->Definition->DisplayName() : std::string();
    lastEvent_ = previousName + "成長完成：變成" + nextName + "・" + std::to_string(caster->StarRank) + "星";
    const int32_t slot = BoardSlotOf(*caster);
    ResolveFateGrowth(previous, caster->RuntimeId, rankBefore, slot);
    GrowthCompleted.Raise(slot, previous != nullptr ? previous->Id() : std::string());
    return true;
}

// Runs several independent reactions to one merge, and more than one may apply. Source and target
// may each be null, so each reaction makes its own checks.
void CombatRuntime::HandleBattleUnitMerged(const Battle::MergeResolution& resolution) {
    const Battle::BoardUnitPtr& source = resolution.Source();
    const Battle::BoardUnitPtr& target = resolution.Target();
    if (resolution.TargetSlot() == resolution.ResultSlot() && source != nullptr && source->Definition != nullptr) {
        TacticalMerge(*source);
    }
    // Prefers the source when it has the mechanic and otherwise tries the target, so a merge of
    // two such units queues one starfall and not two.
    const Battle::BoardUnitPtr& caster =
        source != nullptr && source->Definition != nullptr &&
                source->Definition->Mechanic().Kind() == UnitMechanicKind::MeteorCadence
            ? source
            : target;
    if (caster != nullptr && caster->Definition != nullptr &&
        caster->Definition->Mechanic().Kind() == UnitMechanicKind::MeteorCadence &&
        resolution.MergeKind() != Units::UnitMergeKind::Equalizer) {
        QueueStarfall(*caster, resolution.ResultSlot());
        HeroBoardAccent.Raise(caster->Definition, resolution.ResultSlot());
    }
    if ((resolution.MergeKind() == Units::UnitMergeKind::RankCatalyst ||
         resolution.MergeKind() == Units::UnitMergeKind::Equalizer) &&
        source != nullptr) {
        // These two merge kinds count as a fate change for the source, reported with the source's
        // own rank but at the slot where the result stands.
        ResolveFateChange(source->Definition, source->RuntimeId, source->StarRank, resolution.ResultSlot(),
                          Battle::FateCondition::Merge);
        HeroBoardAccent.Raise(source->Definition, resolution.ResultSlot());
    }
    if (source != nullptr && target != nullptr && source->Definition != nullptr && target->Definition != nullptr &&
        Battle::TaijiFormationRules::IsTaiji(source->Definition->Id()) &&
        Battle::TaijiFormationRules::IsTaiji(target->Definition->Id())) {
        float magnitude = 0.0f;
        float secondary = 0.0f;
        if (battle_->TryGetConstellationEffect(Battle::TaijiFormationRules::UnitId,
                                               Units::ConstellationEffectKind::TaijiMergeCloudHands, magnitude,
                                               secondary)) {
            const float seconds =
                magnitude > 0.0f ? magnitude : Battle::TaijiFormationRules::MergeCloudHandsDurationSeconds;
            // Takes the longer of the two times, so a new merge never cuts short a state already
            // running: with 6 seconds left and 4 granted, 6 remain. Times aren't added together.
            taijiCloudHandsRemaining_ = std::max(taijiCloudHandsRemaining_, seconds);
            ShowStars(source->Definition, resolution.ResultSlot(), 2);
            lastEvent_ = "太極合成：全體進入雲手狀態";
        }
    }
}

// Compares the board with the last seen runtime id per slot and accents units that are new to
// their slot. As the memory is per slot, a unit moved to another slot counts as a new arrival
// there.
void CombatRuntime::ObserveBoard() {
    const auto& board = battle_->Board();
    // A change of board size clears the whole memory, since old slots no longer match, and the
    // units present are then treated as arriving again.
    if (seenHeroes_.size() != board.size()) seenHeroes_.assign(board.size(), 0);
    const int32_t columns = std::max(1, battle_->BoardColumns());
    const int32_t perBoard = std::max(1, battle_->SlotsPerBoard());
    const int32_t total = static_cast<int32_t>(board.size());
    for (int32_t s = 0; s < total; ++s) {
        const Battle::BoardUnitPtr& unit = board[static_cast<size_t>(s)];
        if (unit == nullptr || unit->Definition == nullptr) {
            seenHeroes_[static_cast<size_t>(s)] = 0;
            continue;
        }
        const HeroCombatCues& cues = CuesOf(unit->Definition);
        if (cues.ArrivalNeedsNeighbour) {
            const int32_t boardStart = (s / perBoard) * perBoard;
            const int32_t local = s - boardStart;
            const int32_t column = local % columns;
            // The range test stops the vertical neighbours at the edges of the unit's own board.
            // It can't catch a wrap between rows, so the horizontal ones also need the column
            // test: with 5 columns, slot 5 minus 1 is slot 4, on the same board but in the row
            // above.
            const auto occupied = [&](int32_t other) {
                return other >= boardStart && other < boardStart + perBoard && other < total &&
                       board[static_cast<size_t>(other)] != nullptr;
            };
            const bool neighbour = (column > 0 && occupied(s - 1)) || (column + 1 < columns && occupied(s + 1)) ||
                                   occupied(s - columns) || occupied(s + columns);
            if (!neighbour) {
                // Storing 0 keeps the arrival pending, so the accent comes as soon as a neighbour
                // appears. It also means that losing the last neighbour and gaining one again
                // triggers it anew.
                seenHeroes_[static_cast<size_t>(s)] = 0;
                continue;
            }
        }
        if (seenHeroes_[static_cast<size_t>(s)] == unit->RuntimeId) continue;
        // Recorded even for heroes that show no accent, so the slot counts as seen and is skipped
        // on the next pass.
        seenHeroes_[static_cast<size_t>(s)] = unit->RuntimeId;
        if (cues.AccentsBoardArrival) HeroBoardAccent.Raise(unit->Definition, s);
    }
}

void CombatRuntime::PresentPursuit(const UnitDefinitionPtr& hero, int32_t slot) { HeroBoardAccent.Raise(hero, slot); }

void CombatRuntime::Accent(const UnitDefinitionPtr& unit, const Battle::EnemyRuntime& target) {
    // Leaving early when nobody listens also avoids working out the path fraction for an event
    // that would go nowhere.
    if (unit == nullptr || !HeroImpact.HasSubscribers()) return;
    HeroImpact.Raise(unit, target.RuntimeId, PathFraction(&target));
}

} // namespace Pelloran::Core::Combat
