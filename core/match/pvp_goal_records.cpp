/*
 * Moves the goal records to and from JSON, from the single event payload up to the whole
 * transition snapshot. Each record has a FromJson and ToJson pair that must use the same keys,
 * because a key changed on one side only is no longer found by the other. Nested records and lists
 * pass through the same Read and Write calls as plain fields, while canonical bytes travel as
 * Base64 text. The functions only carry values: the rules that tie records together are checked by
 * PvpGoalTransitionState::ValidateStructure.
 */
#include "core/match/pvp_goal_records.h"

#include "platform/base/base64.h"

namespace Pelloran::Core::Match {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

namespace {

// Replaces `bytes` only when the key is read and its text decodes as Base64. In both other cases
// the target keeps what it held before, and the caller gets no signal.
void ReadBytes(const json& j, const char* key, std::vector<uint8_t>& bytes) {
    std::string text;
    if (!Read(j, key, text)) return;
    // Decoding into a local keeps a decode that fails part way from leaving a partial result in
    // the record. The error text is dropped.
    std::vector<uint8_t> decoded;
    std::string error;
    if (Platform::Base64::TryDecode(text, decoded, error)) bytes = std::move(decoded);
}

// Base64 keeps the bytes exact inside a JSON string: the three bytes 1, 2, 3 become "AQID".
json WriteBytes(const std::vector<uint8_t>& bytes) { return json(Platform::Base64::Encode(bytes)); }

} // namespace

// The results of Read are not looked at, so a false result for one key does not stop the keys
// after it from being read.
void FromJson(const json& j, PvpEnemyReachedGoalPayload& value) {
    Read(j, "EnemyRuntimeId", value.EnemyRuntimeId);
    Read(j, "PathId", value.PathId);
    Read(j, "PathVersion", value.PathVersion);
    Read(j, "GoalGateId", value.GoalGateId);
    Read(j, "PreviousProgressFixed", value.PreviousProgressFixed);
    Read(j, "CurrentProgressFixed", value.CurrentProgressFixed);
    Read(j, "CrossingXFixed", value.CrossingXFixed);
    Read(j, "CrossingYFixed", value.CrossingYFixed);
    Read(j, "CoreDamageFixed", value.CoreDamageFixed);
}

// Starting from json::object() makes the result an object from the outset rather than a null
// value.
json ToJson(const PvpEnemyReachedGoalPayload& value) {
    json j = json::object();
    Write(j, "EnemyRuntimeId", value.EnemyRuntimeId);
    Write(j, "PathId", value.PathId);
    Write(j, "PathVersion", value.PathVersion);
    Write(j, "GoalGateId", value.GoalGateId);
    Write(j, "PreviousProgressFixed", value.PreviousProgressFixed);
    Write(j, "CurrentProgressFixed", value.CurrentProgressFixed);
    Write(j, "CrossingXFixed", value.CrossingXFixed);
    Write(j, "CrossingYFixed", value.CrossingYFixed);
    Write(j, "CoreDamageFixed", value.CoreDamageFixed);
    return j;
}

// Reads the canonical bytes and hash as they were stored and does not work them out again from the
// other fields. Comparing the two is a separate step from loading.
void FromJson(const json& j, PvpGoalEventEnvelope& value) {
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
    // The payload is optional in the envelope, so code that uses it tests for it first, as
    // StageAppend and ValidateStructure do.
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
    // Set by key because WriteBytes has already built the JSON value. The key is therefore present
    // even when the byte list is empty.
    j["CanonicalBytes"] = WriteBytes(value.CanonicalBytes);
    Write(j, "CanonicalHash", value.CanonicalHash);
    return j;
}

// The entry repeats the event id, epoch, sequence, tick and hash that its embedded envelope also
// carries. ValidateStructure compares these copies with the outbox envelope at the same index, so
// dropping one from the JSON would make a restored snapshot fail.
void FromJson(const json& j, PvpGoalLedgerEntry& value) {
    Read(j, "PlayerSlotIndex", value.PlayerSlotIndex);
    Read(j, "EnemyRuntimeId", value.EnemyRuntimeId);
    Read(j, "GoalEventId", value.GoalEventId);
    Read(j, "Epoch", value.Epoch);
    Read(j, "CommittedSequence", value.CommittedSequence);
    Read(j, "ServerTick", value.ServerTick);
    Read(j, "Envelope", value.Envelope);
    Read(j, "EnvelopeCanonicalHash", value.EnvelopeCanonicalHash);
}

json ToJson(const PvpGoalLedgerEntry& value) {
    json j = json::object();
    Write(j, "PlayerSlotIndex", value.PlayerSlotIndex);
    Write(j, "EnemyRuntimeId", value.EnemyRuntimeId);
    Write(j, "GoalEventId", value.GoalEventId);
    Write(j, "Epoch", value.Epoch);
    Write(j, "CommittedSequence", value.CommittedSequence);
    Write(j, "ServerTick", value.ServerTick);
    Write(j, "Envelope", value.Envelope);
    Write(j, "EnvelopeCanonicalHash", value.EnvelopeCanonicalHash);
    return j;
}

// LivesAfter and ShieldChargesAfter are the totals left after the goal, not the amounts lost, so a
// tombstone can be read without replaying earlier ones.
void FromJson(const json& j, PvpReachedGoalTombstone& value) {
    Read(j, "PlayerSlotIndex", value.PlayerSlotIndex);
    Read(j, "EnemyRuntimeId", value.EnemyRuntimeId);
    Read(j, "SourceDefinitionId", value.SourceDefinitionId);
    Read(j, "PreviousProgressFixed", value.PreviousProgressFixed);
    Read(j, "CoreDamageFixed", value.CoreDamageFixed);
    Read(j, "ReachedGoal", value.ReachedGoal);
    Read(j, "TerminalState", value.TerminalState);
    Read(j, "LivesAfter", value.LivesAfter);
    Read(j, "ShieldChargesAfter", value.ShieldChargesAfter);
}

json ToJson(const PvpReachedGoalTombstone& value) {
    json j = json::object();
    Write(j, "PlayerSlotIndex", value.PlayerSlotIndex);
    Write(j, "EnemyRuntimeId", value.EnemyRuntimeId);
    Write(j, "SourceDefinitionId", value.SourceDefinitionId);
    Write(j, "PreviousProgressFixed", value.PreviousProgressFixed);
    Write(j, "CoreDamageFixed", value.CoreDamageFixed);
    Write(j, "ReachedGoal", value.ReachedGoal);
    Write(j, "TerminalState", value.TerminalState);
    Write(j, "LivesAfter", value.LivesAfter);
    Write(j, "ShieldChargesAfter", value.ShieldChargesAfter);
    return j;
}

// The ledger, outbox and tombstone lists run in parallel: index 0 in each describes sequence 1,
// index 1 describes sequence 2. Element order is part of the data and must survive the round trip.
void FromJson(const json& j, PvpGoalTransitionSnapshot& value) {
    Read(j, "AuthorityEpoch", value.AuthorityEpoch);
    Read(j, "LastCommittedSequence", value.LastCommittedSequence);
    Read(j, "EventCursor", value.EventCursor);
    Read(j, "GoalTransitionLedger", value.GoalTransitionLedger);
    Read(j, "CanonicalGoalOutbox", value.CanonicalGoalOutbox);
    Read(j, "ReachedGoalTombstones", value.ReachedGoalTombstones);
}

// After two goals the output holds LastCommittedSequence 2, EventCursor 2 and three arrays of two
// elements. A snapshot with any other mix of counts is refused when it is restored.
json ToJson(const PvpGoalTransitionSnapshot& value) {
    json j = json::object();
    Write(j, "AuthorityEpoch", value.AuthorityEpoch);
    Write(j, "LastCommittedSequence", value.LastCommittedSequence);
    Write(j, "EventCursor", value.EventCursor);
    Write(j, "GoalTransitionLedger", value.GoalTransitionLedger);
    Write(j, "CanonicalGoalOutbox", value.CanonicalGoalOutbox);
    Write(j, "ReachedGoalTombstones", value.ReachedGoalTombstones);
    return j;
}

} // namespace Pelloran::Core::Match
