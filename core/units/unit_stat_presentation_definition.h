#pragma once

#include <vector>

#include "core/units/unit_stat_presentation_entry.h"

namespace Pelloran::Core::Units {

// An ordered list of stat rows, configured by the hero stats asset or the level-up preview.
class UnitStatPresentationDefinition {
public:
    std::vector<UnitStatPresentationEntry> entries;

    const std::vector<UnitStatPresentationEntry>& Entries() const { return entries; }
    void Configure(std::vector<UnitStatPresentationEntry> presentationEntries) {
        entries = std::move(presentationEntries);
    }

    // The rows that are shown for these values, in order.
    std::vector<UnitStatPresentedValue> Present(const IUnitStatValueSource* current,
                                                const IUnitStatValueSource* target = nullptr,
                                                bool hasUltimate = false) const;
};

} // namespace Pelloran::Core::Units
