/*
 * Holds the data of PvP goal crossings as plain structs. A payload sits inside an event envelope,
 * an envelope inside a ledger entry or the outbox, and the snapshot gathers ledger, outbox and
 * tombstones beside its epoch, sequence and cursor. The structs do not keep these parts in step,
 * so whoever changes one list must update the related fields.
 */
#pragma once

#include "core/records/match_enums.h"
#include "platform/base/json_fwd.h"
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Pelloran::Core::Records {

// What one goal crossing reports.
struct PvpEnemyReachedGoalPayload {
    std::string EnemyRuntimeId;
    std::string PathId;
    int64_t PathVersion = 0;
    std::string GoalGateId;
    // Progress, crossing point and damage are int64 values, so comparing or adding them brings in
    // no floating-point rounding.
    int64_t PreviousProgressFixed = 0;
    int64_t CurrentProgressFixed = 0;
    int64_t CrossingXFixed = 0;
    int64_t CrossingYFixed = 0;
    int64_t CoreDamageFixed = 0;
};

// One canonical goal event. CanonicalBytes travel as Base64 text in JSON.
struct PvpGoalEventEnvelope {
    int64_t SchemaVersion = 0;
    std::string EventId;
    std::string EventTypeId;
    std::string PayloadTypeId;
    int64_t PayloadSchemaVersion = 0;
    std::string MatchId;
    int64_t AuthorityEpoch = 0;
    int64_t ServerTick = 0;
    int64_t Sequence = 0;
    std::string CorrelationId;
    std::string CausationId;
    std::string OriginEventId;
    std::string PlayerId;
    std::string SourceRuntimeId;
    std::string SourceDefinitionId;
    std::optional<std::string> TargetRuntimeId;
    std::optional<std::string> TargetDefinitionId;
    int64_t SourceSlot = 0;
    int64_t TargetSlot = 0;
    std::optional<PvpEnemyReachedGoalPayload> EnemyReachedGoalPayload;
    std::vector<uint8_t> CanonicalBytes;
    std::string CanonicalHash;
};

// One committed goal transition.
struct PvpGoalLedgerEntry {
    int32_t PlayerSlotIndex = 0;
    std::string EnemyRuntimeId;
    std::string GoalEventId;
    int64_t Epoch = 0;
    int64_t CommittedSequence = 0;
    int64_t ServerTick = 0;
    std::optional<PvpGoalEventEnvelope> Envelope;
    // Stored outside the optional Envelope, so an entry can keep the hash even when it holds no
    // envelope.
    std::string EnvelopeCanonicalHash;
};

// The terminal record of a transition's enemy.
struct PvpReachedGoalTombstone {
    int32_t PlayerSlotIndex = 0;
    std::string EnemyRuntimeId;
    std::string SourceDefinitionId;
    int64_t PreviousProgressFixed = 0;
    int64_t CoreDamageFixed = 0;
    bool ReachedGoal = false;
    // A new tombstone starts as Active with ReachedGoal false, so the code that records an ending
    // must set the state itself.
    PvpEnemyTerminalState TerminalState = PvpEnemyTerminalState::Active;
    int32_t LivesAfter = 0;
    int32_t ShieldChargesAfter = 0;
};

// The PvP goal ledger carried in every PvP snapshot. Missing entries stay missing.
struct PvpGoalTransitionSnapshot {
    // Starts at 1, while a new envelope or ledger entry starts at epoch 0, so an epoch left unset
    // does not equal that of a fresh snapshot.
    int64_t AuthorityEpoch = 1;
    int64_t LastCommittedSequence = 0;
    int64_t EventCursor = 0;
    // An absent element keeps its place: with the second of three missing, the size is still 3 and
    // the third stays at index 2. Check each element before using it.
    std::vector<std::optional<PvpGoalLedgerEntry>> GoalTransitionLedger;
    std::vector<std::optional<PvpGoalEventEnvelope>> CanonicalGoalOutbox;
    std::vector<std::optional<PvpReachedGoalTombstone>> ReachedGoalTombstones;
};

void FromJson(const Platform::Json::json& j, PvpEnemyReachedGoalPayload& value);
Platform::Json::json ToJson(const PvpEnemyReachedGoalPayload& value);
void FromJson(const Platform::Json::json& j, PvpGoalEventEnvelope& value);
Platform::Json::json ToJson(const PvpGoalEventEnvelope& value);
void FromJson(const Platform::Json::json& j, PvpGoalLedgerEntry& value);
Platform::Json::json ToJson(const PvpGoalLedgerEntry& value);
void FromJson(const Platform::Json::json& j, PvpReachedGoalTombstone& value);
Platform::Json::json ToJson(const PvpReachedGoalTombstone& value);
void FromJson(const Platform::Json::json& j, PvpGoalTransitionSnapshot& value);
Platform::Json::json ToJson(const PvpGoalTransitionSnapshot& value);

} // namespace Pelloran::Core::Records
