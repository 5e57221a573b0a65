/*
 * Builds the default preset list on the first call and returns that same list afterwards, with
 * sort orders running from 10 to 100 in steps of 10.
 */
#include "core/profile/team_preset_catalog.h"

namespace Pelloran::Core::Profile {

const std::vector<TeamPresetDefinition>& TeamPresetCatalog::Defaults() {
    static const std::vector<TeamPresetDefinition> defaults = [] {
        std::vector<TeamPresetDefinition> list;
        for (int32_t i = 1; i <= 10; ++i)
            list.emplace_back("team-" + std::to_string(i), "隊伍 " + std::to_string(i), i * 10);
        return list;
    }();
    return defaults;
}

} // namespace Pelloran::Core::Profile
