/*
 * Collects battle events between two presentations of the board and turns them into cell effects
 * in one pass. The handlers store upgrades and merges by slot, and ignore events while the
 * restoring callback answers true. Present checks the stored records against the board as it is
 * then, plays what still fits and empties both maps.
 */
#include "screens/battle/effects/board_upgrade_targets.h"

#include "core/units/unit_definition.h"
#include "screens/battle/effects/board_upgrade_effects.h"
#include "visuals/balls/constellation_seal.h"

namespace Pelloran::Screens::Battle {

using Core::Battle::BoardUnit;
using Core::Battle::MergeResolution;

BoardUpgradeTargets::BoardUpgradeTargets(Core::Battle::BattleSession& battle, std::function<bool()> restoring)
    : battle(&battle), restoring(std::move(restoring)) {
    // The handlers capture this, so the subscriptions must not outlive the object. In this body
    // `battle` is the reference parameter, not the pointer member.
    upgradedSubscription = battle.UnitUpgraded.Subscribe([this](const std::string& id) { HandleUpgraded(id); });
    mergedSubscription = battle.UnitMerged.Subscribe([this](const MergeResolution& merge) { HandleMerged(merge); });
    summonedSubscription = battle.UnitSummoned.Subscribe([this](int32_t slot) { HandleSummoned(slot); });
}

// The destructor calls this too, so it has to stay repeatable after an explicit call.
void BoardUpgradeTargets::Dispose() {
    mergedSubscription.Reset();
    promotedSlots.clear();
    summonedSubscription.Reset();
    upgradedSubscription.Reset();
    slots.clear();
}

// Null means either a slot outside the board or an empty one, so callers need a single check.
const BoardUnit* BoardUpgradeTargets::UnitAt(int32_t slot) const {
    const auto& board = battle->Board();
    if (slot < 0 || static_cast<size_t>(slot) >= board.size()) return nullptr;
    return board[static_cast<size_t>(slot)].get();
}

void BoardUpgradeTargets::HandleUpgraded(const std::string& heroId) {
    if (Restoring()) return;
    const auto& board = battle->Board();
    for (size_t slot = 0; slot < board.size(); ++slot) {
        const BoardUnit* unit = board[slot].get();
        if (!unit || !unit->Definition || unit->Definition->Id() != heroId || battle->IsPetrified(unit)) continue;
        // One event marks each slot holding that hero. The unit's id is kept so Present can tell
        // whether the same unit still stands there; a second upgrade before then overwrites the
        // entry and plays once.
        slots[static_cast<int32_t>(slot)] = {unit->RuntimeId, heroId};
    }
}

void BoardUpgradeTargets::HandleMerged(const MergeResolution& merge) {
    if (Restoring()) return;
    // A later merge into the same slot replaces the earlier record. OnMerge does not wait for
    // Present and fires for both.
    promotedSlots[merge.ResultSlot()] = merge;
    if (OnMerge) OnMerge(merge);
}

void BoardUpgradeTargets::HandleSummoned(int32_t /*slot*/) {
    if (Restoring()) return;
    // Summons have no effect of their own in Present; the flag only makes HasPending true until
    // the next call.
    summoned = true;
    if (OnSummon) OnSummon();
}

bool BoardUpgradeTargets::Present(const CellResolver& resolveCell) {
    summoned = false;
    bool presented = false;
    for (const auto& [slot, target] : slots) {
        const BoardUnit* unit = UnitAt(slot);
        if (!unit || !unit->Definition || unit->RuntimeId != target.first || unit->Definition->Id() != target.second)
            continue;
        Platform::Canvas::Node* cell = resolveCell ? resolveCell(slot) : nullptr;
        // A record without an active cell is skipped and then dropped by the clear below, not kept
        // for another try.
        if (!cell || !cell->ActiveInHierarchy()) continue;
        BoardUpgradeEffect::Play(cell);
        presented = true;
    }
    slots.clear();
    for (const auto& [slot, merge] : promotedSlots) {
        const BoardUnit* unit = UnitAt(slot);
        if (!unit || !merge.Result() || unit->RuntimeId != merge.Result()->RuntimeId) continue;
        // Only a real rise in rank is celebrated: a source of rank 2 with a result of 3 plays, 3
        // with 3 does not.
        if (!merge.Source() || merge.Source()->StarRank >= merge.ResultStarRank()) continue;
        Platform::Canvas::Node* cell = resolveCell ? resolveCell(slot) : nullptr;
        if (!cell || !cell->ActiveInHierarchy()) continue;
        if (merge.MergeKind() == Core::Units::UnitMergeKind::RankCatalyst)
            CatalystStarEffect::Play(cell, unit->StarRank);
        else if (unit->Definition)
            Visuals::ConstellationSeal::Play(*cell, unit->Definition->ImpactColor(), unit->StarRank);
    }
    promotedSlots.clear();
    return presented;
}

} // namespace Pelloran::Screens::Battle
