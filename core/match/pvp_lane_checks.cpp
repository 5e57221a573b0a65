/*
 * Decides whether one player's lane in a match snapshot is consistent enough to be restored, and
 * throws InvalidOperationError with a short reason at the first broken rule. CheckLane walks its
 * numbered steps in order, handing each enemy to CheckEnemy and each shot to ContinuationError.
 * The steps share the scratch sets in LaneChecks: the roster and board ids gathered early are what
 * later steps test membership against, so their order matters. The goal ledger and tombstones are
 * read alongside the lane, and the highest ids found are compared with the lane's next-id counters
 * so that a restored lane cannot hand out an id twice.
 */
#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/battle/battle_session.h"
#include "core/battle/enemy_archetype_rules.h"
#include "core/battle/enemy_movement_system.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/match/match_session.h"
#include "core/match/monster_dispatch_prices.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "core/overclock/overclock_catalog.h"
#include "core/units/hero_combat_traits.h"
#include "core/units/hero_ids.h"
#include "platform/base/errors.h"
#include "platform/base/number_format.h"
#include "platform/base/numbers.h"

namespace Pelloran::Core::Match {

using Platform::Numbers::Approximately;
using Records::HitResolutionKind;
using Records::StatusDamageMode;
using Records::StatusEffectKind;
using Records::StatusRefreshRule;
using Units::HeroCombatTraits;

namespace {

// Callers count on this not returning: CheckEnemy, for instance, dereferences its definition
// lookup straight after a test that ends here when the lookup found nothing.
[[noreturn]] void Fail(const std::string& message) { throw Platform::InvalidOperationError(message); }

bool IsFinite(float v) { return std::isfinite(v); }
bool IsNormalized(float v) { return std::isfinite(v) && v >= 0.0f && v <= 1.0f; }
// NaN already fails the comparison; the finiteness test is what stops positive infinity, which
// would otherwise satisfy a lower bound on its own.
bool FiniteAtLeast(float v, float low) { return std::isfinite(v) && v >= low; }
bool FiniteBetween(float v, float low, float high) { return std::isfinite(v) && v >= low && v <= high; }

// The declared values of the enumerations a frame may carry.
bool Known(StatusEffectKind v) {
    // A restored enumeration can hold a number that no enumerator has, so the test is on the
    // integer. The upper bound is the last accepted enumerator, and a value added after it is
    // refused until this bound moves.
    const auto n = static_cast<int32_t>(v);
    return n >= 0 && n <= static_cast<int32_t>(StatusEffectKind::OverclockBossResistance);
}
bool Known(StatusDamageMode v) { return v == StatusDamageMode::Flat || v == StatusDamageMode::CurrentHealthPercentage; }
bool Known(StatusRefreshRule v) {
    const auto n = static_cast<int32_t>(v);
    return n >= 0 && n <= static_cast<int32_t>(StatusRefreshRule::Ignore);
}
bool Known(HitResolutionKind v) {
    const auto n = static_cast<int32_t>(v);
    return n >= 0 && n <= static_cast<int32_t>(HitResolutionKind::TargetInvalid);
}
// Names its two values instead of testing a range, so a new terminal state has to be added here
// before a frame may carry it.
bool Known(Records::PvpEnemyTerminalState v) {
    return v == Records::PvpEnemyTerminalState::Active || v == Records::PvpEnemyTerminalState::ReachedGoal;
}

std::string Number(float v) { return Platform::NumberFormat::ToShortestString(v); }

// An id the catalog does not know simply counts as not having the effect; it is not an error here.
bool HasEffect(const std::string& moduleId, Overclock::OverclockEffect effect) {
    const auto* module = Overclock::OverclockCatalog::Find(moduleId);
    return module != nullptr && module->Effect == effect;
}

// A module without a tactical part cannot stall, so that part is tested for presence before its
// action is read.
bool CanStall(const std::string& moduleId) {
    const auto* module = Overclock::OverclockCatalog::Find(moduleId);
    return module != nullptr && module->Tactical && module->Tactical->Action == Overclock::GearAction::Stall;
}

// Ledger entries are optional and empty ones are skipped. The ids are compared as text, so the
// caller must pass the composed match-wide id and not the lane-local number.
bool Ledgered(const Records::PvpGoalTransitionSnapshot& transitions, const std::string& enemyRuntimeId) {
    for (const auto& entry : transitions.GoalTransitionLedger) {
        if (entry && entry->EnemyRuntimeId == enemyRuntimeId) return true;
    }
    return false;
}

} // namespace

// The id is one decimal number with the slot in the upper 32 bits and the lane-local id in the
// lower 32. Slot 1 with local id 7 is 4294967296 + 7, so the text is "4294967303". On failure the
// outputs stay at -1 and 0.
bool PvpMatchSnapshotValidator::TryParseMatchScopedEnemyId(std::string_view text, int32_t& slot, int64_t& localId) {
    slot = -1;
    localId = 0;
    // Leading zeros are refused so that an id has a single spelling, which matters because ids are
    // compared as text elsewhere. A lone "0" gets past this line and is refused after the loop.
    if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return false;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tests for overflow before multiplying. With value 922337203685477580 a digit 7 gives
        // exactly the largest int64 and passes, while a digit 8 lowers the quotient to
        // 922337203685477579 and is refused.
        if (value > (static_cast<uint64_t>(Platform::Numbers::Int64Max) - digit) / 10) return false;
        value = value * 10 + digit;
    }
    if (value == 0) return false;
    const auto parsedSlot = static_cast<int64_t>(value >> 32);
    const auto parsedLocal = static_cast<int64_t>(value & 0xFFFFFFFFULL);
    // The local id must also fit a positive int32, the type of the enemy's RuntimeId, so a lower
    // half with its top bit set is refused.
    if ((parsedSlot != 0 && parsedSlot != 1) || parsedLocal < 1 || parsedLocal > 2147483647LL) return false;
    slot = static_cast<int32_t>(parsedSlot);
    localId = parsedLocal;
    return true;
}

// Order is ignored but repeats count, so this compares multisets. Tags {a, a} against {a, b} fail:
// the second a finds its only partner already used.
bool PvpMatchSnapshotValidator::SameTagSet(const std::vector<std::string>& tags,
                                           const std::vector<std::string>& expected) {
    if (tags.size() != expected.size()) return false;
    if (tags.size() <= 64) {
        // One bit per expected tag marks it as taken, which avoids copying and sorting for short
        // lists. The equal sizes checked above keep the shift below 64; longer lists take the
        // sorted path.
        uint64_t used = 0;
        for (const std::string& tag : tags) {
            bool matched = false;
            for (size_t i = 0; i < expected.size(); ++i) {
                if ((used & (uint64_t{1} << i)) == 0 && expected[i] == tag) {
                    used |= uint64_t{1} << i;
                    matched = true;
                    break;
                }
            }
            if (!matched) return false;
        }
        return true;
    }
    std::vector<std::string> a = tags;
    std::vector<std::string> b = expected;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// Order does not matter. Equal counts, no repeated element and a match for each entry together
// mean that both lists cover the same elements; resistances are compared with a tolerance.
bool PvpMatchSnapshotValidator::SameElements(const std::vector<Records::EnemyElementResistanceDefinition>& elements,
                                             const std::vector<Records::EnemyElementResistanceDefinition>& expected) {
    const size_t expectedCount = expected.size();
    size_t seen = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const auto& entry = elements[i];
        if (++seen > expectedCount || !std::isfinite(entry.Resistance())) return false;
        // Without this, the same element listed twice could make up the count and hide that
        // another expected element is absent.
        for (size_t j = 0; j < i; ++j) {
            if (elements[j].Element() == entry.Element()) return false;
        }
        const Records::EnemyElementResistanceDefinition* match = nullptr;
        for (const auto& candidate : expected) {
            if (candidate.Element() == entry.Element()) {
                match = &candidate;
                break;
            }
        }
        if (match == nullptr || !Approximately(entry.Resistance(), match->Resistance())) return false;
    }
    return seen == expectedCount;
}

// Enemies that reached the goal are passed over, so a shot aimed at one gets null here. The
// pointer refers into lane.EnemyStates and lasts only as long as that vector is left alone.
const Records::EnemySnapshot* PvpMatchSnapshotValidator::FindActive(const Records::LaneSnapshot& lane,
                                                                    int32_t runtimeId) {
    for (const Records::EnemySnapshot& enemy : lane.EnemyStates) {
        if (enemy.RuntimeId == runtimeId && enemy.TerminalState == Records::PvpEnemyTerminalState::Active)
            return &enemy;
    }
    return nullptr;
}

// Asks the traits of the board unit with this runtime id; an id that is not on the board gives
// false.
bool PvpMatchSnapshotValidator::IsMoonfan(const Records::LaneSnapshot& lane, int32_t runtimeId) {
    for (const Records::BoardUnitSnapshot& unit : lane.Board) {
        if (unit.RuntimeId == runtimeId) return HeroCombatTraits::For(unit.UnitId).MoonShots;
    }
    return false;
}

namespace {

// True means the id was new. These overloads give the template below the same two calls for
// standard sets and for the validator's own set types.
bool Insert(std::unordered_set<int32_t>& set, int32_t id) { return set.insert(id).second; }
bool Insert(PvpMatchSnapshotValidator::IdSet& set, int32_t id) { return set.Insert(id); }
bool Contains(const std::unordered_set<std::string>& set, const std::string& id) { return set.find(id) != set.end(); }
bool Contains(const PvpMatchSnapshotValidator::TextSet& set, const std::string& id) { return set.Contains(id); }

// One body for the public sets and the check's own scratch.
template <class Shots, class Roster>
std::optional<std::string> ContinuationError(const Records::ProjectileSnapshot& p, Shots& shots, const Roster& roster,
                                             const Records::EnemySnapshot* trackedTarget, float elapsedSeconds) {
    // Returns the text of the first rule broken, or nullopt when the shot may go on flying. The
    // text is placed inside CheckLane's error message, so it is a fragment without a full stop.
    if (p.RuntimeId <= 0) return "non-positive runtime id";
    // The id is recorded before the remaining tests, so it stays in the set even when one of them
    // fails. CheckLane later reads the same set to refuse a resolved shot that is still in flight.
    if (!Insert(shots, p.RuntimeId)) return "duplicate runtime id";
    if (p.SourceUnitRuntimeId <= 0) return "non-positive source runtime id";
    // Comes before the trait lookups below, so those see only ids from the roster.
    if (!Contains(roster, p.SourceUnitId)) return "source unit '" + p.SourceUnitId + "' is outside the roster";
    // A starfall strike may have target 0, meaning no enemy, but not a negative one. It needs a
    // hero with the matching trait and cannot also be ranger rain.
    if (p.IsStarfall &&
        (!HeroCombatTraits::For(p.SourceUnitId).CallsStarfall || p.IsRangerRain || p.TargetEnemyRuntimeId < 0))
        return "invalid starfall strike";
    // Zero stands for no previous target; otherwise it must differ from the current one.
    if (p.PreviousVolleyTargetId < 0 ||
        (p.PreviousVolleyTargetId != 0 && p.PreviousVolleyTargetId == p.TargetEnemyRuntimeId))
        return "invalid previous volley target";
    if (!p.IsStarfall && p.TargetEnemyRuntimeId <= 0) return "non-positive target runtime id";
    if (!p.IsStarfall && trackedTarget == nullptr)
        return "target " + std::to_string(p.TargetEnemyRuntimeId) + " is no longer active";
    // Damage is worked out when the hit is confirmed, so a pending shot that already carries an
    // amount is refused.
    if (!IsFinite(p.Damage) || !Approximately(p.Damage, 0.0f)) return "damage was resolved before hit confirmation";
    if (!FiniteAtLeast(p.SpawnAt, 0.0f)) return "invalid spawn time";
    if (p.SpawnAt > elapsedSeconds)
        return "spawn time " + Number(p.SpawnAt) + " exceeds elapsed " + Number(elapsedSeconds);
    if (!IsFinite(p.ImpactAt) || !IsFinite(p.TravelSeconds) || p.TravelSeconds <= 0.0f) return "invalid travel timing";
    // The three times are stored separately and must agree within the float tolerance: spawned at
    // 10 with 0.5 of travel, the impact has to be at about 10.5.
    if (!Approximately(p.ImpactAt, p.SpawnAt + p.TravelSeconds)) return "impact time disagrees with spawn plus travel";
    if (p.IsRangerRain &&
        (!HeroCombatTraits::For(p.SourceUnitId).ChargesInsteadOfFiring || !Approximately(p.TravelSeconds, 0.52f)))
        return "invalid ranger rain source or fall duration";
    // A shot due exactly now is refused as well, since it should no longer be pending. The negated
    // comparison also catches a NaN elapsed time, which the spawn test above lets through.
    if (!(p.ImpactAt > elapsedSeconds))
        return "pending projectile passed impact time " + Number(p.ImpactAt) + " at elapsed " + Number(elapsedSeconds);
    if (!FiniteAtLeast(p.SlowMultiplier, 0.0f) || !FiniteAtLeast(p.SlowDuration, 0.0f)) return "invalid slow payload";
    if (!FiniteAtLeast(p.LunarResistanceReduction, 0.0f) || !FiniteAtLeast(p.LunarDuration, 0.0f) ||
        !FiniteAtLeast(p.MoonfanResistanceZeroDuration, 0.0f))
        return "invalid lunar payload";
    // The comparisons with zero are exact on purpose of the rule: a source without moon shots may
    // not carry even a tiny lunar value.
    if (!HeroCombatTraits::For(p.SourceUnitId).MoonShots &&
        (p.MoonfanResistanceZero || p.LunarResistanceReduction != 0.0f || p.LunarDuration != 0.0f ||
         p.MoonfanResistanceZeroDuration != 0.0f))
        return "lunar payload belongs to a non-moonfan source";
    if (!IsNormalized(p.AimedPathProgress) || !IsNormalized(p.PreviousPathProgress) ||
        !IsNormalized(p.CurrentPathProgress) || !IsNormalized(p.PreviousTargetPathProgress))
        return "path progress is outside 0..1";
    if (p.CurrentPathProgress < p.PreviousPathProgress) return "projectile path moved backwards";
    if (!IsFinite(p.HitRadius) || p.HitRadius <= 0.0f) return "invalid hit radius";
    if (!p.UsesCanonicalPath) return "non-canonical path";
    if (p.TravelCompleted) return "completed projectile remained pending";
    if (p.HitResolution != HitResolutionKind::Pending) return "resolved projectile remained in continuation";
    // These factors are frozen on the shot at launch and are only checked for range, not
    // recomputed. The critical factor starts at 1 where the others start at 0.
    if (!FiniteAtLeast(p.RuntimeAttack, 0.0f) || !FiniteAtLeast(p.SkillMultiplier, 0.0f) ||
        !FiniteAtLeast(p.OutgoingMultiplier, 0.0f) || !FiniteAtLeast(p.ModeModifier, 0.0f) ||
        !FiniteAtLeast(p.FinalSpecialModifier, 0.0f) || !FiniteAtLeast(p.CriticalDamage, 1.0f))
        return "invalid frozen attack snapshot";
    return std::nullopt;
}

} // namespace

std::optional<std::string> PvpMatchSnapshotValidator::ProjectileContinuationError(
    const Records::ProjectileSnapshot& p, std::unordered_set<int32_t>& shots,
    const std::unordered_set<std::string>& roster, const Records::EnemySnapshot* trackedTarget, float elapsedSeconds) {
    return ContinuationError(p, shots, roster, trackedTarget, elapsedSeconds);
}

// The scratch sets in checks must arrive empty, because a leftover board or shot id would read as
// a duplicate. Only SeenUnits and Timer are cleared here between uses; Roster, Board and Shots
// keep their contents for later steps.
void PvpMatchSnapshotValidator::CheckLane(const Records::LaneSnapshot& lane,
                                          const Records::MatchPlayerDescriptor& player,
                                          const Maps::BattlePathEvaluator& path,
                                          const Records::PvpGoalTransitionSnapshot& transitions,
                                          EnemyIdClaims& allEnemyIds, const PvpEnemyIndex& enemies,
                                          LaneChecks& checks) {
    const int32_t slot = player.PlayerSlotIndex;
    // Copied here but not proven finite and non-negative until step 11. The comparisons against it
    // in this method all come after that step, and moving one earlier would lose that guarantee.
    const float elapsed = lane.CombatElapsedSeconds;

    // 1. Board geometry and economy.
    if (lane.BoardRows != 3 || lane.BoardColumns != 5 || (lane.BoardCount != 0 && lane.BoardCount != 1) ||
        lane.Gold < 0 || lane.FreeSummonsRemaining < 0 || lane.SummonCost < 0)
        Fail("PvP lane board or economy snapshot is invalid.");

    // 2. Roster.
    for (const std::string& id : player.TeamUnitIds) checks.Roster.Insert(id);

    // 3. Board units.
    {
        // One flag per cell of the 3 by 5 board, so slots run from 0 to 14. The range test must
        // stay first in the condition, as it protects the array index that follows it.
        bool slots[15] = {};
        for (const Records::BoardUnitSnapshot& unit : lane.Board) {
            if (unit.Slot < 0 || unit.Slot > 14 || slots[unit.Slot] || unit.RuntimeId < 1 ||
                !checks.Board.Insert(unit.RuntimeId) || unit.StarRank < 1 || unit.StarRank > 7 ||
                !checks.Roster.Contains(unit.UnitId))
                Fail("PvP lane board snapshot contains an invalid unit.");
            slots[unit.Slot] = true;
        }
    }

    // 4. Round boss state.
    Battle::BattleSession::ValidateBossState(lane);

    // 5. Ranger conversion.
    if (!FiniteAtLeast(lane.RangerDamageDealt, 0.0f) || !FiniteAtLeast(lane.RangerCharge, 0.0f) ||
        !FiniteBetween(lane.RangerCritRemaining, 0.0f, 2.001f))
        Fail("Invalid ranger conversion snapshot.");

    // 6. Pursuit.
    if (lane.PursuitStacks < 0 || !FiniteAtLeast(lane.PursuitPassiveElapsed, 0.0f) ||
        lane.PursuitPassiveElapsed >= 15.0f)
        Fail("PvP pursuit state is invalid.");

    // 7. Hunter ability and attack suppression.
    bool hunterUnlocked = false;
    // Only the first blade wielder in the team counts. The ability is unlocked when the
    // constellation at the same index is above 0; a constellation list too short to reach that
    // index leaves it locked.
    for (size_t i = 0; i < player.TeamUnitIds.size(); ++i) {
        if (!Units::HeroCombatTraits::For(player.TeamUnitIds[i]).WieldsHunterBlade) continue;
        hunterUnlocked = i < player.TeamUnitConstellations.size() && player.TeamUnitConstellations[i] > 0;
        break;
    }
    if (lane.HunterActiveUnlocked != hunterUnlocked || (lane.HunterActiveUsed && !hunterUnlocked) ||
        !FiniteBetween(lane.AttackSuppressionRemaining, 0.0f, 2.0f))
        Fail("Hunter ability/suppression snapshot is invalid.");

    // 8. Dark blades.
    (void)Battle::BattleSession::ValidateAndCopyDarkBlades(lane);

    // 9. Upgrades.
    for (const Records::BattleUpgradeSnapshot& u : lane.Upgrades) {
        const Units::HeroCombatTraits& traits = Units::HeroCombatTraits::For(u.UnitId);
        // A level cap of 0 is normally refused. It is accepted for a pursuit hero while the lane's
        // pursuit passive is active, and for the blade wielder once the ability is unlocked.
        const bool capZeroAllowed =
            (traits.StacksPursuit && lane.PursuitPassiveActive) || (traits.WieldsHunterBlade && hunterUnlocked);
        const bool maxed = u.Level >= u.LevelCap;
        // Level, cap, cost and the maximum flag must agree. At level 3 of 3 the flag is set and
        // the cost is exactly -1; at level 2 of 3 the flag is clear and the cost is 0 or more.
        // Affordability is compared only below the cap, through CanAffordUpgrade, so that a change
        // to that rule reaches this check too.
        if (!checks.Roster.Contains(u.UnitId) || !checks.SeenUnits.Insert(u.UnitId) || u.Level < 0 || u.LevelCap < 0 ||
            (u.LevelCap == 0 && !capZeroAllowed) || u.Level > u.LevelCap || u.Cost < -1 || u.IsMaxLevel != maxed ||
            u.IsMaxLevel != (u.Cost < 0) ||
            (!maxed && u.CanAfford != CanAffordUpgrade(lane.Finished, lane.Surrendered, lane.Gold, u.Cost)))
            Fail("PvP lane upgrade snapshot is invalid.");
    }

    // 10. Enemy id counter.
    if (lane.NextLaneLocalEnemyRuntimeId < 1 || lane.NextLaneLocalEnemyRuntimeId > 2147483647LL)
        Fail("PvP next lane-local enemy id is out of range.");

    // 11. Combat continuation scalars.
    if (lane.NextProjectileRuntimeId < 1 || lane.NextDamageEventSequence < 0 || lane.CombatSimulationTick < 0 ||
        !FiniteAtLeast(lane.CombatElapsedSeconds, 0.0f) || !FiniteAtLeast(lane.SpawnAccumulator, 0.0f) ||
        !FiniteAtLeast(lane.TotalDamage, 0.0f) || lane.PressureEligibleKills < 0 || lane.TransferredEnemyCount < 0 ||
        lane.PressurePending < 0 || lane.PressurePending > 2147483647LL || lane.ReportedKills < 0 ||
        !FiniteAtLeast(lane.BotActionTimer, 0.0f) || lane.BotUpgradeCounter < 0 ||
        !FiniteAtLeast(lane.AttackPowerFieldRemaining, 0.0f) || !FiniteAtLeast(lane.AttackPowerFieldMultiplier, 1.0f) ||
        !FiniteAtLeast(lane.TaijiCloudHandsRemaining, 0.0f))
        Fail("PvP combat continuation snapshot is invalid.");

    // 12. Dispatch and boss-breach statistics.
    int32_t bossBreaches = 0;
    // Recounts the breaches from the goal records. The tombstones cover both slots, hence the slot
    // test, and a core damage of 30 is what marks an entry as a boss here.
    for (const auto& tombstone : transitions.ReachedGoalTombstones) {
        if (tombstone && tombstone->PlayerSlotIndex == slot && tombstone->CoreDamageFixed == 30) ++bossBreaches;
    }
    if (lane.ShopDispatchCount < 0 || lane.BossBreaches != bossBreaches)
        Fail("PvP dispatch or boss breach statistics are invalid.");

    // 13. Hero damage.
    checks.SeenUnits.Clear();
    // Summed as double so that many small float amounts do not drift before the comparison with
    // the lane total.
    double heroDamage = 0.0;
    for (const Records::HeroDamageSnapshot& entry : lane.HeroDamage) {
        if (entry.UnitId.empty() || !checks.Roster.Contains(entry.UnitId) || !checks.SeenUnits.Insert(entry.UnitId) ||
            !IsFinite(entry.Damage) || entry.Damage <= 0.0f)
            Fail("PvP hero damage statistics are invalid.");
        heroDamage += static_cast<double>(entry.Damage);
    }
    // Allows 1 percent plus 0.01 for rounding: a lane total of 100 admits a sum up to about
    // 101.01. A sum below the total is accepted.
    if (heroDamage > static_cast<double>(lane.TotalDamage * 1.01f + 0.01f))
        Fail("PvP hero damage exceeds the lane total.");

    // 14. Attack timers.
    for (const Records::AttackTimerSnapshot& timer : lane.AttackTimers) {
        // A timer must belong to a unit on the board, at most one per unit, and may fall due
        // exactly now but not earlier. A unit without a timer is not an error. Attack phases 1 and
        // 2 are reserved for units with moon shots.
        if (!checks.Board.Contains(timer.UnitRuntimeId) || !checks.Timer.Insert(timer.UnitRuntimeId) ||
            !IsFinite(timer.NextAttackAt) || timer.NextAttackAt < elapsed || timer.MoonfanAttackPhase < 0 ||
            timer.MoonfanAttackPhase > 2 || (timer.MoonfanAttackPhase != 0 && !IsMoonfan(lane, timer.UnitRuntimeId)))
            Fail("PvP attack timer snapshot is invalid.");
    }

    // 15. Passive timers.
    checks.Timer.Clear();
    for (const Records::PassiveTimerSnapshot& timer : lane.PassiveTimers) {
        if (!checks.Board.Contains(timer.UnitRuntimeId) || !checks.Timer.Insert(timer.UnitRuntimeId) ||
            !IsFinite(timer.NextTriggerAt) || timer.NextTriggerAt < elapsed)
            Fail("PvP passive timer snapshot is invalid.");
    }

    // 16. Skill cooldowns.
    checks.SeenUnits.Clear();
    // Cooldowns are kept per roster hero, not per board unit, so copies of one hero share an
    // entry. A hero with no entry is accepted.
    for (const Records::SkillCooldownSnapshot& cooldown : lane.SkillCooldowns) {
        if (!checks.Roster.Contains(cooldown.UnitId) || !checks.SeenUnits.Insert(cooldown.UnitId) ||
            !FiniteAtLeast(cooldown.Remaining, 0.0f))
            Fail("PvP cooldown snapshot is invalid.");
    }

    // 17. Enemy collection and what the loadouts allow.
    bool thunder = false;
    bool stall = false;
    // Collects what the whole team's modules permit. Breach modules are consulted for stalling but
    // not for the thunder effect.
    for (const auto& loadout : player.OverclockLoadouts) {
        thunder = thunder || HasEffect(loadout.AttackModuleId, Overclock::OverclockEffect::ThunderBlade) ||
                  HasEffect(loadout.UniversalModuleId, Overclock::OverclockEffect::ThunderBlade);
        stall = stall || CanStall(loadout.AttackModuleId) || CanStall(loadout.BreachModuleId) ||
                CanStall(loadout.UniversalModuleId);
    }
    // Modules picked during the match can also grant a stall, so they are looked at when no
    // loadout does.
    if (!stall) {
        for (const auto& choice : lane.OverclockChoices) stall = stall || CanStall(choice.SelectedModuleId);
    }
    // The longest permitted lock wins: a team with both effects gets 3.0, one with only a stall
    // 0.8, and one with neither 0.7.
    const float movementLockCap = thunder ? 3.0f : (stall ? 0.8f : 0.7f);
    const bool overdueCastsAllowed = thunder || stall;

    // 18. Enemies.
    int64_t highestLocalId = 0;
    // highestLocalId is raised by each enemy here and again by the tombstones in step 22, where it
    // is finally compared with the next-id counter.
    for (const Records::EnemySnapshot& enemy : lane.EnemyStates) {
        CheckEnemy(lane, enemy, slot, path, transitions, allEnemyIds, enemies, checks, movementLockCap,
                   overdueCastsAllowed, highestLocalId);
    }

    // 19. Projectiles in flight.
    int32_t highestProjectileId = 0;
    for (const Records::ProjectileSnapshot& projectile : lane.ProjectileStates) {
        // Null is passed on as it is; ContinuationError accepts that for a starfall strike and
        // refuses it for other shots.
        const Records::EnemySnapshot* target = FindActive(lane, projectile.TargetEnemyRuntimeId);
        if (const auto reason = ContinuationError(projectile, checks.Shots, checks.Roster, target, elapsed))
            Fail("PvP projectile continuation snapshot is invalid: " + *reason + ".");
        // The division relies on ContinuationError having refused a travel time of zero or less.
        // Spawned at 10 with 0.5 of travel and seen at 10.25, t is 0.5, so a shot aimed at
        // progress 0.8 must now stand at 0.4.
        const float t = std::clamp((elapsed - projectile.SpawnAt) / projectile.TravelSeconds, 0.0f, 1.0f);
        if (!Approximately(projectile.CurrentPathProgress, projectile.AimedPathProgress * t))
            Fail("PvP projectile sweep progress is not authoritative.");
        highestProjectileId = std::max(highestProjectileId, projectile.RuntimeId);
    }
    // The counter must be strictly above the highest id in flight: with shot 9 pending, the next
    // id is at least 10.
    if (lane.NextProjectileRuntimeId <= highestProjectileId)
        Fail("PvP next projectile identity would be reused after restore.");

    // 20. Projectile resolution history.
    if (lane.RecentProjectileResolutions.size() >
        static_cast<size_t>(Records::ProjectileResolutionSnapshot::MaximumHistoryCount))
        Fail("PvP projectile resolution history exceeds its capacity.");
    for (const Records::ProjectileResolutionSnapshot& r : lane.RecentProjectileResolutions) {
        // The one case in which a resolution may have no target enemy.
        const bool missedStarfall = r.IsStarfall && r.TargetEnemyRuntimeId == 0 && r.Kind == HitResolutionKind::Missed;
        const bool sourced = r.SourceUnitRuntimeId > 0;
        // A resolved id must be below the counter, appear once and not be in flight, which is why
        // step 19 has to run first. Entries whose source id is 0 are accepted without the spawn
        // time and flight fraction tests.
        if (r.ProjectileRuntimeId <= 0 || r.ProjectileRuntimeId >= lane.NextProjectileRuntimeId ||
            !checks.Resolved.Insert(r.ProjectileRuntimeId) || checks.Shots.Contains(r.ProjectileRuntimeId) ||
            (r.TargetEnemyRuntimeId <= 0 && !missedStarfall) || !Known(r.Kind) ||
            r.Kind == HitResolutionKind::Pending || r.SourceUnitRuntimeId < 0 ||
            (sourced &&
             (!FiniteAtLeast(r.SpawnAt, 0.0f) || r.SpawnAt > r.ResolvedAt || !IsNormalized(r.FlightFraction))) ||
            ((sourced || r.IsRangerRain || r.IsStarfall) && !IsNormalized(r.TargetPathProgress)) ||
            !FiniteAtLeast(r.ResolvedAt, 0.0f) || r.ResolvedAt > elapsed)
            Fail("PvP projectile resolution history is invalid.");
    }

    // 21. Damage event sequence.
    int64_t highestDamageSequence = 0;
    for (const auto& event : lane.RecentDamageEvents)
        highestDamageSequence = std::max(highestDamageSequence, event.Sequence);
    // The counter may equal the newest event's sequence, unlike the projectile counter, which must
    // lie strictly above the ids in use.
    if (highestDamageSequence > lane.NextDamageEventSequence)
        Fail("PvP damage sequence would be reused after restore.");
    // A capture writes the lane's newest events, oldest first, stamped with the lane and with a shown
    // amount; a list it could not have written would come back changed.
    if (lane.RecentDamageEvents.size() > static_cast<size_t>(MatchSession::CapturedDamageEvents))
        Fail("PvP damage events exceed what a frame carries.");
    // Sequences must rise strictly, though gaps are allowed. A display amount of 0 or less passes
    // only if it equals the applied amount: 0 shown for 5 applied is refused, 0 for 0 is accepted.
    for (size_t i = 0; i < lane.RecentDamageEvents.size(); ++i) {
        const auto& event = lane.RecentDamageEvents[i];
        if ((i > 0 && event.Sequence <= lane.RecentDamageEvents[i - 1].Sequence) ||
            event.LanePlayerId != lane.PlayerId ||
            (event.DisplayAmount <= 0.0f && event.DisplayAmount != event.AppliedAmount))
            Fail("PvP damage events are out of order or not of this lane.");
    }

    // 22. Goal tombstones and the enemy id floor.
    for (const auto& tombstone : transitions.ReachedGoalTombstones) {
        if (!tombstone || tombstone->PlayerSlotIndex != slot) continue;
        int32_t parsedSlot = -1;
        int64_t localId = 0;
        if (!TryParseMatchScopedEnemyId(tombstone->EnemyRuntimeId, parsedSlot, localId) || parsedSlot != slot)
            Fail("PvP goal tombstone identity is invalid.");
        // An enemy that reached the goal still occupies its id even when it is gone from the lane.
        // With 12 the highest enemy present and 15 in a tombstone, the next id must be at least
        // 16.
        highestLocalId = std::max(highestLocalId, localId);
    }
    if (lane.NextLaneLocalEnemyRuntimeId <= highestLocalId)
        Fail("PvP next enemy identity would be reused after restore.");
}

// Runs its lettered steps in order: the definition found in step f is what g to i compare with,
// and the progress range tested in k is needed before l resolves the path. Besides throwing, it
// claims the enemy's id in allEnemyIds and raises highestLocalId for the caller.
void PvpMatchSnapshotValidator::CheckEnemy(const Records::LaneSnapshot& lane, const Records::EnemySnapshot& e,
                                           int32_t slot, const Maps::BattlePathEvaluator& path,
                                           const Records::PvpGoalTransitionSnapshot& transitions,
                                           EnemyIdClaims& allEnemyIds, const PvpEnemyIndex& enemies, LaneChecks& checks,
                                           float movementLockCap, bool overdueCastsAllowed, int64_t& highestLocalId) {
    // Boss cast times are on this clock. A finished cast lies between 0 and now, a pending one at
    // most 5.001 ahead, and an enemy cannot hold both. At 30, a cast still pending from 29 passes
    // only if the enemy has movement lock left and the team's modules allow overdue casts.
    const float elapsed = lane.CombatElapsedSeconds;
    // a. lane-local identity
    if (e.RuntimeId < 1) Fail("PvP enemy lane-local identity is invalid.");
    // b. dispatch origin
    if ((e.IsShopDispatch &&
         (e.IsAutoTransfer || MonsterDispatchPrices().find(e.EnemyId) == MonsterDispatchPrices().end())) ||
        ((e.IsShopDispatch || e.IsAutoTransfer) && e.GeneratesPressure))
        Fail("PvP enemy dispatch origin is inconsistent.");
    // c. boss cast presentation
    if (!FiniteBetween(e.LastBossCastTime, 0.0f, elapsed) ||
        (e.LastBossCastTime > 0.0f && (!e.IsBoss || e.BossCastAtSeconds > 0.0f)) || e.BossCastSlotMask < 0 ||
        (e.BossCastSlotMask >> 15) != 0 || (e.BossCastSlotMask != 0 && !(e.LastBossCastTime > 0.0f)))
        Fail("Invalid boss cast presentation state.");
    // d. boss cast deadline
    if (!FiniteAtLeast(e.BossCastAtSeconds, 0.0f) ||
        (e.BossCastAtSeconds > 0.0f &&
         (!e.IsBoss || Battle::PvpBossCatalog::SkillFor(e.EnemyId) == 0 ||
          (e.BossCastAtSeconds <= elapsed && !(overdueCastsAllowed && e.MovementLockRemaining > 0.0f)) ||
          e.BossCastAtSeconds > elapsed + 5.0f + 0.001f)))
        Fail("PvP boss cast deadline is invalid.");
    // e. swift blade
    if (!IsFinite(e.SwiftBladeTickRemaining) || e.SwiftBladeHitCount < 0 ||
        (e.SwiftBlade
             ? (!lane.HunterActiveUsed || e.SwiftBladeSourceRuntimeId < 1 || !(e.SwiftBladeTickRemaining > 0.0f) ||
                e.SwiftBladeTickRemaining > 0.5f)
             : (e.SwiftBladeSourceRuntimeId != 0 || e.SwiftBladeHitCount != 0 || e.SwiftBladeTickRemaining != 0.0f)))
        Fail("Swift blade continuation state is invalid.");
    // f. definition
    eventAdapter->CanonicalizeIdInto(e.EnemyId, "EnemyId", checks.CanonicalEnemyId);
    // The index must be keyed by the same canonical form, or a known enemy would be reported as
    // lacking a definition.
    const auto found = enemies.find(checks.CanonicalEnemyId);
    // The test for a missing entry has to come first, since the others read through the iterator.
    // The frozen goal damage is judged by the damage policy and not compared with a single number.
    if (found == enemies.end() || found->second->IsBoss() != e.IsBoss ||
        !damagePolicy.IsValidForDefinition(found->second, e.CoreDamageFixed))
        Fail("PvP enemy snapshot definition kind or frozen goal damage is not authoritative.");
    const Battle::EnemyDefinition& def = *found->second;
    // g. runtime stats
    const bool speedMatches = Approximately(e.BaseMoveSpeed, Battle::EnemyMovementSystem::BaseSpeed(&def, 31.67f)) ||
                              Approximately(e.BaseMoveSpeed, def.Speed() * 1.14f);
    // Defense, resistances and hit radius must match the definition within tolerance, whereas
    // health and current speed are only checked for range. The base speed may match either formula
    // above; a definition speed of 50 allows 57 through the second. Health must be above 0, so a
    // dead enemy cannot be carried, and an enemy not yet damaged must be at full health.
    if (!IsFinite(e.Hp) || !IsFinite(e.MaxHp) || !(e.MaxHp > 0.0f) || !(e.Hp > 0.0f) || e.Hp > e.MaxHp ||
        !FiniteAtLeast(e.BaseMoveSpeed, 0.0f) || !FiniteAtLeast(e.CurrentMoveSpeed, 0.0f) ||
        !FiniteAtLeast(e.Defense, 0.0f) || !IsFinite(e.PhysicalResistance) || !IsFinite(e.MagicResistance) ||
        !IsFinite(e.HitRadius) || !(e.HitRadius > 0.0f) || !IsNormalized(e.StatusResistance) ||
        !FiniteBetween(e.SpawnSpacing, 0.0f, 0.1f) || e.ShieldHitsRemaining < 0 ||
        e.ShieldHitsRemaining > Battle::EnemyArchetypeRules::InitialShieldHits(def.Kind()) ||
        (e.IsSplitOffspring && def.Kind() != Battle::EnemyKind::SplitElite) ||
        !FiniteBetween(e.MovementLockRemaining, 0.0f, movementLockCap) || !speedMatches ||
        !Approximately(e.Defense, std::max(0.0f, def.Defense())) ||
        !Approximately(e.PhysicalResistance, def.PhysicalResistance()) ||
        !Approximately(e.MagicResistance, def.MagicResistance()) || !Approximately(e.HitRadius, def.HitRadius()) ||
        !Approximately(e.StatusResistance, def.StatusResistance()) || (!e.HasTakenDamage && e.Hp < e.MaxHp))
        Fail("PvP enemy snapshot runtime stats are invalid.");
    // h. tags
    if (!SameTagSet(e.EnemyTags, def.EnemyTags())) Fail("PvP enemy snapshot runtime tags are not authoritative.");
    // i. element resistances
    if (!SameElements(e.ElementResistances, def.ElementResistances()))
        Fail("PvP enemy elemental resistances are not authoritative.");
    // j. status effects
    for (const Records::StatusEffectRuntime& s : e.ActiveEffects) {
        // An empty source is allowed, but a named one must be in the roster. A share of maximum
        // health is accepted for one kind of effect only, and stacks lie between 1 and their own
        // maximum.
        if (!Known(s.Kind) || (!s.SourceUnitId.empty() && !checks.Roster.Contains(s.SourceUnitId)) ||
            !Known(s.DamageMode) || !Known(s.RefreshRule) || !IsFinite(s.Remaining) || !(s.Remaining > 0.0f) ||
            !IsNormalized(s.MaxHealthFraction) ||
            (s.MaxHealthFraction > 0.0f && s.Kind != StatusEffectKind::RuzezireBlaze) || !IsFinite(s.Magnitude) ||
            !IsFinite(s.TickInterval) || !IsFinite(s.NextTick) || s.Stacks < 1 || s.MaxStacks < 1 ||
            s.Stacks > s.MaxStacks)
            Fail("PvP enemy status snapshot is invalid.");
        if (s.Kind == StatusEffectKind::LunarBlessing || s.Kind == StatusEffectKind::MoonShatter) {
            // MoonShatter acts by its presence and must carry exactly 0, while LunarBlessing may
            // carry any magnitude from 0 up. Both are single flat effects without ticks.
            const bool magnitude = s.Kind == StatusEffectKind::MoonShatter ? s.Magnitude == 0.0f : s.Magnitude >= 0.0f;
            if (!magnitude || s.DamageMode != StatusDamageMode::Flat || s.TickInterval != 0.0f || s.NextTick != 0.0f ||
                s.Stacks != 1 || s.MaxStacks != 1)
                Fail("PvP lunar status snapshot is invalid.");
        }
    }
    // k. identity, path, terminal state
    highestLocalId = std::max(highestLocalId, static_cast<int64_t>(e.RuntimeId));
    // The match-wide id is composed again from slot and local id rather than taken on trust.
    // Claiming it refuses a second enemy with the same id, and the range 0 to 10000 must hold
    // before the path is resolved below.
    if (e.EnemyRuntimeId != PvpGoalEventAdapter::ComposeEnemyRuntimeId(slot, e.RuntimeId) ||
        !allEnemyIds.Claim(e.EnemyRuntimeId) || e.PathId != PvpGoalEventAdapter::PathId || e.PathProgressFixed < 0 ||
        e.PathProgressFixed > 10000 || !Known(e.TerminalState) ||
        e.ReachedGoal != (e.TerminalState == Records::PvpEnemyTerminalState::ReachedGoal))
        Fail("PvP enemy snapshot identity/path/terminal state is invalid.");
    // l. projections
    const Maps::BattlePathSample sample = path.ResolveFixed(e.PathProgressFixed);
    // The fixed-point progress is the value that counts; segment and float progress are derived
    // from it and must come out the same. The segment fields are compared exactly, the float with
    // a tolerance.
    if (sample.SegmentIndex != e.SegmentIndex || sample.SegmentProgressFixed != e.SegmentProgressFixed ||
        !Approximately(e.Progress, Maps::BattlePathEvaluator::ToLegacyProgress(e.PathProgressFixed)))
        Fail("PvP enemy snapshot scalar and segment projections disagree.");
    // m. terminal consistency
    const bool ledgered = Ledgered(transitions, e.EnemyRuntimeId);
    // The enemy's state and the goal ledger must tell the same story. At 10000 the enemy has
    // reached the goal and needs a ledger entry; an active one stays at 9999 or below, has none
    // and can be targeted.
    if (e.TerminalState == Records::PvpEnemyTerminalState::ReachedGoal) {
        if (e.PathProgressFixed != 10000 || !ledgered)
            Fail("Reached-goal PvP enemy must resolve to P3 and its ledger.");
    } else if (ledgered || e.PathProgressFixed > 9999 || !e.IsTargetable) {
        Fail("Active PvP enemy cannot be terminal or ledgered.");
    }
}

} // namespace Pelloran::Core::Match
