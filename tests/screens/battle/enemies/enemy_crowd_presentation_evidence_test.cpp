// The crowd self-check of the PvP lane pool: its value and text form, and what it finds for lanes with
// no enemy, sound crowds, a view still gliding, ties for the target and enemies drawn on each other.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "screens/battle/enemies/enemy_crowd_presentation_evidence.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "tests/screens/battle/enemies/enemy_pool_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Testing;

// Tests the crowd evidence in two ways: built directly from chosen values, to pin its derived
// verdicts and text, and filled by the enemy pool from bound snapshots. The pool tests call Make
// first, then Bind, sometimes Advance, and then Check, which has the pool write its findings into
// the fixture's one evidence object. Assertions after a Check therefore describe the latest call.
// The result of Check is a separate answer from IsValid: it can be true when no target was found.
TEST(EnemyCrowdEvidence, DerivedVerdictsAndTextForm) {
    struct Case {
        int32_t source, represented, target;
        bool targetRep, sets, partition, anchors, onScreen;
        int32_t dropped;
        bool structural, valid;
    };
    // Later rows mostly spoil one input of the sound first row. Dropped is source minus
    // represented, floored at zero, so 3/2 gives 1 and 2/3 gives 0. Structural validity needs at
    // least one source, equal counts and all four flags from sets to onScreen. A missing or
    // unrepresented target leaves the structure sound but makes the whole invalid.
    for (const Case c : {
             Case{3, 3, 7, true, true, true, true, true, 0, true, true},
             Case{3, 3, 0, false, true, true, true, true, 0, true, false},
             Case{3, 2, 7, true, true, true, true, true, 1, false, false},
             Case{2, 3, 7, true, true, true, true, true, 0, false, false},
             Case{0, 0, 0, false, true, true, true, true, 0, false, false},
             Case{3, 3, 7, true, false, true, true, true, 0, false, false},
             Case{3, 3, 7, true, true, false, true, true, 0, false, false},
             Case{3, 3, 7, true, true, true, false, true, 0, false, false},
             Case{3, 3, 7, true, true, true, true, false, 0, false, false},
             Case{3, 3, 7, false, true, true, true, true, 0, true, false},
         }) {
        // The separation flag is false in every row, and the first row is still valid: overlapping
        // enemies alone do not fail a crowd.
        const EnemyCrowdPresentationEvidence e(c.source, c.represented, 3, c.target, c.targetRep, c.sets, c.partition,
                                               c.anchors, c.onScreen, false, 0.0f, 0.0f, "");
        EXPECT_EQ(e.DroppedSourceCount(), c.dropped) << c.source << "/" << c.represented;
        EXPECT_EQ(e.IsStructurallyValid(), c.structural) << c.source << "/" << c.represented;
        EXPECT_EQ(e.IsValid(), c.valid) << c.source << "/" << c.represented << " " << c.target;
    }
    // The values are mixed so that swapped fields would show. Numbers print with at most three
    // decimals and no trailing zeros: 1.23456 becomes 1.235 and 20.5 stays 20.5.
    const EnemyCrowdPresentationEvidence e(4, 2, 2, 11, true, false, true, false, true, false, 1.23456f, 20.5f,
                                           "11:1:4000\u00d71");
    EXPECT_EQ(e.ToString(), "sourceActive=4,represented=2,visibleReps=2,droppedSource=2,setsEqual=False,"
                            "partition=True,targetRuntimeId=11,targetRep=True,anchorError=1.235,onScreen=True,"
                            "repsSeparated=False,minRepDistance=20.5,clusters=[11:1:4000\u00d71]");
    // A default object has its flags false, so evidence that was never filled in cannot pass for a
    // sound crowd.
    EXPECT_EQ(EnemyCrowdPresentationEvidence().ToString(),
              "sourceActive=0,represented=0,visibleReps=0,droppedSource=0,setsEqual=False,partition=False,"
              "targetRuntimeId=0,targetRep=False,anchorError=0,onScreen=False,repsSeparated=False,"
              "minRepDistance=0,clusters=[]");
}

class CrowdTest : public PoolTest {
protected:
    // The first two arguments bound the path segments, both ends included, and the last two bound
    // the progress in which a target may stand.
    bool Check(int32_t first, int32_t target, int64_t from, int64_t to) {
        return pool->TryGetCrowdPresentationEvidence(first, target, from, to, evidence);
    }
    EnemyCrowdPresentationEvidence evidence;
};

TEST_F(CrowdTest, AnEmptyLaneGivesNoEvidence) {
    Make();
    EXPECT_FALSE(Check(0, 2, 0, 10000));
    EXPECT_EQ(evidence.SourceCount(), 0);
    EXPECT_FALSE(evidence.IsStructurallyValid());
    // A null list counts as an empty lane, not as an error.
    pool->Bind(nullptr);
    EXPECT_FALSE(Check(0, 2, 0, 10000));
    EXPECT_EQ(evidence.SourceCount(), 0);
}

TEST_F(CrowdTest, ThreeSoundEnemiesAreEachTheirOwnClusterInFrontFirstOrder) {
    Make();
    const int64_t second = path->CumulativeProgressFixed()[1];
    // Bound neither in id order nor in progress order, so the order of the summary below must come
    // from the pool's own sorting.
    pool->Bind(Snapshots{At(7, second + 500), At(3, second + 2500), At(5, 1000)});
    // Enemy 3 is furthest ahead but stands 500 past the end of the window, so enemy 7 is the
    // target.
    ASSERT_TRUE(Check(0, 1, second, second + 2000));
    EXPECT_TRUE(evidence.IsValid());
    EXPECT_EQ(evidence.TargetRuntimeId(), 7);
    EXPECT_TRUE(evidence.RepresentativesSeparated());
    EXPECT_LE(evidence.MaximumAnchorError(), 1e-3f);
    EXPECT_GT(evidence.MinimumRepresentativeDistance(), 60.0f);
    const std::string text = evidence.ToString();
    EXPECT_EQ(text.rfind("sourceActive=3,represented=3,visibleReps=3,droppedSource=0,setsEqual=True,"
                         "partition=True,targetRuntimeId=7,targetRep=True,",
                         0),
              0u)
        << text;
    // Takes the segment number from the path itself, so the expected text holds if the path's
    // corners move.
    const auto at = [&](int64_t p) {
        return std::to_string(path->ResolveFixed(p).SegmentIndex) + ":" + std::to_string(p);
    };
    // Each entry reads id, segment, progress and the number of enemies in the cluster, with the
    // greatest progress first.
    EXPECT_EQ(evidence.ClusterSummary(),
              "3:" + at(second + 2500) + "\u00d71,7:" + at(second + 500) + "\u00d71,5:" + at(1000) + "\u00d71");

    // No enemy on the relevant segments: sound, but no answer.
    EXPECT_FALSE(Check(2, 2, 0, 10000));
    EXPECT_TRUE(evidence.IsStructurallyValid());
    EXPECT_EQ(evidence.TargetRuntimeId(), 0);
    EXPECT_FALSE(evidence.TargetIsRepresentative());
}

TEST_F(CrowdTest, AViewStillGlidingIsOffItsAnchor) {
    Make();
    pool->Bind(Snapshots{At(1, 1000), At(2, 2500)});
    // A new enemy's view is put straight on its path point, so the first Bind is sound without any
    // Advance.
    ASSERT_TRUE(Check(0, 0, 0, 10000));
    pool->Bind(Snapshots{At(1, 2000), At(2, 2500)});
    // Bind only sets the new goal for a view that already exists; Advance moves it. 0.05 s covers
    // half the way, and the second 0.05 s below completes it.
    pool->Advance(0.05f);
    EXPECT_FALSE(Check(0, 0, 0, 10000));
    EXPECT_FALSE(evidence.AllAnchorsCanonical());
    EXPECT_TRUE(evidence.SourceViewSetsEqual());
    // Half of the climb from 1000 to 2000 is still ahead of the view.
    const float expected =
        0.5f * (path->EvaluateFixed(2000).y - path->EvaluateFixed(1000).y) * lane->Transform().GetRect().height;
    EXPECT_NEAR(evidence.MaximumAnchorError(), expected, 0.5f);
    pool->Advance(0.05f);
    EXPECT_TRUE(Check(0, 0, 0, 10000));
    EXPECT_LE(evidence.MaximumAnchorError(), 0.5f);
}

TEST_F(CrowdTest, TiesForTheTargetGoToTheSmallerIdAndOverlapsAreFound) {
    Make();
    // Id 9 is bound first, so a rule that kept the first of two equals would choose it instead of
    // 4.
    pool->Bind(Snapshots{At(9, 5000), At(4, 5000)});
    ASSERT_TRUE(Check(1, 1, 4000, 6000));
    EXPECT_EQ(evidence.TargetRuntimeId(), 4);
    EXPECT_FALSE(evidence.RepresentativesSeparated());
    EXPECT_FLOAT_EQ(evidence.MinimumRepresentativeDistance(), 0.0f);
    // Outside the progress window there is no target, and the answer still stands on soundness.
    ASSERT_TRUE(Check(1, 1, 5001, 6000));
    EXPECT_EQ(evidence.TargetRuntimeId(), 0);
    EXPECT_FALSE(evidence.IsValid());

    pool->Bind(Snapshots{At(4, 5000)});
    ASSERT_TRUE(Check(0, 2, 0, 10000));
    // Zero here means that there is no pair to measure, while above it meant two enemies on one
    // spot. Only the separated flag tells the two apart.
    EXPECT_FLOAT_EQ(evidence.MinimumRepresentativeDistance(), 0.0f);
    EXPECT_TRUE(evidence.RepresentativesSeparated());
    EXPECT_EQ(evidence.RepresentativeCount(), 1);
}

TEST_F(CrowdTest, OnScreenAsksForTheWholeBodyInsideTheLane) {
    // A body is 0.12 of the lane's width across, and the path keeps 0.06 of the width from the sides but
    // 0.12 of the height from the ends: in a lane more than twice as wide as high the bodies on the far
    // stretch and at both ends stand out of it, though each stands exactly on its path point.
    const Vector2 arena{1041.12f, 510.048f}; // a PvP lane arena on a 1080 x 1920 screen
    const Vector2 twice{1020.0f, 510.0f};
    struct Case {
        const char* name;
        Vector2 size;
        int64_t progress;
        bool onScreen;
    };
    // In the arena a body's half width is 0.06 x 1041.12 = 62.47, but the end margin is 0.12 x
    // 510.048 = 61.21, so it stands out by about 1.3. At 1020 x 510 both are 61.2, and touching
    // the edge counts as inside.
    const Case cases[] = {
        {"the near stretch touches the side", arena, 1500, true},
        {"the far stretch", arena, 5000, false},
        {"the spawn", arena, 0, false},
        {"the goal", arena, 10000, false},
        {"twice as wide as high, far stretch", twice, 5000, true},
        {"twice as wide as high, spawn", twice, 0, true},
        {"a narrower lane", {500.0f, 400.0f}, 5000, true},
    };
    Make();
    int32_t id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lane->Transform().SetSizeDelta(c.size);
        // A fresh id for each case gives a new view, which stands on its point at once; a reused
        // id would glide there from the last case's place. The lane is resized first so that the
        // view is placed by the new size.
        pool->Bind(Snapshots{At(++id, c.progress)});
        EXPECT_EQ(Check(0, 2, 0, 10000), c.onScreen);
        EXPECT_EQ(evidence.AllVisualsOnScreen(), c.onScreen);
        EXPECT_TRUE(evidence.AllAnchorsCanonical());
        EXPECT_LE(evidence.MaximumAnchorError(), 1e-3f);
        EXPECT_EQ(evidence.ClusterSummary(), std::to_string(id) + ":" +
                                                 std::to_string(path->ResolveFixed(c.progress).SegmentIndex) + ":" +
                                                 std::to_string(c.progress) + "\u00d71");
    }
}

TEST_F(CrowdTest, ReleasedViewsNoLongerMatchTheBoundList) {
    Make();
    pool->Bind(Snapshots{At(1, 1000), At(2, 6000)});
    // This drops the views but keeps the bound list, so both sources count as dropped: 2 - 0 = 2.
    pool->ReleaseAll();
    EXPECT_FALSE(Check(0, 2, 0, 10000));
    EXPECT_EQ(evidence.SourceCount(), 2);
    EXPECT_EQ(evidence.RepresentedCount(), 0);
    EXPECT_EQ(evidence.DroppedSourceCount(), 2);
    EXPECT_FALSE(evidence.SourceViewSetsEqual());
    // With no views at all this is false, not true for want of a counterexample.
    EXPECT_FALSE(evidence.AllVisualsOnScreen());
}

} // namespace
} // namespace Pelloran::Screens::Battle
