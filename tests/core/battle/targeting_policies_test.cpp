/*
 * Checks how targets are picked and how a shot is judged to have hit. The selection tests build
 * three enemies and compare the runtime ids that come back, so order matters as well as
 * membership. The resolver tests start from a shot that would hit, change one or two fields, and
 * read the resulting kind and reason. Enemy progress runs from 0 to 100, while projectile
 * positions are fractions of the path from 0 to 1.
 */
#include "core/battle/targeting_policies.h"

#include <cmath>
#include <gtest/gtest.h>

#include "core/battle/enemy_runtime.h"
#include "core/battle/projectile_runtime.h"

namespace Pelloran::Core::Battle {
namespace {

std::vector<int32_t> Ids(const std::vector<EnemyRuntime*>& list) {
    std::vector<int32_t> ids;
    for (const EnemyRuntime* e : list) ids.push_back(e->RuntimeId);
    return ids;
}

// Enemies b and c tie at progress 70, and the one with the higher id comes first in the list. A
// result of 3 before 5 therefore comes from the id tie-break, not from list order.
struct Field {
    EnemyRuntime a, b, c;
    std::vector<EnemyRuntime*> all;
    Field() {
        a.RuntimeId = 9;
        a.Progress = 40;
        b.RuntimeId = 5;
        b.Progress = 70;
        c.RuntimeId = 3;
        c.Progress = 70;
        all = {&a, &b, &c};
    }
};

TEST(TargetingPolicies, FrontmostAndBackmostOrder) {
    Field f;
    EXPECT_EQ(Ids(FrontmostTargetingPolicy().SelectTargets(f.all, 2, false)), (std::vector<int32_t>{3, 5}));
    EXPECT_EQ(Ids(BackmostTargetingPolicy().SelectTargets(f.all, 2, false)), (std::vector<int32_t>{9, 3}));
    EXPECT_EQ(Ids(FrontmostTargetingPolicy().SelectTargets(f.all, 10, false)), (std::vector<int32_t>{3, 5, 9}));
    EXPECT_TRUE(FrontmostTargetingPolicy().SelectTargets(f.all, 0, false).empty());
    EXPECT_TRUE(BackmostTargetingPolicy().SelectTargets({}, 3, false).empty());
}

// Ranks on PathProgressFixed once the last argument is true. Progress keeps its values of 40, 70
// and 70, which would give 3, 5, 9 instead of 9, 3, 5.
TEST(TargetingPolicies, CanonicalPathOrdersByFixedProgress) {
    Field f;
    f.a.PathProgressFixed = 9000;
    f.b.PathProgressFixed = 100;
    f.c.PathProgressFixed = 200;
    EXPECT_EQ(Ids(FrontmostTargetingPolicy().SelectTargets(f.all, 3, true)), (std::vector<int32_t>{9, 3, 5}));
}

// The target stands still at 50 of 100, which is fraction 0.5 both before and now. The before and
// after arguments are the projectile's signed offsets from that point.
struct Shot {
    ProjectileRuntime p;
    EnemyRuntime target;
    Shot(float before, float after, float radius) {
        target.RuntimeId = 4;
        target.Hp = 10;
        target.Progress = 50.0f;
        p.TargetEnemyRuntimeId = 4;
        p.TravelCompleted = true;
        p.HitRadius = radius;
        p.PreviousTargetPathProgress = 0.5f;
        p.PreviousPathProgress = 0.5f + before;
        p.CurrentPathProgress = 0.5f + after;
    }
};

TEST(PathCrossingHitResolver, SweepDecidesHitOrMiss) {
    const PathCrossingHitResolver resolver;
    Shot crossed(-0.02f, 0.02f, 0.01f);
    EXPECT_TRUE(resolver.Resolve(&crossed.p, &crossed.target).Confirmed());
    // The sweep runs from 0.52 to 0.515, so its closest gap is 0.015, wider than the 0.01 radius.
    Shot behind(0.02f, 0.015f, 0.01f);
    const Records::HitResolution miss = resolver.Resolve(&behind.p, &behind.target);
    EXPECT_EQ(miss.Kind, Records::HitResolutionKind::Missed);
    EXPECT_EQ(miss.Reason, "path-sweep-completed-without-collision");
    Shot tiny(0.0005f, 0.5f, 0.0f); // a zero radius counts as 0.001
    EXPECT_TRUE(resolver.Resolve(&tiny.p, &tiny.target).Confirmed());
}

// Target checks come before the flight check: a dead target is reported even though the shot has
// not finished travelling.
TEST(PathCrossingHitResolver, InvalidTargetsAndShotsInFlight) {
    const PathCrossingHitResolver resolver;
    Shot s(0, 0, 0.01f);
    s.target.Dead = true;
    s.p.TravelCompleted = false;
    EXPECT_EQ(resolver.Resolve(&s.p, &s.target).Reason, "target-unavailable");
    Shot mismatch(0, 0, 0.01f);
    mismatch.p.TargetEnemyRuntimeId = 5;
    EXPECT_EQ(resolver.Resolve(&mismatch.p, &mismatch.target).Reason, "target-mismatch");
    EXPECT_EQ(resolver.Resolve(nullptr, &mismatch.target).Kind, Records::HitResolutionKind::TargetInvalid);
    Shot flying(0, 0, 0.01f);
    flying.p.TravelCompleted = false;
    const Records::HitResolution pending = resolver.Resolve(&flying.p, &flying.target);
    EXPECT_EQ(pending.Kind, Records::HitResolutionKind::Pending);
    EXPECT_EQ(pending.Reason, "projectile-in-flight");
}

TEST(PathCrossingHitResolver, TargetFractionMustBeWithinThePath) {
    const PathCrossingHitResolver resolver;
    // The first value is a float just above 100. NaN compares false with every bound, so a range
    // check has to reject it explicitly or by requiring the value to be inside.
    for (float progress : {100.00001f, NAN}) {
        Shot s(0, 0, 0.01f);
        s.target.Progress = progress;
        const Records::HitResolution r = resolver.Resolve(&s.p, &s.target);
        EXPECT_EQ(r.Kind, Records::HitResolutionKind::TargetInvalid);
        EXPECT_EQ(r.Reason, "target-path-invalid");
    }
    // Exactly 100 is still on the path: target and projectile both move from 0.5 to 1.0, so the
    // gap between them stays zero.
    Shot edge(0, 0, 0.01f);
    edge.target.Progress = 100.0f;
    edge.p.CurrentPathProgress = 1.0f;
    EXPECT_TRUE(resolver.Resolve(&edge.p, &edge.target).Confirmed());
}

TEST(TargetValidatedHitResolver, OnlyChecksTheTarget) {
    const TargetValidatedHitResolver resolver;
    // The projectile is 0.4 of the path away and still flying, yet the hit is confirmed because
    // neither position nor travel counts here.
    Shot s(0.4f, 0.4f, 0.01f);
    s.p.TravelCompleted = false;
    EXPECT_TRUE(resolver.Resolve(&s.p, &s.target).Confirmed());
    s.target.IsTargetable = false;
    EXPECT_EQ(resolver.Resolve(&s.p, &s.target).Reason, "target-unavailable");
}

} // namespace
} // namespace Pelloran::Core::Battle
