// The ball view's tree, binding, pulse and pop-in, without a display.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

// Builds ball views in a fixed cell and checks their node tree, the binding of a definition and
// the two kinds of motion without a display. A view keeps a pointer to its definition, and
// SetDefinition repaints every layer from it or returns to the defaults for null. Time moves only
// when a test calls Step, so scales can be compared at exact moments. The last tests paint the
// generated circle and sphere into plain buffers and check single pixels.
class BallViewTest : public ::testing::Test {
protected:
    BallViewTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(400, 400);
        root.AddComponent<Canvas>();
        cell = &root.CreateChild("Cell");
        // The cell is 200 by 100, deliberately not square, so the fit of the ball can be seen.
        cell->Transform().Place({0, 0}, {0, 0}, {0, 0}, {200, 100});
    }
    BallVisualView& Make(const Core::Units::BallVisualDefinition* v, BallVisualPresentationMode mode) {
        return BallVisualView::Create(*cell, v, mode);
    }
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* cell = nullptr;
};

TEST_F(BallViewTest, BuildsTheFrameOverTheMaskedLayers) {
    BallVisualView& view = Make(nullptr, BallVisualPresentationMode::StaticThumbnail);
    Node& ball = view.GetNode();
    EXPECT_EQ(ball.Name(), "BallVisual");
    EXPECT_EQ(ball.Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(ball.Transform().AnchorMax(), Vector2(1, 1));
    ASSERT_EQ(ball.ChildCount(), 2u);
    EXPECT_EQ(ball.Child(0).Name(), "VisualBoundaryMask");
    // Later siblings are drawn over earlier ones, so this order puts the frame on top of the
    // masked layers.
    EXPECT_EQ(ball.Child(1).Name(), "FrameLayer"); // drawn last
    Node& mask = ball.Child(0);
    ASSERT_NE(mask.GetComponent<Mask>(), nullptr);
    // The mask clips its children, but its own disc must stay invisible or it would show behind
    // the body.
    EXPECT_FALSE(mask.GetComponent<Mask>()->ShowMaskGraphic());
    ASSERT_EQ(mask.ChildCount(), 3u);
    EXPECT_EQ(mask.Child(0).Name(), "CompositeCompatibilityLayer");
    EXPECT_EQ(mask.Child(1).Name(), "BodyLayer");
    EXPECT_EQ(mask.Child(2).Name(), "ChromaLayer");
    EXPECT_EQ(view.ChromaLayer()->GetColor(), (Color{1, 1, 1, 0.34f}));
    EXPECT_EQ(view.OuterFrame()->GetColor(), (Color{1, 0.72f, 0.18f, 1}));
    EXPECT_FALSE(view.OuterFrame()->RaycastTarget());
    EXPECT_EQ(view.BaseScale().x, 1.0f);
    EXPECT_EQ(view.OuterFrame()->GetSprite(), BallVisualView::GetCircleSprite());
    // The ball is the largest square in its cell.
    scene.UpdateCanvas();
    // The shorter side of the cell, 100, sets both sides. The rectangles are read after
    // UpdateCanvas so that the layout has run.
    EXPECT_FLOAT_EQ(ball.Transform().GetRect().width, 100.0f);
    EXPECT_FLOAT_EQ(ball.Transform().GetRect().height, 100.0f);
}

TEST_F(BallViewTest, InsetsAndShiftsClampAsTheyShould) {
    Node& n = root.CreateChild("R");
    // A negative inset is raised to zero, so a layer cannot grow beyond its parent this way.
    BallVisualView::SetNormalizedInset(n.Transform(), -0.1f);
    EXPECT_EQ(n.Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(n.Transform().AnchorMax(), Vector2(1, 1));
    // The inset stops at 0.49. The far anchor is then 1 - 0.49 = 0.51, which leaves a sliver of
    // 0.02 instead of an inside-out rectangle.
    BallVisualView::SetNormalizedInset(n.Transform(), 0.6f);
    EXPECT_FLOAT_EQ(n.Transform().AnchorMin().x, 0.49f);
    EXPECT_FLOAT_EQ(n.Transform().AnchorMax().y, 0.51f);
    BallVisualView::SetInset(n.Transform(), 3);
    EXPECT_EQ(n.Transform().OffsetMin(), Vector2(3, 3));
    EXPECT_EQ(n.Transform().OffsetMax(), Vector2(-3, -3));
    // Both anchors move by the same amount, so the size stays one parent wide and high. Unlike the
    // inset, a shift may leave the parent and is not clamped.
    BallVisualView::SetNormalizedShift(n.Transform(), {0.1f, -0.2f});
    EXPECT_EQ(n.Transform().AnchorMin(), Vector2(0.1f, -0.2f));
    EXPECT_EQ(n.Transform().AnchorMax(), Vector2(1.1f, 0.8f));
}

TEST_F(BallViewTest, BindsALayeredFallbackBallAndItsPlacement) {
    Core::Units::BallVisualDefinition v;
    v.ConfigureFallback("BallVisual_arc", "Arc", "arc", {0.2f, 0.4f, 0.9f, 1}, {0.9f, 0.1f, 0.1f, 1}, "");
    v.bodyScale = 1.2f;
    v.bodyOffset = {0.1f, 0};
    v.scale = 1.5f;
    BallVisualView& view = Make(&v, BallVisualPresentationMode::StaticThumbnail);
    // The view stores the address it was given, so the definition has to outlive the view or be
    // unbound first.
    EXPECT_EQ(view.Definition(), &v);
    EXPECT_TRUE(view.OuterFrame()->Enabled());
    EXPECT_EQ(view.OuterFrame()->GetColor(), (Color{0.9f, 0.1f, 0.1f, 1}));
    EXPECT_FALSE(view.CompositeLayer()->Enabled());
    EXPECT_TRUE(view.BodyLayer()->Enabled());
    // Without a body picture the body is the lit sphere, tinted the look's colour.
    EXPECT_EQ(view.BodyLayer()->GetSprite(), BallVisualView::GetSphereSprite());
    EXPECT_EQ(view.BodyLayer()->GetColor(), (Color{0.2f, 0.4f, 0.9f, 1}));
    EXPECT_FALSE(view.ChromaLayer()->Enabled());
    EXPECT_EQ(view.PaintedBody(), view.BodyLayer());
    EXPECT_FLOAT_EQ(view.ContentRoot()->Transform().AnchorMin().x, 0.02f); // no frame sprite
    EXPECT_FLOAT_EQ(view.BodyLayer()->Transform().AnchorMin().x, 0.1f);
    // The two scales sit on different nodes and multiply: the body is drawn at 1.2 * 1.5 = 1.8 of
    // its plain size, while the frame follows only the 1.5.
    EXPECT_FLOAT_EQ(view.BodyLayer()->Transform().LocalScale().x, 1.2f);
    EXPECT_FLOAT_EQ(view.GetNode().Transform().LocalScale().x, 1.5f);
    EXPECT_FALSE(view.Animating());
    // The generated frame disc lies under the body, which it would otherwise hide.
    EXPECT_EQ(view.OuterFrame()->GetNode().SiblingIndex(), 0);
}

TEST_F(BallViewTest, ACompositeBallWithoutPicturesDrawsNothing) {
    Core::Units::BallVisualDefinition v;
    v.sourceMode = Core::Units::BallVisualSourceMode::Composite;
    BallVisualView& view = Make(&v, BallVisualPresentationMode::StaticThumbnail);
    EXPECT_FALSE(view.OuterFrame()->Enabled());
    EXPECT_FALSE(view.CompositeLayer()->Enabled());
    EXPECT_FALSE(view.BodyLayer()->Enabled());
    EXPECT_FALSE(view.ChromaLayer()->Enabled());
}

TEST_F(BallViewTest, RebindingToNoVisualClearsThePreviousHero) {
    Core::Units::BallVisualDefinition v;
    v.ConfigureFallback("BallVisual_arc", "Arc", "arc", {0.2f, 0.4f, 0.9f, 1}, {0.9f, 0.1f, 0.1f, 1}, "");
    v.scale = 1.4f;
    BallVisualView& view = Make(&v, BallVisualPresentationMode::StaticThumbnail);
    // The pulse is started so that unbinding has to stop a running animation, not just reset the
    // colours.
    view.PlayAttackPulse();
    view.SetDefinition(nullptr);
    EXPECT_EQ(view.Definition(), nullptr);
    // As a view built without a visual: none of the old hero's colours or scale is left.
    EXPECT_EQ(view.BodyLayer()->GetColor(), Color::White());
    EXPECT_EQ(view.OuterFrame()->GetColor(), (Color{1, 0.72f, 0.18f, 1}));
    EXPECT_EQ(view.GetNode().Transform().LocalScale().x, 1.0f);
    EXPECT_FALSE(view.Animating());
    view.PlayAttackPulse(); // no definition: nothing
    EXPECT_FALSE(view.Animating());
}

TEST_F(BallViewTest, TheAttackPulseWidensFlattensAndEndsExactlyAtRest) {
    Core::Units::BallVisualDefinition v;
    v.ConfigureFallback("b", "b", "b", Color::White(), Color::White(), "");
    BallVisualView& view = Make(&v, BallVisualPresentationMode::StaticThumbnail);
    view.PlayAttackPulse();
    ASSERT_TRUE(view.Animating());
    // At 0.07 seconds the pulse is at its widest: a tenth wider and 0.08 flatter than at rest.
    view.Step(0.07f, 0);
    const auto mid = view.GetNode().Transform().LocalScale();
    EXPECT_NEAR(mid.x, 1.1f, 1e-4f);
    EXPECT_NEAR(mid.y, 0.92f, 1e-4f);
    view.Step(0.1f, 0);
    // By 0.17 seconds the pulse is over. The comparison is exact, so the resting scale has to be
    // set outright; a rounding remainder would fail here and add up over many attacks.
    EXPECT_EQ(view.GetNode().Transform().LocalScale(), (Vector3{1, 1, 1}));
    EXPECT_FALSE(view.Animating());
}

TEST_F(BallViewTest, AnAnimatedBallPopsInBreathesAndTurnsItsChroma) {
    Core::Units::BallVisualDefinition v;
    v.ConfigureFallback("b", "b", "b", Color::White(), Color::White(), "");
    BallVisualView& view = Make(&v, BallVisualPresentationMode::AnimatedHero);
    // The ball starts at nothing, so it cannot flash at full size before its first step.
    EXPECT_EQ(view.GetNode().Transform().LocalScale(), (Vector3{0, 0, 0}));
    view.PlayAttackPulse(); // animated views do not pulse
    view.Step(0.1f, 0);
    const float half = view.GetNode().Transform().LocalScale().x;
    // A tenth of a second is half the pop-in, which gives 0.875. A breath of up to 0.018 either
    // way puts it between about 0.859 and 0.891, inside these limits.
    EXPECT_GT(half, 0.85f); // 1 - 0.5^3, times the breath
    EXPECT_LT(half, 0.9f);
    view.Step(0.1f, 0);
    const float full = view.GetNode().Transform().LocalScale().x;
    // The pop-in is complete after 0.2 seconds, and what remains is the breath around one.
    EXPECT_GE(full, 1 - 0.018f - 1e-5f);
    EXPECT_LE(full, 1 + 0.018f + 1e-5f);
    // Unlike the pulse, breathing has no end, so the view keeps reporting that it animates.
    EXPECT_TRUE(view.Animating());
}

TEST(BallVisualViewCircle, IsOpaqueInsideAndFadesOverOnePixel) {
    // PaintCircle takes a bare pointer and no size, so the caller must supply all 128 * 128
    // pixels.
    std::vector<Color32> pixels(128 * 128);
    BallVisualView::PaintCircle(pixels.data());
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 128 + x)]; };
    EXPECT_EQ(at(64, 64).a, 255);
    EXPECT_EQ(at(64, 64).r, 255);
    // The centre lies between pixels at 63.5, which puts this corner about 89.8 away, well outside
    // the disc.
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(127, 63).a, 56);      // d = 63.502: coverage 0.218, 55.6 rounds to 56
    EXPECT_EQ(at(63 + 62, 63).a, 255); // d = 61.5: inside the opaque disc
}

TEST(BallVisualViewSphere, IsLitAboveLeftShadedTowardsTheRimAndKeepsTheDiscEdge) {
    std::vector<Color32> sphere(128 * 128), disc(128 * 128);
    BallVisualView::PaintSphere(sphere.data());
    BallVisualView::PaintCircle(disc.data());
    auto at = [&](int x, int y) { return sphere[static_cast<size_t>(y * 128 + x)]; };
    // Rows run bottom first: (44, 86) is above left of the centre.
    EXPECT_GT(at(44, 86).r, 240);
    // This point is right of and below the centre, about 49.5 from it, so it is still opaque and
    // its darkness comes from shading, not from the faded edge.
    EXPECT_LT(at(100, 30).r, 140) << "the lower right rim is in shade";
    // The margin is relative, so the shading must fall off clearly from the middle, whatever the
    // exact tones are.
    EXPECT_GT(at(64, 64).r, at(100, 30).r + 60);
    // The alpha must match the plain disc pixel by pixel, so that swapping one shape for the other
    // does not change the ball's outline.
    for (size_t i = 0; i < sphere.size(); ++i) ASSERT_EQ(sphere[i].a, disc[i].a) << i;
}

} // namespace
} // namespace Pelloran::Visuals
