// The decorative motions of the star court and the lobby backdrop, and how reduced effects hold them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/graphic.h"
#include "tests/ui/kit/kitb_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_motion.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;

// Tests move time by hand through engine.Frame, so each one picks the exact moment at which it
// looks at a widget.
class StarCourtMotionTest : public Testing::KitbTest {
protected:
    // The node is placed before the component is added, so that 40, 12 is the position the motion
    // takes as its home. The figures given to Configure set the bounds the tests check: a lean of
    // up to 10 either way, a scale from 1 to 1 + 0.2 = 1.2, and a height from 12 to 12 + 8 = 20.
    StarCourtMotion& Mote(float delay) {
        Node& node = root.CreateChild("Mote");
        node.Transform().SetAnchoredPosition({40, 12});
        auto& motion = node.AddComponent<StarCourtMotion>();
        motion.Configure(delay, 10, 0.2f, 8);
        return motion;
    }
};

// No engine frame runs here, so the resting pose must already stand when Configure returns, with
// the whole delay still to pass.
TEST_F(StarCourtMotionTest, TheFirstFrameIsAppliedAtOnceAtHome) {
    StarCourtMotion& motion = Mote(0.5f);
    const RectTransform& rect = motion.Transform();
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{40, 12}));
    EXPECT_EQ(motion.Home(), (Vector2{40, 12}));
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 1);
    EXPECT_FLOAT_EQ(rect.Rotation(), 0);
}

TEST_F(StarCourtMotionTest, AfterItsDelayItSwaysBreathesAndRisesWithinItsAmplitudes) {
    StarCourtMotion& motion = Mote(0.5f);
    const RectTransform& rect = motion.Transform();
    engine.Frame(0.4f);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{40, 12})); // still waiting
    // Half a loop after the delay it stands at the top of its rise and breath.
    engine.Frame(0.1f + StarCourtMotion::LoopSeconds / 2);
    // The 0.4 and 0.1 steps use up the 0.5 delay, which leaves exactly half a loop of movement.
    EXPECT_NEAR(rect.AnchoredPosition().y, 20, 1e-3f);
    EXPECT_NEAR(rect.LocalScale().x, 1.2f, 1e-4f);
    // A quarter loop later it leans its whole sway.
    engine.Frame(StarCourtMotion::LoopSeconds / 4);
    // The absolute value accepts a lean to either side.
    EXPECT_NEAR(std::abs(rect.Rotation()), 10, 1e-2f);
    for (int32_t f = 0; f < 50; ++f) {
        engine.Frame(0.07f);
        EXPECT_LE(std::abs(rect.Rotation()), 10 + 1e-3f);
        EXPECT_GE(rect.AnchoredPosition().y, 12 - 1e-3f);
        EXPECT_LE(rect.AnchoredPosition().y, 20 + 1e-3f);
    }
}

TEST_F(StarCourtMotionTest, ReducedEffectsHoldEveryAnimatedWidgetStill) {
    StarCourtArt::Motions(root, 0.5f, 0.5f, 0.2f, StarCourtArt::Gilt, 3);
    UiBackdropView& backdrop = UiBackdropView::BuildPersistentLobby(root);
    ASSERT_NE(backdrop.Ambient(), nullptr);
    engine.Frame(0.3f);
    engine.SetQualityLevel(0);
    std::vector<StarCourtMotion*> motions;
    root.GetComponentsInChildren(motions, true);
    ASSERT_EQ(motions.size(), 3u);
    // Ages are sampled along with the poses, so a clock that ran on behind an unchanged picture
    // would also break the equality.
    const auto pose = [&] {
        std::vector<float> values;
        for (const StarCourtMotion* m : motions)
            values.insert(values.end(), {m->Transform().AnchoredPosition().y, m->Transform().Rotation(),
                                         m->Transform().LocalScale().x, m->Age()});
        const RectTransform& glow = backdrop.Ambient()->Transform();
        values.insert(values.end(), {glow.AnchorMin().x, glow.AnchorMin().y, backdrop.Ambient()->Age(),
                                     backdrop.Ambient()->GetNode().GetComponent<Image>()->GetColor().a});
        return values;
    };
    // Taken after the level drops but before another frame runs, so even the first reduced frame
    // must change nothing.
    const std::vector<float> held = pose();
    for (int32_t f = 0; f < 10; ++f) engine.Frame(0.25f);
    EXPECT_EQ(pose(), held);
    engine.SetQualityLevel(Platform::Engine::DefaultQualityLevel);
    engine.Frame(0.25f);
    EXPECT_NE(pose(), held);
}

TEST_F(StarCourtMotionTest, ThePersistentBackdropIsMadeOnceAndItsLightFollowsThePage) {
    UiBackdropView& first = UiBackdropView::BuildPersistentLobby(root);
    EXPECT_EQ(&UiBackdropView::BuildPersistentLobby(root), &first);
    EXPECT_EQ(root.ChildCount(), 1u);
    EXPECT_EQ(first.GetNode().FindChild("SharedBackdrop")->SiblingIndex(), 0);
    struct Case {
        int32_t page;
        Vector2 focus;
    };
    // Pages outside 0 to 4 take the nearest end: -2 gets the focus of page 0, and 9 that of page
    // 4.
    const Case cases[] = {{0, UiBackdropView::FocusOf(0)},
                          {3, UiBackdropView::FocusOf(3)},
                          {-2, UiBackdropView::FocusOf(0)},
                          {9, UiBackdropView::FocusOf(4)}};
    for (const Case& c : cases) {
        first.Follow(c.page);
        EXPECT_EQ(first.Ambient()->Focus(), c.focus) << c.page;
    }
    // Without this, a FocusOf that gave one point for all pages would satisfy every case above.
    EXPECT_LT(UiBackdropView::FocusOf(0).x, UiBackdropView::FocusOf(4).x);
}

} // namespace
} // namespace Pelloran::UI
