/*
 * Keeps two independent memories of what was already seen: one rising sequence for casts and
 * throws, and the newest tick per target player and slot for executions. Prime and Present both
 * advance them, but only Present calls handlers, so Prime must run first wherever old events
 * should stay silent. Within one Present, impacts play during the first pass, and casts and throws
 * follow in sequence order.
 */
#include "screens/battle/arena/hunter_blade_event_presenter.h"

#include <algorithm>

namespace Pelloran::Screens::Battle {

using Core::Records::MatchEvent;

HunterBladeEventPresenter::HunterBladeEventPresenter(std::string localPlayerId, ActiveHandler playActive,
                                                     EventHandler playThrow, EventHandler playImpact)
    : localPlayerId(std::move(localPlayerId)), playActive(std::move(playActive)), playThrow(std::move(playThrow)),
      playImpact(std::move(playImpact)) {
    pending.reserve(16);
}

void HunterBladeEventPresenter::Prime(const std::vector<MatchEvent>& events) {
    for (const MatchEvent& value : events) {
        sequence = std::max(sequence, value.HunterEffectSequence);
        ObserveImpact(value, false);
    }
}

void HunterBladeEventPresenter::ObserveImpact(const MatchEvent& value, bool animate) {
    if (value.EventId != ImpactEventId || value.Value != 1 || !value.FailureCode.empty()) return;
    auto key = std::make_pair(value.TargetPlayerId, value.TargetSlot);
    auto found = lastImpactTicks.find(key);
    // With tick 40 stored for a place, a re-sent 40 or a late 35 stops here, while 41 plays.
    if (found != lastImpactTicks.end() && found->second >= value.Tick) return;
    if (found == lastImpactTicks.end())
        lastImpactTicks.emplace(std::move(key), value.Tick);
    else
        found->second = value.Tick;
    if (animate && playImpact) playImpact(value);
}

void HunterBladeEventPresenter::Present(const std::vector<MatchEvent>& events) {
    // Holds pointers into the caller's list, so it is emptied again before returning.
    pending.clear();
    for (const MatchEvent& value : events) {
        if (value.HunterEffectSequence > sequence) pending.push_back(&value);
        ObserveImpact(value, true);
    }
    // Stable, so that equal sequences keep list order and the first of them is the one played.
    std::stable_sort(pending.begin(), pending.end(), [](const MatchEvent* a, const MatchEvent* b) {
        return a->HunterEffectSequence < b->HunterEffectSequence;
    });
    for (const MatchEvent* value : pending) {
        // Checked again because sequence moves inside this loop: from 5, pending 6, 6, 7 plays the
        // first 6 and the 7.
        if (value->HunterEffectSequence <= sequence) continue;
        // Advanced before the value checks, so a failed event uses up its sequence too.
        sequence = value->HunterEffectSequence;
        if (value->Value <= 0 || !value->FailureCode.empty()) continue;
        if (value->EventId == ActiveEventId) {
            if (playActive) playActive(value->PlayerId != localPlayerId);
        } else if (value->EventId == ThrowEventId) {
            if (playThrow) playThrow(*value);
        }
    }
    pending.clear();
}

} // namespace Pelloran::Screens::Battle
