#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "core/battle/battle_session.h"
#include "platform/base/event.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::Battle {

// Watches one lane's battle for summons, upgrades and merges, remembers which board slots must be
// decorated, and plays the upgrade flourish and the rank-up effects on the cells when the board is next
// presented. Dispose (or destruction) must come before the battle is dropped.
class BoardUpgradeTargets {
public:
    using CellResolver = std::function<Platform::Canvas::Node*(int32_t slot)>;

    BoardUpgradeTargets(Core::Battle::BattleSession& battle, std::function<bool()> restoring);
    ~BoardUpgradeTargets() { Dispose(); }
    BoardUpgradeTargets(const BoardUpgradeTargets&) = delete;
    BoardUpgradeTargets& operator=(const BoardUpgradeTargets&) = delete;

    bool HasPending() const { return summoned || !slots.empty() || !promotedSlots.empty(); }

    // Plays every pending effect on the cell `resolveCell` answers for its slot; true when at least one
    // upgrade flourish played.
    bool Present(const CellResolver& resolveCell);
    void Dispose();

    std::function<void(const Core::Battle::MergeResolution&)> OnMerge;
    std::function<void()> OnSummon;

private:
    bool Restoring() const { return restoring && restoring(); }
    const Core::Battle::BoardUnit* UnitAt(int32_t slot) const;
    void HandleUpgraded(const std::string& heroId);
    void HandleMerged(const Core::Battle::MergeResolution& merge);
    void HandleSummoned(int32_t slot);

    Core::Battle::BattleSession* battle;
    std::function<bool()> restoring;
    std::map<int32_t, std::pair<int32_t, std::string>> slots;
    std::map<int32_t, Core::Battle::MergeResolution> promotedSlots;
    bool summoned = false;
    Platform::Subscription upgradedSubscription;
    Platform::Subscription mergedSubscription;
    Platform::Subscription summonedSubscription;
};

} // namespace Pelloran::Screens::Battle
