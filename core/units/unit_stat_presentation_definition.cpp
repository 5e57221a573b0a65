/*
 * Turns a configured list of stat rows into display rows, and reads that list from JSON. FromAsset
 * fills the entries and returns them behind a pointer to const; Present then offers both value
 * sources to each entry in list order and keeps the rows the entries accept. Lookup, formatting
 * and comparing are left to the entries.
 */
#include "core/units/unit_stat_presentation_definition.h"

#include <string>

#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Units {

std::vector<UnitStatPresentedValue> UnitStatPresentationDefinition::Present(const IUnitStatValueSource* current,
                                                                            const IUnitStatValueSource* target,
                                                                            bool hasUltimate) const {
    std::vector<UnitStatPresentedValue> rows;
    for (const UnitStatPresentationEntry& entry : entries) {
        UnitStatPresentedValue row;
        if (entry.TryPresent(current, target, hasUltimate, row)) rows.push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<const UnitStatPresentationDefinition>
UnitStatPresentationDefinition::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&, std::string_view) {
    using Platform::Json::Read;
    auto definition = std::make_shared<UnitStatPresentationDefinition>();
    const auto rows = j.find("entries");
    // A missing or non-array list gives an empty definition rather than null, so Present simply
    // returns no rows.
    if (rows == j.end() || !rows->is_array()) return definition;
    for (const auto& row : *rows) {
        if (!row.is_object()) continue;
        std::string id, label, key, format = "0.##", prefix, suffix;
        int32_t comparison = static_cast<int32_t>(UnitStatComparisonDirection::HigherIsBetter);
        bool optional = false, ultimate = false;
        Read(row, "id", id);
        Read(row, "label", label);
        Read(row, "valueKey", key);
        Read(row, "numberFormat", format);
        Read(row, "prefix", prefix);
        Read(row, "suffix", suffix);
        Read(row, "comparison", comparison);
        Read(row, "optional", optional);
        Read(row, "requiresUltimate", ultimate);
        if (Platform::Text::IsBlank(id) || Platform::Text::IsBlank(key)) continue;
        // Compare treats a value outside the enum as higher-is-better, because it tests only for
        // Neutral and LowerIsBetter. Mapping 3 or -1 to 0 makes such a row Neutral, so it makes no
        // claim about better or worse.
        if (comparison < 0 || comparison > 2) comparison = 0;
        definition->entries.emplace_back().Configure(
            std::move(id), std::move(label), std::move(key), format, std::move(prefix), std::move(suffix),
            static_cast<UnitStatComparisonDirection>(comparison), optional, ultimate);
    }
    return definition;
}

} // namespace Pelloran::Core::Units
