#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace Pelloran::Platform::Audio {

// A voice that plays one clip. Volume is clamped to 0..1; any finite pitch is kept, and one of zero or
// below holds the playback where it is. Muting silences it without stopping it.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;

    // Stops the source and sets the clip it plays next (none to clear it).
    virtual void SetClip(std::shared_ptr<const AudioClip> clip) = 0;
    virtual const std::shared_ptr<const AudioClip>& Clip() const = 0;
    virtual void SetLoop(bool loop) = 0;
    virtual bool Loop() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // Throws ArgumentOutOfRangeError for a pitch that is not finite.
    virtual void SetPitch(float pitch) = 0;
    virtual float Pitch() const = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool Mute() const = 0;

    // From the start of the clip; without a clip nothing plays.
    virtual void Play() = 0;
    // Back to the start, not playing.
    virtual void Stop() = 0;
    // Holds the position; UnPause goes on from it.
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
    // Seconds into the clip.
    virtual float Time() const = 0;
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Sources may outlive the device; they then stay silent.
    virtual std::unique_ptr<IAudioSource> CreateSource() = 0;
    // Once a frame, with the unscaled frame time: the null device advances its sources by it; a real
    // device releases clips nothing plays any more.
    virtual void Update(float deltaSeconds) = 0;
    // True when no sound reaches a speaker.
    virtual bool IsNull() const = 0;
};

struct AudioDeviceOptions {
    // Use the null device even when an output exists (tests, headless runs).
    bool ForceNull = false;
};

struct AudioDevice {
    // The default output through OpenAL, or the null device when there is none or it is forced.
    static std::unique_ptr<IAudioDevice> Open(AudioDeviceOptions options = {});
};

} // namespace Pelloran::Platform::Audio
