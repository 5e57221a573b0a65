/*
 * Builds and checks the event that tells of an enemy reaching the goal in a versus match. Create
 * canonicalizes the ids of a request, derives the tick and event identities by hashing, fills the
 * envelope and stores its canonical bytes and their hash. Validate takes a finished envelope,
 * derives the same identities, bytes and hash again and compares. Both go through the same
 * helpers, so a change to the document layout alters what is written and what is accepted
 * together. Known ids are cached under a lock, while enemy id texts are cached per thread.
 */
#include "core/match/pvp_goal_event_adapter.h"

#include <array>

#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Match {

using Contracts::CanonicalDocument;
using Contracts::CanonicalFieldValue;
using Contracts::CanonicalValue;
using Contracts::CanonicalValuePtr;

namespace {

constexpr std::string_view BattleEventPurpose = "battle_event";
constexpr std::string_view IdentityPurpose = "battle_event_identity";
// Measured in UTF-16 units. A longer id is still canonicalized but not cached, which bounds the
// memory one entry can take.
constexpr size_t MaxCachedIdLength = 256;
// 2^32, which is larger than the highest lane-local id, so the ids of slot 0 and slot 1 can't
// meet.
constexpr int64_t SlotStride = 4294967296LL;
constexpr int64_t MaxLaneLocalId = 2147483647LL;

// One cached id text. Key 0 marks an empty cell, which works because a real key is at least 1.
struct EnemyNameCell {
    int64_t Key = 0;
    std::string Text;
};

// Validations of frames may run on any thread, so each thread keeps its own table: a cell is never
// read while another thread writes it.
std::array<EnemyNameCell, 256>& LocalEnemyNames() {
    // 256 cells give 128 to each of the two player slots.
    thread_local std::array<EnemyNameCell, 256> cells;
    return cells;
}

const std::string& PathIdText() {
    static const std::string text(PvpGoalEventAdapter::PathId);
    return text;
}

} // namespace

// Each member is built from the ones before it. Members are initialized in the order of their
// declaration in the class, so registry must be declared before writer, and writer before hasher.
PvpGoalEventAdapter::PvpGoalEventAdapter()
    : registry(Contracts::CanonicalContractRegistry::CreateDefault()),
      writer(std::make_shared<Contracts::CanonicalUtf8Writer>(registry)),
      hasher(std::make_shared<Contracts::CanonicalHasher>(writer, registry)) {}

CanonicalValuePtr PvpGoalEventAdapter::Text(const std::string& value) { return CanonicalValue::String(value); }
CanonicalValuePtr PvpGoalEventAdapter::Number(int64_t value) { return CanonicalValue::Integer(value); }
CanonicalFieldValue PvpGoalEventAdapter::Field(std::string name, CanonicalValuePtr value) {
    return CanonicalValue::Field(std::move(name), std::move(value));
}
CanonicalValuePtr PvpGoalEventAdapter::Obj(std::vector<CanonicalFieldValue> fields) {
    return CanonicalValue::Object(std::move(fields));
}

// Runs before any cache lookup, so an empty or blank id is refused with the name of its argument.
void PvpGoalEventAdapter::RequireId(const std::string& value, const std::string& name) {
    if (Platform::Text::IsNullOrWhiteSpace(value)) throw Platform::ArgumentError("Canonical id is required.", name);
}

size_t PvpGoalEventAdapter::KnownIdCount() const {
    std::lock_guard<std::mutex> lock(knownIdsLock);
    return knownIds.size();
}

// Gives the canonical form of an id, from the cache if this exact spelling was seen before.
// Otherwise the id goes through the identity hash for its checks and is then normalized. An id
// that fails throws before the insert, so the cache holds only ids that passed. Two spellings of
// one id take two entries.
std::string PvpGoalEventAdapter::CanonicalizeId(const std::string& value, const std::string& name) {
    RequireId(value, name);
    const bool cacheable = Platform::Text::Utf16Length(value) <= MaxCachedIdLength;
    if (cacheable) {
        // The lock covers the lookup and the copy of the result, so another thread can't clear the
        // map while the text is being copied. It is released before the hashing below, so two
        // threads may work out the same id at once and store the same text.
        std::lock_guard<std::mutex> lock(knownIdsLock);
        const auto found = knownIds.find(value);
        if (found != knownIds.end()) return found->second;
    }
    // The identity schema and the writer hold every identifier rule; the hash itself is not needed.
    (void)HashIdentity(value, 1, 1, SystemTickEventTypeId);
    std::string canonical = Contracts::CanonicalUtf8Writer::NormalizeAndValidate(std::string_view(value), "$");
    if (!cacheable) return canonical;
    std::lock_guard<std::mutex> lock(knownIdsLock);
    // A full cache is emptied as a whole, not entry by entry. Ids still in use are worked out once
    // more and stored again.
    if (knownIds.size() >= MaxKnownIds) knownIds.clear();
    knownIds.insert_or_assign(value, canonical);
    return canonical;
}

// Does the work of CanonicalizeId but writes into the caller's string, so a cache hit can reuse
// the memory target already has. If the id is refused, target keeps its old text. Value and target
// may be the same string, since the result comes from the cache or from a separate string.
void PvpGoalEventAdapter::CanonicalizeIdInto(const std::string& value, const std::string& name, std::string& target) {
    RequireId(value, name);
    if (Platform::Text::Utf16Length(value) <= MaxCachedIdLength) {
        std::lock_guard<std::mutex> lock(knownIdsLock);
        const auto found = knownIds.find(value);
        if (found != knownIds.end()) {
            target.assign(found->second);
            return;
        }
    }
    target = CanonicalizeId(value, name);
}

// Throws on the same ids as CanonicalizeId and drops the text. A repeated id of cacheable length
// costs one lookup.
void PvpGoalEventAdapter::ValidateCanonicalId(const std::string& value, const std::string& name) {
    (void)CanonicalizeId(value, name);
}

// Joins slot and lane-local id into one number and returns it as decimal text. Slot 0 with id 5
// gives "5"; slot 1 with id 5 gives 4294967296 + 5, so "4294967301".
std::string PvpGoalEventAdapter::ComposeEnemyRuntimeId(int32_t playerSlotIndex, int64_t laneLocalEnemyRuntimeId) {
    if (playerSlotIndex != 0 && playerSlotIndex != 1)
        throw Platform::ArgumentOutOfRangeError("playerSlotIndex", "Player slot must be 0 or 1.");
    if (laneLocalEnemyRuntimeId < 1 || laneLocalEnemyRuntimeId > MaxLaneLocalId)
        throw Platform::ArgumentOutOfRangeError("laneLocalEnemyRuntimeId",
                                                "Lane-local enemy runtime id must be from 1 to 2147483647.");
    const int64_t key = playerSlotIndex * SlotStride + laneLocalEnemyRuntimeId;
    // Slot 0 uses cells 0 to 127 and slot 1 cells 128 to 255. Ids 5 and 133 of slot 0 both land in
    // cell 5, since 133 % 128 is 5, so the full key must be compared before the text is used.
    EnemyNameCell& cell = LocalEnemyNames()[static_cast<size_t>(playerSlotIndex * 128 + laneLocalEnemyRuntimeId % 128)];
    if (cell.Key != key) {
        // The text is made before the key is set, so if making it throws, the cell still matches
        // its old key.
        cell.Text = std::to_string(key);
        cell.Key = key;
    }
    return cell.Text;
}

// Hashes the four values that identify an event. The sequence parameter takes a server tick when a
// tick is identified and an event sequence when a goal event is, so the event type goes into the
// hash to tell the two uses apart.
std::string PvpGoalEventAdapter::HashIdentity(const std::string& matchId, int64_t authorityEpoch, int64_t sequence,
                                              std::string_view eventTypeId) const {
    const CanonicalDocument document(
        std::string(IdentityPurpose), 1,
        Obj({Field("MatchId", Text(matchId)), Field("AuthorityEpoch", Number(authorityEpoch)),
             Field("Sequence", Number(sequence)), Field("EventTypeId", CanonicalValue::String(eventTypeId))}));
    return hasher->Hash(document);
}

// Lays out the envelope for writing. CanonicalBytes and CanonicalHash are left out because they
// are derived from this document.
CanonicalDocument PvpGoalEventAdapter::BuildEnvelopeDocument(const Records::PvpGoalEventEnvelope& envelope) {
    if (!envelope.EnemyReachedGoalPayload) throw Platform::InvalidOperationError("Goal payload is required.");
    const Records::PvpEnemyReachedGoalPayload& p = *envelope.EnemyReachedGoalPayload;
    CanonicalValuePtr payload =
        Obj({Field("EnemyRuntimeId", Text(p.EnemyRuntimeId)), Field("PathId", Text(p.PathId)),
             Field("PathVersion", Number(p.PathVersion)), Field("GoalGateId", Text(p.GoalGateId)),
             Field("PreviousProgressFixed", Number(p.PreviousProgressFixed)),
             Field("CurrentProgressFixed", Number(p.CurrentProgressFixed)),
             Field("CrossingXFixed", Number(p.CrossingXFixed)), Field("CrossingYFixed", Number(p.CrossingYFixed)),
             Field("CoreDamageFixed", Number(p.CoreDamageFixed))});
    // Both target ids are written as null whatever the envelope holds; Validate refuses an
    // envelope that has either one.
    CanonicalValuePtr root = Obj({Field("SchemaVersion", Number(envelope.SchemaVersion)),
                                  Field("EventId", Text(envelope.EventId)),
                                  Field("EventTypeId", Text(envelope.EventTypeId)),
                                  Field("PayloadTypeId", Text(envelope.PayloadTypeId)),
                                  Field("PayloadSchemaVersion", Number(envelope.PayloadSchemaVersion)),
                                  Field("MatchId", Text(envelope.MatchId)),
                                  Field("AuthorityEpoch", Number(envelope.AuthorityEpoch)),
                                  Field("ServerTick", Number(envelope.ServerTick)),
                                  Field("Sequence", Number(envelope.Sequence)),
                                  Field("CorrelationId", Text(envelope.CorrelationId)),
                                  Field("CausationId", Text(envelope.CausationId)),
                                  Field("OriginEventId", Text(envelope.OriginEventId)),
                                  Field("PlayerId", Text(envelope.PlayerId)),
                                  Field("SourceRuntimeId", Text(envelope.SourceRuntimeId)),
                                  Field("SourceDefinitionId", Text(envelope.SourceDefinitionId)),
                                  Field("TargetRuntimeId", CanonicalValue::Null()),
                                  Field("TargetDefinitionId", CanonicalValue::Null()),
                                  Field("SourceSlot", Number(envelope.SourceSlot)),
                                  Field("TargetSlot", Number(envelope.TargetSlot)),
                                  Field("Payload", Obj({Field("EnemyReachedGoalPayload", std::move(payload))}))});
    return CanonicalDocument(std::string(BattleEventPurpose), 1, std::move(root));
}

std::vector<uint8_t> PvpGoalEventAdapter::WriteEnvelope(const Records::PvpGoalEventEnvelope& envelope,
                                                        std::string& hash) const {
    std::vector<uint8_t> bytes = writer->Write(BuildEnvelopeDocument(envelope));
    // Hashes the bytes just written instead of writing the document again. Purpose and version
    // must be the ones BuildEnvelopeDocument gives the document.
    hash = hasher->HashCanonicalBytes(BattleEventPurpose, 1, bytes);
    return bytes;
}

// Refuses numbers out of range, then canonicalizes the ids before hashing, so two spellings with
// one canonical form lead to the same identities.
Records::PvpGoalEventEnvelope PvpGoalEventAdapter::Create(const PvpGoalEventRequest& request) {
    if (request.AuthorityEpoch < 1 || request.ServerTick < 0 || request.Sequence < 1)
        throw Platform::ArgumentOutOfRangeError("sequence", "Epoch, tick and sequence are invalid.");
    const std::string match = CanonicalizeId(request.MatchId, "matchId");
    const std::string player = CanonicalizeId(request.PlayerId, "playerId");
    const std::string enemy = CanonicalizeId(request.EnemyRuntimeId, "enemyRuntimeId");
    const std::string definition = CanonicalizeId(request.EnemyDefinitionId, "enemyDefinitionId");
    // The event is a crossing from below the goal to progress 10000, so 9999 is the last value
    // before it. An enemy already at 10000 can't cross again.
    if (request.PreviousProgressFixed < 0 || request.PreviousProgressFixed > 9999)
        throw Platform::ArgumentOutOfRangeError("previousProgressFixed", "Previous progress must be from 0 to 9999.");
    if (request.CoreDamageFixed != 1 && request.CoreDamageFixed != 30)
        throw Platform::ArgumentOutOfRangeError("coreDamageFixed", "Core damage must be 1 or 30.");
    // The tick identity is shared by the goals of one tick, while the event identity is set apart
    // by its sequence. Two goals at tick 40 with sequences 7 and 8 have the same CorrelationId but
    // different EventIds.
    const std::string tickIdentity =
        HashIdentity(match, request.AuthorityEpoch, request.ServerTick, SystemTickEventTypeId);
    const std::string eventIdentity = HashIdentity(match, request.AuthorityEpoch, request.Sequence, EventTypeId);

    Records::PvpEnemyReachedGoalPayload payload;
    payload.EnemyRuntimeId = enemy;
    payload.PathId = PathIdText();
    payload.PathVersion = PathVersion;
    payload.GoalGateId = std::string(GoalGateId);
    payload.PreviousProgressFixed = request.PreviousProgressFixed;
    payload.CurrentProgressFixed = 10000;
    payload.CrossingXFixed = request.CrossingXFixed;
    payload.CrossingYFixed = request.CrossingYFixed;
    payload.CoreDamageFixed = request.CoreDamageFixed;

    Records::PvpGoalEventEnvelope envelope;
    envelope.SchemaVersion = 1;
    envelope.EventId = eventIdentity;
    envelope.EventTypeId = std::string(EventTypeId);
    envelope.PayloadTypeId = std::string(PayloadTypeId);
    envelope.PayloadSchemaVersion = 1;
    envelope.MatchId = match;
    envelope.AuthorityEpoch = request.AuthorityEpoch;
    envelope.ServerTick = request.ServerTick;
    envelope.Sequence = request.Sequence;
    envelope.CorrelationId = tickIdentity;
    envelope.CausationId = tickIdentity;
    // A goal event is its own origin, while its cause is the tick.
    envelope.OriginEventId = eventIdentity;
    envelope.PlayerId = player;
    envelope.SourceRuntimeId = enemy;
    envelope.SourceDefinitionId = definition;
    envelope.SourceSlot = -1;
    envelope.TargetSlot = -1;
    envelope.EnemyReachedGoalPayload = std::move(payload);
    // Must come last, since the bytes cover the fields set above. Passing CanonicalHash of the
    // same envelope as output works because the document doesn't include it.
    envelope.CanonicalBytes = WriteEnvelope(envelope, envelope.CanonicalHash);
    return envelope;
}

// Accepts an envelope only if it has the shape Create gives it. The checks go from ids to
// metadata, payload, identities and bytes, and the first that fails throws.
void PvpGoalEventAdapter::Validate(const Records::PvpGoalEventEnvelope* envelope) {
    if (envelope == nullptr) throw Platform::ArgumentNullError("envelope");
    const Records::PvpGoalEventEnvelope& e = *envelope;
    ValidateCanonicalId(e.MatchId, "MatchId");
    ValidateCanonicalId(e.PlayerId, "PlayerId");
    ValidateCanonicalId(e.SourceRuntimeId, "SourceRuntimeId");
    ValidateCanonicalId(e.SourceDefinitionId, "SourceDefinitionId");
    // Also proves that the payload is present, which the dereference after it relies on.
    if (e.SchemaVersion != 1 || e.PayloadSchemaVersion != 1 || e.AuthorityEpoch < 1 || e.ServerTick < 0 ||
        e.Sequence < 1 || e.EventTypeId != EventTypeId || e.PayloadTypeId != PayloadTypeId || e.TargetRuntimeId ||
        e.TargetDefinitionId || e.SourceSlot != -1 || e.TargetSlot != -1 || !e.EnemyReachedGoalPayload)
        throw Platform::InvalidOperationError("Goal event envelope metadata mismatch.");
    const Records::PvpEnemyReachedGoalPayload& p = *e.EnemyReachedGoalPayload;
    if (p.EnemyRuntimeId != e.SourceRuntimeId || p.PathId != PathId || p.PathVersion != PathVersion ||
        p.GoalGateId != GoalGateId || p.CurrentProgressFixed != 10000 || p.PreviousProgressFixed < 0 ||
        p.PreviousProgressFixed > 9999 || (p.CoreDamageFixed != 1 && p.CoreDamageFixed != 30))
        throw Platform::InvalidOperationError("Goal event payload mismatch.");
    // Worked out from the envelope's own match, epoch, tick and sequence, so an id copied from
    // another tick or event doesn't match.
    const std::string tickIdentity = HashIdentity(e.MatchId, e.AuthorityEpoch, e.ServerTick, SystemTickEventTypeId);
    const std::string eventIdentity = HashIdentity(e.MatchId, e.AuthorityEpoch, e.Sequence, EventTypeId);
    if (e.CorrelationId != tickIdentity || e.CausationId != tickIdentity || e.EventId != eventIdentity ||
        e.OriginEventId != eventIdentity)
        throw Platform::InvalidOperationError("Goal event identity or tick causation mismatch.");
    std::string hash;
    // Comparing the whole encoding also covers fields without a rule of their own: if
    // CrossingXFixed changes after Create, the new bytes differ from the stored ones.
    const std::vector<uint8_t> bytes = WriteEnvelope(e, hash);
    if (e.CanonicalBytes != bytes || e.CanonicalHash != hash)
        throw Platform::InvalidOperationError("Goal event canonical bytes or hash mismatch.");
}

} // namespace Pelloran::Core::Match
