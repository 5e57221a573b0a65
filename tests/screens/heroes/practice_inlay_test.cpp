// The practice floor: where Place puts it and how flat, and the reach of its two looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/canvas/node.h"
#include "screens/heroes/practice_inlay.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/star_court_art.h"

namespace Pelloran::Screens::Heroes {
namespace {

// The horizontal reach of the drawn mesh from its rectangle's centre.
float Reach(const PracticeInlay& inlay) {
    const Platform::Rect r = inlay.Transform().GetRect();
    const float c = r.x + r.width / 2;
    float reach = 0;
    for (const auto& v : inlay.GetMesh().vertices) reach = std::max(reach, std::abs(v.position.x - c));
    return reach;
}

TEST(PracticeInlay, TheFloorLiesFlatUnderItsFigureAndTakesNoInput) {
    Testing::HeadlessCanvas canvas;
    Platform::Canvas::Node& owner = UI::StarCourtArt::Box(canvas.root, "Figure", 0.5f, 0.5f, 0.5f, 0.5f);
    owner.Transform().SetSizeDelta({400, 400});
    PracticeInlay& inlay = PracticeInlay::Place(owner, "HeroWell", {0.2f, 0.6f, 1, 1}, 0.123f);
    canvas.scene.UpdateCanvas();

    const Platform::Canvas::Node& bounds = *owner.FindChild("HeroWellBounds");
    EXPECT_NEAR(bounds.Transform().AnchorMin().x, 0.014f, 1e-6f);
    EXPECT_NEAR(bounds.Transform().AnchorMin().y, 0.123f - 0.454f, 1e-6f);
    EXPECT_NEAR(bounds.Transform().AnchorMax().x, 0.986f, 1e-6f);
    EXPECT_NEAR(bounds.Transform().AnchorMax().y, 0.123f + 0.454f, 1e-6f);
    EXPECT_EQ(inlay.GetNode().Name(), "HeroWell");
    EXPECT_FLOAT_EQ(inlay.Transform().LocalScale().y, 0.217f);
    EXPECT_FLOAT_EQ(inlay.Transform().LocalScale().x, 1.0f);
    EXPECT_FALSE(inlay.RaycastTarget());
    EXPECT_FALSE(inlay.IsRule());

    // The well: a glow of 0.49 of the width, its ticks just inside it.
    const float w = inlay.Transform().GetRect().width;
    ASSERT_GT(w, 300.0f);
    EXPECT_NEAR(Reach(inlay), 0.49f * w, 0.5f);
    const size_t well = inlay.GetMesh().vertices.size();

    // The divider: a line of 0.992 of the width whose end tips reach a little past it.
    inlay.Rule();
    canvas.scene.UpdateCanvas();
    EXPECT_TRUE(inlay.IsRule());
    EXPECT_NEAR(Reach(inlay), 0.496f * w + 1.34f * 5.4f, 0.5f);
    EXPECT_NE(inlay.GetMesh().vertices.size(), well);
}

} // namespace
} // namespace Pelloran::Screens::Heroes
