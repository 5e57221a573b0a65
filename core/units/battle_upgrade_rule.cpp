/*
 * Computes what an in-battle upgrade costs and what it gives at a level. The constructor flattens
 * authored levels, or one repeated fixed step, into levels_ and settles the level cap; after that
 * the const methods only read. Each bonus then follows one of two paths: a sum of modifiers when
 * levels_ has entries, or a linear per-level formula when it is empty. Levels passed in are
 * clamped to the cap, so bonus queries accept out-of-range levels, while cost and description
 * queries answer those with -1 and an empty string.
 */
#include "core/units/battle_upgrade_rule.h"

#include <algorithm>

#include "core/units/battle_upgrade_definition.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Units {

BattleUpgradeLevelRule::BattleUpgradeLevelRule(int32_t cost, std::string description,
                                               std::vector<BattleUpgradeModifierRule> modifiers)
    : cost_(std::max(0, cost)), description_(std::move(description)), modifiers_(std::move(modifiers)) {}

// Adds up repeated entries, so two modifiers of one kind worth 0.05 each give 0.1. A kind that
// does not occur gives 0.
float BattleUpgradeLevelRule::ModifierTotal(BattleUpgradeModifierKind kind) const {
    float total = 0.0f;
    for (const BattleUpgradeModifierRule& m : modifiers_) {
        if (m.Kind == kind) total += m.Value;
    }
    return total;
}

// Numbers are clamped here once, so the other methods can rely on non-negative costs and bonuses
// and on a minimum interval of at least 0.01, which keeps resolved intervals above zero. The level
// and step pointers are read only during construction; everything needed from them is copied.
BattleUpgradeRule::BattleUpgradeRule(std::string_view definitionId, BattleUpgradeScope scope, int32_t levelCap,
                                     int32_t baseCost, int32_t costGrowth, float attackBonusPerLevel,
                                     BattleUpgradeAttackTimingMode timingMode, float attackRateBonusPerLevel,
                                     float intervalReductionPerLevel, float minimumAttackInterval,
                                     float specialMagnitudeBonusPerLevel,
                                     const std::vector<BattleUpgradeLevelDefinition>* levelDefinitions,
                                     bool sevenLevelUpgrades, const BattleUpgradeLevelDefinition* fixedStep)
    : sevenLevelUpgrades_(sevenLevelUpgrades),
      hasFixedStep_(sevenLevelUpgrades && fixedStep != nullptr && !fixedStep->StatModifiers().empty()),
      definitionId_(Platform::Text::IsNullOrWhiteSpace(definitionId) ? std::string("battle-upgrade-unnamed")
                                                                     : std::string(definitionId)),
      scope_(scope), levelCap_(0), baseCost_(std::max(0, baseCost)), costGrowth_(std::max(0, costGrowth)),
      attackBonusPerLevel_(std::max(0.0f, attackBonusPerLevel)), timingMode_(timingMode),
      attackRateBonusPerLevel_(std::max(0.0f, attackRateBonusPerLevel)),
      intervalReductionPerLevel_(std::max(0.0f, intervalReductionPerLevel)),
      minimumAttackInterval_(std::max(0.01f, minimumAttackInterval)),
      specialMagnitudeBonusPerLevel_(std::max(0.0f, specialMagnitudeBonusPerLevel)) {
    // Declared outside the if block because levelDefinitions may point at it until the copy loop
    // below has finished.
    std::vector<BattleUpgradeLevelDefinition> generated;
    if (hasFixedStep_) {
        // Every level repeats the fixed step at the seven-level prices.
        for (int32_t price : UpgradePrices) {
            generated.emplace_back(price, fixedStep->Description(), fixedStep->StatModifiers(),
                                   fixedStep->AbilityModifiers());
        }
        // From here the fixed step replaces any levels the caller supplied.
        levelDefinitions = &generated;
    }
    if (levelDefinitions != nullptr) {
        for (const BattleUpgradeLevelDefinition& level : *levelDefinitions) {
            std::vector<BattleUpgradeModifierRule> modifiers;
            // Stat and ability modifiers are merged into one list, so later totals do not
            // distinguish between them.
            for (const BattleUpgradeModifierDefinition& m : level.AllModifiers())
                modifiers.push_back({m.Kind(), m.Value()});
            levels_.emplace_back(level.Cost(), level.Description(), std::move(modifiers));
        }
    }
    // Authored levels outrank the levelCap argument: three levels give a cap of 3 even if 5 was
    // passed.
    levelCap_ = !levels_.empty() ? static_cast<int32_t>(levels_.size()) : std::max(0, levelCap);
    // A seven-level rule has levels 0 to 6, hence six price entries and a cap of 6. A cap of 0 is
    // left alone, which is what keeps PassiveOnly from ever upgrading. With fewer than six
    // authored levels the cap exceeds levels_.size(), so code that indexes levels_ needs its own
    // bounds check.
    if (sevenLevelUpgrades_ && levelCap_ > 0) levelCap_ = static_cast<int32_t>(UpgradePrices.size());
}

// The cap of 5 holds only for the legacy form; with sevenLevelUpgrades set, the constructor raises
// it to 6.
BattleUpgradeRule BattleUpgradeRule::CreateFallback(bool sevenLevelUpgrades) {
    return BattleUpgradeRule("battle-upgrade-built-in-fallback", BattleUpgradeScope::Global, 5, 90, 75, 0.12f,
                             BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0.08f, 0.0f, 0.08f, 0.1f, nullptr,
                             sevenLevelUpgrades, nullptr);
}

const BattleUpgradeRule& BattleUpgradeRule::PassiveOnly() {
    // Built once on first use, so callers may keep the returned reference for the life of the
    // program.
    static const BattleUpgradeRule rule("passive-only", BattleUpgradeScope::Unit, 0, 0, 0, 0.0f,
                                        BattleUpgradeAttackTimingMode::AttackRateMultiplier, 0.0f, 0.0f, 0.01f, 0.0f,
                                        nullptr, true, nullptr);
    return rule;
}

const BattleUpgradeRule& BattleUpgradeRule::GlobalFallback() {
    static const BattleUpgradeRule rule = CreateFallback(true);
    return rule;
}

const BattleUpgradeRule& BattleUpgradeRule::LegacyFallback() {
    static const BattleUpgradeRule rule = CreateFallback(false);
    return rule;
}

int32_t BattleUpgradeRule::ClampLevel(int32_t level) const { return std::clamp(level, 0, levelCap_); }

bool BattleUpgradeRule::CanUpgrade(int32_t currentLevel) const { return currentLevel >= 0 && currentLevel < levelCap_; }

// Seven-level rules charge the table price even when authored levels carry their own costs.
// Otherwise the cost comes from the authored level, or from the linear formula: the legacy
// fallback at level 2 asks 90 + 2 * 75 = 240.
int32_t BattleUpgradeRule::NextCost(int32_t currentLevel) const {
    if (!CanUpgrade(currentLevel)) return -1;
    if (sevenLevelUpgrades_) return UpgradePrices[static_cast<size_t>(currentLevel)];
    if (levels_.empty()) {
        // Widened to 64 bits because level times growth can exceed int32_t; the result is then
        // capped at Int32Max.
        const int64_t cost = static_cast<int64_t>(baseCost_) + static_cast<int64_t>(currentLevel) * costGrowth_;
        return static_cast<int32_t>(std::clamp<int64_t>(cost, 0, Platform::Numbers::Int32Max));
    }
    return levels_[static_cast<size_t>(currentLevel)].Cost();
}

std::string BattleUpgradeRule::DescriptionForNext(int32_t currentLevel) const {
    // The size check matters when the cap is 6 but fewer levels were authored: upgrades stay
    // possible, just without a description.
    if (!CanUpgrade(currentLevel) || static_cast<size_t>(currentLevel) >= levels_.size()) return "";
    return levels_[static_cast<size_t>(currentLevel)].Description();
}

// Cumulative over levels 1 to level, not the value of one level. Authored levels of 0.05, 0.05 and
// 0.1 give 0.2 at level 3. Past the last authored level the total stops growing.
float BattleUpgradeRule::ModifierTotal(BattleUpgradeModifierKind kind, int32_t level) const {
    if (level < 1 || levels_.empty()) return 0.0f;
    // All generated levels are identical, so the first one times the level is enough: a step of 12
    // gives 36 at level 3.
    if (hasFixedStep_) return static_cast<float>(ClampLevel(level)) * levels_[0].ModifierTotal(kind);
    const size_t count = std::min(static_cast<size_t>(ClampLevel(level)), levels_.size());
    float total = 0.0f;
    for (size_t i = 0; i < count; ++i) total += levels_[i].ModifierTotal(kind);
    return total;
}

float BattleUpgradeRule::AttackPointsPerLevel(float baseAttack) {
    return std::max(0.0f, baseAttack) * BaseAttackFractionPerLevel;
}

// A fixed step gives its authored AttackFlat points whatever the base attack is. Without one, each
// level adds a tenth of the base: 50 attack at level 3 gains 5 * 3 = 15.
float BattleUpgradeRule::FlatAttackBonus(float baseAttack, int32_t level) const {
    if (hasFixedStep_) return ModifierTotal(BattleUpgradeModifierKind::AttackFlat, level);
    return AttackPointsPerLevel(baseAttack) * static_cast<float>(ClampLevel(level));
}

// Expresses the flat bonus as a factor, so 15 points on 50 attack become 1.3. A base of 0 or less
// returns 1 and avoids the division.
float BattleUpgradeRule::AttackMultiplier(int32_t level, float baseAttack) const {
    return baseAttack > 0.0f ? 1.0f + FlatAttackBonus(baseAttack, level) / baseAttack : 1.0f;
}

float BattleUpgradeRule::AttackRateMultiplier(int32_t level) const {
    if (!levels_.empty()) {
        // Negative modifiers may slow the rate, but the floor keeps the factor positive because
        // ResolveAttackInterval divides by it.
        return std::max(0.01f, 1.0f + ModifierTotal(BattleUpgradeModifierKind::AttackRatePercent, level));
    }
    return 1.0f + attackRateBonusPerLevel_ * static_cast<float>(ClampLevel(level));
}

float BattleUpgradeRule::SpecialMagnitudeMultiplier(int32_t level) const {
    if (!levels_.empty()) {
        return std::max(0.0f, 1.0f + ModifierTotal(BattleUpgradeModifierKind::SpecialMagnitudePercent, level));
    }
    return 1.0f + specialMagnitudeBonusPerLevel_ * static_cast<float>(ClampLevel(level));
}

// Has no linear fallback, so a rule without levels gives 0.
float BattleUpgradeRule::PassiveIntervalReduction(int32_t level) const {
    return std::max(0.0f, ModifierTotal(BattleUpgradeModifierKind::PassiveIntervalSeconds, level));
}

float BattleUpgradeRule::ResolveAttackInterval(float baseIntervalSeconds, int32_t level) const {
    float interval = std::max(minimumAttackInterval_, baseIntervalSeconds);
    const float reduction = levels_.empty() ? intervalReductionPerLevel_ * static_cast<float>(ClampLevel(level))
                                            : ModifierTotal(BattleUpgradeModifierKind::AttackIntervalSeconds, level);
    // A positive reduction in seconds wins over the timing mode, and the rate bonus is then not
    // applied as well. In fixed mode the interval is always subtracted from, even when the
    // reduction is 0.
    if (timingMode_ == BattleUpgradeAttackTimingMode::FixedIntervalReduction || reduction > 0.0f) {
        interval -= reduction;
    } else {
        // The legacy fallback at level 5 has a rate of 1 + 0.08 * 5 = 1.4, so a 1 second interval
        // becomes about 0.71.
        interval /= std::max(0.01f, AttackRateMultiplier(level));
    }
    // Clamped a second time because the subtraction or division may have gone below the minimum,
    // even below zero.
    return std::max(minimumAttackInterval_, interval);
}

} // namespace Pelloran::Core::Units
