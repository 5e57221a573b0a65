/*
 * Holds the damage number mode in force; Apply normalizes the stored mode, keeps it and then
 * raises Changed.
 */
#include "core/settings/game_combat_visual_settings.h"

namespace Pelloran::Core::Settings {

using Profile::DamageNumberDisplayMode;

namespace {

// Returned by reference so that Apply can assign through it; Floating holds until the first Apply.
DamageNumberDisplayMode& Mode() {
    static DamageNumberDisplayMode mode = DamageNumberDisplayMode::Floating;
    return mode;
}

} // namespace

DamageNumberDisplayMode GameCombatVisualSettings::DamageNumberMode() { return Mode(); }

Platform::Event<>& GameCombatVisualSettings::Changed() {
    static Platform::Event<> changed;
    return changed;
}

void GameCombatVisualSettings::Apply(const Profile::PlayerSettingsData& settings) {
    Mode() = NormalizeDamageNumberMode(settings.DamageNumberMode, settings.DamageNumbers);
    Changed().Raise();
}

DamageNumberDisplayMode GameCombatVisualSettings::NormalizeDamageNumberMode(DamageNumberDisplayMode mode,
                                                                            bool legacyEnabled) {
    // There is no default label, so a stored number outside the enum falls out of the switch and
    // the old on/off flag decides.
    switch (mode) {
    case DamageNumberDisplayMode::Floating:
    case DamageNumberDisplayMode::Stationary:
    case DamageNumberDisplayMode::Off: return mode;
    }
    return legacyEnabled ? DamageNumberDisplayMode::Floating : DamageNumberDisplayMode::Off;
}

} // namespace Pelloran::Core::Settings
