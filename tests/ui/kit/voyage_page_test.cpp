// The paged-book frame: its decoration, paper, notes, meters, pager and clearing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/safe_area_fitter.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/voyage_page.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Testing::StyleKitTest;

// Each pass builds a new host, without and then with the secondary button, and presses the buttons
// to see that each callback runs once. Everything is looked up by node name, so renaming a node
// inside Decorate breaks the lookups here.
TEST_F(StyleKitTest, APageFrameHasItsBackdropBackTitleAndOptionalSecondary) {
    for (const bool option : {false, true}) {
        Node& host = UiFactory::Rect("Host", root, {0, 0}, {1, 1});
        int backs = 0, actions = 0;
        Node& content = option ? VoyagePage::Decorate(
                                     host, "取得途徑", [&] { ++backs; }, "說明", [&] { ++actions; })
                               : VoyagePage::Decorate(host, "取得途徑", [&] { ++backs; });
        EXPECT_EQ(content.Name(), "Content");
        EXPECT_EQ(host.Child(0).Name(), "Observatory");
        EXPECT_NE(host.Child(0).GetComponent<RawImage>(), nullptr);
        // Decorate hands back only the content node. The back button, title and secondary button
        // are its siblings, so they are reached through its parent.
        Node* safe = content.Parent();
        EXPECT_NE(safe->GetComponent<SafeAreaFitter>(), nullptr);
        Button* back = safe->FindChild("Back")->GetComponent<Button>();
        EXPECT_EQ(CrystalUi::Label(*back).GetText(), "返回");
        EXPECT_EQ(safe->FindChild("PageTitle")->GetComponent<Text>()->GetText(), "取得途徑");
        back->Press();
        EXPECT_EQ(backs, 1);
        Node* secondary = safe->FindChild("Secondary");
        // The three-argument form must leave the node out altogether, not merely hide it.
        EXPECT_EQ(secondary != nullptr, option);
        if (secondary) {
            EXPECT_EQ(CrystalUi::Label(*secondary->GetComponent<Button>()).GetText(), "說明");
            secondary->GetComponent<Button>()->Press();
            EXPECT_EQ(actions, 1);
        }
        // The content sits below the title bar.
        EXPECT_LT(content.Transform().AnchorMax().y, safe->FindChild("PageTitle")->Transform().AnchorMin().y);
        // The callbacks hold references to this pass's counters, so the host goes before they do.
        // It also leaves the root empty for the next pass.
        host.DestroyImmediate();
    }
}

// Paper returns the inner box, not the sheet. The sheet that carries the name and the sprite is
// that box's parent.
TEST_F(StyleKitTest, PaperReturnsItsInsideBox) {
    Node& inside = VoyagePage::Paper(root, "Sheet", 0.1f, 0.2f, 0.6f, 0.5f);
    EXPECT_EQ(inside.Name(), "Inside");
    Node& paper = *inside.Parent();
    EXPECT_EQ(paper.Name(), "Sheet");
    EXPECT_EQ(paper.GetComponent<Image>()->GetSprite(), CrystalUi::StyleSprite(0));
    const Platform::Vector2 outer = Size(paper), inner = Size(inside);
    // The inside spans 0.046 to 0.954 of the sheet's width and 0.035 to 0.963 of its height, so
    // 0.908 and 0.928 of them. Measuring against the sheet's own size keeps the check independent
    // of the root's size.
    EXPECT_NEAR(inner.x, outer.x * (0.954f - 0.046f), 0.01f);
    EXPECT_NEAR(inner.y, outer.y * (0.963f - 0.035f), 0.01f);
}

// A single line overflows its box but shrinks to fit: a 30 note may go down to 18, while a 16 note
// has its floor at its own size and so never shrinks. A wrapping note keeps its size and breaks
// into lines instead.
TEST_F(StyleKitTest, ANoteIsOneFittedLineUnlessItWraps) {
    const struct {
        bool wrap;
        float size;
        HorizontalWrapMode mode;
        bool bestFit;
        int32_t min;
    } cases[] = {{false, 30, HorizontalWrapMode::Overflow, true, 18},
                 {false, 16, HorizontalWrapMode::Overflow, true, 16},
                 {true, 30, HorizontalWrapMode::Wrap, false, 0}};
    for (const auto& c : cases) {
        Text& note = VoyagePage::Note(root, "Line", "設定", c.size, 0, 0, 1, 0.1f, TextAnchor::MiddleLeft, c.wrap);
        EXPECT_EQ(note.GetColor(), CrystalUi::Ink());
        EXPECT_FALSE(note.RaycastTarget());
        EXPECT_EQ(note.HorizontalOverflow(), c.mode);
        EXPECT_EQ(note.BestFit(), c.bestFit);
        // Without best fit the minimum size has no effect, so the 0 in the wrapping row is never
        // compared.
        if (c.bestFit) {
            EXPECT_EQ(note.Settings().minSize, c.min);
        }
        note.GetNode().DestroyImmediate();
    }
}

TEST_F(StyleKitTest, AMeterFillCoversItsAmountClamped) {
    const struct {
        float amount, end;
        bool shown;
    } cases[] = {{0.35f, 0.35f, true}, {1, 1, true},  {1.7f, 1, true},
                 {-0.2f, 0, false},    {0, 0, false}, {std::numeric_limits<float>::quiet_NaN(), 0, false}};
    for (const auto& c : cases) {
        Node& meter = VoyagePage::Meter(root, "Progress", c.amount, 0.1f, 0.5f, 0.9f, 0.52f, {0.3f, 0.8f, 0.5f, 1});
        Node* fill = meter.FindChild("MeterFill");
        // An empty meter keeps its fill node and only deactivates it, so the node is expected in
        // every row. The lines below dereference it, hence the assert.
        ASSERT_NE(fill, nullptr);
        EXPECT_FLOAT_EQ(fill->Transform().AnchorMax().x, c.end) << c.amount;
        EXPECT_EQ(fill->ActiveSelf(), c.shown) << c.amount;
        EXPECT_EQ(fill->GetComponent<Image>()->GetColor(), (Platform::Color{0.3f, 0.8f, 0.5f, 1}));
        meter.DestroyImmediate();
    }
}

// Pages are counted from 0 in the code and from 1 in the label, so page 1 of 3 reads "2 / 3". A
// page past the end is shown as the last one, and a count of 0 reads as a single page with both
// buttons off.
TEST_F(StyleKitTest, APagerEnablesOnlyThePagesThatExist) {
    const struct {
        int page, count;
        const char* position;
        bool prev, next;
    } cases[] = {{0, 3, "1 / 3", false, true},  {1, 3, "2 / 3", true, true},  {2, 3, "3 / 3", true, false},
                 {0, 1, "1 / 1", false, false}, {7, 3, "3 / 3", true, false}, {0, 0, "1 / 1", false, false}};
    for (const auto& c : cases) {
        // Declared before the bar because the pager's callback writes to it by reference.
        std::vector<int> jumps;
        Node& bar = VoyagePage::Pages(
            root, c.page, c.count, [&](int to) { jumps.push_back(to); }, 0.1f);
        EXPECT_EQ(bar.Name(), "Browse");
        Button* prev = bar.FindChild("Prev")->GetComponent<Button>();
        Button* next = bar.FindChild("Next")->GetComponent<Button>();
        EXPECT_EQ(CrystalUi::Label(*prev).GetText(), "上一頁");
        EXPECT_EQ(CrystalUi::Label(*next).GetText(), "下一頁");
        EXPECT_EQ(bar.FindChild("Position")->GetComponent<Text>()->GetText(), c.position);
        EXPECT_EQ(prev->Interactable(), c.prev) << c.position;
        EXPECT_EQ(next->Interactable(), c.next) << c.position;
        if (c.prev) prev->Press();
        if (c.next) next->Press();
        std::vector<int> expected;
        // The page the bar really stands on. Page 7 of 3 becomes 2, so Prev must jump to 1 and not
        // to 6.
        const int at = c.page < c.count ? c.page : (c.count > 0 ? c.count - 1 : 0);
        if (c.prev) expected.push_back(at - 1);
        if (c.next) expected.push_back(at + 1);
        // Pressing Prev does not move the bar, so both jumps count from the same page: page 1 of 3
        // gives 0, then 2.
        EXPECT_EQ(jumps, expected) << c.position;
        bar.DestroyImmediate();
    }
}

// Removal takes two steps. Clear switches the children off at once, and the nodes themselves leave
// the tree by the time the scene has processed its destroys.
TEST_F(StyleKitTest, ClearDeactivatesAndRemovesEveryChild) {
    Node& box = UiFactory::Rect("Box", root, {0, 0}, {1, 1});
    for (int i = 0; i < 3; ++i) UiFactory::Rect("Child", box, {0, 0}, {1, 1});
    Node& first = box.Child(0);
    VoyagePage::Clear(box);
    // This has to be read before ProcessDestroys, while the reference still points to a living
    // node.
    EXPECT_FALSE(first.ActiveSelf());
    scene.ProcessDestroys();
    EXPECT_EQ(box.ChildCount(), 0u);
}

} // namespace
} // namespace Pelloran::UI
