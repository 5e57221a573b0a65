/*
 * Checks how layout rules from a content release change a page that is already built. The fixture
 * builds a panel with two regions inside it, and the tests bind a group of rules to the root, then
 * compare the returned count, the anchors and the active flags. Rules are matched by group and by
 * region name, so the node names in the fixture and in the rules must agree.
 */
#include "ui/content/page_layout_binding.h"

#include <gtest/gtest.h>

#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::UI {
namespace {

using Json = Platform::Json::json;
using Platform::Vector2;
using Platform::Canvas::Node;

std::shared_ptr<const Core::Online::GameContentRelease> ReleaseWithLayout(const Json& groups) {
    std::string error;
    auto release =
        Core::Online::GameContentRelease::FromFiles(3, {{"layout.json", Json{{"groups", groups}}.dump()}}, error);
    // Reports a rejected release with its reason but does not stop the test, so the caller may go
    // on with a null release.
    EXPECT_NE(release, nullptr) << error;
    return release;
}

class PageLayoutBindingTest : public ::testing::Test {
protected:
    PageLayoutBindingTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        panel = &UiFactory::Rect("TeamFormationPanel", root, {0.035f, 0.585f}, {0.965f, 0.885f});
        // Hint and confirm sit inside the panel, so a rule has to be found below the root's direct
        // children.
        hint = &UiFactory::Rect("FormationHintPill", *panel, {0.11f, 0.035f}, {0.89f, 0.18f});
        confirm = &UiFactory::Rect("ConfirmButton", *panel, {0.1f, 0.0f}, {0.9f, 0.03f});
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Node* panel = nullptr;
    Node* hint = nullptr;
    Node* confirm = nullptr;
};

TEST_F(PageLayoutBindingTest, ReanchorsAndHidesTheNamedRegionsOfTheGroup) {
    const auto release =
        ReleaseWithLayout({{"formation",
                            {{{"region", "FormationHintPill"}, {"anchorMin", {0.2, 0.05}}, {"anchorMax", {0.8, 0.15}}},
                             {{"region", "TeamFormationPanel"}, {"hidden", true}}}}});
    // One region moved and one hidden make 2. The hint is moved although the panel around it is
    // hidden.
    EXPECT_EQ(PageLayoutBinding::Bind(root, "formation", release), 2);
    EXPECT_EQ(hint->Transform().AnchorMin(), (Vector2{0.2f, 0.05f}));
    EXPECT_EQ(hint->Transform().AnchorMax(), (Vector2{0.8f, 0.15f}));
    EXPECT_FALSE(panel->ActiveSelf());
    // ActiveSelf is the node's own flag, so it stays true under the hidden panel.
    EXPECT_TRUE(confirm->ActiveSelf());
    EXPECT_EQ(confirm->Transform().AnchorMax(), (Vector2{0.9f, 0.03f}));
}

TEST_F(PageLayoutBindingTest, OtherGroupsAndPagesWithoutARuleAreLeftAsBuilt) {
    const auto release =
        ReleaseWithLayout({{"collection", {{{"region", "UnitManagementTabContent"}, {"hidden", true}}}}});
    // The release has rules for "collection" alone, so the first two groups find none; the third
    // finds its rule but no node of that name, which also counts 0.
    EXPECT_EQ(PageLayoutBinding::Bind(root, "formation", release), 0);
    EXPECT_EQ(PageLayoutBinding::Bind(root, "home", release), 0);
    EXPECT_EQ(PageLayoutBinding::Bind(root, "collection", release), 0) << "no such region on this page";
    EXPECT_TRUE(panel->ActiveSelf());
    // Without a release (the offline updater has none) nothing changes either.
    EXPECT_EQ(PageLayoutBinding::Bind(root, "formation"), 0);
}

} // namespace
} // namespace Pelloran::UI
