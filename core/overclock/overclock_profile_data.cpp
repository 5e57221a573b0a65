#include "core/overclock/overclock_profile_data.h"

#include <algorithm>
#include <map>
#include <set>

#include "core/overclock/overclock_catalog.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Overclock {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

std::vector<std::string> OverclockLoadout::AllIds() const {
    std::vector<std::string> ids;
    for (const std::string* id : {&AttackModuleId, &BreachModuleId, &UniversalModuleId}) {
        if (!id->empty()) ids.push_back(*id);
    }
    for (const std::string& id : AmplifierModuleIds) {
        if (!id.empty()) ids.push_back(id);
    }
    return ids;
}

void OverclockProfileData::Normalize() {
    // Merge inventory entries per id in the order of first appearance; counts saturate rather than wrap.
    std::vector<OverclockInventoryEntry> inventory;
    std::map<std::string, size_t, std::less<>> slotOf;
    for (const OverclockInventoryEntry& entry : Inventory) {
        if (entry.Count <= 0 || OverclockCatalog::Find(entry.ModuleId) == nullptr) continue;
        const auto it = slotOf.find(entry.ModuleId);
        if (it == slotOf.end()) {
            slotOf.emplace(entry.ModuleId, inventory.size());
            inventory.push_back({entry.ModuleId, entry.Count});
        } else {
            int32_t& count = inventory[it->second].Count;
            count = Platform::Numbers::SaturatingAdd(count, entry.Count);
        }
    }
    Inventory = std::move(inventory);

    std::vector<OverclockLoadout> loadouts;
    std::set<std::string, std::less<>> seen;
    for (OverclockLoadout& loadout : Loadouts) {
        if (Platform::Text::IsNullOrWhiteSpace(loadout.UnitId)) continue;
        if (!seen.insert(loadout.UnitId).second) continue;
        loadouts.push_back(std::move(loadout));
    }
    for (OverclockLoadout& loadout : loadouts) {
        std::vector<std::string> amplifiers;
        for (const std::string& id : loadout.AmplifierModuleIds) {
            const OverclockModuleDefinition* module = OverclockCatalog::Find(id);
            if (module != nullptr && module->Category == OverclockCategory::Amplifier) {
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

OverclockLoadout OverclockProfileData::ForUnit(std::string_view id) const {
    for (const OverclockLoadout& loadout : Loadouts) {
        if (loadout.UnitId == id) return loadout.Clone();
    }
    OverclockLoadout empty;
    empty.UnitId = std::string(id);
    return empty;
}

void FromJson(const json& j, OverclockInventoryEntry& value) {
    Read(j, "ModuleId", value.ModuleId);
    Read(j, "Count", value.Count);
}

json ToJson(const OverclockInventoryEntry& value) {
    json j = json::object();
    Write(j, "ModuleId", value.ModuleId);
    Write(j, "Count", value.Count);
    return j;
}

void FromJson(const json& j, OverclockLoadout& value) {
    Read(j, "UnitId", value.UnitId);
    Read(j, "AttackModuleId", value.AttackModuleId);
    Read(j, "BreachModuleId", value.BreachModuleId);
    Read(j, "UniversalModuleId", value.UniversalModuleId);
    Read(j, "AmplifierModuleIds", value.AmplifierModuleIds);
}

json ToJson(const OverclockLoadout& value) {
    json j = json::object();
    Write(j, "UnitId", value.UnitId);
    Write(j, "AttackModuleId", value.AttackModuleId);
    Write(j, "BreachModuleId", value.BreachModuleId);
    Write(j, "UniversalModuleId", value.UniversalModuleId);
    Write(j, "AmplifierModuleIds", value.AmplifierModuleIds);
    return j;
}

void FromJson(const json& j, OverclockDrawReceipt& value) {
    Read(j, "RequestId", value.RequestId);
    Read(j, "PoolId", value.PoolId);
    Read(j, "Count", value.Count);
    Read(j, "Cost", value.Cost);
    Read(j, "CommittedRevision", value.CommittedRevision);
    Read(j, "DiamondsAfter", value.DiamondsAfter);
    Read(j, "ModuleIds", value.ModuleIds);
}

json ToJson(const OverclockDrawReceipt& value) {
    json j = json::object();
    Write(j, "RequestId", value.RequestId);
    Write(j, "PoolId", value.PoolId);
    Write(j, "Count", value.Count);
    Write(j, "Cost", value.Cost);
    Write(j, "CommittedRevision", value.CommittedRevision);
    Write(j, "DiamondsAfter", value.DiamondsAfter);
    Write(j, "ModuleIds", value.ModuleIds);
    return j;
}

void FromJson(const json& j, OverclockEquipmentReceipt& value) {
    Read(j, "RequestId", value.RequestId);
    Read(j, "Loadout", value.Loadout);
    Read(j, "CommittedRevision", value.CommittedRevision);
    Read(j, "DiamondsAfter", value.DiamondsAfter);
}

json ToJson(const OverclockEquipmentReceipt& value) {
    json j = json::object();
    Write(j, "RequestId", value.RequestId);
    Write(j, "Loadout", value.Loadout);
    Write(j, "CommittedRevision", value.CommittedRevision);
    Write(j, "DiamondsAfter", value.DiamondsAfter);
    return j;
}

void FromJson(const json& j, OverclockProfileData& value) {
    Read(j, "Inventory", value.Inventory);
    Read(j, "Loadouts", value.Loadouts);
    Read(j, "DrawReceipts", value.DrawReceipts);
    Read(j, "EquipmentReceipts", value.EquipmentReceipts);
}

json ToJson(const OverclockProfileData& value) {
    json j = json::object();
    Write(j, "Inventory", value.Inventory);
    Write(j, "Loadouts", value.Loadouts);
    Write(j, "DrawReceipts", value.DrawReceipts);
    Write(j, "EquipmentReceipts", value.EquipmentReceipts);
    return j;
}

} // namespace Pelloran::Core::Overclock
