/*
 * Sets up one lane's combat and answers its basic timing, lives and boss-draw questions. The
 * constructor settles the lane kind from its arguments: a coopLane of 0 or more makes a co-op
 * lane, a PvP path makes a versus lane, and otherwise the solo rules apply. It checks its inputs,
 * fills in default policies, and subscribes to the battle session's events last, once the state
 * their handlers use is ready. Lives are stored without the manual core bonus, which is added
 * whenever they are read.
 */
#include "core/combat/combat_runtime.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "core/battle/pvp_boss_catalog.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Combat {

namespace {

// Sorting by id makes the co-op lists independent of the pool's order; entries with equal ids keep
// their pool order, and null entries are dropped.
Battle::EnemyPool SortedById(const Battle::EnemyPool& pool, bool bosses) {
    Battle::EnemyPool picked;
    for (const auto& definition : pool) {
        if (definition != nullptr && definition->IsBoss() == bosses) picked.push_back(definition);
    }
    std::stable_sort(picked.begin(), picked.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
    return picked;
}

Battle::SoloModeRunRules DefaultRules(Battle::BattleModeId mode) {
    return mode == Battle::BattleModeId::Challenge ? Battle::SoloModeRunRules::Challenge(nullptr)
                                                   : Battle::SoloModeRunRules::Endless(nullptr);
}

} // namespace

CombatRuntime::CombatRuntime(std::shared_ptr<Battle::BattleSession> battle,
                             std::shared_ptr<const Battle::EnemyPool> enemyDefinitions, Battle::BattleModeId mode,
                             int32_t seed, std::shared_ptr<const Maps::BattlePathEvaluator> pvpPathEvaluator,
                             int32_t playerSlotIndex,
                             std::shared_ptr<const Combat::PvpGoalDamagePolicy> goalDamagePolicy,
                             std::shared_ptr<const Battle::ITargetingPolicy> targetingPolicy,
                             std::shared_ptr<const Battle::IHitResolver> projectileHitResolver,
                             std::shared_ptr<Battle::IRandomProvider> randomProvider,
                             std::optional<Battle::SoloModeRunRules> soloRules, std::optional<int32_t> matchBossSeed,
                             int32_t coopLane)
    : reversePathTargetingPolicy_(std::make_shared<Battle::BackmostTargetingPolicy>()),
      soloModeRules_(soloRules ? *soloRules : DefaultRules(mode)), mode_(mode),
      coreHealth_(std::make_shared<CoreHealth>()), lastEvent_("戰鬥開始") {
    // Reserved up front to limit allocations during battle; these sizes are not caps.
    currentAttackers_.reserve(64);
    nextAttackAt_.reserve(64);
    nextPassiveAt_.reserve(64);
    moonfanBasicHitCounts_.reserve(64);
    moonfanAttackPhases_.reserve(64);
    resolvedProjectiles_.reserve(64);
    casters_.reserve(15);
    eligible_.reserve(32);
    ranked_.reserve(8);
    deadScratch_.reserve(32);
    projectiles_.reserve(64);
    pendingProjectiles_.reserve(64);
    dueStatusTicks_.reserve(8);

    if (battle == nullptr) throw Platform::ArgumentNullError("battle");
    if (enemyDefinitions == nullptr) throw Platform::ArgumentNullError("enemyDefinitions");
    battle_ = std::move(battle);
    enemyDefinitions_ = std::move(enemyDefinitions);
    enemies_.reserve(64);

    coopLane_ = coopLane;
    if (coopLane_ >= 0) {
        // Lane 0 starts at id 1 and lane 1 at id 2, so the first monsters of two partner lanes
        // have different ids.
        nextEnemyId_ = coopLane_ + 1;
        coopMobs_ = SortedById(*enemyDefinitions_, false);
        coopBosses_ = SortedById(*enemyDefinitions_, true);
    }

    if (pvpPathEvaluator != nullptr) {
        if (!pvpPathEvaluator->IsCanonicalPvpV2()) {
            throw Platform::ArgumentError("PvP combat requires the canonical Path v2 evaluator.", "pvpPathEvaluator");
        }
        if (playerSlotIndex != 0 && playerSlotIndex != 1) {
            throw Platform::ArgumentOutOfRangeError("playerSlotIndex", "A versus lane belongs to slot 0 or 1.");
        }
        // Lanes given the same match boss seed draw the same boss each round, even when their own
        // seeds differ.
        roundDrawSeed_ = matchBossSeed ? *matchBossSeed : seed;
        std::array<EnemyDefinitionPtr, 7> table;
        for (const auto& definition : *enemyDefinitions_) {
            if (definition == nullptr || !definition->IsBoss()) continue;
            const int32_t k = Battle::PvpBossCatalog::SkillFor(definition->Id());
            // Skills count from 1 and the table from 0, so skill 7 fills the last entry; this
            // relies on SkillFor never answering above 7.
            if (k > 0) table[static_cast<size_t>(k - 1)] = definition;
        }
        // All or nothing: with even one of the seven bosses absent, the table stays empty and
        // RoundBossId answers an empty id.
        hasRoundBosses_ = std::all_of(table.begin(), table.end(), [](const auto& d) { return d != nullptr; });
        if (hasRoundBosses_) roundBosses_ = table;
        // The parameter is empty after this move, so later code must test pvpPath_ to recognise a
        // versus lane.
        pvpPath_ = std::move(pvpPathEvaluator);
        pvpPlayerSlotIndex_ = playerSlotIndex;
        pvpGoalDamagePolicy_ =
            goalDamagePolicy != nullptr ? std::move(goalDamagePolicy) : std::make_shared<Combat::PvpGoalDamagePolicy>();
    }

    random_ = randomProvider != nullptr ? std::move(randomProvider)
                                        : std::make_shared<Battle::DeterministicRandomProvider>(seed);
    defaultTargetingPolicy_ =
        targetingPolicy != nullptr ? std::move(targetingPolicy) : std::make_shared<Battle::FrontmostTargetingPolicy>();
    hitResolver_ = projectileHitResolver != nullptr ? std::move(projectileHitResolver)
                                                    : std::make_shared<Battle::PathCrossingHitResolver>();
    const Battle::IHitResolver& resolver = *hitResolver_;
    // An exact type match: a resolver derived from PathCrossingHitResolver gives false.
    pathCrossingResolver_ = typeid(resolver) == typeid(Battle::PathCrossingHitResolver);

    if (soloModeRules_.Mode() != mode_) {
        throw Platform::ArgumentError("Solo mode rules do not match the combat mode.", "soloRules");
    }
    if (mode_ == Battle::BattleModeId::Challenge) {
        // The rules pointer shares ownership with the battle session, so holding it keeps the
        // session, and with it the rules, alive.
        trialRoster_ = std::make_unique<Battle::TrialWaveRoster>(
            soloModeRules_, std::shared_ptr<const Battle::BattleRulesDefinition>(battle_, &battle_->Rules()),
            *enemyDefinitions_);
    }
    // The cast carries the number over unchanged, so BattleModeId and MatchMode must number their
    // modes alike.
    flightGeometry_ = std::make_unique<Combat::HeroFlightGeometry>(*battle_, static_cast<Records::MatchMode>(mode_),
                                                                   coopLane_ >= 0, pvpPath_.get());

    baseStartingLives_ = coopLane_ >= 0 ? Combat::PvpGoalDamagePolicy::CoopStartingLives
                                        : (pvpPath_ != nullptr ? Combat::PvpGoalDamagePolicy::VersusStartingLives
                                                               : soloModeRules_.InitialCoreLives());
    // SetLives takes the bonus off again: with a base of 20 and a bonus of 3, it receives 23 and
    // stores 20, and Lives answers 23. A later change of the bonus therefore shows at once.
    SetLives(baseStartingLives_ + ManualCoreBonus());
    outcome_ = BattleOutcome::Playing;
    wave_ = 1;
    // Starts at a full spawn interval, or 1.4 seconds short of one when round bosses exist,
    // leaving time for the opening draw.
    spawnAccumulator_ = CurrentSpawnInterval() - (hasRoundBosses_ ? OpeningBossDrawSeconds : 0.0f);

    // The handlers capture this object. The subscriptions are declared last in the class, so they
    // are destroyed before the state the handlers use.
    mergedSubscription_ = battle_->UnitMerged.Subscribe(
        [this](const Battle::MergeResolution& resolution) { HandleBattleUnitMerged(resolution); });
    pursuitSubscription_ = battle_->PursuitActivated.Subscribe(
        [this](const UnitDefinitionPtr& hero, int32_t slot) { HandlePursuitActivated(hero, slot); });
    starSubscription_ = battle_->AuthoredStarActivated.Subscribe(
        [this](const UnitDefinitionPtr& hero, int32_t slot, int32_t tier) { ShowStar(hero, slot, tier); });
}

int32_t CombatRuntime::ManualCoreBonus() const {
    int32_t bonus = battle_->ManualCoreBonus();
    // Reads the partner's session directly; calling the partner's ManualCoreBonus would recurse
    // without end between two lanes linked to each other.
    if (coopPartner_ != nullptr) bonus += coopPartner_->battle_->ManualCoreBonus();
    return bonus;
}

float CombatRuntime::AttackSuppressionRemaining() const {
    // The stored value is a moment in lane time, not a countdown: suppressed until 12 at 10.5
    // elapsed leaves 1.5, and a past moment leaves 0.
    return std::max(0.0f, attacksSuppressedUntil_ - elapsedSeconds_);
}

std::string CombatRuntime::RoundBossId(int32_t round) const {
    if (!hasRoundBosses_) return {};
    return roundBosses_[static_cast<size_t>(BossIndexForRound(roundDrawSeed_, round))]->Id();
}

// Depends only on seed and round and draws nothing from the lane's generator, so it can be asked
// for any round, in any order, without disturbing a replay. Nothing keeps two rounds from drawing
// the same boss.
int32_t CombatRuntime::BossIndexForRound(int32_t seed, int32_t round) {
    uint32_t x = static_cast<uint32_t>(round) * 0x9E3779B9u + static_cast<uint32_t>(seed);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    // The remainder is taken unsigned so the index stays within 0 to 6: 4294967295 gives 3, where
    // the same bits read as -1 would give -1.
    return static_cast<int32_t>(x % 7u);
}

const CombatRuntime::KnownHero& CombatRuntime::LearnTraits(const UnitDefinitionPtr& definition) const {
    if (definition == nullptr) {
        // One shared entry stands for no hero and is never cached, so the cache holds no null
        // definitions.
        static const KnownHero nobody{nullptr, &HeroCombatTraits::For({}), &HeroCombatCues::For({})};
        return nobody;
    }
    // Call through Known, which searches first; a direct call would add a second entry. The
    // returned reference can dangle once another hero is learned and the vector grows.
    return traitsCache_.emplace_back(
        KnownHero{definition, &HeroCombatTraits::For(definition->Id()), &HeroCombatCues::For(definition->Id())});
}

float CombatRuntime::WaveDurationSeconds() const {
    // Same order as the starting lives: co-op first, then versus, then the solo rules.
    if (coopLane_ >= 0) return CoopWaveSeconds;
    if (pvpPath_ != nullptr) return VersusRoundSeconds;
    return soloModeRules_.WaveDurationSeconds();
}

} // namespace Pelloran::Core::Combat
