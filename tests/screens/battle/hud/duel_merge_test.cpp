// The merge guide's marks, the rate-limited merge and critical taps, and the per-frame orb motion.
#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/haptics/haptics.h"
#include "screens/battle/hud/duel_merge_feedback.h"
#include "screens/battle/hud/duel_merge_guide.h"
#include "screens/battle/hud/duel_orb_motion.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;
using Mark = DuelMergeGuide::Mark;

// Checks three parts of merging in a duel: the guide drawn over a cell, the haptic taps and the
// per-frame step of the orbs. The guide tests show a mark, rebuild the mesh and compare single
// vertices by position and colour. The tap tests move an engine clock by hand and count what a
// recording haptics object receives. The motion test does the same with a board that notes each
// time it is given. The UI kit, the haptics and the tap feedback are shared by the whole process,
// so each fixture installs its own objects and removes them again.
class GuideTest : public ::testing::Test {
protected:
    GuideTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        cell = &root.CreateChild("Cell");
        cell->Transform().Place({0, 0}, {0, 0}, {0, 0}, {100, 80});
        // The ball gives the guide a sibling, without which the drawing order could not be tested.
        ball = &cell->CreateChild("Ball");
        UI::UiKit::Attach({&engine, nullptr, nullptr});
    }
    // The kit was handed a pointer to this fixture's engine. The destructor body runs before the
    // members die, so the kit lets go of the engine while it still exists.
    ~GuideTest() override { UI::UiKit::Detach(); }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* cell = nullptr;
    Node* ball = nullptr;
};

// A failed ASSERT_LT leaves only this helper, which is enough to avoid reading past the end.
// Colours are compared after conversion to Color32, so they can be tested for equality without a
// tolerance.
void ExpectVertex(const Mesh& mesh, size_t i, Vector2 at, Color color) {
    ASSERT_LT(i, mesh.vertices.size());
    EXPECT_NEAR(mesh.vertices[i].position.x, at.x, 1e-3f) << "vertex " << i;
    EXPECT_NEAR(mesh.vertices[i].position.y, at.y, 1e-3f) << "vertex " << i;
    EXPECT_EQ(mesh.vertices[i].color, ToColor32(color)) << "vertex " << i;
}

TEST_F(GuideTest, CreatedStretchedOverTheCellWithoutTakingHits) {
    DuelMergeGuide& guide = DuelMergeGuide::Create(*cell);
    EXPECT_EQ(guide.GetNode().Name(), "DuelMergeGuide");
    EXPECT_EQ(guide.GetNode().Parent(), cell);
    EXPECT_EQ(guide.GetNode().Transform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(guide.GetNode().Transform().AnchorMax(), (Vector2{1, 1}));
    // The guide covers the whole cell, so as a raycast target it would take the touches meant for
    // the ball.
    EXPECT_FALSE(guide.RaycastTarget());
    EXPECT_EQ(guide.GetMark(), Mark::Origin);
}

// The cell is 100 x 80 around its centre: R = 40. Ring vertices start on +x at radius -/+ width / 2.
TEST_F(GuideTest, EachMarkDrawsItsRingsInItsColours) {
    DuelMergeGuide& guide = DuelMergeGuide::Create(*cell);
    // The radius is half the shorter side: 80 / 2 = 40.
    constexpr float R = 40.0f;
    const Color deep = DuelMergeGuide::Deep;
    const Color jade = DuelMergeGuide::Jade;

    guide.Rebuild();
    // Origin: the glow's centre first, in Deep with its alpha times 0.66.
    ExpectVertex(guide.GetMesh(), 0, {0, 0}, {deep.r, deep.g, deep.b, deep.a * 0.66f});
    ExpectVertex(guide.GetMesh(), 1, {0.84f * R, 0}, {deep.r, deep.g, deep.b, deep.a * 0.15f});

    struct Case {
        Mark mark;
        float radius;
        Color second, third;
    };
    // Both marks are drawn by the same guide, so each rebuild also has to clear the vertices of
    // the mark before.
    for (const Case& c : {Case{Mark::Available, 0.86f, jade, UI::AstrolabeGraphic::Gold},
                          Case{Mark::Focus, 0.92f, UI::AstrolabeGraphic::Light, jade}}) {
        guide.Show(c.mark);
        guide.Rebuild();
        const Mesh& mesh = guide.GetMesh();
        const float r = c.radius * R;
        // For Available, r = 0.86 * 40 = 34.4 and the half width is 0.063 * 40 = 2.52, so the ring
        // runs from 31.88 to 36.92.
        ExpectVertex(mesh, 0, {r - 0.063f * R, 0}, deep);
        ExpectVertex(mesh, 1, {r + 0.063f * R, 0}, deep);
        // Each ring takes 82 vertices, so the second starts at 82 and the third at 164. For
        // Available, the third starts at 34.4 - 2.8 - 0.5 = 31.1.
        ExpectVertex(mesh, 82, {r - 0.0385f * R, 0}, c.second);
        ExpectVertex(mesh, 164, {r - 0.07f * R - 0.0125f * R, 0}, c.third);
    }
}

TEST_F(GuideTest, FocusAddsBracketsAndAPointerBelowTheCentre) {
    DuelMergeGuide& guide = DuelMergeGuide::Create(*cell);
    guide.Show(Mark::Focus);
    guide.Rebuild();
    const Mesh& mesh = guide.GetMesh();
    // The pointer's two triangles close the mesh: Deep below, Gold base and Light apex over it.
    const size_t n = mesh.vertices.size();
    // The pointer is found by counting back from the end, so the test does not depend on how many
    // vertices the rings and brackets use. The check also keeps n - 6 from wrapping around.
    ASSERT_GE(n, 6u);
    // The size is 0.22 * 40 = 8.8 and the base lies at -38.4. The outer apex is then at -29.6 and
    // the inner one at -31.36, which leaves a Deep border around the light triangle.
    ExpectVertex(mesh, n - 6, {-0.22f * 40, -0.96f * 40}, DuelMergeGuide::Deep);
    ExpectVertex(mesh, n - 4, {0, -0.96f * 40 + 0.22f * 40}, DuelMergeGuide::Deep);
    ExpectVertex(mesh, n - 3, {-0.74f * 0.22f * 40, -0.96f * 40}, UI::AstrolabeGraphic::Gold);
    ExpectVertex(mesh, n - 1, {0, -0.96f * 40 + 0.8f * 0.22f * 40}, UI::AstrolabeGraphic::Light);
}

TEST_F(GuideTest, ShowingTheSameMarkDoesNotRedrawButBringsTheGuideToTheFront) {
    DuelMergeGuide& guide = DuelMergeGuide::Create(*cell);
    guide.Show(Mark::Available);
    scene.UpdateCanvas();
    scene.UpdateCanvas(); // the first layout changes the rectangle once more
    const int64_t builds = guide.RebuildCount();
    // The ball now draws over the guide. Showing the same mark must still lift the guide to the
    // front, although it skips the redraw.
    ball->SetAsLastSibling();
    ASSERT_EQ(guide.GetNode().SiblingIndex(), 0);

    guide.Show(Mark::Available);
    scene.UpdateCanvas();
    EXPECT_EQ(guide.RebuildCount(), builds);
    EXPECT_EQ(guide.GetNode().SiblingIndex(), 1);

    guide.Hide();
    // The mark is unchanged here as well, so the shortcut for a repeated mark must not skip
    // switching the node back on.
    guide.Show(Mark::Available);
    EXPECT_TRUE(guide.GetNode().ActiveSelf());

    guide.Show(Mark::Focus);
    scene.UpdateCanvas();
    EXPECT_EQ(guide.RebuildCount(), builds + 1);
}

// ---- Taps ----

class FeedbackTest : public ::testing::Test {
protected:
    FeedbackTest() {
        Platform::Haptics::Install(&taps);
        DuelMergeFeedback::Bind(&engine);
        // The gates start at 0, so at 10 s both are open and the first tap of a test goes through.
        engine.Frame(10.0); // real time 10 s
    }
    ~FeedbackTest() override {
        // The feedback keeps a pointer to the engine, so it is unbound before the engine member is
        // destroyed.
        DuelMergeFeedback::Bind(nullptr);
        Platform::Haptics::Install(nullptr);
    }
    void Wait(double seconds) { engine.Frame(seconds); }

    Platform::Engine engine;
    Platform::RecordingHaptics taps;
};

TEST_F(FeedbackTest, MergeTapsAreOneEveryTwelveHundredthsOfASecond) {
    struct Case {
        double gap;
        size_t taps;
    };
    // The gaps lie on either side of the 0.12 s gate: 0.05 swallows the second tap and 0.15 lets
    // it pass.
    for (const Case& c : {Case{0.05, 1}, Case{0.15, 2}}) {
        DuelMergeFeedback::Bind(&engine);
        taps.Clear();
        DuelMergeFeedback::Confirm(true);
        Wait(c.gap);
        DuelMergeFeedback::Confirm(true);
        EXPECT_EQ(taps.Count(), c.taps) << "gap " << c.gap;
        // One second outlasts the gate, so the next case starts with it open.
        Wait(1.0);
    }
    ASSERT_FALSE(taps.Taps().empty());
    EXPECT_EQ(taps.Taps()[0], Platform::HapticFeedback::ClockTick);
}

TEST_F(FeedbackTest, CriticalTapsWaitOverASecondAndStillObeyTheMergeGate) {
    DuelMergeFeedback::Critical(true);
    EXPECT_EQ(taps.Count(), 1u);
    Wait(0.5);
    DuelMergeFeedback::Critical(true);
    EXPECT_EQ(taps.Count(), 1u);

    // The clock now stands at 11.5 s. The first critical tap at 10 s closed its gate until 11.05,
    // so that one is open again.
    Wait(1.0);
    DuelMergeFeedback::Confirm(true);
    ASSERT_EQ(taps.Count(), 2u);
    Wait(0.05);
    DuelMergeFeedback::Critical(true); // the critical gate is open, the merge gate is not
    EXPECT_EQ(taps.Count(), 2u);
    // The critical call at 11.55 s posted nothing, yet it moved its own gate on to 12.60. A
    // critical tap held back by the merge gate still uses up its turn.
    EXPECT_NEAR(DuelMergeFeedback::NextCritical(), engine.RealtimeSinceStartupAsDouble() + 1.05, 1e-9);
}

TEST_F(FeedbackTest, VibrationOffNoFocusOrNotPlayingPostNothingAndLeaveTheGates) {
    DuelMergeFeedback::Confirm(false);
    DuelMergeFeedback::Critical(false);
    engine.SetFocus(false);
    DuelMergeFeedback::Confirm(true);
    DuelMergeFeedback::Critical(true);
    engine.SetFocus(true);
    // Quitting comes last because it ends the playing state for the rest of the test.
    engine.Quit();
    DuelMergeFeedback::Confirm(true);
    DuelMergeFeedback::Critical(true);
    EXPECT_EQ(taps.Count(), 0u);
    // Refused calls must leave both gates at 0; otherwise a tap dropped while out of focus would
    // delay the first real one.
    EXPECT_EQ(DuelMergeFeedback::NextTap(), 0.0);
    EXPECT_EQ(DuelMergeFeedback::NextCritical(), 0.0);
}

TEST_F(FeedbackTest, UnboundFeedbackPostsNothing) {
    DuelMergeFeedback::Bind(nullptr);
    DuelMergeFeedback::Confirm(true);
    EXPECT_EQ(taps.Count(), 0u);
}

// ---- Orb motion ----

struct CountingBoard final : IDuelOrbBoard {
    // Keeps the time of each call, so the test sees how often the board was stepped as well as
    // which clock was used.
    void TickEffects(float now) override { ticks.push_back(now); }
    std::vector<float> ticks;
};

TEST(DuelOrbMotionTest, StepsTheBoardOnceAFrameOnUnscaledTime) {
    Platform::Engine engine;
    Scene scene(engine);
    Node& root = scene.CreateRoot("Board");
    auto& motion = root.AddComponent<DuelOrbMotion>();
    // With no board set the component has to skip its step. The frame still moves the clock to
    // 0.5, which is why the first recorded time is 0.75.
    engine.Frame(0.5); // no board yet
    CountingBoard board;
    motion.Board = &board;
    // A time scale of 0 stops scaled time, so the recorded times can only advance if the motion
    // reads the unscaled clock.
    engine.SetTimeScale(0.0f);
    engine.Frame(0.25);
    engine.Frame(0.25);
    // The steps of 0.5 and 0.25 are exact in binary, so the floats can be compared without a
    // tolerance.
    EXPECT_EQ(board.ticks, (std::vector<float>{0.75f, 1.0f}));
}

} // namespace
} // namespace Pelloran::Screens::Battle
