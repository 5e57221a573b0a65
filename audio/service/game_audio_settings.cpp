/*
 * Stores a new set of audio switches and volumes, then raises Changed once listeners can read them
 * all.
 */
#include "audio/service/game_audio_settings.h"

#include <algorithm>
#include <cmath>

namespace Pelloran::Audio {

namespace {
// NaN fails both of clamp's comparisons and would pass through.
float Volume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
} // namespace

void DefaultGameAudioSettings::Apply(bool musicEnabled, bool soundEnabled, float musicVolume, float soundVolume) {
    musicEnabled_ = musicEnabled;
    soundEnabled_ = soundEnabled;
    musicVolume_ = Volume(musicVolume);
    soundVolume_ = Volume(soundVolume);
    changed_.Raise();
}

} // namespace Pelloran::Audio
