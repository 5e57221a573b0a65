/*
 * Looks numbers up by key in a map, zeroing the output first so that a failed lookup leaves no old
 * value.
 */
#include "core/units/unit_stat_value_source.h"

#include "platform/base/text.h"

namespace Pelloran::Core::Units {

bool UnitStatValueSet::TryGetValue(std::string_view key, double& value) const {
    value = 0.0;
    if (Platform::Text::IsBlank(key)) return false;
    const auto it = values_.find(key);
    if (it == values_.end()) return false;
    value = it->second;
    return true;
}

} // namespace Pelloran::Core::Units
