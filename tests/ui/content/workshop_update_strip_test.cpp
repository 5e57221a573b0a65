// The content update strip over a screen at 1080 x 1920 through the screen scaler.
#include "ui/content/workshop_update_strip.h"

#include <gtest/gtest.h>

#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {
namespace {

using Platform::Canvas::Color32;

// An updater whose state the test sets.
struct StagedUpdates final : Core::Online::WorkshopContentUpdates {
    bool busy = true;
    float progress = 0.0f;
    std::string text = "正在下載內容更新…";
    mutable int reads = 0;
    bool IsBusy() const override { return busy; }
    float Progress() const override { return progress; }
    std::string LocalizedActivity() const override {
        ++reads;
        return text;
    }
};

class WorkshopUpdateStripTest : public Testing::ReferenceScreenTest {
protected:
    WorkshopUpdateStripTest() : ReferenceScreenTest("WorkshopUpdateStrip") {}

    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (!Ready()) return;
        screen = &UiFactory::Rect("LoginScreenHost", *root, {0, 0}, {1, 1});
        UiFactory::Panel("Backdrop", *screen, {0, 0, 0, 1}, {0, 0}, {1, 1});
        updates = std::make_shared<StagedUpdates>();
    }

    // The centre row of the strip's bar, in screen pixels (rows bottom first).
    int32_t BarRow() const {
        const float y = WorkshopUpdateStrip::AnchorMin.y +
                        (WorkshopUpdateStrip::AnchorMax.y - WorkshopUpdateStrip::AnchorMin.y) * 0.24f;
        return static_cast<int32_t>(y * H);
    }
    int32_t BarColumn(float fraction) const {
        const float left = WorkshopUpdateStrip::AnchorMin.x;
        const float width = WorkshopUpdateStrip::AnchorMax.x - left;
        return static_cast<int32_t>((left + width * (0.04f + 0.92f * fraction)) * W);
    }

    Platform::Canvas::Node* screen = nullptr;
    std::shared_ptr<StagedUpdates> updates;
};

TEST_F(WorkshopUpdateStripTest, ShowsTheActivityAndProgressWhileAnUpdateRuns) {
    if (!Ready()) return;
    updates->progress = 0.5f;
    auto& strip = WorkshopUpdateStrip::Attach(*screen, updates);
    ASSERT_NO_FATAL_FAILURE(Draw());
    SaveFrame("workshop_update_strip");

    EXPECT_TRUE(strip.Shown());
    EXPECT_EQ(strip.ShownActivity(), "正在下載內容更新…");
    EXPECT_EQ(strip.ShownPercent(), 50);
    EXPECT_EQ(CutLabels(*screen), "");
    // The bar is filled up to half its track and dark beyond.
    const Color32 filled = Pixel(BarColumn(0.25f), BarRow());
    const Color32 empty = Pixel(BarColumn(0.75f), BarRow());
    EXPECT_GT(filled.b, 200) << int(filled.r) << "," << int(filled.g) << "," << int(filled.b);
    EXPECT_GT(filled.g, 180);
    EXPECT_LT(empty.g, 60) << int(empty.r) << "," << int(empty.g) << "," << int(empty.b);
    // It lies over the screen, below where the top bars sit.
    EXPECT_EQ(screen->Child(screen->ChildCount() - 1).Name(), WorkshopUpdateStrip::ObjectName);
}

TEST_F(WorkshopUpdateStripTest, HidesWhenTheUpdateEndsAndAttachingAgainKeepsOneStrip) {
    if (!Ready()) return;
    auto& strip = WorkshopUpdateStrip::Attach(*screen, updates);
    EXPECT_EQ(&WorkshopUpdateStrip::Attach(*screen, updates), &strip);
    size_t strips = 0;
    for (size_t i = 0; i < screen->ChildCount(); ++i)
        strips += screen->Child(i).Name() == WorkshopUpdateStrip::ObjectName;
    EXPECT_EQ(strips, 1u);

    updates->progress = 1.0f;
    strip.Update(0.016f);
    EXPECT_EQ(strip.ShownPercent(), 100);
    updates->busy = false;
    strip.Update(0.016f);
    ASSERT_NO_FATAL_FAILURE(Draw());
    EXPECT_FALSE(strip.Shown());
    // Nothing of the strip is drawn once the update has ended.
    EXPECT_EQ(Pixel(BarColumn(0.25f), BarRow()).g, 0);
}

} // namespace
} // namespace Pelloran::UI
