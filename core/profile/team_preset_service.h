#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_service.h"
#include "core/profile/team_preset_catalog.h"
#include "core/profile/transaction_result.h"

namespace Pelloran::Core::Profile {

// The player's named team presets and the active team, each change one profile transaction.
class TeamPresetService {
public:
    static constexpr int32_t TeamSize = 5;

    // The player service and the hero list are required (ArgumentNullError naming "playerService" or
    // "unitDefinitions"); without preset definitions the catalogue's defaults apply. Adds the defined
    // presets the profile lacks and repairs the active preset, so construct it on a loaded profile.
    TeamPresetService(PlayerService* playerService, const UnitDefinitionList* unitDefinitions,
                      const std::vector<TeamPresetDefinition>* presetDefinitions = nullptr);

    // A copy of the profile's presets: the defined ones in catalogue order, then the others as stored.
    std::vector<TeamPreset> Presets() const;
    // The active preset, else the first stored one; null when there is none. Valid until the profile
    // changes.
    const TeamPreset* ActivePreset() const;

    bool Select(std::string_view presetId);
    bool AssignUnit(int32_t slotIndex, std::string_view unitId);
    Profile::TransactionResult CopyPreset(std::string_view sourcePresetId, std::string_view targetPresetId,
                                          std::string_view requestId);
    Profile::TransactionResult ReplacePreset(std::string_view targetPresetId, const std::vector<std::string>& unitIds,
                                             std::string_view requestId);

private:
    void EnsurePresets();
    bool IsKnownUnit(std::string_view unitId) const;
    // Five distinct, non-blank ids of known heroes the profile has unlocked.
    bool IsValidLineup(const std::vector<std::string>& unitIds, const PlayerProfile& profile) const;
    // Empty when the stored preset exists and holds five ids; else the failure code.
    static std::string TryValidatePreset(const PlayerProfile& profile, std::string_view presetId);

    PlayerService& players_;
    UnitDefinitionList units_;
    std::vector<TeamPresetDefinition> definitions_;
};

} // namespace Pelloran::Core::Profile
