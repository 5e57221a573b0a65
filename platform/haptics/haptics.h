#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Pelloran::Platform {

// The device feedback constants the game asks for, with the values the phone platform gives them.
enum class HapticFeedback : int32_t { ClockTick = 4 };

// Where the game posts haptic taps, on the main thread. A device sink hands the tap to the thread that
// owns the vibration and returns at once; a tap that cannot be played is dropped, never reported.
class IHapticSink {
public:
    virtual ~IHapticSink() = default;
    virtual void Post(HapticFeedback feedback) = 0;
};

// The desktop has no vibration motor.
class DesktopHaptics final : public IHapticSink {
public:
    void Post(HapticFeedback /*feedback*/) override {}
};

// Keeps every tap, for tests.
class RecordingHaptics final : public IHapticSink {
public:
    void Post(HapticFeedback feedback) override { taps_.push_back(feedback); }
    const std::vector<HapticFeedback>& Taps() const { return taps_; }
    size_t Count() const { return taps_.size(); }
    void Clear() { taps_.clear(); }

private:
    std::vector<HapticFeedback> taps_;
};

// The sink taps go to: the desktop's until another is installed. The installer keeps the sink alive
// while it is installed; installing null brings the desktop sink back.
class Haptics {
public:
    static IHapticSink& Sink();
    static void Install(IHapticSink* sink);
    static void Post(HapticFeedback feedback) { Sink().Post(feedback); }
};

} // namespace Pelloran::Platform
