#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/units/unit_stat_presented_value.h"
#include "core/units/unit_stat_value_source.h"

namespace Pelloran::Core::Units {

enum class UnitStatComparisonDirection : int32_t { Neutral = 0, HigherIsBetter = 1, LowerIsBetter = 2 };

// One configured stat row: which value it shows and how.
class UnitStatPresentationEntry {
public:
    std::string id;
    std::string label;
    std::string valueKey;
    std::string numberFormat = "0.##";
    std::string prefix;
    std::string suffix;
    UnitStatComparisonDirection comparison = UnitStatComparisonDirection::HigherIsBetter;
    bool optional = false;
    bool requiresUltimate = false;

    const std::string& Id() const { return id; }
    const std::string& Label() const { return label; }
    const std::string& ValueKey() const { return valueKey; }
    const std::string& NumberFormat() const { return numberFormat; }
    const std::string& Prefix() const { return prefix; }
    const std::string& Suffix() const { return suffix; }
    UnitStatComparisonDirection Comparison() const { return comparison; }
    bool Optional() const { return optional; }
    bool RequiresUltimate() const { return requiresUltimate; }

    // A blank format becomes "0.##".
    UnitStatPresentationEntry&
    Configure(std::string entryId, std::string displayLabel, std::string key, std::string_view format = "0.##",
              std::string valuePrefix = {}, std::string valueSuffix = {},
              UnitStatComparisonDirection comparisonDirection = UnitStatComparisonDirection::HigherIsBetter,
              bool isOptional = false, bool ultimateOnly = false);

    // The row for these values, or false when the row is not shown (ultimate-only without an
    // ultimate, or an optional row without a current value). Either source may be none.
    bool TryPresent(const IUnitStatValueSource* current, const IUnitStatValueSource* target, bool hasUltimate,
                    UnitStatPresentedValue& presented) const;

private:
    std::string Format(double value) const;
    int32_t Compare(double current, double target) const;
};

} // namespace Pelloran::Core::Units
