// The kit's hero thumbnails from the ball art: still ball views of known heroes, none for others.
#include <gtest/gtest.h>

#include <vector>

#include "core/units/legendary_roster.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/ui_kit.h"
#include "visuals/balls/ball_thumbnail_source.h"
#include "visuals/balls/ball_visual_view.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;

// Builds hero thumbnails under a canvas root and checks that each is a still ball that takes no
// pointer input. The source looks up the hero's record, makes a named node with the given anchors
// and puts a BallVisualView below it in StaticThumbnail mode; an unknown hero gives null. The kit
// reaches the source through a pointer that a test installs and must clear again.
class BallThumbnailSourceTest : public ::testing::Test {
protected:
    BallThumbnailSourceTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~BallThumbnailSourceTest() override { UI::UiKit::Detach(); }
    Platform::Engine engine;
    Scene scene;
    Node& root;
    BallThumbnailSource source;
};

TEST_F(BallThumbnailSourceTest, AKnownHeroIsAStillUntouchableBallAndAnUnknownOneIsNone) {
    const std::string hero = Core::Units::LegendaryRoster::Entries().front().Id;
    Node* thumb = source.Build(root, "Ball", hero, {0.1f, 0.2f}, {0.9f, 0.8f});
    ASSERT_NE(thumb, nullptr);
    EXPECT_EQ(thumb->Name(), "Ball");
    EXPECT_EQ(thumb->Parent(), &root);
    EXPECT_EQ(thumb->Transform().AnchorMin(), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(thumb->Transform().AnchorMax(), (Vector2{0.9f, 0.8f}));
    const Node* ball = thumb->FindChild("BallVisual");
    ASSERT_NE(ball, nullptr);
    const auto* view = ball->GetComponent<BallVisualView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->PresentationMode(), BallVisualPresentationMode::StaticThumbnail);
    ASSERT_NE(view->Definition(), nullptr);
    EXPECT_EQ(view->Definition()->UnitId(), hero);
    std::vector<Graphic*> graphics;
    thumb->GetComponentsInChildren(graphics, true);
    // An empty list would let the loop below pass without checking anything.
    EXPECT_FALSE(graphics.empty());
    for (const Graphic* g : graphics) EXPECT_FALSE(g->RaycastTarget());
    // The look outlives the caller's lookup: a second thumbnail shares it.
    EXPECT_EQ(source.Look(hero).get(), view->Definition());

    // A refused build must not leave an empty node behind, so the child count is compared as well
    // as the null result.
    const size_t children = root.ChildCount();
    EXPECT_EQ(source.Build(root, "Ball", "no_such_hero", {0, 0}, {1, 1}), nullptr);
    EXPECT_EQ(source.Build(root, "Ball", "", {0, 0}, {1, 1}), nullptr);
    EXPECT_EQ(root.ChildCount(), children);
}

TEST_F(BallThumbnailSourceTest, InstalledItServesTheKitsSeam) {
    // The kit holds the address of a fixture member, so it has to be cleared at the end of the
    // test, before the fixture is destroyed.
    UI::HeroThumbnails::Install(&source);
    EXPECT_EQ(UI::HeroThumbnails::Current(), &source);
    // This goes through the installed pointer, not the member, to cover the path the kit takes. It
    // needs a roster of at least two heroes.
    EXPECT_NE(UI::HeroThumbnails::Current()->Build(root, "Ball", Core::Units::LegendaryRoster::Entries()[1].Id, {0, 0},
                                                   {1, 1}),
              nullptr);
    UI::HeroThumbnails::Install(nullptr);
}

} // namespace
} // namespace Pelloran::Visuals
