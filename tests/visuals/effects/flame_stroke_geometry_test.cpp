// The fire ribbon's stroke: arc lengths and the loop test, lookups along the path, the width spread
// limit and the removal of folds at bends tighter than the ribbon.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "visuals/effects/flame_stroke_geometry.h"

namespace Pelloran::Visuals {
namespace {

using Platform::Vector2;

// Only Configure runs here, which is enough for distances, the loop test and centre lookups. Tests
// that read joins, widths or offsets call ResolveWidths on the result first.
FlameStrokeGeometry Stroke(const std::vector<Vector2>& points) {
    FlameStrokeGeometry stroke;
    stroke.Configure(points);
    return stroke;
}

// Both triangles of every quad keep the winding of a straight ribbon.
bool Unfolded(const FlameStrokeGeometry& stroke) {
    for (int32_t i = 0; i + 1 < stroke.Count(); ++i) {
        // A quad is spanned by centre plus and minus offset at two neighbouring points, and it is
        // split along the diagonal from right to nextLeft.
        const Vector2 left = stroke.Centre(i) + stroke.Offset(i);
        const Vector2 right = stroke.Centre(i) - stroke.Offset(i);
        const Vector2 nextLeft = stroke.Centre(i + 1) + stroke.Offset(i + 1);
        const Vector2 nextRight = stroke.Centre(i + 1) - stroke.Offset(i + 1);
        // For centres (0, 0) and (50, 0) with offset (0, 10) both cross products are -1000. The
        // comparison is negated as a whole, so a triangle without area, or one with a NaN corner,
        // also counts as folded.
        if (!(FlameStrokeGeometry::Cross(nextLeft - left, right - left) < -0.00001f)) return false;
        if (!(FlameStrokeGeometry::Cross(nextRight - nextLeft, right - nextLeft) < -0.00001f)) return false;
    }
    return true;
}

void ExpectSpreadLimited(const FlameStrokeGeometry& stroke) {
    for (int32_t i = 0; i + 1 < stroke.Count(); ++i) {
        // The limit goes by arc length, not by point count: neighbours 100 units apart may differ
        // by 16 in width, neighbours at the same place not at all. The seam of a loop is not
        // looked at here.
        const float step = stroke.Distance(i + 1) - stroke.Distance(i);
        EXPECT_LE(std::fabs(stroke.Width(i + 1) - stroke.Width(i)), 0.16f * step + 1e-4f) << i;
    }
}

TEST(FlameStrokeGeometry, ConfigureMeasuresThePathAndTellsLoops) {
    const FlameStrokeGeometry empty;
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Length(), 0.0f);
    EXPECT_EQ(empty.Capacity(), 0);

    // The first segment is a 3-4-5 triangle and the second is 6 long, so the distances are the
    // exact values 0, 5 and 11.
    const FlameStrokeGeometry path = Stroke({{0, 0}, {3, 4}, {3, 10}});
    EXPECT_EQ(path.Count(), 3);
    EXPECT_EQ(path.Distance(0), 0.0f);
    EXPECT_EQ(path.Distance(1), 5.0f);
    EXPECT_EQ(path.Length(), 11.0f);
    EXPECT_EQ(path.Capacity(), 4);

    struct Case {
        std::vector<Vector2> points;
        bool closed;
    };
    const Case cases[] = {
        {{{0, 0}, {0, 0}}, false},                            // two coincident points never loop
        {{{0, 0}, {10, 0}, {0.5f, 0}}, true},                 // ends 0.5 apart
        {{{0, 0}, {10, 0}, {1, 0}}, false},                   // exactly one unit apart is open
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, true}, // a square that returns to its start
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Stroke(c.points).Closed(), c.closed) << c.points.size();
}

TEST(FlameStrokeGeometry, ArraysGrowByPowersOfTwoAndKeepTheirCapacity) {
    FlameStrokeGeometry stroke;
    std::vector<Vector2> points;
    for (int i = 0; i < 5; ++i) points.push_back({static_cast<float>(i), 0});
    stroke.Configure(points);
    EXPECT_EQ(stroke.Capacity(), 8);
    // Five points took room for 8. Configuring fewer keeps that room, so Count and not Capacity
    // tells how many points are in use.
    stroke.Configure(std::vector<Vector2>{{0, 0}, {1, 0}});
    EXPECT_EQ(stroke.Capacity(), 8);
    EXPECT_EQ(stroke.Count(), 2);
    EXPECT_EQ(stroke.Length(), 1.0f);
    // Adds to the first five points to make nine, one more than the arrays hold, which forces the
    // step from 8 to 16.
    for (int i = 5; i < 9; ++i) points.push_back({static_cast<float>(i), 0});
    stroke.Configure(points);
    EXPECT_EQ(stroke.Capacity(), 16);
    stroke.Configure({});
    EXPECT_EQ(stroke.Count(), 0);
    EXPECT_EQ(stroke.Capacity(), 16);
}

TEST(FlameStrokeGeometry, FirstPointAfterSearchesTheSegmentEnds) {
    const FlameStrokeGeometry two = Stroke({{0, 0}, {10, 0}});
    // The result is the end of a segment and stays between 1 and Count - 1, so the point before it
    // also exists. With two points only 1 is possible, however far out the distance lies.
    for (const float d : {-5.0f, 0.0f, 5.0f, 10.0f, 50.0f}) EXPECT_EQ(two.FirstPointAfter(d), 1) << d;

    const FlameStrokeGeometry line = Stroke({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
    struct Case {
        float distance;
        int32_t index;
    };
    // A distance exactly on a point belongs to the segment after it: 10 gives 2. So does 9.9995,
    // which is within a small tolerance of the point, while 9.9 is not.
    const Case cases[] = {{-1, 1}, {0, 1}, {9.9f, 1}, {10, 2}, {9.9995f, 2}, {25, 3}, {35, 4}, {40, 4}, {99, 4}};
    for (const Case& c : cases) EXPECT_EQ(line.FirstPointAfter(c.distance), c.index) << c.distance;
}

TEST(FlameStrokeGeometry, EvaluateCentreWrapsOnALoopAndClampsOnAnOpenPath) {
    const FlameStrokeGeometry square = Stroke({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    ASSERT_EQ(square.Length(), 40.0f);
    for (const float x : {2.5f, 15.0f, 33.0f}) {
        const Vector2 inside = square.EvaluateCentre(x);
        const Vector2 wrapped = square.EvaluateCentre(40.0f + x);
        EXPECT_NEAR(wrapped.x, inside.x, 1e-4f) << x;
        EXPECT_NEAR(wrapped.y, inside.y, 1e-4f) << x;
    }
    // On the loop of length 40, -5 wraps to 35, halfway along the last side from (0, 10) to (0,
    // 0).
    EXPECT_EQ(square.EvaluateCentre(-5.0f), Vector2(0, 5));
    EXPECT_EQ(square.EvaluateCentre(15.0f), Vector2(10, 5));

    const FlameStrokeGeometry open = Stroke({{0, 0}, {10, 0}, {10, 10}});
    // The open path is 20 long, so 25 stays at the last point and -3 at the first, with no
    // extrapolation.
    EXPECT_EQ(open.EvaluateCentre(25.0f), Vector2(10, 10));
    EXPECT_EQ(open.EvaluateCentre(-3.0f), Vector2(0, 0));
    EXPECT_EQ(open.EvaluateCentre(12.5f), Vector2(10, 2.5f));

    // A zero-length segment interpolates nothing.
    const FlameStrokeGeometry repeated = Stroke({{0, 0}, {10, 0}, {10, 0}, {20, 0}});
    EXPECT_EQ(repeated.EvaluateCentre(15.0f), Vector2(15, 0));
}

TEST(FlameStrokeGeometry, StraightRibbonHasUnitLeftJoinsAndSwayingWidths) {
    FlameStrokeGeometry stroke = Stroke({{0, 0}, {50, 0}, {100, 0}, {150, 0}});
    // The last argument scales the sway. At zero every width is the plain 10, so joins and offsets
    // can be compared exactly, and an offset is the join times the width.
    stroke.ResolveWidths(10.0f, 0.0f, 0.0f, 0.0f);
    for (int32_t i = 0; i < stroke.Count(); ++i) {
        EXPECT_EQ(stroke.Join(i), Vector2(0, 1)) << i;
        EXPECT_EQ(stroke.Width(i), 10.0f) << i;
        EXPECT_EQ(stroke.Offset(i), Vector2(0, 10)) << i;
    }
    Vector2 centre;
    Vector2 offset;
    stroke.Evaluate(75.0f, centre, offset);
    EXPECT_EQ(centre, Vector2(75, 0));
    EXPECT_EQ(offset, Vector2(0, 10));
    stroke.Evaluate(500.0f, centre, offset);
    EXPECT_EQ(centre, Vector2(150, 0));

    // The sway of the first point at time 1, phase 0.5 (arc length 0), written down once.
    stroke.ResolveWidths(10.0f, 1.0f, 0.5f, 0.2f);
    // The weights 0.64 and 0.36 add up to 1, so with a scale of 0.2 the widths stay between 8 and
    // 12. Neighbours 50 apart may differ by 8, so the spread limit does not alter the value
    // expected here.
    const float sway = 0.64f * std::sin(1.5f) + 0.36f * std::sin(2.13f * 0.5f + 0.63f);
    EXPECT_NEAR(stroke.Width(0), 10.0f * (1.0f + 0.2f * sway), 1e-5f);
    EXPECT_TRUE(Unfolded(stroke));
}

TEST(FlameStrokeGeometry, MiterJoinsWidenAtCornersWithinTheCap) {
    FlameStrokeGeometry corner = Stroke({{0, 0}, {100, 0}, {100, 100}});
    // A width of 1 on segments about 100 long is far from folding, so the joins are seen without
    // any shrinking.
    corner.ResolveWidths(1.0f, 0.0f, 0.0f, 0.0f);
    const Vector2 join = corner.Join(1);
    EXPECT_NEAR(join.Magnitude(), std::sqrt(2.0f), 1e-5f); // one over the cosine of half the turn
    EXPECT_NEAR(join.x, -join.y, 1e-5f);                   // along the bisector, to the inside
    EXPECT_LT(join.x, 0.0f);

    // The path nearly turns back on itself, and the uncapped join would be about 6.9. The cap of
    // 1.42 lies just above the square root of 2, so the right angle above is not cut by it.
    FlameStrokeGeometry sharp = Stroke({{0, 0}, {100, 0}, {0, 30}});
    sharp.ResolveWidths(1.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_NEAR(sharp.Join(1).Magnitude(), 1.42f, 1e-5f);
}

TEST(FlameStrokeGeometry, WidthsSpreadAtMostPointSixteenPerUnitOnAnOpenPath) {
    std::vector<Vector2> zigzag;
    // The quadratic term makes segment lengths and bends vary along the path. The first step is
    // about 15.2 long and so allows a width change of only about 2.4, small beside the base width
    // of 30.
    for (int i = 0; i < 40; ++i) zigzag.push_back({12.0f * i, (i % 2 == 0 ? 0.0f : 9.0f) + 0.3f * i * i});
    FlameStrokeGeometry stroke = Stroke(zigzag);
    for (const float time : {0.0f, 0.7f, 3.1f}) {
        stroke.ResolveWidths(30.0f, time, 1.2f, 0.2f);
        ExpectSpreadLimited(stroke);
    }
}

TEST(FlameStrokeGeometry, ClosedSquareTiesItsEndWidths) {
    FlameStrokeGeometry square = Stroke({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
    ASSERT_TRUE(square.Closed());
    for (const float time : {0.0f, 1.0f, 2.5f}) {
        square.ResolveWidths(12.0f, time, 0.4f, 0.2f);
        // Points 0 and 4 are the same corner at arc lengths 0 and 400, where the sway generally
        // differs. Untied, the ribbon would show a step where it closes.
        EXPECT_EQ(square.Width(0), square.Width(4)) << time;
        EXPECT_TRUE(Unfolded(square)) << time;
    }
}

TEST(FlameStrokeGeometry, HairpinTighterThanTheRibbonLosesItsFolds) {
    // The legs are 12 apart while the ribbon reaches 20 to each side of its centre, so at full
    // width the quad across the bend would turn inside out.
    FlameStrokeGeometry hairpin = Stroke({{0, 0}, {40, 0}, {80, 0}, {80, 12}, {40, 12}, {0, 12}});
    hairpin.ResolveWidths(20.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(Unfolded(hairpin));
    EXPECT_LT(hairpin.Width(2), 20.0f * 0.65f);
    EXPECT_LT(hairpin.Width(3), 20.0f * 0.65f);
    // Shrinking the bend must also pull in its neighbours: point 1 is 40 away from point 2 and may
    // be at most 6.4 wider.
    ExpectSpreadLimited(hairpin);
}

TEST(FlameStrokeGeometry, ZeroLengthSegmentShrinksInEveryOneOfTwelvePasses) {
    FlameStrokeGeometry stroke = Stroke({{0, 0}, {10, 0}, {10, 0}, {20, 0}});
    stroke.ResolveWidths(10.0f, 0.0f, 0.0f, 0.0f);
    // The middle quad has no length, so no width can unfold it, and both its ends shrink in every
    // pass to 10 x 0.65^12, about 0.057. Repeated multiplication rather than a power keeps the
    // rounding the same for the exact comparison.
    float expected = 10.0f;
    for (int pass = 0; pass < 12; ++pass) expected *= 0.65f;
    EXPECT_EQ(stroke.Width(1), expected);
    EXPECT_EQ(stroke.Width(2), expected);
    EXPECT_GT(stroke.Width(0), expected);
    ExpectSpreadLimited(stroke);
}

} // namespace
} // namespace Pelloran::Visuals
