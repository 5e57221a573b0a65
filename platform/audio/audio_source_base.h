/*
 * Holds the settings that sources of different devices share. A setter stores the value and then
 * calls a hook without arguments, from which the device's source reads the setting back through
 * the fields, Gain or Rate.
 */
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_device.h"
#include "platform/base/errors.h"

namespace Pelloran::Platform::Audio {

// The settings every device's source keeps alike; a device hears of changes through the hooks.
class AudioSourceBase : public IAudioSource {
public:
    void SetClip(std::shared_ptr<const AudioClip> clip) override {
        // Stopping comes first, so playback of the old clip has ended and its position is reset
        // before OnClip attaches the new one.
        Stop();
        clip_ = std::move(clip);
        OnClip();
    }
    const std::shared_ptr<const AudioClip>& Clip() const override { return clip_; }
    void SetLoop(bool loop) override {
        loop_ = loop;
        OnLoop();
    }
    bool Loop() const override { return loop_; }
    void SetVolume(float volume) override {
        // std::clamp would let NaN through; infinities pass this test and clamp to 0 or 1.
        // Throwing before the assignment keeps the old volume.
        if (std::isnan(volume)) throw ArgumentOutOfRangeError("volume", "The volume must be a number.");
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        OnGain();
    }
    float Volume() const override { return volume_; }
    void SetPitch(float pitch) override {
        if (!std::isfinite(pitch)) throw ArgumentOutOfRangeError("pitch", "The pitch must be a finite number.");
        pitch_ = pitch;
        OnPitch();
    }
    float Pitch() const override { return pitch_; }
    void SetMute(bool mute) override {
        mute_ = mute;
        OnGain();
    }
    bool Mute() const override { return mute_; }

protected:
    virtual void OnClip() {}
    virtual void OnLoop() {}
    virtual void OnGain() {}
    virtual void OnPitch() {}
    // Muting leaves volume_ alone, so a source at 0.5 returns to 0.5 when unmuted.
    float Gain() const { return mute_ ? 0.0f : volume_; }
    // The rate playback moves at: a pitch of zero or below holds it.
    float Rate() const { return std::max(pitch_, 0.0f); }

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool mute_ = false;
};

} // namespace Pelloran::Platform::Audio
