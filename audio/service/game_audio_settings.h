#pragma once

#include "platform/base/event.h"

namespace Pelloran::Audio {

// The player's music and sound switches and volumes as the audio service reads them whenever it
// plays. Changed is raised when new values are put into force.
class IGameAudioSettings {
public:
    virtual ~IGameAudioSettings() = default;
    virtual bool MusicEnabled() const = 0;
    virtual bool SoundEnabled() const = 0;
    // 0..1.
    virtual float MusicVolume() const = 0;
    virtual float SoundVolume() const = 0;
    virtual Platform::Event<>& Changed() = 0;
};

// The values in force until the player's profile provides its own: both on, music 0.75, sound 0.9.
class DefaultGameAudioSettings final : public IGameAudioSettings {
public:
    bool MusicEnabled() const override { return musicEnabled_; }
    bool SoundEnabled() const override { return soundEnabled_; }
    float MusicVolume() const override { return musicVolume_; }
    float SoundVolume() const override { return soundVolume_; }
    Platform::Event<>& Changed() override { return changed_; }

    // Volumes are clamped to 0..1 (a NaN is 0); raises Changed on every call.
    void Apply(bool musicEnabled, bool soundEnabled, float musicVolume, float soundVolume);

private:
    bool musicEnabled_ = true;
    bool soundEnabled_ = true;
    float musicVolume_ = 0.75f;
    float soundVolume_ = 0.9f;
    Platform::Event<> changed_;
};

} // namespace Pelloran::Audio
