#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/unit_level_stat_calculator.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_stat_presentation_definition.h"
#include "core/units/unit_stat_presentation_entry.h"

namespace Pelloran::Core::Profile {

// A hero's stat rows between two permanent levels, for the level-up preview and the hero detail tabs.
class UnitUpgradeStatPreviewService {
public:
    // Attack, attack interval, growth interval, sword interval and ultimate power.
    static const std::vector<Units::UnitStatPresentationEntry>& DefaultEntries();

    // Null definitions and blank ids are skipped; of equal ids the first given is used. Without a
    // calculator a new one is used.
    explicit UnitUpgradeStatPreviewService(
        const std::vector<std::shared_ptr<const Units::UnitDefinition>>& unitDefinitions,
        std::shared_ptr<const UnitLevelStatCalculator> statCalculator = nullptr);

    // Empty for a blank or unknown hero. Without a presentation the default entries are shown.
    std::vector<Units::UnitStatPresentedValue> Preview(std::string_view unitId, int32_t currentLevel,
                                                       int32_t targetLevel,
                                                       const Units::UnitStatPresentationDefinition* presentation,
                                                       int32_t starFate) const;

private:
    std::map<std::string, std::shared_ptr<const Units::UnitDefinition>, std::less<>> units_;
    std::shared_ptr<const UnitLevelStatCalculator> calculator_;
};

} // namespace Pelloran::Core::Profile
