#pragma once

#include <array>
#include <cstdint>

namespace Pelloran::Core::Settings {

// Frame-time statistics of one match and the effect thinning level they call for. Sampling allocates
// nothing: percentiles come from a fixed histogram of 0.125 ms buckets.
class FrameHealth {
public:
    static constexpr int32_t Full = 0;
    static constexpr int32_t Light = 1;
    static constexpr int32_t Essential = 2;
    static constexpr int32_t Buckets = 2001;

    // One frame of `dt` seconds judged against `target` frames per second; `heat` is the thermal class
    // (-1 unknown, 0 none .. 3 critical). Unusable frame times and targets below 1 are ignored.
    void Sample(float dt, int32_t target, int32_t heat, bool saving);
    // A frame time in milliseconds; 0 before the first frame.
    float Percentile(float quantile) const;
    void Reset();
    void RestartWindow();
    // The frame rate a panel of `hz` delivers for a requested rate.
    static int32_t ResolveTarget(int32_t selected, int32_t hz);

    int32_t Level() const { return level_; }
    int32_t PeakLevel() const { return peakLevel_; }
    int32_t EffectiveTarget() const { return effectiveTarget_; }
    int32_t Frames() const { return frames_; }
    int32_t SlowFrames() const { return slowFrames_; }
    int32_t Hitches() const { return hitches_; }
    int32_t PeakHeat() const { return peakHeat_; }
    float MaxMs() const { return maxMs_; }
    double Seconds() const { return seconds_; }
    int32_t FramesThinned() const { return framesThinned_; }

    float Average() const;
    int32_t SecondsToThirtyMinutes() const;
    float FirstMinuteFps() const;
    float MinuteThirtyFps() const;

private:
    int32_t level_ = Full;
    int32_t peakLevel_ = Full;
    int32_t effectiveTarget_ = 0;
    int32_t frames_ = 0;
    int32_t slowFrames_ = 0;
    int32_t hitches_ = 0;
    int32_t peakHeat_ = -1;
    float maxMs_ = 0.0f;
    double seconds_ = 0.0;
    int32_t framesThinned_ = 0;
    std::array<int32_t, Buckets> histogram_{};
    double window_ = 0.0;
    double consecutiveGood_ = 0.0;
    double firstSeconds_ = 0.0;
    double lateSeconds_ = 0.0;
    int32_t windowCount_ = 0;
    int32_t missed_ = 0;
    int32_t demand_ = 0;
    int32_t first_ = 0;
    int32_t late_ = 0;
};

} // namespace Pelloran::Core::Settings
