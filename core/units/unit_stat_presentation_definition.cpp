#include "core/units/unit_stat_presentation_definition.h"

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

} // namespace Pelloran::Core::Units
