#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/records/overclock_loadout.h"
#include "platform/base/json_fwd.h"

// The player's overclock record, stored in the profile document under "Overclock". Every record maps
// its fields to JSON keys of the same name, in declaration order.
namespace Pelloran::Core::Overclock {

struct OverclockInventoryEntry {
    std::string ModuleId;
    int32_t Count = 0;
};

struct OverclockDrawReceipt {
    std::string RequestId;
    std::string PoolId;
    int32_t Count = 0;
    int32_t Cost = 0;
    int64_t CommittedRevision = 0;
    int32_t DiamondsAfter = 0;
    std::vector<std::string> ModuleIds;
};

struct OverclockEquipmentReceipt {
    std::string RequestId;
    Records::OverclockLoadout Loadout;
    int64_t CommittedRevision = 0;
    int32_t DiamondsAfter = 0;
};

struct OverclockProfileData {
    std::vector<OverclockInventoryEntry> Inventory;
    std::vector<Records::OverclockLoadout> Loadouts;
    std::vector<OverclockDrawReceipt> DrawReceipts;
    std::vector<OverclockEquipmentReceipt> EquipmentReceipts;

    // Repairs the record in place: unknown or empty inventory entries go, duplicates merge, one
    // loadout per hero, at most one known amplifier per loadout. Receipts are kept as they are.
    void Normalize();
    // Copies of the first inventory entry with this id, else 0.
    int32_t Owned(std::string_view id) const;
    // A copy of the hero's first loadout, or a new empty one for that hero.
    Records::OverclockLoadout ForUnit(std::string_view id) const;
};

void FromJson(const Platform::Json::json& j, OverclockInventoryEntry& value);
Platform::Json::json ToJson(const OverclockInventoryEntry& value);
void WriteJson(Platform::Json::JsonWriter& writer, const OverclockInventoryEntry& value);
void FromJson(const Platform::Json::json& j, OverclockDrawReceipt& value);
Platform::Json::json ToJson(const OverclockDrawReceipt& value);
void WriteJson(Platform::Json::JsonWriter& writer, const OverclockDrawReceipt& value);
void FromJson(const Platform::Json::json& j, OverclockEquipmentReceipt& value);
Platform::Json::json ToJson(const OverclockEquipmentReceipt& value);
void WriteJson(Platform::Json::JsonWriter& writer, const OverclockEquipmentReceipt& value);
void FromJson(const Platform::Json::json& j, OverclockProfileData& value);
Platform::Json::json ToJson(const OverclockProfileData& value);
void WriteJson(Platform::Json::JsonWriter& writer, const OverclockProfileData& value);

} // namespace Pelloran::Core::Overclock
