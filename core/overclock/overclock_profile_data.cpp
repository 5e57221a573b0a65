/*
 * Repairs and looks up a player's overclock record and defines its JSON conversions. Normalize
 * rebuilds inventory and loadouts in fresh vectors and moves each in when it is complete; the two
 * lookups are linear scans that stop at the first match, so they give complete answers only once
 * Normalize has merged duplicates. The catalogue decides which ids are known.
 */
#include "core/overclock/overclock_profile_data.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/overclock/overclock_catalog.h"
#include "platform/base/json_fields.h"
#include "platform/base/json_writer.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Overclock {

void OverclockProfileData::Normalize() {
    // Merge inventory entries per id in the order of first appearance; counts saturate rather than wrap.
    std::vector<OverclockInventoryEntry> inventory;
    // Holds positions, not pointers, because push_back may move the entries. (x, 2), (y, 1), (x,
    // 3) becomes (x, 5), (y, 1).
    std::map<std::string, size_t, std::less<>> slotOf;
    for (const OverclockInventoryEntry& entry : Inventory) {
        if (entry.Count <= 0 || OverclockCatalog::Find(entry.ModuleId) == nullptr) continue;
        const auto it = slotOf.find(entry.ModuleId);
        if (it == slotOf.end()) {
            slotOf.emplace(entry.ModuleId, inventory.size());
            inventory.push_back({entry.ModuleId, entry.Count});
        } else {
            int32_t& count = inventory[it->second].Count;
            // 2147483647 plus 5 stays 2147483647, so a merged count can't turn negative and be
            // dropped by the next pass.
            count = Platform::Numbers::SaturatingAdd(count, entry.Count);
        }
    }
    Inventory = std::move(inventory);

    std::vector<Records::OverclockLoadout> loadouts;
    std::set<std::string, std::less<>> seen;
    for (Records::OverclockLoadout& loadout : Loadouts) {
        if (Platform::Text::IsNullOrWhiteSpace(loadout.UnitId)) continue;
        // insert reports false for a hero already seen, so the first stored loadout wins.
        if (!seen.insert(loadout.UnitId).second) continue;
        loadouts.push_back(std::move(loadout));
    }
    for (Records::OverclockLoadout& loadout : loadouts) {
        std::vector<std::string> amplifiers;
        for (const std::string& id : loadout.AmplifierModuleIds) {
            const OverclockModuleDefinition* module = OverclockCatalog::Find(id);
            if (module != nullptr && module->Category == OverclockCategory::Amplifier) {
                // The first known amplifier ends the search: an unknown id followed by p and q
                // leaves only p. The other three sockets aren't checked here.
                amplifiers.push_back(id);
                break;
            }
        }
        loadout.AmplifierModuleIds = std::move(amplifiers);
    }
    Loadouts = std::move(loadouts);
}

int32_t OverclockProfileData::Owned(std::string_view id) const {
    for (const OverclockInventoryEntry& entry : Inventory) {
        if (entry.ModuleId == id) return entry.Count;
    }
    return 0;
}

Records::OverclockLoadout OverclockProfileData::ForUnit(std::string_view id) const {
    for (const Records::OverclockLoadout& loadout : Loadouts) {
        if (loadout.UnitId == id) return loadout.Clone();
    }
    Records::OverclockLoadout empty;
    empty.UnitId = std::string(id);
    return empty;
}

PELLORAN_JSON_STREAMED_RECORD(OverclockInventoryEntry, ModuleId, Count)

PELLORAN_JSON_STREAMED_RECORD(OverclockDrawReceipt, RequestId, PoolId, Count, Cost, CommittedRevision, DiamondsAfter,
                              ModuleIds)

PELLORAN_JSON_STREAMED_RECORD(OverclockEquipmentReceipt, RequestId, Loadout, CommittedRevision, DiamondsAfter)

PELLORAN_JSON_STREAMED_RECORD(OverclockProfileData, Inventory, Loadouts, DrawReceipts, EquipmentReceipts)

} // namespace Pelloran::Core::Overclock
