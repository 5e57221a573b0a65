/*
 * Holds a hero's mechanic as plain data, filled by Configure or FromJson and read through getters.
 * The fields are public, which lets the free function FromJson write them, but code that reads a
 * number directly skips the limits the getters apply. The kind says which mechanic applies, the
 * numbers tune it, and the detail entries carry its explanatory text.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/units/unit_enums.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Units {

// One explanatory entry of a mechanic, shown on the hero page.
struct UnitMechanicDetailDefinition {
    std::string id;
    std::string displayName;
    std::string summary;
    std::string description;

    // Declared because the constructor below suppresses the implicit one, and FromJson fills an
    // object that already exists.
    UnitMechanicDetailDefinition() = default;
    UnitMechanicDetailDefinition(std::string detailId, std::string label, std::string shortSummary,
                                 std::string fullDescription)
        : id(std::move(detailId)), displayName(std::move(label)), summary(std::move(shortSummary)),
          description(std::move(fullDescription)) {}

    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& Summary() const { return summary; }
    const std::string& Description() const { return description; }
};

// A hero's special mechanic. Getters clamp again on read, so an asset with out-of-range values
// behaves like a configured one.
struct UnitMechanicDefinition {
    UnitMechanicKind kind = UnitMechanicKind::None;
    std::string title;
    std::string description;
    float magnitude = 0.0f;
    float secondaryMagnitude = 0.0f;
    float duration = 0.0f;
    // Defaults to the top of its 0 to 1 range, so leaving it out does not weaken the mechanic.
    float chance = 1.0f;
    // Every n-th attack.
    int32_t cadence = 0;
    // A health ratio.
    float threshold = 0.0f;
    float attackPerPermanentLevel = 0.0f;
    float intervalReductionPerPermanentLevel = 0.0f;
    float minimumInterval = 0.1f;
    std::vector<UnitMechanicDetailDefinition> details;

    // Negative amounts become 0 and ratios are limited to 0 to 1 without an error, so a bad
    // argument shows up as a changed value.
    void Configure(UnitMechanicKind mechanicKind, std::string label, std::string detail, float primary,
                   float secondary = 0.0f, float seconds = 0.0f, float probability = 1.0f, int32_t every = 0,
                   float healthThreshold = 0.0f, float permanentAttackGain = 0.0f,
                   float permanentIntervalReduction = 0.0f, float minimumIntervalSeconds = 0.1f);
    // Replaces the whole list. Configure leaves the list alone, so the two calls can come in
    // either order.
    void ConfigureDetails(std::vector<UnitMechanicDetailDefinition> definitions) { details = std::move(definitions); }

    UnitMechanicKind Kind() const { return kind; }
    const std::string& Title() const { return title; }
    const std::string& Description() const { return description; }
    float Magnitude() const;
    float SecondaryMagnitude() const;
    float Duration() const;
    float Chance() const;
    int32_t Cadence() const;
    float Threshold() const;
    float AttackPerPermanentLevel() const;
    float IntervalReductionPerPermanentLevel() const;
    float MinimumInterval() const;
    const std::vector<UnitMechanicDetailDefinition>& Details() const { return details; }
    // Looks at the kind alone: a title or magnitude set under None does not count.
    bool IsConfigured() const { return kind != UnitMechanicKind::None; }
};

void FromJson(const Platform::Json::json& j, UnitMechanicDetailDefinition& value);
void FromJson(const Platform::Json::json& j, UnitMechanicDefinition& value);

} // namespace Pelloran::Core::Units
