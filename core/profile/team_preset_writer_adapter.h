#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/team_preset_service.h"
#include "core/records/team_preset_writer.h"

namespace Pelloran::Core::Profile {

// The player's team presets as the recommended teams write them.
class TeamPresetWriterAdapter final : public Records::ITeamPresetWriter {
public:
    // The service is required (ArgumentNullError naming "teamPresetService").
    explicit TeamPresetWriterAdapter(TeamPresetService* teamPresetService);

    // The listed preset whose id equals the trimmed id; false for a blank or unknown id.
    bool TryGetPreset(std::string_view presetId, std::optional<Records::TeamPresetSnapshot>& preset) const override;
    Records::TeamPresetWriteResult ReplacePreset(std::string_view presetId, const std::vector<std::string>& unitIds,
                                                 std::string_view requestId) override;

private:
    TeamPresetService& teams_;
};

} // namespace Pelloran::Core::Profile
