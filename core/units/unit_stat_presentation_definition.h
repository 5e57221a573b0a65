#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/units/unit_stat_presentation_entry.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Units {

// An ordered list of stat rows, configured by the hero stats asset or the level-up preview.
class UnitStatPresentationDefinition {
public:
    static constexpr std::string_view AssetType = "UnitStatPresentationDefinition";
    // The one authored list the game shows for every hero.
    static constexpr std::string_view ResourcePath = "Definitions/UnitStatPresentation_Default";

    std::vector<UnitStatPresentationEntry> entries;

    const std::vector<UnitStatPresentationEntry>& Entries() const { return entries; }
    void Configure(std::vector<UnitStatPresentationEntry> presentationEntries) {
        entries = std::move(presentationEntries);
    }

    // The rows that are shown for these values, in order.
    std::vector<UnitStatPresentedValue> Present(const IUnitStatValueSource* current,
                                                const IUnitStatValueSource* target = nullptr,
                                                bool hasUltimate = false) const;

    // "entries": rows of "id", "label", "valueKey", "numberFormat", "prefix", "suffix", "comparison"
    // (0 neutral, 1 higher is better, 2 lower is better), "optional" and "requiresUltimate". A row
    // without an id or a value key is skipped.
    static std::shared_ptr<const UnitStatPresentationDefinition>
    FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db, std::string_view path);
};

} // namespace Pelloran::Core::Units
