// The Taiji seals drawn by the GL renderer (Mesa under xvfb-run in CI), probed where the geometry puts
// their ink.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/controls.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "visuals/effects/taiji_seal_graphic.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Render::Testing;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using Kind = TaijiSealGraphic::Kind;

class SealDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 640, H = 480, Cell = 160;

    SealDrawTest() : KitDrawTest(W, H, "TaijiSeals") {}
    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        // A mid-grey ground, so dark ink shows as well as light.
        auto& ground = root->CreateChild("Ground");
        ground.Transform().Stretch();
        ground.AddComponent<Platform::Canvas::Image>().SetColor({0.5f, 0.5f, 0.5f, 1});
        for (int32_t k = 0; k < 11; ++k) {
            Node& box = root->CreateChild("Box" + std::to_string(k));
            const float x = static_cast<float>(k % 4 * Cell), y = static_cast<float>(H - (k / 4 + 1) * Cell);
            box.Transform().Place({0, 0}, {0, 0}, {x, y}, {x + Cell, y + Cell});
            TaijiSealGraphic::Make(box, "Seal", static_cast<Kind>(k));
        }
    }
    // A pixel by its offset from the centre of kind k's cell, y up.
    Color32 At(int32_t k, int32_t dx, int32_t dy) const {
        return Pixel(k % 4 * Cell + Cell / 2 + dx, H - (k / 4 + 1) * Cell + Cell / 2 + dy);
    }
};

bool IsGrey(Color32 c) { return Near(c, {128, 128, 128, 255}, 3); }

TEST_F(SealDrawTest, EachKindInksWhereItsGeometryLies) {
    Draw();
    const int s = Cell / 2;
    // Whip: the Amber knot's Pearl star at 87 degrees, radius 0.89; the centre stays clear.
    const Color32 knot = At(0, static_cast<int>(0.89f * s * 0.0523f), static_cast<int>(0.89f * s * 0.9986f));
    EXPECT_GT(knot.r, 200);
    EXPECT_GT(knot.g, 200);
    EXPECT_TRUE(IsGrey(At(0, 0, 0)));
    // Crane: the dark glows below and right of the body, where no feather lies.
    const Color32 crane = At(1, 20, -20);
    EXPECT_LT(crane.r, 90);
    // Dial: the Light outer ring on +x at 0.92 s (73.6, about a pixel wide), the centre clear.
    const Color32 rim = At(3, 73, 0);
    EXPECT_GT(rim.r, 200);
    EXPECT_GT(rim.g, 190);
    EXPECT_TRUE(IsGrey(At(3, 0, 0)));
    // Feather: Pearl near its middle.
    const Color32 plume = At(5, 0, 4);
    EXPECT_GT(plume.r, 180);
    // Tide: the dark border band just inside the left edge, halfway up; the middle clear.
    EXPECT_LT(At(6, -s + 2, 0).r, 110);
    EXPECT_TRUE(IsGrey(At(6, 0, 0)));
    // Frame: the top-right corner gem at (0.492 w - 0.058 s, 0.485 h - 0.058 s) = (74.1, 73); the middle
    // clear.
    EXPECT_FALSE(IsGrey(At(7, 74, 72)));
    EXPECT_TRUE(IsGrey(At(7, 0, 0)));
    // Wash: dark all over.
    EXPECT_LT(At(9, 0, 0).r, 70);
    EXPECT_LT(At(9, -s + 3, -s + 3).r, 70);
}

} // namespace
} // namespace Pelloran::Visuals
