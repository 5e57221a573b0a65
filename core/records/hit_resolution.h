#pragma once

#include <cstdint>
#include <string_view>

namespace Pelloran::Core::Records {

enum class HitResolutionKind : int32_t { Pending = 0, Confirmed = 1, Missed = 2, TargetInvalid = 3 };

// A shot's outcome on arrival, with a short kebab-case reason (empty for a hit). Reasons are fixed
// texts, so they are held as views of static literals: a miss on the hot path allocates nothing.
struct HitResolution {
    HitResolutionKind Kind = HitResolutionKind::Pending;
    std::string_view Reason;

    HitResolution() = default;
    constexpr HitResolution(HitResolutionKind kind, std::string_view reason) : Kind(kind), Reason(reason) {}

    bool Confirmed() const { return Kind == HitResolutionKind::Confirmed; }

    static constexpr HitResolution Hit() { return {HitResolutionKind::Confirmed, {}}; }
    static constexpr HitResolution Miss(std::string_view reason) { return {HitResolutionKind::Missed, reason}; }
    static constexpr HitResolution Invalid(std::string_view reason) {
        return {HitResolutionKind::TargetInvalid, reason};
    }
};

struct HitResolvedEvent {
    int32_t ProjectileRuntimeId = 0;
    int32_t TargetRuntimeId = 0;
    Records::HitResolution Resolution;

    HitResolvedEvent() = default;
    HitResolvedEvent(int32_t projectileRuntimeId, int32_t targetRuntimeId, Records::HitResolution resolution)
        : ProjectileRuntimeId(projectileRuntimeId), TargetRuntimeId(targetRuntimeId),
          Resolution(std::move(resolution)) {}
};

} // namespace Pelloran::Core::Records
