// The dark-blade countdown ring: empty until the mark's last 2.5 s, then closing clockwise with its head.
#include <gtest/gtest.h>

#include "platform/canvas/graphic.h"
#include "screens/battle/effects/board_unit_spawn_vfx.h"
#include "screens/battle/effects/hunter_mark_ring.h"
#include "tests/screens/battle/effects/effects_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Color;

// The ring is a child of the 100 x 80 cell, so the fixture keeps just a reference to it.
class MarkRingTest : public Testing::BoardCellTest {
protected:
    MarkRingTest() : ring(HunterMarkRing::Create(*cell)) {}
    HunterMarkRing& ring;
};

TEST_F(MarkRingTest, BuildsTrackArcAndHeadHiddenUntilBound) {
    Node& node = ring.GetNode();
    EXPECT_EQ(node.Name(), "HunterMarkCountdown");
    EXPECT_FALSE(node.ActiveSelf());
    Image& track = *node.FindChild("MarkTrack")->GetComponent<Image>();
    Image& arc = *ring.Arc();
    EXPECT_EQ(arc.GetNode().Name(), "MarkArc");
    EXPECT_EQ(track.GetColor(), Color::FromBytes(46, 12, 66));
    EXPECT_EQ(arc.GetColor(), Color::FromBytes(255, 202, 58));
    EXPECT_EQ(track.GetSprite(), BoardUnitSpawnVfx::GetShockwaveRingSprite());
    EXPECT_EQ(arc.GetSprite(), BoardUnitSpawnVfx::GetShockwaveRingSprite());
    // A radial fill from the top, running clockwise, lets the fill amount alone show the progress;
    // the head's path must use the same start and direction to stay on the arc's end.
    EXPECT_EQ(arc.Type(), ImageType::Filled);
    EXPECT_EQ(arc.GetFillMethod(), FillMethod::Radial360);
    EXPECT_EQ(arc.FillOriginIndex(), static_cast<int>(FillOrigin::Top));
    EXPECT_TRUE(arc.FillClockwise());
    EXPECT_EQ(arc.FillAmount(), 0.0f);
    EXPECT_FALSE(track.RaycastTarget() || arc.RaycastTarget());
    // The track reaches 2.5% past the ring's rectangle on these edges, which is 2 units on an
    // 80-unit ring.
    EXPECT_EQ(track.GetNode().Transform().AnchorMin().x, -0.025f);
    EXPECT_EQ(track.GetNode().Transform().AnchorMax().y, 1.025f);
    Node& head = *ring.Tip();
    EXPECT_EQ(head.Name(), "MarkHead");
    EXPECT_EQ(head.GetComponent<Image>()->GetColor(), Color::FromBytes(255, 248, 201));
    ASSERT_NE(head.GetComponent<Outline>(), nullptr);
    EXPECT_EQ(head.GetComponent<Outline>()->EffectColor(), Color::FromBytes(102, 43, 24));
    // The ring stays square inside a 100 x 80 cell.
    ring.Bind(5, 1.0f);
    // The layout has to be updated before the rectangle is read; the square then takes the cell's
    // smaller side, 80.
    scene.UpdateCanvas();
    EXPECT_FLOAT_EQ(node.Transform().GetRect().width, 80.0f);
    EXPECT_FLOAT_EQ(node.Transform().GetRect().height, 80.0f);
}

TEST_F(MarkRingTest, SixSecondMarkStaysEmptyThenCloses) {
    struct Case {
        float at, progress;
    };
    ring.Bind(9, 6.0f);
    EXPECT_TRUE(ring.GetNode().ActiveSelf());
    float now = 0.0f;
    // Progress is 1 - remaining / 2.5, held between 0 and 1. At 3.4 s there are 2.6 s left, so the
    // ring is still empty; at 4 s, 2 s are left and it shows 1 - 0.8 = 0.2. After the end it stays
    // full.
    for (const Case c : {Case{0.0f, 0.0f}, Case{3.4f, 0.0f}, Case{4.0f, 0.2f}, Case{4.75f, 0.5f}, Case{6.0f, 1.0f},
                         Case{7.0f, 1.0f}}) {
        if (c.at > now) engine.Frame(c.at - now);
        now = c.at;
        // Re-binding the same mark every frame does not restart the countdown.
        ring.Bind(9, 6.0f);
        EXPECT_NEAR(ring.Progress(), c.progress, 1e-4f) << c.at;
        EXPECT_NEAR(ring.Arc()->FillAmount(), c.progress, 1e-4f) << c.at;
    }
}

TEST_F(MarkRingTest, LateBindsStartPartlyClosed) {
    struct Case {
        float remaining, progress;
    };
    // The unit is the same throughout, so each changed remaining time alone must restart the
    // countdown. A remaining time of zero or less gives a closed ring.
    for (const Case c : {Case{2.0f, 0.2f}, Case{0.0f, 1.0f}, Case{2.5f, 0.0f}, Case{-1.0f, 1.0f}}) {
        ring.Bind(3, c.remaining);
        EXPECT_NEAR(ring.Progress(), c.progress, 1e-5f) << c.remaining;
    }
    // A new remaining time or a new unit is a new mark.
    ring.Bind(4, 2.0f);
    EXPECT_EQ(ring.TargetId(), 4);
    EXPECT_NEAR(ring.Progress(), 0.2f, 1e-5f);
}

TEST_F(MarkRingTest, HeadRunsClockwiseFromTheTop) {
    struct Case {
        float progress, x, y, rotation;
    };
    // The head's centre circles (0.5, 0.5) at radius 0.462, and its rotation is 45 - 360 x
    // progress. A quarter of the way round it is at the right edge, (0.962, 0.5), turned to -45
    // degrees.
    for (const Case c : {Case{0.0f, 0.5f, 0.962f, 45.0f}, Case{0.25f, 0.962f, 0.5f, -45.0f},
                         Case{0.5f, 0.5f, 0.038f, -135.0f}, Case{0.75f, 0.038f, 0.5f, -225.0f}}) {
        ring.SetProgress(c.progress);
        const auto& t = ring.Tip()->Transform();
        // The head is placed by its anchors, as fractions of the ring, so its centre is their
        // midpoint and it keeps its place when the ring is resized.
        EXPECT_NEAR((t.AnchorMin().x + t.AnchorMax().x) * 0.5f, c.x, 1e-5f) << c.progress;
        EXPECT_NEAR((t.AnchorMin().y + t.AnchorMax().y) * 0.5f, c.y, 1e-5f) << c.progress;
        EXPECT_NEAR(t.AnchorMax().x - t.AnchorMin().x, 0.066f, 1e-5f);
        EXPECT_NEAR(t.Rotation(), c.rotation, 1e-3f) << c.progress;
    }
    // Progress above 1 is clamped, so the head cannot run on into a second lap.
    ring.SetProgress(3.0f);
    EXPECT_EQ(ring.Progress(), 1.0f);
}

TEST_F(MarkRingTest, RebindMovesTheRingToTheFrontOfItsCell) {
    // Added after the ring, this child would draw over it until Bind moves the ring to the last
    // place.
    cell->CreateChild("Ball");
    ring.Bind(1, 4.0f);
    EXPECT_EQ(ring.GetNode().SiblingIndex(), static_cast<int>(cell->ChildCount()) - 1);
}

} // namespace
} // namespace Pelloran::Screens::Battle
