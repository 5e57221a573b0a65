#pragma once

#include <cstdint>
#include <functional>

#include "core/profile/player_profile.h"

namespace Pelloran::Platform {
class IFramePacing;
}

namespace Pelloran::Core::Profile {
class PlayerService;
}

namespace Pelloran::Core::Settings {

// The front for the player's stored settings: reads and changes them in the profile and puts them
// into force (audio, damage numbers, frame pacing).
class GameSettingsService {
public:
    // Both are required (ArgumentNullError naming "playerService" or "framePacing").
    GameSettingsService(Profile::PlayerService* playerService, Platform::IFramePacing* framePacing);

    const Profile::PlayerSettingsData& Current() const;

    // Puts the stored settings into force, repairing the mode and the frame rate on the way without
    // writing them back.
    void Apply();

    // 30, 60 and 120 unchanged; anything else 60.
    static int32_t NormalizeFrameRate(int32_t frameRate);

    // Each stores one setting (a plain save, not a transaction) and then applies.
    void SetMusicEnabled(bool enabled);
    void SetSoundEnabled(bool enabled);
    void SetTargetFrameRate(int32_t frameRate);
    void SetDamageNumberDisplayMode(Profile::DamageNumberDisplayMode mode);

private:
    // Runs the update on the record, repairs the volumes and the frame rate, saves and announces.
    void UpdateSettings(const std::function<void(Profile::PlayerSettingsData&)>& update);

    Profile::PlayerService& players_;
    Platform::IFramePacing& framePacing_;
};

} // namespace Pelloran::Core::Settings
