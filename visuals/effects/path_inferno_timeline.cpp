/*
 * Turns elapsed seconds into a phase, an overall opacity and an opacity for each point of the
 * path. The constructor checks its values before storing them, so that the opacity code can divide
 * by them. Advance moves the clock up to the total duration and no further; the queries read it
 * and change nothing.
 */
#include "visuals/effects/path_inferno_timeline.h"

#include <algorithm>
#include <bit>

#include "platform/base/errors.h"
#include "platform/base/numbers.h"

namespace Pelloran::Visuals {

using Platform::ArgumentOutOfRangeError;

PathInfernoTimeline::PathInfernoTimeline(float propagationSeconds, float holdSeconds, float extinguishSeconds,
                                         float frontSoftness) {
    RequireFinitePositive(propagationSeconds, "propagationSeconds");
    RequireFinitePositive(extinguishSeconds, "extinguishSeconds");
    if (!IsFinite(holdSeconds) || holdSeconds < 0.0f) {
        throw ArgumentOutOfRangeError("holdSeconds", "Value must be finite and not negative.");
    }
    if (!IsFinite(frontSoftness) || frontSoftness <= 0.0f || frontSoftness > 1.0f) {
        throw ArgumentOutOfRangeError("frontSoftness", "Value must be finite, above zero and at most one.");
    }
    // Finite parts can still add up to infinity, as two durations of 3e38 do.
    if (!IsFinite(propagationSeconds + holdSeconds + extinguishSeconds)) {
        throw ArgumentOutOfRangeError("propagationSeconds", "Total duration must be finite.");
    }
    propagationSeconds_ = propagationSeconds;
    holdSeconds_ = holdSeconds;
    extinguishSeconds_ = extinguishSeconds;
    frontSoftness_ = frontSoftness;
}

PathInfernoPhase PathInfernoTimeline::Phase() const {
    // The boundaries are tested from the last one back. With the defaults they lie at 2.6, 2.72
    // and 3.32 s, so 2.65 s is Holding; with a hold of 0 that phase is skipped.
    const float t = static_cast<float>(elapsed_);
    if (t >= DurationSeconds()) return PathInfernoPhase::Finished;
    if (t >= ExtinguishStartSeconds()) return PathInfernoPhase::Extinguishing;
    if (t >= propagationSeconds_) return PathInfernoPhase::Holding;
    return PathInfernoPhase::Propagating;
}

float PathInfernoTimeline::GlobalOpacity() const {
    const float t = static_cast<float>(elapsed_);
    if (t >= DurationSeconds()) return 0.0f;
    const float extinguishStart = ExtinguishStartSeconds();
    if (t >= extinguishStart) return 1.0f - SmoothStep((t - extinguishStart) / extinguishSeconds_);
    // The defaults fade in over 0.12 s; a propagation under 1.2 s shortens that to a tenth of
    // itself.
    return SmoothStep(t / std::min(0.12f, 0.1f * propagationSeconds_));
}

void PathInfernoTimeline::Advance(float deltaSeconds) {
    if (!IsFinite(deltaSeconds) || deltaSeconds <= 0.0f || Finished()) return;
    elapsed_ = std::min(static_cast<double>(DurationSeconds()), elapsed_ + static_cast<double>(deltaSeconds));
}

float PathInfernoTimeline::OpacityAt(float normalizedDistance) const {
    if (!IsFinite(normalizedDistance)) return 0.0f;
    const float g = GlobalOpacity();
    if (g <= 0.0f) return 0.0f;
    if (Phase() != PathInfernoPhase::Propagating) return g;
    const float d = Platform::Numbers::Clamp01(normalizedDistance);
    // The soft edge lies ahead of the head. With the head at 0.5 and a softness of 0.045, a point
    // at 0.5 or behind gets 1, one at 0.5225 gets 0.5, and one from 0.545 on gets 0.
    const float s = Platform::Numbers::Clamp01((HeadProgress() + frontSoftness_ - d) / frontSoftness_);
    return g * Platform::Numbers::SmoothStep(s);
}

float PathInfernoTimeline::SmoothStep(float value) {
    return Platform::Numbers::SmoothStep(Platform::Numbers::Clamp01(value));
}

bool PathInfernoTimeline::IsFinite(float value) {
    return (std::bit_cast<uint32_t>(value) & 0x7F800000u) != 0x7F800000u;
}

void PathInfernoTimeline::RequireFinitePositive(float value, const std::string& parameter) {
    if (!IsFinite(value) || value <= 0.0f) {
        throw ArgumentOutOfRangeError(parameter, "Value must be finite and above zero.");
    }
}

} // namespace Pelloran::Visuals
