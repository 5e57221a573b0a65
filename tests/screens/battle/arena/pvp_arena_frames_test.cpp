// The arena's frame road: a versioned authority is read only when its revision moved, a refused frame
// changes nothing and, from the frame loop, ends the match once as out of step; the round bar and its
// banner; the lifecycle.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/pvp_boss_catalog.h"
#include "platform/base/errors.h"
#include "pvp_arena_fixture.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "ui/kit/crystal_ui.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace ArenaTesting;
using Core::Records::MatchEndReason;
using Core::Records::MatchOutcome;
using Core::Records::MatchPhase;

// Plays a seeded local match, keeps snapshots of it and hands them out again through a scripted
// authority, so that a test decides which frame the arena meets and when. Frames must run first,
// as BuildServer needs a frame to publish before it builds the arena; after that a test calls
// Publish and then Advance. Tests that go around the frame loop reach the controller through
// Access, where a refused frame throws instead of ending the match. The read and tick counts on
// the shared server run through the whole test, the builder's own read included.
class ArenaFramesTest : public ArenaFixture {
protected:
    // Frames of one match, 1 s apart from `from` seconds on, as the server would send them.
    std::vector<MatchSnapshot> Frames(int32_t count, float from = 5.0f) {
        StartLocal(31, from);
        std::vector<MatchSnapshot> frames;
        // The scripted player acts on the step number, so its rhythm has to carry on from where
        // StartLocal left it. With the default 5 s, StartLocal plays steps 0 to 49 and lround(5.0
        // / 0.1) gives 50. A plain cast could lose a step, since 0.1 is not exact in a float.
        int32_t step = static_cast<int32_t>(std::lround(from / 0.1f));
        for (int32_t i = 0; i < count; ++i) {
            // Taken before the ten steps, so the first frame stands at `from` itself: three frames
            // with the default come from 5, 6 and 7 s, and the local session is left at 8 s.
            frames.push_back(local->GetSnapshot());
            for (int32_t k = 0; k < 10; ++k, ++step) {
                ScriptedPlayer(*local, *session, step);
                local->Tick(0.1f);
            }
        }
        return frames;
    }

    PvpDualLaneArenaController& BuildServer(const MatchSnapshot& first, int64_t revision) {
        server = std::make_shared<ScriptedServerAuthority>("me");
        // The frame has to be published before Build, because the builder already reads one. The
        // context gets no session, unlike the one BuildLocal makes.
        server->Publish(first, revision);
        context = Context(server);
        return PvpDualLaneArenaView::Build(screen, &context);
    }

    // A frame whose lane player is listed twice: the frame checks refuse it.
    static MatchSnapshot Refused(MatchSnapshot frame) {
        // The frame is a by-value parameter because the tests go on to use the frame they passed
        // in as a good one.
        frame.Descriptor->Players.push_back(frame.Descriptor->Players[0]);
        return frame;
    }

    std::shared_ptr<ScriptedServerAuthority> server;
};

TEST_F(ArenaFramesTest, AnUnchangedRevisionIsNeverReadAgainAndANewOneIsShown) {
    const auto frames = Frames(3);
    PvpDualLaneArenaController& arena = BuildServer(frames[0], 10);
    EXPECT_EQ(server->reads, 1); // the builder's check
    const BattleLaneView& mine = *Access::LaneViews(arena)[1];

    arena.Advance(0.016f); // revision 10 is not rendered yet
    EXPECT_EQ(server->reads, 2);
    EXPECT_EQ(Access::RenderedAuthorityRevision(arena), 10);
    // The pointer is kept to tell a new binding from an old one: it may change only when a new
    // frame is bound.
    const Core::Records::LaneSnapshot* bound = mine.Snapshot();
    for (int i = 0; i < 3; ++i) arena.Advance(0.016f);
    EXPECT_EQ(server->reads, 2);
    EXPECT_EQ(mine.Snapshot(), bound) << "bound again on an unchanged revision";

    server->Publish(frames[1], 11);
    // An advance that carries no time forward still picks up a new revision: -1.0 reaches the
    // authority as 0.0, yet the frame is read and shown.
    arena.Advance(-1.0f);
    EXPECT_EQ(server->reads, 3);
    EXPECT_EQ(Access::Snapshot(arena)->ServerTick, frames[1].ServerTick);
    // The lane view points into the scene's own snapshot, so it has to be bound again whenever
    // that snapshot is replaced.
    EXPECT_EQ(mine.Snapshot(), Access::ReadLane(arena.Scene().Snapshot, "me"));
    // The authority is ticked once per advance, never backwards.
    EXPECT_EQ(server->ticks, (std::vector<float>{0.016f, 0.016f, 0.016f, 0.016f, 0.0f}));
}

TEST_F(ArenaFramesTest, ARefusedFrameKeepsThePreviousFrameFloorAndRevision) {
    const auto frames = Frames(3);
    PvpDualLaneArenaController& arena = BuildServer(frames[0], 10);
    arena.Advance(0.016f);
    const MatchSnapshot* before = Access::Snapshot(arena);
    // The number is copied out now because the next accepted frame replaces what the arena shows.
    const int64_t tick = before->ServerTick;

    struct Case {
        const char* name;
        MatchSnapshot frame;
    };
    const std::vector<Case> cases = {
        {"lane player listed twice", Refused(frames[1])},
        {"behind the accepted floor", frames[0]},
    };
    // Advance the floor first so that the older frame falls behind it.
    MatchSnapshot next = frames[1];
    Access::AcceptFrame(arena, &next, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // AcceptFrame takes a pointer to a frame it may change, so it gets a copy and the table
        // stays as it was built.
        MatchSnapshot frame = c.frame;
        EXPECT_THROW(Access::AcceptFrame(arena, &frame, false), std::logic_error);
        EXPECT_EQ(Access::Snapshot(arena)->ServerTick, frames[1].ServerTick);
        EXPECT_FALSE(arena.OutOfStep()) << "a direct call reports to its caller";
    }
    // Shows that the floor really rose from frames[0] to frames[1]. With equal ticks the second
    // case would not be behind anything.
    EXPECT_GT(frames[1].ServerTick, tick);
    // The floor did not move: the next frame of the match is still accepted.
    MatchSnapshot later = frames[2];
    EXPECT_NO_THROW(Access::AcceptFrame(arena, &later, false));
    EXPECT_EQ(Access::Snapshot(arena)->ServerTick, frames[2].ServerTick);
}

TEST_F(ArenaFramesTest, ARefusedFrameFromTheFrameLoopEndsTheMatchOnceAsOutOfStep) {
    const auto frames = Frames(2);
    PvpDualLaneArenaController& arena = BuildServer(frames[0], 10);
    arena.Advance(0.016f);
    ASSERT_TRUE(finished.empty());

    // Capturing starts after the build and the first good advance, so that the single line counted
    // below belongs to the refused frame.
    LogCapture log;
    server->Publish(Refused(frames[1]), 11);
    EXPECT_NO_THROW(arena.Advance(0.016f));
    for (int i = 0; i < 5; ++i) arena.Advance(0.016f);
    // Revision 12 is one that a running arena would read, so the unchanged read count below proves
    // that the loop has stopped and is not just idle on a known revision.
    server->Publish(frames[1], 12);
    arena.Advance(0.016f);

    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].Level, Platform::LogLevel::Error);
    // rfind with position 0 looks at the start of the line only, so this asks whether the text
    // begins with the prefix. The rest of the line must then be the reason the arena keeps.
    EXPECT_EQ(log.lines[0].Text.rfind(Access::OutOfStepLog, 0), 0u) << log.lines[0].Text;
    EXPECT_EQ(log.lines[0].Text.substr(Access::OutOfStepLog.size()), Access::OutOfStepReason(arena));
    EXPECT_TRUE(arena.OutOfStep());
    // The authority is no longer read or ticked, and a good frame afterwards is not taken either.
    EXPECT_EQ(server->reads, 3);
    // The three reads are the builder's, the first advance's and the refused frame's. Building
    // does not tick, so the two ticks belong to those same two advances.
    EXPECT_EQ(server->ticks.size(), 2u);

    // The result road is told once, with the last frame shown, finished without a winner.
    ASSERT_EQ(finished.size(), 1u);
    const MatchSnapshot& result = finished[0];
    EXPECT_EQ(result.ServerTick, frames[0].ServerTick);
    EXPECT_EQ(result.Phase, MatchPhase::Finished);
    EXPECT_EQ(result.Outcome, MatchOutcome::Draw);
    EXPECT_EQ(result.EndReason, MatchEndReason::DisconnectTimeout);
    EXPECT_TRUE(result.WinnerPlayerId.empty());
    EXPECT_EQ(result.Lanes.size(), 2u);
    // The arena's own copy and the scene's frame are separate objects, and both have to carry the
    // closing outcome.
    EXPECT_EQ(Access::Snapshot(arena)->Outcome, MatchOutcome::Draw);
    EXPECT_EQ(arena.Scene().Snapshot->Outcome, MatchOutcome::Draw);

    MatchSnapshot good = frames[1];
    // A direct Render goes past the loop's revision check, so the stop has to hold here as well.
    Access::Render(arena, good);
    EXPECT_EQ(Access::Snapshot(arena)->ServerTick, frames[0].ServerTick);
}

TEST_F(ArenaFramesTest, TheBlockedTestFollowsARestoringServerAndDisposal) {
    const auto frames = Frames(1);
    PvpDualLaneArenaController& arena = BuildServer(frames[0], 10);
    EXPECT_FALSE(arena.Scene().IsBlocked());
    // No Advance runs between these lines: the scene asks the authority at the moment of the call
    // and does not wait for a frame.
    server->restoring = true;
    EXPECT_TRUE(arena.Scene().IsBlocked());
    server->restoring = false;
    Access::Dispose(arena);
    EXPECT_TRUE(arena.Scene().IsBlocked());
}

TEST_F(ArenaFramesTest, AfterDisposeNothingIsReadOrShownAndTheRootGoes) {
    const auto frames = Frames(2);
    PvpDualLaneArenaController& arena = BuildServer(frames[0], 10);
    Platform::Canvas::Ref<Platform::Canvas::Node> root = Access::Root(arena);
    Access::Dispose(arena);
    // The second call must do nothing, as disposal can be asked for more than once.
    Access::Dispose(arena);
    EXPECT_TRUE(Access::IsDisposed(arena));
    EXPECT_TRUE(root->IsDestroyed());
    EXPECT_TRUE(Access::LaneEffects(arena).empty());
    server->Publish(frames[1], 11);
    arena.Advance(0.016f);
    Access::Render(arena, frames[1]);
    // The one read is the builder's. Neither the advance nor the direct render after disposal adds
    // to it, though revision 11 was waiting.
    EXPECT_EQ(server->reads, 1);
    EXPECT_TRUE(server->ticks.empty());
    EXPECT_EQ(Access::Snapshot(arena)->ServerTick, frames[0].ServerTick);
    // Destruction is deferred: until this call the ref still leads to a node marked as destroyed,
    // and only afterwards does it test false and the screen lose its child.
    scene.ProcessDestroys();
    EXPECT_FALSE(root);
    EXPECT_EQ(screen->ChildCount(), 0u);
}

TEST_F(ArenaFramesTest, TheSnapshotIsOneCopyPerAcceptedFrame) {
    const auto frames = Frames(2);
    PvpDualLaneArenaController& arena = BuildServer(frames[0], 10);
    const MatchSnapshot* first = Access::Snapshot(arena);
    // Asking twice gives the same object, so a caller may compare or hold the pointer until the
    // next frame is accepted.
    EXPECT_EQ(Access::Snapshot(arena), first);
    EXPECT_NE(first, arena.Scene().Snapshot);
    EXPECT_EQ(first->ServerTick, arena.Scene().Snapshot->ServerTick);
    server->Publish(frames[1], 11);
    arena.Advance(0.016f);
    EXPECT_EQ(Access::Snapshot(arena)->ServerTick, frames[1].ServerTick);
}

TEST_F(ArenaFramesTest, TheRoundBarShowsRoundBossAndTimeAndAnnouncesNewRounds) {
    auto frames = Frames(1);
    // A match without the round boss draw: the banner is the arena's own.
    frames[0].RoundBossId.clear();
    frames[0].NextRoundBossId.clear();
    PvpDualLaneArenaController& arena = BuildServer(frames[0], 10);
    ASSERT_EQ(Access::BossDraw(arena), nullptr);
    using Core::Battle::PvpBossCatalog;
    const std::string boss = UI::GameLanguage::Translate(PvpBossCatalog::NameFor(1));
    const Platform::Color ink = UI::CrystalUi::Ink();
    const Platform::Color red = Access::TimerWarning;
    struct Case {
        int32_t round;
        MatchPhase phase;
        std::string bossId;
        float seconds;
        std::string title;
        std::string timer;
        Platform::Color timerColor;
        std::string banner; // empty: none shown
    };
    // The rows run in order on one arena, and each banner depends on the row before. Row 2 repeats
    // round 3 in the boss phase, so it shows none; row 4 stays in round 4 but enters the boss
    // phase, so it does; row 5 only leaves that phase. Seconds are rounded up (9.5 gives 00:10,
    // 90.2 gives 01:31) and held at zero, red starts at exactly 10, and round 0 is shown as round
    // 1.
    const std::vector<Case> cases = {
        {3, MatchPhase::Boss, PvpBossCatalog::IdFor(1), 11.0f, "第 3 回合 · " + boss, "00:11", ink, "BOSS"},
        {3, MatchPhase::Boss, PvpBossCatalog::IdFor(1), 10.0f, "第 3 回合 · " + boss, "00:10", red, ""},
        {4, MatchPhase::Playing, "", 9.5f, "第 4 回合", "00:10", red, "第 4 回合"},
        {4, MatchPhase::Boss, "", -3.0f, "第 4 回合 · 首領", "00:00", red, "BOSS"},
        {4, MatchPhase::Playing, "", 61.0f, "第 4 回合", "01:01", ink, ""},
        {0, MatchPhase::Playing, "", 90.2f, "第 1 回合", "01:31", ink, "第 1 回合"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " " + c.timer);
        MatchSnapshot frame = frames[0];
        frame.RoundIndex = c.round;
        frame.Phase = c.phase;
        frame.RoundBossId = c.bossId;
        frame.RoundSecondsRemaining = c.seconds;
        Access::AdvanceTransientUi(arena, 1.0f); // any earlier banner has faded
        Access::BindRound(arena, frame);
        EXPECT_EQ(Access::RoundLabel(arena)->GetText(), c.title);
        EXPECT_EQ(Access::TimerLabel(arena)->GetText(), c.timer);
        EXPECT_EQ(Access::TimerLabel(arena)->GetColor(), c.timerColor);
        if (c.banner.empty()) {
            // Zero seconds left means no banner is up. The label checks are skipped, since the
            // label may still hold the text of an earlier banner.
            EXPECT_EQ(Access::RoundTransitionSeconds(arena), 0.0f);
            continue;
        }
        EXPECT_EQ(Access::RoundTransitionLabel(arena)->GetText(), c.banner);
        EXPECT_EQ(Access::RoundTransitionSeconds(arena), Access::RoundTransitionDuration);
        EXPECT_EQ(Access::RoundTransitionGroup(arena)->Alpha(), 1.0f);
    }

    // The banner fades during its last 0.47 s while it grows from 0.86 to 1.04.
    MatchSnapshot next = frames[0];
    next.RoundIndex = 9;
    Access::BindRound(arena, next);
    // A banner just bound stands at 0.82, a little below the 0.86 from which the growth is
    // reckoned; the first advance takes it onto that curve.
    EXPECT_FLOAT_EQ(Access::RoundTransitionLabel(arena)->GetNode().Transform().LocalScale().x, 0.82f);
    Access::AdvanceTransientUi(arena, 0.425f);
    // Half of the 0.85 s has passed. The scale is 0.86 + 0.18 * 0.5 = 0.95, and the fade has begun
    // with 0.425 s of about 0.472 s left, which gives 0.9.
    EXPECT_FLOAT_EQ(Access::RoundTransitionGroup(arena)->Alpha(), 0.9f);
    EXPECT_FLOAT_EQ(Access::RoundTransitionLabel(arena)->GetNode().Transform().LocalScale().x, 0.95f);
    Access::AdvanceTransientUi(arena, 0.425f);
    EXPECT_EQ(Access::RoundTransitionGroup(arena)->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(Access::RoundTransitionLabel(arena)->GetNode().Transform().LocalScale().x, 1.04f);
}

} // namespace
} // namespace Pelloran::Screens::Battle

namespace Pelloran::Screens::Battle {
namespace {

TEST_F(ArenaFramesTest, WithTheRoundBossDrawTheBannerStaysQuiet) {
    const auto frames = Frames(1);
    ASSERT_FALSE(frames[0].RoundBossId.empty());
    PvpDualLaneArenaController& arena = BuildServer(frames[0], 10);
    ASSERT_NE(Access::BossDraw(arena), nullptr);
    EXPECT_EQ(Access::RoundTransitionSeconds(arena), 0.0f);
    // Round 2 entering the boss phase would raise a banner in an arena without the draw. Clearing
    // the boss id here does not bring it back, because the draw was made when the arena was built
    // from the first frame.
    MatchSnapshot next = frames[0];
    next.RoundIndex = 2;
    next.Phase = MatchPhase::Boss;
    next.RoundBossId.clear();
    Access::BindRound(arena, next);
    EXPECT_EQ(Access::RoundLabel(arena)->GetText(), "第 2 回合 · 首領");
    EXPECT_EQ(Access::RoundTransitionSeconds(arena), 0.0f);
}

} // namespace
} // namespace Pelloran::Screens::Battle
