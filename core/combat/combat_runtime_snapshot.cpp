/*
 * Copies the live state of a combat runtime into a lane snapshot that the caller owns and may hand
 * in again later. WriteRuntimeSnapshot fills the plain values, hero damage, recent resolutions and
 * shots, and calls WriteTimers for the per-unit timers and skill cooldowns. Lists whose entries
 * hold strings are cut to size and overwritten in place, so a reused snapshot needs fewer
 * allocations. Shots, timers and cooldowns end up sorted by id, which makes their order
 * independent of board slots and map iteration.
 */
#include <algorithm>
#include <cstddef>

#include "core/combat/combat_runtime.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Combat {

namespace {

bool CompareShots(const Records::ProjectileSnapshot& a, const Records::ProjectileSnapshot& b) {
    return a.RuntimeId < b.RuntimeId;
}

bool CompareAttacks(const Records::AttackTimerSnapshot& a, const Records::AttackTimerSnapshot& b) {
    return a.UnitRuntimeId < b.UnitRuntimeId;
}

bool ComparePassives(const Records::PassiveTimerSnapshot& a, const Records::PassiveTimerSnapshot& b) {
    return a.UnitRuntimeId < b.UnitRuntimeId;
}

bool CompareSkills(const Records::SkillCooldownSnapshot& a, const Records::SkillCooldownSnapshot& b) {
    // The comparison is three-way, so equal ids must yield false here; `<= 0` would break the
    // strict ordering std::sort relies on.
    return Platform::Text::CompareOrdinalUtf16(a.UnitId, b.UnitId) < 0;
}

// Costs one linear pass when the list is already in order. std::sort is not stable, so entries
// with equal keys may change places.
template <class T, class Less>
void SortIfNeeded(std::vector<T>& list, Less less) {
    if (list.size() > 1 && !std::is_sorted(list.begin(), list.end(), less)) std::sort(list.begin(), list.end(), less);
}

// Cuts a list to `count` elements and makes room for that many, keeping the elements it had.
template <class T>
void Fit(std::vector<T>& list, size_t count) {
    // Afterwards the size is at most `count`: callers overwrite what is there and append the rest
    // without a reallocation. With 5 entries kept and 3 needed, 2 are erased; with 2 kept and 3
    // needed, one is appended.
    if (list.size() > count) list.erase(list.begin() + static_cast<std::ptrdiff_t>(count), list.end());
    list.reserve(count);
}

} // namespace

void CombatRuntime::WriteRuntimeSnapshot(Records::LaneSnapshot* snapshot) const {
    if (snapshot == nullptr) throw Platform::ArgumentNullError("snapshot");
    Records::LaneSnapshot& s = *snapshot;
    s.NextProjectileRuntimeId = nextProjectileId_;
    s.NextDamageEventSequence = nextDamageEventSequence_;
    s.CombatSimulationTick = simulationTick_;
    s.CombatElapsedSeconds = elapsedSeconds_;
    s.SpawnAccumulator = spawnAccumulator_;
    s.TotalDamage = totalDamage_;

    // Refilled from the start: a snapshot kept from an earlier frame must not list a hero twice.
    Fit(s.HeroDamage, heroDamage_.size());
    size_t hero = 0;
    for (const auto& [unitId, damage] : heroDamage_) {
        if (hero < s.HeroDamage.size()) {
            s.HeroDamage[hero].UnitId.assign(unitId);
            s.HeroDamage[hero].Damage = damage;
        } else {
            s.HeroDamage.emplace_back(unitId, damage);
        }
        ++hero;
    }

    s.PressureEligibleKills = pressureEligibleKills_;
    s.TransferredEnemyCount = transferredEnemyCount_;
    s.AttackPowerFieldRemaining = attackPowerFieldRemaining_;
    s.AttackPowerFieldMultiplier = attackPowerFieldMultiplier_;
    s.TaijiCloudHandsRemaining = taijiCloudHandsRemaining_;
    s.RangerCharge = rangerCharge_;
    s.RangerDamageDealt = rangerDamageDealt_;
    s.RangerClosed = rangerClosed_;
    // The runtime stores the moment the bonus ends, the snapshot the time left: an end at 12.5
    // with 10 seconds elapsed gives 2.5, and a past end gives 0 rather than a negative value.
    s.RangerCritRemaining = std::max(0.0f, rangerCritUntil_ - elapsedSeconds_);
    s.AttackSuppressionRemaining = AttackSuppressionRemaining();
    s.CombatLastEvent.assign(lastEvent_);

    auto& resolutions = s.RecentProjectileResolutions;
    Fit(resolutions, projectileResolutions_.size());
    for (size_t i = 0; i < projectileResolutions_.size(); ++i) {
        if (i < resolutions.size()) {
            resolutions[i].CopyFrom(projectileResolutions_[i]);
        } else {
            resolutions.push_back(projectileResolutions_[i].Clone());
        }
    }

    WriteTimers(s);

    auto& shots = s.ProjectileStates;
    Fit(shots, projectiles_.size());
    for (size_t i = 0; i < projectiles_.size(); ++i) {
        if (i == shots.size()) shots.emplace_back();
        Records::ProjectileSnapshot& e = shots[i];
        const Battle::ProjectileRuntime& p = projectiles_[i];
        // Assigns just the base part of the entry, so SourceUnitId has to be set separately in
        // both branches; a reused entry would otherwise keep the id of the shot it held before.
        static_cast<Records::ProjectileState&>(e) = p;
        if (p.SourceDefinition != nullptr) {
            e.SourceUnitId.assign(p.SourceDefinition->Id());
        } else {
            e.SourceUnitId.clear();
        }
    }
    SortIfNeeded(shots, CompareShots);
}

void CombatRuntime::WriteTimers(Records::LaneSnapshot& target) const {
    target.AttackTimers.clear();
    target.PassiveTimers.clear();
    const auto& board = battle_->Board();
    // Upper bound: a unit gets an entry only if it stands on the board and has a timer.
    target.AttackTimers.reserve(std::min(board.size(), nextAttackAt_.size()));
    target.PassiveTimers.reserve(std::min(board.size(), nextPassiveAt_.size()));
    for (size_t slot = 0; slot < board.size(); ++slot) {
        const Battle::BoardUnitPtr& unit = board[slot];
        if (unit == nullptr) continue;
        const int32_t id = unit->RuntimeId;
        // A board holds a few dozen slots at most: looking back is cheaper than a set.
        const bool seen = std::any_of(
            board.begin(), board.begin() + static_cast<std::ptrdiff_t>(slot),
            [id](const Battle::BoardUnitPtr& earlier) { return earlier != nullptr && earlier->RuntimeId == id; });
        // A runtime id found in several slots is written once, at its first slot.
        if (seen) continue;
        const auto attack = nextAttackAt_.find(id);
        if (attack != nextAttackAt_.end()) {
            // A unit without a stored phase is written with phase 0.
            const auto phase = moonfanAttackPhases_.find(id);
            target.AttackTimers.emplace_back(id, attack->second,
                                             phase != moonfanAttackPhases_.end() ? phase->second : 0);
        }
        const auto passive = nextPassiveAt_.find(id);
        if (passive != nextPassiveAt_.end()) target.PassiveTimers.emplace_back(id, passive->second);
    }

    // Refilled in place, so the entries' id strings keep their storage.
    auto& cooldowns = target.SkillCooldowns;
    Fit(cooldowns, skillCooldowns_.size());
    size_t k = 0;
    for (const auto& [unitId, remaining] : skillCooldowns_) {
        if (k < cooldowns.size()) {
            cooldowns[k].UnitId.assign(unitId);
            cooldowns[k].Remaining = remaining;
        } else {
            cooldowns.emplace_back(unitId, remaining);
        }
        ++k;
    }

    SortIfNeeded(target.AttackTimers, CompareAttacks);
    SortIfNeeded(target.PassiveTimers, ComparePassives);
    SortIfNeeded(cooldowns, CompareSkills);
}

} // namespace Pelloran::Core::Combat
