#include <gtest/gtest.h>

#include "core/match/pvp_frame_gate.h"
#include "match_test_support.h"
#include "platform/base/json_fields.h"
#include "tests/core/combat/combat_runtime_test_access.h"

namespace Pelloran::Core::Match {
namespace {

using namespace Testing;

Records::MatchCommand Command(Records::MatchCommandType type, std::string player = "me") {
    Records::MatchCommand c;
    c.PlayerId = std::move(player);
    c.Type = type;
    return c;
}

// ---- Construction ----

TEST(MatchSession, CoopPartnerLaneIsABotOrTheNamedPartner) {
    struct Case {
        const char* name;
        std::string localId;
        bool remoteHuman;
        std::string partner;
    };
    for (const Case& c : {Case{"no partner", "me", false, "partner-bot"}, Case{"human flag", "me", true, "partner-bot"},
                          Case{"local is partner-bot", "partner-bot", false, "partner-bot-2"}}) {
        MatchSessionSetup setup = TestSetup(Records::MatchMode::Coop);
        setup.LocalPlayerId = c.localId;
        setup.RemotePlayersAreHuman = c.remoteHuman;
        const auto session = MakeSession(setup);
        ASSERT_EQ(session->LaneOrder().size(), 2u) << c.name;
        EXPECT_EQ(session->LaneOrder()[1], c.partner) << c.name;
        const PlayerLaneRuntime* partner = session->GetLane(c.partner);
        EXPECT_EQ(partner->IsBot, !c.remoteHuman) << c.name;
        // The partner lane is seeded with seed + 97: its board draws as a lone session of that seed.
        Battle::BattleSession alone(Rules(), Roster(), 42 + 97, nullptr, nullptr, nullptr, nullptr, 1);
        EXPECT_EQ(partner->Battle->RandomState(), alone.RandomState()) << c.name;
        // The two lanes share one core and know each other.
        EXPECT_EQ(Combat::CombatRuntimeTestAccess::CoopPartner(*session->GetLane(c.localId)->Combat),
                  partner->Combat.get())
            << c.name;
        EXPECT_EQ(partner->Battle->AlliedOverclockSource(), session->GetLane(c.localId)->Battle.get()) << c.name;
    }
}

TEST(MatchSession, VersusLanesFollowTheSlotsWhateverTheDescriptorOrder) {
    MatchSessionSetup setup = TestSetup(Records::MatchMode::Versus);
    Records::BattleMatchDescriptor d = VersusDescriptor();
    std::swap(d.Players[0], d.Players[1]);
    setup.Descriptor = &d;
    const auto session = MakeSession(setup);
    ASSERT_EQ(session->LaneOrder(), (std::vector<std::string>{"me", "rival"}));
    EXPECT_FALSE(session->GetLane("me")->IsBot);
    EXPECT_TRUE(session->GetLane("rival")->IsBot);
    EXPECT_EQ(session->GetLane("rival")->PlayerSlotIndex, 1);
    for (const auto& [id, seed] : {std::pair<std::string, int32_t>{"me", 42}, {"rival", 42 + 97}}) {
        Battle::BattleSession alone(Rules(), Roster(), seed, nullptr, nullptr, nullptr, nullptr, 1);
        EXPECT_EQ(session->GetLane(id)->Battle->RandomState(), alone.RandomState()) << id;
    }
}

TEST(MatchSession, DescriptorProgressionFloorsAndTheSessionKeepsItsOwnCopy) {
    Records::BattleMatchDescriptor d =
        Records::BattleMatchDescriptor::CreateLocal(Records::MatchMode::Challenge, 42, "me", "");
    d.Players.resize(1);
    d.Players[0].PlayerId = "  me ";
    d.Players[0].TeamUnitIds = {"flare", "frost", "arc"};
    d.Players[0].TeamUnitLevels = {0, 5};
    d.Players[0].TeamUnitConstellations = {-3, 2};
    MatchSessionSetup setup = TestSetup();
    setup.Descriptor = &d;
    const auto session = MakeSession(setup);
    const auto& battle = *session->GetLane("me")->Battle;
    EXPECT_EQ(battle.PermanentLevel("flare"), 1);
    EXPECT_EQ(battle.PermanentLevel("frost"), 5);
    EXPECT_EQ(battle.PermanentLevel("arc"), 1);
    EXPECT_EQ(battle.ConstellationRank("flare"), 0);
    EXPECT_EQ(battle.ConstellationRank("frost"), 2);
    EXPECT_EQ(battle.BoardCount(), 2);
    // Trimmed, and the caller's copy is untouched.
    EXPECT_EQ(session->Descriptor().Players[0].PlayerId, "me");
    EXPECT_EQ(d.Players[0].PlayerId, "  me ");
    Records::BattleMatchDescriptor view = session->Descriptor();
    view.MatchId = "changed";
    EXPECT_NE(session->Descriptor().MatchId, "changed");
}

TEST(MatchSession, ALocalDescriptorGetsTheRosterAsItsTeam) {
    const auto session = MakeSession();
    const Records::BattleMatchDescriptor d = session->Descriptor();
    ASSERT_EQ(d.Players.size(), 1u);
    EXPECT_EQ(d.Players[0].PlayerId, "me");
    EXPECT_EQ(d.Players[0].TeamUnitIds, (std::vector<std::string>{"flare", "frost", "arc", "volt", "nova"}));
    EXPECT_EQ(d.ModeId, "challenge");
}

TEST(MatchSession, ConstructionRefusesBadInput) {
    const auto map = PvpMap();
    const auto committer = std::make_shared<FakeCommitter>();
    const Records::BattleMatchDescriptor versus = VersusDescriptor();
    Records::BattleMatchDescriptor stranger = versus;
    stranger.Players[0].PlayerId = "someone";
    struct Case {
        const char* name;
        Records::MatchMode mode;
        bool rules;
        bool roster;
        bool enemies;
        const Records::BattleMatchDescriptor* descriptor;
        bool map;
        bool committer;
        bool remoteHuman;
        std::string message;
    };
    const Case cases[] = {
        {"no rules", Records::MatchMode::Challenge, false, true, true, nullptr, false, false, false,
         "Value cannot be null."},
        {"empty roster", Records::MatchMode::Challenge, true, false, true, nullptr, false, false, false,
         "Player roster is empty."},
        {"no enemies", Records::MatchMode::Endless, true, true, false, nullptr, false, false, false,
         "Enemy registry is empty."},
        {"versus without map", Records::MatchMode::Versus, true, true, true, &versus, false, true, false,
         "PvP requires an explicitly pinned BattleMapInstance."},
        {"local player absent", Records::MatchMode::Versus, true, true, true, &stranger, true, true, true,
         "Local player is absent from the pinned PvP descriptor."},
    };
    for (const Case& c : cases) {
        try {
            MatchSessionSetup setup;
            setup.Mode = c.mode;
            setup.Rules = c.rules ? Rules() : nullptr;
            if (c.roster) setup.PlayerRoster = Roster();
            setup.Enemies = c.enemies ? VersusEnemies() : std::make_shared<const Battle::EnemyPool>();
            setup.Seed = 1;
            setup.LocalPlayerId = "me";
            setup.Descriptor = c.descriptor;
            if (c.map) setup.BattleMap = map;
            setup.RemotePlayersAreHuman = c.remoteHuman;
            if (c.committer) setup.GoalCommitter = committer;
            MatchSession session(std::move(setup));
            ADD_FAILURE() << c.name;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
}

TEST(MatchSession, TwoDescriptorPlayersInOneSlotFailTheLaneLookup) {
    Records::BattleMatchDescriptor d = VersusDescriptor();
    d.Players[1].PlayerSlotIndex = 5;
    MatchSessionSetup setup = TestSetup(Records::MatchMode::Versus);
    setup.Descriptor = &d;
    ExpectError<Platform::InvalidOperationError>([&] { MakeSession(setup); }, "Sequence contains no matching element.");
}

// ---- Commands ----

TEST(MatchSession, SubmitKeepsSequencesRisingPerPlayer) {
    const auto session = MakeSession();
    struct Case {
        int64_t first;
        int64_t second;
        bool accepted;
    };
    for (const Case& c : {Case{5, 5, false}, Case{5, 4, false}, Case{5, 7, true}}) {
        const auto fresh = MakeSession();
        Records::MatchCommand a = Command(Records::MatchCommandType::Summon);
        a.Sequence = c.first;
        Records::MatchCommand b = a;
        b.Sequence = c.second;
        EXPECT_TRUE(fresh->Submit(a));
        EXPECT_EQ(fresh->Submit(b), c.accepted) << c.first << " then " << c.second;
    }
    Records::MatchCommand retired = Command(static_cast<Records::MatchCommandType>(3));
    retired.Sequence = 1;
    EXPECT_FALSE(session->Submit(retired));
    Records::MatchCommand stranger = Command(Records::MatchCommandType::Summon, "nobody");
    stranger.Sequence = 1;
    EXPECT_FALSE(session->Submit(stranger));
    Records::MatchCommand zero = Command(Records::MatchCommandType::Summon);
    EXPECT_FALSE(session->Submit(zero));
    EXPECT_FALSE(session->Submit(nullptr));
}

// Each command is submitted through a local authority in its own session set up for the case; the
// first "rejected" event of that command names the code.
TEST(MatchSession, EveryRefusalNamesItsCode) {
    struct Case {
        const char* name;
        Records::MatchMode mode;
        std::function<void(MatchSession&)> prepare;
        std::vector<Records::MatchCommand> commands;
        std::string code;
    };
    auto cmd = [](Records::MatchCommandType type, std::string unit = "", int32_t source = -1, int32_t target = -1,
                  int32_t board = 0) {
        Records::MatchCommand c = Command(type, "");
        c.UnitId = std::move(unit);
        c.SourceSlot = source;
        c.TargetSlot = target;
        c.BoardIndex = board;
        return c;
    };
    auto none = [](MatchSession&) {};
    auto broke = [](MatchSession& s) {
        s.GetLane("me")->Battle->SetGold(0);
        s.GetLane("me")->Battle->SetFreeSummonsRemaining(0);
    };
    auto rich = [](MatchSession& s) { s.GetLane("me")->Battle->SetGold(1 << 28); };
    using T = Records::MatchCommandType;
    const std::vector<Case> cases = {
        {"lane finished", Records::MatchMode::Versus, none, {cmd(T::Surrender), cmd(T::Summon)}, "LaneFinished"},
        {"board full", Records::MatchMode::Endless, rich, std::vector<Records::MatchCommand>(16, cmd(T::Summon)),
         "BoardFull"},
        {"insufficient gold", Records::MatchMode::Challenge, broke, {cmd(T::Summon)}, "InsufficientGold"},
        {"invalid board", Records::MatchMode::Challenge, none, {cmd(T::Summon, "", -1, -1, 7)}, "InvalidBoard"},
        {"same slot", Records::MatchMode::Challenge, none, {cmd(T::Merge, "", 0, 0)}, "SameSlot"},
        {"empty slot", Records::MatchMode::Challenge, none, {cmd(T::Merge, "", 0, 1)}, "EmptySlot"},
        {"blank upgrade", Records::MatchMode::Challenge, none, {cmd(T::BattleUpgrade, " ")}, "UpgradeRejected"},
        {"upgrade without gold",
         Records::MatchMode::Challenge,
         broke,
         {cmd(T::BattleUpgrade, "flare")},
         "UpgradeRejected"},
        {"co-op surrender", Records::MatchMode::Coop, none, {cmd(T::Surrender)}, "SurrenderRejected"},
        {"unknown ability",
         Records::MatchMode::Challenge,
         none,
         {cmd(T::ActiveAbility, "flare")},
         "UnknownActiveAbility"},
        {"no ranger", Records::MatchMode::Challenge, none, {cmd(T::ActiveAbility, "syl")}, "RangerNotOnBoard"},
        {"hunter locked",
         Records::MatchMode::Challenge,
         none,
         {cmd(T::ActiveAbility, "hunter-x")},
         "HunterAbilityLocked"},
        {"no selection",
         Records::MatchMode::Challenge,
         none,
         {cmd(T::SelectOverclock, "flare")},
         "OverclockSelectionRejected"},
        {"shop outside versus",
         Records::MatchMode::Challenge,
         none,
         {cmd(T::DispatchMonster, "rift-twin")},
         "MonsterUnavailable"},
        {"not in the shop",
         Records::MatchMode::Versus,
         none,
         {cmd(T::DispatchMonster, "star-mite")},
         "MonsterUnavailable"},
        {"shop without gold",
         Records::MatchMode::Versus,
         broke,
         {cmd(T::DispatchMonster, "rift-twin")},
         "InsufficientGold"},
        {"tactics outside versus",
         Records::MatchMode::Challenge,
         none,
         {cmd(T::DuelTactic, "nova")},
         "DuelTacticsDisabled"},
        {"unknown tactic", Records::MatchMode::Versus, none, {cmd(T::DuelTactic, "bogus")}, "UnknownDuelTactic"},
        {"second tactic",
         Records::MatchMode::Versus,
         none,
         {cmd(T::DuelTactic, "nova"), cmd(T::DuelTactic, "aegis")},
         "DuelTacticUsed"},
        {"co-op action without team", Records::MatchMode::Coop, none, {cmd(T::CoopAction, "relay")}, "CoopUnavailable"},
    };
    for (const Case& c : cases) {
        MatchSessionSetup setup = TestSetup(c.mode);
        Records::BattleMatchDescriptor shop = VersusDescriptor();
        shop.ArenaShop = true;
        if (c.mode == Records::MatchMode::Versus) setup.Descriptor = &shop;
        const auto session = MakeSession(setup);
        c.prepare(*session);
        LocalBattleAuthority authority("me", session);
        for (Records::MatchCommand command : c.commands) EXPECT_TRUE(authority.Submit(&command)) << c.name;
        authority.Tick(0.0f);
        std::string code;
        for (const Records::MatchEvent& e : session->Events()) {
            if (e.Message == "rejected") {
                code = e.FailureCode;
                break;
            }
        }
        EXPECT_EQ(code, c.code) << c.name;
    }
}

TEST(MatchSession, ThePendingSelectionHoldsEverythingButSurrenderAndSelection) {
    Records::BattleMatchDescriptor d =
        Records::BattleMatchDescriptor::CreateLocal(Records::MatchMode::Challenge, 42, "me", "");
    d.OpeningManuals = true;
    MatchSessionSetup setup = TestSetup();
    setup.Descriptor = &d;
    const auto session = MakeSession(setup);
    ASSERT_TRUE(session->OverclockSelectionPending());
    EXPECT_EQ(session->Phase(), Records::MatchPhase::Countdown);
    LocalBattleAuthority authority("me", session);
    Records::MatchCommand summon = Command(Records::MatchCommandType::Summon, "");
    authority.Submit(&summon);
    authority.Tick(0.0f);
    EXPECT_EQ(session->Events().back().FailureCode, "OverclockSelectionPending");
    // A 3 s tick spends the preparation; the lanes do not move.
    authority.Tick(3.0f);
    EXPECT_EQ(session->OverclockPreparationRemaining(), 0.0f);
    EXPECT_EQ(session->OverclockSelectionRemaining(), 6.0f);
    EXPECT_EQ(session->ElapsedSeconds(), 0.0f);
    // Choosing the first offer ends the selection; the lanes run on the next tick.
    const auto& choice = session->GetLane("me")->Battle->OverclockChoices().front();
    Records::MatchCommand select = Command(Records::MatchCommandType::SelectOverclock, "");
    select.UnitId = choice.UnitId;
    select.ModuleId = choice.Options.front();
    authority.Submit(&select);
    authority.Tick(0.5f);
    EXPECT_EQ(session->Events().back().Message, "accepted");
    EXPECT_FALSE(session->OverclockSelectionPending());
    EXPECT_EQ(session->Phase(), Records::MatchPhase::Playing);
    EXPECT_FLOAT_EQ(session->ElapsedSeconds(), 0.5f);
}

TEST(MatchSession, ALongTickSpendsPreparationThenSelectionThenRunsTheLanes) {
    Records::BattleMatchDescriptor d =
        Records::BattleMatchDescriptor::CreateLocal(Records::MatchMode::Challenge, 42, "me", "");
    d.OpeningManuals = true;
    MatchSessionSetup setup = TestSetup();
    setup.Descriptor = &d;
    const auto session = MakeSession(setup);
    session->Tick(10.0f);
    EXPECT_FALSE(session->OverclockSelectionPending());
    EXPECT_FALSE(session->GetLane("me")->Battle->OverclockChoices().front().SelectedModuleId.empty());
    EXPECT_FLOAT_EQ(session->ElapsedSeconds(), 1.0f);
    ExpectError<Platform::InvalidOperationError>([&] { session->ConfigureOverclock("me", {}); },
                                                 "Overclock loadouts are pinned at match creation.");
}

TEST(MatchSession, ADuelTacticBesideTheClosingSelectionIsStillHeld) {
    Records::BattleMatchDescriptor d = VersusDescriptor();
    d.OpeningManuals = true;
    MatchSessionSetup setup = TestSetup(Records::MatchMode::Versus);
    setup.Descriptor = &d;
    const auto session = MakeSession(setup);
    ASSERT_TRUE(session->OverclockSelectionPending());
    LocalBattleAuthority authority("me", session);
    const auto& choice = session->GetLane("me")->Battle->OverclockChoices().front();
    Records::MatchCommand select = Command(Records::MatchCommandType::SelectOverclock, "");
    select.UnitId = choice.UnitId;
    select.ModuleId = choice.Options.front();
    Records::MatchCommand tactic = Command(Records::MatchCommandType::DuelTactic, "");
    tactic.UnitId = "nova";
    authority.Submit(&select);
    authority.Submit(&tactic);
    authority.Tick(0.0f);
    const auto& events = session->Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Message, "accepted");
    EXPECT_FALSE(session->OverclockSelectionPending());
    EXPECT_EQ(events[1].FailureCode, "OverclockSelectionPending");
    EXPECT_EQ(events[1].EventId, "DuelTactic");
}

TEST(MatchSession, VersusChecksItsPinnedDescriptorBeforeEveryCommandAndTick) {
    const auto gate = std::make_shared<FakeGate>();
    MatchSessionSetup setup = TestSetup(Records::MatchMode::Versus);
    setup.FrameGate = gate;
    const auto session = MakeSession(setup);
    EXPECT_EQ(gate->calls, (std::vector<std::string>{"descriptor"}));
    Records::MatchCommand summon = Command(Records::MatchCommandType::Summon);
    summon.Sequence = 1;
    EXPECT_TRUE(session->Submit(summon));
    session->Tick(0.1f);
    EXPECT_EQ(gate->calls.size(), 3u);
    gate->refuseDescriptor = true;
    summon.Sequence = 2;
    ExpectError<Platform::InvalidOperationError>([&] { session->Submit(summon); }, "descriptor refused");
    ExpectError<Platform::InvalidOperationError>([&] { session->Tick(0.1f); }, "descriptor refused");
    EXPECT_EQ(session->TickCount(), 1);
    gate->refuseDescriptor = false;
    EXPECT_TRUE(session->Submit(summon));
}

TEST(PvpSessionFrameGate, ADescriptorThatPassedIsNotCheckedAgainButAnyOtherIs) {
    PvpSessionFrameGate gate(PvpMap(), VersusEnemies());
    const Records::BattleMatchDescriptor pinned = VersusDescriptor();
    gate.ValidateDescriptor(pinned);
    gate.ValidateDescriptor(pinned);
    struct Case {
        const char* name;
        void (*change)(Records::BattleMatchDescriptor&);
        const char* error;
    };
    const Case cases[] = {
        {"map version", [](Records::BattleMatchDescriptor& d) { d.MapVersion = 2; },
         "PvP descriptor identity/version pin mismatch."},
        {"player slot", [](Records::BattleMatchDescriptor& d) { d.Players[1].PlayerSlotIndex = 0; },
         "PvP descriptor requires two unique players in slots {0,1}."},
        {"player id", [](Records::BattleMatchDescriptor& d) { d.Players[1].PlayerId = " me"; },
         "PvP descriptor requires two unique players in slots {0,1}."},
    };
    for (const Case& c : cases) {
        Records::BattleMatchDescriptor other = pinned;
        c.change(other);
        ExpectError<Platform::InvalidOperationError>([&] { gate.ValidateDescriptor(other); }, c.error);
        gate.ValidateDescriptor(pinned);
    }
    // A refused registry is refused every time.
    auto broken = std::make_shared<Battle::EnemyPool>(*VersusEnemies());
    broken->push_back(nullptr);
    PvpSessionFrameGate refusing(PvpMap(), broken);
    for (int i = 0; i < 2; ++i) {
        ExpectError<Platform::InvalidOperationError>([&] { refusing.ValidateDescriptor(pinned); },
                                                     "PvP authoritative enemy registry contains null.");
    }
}

TEST(MatchSession, TheNewestTwoHundredEventsStay) {
    const auto session = MakeSession();
    LocalBattleAuthority authority("me", session);
    for (int i = 0; i < 250; ++i) {
        Records::MatchCommand merge = Command(Records::MatchCommandType::Merge, "");
        merge.SourceSlot = 0;
        merge.TargetSlot = 0;
        authority.Submit(&merge);
    }
    authority.Tick(0.0f);
    ASSERT_EQ(session->Events().size(), 200u);
    EXPECT_EQ(session->Events().front().CommandSequence, 51);
    EXPECT_EQ(session->Events().back().CommandSequence, 250);
}

TEST(MatchSession, RoundsAndOutcomeForOnePlayer) {
    const auto challenge = MakeSession();
    EXPECT_EQ(challenge->RoundIndex(), 1);
    EXPECT_EQ(challenge->RoundSecondsRemaining(), 90.0f);
    EXPECT_EQ(MakeSession(TestSetup(Records::MatchMode::Coop))->RoundSecondsRemaining(), 10.0f);
    const auto session = MakeSession(TestSetup(Records::MatchMode::Versus));
    LocalBattleAuthority authority("me", session);
    Records::MatchCommand surrender = Command(Records::MatchCommandType::Surrender, "rival");
    authority.Submit(&surrender);
    authority.Tick(0.0f);
    EXPECT_EQ(session->Outcome(), Records::MatchOutcome::Victory);
    EXPECT_EQ(session->EndReason(), Records::MatchEndReason::Surrender);
    EXPECT_EQ(session->WinnerPlayerId(), "me");
    EXPECT_EQ(session->OutcomeFor("me"), Records::MatchOutcome::Victory);
    EXPECT_EQ(session->OutcomeFor("rival"), Records::MatchOutcome::Defeat);
    EXPECT_EQ(session->OutcomeFor(""), Records::MatchOutcome::Victory);
    // A finished match applies nothing more.
    const int64_t ticks = session->TickCount();
    session->Tick(1.0f);
    EXPECT_EQ(session->TickCount(), ticks);
}

TEST(MatchSession, AVersusMatchOfBotsIsRefused) {
    // Without the local player every lane would be a bot unless remote players are human.
    Records::BattleMatchDescriptor d = VersusDescriptor();
    d.Players[0].PlayerId = "someone";
    for (bool remoteHuman : {false, true}) {
        MatchSessionSetup setup = TestSetup(Records::MatchMode::Versus);
        setup.Descriptor = &d;
        setup.RemotePlayersAreHuman = remoteHuman;
        if (remoteHuman) {
            ExpectError<Platform::InvalidOperationError>([&] { MakeSession(setup); },
                                                         "Local player is absent from the pinned PvP descriptor.");
        } else {
            ExpectError<Platform::ArgumentError>([&] { MakeSession(setup); }, "A versus match needs a human lane.");
        }
    }
}

} // namespace
} // namespace Pelloran::Core::Match
