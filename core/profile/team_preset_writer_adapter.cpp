/*
 * Forwards preset reads and replacements to TeamPresetService and turns its presets and results
 * into the Records types. The adapter keeps only a reference, so the service must outlive it.
 */
#include "core/profile/team_preset_writer_adapter.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

using Records::TeamPresetSnapshot;
using Records::TeamPresetWriteResult;

TeamPresetWriterAdapter::TeamPresetWriterAdapter(TeamPresetService* teamPresetService)
    : teams_(*Platform::RequireNotNull(teamPresetService, "teamPresetService")) {}

bool TeamPresetWriterAdapter::TryGetPreset(std::string_view presetId, std::optional<TeamPresetSnapshot>& preset) const {
    // Cleared first, so that a false return leaves no earlier snapshot in the caller's optional.
    preset.reset();
    if (Platform::Text::IsBlank(presetId)) return false;
    const std::string id = Platform::Text::Trim(presetId);
    // Presets() returns a copy, and the snapshot is built from that copy while the loop keeps it
    // alive.
    for (const TeamPreset& listed : teams_.Presets()) {
        if (listed.PresetId != id) continue;
        preset.emplace(listed.PresetId, listed.UnitIds);
        return true;
    }
    return false;
}

TeamPresetWriteResult TeamPresetWriterAdapter::ReplacePreset(std::string_view presetId,
                                                             const std::vector<std::string>& unitIds,
                                                             std::string_view requestId) {
    const Profile::TransactionResult result = teams_.ReplacePreset(presetId, unitIds, requestId);
    // The duplicate flag is passed on, so a repeated request still reads as accepted.
    if (result.Success) return TeamPresetWriteResult::Accepted(result.TransactionId, result.Duplicate);
    return TeamPresetWriteResult::Rejected(result.TransactionId, result.ErrorCode, result.Message);
}

} // namespace Pelloran::Core::Profile
