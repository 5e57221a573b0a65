/*
 * Checks the records that describe a match: the descriptor built for a local game, the defaults of
 * commands, events and snapshots, and their copies and JSON form. The descriptor tests pin the
 * ids, players and arena that each mode produces. The JSON tests build a record, write it to text,
 * read it back through RoundTrip and compare, with FilledSnapshot supplying a deeply nested match.
 * Others read sparse JSON or check key order and key counts, so a changed field or default shows
 * up here.
 */
#include <gtest/gtest.h>

#include "core/battle/status_effects.h"
#include "core/records/battle_match_descriptor.h"
#include "core/records/match_command.h"
#include "core/records/match_event.h"
#include "core/records/match_snapshot.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Records {
namespace {

using Platform::Json::json;

// Goes through real text, not just a json object, so number formatting is tested too. The result
// starts out with default values, which means a key that is never written or read shows up as a
// default wherever the input held something else.
template <class T>
T RoundTrip(const T& value) {
    T back;
    FromJson(json::parse(ToJson(value).dump()), back);
    return back;
}

TEST(BattleMatchDescriptor, CreateLocalCoopReplacesAnOpponentEqualToTheLocalPlayer) {
    // The padded local id trims to "p1", the same as the opponent's. Two players must not share an
    // id, so the opponent becomes "partner-bot".
    const BattleMatchDescriptor d = BattleMatchDescriptor::CreateLocal(MatchMode::Coop, 7, "  p1 ", "p1");
    // The match id is built as "local-", the mode id and the seed, here coop and 7.
    EXPECT_EQ(d.MatchId, "local-coop-7");
    EXPECT_EQ(d.ModeId, "coop");
    EXPECT_EQ(d.MapId, "coop_default_arena");
    ASSERT_EQ(d.Players.size(), 2u);
    EXPECT_EQ(d.Players[0].PlayerId, "p1");
    EXPECT_EQ(d.Players[0].PlayerSlotIndex, 0);
    EXPECT_EQ(d.Players[0].DisplayName, "星核指揮官");
    EXPECT_EQ(d.Players[1].PlayerId, "partner-bot");
    EXPECT_EQ(d.Players[1].PlayerSlotIndex, 1);
    EXPECT_EQ(d.Players[1].DisplayName, "星界夥伴");
    EXPECT_EQ(d.Players[1].BattlefieldSkinId, "battlefield_default_cosmic");
    EXPECT_FALSE(d.DuelTactics);
}

TEST(BattleMatchDescriptor, CreateLocalEndlessHasOnePlayer) {
    // Endless ignores the opponent "x", and a blank local id falls back to "local-player". The
    // negative seed is kept as it is, which explains the double dash in "local-endless--3".
    const BattleMatchDescriptor d = BattleMatchDescriptor::CreateLocal(MatchMode::Endless, -3, "", "x");
    EXPECT_EQ(d.MatchId, "local-endless--3");
    ASSERT_EQ(d.Players.size(), 1u);
    EXPECT_EQ(d.Players[0].PlayerId, "local-player");
    EXPECT_EQ(d.MapId, "endless_default_arena");
    EXPECT_EQ(d.PathId, "");
    EXPECT_EQ(d.Seed, -3);
}

TEST(BattleMatchDescriptor, CreateLocalVersusPinsTheArena) {
    const BattleMatchDescriptor d = BattleMatchDescriptor::CreateLocal(MatchMode::Versus, 42, "me", " rival-7 ");
    EXPECT_EQ(d.MatchId, "local-pvp-42");
    EXPECT_EQ(d.ModeId, "pvp");
    // Versus fixes its map and path together with their versions, unlike the endless match above,
    // whose path id is empty. Changing the arena means updating these values together.
    EXPECT_EQ(d.MapId, "pvp_dual_lane_arena_01");
    EXPECT_EQ(d.MapVersion, 3);
    EXPECT_EQ(d.PathId, "path_pvp_dual_lane_01");
    EXPECT_EQ(d.PathVersion, 2);
    EXPECT_TRUE(d.DuelTactics);
    EXPECT_TRUE(d.ArenaShop);
    EXPECT_TRUE(d.SevenLevelUpgrades);
    EXPECT_TRUE(d.BossRework);
    EXPECT_FALSE(d.OpeningManuals);
    EXPECT_EQ(d.RulesetId, "default");
    EXPECT_EQ(d.RulesetVersion, 1);
    ASSERT_EQ(d.Players.size(), 2u);
    EXPECT_EQ(d.Players[1].PlayerId, "rival-7");
    EXPECT_EQ(d.Players[1].DisplayName, "星界對手");
    EXPECT_EQ(BattleMatchDescriptor::CreateLocal(MatchMode::Versus, 1, "me", "   ").Players[1].PlayerId, "rival-bot");
}

TEST(BattleMatchDescriptor, UnknownModesPlayAsChallenge) {
    // 9 is not a known mode. It must give a playable challenge match with one player, so the
    // opponent "you" is dropped.
    const BattleMatchDescriptor d = BattleMatchDescriptor::CreateLocal(static_cast<MatchMode>(9), 5, "me", "you");
    EXPECT_EQ(d.ModeId, "challenge");
    EXPECT_EQ(d.MapId, "challenge_default_arena");
    EXPECT_EQ(d.MatchId, "local-challenge-5");
    EXPECT_EQ(d.Players.size(), 1u);
}

TEST(MatchRecords, Defaults) {
    const MatchCommand command;
    // An unset slot is -1, which keeps it apart from slot 0.
    EXPECT_EQ(command.SourceSlot, -1);
    EXPECT_EQ(command.TargetSlot, -1);
    EXPECT_EQ(command.Sequence, 0);
    EXPECT_EQ(command.Type, MatchCommandType::Summon);

    const LaneSnapshot lane;
    EXPECT_EQ(lane.BoardCount, 1);
    EXPECT_EQ(lane.NextLaneLocalEnemyRuntimeId, 1);
    EXPECT_EQ(lane.NextProjectileRuntimeId, 1);
    // A multiplier has to start at 1, since 0 would wipe out whatever it scales.
    EXPECT_EQ(lane.AttackPowerFieldMultiplier, 1.0f);
    EXPECT_EQ(lane.DuelTacticId, "");
    EXPECT_EQ(lane.OverclockStrategy, Records::OverclockStrategicSnapshot{});

    const MatchSnapshot snapshot;
    EXPECT_EQ(snapshot.AuthorityEpoch, 1);
    // The goal ledger and the descriptor are optional and start out absent, which is different
    // from present but empty.
    EXPECT_FALSE(snapshot.GoalTransitions.has_value());
    EXPECT_FALSE(snapshot.Descriptor.has_value());
    EXPECT_EQ(snapshot.Phase, MatchPhase::Countdown);

    const MatchEvent event;
    EXPECT_EQ(event.SourceSlot, -1);
    EXPECT_EQ(event.TargetSlot, -1);
    EXPECT_TRUE(EnemySnapshot{}.IsTargetable);
    EXPECT_EQ(PvpGoalTransitionSnapshot{}.AuthorityEpoch, 1);
    EXPECT_EQ(ProjectileResolutionSnapshot::MaximumHistoryCount, 256);
}

TEST(MatchCommandType, ValueThreeIsRetired) {
    EXPECT_EQ(MatchCommandTypeTombstones::LegacyActivateUltimate, 3);
    // Value 3 must not be reused: IsDefined rejects it, and Surrender stays at 4 instead of
    // closing the gap.
    EXPECT_FALSE(IsDefined(static_cast<MatchCommandType>(3)));
    EXPECT_TRUE(IsDefined(MatchCommandType::Surrender));
    EXPECT_EQ(static_cast<int32_t>(MatchCommandType::Surrender), 4);
    EXPECT_STREQ(ToString(MatchCommandType::DispatchMonster), "DispatchMonster");
}

TEST(MatchEvent, CloneCopiesEveryField) {
    MatchEvent e;
    // The numbers are all different, so two fields swapped in Clone or in the JSON code would
    // break the equality checks.
    e.HunterEffectSequence = 3;
    e.SourceSlot = 2;
    e.TargetSlot = 7;
    e.SourceRuntimeId = 11;
    e.TargetRuntimeId = 12;
    e.TargetPlayerId = "p2";
    e.Tick = 99;
    e.CommandSequence = 4;
    e.PlayerId = "p1";
    e.EventId = "hunter-x.dark-blade";
    e.Message = "暗刃";
    e.FailureCode = "";
    e.Value = 1;
    MatchEvent copy = e.Clone();
    EXPECT_EQ(copy, e);
    // Changing the copy must leave the original alone.
    copy.Message = "changed";
    EXPECT_EQ(e.Message, "暗刃");
    EXPECT_EQ(RoundTrip(e), e);
}

TEST(ProjectileResolutionSnapshot, CloneAndCopyFrom) {
    ProjectileResolutionSnapshot source;
    source.SourceUnitRuntimeId = 4;
    source.SpawnAt = 1.25f;
    source.FlightFraction = 0.5f;
    source.Critical = true;
    source.IsRangerRain = true;
    source.IsStarfall = true;
    source.TargetPathProgress = 0.3f;
    source.ProjectileRuntimeId = 17;
    source.TargetEnemyRuntimeId = 9;
    // Missed differs from the default Pending, so a copy that forgets Kind is caught.
    source.Kind = Records::HitResolutionKind::Missed;
    source.ResolvedAt = 2.5f;
    EXPECT_EQ(source.Clone(), source);
    ProjectileResolutionSnapshot target;
    // CopyFrom fills an existing object, so it has to overwrite every field that Clone would carry
    // over.
    target.CopyFrom(source);
    EXPECT_EQ(target, source);
    EXPECT_EQ(ProjectileResolutionSnapshot{}.Kind, Records::HitResolutionKind::Pending);
    EXPECT_EQ(RoundTrip(source), source);
}

// Builds one snapshot with nested lanes, enemies, projectiles, timers and a goal ledger. Many
// values sit where a careless conversion would lose something: large integers, inexact fractions,
// absent optionals and raw bytes. A new field in these records should get a value here that
// differs from its default, or its loss would go unnoticed.
MatchSnapshot FilledSnapshot() {
    MatchSnapshot s;
    s.OverclockPreparationRemaining = 0.1f;
    // Too large for 32 bits, so a narrowed tick would not survive.
    s.ServerTick = 1234567890123;
    s.AuthorityEpoch = 2;
    // The descriptor must be set before its players are edited below. Versus creates the two
    // players, and the first one then gets its team.
    s.Descriptor = BattleMatchDescriptor::CreateLocal(MatchMode::Versus, 42, "p1", "p2");
    Records::OverclockLoadout loadout;
    loadout.UnitId = "flare";
    loadout.AttackModuleId = "atk-1";
    loadout.AmplifierModuleIds = {"amp-2"};
    s.Descriptor->Players[0].TeamUnitIds = {"flare", "frost"};
    s.Descriptor->Players[0].TeamUnitLevels = {3, 20};
    s.Descriptor->Players[0].OverclockLoadouts = {loadout};
    s.Mode = MatchMode::Versus;
    s.Phase = MatchPhase::Boss;
    s.Outcome = MatchOutcome::Draw;
    s.EndReason = MatchEndReason::JointReturn;
    s.RoundBossId = "boss-eraser";
    // Above the largest signed 64-bit value, so it survives only if it is handled as an unsigned
    // 64-bit integer; passing through a double would lose its low digits.
    s.RandomState = 0xFEDCBA9876543210ull;
    s.PlayerCommandSequences.push_back({"p1", 8});

    LaneSnapshot lane;
    lane.PlayerId = "p1";
    lane.OverclockLoadouts = {loadout};
    lane.OverclockChoices.push_back({"flare", {"m-1", "m-2"}, "m-2"});
    lane.OverclockStrategy.SiegeKillCount = 40;
    lane.OverclockStrategy.InvulnerableRemaining = 1.5f;
    lane.Gold = 345;
    lane.BattleRandomState = 0xE220A8397B1DCDAFull;
    lane.CombatRandomState = 0x9E3779B97F4A7C15ull;
    // One below the largest 32-bit signed value, close to the limit without passing it.
    lane.NextLaneLocalEnemyRuntimeId = 2147483646;
    lane.CombatElapsedSeconds = 61.7f;
    lane.DuelTacticId = "nova";
    lane.HeroDamage.emplace_back("flare", 1234.5f);
    lane.DarkBlades.push_back({5, 3, 2.5f});
    lane.Board.push_back({0, 5, "flare", 3});
    lane.Upgrades.push_back({"flare", 2, 7, 240, true, false});
    EnemySnapshot enemy;
    enemy.RuntimeId = 3;
    // 4294967299 is 2^32 + 3 and does not fit in 32 bits; this id is text, while RuntimeId is a
    // plain number.
    enemy.EnemyRuntimeId = "4294967299";
    enemy.EnemyId = "glass-warden";
    enemy.Hp = 0.1f;
    enemy.EnemyTags = {"HitShieldElite"};
    enemy.ElementResistances.emplace_back(Records::DamageElement::Frost, 0.25f);
    enemy.ActiveEffects.push_back(
        Battle::StatusEffectCollection::Timed(Records::StatusEffectKind::Slow, 5, 1.5f, 0.4f));
    enemy.PathProgressFixed = 10000;
    enemy.CoreDamageFixed = 30;
    enemy.TerminalState = PvpEnemyTerminalState::ReachedGoal;
    lane.EnemyStates.push_back(enemy);
    ProjectileSnapshot shot;
    shot.RuntimeId = 8;
    shot.SourceUnitId = "flare";
    shot.HitResolution = Records::HitResolutionKind::Confirmed;
    shot.LunarDuration = 3.0f;
    lane.ProjectileStates.push_back(shot);
    // Adds one record with all its defaults, so the list itself is not empty.
    lane.RecentProjectileResolutions.push_back({});
    lane.AttackTimers.emplace_back(5, 1.75f, 2);
    lane.PassiveTimers.emplace_back(5, 3.0f);
    lane.SkillCooldowns.emplace_back("syl", 4.5f);
    lane.RecentDamageEvents.emplace_back(1, 60, 5, "flare", "flare.basic", 3, 12.5f, true, false,
                                         Records::DamageSourceKind::Basic, Records::DamageElement::Fire,
                                         "damage.legendary", "p1", 42.0f, -1, -1.0f);
    s.Lanes.push_back(lane);

    MatchEvent event;
    event.EventId = "enemy-transfer";
    event.Value = 3;
    s.RecentEvents.push_back(event);

    PvpGoalTransitionSnapshot ledger;
    ledger.LastCommittedSequence = 1;
    ledger.EventCursor = 1;
    PvpGoalEventEnvelope envelope;
    envelope.SchemaVersion = 1;
    envelope.EventId = "abc";
    // An absent id must come back absent, not as 0 or an empty value.
    envelope.TargetRuntimeId = std::nullopt;
    envelope.EnemyReachedGoalPayload =
        PvpEnemyReachedGoalPayload{"4294967299", "path_pvp_dual_lane_01", 2, "goal_right", 9990, 10000, 9400, 1200, 30};
    // Includes a zero byte and 0xFF, which would be cut short or altered if the bytes were treated
    // as text.
    envelope.CanonicalBytes = {0x7B, 0x00, 0xFF, 0x7D};
    PvpGoalLedgerEntry entry;
    entry.EnemyRuntimeId = "4294967299";
    entry.Envelope = envelope;
    ledger.GoalTransitionLedger.push_back(entry);
    // The same envelope is stored twice, in the ledger entry and in the outbox. The ledger is
    // copied into the snapshot only after it has been filled.
    ledger.CanonicalGoalOutbox.push_back(envelope);
    ledger.ReachedGoalTombstones.push_back(std::nullopt);
    s.GoalTransitions = ledger;
    return s;
}

TEST(MatchSnapshot, JsonRoundTripKeepsEveryField) {
    const MatchSnapshot s = FilledSnapshot();
    const json written = ToJson(s);
    const MatchSnapshot back = RoundTrip(s);
    // Comparing the two JSON forms covers whatever ToJson writes. A field it left out would be
    // absent on both sides, so the checks below read values directly.
    EXPECT_EQ(ToJson(back), written);

    ASSERT_EQ(back.Lanes.size(), 1u);
    const LaneSnapshot& lane = back.Lanes[0];
    EXPECT_EQ(lane.BattleRandomState, 0xE220A8397B1DCDAFull);
    // Exact equality is intended: the text must carry enough digits for 61.7f to read back as the
    // same float.
    EXPECT_EQ(lane.CombatElapsedSeconds, 61.7f);
    EXPECT_EQ(lane.EnemyStates[0].Hp, 0.1f);
    EXPECT_EQ(lane.EnemyStates[0].ActiveEffects[0].Magnitude, 0.4f);
    EXPECT_EQ(lane.EnemyStates[0].TerminalState, PvpEnemyTerminalState::ReachedGoal);
    EXPECT_EQ(lane.RecentDamageEvents[0], s.Lanes[0].RecentDamageEvents[0]);
    EXPECT_EQ(lane.RecentDamageEvents[0].DisplayAmount, 12.5f);
    EXPECT_EQ(lane.OverclockLoadouts[0].AmplifierModuleIds, (std::vector<std::string>{"amp-2"}));
    EXPECT_EQ(lane.OverclockChoices[0], s.Lanes[0].OverclockChoices[0]);
    EXPECT_EQ(back.Descriptor->Players[0].TeamUnitLevels, (std::vector<int32_t>{3, 20}));
    EXPECT_EQ(back.RandomState, 0xFEDCBA9876543210ull);

    ASSERT_TRUE(back.GoalTransitions.has_value());
    const auto& outbox = back.GoalTransitions->CanonicalGoalOutbox;
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox[0]->CanonicalBytes, (std::vector<uint8_t>{0x7B, 0x00, 0xFF, 0x7D}));
    EXPECT_FALSE(outbox[0]->TargetRuntimeId.has_value());
    EXPECT_EQ(outbox[0]->EnemyReachedGoalPayload->CrossingYFixed, 1200);
    // A missing tombstone stays missing.
    ASSERT_EQ(back.GoalTransitions->ReachedGoalTombstones.size(), 1u);
    EXPECT_FALSE(back.GoalTransitions->ReachedGoalTombstones[0].has_value());
}

TEST(MatchSnapshot, JsonKeysFollowDeclarationOrder) {
    const json written = ToJson(MatchSnapshot{});
    // Keys sorted by name would put "Descriptor" ahead of this one, so the check shows that the
    // json type keeps insertion order.
    EXPECT_EQ(written.begin().key(), "OverclockPreparationRemaining");
    // An absent optional is written as an explicit null, so the key is still there.
    EXPECT_TRUE(written["Descriptor"].is_null());
    EXPECT_TRUE(written["GoalTransitions"].is_null());
    const json lane = ToJson(LaneSnapshot{});
    EXPECT_EQ(lane.begin().key(), "OverclockLoadouts");
    EXPECT_EQ((--lane.end()).key(), "RecentDamageEvents");
    // Adding or removing a key in one of these records changes its count, so update the number
    // along with the record.
    EXPECT_EQ(lane.size(), 79u);
    EXPECT_EQ(ToJson(EnemySnapshot{}).size(), 42u);
    EXPECT_EQ(ToJson(ProjectileSnapshot{}).size(), 37u);
}

TEST(MatchSnapshot, MissingKeysKeepTheDefaults) {
    MatchSnapshot s;
    // The lane has a single key and the mode is not a valid name. Neither may throw: the lane
    // keeps its other defaults and the mode ends up as Challenge.
    FromJson(json::parse(R"({"ServerTick": 5, "Lanes": [{"PlayerId": "p1"}], "Mode": "bad"})"), s);
    EXPECT_EQ(s.ServerTick, 5);
    EXPECT_EQ(s.AuthorityEpoch, 1);
    EXPECT_EQ(s.Mode, MatchMode::Challenge);
    ASSERT_EQ(s.Lanes.size(), 1u);
    EXPECT_EQ(s.Lanes[0].BoardCount, 1);
    EXPECT_EQ(s.Lanes[0].AttackPowerFieldMultiplier, 1.0f);
}

TEST(MatchCommand, JsonRoundTrip) {
    MatchCommand c;
    c.Sequence = 12;
    c.PlayerId = "p1";
    c.Type = MatchCommandType::SelectOverclock;
    c.UnitId = "flare";
    c.ModuleId = "m-1";
    const MatchCommand back = RoundTrip(c);
    EXPECT_EQ(ToJson(back), ToJson(c));
    // The slot was never set, so this shows that the -1 default survives the trip as a negative
    // number.
    EXPECT_EQ(back.SourceSlot, -1);
    EXPECT_EQ(back.Type, MatchCommandType::SelectOverclock);
}

} // namespace
} // namespace Pelloran::Core::Records
