/*
 * Simulates playback by moving a clock. A source and the device share one SourceState: the
 * source's calls change it, and the device's Update advances it. The source owns the state and the
 * device holds a weak reference, so a destroyed source drops out of the updates and one that
 * outlives the device stands still.
 */
#include "platform/audio/null_audio_device.h"

#include <cmath>

#include "platform/audio/audio_source_base.h"

namespace Pelloran::Platform::Audio {

// Paused counts only while Playing is true; a paused source keeps both flags set.
struct NullAudioDevice::SourceState {
    bool Playing = false;
    bool Paused = false;
    double Time = 0.0;
    double Length = 0.0;
    bool Loop = false;
    double Rate = 1.0;

    void Advance(double seconds) {
        if (!Playing || Paused) return;
        Time += seconds * Rate;
        if (Time < Length) return;
        // The overshoot carries over: a looped 2 s clip at 1.5 s, moved 0.5 s at rate 2, reaches
        // 2.5 s and wraps to 0.5 s. A clip of zero length ends even when looped, as fmod by zero
        // gives NaN.
        if (Loop && Length > 0.0) {
            Time = std::fmod(Time, Length);
        } else {
            Playing = false;
            Time = 0.0;
        }
    }
};

namespace {

class NullAudioSource final : public AudioSourceBase {
public:
    explicit NullAudioSource(std::shared_ptr<NullAudioDevice::SourceState> state) : state_(std::move(state)) {}

    void Play() override {
        if (!clip_) return;
        state_->Playing = true;
        state_->Paused = false;
        state_->Time = 0.0;
    }
    void Stop() override {
        state_->Playing = false;
        state_->Paused = false;
        state_->Time = 0.0;
    }
    void Pause() override {
        if (state_->Playing) state_->Paused = true;
    }
    void UnPause() override { state_->Paused = false; }
    bool IsPlaying() const override { return state_->Playing && !state_->Paused; }
    bool IsPaused() const override { return state_->Playing && state_->Paused; }
    float Time() const override { return static_cast<float>(state_->Time); }

protected:
    void OnClip() override {
        state_->Length = clip_ ? static_cast<double>(clip_->Samples()) / clip_->Frequency() : 0.0;
    }
    void OnLoop() override { state_->Loop = loop_; }
    void OnPitch() override { state_->Rate = Rate(); }

private:
    std::shared_ptr<NullAudioDevice::SourceState> state_;
};

} // namespace

std::unique_ptr<IAudioSource> NullAudioDevice::CreateSource() {
    auto state = std::make_shared<SourceState>();
    sources_.push_back(state);
    return std::make_unique<NullAudioSource>(std::move(state));
}

void NullAudioDevice::Update(float deltaSeconds) {
    // A negative, infinite or NaN frame time counts as zero, so it can neither rewind a source nor
    // spoil its clock.
    const double seconds = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds : 0.0;
    std::erase_if(sources_, [](const std::weak_ptr<SourceState>& s) { return s.expired(); });
    for (const std::weak_ptr<SourceState>& weak : sources_) {
        if (auto state = weak.lock()) state->Advance(seconds);
    }
}

} // namespace Pelloran::Platform::Audio
