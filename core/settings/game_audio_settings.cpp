/*
 * Keeps one process-wide copy of the audio settings: Apply overwrites the copy and raises Changed,
 * and the getters read from it.
 */
#include "core/settings/game_audio_settings.h"

#include "platform/base/numbers.h"

namespace Pelloran::Core::Settings {

namespace {

struct AudioValues {
    bool MusicEnabled = true;
    bool SoundEnabled = true;
    float MusicVolume = 0.75f;
    float SoundVolume = 0.9f;
};

// Built on the first call with music at 0.75 and sound at 0.9, both on, which readers get until
// the first Apply.
AudioValues& Values() {
    static AudioValues values;
    return values;
}

float ClampVolume(float volume) { return Platform::Numbers::Clamp01(volume); }

} // namespace

bool GameAudioSettings::MusicEnabled() { return Values().MusicEnabled; }
bool GameAudioSettings::SoundEnabled() { return Values().SoundEnabled; }
float GameAudioSettings::MusicVolume() { return Values().MusicVolume; }
float GameAudioSettings::SoundVolume() { return Values().SoundVolume; }

Platform::Event<>& GameAudioSettings::Changed() {
    static Platform::Event<> changed;
    return changed;
}

void GameAudioSettings::Apply(const Profile::PlayerSettingsData& settings) {
    AudioValues& values = Values();
    values.MusicEnabled = settings.MusicEnabled;
    values.SoundEnabled = settings.SoundEnabled;
    values.MusicVolume = ClampVolume(settings.MusicVolume);
    values.SoundVolume = ClampVolume(settings.SoundVolume);
    // Raised last, so a handler that calls the getters sees all four new values.
    Changed().Raise();
}

} // namespace Pelloran::Core::Settings
