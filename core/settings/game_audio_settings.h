#pragma once

#include "core/profile/player_profile.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Settings {

// The music and sound values in force for the whole process, so that the audio side can read them
// without a reference to the profile.
struct GameAudioSettings {
    static bool MusicEnabled();
    static bool SoundEnabled();
    // 0..1.
    static float MusicVolume();
    static float SoundVolume();
    // Raised by every Apply, whether or not a value changed.
    static Platform::Event<>& Changed();

    // Copies the switches and the volumes clamped to 0..1 (a NaN volume is 0), then raises Changed.
    static void Apply(const Profile::PlayerSettingsData& settings);
};

} // namespace Pelloran::Core::Settings
