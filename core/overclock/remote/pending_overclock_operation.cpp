/*
 * Builds, checks and stores the record of one overclock draw or equip. Create fills a new record
 * from the profile, and ToJsonText turns it into text through ToJson. Parse takes such text back
 * through FromJson and hands out a record only if IsValid accepts it. FromJson and ToJson have to
 * use the same keys, or a stored field is lost on the way back.
 */
#include "core/overclock/remote/pending_overclock_operation.h"

#include "core/overclock/overclock_catalog.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "platform/base/guid.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Overclock {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

namespace {
// Older writers stored "no loadout" as one with every field empty.
bool IsBlank(const Records::OverclockLoadout& loadout) {
    return loadout.UnitId.empty() && loadout.AttackModuleId.empty() && loadout.BreachModuleId.empty() &&
           loadout.UniversalModuleId.empty() && loadout.AmplifierModuleIds.empty();
}
} // namespace

// Arguments are not checked here: a count of 5 without a loadout still gives a record, which
// IsValid then turns down.
PendingOverclockOperation PendingOverclockOperation::Create(const Profile::PlayerProfile& profile, std::string poolId,
                                                            int32_t count,
                                                            std::optional<Records::OverclockLoadout> loadout) {
    PendingOverclockOperation record;
    record.RequestId = "module-" + Platform::Guid::NewGuid();
    record.PoolId = std::move(poolId);
    record.Count = count;
    record.IsEquipment = loadout.has_value();
    record.Loadout = std::move(loadout);
    record.CheckpointAcknowledged = false;
    // The checkpoint text, Revision and Diamonds are taken from the same profile in one go, so
    // that they describe one state.
    record.CheckpointProfileJson = Profile::PlayerProfileJson::Serialize(profile, false);
    record.Revision = profile.AppliedServerProfileRevision;
    record.Diamonds = profile.Currencies.Diamonds;
    return record;
}

std::optional<PendingOverclockOperation> PendingOverclockOperation::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, caught on the next line
    // together with valid JSON that is not an object, such as [1].
    const json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    PendingOverclockOperation record;
    FromJson(j, record);
    if (!record.IsValid()) return std::nullopt;
    return record;
}

// An equip is judged by its loadout and ignores PoolId and Count; a draw needs a known pool.
bool PendingOverclockOperation::IsValid() const {
    if (RequestId.empty() || CheckpointProfileJson.empty()) return false;
    if (IsEquipment) return Loadout.has_value();
    return OverclockCatalog::IsPool(PoolId) && (Count == 1 || Count == 10);
}

std::string PendingOverclockOperation::ToJsonText() const { return ToJson(*this).dump(); }

void FromJson(const json& j, PendingOverclockOperation& value) {
    Read(j, "RequestId", value.RequestId);
    Read(j, "PoolId", value.PoolId);
    Read(j, "Count", value.Count);
    Read(j, "IsEquipment", value.IsEquipment);
    Read(j, "Loadout", value.Loadout);
    // IsEquipment has to be read before this line, as it decides whether the loadout is kept. An
    // equip stored with a blank loadout loses it here, so IsValid fails and Parse returns none.
    if (!value.IsEquipment || (value.Loadout && IsBlank(*value.Loadout))) value.Loadout.reset();
    Read(j, "CheckpointAcknowledged", value.CheckpointAcknowledged);
    Read(j, "CheckpointProfileJson", value.CheckpointProfileJson);
    Read(j, "Revision", value.Revision);
    Read(j, "Diamonds", value.Diamonds);
}

json ToJson(const PendingOverclockOperation& value) {
    json j = json::object();
    Write(j, "RequestId", value.RequestId);
    Write(j, "PoolId", value.PoolId);
    Write(j, "Count", value.Count);
    Write(j, "IsEquipment", value.IsEquipment);
    Write(j, "Loadout", value.Loadout);
    Write(j, "CheckpointAcknowledged", value.CheckpointAcknowledged);
    Write(j, "CheckpointProfileJson", value.CheckpointProfileJson);
    Write(j, "Revision", value.Revision);
    Write(j, "Diamonds", value.Diamonds);
    return j;
}

} // namespace Pelloran::Core::Overclock
