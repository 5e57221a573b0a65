// The main-screen kit: its colours from the theme, and the rects and looks of its cards, labels,
// buttons and pills.
#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_kit_theme.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

// Builds kit elements under one 1080 x 1920 canvas root and reads back their rects, colours,
// components and named children. The engine owns the screen size, the scene is made from the
// engine, and the root is a node of that scene, so the three members must stay declared in this
// order: construction follows it, and destruction runs backwards through it. Tests that loop over
// cases destroy the element at the end of a turn, so the next one of the same name starts under a
// root without it. The destructor detaches the kit while the scene and the engine still exist.
class OrluneTest : public ::testing::Test {
protected:
    OrluneTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        // Both anchors sit at the origin, so the root's size comes from the offsets alone and the
        // expected pixel sizes below are plain fractions of 1080 and 1920.
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
    }
    ~OrluneTest() override { UiKit::Detach(); }
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(OrluneTest, TheColoursAreTheThemePalettes) {
    // The expected side is read from the theme at run time, so a change of palette passes here as
    // long as the kit follows it. A colour the kit holds by itself would fail once the theme
    // moves.
    const UIPaletteTokens& p = KitTheme::Palette();
    const struct {
        Color kit, theme;
        const char* name;
    } cases[] = {{OrluneUi::Gold(), p.LegendaryGold, "Gold"},
                 {OrluneUi::Ice(), p.CrystalCyan, "Ice"},
                 {OrluneUi::Text(), p.PrimaryText, "Text"},
                 {OrluneUi::Muted(), p.MutedText, "Muted"},
                 {OrluneUi::Disabled(), p.Disabled, "Disabled"},
                 {OrluneUi::Border(), p.Border, "Border"},
                 {OrluneUi::Blue(), p.Blue, "Blue"},
                 {OrluneUi::Navy(), p.DarkCosmicBlue, "Navy"},
                 {OrluneUi::Surface(), p.Surface, "Surface"},
                 {OrluneUi::Inset(), p.Inset, "Inset"},
                 {OrluneUi::Success(), p.Success, "Success"}};
    for (const auto& c : cases) EXPECT_EQ(c.kit, c.theme) << c.name;
    // The background is held to fixed numbers instead of a palette token, so changing it means
    // changing this line too.
    EXPECT_EQ(OrluneUi::Background(), (Color{0.22f, 0.13f, 0.45f, 1}));
}

TEST_F(OrluneTest, ACardIsARoundedPanelOutlinedInItsAccentWithARimLightOutsideLayout) {
    const Color accent{0.9f, 0.4f, 0.2f, 1}, surface{0.1f, 0.2f, 0.3f, 0.9f};
    // The first row leaves both optional colours out and expects the border and surface defaults;
    // the second passes both and expects them unchanged, the surface's 0.9 alpha included.
    const struct {
        std::optional<Color> accent, surface;
        Color edge, face;
    } cases[] = {{std::nullopt, std::nullopt, OrluneUi::Border(), OrluneUi::Surface()},
                 {accent, surface, accent, surface}};
    for (const auto& c : cases) {
        Node& card = OrluneUi::Card("Card", root, {0.1f, 0.2f}, {0.9f, 0.4f}, c.accent, c.surface);
        EXPECT_EQ(card.Parent(), &root);
        const Platform::Rect rect = card.Transform().GetRect();
        // The anchors span 0.8 of the width and 0.2 of the height: 0.8 x 1080 = 864 and 0.2 x 1920
        // = 384.
        EXPECT_FLOAT_EQ(rect.width, 864);
        EXPECT_FLOAT_EQ(rect.height, 384);
        Image* face = card.GetComponent<Image>();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->GetColor(), c.face);
        EXPECT_EQ(face->Type(), ImageType::Sliced);
        ASSERT_NE(card.GetComponent<Outline>(), nullptr);
        EXPECT_EQ(card.GetComponent<Outline>()->EffectColor(), c.edge);
        Node* rim = card.FindChild("RimLight");
        ASSERT_NE(rim, nullptr);
        // The strip is decoration inside the card. It must not catch touches meant for the card,
        // and a layout group on the card must not count it as an item and give it a cell.
        EXPECT_FALSE(rim->GetComponent<Image>()->RaycastTarget());
        EXPECT_TRUE(rim->GetComponent<LayoutElement>()->IgnoreLayout());
        // A thin strip just under the card's top edge, narrower than the card.
        const Platform::Rect strip = rim->Transform().GetRect();
        EXPECT_FLOAT_EQ(strip.height, 4);
        EXPECT_LT(strip.width, rect.width);
        card.DestroyImmediate();
    }
}

TEST_F(OrluneTest, ALabelIsKitTextThatTruncatesAndTakesItsColour) {
    // Colour and alignment are left out here, so this call pins the defaults; the second label
    // passes both and shows that they are overridable.
    Text& plain = OrluneUi::Label("Title", root, "設定", 30, {0, 0}, {1, 0.5f});
    EXPECT_EQ(plain.GetColor(), OrluneUi::Text());
    EXPECT_FLOAT_EQ(plain.LineSpacing(), OrluneUi::LineSpacing);
    EXPECT_EQ(plain.VerticalOverflow(), VerticalWrapMode::Truncate);
    EXPECT_EQ(plain.Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(plain.RaycastTarget());
    Text& muted =
        OrluneUi::Label("Note", root, "設定", 22, {0, 0.5f}, {1, 1}, OrluneUi::Muted(), TextAnchor::UpperLeft);
    EXPECT_EQ(muted.GetColor(), OrluneUi::Muted());
    EXPECT_EQ(muted.Alignment(), TextAnchor::UpperLeft);
}

TEST_F(OrluneTest, AButtonIsGoldWhenPrimaryAndBlueOtherwise) {
    for (const bool primary : {true, false}) {
        // The handler holds a reference to this counter, which lives for one turn of the loop, so
        // the button is destroyed before the turn ends.
        int clicks = 0;
        Button& button = OrluneUi::Button(
            "Confirm", root, "設定", {0.2f, 0.1f}, {0.8f, 0.2f}, [&clicks] { ++clicks; }, primary, 30);
        EXPECT_EQ(button.GetNode().GetComponent<Image>()->GetColor(), primary ? OrluneUi::Gold() : OrluneUi::Blue());
        ASSERT_NE(button.GetNode().FindChild("Label"), nullptr);
        // The gloss lies behind the label over the upper half, and takes no touches.
        const Node* shine = button.GetNode().FindChild("Shine");
        ASSERT_NE(shine, nullptr);
        EXPECT_LT(shine->SiblingIndex(), button.GetNode().FindChild("Label")->SiblingIndex());
        EXPECT_FALSE(shine->GetComponent<Image>()->RaycastTarget());
        // An anchor minimum of at least 0.5 keeps the gloss's lower edge from being anchored below
        // the button's middle.
        EXPECT_GE(shine->Transform().AnchorMin().y, 0.5f);
        button.Press();
        EXPECT_EQ(clicks, 1);
        button.GetNode().DestroyImmediate();
    }
}

TEST_F(OrluneTest, ABackButtonBecomesARoundPlateCentredOnItsPlaceAndKeepsItsAction) {
    // The header's wide slot and a square one: the plate is the same round key in both.
    const struct {
        Vector2 min, max;
    } slots[] = {{{0.025f, 0.9f}, {0.17f, 0.96f}}, {{0.005f, 0.925f}, {0.105f, 0.98f}}};
    for (const auto& slot : slots) {
        int backs = 0;
        Button& button = OrluneUi::Button(
            "Back", root, "‹", slot.min, slot.max, [&backs] { ++backs; }, false, 30);
        // The plate is added to a finished button: it becomes a child of the button's node, and
        // the node keeps its slot, its handler and its children.
        Image& plate = OrluneUi::BackPlate(button);
        EXPECT_EQ(plate.GetNode().Name(), "BackPlate");
        EXPECT_EQ(plate.GetNode().Parent(), &button.GetNode());
        // The button's state colours must act on the plate, since the slot's own face is made
        // fully transparent and a tint there would not be seen.
        EXPECT_EQ(button.TargetGraphic(), &plate);
        const Platform::Rect place = button.GetNode().Transform().WorldBounds();
        const Platform::Rect round = plate.Transform().WorldBounds();
        EXPECT_FLOAT_EQ(round.width, OrluneUi::BackPlateSide);
        EXPECT_FLOAT_EQ(round.height, OrluneUi::BackPlateSide);
        // The centres are sums of scaled fractions, so they are compared within a hundredth of a
        // unit and not exactly.
        EXPECT_NEAR(round.center().x, place.center().x, 0.01f);
        EXPECT_NEAR(round.center().y, place.center().y, 0.01f);
        // The slot's own face, its shadows and its caption no longer draw; the caption keeps its text.
        EXPECT_EQ(button.GetNode().GetComponent<Image>()->GetColor().a, 0);
        // An outline is a kind of shadow here, so collecting by the base type finds outlines as
        // well as plain shadows.
        std::vector<Shadow*> effects;
        button.GetNode().GetComponents(effects);
        for (const Shadow* effect : effects) EXPECT_FALSE(effect->Enabled());
        const Node* label = button.GetNode().FindChild("Label");
        ASSERT_NE(label, nullptr);
        // The caption is switched off, not removed, so code that looks up the label or reads its
        // text still works.
        EXPECT_FALSE(label->ActiveSelf());
        EXPECT_EQ(label->GetComponent<Text>()->GetText(), "‹");
        EXPECT_FALSE(button.GetNode().FindChild("Shine")->ActiveSelf());
        button.Press();
        EXPECT_EQ(backs, 1);
        button.GetNode().DestroyImmediate();
    }
}

TEST_F(OrluneTest, APillCentresItsLabelInTheAccent) {
    const Color rose{0.95f, 0.4f, 0.6f, 1};
    // Without an accent the pill falls back to the ice colour; with one, the label takes it
    // exactly.
    const struct {
        std::optional<Color> accent;
        Color ink;
    } cases[] = {{std::nullopt, OrluneUi::Ice()}, {rose, rose}};
    for (const auto& c : cases) {
        Node& pill = OrluneUi::Pill("Tag", root, "統計", {0.1f, 0.1f}, {0.4f, 0.14f}, c.accent, 26);
        Image* face = pill.GetComponent<Image>();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->Type(), ImageType::Sliced);
        EXPECT_FALSE(face->RaycastTarget());
        // The outline is matched by its red channel, while the label below must equal the accent
        // in all four channels.
        EXPECT_EQ(pill.GetComponent<Outline>()->EffectColor().r, c.ink.r);
        Text* label = pill.FindChild("Label")->GetComponent<Text>();
        EXPECT_EQ(label->GetText(), "統計");
        EXPECT_EQ(label->GetColor(), c.ink);
        EXPECT_EQ(label->Alignment(), TextAnchor::MiddleCenter);
        pill.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::UI
