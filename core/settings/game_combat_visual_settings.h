#pragma once

#include "core/profile/player_profile.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Settings {

// How damage numbers are shown, in force for the whole process.
struct GameCombatVisualSettings {
    static Profile::DamageNumberDisplayMode DamageNumberMode();
    // Raised by every Apply, whether or not the mode changed.
    static Platform::Event<>& Changed();

    static void Apply(const Profile::PlayerSettingsData& settings);
    // A defined mode unchanged; any other value Floating when the older on/off switch was on, else
    // Off, so that a profile saved before the modes existed keeps its meaning.
    static Profile::DamageNumberDisplayMode NormalizeDamageNumberMode(Profile::DamageNumberDisplayMode mode,
                                                                      bool legacyEnabled);
};

} // namespace Pelloran::Core::Settings
