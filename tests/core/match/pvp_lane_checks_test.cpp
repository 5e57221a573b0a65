/*
 * Table-driven tests that damage one lane of a known-good match frame and check which message the
 * snapshot validator answers with. Each table entry edits a fresh frame from the fixture arena,
 * and RunCases passes it through Check, which turns a thrown exception into its text and a pass
 * into an empty string. The expected texts are compared whole, so a case also pins down which rule
 * refused the frame. RunCases further demands that validation leaves the frame as it was. The last
 * tests call the id parser and the tag comparison directly, then run one validator from several
 * threads at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/match/pvp_match_snapshot_validator.h"
#include "core/overclock/overclock_catalog.h"
#include "platform/base/errors.h"
#include "platform/base/json_fields.h"
#include "pvp_frame_fixture.h"

namespace Pelloran::Core::Match {
namespace {

using PvpFrameTest::Arena;

// One row of a table. The edit gets lane 0 and the whole frame that contains it, so a case can
// change the lane alone or also the descriptor and the opposing lane when a rule spans both.
struct LaneCase {
    const char* name;
    // Held as std::function so that one vector can mix generic lambdas, capturing lambdas and the
    // closures built by helpers. Both arguments refer to the same frame, so an edit through one is
    // visible through the other.
    std::function<void(Records::LaneSnapshot&, Records::MatchSnapshot&)> edit;
    std::string message; // empty: the frame passes
};

// Folds the two outcomes of ValidateFrame into one string that can be compared. An exception not
// derived from std::exception is not caught here and fails the running test instead.
std::string Check(PvpMatchSnapshotValidator& validator, const Arena& arena, const Records::MatchSnapshot& frame) {
    try {
        validator.ValidateFrame(&frame, arena.map.get(), &arena.enemies);
    } catch (const std::exception& e) {
        // The conversion to std::string copies the text before the exception object is destroyed
        // at the end of the handler.
        return e.what();
    }
    return "";
}

// One arena and one validator serve the whole table, while the frame is rebuilt for each case. An
// edit therefore can't leak into the next case, but state kept inside the validator from a refused
// frame would show up in the cases after it.
void RunCases(const std::vector<LaneCase>& cases) {
    Arena arena;
    PvpMatchSnapshotValidator validator;
    for (const LaneCase& c : cases) {
        Records::MatchSnapshot frame = arena.Frame();
        c.edit(frame.Lanes[0], frame);
        // Taken after the edit, because the comparison must show what the validator changed and
        // not what the case changed.
        const Records::MatchSnapshot before = frame;
        // EXPECT rather than ASSERT lets the rest of the table run after a failure, and the name
        // streamed in tells which row it was.
        EXPECT_EQ(Check(validator, arena, frame), c.message) << c.name;
        // Checked for refused frames too: a validator that repaired or sorted data in place before
        // throwing would be caught here.
        EXPECT_EQ(ToJson(frame), ToJson(before)) << c.name << ": the frame was changed";
    }
}

// The baseline for the tables. If the unedited frame is refused, look here first, since the other
// failures then say little about their own rules.
TEST(PvpLaneChecks, TheFixtureFramePasses) {
    Arena arena;
    PvpMatchSnapshotValidator validator;
    EXPECT_EQ(Check(validator, arena, arena.Frame()), "");
}

TEST(PvpLaneChecks, BoardEconomyAndScalars) {
    const std::string board = "PvP lane board or economy snapshot is invalid.";
    const std::string unit = "PvP lane board snapshot contains an invalid unit.";
    const std::string ranger = "Invalid ranger conversion snapshot.";
    const std::string pursuit = "PvP pursuit state is invalid.";
    const std::string hunter = "Hunter ability/suppression snapshot is invalid.";
    const std::string scalars = "PvP combat continuation snapshot is invalid.";
    // Limits are probed from both sides where possible: star rank 7 passes and 8 is refused, and a
    // ranger crit of 2.001 passes where 2.002 does not, so that limit has a small tolerance.
    // 2147483648 is one more than the largest 32-bit signed value, hence the LL suffix. Several
    // rules share one message, so a matching text names the group of checks and not the exact
    // condition.
    RunCases({
        {"board count 0", [](auto& l, auto&) { l.BoardCount = 0; }, ""},
        {"board count 2", [](auto& l, auto&) { l.BoardCount = 2; }, board},
        {"rows 4", [](auto& l, auto&) { l.BoardRows = 4; }, board},
        {"gold -1", [](auto& l, auto&) { l.Gold = -1; }, board},
        {"summon cost -1", [](auto& l, auto&) { l.SummonCost = -1; }, board},
        {"two units on one slot", [](auto& l, auto&) { l.Board[1].Slot = 0; }, unit},
        {"two units with one id", [](auto& l, auto&) { l.Board[1].RuntimeId = 1; }, unit},
        {"star rank 7", [](auto& l, auto&) { l.Board[0].StarRank = 7; }, ""},
        {"star rank 8", [](auto& l, auto&) { l.Board[0].StarRank = 8; }, unit},
        {"slot 15", [](auto& l, auto&) { l.Board[0].Slot = 15; }, unit},
        {"unit outside the roster", [](auto& l, auto&) { l.Board[0].UnitId = "ghost"; }, unit},
        {"a petrified unit that is not on the board", [](auto& l, auto&) { l.PetrifiedUnitRuntimeId = 9; },
         "Invalid round boss state."},
        {"a board unit at the next unit id", [](auto& l, auto&) { l.NextBoardUnitId = 2; },
         "Invalid round boss state."},
        {"a dark blade on a board unit",
         [](auto& l, auto&) {
             // The first value is the unit's runtime id. Unit 2 is on the fixture board, so the
             // entry has an owner.
             l.DarkBlades = {Records::DarkBladeSnapshot{2, 2, 1.0f}};
         },
         ""},
        {"a dark blade on no unit",
         [](auto& l, auto&) {
             // No board unit has id 9. The petrified unit and attack timer cases use the same id
             // for a missing unit.
             l.DarkBlades = {Records::DarkBladeSnapshot{9, 1, 1.0f}};
         },
         "Dark blade snapshot is invalid."},
        {"ranger crit 2.001", [](auto& l, auto&) { l.RangerCritRemaining = 2.001f; }, ""},
        {"ranger crit 2.002", [](auto& l, auto&) { l.RangerCritRemaining = 2.002f; }, ranger},
        {"ranger charge NaN", [](auto& l, auto&) { l.RangerCharge = std::nanf(""); }, ranger},
        {"pursuit 15", [](auto& l, auto&) { l.PursuitPassiveElapsed = 15.0f; }, pursuit},
        {"pursuit stacks -1", [](auto& l, auto&) { l.PursuitStacks = -1; }, pursuit},
        {"hunter unlocked without a constellation", [](auto& l, auto&) { l.HunterActiveUnlocked = true; }, hunter},
        {"hunter unlocked with one",
         [](auto& l, auto& s) {
             // The 1 in third place is the constellation that permits the hunter ability. The case
             // before this one sets the unlocked flag without it and is refused, so flag and
             // descriptor have to agree.
             s.Descriptor->Players[0].TeamUnitConstellations = {0, 0, 1};
             l.HunterActiveUnlocked = true;
             l.HunterActiveUsed = true;
         },
         ""},
        {"suppression 2 (opponent used hunter)",
         [](auto& l, auto& s) {
             // Suppression on lane 0 comes from the other player. The opponent therefore needs the
             // constellation, the unlocked flag and the used flag together, which is why this case
             // edits player 1 and lane 1 as well.
             l.AttackSuppressionRemaining = 2.0f;
             s.Descriptor->Players[1].TeamUnitConstellations = {0, 0, 1};
             s.Lanes[1].HunterActiveUnlocked = true;
             s.Lanes[1].HunterActiveUsed = true;
         },
         ""},
        {"suppression 2.001", [](auto& l, auto&) { l.AttackSuppressionRemaining = 2.001f; }, hunter},
        {"next enemy id 2147483648", [](auto& l, auto&) { l.NextLaneLocalEnemyRuntimeId = 2147483648LL; },
         "PvP next lane-local enemy id is out of range."},
        {"next enemy id 0", [](auto& l, auto&) { l.NextLaneLocalEnemyRuntimeId = 0; },
         "PvP next lane-local enemy id is out of range."},
        {"projectile id 0", [](auto& l, auto&) { l.NextProjectileRuntimeId = 0; }, scalars},
        {"spawn accumulator -1", [](auto& l, auto&) { l.SpawnAccumulator = -1.0f; }, scalars},
        {"pressure pending above int", [](auto& l, auto&) { l.PressurePending = 2147483648LL; }, scalars},
        {"attack field multiplier 0.9", [](auto& l, auto&) { l.AttackPowerFieldMultiplier = 0.9f; }, scalars},
        {"taiji inf", [](auto& l, auto&) { l.TaijiCloudHandsRemaining = INFINITY; }, scalars},
        {"boss breaches without tombstones", [](auto& l, auto&) { l.BossBreaches = 1; },
         "PvP dispatch or boss breach statistics are invalid."},
        {"dispatch count -1", [](auto& l, auto&) { l.ShopDispatchCount = -1; },
         "PvP dispatch or boss breach statistics are invalid."},
    });
}

TEST(PvpLaneChecks, Upgrades) {
    const std::string upgrade = "PvP lane upgrade snapshot is invalid.";
    // Names the positional fields in order: unit, level, cap, cost, can afford, is maxed. The last
    // two are adjacent bools, so swapping them in a call would still compile.
    const auto row = [](const char* unit, int32_t level, int32_t cap, int32_t cost, bool afford, bool max) {
        return Records::BattleUpgradeSnapshot{unit, level, cap, cost, afford, max};
    };
    // The accepted rows show the shape of the rule. A maxed row has its level at the cap, cost -1
    // and no affordability, while a row below its cap needs a real cost. Cost 50 is affordable and
    // 500 is not, so the fixture's gold lies from 50 up to 499.
    RunCases({
        {"an affordable row", [&](auto& l, auto&) { l.Upgrades = {row("syl", 0, 3, 50, true, false)}; }, ""},
        {"a row too dear", [&](auto& l, auto&) { l.Upgrades = {row("syl", 0, 3, 500, false, false)}; }, ""},
        {"a maxed row", [&](auto& l, auto&) { l.Upgrades = {row("syl", 3, 3, -1, false, true)}; }, ""},
        {"maxed with cost 0", [&](auto& l, auto&) { l.Upgrades = {row("syl", 3, 3, 0, false, true)}; }, upgrade},
        {"not maxed with cost -1", [&](auto& l, auto&) { l.Upgrades = {row("syl", 1, 3, -1, false, false)}; }, upgrade},
        {"can afford while surrendered",
         [&](auto& l, auto&) {
             // The row is the same one that passes as "an affordable row". Surrender alone turns
             // its afford flag into a contradiction.
             l.Surrendered = true;
             l.Upgrades = {row("syl", 0, 3, 50, true, false)};
         },
         upgrade},
        {"surrendered and not affordable",
         [&](auto& l, auto&) {
             l.Surrendered = true;
             l.Upgrades = {row("syl", 0, 3, 50, false, false)};
         },
         ""},
        {"level above the cap", [&](auto& l, auto&) { l.Upgrades = {row("syl", 4, 3, -1, false, true)}; }, upgrade},
        {"twice the same hero",
         [&](auto& l, auto&) {
             l.Upgrades = {row("syl", 3, 3, -1, false, true), row("syl", 3, 3, -1, false, true)};
         },
         upgrade},
        {"outside the roster", [&](auto& l, auto&) { l.Upgrades = {row("ghost", 3, 3, -1, false, true)}; }, upgrade},
        {"cap 0 for syl", [&](auto& l, auto&) { l.Upgrades = {row("syl", 0, 0, -1, false, true)}; }, upgrade},
        {"cap 0 for hunter-x without its constellation",
         [&](auto& l, auto&) { l.Upgrades = {row("hunter-x", 0, 0, -1, false, true)}; }, upgrade},
        {"cap 0 for hunter-x with it",
         [&](auto& l, auto& s) {
             // A cap of 0 is accepted for hunter-x here because the constellation and the unlocked
             // flag are both present. Without them the same row is refused, and syl gets no such
             // exception.
             s.Descriptor->Players[0].TeamUnitConstellations = {0, 0, 1};
             l.HunterActiveUnlocked = true;
             l.Upgrades = {row("hunter-x", 0, 0, -1, false, true)};
         },
         ""},
        {"cap 0 for pursue without the passive",
         [&](auto& l, auto& s) {
             // The fixture roster has to be extended with pursue first. Otherwise the row could be
             // refused for naming a unit outside the roster, with the same message, and the case
             // would prove nothing about the passive.
             s.Descriptor->Players[0].TeamUnitIds.push_back("pursue");
             l.Upgrades = {row("pursue", 0, 0, -1, false, true)};
         },
         upgrade},
        {"cap 0 for pursue with the passive",
         [&](auto& l, auto& s) {
             s.Descriptor->Players[0].TeamUnitIds.push_back("pursue");
             // The one difference from the refused case before it: the active passive is what
             // makes a cap of 0 legal for pursue.
             l.PursuitPassiveActive = true;
             l.Upgrades = {row("pursue", 0, 0, -1, false, true)};
         },
         ""},
    });
}

// The snapshot capture and the lane checks share one affordability rule: a row is affordable while the
// lane still plays, was not surrendered and holds at least the cost. The table writes the rule's answer
// out by hand, so a fault in the shared rule shows here; the opposite answer must be refused.
TEST(PvpLaneChecks, EveryRowTheCaptureRuleWritesIsAccepted) {
    struct Row {
        bool finished;
        bool surrendered;
        int32_t cost;
        bool afford;
    };
    // Gold is fixed at 100 below, so cost 100 is the last affordable price and 101 the first that
    // is too dear. Cost 0 appears with a finished and with a surrendered lane to show that a free
    // upgrade is still not affordable there.
    const Row rows[] = {
        {false, false, 0, true},    {false, false, 50, true},  {false, false, 100, true},
        {false, false, 101, false}, {true, false, 0, false},   {true, false, 100, false},
        {false, true, 0, false},    {false, true, 100, false}, {true, true, 50, false},
    };
    Arena arena;
    PvpMatchSnapshotValidator validator;
    for (const Row& row : rows) {
        // Each row is validated twice, once with the right flag and once with its opposite, giving
        // 18 frames for the nine rows. Testing just the right flag would also pass with a
        // validator that ignores it.
        for (const bool written : {row.afford, !row.afford}) {
            Records::MatchSnapshot frame = arena.Frame();
            Records::LaneSnapshot& lane = frame.Lanes[0];
            lane.Gold = 100;
            lane.Finished = row.finished; // a lane whose combat is over while the match still plays
            // A finished lane is paired with no lives left. That pair has to pass with the right
            // flag, so a refusal can be put down to the upgrade row.
            if (row.finished) lane.Lives = 0;
            lane.Surrendered = row.surrendered;
            lane.Upgrades = {Records::BattleUpgradeSnapshot{"syl", 0, 3, row.cost, written, false}};
            // Calls the shared rule directly against the handwritten answer. The check after it
            // then shows that frame validation reaches the same verdict.
            EXPECT_EQ(PvpMatchSnapshotValidator::CanAffordUpgrade(row.finished, row.surrendered, lane.Gold, row.cost),
                      row.afford)
                << "finished " << row.finished << " surrendered " << row.surrendered << " cost " << row.cost;
            EXPECT_EQ(Check(validator, arena, frame),
                      written == row.afford ? "" : "PvP lane upgrade snapshot is invalid.")
                << "finished " << row.finished << " surrendered " << row.surrendered << " cost " << row.cost
                << " written " << written;
        }
    }
}

TEST(PvpLaneChecks, HeroDamageTimersAndCooldowns) {
    const std::string hero = "PvP hero damage statistics are invalid.";
    const std::string attack = "PvP attack timer snapshot is invalid.";
    const std::string passive = "PvP passive timer snapshot is invalid.";
    const std::string cooldown = "PvP cooldown snapshot is invalid.";
    RunCases({
        {"hero damage at the bound",
         [](auto& l, auto&) {
             l.TotalDamage = 100.0f;
             // With a total of 100 the bound is 100 * 1.01 + 0.01 = 101.01. It is computed from
             // the same floats because a written constant might round to the other side of the
             // limit.
             l.HeroDamage = {Records::HeroDamageSnapshot("syl", l.TotalDamage * 1.01f + 0.01f)};
         },
         ""},
        {"hero damage above it",
         [](auto& l, auto&) {
             l.TotalDamage = 100.0f;
             // Each entry alone stays under 101.01, but 60 + 41.5 = 101.5 does not, so the case
             // proves that the sum over the heroes is what is limited.
             l.HeroDamage = {Records::HeroDamageSnapshot("syl", 60.0f), Records::HeroDamageSnapshot("moonfan", 41.5f)};
         },
         "PvP hero damage exceeds the lane total."},
        {"hero damage 0", [](auto& l, auto&) { l.HeroDamage = {Records::HeroDamageSnapshot("syl", 0.0f)}; }, hero},
        {"hero damage twice",
         [](auto& l, auto&) {
             // The total of 10 leaves ample room for 1 + 1, so the repeated hero is the reason for
             // the refusal and not the damage bound. The message differs as well.
             l.TotalDamage = 10.0f;
             l.HeroDamage = {Records::HeroDamageSnapshot("syl", 1.0f), Records::HeroDamageSnapshot("syl", 1.0f)};
         },
         hero},
        {"attack timer due now", [](auto& l, auto&) { l.AttackTimers = {Records::AttackTimerSnapshot(1, 12.0f, 0)}; },
         ""},
        {"attack timer overdue", [](auto& l, auto&) { l.AttackTimers = {Records::AttackTimerSnapshot(1, 11.9f, 0)}; },
         attack},
        {"attack timer of no unit",
         [](auto& l, auto&) { l.AttackTimers = {Records::AttackTimerSnapshot(9, 13.0f, 0)}; }, attack},
        {"two attack timers of one unit",
         [](auto& l, auto&) {
             // Both due times lie in the future, as the frame stands at 12 seconds. A timer at
             // 12.0 is still accepted and one at 11.9 is overdue, so just the repeated unit is
             // wrong here.
             l.AttackTimers = {Records::AttackTimerSnapshot(1, 13.0f, 0), Records::AttackTimerSnapshot(1, 14.0f, 0)};
         },
         attack},
        {"moonfan phase on moonfan",
         [](auto& l, auto&) { l.AttackTimers = {Records::AttackTimerSnapshot(2, 13.0f, 2)}; }, ""},
        {"moonfan phase on syl", [](auto& l, auto&) { l.AttackTimers = {Records::AttackTimerSnapshot(1, 13.0f, 1)}; },
         attack},
        {"moonfan phase 3", [](auto& l, auto&) { l.AttackTimers = {Records::AttackTimerSnapshot(2, 13.0f, 3)}; },
         attack},
        {"attack and passive timer of one unit",
         [](auto& l, auto&) {
             // Uniqueness is per timer list: unit 1 may have one attack timer and one passive
             // timer at the same time.
             l.AttackTimers = {Records::AttackTimerSnapshot(1, 13.0f, 0)};
             l.PassiveTimers = {Records::PassiveTimerSnapshot(1, 13.0f)};
         },
         ""},
        {"passive overdue", [](auto& l, auto&) { l.PassiveTimers = {Records::PassiveTimerSnapshot(1, 1.0f)}; },
         passive},
        {"cooldown negative", [](auto& l, auto&) { l.SkillCooldowns = {Records::SkillCooldownSnapshot("syl", -1.0f)}; },
         cooldown},
        {"cooldown twice",
         [](auto& l, auto&) {
             l.SkillCooldowns = {Records::SkillCooldownSnapshot("syl", 1.0f),
                                 Records::SkillCooldownSnapshot("syl", 1.0f)};
         },
         cooldown},
    });
}

TEST(PvpLaneChecks, Enemies) {
    // The overclock cases below name these modules. If the catalog lost one, they would fail with
    // misleading messages, so ASSERT ends the test here instead.
    ASSERT_NE(Overclock::OverclockCatalog::Find("oc-gong-hammer-s"), nullptr);
    ASSERT_NE(Overclock::OverclockCatalog::Find("oc-thunder-blade-s"), nullptr);
    const std::string identity = "PvP enemy snapshot identity/path/terminal state is invalid.";
    const std::string stats = "PvP enemy snapshot runtime stats are invalid.";
    const std::string deadline = "PvP boss cast deadline is invalid.";
    const std::string definition = "PvP enemy snapshot definition kind or frozen goal damage is not authoritative.";
    const std::string status = "PvP enemy status snapshot is invalid.";
    // Turns the lane's first enemy into a consistent boss. Id, boss flag, goal damage and speed
    // have to change together, since the validator compares them with the definition, as the
    // walker cases below show. The explicit reference return type matters: a deduced one would
    // hand back a copy, and later edits would miss the lane.
    const auto titan = [](Records::LaneSnapshot& l) -> Records::EnemySnapshot& {
        Records::EnemySnapshot& e = l.EnemyStates[0];
        e.EnemyId = PvpFrameTest::BossId();
        e.IsBoss = true;
        e.CoreDamageFixed = 30;
        e.BaseMoveSpeed = 0.62f * 1.14f;
        return e;
    };
    // Elapsed time is 12 seconds, so a boss deadline of 17.0 is exactly 5 seconds ahead and
    // passes, while 17.01 is refused. Many enemy fields mirror each other, so most edits change
    // one of them and expect the matching consistency check to object.
    RunCases({
        {"runtime id 0", [](auto& l, auto&) { l.EnemyStates[0].RuntimeId = 0; },
         "PvP enemy lane-local identity is invalid."},
        {"auto transfer generating pressure",
         [](auto& l, auto&) {
             l.EnemyStates[0].IsAutoTransfer = true;
             l.EnemyStates[0].GeneratesPressure = true;
         },
         "PvP enemy dispatch origin is inconsistent."},
        {"shop dispatch outside the shop", [](auto& l, auto&) { l.EnemyStates[0].IsShopDispatch = true; },
         "PvP enemy dispatch origin is inconsistent."},
        {"cast mask bit 15",
         [](auto& l, auto&) {
             l.EnemyStates[0].LastBossCastTime = 1.0f;
             l.EnemyStates[0].BossCastSlotMask = 1 << 15;
         },
         "Invalid boss cast presentation state."},
        {"a boss a deadline 5 s ahead", [&](auto& l, auto&) { titan(l).BossCastAtSeconds = 17.0f; }, ""},
        {"a boss a deadline 5.01 s ahead", [&](auto& l, auto&) { titan(l).BossCastAtSeconds = 17.01f; }, deadline},
        {"an overdue cast without thunder or stall",
         [&](auto& l, auto&) {
             Records::EnemySnapshot& e = titan(l);
             e.BossCastAtSeconds = 11.0f;
             // A lock of 0.5 is within the ordinary limit of 0.7, so the stats check has no
             // objection. The overdue cast is refused because no module explains the delay.
             e.MovementLockRemaining = 0.5f;
         },
         deadline},
        {"an overdue cast held by a stall module",
         [&](auto& l, auto& s) {
             s.Descriptor->Players[0].OverclockLoadouts = {
                 Records::OverclockLoadout{"syl", "oc-gong-hammer-s", "", "", {}}};
             Records::EnemySnapshot& e = titan(l);
             e.BossCastAtSeconds = 11.0f;
             // An overdue cast needs both a stall module and a lock that is still running. The
             // next case keeps the module, leaves out the lock and is refused.
             e.MovementLockRemaining = 0.5f;
         },
         ""},
        {"an overdue cast with a stall module but no lock",
         [&](auto& l, auto& s) {
             s.Descriptor->Players[0].OverclockLoadouts = {
                 Records::OverclockLoadout{"syl", "oc-gong-hammer-s", "", "", {}}};
             titan(l).BossCastAtSeconds = 11.0f;
         },
         deadline},
        {"a stall chosen at the opening",
         [&](auto& l, auto&) {
             // The stall module may also come from a choice stored in the lane instead of the
             // descriptor's loadouts. Both sources have to be searched.
             Records::OverclockChoiceSnapshot choice;
             choice.SelectedModuleId = "oc-gong-hammer-s";
             l.OverclockChoices = {choice};
             Records::EnemySnapshot& e = titan(l);
             e.BossCastAtSeconds = 11.0f;
             // 0.8 is above the 0.7 allowed without modules, so the chosen module has to raise the
             // lock limit as well as excuse the overdue cast.
             e.MovementLockRemaining = 0.8f;
         },
         ""},
        {"thunder allows a three-second lock",
         [&](auto& l, auto& s) {
             s.Descriptor->Players[0].OverclockLoadouts = {
                 Records::OverclockLoadout{"syl", "oc-thunder-blade-s", "", "", {}}};
             // Without the thunder module this lock would already be refused at 0.71 seconds.
             l.EnemyStates[0].MovementLockRemaining = 3.0f;
         },
         ""},
        {"a deadline on a normal enemy", [](auto& l, auto&) { l.EnemyStates[0].BossCastAtSeconds = 13.0f; }, deadline},
        {"swift blade without the hunter", [](auto& l, auto&) { l.EnemyStates[0].SwiftBladeHitCount = 1; },
         "Swift blade continuation state is invalid."},
        {"unknown definition", [](auto& l, auto&) { l.EnemyStates[0].EnemyId = "ghost"; }, definition},
        {"a boss damage on a walker", [](auto& l, auto&) { l.EnemyStates[0].CoreDamageFixed = 30; }, definition},
        {"boss flag on a walker", [](auto& l, auto&) { l.EnemyStates[0].IsBoss = true; }, definition},
        {"hp above max", [](auto& l, auto&) { l.EnemyStates[0].Hp = 101.0f; }, stats},
        {"wounded without damage taken", [](auto& l, auto&) { l.EnemyStates[0].Hp = 50.0f; }, stats},
        {"wounded after damage",
         [](auto& l, auto&) {
             l.EnemyStates[0].Hp = 50.0f;
             // Health below the maximum has to come with this flag. The same 50 health without it
             // is refused in the case above.
             l.EnemyStates[0].HasTakenDamage = true;
         },
         ""},
        {"speed of another definition", [](auto& l, auto&) { l.EnemyStates[0].BaseMoveSpeed = 2.0f; }, stats},
        {"movement lock 0.7", [](auto& l, auto&) { l.EnemyStates[0].MovementLockRemaining = 0.7f; }, ""},
        {"movement lock 0.71", [](auto& l, auto&) { l.EnemyStates[0].MovementLockRemaining = 0.71f; }, stats},
        {"split offspring of a walker", [](auto& l, auto&) { l.EnemyStates[0].IsSplitOffspring = true; }, stats},
        {"a tag the definition lacks", [](auto& l, auto&) { l.EnemyStates[0].EnemyTags = {"x"}; },
         "PvP enemy snapshot runtime tags are not authoritative."},
        {"an element the definition lacks",
         [](auto& l, auto&) {
             l.EnemyStates[0].ElementResistances = {
                 Records::EnemyElementResistanceDefinition(Records::DamageElement::Fire, 0.5f)};
         },
         "PvP enemy elemental resistances are not authoritative."},
        {"status with no time left",
         [](auto& l, auto&) {
             Records::StatusEffectRuntime s;
             // The stack counts are filled in properly, 1 of 1, so that the missing duration is
             // what gets refused.
             s.Stacks = 1;
             s.MaxStacks = 1;
             l.EnemyStates[0].ActiveEffects = {s};
         },
         status},
        {"lunar status ticking",
         [](auto& l, auto&) {
             Records::StatusEffectRuntime s;
             s.Kind = Records::StatusEffectKind::LunarBlessing;
             s.Remaining = 1.0f;
             s.Stacks = 1;
             s.MaxStacks = 1;
             // Duration and stacks are valid here. The tick interval is the fault, because a lunar
             // status may not tick.
             s.TickInterval = 0.5f;
             l.EnemyStates[0].ActiveEffects = {s};
         },
         "PvP lunar status snapshot is invalid."},
        {"the same lane-local id in both lanes", [](auto&, auto&) {}, ""},
        {"two enemies of one lane with one id", [&](auto& l, auto&) { l.EnemyStates.push_back(l.EnemyStates[0]); },
         identity},
        {"an id of the other slot",
         [](auto& l, auto&) { l.EnemyStates[0].EnemyRuntimeId = PvpGoalEventAdapter::ComposeEnemyRuntimeId(1, 1); },
         identity},
        {"another path", [](auto& l, auto&) { l.EnemyStates[0].PathId = "path"; }, identity},
        {"reached goal while active", [](auto& l, auto&) { l.EnemyStates[0].ReachedGoal = true; }, identity},
        {"segment disagrees", [](auto& l, auto&) { l.EnemyStates[0].SegmentProgressFixed += 1; },
         "PvP enemy snapshot scalar and segment projections disagree."},
        {"legacy progress disagrees", [](auto& l, auto&) { l.EnemyStates[0].Progress = 51.0f; },
         "PvP enemy snapshot scalar and segment projections disagree."},
        {"an active enemy at 10000",
         [](auto& l, auto&) {
             Arena a;
             // Place moves the enemy as a whole. Changing a single progress field would trip the
             // check that the projections agree, as the two cases above do, before showing that an
             // active enemy may not stand at 10000.
             a.Place(l.EnemyStates[0], 10000);
         },
         "Active PvP enemy cannot be terminal or ledgered."},
        {"an untargetable active enemy", [](auto& l, auto&) { l.EnemyStates[0].IsTargetable = false; },
         "Active PvP enemy cannot be terminal or ledgered."},
        {"a reached-goal enemy without its ledger entry",
         [](auto& l, auto&) {
             Arena a;
             a.Place(l.EnemyStates[0], 10000);
             l.EnemyStates[0].ReachedGoal = true;
             // Position, flag and terminal state now agree on the goal, so what remains to refuse
             // is the absent ledger entry.
             l.EnemyStates[0].TerminalState = Records::PvpEnemyTerminalState::ReachedGoal;
         },
         "Reached-goal PvP enemy must resolve to P3 and its ledger."},
        {"next enemy id reused", [](auto& l, auto&) { l.NextLaneLocalEnemyRuntimeId = 1; },
         "PvP next enemy identity would be reused after restore."},
    });
}

// A shot halfway through its flight at 12 seconds. Impact is spawn plus travel, 11.5 + 1.0 = 12.5,
// and the current progress is the aimed one times the elapsed fraction, 0.6 * 0.5 = 0.3. Change
// these values together: the validator recomputes the sweep and refuses 0.35.
Records::ProjectileSnapshot Shot() {
    Records::ProjectileSnapshot p;
    p.RuntimeId = 1;
    p.SourceUnitRuntimeId = 1;
    p.SourceUnitId = "syl";
    p.TargetEnemyRuntimeId = 1;
    p.SpawnAt = 11.5f;
    p.TravelSeconds = 1.0f;
    p.ImpactAt = 12.5f;
    p.AimedPathProgress = 0.6f;
    p.CurrentPathProgress = 0.3f;
    p.PreviousPathProgress = 0.2f;
    p.HitRadius = 0.05f;
    p.UsesCanonicalPath = true;
    p.SkillMultiplier = 1.0f;
    p.OutgoingMultiplier = 1.0f;
    p.ModeModifier = 1.0f;
    p.FinalSpecialModifier = 1.0f;
    p.CriticalDamage = 1.5f;
    p.RuntimeAttack = 10.0f;
    return p;
}

// A confirmed hit on enemy 1 at 10 seconds, before the frame's 12. Callers have to keep the lane's
// next projectile id above the id they pass in.
Records::ProjectileResolutionSnapshot Resolved(int32_t id) {
    Records::ProjectileResolutionSnapshot r;
    r.ProjectileRuntimeId = id;
    r.TargetEnemyRuntimeId = 1;
    r.Kind = Records::HitResolutionKind::Confirmed;
    r.ResolvedAt = 10.0f;
    return r;
}

TEST(PvpLaneChecks, ProjectilesAndTheirHistory) {
    const std::string prefix = "PvP projectile continuation snapshot is invalid: ";
    const std::string history = "PvP projectile resolution history is invalid.";
    // Wraps an edit of one projectile into an edit of a lane. The edit is captured by value
    // because the returned closure outlives this call. The next projectile id becomes 2, since the
    // shot uses id 1 and the counter must stay ahead of it.
    const auto with = [](std::function<void(Records::ProjectileSnapshot&)> edit) {
        return [edit](Records::LaneSnapshot& l, Records::MatchSnapshot&) {
            Records::ProjectileSnapshot p = Shot();
            edit(p);
            l.ProjectileStates = {p};
            l.NextProjectileRuntimeId = 2;
        };
    };
    RunCases({
        {"a shot in flight", with([](auto&) {}), ""},
        {"source outside the roster", with([](auto& p) { p.SourceUnitId = "ghost"; }),
         prefix + "source unit 'ghost' is outside the roster."},
        {"target gone", with([](auto& p) { p.TargetEnemyRuntimeId = 7; }), prefix + "target 7 is no longer active."},
        {"damage resolved", with([](auto& p) { p.Damage = 5.0f; }),
         prefix + "damage was resolved before hit confirmation."},
        {"spawned in the future", with([](auto& p) {
             p.SpawnAt = 12.5f;
             p.ImpactAt = 13.5f;
         }),
         prefix + "spawn time 12.5 exceeds elapsed 12."},
        {"impact passed", with([](auto& p) {
             p.SpawnAt = 10.0f;
             p.ImpactAt = 11.0f;
             // A shot past its impact time has covered the whole way, so the progress is set to
             // the aimed 0.6. That leaves the expired impact time as the fault.
             p.CurrentPathProgress = 0.6f;
         }),
         prefix + "pending projectile passed impact time 11 at elapsed 12."},
        {"moved backwards", with([](auto& p) { p.PreviousPathProgress = 0.4f; }),
         prefix + "projectile path moved backwards."},
        {"lunar payload on syl", with([](auto& p) { p.LunarDuration = 1.0f; }),
         prefix + "lunar payload belongs to a non-moonfan source."},
        {"completed", with([](auto& p) { p.TravelCompleted = true; }),
         prefix + "completed projectile remained pending."},
        {"sweep off", with([](auto& p) { p.CurrentPathProgress = 0.35f; }),
         "PvP projectile sweep progress is not authoritative."},
        {"next projectile id reused",
         [&](auto& l, auto& s) {
             with([](auto&) {})(l, s);
             // Has to follow the wrapped edit, which sets the counter to 2 and would otherwise
             // overwrite this value.
             l.NextProjectileRuntimeId = 1;
         },
         "PvP next projectile identity would be reused after restore."},
        {"a shot also in the history",
         [&](auto& l, auto& s) {
             with([](auto&) {})(l, s);
             // The id is 1 in both places: a projectile may be pending or resolved, but not both.
             l.RecentProjectileResolutions = {Resolved(1)};
         },
         history},
        {"256 resolutions",
         [](auto& l, auto&) {
             for (int32_t i = 1; i <= 256; ++i) l.RecentProjectileResolutions.push_back(Resolved(i));
             l.NextProjectileRuntimeId = 257;
         },
         ""},
        {"257 resolutions",
         [](auto& l, auto&) {
             for (int32_t i = 1; i <= 257; ++i) l.RecentProjectileResolutions.push_back(Resolved(i));
             // The counter is moved along with the extra entry, so the ids remain valid and the
             // capacity of 256 is the one rule broken.
             l.NextProjectileRuntimeId = 258;
         },
         "PvP projectile resolution history exceeds its capacity."},
        {"a missed starfall with target 0",
         [](auto& l, auto&) {
             Records::ProjectileResolutionSnapshot r = Resolved(1);
             r.IsStarfall = true;
             // Target 0 stands for no enemy. That is accepted for a starfall that missed, while
             // the next case keeps the confirmed kind from Resolved and is refused.
             r.TargetEnemyRuntimeId = 0;
             r.Kind = Records::HitResolutionKind::Missed;
             l.RecentProjectileResolutions = {r};
             l.NextProjectileRuntimeId = 2;
         },
         ""},
        {"a confirmed starfall with target 0",
         [](auto& l, auto&) {
             Records::ProjectileResolutionSnapshot r = Resolved(1);
             r.IsStarfall = true;
             r.TargetEnemyRuntimeId = 0;
             l.RecentProjectileResolutions = {r};
             l.NextProjectileRuntimeId = 2;
         },
         history},
        {"a damage sequence ahead of the counter",
         [](auto& l, auto&) {
             Records::DamageAppliedEvent e;
             // Sequence 5 with a next value of 4 would hand out 5 a second time after a restore.
             e.Sequence = 5;
             l.RecentDamageEvents = {e};
             l.NextDamageEventSequence = 4;
         },
         "PvP damage sequence would be reused after restore."},
    });
}

TEST(PvpLaneChecks, ParsesMatchScopedEnemyIds) {
    struct Case {
        const char* text;
        bool ok;
        int32_t slot;
        int64_t local;
    };
    // The text holds slot * 4294967296 + local id. 4294967297 therefore gives slot 1 and local 1,
    // 4294967296 would give local 0, and 8589934593 would give slot 2, beyond the two lanes.
    // 2147483648 is too large for a local id. Leading zeros, signs and spaces are refused so that
    // an id has one spelling, and the two longest inputs do not fit in 64 bits.
    for (const Case& c :
         {Case{"7", true, 0, 7}, Case{"4294967297", true, 1, 1}, Case{"4294967296", false, -1, 0},
          Case{"07", false, -1, 0}, Case{"0", false, -1, 0}, Case{"", false, -1, 0}, Case{"+7", false, -1, 0},
          Case{" 7", false, -1, 0}, Case{"2147483648", false, -1, 0}, Case{"8589934593", false, -1, 0},
          Case{"99999999999999999999", false, -1, 0}, Case{"123456789012345678901", false, -1, 0}}) {
        // Both outputs start at 5, a value no row expects, so the test notices a failing parse
        // that leaves them untouched instead of writing -1 and 0.
        int32_t slot = 5;
        int64_t local = 5;
        EXPECT_EQ(PvpMatchSnapshotValidator::TryParseMatchScopedEnemyId(c.text, slot, local), c.ok) << c.text;
        EXPECT_EQ(slot, c.slot) << c.text;
        EXPECT_EQ(local, c.local) << c.text;
    }
}

TEST(PvpLaneChecks, TagsCompareAsMultisets) {
    using V = std::vector<std::string>;
    EXPECT_TRUE(PvpMatchSnapshotValidator::SameTagSet({"a", "b", "a"}, {"a", "a", "b"}));
    // Same length and same distinct tags, but b occurs twice on one side and a twice on the other.
    // Comparing plain sets or sizes would miss this.
    EXPECT_FALSE(PvpMatchSnapshotValidator::SameTagSet({"a", "b", "b"}, {"a", "a", "b"}));
    EXPECT_FALSE(PvpMatchSnapshotValidator::SameTagSet({"a"}, {"a", "a"}));
    V many;
    V reversed;
    // Seventy entries over nine names, so t0 to t6 occur eight times and t7 and t8 seven times.
    // This exercises counting on a longer list with many repeats.
    for (int i = 0; i < 70; ++i) many.push_back("t" + std::to_string(i % 9));
    reversed.assign(many.rbegin(), many.rend());
    EXPECT_TRUE(PvpMatchSnapshotValidator::SameTagSet(many, reversed));
    // Replaces a t6, since 69 % 9 = 6. The lengths still match, and one foreign tag among seventy
    // has to be found.
    reversed[0] = "x";
    EXPECT_FALSE(PvpMatchSnapshotValidator::SameTagSet(many, reversed));
}

// One validator is used from four threads without a lock. Working memory shared between calls
// could let one frame's board affect the verdict on another, which the alternating good and bad
// frames would reveal as a wrong message.
TEST(PvpLaneChecks, ConcurrentChecksNeverShareAScratch) {
    Arena arena;
    PvpMatchSnapshotValidator validator;
    Records::MatchSnapshot good = arena.Frame();
    Records::MatchSnapshot bad = arena.Frame();
    bad.Lanes[0].Board[1].Slot = 0;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The thread number is copied because the loop variable changes while threads start. The
        // rest is captured by reference and outlives the threads, which are joined before the test
        // returns.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                // Adding the thread number puts neighbouring threads on opposite frames at equal
                // steps, so good and bad checks tend to overlap.
                const bool useGood = (i + t) % 2 == 0;
                const std::string result = Check(validator, arena, useGood ? good : bad);
                // Mismatches are counted in an atomic and asserted once after the joins, which
                // keeps the assertion on the main thread.
                if (result != (useGood ? "" : "PvP lane board snapshot contains an invalid unit.")) ++wrong;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace Pelloran::Core::Match
