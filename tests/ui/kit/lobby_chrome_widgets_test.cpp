// The lobby chrome's guild-tool cells, panels, buttons and labels.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Tool = LobbyChrome::GuildTool;

// Builds the lobby's basic widgets on a bare canvas and reads back their node names, anchors,
// colours and input flags. Tool icons are checked twice: once for the part of the atlas they point
// at, and once for the pixels painted there. Both have to agree on the cell order. Attaching the
// kit comes before any widget is built, and detaching comes before the fixture's engine is
// destroyed.
class LobbyChromeTest : public ::testing::Test {
protected:
    LobbyChromeTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        UiKit::Attach({&engine, nullptr, nullptr});
    }
    ~LobbyChromeTest() override { UiKit::Detach(); }
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(LobbyChromeTest, AToolIconShowsItsCellOfTheFourByTwoAtlas) {
    struct Case {
        Tool tool;
        const char* slot;
        // Position and size as fractions of the atlas. A cell is 0.25 wide and 0.5 high, so Speed,
        // third in its row, starts at 2 x 0.25 = 0.5.
        Rect uv;
    };
    const Case cases[] = {
        {Tool::Sound, "SoundIconSlot", {0, 0.5f, 0.25f, 0.5f}},
        {Tool::Damage, "DamageIconSlot", {0.25f, 0.5f, 0.25f, 0.5f}},
        {Tool::Speed, "SpeedIconSlot", {0.5f, 0.5f, 0.25f, 0.5f}},
        {Tool::Account, "AccountIconSlot", {0.75f, 0.5f, 0.25f, 0.5f}},
        {Tool::Guide, "GuideIconSlot", {0, 0, 0.25f, 0.5f}},
        {Tool::Team, "TeamIconSlot", {0.25f, 0, 0.25f, 0.5f}},
        {Tool::Bag, "BagIconSlot", {0.5f, 0, 0.25f, 0.5f}},
        {Tool::Settings, "SettingsIconSlot", {0.75f, 0, 0.25f, 0.5f}},
    };
    for (const Case& c : cases) {
        // The returned image sits on an inner square; its parent is the slot, which carries the
        // given anchors. Fitting the square into the slot keeps the picture undistorted in a wide
        // or tall slot.
        RawImage& image = LobbyChrome::ToolIcon(root, c.tool, {0.04f, 0.632f}, {0.11f, 0.9f});
        Node& square = image.GetNode();
        EXPECT_EQ(square.Name(), "Illustration");
        ASSERT_NE(square.Parent(), nullptr);
        EXPECT_EQ(square.Parent()->Name(), c.slot);
        EXPECT_EQ(square.Parent()->Transform().AnchorMax(), (Vector2{0.11f, 0.9f}));
        EXPECT_EQ(image.UvRect(), c.uv) << c.slot;
        EXPECT_FALSE(image.RaycastTarget());
        const auto* fit = square.GetComponent<AspectRatioFitter>();
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(fit->Mode(), AspectRatioFitter::AspectMode::FitInParent);
        EXPECT_FLOAT_EQ(fit->AspectRatio(), 1.0f);
    }
    // Without an authored atlas the painted one has the authored geometry: 4 x 2 cells of 128.
    const IconCanvas* painted = KitTextures::Painted(LobbyChrome::GuildToolsAtlas);
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->Width(), 4 * LobbyChrome::GuildToolCell);
    EXPECT_EQ(painted->Height(), 2 * LobbyChrome::GuildToolCell);
    // Every cell holds a symbol in its middle and leaves its corners clear, so cells never bleed.
    for (int32_t tool = 0; tool < 8; ++tool) {
        // The first four tools lie in the row starting at y = 128, matching their 0.5 in the
        // table, and the rest start at 0. Tool 2 begins at (256, 128) and tool 5 at (128, 0).
        const int32_t x = (tool % 4) * 128, y = tool < 4 ? 128 : 0;
        int32_t opaque = 0;
        for (int32_t dy = 32; dy < 96; ++dy)
            for (int32_t dx = 32; dx < 96; ++dx) opaque += painted->At(x + dx, y + dy).a > 200 ? 1 : 0;
        // At least a quarter of the middle 64 x 64 pixels, more than 1024 of 4096, must be nearly
        // opaque.
        EXPECT_GT(opaque, 64 * 64 / 4) << tool;
        EXPECT_EQ(painted->At(x + 1, y + 1).a, 0) << tool;
        // With pixels numbered 0 to 127 in a cell, 1 and 126 lie one pixel in from either side.
        EXPECT_EQ(painted->At(x + 126, y + 1).a, 0) << tool;
    }
}

TEST_F(LobbyChromeTest, APanelCastsAShadowAndCarriesARimLightInTheBorderColour) {
    struct Case {
        // No value means the caller gives no border colour, and the rim then takes the default
        // RimLight.
        std::optional<Color> border;
        Color rim;
    };
    const Case cases[] = {{std::nullopt, LobbyChrome::RimLight}, {LobbyChrome::Gold, LobbyChrome::Gold}};
    for (const Case& c : cases) {
        Image& panel =
            LobbyChrome::Panel("LobbyTopBar", root, LobbyChrome::Navy, {0.025f, 0.91f}, {0.975f, 0.982f}, c.border);
        EXPECT_EQ(panel.GetNode().Name(), "LobbyTopBar");
        EXPECT_EQ(panel.GetColor(), LobbyChrome::Navy);
        EXPECT_EQ(panel.Type(), ImageType::Sliced);
        // A sliced image needs a sprite with a border; without one its corners would stretch along
        // with the panel.
        ASSERT_TRUE(panel.GetSprite() && panel.GetSprite()->HasBorder());
        const auto* shadow = panel.GetNode().GetComponent<Shadow>();
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->EffectDistance(), LobbyChrome::PanelShadowDistance);
        Node* rim = panel.GetNode().FindChild("RimLight");
        ASSERT_NE(rim, nullptr);
        EXPECT_EQ(rim->GetComponent<Image>()->GetColor(), c.rim);
        EXPECT_FALSE(rim->GetComponent<Image>()->RaycastTarget());
        // Keeps the rim out of a layout group's arrangement, so it goes on framing the panel
        // instead of taking a place among the contents.
        EXPECT_TRUE(rim->GetComponent<LayoutElement>()->IgnoreLayout());
    }
}

TEST_F(LobbyChromeTest, AButtonTintsItsStatesAndRunsTheActionOnClick) {
    // The action captures this by reference, so the button must not be pressed after the test body
    // ends.
    int32_t clicks = 0;
    Button& button = LobbyChrome::Button("SettingsMenuButton", root, LobbyChrome::Blue, {0.907f, 0.18f},
                                         {0.987f, 0.82f}, [&] { ++clicks; });
    EXPECT_EQ(button.GetNode().Name(), "SettingsMenuButton");
    EXPECT_EQ(button.GetTransition(), Selectable::Transition::ColorTint);
    EXPECT_EQ(button.TargetGraphic(), button.GetNode().GetComponent<Image>());
    // The red channel stands in for brightness: pressed is darker than normal, and highlighted is
    // lighter than pressed.
    EXPECT_LT(button.Colors().pressedColor.r, button.Colors().normalColor.r);
    EXPECT_GT(button.Colors().highlightedColor.r, button.Colors().pressedColor.r);
    EXPECT_LT(button.Colors().disabledColor.a, 1.0f);
    // The fill stays on the image itself, apart from the tints used for the button's states.
    EXPECT_EQ(button.GetNode().GetComponent<Image>()->GetColor(), LobbyChrome::Blue);
    button.Press();
    // The action runs inside Press; no frame is needed in between.
    EXPECT_EQ(clicks, 1);
}

TEST_F(LobbyChromeTest, ALabelIsPlainWrappedAndTruncated) {
    Text& label = LobbyChrome::Label("PlayerName", root, "指揮官", 32, Color::White(), {0.25f, 0.45f}, {0.98f, 0.9f},
                                     TextAnchor::MiddleLeft);
    EXPECT_EQ(label.GetNode().Name(), "PlayerName");
    // With rich text off, markup characters in a player's name are shown as typed and not
    // interpreted.
    EXPECT_FALSE(label.RichText());
    EXPECT_EQ(label.HorizontalOverflow(), HorizontalWrapMode::Wrap);
    // Wrapping limits the text sideways and truncation limits it downwards, so a long name stays
    // inside its box.
    EXPECT_EQ(label.VerticalOverflow(), VerticalWrapMode::Truncate);
    EXPECT_EQ(label.Alignment(), TextAnchor::MiddleLeft);
    EXPECT_FLOAT_EQ(label.FontSize(), 32);
    EXPECT_FALSE(label.RaycastTarget());
}

} // namespace
} // namespace Pelloran::UI
