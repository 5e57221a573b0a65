#pragma once

#include <cstdint>
#include <string>

namespace Pelloran::Core::Battle {

enum class HitResolutionKind : int32_t { Pending = 0, Confirmed = 1, Missed = 2, TargetInvalid = 3 };

// A shot's outcome on arrival, with a short kebab-case reason (empty for a hit).
struct HitResolution {
    HitResolutionKind Kind = HitResolutionKind::Pending;
    std::string Reason;

    HitResolution() = default;
    HitResolution(HitResolutionKind kind, std::string reason) : Kind(kind), Reason(std::move(reason)) {}

    bool Confirmed() const { return Kind == HitResolutionKind::Confirmed; }

    static HitResolution Hit() { return {HitResolutionKind::Confirmed, {}}; }
    static HitResolution Miss(std::string reason) { return {HitResolutionKind::Missed, std::move(reason)}; }
    static HitResolution Invalid(std::string reason) { return {HitResolutionKind::TargetInvalid, std::move(reason)}; }
};

struct HitResolvedEvent {
    int32_t ProjectileRuntimeId = 0;
    int32_t TargetRuntimeId = 0;
    Battle::HitResolution Resolution;

    HitResolvedEvent() = default;
    HitResolvedEvent(int32_t projectileRuntimeId, int32_t targetRuntimeId, Battle::HitResolution resolution)
        : ProjectileRuntimeId(projectileRuntimeId), TargetRuntimeId(targetRuntimeId),
          Resolution(std::move(resolution)) {}
};

} // namespace Pelloran::Core::Battle
