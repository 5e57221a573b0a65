#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/records/overclock_loadout.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Profile {
struct PlayerProfile;
}

namespace Pelloran::Core::Overclock {

// The whole intent of one server overclock operation, stored on the device before anything can be
// charged, under "Vexmoor.PendingOverclockDraw." + the player id. JSON keys are the field names.
struct PendingOverclockOperation {
    static constexpr std::string_view KeyPrefix = "Vexmoor.PendingOverclockDraw.";

    std::string RequestId;
    // A draw's pool; empty for an equip.
    std::string PoolId;
    // 1 or 10 for a draw, 0 for an equip.
    int32_t Count = 0;
    bool IsEquipment = false;
    // An equip's whole loadout after the change; empty fields for a draw.
    std::optional<Records::OverclockLoadout> Loadout;
    bool CheckpointAcknowledged = false;
    std::string CheckpointProfileJson;
    int64_t Revision = 0;
    int32_t Diamonds = 0;

    // RequestId "module-" + 32 hex digits; IsEquipment exactly when a loadout is given.
    static PendingOverclockOperation Create(const Profile::PlayerProfile& profile, std::string poolId, int32_t count,
                                            std::optional<Records::OverclockLoadout> loadout = std::nullopt);

    // The stored text read back: none for empty text, text that does not parse, or a record that
    // breaks the validity rules.
    static std::optional<PendingOverclockOperation> Parse(std::string_view text);
    bool IsValid() const;
    std::string ToJsonText() const;
};

void FromJson(const Platform::Json::json& j, PendingOverclockOperation& value);
Platform::Json::json ToJson(const PendingOverclockOperation& value);

} // namespace Pelloran::Core::Overclock
