// The lobby drawn on Mesa while a finger swipes from the home page to the next page and back: the
// friends page slides in beside the home and the home comes back where it was.
#include <gtest/gtest.h>

#include "shell/host/pelloran_app.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/app_boot.h"

namespace Pelloran::Shell {
namespace {

namespace R = Platform::Render;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;

// Half the reference size: a canvas unit is half a pixel.
constexpr int32_t Width = 540;
constexpr int32_t Height = 960;

class LobbyPageSwipeDrawTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-swipe-draw",
              .FolderPerTest = false,
              .DrawWidth = Width,
              .DrawHeight = Height,
              .BootFrameSeconds = 1 / 60.0,
              .Pointer = [this] { return pointer; }});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    void Draw() {
        scene->UpdateCanvas();
        renderer->Render(scene->GetDrawList());
        ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
    }
    // The pixel at canvas units (x, y) from the bottom-left of the 1080 x 1920 reference.
    Color32 At(float x, float y) const {
        const auto px = static_cast<size_t>(x / 2);
        const auto py = static_cast<size_t>(y / 2);
        return pixels[py * Width + px];
    }
    // dx in canvas units: the window is half the reference, so the mouse moves half as far.
    void Drag(float dx) {
        pointer.MousePresent = true;
        pointer.LeftPressed = true;
        pointer.MousePosition = {270, 480};
        Frames(1);
        for (int i = 1; i <= 6; ++i) {
            pointer.MousePosition = {270 + dx / 2 * static_cast<float>(i) / 6, 481};
            Frames(1);
        }
    }
    void Lift() {
        pointer.LeftPressed = false;
        Frames(12);
    }

    Screens::Lobby::LobbyPointerSample pointer;
    std::vector<Color32> pixels;
};

TEST_F(LobbyPageSwipeDrawTest, TheNextPageSlidesInBesideTheHomeAndTheHomeComesBack) {
    ASSERT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    // The friends page's pale count plate, clear of its centred line, near its left and right ends.
    const float plateY = 1100, left = 200, right = 900;
    Draw();
    const Color32 homeLeft = At(left, plateY);
    const Color32 homeRight = At(right, plateY);

    // Dragged 600 units left: the neighbour's plate shows at the right, the home at the left.
    Drag(-600);
    Draw();
    const Color32 incoming = At(1080 - 600 + left, plateY);
    const Color32 homeMoved = At(left, plateY);

    Lift();
    ASSERT_EQ(app->Screens().CurrentScreenName(), "SocialScreen");
    Draw();
    const Color32 plate = At(left, plateY);
    EXPECT_GT(plate.r + plate.g + plate.b, 3 * 200) << "pale paper";
    EXPECT_TRUE(R::Testing::Near(At(right, plateY), plate, 6)) << "across the page";
    EXPECT_TRUE(R::Testing::Near(incoming, plate, 6)) << "the page that slid in";
    EXPECT_FALSE(R::Testing::Near(homeMoved, plate, 6)) << "the home beside it";
    EXPECT_FALSE(R::Testing::Near(homeRight, plate, 6)) << "the home shows no such plate";

    Drag(600);
    Lift();
    ASSERT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    Draw();
    EXPECT_TRUE(R::Testing::Near(At(left, plateY), homeLeft, 4));
    EXPECT_TRUE(R::Testing::Near(At(right, plateY), homeRight, 4));
}

} // namespace
} // namespace Pelloran::Shell
