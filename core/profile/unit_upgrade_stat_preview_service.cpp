/*
 * Compares one hero at two permanent levels and returns the result as rows ready to show. The
 * constructor indexes the definitions by id; Preview looks the hero up, runs the calculator for
 * both levels, and passes both value sets either to the caller's presentation or to the built-in
 * entries. Star fate is the same on both sides, so differences come from the level alone.
 */
#include "core/profile/unit_upgrade_stat_preview_service.h"

#include <algorithm>

#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

using Units::UnitStatComparisonDirection;
using Units::UnitStatPresentationEntry;

// Built once, on the first call, and shared from then on, so the returned reference stays valid.
// The stat keys must match those UnitLevelStatCalculator::Calculate writes, and the list order is
// the row order when no presentation is given.
const std::vector<UnitStatPresentationEntry>& UnitUpgradeStatPreviewService::DefaultEntries() {
    static const std::vector<UnitStatPresentationEntry> entries = [] {
        // The entries are configured in place, so this size has to grow with each index added
        // below.
        std::vector<UnitStatPresentationEntry> list(5);
        list[0].Configure("attack", "Attack", "attack", "0", "", "", UnitStatComparisonDirection::HigherIsBetter, false,
                          false);
        list[1].Configure("attackInterval", "Attack Interval", "attackInterval", "0.##", "", "s",
                          UnitStatComparisonDirection::LowerIsBetter, true, false);
        list[2].Configure("growthInterval", "成長時間", "growthInterval", "0.0", "", "秒",
                          UnitStatComparisonDirection::LowerIsBetter, true, false);
        list[3].Configure("swordInterval", "Sword Interval", "swordInterval", "0.##", "", "s",
                          UnitStatComparisonDirection::LowerIsBetter, true, false);
        list[4].Configure("ultimatePower", "Ultimate Power", "ultimatePower", "0.##", "", "",
                          UnitStatComparisonDirection::HigherIsBetter, true, true);
        return list;
    }();
    return entries;
}

UnitUpgradeStatPreviewService::UnitUpgradeStatPreviewService(
    const std::vector<std::shared_ptr<const Units::UnitDefinition>>& unitDefinitions,
    std::shared_ptr<const UnitLevelStatCalculator> statCalculator)
    : calculator_(statCalculator ? std::move(statCalculator) : std::make_shared<const UnitLevelStatCalculator>()) {
    for (const auto& unit : unitDefinitions) {
        if (!unit || Platform::Text::IsBlank(unit->Id())) continue;
        // try_emplace leaves an existing entry alone, which is what keeps the first definition of
        // an id.
        units_.try_emplace(unit->Id(), unit);
    }
}

std::vector<Units::UnitStatPresentedValue>
UnitUpgradeStatPreviewService::Preview(std::string_view unitId, int32_t currentLevel, int32_t targetLevel,
                                       const Units::UnitStatPresentationDefinition* presentation,
                                       int32_t starFate) const {
    if (Platform::Text::IsBlank(unitId)) return {};
    // The map's transparent comparison lets the string_view be looked up without building a
    // string.
    const auto found = units_.find(unitId);
    if (found == units_.end()) return {};
    const Units::UnitDefinition* unit = found->second.get();
    // Levels below 1 are read as 1 on both sides.
    const Units::UnitStatValueSet current = calculator_->Calculate(unit, std::max(1, currentLevel), starFate);
    const Units::UnitStatValueSet target = calculator_->Calculate(unit, std::max(1, targetLevel), starFate);
    const bool hasUltimate = unit->Ultimate() != nullptr && !Platform::Text::IsBlank(unit->Ultimate()->Id());
    // A given presentation replaces the default entries entirely; the two are not merged.
    if (presentation != nullptr) return presentation->Present(&current, &target, hasUltimate);

    std::vector<Units::UnitStatPresentedValue> rows;
    for (const UnitStatPresentationEntry& entry : DefaultEntries()) {
        Units::UnitStatPresentedValue row;
        // An entry that answers false adds no row, so the result can be shorter than the default
        // list.
        if (entry.TryPresent(&current, &target, hasUltimate, row)) rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace Pelloran::Core::Profile
