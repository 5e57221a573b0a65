#pragma once

#include <cstdint>
#include <string>

#include "platform/base/numbers.h"

namespace Pelloran::Visuals {

enum class PathInfernoPhase : int32_t { Propagating = 0, Holding = 1, Extinguishing = 2, Finished = 3 };

// The clock of one burning path: the flame front runs the path, the whole path holds lit, then fades.
// Sums are kept in single precision and the clock is narrowed to it wherever it is compared or divided,
// so every caller sees the same phase boundaries.
class PathInfernoTimeline final {
public:
    static constexpr float DefaultPropagationSeconds = 2.6f;
    static constexpr float DefaultHoldSeconds = 0.12f;
    static constexpr float DefaultExtinguishSeconds = 0.6f;
    static constexpr float DefaultFrontSoftness = 0.045f;

    PathInfernoTimeline(float propagationSeconds = DefaultPropagationSeconds, float holdSeconds = DefaultHoldSeconds,
                        float extinguishSeconds = DefaultExtinguishSeconds, float frontSoftness = DefaultFrontSoftness);

    float PropagationSeconds() const { return propagationSeconds_; }
    float HoldSeconds() const { return holdSeconds_; }
    float ExtinguishSeconds() const { return extinguishSeconds_; }
    float FrontSoftness() const { return frontSoftness_; }

    double ElapsedSeconds() const { return elapsed_; }
    float ExtinguishStartSeconds() const { return propagationSeconds_ + holdSeconds_; }
    float DurationSeconds() const { return propagationSeconds_ + holdSeconds_ + extinguishSeconds_; }
    PathInfernoPhase Phase() const;
    bool Finished() const { return static_cast<float>(elapsed_) >= DurationSeconds(); }
    float HeadProgress() const {
        return Platform::Numbers::Clamp01(static_cast<float>(elapsed_) / propagationSeconds_);
    }
    float GlobalOpacity() const;

    void Reset() { elapsed_ = 0.0; }
    void Advance(float deltaSeconds);
    // The opacity of the path point at this fraction of the path's length.
    float OpacityAt(float normalizedDistance) const;

    static float SmoothStep(float value);
    // False exactly when every exponent bit is set (infinity or not-a-number).
    static bool IsFinite(float value);
    static void RequireFinitePositive(float value, const std::string& parameter);

private:
    double elapsed_ = 0.0;
    float propagationSeconds_;
    float holdSeconds_;
    float extinguishSeconds_;
    float frontSoftness_;
};

} // namespace Pelloran::Visuals
