#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Pelloran::Core::Profile {

// One team preset the game defines: its id, its shown name and its place in the list.
class TeamPresetDefinition {
public:
    TeamPresetDefinition(std::string presetId, std::string displayName, int32_t sortOrder)
        : presetId_(std::move(presetId)), displayName_(std::move(displayName)), sortOrder_(sortOrder) {}

    const std::string& PresetId() const { return presetId_; }
    const std::string& DisplayName() const { return displayName_; }
    int32_t SortOrder() const { return sortOrder_; }

private:
    std::string presetId_;
    std::string displayName_;
    int32_t sortOrder_ = 0;
};

// The ten presets every player has: "team-1" to "team-10".
struct TeamPresetCatalog {
    static const std::vector<TeamPresetDefinition>& Defaults();
};

} // namespace Pelloran::Core::Profile
