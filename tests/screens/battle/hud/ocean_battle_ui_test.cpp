// The ocean skin: panels cut from the one texture, the HUD reskinned in one pass with its buttons and
// texts, and a HUD left exactly as built when the texture is missing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/event_system.h"
#include "platform/canvas/text.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "screens/battle/hud/ocean_battle_ui.h"
#include "tests/screens/battle/hud/hud_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Color;
using Platform::Vector2;

// Stands in for a board cell a hero can be dragged from and dropped on.
class MergeCell final : public Component, public IBeginDragHandler, public IDropHandler {
public:
    // Both handlers do nothing. ApplyHud's test needs just the two interfaces on a node, to show
    // that a card below such a node is left alone.
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrop(PointerEventData&) override {}
};

// The skin keeps its texture and sprites in static caches that outlive a test, so the fixture
// clears them at both ends. Otherwise a test that expects no texture could inherit one from the
// test before it.
class OceanSkinTest : public Testing::HudTest {
protected:
    OceanSkinTest() { OceanBattleUi::ResetCaches(); }
    // This body runs before the members are destroyed, so the caches are dropped while the device
    // that made the texture still exists.
    ~OceanSkinTest() override { OceanBattleUi::ResetCaches(); }

    // Replaces the caches with a blank 400 x 200 texture. The size matters more than the pixels:
    // it makes each quarter 200 x 100, from which the expected rectangles follow. Tests that skip
    // this call run without a texture.
    void GivePanels() {
        OceanBattleUi::ResetCaches(
            device.CreateTexture(400, 200, Platform::Render::TextureFormat::RGBA32, "OceanCrystalPanels"));
    }
    // A crystal card that fills its parent. The style picks the crystal look it starts with, not
    // the ocean style it gets later, which ApplyHud derives from the node's name.
    Image& Crystal(std::string name, Node& parent, int style = 0) {
        return UI::CrystalUi::Card(std::move(name), parent, {0, 0}, {1, 1}, style);
    }
    Text& Label(Node& parent, Color color) {
        return UI::UiFactory::Text("Label", parent, "", 20, color, TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    }

    Platform::Render::NullGraphicsDevice device;
};

// Checks the cutting arithmetic and the handling of styles outside 0 to 3.
TEST_F(OceanSkinTest, EachStyleIsOneQuarterOfThePanelsTexture) {
    GivePanels();
    struct Case {
        int style;
        float x, y;
        const char* name;
    };
    // Styles outside the range are clamped, not wrapped: -4 gives style 0, and 9 gives style 3,
    // where a modulo of 4 would have given 1. The name follows the clamped style too.
    const Case cases[] = {
        {0, 6, 101, "OceanBattleSurface_0"}, {1, 206, 101, "OceanBattleSurface_1"}, {2, 6, 5, "OceanBattleSurface_2"},
        {3, 206, 5, "OceanBattleSurface_3"}, {-4, 6, 101, "OceanBattleSurface_0"},  {9, 206, 5, "OceanBattleSurface_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const SpriteRef sprite = OceanBattleUi::Sprite(c.style);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, c.name);
        EXPECT_NEAR(sprite->rect.x, c.x, 1e-3f);
        EXPECT_NEAR(sprite->rect.y, c.y, 1e-3f);
        // Each piece is smaller than its quarter: the left column covers 6 to 196 and the right
        // one 206 to 396, while the rows cover 5 to 100 and 101 to 196. Neighbouring panels
        // therefore don't share a column or row of pixels.
        EXPECT_NEAR(sprite->rect.width, 190, 1e-3f);
        EXPECT_NEAR(sprite->rect.height, 95, 1e-3f);
        EXPECT_EQ(sprite->pivot, Vector2(0.5f, 0.5f));
        EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
        // Equal borders of 30 leave a centre of 130 x 35 to stretch when the sprite is drawn
        // sliced.
        EXPECT_NEAR(sprite->border.x, 30, 1e-3f);
        EXPECT_NEAR(sprite->border.y, 30, 1e-3f);
        EXPECT_NEAR(sprite->border.z, 30, 1e-3f);
        EXPECT_NEAR(sprite->border.w, 30, 1e-3f);
        // Cut once and kept.
        EXPECT_EQ(OceanBattleUi::Sprite(c.style), sprite);
    }
}

// Surface does two kinds of work: sprite, type, multiplier and colour on one side, and switching
// off the effects, which happens just when the sprite really changes.
TEST_F(OceanSkinTest, SurfaceDressesTheImageAndSilencesItsEffectsOnlyOnChange) {
    GivePanels();
    Image& image = Crystal("Card", root);
    // A tint other than white, so that the reset to white can be seen.
    image.SetColor({0.2f, 0.3f, 0.4f, 1});
    auto& outline = UI::UiFactory::AddOutline(image, Color::Black(), {1, -1});
    auto& shadow = image.GetNode().AddComponent<Shadow>();
    OceanBattleUi::Surface(&image, 3, 2.0f);
    EXPECT_EQ(image.GetSprite(), OceanBattleUi::Sprite(3));
    EXPECT_EQ(image.Type(), ImageType::Sliced);
    EXPECT_EQ(image.PixelsPerUnitMultiplier(), 2.0f);
    EXPECT_EQ(image.GetColor(), Color::White());
    EXPECT_FALSE(outline.Enabled());
    EXPECT_FALSE(shadow.Enabled());

    // Same sprite again: effects switched back on stay on, the colour is white again.
    outline.SetEnabled(true);
    image.SetColor({0.5f, 0.5f, 0.5f, 1});
    // The sprite is already style 3, so the effects are not touched, yet the new multiplier and
    // the white colour are still written. Code that enables an outline after skinning can rely on
    // it surviving a repeated call.
    OceanBattleUi::Surface(&image, 3, 1.0f);
    EXPECT_TRUE(outline.Enabled());
    EXPECT_EQ(image.GetColor(), Color::White());
    EXPECT_EQ(image.PixelsPerUnitMultiplier(), 1.0f);
    // A null image is accepted and ignored.
    OceanBattleUi::Surface(nullptr, 0, 2.0f);
}

// No GivePanels here: the constructor's empty reset leaves the skin without a texture. Both entry
// points must then return before writing anything, or the card would turn white without getting
// its new sprite.
TEST_F(OceanSkinTest, WithoutThePanelsTextureTheHudKeepsItsOwnLook) {
    Image& card = Crystal("Card", root);
    const SpriteRef crystal = card.GetSprite();
    card.SetColor({0.2f, 0.3f, 0.4f, 1});
    Text& text = Label(card.GetNode(), {0.1f, 0.1f, 0.1f, 1});
    EXPECT_EQ(OceanBattleUi::Sprite(0), nullptr);

    OceanBattleUi::Surface(&card, 2, 2.0f);
    OceanBattleUi::ApplyHud(&root);
    EXPECT_EQ(card.GetSprite(), crystal);
    EXPECT_EQ(card.GetColor(), Color(0.2f, 0.3f, 0.4f, 1));
    EXPECT_EQ(text.GetColor(), Color(0.1f, 0.1f, 0.1f, 1));
    OceanBattleUi::ApplyHud(nullptr);
}

// Builds one surface for each rule of the pass, runs it once, then checks sprites, buttons and
// texts in turn.
TEST_F(OceanSkinTest, ApplyHudReskinsCrystalSurfacesByNameAndInksTheirTexts) {
    GivePanels();
    Node& hud = root.CreateChild("Hud");
    hud.Transform().Stretch();
    Image& summon = Crystal("Summon", hud);
    Image& core = Crystal("SummonCore", summon.GetNode());
    Image& bar = Crystal("PvpRoundBar", hud);
    Image& status = Crystal("SoloModeStatusPanel", hud);
    // Built with crystal style 1 but expected as ocean style 3: a name without a rule of its own
    // gets 3, whatever its crystal style was.
    Image& other = Crystal("Gold", hud, 1);
    Image& upgrades = Crystal("BattleUpgradeBar", hud);
    Image& plain = UI::UiFactory::Panel("Plain", hud, {0, 0, 0, 1}, {0, 0}, {1, 1});
    Node& cell = hud.CreateChild("Cell");
    // The drag and drop handlers mark this node as a board cell, and the pass leaves the crystal
    // card below it as it is.
    cell.AddComponent<MergeCell>();
    Image& cellCard = Crystal("CellCard", cell);
    Node& hidden = hud.CreateChild("Hidden");
    Image& sleeping = Crystal("Sleeping", hidden);
    // The pass has to reach inactive nodes as well, or a panel that opens later would appear in
    // the old look.
    hidden.SetActive(false);

    Image& veil = UI::UiFactory::Panel("Veil", other.GetNode(), {1, 1, 1, 0.3f}, {0, 0}, {1, 1});
    Text& onBar = Label(bar.GetNode(), Color::Black());
    Text& onCore = Label(core.GetNode(), Color::Black());
    Text& onVeil = Label(veil.GetNode(), Color::Black());
    Text& onPlain = Label(plain.GetNode(), {0.3f, 0.3f, 0.3f, 1});
    Text& onUpgrades = Label(upgrades.GetNode(), {0.3f, 0.3f, 0.3f, 1});
    auto& button = other.GetNode().AddComponent<Button>();
    button.SetTargetGraphic(&other);
    auto& plainButton = plain.GetNode().AddComponent<Button>();
    plainButton.SetTargetGraphic(&plain);

    // Taken before the pass. It also serves for the cell's card, since both were built with
    // crystal style 0 and share a sprite.
    const SpriteRef crystal = upgrades.GetSprite();
    OceanBattleUi::ApplyHud(&hud);

    struct Case {
        Image* image;
        int style;
    };
    const Case cases[] = {{&summon, 2}, {&core, 2}, {&bar, 0}, {&status, 0}, {&other, 3}, {&sleeping, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image->GetNode().Name());
        EXPECT_EQ(c.image->GetSprite(), OceanBattleUi::Sprite(c.style));
        EXPECT_EQ(c.image->PixelsPerUnitMultiplier(), 2.0f);
    }
    EXPECT_EQ(upgrades.GetSprite(), crystal);
    EXPECT_EQ(cellCard.GetSprite(), crystal);
    EXPECT_EQ(plain.GetSprite(), nullptr);

    // A button whose target graphic became an ocean surface stops tinting it. The button on the
    // plain panel keeps its colour transition.
    EXPECT_EQ(button.GetTransition(), Selectable::Transition::None);
    EXPECT_EQ(plainButton.GetTransition(), Selectable::Transition::ColorTint);

    // The surface under a text decides its colour: white on style 0, ink on styles 2 and 3.
    EXPECT_EQ(onBar.GetColor(), OceanBattleUi::White);
    EXPECT_EQ(onCore.GetColor(), OceanBattleUi::Ink);
    // The veil is too faint to read on: the card under it decides.
    EXPECT_EQ(onVeil.GetColor(), OceanBattleUi::Ink);
    // The first opaque image above is not ocean: the walk stops there.
    EXPECT_EQ(onPlain.GetColor(), Color(0.3f, 0.3f, 0.3f, 1));
    EXPECT_EQ(onUpgrades.GetColor(), Color(0.3f, 0.3f, 0.3f, 1));

    // A second pass finds no crystal surface left to change.
    summon.SetPixelsPerUnitMultiplier(1.0f);
    // The multiplier was just set to 1 as a probe. Had the pass dressed the card again, it would
    // be back at 2.
    OceanBattleUi::ApplyHud(&hud);
    EXPECT_EQ(summon.PixelsPerUnitMultiplier(), 1.0f);
    EXPECT_EQ(upgrades.GetSprite(), crystal);
}

} // namespace
} // namespace Pelloran::Screens::Battle
