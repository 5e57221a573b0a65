/*
 * Builds one displayed stat row from a current source and an optional target source. Configure
 * stores the row's settings; TryPresent first decides whether the row is shown, then looks the
 * value key up in both sources and picks the texts by which values were found. Format and Compare
 * supply the number text and the better-or-worse sign.
 */
#include "core/units/unit_stat_presentation_entry.h"

#include <cmath>

#include "platform/base/number_format.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Units {

namespace {

// Hides floating-point noise from both Compare and the delta text: 0.1 + 0.2 against 0.3 counts as
// no change.
constexpr double Tolerance = 0.000001;
constexpr const char* Missing = "\u2014"; // em dash
constexpr const char* Minus = "\u2212";   // minus sign

} // namespace

UnitStatPresentationEntry& UnitStatPresentationEntry::Configure(std::string entryId, std::string displayLabel,
                                                                std::string key, std::string_view format,
                                                                std::string valuePrefix, std::string valueSuffix,
                                                                UnitStatComparisonDirection comparisonDirection,
                                                                bool isOptional, bool ultimateOnly) {
    id = std::move(entryId);
    label = std::move(displayLabel);
    valueKey = std::move(key);
    numberFormat = Platform::Text::IsBlank(format) ? std::string("0.##") : std::string(format);
    prefix = std::move(valuePrefix);
    suffix = std::move(valueSuffix);
    comparison = comparisonDirection;
    optional = isOptional;
    requiresUltimate = ultimateOnly;
    return *this;
}

std::string UnitStatPresentationEntry::Format(double value) const {
    return prefix + Platform::NumberFormat::FormatOrDefault(value, numberFormat) + suffix;
}

int32_t UnitStatPresentationEntry::Compare(double current, double target) const {
    if (comparison == UnitStatComparisonDirection::Neutral || std::abs(target - current) < Tolerance) return 0;
    const int32_t rising = current < target ? 1 : -1;
    // A value falling from 10 to 8 gives rising = -1; under LowerIsBetter it is negated to 1, an
    // improvement.
    return comparison == UnitStatComparisonDirection::LowerIsBetter ? -rising : rising;
}

bool UnitStatPresentationEntry::TryPresent(const IUnitStatValueSource* current, const IUnitStatValueSource* target,
                                           bool hasUltimate, UnitStatPresentedValue& presented) const {
    presented = UnitStatPresentedValue();
    if (requiresUltimate && !hasUltimate) return false;
    double cur = 0.0;
    const bool hasCurrent = current != nullptr && current->TryGetValue(valueKey, cur);
    // Only the current value counts here: an optional row stays hidden even when the target has a
    // value.
    if (!hasCurrent && optional) return false;
    if (target == nullptr) {
        presented = UnitStatPresentedValue(id, label, hasCurrent ? Format(cur) : Missing, "", false, 0, "");
        return true;
    }
    double tgt = 0.0;
    const bool hasTarget = target->TryGetValue(valueKey, tgt);
    if (hasCurrent && hasTarget) {
        const double d = tgt - cur;
        std::string delta;
        // The sign goes in front of the prefix, and the number is formatted without its own sign
        // so that it is not doubled. With "0.##" and the suffix "s", 5 to 3.5 gives "−1.5s".
        if (std::abs(d) > Tolerance) delta = (d >= 0 ? std::string("+") : std::string(Minus)) + Format(std::abs(d));
        presented = UnitStatPresentedValue(id, label, Format(cur), Format(tgt), true, Compare(cur, tgt), delta);
    } else if (hasCurrent) {
        presented = UnitStatPresentedValue(id, label, Format(cur), "", false, 0, "");
    } else if (hasTarget) {
        // Without a current value there is nothing to measure from, so the comparison is 0 and the
        // delta empty.
        presented = UnitStatPresentedValue(id, label, Missing, Format(tgt), true, 0, "");
    } else {
        presented = UnitStatPresentedValue(id, label, Missing, "", false, 0, "");
    }
    return true;
}

} // namespace Pelloran::Core::Units
