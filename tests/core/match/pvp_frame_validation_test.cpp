/*
 * Checks the PvP frame validator by its exact error text: a case edits one valid fixture frame and
 * names the message it expects, or an empty one when the frame must pass. RunCases drives the
 * tables, while InRound, PendingCast, Hunter and Hit prepare the states that need several matching
 * fields. An edit therefore has to keep the other rules satisfied, or at least those checked
 * earlier, or a different message comes back. The last test compares a reused validator with fresh
 * ones to show that nothing from an earlier call colours a later answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/battle/pvp_boss_catalog.h"
#include "core/combat/combat_runtime.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "platform/base/errors.h"
#include "pvp_frame_fixture.h"

namespace Pelloran::Core::Match {
namespace {

using PvpFrameTest::Arena;

// BossIndexForRound counts from 0 and IdFor from 1, hence the + 1: index 0 gives IdFor(1), the
// boss the fixture registers.
std::string Drawn(int32_t seed, int32_t round) {
    return Battle::PvpBossCatalog::IdFor(Combat::CombatRuntime::BossIndexForRound(seed, round) + 1);
}

// One row of a table. An empty message means the frame must be accepted, and withRegistry set to
// false hands the validator a null registry instead of the arena's list.
struct FrameCase {
    const char* name;
    std::function<void(Records::MatchSnapshot&, Arena&)> edit;
    std::string message;
    bool withRegistry = true;
};

void RunCases(const std::vector<FrameCase>& cases) {
    // Arena and validator are shared by the whole table, so a boss that an edit adds to the
    // registry stays there for later rows. Only the frame is built anew for each row.
    Arena arena;
    PvpMatchSnapshotValidator validator;
    for (const FrameCase& c : cases) {
        Records::MatchSnapshot frame = arena.Frame();
        // The edit runs before the registry is passed on, so enemies it registers are seen by the
        // validation of the same row.
        c.edit(frame, arena);
        std::string result;
        try {
            validator.ValidateFrame(&frame, arena.map.get(), c.withRegistry ? &arena.enemies : nullptr);
        } catch (const std::exception& e) {
            result = e.what();
        }
        // The whole text is compared but not the exception type. The row name tells which case of
        // the table failed.
        EXPECT_EQ(result, c.message) << c.name;
    }
}

// A frame in round `round` of the boss draw, its lanes on that wave.
void InRound(Records::MatchSnapshot& s, float elapsed) {
    s.ElapsedSeconds = elapsed;
    // Lane combat time is pinned to match time, so it has to move with the match clock.
    for (auto& lane : s.Lanes) lane.CombatElapsedSeconds = elapsed;
    // The cast drops the fraction, so a round starts exactly on its boundary: 12 s gives 0 + 1 =
    // round 1, 90 s gives 1 + 1 = round 2 with the full 90 s remaining, and 91 s leaves 89 s.
    const int32_t round = static_cast<int32_t>(elapsed / 90.0f) + 1;
    s.RoundIndex = round;
    s.RoundSecondsRemaining = 90.0f - std::fmod(elapsed, 90.0f);
    // Both ids come from the descriptor's seed, so an edit that changes the seed must do so before
    // calling this.
    s.RoundBossId = Drawn(s.Descriptor->Seed, round);
    s.NextRoundBossId = Drawn(s.Descriptor->Seed, round + 1);
    // Once a boss draw is present, each lane's wave must equal the round.
    for (auto& lane : s.Lanes) lane.Wave = round;
}

// A pending boss cast of `round` on lane 0.
void PendingCast(Records::MatchSnapshot& s, Arena& arena, float at, int32_t round) {
    // Runtime id 5 stays clear of the walker's id 1, and the lane's next id becomes 6 below so
    // that 5 can't be handed out again.
    Records::EnemySnapshot boss = arena.Walker(0, 5);
    boss.EnemyId = Drawn(s.Descriptor->Seed, round);
    boss.IsBoss = true;
    // Walker filled in the damage of a normal enemy; a boss needs 30, or the check of kind and
    // goal damage would refuse it first.
    boss.CoreDamageFixed = 30;
    boss.BaseMoveSpeed = 0.62f * 1.14f;
    boss.BossCastAtSeconds = at;
    s.Lanes[0].EnemyStates.push_back(boss);
    // The count is taken from the list because the two must match: one walker plus this boss gives
    // 2.
    s.Lanes[0].Enemies = static_cast<int32_t>(s.Lanes[0].EnemyStates.size());
    s.Lanes[0].NextLaneLocalEnemyRuntimeId = 6;
    bool known = false;
    // The drawn boss may be the one the fixture registered, or one that an earlier row added.
    // Adding it again would trip the rule against duplicate registry ids.
    for (const auto& def : arena.enemies) known = known || def->Id() == boss.EnemyId;
    if (!known) arena.enemies.push_back(PvpFrameTest::Definition(boss.EnemyId, Battle::EnemyKind::Boss));
}

// An effect of alice aimed at bob, which is what the active and dark-blade events need. Impact
// events follow the opposite rule, so their cases set the target back to alice. The frame's
// sequence counter must be raised by the caller.
Records::MatchEvent Hunter(const char* id, int64_t sequence) {
    Records::MatchEvent e;
    e.EventId = id;
    e.HunterEffectSequence = sequence;
    e.Tick = 10;
    e.Value = 1;
    e.PlayerId = "alice";
    e.SourceSlot = 2;
    e.SourceRuntimeId = 1;
    e.TargetPlayerId = "bob";
    e.TargetSlot = 3;
    e.TargetRuntimeId = 4;
    return e;
}

// The first row validates the untouched frame, which shows that later refusals come from the
// edits. The lanes keep the names alice and bob even where a player id is edited, so the
// descriptor must be judged before the lanes are matched to it.
TEST(PvpFrameValidation, DescriptorPins) {
    const std::string pins = "PvP descriptor identity/version pin mismatch.";
    const std::string players = "PvP descriptor requires two unique players in slots {0,1}.";
    RunCases({
        {"the fixture", [](auto&, auto&) {}, ""},
        {"blank match id", [](auto& s, auto&) { s.Descriptor->MatchId = " "; }, pins},
        {"mode", [](auto& s, auto&) { s.Descriptor->ModeId = "coop"; }, pins},
        {"map version", [](auto& s, auto&) { s.Descriptor->MapVersion = 2; }, pins},
        {"path version", [](auto& s, auto&) { s.Descriptor->PathVersion = 1; }, pins},
        {"ruleset", [](auto& s, auto&) { s.Descriptor->RulesetId = "Default"; }, pins},
        {"one player", [](auto& s, auto&) { s.Descriptor->Players.pop_back(); }, players},
        {"a trailing space", [](auto& s, auto&) { s.Descriptor->Players[1].PlayerId = "bob "; }, players},
        {"one slot twice", [](auto& s, auto&) { s.Descriptor->Players[1].PlayerSlotIndex = 0; }, players},
        {"slot 2", [](auto& s, auto&) { s.Descriptor->Players[1].PlayerSlotIndex = 2; }, players},
        {"one id twice", [](auto& s, auto&) { s.Descriptor->Players[1].PlayerId = "alice"; }, players},
        {"ids equal after NFC",
         [](auto& s, auto&) {
             // The same letter in two encodings: C3 A9 is the single code point U+00E9, while 65
             // CC 81 is e followed by the combining accent U+0301. As bytes they differ, so only a
             // comparison after NFC normalization finds the clash.
             s.Descriptor->Players[0].PlayerId = "\xC3\xA9";
             s.Descriptor->Players[1].PlayerId = "e\xCC\x81";
         },
         "PvP player ids collide after Foundation NFC normalization."},
    });
    Arena arena;
    PvpMatchSnapshotValidator validator;
    // Null arguments raise their own error type, apart from the rule messages of the table. The
    // last call passes a null registry too, yet the null frame is what it reports.
    EXPECT_THROW(validator.ValidateDescriptor(nullptr, arena.map.get()), Platform::ArgumentNullError);
    const auto descriptor = arena.Descriptor();
    EXPECT_THROW(validator.ValidateDescriptor(&descriptor, nullptr), Platform::ArgumentNullError);
    EXPECT_THROW(validator.ValidateFrame(nullptr, arena.map.get(), nullptr), Platform::ArgumentNullError);
}

TEST(PvpFrameValidation, MapLanesAndCanonicalIds) {
    Arena arena;
    PvpMatchSnapshotValidator validator;
    EXPECT_EQ(PvpMatchSnapshotValidator::FindLane(*arena.map, 1).LaneId(), "lane_top");
    // A plain try block is used so that the text can be compared as well. ADD_FAILURE is reached
    // only if nothing was thrown, and an exception of another type escapes and fails the test.
    try {
        PvpMatchSnapshotValidator::FindLane(*arena.map, 2);
        ADD_FAILURE();
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Missing canonical PvP map slot.");
    }
    Records::BattleMatchDescriptor d = arena.Descriptor();
    d.Players[0].PlayerId = "e\xCC\x81";
    // Canonicalizing rewrites the descriptor in place: the two code points of the decomposed
    // letter become the single composed one.
    validator.CanonicalizeDescriptorIdentitySources(&d);
    EXPECT_EQ(d.Players[0].PlayerId, "\xC3\xA9");
    // A refused id leaves the whole descriptor as it was.
    Records::BattleMatchDescriptor refused = arena.Descriptor();
    // Player 0 has an id that would be rewritten and comes before the refused one. Storing ids one
    // at a time would already have changed it when player 1 fails, and the final check would
    // notice.
    refused.Players[0].PlayerId = "e\xCC\x81";
    refused.Players[1].PlayerId = "";
    EXPECT_THROW(validator.CanonicalizeDescriptorIdentitySources(&refused), Platform::ArgumentError);
    EXPECT_EQ(refused.Players[0].PlayerId, "e\xCC\x81");
}

TEST(PvpFrameValidation, EnemyRegistry) {
    Arena arena;
    PvpMatchSnapshotValidator validator;
    // Takes a pointer so that a missing registry can be tested next to an empty one; both must
    // give the same message.
    const auto message = [&](const PvpEnemyDefinitions* defs) -> std::string {
        try {
            validator.ValidateEnemyIdentitySources(defs);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    };
    PvpEnemyDefinitions empty;
    PvpEnemyDefinitions withNull = {arena.enemies[0], nullptr};
    // Each id is valid by itself and their bytes differ; they become equal only once normalized.
    PvpEnemyDefinitions colliding = {PvpFrameTest::Definition("\xC3\xA9", Battle::EnemyKind::Normal),
                                     PvpFrameTest::Definition("e\xCC\x81", Battle::EnemyKind::Normal)};
    EXPECT_EQ(message(&arena.enemies), "");
    EXPECT_EQ(message(nullptr), "PvP authoritative enemy registry is empty.");
    EXPECT_EQ(message(&empty), "PvP authoritative enemy registry is empty.");
    EXPECT_EQ(message(&withNull), "PvP authoritative enemy registry contains null.");
    EXPECT_EQ(message(&colliding), "PvP authoritative enemy registry contains duplicate or NFC-colliding ids.");
}

// Watermarks are optional as a whole: none at all is accepted, but once there are some, each
// player needs exactly one entry, with a sequence of 0 or more.
TEST(PvpFrameValidation, RootLanesAndCommandWatermarks) {
    const std::string root = "PvP snapshot root state or epoch/cursor pin mismatch.";
    const std::string lanes = "PvP snapshot requires exactly two unique lanes.";
    const std::string marks = "PvP player command sequence high-watermarks are invalid.";
    const auto mark = [](const char* id, int64_t sequence) {
        return Records::PlayerCommandSequenceSnapshot{id, sequence};
    };
    RunCases({
        {"another mode", [](auto& s, auto&) { s.Mode = Records::MatchMode::Coop; }, root},
        {"negative tick", [](auto& s, auto&) { s.ServerTick = -1; }, root},
        {"no ledger", [](auto& s, auto&) { s.GoalTransitions.reset(); }, root},
        {"cursor off the ledger", [](auto& s, auto&) { s.EventCursor = 1; }, root},
        {"ledger off its own counts",
         [](auto& s, auto&) {
             // All four numbers are raised together, so the root and the ledger agree and the
             // cursor rule passes. The ledger still holds no goal, so its own count check is the
             // one that answers.
             s.LastCommittedSequence = 1;
             s.EventCursor = 1;
             s.GoalTransitions->LastCommittedSequence = 1;
             s.GoalTransitions->EventCursor = 1;
         },
         "Goal ledger/outbox/cursor counts are inconsistent."},
        {"one lane", [](auto& s, auto&) { s.Lanes.pop_back(); }, lanes},
        {"two lanes of one player", [](auto& s, auto&) { s.Lanes[1].PlayerId = "alice"; }, lanes},
        {"a lane of a stranger", [](auto& s, auto&) { s.Lanes[1].PlayerId = "carol"; },
         "PvP lane player is absent from descriptor."},
        {"no watermarks", [](auto&, auto&) {}, ""},
        {"two watermarks",
         [&](auto& s, auto&) {
             s.PlayerCommandSequences = {mark("alice", 3), mark("bob", 0)};
         },
         ""},
        {"one watermark", [&](auto& s, auto&) { s.PlayerCommandSequences = {mark("alice", 3)}; }, marks},
        {"three watermarks",
         [&](auto& s, auto&) {
             s.PlayerCommandSequences = {mark("alice", 3), mark("bob", 0), mark("bob", 1)};
         },
         marks},
        {"a negative watermark",
         [&](auto& s, auto&) {
             s.PlayerCommandSequences = {mark("alice", -1), mark("bob", 0)};
         },
         marks},
        {"one player twice",
         [&](auto& s, auto&) {
             // The number of entries is right here, so counting them isn't enough: the ids must
             // differ as well.
             s.PlayerCommandSequences = {mark("bob", 1), mark("bob", 0)};
         },
         marks},
        {"elapsed off the lane", [](auto& s, auto&) { s.Lanes[1].CombatElapsedSeconds = 12.5f; },
         "PvP combat elapsed time is not pinned to match time."},
        {"a tactic while tactics are off",
         [](auto& s, auto&) {
             // The start time equals the frame's 12 s, so the activation isn't placed in the
             // future; the switched-off flag is what this row is about.
             s.Descriptor->DuelTactics = false;
             s.Lanes[0].DuelTacticId = "nova";
             s.Lanes[0].DuelTacticStartedAt = 12.0f;
             s.Lanes[0].DuelTacticRemaining = 8.0f;
         },
         "Invalid duel tactic or activation time."},
        {"suppression without an opposing hunter", [](auto& s, auto&) { s.Lanes[0].AttackSuppressionRemaining = 1.0f; },
         "Attack suppression has no opposing hunter activation."},
    });
}

// Both amounts are above zero because an event with nothing to display is refused. The caller
// picks the lane and the sequence, the two values the order rule looks at.
Records::DamageAppliedEvent Hit(const std::string& lane, int64_t sequence) {
    Records::DamageAppliedEvent e;
    e.Sequence = sequence;
    e.LanePlayerId = lane;
    e.AppliedAmount = 5.0f;
    e.DisplayAmount = 5.0f;
    return e;
}

// What a capture of the restored match would write otherwise: a frame that would not come back as
// itself is refused.
TEST(PvpFrameValidation, OnlyWhatACaptureWrites) {
    const std::string coop = "PvP snapshot carries co-op state.";
    const std::string laneCoop = "PvP lane carries co-op state.";
    const std::string finished = "PvP lane finished state does not match the match phase.";
    const std::string count = "PvP lane enemy count does not match its enemy list.";
    const std::string events = "PvP damage events are out of order or not of this lane.";
    const auto mark = [](const char* id, int64_t sequence) {
        return Records::PlayerCommandSequenceSnapshot{id, sequence};
    };
    const auto withEvents = [](std::vector<Records::DamageAppliedEvent> list) {
        // The returned edit holds its own copy of the list, as it runs long after withEvents has
        // returned and its parameter is gone.
        return [list](Records::MatchSnapshot& s, Arena&) {
            s.Lanes[0].RecentDamageEvents = list;
            // The next sequence lies well above those used in the rows, so an event can't fail for
            // being ahead of the counter.
            s.Lanes[0].NextDamageEventSequence = 300;
        };
    };
    RunCases({
        {"team bursts", [](auto& s, auto&) { s.SharedBursts = 1; }, coop},
        {"team breaks", [](auto& s, auto&) { s.SharedBreaks = 2; }, coop},
        {"joint links", [](auto& s, auto&) { s.JointLinks = 1; }, coop},
        {"weekly boss kills", [](auto& s, auto&) { s.WeeklyBossKills = 1; }, coop},
        {"a voyage", [](auto& s, auto&) { s.InVoyage = true; }, coop},
        {"a voyage sector", [](auto& s, auto&) { s.VoyageSector = 3; }, coop},
        {"resonance", [](auto& s, auto&) { s.CoopResonance = 4; }, coop},
        {"lane charge", [](auto& s, auto&) { s.Lanes[1].Charge = 1; }, laneCoop},
        {"lane rescues", [](auto& s, auto&) { s.Lanes[0].Rescues = 1; }, laneCoop},
        {"lane relief", [](auto& s, auto&) { s.Lanes[0].ReliefActive = true; }, laneCoop},
        {"lane assisted damage", [](auto& s, auto&) { s.Lanes[1].AssistedDamage = 9; }, laneCoop},
        {"match generator 0", [](auto& s, auto&) { s.RandomState = 0; }, "PvP snapshot random state is zero."},
        {"lane generator 0", [](auto& s, auto&) { s.Lanes[1].CombatRandomState = 0; },
         "PvP lane random state is zero."},
        {"board generator 0", [](auto& s, auto&) { s.Lanes[0].BattleRandomState = 0; },
         "PvP lane random state is zero."},
        {"finished match, lane playing",
         [](auto& s, auto&) {
             // Only lane 0 is closed. A finished match needs both lanes finished, so lane 1, still
             // playing, gets the frame refused.
             s.Phase = Records::MatchPhase::Finished;
             s.Lanes[0].Finished = true;
         },
         finished},
        {"finished match, lanes finished",
         [](auto& s, auto&) {
             s.Phase = Records::MatchPhase::Finished;
             for (auto& lane : s.Lanes) lane.Finished = true;
         },
         ""},
        {"playing match, lane finished alive", [](auto& s, auto&) { s.Lanes[1].Finished = true; }, finished},
        {"playing match, lane lost",
         [](auto& s, auto&) {
             // A lane may finish before the match does, but only when it is out of lives; the row
             // above has the same flag with 40 lives left and is refused.
             s.Lanes[1].Finished = true;
             s.Lanes[1].Lives = 0;
         },
         ""},
        {"enemy count above the list", [](auto& s, auto&) { s.Lanes[0].Enemies = 2; }, count},
        {"enemy count below the list", [](auto& s, auto&) { s.Lanes[1].Enemies = 0; }, count},
        {"events in order", withEvents({Hit("alice", 3), Hit("alice", 7), Hit("alice", 8)}), ""},
        {"events out of order", withEvents({Hit("alice", 7), Hit("alice", 3)}), events},
        {"an event repeated", withEvents({Hit("alice", 7), Hit("alice", 7)}), events},
        {"an event of the other lane", withEvents({Hit("alice", 3), Hit("bob", 4)}), events},
        {"an event without a lane", withEvents({Hit("", 3)}), events},
        {"an event shown as nothing",
         [&](auto& s, auto& a) {
             // Starts from a list that is accepted and then clears the displayed amount, so lane
             // and order can't be the cause of the refusal.
             withEvents({Hit("alice", 3)})(s, a);
             s.Lanes[0].RecentDamageEvents[0].DisplayAmount = 0.0f;
         },
         events},
        {"round index ahead of the clock", [](auto& s, auto&) { s.RoundIndex = 2; },
         "PvP round clock does not match the match clock."},
        {"round seconds off the clock", [](auto& s, auto&) { s.RoundSecondsRemaining = 78.5f; },
         "PvP round clock does not match the match clock."},
        {"lanes out of slot order", [](auto& s, auto&) { std::swap(s.Lanes[0], s.Lanes[1]); },
         "PvP lanes are not in slot order."},
        {"watermarks out of lane order",
         [&](auto& s, auto&) {
             // The same two entries pass in the next row with alice first. Neither order breaks
             // the rule of one entry for each player, so this row tests the order alone.
             s.PlayerCommandSequences = {mark("bob", 0), mark("alice", 3)};
         },
         "PvP player command sequence high-watermarks are not in lane order."},
        {"watermarks in lane order",
         [&](auto& s, auto&) {
             s.PlayerCommandSequences = {mark("alice", 3), mark("bob", 0)};
         },
         ""},
        {"board out of slot order", [](auto& s, auto&) { std::swap(s.Lanes[1].Board[0], s.Lanes[1].Board[1]); },
         "PvP lane board is not in slot order."},
        {"more events than a frame carries",
         [](auto& s, auto&) {
             // The 129 events ascend and belong to the right lane, and the next sequence of 300 is
             // beyond them all, which leaves their number as the only thing to refuse.
             for (int64_t i = 1; i <= 129; ++i) s.Lanes[0].RecentDamageEvents.push_back(Hit("alice", i));
             s.Lanes[0].NextDamageEventSequence = 300;
         },
         "PvP damage events exceed what a frame carries."},
    });
}

// Rounds last 90 s, and a pending cast belongs to the round that has just ended: it falls five
// seconds after that round's end, so round 1 casts at 95 s and round 2 at 185 s.
TEST(PvpFrameValidation, BossDraw) {
    const std::string draw = "PvP boss draw does not match the match seed and clock.";
    const std::string cast = "PvP pending boss cast does not match its round.";
    RunCases({
        {"round 1", [](auto& s, auto&) { InRound(s, 12.0f); }, ""},
        {"exactly 90 s is round 2", [](auto& s, auto&) { InRound(s, 90.0f); }, ""},
        {"round index behind the clock",
         [](auto& s, auto&) {
             // At 90 s the clock is in round 2. Index and waves are both set back to 1 so that
             // they agree with each other, and only the clock and the drawn bosses contradict
             // them.
             InRound(s, 90.0f);
             s.RoundIndex = 1;
             for (auto& lane : s.Lanes) lane.Wave = 1;
         },
         draw},
        {"only the next boss set",
         [](auto& s, auto&) {
             // The current boss stays unset, so this is half a draw. It counts as a mismatch,
             // whereas a frame with neither boss set skips the check.
             s.NextRoundBossId = Drawn(s.Descriptor->Seed, 2);
             s.RoundIndex = 1;
         },
         draw},
        {"another boss in round 1",
         [](auto& s, auto&) {
             InRound(s, 12.0f);
             const int32_t drawn = Battle::PvpBossCatalog::SkillFor(s.RoundBossId);
             // Picks a neighbour in the cycle 1 to 7: 3 becomes 4 and 7 wraps round to 1. Within
             // that range the result never equals the number that was drawn.
             s.RoundBossId = Battle::PvpBossCatalog::IdFor(drawn % 7 + 1);
         },
         draw},
        {"a lane on another wave",
         [](auto& s, auto&) {
             InRound(s, 12.0f);
             s.Lanes[1].Wave = 2;
         },
         "PvP lane wave does not match the boss draw."},
        {"no draw and no waves checked", [](auto& s, auto&) { s.Lanes[1].Wave = 7; }, ""},
        {"a rework cast of round 1 at 95 s",
         [](auto& s, auto& a) {
             // The frame is one second into round 2 while the boss and the cast time still belong
             // to round 1: 90 + 5 = 95 s.
             InRound(s, 91.0f);
             PendingCast(s, a, 95.0f, 1);
         },
         ""},
        {"a rework cast of round 2 at 185 s",
         [](auto& s, auto& a) {
             InRound(s, 181.0f);
             PendingCast(s, a, 185.0f, 2);
         },
         ""},
        {"a rework cast at 94 s",
         [](auto& s, auto& a) {
             // The cast is one second ahead, within the deadline window, but round 1 casts at 95 s
             // and not at 94 s, so the round rule has to refuse it.
             InRound(s, 93.0f);
             PendingCast(s, a, 94.0f, 1);
         },
         cast},
        // A cast of the current round always lies beyond the five-second window: the deadline rule
        // of the lane refuses it before the round rule is reached.
        {"a cast for the current round",
         [](auto& s, auto& a) {
             // At 91 s a cast due at 185 s is 94 s away.
             InRound(s, 91.0f);
             PendingCast(s, a, 185.0f, 2);
         },
         "PvP boss cast deadline is invalid."},
        {"two casts of one round",
         [](auto& s, auto& a) {
             InRound(s, 91.0f);
             PendingCast(s, a, 95.0f, 1);
             Records::EnemySnapshot again = s.Lanes[0].EnemyStates.back();
             // The copy gets an id of its own and the lane's next id moves to 7, so the second
             // boss isn't refused as a duplicate enemy before the casts are compared.
             again.RuntimeId = 6;
             again.EnemyRuntimeId = PvpGoalEventAdapter::ComposeEnemyRuntimeId(0, 6);
             s.Lanes[0].EnemyStates.push_back(again);
             s.Lanes[0].NextLaneLocalEnemyRuntimeId = 7;
         },
         cast},
    });
}

TEST(PvpFrameValidation, HunterEvents) {
    RunCases({
        {"a sequence equal to the counter",
         [](auto& s, auto&) {
             // The counter holds the last sequence handed out, not the next one, so an event
             // numbered 2 is fine with a counter of 2.
             s.HunterEffectSequenceCounter = 2;
             s.RecentEvents = {Hunter("hunter-x.active", 1), Hunter("hunter-x.dark-blade", 2)};
         },
         ""},
        {"two equal sequences",
         [](auto& s, auto&) {
             // Both numbers are within the counter, so only the repetition is wrong.
             s.HunterEffectSequenceCounter = 2;
             s.RecentEvents = {Hunter("hunter-x.active", 1), Hunter("hunter-x.dark-blade", 1)};
         },
         "Hunter visual event is invalid."},
        {"above the counter",
         [](auto& s, auto&) {
             s.HunterEffectSequenceCounter = 1;
             s.RecentEvents = {Hunter("hunter-x.active", 2)};
         },
         "Hunter visual event is invalid."},
        {"aimed at its own player",
         [](auto& s, auto&) {
             // The counter covers the event's sequence, which leaves the target as the only fault:
             // an effect on the opponent can't name its own player.
             s.HunterEffectSequenceCounter = 1;
             Records::MatchEvent e = Hunter("hunter-x.active", 1);
             e.TargetPlayerId = "alice";
             s.RecentEvents = {e};
         },
         "Hunter visual event is invalid."},
        {"a negative counter", [](auto& s, auto&) { s.HunterEffectSequenceCounter = -1; },
         "Hunter effect sequence is invalid."},
        {"an impact with a sequence",
         [](auto& s, auto&) {
             Records::MatchEvent e = Hunter("hunter-x.dark-blade.impact", 1);
             // The target is already right for an impact and the counter covers sequence 1. What
             // remains is the sequence itself, which an impact must not carry.
             e.TargetPlayerId = e.PlayerId;
             s.HunterEffectSequenceCounter = 1;
             s.RecentEvents = {e};
         },
         "Unexpected hunter effect sequence."},
        {"a valid impact",
         [](auto& s, auto&) {
             // An accepted impact has sequence 0 and its own player as target. The row after it
             // keeps Hunter's target, bob, and is refused for that.
             Records::MatchEvent e = Hunter("hunter-x.dark-blade.impact", 0);
             e.TargetPlayerId = e.PlayerId;
             s.RecentEvents = {e};
         },
         ""},
        {"an impact on another player",
         [](auto& s, auto&) { s.RecentEvents = {Hunter("hunter-x.dark-blade.impact", 0)}; },
         "Dark blade impact target is invalid."},
        {"another event with a sequence",
         [](auto& s, auto&) {
             // The ban on sequences holds for events outside the hunter's effects too; the
             // remaining fields keep their defaults.
             Records::MatchEvent e;
             e.EventId = "summon";
             e.HunterEffectSequence = 1;
             s.RecentEvents = {e};
         },
         "Unexpected hunter effect sequence."},
    });
}

TEST(PvpFrameValidation, GoalLedger) {
    const std::string semantic = "PvP goal ledger semantic geometry/tick/damage mismatch.";
    RunCases({
        {"one goal on each lane",
         [](auto& s, auto& a) {
             // Both goals use enemy number 9. This is no clash, because the slot is part of the
             // composed id and each lane keeps its own next-id counter.
             a.AddGoal(s, 0, 9, 100);
             a.AddGoal(s, 1, 9, 200, true);
         },
         ""},
        {"two goals at one tick",
         [](auto& s, auto& a) {
             // Ticks in the ledger may repeat but not go back: 100 after 100 passes, 99 after 100
             // in the next row doesn't.
             a.AddGoal(s, 0, 9, 100);
             a.AddGoal(s, 0, 10, 100);
         },
         ""},
        {"a later goal at an earlier tick",
         [](auto& s, auto& a) {
             a.AddGoal(s, 0, 9, 100);
             a.AddGoal(s, 0, 10, 99);
         },
         semantic},
        {"a goal after the frame's tick", [](auto& s, auto& a) { a.AddGoal(s, 0, 9, 721); }, semantic},
        {"a goal without the registry",
         [](auto& s, auto& a) {
             // Live enemies are removed first, so the committed goal is the only thing left that
             // needs the registry.
             for (auto& lane : s.Lanes) {
                 lane.EnemyStates.clear();
                 lane.Enemies = 0;
             }
             a.AddGoal(s, 0, 9, 100);
         },
         "PvP goal restore requires the authoritative enemy registry.", false},
        {"an empty ledger without the registry",
         [](auto& s, auto&) {
             // With neither enemies nor goals there is nothing to look up, and a null registry is
             // accepted.
             for (auto& lane : s.Lanes) {
                 lane.EnemyStates.clear();
                 lane.Enemies = 0;
             }
         },
         "", false},
        {"a goal on the top lane at Y 1200",
         [](auto& s, auto& a) {
             // Slot 1 is the top lane: rebuild its goal with the bottom lane's Y.
             PvpGoalTransitionState state;
             const std::string enemy = PvpGoalEventAdapter::ComposeEnemyRuntimeId(1, 9);
             // The adapter builds the envelope from the wrong Y, so its hash fits its content and
             // the ledger is consistent. Only a comparison with the lane's geometry, where the top
             // lane crosses at 8800, can tell.
             const auto e = a.adapter.Create({.MatchId = "match-1",
                                              .AuthorityEpoch = 1,
                                              .ServerTick = 100,
                                              .Sequence = 1,
                                              .PlayerId = "bob",
                                              .EnemyRuntimeId = enemy,
                                              .EnemyDefinitionId = "walker",
                                              .PreviousProgressFixed = 9000,
                                              .CrossingXFixed = 9400,
                                              .CrossingYFixed = 1200,
                                              .CoreDamageFixed = 1});
             state.CommitPrepared(state.StageAppend(&e, 1, enemy, 39, 0));
             s.GoalTransitions = state.CreateSnapshot();
             s.LastCommittedSequence = s.EventCursor = 1;
             // The goal used enemy id 9, so the counter has to stand at 10 to keep the rule
             // against reused ids quiet.
             s.Lanes[1].NextLaneLocalEnemyRuntimeId = 10;
         },
         semantic},
        {"a goal of another match's player",
         [](auto& s, auto& a) {
             a.AddGoal(s, 0, 9, 100);
             // Descriptor and lane are renamed together after the goal was committed. They still
             // match each other, but the envelope in the ledger names alice.
             s.Descriptor->Players[0].PlayerId = "alicia";
             s.Lanes[0].PlayerId = "alicia";
         },
         "PvP goal ledger descriptor identity mismatch."},
        {"a goal whose envelope was edited",
         [](auto& s, auto& a) {
             a.AddGoal(s, 0, 9, 100);
             // The same replacement goes into the outbox, the ledger entry and the entry's
             // envelope. Comparing the three copies finds no difference, so the hash has to be
             // computed again from the content.
             s.GoalTransitions->CanonicalGoalOutbox[0]->CanonicalHash = std::string(64, '0');
             s.GoalTransitions->GoalTransitionLedger[0]->EnvelopeCanonicalHash = std::string(64, '0');
             s.GoalTransitions->GoalTransitionLedger[0]->Envelope->CanonicalHash = std::string(64, '0');
         },
         "Goal event canonical bytes or hash mismatch."},
        {"a boss goal without its breach",
         [](auto& s, auto& a) {
             // AddGoal counted the breach; taking it back leaves a boss goal in the ledger that
             // the lane's statistics don't show.
             a.AddGoal(s, 0, 9, 100, true);
             s.Lanes[0].BossBreaches = 0;
         },
         "PvP dispatch or boss breach statistics are invalid."},
        {"a tombstone whose id is no match-scoped enemy id",
         [](auto& s, auto& a) {
             // The goal is built by hand because AddGoal would compose a proper id. Adapter and
             // ledger both take 07 as it is, so the frame validator is the one that must refuse
             // it.
             PvpGoalTransitionState state;
             const auto e = a.adapter.Create({.MatchId = "match-1",
                                              .AuthorityEpoch = 1,
                                              .ServerTick = 100,
                                              .Sequence = 1,
                                              .PlayerId = "alice",
                                              .EnemyRuntimeId = "07",
                                              .EnemyDefinitionId = "walker",
                                              .PreviousProgressFixed = 9000,
                                              .CrossingXFixed = 9400,
                                              .CrossingYFixed = 1200,
                                              .CoreDamageFixed = 1});
             state.CommitPrepared(state.StageAppend(&e, 0, "07", 39, 0));
             s.GoalTransitions = state.CreateSnapshot();
             s.LastCommittedSequence = s.EventCursor = 1;
         },
         "PvP goal tombstone identity is invalid."},
        {"a tombstone id reused by the next enemy",
         [](auto& s, auto& a) {
             a.AddGoal(s, 0, 9, 100);
             // AddGoal left the counter at 10. At 9 the next enemy would get the id of the one
             // already in the ledger, though no living enemy uses it.
             s.Lanes[0].NextLaneLocalEnemyRuntimeId = 9;
         },
         "PvP next enemy identity would be reused after restore."},
    });
}

// One validator keeps its scratch between frames: each answer is the one a fresh validator gives,
// whatever it was asked before, and a registry or descriptor that changed is checked anew.
TEST(PvpFrameValidation, AValidatorAsksAgainWhenTheRegistryOrDescriptorChanges) {
    Arena arena;
    PvpMatchSnapshotValidator kept;
    // Returns the message as text, empty for an accepted frame, so that the kept and the fresh
    // validator can be compared with one expectation.
    const auto judge = [&](PvpMatchSnapshotValidator& validator, const Records::MatchSnapshot& frame,
                           const PvpEnemyDefinitions& registry) {
        try {
            validator.ValidateFrame(&frame, arena.map.get(), &registry);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    const Records::MatchSnapshot good = arena.Frame();
    PvpEnemyDefinitions bossWalker = arena.enemies;
    // Same id and same list length as the accepted registry; only the kind differs, which the
    // walkers in the frame then contradict.
    bossWalker[0] = PvpFrameTest::Definition("walker", Battle::EnemyKind::Boss);
    PvpEnemyDefinitions renamed = arena.enemies;
    // The walkers in the frame now have no definition. The expected message is the same as for a
    // wrong kind.
    renamed[0] = PvpFrameTest::Definition("strider", Battle::EnemyKind::Normal);
    PvpEnemyDefinitions twice = arena.enemies;
    twice.push_back(PvpFrameTest::Definition("walker", Battle::EnemyKind::Normal));
    Records::MatchSnapshot untrimmed = good;
    untrimmed.Descriptor->Players[0].PlayerId = "alice ";
    struct Step {
        const char* name;
        const Records::MatchSnapshot* frame;
        const PvpEnemyDefinitions* registry;
        std::string message;
    };
    // Accepted and refused inputs alternate. A stale approval would let the next bad registry
    // through, and a stale refusal would fail the good frame when it returns.
    const Step steps[] = {
        {"the frame", &good, &arena.enemies, ""},
        {"a walker that is a boss", &good, &bossWalker,
         "PvP enemy snapshot definition kind or frozen goal damage is not authoritative."},
        {"the frame again", &good, &arena.enemies, ""},
        {"no walker", &good, &renamed,
         "PvP enemy snapshot definition kind or frozen goal damage is not authoritative."},
        {"a walker twice", &good, &twice, "PvP authoritative enemy registry contains duplicate or NFC-colliding ids."},
        {"an untrimmed player", &untrimmed, &arena.enemies,
         "PvP descriptor requires two unique players in slots {0,1}."},
        {"the frame once more", &good, &arena.enemies, ""},
    };
    for (const Step& step : steps) {
        PvpMatchSnapshotValidator fresh;
        // The fresh validator is asked first: if it fails too, the rule or the expected text is
        // off, whereas a failure of the kept one alone points to leftover state.
        EXPECT_EQ(judge(fresh, *step.frame, *step.registry), step.message) << step.name;
        EXPECT_EQ(judge(kept, *step.frame, *step.registry), step.message) << step.name;
    }
    // The same list object with an entry swapped in place is a different registry.
    PvpEnemyDefinitions registry = arena.enemies;
    // This first call lets the kept validator see the list while it is good. The list is a copy,
    // so the swap below doesn't touch the arena's registry.
    EXPECT_EQ(judge(kept, good, registry), "");
    // The list's address, its length and the walker's id all stay the same, so a validator that
    // recognised a registry by these would repeat its earlier approval.
    registry[0] = PvpFrameTest::Definition("walker", Battle::EnemyKind::Boss);
    EXPECT_EQ(judge(kept, good, registry),
              "PvP enemy snapshot definition kind or frozen goal damage is not authoritative.");
}

} // namespace
} // namespace Pelloran::Core::Match
