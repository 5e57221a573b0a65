/*
 * Checks the two ways a MatchSession takes over a frame from outside: RestorePvpSnapshot puts a
 * pinned versus match back to a saved state, and ApplyHostedResult ends a match with a terminal
 * frame. The refusal tests start from a snapshot the session made itself, change it, and expect an
 * error and an unchanged session. A session's state is compared by the JSON text of a new
 * snapshot. In the Versus fixture a FakeGate takes the place of the frame gate, so that a test can
 * see the calls to it and make it refuse.
 */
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

// A versus match between "me" and "rival" whose frame gate the test holds as well. The gate is
// shared with the session, so setting refuseRestore or refuseHosted on it acts on the running
// match.
struct Versus {
    std::shared_ptr<FakeGate> gate = std::make_shared<FakeGate>();
    std::shared_ptr<MatchSession> session;

    explicit Versus(float seconds = 0.0f, const std::function<void(Records::BattleMatchDescriptor&)>& edit = {}) {
        MatchSessionSetup setup = TestSetup(Records::MatchMode::Versus);
        setup.RemotePlayersAreHuman = true;
        setup.FrameGate = gate;
        Records::BattleMatchDescriptor descriptor = VersusDescriptor();
        if (edit) edit(descriptor);
        // The setup only points to this local descriptor, so the session has to be made before the
        // constructor returns.
        setup.Descriptor = &descriptor;
        session = MakeSession(setup);
        Run(seconds);
    }

    void Run(float seconds) {
        // step starts at 0 in each call, so a Run longer than zero begins with a summon of both
        // players, whatever the last call left over.
        for (int step = 0; step * 0.1f < seconds; ++step) {
            if (step % 10 == 0) {
                for (const char* player : {"me", "rival"}) {
                    Records::MatchCommand summon;
                    summon.PlayerId = player;
                    // One counter serves both players: "me" gets 1, 3, 5 and "rival" 2, 4, 6. A
                    // player's numbers only have to rise, and since the counter is a member they
                    // go on rising across calls of Run.
                    summon.Sequence = ++sequence;
                    session->Submit(summon);
                }
            }
            session->Tick(0.1f);
        }
    }

    // Text of a fresh snapshot, so that one string comparison covers each field the JSON holds.
    std::string Frame() const { return ToJson(session->CreateSnapshot()).dump(); }

    int64_t sequence = 0;
};

TEST(MatchRestore, DescriptorPinsIgnoreOnlyTheSkinAndPlayerDetails) {
    const Records::BattleMatchDescriptor base = VersusDescriptor();
    struct Case {
        const char* name;
        std::function<void(Records::BattleMatchDescriptor&)> edit;
        bool equal;
    };
    // Swapping the two players keeps the pins equal, so the comparison does not go by position in
    // the list, but a changed id or slot makes them differ.
    const Case cases[] = {
        {"same", [](Records::BattleMatchDescriptor&) {}, true},
        {"skin", [](Records::BattleMatchDescriptor& d) { d.BattlefieldSkinId = "other"; }, true},
        {"player name", [](Records::BattleMatchDescriptor& d) { d.Players[0].DisplayName = "x"; }, true},
        {"player order", [](Records::BattleMatchDescriptor& d) { std::swap(d.Players[0], d.Players[1]); }, true},
        {"seed", [](Records::BattleMatchDescriptor& d) { d.Seed += 1; }, false},
        {"slot", [](Records::BattleMatchDescriptor& d) { d.Players[1].PlayerSlotIndex = 2; }, false},
        {"player id", [](Records::BattleMatchDescriptor& d) { d.Players[1].PlayerId = "other"; }, false},
        {"path version", [](Records::BattleMatchDescriptor& d) { d.PathVersion = 3; }, false},
        {"player count", [](Records::BattleMatchDescriptor& d) { d.Players.pop_back(); }, false},
    };
    for (const Case& c : cases) {
        Records::BattleMatchDescriptor other = base;
        c.edit(other);
        EXPECT_EQ(MatchSessionTestAccess::DescriptorPinsEqual(&base, &other), c.equal) << c.name;
    }
    EXPECT_FALSE(MatchSessionTestAccess::DescriptorPinsEqual(&base, nullptr));
}

TEST(MatchRestore, ARestoredFrameCapturesAsItself) {
    Versus match(20.0f);
    const Records::MatchSnapshot saved = match.session->CreateSnapshot();
    const std::string savedText = ToJson(saved).dump();
    // Five more seconds take the session away from the saved state; the ASSERT_NE shows it, so the
    // later match can only come from the restore.
    match.Run(5.0f);
    ASSERT_NE(match.Frame(), savedText);
    match.session->RestorePvpSnapshot(saved);
    EXPECT_EQ(match.Frame(), savedText);
    const auto& calls = match.gate->calls;
    ASSERT_GE(calls.size(), 2u);
    // The gate is asked about the restore first and about continuity after it, and these are its
    // last two calls.
    EXPECT_EQ(calls[calls.size() - 2], "restore");
    EXPECT_EQ(calls.back(), "continuity");
    // Commands after the restore must come above the restored sequences.
    Records::MatchCommand stale;
    stale.PlayerId = "me";
    // The restored number itself is already used up: in the first 20 seconds the last summon of
    // "me" went out as 39, so 39 is refused and only a higher one would do.
    stale.Sequence = saved.PlayerCommandSequences[0].LastAcceptedSequence;
    EXPECT_FALSE(match.session->Submit(stale));
}

TEST(MatchRestore, ARefusedSnapshotChangesNothing) {
    Versus match(10.0f);
    const Records::MatchSnapshot good = match.session->CreateSnapshot();
    // The session moves two seconds past good, so a restore that wrote even part of the older
    // frame before refusing would show in Frame.
    match.Run(2.0f);
    const std::string before = match.Frame();
    struct Case {
        const char* name;
        std::function<void(Records::MatchSnapshot&)> edit;
        std::string message;
    };
    // The exact message shows which rule refused a case, so a refusal on other grounds does not
    // pass. The pending pressure case needs int64_t{1}, as 2^40 does not fit in 32 bits and a
    // 32-bit int cannot be shifted that far.
    const Case cases[] = {
        {"two lanes of one player", [](Records::MatchSnapshot& s) { s.Lanes[1] = s.Lanes[0]; },
         "Snapshot must hold exactly one lane per player."},
        {"other seed", [](Records::MatchSnapshot& s) { s.Descriptor->Seed += 1; },
         "Snapshot belongs to a different PvP match descriptor."},
        {"no descriptor", [](Records::MatchSnapshot& s) { s.Descriptor.reset(); },
         "Snapshot belongs to a different PvP match descriptor."},
        {"hunter counter back", [](Records::MatchSnapshot& s) { s.HunterEffectSequenceCounter = -1; },
         "Hunter effect sequence cannot move backward."},
        {"preparation with a short selection",
         [](Records::MatchSnapshot& s) {
             s.OverclockPreparationRemaining = 1.5f;
             s.OverclockSelectionRemaining = 5.9f;
         },
         "Invalid overclock preparation."},
        {"suppression beyond the wave", [](Records::MatchSnapshot& s) { s.Lanes[0].OverclockSuppressedWave = 999; },
         "Invalid overclock spawn suppression state."},
        {"pending pressure beyond 32 bits",
         [](Records::MatchSnapshot& s) { s.Lanes[1].PressurePending = int64_t{1} << 40; },
         "Pending pressure is out of range."},
        {"health growth without kills",
         [](Records::MatchSnapshot& s) { s.Lanes[0].OverclockStrategy.IncomingHealthBonus = 0.03f; },
         "Opponent health growth exceeds confirmed kills."},
        // What the pins leave out but a capture writes back from the session.
        {"another skin", [](Records::MatchSnapshot& s) { s.Descriptor->BattlefieldSkinId = "battlefield_other"; },
         "Snapshot belongs to a different PvP match descriptor."},
        {"another team", [](Records::MatchSnapshot& s) { s.Descriptor->Players[1].TeamUnitIds.push_back("knight"); },
         "Snapshot belongs to a different PvP match descriptor."},
        {"no upgrade rows", [](Records::MatchSnapshot& s) { s.Lanes[0].Upgrades.clear(); },
         "Snapshot upgrades must hold one row per roster hero, in roster order."},
        {"an upgrade row short", [](Records::MatchSnapshot& s) { s.Lanes[1].Upgrades.pop_back(); },
         "Snapshot upgrades must hold one row per roster hero, in roster order."},
        {"upgrade rows out of order",
         [](Records::MatchSnapshot& s) { std::reverse(s.Lanes[0].Upgrades.begin(), s.Lanes[0].Upgrades.end()); },
         "Snapshot upgrades must hold one row per roster hero, in roster order."},
    };
    // With a single row, reversing would change nothing and the last case would hold a valid
    // snapshot.
    ASSERT_GE(good.Lanes[0].Upgrades.size(), 2u);
    for (const Case& c : cases) {
        Records::MatchSnapshot bad = good;
        c.edit(bad);
        ExpectError<Platform::InvalidOperationError>([&] { match.session->RestorePvpSnapshot(bad); }, c.message);
        EXPECT_EQ(match.Frame(), before) << c.name;
    }
    // good is valid by itself, so this refusal comes from the gate alone; it too must come before
    // anything is written.
    match.gate->refuseRestore = true;
    ExpectError<Platform::InvalidOperationError>([&] { match.session->RestorePvpSnapshot(good); }, "restore refused");
    EXPECT_EQ(match.Frame(), before);
}

TEST(MatchRestore, OnlyAPinnedVersusSessionRestores) {
    // The snapshot is the session's own, so the refusal is about the kind of session and not the
    // frame.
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
    const Versus match(0.0f, [&](Records::BattleMatchDescriptor& d) {
        Records::OverclockLoadout loadout;
        loadout.UnitId = "flare";
        loadout.UniversalModuleId = siege;
        d.Players[1].OverclockLoadouts = {loadout};
    });
    struct Case {
        int32_t kills;
        float bonus;
        bool allowed;
    };
    // 39 kills allow a bonus of 0.02 and 40 allow 0.04; in both cases 0.0001 over passes and
    // 0.0002 over is refused.
    for (const Case& c :
         {Case{39, 0.0201f, true}, Case{39, 0.0202f, false}, Case{40, 0.0401f, true}, Case{40, 0.0402f, false}}) {
        Records::MatchSnapshot s = match.session->CreateSnapshot();
        s.Lanes[1].OverclockStrategy.SiegeKillCount = c.kills;
        // Kills is raised along with the siege count so that the two agree. The count stands in
        // the rival's lane and the bonus in that of "me", because one side's siege kills raise the
        // health of what the other side meets.
        s.Lanes[1].Kills = c.kills;
        s.Lanes[0].OverclockStrategy.IncomingHealthBonus = c.bonus;
        if (c.allowed) {
            // The check is called directly, without a restore, and each case takes a new snapshot
            // to edit.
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
    // The refusals below each start from this terminal frame, and at the end it is applied
    // unchanged.
    Records::MatchSnapshot terminal = match.session->CreateSnapshot();
    terminal.Phase = Records::MatchPhase::Finished;
    terminal.Outcome = Records::MatchOutcome::Defeat;
    terminal.EndReason = Records::MatchEndReason::DisconnectTimeout;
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
        std::function<void(Records::MatchSnapshot&)> edit;
    };
    const Case refused[] = {
        {"still playing", [](Records::MatchSnapshot& s) { s.Phase = Records::MatchPhase::Playing; }},
        {"no outcome", [](Records::MatchSnapshot& s) { s.Outcome = Records::MatchOutcome::Playing; }},
        {"other match", [](Records::MatchSnapshot& s) { s.Descriptor->MatchId = "other"; }},
        {"no descriptor", [](Records::MatchSnapshot& s) { s.Descriptor.reset(); }},
        {"other mode", [](Records::MatchSnapshot& s) { s.Mode = Records::MatchMode::Coop; }},
    };
    for (const Case& c : refused) {
        Records::MatchSnapshot bad = terminal;
        c.edit(bad);
        // Cleared so that calls holds just this attempt. The single "hosted" shows that the gate
        // was asked even about a frame the session itself turns down.
        match.gate->calls.clear();
        ExpectError<Platform::InvalidOperationError>([&] { match.session->ApplyHostedResult(&bad); },
                                                     "Terminal snapshot does not belong to this battle.");
        EXPECT_EQ(match.gate->calls, (std::vector<std::string>{"hosted"})) << c.name;
        EXPECT_EQ(match.Frame(), before) << c.name;
    }

    match.session->ApplyHostedResult(&terminal);
    EXPECT_EQ(match.session->Phase(), Records::MatchPhase::Finished);
    EXPECT_EQ(match.session->Outcome(), Records::MatchOutcome::Defeat);
    EXPECT_EQ(match.session->WinnerPlayerId(), "rival");
    EXPECT_EQ(match.session->EndReason(), Records::MatchEndReason::DisconnectTimeout);
    // The clock jumps from about 5 seconds to the frame's 77: the value is taken from the frame,
    // not worked out here.
    EXPECT_EQ(match.session->ElapsedSeconds(), 77.0f);
    EXPECT_EQ(match.session->OutcomeFor("me"), Records::MatchOutcome::Defeat);
}

TEST(MatchRestore, AVersusSessionOnItsOwnChecksRefusesAForgedFrame) {
    const auto session = MakeSession(RealVersusSetup());
    Records::MatchSnapshot terminal = session->CreateSnapshot();
    terminal.Phase = Records::MatchPhase::Finished;
    terminal.Outcome = Records::MatchOutcome::Victory;
    terminal.WinnerPlayerId = "me";
    terminal.EndReason = Records::MatchEndReason::DisconnectTimeout;
    // The lanes are marked finished too, to agree with the finished phase.
    for (Records::LaneSnapshot& lane : terminal.Lanes) lane.Finished = true;
    // A frame without the rival's lane breaks the frame rules, whatever it declares.
    Records::MatchSnapshot forged = terminal;
    // One lane short is enough for both calls to refuse, although phase, outcome and winner are
    // all filled in.
    forged.Lanes.pop_back();
    EXPECT_THROW(session->ApplyHostedResult(&forged), Platform::InvalidOperationError);
    EXPECT_THROW(session->RestorePvpSnapshot(forged), Platform::InvalidOperationError);
    EXPECT_EQ(session->Outcome(), Records::MatchOutcome::Playing);
    session->ApplyHostedResult(&terminal);
    EXPECT_EQ(session->OutcomeFor("me"), Records::MatchOutcome::Victory);
}

TEST(MatchRestore, AHostedResultOutsideVersusNeedsNoFrameGate) {
    const auto session = MakeSession();
    Records::MatchSnapshot terminal = session->CreateSnapshot();
    terminal.Phase = Records::MatchPhase::Finished;
    terminal.Outcome = Records::MatchOutcome::Victory;
    for (Records::LaneSnapshot& lane : terminal.Lanes) lane.Finished = true;
    session->ApplyHostedResult(&terminal);
    EXPECT_EQ(session->Outcome(), Records::MatchOutcome::Victory);
    // Null gets the same error as a foreign frame instead of being dereferenced.
    ExpectError<Platform::InvalidOperationError>([&] { session->ApplyHostedResult(nullptr); },
                                                 "Terminal snapshot does not belong to this battle.");
}

// Without a frame gate the result is still read only from a frame the finished session could have
// captured; anything else leaves the session as it was.
TEST(MatchRestore, AHostedResultOfAnyModeIsTakenOnlyFromAFrameOfItsLanes) {
    for (const Records::MatchMode mode : {Records::MatchMode::Challenge, Records::MatchMode::Endless}) {
        const auto session = MakeSession(TestSetup(mode));
        Records::MatchSnapshot terminal = session->CreateSnapshot();
        ASSERT_FALSE(terminal.Lanes.empty());
        terminal.Phase = Records::MatchPhase::Finished;
        terminal.Outcome = Records::MatchOutcome::Defeat;
        terminal.ElapsedSeconds = 40.0f;
        for (Records::LaneSnapshot& lane : terminal.Lanes) lane.Finished = true;
        struct Case {
            const char* name;
            std::function<void(Records::MatchSnapshot&)> edit;
        };
        // The lanes must be finished and be exactly the session's own, and a winner must be one of
        // their players. The clock must be a number and not negative; NaN has a case of its own
        // because NaN < 0 is false. Fields these two modes do not use, such as the goal ledger,
        // team bursts and the voyage, must be left unset.
        const Case refused[] = {
            {"a lane still playing", [](Records::MatchSnapshot& s) { s.Lanes[0].Finished = false; }},
            {"a lane missing", [](Records::MatchSnapshot& s) { s.Lanes.pop_back(); }},
            {"a lane of a stranger", [](Records::MatchSnapshot& s) { s.Lanes[0].PlayerId = "stranger"; }},
            {"a lane too many", [](Records::MatchSnapshot& s) { s.Lanes.push_back(s.Lanes[0]); }},
            {"a stranger winning", [](Records::MatchSnapshot& s) { s.WinnerPlayerId = "stranger"; }},
            {"a clock that does not read",
             [](Records::MatchSnapshot& s) { s.ElapsedSeconds = std::numeric_limits<float>::quiet_NaN(); }},
            {"a negative clock", [](Records::MatchSnapshot& s) { s.ElapsedSeconds = -1.0f; }},
            {"a goal ledger",
             [](Records::MatchSnapshot& s) { s.GoalTransitions = Records::PvpGoalTransitionSnapshot{}; }},
            {"an authority epoch", [](Records::MatchSnapshot& s) { s.AuthorityEpoch = 2; }},
            {"team bursts", [](Records::MatchSnapshot& s) { s.SharedBursts = 1; }},
            {"a voyage", [](Records::MatchSnapshot& s) { s.InVoyage = true; }},
        };
        const std::string before = ToJson(session->CreateSnapshot()).dump();
        for (const Case& c : refused) {
            Records::MatchSnapshot bad = terminal;
            c.edit(bad);
            ExpectError<Platform::InvalidOperationError>([&] { session->ApplyHostedResult(&bad); },
                                                         "Terminal snapshot does not match this battle's lanes.");
            EXPECT_EQ(ToJson(session->CreateSnapshot()).dump(), before) << c.name;
        }
        // Naming the lane's own player as winner is accepted, so the stranger was refused for not
        // being in the match and not for the field being set.
        terminal.WinnerPlayerId = terminal.Lanes[0].PlayerId;
        session->ApplyHostedResult(&terminal);
        EXPECT_EQ(session->Outcome(), Records::MatchOutcome::Defeat);
        // The session was not ticked at all, so 40 can only be the frame's value.
        EXPECT_EQ(session->ElapsedSeconds(), 40.0f);
    }
}

} // namespace
} // namespace Pelloran::Core::Match
