/*
 * Collects a hero's module ids and ties the loadout to JSON, using the streamed macro because its
 * header also declares WriteJson.
 */
#include "core/records/overclock_loadout.h"

#include "platform/base/json_fields.h"
#include "platform/base/json_writer.h"

namespace Pelloran::Core::Records {

std::vector<std::string> OverclockLoadout::AllIds() const {
    std::vector<std::string> ids;
    // Loops over pointers to avoid copying the strings. Duplicates are kept: "a", "", "u" with
    // amplifiers {"", "a"} gives a, u, a.
    for (const std::string* id : {&AttackModuleId, &BreachModuleId, &UniversalModuleId}) {
        if (!id->empty()) ids.push_back(*id);
    }
    for (const std::string& id : AmplifierModuleIds) {
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

PELLORAN_JSON_STREAMED_RECORD(OverclockLoadout, UnitId, AttackModuleId, BreachModuleId, UniversalModuleId,
                              AmplifierModuleIds)

} // namespace Pelloran::Core::Records
