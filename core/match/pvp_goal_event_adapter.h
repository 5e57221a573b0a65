#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/contracts/canonical_contract_registry.h"
#include "core/contracts/canonical_hasher.h"
#include "core/contracts/canonical_utf8_writer.h"
#include "core/contracts/canonical_value.h"
#include "core/records/pvp_goal_records.h"

namespace Pelloran::Core::Match {

// What one goal event is built from: the match and its clock, the lane's player and the enemy that
// crossed the goal, where it crossed and the damage it froze.
struct PvpGoalEventRequest {
    std::string MatchId{};
    int64_t AuthorityEpoch = 0;
    int64_t ServerTick = 0;
    int64_t Sequence = 0;
    std::string PlayerId{};
    std::string EnemyRuntimeId{};
    std::string EnemyDefinitionId{};
    int64_t PreviousProgressFixed = 0;
    int64_t CrossingXFixed = 0;
    int64_t CrossingYFixed = 0;
    int64_t CoreDamageFixed = 0;
};

// Turns a goal crossing into its canonical battle event, checks one that comes back, and canonicalises
// the identifiers of the PvP layer. One adapter may be shared between threads.
class PvpGoalEventAdapter {
public:
    static constexpr std::string_view EventTypeId = "enemy.reached_goal";
    static constexpr std::string_view PayloadTypeId = "enemy_reached_goal_payload";
    static constexpr std::string_view SystemTickEventTypeId = "system.tick";
    static constexpr size_t MaxKnownIds = 128;
    static constexpr std::string_view PathId = "path_pvp_dual_lane_01";
    static constexpr int64_t PathVersion = 2;
    static constexpr std::string_view GoalGateId = "goal_right";

    PvpGoalEventAdapter();

    // The NFC form of an identifier the canonical writer accepts. Throws ArgumentError
    // "Canonical id is required." naming `name` for a blank one, and CanonicalContractException for
    // one the identity schema refuses.
    std::string CanonicalizeId(const std::string& value, const std::string& name);
    // The same canonical id, assigned over `target` so that a caller's text keeps its storage.
    void CanonicalizeIdInto(const std::string& value, const std::string& name, std::string& target);
    void ValidateCanonicalId(const std::string& value, const std::string& name);

    // The match-wide id of a lane's enemy: slot * 2^32 + the lane-local id, in decimal.
    static std::string ComposeEnemyRuntimeId(int32_t playerSlotIndex, int64_t laneLocalEnemyRuntimeId);

    std::string HashIdentity(const std::string& matchId, int64_t authorityEpoch, int64_t sequence,
                             std::string_view eventTypeId) const;

    // Checks the epoch, tick and sequence, then each id (ArgumentError naming it in camel case), then the
    // previous progress (0..9999) and the core damage (1 or 30).
    Records::PvpGoalEventEnvelope Create(const PvpGoalEventRequest& request);

    // Throws InvalidOperationError "Goal payload is required." without a payload.
    static Contracts::CanonicalDocument BuildEnvelopeDocument(const Records::PvpGoalEventEnvelope& envelope);

    void Validate(const Records::PvpGoalEventEnvelope* envelope);

    static Contracts::CanonicalValuePtr Text(const std::string& value);
    static Contracts::CanonicalValuePtr Number(int64_t value);
    static Contracts::CanonicalFieldValue Field(std::string name, Contracts::CanonicalValuePtr value);
    static Contracts::CanonicalValuePtr Obj(std::vector<Contracts::CanonicalFieldValue> fields);
    static void RequireId(const std::string& value, const std::string& name);

    // How many identifiers the cache holds now.
    size_t KnownIdCount() const;

private:
    std::vector<uint8_t> WriteEnvelope(const Records::PvpGoalEventEnvelope& envelope, std::string& hash) const;

    Contracts::CanonicalContractRegistryPtr registry;
    std::shared_ptr<const Contracts::CanonicalUtf8Writer> writer;
    std::shared_ptr<const Contracts::CanonicalHasher> hasher;
    mutable std::mutex knownIdsLock;
    std::unordered_map<std::string, std::string> knownIds;
};

} // namespace Pelloran::Core::Match
