/*
 * Computes the numbers a session uses for attacking: damage, critical chance, attack and growth
 * intervals, slow strength and formation bonuses. Each result is derived on demand from permanent
 * levels, coin upgrades, constellation nodes, stars and the board, and the methods are const, so
 * callers combine the values themselves. Constellation bonuses come either from one looked-up
 * effect or from folding over a member's unlocked nodes. Formation bonuses are resolved per board
 * and then reduced to the strongest board where a single answer is needed.
 */
#include <algorithm>
#include <limits>
#include <optional>

#include "core/battle/battle_session.h"
#include "core/battle/star_fate_book.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_progression_calculator.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Battle {

using Units::ConstellationEffectKind;
using Units::UnitDefinition;
using Units::UnitProgressionCalculator;

namespace {

// Returned as an interval for units that never attack or never grow, so a timer compared with it
// does not complete.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Borrow Force beats Cloud Hands beats more corners beats more Taiji balls; a full tie keeps the earlier board.
bool Stronger(const TaijiFormationState& candidate, const TaijiFormationState& best) {
    if (candidate.BorrowForceActive() != best.BorrowForceActive()) return candidate.BorrowForceActive();
    if (candidate.CloudHandsActive() != best.CloudHandsActive()) return candidate.CloudHandsActive();
    if (candidate.CornerCount() != best.CornerCount()) return candidate.CornerCount() > best.CornerCount();
    return candidate.TaijiCount() > best.TaijiCount();
}

} // namespace

// Fixed parts are summed first and multiplied afterwards. With a = 100, s = 2, f = 10, o = 5 and p
// = 15 the sum is 140; m = 1.5 makes it 210, and v = 2 makes it 420 when t and w are 1. A null
// unit yields 0.
float BattleSession::ResolveAttack(const UnitDefinition* unit, int32_t stars, int32_t runtimeId) const {
    if (unit == nullptr) return 0.0f;
    const std::string& id = unit->Id();
    const int32_t level = PermanentLevel(id);
    const Units::BattleUpgradeRule& rule = GetUpgradeRule(id);
    const int32_t upgrade = GetUnitUpgradeLevel(id, runtimeId);
    const float a = UnitProgressionCalculator::ResolveAttack(unit, level, rule, upgrade, stars);
    const float f =
        static_cast<float>(UnitProgressionCalculator::StarFateBaseAttackBonus(unit, level, ConstellationRank(id)));
    const float s = UnitProgressionCalculator::StarAttackMultiplier(unit, stars);
    const float o = OverclockFixedAttack(unit);
    // Each stack adds the mechanic's magnitude: 12 stacks at 2 give 24. This joins the sum after
    // star scaling, so stars do not multiply it, but the team and boss multipliers do.
    const float p =
        unit->CombatTraits().StacksPursuit ? unit->Mechanic().Magnitude() * static_cast<float>(pursuitStacks_) : 0.0f;
    const float m = BossAttackMultiplier();
    const float t = TeamFateAttack();
    const float v = RevolverTeamAttack();
    const float w = ManualAttackMultiplier();
    // Float addition and multiplication depend on grouping in their last bits. The named steps fix
    // one order, and regrouping them could change results slightly.
    const float sf = s * f;
    const float core = a + sf;
    const float withFixed = o + core;
    const float withPursuit = withFixed + p;
    return v * (t * (withPursuit * m)) * w;
}

// The attack of a hero at one star, not tied to a unit on the board: runtime id 0 is used for the
// upgrade level. Star scaling of the fate bonus and pursuit stacks are left out, while the team,
// boss and manual multipliers still apply.
float BattleSession::ResolveBaseAttack(const UnitDefinition* unit) const {
    if (unit == nullptr) return 0.0f;
    const std::string& id = unit->Id();
    const int32_t level = PermanentLevel(id);
    const float a =
        UnitProgressionCalculator::ResolveAttack(unit, level, GetUpgradeRule(id), GetUnitUpgradeLevel(id, 0), 1);
    const float f =
        static_cast<float>(UnitProgressionCalculator::StarFateBaseAttackBonus(unit, level, ConstellationRank(id)));
    const float o = OverclockFixedAttack(unit);
    const float withFixed = o + (a + f);
    return RevolverTeamAttack() * (TeamFateAttack() * (withFixed * BossAttackMultiplier())) * ManualAttackMultiplier();
}

// A hero outside the team counts as rank 0, whatever constellation rank it has.
int32_t BattleSession::TeamFate(std::string_view id) const {
    return FindTeamMember(id) != nullptr ? ConstellationRank(id) : 0;
}

// Steps add up: ranks 1 and 2 give 0.05, and rank 3 or higher gives 0.10.
float BattleSession::TeamCrit(int32_t rank) { return (rank >= 1 ? 0.05f : 0.0f) + (rank >= 3 ? 0.05f : 0.0f); }

// Several slowing units do not stack; the strongest value on the board applies, and with none the
// result is 0.
float BattleSession::SnowbellSlow() const {
    std::optional<float> strongest;
    for (const BoardUnitPtr& unit : board_) {
        if (unit == nullptr || unit->Definition == nullptr || !unit->Definition->CombatTraits().SlowsByPermanentLevel)
            continue;
        const std::string& id = unit->Definition->Id();
        // Permanent level 1 gives 0.11 and each further level adds 0.003, so level 11 gives 0.14
        // before the unit's own coin upgrade.
        const float base = static_cast<float>(PermanentLevel(id) - 1) * 0.003f + 0.11f;
        const float value =
            base + CoinAbilityBonus(id, unit->RuntimeId, Units::BattleUpgradeModifierKind::SlowStrength);
        // The optional marks that nothing was found yet, so the first unit's value is taken
        // whatever its size.
        if (!strongest || value > *strongest) strongest = value;
    }
    return strongest.value_or(0.0f);
}

// A negative base chance counts as 0, and the result is not capped at 1 here. bonusDamage is reset
// first, so it never carries over a caller's old value.
float BattleSession::ResolveTeamCriticalChance(float baseChance, float& bonusDamage) const {
    bonusDamage = 0.0f;
    const float chance = std::max(0.0f, baseChance);
    for (int32_t b = 0; b < boardCount_; ++b) {
        if (!ResolveTaijiFormation(b)->WhiteCraneActive()) continue;
        float magnitude = 0.0f;
        float secondary = 0.0f;
        TryGetConstellationEffect(TaijiFormationRules::UnitId, ConstellationEffectKind::TaijiWhiteCraneCriticalBonus,
                                  magnitude, secondary);
        bonusDamage = secondary;
        // Returns at the first board with an active White Crane, so a second such board adds
        // nothing.
        return (chance + TaijiFormationRules::WhiteCraneCriticalChance) + magnitude;
    }
    return chance;
}

float BattleSession::ResolveCriticalChance(std::string_view unitId, float chance) const {
    float ignored = 0.0f;
    return ResolveCriticalChance(unitId, chance, ignored);
}

float BattleSession::ResolveCriticalChance(std::string_view, float chance, float& teamCritDamage) const {
    // The mark suppresses only the chance. teamCritDamage is still filled in, because the
    // formation is resolved before the mark is looked at.
    const float resolved = ResolveTeamCriticalChance(chance, teamCritDamage);
    // The magic mark forbids critical hits.
    return bossMagicMark_ ? 0.0f : resolved;
}

// Gives the formation-adjusted chance without applying the magic mark, unlike
// ResolveCriticalChance.
float BattleSession::ResolveTaijiCriticalChance(std::string_view, float baseCriticalChance) const {
    float ignored = 0.0f;
    return ResolveTeamCriticalChance(baseCriticalChance, ignored);
}

// Adds up matching effects over the unlocked nodes, where rank 2 means the first two in list
// order. Negative magnitudes count as 0, so a node cannot lower the bonus.
float BattleSession::SumConstellationMagnitude(std::string_view unitId, ConstellationEffectKind kind) const {
    const int32_t rank = ConstellationRank(unitId);
    // Must precede the cast to size_t below, where a negative rank would turn into a huge number
    // and unlock every node.
    if (rank <= 0) return 0.0f;
    const UnitDefinition* member = FindTeamMember(unitId);
    if (member == nullptr) return 0.0f;
    const auto& nodes = member->Constellation().Nodes();
    const size_t limit = std::min(static_cast<size_t>(rank), nodes.size());
    double sum = 0.0;
    for (size_t i = 0; i < limit; ++i) {
        if (nodes[i] && nodes[i]->EffectKind() == kind)
            sum += static_cast<double>(std::max(0.0f, nodes[i]->EffectMagnitude()));
    }
    return static_cast<float>(sum);
}

float BattleSession::ConstellationCriticalChanceBonus(std::string_view unitId, int32_t starRank) const {
    float bonus = SumConstellationMagnitude(unitId, ConstellationEffectKind::CriticalChanceBonus);
    float magnitude = 0.0f;
    float secondary = 0.0f;
    if (TryGetConstellationEffect(unitId, ConstellationEffectKind::RuzezireCriticalChancePerStar, magnitude,
                                  secondary)) {
        // This part grows with stars: 0.02 per star at 4 stars adds 0.08. A star rank below 1 is
        // treated as 1.
        bonus += std::max(0.0f, magnitude) * static_cast<float>(std::max(1, starRank));
    }
    return bonus;
}

// The hero's own nodes are joined by the team-wide fate bonus, so the result can be above zero for
// a hero with no such nodes.
float BattleSession::ConstellationCriticalDamageBonus(std::string_view unitId) const {
    return SumConstellationMagnitude(unitId, ConstellationEffectKind::CriticalDamageBonus) + TeamFateCritDamage();
}

float BattleSession::AdjacentAuraFateBonus(std::string_view unitId) const {
    return SumConstellationMagnitude(unitId, ConstellationEffectKind::MechanicStrength);
}

// Matching nodes multiply rather than add: magnitudes 0.1 and 0.2 give 1.1 × 1.2 = 1.32. A blank
// id, a missing rank or a hero outside the team yields the neutral 1.
float BattleSession::ConstellationAttackMultiplier(std::string_view unitId) const {
    if (Platform::Text::IsNullOrWhiteSpace(unitId)) return 1.0f;
    const auto stored = constellationRanks_->find(unitId);
    if (stored == constellationRanks_->end() || stored->second <= 0) return 1.0f;
    const UnitDefinition* member = FindTeamMember(unitId);
    if (member == nullptr) return 1.0f;
    const auto& nodes = member->Constellation().Nodes();
    // The stored rank is read unclamped; the node count bounds it.
    const size_t limit = std::min(static_cast<size_t>(stored->second), nodes.size());
    float product = 1.0f;
    for (size_t i = 0; i < limit; ++i) {
        if (nodes[i] && nodes[i]->EffectKind() == ConstellationEffectKind::AttackMultiplier) {
            product *= std::max(0.0f, nodes[i]->EffectMagnitude()) + 1.0f;
        }
    }
    return product;
}

float BattleSession::ResolveUpgradedAttackInterval(std::string_view unitId, float baseIntervalSeconds,
                                                   int32_t runtimeId) const {
    const float interval =
        GetUpgradeRule(unitId).ResolveAttackInterval(baseIntervalSeconds, GetUnitUpgradeLevel(unitId, runtimeId));
    float magnitude = 0.0f;
    float secondary = 0.0f;
    if (TryGetConstellationEffect(unitId, ConstellationEffectKind::AttackSpeedMultiplier, magnitude, secondary)) {
        // Attack speed divides the interval: 1.2 seconds with a magnitude of 0.5 becomes 0.8.
        // Negative magnitudes are ignored, so the divisor never falls below 1.
        return interval / (std::max(0.0f, magnitude) + 1.0f);
    }
    return interval;
}

float BattleSession::ResolveStarAttackInterval(const UnitDefinition* unit, int32_t stars, int32_t runtimeId) const {
    // Written as a negation so that a NaN rate is caught along with zero and negative ones.
    if (unit == nullptr || !(unit->AttackRate() > 0.0f)) return kInfinity;
    // Starts from the one-star interval because the star rate is applied separately at the end;
    // using the unit's real stars here would count them twice.
    const float base = UnitProgressionCalculator::StarAttackInterval(unit, 1);
    float interval = ResolveUpgradedAttackInterval(unit->Id(), base, runtimeId);
    float magnitude = 0.0f;
    float secondary = 0.0f;
    if (TryGetConstellationEffect(unit->Id(), ConstellationEffectKind::AttackIntervalReduction, magnitude, secondary)) {
        interval -= magnitude;
    }
    // The minimum applies before the star rate, so it limits upgrades and effects but not stars.
    // An interval held at 0.4 with a star rate of 2 ends at 0.2.
    interval = std::max(interval, unit->Progression().MinimumAttackInterval());
    return interval / UnitProgressionCalculator::StarAttackRateMultiplier(unit, stars);
}

// All reductions are summed and taken off the mechanic's level-adjusted magnitude, and the
// mechanic's minimum is applied last. For example, 10 with 0.1 per level at level 6 is 9.5; a
// total reduction of 1.5 gives 8, unless the minimum is higher.
float BattleSession::ResolveTimedGrowthInterval(const UnitDefinition* unit, int32_t runtimeId) const {
    if (unit == nullptr || unit->Mechanic().Kind() != Units::UnitMechanicKind::TimedRankGrowth) return kInfinity;
    const std::string& id = unit->Id();
    const int32_t level = PermanentLevel(id);
    float reduction = GetUpgradeRule(id).PassiveIntervalReduction(GetUnitUpgradeLevel(id, runtimeId));
    const Units::HeroCombatTraits& traits = unit->CombatTraits();
    if (traits.StarFateGrowthSeconds > 0.0f && ConstellationRank(id) >= 2) reduction += traits.StarFateGrowthSeconds;
    if (traits.FirstFateShortensGrowth && ConstellationRank(id) >= 1) {
        reduction += 0.1f * static_cast<float>(StarFateBook::Node(id, 1).Value);
    }
    const Units::UnitMechanicDefinition& mechanic = unit->Mechanic();
    const float grown =
        mechanic.Magnitude() - mechanic.IntervalReductionPerPermanentLevel() * static_cast<float>(level - 1);
    return std::max(mechanic.MinimumInterval(), grown - reduction);
}

float BattleSession::CoinAbilityBonus(std::string_view unitId, int32_t runtimeId,
                                      Units::BattleUpgradeModifierKind kind) const {
    const int32_t level = GetUnitUpgradeLevel(unitId, runtimeId);
    // Level 0 means no coin upgrade was bought, so the rule is not consulted.
    if (level == 0) return 0.0f;
    return GetUpgradeRule(unitId).ModifierTotal(kind, level);
}

float BattleSession::SpecialUpgradeMultiplier(std::string_view unitId, int32_t runtimeId) const {
    return GetUpgradeRule(unitId).SpecialMagnitudeMultiplier(GetUnitUpgradeLevel(unitId, runtimeId));
}

// Uses runtime id 0 and so is not specific to one unit on the board. A hero outside the team is
// passed with a base attack of 0.
float BattleSession::AttackUpgradeMultiplier(std::string_view unitId) const {
    const UnitDefinition* member = FindTeamMember(unitId);
    return GetUpgradeRule(unitId).AttackMultiplier(GetUnitUpgradeLevel(unitId, 0),
                                                   member != nullptr ? member->BaseAttack() : 0.0f);
}

// ---- Taiji formation ----

TaijiFormationStatePtr BattleSession::ResolveTaijiFormation(int32_t boardIndex) const {
    if (boardIndex < 0 || boardIndex >= boardCount_) {
        throw Platform::ArgumentOutOfRangeError("boardIndex", "The board index is outside the session's boards.");
    }
    // All boards share the flat board_ array, each taking a run of SlotsPerBoard() slots. With 15
    // slots per board, board 1 starts at slot 15.
    return taijiBoards_[static_cast<size_t>(boardIndex)].ForUnits(board_, boardIndex * SlotsPerBoard(), BoardRows(),
                                                                  BoardColumns());
}

TaijiFormationStatePtr BattleSession::ResolveTaijiFormation() const {
    // Board 0 is the starting best, so a session needs at least one board; otherwise this call
    // throws.
    TaijiFormationStatePtr best = ResolveTaijiFormation(0);
    for (int32_t b = 1; b < boardCount_; ++b) {
        TaijiFormationStatePtr candidate = ResolveTaijiFormation(b);
        if (Stronger(*candidate, *best)) best = std::move(candidate);
    }
    return best;
}

float BattleSession::ResolveTaijiAttackSpeedMultiplier(std::string_view unitId, bool temporaryCloudHandsActive) const {
    // Other heroes gain nothing from the standing formation, only from the temporary effect.
    if (!TaijiFormationRules::IsTaiji(unitId)) return temporaryCloudHandsActive ? 2.2f : 1.0f;
    const TaijiFormationStatePtr formation = ResolveTaijiFormation();
    float haste = static_cast<float>(formation->CornerCount()) * TaijiFormationRules::SingleWhipAttackSpeedPerCorner;
    // Cloud Hands and the calm haste exclude each other: the constellation bonus counts only while
    // neither the temporary nor the formation Cloud Hands is active. Corner haste applies in both
    // cases; at 0.2 per corner, three corners alone give 1.6.
    if (temporaryCloudHandsActive || formation->CloudHandsActive()) {
        haste += TaijiFormationRules::CloudHandsAttackSpeedBonus;
    } else {
        float magnitude = 0.0f;
        float secondary = 0.0f;
        if (TryGetConstellationEffect(unitId, ConstellationEffectKind::TaijiBaseAttackAndCalmHaste, magnitude,
                                      secondary)) {
            haste += secondary;
        }
    }
    return std::max(0.0f, haste) + 1.0f;
}

// The temporary effect helps whichever unit is asked about, while the formation helps Taiji units
// only. Having both does not stack, as either one returns the same multiplier.
float BattleSession::ResolveTaijiAttackMultiplier(std::string_view unitId, bool temporaryCloudHandsActive) const {
    const float cloudHands = TaijiFormationRules::CloudHandsAttackBonus + 1.0f;
    if (temporaryCloudHandsActive) return cloudHands;
    if (TaijiFormationRules::IsTaiji(unitId) && ResolveTaijiFormation()->CloudHandsActive()) return cloudHands;
    return 1.0f;
}

int32_t BattleSession::ResolveTaijiBasicTargetCount(std::string_view unitId, int32_t authoredTargetCount) const {
    int32_t count = std::max(1, authoredTargetCount);
    float magnitude = 0.0f;
    float secondary = 0.0f;
    if (TaijiFormationRules::IsTaiji(unitId) &&
        TryGetConstellationEffect(unitId, ConstellationEffectKind::TaijiFiveTargetBasic, magnitude, secondary)) {
        // Raises the count to the constellation's value instead of adding to it, so a larger
        // authored count is kept.
        count = std::max(count, TaijiFormationRules::C5TargetCount);
    }
    return count;
}

// Looking at the best board is enough: Stronger compares Borrow Force before anything else, so the
// best board has it whenever some board does.
bool BattleSession::IsTaijiBorrowForceActive() const { return ResolveTaijiFormation()->BorrowForceActive(); }

} // namespace Pelloran::Core::Battle
