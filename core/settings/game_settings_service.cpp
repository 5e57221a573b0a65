/*
 * Changes player settings in the profile and passes them to the audio, damage number and frame
 * pacing sides. Each setter stores through UpdateSettings first and calls Apply second, because
 * Apply takes its values from the profile and not from an argument.
 */
#include "core/settings/game_settings_service.h"

#include <algorithm>
#include <cmath>

#include "core/profile/player_service.h"
#include "core/settings/game_audio_settings.h"
#include "core/settings/game_combat_visual_settings.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/engine/engine.h"

namespace Pelloran::Core::Settings {

using Profile::DamageNumberDisplayMode;
using Profile::PlayerSettingsData;

namespace {

// Turns a checked pointer into a reference, so the reference members can be bound in the
// initializer list.
template <class T>
T& Require(T* pointer, const char* name) {
    Platform::RequireNotNull(pointer, name);
    return *pointer;
}

float ClampVolume(float volume) { return Platform::Numbers::Clamp01(volume); }

} // namespace

GameSettingsService::GameSettingsService(Profile::PlayerService* playerService, Platform::IFramePacing* framePacing)
    : players_(Require(playerService, "playerService")), framePacing_(Require(framePacing, "framePacing")) {}

const PlayerSettingsData& GameSettingsService::Current() const { return players_.Profile().Settings; }

void GameSettingsService::Apply() {
    const PlayerSettingsData& settings = Current();
    GameAudioSettings::Apply(settings);
    GameCombatVisualSettings::Apply(settings);
    // The frame rate alone paces the frames.
    framePacing_.SetVSyncCount(0);
    // Normalized here because a loaded profile may hold another number: a stored 45 runs at 60 and
    // stays 45 until the next save.
    framePacing_.SetTargetFrameRate(NormalizeFrameRate(settings.TargetFrameRate));
}

int32_t GameSettingsService::NormalizeFrameRate(int32_t frameRate) {
    return frameRate == 30 || frameRate == 60 || frameRate == 120 ? frameRate : 60;
}

void GameSettingsService::SetMusicEnabled(bool enabled) {
    UpdateSettings([enabled](PlayerSettingsData& settings) { settings.MusicEnabled = enabled; });
    Apply();
}

void GameSettingsService::SetSoundEnabled(bool enabled) {
    UpdateSettings([enabled](PlayerSettingsData& settings) { settings.SoundEnabled = enabled; });
    Apply();
}

void GameSettingsService::SetTargetFrameRate(int32_t frameRate) {
    const int32_t rate = NormalizeFrameRate(frameRate);
    UpdateSettings([rate](PlayerSettingsData& settings) { settings.TargetFrameRate = rate; });
    Apply();
}

void GameSettingsService::SetDamageNumberDisplayMode(DamageNumberDisplayMode mode) {
    // With true as the old switch, an undefined mode becomes Floating, not Off.
    const DamageNumberDisplayMode normalized = GameCombatVisualSettings::NormalizeDamageNumberMode(mode, true);
    UpdateSettings([normalized](PlayerSettingsData& settings) {
        settings.DamageNumberMode = normalized;
        // The old switch is kept in step with the mode: true for Floating and Stationary.
        settings.DamageNumbers = normalized != DamageNumberDisplayMode::Off;
    });
    Apply();
}

void GameSettingsService::UpdateSettings(const std::function<void(PlayerSettingsData&)>& update) {
    PlayerSettingsData& settings = players_.Profile().Settings;
    update(settings);
    // The repairs come after the update and do not depend on what it changed, so saving one
    // setting also mends a volume or rate that was loaded out of range.
    settings.MusicVolume = ClampVolume(settings.MusicVolume);
    settings.SoundVolume = ClampVolume(settings.SoundVolume);
    settings.TargetFrameRate = NormalizeFrameRate(settings.TargetFrameRate);
    players_.Commit();
}

} // namespace Pelloran::Core::Settings
