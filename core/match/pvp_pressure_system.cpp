/*
 * Turns reported defeats into a pending amount per player and pays it out in capped batches of
 * enemies for the opponent. Defeats arrive as a cumulative counter or as a delta, and both routes
 * add to the same Pending, so reporting one defeat through both counts it twice. TryDrain takes
 * from that amount.
 */
#include "core/match/pvp_pressure_system.h"

#include <algorithm>

#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Match {

namespace {

bool IsValidPlayer(std::string_view playerId) { return !Platform::Text::IsNullOrWhiteSpace(playerId); }

} // namespace

// Creates the entry on first use, so callers check the id beforehand. The reference stays valid
// while other players are added, because a map does not move its nodes.
PvpPressureSystem::SourceState& PvpPressureSystem::StateFor(std::string_view sourcePlayerId) {
    const auto it = sources_.find(sourcePlayerId);
    if (it != sources_.end()) return it->second;
    return sources_.emplace(std::string(sourcePlayerId), SourceState{}).first->second;
}

void PvpPressureSystem::AddPressure(SourceState& state, int64_t amount) {
    if (amount < 1) return;
    state.Pending = Platform::Numbers::SaturatingAdd(state.Pending, amount);
}

int64_t PvpPressureSystem::PendingFor(std::string_view sourcePlayerId) const {
    if (!IsValidPlayer(sourcePlayerId)) return 0;
    const auto it = sources_.find(sourcePlayerId);
    return it == sources_.end() ? 0 : it->second.Pending;
}

int32_t PvpPressureSystem::ObserveEligibleDefeatCount(std::string_view sourcePlayerId,
                                                      int32_t cumulativeEligibleDefeats) {
    if (!IsValidPlayer(sourcePlayerId)) return 0;
    SourceState& state = StateFor(sourcePlayerId);
    const int32_t counter = std::max(0, cumulativeEligibleDefeats);
    int32_t fresh = counter;
    if (state.HasObservedCounter) {
        // Readings of 5, 8, 3 and 4 credit 5, 3, 0 and 1: the first counts in full, and the drop
        // to 3 only moves the baseline.
        fresh = counter < state.LastObservedEligibleDefeats ? 0 : counter - state.LastObservedEligibleDefeats;
    }
    state.LastObservedEligibleDefeats = counter;
    state.HasObservedCounter = true;
    // One factor is widened first, since the product of two 32-bit values can overflow int32_t.
    AddPressure(state, static_cast<int64_t>(rules_.PressurePerEligibleKill()) * fresh);
    return fresh;
}

int64_t PvpPressureSystem::RecordDefeatDelta(std::string_view sourcePlayerId, int32_t defeatedCount,
                                             const PvpPressureEnemySource& enemySource) {
    if (defeatedCount >= 1 && IsValidPlayer(sourcePlayerId) && enemySource.CanGeneratePressure()) {
        AddPressure(StateFor(sourcePlayerId), static_cast<int64_t>(defeatedCount) * rules_.PressurePerEligibleKill());
    }
    return PendingFor(sourcePlayerId);
}

bool PvpPressureSystem::TryDrain(std::string_view sourcePlayerId, std::string_view targetPlayerId,
                                 PvpPressureDispatch& dispatch) {
    dispatch = PvpPressureDispatch();
    if (!IsValidPlayer(sourcePlayerId) || !IsValidPlayer(targetPlayerId) || sourcePlayerId == targetPlayerId) {
        return false;
    }
    const auto it = sources_.find(sourcePlayerId);
    if (it == sources_.end() || it->second.Pending <= 0) return false;
    // With 10 pending and a cap of 4, successive calls send 4, 4 and 2, then answer false.
    const int64_t count = std::min<int64_t>(it->second.Pending, rules_.MaxEnemiesPerTick());
    it->second.Pending -= count;
    // Sent enemies carry the transferred origin, for which RecordDefeatDelta adds nothing, so
    // defeating them does not send pressure back.
    dispatch = PvpPressureDispatch(std::string(sourcePlayerId), std::string(targetPlayerId),
                                   static_cast<int32_t>(count), rules_.TransferredHealthMultiplier(),
                                   PvpPressureEnemySource::Transferred(std::string(sourcePlayerId), 1));
    return true;
}

// Keeps the counter baseline, so the next reading credits only new defeats; after Reset it would
// count in full again.
void PvpPressureSystem::DiscardPending(std::string_view sourcePlayerId) {
    if (!IsValidPlayer(sourcePlayerId)) return;
    const auto it = sources_.find(sourcePlayerId);
    if (it != sources_.end()) it->second.Pending = 0;
}

void PvpPressureSystem::Reset(std::string_view sourcePlayerId) {
    if (!IsValidPlayer(sourcePlayerId)) return;
    const auto it = sources_.find(sourcePlayerId);
    if (it != sources_.end()) sources_.erase(it);
}

} // namespace Pelloran::Core::Match
