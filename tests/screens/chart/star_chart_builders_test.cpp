/*
 * Builds one label on a headless canvas and checks that the returned component shows the given
 * text on a node with the given name.
 */
#include <gtest/gtest.h>

#include "screens/chart/star_chart_view.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Chart {
namespace {

// The label lives under the local canvas, so the reference is valid only within the test.
TEST(StarChartBuildersTest, TextShowsItsValueUnderItsName) {
    Testing::HeadlessCanvas canvas;
    Platform::Canvas::Node& root = canvas.root;
    Platform::Canvas::Text& text = StarChartView::Text(root, "Title", "星　圖", 60, 0.27f, 0.916f, 0.73f, 0.992f,
                                                       Platform::Canvas::TextAnchor::MiddleCenter, false);
    EXPECT_EQ(text.GetNode().Name(), "Title");
    EXPECT_EQ(text.GetText(), "星　圖");
}

} // namespace
} // namespace Pelloran::Screens::Chart
