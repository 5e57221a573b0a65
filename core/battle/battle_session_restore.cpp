/*
 * Carries out the skills a versus boss uses against the board, and restores a session from a lane
 * snapshot. Skills work on board slots, and some report the slots they touched as a bit mask.
 * Restoring has two phases: PrepareSnapshotRestore checks the snapshot against rules, roster and
 * current state and builds a separate RestoreState, then ApplySnapshotRestore copies that into the
 * session. Both halves share the petrified unit, which is tracked by runtime id together with the
 * upgrade level frozen when it was hit.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "core/battle/battle_session.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Battle {

namespace HeroIds = Units::HeroIds;
namespace Numbers = Platform::Numbers;
using Platform::InvalidOperationError;

namespace {

// Slots past bit 31 cannot be shown in the mask; the skill still acts on them.
int32_t SlotBit(int32_t slot) {
    // Slot 3 gives 8, and slot 40 gives 0. The shift is done unsigned because slot 31 lands on the
    // sign bit, so a mask can be negative and should be tested bit by bit.
    return slot >= 0 && slot < 32 ? static_cast<int32_t>(uint32_t{1} << static_cast<uint32_t>(slot)) : 0;
}

} // namespace

// ---- Versus boss effects ----

bool BattleSession::IsPetrified(const BoardUnit* unit) const {
    // Matches the runtime id, so another unit of the same hero is not affected, and the state does
    // not carry over to a replacement in the same slot. An id of 0 means nobody is petrified.
    return unit != nullptr && petrifiedUnitRuntimeId_ > 0 && unit->RuntimeId == petrifiedUnitRuntimeId_;
}

// The petrified id and its frozen level have to be reset together: CheckBossState refuses a level
// above 0 without a petrified unit.
void BattleSession::ClearTemporaryBossEffects() {
    bossMagicMark_ = false;
    petrifiedUnitRuntimeId_ = 0;
    petrifiedUpgradeLevel_ = 0;
    bossSummonHalfPrice_ = false;
}

// A partial shuffle that gives distinct slots. With six occupied slots and a limit of 2 it draws
// Next(6) and Next(5), moves the picks to the front and cuts the rest. A limit above the number of
// units takes them all, and an empty board takes no draw.
std::vector<int32_t> BattleSession::RandomOccupiedSlots(int32_t limit) {
    std::vector<int32_t> slots;
    for (size_t i = 0; i < board_.size(); ++i) {
        if (board_[i] != nullptr) slots.push_back(static_cast<int32_t>(i));
    }
    const int32_t n = static_cast<int32_t>(slots.size());
    const int32_t count = std::clamp(limit, 0, n);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t j = i + random_->Next(n - i);
        std::swap(slots[static_cast<size_t>(i)], slots[static_cast<size_t>(j)]);
    }
    slots.resize(static_cast<size_t>(count));
    return slots;
}

// The mask is filled only by ability 4, ability 7 and the reworked form of ability 3. The other
// abilities, and unknown numbers, return 0 even if they changed the board.
int32_t BattleSession::ApplyVersusBossSkill(int32_t ability) {
    int32_t mask = 0;
    switch (ability) {
    case 2: {
        bossSummonHalfPrice_ = true;
        // Immunity is tested after the draw, so a petrified or protected unit uses up one of the
        // five picks and fewer units may be hit.
        for (int32_t slot : RandomOccupiedSlots(5)) {
            // Copying the pointer keeps the unit alive while the calls below change or empty its
            // slot.
            const BoardUnitPtr unit = board_[static_cast<size_t>(slot)];
            if (unit == nullptr || IsPetrified(unit.get()) || ProtectedMint(unit.get())) continue;
            // Rank 1 has no lower rank, so the unit is removed instead. The pursuit logic is told
            // of the step from 1 to 0 first, while the unit is still on the board.
            if (unit->StarRank <= 1) {
                OnPursuitStarChanged(unit->Definition, 1, 0, slot);
                RemoveUnit(slot);
            } else {
                TryChangeStarRank(slot, unit->StarRank - 1);
            }
        }
        PruneDarkBlades();
        return 0;
    }
    case 3: {
        // The reworked form takes no random draw: it removes the two highest-ranked units that are
        // not protected. The older form draws up to seven slots.
        if (bossRework_) {
            std::vector<int32_t> slots;
            for (size_t i = 0; i < board_.size(); ++i) {
                if (board_[i] != nullptr && !ProtectedMint(board_[i].get())) slots.push_back(static_cast<int32_t>(i));
            }
            // A stable sort lets the lower slot win between equal ranks. Ranks 3, 5, 5 in slots 0
            // to 2 lose slots 1 and 2; three equal ranks lose slots 0 and 1.
            std::stable_sort(slots.begin(), slots.end(), [this](int32_t a, int32_t b) {
                return board_[static_cast<size_t>(a)]->StarRank > board_[static_cast<size_t>(b)]->StarRank;
            });
            for (size_t i = 0; i < slots.size() && i < 2; ++i) {
                RemoveUnit(slots[i]);
                mask |= SlotBit(slots[i]);
            }
            PruneDarkBlades();
            return mask;
        }
        for (int32_t slot : RandomOccupiedSlots(7)) {
            if (!ProtectedMint(board_[static_cast<size_t>(slot)].get())) RemoveUnit(slot);
        }
        PruneDarkBlades();
        return 0;
    }
    case 4: {
        for (size_t i = 0; i < board_.size(); ++i) {
            const BoardUnit* unit = board_[i].get();
            if (unit == nullptr || IsPetrified(unit) || ProtectedMint(unit)) continue;
            TransformBossTarget(static_cast<int32_t>(i));
            // The bit is set for each unit aimed at, even when only its rank could change. Targets
            // in slots 0 and 2 give 5.
            mask |= SlotBit(static_cast<int32_t>(i));
        }
        PruneDarkBlades();
        return mask;
    }
    case 5: bossMagicMark_ = true; return 0;
    case 6: {
        for (int32_t slot : RandomOccupiedSlots(1)) {
            // The slot was occupied when it was drawn and nothing has changed since, so the unit
            // is not null. A new target replaces the earlier one; on an empty board the loop does
            // not run and the earlier one stays.
            const BoardUnitPtr& unit = board_[static_cast<size_t>(slot)];
            petrifiedUnitRuntimeId_ = unit->RuntimeId;
            // The level is copied now because ability 7 clears the stored levels, and the frozen
            // one has to outlast that.
            petrifiedUpgradeLevel_ =
                GetUnitUpgradeLevel(unit->Definition != nullptr ? unit->Definition->Id() : std::string(), 0);
        }
        return 0;
    }
    case 7: {
        for (size_t i = 0; i < board_.size(); ++i) {
            if (board_[i] == nullptr) continue;
            const int32_t slot = static_cast<int32_t>(i);
            mask |= SlotBit(slot);
            // Drops two ranks but not below 1: 5 becomes 3 and 2 becomes 1. Petrified and
            // protected units are not skipped here, and a unit already at rank 1 is still in the
            // mask.
            TryChangeStarRank(slot, std::max(1, board_[i]->StarRank - 2));
        }
        unitUpgradeLevels_.clear();
        // Has to follow a change to unitUpgradeLevels_, as it does in ApplySnapshotRestore.
        RefreshMemberUpgradeLevels();
        return mask;
    }
    default: return 0;
    }
}

// Gives the unit a different rank where possible, then puts another random hero in its place under
// a fresh runtime id. The rank is drawn before the hero, and that order is part of the random
// sequence.
void BattleSession::TransformBossTarget(int32_t slot) {
    if (!IsValidSlot(slot)) return;
    const BoardUnitPtr previous = board_[static_cast<size_t>(slot)];
    if (previous == nullptr || previous->Definition == nullptr) return;
    const std::string previousId = previous->Definition->Id();
    std::vector<const UnitDefinitionPtr*> candidates;
    for (const UnitDefinitionPtr& hero : roster_) {
        if (hero->Id() != previousId) candidates.push_back(&hero);
    }
    const int32_t cap = std::min(4, rules_->MaxStarRank());
    int32_t newRank = 1;
    if (cap >= 2) {
        // Draws evenly from the ranks up to cap, leaving out the current one. With cap 4 and rank
        // 2, Next(3) gives 0, 1 or 2, which map to 1, 3 and 4. A rank above cap excludes nothing,
        // so all four values are possible.
        const int32_t b = random_->Next(cap - (previous->StarRank <= cap ? 1 : 0));
        newRank = b + 1 >= previous->StarRank ? b + 2 : b + 1;
    }
    // Applied to the old unit first, so the new rank holds even when the return below skips the
    // hero swap.
    TryChangeStarRank(slot, newRank);
    // With the id range exhausted the ball keeps its hero rather than reuse an id.
    if (candidates.empty() || nextUnitId_ == Numbers::Int32Max) return;
    const int32_t runtimeId = TakeNextUnitId();
    const UnitDefinitionPtr& hero =
        *candidates[static_cast<size_t>(random_->Next(static_cast<int32_t>(candidates.size())))];
    board_[static_cast<size_t>(slot)] = std::make_shared<BoardUnit>(runtimeId, hero, newRank);
}

// ---- Snapshot restore ----

namespace {

// capWithoutRow bounds the frozen level when the snapshot lists no upgrade row for the petrified hero.
void CheckBossState(const Records::LaneSnapshot& snapshot,
                    const std::function<int32_t(const std::string&)>& capWithoutRow) {
    const auto fail = [] { throw InvalidOperationError("Invalid round boss state."); };
    const auto petrified =
        std::find_if(snapshot.Board.begin(), snapshot.Board.end(), [&snapshot](const Records::BoardUnitSnapshot& e) {
            return e.RuntimeId == snapshot.PetrifiedUnitRuntimeId;
        });
    const bool hasPetrified = petrified != snapshot.Board.end();
    // Id 0 stands for no petrified unit; any other value has to name a unit in the snapshot's
    // board list.
    if (snapshot.PetrifiedUnitRuntimeId < 0 || (snapshot.PetrifiedUnitRuntimeId != 0 && !hasPetrified)) fail();
    if (snapshot.PetrifiedUpgradeLevel < 0) fail();
    if (hasPetrified) {
        const auto upgrade = std::find_if(
            snapshot.Upgrades.begin(), snapshot.Upgrades.end(),
            [&petrified](const Records::BattleUpgradeSnapshot& u) { return u.UnitId == petrified->UnitId; });
        // The row's own cap is used at this point. PrepareSnapshotRestore compares it with the
        // hero's rule afterwards.
        const int32_t cap = upgrade != snapshot.Upgrades.end() ? upgrade->LevelCap : capWithoutRow(petrified->UnitId);
        if (snapshot.PetrifiedUpgradeLevel > cap) fail();
    } else if (snapshot.PetrifiedUpgradeLevel != 0) {
        fail();
    }
    if (snapshot.NextBoardUnitId < 0) fail();
    // The next id has to lie above each id on the board, or a later summon would repeat one: ids 4
    // and 9 need at least 10. A value of 0 means the snapshot has no counter.
    if (snapshot.NextBoardUnitId != 0 &&
        std::any_of(snapshot.Board.begin(), snapshot.Board.end(), [&snapshot](const Records::BoardUnitSnapshot& e) {
            return e.RuntimeId >= snapshot.NextBoardUnitId;
        })) {
        fail();
    }
    if (snapshot.PaidSummonCount < 0) fail();
}

} // namespace

void BattleSession::ValidateBossState(const Records::LaneSnapshot& snapshot) {
    // No session rules are consulted here, so the cap is 0 and a petrified hero without an upgrade
    // row passes only with level 0.
    CheckBossState(snapshot, [](const std::string&) { return 0; });
}

// Const, with the result built aside, so a throw leaves the session as it was. The board is read
// before CheckBossState runs, which means the runtime ids are already known to be unique and at
// least 1 by then.
BattleSession::RestoreState BattleSession::PrepareSnapshotRestore(const Records::LaneSnapshot* snapshotPointer) const {
    if (snapshotPointer == nullptr) throw Platform::ArgumentNullError("snapshot");
    const Records::LaneSnapshot& snapshot = *snapshotPointer;

    const bool unlocked = HunterActiveUnlocked();
    // The used flag may go from false to true through a restore, but not back, and it requires the
    // unlock.
    if (snapshot.HunterActiveUnlocked != unlocked || (snapshot.HunterActiveUsed && !snapshot.HunterActiveUnlocked) ||
        (hunterActiveUsed_ && !snapshot.HunterActiveUsed)) {
        throw InvalidOperationError("Hunter active state cannot be forged or reset.");
    }

    const bool passive = PursuitPassiveActive();
    const float elapsed = snapshot.PursuitPassiveElapsed;
    // The elapsed time has to lie from 0 up to, but not including, the period. The finite test is
    // needed because NaN would pass both comparisons.
    if (snapshot.PursuitStacks < 0 || !std::isfinite(elapsed) || elapsed < 0.0f ||
        static_cast<double>(elapsed) >= PursuitPassivePeriodSeconds || snapshot.PursuitPassiveActive != passive ||
        (!passive && elapsed != 0.0f) || (snapshot.PursuitStacks != 0 && FindTeamMember(HeroIds::Pursue) == nullptr)) {
        throw InvalidOperationError("Invalid pursuit state.");
    }

    const int32_t boards = snapshot.BoardCount < 2 ? 1 : snapshot.BoardCount;
    if (snapshot.BoardRows != BoardRows() || snapshot.BoardColumns != BoardColumns() || boards != boardCount_ ||
        snapshot.Gold < 0 || snapshot.FreeSummonsRemaining < 0 ||
        snapshot.FreeSummonsRemaining > std::max(1, rules_->FreeSummons()) || snapshot.SummonCost < 0 ||
        snapshot.PaidSummonCount < 0) {
        throw InvalidOperationError("Battle snapshot economy or board geometry is invalid.");
    }

    // An older snapshot without a runtime-id counter carries no paid count: it is read back from the price.
    int64_t paid = snapshot.PaidSummonCount;
    const int64_t initial = rules_->InitialSummonCost();
    const int64_t growth = rules_->SummonCostGrowth();
    // With an initial cost of 20 and growth of 10, a price of 50 reads back as 3 paid summons. A
    // price of 55 also gives 3, but then the expected price is 50 and the snapshot is refused.
    if (snapshot.NextBoardUnitId == 0 && !snapshot.BossSummonHalfPrice && growth > 0) {
        paid = (static_cast<int64_t>(snapshot.SummonCost) - initial) / growth;
    }
    const int64_t unhalved = initial + growth * paid;
    // Subtracting the rounded-down half rounds the halved price up: 25 becomes 13.
    const int64_t expected = snapshot.BossSummonHalfPrice ? unhalved - unhalved / 2 : unhalved;
    if (paid < 0 || unhalved > Numbers::Int32Max || snapshot.SummonCost != expected) {
        throw InvalidOperationError("Battle snapshot summon cost is not on the configured curve.");
    }

    RestoreState state;
    state.Board.resize(board_.size());
    std::set<int32_t> runtimeIds;
    int32_t largestId = 0;
    for (const Records::BoardUnitSnapshot& entry : snapshot.Board) {
        // The bounds tests come first because the later conditions index the board with the slot.
        // A slot or runtime id listed twice is refused.
        const bool valid = entry.Slot >= 0 && static_cast<size_t>(entry.Slot) < state.Board.size() &&
                           state.Board[static_cast<size_t>(entry.Slot)] == nullptr && entry.RuntimeId >= 1 &&
                           !runtimeIds.contains(entry.RuntimeId) && entry.StarRank >= 1 &&
                           entry.StarRank <= rules_->MaxStarRank();
        if (!valid) throw InvalidOperationError("Battle snapshot board entry is invalid.");
        const UnitDefinitionPtr* hero = FindTeamMemberPtr(entry.UnitId);
        if (hero == nullptr) throw InvalidOperationError("Battle snapshot unit is not in the roster.");
        runtimeIds.insert(entry.RuntimeId);
        largestId = std::max(largestId, entry.RuntimeId);
        // New unit objects are created, so nothing on the live board changes, and the definition
        // comes from the team rather than the snapshot.
        state.Board[static_cast<size_t>(entry.Slot)] =
            std::make_shared<BoardUnit>(entry.RuntimeId, *hero, entry.StarRank);
    }

    // The eraser boss clears every upgrade level while a petrified hero keeps its frozen one, so a
    // snapshot that lists only stored levels has no row for that hero: its own rule bounds the level.
    CheckBossState(snapshot, [this](const std::string& unitId) { return GetUpgradeRule(unitId).LevelCap(); });

    for (const Records::BattleUpgradeSnapshot& entry : snapshot.Upgrades) {
        if (Platform::Text::IsNullOrWhiteSpace(entry.UnitId) || state.UpgradeLevels.contains(entry.UnitId) ||
            FindTeamMember(entry.UnitId) == nullptr) {
            throw InvalidOperationError("Battle snapshot upgrade entry is invalid.");
        }
        const Units::BattleUpgradeRule& rule = GetUpgradeRule(entry.UnitId);
        // Cap, cost and the maximum flag all follow from the hero's rule and the level, so they
        // are only compared; the level alone is kept.
        if (entry.Level < 0 || entry.Level > rule.LevelCap() || entry.LevelCap != rule.LevelCap() ||
            entry.Cost != rule.NextCost(entry.Level) || entry.IsMaxLevel != !rule.CanUpgrade(entry.Level)) {
            throw InvalidOperationError("Battle snapshot upgrade state disagrees with its definition.");
        }
        state.UpgradeLevels.emplace(entry.UnitId, entry.Level);
    }

    state.Gold = snapshot.Gold;
    state.FreeSummonsRemaining = snapshot.FreeSummonsRemaining;
    state.PaidSummonCount = static_cast<int32_t>(paid);
    if (snapshot.NextBoardUnitId > 0) {
        state.NextUnitId = snapshot.NextBoardUnitId;
    } else {
        // Continues after the highest id on the board, so ids 4 and 9 lead to 10 and an empty
        // board starts at 1.
        state.NextUnitId = Numbers::CheckedAdd(largestId, 1);
    }
    state.BossMagicMark = snapshot.BossMagicMark;
    state.PetrifiedUnitRuntimeId = snapshot.PetrifiedUnitRuntimeId;
    state.PetrifiedUpgradeLevel = snapshot.PetrifiedUpgradeLevel;
    state.BossSummonHalfPrice = snapshot.BossSummonHalfPrice;
    state.PursuitStacks = snapshot.PursuitStacks;
    state.PursuitPassiveElapsed = snapshot.PursuitPassiveElapsed;
    state.HunterActiveUsed = snapshot.HunterActiveUsed;
    state.DarkBlades = ValidateAndCopyDarkBlades(snapshot);
    state.RandomState = snapshot.BattleRandomState;
    return state;
}

// Expects a state from PrepareSnapshotRestore and repeats only the board size check, which comes
// before the first write.
void BattleSession::ApplySnapshotRestore(const RestoreState& state) {
    if (state.Board.size() != board_.size()) throw Platform::ArgumentNullError("state");
    board_ = state.Board;
    unitUpgradeLevels_ = state.UpgradeLevels;
    RefreshMemberUpgradeLevels();
    pursuitStacks_ = state.PursuitStacks;
    darkBlades_ = state.DarkBlades;
    pursuitPassiveElapsed_ = state.PursuitPassiveElapsed;
    hunterActiveUsed_ = state.HunterActiveUsed;
    gold_ = state.Gold;
    freeSummonsRemaining_ = state.FreeSummonsRemaining;
    paidSummonCount_ = state.PaidSummonCount;
    nextUnitId_ = state.NextUnitId;
    bossMagicMark_ = state.BossMagicMark;
    petrifiedUnitRuntimeId_ = state.PetrifiedUnitRuntimeId;
    petrifiedUpgradeLevel_ = state.PetrifiedUpgradeLevel;
    bossSummonHalfPrice_ = state.BossSummonHalfPrice;
    // Puts the generator back to the stored state, so later draws continue from the point of the
    // snapshot.
    random_->RestoreState(state.RandomState);
}

} // namespace Pelloran::Core::Battle
