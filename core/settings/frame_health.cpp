/*
 * Folds each frame's time into running totals, a histogram and a thinning level from 0 to 2.
 * Sample does the recording, and the statistics methods read what it left. Heat, power saving and
 * a low target raise the level at once, while slow frames raise it and clean time lowers it one
 * step at a time, at the end of half-second windows.
 */
#include "core/settings/frame_health.h"

#include <algorithm>
#include <cmath>

#include "platform/base/numbers.h"

namespace Pelloran::Core::Settings {
namespace {

// Must stay the inverse of the factor 8 in Sample; 250 ms * 8 = 2000 is the index of the last of
// the 2001 buckets.
constexpr float BucketMs = 0.125f;
constexpr float TopMs = 250.0f;
constexpr float HitchMs = 50.0f;
// At a target of 60 a frame is slow above 1.32 / 60 s = 22 ms.
constexpr float SlowPeriods = 1.32f;
constexpr double WindowSeconds = 0.5;
constexpr double CleanSeconds = 6.0;
constexpr double FirstMinute = 60.0;
constexpr double LateFrom = 1740.0;
constexpr double ThirtyMinutes = 1800.0;

} // namespace

void FrameHealth::Sample(float dt, int32_t target, int32_t heat, bool saving) {
    if (!(dt > 0.0f) || !std::isfinite(dt) || target < 1) return;
    // Slow frames counted against the old target say nothing about the new one; the level and the
    // totals carry on.
    if (target != effectiveTarget_) {
        RestartWindow();
        effectiveTarget_ = target;
    }
    const double before = seconds_;
    // The frame's start decides, so a frame that crosses the 60 s mark counts whole.
    if (before < FirstMinute) {
        ++first_;
        firstSeconds_ += dt;
    }
    if (before >= LateFrom && before < ThirtyMinutes) {
        ++late_;
        lateSeconds_ += dt;
    }
    seconds_ += dt;
    ++frames_;

    const float ms = dt * 1000.0f;
    maxMs_ = std::max(maxMs_, ms);
    const float scaled = Platform::Numbers::RoundHalfToEven(std::min(ms, TopMs) * 8.0f);
    ++histogram_[static_cast<size_t>(std::min(static_cast<float>(Buckets - 1), scaled))];
    if (ms > HitchMs) ++hitches_;
    if (static_cast<float>(target) * dt > SlowPeriods) {
        ++missed_;
        ++slowFrames_;
    }
    peakHeat_ = std::max(peakHeat_, heat);

    const int32_t floor = heat >= 2 ? Essential : (heat == 1 || saving || target <= 30 ? Light : Full);
    level_ = std::max(level_, floor);
    ++windowCount_;
    window_ += dt;
    if (window_ >= WindowSeconds) {
        // With 30 frames in the window 3 slow ones make it bad, and it takes two bad windows in a
        // row to go up a level.
        if (missed_ >= 3 && missed_ * 10 >= windowCount_) {
            consecutiveGood_ = 0.0;
            if (++demand_ >= 2) {
                level_ = std::min(Essential, level_ + 1);
                demand_ = 0;
            }
        } else {
            demand_ = 0;
            // Of 30 frames, 2 slow ones are too few for a bad window but still restart the clean
            // time; 1 keeps it running.
            if (missed_ * 30 > windowCount_) {
                consecutiveGood_ = 0.0;
            } else {
                consecutiveGood_ += window_;
                if (consecutiveGood_ >= CleanSeconds) {
                    level_ = std::max(floor, level_ - 1);
                    consecutiveGood_ = 0.0;
                }
            }
        }
        windowCount_ = 0;
        missed_ = 0;
        window_ = 0.0;
    }
    peakLevel_ = std::max(peakLevel_, level_);
    if (level_ >= Light) ++framesThinned_;
}

float FrameHealth::Percentile(float quantile) const {
    if (frames_ == 0) return 0.0f;
    const double q = std::isnan(quantile) ? 1.0 : std::clamp(static_cast<double>(quantile), 0.0, 1.0);
    // The wanted frame's place in order of time: 0.5 of 200 frames is the 100th, and never below
    // the 1st.
    int64_t rank = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(q * frames_)));
    for (size_t i = 0; i < histogram_.size(); ++i) {
        rank -= histogram_[i];
        if (rank < 1) return static_cast<float>(i) * BucketMs;
    }
    return maxMs_;
}

void FrameHealth::Reset() { *this = FrameHealth(); }

void FrameHealth::RestartWindow() {
    demand_ = 0;
    windowCount_ = 0;
    missed_ = 0;
    window_ = 0.0;
    consecutiveGood_ = 0.0;
}

int32_t FrameHealth::ResolveTarget(int32_t selected, int32_t hz) {
    // A rate below 1 would divide by zero; the sample ignores it anyway.
    if (hz < 24 || hz > 360 || selected < 1) return selected;
    // Rounding the divisor up keeps the result at or below the request: 60 on a 144 Hz panel gives
    // ceil(2.4) = 3, so 48.
    const auto divisor = static_cast<int32_t>(std::ceil(static_cast<double>(hz) / selected));
    return std::max(1, hz / divisor);
}

float FrameHealth::Average() const { return seconds_ > 0.0 ? static_cast<float>(frames_ / seconds_) : 0.0f; }

int32_t FrameHealth::SecondsToThirtyMinutes() const {
    return static_cast<int32_t>(std::max(0.0, ThirtyMinutes - std::trunc(std::min(seconds_, ThirtyMinutes))));
}

float FrameHealth::FirstMinuteFps() const {
    return firstSeconds_ > 0.0 ? static_cast<float>(first_ / firstSeconds_) : 0.0f;
}

float FrameHealth::MinuteThirtyFps() const {
    return lateSeconds_ > 0.0 ? static_cast<float>(late_ / lateSeconds_) : 0.0f;
}

} // namespace Pelloran::Core::Settings
