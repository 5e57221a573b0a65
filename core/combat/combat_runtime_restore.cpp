/*
 * Rebuilds a PvP combat lane from a snapshot in two stages. PrepareValidatedPvpLaneRestore is
 * const: it checks the snapshot section by section, throws at the first bad field and gathers the
 * accepted values in a PvpCombatRestoreState, so a refused snapshot leaves the running lane as it
 * was. ApplyPreparedPvpLaneRestore then moves that state into the runtime and does no checking of
 * its own, so it must be given what the first stage returned. The guiding rule is that a restored
 * lane should capture back to the same snapshot, which is why many checks ask for exact equality
 * and a fixed order.
 */
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/battle/enemy_movement_system.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_lane_routes.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Combat {

using Platform::InvalidOperationError;

namespace {

// One below the 32-bit maximum: a counter at 2147483646 can still hand that number out as an id
// and step to 2147483647, which fits; one higher and the step would not.
constexpr int64_t LargestIdCounter = 2147483646;

// A snapshot may come from the server or from a file: a field the lane could not run from is refused
// by name before anything is built.
[[noreturn]] void Refuse(const std::string& field, std::string_view reason) {
    // Being noreturn, this can end a check without a return after it. The field and the reason
    // form one sentence, as in "Lane snapshot Lives is negative."
    throw InvalidOperationError("Lane snapshot " + field + " " + std::string(reason) + ".");
}

// Names one entry of a list, as in "EnemyStates[2].Hp". A nested entry is named by passing one
// result as the name of another call, which gives "EnemyStates[2].ActiveEffects[0].Kind".
std::string Field(std::string_view list, size_t index, std::string_view name) {
    return std::string(list) + "[" + std::to_string(index) + "]." + std::string(name);
}

void RequireFinite(float value, const std::string& field) {
    if (!std::isfinite(value)) Refuse(field, "is not a finite number");
}

// Takes the parts of the name rather than the finished string, so that the text is put together
// only when a value is refused, not for each good number in a long list.
void RequireFinite(float value, std::string_view list, size_t index, std::string_view name) {
    if (!std::isfinite(value)) Refuse(Field(list, index, name), "is not a finite number");
}

// The next monster or shot takes the counter as its id and moves it on: both must stay in 32 bits.
void RequireIdCounter(int64_t value, const std::string& field) {
    if (value < 1 || value > LargestIdCounter) Refuse(field, "is outside 1..2147483646");
}

// Tick and sequence counters are incremented; the largest value would overflow.
void RequireStepCounter(int64_t value, const std::string& field) {
    if (value < 0 || value == std::numeric_limits<int64_t>::max()) Refuse(field, "is outside 0..9223372036854775806");
}

// A used id must lie below the counter, or the lane would later hand the same id out again. With
// the counter at 8 the ids 1 to 7 pass; an 8 is refused because the next monster or shot would get
// it too.
void RequireRuntimeId(int32_t id, int64_t counter, std::string_view list, size_t index, std::string_view name) {
    if (id < 1) Refuse(Field(list, index, name), "is not positive");
    if (id >= counter) Refuse(Field(list, index, name), "is not below the lane's id counter");
}

// Ids with the index they came at; a repeated id is reported at its later place. Sorting keeps a
// snapshot of any length cheap to check.
void RequireDistinct(std::vector<std::pair<int32_t, size_t>>& ids, std::string_view list, std::string_view name) {
    // Pairs sort by id and then by index, so equal ids end up side by side with the earlier place
    // first. Ids 5, 3, 5 become (3,1), (5,0), (5,2), and the entry after the first match names
    // index 2. The caller's list is left reordered.
    std::sort(ids.begin(), ids.end());
    const auto repeated =
        std::adjacent_find(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
    if (repeated != ids.end()) Refuse(Field(list, std::next(repeated)->second, name), "repeats a runtime id");
}

void CheckEnemyNumbers(const Records::EnemySnapshot& e, size_t i) {
    constexpr std::string_view list = "EnemyStates";
    // Entries are tested from top to bottom, so with several bad numbers the first in this table
    // is the one named. BaseMoveSpeed and Progress are absent because RequireOnPath compares them
    // with computed values.
    const std::pair<float, std::string_view> numbers[] = {
        {e.Hp, "Hp"},
        {e.MaxHp, "MaxHp"},
        {e.CurrentMoveSpeed, "CurrentMoveSpeed"},
        {e.Defense, "Defense"},
        {e.PhysicalResistance, "PhysicalResistance"},
        {e.MagicResistance, "MagicResistance"},
        {e.HitRadius, "HitRadius"},
        {e.StatusResistance, "StatusResistance"},
        {e.SpawnSpacing, "SpawnSpacing"},
        {e.MovementLockRemaining, "MovementLockRemaining"},
        {e.SwiftBladeTickRemaining, "SwiftBladeTickRemaining"},
        {e.LastBossCastTime, "LastBossCastTime"},
        {e.BossCastAtSeconds, "BossCastAtSeconds"},
        {e.StarRushUntil, "StarRushUntil"},
    };
    for (const auto& [value, name] : numbers) RequireFinite(value, list, i, name);
    // A monster at zero health is refused, so a restored lane holds living ones only. The range
    // also forces MaxHp above zero: with MaxHp 100, an Hp of 100 passes, while 0 and 120 do not.
    if (!(e.Hp > 0.0f && e.Hp <= e.MaxHp)) Refuse(Field(list, i, "Hp"), "is outside (0, MaxHp]");
    for (size_t r = 0; r < e.ElementResistances.size(); ++r) {
        RequireFinite(e.ElementResistances[r].Resistance(),
                      Field(list, i, Field("ElementResistances", r, "Resistance")));
    }
    // Effects are held to stricter rules than the plain numbers: besides being finite, an effect
    // must have time left and a kind within the known range. One that the effect list would drop
    // would be absent from the next capture.
    for (size_t k = 0; k < e.ActiveEffects.size(); ++k) {
        const Records::StatusEffectRuntime& effect = e.ActiveEffects[k];
        const std::pair<float, std::string_view> effectNumbers[] = {
            {effect.Remaining, "Remaining"},
            {effect.Magnitude, "Magnitude"},
            {effect.TickInterval, "TickInterval"},
            {effect.NextTick, "NextTick"},
            {effect.MaxHealthFraction, "MaxHealthFraction"},
        };
        for (const auto& [value, name] : effectNumbers) {
            RequireFinite(value, Field(list, i, Field("ActiveEffects", k, name)));
        }
        // The effect list drops one that has run out or of a kind it does not know (0..10).
        if (!(effect.Remaining > 0.0f))
            Refuse(Field(list, i, Field("ActiveEffects", k, "Remaining")), "is not positive");
        // Compared as an integer because an enum filled from outside data can hold a number that
        // matches none of its named values.
        const auto kind = static_cast<int32_t>(effect.Kind);
        if (kind < 0 || kind > 10) Refuse(Field(list, i, Field("ActiveEffects", k, "Kind")), "is not a known effect");
    }
}

// Tests for finite numbers only and sets no range: a negative damage or time passes here. Ids and
// flags are checked by RestoreProjectiles and RequireShotFlags.
void CheckProjectileNumbers(const Records::ProjectileSnapshot& p, size_t i) {
    const std::pair<float, std::string_view> numbers[] = {
        {p.Damage, "Damage"},
        {p.SpawnAt, "SpawnAt"},
        {p.ImpactAt, "ImpactAt"},
        {p.TravelSeconds, "TravelSeconds"},
        {p.SlowMultiplier, "SlowMultiplier"},
        {p.SlowDuration, "SlowDuration"},
        {p.AimedPathProgress, "AimedPathProgress"},
        {p.PreviousPathProgress, "PreviousPathProgress"},
        {p.CurrentPathProgress, "CurrentPathProgress"},
        {p.PreviousTargetPathProgress, "PreviousTargetPathProgress"},
        {p.HitRadius, "HitRadius"},
        {p.RuntimeAttack, "RuntimeAttack"},
        {p.SkillMultiplier, "SkillMultiplier"},
        {p.CriticalDamage, "CriticalDamage"},
        {p.OutgoingMultiplier, "OutgoingMultiplier"},
        {p.ModeModifier, "ModeModifier"},
        {p.FinalSpecialModifier, "FinalSpecialModifier"},
        {p.LunarResistanceReduction, "LunarResistanceReduction"},
        {p.LunarDuration, "LunarDuration"},
        {p.MoonfanResistanceZeroDuration, "MoonfanResistanceZeroDuration"},
    };
    for (const auto& [value, name] : numbers) RequireFinite(value, "ProjectileStates", i, name);
}

// A capture writes its lists in id order: a list out of that order would come back reordered.
void RequireAscending(bool ascending, std::string_view list, size_t index, std::string_view name) {
    // The caller does the comparison and passes its result, so this serves both numeric ids and
    // text ids. The index is that of the later entry of the pair, which means callers start at the
    // second entry.
    if (!ascending) Refuse(Field(list, index, name), "is not above the one before it");
}

// The lane keeps a window as its end time and a capture writes max(0, end - elapsed). A remaining time
// that no end gives back exactly (0.03 against a clock at 0.1 reads 0.03000021 again) is one no
// capture wrote; and no float next to elapsed + remaining does better than that sum itself.
float WindowEnd(float elapsed, float remaining, const std::string& field) {
    // The sign bit is tested instead of "less than zero" so that negative zero is caught too: it
    // compares equal to zero and would come back as a positive one.
    if (std::signbit(remaining)) Refuse(field, "is negative");
    // A closed window ends at the current time, so the next capture reads max(0, elapsed -
    // elapsed) and writes zero again.
    if (remaining == 0.0f) return elapsed;
    const float end = elapsed + remaining;
    // Exact comparison is intended. At elapsed 10 a remaining 2.5 ends at 12.5 and reads back as
    // 2.5. At elapsed 16777216 a remaining 1 is lost in rounding: the end stays 16777216, reads
    // back as 0, and the field is refused. Both inputs must be finite, which RequireLaneTotals
    // ensures beforehand.
    if (end - elapsed != remaining) Refuse(field, "cannot be kept against CombatElapsedSeconds");
    return end;
}

// Leaves the first value in place when the key is already there and throws instead of overwriting.
// The key's text is passed apart from the key, so the message does not depend on the key type or
// on a key that was moved from.
template <class Map, class Key, class Value>
void AddUnique(Map& map, Key&& key, Value value, const std::string& shown) {
    if (!map.emplace(std::forward<Key>(key), value).second) {
        throw Platform::DuplicateKeyError("An item with the same key has already been added. Key: " + shown);
    }
}

// Looks the id up before writing, because the indexed assignment below would silently replace an
// earlier value.
template <class T>
void AddUniqueId(FlatIdMap<T>& map, int32_t id, T value) {
    if (map.find(id) != map.end()) {
        throw Platform::DuplicateKeyError("An item with the same key has already been added. Key: " +
                                          std::to_string(id));
    }
    map[id] = value;
}

// Used by RequireShotFlags: shots of these two mechanics may carry a PreviousVolleyTargetId, and
// for other kinds it must be zero.
bool KeepsVolleyTarget(Units::UnitMechanicKind kind) {
    return kind == Units::UnitMechanicKind::ChainReach || kind == Units::UnitMechanicKind::PiercingWave;
}

// The counterpart for ShowPoweredHit. The mechanic alone is not enough there: an additional
// overclock attack may not show a powered hit even for these two kinds.
bool ShowsPoweredHit(Units::UnitMechanicKind kind) {
    return kind == Units::UnitMechanicKind::CadenceBurst || kind == Units::UnitMechanicKind::NightAmbush;
}

using IdsAt = std::vector<std::pair<int32_t, size_t>>;

// The counters come first: the ids of the monsters and shots are read against them.
void RequireCounters(const Records::LaneSnapshot& s) {
    // Id counters start at 1, since an id below 1 is refused elsewhere, while step counters may be
    // 0 on a lane that has not yet advanced.
    RequireIdCounter(s.NextLaneLocalEnemyRuntimeId, "NextLaneLocalEnemyRuntimeId");
    RequireIdCounter(s.NextProjectileRuntimeId, "NextProjectileRuntimeId");
    RequireStepCounter(s.NextDamageEventSequence, "NextDamageEventSequence");
    RequireStepCounter(s.CombatSimulationTick, "CombatSimulationTick");
}

// Walks the list from the front, skips null entries and returns the first match, or null when none
// has the id. The result is a pointer of the list's own element type, so with shared pointers the
// caller becomes a co-owner of the definition.
template <class Definitions>
auto FindById(const Definitions& definitions, const std::string& id) -> typename Definitions::value_type {
    for (const auto& candidate : definitions) {
        if (candidate != nullptr && candidate->Id() == id) return candidate;
    }
    return nullptr;
}

// The path fields are derived from the definition and the path: a capture writes them again from those.
// Answers the base speed the definition gives.
float RequireOnPath(const Records::EnemySnapshot& e, size_t i, const Battle::EnemyDefinition& definition,
                    const Maps::BattlePathEvaluator& path) {
    // The match writes its path's id on every monster and the lane writes none: any other id is a
    // monster of another path.
    if (!e.PathId.empty() && e.PathId != path.PathId())
        Refuse(Field("EnemyStates", i, "PathId"), "is not this lane's path");
    // The fixed-point progress is the one position taken from the snapshot as given; segment,
    // segment progress and legacy progress are worked out from it and must agree with what the
    // snapshot says.
    const Maps::BattlePathSample sample = path.ResolveFixed(e.PathProgressFixed);
    const float baseSpeed = Battle::EnemyMovementSystem::BaseSpeed(&definition, Maps::BattleLaneRoutes::VersusCorner);
    // Exact float comparison works because both sides should come from the same calculation. It
    // also covers a NaN, which differs from every number and is therefore refused without a
    // separate finite check; the Progress test below gains the same way.
    if (e.BaseMoveSpeed != baseSpeed) Refuse(Field("EnemyStates", i, "BaseMoveSpeed"), "does not match its definition");
    if (e.SegmentIndex != sample.SegmentIndex)
        Refuse(Field("EnemyStates", i, "SegmentIndex"), "does not match PathProgressFixed");
    if (e.SegmentProgressFixed != sample.SegmentProgressFixed)
        Refuse(Field("EnemyStates", i, "SegmentProgressFixed"), "does not match PathProgressFixed");
    if (e.Progress != Maps::BattlePathEvaluator::ToLegacyProgress(sample.PathProgressFixed))
        Refuse(Field("EnemyStates", i, "Progress"), "does not match PathProgressFixed");
    return baseSpeed;
}

// Turns the monster entries into runtime objects, in snapshot order. An entry passes through
// definition, id, numbers and path checks before its object is made, and repeated ids are looked
// for once the whole list has been read. The id list is scratch space shared with
// RestoreProjectiles, hence the clear at the start.
void RestoreEnemies(const Records::LaneSnapshot& s, const Battle::EnemyPool& definitions,
                    const Combat::PvpGoalDamagePolicy& goalDamage, const Maps::BattlePathEvaluator& path, IdsAt& ids,
                    PvpCombatRestoreState& state) {
    ids.clear();
    state.Enemies.reserve(s.EnemyStates.size());
    for (size_t i = 0; i < s.EnemyStates.size(); ++i) {
        const Records::EnemySnapshot& e = s.EnemyStates[i];
        std::shared_ptr<const Battle::EnemyDefinition> definition = FindById(definitions, e.EnemyId);
        // The null test has to stand first, as the two after it read the definition. Boss flag and
        // frozen goal damage must both fit the definition, so a snapshot taken under different
        // definitions is refused rather than run with mixed values.
        if (definition == nullptr || definition->IsBoss() != e.IsBoss ||
            !goalDamage.IsValidForDefinition(definition.get(), e.CoreDamageFixed)) {
            throw InvalidOperationError("PvP enemy definition or frozen goal damage mismatch.");
        }
        RequireRuntimeId(e.RuntimeId, s.NextLaneLocalEnemyRuntimeId, "EnemyStates", i, "RuntimeId");
        ids.emplace_back(e.RuntimeId, i);
        CheckEnemyNumbers(e, i);
        // Reads the definition, so it has to run before the pointer is moved into the monster
        // below.
        const float baseSpeed = RequireOnPath(e, i, *definition, path);

        auto enemy = std::make_unique<Battle::EnemyRuntime>();
        enemy->Restore(e, std::move(definition));
        // Equal to the snapshot's, save that a zero takes the definition's sign.
        enemy->BaseMoveSpeed = baseSpeed;
        state.Enemies.push_back(std::move(enemy));
    }
    RequireDistinct(ids, "EnemyStates", "RuntimeId");
}

// A shot of another hero never carries these; one that did would lose them.
void RequireShotFlags(const Records::ProjectileSnapshot& p, size_t i, Units::UnitMechanicKind kind) {
    // Zero stands for "no earlier target" and is accepted for any mechanic.
    if (p.PreviousVolleyTargetId != 0 && !KeepsVolleyTarget(kind))
        Refuse(Field("ProjectileStates", i, "PreviousVolleyTargetId"), "is set on a shot that keeps no target");
    if (p.ShowPoweredHit && (p.IsOverclockAdditionalAttack || !ShowsPoweredHit(kind)))
        Refuse(Field("ProjectileStates", i, "ShowPoweredHit"), "is set on a shot that shows no powered hit");
}

// Works like RestoreEnemies, with two additions: the flags must suit the source hero's mechanic,
// and the ids must rise from entry to entry.
void RestoreProjectiles(const Records::LaneSnapshot& s, const Battle::BattleSession::UnitRoster& roster, IdsAt& ids,
                        PvpCombatRestoreState& state) {
    ids.clear();
    state.Projectiles.reserve(s.ProjectileStates.size());
    for (size_t i = 0; i < s.ProjectileStates.size(); ++i) {
        const Records::ProjectileSnapshot& p = s.ProjectileStates[i];
        std::shared_ptr<const Units::UnitDefinition> definition = FindById(roster, p.SourceUnitId);
        // The roster is the only place searched, so a shot whose source hero is not in it cannot
        // be restored.
        if (definition == nullptr) throw InvalidOperationError("Projectile source definition is missing.");
        RequireRuntimeId(p.RuntimeId, s.NextProjectileRuntimeId, "ProjectileStates", i, "RuntimeId");
        ids.emplace_back(p.RuntimeId, i);
        CheckProjectileNumbers(p, i);
        RequireShotFlags(p, i, definition->Mechanic().Kind());

        Battle::ProjectileRuntime& shot = state.Projectiles.emplace_back();
        // Assigns just the ProjectileState part of the new shot. SourceDefinition lies outside
        // that part and is filled in separately; the snapshot carries only the hero's id, and the
        // definition comes from the roster.
        static_cast<Records::ProjectileState&>(shot) = p;
        shot.SourceDefinition = std::move(definition);
    }
    // Runs before the order check so that a repeat is named as one. Ids 4, 7, 7 give "repeats a
    // runtime id" at index 2, while 4, 9, 7 give "is not above the one before it" at the same
    // index.
    RequireDistinct(ids, "ProjectileStates", "RuntimeId");
    // Starting at 1 gives the first entry no predecessor to be compared with and also makes the
    // loop do nothing for an empty or one-entry list.
    for (size_t i = 1; i < s.ProjectileStates.size(); ++i) {
        RequireAscending(s.ProjectileStates[i - 1].RuntimeId < s.ProjectileStates[i].RuntimeId, "ProjectileStates", i,
                         "RuntimeId");
    }
}

// Both sizes are checked before any entry is read, so an oversized list is refused without a walk
// through it. Exactly the capacity is still accepted.
void RestoreHistories(const Records::LaneSnapshot& s, PvpCombatRestoreState& state) {
    // The lane keeps only so many of each; more would come back cut.
    if (s.RecentProjectileResolutions.size() > ResolutionHistory::Capacity)
        Refuse("RecentProjectileResolutions",
               "holds more than " + std::to_string(ResolutionHistory::Capacity) + " entries");
    if (s.RecentDamageEvents.size() > static_cast<size_t>(CombatRuntime::DamageEventCapacity))
        Refuse("RecentDamageEvents",
               "holds more than " + std::to_string(CombatRuntime::DamageEventCapacity) + " entries");

    state.ProjectileResolutions.reserve(s.RecentProjectileResolutions.size());
    for (size_t i = 0; i < s.RecentProjectileResolutions.size(); ++i) {
        const Records::ProjectileResolutionSnapshot& r = s.RecentProjectileResolutions[i];
        constexpr std::string_view list = "RecentProjectileResolutions";
        RequireFinite(r.SpawnAt, list, i, "SpawnAt");
        RequireFinite(r.FlightFraction, list, i, "FlightFraction");
        RequireFinite(r.TargetPathProgress, list, i, "TargetPathProgress");
        RequireFinite(r.ResolvedAt, list, i, "ResolvedAt");
        state.ProjectileResolutions.push_back(r.Clone());
    }
    for (size_t i = 0; i < s.RecentDamageEvents.size(); ++i) {
        const Records::DamageAppliedEvent& d = s.RecentDamageEvents[i];
        constexpr std::string_view list = "RecentDamageEvents";
        RequireFinite(d.AppliedAmount, list, i, "AppliedAmount");
        RequireFinite(d.DisplayAmount, list, i, "DisplayAmount");
        RequireFinite(d.TargetProgress, list, i, "TargetProgress");
    }
    // Copied as a whole once the loop has passed the entries; their order is kept and matters,
    // because they are later added to the lane's history one by one.
    state.DamageEvents = s.RecentDamageEvents;
}

// A capture writes timers only for the units on the board the snapshot carries.
bool OnBoard(const Records::LaneSnapshot& s, int32_t id) {
    // Scans the board from the start for each timer asked about. An empty board answers false, so
    // a snapshot without units can carry no timers.
    return std::any_of(s.Board.begin(), s.Board.end(),
                       [id](const Records::BoardUnitSnapshot& unit) { return unit.RuntimeId == id; });
}

// Checks one timer fully before going on to the next. Next attack times and moonfan phases come
// from the same entry but land in separate maps, both keyed by the unit's runtime id.
void RestoreAttackTimers(const Records::LaneSnapshot& s, PvpCombatRestoreState& state) {
    state.NextAttackAt.reserve(s.AttackTimers.size());
    for (size_t i = 0; i < s.AttackTimers.size(); ++i) {
        const Records::AttackTimerSnapshot& t = s.AttackTimers[i];
        if (t.UnitRuntimeId < 1) Refuse(Field("AttackTimers", i, "UnitRuntimeId"), "is not positive");
        RequireFinite(t.NextAttackAt, "AttackTimers", i, "NextAttackAt");
        // Adding comes before the order test, so a repeated unit throws DuplicateKeyError, while
        // units that are merely out of order get the InvalidOperationError of a refusal.
        AddUniqueId(state.NextAttackAt, t.UnitRuntimeId, t.NextAttackAt);
        if (!OnBoard(s, t.UnitRuntimeId)) Refuse(Field("AttackTimers", i, "UnitRuntimeId"), "is not on the board");
        if (i > 0)
            RequireAscending(s.AttackTimers[i - 1].UnitRuntimeId < t.UnitRuntimeId, "AttackTimers", i, "UnitRuntimeId");
        if (t.MoonfanAttackPhase < 0) Refuse(Field("AttackTimers", i, "MoonfanAttackPhase"), "is negative");
        // A phase of zero is stored as no entry at all. The add cannot meet a repeat, as the same
        // id has just passed the check on NextAttackAt.
        if (t.MoonfanAttackPhase > 0) AddUniqueId(state.MoonfanAttackPhases, t.UnitRuntimeId, t.MoonfanAttackPhase);
    }
}

// Follows the same steps and the same order of errors as the attack timers, without a phase.
void RestorePassiveTimers(const Records::LaneSnapshot& s, PvpCombatRestoreState& state) {
    state.NextPassiveAt.reserve(s.PassiveTimers.size());
    for (size_t i = 0; i < s.PassiveTimers.size(); ++i) {
        const Records::PassiveTimerSnapshot& t = s.PassiveTimers[i];
        if (t.UnitRuntimeId < 1) Refuse(Field("PassiveTimers", i, "UnitRuntimeId"), "is not positive");
        RequireFinite(t.NextTriggerAt, "PassiveTimers", i, "NextTriggerAt");
        AddUniqueId(state.NextPassiveAt, t.UnitRuntimeId, t.NextTriggerAt);
        if (!OnBoard(s, t.UnitRuntimeId)) Refuse(Field("PassiveTimers", i, "UnitRuntimeId"), "is not on the board");
        if (i > 0)
            RequireAscending(s.PassiveTimers[i - 1].UnitRuntimeId < t.UnitRuntimeId, "PassiveTimers", i,
                             "UnitRuntimeId");
    }
}

// Cooldowns and damage are kept by hero id.
void RestoreHeroTotals(const Records::LaneSnapshot& s, PvpCombatRestoreState& state) {
    for (size_t i = 0; i < s.SkillCooldowns.size(); ++i) {
        const Records::SkillCooldownSnapshot& c = s.SkillCooldowns[i];
        RequireFinite(c.Remaining, "SkillCooldowns", i, "Remaining");
        // The id is given twice: once as the key and once as the text for the error. As above, a
        // repeat is reported before a wrong order.
        AddUnique(state.SkillCooldowns, c.UnitId, c.Remaining, c.UnitId);
        if (i > 0) {
            // The order asked for is that of CompareOrdinalUtf16, not of a plain string
            // comparison, which can differ for characters beyond U+FFFF. Replacing it could refuse
            // lists that are in the expected order.
            RequireAscending(Platform::Text::CompareOrdinalUtf16(s.SkillCooldowns[i - 1].UnitId, c.UnitId) < 0,
                             "SkillCooldowns", i, "UnitId");
        }
    }
    for (size_t i = 0; i < s.HeroDamage.size(); ++i) {
        const Records::HeroDamageSnapshot& h = s.HeroDamage[i];
        RequireFinite(h.Damage, "HeroDamage", i, "Damage");
        // Add answers false for a hero already present. Unlike the cooldowns, these entries need
        // not be sorted; only a repeat is refused.
        if (!state.HeroDamage.Add(h.UnitId, h.Damage)) {
            throw Platform::DuplicateKeyError("An item with the same key has already been added. Key: " + h.UnitId);
        }
    }
}

// Covers the lane-wide floats, and has to pass before WindowEnd does its arithmetic on three of
// them.
void RequireLaneTotals(const Records::LaneSnapshot& s) {
    const std::pair<float, const char*> scalars[] = {
        {s.CombatElapsedSeconds, "CombatElapsedSeconds"},
        {s.SpawnAccumulator, "SpawnAccumulator"},
        {s.TotalDamage, "TotalDamage"},
        {s.AttackPowerFieldRemaining, "AttackPowerFieldRemaining"},
        {s.AttackPowerFieldMultiplier, "AttackPowerFieldMultiplier"},
        {s.TaijiCloudHandsRemaining, "TaijiCloudHandsRemaining"},
        {s.RangerCharge, "RangerCharge"},
        {s.RangerDamageDealt, "RangerDamageDealt"},
        {s.RangerCritRemaining, "RangerCritRemaining"},
        {s.AttackSuppressionRemaining, "AttackSuppressionRemaining"},
    };
    for (const auto& [value, name] : scalars) RequireFinite(value, name);
    // The windows end at elapsed + remaining, which must stay finite as well.
    RequireFinite(s.CombatElapsedSeconds + s.RangerCritRemaining, "RangerCritRemaining");
    // Two finite floats can still add up to infinity: 3e38 + 3e38 goes past the largest float,
    // about 3.4e38. Without this test the window would have no usable end.
    RequireFinite(s.CombatElapsedSeconds + s.AttackSuppressionRemaining, "AttackSuppressionRemaining");
}

// All checks stand before the first assignment. Both window ends are worked out early for that
// reason, since WindowEnd can refuse as well.
void RestoreLaneTotals(const Records::LaneSnapshot& s, PvpCombatRestoreState& state) {
    RequireLaneTotals(s);
    const float rangerCritUntil = WindowEnd(s.CombatElapsedSeconds, s.RangerCritRemaining, "RangerCritRemaining");
    const float suppressedUntil =
        WindowEnd(s.CombatElapsedSeconds, s.AttackSuppressionRemaining, "AttackSuppressionRemaining");
    // Zero lives are allowed, as a lost lane has none left; the same goes for shields and kills,
    // while waves count from 1.
    if (s.Lives < 0) Refuse("Lives", "is negative");
    if (s.Shields < 0) Refuse("Shields", "is negative");
    if (s.Wave < 1) Refuse("Wave", "is below 1");
    if (s.Kills < 0) Refuse("Kills", "is negative");
    // The generator would start again from its fallback, which a capture writes in place of 0.
    if (s.CombatRandomState == 0) Refuse("CombatRandomState", "is zero");

    state.NextEnemyId = s.NextLaneLocalEnemyRuntimeId;
    state.NextProjectileId = s.NextProjectileRuntimeId;
    state.NextDamageEventSequence = s.NextDamageEventSequence;
    state.SimulationTick = s.CombatSimulationTick;
    state.ElapsedSeconds = s.CombatElapsedSeconds;
    state.SpawnAccumulator = s.SpawnAccumulator;
    state.TotalDamage = s.TotalDamage;
    state.PressureEligibleKills = s.PressureEligibleKills;
    state.TransferredEnemyCount = s.TransferredEnemyCount;
    state.AttackPowerFieldRemaining = s.AttackPowerFieldRemaining;
    state.AttackPowerFieldMultiplier = s.AttackPowerFieldMultiplier;
    state.TaijiCloudHandsRemaining = s.TaijiCloudHandsRemaining;
    state.RangerCharge = s.RangerCharge;
    state.RangerDamageDealt = s.RangerDamageDealt;
    state.RangerClosed = s.RangerClosed;
    state.RangerCritUntil = rangerCritUntil;
    state.AttackSuppressedUntil = suppressedUntil;
    state.LastEvent = s.CombatLastEvent;
    state.Lives = s.Lives;
    state.ShieldCharges = s.Shields;
    state.Wave = s.Wave;
    state.DefeatedEnemies = s.Kills;
    // A loss needs both signs: the lane is finished and no life is left. Finished with 3 lives
    // gives Playing, and so does 0 lives on a lane not marked finished.
    state.Outcome = s.Finished && s.Lives < 1 ? BattleOutcome::Lost : BattleOutcome::Playing;
}

} // namespace

// Returns a complete state or throws; there is no partial result. The snapshot is only read, and
// the state can be applied later without it.
PvpCombatRestoreState CombatRuntime::PrepareValidatedPvpLaneRestore(const Records::LaneSnapshot* snapshot) const {
    if (pvpPath_ == nullptr) throw InvalidOperationError("This combat runtime is not PvP Path v2.");
    if (snapshot == nullptr) throw Platform::ArgumentNullError("snapshot");
    const Records::LaneSnapshot& s = *snapshot;
    // Steps in the order their refusals are reported.
    RequireCounters(s);
    PvpCombatRestoreState state;
    IdsAt ids;
    // Sized for the longer of the two lists, so that neither pass has to grow it: 40 monsters and
    // 15 shots reserve 40 places.
    ids.reserve(std::max(s.EnemyStates.size(), s.ProjectileStates.size()));
    RestoreEnemies(s, *enemyDefinitions_, *pvpGoalDamagePolicy_, *pvpPath_, ids, state);
    RestoreProjectiles(s, battle_->Roster(), ids, state);
    RestoreHistories(s, state);
    RestoreAttackTimers(s, state);
    RestorePassiveTimers(s, state);
    RestoreHeroTotals(s, state);
    RestoreLaneTotals(s, state);
    return state;
}

// Replaces the lane's contents rather than merging into them: containers are overwritten or
// cleared before they are filled. The argument is used up, as monsters, shots, hero damage and the
// last event are moved out of it, so one prepared state serves a single call.
void CombatRuntime::ApplyPreparedPvpLaneRestore(PvpCombatRestoreState&& restored) {
    enemies_ = std::move(restored.Enemies);
    // The scratch lists point into the monsters just dropped.
    eligible_.clear();
    ranked_.clear();
    deadScratch_.clear();
    splashScratch_.clear();
    legendaryTargets_.clear();
    hitScratch_.clear();
    dueRoundBossCasts_.clear();

    projectiles_.clear();
    for (Battle::ProjectileRuntime& shot : restored.Projectiles) projectiles_.push_back(std::move(shot));
    projectileResolutions_.clear();
    // Pushed in snapshot order, so the history keeps its sequence. RestoreHistories has limited
    // the count to the capacity, so no entry has to make room for another.
    for (const auto& record : restored.ProjectileResolutions) projectileResolutions_.push_back(record);

    nextAttackAt_ = restored.NextAttackAt;
    moonfanAttackPhases_ = restored.MoonfanAttackPhases;
    nextPassiveAt_ = restored.NextPassiveAt;
    skillCooldowns_ = restored.SkillCooldowns;
    // The prepared state has no field for these counts, so they start empty; otherwise counts from
    // before the restore would carry over to the restored units.
    moonfanBasicHitCounts_.clear();

    nextEnemyId_ = restored.NextEnemyId;
    nextProjectileId_ = restored.NextProjectileId;
    nextDamageEventSequence_ = restored.NextDamageEventSequence;
    simulationTick_ = restored.SimulationTick;
    elapsedSeconds_ = restored.ElapsedSeconds;
    spawnAccumulator_ = restored.SpawnAccumulator;
    totalDamage_ = restored.TotalDamage;
    heroDamage_ = std::move(restored.HeroDamage);
    pressureEligibleKills_ = restored.PressureEligibleKills;
    transferredEnemyCount_ = restored.TransferredEnemyCount;
    attackPowerFieldRemaining_ = restored.AttackPowerFieldRemaining;
    attackPowerFieldMultiplier_ = restored.AttackPowerFieldMultiplier;
    taijiCloudHandsRemaining_ = restored.TaijiCloudHandsRemaining;
    rangerCharge_ = restored.RangerCharge;
    rangerDamageDealt_ = restored.RangerDamageDealt;
    rangerClosed_ = restored.RangerClosed;
    // This and the suppression below are end times on the lane's clock, not remaining times, and
    // make sense only together with the elapsed seconds set above.
    rangerCritUntil_ = restored.RangerCritUntil;
    attacksSuppressedUntil_ = restored.AttackSuppressedUntil;
    lastEvent_ = std::move(restored.LastEvent);
    SetLives(restored.Lives);
    shieldCharges_ = restored.ShieldCharges;
    wave_ = restored.Wave;
    defeatedEnemies_ = restored.DefeatedEnemies;
    outcome_ = restored.Outcome;

    // Cleared first so that events from before the restore do not mix with the restored ones,
    // whose sequence numbers belong to a different run of the counter.
    damageEvents_.Clear();
    for (const Records::DamageAppliedEvent& event : restored.DamageEvents) damageEvents_.Add(event);

    // Kept as the last step, when the fields above already hold their restored values.
    ObserveFateBoard(true);
}

// Sets just the monster id counter, without a snapshot, on a PvP lane that holds no monsters. The
// range is checked on the 64-bit value, before it could be narrowed to a 32-bit id.
void CombatRuntime::RestorePvpIdentityCounter(int64_t nextLaneLocalEnemyRuntimeId) {
    if (pvpPath_ == nullptr) throw InvalidOperationError("This combat runtime is not PvP Path v2.");
    if (nextLaneLocalEnemyRuntimeId < 1 || nextLaneLocalEnemyRuntimeId > std::numeric_limits<int32_t>::max()) {
        throw InvalidOperationError("Next lane-local enemy runtime id is invalid.");
    }
    // Monsters present would already own ids. With monster 12 in the lane, a counter set to 12
    // would give the same id to the next one.
    if (!enemies_.empty()) throw InvalidOperationError("Identity counter restore requires an empty lane.");
    nextEnemyId_ = nextLaneLocalEnemyRuntimeId;
}

} // namespace Pelloran::Core::Combat
