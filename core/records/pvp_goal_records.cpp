/*
 * Converts the PvP goal records to and from JSON. The payload, ledger entry, tombstone and
 * snapshot name their fields to a shared macro, while the event envelope is written by hand
 * because its canonical bytes need a Base64 step in both directions. The snapshot holds ledger
 * entries and envelopes, and a ledger entry can hold an envelope too, so a change to the
 * envelope's keys reaches the JSON of all three.
 */
#include "core/records/pvp_goal_records.h"

#include "platform/base/base64.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

namespace {

// Decodes into a local vector first, so the field is replaced only after the whole text has
// decoded. When the read or the decoding reports failure, bytes keeps what it held before and the
// error text is dropped. The text "AQID" gives the three bytes 1, 2 and 3.
void ReadBytes(const json& j, const char* key, std::vector<uint8_t>& bytes) {
    std::string text;
    if (!Read(j, key, text)) return;
    std::vector<uint8_t> decoded;
    std::string error;
    if (Platform::Base64::TryDecode(text, decoded, error)) bytes = std::move(decoded);
}

// The inverse of ReadBytes: the bytes 1, 2 and 3 become the text "AQID".
json WriteBytes(const std::vector<uint8_t>& bytes) { return json(Platform::Base64::Encode(bytes)); }

} // namespace

PELLORAN_JSON_RECORD(PvpEnemyReachedGoalPayload, EnemyRuntimeId, PathId, PathVersion, GoalGateId, PreviousProgressFixed,
                     CurrentProgressFixed, CrossingXFixed, CrossingYFixed, CoreDamageFixed)

void FromJson(const json& j, PvpGoalEventEnvelope& value) {
    // The keys must match those in ToJson letter for letter; a field added to one side only is
    // lost on a round trip.
    Read(j, "SchemaVersion", value.SchemaVersion);
    Read(j, "EventId", value.EventId);
    Read(j, "EventTypeId", value.EventTypeId);
    Read(j, "PayloadTypeId", value.PayloadTypeId);
    Read(j, "PayloadSchemaVersion", value.PayloadSchemaVersion);
    Read(j, "MatchId", value.MatchId);
    Read(j, "AuthorityEpoch", value.AuthorityEpoch);
    Read(j, "ServerTick", value.ServerTick);
    Read(j, "Sequence", value.Sequence);
    Read(j, "CorrelationId", value.CorrelationId);
    Read(j, "CausationId", value.CausationId);
    Read(j, "OriginEventId", value.OriginEventId);
    Read(j, "PlayerId", value.PlayerId);
    Read(j, "SourceRuntimeId", value.SourceRuntimeId);
    Read(j, "SourceDefinitionId", value.SourceDefinitionId);
    Read(j, "TargetRuntimeId", value.TargetRuntimeId);
    Read(j, "TargetDefinitionId", value.TargetDefinitionId);
    Read(j, "SourceSlot", value.SourceSlot);
    Read(j, "TargetSlot", value.TargetSlot);
    Read(j, "EnemyReachedGoalPayload", value.EnemyReachedGoalPayload);
    ReadBytes(j, "CanonicalBytes", value.CanonicalBytes);
    Read(j, "CanonicalHash", value.CanonicalHash);
}

json ToJson(const PvpGoalEventEnvelope& value) {
    json j = json::object();
    Write(j, "SchemaVersion", value.SchemaVersion);
    Write(j, "EventId", value.EventId);
    Write(j, "EventTypeId", value.EventTypeId);
    Write(j, "PayloadTypeId", value.PayloadTypeId);
    Write(j, "PayloadSchemaVersion", value.PayloadSchemaVersion);
    Write(j, "MatchId", value.MatchId);
    Write(j, "AuthorityEpoch", value.AuthorityEpoch);
    Write(j, "ServerTick", value.ServerTick);
    Write(j, "Sequence", value.Sequence);
    Write(j, "CorrelationId", value.CorrelationId);
    Write(j, "CausationId", value.CausationId);
    Write(j, "OriginEventId", value.OriginEventId);
    Write(j, "PlayerId", value.PlayerId);
    Write(j, "SourceRuntimeId", value.SourceRuntimeId);
    Write(j, "SourceDefinitionId", value.SourceDefinitionId);
    Write(j, "TargetRuntimeId", value.TargetRuntimeId);
    Write(j, "TargetDefinitionId", value.TargetDefinitionId);
    Write(j, "SourceSlot", value.SourceSlot);
    Write(j, "TargetSlot", value.TargetSlot);
    Write(j, "EnemyReachedGoalPayload", value.EnemyReachedGoalPayload);
    // Set directly rather than through Write, since the value is first turned into text; the key
    // is present even when the vector is empty.
    j["CanonicalBytes"] = WriteBytes(value.CanonicalBytes);
    Write(j, "CanonicalHash", value.CanonicalHash);
    return j;
}

PELLORAN_JSON_RECORD(PvpGoalLedgerEntry, PlayerSlotIndex, EnemyRuntimeId, GoalEventId, Epoch, CommittedSequence,
                     ServerTick, Envelope, EnvelopeCanonicalHash)

PELLORAN_JSON_RECORD(PvpReachedGoalTombstone, PlayerSlotIndex, EnemyRuntimeId, SourceDefinitionId,
                     PreviousProgressFixed, CoreDamageFixed, ReachedGoal, TerminalState, LivesAfter, ShieldChargesAfter)

PELLORAN_JSON_RECORD(PvpGoalTransitionSnapshot, AuthorityEpoch, LastCommittedSequence, EventCursor,
                     GoalTransitionLedger, CanonicalGoalOutbox, ReachedGoalTombstones)

} // namespace Pelloran::Core::Records
