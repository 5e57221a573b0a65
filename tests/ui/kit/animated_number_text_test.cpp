// The rolling number label: the first value and immediate values show at once, later ones roll.
#include "ui/kit/animated_number_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;

// Members are built in declaration order: engine, scene, root, then label. The label therefore has
// its parent ready, but it exists before the constructor body adds the canvas and attaches the
// kit.
class AnimatedNumberTextTest : public ::testing::Test {
protected:
    AnimatedNumberTextTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~AnimatedNumberTextTest() override { UiKit::Detach(); }
    // Runs whole engine frames of 1/60 s, so Step(6) is 0.1 s and Step(30) half a second.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
    }
    long Shown() const { return std::stol(label.GetText()); }

    Platform::Engine engine;
    Scene scene;
    Node& root;
    Text& label = VexmoorText::Literal(
        UiFactory::Text("Amount", root, "0", 30, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0}, {1, 1}));
};

TEST_F(AnimatedNumberTextTest, LaterValuesRollOnUnscaledTimeAndImmediateOnesJump) {
    AnimatedNumberText::BindLive(label, 100, false);
    EXPECT_EQ(label.GetText(), "100");
    AnimatedNumberText::BindLive(label, 200, false);
    EXPECT_EQ(label.GetText(), "100");
    Step(6);
    EXPECT_GT(Shown(), 100);
    EXPECT_LT(Shown(), 200);
    AnimatedNumberText::BindLive(label, 50, false); // rolls on from where it stands
    // Read after the new target is bound, so the next frame is compared with the point where the
    // roll turned round, somewhere between 100 and 200.
    const long from = Shown();
    Step(1);
    EXPECT_LT(Shown(), from);
    Step(30);
    EXPECT_EQ(label.GetText(), "50");

    // No frame runs between these two calls, so the roll to 70 is still pending when 9000 lands.
    // The thirty frames afterwards show that it does not write over the immediate value.
    AnimatedNumberText::BindLive(label, 70, false);
    AnimatedNumberText::BindLive(label, 9000, true);
    EXPECT_EQ(label.GetText(), "9000");
    Step(30);
    EXPECT_EQ(label.GetText(), "9000");
}

} // namespace
} // namespace Pelloran::UI
