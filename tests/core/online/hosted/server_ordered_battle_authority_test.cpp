// The server-ordered authority against a scripted match channel, fed with frames a real versus
// session of the same match captured, as the server would send them.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/match/match_state_check.h"
#include "core/online/hosted/server_ordered_battle_authority.h"
#include "platform/base/json_fields.h"
#include "tests/core/match/match_test_support.h"
#include "tests/core/match/merge_pair.h"

namespace Pelloran::Core::Online {
namespace {

namespace MT = Match::Testing;
using Records::MatchCommand;
using Records::MatchSnapshot;

class ScriptedChannel final : public IMatchChannel {
public:
    bool IsConnected() const override { return connected; }
    bool HasQueuedFrames() const override { return !frames.empty(); }
    size_t QueuedFrameCount() const override { return frames.size(); }
    // Moves the oldest frame out, so a frame can be read once and arrival order is kept. On an
    // empty queue the caller's frame stays untouched.
    bool TryReadFrame(MatchFrame& frame) override {
        if (frames.empty()) return false;
        frame = std::move(frames.front());
        frames.pop_front();
        return true;
    }
    // Records the command and completes at once, without looking at connected. An empty sent after
    // a refused Submit therefore shows that the authority itself held the command back.
    Platform::Task<bool> SendCommandAsync(MatchCommand command) override {
        sent.push_back(std::move(command));
        return Platform::FromResult(true);
    }

    bool connected = true;
    std::deque<MatchFrame> frames;
    std::vector<MatchCommand> sent;
};

// The server's side: a versus match of "me" and "rival" that summons each second and merges now and
// then, one frame per 0.1 s tick.
class ServerMatch {
public:
    // The default seed has to equal the one Client builds its session with, because the frames of
    // one are applied to the other.
    explicit ServerMatch(int32_t seed = 7)
        : session_(MT::MakeSession(MT::RealVersusSetup(seed))), authority_("me", session_) {}

    // Steps count from 0: summons are submitted at steps 0, 10, 20 and so on, merges at 15, 45,
    // 75. Commands go in before the tick and the snapshot is taken after it, so a frame shows the
    // state at the end of its own tick.
    MatchFrame Next() {
        if (step_ % 10 == 0) {
            MatchCommand summon;
            authority_.Submit(&summon);
        }
        if (step_ % 30 == 15) {
            // With no pair to merge the step goes by without a command, so a merge is not certain
            // at step 15.
            if (auto merge = MT::FirstMerge(*session_, "me")) authority_.Submit(&*merge);
        }
        ++step_;
        authority_.Tick(0.1f);
        MatchFrame frame;
        frame.Snapshot = session_->CreateSnapshot();
        // Frame tick and snapshot tick are equal by construction; the altered-frame cases rely on
        // that when they raise just one of them.
        frame.Tick = frame.Snapshot.ServerTick;
        frame.Terminal = session_->Outcome() != Records::MatchOutcome::Playing;
        if (frame.Terminal) frame.WinnerPlayerId = frame.Snapshot.WinnerPlayerId;
        return frame;
    }
    bool Finished() const { return session_->Outcome() != Records::MatchOutcome::Playing; }

private:
    std::shared_ptr<Match::MatchSession> session_;
    Match::LocalBattleAuthority authority_;
    int32_t step_ = 0;
};

// Members are initialised in declaration order, so channel and session must stay above authority,
// which takes both. The default OnlineMatchSnapshot marks the match as hosted, while std::nullopt
// would not.
struct Client {
    std::shared_ptr<ScriptedChannel> channel = std::make_shared<ScriptedChannel>();
    std::shared_ptr<Match::MatchSession> session = MT::MakeSession(MT::RealVersusSetup(7));
    ServerOrderedBattleAuthority authority{"me", session, channel, OnlineMatchSnapshot{}};
};

// Turns a whole snapshot into one string, so a single comparison covers every field that ToJson
// writes and a failure prints both sides.
std::string Text(const MatchSnapshot& snapshot) { return ToJson(snapshot).dump(); }

TEST(ServerOrderedBattleAuthority, FramesAreAppliedInOrderAndShownAsPrivateCopies) {
    ServerMatch server;
    Client client;
    MatchFrame last;
    // Forty steps cover summons at 0, 10, 20 and 30 and the merge attempt at 15, so the frames
    // carry board changes as well as passing time.
    for (int i = 0; i < 40; ++i) {
        last = server.Next();
        client.channel->frames.push_back(last);
        client.authority.Tick(0.1f);
        ASSERT_EQ(client.authority.RefusedFrames(), 0) << client.authority.LastRefusal();
    }
    EXPECT_EQ(client.authority.SnapshotRevision(), last.Tick);
    MatchSnapshot shown = client.authority.GetSnapshot();
    EXPECT_EQ(Text(shown), Text(last.Snapshot));
    // Emptying the returned copy must not reach the authority's own state; the second GetSnapshot
    // would otherwise come back without lanes.
    shown.Lanes.clear();
    EXPECT_EQ(Text(client.authority.GetSnapshot()), Text(last.Snapshot));
}

// A frame changed on its way is refused by the frame checks; the last accepted frame stays and the
// next true frame still applies.
TEST(ServerOrderedBattleAuthority, AFrameAlteredInTransitIsRefused) {
    struct Case {
        const char* name;
        std::function<void(MatchFrame&)> alter;
    };
    // Each entry breaks one thing in a frame from the middle of a running match: its layout, its
    // values, its identity, or the agreement between the frame's marks and its snapshot.
    const Case cases[] = {
        {"lanes reversed", [](MatchFrame& f) { std::swap(f.Snapshot.Lanes[0], f.Snapshot.Lanes[1]); }},
        {"lane dropped", [](MatchFrame& f) { f.Snapshot.Lanes.pop_back(); }},
        {"gold raised", [](MatchFrame& f) { f.Snapshot.Lanes[0].Gold += 500; }},
        {"board unit duplicated",
         [](MatchFrame& f) {
             auto& board = f.Snapshot.Lanes[0].Board;
             // A fatal assertion inside a lambda leaves just the lambda. The case loop goes on
             // with the unaltered frame, so the refusal expectations after it fail too.
             ASSERT_GE(board.size(), 2u);
             board[1] = board[0];
         }},
        {"another match", [](MatchFrame& f) { f.Snapshot.Descriptor->MatchId = "other"; }},
        {"tick not the snapshot's", [](MatchFrame& f) { f.Tick += 1; }},
        {"finished without the terminal mark", [](MatchFrame& f) { f.Snapshot.Phase = Records::MatchPhase::Finished; }},
        {"terminal with another winner",
         [](MatchFrame& f) {
             f.Terminal = true;
             f.WinnerPlayerId = "rival";
         }},
    };
    ServerMatch server;
    std::vector<MatchFrame> frames;
    // The frames are captured once and shared by all cases, while each case gets a new Client, so
    // a refusal in one case cannot colour the next.
    for (int i = 0; i < 32; ++i) frames.push_back(server.Next());
    for (const Case& c : cases) {
        Client client;
        // Indexes 0 to 29 bring the client up to date and leave frames[30] as the next one due.
        // The loop below keeps ticking because one Tick takes a limited number of frames.
        for (int i = 0; i < 30; ++i) client.channel->frames.push_back(frames[i]);
        client.authority.Tick(0.1f);
        while (client.channel->HasQueuedFrames()) client.authority.Tick(0.1f);
        ASSERT_EQ(client.authority.RefusedFrames(), 0) << c.name << ": " << client.authority.LastRefusal();
        const std::string before = Text(client.authority.GetSnapshot());

        // Works on a copy, since the true frames[30] is needed again below and by the later cases.
        MatchFrame altered = frames[30];
        c.alter(altered);
        client.channel->frames.push_back(altered);
        client.authority.Tick(0.1f);
        EXPECT_EQ(client.authority.RefusedFrames(), 1) << c.name;
        EXPECT_EQ(client.authority.SnapshotRevision(), frames[29].Tick) << c.name;
        EXPECT_EQ(Text(client.authority.GetSnapshot()), before) << c.name;
        EXPECT_FALSE(client.authority.TerminalApplied()) << c.name;

        // Accepting the true frame for the same tick shows that the refusal neither used up the
        // tick nor left part of the altered frame behind.
        client.channel->frames.push_back(frames[30]);
        client.authority.Tick(0.1f);
        EXPECT_EQ(client.authority.SnapshotRevision(), frames[30].Tick)
            << c.name << ": " << client.authority.LastRefusal();
    }
}

TEST(ServerOrderedBattleAuthority, AResentFrameIsSkippedNotRefused) {
    ServerMatch server;
    Client client;
    const MatchFrame first = server.Next();
    const MatchFrame second = server.Next();
    // The repeats arrive when the client is already at second.Tick, so both are old by then. They
    // must not move the revision back, and they must not count as refusals.
    client.channel->frames = {first, second, first, second};
    client.authority.Tick(0.1f);
    EXPECT_EQ(client.authority.SnapshotRevision(), second.Tick);
    EXPECT_EQ(client.authority.RefusedFrames(), 0);
}

TEST(ServerOrderedBattleAuthority, SubmitGoesToTheServerOnlyWhileThePlayerMayAct) {
    struct Case {
        const char* name;
        // Runs before Submit and may change either side: the client's state or the command itself.
        std::function<void(Client&, MatchCommand&)> arrange;
        bool accepted;
    };
    const Case cases[] = {
        {"open channel", [](Client&, MatchCommand&) {}, true},
        {"input held", [](Client& c, MatchCommand&) { c.authority.SetInputHeld(true); }, false},
        {"disconnected", [](Client& c, MatchCommand&) { c.channel->connected = false; }, false},
        {"another player's command", [](Client&, MatchCommand& m) { m.PlayerId = "rival"; }, false},
        {"during a catch-up",
         [](Client& c, MatchCommand&) {
             ServerMatch server;
             // Three ticks' worth of frames are queued and one Tick is run, which leaves two
             // ticks' worth waiting, so the authority is still restoring when Submit is called.
             for (int i = 0; i < ServerOrderedBattleAuthority::FramesPerTick * 3; ++i)
                 c.channel->frames.push_back(server.Next());
             c.authority.Tick(0.1f);
             ASSERT_TRUE(c.authority.Restoring());
         },
         false},
    };
    for (const Case& c : cases) {
        Client client;
        MatchCommand command;
        c.arrange(client, command);
        EXPECT_EQ(client.authority.Submit(&command), c.accepted) << c.name;
        // Checks the channel as well as the return value: a refused command must not have been
        // sent, and an accepted one must be sent exactly once.
        EXPECT_EQ(client.channel->sent.size(), c.accepted ? 1u : 0u) << c.name;
    }
    // Starts from a new client because sequences are counted per authority. The commands leave
    // PlayerId and Sequence unset, so the values checked below were filled in by Submit: "me" with
    // 1, then "me" with 2.
    Client client;
    MatchCommand a;
    MatchCommand b;
    ASSERT_TRUE(client.authority.Submit(&a));
    ASSERT_TRUE(client.authority.Submit(&b));
    EXPECT_EQ(client.channel->sent[0].PlayerId, "me");
    EXPECT_EQ(client.channel->sent[0].Sequence, 1);
    EXPECT_EQ(client.channel->sent[1].Sequence, 2);
    EXPECT_FALSE(client.authority.Submit(nullptr));
}

TEST(ServerOrderedBattleAuthority, ACatchUpRestoresOverSeveralTicksAndThenTakesInput) {
    ServerMatch server;
    Client client;
    // With N frames per tick the queue holds 2N + 3, so the first Tick leaves N + 3, the second
    // leaves 3 and the third empties it. The three extra frames keep Restoring true after the
    // second Tick.
    for (int i = 0; i < ServerOrderedBattleAuthority::FramesPerTick * 2 + 3; ++i)
        client.channel->frames.push_back(server.Next());
    // Has to be read before the first Tick, which starts to empty the queue.
    const int64_t last = client.channel->frames.back().Tick;
    // Zero elapsed time shows that catching up depends on the number of Tick calls and not on the
    // time passed to them.
    client.authority.Tick(0.0f);
    EXPECT_TRUE(client.authority.Restoring());
    // Server ticks start at 1 and rise by one per frame, so the revision equals the number of
    // frames applied so far.
    EXPECT_EQ(client.authority.SnapshotRevision(), ServerOrderedBattleAuthority::FramesPerTick);
    client.authority.Tick(0.0f);
    EXPECT_TRUE(client.authority.Restoring());
    client.authority.Tick(0.0f);
    EXPECT_FALSE(client.authority.Restoring());
    EXPECT_EQ(client.authority.SnapshotRevision(), last);
    MatchCommand summon;
    EXPECT_TRUE(client.authority.Submit(&summon));
}

// A resumed match starts from the server's start and sends above the sequences the server took.
TEST(ServerOrderedBattleAuthority, AStartThatHasRunIsRestoredFirst) {
    ServerMatch server;
    MatchFrame frame;
    for (int i = 0; i < 25; ++i) frame = server.Next();
    OnlineMatchSnapshot start;
    start.ServerTick = frame.Tick;
    start.State = frame.Snapshot;
    auto channel = std::make_shared<ScriptedChannel>();
    ServerOrderedBattleAuthority authority("me", MT::MakeSession(MT::RealVersusSetup(7)), channel, start);
    EXPECT_EQ(authority.SnapshotRevision(), frame.Tick);
    EXPECT_EQ(Text(authority.GetSnapshot()), Text(frame.Snapshot));
    int64_t taken = 0;
    for (const auto& entry : frame.Snapshot.PlayerCommandSequences)
        if (entry.PlayerId == "me") taken = entry.LastAcceptedSequence;
    // With taken at 0 the next sequence would be 1, the same as for a new match, and the check
    // below would prove nothing about resuming.
    ASSERT_GT(taken, 0);
    MatchCommand summon;
    ASSERT_TRUE(authority.Submit(&summon));
    EXPECT_EQ(channel->sent[0].Sequence, taken + 1);

    // The same start was accepted above, so the changed gold is the sole reason for the
    // constructor to throw. A start that does not hold together is rejected outright instead of
    // being counted as a refused frame.
    start.State->Lanes[0].Gold += 500;
    EXPECT_THROW(ServerOrderedBattleAuthority("me", MT::MakeSession(MT::RealVersusSetup(7)), channel, start),
                 Platform::InvalidOperationError);
}

TEST(ServerOrderedBattleAuthority, TheTerminalFrameEndsTheMatchWithTheServersWinner) {
    ServerMatch server;
    Client client;
    EXPECT_FALSE(client.authority.CanShowResult());
    int32_t frames = 0;
    // The limit of 40000 frames, 4000 seconds of match time, keeps a match that does not end from
    // hanging the test; the assertion after the loop then reports it.
    while (!server.Finished() && frames < 40000) {
        client.channel->frames.push_back(server.Next());
        ++frames;
        // Draining in batches of 200 keeps the queue short over a long match and also sends the
        // client through many catch-ups.
        if (client.channel->QueuedFrameCount() >= 200)
            while (client.channel->HasQueuedFrames()) client.authority.Tick(0.1f);
    }
    ASSERT_TRUE(server.Finished());
    while (client.channel->HasQueuedFrames()) client.authority.Tick(0.1f);
    ASSERT_EQ(client.authority.RefusedFrames(), 0) << client.authority.LastRefusal();
    EXPECT_TRUE(client.authority.TerminalApplied());
    EXPECT_TRUE(client.authority.CanShowResult());
    EXPECT_FALSE(client.authority.WinnerPlayerId().empty());
    // The client's own session must have taken over the winner too, not just the authority that
    // received the terminal frame.
    EXPECT_EQ(client.authority.WinnerPlayerId(), client.session->WinnerPlayerId());
    MatchCommand late;
    EXPECT_FALSE(client.authority.Submit(&late));
}

TEST(ServerOrderedBattleAuthority, AMatchWithoutAHostedStartMayShowItsResult) {
    auto channel = std::make_shared<ScriptedChannel>();
    // Without a hosted start there is no terminal frame to wait for, so the result may be shown at
    // once, unlike in the test above, where CanShowResult begins as false.
    ServerOrderedBattleAuthority authority("me", MT::MakeSession(MT::RealVersusSetup(7)), channel, std::nullopt);
    EXPECT_TRUE(authority.CanShowResult());
    EXPECT_THROW(ServerOrderedBattleAuthority("me", nullptr, channel, std::nullopt), Platform::ArgumentNullError);
    EXPECT_THROW(ServerOrderedBattleAuthority("me", MT::MakeSession(MT::RealVersusSetup(7)), nullptr, std::nullopt),
                 Platform::ArgumentNullError);
}

// Outside versus the server sends each tick's commands and its state check: a challenge run of "me"
// that summons every second, one frame per 0.1 s tick, and every command logged with its tick.
class ServerRun {
public:
    ServerRun()
        : session_(MT::MakeSession(MT::TestSetup(Records::MatchMode::Challenge, 9))), authority_("me", session_) {}

    // Summons fall on steps 0, 10, 20 and so on, which run in ticks 1, 11, 21. Just the commands
    // the authority accepted are sent, and each is copied after Submit, so that anything written
    // through the pointer travels with it.
    MatchFrame Next() {
        MatchFrame frame;
        if (step_++ % 10 == 0) {
            MatchCommand summon;
            if (authority_.Submit(&summon)) frame.Commands.push_back(summon);
        }
        authority_.Tick(0.1f);
        // Read after the tick, so the commands carry the number of the tick they ran in. A replay
        // that placed them one tick off could end in another state.
        frame.Tick = session_->TickCount();
        frame.Check = Match::MatchStateCheck(session_->CreateSnapshot());
        for (const auto& command : frame.Commands) log_.push_back({frame.Tick, command});
        return frame;
    }
    // Packs what a rebuild needs: the current tick, the full command log and the state to arrive
    // at. The check is computed from the very snapshot stored in State, so the two agree.
    OnlineMatchSnapshot Start() const {
        OnlineMatchSnapshot start;
        start.ServerTick = session_->TickCount();
        start.State = session_->CreateSnapshot();
        start.Commands = log_;
        start.Check = Match::MatchStateCheck(*start.State);
        return start;
    }
    std::string Check() const { return Match::MatchStateCheck(session_->CreateSnapshot()); }

private:
    std::shared_ptr<Match::MatchSession> session_;
    Match::LocalBattleAuthority authority_;
    std::vector<LoggedMatchCommand> log_;
    int32_t step_ = 0;
};

// Must use the same setup as ServerRun, since equal commands lead to an equal state only from an
// equal beginning.
std::shared_ptr<Match::MatchSession> RunSession() {
    return MT::MakeSession(MT::TestSetup(Records::MatchMode::Challenge, 9));
}

TEST(ServerOrderedBattleAuthority, OutsideVersusTheDevicePlaysTheServersCommandsToTheSameState) {
    ServerRun server;
    auto channel = std::make_shared<ScriptedChannel>();
    auto session = RunSession();
    ServerOrderedBattleAuthority authority("me", session, channel, OnlineMatchSnapshot{});
    for (int i = 0; i < 30; ++i) channel->frames.push_back(server.Next());
    for (int i = 0; i < 5; ++i) authority.Tick(0.1f);
    ASSERT_EQ(authority.RefusedFrames(), 0) << authority.LastRefusal();
    EXPECT_EQ(authority.SnapshotRevision(), 30);
    EXPECT_EQ(Match::MatchStateCheck(authority.GetSnapshot()), server.Check());
    // Tick was called five times, yet the session ran 30 ticks: it advances once per applied frame
    // and not once per call.
    EXPECT_EQ(session->TickCount(), 30);

    // A device that lost its board replays the kept commands from the seed.
    for (int i = 0; i < 12; ++i) server.Next();
    ServerOrderedBattleAuthority rebuilt("me", RunSession(), channel, server.Start());
    EXPECT_EQ(rebuilt.SnapshotRevision(), 42);
    EXPECT_EQ(Match::MatchStateCheck(rebuilt.GetSnapshot()), server.Check());
    MatchCommand summon;
    ASSERT_TRUE(rebuilt.Submit(&summon));
    int64_t taken = 0;
    // The server has not stepped since the rebuild, so this start holds the same accepted
    // sequences the rebuilt authority was given.
    const OnlineMatchSnapshot now = server.Start();
    for (const auto& entry : now.State->PlayerCommandSequences)
        if (entry.PlayerId == "me") taken = entry.LastAcceptedSequence;
    ASSERT_GT(taken, 0);
    EXPECT_EQ(channel->sent.back().Sequence, taken + 1) << "above the summons the server took";
}

TEST(ServerOrderedBattleAuthority, OutsideVersusAFrameThatDoesNotFitIsRefused) {
    struct Case {
        const char* name;
        std::function<void(MatchFrame&)> alter;
        // Refused before the session ran it, so the true frame still follows.
        bool recoverable;
    };
    // The first three alterations can be detected from the frame alone. The last two show up when
    // the state after the tick is compared with the check, and by then the session has already
    // moved.
    const std::vector<Case> cases = {
        {"a command of a player outside the match",
         [](MatchFrame& f) {
             MatchCommand forged;
             forged.PlayerId = "stranger";
             f.Commands.push_back(forged);
         },
         true},
        {"a tick ahead of the next", [](MatchFrame& f) { ++f.Tick; }, true},
        {"no state check", [](MatchFrame& f) { f.Check.clear(); }, true},
        {"a state check that differs", [](MatchFrame& f) { f.Check = "0000000000000000"; }, false},
        {"an extra command the server never took",
         [](MatchFrame& f) {
             // Comes from a player of the match with a high sequence, so it gets as far as being
             // run, unlike the stranger's command.
             MatchCommand extra;
             extra.PlayerId = "me";
             extra.Sequence = 99;
             f.Commands.push_back(extra);
         },
         false},
    };
    for (const auto& c : cases) {
        ServerRun server;
        auto channel = std::make_shared<ScriptedChannel>();
        auto session = RunSession();
        ServerOrderedBattleAuthority authority("me", session, channel, OnlineMatchSnapshot{});
        // Fourteen frames carry summons in ticks 1 and 11. The frame for tick 15 has none of its
        // own, so a command in its altered copy is the added one.
        for (int i = 0; i < 14; ++i) channel->frames.push_back(server.Next());
        authority.Tick(0.1f);
        authority.Tick(0.1f);
        ASSERT_EQ(authority.SnapshotRevision(), 14) << c.name;
        const std::string shown = Text(authority.GetSnapshot());
        MatchFrame next = server.Next();
        MatchFrame altered = next;
        c.alter(altered);
        channel->frames.push_back(altered);
        authority.Tick(0.1f);
        EXPECT_EQ(authority.RefusedFrames(), 1) << c.name;
        // What is shown stays at tick 14 in both kinds of case, even where the session behind it
        // has run the refused frame.
        EXPECT_EQ(authority.SnapshotRevision(), 14) << c.name;
        EXPECT_EQ(Text(authority.GetSnapshot()), shown) << c.name << ": the last accepted frame stays";
        EXPECT_EQ(authority.Diverged(), !c.recoverable) << c.name;
        channel->frames.push_back(next);
        authority.Tick(0.1f);
        // The true frame brings a recoverable case to 15. After a divergence it cannot be applied
        // any more, so the revision remains 14.
        EXPECT_EQ(authority.SnapshotRevision(), c.recoverable ? 15 : 14) << c.name;
        if (c.recoverable) {
            // A count of 15 means 14 accepted frames plus the true one, so the refused frame did
            // not advance the session. A diverged session has already run it, which is why the
            // count is left out there.
            EXPECT_EQ(session->TickCount(), 15) << c.name;
        }
    }
}

} // namespace
} // namespace Pelloran::Core::Online
