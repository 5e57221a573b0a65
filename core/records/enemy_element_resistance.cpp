/*
 * Ties the two private fields to JSON, which works through the friend declarations in the class.
 */
#include "core/records/enemy_element_resistance.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

PELLORAN_JSON_RECORD(EnemyElementResistanceDefinition, element, resistance)

} // namespace Pelloran::Core::Records
