#pragma once

#include <cstdint>
#include <string>

namespace Pelloran::Core::Units {

// One stat row as shown: the current value, optionally the value it would become, and the change.
struct UnitStatPresentedValue {
    std::string Id;
    std::string Label;
    std::string CurrentText;
    std::string TargetText;
    std::string DeltaText;
    bool HasTarget = false;
    // 1 the target is better, -1 worse, 0 neutral or equal.
    int32_t Comparison = 0;

    UnitStatPresentedValue() = default;
    UnitStatPresentedValue(std::string id, std::string label, std::string currentText, std::string targetText,
                           bool hasTarget, int32_t comparison, std::string deltaText = {})
        : Id(std::move(id)), Label(std::move(label)), CurrentText(std::move(currentText)),
          TargetText(std::move(targetText)), DeltaText(std::move(deltaText)), HasTarget(hasTarget),
          Comparison(comparison) {}

    // "current → target" with a target, else the current text.
    std::string TransitionText() const { return HasTarget ? CurrentText + " \u2192 " + TargetText : CurrentText; }
};

} // namespace Pelloran::Core::Units
