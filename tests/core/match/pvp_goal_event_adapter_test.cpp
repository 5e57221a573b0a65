/*
 * Checks how a goal crossing becomes a canonical event envelope, and the damage figure it carries.
 * Requests enter through Create, which checks numbers, canonicalises ids, derives hashed
 * identities and serialises the bytes; Validate takes an envelope back and holds it against the
 * same rules. Match-wide enemy ids come from a static composer that joins a player slot with a
 * lane-local id. The id cache belongs to the adapter object, so tests that use it build their own.
 * Errors are compared by type, exact text or parameter name, which makes these part of the
 * contract.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/combat/pvp_goal_damage_policy.h"
#include "core/contracts/canonical_contract_exception.h"
#include "core/match/pvp_goal_event_adapter.h"
#include "platform/base/errors.h"
#include "tests/core/combat/combat_test_support.h"

namespace Pelloran::Core::Match {
namespace {

using Battle::EnemyKind;

// Runs the call and expects an Error or a type derived from it; a different exception passes
// through and fails the calling test. An empty message or param skips that comparison.
template <class Error>
void ExpectError(const std::function<void()>& run, const std::string& message, const std::string& param = {}) {
    try {
        run();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const Error& e) {
        if (!message.empty()) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        if constexpr (std::is_base_of_v<Platform::ArgumentError, Error>) {
            if (!param.empty()) {
                EXPECT_EQ(e.ParamName(), param);
            }
        }
    }
}

// One valid boss crossing that tests vary by tick and sequence. Its enemy id is slot 1 with lane
// id 7: 1 * 4294967296 + 7 = 4294967303. The golden bytes further down are built from these
// literals and defaults, so changing one breaks that test.
Records::PvpGoalEventEnvelope Sample(PvpGoalEventAdapter& adapter, int64_t tick = 120, int64_t sequence = 1) {
    return adapter.Create({.MatchId = "match-1",
                           .AuthorityEpoch = 1,
                           .ServerTick = tick,
                           .Sequence = sequence,
                           .PlayerId = "player-a",
                           .EnemyRuntimeId = "4294967303",
                           .EnemyDefinitionId = "titan",
                           .PreviousProgressFixed = 9990,
                           .CrossingXFixed = 9400,
                           .CrossingYFixed = 8800,
                           .CoreDamageFixed = 30});
}

// SplitElite costs 1 life just like Normal. Validation compares with the figure for the given
// kind, so 1 is refused for a boss although a walker gets exactly that. A null definition yields
// false there but raises an error in FreezeForSpawn.
TEST(PvpGoalDamagePolicy, FreezesThirtyForABossAndOneOtherwise) {
    const Combat::PvpGoalDamagePolicy policy;
    const auto boss = Combat::CombatTest::Enemy("titan", EnemyKind::Boss);
    const auto normal = Combat::CombatTest::Enemy("walker", EnemyKind::Normal);
    const auto elite = Combat::CombatTest::Enemy("split", EnemyKind::SplitElite);
    EXPECT_EQ(policy.FreezeForSpawn(boss.get()), 30);
    EXPECT_EQ(policy.FreezeForSpawn(normal.get()), 1);
    EXPECT_EQ(policy.FreezeForSpawn(elite.get()), 1);
    EXPECT_TRUE(policy.IsValidForDefinition(boss.get(), 30));
    EXPECT_FALSE(policy.IsValidForDefinition(boss.get(), 1));
    EXPECT_FALSE(policy.IsValidForDefinition(nullptr, 1));
    ExpectError<Platform::ArgumentNullError>([&] { policy.FreezeForSpawn(nullptr); }, "", "definition");
    EXPECT_EQ(Combat::PvpGoalDamagePolicy::VersusStartingLives, 40);
    EXPECT_EQ(Combat::PvpGoalDamagePolicy::CoopStartingLives, 80);
}

// The id is slot * 2^32 + lane id, written in decimal. The largest case is 4294967296 + 2147483647
// = 6442450943; as lane ids stay below 2^31, the ids of slot 0 and slot 1 cannot overlap.
TEST(PvpGoalEventAdapter, ComposesMatchWideEnemyIds) {
    EXPECT_EQ(PvpGoalEventAdapter::ComposeEnemyRuntimeId(0, 7), "7");
    EXPECT_EQ(PvpGoalEventAdapter::ComposeEnemyRuntimeId(1, 7), "4294967303");
    EXPECT_EQ(PvpGoalEventAdapter::ComposeEnemyRuntimeId(1, 2147483647), "6442450943");
    // Lane ids 1 and 129 share a cell; alternating still gives each its own text.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(PvpGoalEventAdapter::ComposeEnemyRuntimeId(0, 1), "1");
        EXPECT_EQ(PvpGoalEventAdapter::ComposeEnemyRuntimeId(0, 129), "129");
    }
    // Lane ids run from 1 to 2147483647, so the probes are zero, a negative and the first value
    // past the top. They are 64-bit because 2147483648 does not fit a signed 32-bit integer.
    for (int64_t lane : {int64_t{0}, int64_t{-1}, int64_t{2147483648}}) {
        ExpectError<Platform::ArgumentOutOfRangeError>([&] { PvpGoalEventAdapter::ComposeEnemyRuntimeId(0, lane); }, "",
                                                       "laneLocalEnemyRuntimeId");
    }
    for (int32_t slot : {-1, 2}) {
        ExpectError<Platform::ArgumentOutOfRangeError>([&] { PvpGoalEventAdapter::ComposeEnemyRuntimeId(slot, 1); }, "",
                                                       "playerSlotIndex");
    }
}

TEST(PvpGoalEventAdapter, EnemyIdsStayRightWhileManyThreadsShareTheCells) {
    // Every thread walks ids that collide in the same cells; a shared unlocked cell would tear.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&wrong, t] {
            for (int round = 0; round < 2000; ++round) {
                // Thread t goes round four lane ids 128 apart, so t = 0 uses 1, 129, 257 and 385
                // while the slot flips each round. Its round 1 asks for slot 1, lane 129 and
                // expects 4294967296 + 129 = 4294967425.
                const int64_t lane = 1 + (round % 4) * 128 + t;
                const int32_t slot = round % 2;
                const std::string expected = std::to_string(slot * 4294967296LL + lane);
                if (PvpGoalEventAdapter::ComposeEnemyRuntimeId(slot, lane) != expected) ++wrong;
            }
        });
    }
    // Joining comes before the read so that the count is final; destroying a std::thread that is
    // still joinable would end the process.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST(PvpGoalEventAdapter, CanonicalisesIdentifiersThroughItsCache) {
    PvpGoalEventAdapter adapter;
    // The letter and its accent arrive as two code points and leave as one, U+00E9, encoded as C3
    // A9. Without this, two spellings of one id would hash to different events.
    const std::string decomposed = "e\xCC\x81quipe"; // e + combining acute
    EXPECT_EQ(adapter.CanonicalizeId(decomposed, "matchId"), "\xC3\xA9quipe");
    EXPECT_EQ(adapter.KnownIdCount(), 1u);
    EXPECT_EQ(adapter.CanonicalizeId(decomposed, "matchId"), "\xC3\xA9quipe");
    EXPECT_EQ(adapter.KnownIdCount(), 1u);
    for (int i = 1; i < 128; ++i) adapter.CanonicalizeId("id-" + std::to_string(i), "x");
    EXPECT_EQ(adapter.KnownIdCount(), 128u);
    // The cache holds 128 ids: the first one and 127 from the loop. A further id does not push out
    // a single entry; the full cache is dropped and restarts with this one, hence a count of 1.
    adapter.CanonicalizeId("one-more", "x");
    EXPECT_EQ(adapter.KnownIdCount(), 1u);
    // The identity schema refuses what is too long to cache; nothing is cached for it.
    EXPECT_THROW(adapter.CanonicalizeId(std::string(257, 'a'), "x"), Contracts::CanonicalContractException);
    EXPECT_EQ(adapter.KnownIdCount(), 1u);
}

TEST(PvpGoalEventAdapter, RefusesBlankAndIllFormedIdentifiers) {
    PvpGoalEventAdapter adapter;
    // Empty text, spaces, and tab with newline all count as blank. The second argument is the name
    // reported in the error, which lets one method serve different fields.
    for (const std::string blank : {"", "   ", "\t\n"}) {
        ExpectError<Platform::ArgumentError>([&] { adapter.CanonicalizeId(blank, "playerId"); },
                                             "Canonical id is required.", "playerId");
    }
    EXPECT_EQ(adapter.KnownIdCount(), 0u);
    // The byte 0xFF cannot occur in UTF-8, so this id is refused with the contract layer's own
    // exception type. The count stays 0, because a failed id leaves no entry.
    EXPECT_THROW(adapter.CanonicalizeId("bad\xFF", "playerId"), Contracts::CanonicalContractException);
    EXPECT_EQ(adapter.KnownIdCount(), 0u);
}

TEST(PvpGoalEventAdapter, CreateChecksItsArgumentsInOrder) {
    PvpGoalEventAdapter adapter;
    const PvpGoalEventRequest valid{.MatchId = "m",
                                    .AuthorityEpoch = 1,
                                    .Sequence = 1,
                                    .PlayerId = "p",
                                    .EnemyRuntimeId = "1",
                                    .EnemyDefinitionId = "d",
                                    .CoreDamageFixed = 1};
    using Request = PvpGoalEventRequest;
    struct Case {
        const char* name;
        std::function<void(Request&)> change;
        const char* param;
    };
    // The first row also clears the ids, and the error still names sequence: the numeric check
    // comes before the id checks. The other rows break one field each. Progress 10000 is the goal
    // itself, so a previous value must lie in 0 to 9999.
    const std::vector<Case> cases = {
        {"sequence 0 before any id", [](Request& r) { r = {.AuthorityEpoch = 1, .CoreDamageFixed = 1}; }, "sequence"},
        {"epoch 0", [](Request& r) { r.AuthorityEpoch = 0; }, "sequence"},
        {"tick -1", [](Request& r) { r.ServerTick = -1; }, "sequence"},
        {"blank match", [](Request& r) { r.MatchId = " "; }, "matchId"},
        {"blank player", [](Request& r) { r.PlayerId = ""; }, "playerId"},
        {"blank enemy", [](Request& r) { r.EnemyRuntimeId = ""; }, "enemyRuntimeId"},
        {"blank definition", [](Request& r) { r.EnemyDefinitionId = ""; }, "enemyDefinitionId"},
        {"previous 10000", [](Request& r) { r.PreviousProgressFixed = 10000; }, "previousProgressFixed"},
        {"previous -1", [](Request& r) { r.PreviousProgressFixed = -1; }, "previousProgressFixed"},
        {"damage 2", [](Request& r) { r.CoreDamageFixed = 2; }, "coreDamageFixed"},
    };
    // The unchanged request has to pass, or a row could fail for a reason other than its own edit.
    EXPECT_NO_THROW(adapter.Create(valid));
    for (const Case& c : cases) {
        Request request = valid;
        c.change(request);
        try {
            adapter.Create(request);
            ADD_FAILURE() << c.name;
        } catch (const Platform::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), c.param) << c.name;
            // Epoch, tick and sequence share one message and one parameter name, so a bad epoch is
            // reported as sequence too.
            if (std::string(c.param) == "sequence") {
                EXPECT_EQ(std::string(e.what()), "Epoch, tick and sequence are invalid.") << c.name;
            }
        }
    }
}

TEST(PvpGoalEventAdapter, EnvelopeBytesAndHashesAreTheServersGoldenValues) {
    PvpGoalEventAdapter adapter;
    // The literals in Sample reach the bytes beside values that Create adds: schema versions, type
    // ids, path and gate, a current progress of 10000, null targets and slots of -1. Field order
    // and spacing matter as well, since the comparison is byte for byte.
    const Records::PvpGoalEventEnvelope e = Sample(adapter);
    const std::string bytes(e.CanonicalBytes.begin(), e.CanonicalBytes.end());
    // Checked by hand: the hash is SHA-256 of "ORLUNE|battle_event|1|" and these bytes.
    EXPECT_EQ(
        bytes,
        R"json({"SchemaVersion":1,"EventId":"27d666b2be2b4920b687d32c84020bc47183aed1ccf7ab9c7149f261087e0358","EventTypeId":"enemy.reached_goal","PayloadTypeId":"enemy_reached_goal_payload","PayloadSchemaVersion":1,"MatchId":"match-1","AuthorityEpoch":1,"ServerTick":120,"Sequence":1,"CorrelationId":"4a3536f698160af9b7646d9a440f36298913b0901fcf90f1fc27803f84ccc228","CausationId":"4a3536f698160af9b7646d9a440f36298913b0901fcf90f1fc27803f84ccc228","OriginEventId":"27d666b2be2b4920b687d32c84020bc47183aed1ccf7ab9c7149f261087e0358","PlayerId":"player-a","SourceRuntimeId":"4294967303","SourceDefinitionId":"titan","TargetRuntimeId":null,"TargetDefinitionId":null,"SourceSlot":-1,"TargetSlot":-1,"Payload":{"EnemyReachedGoalPayload":{"EnemyRuntimeId":"4294967303","PathId":"path_pvp_dual_lane_01","PathVersion":2,"GoalGateId":"goal_right","PreviousProgressFixed":9990,"CurrentProgressFixed":10000,"CrossingXFixed":9400,"CrossingYFixed":8800,"CoreDamageFixed":30}}})json");
    EXPECT_EQ(e.CanonicalHash, "4d74af55836056575993ddc794ea3ac98e5776d8d7f9f071e0da3b8d959d561b");
    EXPECT_EQ(e.EventId, "27d666b2be2b4920b687d32c84020bc47183aed1ccf7ab9c7149f261087e0358");
    EXPECT_EQ(e.CorrelationId, "4a3536f698160af9b7646d9a440f36298913b0901fcf90f1fc27803f84ccc228");
    // The envelope carries two distinct hashes under four names: causation repeats the correlation
    // id, and origin repeats the event id.
    EXPECT_EQ(e.CausationId, e.CorrelationId);
    EXPECT_EQ(e.OriginEventId, e.EventId);
    EXPECT_EQ(adapter.HashIdentity("match-1", 1, 1, "enemy.reached_goal"), e.EventId);
}

// Here a and b differ in tick, a and c in sequence. The event id follows the sequence and ignores
// the tick, while the correlation id does the reverse, so two goals in tick 100 share a
// correlation but stay distinct events.
TEST(PvpGoalEventAdapter, IdentitiesFollowSequenceAndTick) {
    PvpGoalEventAdapter adapter;
    const auto a = Sample(adapter, 100, 3);
    const auto b = Sample(adapter, 200, 3);
    const auto c = Sample(adapter, 100, 4);
    EXPECT_EQ(a.EventId, b.EventId);
    EXPECT_NE(a.CorrelationId, b.CorrelationId);
    EXPECT_EQ(a.CorrelationId, c.CorrelationId);
    EXPECT_NE(a.EventId, c.EventId);
}

TEST(PvpGoalEventAdapter, ValidateAcceptsWhatCreateMakesAndNamesTheFirstFault) {
    PvpGoalEventAdapter adapter;
    const Records::PvpGoalEventEnvelope good = Sample(adapter);
    EXPECT_NO_THROW(adapter.Validate(&good));
    // The four texts stand for groups checked in order. Moving the tick from 120 to 121 also makes
    // the bytes stale, yet the identity text appears, so identities are compared before bytes.
    const std::string metadata = "Goal event envelope metadata mismatch.";
    const std::string payload = "Goal event payload mismatch.";
    const std::string identity = "Goal event identity or tick causation mismatch.";
    const std::string canonical = "Goal event canonical bytes or hash mismatch.";
    struct Case {
        const char* name;
        std::function<void(Records::PvpGoalEventEnvelope&)> edit;
        std::string message;
    };
    // The last row needs the byte comparison: a Y of 1200 is a legal crossing and enters neither
    // id, so the earlier groups pass. A missing payload counts as metadata, so it is reported
    // before the payload fields are looked at.
    const std::vector<Case> cases = {
        {"schema 2", [](auto& e) { e.SchemaVersion = 2; }, metadata},
        {"payload schema 0", [](auto& e) { e.PayloadSchemaVersion = 0; }, metadata},
        {"epoch 0", [](auto& e) { e.AuthorityEpoch = 0; }, metadata},
        {"tick -1", [](auto& e) { e.ServerTick = -1; }, metadata},
        {"sequence 0", [](auto& e) { e.Sequence = 0; }, metadata},
        {"event type", [](auto& e) { e.EventTypeId = "enemy.killed"; }, metadata},
        {"payload type", [](auto& e) { e.PayloadTypeId = "Enemy_reached_goal_payload"; }, metadata},
        {"target runtime set", [](auto& e) { e.TargetRuntimeId = "9"; }, metadata},
        {"target definition set", [](auto& e) { e.TargetDefinitionId = "x"; }, metadata},
        {"source slot", [](auto& e) { e.SourceSlot = 0; }, metadata},
        {"target slot", [](auto& e) { e.TargetSlot = 1; }, metadata},
        {"no payload", [](auto& e) { e.EnemyReachedGoalPayload.reset(); }, metadata},
        {"payload enemy", [](auto& e) { e.EnemyReachedGoalPayload->EnemyRuntimeId = "8"; }, payload},
        {"path id", [](auto& e) { e.EnemyReachedGoalPayload->PathId = "path"; }, payload},
        {"path version", [](auto& e) { e.EnemyReachedGoalPayload->PathVersion = 1; }, payload},
        {"gate", [](auto& e) { e.EnemyReachedGoalPayload->GoalGateId = "goal_left"; }, payload},
        {"current", [](auto& e) { e.EnemyReachedGoalPayload->CurrentProgressFixed = 9999; }, payload},
        {"previous", [](auto& e) { e.EnemyReachedGoalPayload->PreviousProgressFixed = 10000; }, payload},
        {"damage", [](auto& e) { e.EnemyReachedGoalPayload->CoreDamageFixed = 2; }, payload},
        {"event id", [](auto& e) { e.EventId = std::string(64, 'a'); }, identity},
        {"origin", [](auto& e) { e.OriginEventId = e.CorrelationId; }, identity},
        {"correlation", [](auto& e) { e.CorrelationId = e.EventId; }, identity},
        {"causation", [](auto& e) { e.CausationId = e.EventId; }, identity},
        {"tick moved", [](auto& e) { e.ServerTick = 121; }, identity},
        {"bytes removed", [](auto& e) { e.CanonicalBytes.clear(); }, canonical},
        {"hash", [](auto& e) { e.CanonicalHash = std::string(64, '0'); }, canonical},
        {"crossing moved", [](auto& e) { e.EnemyReachedGoalPayload->CrossingYFixed = 1200; }, canonical},
    };
    for (const Case& c : cases) {
        Records::PvpGoalEventEnvelope e = good;
        c.edit(e);
        try {
            adapter.Validate(&e);
            ADD_FAILURE() << c.name;
        } catch (const Platform::InvalidOperationError& error) {
            EXPECT_EQ(std::string(error.what()), c.message) << c.name;
        }
    }
    ExpectError<Platform::ArgumentNullError>([&] { adapter.Validate(nullptr); }, "", "envelope");
    // A blank player is reported by the id check as an ArgumentError, not as one of the four
    // mismatches. The name is PlayerId here, where Create says playerId.
    Records::PvpGoalEventEnvelope blankPlayer = good;
    blankPlayer.PlayerId = "";
    ExpectError<Platform::ArgumentError>([&] { adapter.Validate(&blankPlayer); }, "Canonical id is required.",
                                         "PlayerId");
    // Calling the builder directly goes round Validate's metadata check, so the builder has to
    // refuse a missing payload itself.
    Records::PvpGoalEventEnvelope noPayload = good;
    noPayload.EnemyReachedGoalPayload.reset();
    ExpectError<Platform::InvalidOperationError>([&] { PvpGoalEventAdapter::BuildEnvelopeDocument(noPayload); },
                                                 "Goal payload is required.");
}

} // namespace
} // namespace Pelloran::Core::Match
