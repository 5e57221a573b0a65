#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Records {

// A read-only copy of one team preset as the recommended teams see it.
class TeamPresetSnapshot {
public:
    TeamPresetSnapshot() = default;
    // The id trimmed; a copy of the ids.
    TeamPresetSnapshot(std::string_view presetId, std::vector<std::string> unitIds);

    const std::string& PresetId() const { return presetId_; }
    const std::vector<std::string>& UnitIds() const { return unitIds_; }

private:
    std::string presetId_;
    std::vector<std::string> unitIds_;
};

// The answer to one preset write of the recommended teams.
struct TeamPresetWriteResult {
    bool Success = false;
    bool Duplicate = false;
    std::string RequestId;
    std::string ErrorCode;
    std::string Message;

    static TeamPresetWriteResult Accepted(std::string_view requestId, bool duplicate);
    static TeamPresetWriteResult Rejected(std::string_view requestId, std::string_view errorCode,
                                          std::string_view message);
};

// Where a recommended team is written: the player's team presets.
class ITeamPresetWriter {
public:
    virtual ~ITeamPresetWriter() = default;
    // False for an unknown preset. A found preset may still come without a snapshot.
    virtual bool TryGetPreset(std::string_view presetId, std::optional<TeamPresetSnapshot>& preset) const = 0;
    virtual TeamPresetWriteResult ReplacePreset(std::string_view presetId, const std::vector<std::string>& unitIds,
                                                std::string_view requestId) = 0;
};

} // namespace Pelloran::Core::Records
