#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "core/overclock/overclock_catalog.h"
#include "match_session_test_access.h"
#include "match_test_support.h"
#include "platform/base/json_fields.h"

namespace Pelloran::Core::Match {
namespace {

using namespace Testing;

struct Versus {
    std::shared_ptr<FakeGate> gate = std::make_shared<FakeGate>();
    std::shared_ptr<MatchSession> session;

    explicit Versus(float seconds = 0.0f, const std::function<void(BattleMatchDescriptor&)>& edit = {}) {
        MatchSessionSetup setup = TestSetup(MatchMode::Versus);
        setup.RemotePlayersAreHuman = true;
        setup.FrameGate = gate;
        BattleMatchDescriptor descriptor = VersusDescriptor();
        if (edit) edit(descriptor);
        setup.Descriptor = &descriptor;
        session = MakeSession(setup);
        Run(seconds);
    }

    void Run(float seconds) {
        for (int step = 0; step * 0.1f < seconds; ++step) {
            if (step % 10 == 0) {
                for (const char* player : {"me", "rival"}) {
                    MatchCommand summon;
                    summon.PlayerId = player;
                    summon.Sequence = ++sequence;
                    session->Submit(summon);
                }
            }
            session->Tick(0.1f);
        }
    }

    std::string Frame() const { return ToJson(session->CreateSnapshot()).dump(); }

    int64_t sequence = 0;
};

TEST(MatchRestore, DescriptorPinsIgnoreOnlyTheSkinAndPlayerDetails) {
    const BattleMatchDescriptor base = VersusDescriptor();
    struct Case {
        const char* name;
        std::function<void(BattleMatchDescriptor&)> edit;
        bool equal;
    };
    const Case cases[] = {
        {"same", [](BattleMatchDescriptor&) {}, true},
        {"skin", [](BattleMatchDescriptor& d) { d.BattlefieldSkinId = "other"; }, true},
        {"player name", [](BattleMatchDescriptor& d) { d.Players[0].DisplayName = "x"; }, true},
        {"player order", [](BattleMatchDescriptor& d) { std::swap(d.Players[0], d.Players[1]); }, true},
        {"seed", [](BattleMatchDescriptor& d) { d.Seed += 1; }, false},
        {"slot", [](BattleMatchDescriptor& d) { d.Players[1].PlayerSlotIndex = 2; }, false},
        {"player id", [](BattleMatchDescriptor& d) { d.Players[1].PlayerId = "other"; }, false},
        {"path version", [](BattleMatchDescriptor& d) { d.PathVersion = 3; }, false},
        {"player count", [](BattleMatchDescriptor& d) { d.Players.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        BattleMatchDescriptor other = base;
        c.edit(other);
        EXPECT_EQ(MatchSessionTestAccess::DescriptorPinsEqual(&base, &other), c.equal) << c.name;
    }
    EXPECT_FALSE(MatchSessionTestAccess::DescriptorPinsEqual(&base, nullptr));
}

TEST(MatchRestore, ARestoredFrameCapturesAsItself) {
    Versus match(20.0f);
    const MatchSnapshot saved = match.session->CreateSnapshot();
    const std::string savedText = ToJson(saved).dump();
    match.Run(5.0f);
    ASSERT_NE(match.Frame(), savedText);
    match.session->RestorePvpSnapshot(saved);
    EXPECT_EQ(match.Frame(), savedText);
    const auto& calls = match.gate->calls;
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "restore");
    EXPECT_EQ(calls.back(), "continuity");
    // Commands after the restore must come above the restored sequences.
    MatchCommand stale;
    stale.PlayerId = "me";
    stale.Sequence = saved.PlayerCommandSequences[0].LastAcceptedSequence;
    EXPECT_FALSE(match.session->Submit(stale));
}

TEST(MatchRestore, ARefusedSnapshotChangesNothing) {
    Versus match(10.0f);
    const MatchSnapshot good = match.session->CreateSnapshot();
    match.Run(2.0f);
    const std::string before = match.Frame();
    struct Case {
        const char* name;
        std::function<void(MatchSnapshot&)> edit;
        std::string message;
    };
    const Case cases[] = {
        {"two lanes of one player", [](MatchSnapshot& s) { s.Lanes[1] = s.Lanes[0]; },
         "Snapshot must hold exactly one lane per player."},
        {"other seed", [](MatchSnapshot& s) { s.Descriptor->Seed += 1; },
         "Snapshot belongs to a different PvP match descriptor."},
        {"no descriptor", [](MatchSnapshot& s) { s.Descriptor.reset(); },
         "Snapshot belongs to a different PvP match descriptor."},
        {"hunter counter back", [](MatchSnapshot& s) { s.HunterEffectSequenceCounter = -1; },
         "Hunter effect sequence cannot move backward."},
        {"preparation with a short selection",
         [](MatchSnapshot& s) {
             s.OverclockPreparationRemaining = 1.5f;
             s.OverclockSelectionRemaining = 5.9f;
         },
         "Invalid overclock preparation."},
        {"suppression beyond the wave", [](MatchSnapshot& s) { s.Lanes[0].OverclockSuppressedWave = 999; },
         "Invalid overclock spawn suppression state."},
        {"pending pressure beyond 32 bits", [](MatchSnapshot& s) { s.Lanes[1].PressurePending = int64_t{1} << 40; },
         "Pending pressure is out of range."},
        {"health growth without kills",
         [](MatchSnapshot& s) { s.Lanes[0].OverclockStrategy.IncomingHealthBonus = 0.03f; },
         "Opponent health growth exceeds confirmed kills."},
        // What the pins leave out but a capture writes back from the session.
        {"another skin", [](MatchSnapshot& s) { s.Descriptor->BattlefieldSkinId = "battlefield_other"; },
         "Snapshot belongs to a different PvP match descriptor."},
        {"another team", [](MatchSnapshot& s) { s.Descriptor->Players[1].TeamUnitIds.push_back("knight"); },
         "Snapshot belongs to a different PvP match descriptor."},
        {"no upgrade rows", [](MatchSnapshot& s) { s.Lanes[0].Upgrades.clear(); },
         "Snapshot upgrades must hold one row per roster hero, in roster order."},
        {"an upgrade row short", [](MatchSnapshot& s) { s.Lanes[1].Upgrades.pop_back(); },
         "Snapshot upgrades must hold one row per roster hero, in roster order."},
        {"upgrade rows out of order",
         [](MatchSnapshot& s) { std::reverse(s.Lanes[0].Upgrades.begin(), s.Lanes[0].Upgrades.end()); },
         "Snapshot upgrades must hold one row per roster hero, in roster order."},
    };
    ASSERT_GE(good.Lanes[0].Upgrades.size(), 2u);
    for (const Case& c : cases) {
        MatchSnapshot bad = good;
        c.edit(bad);
        ExpectError<Platform::InvalidOperationError>([&] { match.session->RestorePvpSnapshot(bad); }, c.message);
        EXPECT_EQ(match.Frame(), before) << c.name;
    }
    match.gate->refuseRestore = true;
    ExpectError<Platform::InvalidOperationError>([&] { match.session->RestorePvpSnapshot(good); }, "restore refused");
    EXPECT_EQ(match.Frame(), before);
}

TEST(MatchRestore, OnlyAPinnedVersusSessionRestores) {
    const auto challenge = MakeSession();
    ExpectError<Platform::InvalidOperationError>([&] { challenge->RestorePvpSnapshot(challenge->CreateSnapshot()); },
                                                 "Only a pinned PvP session can restore a PvP snapshot.");
}

TEST(MatchRestore, SiegeCountsAllowOpponentHealthInSteps) {
    std::string siege;
    for (const auto& module : Overclock::OverclockCatalog::All()) {
        if (module.Effect == Overclock::OverclockEffect::SiegeGrowth) siege = module.Id;
    }
    ASSERT_FALSE(siege.empty());
    // The rival brings the siege module, so its kill count may grow "me"'s incoming health.
    const Versus match(0.0f, [&](BattleMatchDescriptor& d) {
        Overclock::OverclockLoadout loadout;
        loadout.UnitId = "flare";
        loadout.UniversalModuleId = siege;
        d.Players[1].OverclockLoadouts = {loadout};
    });
    struct Case {
        int32_t kills;
        float bonus;
        bool allowed;
    };
    for (const Case& c :
         {Case{39, 0.0201f, true}, Case{39, 0.0202f, false}, Case{40, 0.0401f, true}, Case{40, 0.0402f, false}}) {
        MatchSnapshot s = match.session->CreateSnapshot();
        s.Lanes[1].OverclockStrategy.SiegeKillCount = c.kills;
        s.Lanes[1].Kills = c.kills;
        s.Lanes[0].OverclockStrategy.IncomingHealthBonus = c.bonus;
        if (c.allowed) {
            EXPECT_NO_THROW(MatchSessionTestAccess::ValidateOverclockSnapshot(*match.session, s))
                << c.kills << " " << c.bonus;
        } else {
            ExpectError<Platform::InvalidOperationError>(
                [&] { MatchSessionTestAccess::ValidateOverclockSnapshot(*match.session, s); },
                "Opponent health growth exceeds confirmed kills.");
        }
    }
}

TEST(MatchRestore, AHostedResultIsTakenOnlyFromAValidatedFrame) {
    Versus match(5.0f);
    MatchSnapshot terminal = match.session->CreateSnapshot();
    terminal.Phase = MatchPhase::Finished;
    terminal.Outcome = MatchOutcome::Defeat;
    terminal.EndReason = MatchEndReason::DisconnectTimeout;
    terminal.WinnerPlayerId = "rival";
    terminal.ElapsedSeconds = 77.0f;
    const std::string before = match.Frame();

    // A frame refused by the validation is not read at all, whatever it claims.
    match.gate->refuseHosted = true;
    ExpectError<Platform::InvalidOperationError>([&] { match.session->ApplyHostedResult(&terminal); }, "frame refused");
    EXPECT_EQ(match.Frame(), before);
    match.gate->refuseHosted = false;

    struct Case {
        const char* name;
        std::function<void(MatchSnapshot&)> edit;
    };
    const Case refused[] = {
        {"still playing", [](MatchSnapshot& s) { s.Phase = MatchPhase::Playing; }},
        {"no outcome", [](MatchSnapshot& s) { s.Outcome = MatchOutcome::Playing; }},
        {"other match", [](MatchSnapshot& s) { s.Descriptor->MatchId = "other"; }},
        {"no descriptor", [](MatchSnapshot& s) { s.Descriptor.reset(); }},
        {"other mode", [](MatchSnapshot& s) { s.Mode = MatchMode::Coop; }},
    };
    for (const Case& c : refused) {
        MatchSnapshot bad = terminal;
        c.edit(bad);
        match.gate->calls.clear();
        ExpectError<Platform::InvalidOperationError>([&] { match.session->ApplyHostedResult(&bad); },
                                                     "Terminal snapshot does not belong to this battle.");
        EXPECT_EQ(match.gate->calls, (std::vector<std::string>{"hosted"})) << c.name;
        EXPECT_EQ(match.Frame(), before) << c.name;
    }

    match.session->ApplyHostedResult(&terminal);
    EXPECT_EQ(match.session->Phase(), MatchPhase::Finished);
    EXPECT_EQ(match.session->Outcome(), MatchOutcome::Defeat);
    EXPECT_EQ(match.session->WinnerPlayerId(), "rival");
    EXPECT_EQ(match.session->EndReason(), MatchEndReason::DisconnectTimeout);
    EXPECT_EQ(match.session->ElapsedSeconds(), 77.0f);
    EXPECT_EQ(match.session->OutcomeFor("me"), MatchOutcome::Defeat);
}

TEST(MatchRestore, AVersusSessionOnItsOwnChecksRefusesAForgedFrame) {
    const auto session = MakeSession(RealVersusSetup());
    MatchSnapshot terminal = session->CreateSnapshot();
    terminal.Phase = MatchPhase::Finished;
    terminal.Outcome = MatchOutcome::Victory;
    terminal.WinnerPlayerId = "me";
    terminal.EndReason = MatchEndReason::DisconnectTimeout;
    for (LaneSnapshot& lane : terminal.Lanes) lane.Finished = true;
    // A frame without the rival's lane breaks the frame rules, whatever it declares.
    MatchSnapshot forged = terminal;
    forged.Lanes.pop_back();
    EXPECT_THROW(session->ApplyHostedResult(&forged), Platform::InvalidOperationError);
    EXPECT_THROW(session->RestorePvpSnapshot(forged), Platform::InvalidOperationError);
    EXPECT_EQ(session->Outcome(), MatchOutcome::Playing);
    session->ApplyHostedResult(&terminal);
    EXPECT_EQ(session->OutcomeFor("me"), MatchOutcome::Victory);
}

TEST(MatchRestore, AHostedResultOutsideVersusNeedsNoFrameGate) {
    const auto session = MakeSession();
    MatchSnapshot terminal = session->CreateSnapshot();
    terminal.Phase = MatchPhase::Finished;
    terminal.Outcome = MatchOutcome::Victory;
    for (LaneSnapshot& lane : terminal.Lanes) lane.Finished = true;
    session->ApplyHostedResult(&terminal);
    EXPECT_EQ(session->Outcome(), MatchOutcome::Victory);
    ExpectError<Platform::InvalidOperationError>([&] { session->ApplyHostedResult(nullptr); },
                                                 "Terminal snapshot does not belong to this battle.");
}

// Without a frame gate the result is still read only from a frame the finished session could have
// captured; anything else leaves the session as it was.
TEST(MatchRestore, AHostedResultOfAnyModeIsTakenOnlyFromAFrameOfItsLanes) {
    for (const MatchMode mode : {MatchMode::Challenge, MatchMode::Endless}) {
        const auto session = MakeSession(TestSetup(mode));
        MatchSnapshot terminal = session->CreateSnapshot();
        ASSERT_FALSE(terminal.Lanes.empty());
        terminal.Phase = MatchPhase::Finished;
        terminal.Outcome = MatchOutcome::Defeat;
        terminal.ElapsedSeconds = 40.0f;
        for (LaneSnapshot& lane : terminal.Lanes) lane.Finished = true;
        struct Case {
            const char* name;
            std::function<void(MatchSnapshot&)> edit;
        };
        const Case refused[] = {
            {"a lane still playing", [](MatchSnapshot& s) { s.Lanes[0].Finished = false; }},
            {"a lane missing", [](MatchSnapshot& s) { s.Lanes.pop_back(); }},
            {"a lane of a stranger", [](MatchSnapshot& s) { s.Lanes[0].PlayerId = "stranger"; }},
            {"a lane too many", [](MatchSnapshot& s) { s.Lanes.push_back(s.Lanes[0]); }},
            {"a stranger winning", [](MatchSnapshot& s) { s.WinnerPlayerId = "stranger"; }},
            {"a clock that does not read",
             [](MatchSnapshot& s) { s.ElapsedSeconds = std::numeric_limits<float>::quiet_NaN(); }},
            {"a negative clock", [](MatchSnapshot& s) { s.ElapsedSeconds = -1.0f; }},
            {"a goal ledger", [](MatchSnapshot& s) { s.GoalTransitions = PvpGoalTransitionSnapshot{}; }},
            {"an authority epoch", [](MatchSnapshot& s) { s.AuthorityEpoch = 2; }},
            {"team bursts", [](MatchSnapshot& s) { s.SharedBursts = 1; }},
            {"a voyage", [](MatchSnapshot& s) { s.InVoyage = true; }},
        };
        const std::string before = ToJson(session->CreateSnapshot()).dump();
        for (const Case& c : refused) {
            MatchSnapshot bad = terminal;
            c.edit(bad);
            ExpectError<Platform::InvalidOperationError>([&] { session->ApplyHostedResult(&bad); },
                                                         "Terminal snapshot does not match this battle's lanes.");
            EXPECT_EQ(ToJson(session->CreateSnapshot()).dump(), before) << c.name;
        }
        terminal.WinnerPlayerId = terminal.Lanes[0].PlayerId;
        session->ApplyHostedResult(&terminal);
        EXPECT_EQ(session->Outcome(), MatchOutcome::Defeat);
        EXPECT_EQ(session->ElapsedSeconds(), 40.0f);
    }
}

} // namespace
} // namespace Pelloran::Core::Match
