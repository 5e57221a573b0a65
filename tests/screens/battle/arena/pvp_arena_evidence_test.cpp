// The preview capture's hooks on a real match: primed damage cursors choose what shows next, a shown
// number is evidence only while readable and inside the layer, the round banner settles, and the crowd
// self-check of both lanes reads top lane first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "pvp_arena_fixture.h"
#include "screens/battle/arena/arena_presentation_sync.h"
#include "screens/battle/enemies/enemy_crowd_presentation_evidence.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "tests/screens/battle/arena/pvp_dual_lane_arena_controller_test_access.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace ArenaTesting;
using Platform::Vector2;
using Access = PvpDualLaneArenaControllerTestAccess;
using Sequences = Access::DamageSequenceByPlayer;

// Compared word for word with the thrown error below, so rewording either message in the
// controller has to be matched here.
constexpr const char* DamageMessage = "Damage evidence must select one positive sequence for every lane.";
constexpr const char* GeometryMessage = "Geometry evidence must prime one non-negative cursor for every lane.";

const Core::Records::LaneSnapshot& LaneOf(const MatchSnapshot& frame, const std::string& player) {
    const auto* lane = Access::ReadLane(&frame, player);
    EXPECT_NE(lane, nullptr) << player;
    return *lane;
}

// The lane's sequences with damage to show, ascending.
std::vector<int64_t> Hits(const MatchSnapshot& frame, const std::string& player) {
    // Events that applied no damage are dropped, and the result is sorted so that callers can
    // compare it directly and look for neighbours: events 9, 7 (nothing applied) and 8 give 8, 9.
    std::vector<int64_t> sequences;
    for (const auto& e : LaneOf(frame, player).RecentDamageEvents)
        if (e.AppliedAmount > 0.0f) sequences.push_back(e.Sequence);
    std::sort(sequences.begin(), sequences.end());
    return sequences;
}

// Unlike Hits, this also counts events that applied no damage. A cursor at this value therefore
// has no event of the lane in this frame beyond it, which is how the tests below keep the rival
// silent. A lane without events gives 0.
int64_t Newest(const MatchSnapshot& frame, const std::string& player) {
    int64_t newest = 0;
    for (const auto& e : LaneOf(frame, player).RecentDamageEvents) newest = std::max(newest, e.Sequence);
    return newest;
}

class ArenaEvidenceTest : public ArenaFixture {
protected:
    // Frames of one seeded match, 1 s apart from `from` seconds of scripted play on.
    std::vector<MatchSnapshot> Frames(int32_t count, float from) {
        StartLocal(47, from);
        std::vector<MatchSnapshot> frames;
        // The script goes on from the step that the play up to `from` ended on: 3 s at 0.1 s a
        // step is step 30. Rounding keeps a quotient that falls just short of a whole number from
        // losing a step.
        int32_t step = static_cast<int32_t>(std::lround(from / 0.1f));
        for (int32_t i = 0; i < count; ++i) {
            // Taken before the second is played, so the first frame is the state at `from` itself.
            // The ten ticks of 0.1 s that follow lead to the next one.
            frames.push_back(local->GetSnapshot());
            for (int32_t k = 0; k < 10; ++k, ++step) {
                ScriptedPlayer(*local, *session, step);
                local->Tick(0.1f);
            }
        }
        return frames;
    }

    // Publishes before building, so the arena has a frame to read from the moment it exists. The
    // arena receives the address of the `context` member, so a later call overwrites what an
    // earlier arena was given; destroy that arena first.
    PvpDualLaneArenaController& BuildServer(const MatchSnapshot& first) {
        server = std::make_shared<ScriptedServerAuthority>("me");
        server->Publish(first, ++revision);
        context = Context(server);
        return PvpDualLaneArenaView::Build(screen, &context);
    }

    // Advancing by zero takes the published frame in without letting any time pass, so numbers it
    // brings up are still at the very start of their life.
    void Show(PvpDualLaneArenaController& arena, const MatchSnapshot& frame) {
        server->Publish(frame, ++revision);
        arena.Advance(0.0f);
        ASSERT_FALSE(arena.OutOfStep()) << Access::OutOfStepReason(arena);
    }

    static Visuals::DamageNumberSystem& Layer(PvpDualLaneArenaController& arena) {
        return *arena.Scene().DamageNumbers;
    }

    // The sequences the layer shows for the lane player, ascending.
    static std::vector<int64_t> Shown(PvpDualLaneArenaController& arena, const std::string& player) {
        // The list also holds views that are not showing anything, so Active has to be checked
        // before a sequence means something.
        std::vector<int64_t> sequences;
        for (const auto& view : Layer(arena).Views())
            if (view.Active && view.LanePlayerId == player) sequences.push_back(view.Sequence);
        std::sort(sequences.begin(), sequences.end());
        return sequences;
    }

    // Searches by sequence alone, whatever the lane. That is enough where the rival's cursor has
    // been primed past all of its events, so that only "me" has numbers up.
    static const Visuals::DamageNumberSystem::DamageNumberView* ViewOf(PvpDualLaneArenaController& arena,
                                                                       int64_t sequence) {
        for (const auto& view : Layer(arena).Views())
            if (view.Active && view.Sequence == sequence) return &view;
        return nullptr;
    }

    // A hit of "me" in the frame right after another hit and with two more after it, so that showing
    // it and not the one before is a real choice. Late in the frame, so that few numbers crowd the
    // layer and none merges into another.
    static std::optional<int64_t> Selectable(const MatchSnapshot& frame) {
        const std::vector<int64_t> hits = Hits(frame, "me");
        // With hits 4, 7, 8, 9, 10 the search starts at index 2 and returns 8, because 7 comes
        // right before it; 9 and 10 are the two after it. The size is unsigned, so fewer than
        // three hits must start at 0 instead of wrapping round. Starting at 0 skips the loop, as
        // three hits also do, and the result is empty.
        for (size_t i = hits.size() < 3 ? 0 : hits.size() - 3; i >= 1; --i)
            if (hits[i - 1] + 1 == hits[i]) return hits[i];
        return std::nullopt;
    }

    std::shared_ptr<ScriptedServerAuthority> server;
    // Not reset between arenas of one test, so a second server starts above the last revision of
    // the first.
    int64_t revision = 0;
};

TEST_F(ArenaEvidenceTest, APreparationRefusesAMapThatDoesNotPrimeEachLaneOnce) {
    PvpDualLaneArenaController& arena = BuildServer(Frames(1, 3.0f)[0]);
    // A reference to the live cursors, not a copy: the test resets them through it and sees what
    // each call wrote.
    auto& cursors = Access::Presentation(arena)->Damage().latestDamageSequence;
    const Sequences before = cursors;
    struct Case {
        const char* name;
        std::optional<Sequences> map; // none: no map at all
        // The two preparations differ only for sequence 0: damage evidence needs a positive
        // sequence, while a geometry cursor may be zero.
        bool damageAccepts;
        bool geometryAccepts;
    };
    // The two-entry map with "ghost" has the right size but a wrong player, and the three-entry
    // one has both right players and one too many. Checking only the size, or only that both lanes
    // are present, would let one of them through.
    const std::vector<Case> cases = {
        {"no map", std::nullopt, false, false},
        {"missing lane", Sequences{{"me", 5}}, false, false},
        {"player without a lane view", Sequences{{"me", 5}, {"ghost", 5}}, false, false},
        {"extra player", Sequences{{"me", 5}, {"rival", 5}, {"ghost", 5}}, false, false},
        {"blank id", Sequences{{"me", 5}, {" ", 5}}, false, false},
        {"empty id", Sequences{{"me", 5}, {"", 5}}, false, false},
        {"sequence 0", Sequences{{"me", 5}, {"rival", 0}}, false, true},
        {"negative sequence", Sequences{{"me", -1}, {"rival", 5}}, false, false},
        {"every lane positive", Sequences{{"me", 5}, {"rival", 1}}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sequences* map = c.map ? &*c.map : nullptr;
        for (const bool damage : {true, false}) {
            // An accepted call changes the cursors, so each attempt starts again from the state
            // the arena was built with.
            cursors = before;
            const bool accepts = damage ? c.damageAccepts : c.geometryAccepts;
            try {
                if (damage)
                    Access::PrepareDamageNumberEvidence(arena, map);
                else
                    Access::PrepareGeometryEvidence(arena, map);
                // Reached only when nothing was thrown. It also guards the next line: a wrongly
                // accepted "no map" case returns here, before the empty optional is read.
                ASSERT_TRUE(accepts) << (damage ? "damage" : "geometry") << " accepted";
                // Damage evidence sets the cursor one below the selected sequence, so that the
                // event itself is the next to show: 5 becomes 4 and 1 becomes 0. Geometry evidence
                // stores the sequence as given, which counts that event as already shown.
                for (const auto& [player, sequence] : *c.map) EXPECT_EQ(cursors[player], sequence - (damage ? 1 : 0));
            } catch (const Platform::ArgumentError& error) {
                ASSERT_FALSE(accepts) << (damage ? "damage" : "geometry") << " refused";
                EXPECT_STREQ(error.what(), damage ? DamageMessage : GeometryMessage);
                // The parameter name tells which of the two preparations refused.
                EXPECT_EQ(error.ParamName(), damage ? "selectedSequenceByPlayer" : "latestSequenceByPlayer");
                // A refusal primes nothing.
                EXPECT_EQ(cursors, before);
            }
        }
    }
}

TEST_F(ArenaEvidenceTest, TheSelectedEventIsTheFirstTheNextFrameShowsAndTheGeometryCursorHidesItsOwn) {
    // Each frame has its part: the first builds the arena, the second puts numbers on the layer
    // for the preparation to clear, and the third holds the selected hit.
    const auto frames = Frames(3, 30.0f);
    const std::optional<int64_t> selected = Selectable(frames[2]);
    ASSERT_TRUE(selected) << "the seeded match has no two consecutive hits in its third frame";
    const int64_t n = *selected;
    const int64_t rivalNewest = Newest(frames[2], "rival");
    struct Case {
        const char* name;
        bool damage;
        // For hits 7, 8, 9, 10 with 8 selected, damage evidence shows 8, 9, 10 and geometry
        // evidence 9, 10.
        int64_t first; // the first sequence of "me" that may show
    };
    for (const Case c : {Case{"damage", true, n}, Case{"geometry", false, n + 1}}) {
        SCOPED_TRACE(c.name);
        PvpDualLaneArenaController& arena = BuildServer(frames[0]);
        Show(arena, frames[1]);
        ASSERT_GT(Layer(arena).ActiveCount(), 0) << "the second frame shows new hits";

        // Both forms leave the rival's cursor on its newest event. If that is 20, damage evidence
        // is given 21 and stores 20, and geometry evidence is given 20 and keeps it.
        const Sequences cursors = {{"me", n}, {"rival", rivalNewest + (c.damage ? 1 : 0)}};
        if (c.damage)
            Access::PrepareDamageNumberEvidence(arena, &cursors);
        else
            Access::PrepareGeometryEvidence(arena, &cursors);
        // Preparing also clears the numbers already up; otherwise those of the second frame would
        // mix with the ones compared below.
        EXPECT_EQ(Layer(arena).ActiveCount(), 0);

        Show(arena, frames[2]);
        std::vector<int64_t> expected;
        for (const int64_t hit : Hits(frames[2], "me"))
            if (hit >= c.first) expected.push_back(hit);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Shown(arena, "me"), expected);
        EXPECT_TRUE(Shown(arena, "rival").empty());
        Vector2 start;
        EXPECT_EQ(Access::TryGetActiveDamageNumberStartPosition(arena, "me", n, start), c.damage);
        // Selectable guarantees that n - 1 is a real hit of this lane, so its absence shows the
        // cursor at work and not a gap in the sequences.
        EXPECT_FALSE(Access::TryGetActiveDamageNumberStartPosition(arena, "me", n - 1, start));
        // The failed query resets its output, even after the damage case has just filled it with a
        // real position.
        EXPECT_EQ(start, Vector2{});

        // BuildServer builds into `screen`, so the next pass needs the old arena gone and a fresh,
        // stretched screen in its place.
        DestroyArena();
        screen = &canvas.CreateChild("Screen");
        screen->Transform().Stretch();
    }
}

TEST_F(ArenaEvidenceTest, AShownNumberIsEvidenceOnlyWhileReadableAndInsideTheLayer) {
    const auto frames = Frames(2, 30.0f);
    const std::optional<int64_t> selected = Selectable(frames[1]);
    ASSERT_TRUE(selected);
    const int64_t n = *selected;
    PvpDualLaneArenaController& arena = BuildServer(frames[0]);
    // The selected hit is the first of "me" to show, and the rival's cursor ends on its newest
    // event, so no rival number appears.
    const Sequences cursors = {{"me", n}, {"rival", Newest(frames[1], "rival") + 1}};
    Access::PrepareDamageNumberEvidence(arena, &cursors);
    Show(arena, frames[1]);
    // Kept for the whole test, so later reads of its label, elapsed time and alpha give the
    // current state. No further frame is published while it is in use.
    const Visuals::DamageNumberSystem::DamageNumberView* view = ViewOf(arena, n);
    ASSERT_NE(view, nullptr);

    // Deliberately wrong starting values: a refused query has to clear its outputs, not leave them
    // as they were.
    std::string text = "stale";
    Vector2 position{7, 7};
    Vector2 active, start;
    // Shown this frame, still fully transparent.
    ASSERT_TRUE(Access::TryGetActiveDamageNumberPosition(arena, n, active));
    ASSERT_TRUE(Access::TryGetActiveDamageNumberStartPosition(arena, "me", n, start));
    EXPECT_EQ(active, view->StartPosition);
    EXPECT_EQ(start, view->StartPosition);
    EXPECT_FALSE(Access::TryGetVisibleDamageNumberEvidence(arena, "me", n, text, position));
    EXPECT_EQ(text, "");
    EXPECT_EQ(position, Vector2{});

    // A tenth of a second is enough for the number to fade in and count as readable.
    Layer(arena).Advance(0.1f);
    ASSERT_TRUE(Access::TryGetActiveDamageNumberPosition(arena, n, active));
    ASSERT_TRUE(Access::TryGetVisibleDamageNumberEvidence(arena, "me", n, text, position));
    EXPECT_EQ(text, view->Label->GetText());
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(position, active);
    // Another lane's number of the same sequence is not this one.
    EXPECT_FALSE(Access::TryGetVisibleDamageNumberEvidence(arena, "rival", n, text, position));
    EXPECT_FALSE(Access::TryGetActiveDamageNumberStartPosition(arena, "rival", n, start));

    // Sticking out of the layer by one unit on any side.
    const Platform::Rect area = Layer(arena).GetNode().Transform().GetRect();
    std::string ignored;
    float alpha = 0.0f;
    Platform::Rect bounds;
    ASSERT_TRUE(Layer(arena).TryGetActiveEvidence("me", n, position, ignored, alpha, bounds));
    auto& placement = view->Rect->Transform();
    const Vector2 home = placement.AnchoredPosition();
    // Each push is the distance from the number's edge to the layer's edge, plus one. With the
    // layer ending at 960 and the number at 500, a push of 461 puts the right edge at 961. The
    // left and lower sides work the same way with the sign turned.
    const std::vector<Vector2> pushes = {{area.xMax() - bounds.xMax() + 1.0f, 0.0f},
                                         {area.xMin() - bounds.xMin() - 1.0f, 0.0f},
                                         {0.0f, area.yMax() - bounds.yMax() + 1.0f},
                                         {0.0f, area.yMin() - bounds.yMin() - 1.0f}};
    for (const Vector2 push : pushes) {
        SCOPED_TRACE(std::to_string(push.x) + "," + std::to_string(push.y));
        // Always measured from `home`, so the pushes do not add up and just one side sticks out at
        // a time.
        placement.SetAnchoredPosition(home + push);
        EXPECT_FALSE(Access::TryGetVisibleDamageNumberEvidence(arena, "me", n, text, position));
        // The plain position query does not look at the bounds, so the refusal above comes from
        // the layer check and not from the number having ended.
        EXPECT_TRUE(Access::TryGetActiveDamageNumberPosition(arena, n, active));
    }
    // Back in its place the number is evidence again, which shows that the position alone caused
    // the refusals.
    placement.SetAnchoredPosition(home);
    EXPECT_TRUE(Access::TryGetVisibleDamageNumberEvidence(arena, "me", n, text, position));

    // Faded to almost nothing near the end of its life.
    Layer(arena).Advance(0.99f * view->Duration - view->Elapsed);
    // The number must still be active here, or the refusal below would prove only that it had
    // ended and nothing about its fading.
    ASSERT_TRUE(view->Active);
    ASSERT_LE(view->Group->Alpha(), 0.05f);
    EXPECT_FALSE(Access::TryGetVisibleDamageNumberEvidence(arena, "me", n, text, position));
    EXPECT_TRUE(Access::TryGetActiveDamageNumberPosition(arena, n, active));
}

TEST_F(ArenaEvidenceTest, TheBannerHasSettledOnceItsTimeIsUpAndItHasFaded) {
    MatchSnapshot first = Frames(1, 3.0f)[0];
    // Without the round boss draw the arena announces the round itself.
    first.RoundBossId.clear();
    first.NextRoundBossId.clear();
    PvpDualLaneArenaController& arena = BuildServer(first);
    // Checks the setup: with a boss draw present the banner would be quiet from the start, and the
    // timings below would not apply.
    ASSERT_EQ(Access::BossDraw(arena), nullptr);
    // An impossible alpha, so the checks show that the query writes the real one even when it
    // answers false.
    float alpha = -1.0f;
    EXPECT_FALSE(Access::TryGetPvpEvidenceTransientUiSettled(arena, alpha));
    EXPECT_EQ(alpha, 1.0f);
    // Two steps of 0.425 s make up the banner's 0.85 s. Halfway through it is still at 0.9, so the
    // fade is not linear; at the end it is at 0 and settled.
    Access::AdvanceTransientUi(arena, 0.425f);
    EXPECT_FALSE(Access::TryGetPvpEvidenceTransientUiSettled(arena, alpha));
    EXPECT_FLOAT_EQ(alpha, 0.9f);
    Access::AdvanceTransientUi(arena, 0.425f);
    EXPECT_TRUE(Access::TryGetPvpEvidenceTransientUiSettled(arena, alpha));
    EXPECT_EQ(alpha, 0.0f);
    // Time up but still visible is not settled.
    Access::RoundTransitionGroup(arena)->SetAlpha(0.002f);
    EXPECT_FALSE(Access::TryGetPvpEvidenceTransientUiSettled(arena, alpha));
    EXPECT_FLOAT_EQ(alpha, 0.002f);
    // An alpha of 0.001 counts as faded and 0.002 does not, so the limit lies between them, with
    // 0.001 still accepted.
    Access::RoundTransitionGroup(arena)->SetAlpha(0.001f);
    EXPECT_TRUE(Access::TryGetPvpEvidenceTransientUiSettled(arena, alpha));
}

TEST_F(ArenaEvidenceTest, WithTheBossDrawTheQuietBannerIsSettledFromTheStart) {
    // The frame keeps its round boss ids, unlike in the test above, and no time is advanced before
    // the query.
    PvpDualLaneArenaController& arena = BuildServer(Frames(1, 3.0f)[0]);
    ASSERT_NE(Access::BossDraw(arena), nullptr);
    float alpha = -1.0f;
    EXPECT_TRUE(Access::TryGetPvpEvidenceTransientUiSettled(arena, alpha));
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(ArenaEvidenceTest, TheCrowdSummaryReadsThePolicyThenTheTopLaneThenTheBottomLane) {
    // Nobody defends the local lane, so its crowd walks well past the gate; the rival's bot keeps its
    // own lane to a single monster that has just left the gate.
    session = VersusSession(47);
    local = std::make_shared<LocalBattleAuthority>("me", session);
    PvpDualLaneArenaController& arena = BuildLocal();
    // 4.6 s of match time, driven through the arena without the scripted player, which is what
    // leaves the local lane undefended.
    for (int32_t step = 0; step < 46; ++step) arena.Advance(0.1f);
    const BattleLaneView& top = *Access::LaneViews(arena)[0];
    const BattleLaneView& bottom = *Access::LaneViews(arena)[1];
    ASSERT_EQ(top.Orientation(), Core::Maps::LaneOrientation::Top);
    ASSERT_EQ(bottom.Orientation(), Core::Maps::LaneOrientation::Bottom);

    // Spelled out here instead of read from the controller's constant, so that a change to the
    // policy text fails this test.
    const std::string policy = "lodPolicy=pvp-canonical-crowd-v1,arcWindow=96,leadDiameter=72,"
                               "representativeDiameter=56,miniDiameter=8,miniAlpha=0.42; ";
    struct Case {
        const char* name;
        // Monsters below this progress cannot be the target. At 1000 the rival's lone monster near
        // the gate drops out, at 0 both lanes have a target, and at 9000 neither has.
        int64_t minimumProgress;
        bool topTarget, bottomTarget;
        // A lane without a target also reads "True"; "False" appears only where a target exists
        // and still touches the gate.
        const char* topSeparated;
        // In these cases the evidence holds when at least one lane has a target and no target
        // touches the gate. The first case passes on the bottom lane alone, the second fails
        // because of the top target, and the third has no target at all.
        bool held;
    };
    const std::vector<Case> cases = {
        {"only the bottom lane's target, far from the gate", 1000, false, true, "True", true},
        {"the top lane's target still touches the gate", 0, true, true, "False", false},
        {"no target in either lane", 9000, false, false, "True", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyCrowdPresentationEvidence topRecord, bottomRecord;
        ASSERT_TRUE(top.TryGetEnemyCrowdPresentationEvidence(0, 0, c.minimumProgress, 10000, topRecord));
        ASSERT_TRUE(bottom.TryGetEnemyCrowdPresentationEvidence(0, 0, c.minimumProgress, 10000, bottomRecord));
        // A target id of 0 means no target. Checking this first reports a match that plays out
        // differently as a setup failure, before the summary is compared.
        ASSERT_EQ(topRecord.TargetRuntimeId() > 0, c.topTarget);
        ASSERT_EQ(bottomRecord.TargetRuntimeId() > 0, c.bottomTarget);
        std::string summary = "stale";
        EXPECT_EQ(Access::TryGetEnemyCrowdPresentationEvidence(arena, 0, 0, c.minimumProgress, 10000, summary), c.held);
        // The summary is written whether or not the evidence holds, and it repeats the text of
        // each lane's own record, so the lanes and the arena cannot disagree unnoticed.
        EXPECT_EQ(summary, policy + "top[" + topRecord.ToString() + ",targetSpawnSeparated=" + c.topSeparated +
                               "]; bottom[" + bottomRecord.ToString() + ",targetSpawnSeparated=True]");
    }
}

TEST_F(ArenaEvidenceTest, AnEmptyPathIsNoCrowdEvidenceButStillSummarised) {
    // No seconds are played, so neither lane has a monster on its path yet.
    StartLocal(47, 0.0f);
    PvpDualLaneArenaController& arena = BuildLocal();
    std::string summary;
    EXPECT_FALSE(Access::TryGetEnemyCrowdPresentationEvidence(arena, 0, 0, 0, 10000, summary));
    const std::string policy(Access::CrowdEvidencePolicy);
    ASSERT_EQ(summary.compare(0, policy.size(), policy), 0) << summary;
    const size_t topAt = summary.find("top[sourceActive=0,");
    const size_t bottomAt = summary.find("; bottom[sourceActive=0,");
    // The top lane has to follow the policy text directly, with nothing in between.
    EXPECT_EQ(topAt, policy.size()) << summary;
    ASSERT_NE(bottomAt, std::string::npos) << summary;
    EXPECT_NE(summary.find("targetRuntimeId=0,"), std::string::npos);
    // The text ends with the bottom lane's flag, which reads True although that lane has no
    // target.
    EXPECT_TRUE(summary.ends_with(",targetSpawnSeparated=True]")) << summary;
}

} // namespace
} // namespace Pelloran::Screens::Battle
