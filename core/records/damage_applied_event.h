/*
 * Holds one damage event as a plain value: who struck, which target, how much was taken and how
 * much to show. The constructor, PresentationAmount and WithLane work together on the shown
 * amount, falling back to the applied amount when no usable one was given. WithLane leaves the
 * original untouched and returns a stamped copy, so one event can be passed on for a lane without
 * changing the stored one.
 */
#pragma once

#include <cstdint>
#include <string>

#include "core/records/damage_kinds.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Records {

// One recorded loss of health on a monster, as the damage ring keeps it.
struct DamageAppliedEvent {
    int64_t Sequence = 0;
    int64_t ServerTick = 0;
    int32_t SourceRuntimeId = 0;
    std::string SourceUnitId;
    std::string AbilityId;
    int32_t TargetRuntimeId = 0;
    float AppliedAmount = 0.0f;
    // May hold 0 even when damage was applied: the constructor replaces only negatives. With 40
    // applied, a displayAmount of -1 is stored as 40, but 0 stays 0. Read it through
    // PresentationAmount to get the fallback for 0 as well.
    float DisplayAmount = 0.0f;
    bool Critical = false;
    bool Killed = false;
    DamageSourceKind SourceKind = DamageSourceKind::Basic;
    DamageElement Element = DamageElement::Neutral;
    std::string StyleKey;
    std::string LanePlayerId;
    float TargetProgress = 0.0f;
    int64_t TargetPathProgressFixed = 0;

    DamageAppliedEvent() = default;
    // A negative displayAmount shows the applied amount.
    DamageAppliedEvent(int64_t sequence, int64_t serverTick, int32_t sourceRuntimeId, std::string sourceUnitId,
                       std::string abilityId, int32_t targetRuntimeId, float appliedAmount, bool critical, bool killed,
                       DamageSourceKind sourceKind, DamageElement element, std::string styleKey,
                       std::string lanePlayerId, float targetProgress, int64_t targetPathProgressFixed,
                       float displayAmount)
        : Sequence(sequence), ServerTick(serverTick), SourceRuntimeId(sourceRuntimeId),
          SourceUnitId(std::move(sourceUnitId)), AbilityId(std::move(abilityId)), TargetRuntimeId(targetRuntimeId),
          AppliedAmount(appliedAmount), DisplayAmount(displayAmount >= 0.0f ? displayAmount : appliedAmount),
          Critical(critical), Killed(killed), SourceKind(sourceKind), Element(element), StyleKey(std::move(styleKey)),
          LanePlayerId(std::move(lanePlayerId)), TargetProgress(targetProgress),
          TargetPathProgressFixed(targetPathProgressFixed) {}

    // Stricter than the constructor's test: 0 also falls back, so an event with 40 applied and 0
    // to display gives 40.
    float PresentationAmount() const { return DisplayAmount > 0.0f ? DisplayAmount : AppliedAmount; }

    // A copy stamped with the lane's player; a negative tick keeps the event's own.
    DamageAppliedEvent WithLane(std::string playerId, int64_t serverTick) const {
        DamageAppliedEvent copy = *this;
        copy.LanePlayerId = std::move(playerId);
        // Tick 0 counts as a real tick and overwrites; only negatives mean "keep".
        if (serverTick >= 0) copy.ServerTick = serverTick;
        // Settles the fallback in the copy, so a stored 0 becomes the applied amount. The copy can
        // therefore differ from the original under == even when player and tick are unchanged.
        copy.DisplayAmount = DisplayAmount > 0.0f ? DisplayAmount : AppliedAmount;
        return copy;
    }

    bool operator==(const DamageAppliedEvent&) const = default;
};

void FromJson(const Platform::Json::json& j, DamageAppliedEvent& value);
Platform::Json::json ToJson(const DamageAppliedEvent& value);

} // namespace Pelloran::Core::Records
