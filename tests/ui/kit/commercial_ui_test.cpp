// The store's buttons by role, the notification badge, the progress track and the tabs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "tests/ui/kit/style_kit_fixture.h"
#include "ui/kit/commercial_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_theme_definition.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Testing::StyleKitTest;

// Walks a table of roles with and without an accent and checks the face colour, the sprite type
// and whether the button can be pressed. An accent replaces the role's colour except on a disabled
// button.
TEST_F(StyleKitTest, ACommercialButtonTakesItsRolesColourOrTheAccent) {
    const Color rose{0.9f, 0.3f, 0.5f, 1};
    const struct {
        CommercialButtonRole role;
        std::optional<Color> accent;
        Color face;
        bool interactable;
        ImageType type;
    } cases[] = {
        {CommercialButtonRole::Primary, std::nullopt, OrluneUi::Gold(), true, ImageType::Sliced},
        {CommercialButtonRole::Secondary, std::nullopt, OrluneUi::Blue(), true, ImageType::Sliced},
        {CommercialButtonRole::CircularShortcut, std::nullopt, OrluneUi::Ice(), true, ImageType::Simple},
        {CommercialButtonRole::Disabled, std::nullopt, OrluneUi::Disabled(), false, ImageType::Sliced},
        {CommercialButtonRole::Secondary, rose, rose, true, ImageType::Sliced},
        // A disabled button stays grey whatever its accent.
        {CommercialButtonRole::Disabled, rose, OrluneUi::Disabled(), false, ImageType::Sliced},
    };
    for (const auto& c : cases) {
        // The click handler holds a reference to this loop variable, so the button has to be
        // destroyed before the iteration ends.
        int clicks = 0;
        Button& button = CommercialUi::Button(
            "Buy", root, "購買", c.role, [&] { ++clicks; }, {0.1f, 0.1f}, {0.5f, 0.16f}, 30, c.accent);
        const Image* face = button.GetNode().GetComponent<Image>();
        EXPECT_EQ(face->GetColor(), c.face) << static_cast<int>(c.role);
        EXPECT_EQ(face->Type(), c.type);
        EXPECT_EQ(button.Interactable(), c.interactable);
        EXPECT_EQ(button.GetNode().FindChild("Label")->GetComponent<Text>()->GetText(), "購買");
        EXPECT_NE(button.GetNode().GetComponent<UiButtonFeedback>(), nullptr);
        if (c.interactable) {
            button.Press();
            EXPECT_EQ(clicks, 1);
        }
        button.GetNode().DestroyImmediate();
    }
    // Pins the numeric values of the first and last roles, so adding a role before Disabled or
    // reordering them fails here.
    EXPECT_EQ(static_cast<int>(CommercialButtonRole::Primary), 0);
    EXPECT_EQ(static_cast<int>(CommercialButtonRole::Disabled), 3);
}

TEST_F(StyleKitTest, ABadgeCountsFromOneToNinetyNine) {
    // Counts below one read as "1" and counts above 99 as "99+", so the label never exceeds three
    // characters.
    const struct {
        int count;
        const char* text;
    } cases[] = {{-4, "1"}, {0, "1"}, {1, "1"}, {7, "7"}, {99, "99"}, {100, "99+"}, {4000, "99+"}};
    for (const auto& c : cases) {
        // Even a count of 0 or -4 makes a badge that shows "1", so a caller with nothing to
        // announce must not ask for one.
        Node& badge = CommercialUi::NotificationBadge(root, c.count);
        EXPECT_EQ(badge.Name(), "NotificationBadge");
        EXPECT_EQ(badge.FindChild("Count")->GetComponent<Text>()->GetText(), c.text) << c.count;
        // A round badge on the parent's top-right corner.
        EXPECT_EQ(badge.Transform().AnchorMin(), (Platform::Vector2{1, 1}));
        const Platform::Vector2 size = Size(badge);
        // Equal sides keep the badge a circle, whatever the shape of its parent.
        EXPECT_FLOAT_EQ(size.x, size.y);
        badge.DestroyImmediate();
    }
}

TEST_F(StyleKitTest, AProgressTrackFillsBetweenItsEnds) {
    const struct {
        // The end is the fill's right anchor as a fraction of the track, held between margins of
        // 0.012 on both sides. At 0 it meets the left anchor, leaving no width. Because the
        // margins are equal, one half stays at 0.5.
        float progress, end;
    } cases[] = {{0, 0.012f},  {0.5f, 0.5f}, {1, 0.988f},
                 {-1, 0.012f}, {3, 0.988f},  {std::numeric_limits<float>::quiet_NaN(), 0.012f}};
    // NaN must read as empty: a plain std::clamp would pass it on, and the fill's anchor would be
    // NaN too.
    for (const auto& c : cases) {
        Node& track = CommercialUi::ProgressTrack("Pass", root, c.progress, OrluneUi::Ice(), {0, 0}, {1, 0.02f});
        const Node* fill = track.FindChild("Fill");
        EXPECT_NEAR(fill->Transform().AnchorMax().x, c.end, 1e-6f) << c.progress;
        EXPECT_FLOAT_EQ(fill->Transform().AnchorMin().x, 0.012f);
        EXPECT_EQ(fill->GetComponent<Image>()->GetColor(), OrluneUi::Ice());
        // Without a text no label node is made at all, not even an empty one.
        EXPECT_EQ(track.FindChild("Label"), nullptr);
        track.DestroyImmediate();
    }
    Node& labelled = CommercialUi::ProgressTrack("Pass", root, 0.3f, OrluneUi::Gold(), {0, 0}, {1, 0.02f}, "3 / 10");
    EXPECT_EQ(labelled.FindChild("Label")->GetComponent<Text>()->GetText(), "3 / 10");
}

TEST_F(StyleKitTest, ATabShowsItsStateAndItsBadge) {
    // The expected look comes from default-constructed theme tokens, so a change to the theme's
    // values does not break the test, while a tab that ignores them does.
    const UISelectedTabTokens selected;
    Button& normal =
        CommercialUi::Tab("Store", root, "商店", CommercialUi::TabState::Normal, nullptr, {0, 0}, {0.3f, 0.05f});
    // The trailing 3 is the badge count. The tab above omits it and must have no badge node,
    // although NotificationBadge itself would turn a zero into "1".
    Button& chosen = CommercialUi::Tab("Pass", root, "通行證", CommercialUi::TabState::Selected, nullptr, {0.3f, 0},
                                       {0.6f, 0.05f}, 3);
    EXPECT_EQ(normal.GetNode().GetComponent<Image>()->GetColor(), OrluneUi::Inset());
    EXPECT_EQ(chosen.GetNode().GetComponent<Image>()->GetColor(), selected.Surface);
    EXPECT_EQ(chosen.GetNode().FindChild("Label")->GetComponent<Text>()->GetColor(), selected.Text);
    EXPECT_FLOAT_EQ(chosen.GetNode().Transform().LocalScale().x, selected.Scale);
    EXPECT_FLOAT_EQ(normal.GetNode().Transform().LocalScale().x, 1);
    EXPECT_EQ(normal.GetNode().FindChild("NotificationBadge"), nullptr);
    // Find takes a path through the children, here the badge and then its count label.
    EXPECT_EQ(chosen.GetNode().Find("NotificationBadge/Count")->GetComponent<Text>()->GetText(), "3");
}

} // namespace
} // namespace Pelloran::UI
