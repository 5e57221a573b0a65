// The lobby drawn on Mesa while a finger swipes from the home page to the next page and back: the
// next page's frame slides in beside the home and the home comes back where it was.
#include <gtest/gtest.h>

#include "shell/host/pelloran_app.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/support/app_boot.h"
#include "ui/kit/orlune_ui.h"

namespace Pelloran::Shell {
namespace {

namespace R = Platform::Render;
using Platform::Ui::Color32;
using Platform::Ui::Node;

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
    const Color32 navy = Platform::Ui::ToColor32(UI::OrluneUi::Navy());
    // Inside the page frame's body, left and right of the middle, at mid height.
    const float bodyY = 900;
    Draw();
    const Color32 homeLeft = At(300, bodyY);
    const Color32 homeRight = At(900, bodyY);
    EXPECT_FALSE(R::Testing::Near(homeRight, navy, 6)) << "the home shows no page frame";

    // Dragged 400 units left: the neighbour's body shows at the right, the home still at the left.
    Drag(-400);
    Draw();
    EXPECT_TRUE(R::Testing::Near(At(1000, bodyY), navy, 6));
    EXPECT_FALSE(R::Testing::Near(At(300, bodyY), navy, 6));

    Lift();
    ASSERT_EQ(app->Screens().CurrentScreenName(), "SocialScreen");
    Draw();
    EXPECT_TRUE(R::Testing::Near(At(300, bodyY), navy, 6));
    EXPECT_TRUE(R::Testing::Near(At(900, bodyY), navy, 6));

    Drag(400);
    Lift();
    ASSERT_EQ(app->Screens().CurrentScreenName(), "LobbyScreen");
    Draw();
    EXPECT_TRUE(R::Testing::Near(At(300, bodyY), homeLeft, 4));
    EXPECT_TRUE(R::Testing::Near(At(900, bodyY), homeRight, 4));
}

} // namespace
} // namespace Pelloran::Shell
