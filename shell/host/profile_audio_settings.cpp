/*
 * Reads GameAudioSettings anew at each getter call and keeps no copy, so the audio service gets
 * the values in force at that moment.
 */
#include "shell/host/profile_audio_settings.h"

#include "core/settings/game_audio_settings.h"

namespace Pelloran::Shell {

using Core::Settings::GameAudioSettings;

// The handler captures this; forward_ is declared after changed_ and so destroyed first, while the
// event it raises still exists.
ProfileAudioSettings::ProfileAudioSettings()
    : forward_(GameAudioSettings::Changed().Subscribe([this] { changed_.Raise(); })) {}

bool ProfileAudioSettings::MusicEnabled() const { return GameAudioSettings::MusicEnabled(); }
bool ProfileAudioSettings::SoundEnabled() const { return GameAudioSettings::SoundEnabled(); }
float ProfileAudioSettings::MusicVolume() const { return GameAudioSettings::MusicVolume(); }
float ProfileAudioSettings::SoundVolume() const { return GameAudioSettings::SoundVolume(); }

} // namespace Pelloran::Shell
