/*
 * Accepts or rejects a two-player versus match descriptor, a single lane or a whole snapshot by
 * throwing at the first broken rule. A frame check goes from the descriptor and map to the root
 * counters, boss draw, events, lanes and goal ledger, and ends with the form a capture would
 * write. The order matters, because later steps index and dereference what earlier ones proved,
 * such as two players in slots 0 and 1. Descriptor, frame and lane checks borrow a scratch object
 * through one atomic slot and hand it back on success and on failure, so concurrent calls work on
 * separate scratch.
 */
#include "core/match/pvp_match_snapshot_validator.h"

#include <algorithm>
#include <cmath>

#include "core/battle/pvp_boss_catalog.h"
#include "core/combat/combat_runtime.h"
#include "core/combat/duel_tactic_rules.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Match {

using Maps::BattleLaneInstance;
using Maps::BattleMapInstance;
using Platform::Text::IsNullOrWhiteSpace;

namespace {

// Being noreturn lets callers use a pointer or index right after the test that calls this, as
// FindLane does with its result.
[[noreturn]] void Fail(const std::string& message) { throw Platform::InvalidOperationError(message); }

constexpr std::string_view PathId = "path_pvp_dual_lane_01";
constexpr int32_t PathVersion = 2;
// Rounds are counted from 1, so round 1 covers 0 up to but not including 90 seconds and round 2
// starts at exactly 90.
constexpr float RoundSeconds = 90.0f;

// Remembers the last few ids found trimmed, so that checking the same descriptor again makes no copy.
bool IsTrimmed(const std::string& id, std::vector<std::string>& trimmed) {
    if (std::find(trimmed.begin(), trimmed.end(), id) != trimmed.end()) return true;
    // An id that fails is not remembered, so a hit in the list above always means the id passed.
    if (id != Platform::Text::Trim(id)) return false;
    if (trimmed.size() < 4) {
        trimmed.push_back(id);
    } else {
        // With four ids held, the oldest is rotated to the back and overwritten, which reuses its
        // string storage and keeps the newest last.
        std::rotate(trimmed.begin(), trimmed.begin() + 1, trimmed.end());
        trimmed.back().assign(id);
    }
    return true;
}

// Judges one player alone; CheckDescriptor compares the two for distinct ids and slots.
bool ValidPlayer(const Records::MatchPlayerDescriptor& player, std::vector<std::string>& trimmed) {
    return !IsNullOrWhiteSpace(player.PlayerId) && IsTrimmed(player.PlayerId, trimmed) &&
           (player.PlayerSlotIndex == 0 || player.PlayerSlotIndex == 1);
}

// The first descriptor player of that id, as a map built from the list would find it.
const Records::MatchPlayerDescriptor* PlayerById(const Records::BattleMatchDescriptor& d, const std::string& id) {
    for (const Records::MatchPlayerDescriptor& player : d.Players) {
        if (player.PlayerId == id) return &player;
    }
    return nullptr;
}

const Records::MatchPlayerDescriptor* PlayerBySlot(const Records::BattleMatchDescriptor& d, int32_t slot) {
    for (const Records::MatchPlayerDescriptor& player : d.Players) {
        if (player.PlayerSlotIndex == slot) return &player;
    }
    return nullptr;
}

bool IsDescriptorPlayer(const Records::BattleMatchDescriptor& d, const std::string& id) {
    return PlayerById(d, id) != nullptr;
}

// The match-scoped enemy ids of a frame, in a set a caller hands in or in the check's scratch.
class CallerEnemyIds final : public PvpMatchSnapshotValidator::EnemyIdClaims {
public:
    // Holds a reference, so the caller's set must outlive this object, and the claimed ids stay in
    // that set after the check.
    explicit CallerEnemyIds(std::unordered_set<std::string>& ids) : ids_(ids) {}
    bool Claim(const std::string& id) override { return ids_.insert(id).second; }

private:
    std::unordered_set<std::string>& ids_;
};

// Stores views instead of copies, so the string passed to Claim must live in the frame and not in
// a temporary. Views left in the table after a clear are not read again, because their marks no
// longer match.
class ScratchEnemyIds final : public PvpMatchSnapshotValidator::EnemyIdClaims {
public:
    explicit ScratchEnemyIds(PvpMatchSnapshotValidator::TextSet& ids) : ids_(ids) {}
    bool Claim(const std::string& id) override { return ids_.Insert(id); }

private:
    PvpMatchSnapshotValidator::TextSet& ids_;
};

const std::string& BossDrawnFor(int32_t seed, int32_t round) {
    return Battle::PvpBossCatalog::IdFor(Combat::CombatRuntime::BossIndexForRound(seed, round) + 1);
}

// Both ends count, which gives fifteen slots, 0 to 14.
bool InSlotRange(int32_t slot) { return slot >= 0 && slot <= 14; }

} // namespace

// EnemyIds is left out on purpose: enemy ids are unique across the match, so clearing them between
// lanes would let the second lane repeat an id of the first.
void PvpMatchSnapshotValidator::LaneChecks::ClearLane() {
    Roster.Clear();
    SeenUnits.Clear();
    Board.Clear();
    Timer.Clear();
    Shots.Clear();
    Resolved.Clear();
    Rounds.Clear();
}

// Clearing a set keeps its table, so a scratch that grew past these sizes is refused here rather
// than kept with its memory. The limits are inclusive: 512 shots pass and 513 do not. The enemy
// index and the trimmed ids survive a reset, which is what makes the next check cheaper.
bool PvpMatchSnapshotValidator::LaneChecks::Reset() {
    if (Roster.Size() > 64 || Shots.Size() > 512 || Resolved.Size() > 512 || EnemyIds.Size() > 1024) return false;
    ClearLane();
    EnemyIds.Clear();
    return true;
}

std::unique_ptr<PvpMatchSnapshotValidator::LaneChecks> PvpMatchSnapshotValidator::TakeChecks() {
    // The exchange empties the slot in one step, so just one thread can get the kept scratch; a
    // thread that finds null builds its own.
    std::unique_ptr<LaneChecks> checks(pendingChecks.exchange(nullptr));
    if (!checks) checks = std::make_unique<LaneChecks>();
    return checks;
}

void PvpMatchSnapshotValidator::GiveBack(std::unique_ptr<LaneChecks> checks) {
    // Returning here destroys the oversized scratch through the unique_ptr, and the next check
    // allocates a new one.
    if (!checks->Reset()) return;
    LaneChecks* expected = nullptr;
    // Stores the scratch only if the slot is still empty; otherwise the unique_ptr frees it. Once
    // the exchange succeeds another thread may already be using the object, so release() does no
    // more than drop this pointer.
    if (pendingChecks.compare_exchange_strong(expected, checks.get())) (void)checks.release();
}

// A null adapter is replaced by a new one, so the other methods use eventAdapter without testing
// it.
PvpMatchSnapshotValidator::PvpMatchSnapshotValidator(std::shared_ptr<PvpGoalEventAdapter> adapter)
    : eventAdapter(adapter ? std::move(adapter) : std::make_shared<PvpGoalEventAdapter>()) {}

// The slot holds a raw owning pointer, so it has to be deleted here; deleting null does nothing.
// No validation may still be running on this object.
PvpMatchSnapshotValidator::~PvpMatchSnapshotValidator() { delete pendingChecks.exchange(nullptr); }

// Walks every lane instead of stopping at the first match, so a second lane with the same slot is
// caught too. The reference points into the map and is valid only as long as the map's lanes are.
const BattleLaneInstance& PvpMatchSnapshotValidator::FindLane(const BattleMapInstance& map, int32_t playerSlotIndex) {
    const BattleLaneInstance* found = nullptr;
    for (const BattleLaneInstance& lane : map.Lanes()) {
        if (lane.PlayerSlotIndex() != playerSlotIndex) continue;
        if (found != nullptr) Fail("Duplicate canonical PvP map slot.");
        found = &lane;
    }
    if (found == nullptr) Fail("Missing canonical PvP map slot.");
    return *found;
}

void PvpMatchSnapshotValidator::ValidateDescriptor(const Records::BattleMatchDescriptor* descriptor,
                                                   const BattleMapInstance* map) {
    std::unique_ptr<LaneChecks> checks = TakeChecks();
    try {
        CheckDescriptor(descriptor, map, *checks);
    } catch (...) {
        // A failed check returns its scratch as well, since Reset clears what the partial run
        // left. The bare throw then passes on the original exception with its type.
        GiveBack(std::move(checks));
        throw;
    }
    GiveBack(std::move(checks));
}

void PvpMatchSnapshotValidator::CheckDescriptor(const Records::BattleMatchDescriptor* descriptor,
                                                const BattleMapInstance* map, LaneChecks& checks) {
    // Null arguments raise ArgumentNullError, which keeps a caller's mistake apart from a
    // descriptor that breaks a rule.
    if (descriptor == nullptr) throw Platform::ArgumentNullError("descriptor");
    if (map == nullptr) throw Platform::ArgumentNullError("map");
    const Records::BattleMatchDescriptor& d = *descriptor;
    if (IsNullOrWhiteSpace(d.MatchId) || d.ModeId != "pvp" || d.MapId != FormalMapId ||
        d.MapVersion != FormalMapVersion || d.PathId != PathId || d.PathVersion != PathVersion ||
        d.RulesetId != FormalRulesetId || d.RulesetVersion != FormalRulesetVersion)
        Fail("PvP descriptor identity/version pin mismatch.");
    std::string reason;
    if (!map->Definition()->ValidatePvpDualLaneV3(reason)) Fail("PvP canonical map validation failed: " + reason);
    // The descriptor has already been pinned to the constants, so matching the map against the
    // descriptor pins the map to them as well.
    if (map->MapId() != d.MapId || map->MapVersion() != d.MapVersion || map->PathId() != d.PathId ||
        map->PathVersion() != d.PathVersion)
        Fail("PvP map/path authority mismatch.");
    // The size test comes first because the rest of the condition indexes both players. Distinct
    // slots, each 0 or 1, mean that one player holds each slot.
    if (d.Players.size() != 2 || !ValidPlayer(d.Players[0], checks.TrimmedIds) ||
        !ValidPlayer(d.Players[1], checks.TrimmedIds) || d.Players[0].PlayerId == d.Players[1].PlayerId ||
        d.Players[0].PlayerSlotIndex == d.Players[1].PlayerSlotIndex)
        Fail("PvP descriptor requires two unique players in slots {0,1}.");
    // The canonical match id itself is not used; the first player's id overwrites the buffer in
    // the loop below.
    eventAdapter->CanonicalizeIdInto(d.MatchId, "MatchId", checks.CanonicalPlayerId);
    for (size_t i = 0; i < d.Players.size(); ++i) {
        eventAdapter->CanonicalizeIdInto(d.Players[i].PlayerId, "PlayerId", checks.CanonicalPlayerId);
        // Two ids can differ byte by byte and still be one after normalization, such as an
        // accented letter written as one code point or as a letter plus a combining accent. The
        // test on i is needed because PreviousPlayerId survives Reset and may hold an id from an
        // earlier check.
        if (i > 0 && checks.CanonicalPlayerId == checks.PreviousPlayerId)
            Fail("PvP player ids collide after Foundation NFC normalization.");
        // Swapping keeps this id for the next comparison and lets both strings reuse their
        // storage.
        checks.PreviousPlayerId.swap(checks.CanonicalPlayerId);
        // FindLane rejects a missing or doubled slot itself. The path test that follows is what
        // lets CheckFrame dereference the lane's path later.
        const BattleLaneInstance& lane = FindLane(*map, d.Players[i].PlayerSlotIndex);
        if (!lane.Path() || !lane.Path()->IsCanonicalPvpV2())
            Fail("PvP descriptor player slot has no canonical map lane.");
    }
}

// Rewrites the ids in place but does not validate the descriptor: two ids that become equal here
// are refused later by CheckDescriptor.
void PvpMatchSnapshotValidator::CanonicalizeDescriptorIdentitySources(Records::BattleMatchDescriptor* descriptor) {
    if (descriptor == nullptr) throw Platform::ArgumentNullError("descriptor");
    // Canonicalise everything first, so a refused id leaves the descriptor as it was.
    const std::string matchId = eventAdapter->CanonicalizeId(descriptor->MatchId, "MatchId");
    std::vector<std::string> playerIds;
    for (const Records::MatchPlayerDescriptor& player : descriptor->Players)
        playerIds.push_back(eventAdapter->CanonicalizeId(player.PlayerId, "PlayerId"));
    descriptor->MatchId = matchId;
    for (size_t i = 0; i < playerIds.size(); ++i) descriptor->Players[i].PlayerId = playerIds[i];
}

// The index holds raw pointers, so the definitions must outlive it. A null list and an empty list
// fail alike.
PvpEnemyIndex PvpMatchSnapshotValidator::BuildEnemyIndex(const PvpEnemyDefinitions* definitions) {
    if (definitions == nullptr || definitions->empty()) Fail("PvP authoritative enemy registry is empty.");
    PvpEnemyIndex index;
    for (const auto& definition : *definitions) {
        if (!definition) Fail("PvP authoritative enemy registry contains null.");
        const std::string id = eventAdapter->CanonicalizeId(definition->Id(), "Id");
        // Keys are canonical ids, so emplace fails both for the same id given twice and for two
        // spellings that normalize to one.
        if (!index.emplace(id, definition.get()).second)
            Fail("PvP authoritative enemy registry contains duplicate or NFC-colliding ids.");
    }
    return index;
}

void PvpMatchSnapshotValidator::ValidateEnemyIdentitySources(const PvpEnemyDefinitions* definitions) {
    (void)BuildEnemyIndex(definitions);
}

const PvpEnemyIndex& PvpMatchSnapshotValidator::EnemyIndexFor(const PvpEnemyDefinitions* definitions,
                                                              LaneChecks& checks) {
    // The canonical id is a function of the id alone, so the same definitions under the same ids
    // index the same way and pass the same checks.
    const auto same = [&] {
        if (!checks.EnemiesBuilt || definitions == nullptr || definitions->size() != checks.EnemySources.size())
            return false;
        for (size_t i = 0; i < definitions->size(); ++i) {
            const auto& definition = (*definitions)[i];
            // Stored pointers are compared by address and not dereferenced, so it does not matter
            // if an old definition is gone. The id is compared too, in case a different definition
            // now sits at the same address. A null entry matches no stored source, so it goes on
            // to BuildEnemyIndex and is rejected there.
            if (definition.get() != checks.EnemySources[i].first ||
                (definition && definition->Id() != checks.EnemySources[i].second))
                return false;
        }
        return true;
    };
    if (same()) return checks.Enemies;
    // Lowered before the rebuild and raised after the last step, so an exception in between cannot
    // leave a half-updated index that a later call would reuse.
    checks.EnemiesBuilt = false;
    checks.Enemies = BuildEnemyIndex(definitions);
    checks.EnemySources.clear();
    for (const auto& definition : *definitions) checks.EnemySources.emplace_back(definition.get(), definition->Id());
    checks.EnemiesBuilt = true;
    return checks.Enemies;
}

void PvpMatchSnapshotValidator::ValidateFrame(const Records::MatchSnapshot* snapshot, const BattleMapInstance* map,
                                              const PvpEnemyDefinitions* definitions) {
    // Both tests come before the scratch is taken; the map is tested later, in CheckDescriptor.
    if (snapshot == nullptr) throw Platform::ArgumentNullError("snapshot");
    if (!snapshot->Descriptor) throw Platform::ArgumentNullError("descriptor");
    std::unique_ptr<LaneChecks> checks = TakeChecks();
    try {
        CheckFrame(*snapshot, map, definitions, *checks);
    } catch (...) {
        GiveBack(std::move(checks));
        throw;
    }
    GiveBack(std::move(checks));
}

void PvpMatchSnapshotValidator::CheckFrame(const Records::MatchSnapshot& s, const BattleMapInstance* map,
                                           const PvpEnemyDefinitions* definitions, LaneChecks& checks) {
    const Records::BattleMatchDescriptor& d = *s.Descriptor;
    // Runs first because the code below indexes Players[0] and Players[1] and dereferences the map
    // without further tests.
    CheckDescriptor(&d, map, checks);
    static const PvpEnemyIndex none;
    // A null registry is accepted and gives an empty index, which the ledger check further down
    // allows only for an empty ledger. A registry that is present but empty fails in
    // BuildEnemyIndex.
    const PvpEnemyIndex& enemies = definitions != nullptr ? EnemyIndexFor(definitions, checks) : none;

    if (s.Mode != Records::MatchMode::Versus || s.ServerTick < 0 || s.AuthorityEpoch < 1 || !s.GoalTransitions ||
        s.GoalTransitions->AuthorityEpoch != s.AuthorityEpoch ||
        s.GoalTransitions->LastCommittedSequence != s.LastCommittedSequence ||
        s.GoalTransitions->EventCursor != s.EventCursor)
        Fail("PvP snapshot root state or epoch/cursor pin mismatch.");
    const Records::PvpGoalTransitionSnapshot& transitions = *s.GoalTransitions;
    // The ledger walk below reads entries, payloads and outbox positions without null tests of its
    // own, so the structure check has to come before it.
    PvpGoalTransitionState::ValidateStructure(&transitions);

    if (s.Lanes.size() != 2 || IsNullOrWhiteSpace(s.Lanes[0].PlayerId) || IsNullOrWhiteSpace(s.Lanes[1].PlayerId) ||
        s.Lanes[0].PlayerId == s.Lanes[1].PlayerId)
        Fail("PvP snapshot requires exactly two unique lanes.");

    // The list is either absent or complete: two entries with different ids, each belonging to a
    // descriptor player. A sequence of 0 is accepted.
    if (!s.PlayerCommandSequences.empty()) {
        const auto valid = [&](const Records::PlayerCommandSequenceSnapshot& c) {
            return c.LastAcceptedSequence >= 0 &&
                   (c.PlayerId == d.Players[0].PlayerId || c.PlayerId == d.Players[1].PlayerId);
        };
        if (s.PlayerCommandSequences.size() != 2 || !valid(s.PlayerCommandSequences[0]) ||
            !valid(s.PlayerCommandSequences[1]) ||
            s.PlayerCommandSequences[0].PlayerId == s.PlayerCommandSequences[1].PlayerId)
            Fail("PvP player command sequence high-watermarks are invalid.");
    }

    // One non-empty id is enough to turn the check on, so a snapshot that names just one of the
    // two bosses is compared on both.
    const bool bossDraw = !s.RoundBossId.empty() || !s.NextRoundBossId.empty();
    if (bossDraw) {
        if (!std::isfinite(s.ElapsedSeconds) || s.ElapsedSeconds < 0.0f)
            Fail("PvP boss draw does not match the match seed and clock.");
        // At 200 seconds two rounds are complete, so RoundIndex must be 3 and the two ids must be
        // the draws for rounds 3 and 4.
        const double completed = std::floor(static_cast<double>(s.ElapsedSeconds) / RoundSeconds);
        // The limit is tested before the cast, so the conversion to int32_t and both additions of
        // 1 stay in range.
        if (completed >= static_cast<double>(Platform::Numbers::Int32Max - 2) ||
            s.RoundIndex != static_cast<int32_t>(completed) + 1 ||
            s.RoundBossId != BossDrawnFor(d.Seed, s.RoundIndex) ||
            s.NextRoundBossId != BossDrawnFor(d.Seed, s.RoundIndex + 1))
            Fail("PvP boss draw does not match the match seed and clock.");
    }

    if (s.HunterEffectSequenceCounter < 0) Fail("Hunter effect sequence is invalid.");
    // Starting at 0 makes 1 the lowest sequence accepted. Values must rise strictly in list order
    // but may skip: 3 then 5 passes, 5 then 5 fails.
    int64_t lastSequence = 0;
    for (const Records::MatchEvent& e : s.RecentEvents) {
        // An impact names the struck player as both PlayerId and TargetPlayerId. It does not
        // continue the loop, so the test at the end still requires its effect sequence to be 0.
        if (e.EventId == "hunter-x.dark-blade.impact") {
            if (e.Tick < 0 || e.Tick > s.ServerTick || e.Value != 1 || !InSlotRange(e.TargetSlot) ||
                e.TargetRuntimeId < 1 || e.TargetPlayerId.empty() || e.TargetPlayerId != e.PlayerId ||
                !IsDescriptorPlayer(d, e.TargetPlayerId))
                Fail("Dark blade impact target is invalid.");
        } else if (e.EventId == "hunter-x.active" || e.EventId == "hunter-x.dark-blade") {
            // Both events need a source unit and an opposing target player; only the dark blade
            // must also name a target slot and runtime id.
            const bool blade = e.EventId == "hunter-x.dark-blade";
            if (e.HunterEffectSequence <= lastSequence || e.HunterEffectSequence > s.HunterEffectSequenceCounter ||
                e.Tick < 0 || e.Tick > s.ServerTick || e.Value != 1 || !IsDescriptorPlayer(d, e.PlayerId) ||
                !InSlotRange(e.SourceSlot) || e.SourceRuntimeId < 1 || IsNullOrWhiteSpace(e.TargetPlayerId) ||
                !IsDescriptorPlayer(d, e.TargetPlayerId) || e.TargetPlayerId == e.PlayerId ||
                (blade && (!InSlotRange(e.TargetSlot) || e.TargetRuntimeId < 1)))
                Fail("Hunter visual event is invalid.");
            lastSequence = e.HunterEffectSequence;
            // Skips the zero test below, which covers every event that carries no sequence of its
            // own.
            continue;
        }
        if (e.HunterEffectSequence != 0) Fail("Unexpected hunter effect sequence.");
    }

    // Created once outside the loop, so an enemy id used in one lane is refused in the other.
    ScratchEnemyIds allEnemyIds(checks.EnemyIds);
    for (const Records::LaneSnapshot& lane : s.Lanes) {
        const Records::MatchPlayerDescriptor* player = PlayerById(d, lane.PlayerId);
        if (player == nullptr) Fail("PvP lane player is absent from descriptor.");
        // The match clock must be finite and non-negative before it is compared. The comparison is
        // approximate, so a tiny float difference between the two clocks does not reject the
        // frame.
        if (!std::isfinite(s.ElapsedSeconds) || s.ElapsedSeconds < 0.0f ||
            !Platform::Numbers::Approximately(s.ElapsedSeconds, lane.CombatElapsedSeconds))
            Fail("PvP combat elapsed time is not pinned to match time.");
        const BattleLaneInstance& mapLane = FindLane(*map, player->PlayerSlotIndex);
        Combat::DuelTacticRules::Validate(lane, d.DuelTactics && !s.OverclockSelectionPending &&
                                                    s.Phase != Records::MatchPhase::Countdown);
        // Must precede each lane, or units, shots and boss rounds of the first lane would count as
        // duplicates in the second.
        checks.ClearLane();
        CheckLane(lane, *player, *mapLane.Path(), transitions, allEnemyIds, enemies, checks);
        if (bossDraw) {
            if (lane.Wave != s.RoundIndex) Fail("PvP lane wave does not match the boss draw.");
            const float castOffset = d.BossRework ? 5.0f : 3.0f;
            for (const Records::EnemySnapshot& enemy : lane.EnemyStates) {
                // Exactly 0 marks an enemy with no pending cast.
                if (enemy.BossCastAtSeconds == 0.0f) continue;
                // Works back from the cast time to the round it belongs to. With BossRework the
                // offset is 5, so a cast at 185 gives (185 - 5) / 90 = 2, the boss of round 2.
                const float roundFloat = (enemy.BossCastAtSeconds - castOffset) / RoundSeconds;
                const double rounded = Platform::Numbers::RoundHalfToEven(static_cast<double>(roundFloat));
                // The round must be earlier than the current one, because its cast falls just
                // after it ends: round 2 casts at 185, inside round 3. In round 1 no pending cast
                // can pass. The upper bound also keeps the cast to int32_t in range.
                if (!std::isfinite(rounded) || rounded < 1.0 || rounded >= static_cast<double>(s.RoundIndex))
                    Fail("PvP pending boss cast does not match its round.");
                const auto round = static_cast<int32_t>(rounded);
                // Rounding only finds the nearest candidate round; the time must then equal the
                // recomputed value exactly, so 186 rounds to 2 but fails against 185. The Insert
                // allows one pending cast per round in a lane.
                if (!checks.Rounds.Insert(round) ||
                    enemy.BossCastAtSeconds != castOffset + RoundSeconds * static_cast<float>(round) ||
                    enemy.EnemyId != BossDrawnFor(d.Seed, round))
                    Fail("PvP pending boss cast does not match its round.");
            }
        }
        // Suppression on one lane has to come from the other, so this lane's own activation does
        // not count.
        if (lane.AttackSuppressionRemaining > 0.0f) {
            bool opposingHunter = false;
            for (const Records::LaneSnapshot& other : s.Lanes) {
                if (other.PlayerId != lane.PlayerId && other.HunterActiveUsed) opposingHunter = true;
            }
            if (!opposingHunter) Fail("Attack suppression has no opposing hunter activation.");
        }
    }

    if (!transitions.GoalTransitionLedger.empty() && enemies.empty())
        Fail("PvP goal restore requires the authoritative enemy registry.");
    // Starts below 0 so that a first entry at tick 0 passes.
    int64_t lastTick = -1;
    for (const auto& entryAt : transitions.GoalTransitionLedger) {
        const Records::PvpGoalLedgerEntry& entry = *entryAt;
        const Records::MatchPlayerDescriptor* player = PlayerBySlot(d, entry.PlayerSlotIndex);
        if (player == nullptr || !entry.Envelope || entry.Envelope->MatchId != d.MatchId ||
            entry.Envelope->PlayerId != player->PlayerId)
            Fail("PvP goal ledger descriptor identity mismatch.");
        const Records::PvpGoalEventEnvelope& envelope = *entry.Envelope;
        eventAdapter->Validate(&envelope);
        // Committed sequences count from 1 and the outbox from 0, so sequence 1 reads element 0.
        // An index past the end makes at() throw instead of reading out of bounds.
        const auto& outboxed = transitions.CanonicalGoalOutbox.at(static_cast<size_t>(entry.CommittedSequence - 1));
        eventAdapter->Validate(outboxed ? &*outboxed : nullptr);
        const Records::PvpEnemyReachedGoalPayload& payload = *envelope.EnemyReachedGoalPayload;
        const BattleLaneInstance& mapLane = FindLane(*map, entry.PlayerSlotIndex);
        // The expected crossing height depends on the lane's orientation: 8800 for Top, 1200
        // otherwise.
        const int64_t expectedY = mapLane.Orientation() == Maps::LaneOrientation::Top ? 8800 : 1200;
        // The index is keyed by canonical ids, so an envelope that spells the id in another form
        // is not found and fails below.
        const auto definition = enemies.find(envelope.SourceDefinitionId);
        // Ticks may repeat but not go back, and none may lie after the snapshot. An entry may come
        // from an earlier epoch, but not from a later one. The missing-definition test stands
        // before the damage test, which dereferences the iterator.
        if (entry.ServerTick < lastTick || entry.ServerTick > s.ServerTick || envelope.ServerTick != entry.ServerTick ||
            envelope.AuthorityEpoch > s.AuthorityEpoch || payload.CrossingXFixed != 9400 ||
            payload.CrossingYFixed != expectedY || definition == enemies.end() ||
            !damagePolicy.IsValidForDefinition(definition->second, payload.CoreDamageFixed))
            Fail("PvP goal ledger semantic geometry/tick/damage mismatch.");
        lastTick = entry.ServerTick;
    }
    ValidateCapturedForm(s);
}

// Last, once the frame is known to be sound: what a capture of the restored match would write
// differently. A frame the game would not write back as itself is not taken.
void PvpMatchSnapshotValidator::ValidateCapturedForm(const Records::MatchSnapshot& s) {
    // A versus match keeps no team: a capture writes these as they start.
    if (s.SharedBursts != 0 || s.SharedBreaks != 0 || s.JointLinks != 0 || s.WeeklyBossKills != 0 ||
        s.VoyageSector != 0 || s.InVoyage || s.CoopResonance != 0)
        Fail("PvP snapshot carries co-op state.");
    // A generator given 0 starts from its fallback instead.
    if (s.RandomState == 0) Fail("PvP snapshot random state is zero.");
    // The round clock is read off the match clock, as the capture reads it.
    if (s.RoundIndex != static_cast<int32_t>(std::floor(s.ElapsedSeconds / RoundSeconds)) + 1 ||
        s.RoundSecondsRemaining != RoundSeconds - std::fmod(s.ElapsedSeconds, RoundSeconds))
        Fail("PvP round clock does not match the match clock.");
    // Lanes come in slot order, each lane's board by slot and the watermarks, when sent, lane by lane.
    for (size_t i = 0; i < s.Lanes.size(); ++i) {
        // Lane 0 must belong to the player in slot 0 and lane 1 to the player in slot 1, whatever
        // order the descriptor lists them in.
        const auto player =
            std::find_if(s.Descriptor->Players.begin(), s.Descriptor->Players.end(),
                         [&](const Records::MatchPlayerDescriptor& p) { return p.PlayerId == s.Lanes[i].PlayerId; });
        if (player == s.Descriptor->Players.end() || player->PlayerSlotIndex != static_cast<int32_t>(i))
            Fail("PvP lanes are not in slot order.");
        // Indexing by lane relies on CheckFrame having shown that a non-empty list holds two
        // entries, as many as there are lanes.
        if (!s.PlayerCommandSequences.empty() && s.PlayerCommandSequences[i].PlayerId != s.Lanes[i].PlayerId)
            Fail("PvP player command sequence high-watermarks are not in lane order.");
        const auto& board = s.Lanes[i].Board;
        for (size_t k = 1; k < board.size(); ++k) {
            // Using >= refuses two units in one slot as well as a wrong order. Empty and
            // single-unit boards skip the loop.
            if (board[k - 1].Slot >= board[k].Slot) Fail("PvP lane board is not in slot order.");
        }
    }
    for (const Records::LaneSnapshot& lane : s.Lanes) {
        // A finished match finishes every lane; before that only a lane that has lost is finished.
        if (s.Phase == Records::MatchPhase::Finished ? !lane.Finished : lane.Finished && lane.Lives > 0)
            Fail("PvP lane finished state does not match the match phase.");
        if (lane.Enemies != static_cast<int64_t>(lane.EnemyStates.size()))
            Fail("PvP lane enemy count does not match its enemy list.");
        if (lane.Charge != 0 || lane.Contributed != 0 || lane.Relays != 0 || lane.ControlHits != 0 ||
            lane.Rescues != 0 || lane.Interrupts != 0 || lane.AssistedDamage != 0 || lane.ReliefActive)
            Fail("PvP lane carries co-op state.");
        // As with the match's own random state, a zero seed would be replaced, and the lane would
        // not be captured as it was given.
        if (lane.BattleRandomState == 0 || lane.CombatRandomState == 0) Fail("PvP lane random state is zero.");
    }
}

// Checks one lane outside a frame. Pass the same allEnemyIds for both lanes of a match so that an
// id shared between them is caught. Ids claimed before a failure remain in the set, so use a fresh
// one for a new attempt.
void PvpMatchSnapshotValidator::ValidateLane(const Records::LaneSnapshot& lane,
                                             const Records::MatchPlayerDescriptor& player,
                                             const Maps::BattlePathEvaluator& path,
                                             const Records::PvpGoalTransitionSnapshot& transitions,
                                             std::unordered_set<std::string>& allEnemyIds,
                                             const PvpEnemyIndex& enemies) {
    std::unique_ptr<LaneChecks> checks = TakeChecks();
    CallerEnemyIds claims(allEnemyIds);
    try {
        CheckLane(lane, player, path, transitions, claims, enemies, *checks);
    } catch (...) {
        GiveBack(std::move(checks));
        throw;
    }
    GiveBack(std::move(checks));
}

} // namespace Pelloran::Core::Match
