#pragma once

#include "audio/service/game_audio_settings.h"
#include "platform/base/event.h"

namespace Pelloran::Shell {

// The player's stored music and sound settings as the audio service reads them: the values the
// settings service put into force, and its Changed forwarded.
class ProfileAudioSettings final : public Audio::IGameAudioSettings {
public:
    ProfileAudioSettings();
    bool MusicEnabled() const override;
    bool SoundEnabled() const override;
    float MusicVolume() const override;
    float SoundVolume() const override;
    Platform::Event<>& Changed() override { return changed_; }

private:
    Platform::Event<> changed_;
    Platform::Subscription forward_;
};

} // namespace Pelloran::Shell
