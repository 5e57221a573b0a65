/*
 * Builds the row of battle controls and supplies the rules and the border picture that go with it.
 * BuildActions creates the nodes and hands the gold text, the summon button and the cost text back
 * through its out-parameters, so that the caller can keep them current. FreeCellCount and
 * SummonAvailable work out whether a summon is possible, and SetSummonAvailable shows such an
 * answer on a button; the caller connects them. Border dresses an image with a sprite painted in
 * code and shared through a static cache.
 */
#include "screens/battle/hud/battle_pixel_hud.h"

#include <memory>

#include "core/units/ball_visual_definition.h"
#include "platform/canvas/layout.h"
#include "platform/render/graphics_device.h"
#include "platform/render/texture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/painted_sprite.h"
#include "ui/kit/player_avatar_view.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Battle {

using Platform::Color;
using Platform::Vector2;
using namespace Platform::Canvas;

namespace {

// The commander's avatar: the kit's avatar of the avatar hero (else the first hero), without a halo.
void BuildAvatar(Node& holder, std::string_view avatarId, const std::vector<const Core::Units::UnitDefinition*>& units,
                 const BattlePixelHud::ResolveVisual& resolveVisual) {
    // Null entries are skipped in the search, and the last match wins because the loop runs on. If
    // nothing matches, the first entry stands in; should that be missing or null, the avatar id
    // itself is passed on with no hero.
    const Core::Units::UnitDefinition* hero = nullptr;
    for (const auto* unit : units)
        if (unit && unit->Id() == avatarId) hero = unit;
    if (!hero && !units.empty()) hero = units.front();
    const std::string shown = hero ? hero->Id() : std::string(avatarId);
    UI::PlayerAvatarView::Build(
        holder, shown, [hero](std::string_view) { return hero; },
        [&resolveVisual](const Core::Units::UnitDefinition& unit) {
            // A given resolver has the final word: when it returns null the name stays empty, and
            // the default visual is used only if no resolver was passed.
            const Core::Units::BallVisualDefinition* look = resolveVisual ? resolveVisual(unit) : unit.DefaultVisual();
            if (!look) return std::string();
            // The avatar view gets the name without this prefix: "BallVisual_Fox" becomes "Fox",
            // while "Fox" is passed unchanged.
            constexpr std::string_view prefix = "BallVisual_";
            const std::string& id = look->Id();
            return id.compare(0, prefix.size(), prefix) == 0 ? id.substr(prefix.size()) : id;
        },
        {0.1f, 0.1f}, {0.9f, 0.9f}, "");
}

} // namespace

// The controls share bottom and top and differ in their columns. The shop's column, 0.682 to
// 0.831, stays empty when openShop is empty; the other controls do not move to fill it.
void BattlePixelHud::BuildActions(Node& parent, float bottom, float top, std::string_view avatarId,
                                  const std::vector<const Core::Units::UnitDefinition*>& units,
                                  const ResolveVisual& resolveVisual, std::function<void()> summon,
                                  std::function<void()> openShop, Text*& amount, Button*& summonButton, Text*& cost) {
    const Color ink = UI::CrystalUi::Ink();

    Image& currency = UI::CrystalUi::Card("BattleCurrency", parent, {0.012f, bottom}, {0.293f, top}, 0);
    currency.SetRaycastTarget(false);
    UI::ShopStyleUi::RewardIcon(currency.GetNode(), 0, {0.035f, 0.14f}, {0.31f, 0.86f});
    Text& gold = UI::VexmoorText::Literal(UI::UiFactory::Text(
        "Amount", currency.GetNode(), "0", 34, ink, TextAnchor::MiddleCenter, {0.315f, 0.06f}, {0.94f, 0.94f}));
    gold.SetBestFit(true, 21, 34);
    amount = &gold;

    // Decides both the name of the summon node and whether the shop button is built, so code that
    // looks the node up by name must expect either form.
    const bool shop = static_cast<bool>(openShop);
    Button& summonCore = UI::CrystalUi::Button(shop ? "SummonCore" : "Summon", parent, "召喚", {0.334f, bottom},
                                               {0.666f, top}, std::move(summon), 2, 36);
    Text& glyph = UI::CrystalUi::Label(summonCore);
    glyph.GetNode().SetName("Glyph");
    // The button's own label moves into the upper part, which leaves the strip below 0.44 for the
    // cost.
    glyph.GetNode().Transform().Place({0.06f, 0.45f}, {0.94f, 0.95f});
    // The gold face takes the dark ink its title has: the light ink reads at 1.6 : 1 on it.
    Text& summonCost =
        UI::VexmoorText::Literal(UI::UiFactory::Text("Cost", summonCore.GetNode(), "", 30, UI::CrystalUi::InkOn(2),
                                                     TextAnchor::MiddleCenter, {0.05f, 0.06f}, {0.95f, 0.44f}));
    summonButton = &summonCore;
    cost = &summonCost;

    Node& portrait = UI::UiFactory::Rect("CommanderPortrait", parent, {0.835f, bottom}, {0.99f, top});
    Image& frame = UI::CrystalUi::Card("PortraitFrame", portrait, {0, 0}, {1, 1}, 0);
    frame.SetRaycastTarget(false);
    auto& fitter = frame.GetNode().AddComponent<AspectRatioFitter>();
    fitter.SetAspectMode(AspectRatioFitter::AspectMode::FitInParent);
    fitter.SetAspectRatio(1);
    BuildAvatar(frame.GetNode(), avatarId, units, resolveVisual);

    if (shop) {
        Button& shopButton = UI::CrystalUi::Button("MonsterShop", parent, "商店", {0.682f, bottom}, {0.831f, top},
                                                   std::move(openShop), 0, 25);
        Text& title = UI::CrystalUi::Label(shopButton);
        // Only the upper anchor is lowered, so the title keeps its place at the foot of the button
        // under the emblem.
        title.GetNode().Transform().SetAnchorMax({0.93f, 0.46f});
        UI::GameLanguage::FitLine(title, 16);
        // The store's emblem is the crystal cell of the kit's icon atlas.
        Node& emblem = UI::UiFactory::Rect("ShopEmblem", shopButton.GetNode(), {0.18f, 0.43f}, {0.82f, 0.89f});
        UI::ShopStyleUi::RewardIcon(emblem, -1, {0, 0}, {1, 1});
    }
}

void BattlePixelHud::SetSummonAvailable(Button& button, bool available) {
    button.SetInteractable(available);
    // White restores the artwork's own colours. A button without a target graphic still changes
    // its interactable state.
    if (Graphic* target = button.TargetGraphic()) target->SetColor(available ? Color{1, 1, 1, 1} : SummonUnavailable);
}

// Leaves the centre unfilled so that the board shows through, and ignores touches so that they
// reach what lies beneath. The colour is left to the caller.
void BattlePixelHud::Border(Image& image) {
    image.SetSprite(SelectionBorder());
    image.SetType(ImageType::Sliced);
    image.SetFillCenter(false);
    image.SetRaycastTarget(false);
}

std::vector<Color32> BattlePixelHud::PaintSelectionBorder() {
    std::vector<Color32> pixels(static_cast<size_t>(BorderSize * BorderSize));
    for (int32_t y = 0; y < BorderSize; ++y) {
        for (int32_t x = 0; x < BorderSize; ++x) {
            // Distance to the nearest side, 0 on the outermost pixels. At y = 10, x = 3 gives 3
            // and is painted, while x = 4 gives 4 and stays clear. The line is white so that the
            // image's colour can tint it.
            const int32_t edge = std::min(std::min(x, BorderSize - 1 - x), std::min(y, BorderSize - 1 - y));
            pixels[static_cast<size_t>(y * BorderSize + x)] =
                edge < BorderWidth ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 0};
        }
    }
    return pixels;
}

SpriteRef BattlePixelHud::SelectionBorder() {
    static UI::PaintedSprite cache;
    return cache.Get(
        [](Platform::Render::IGraphicsDevice& device, std::shared_ptr<Platform::Render::Texture2D>& texture) {
            // Point filtering keeps the step between white and clear hard when the sprite is
            // scaled.
            texture = device.CreateTexture(BorderSize, BorderSize, Platform::Render::TextureFormat::RGBA32,
                                           "BattleSelectionBorder", Platform::Render::FilterMode::Point);
            texture->SetPixels32(PaintSelectionBorder());
            texture->Apply(true);
            // The slice of 7 is wider than the 4 painted pixels, so the corners keep their shape
            // and only the 6 pixels between the slices stretch.
            return Platform::Render::CreateSprite(
                *texture, {0, 0, static_cast<float>(BorderSize), static_cast<float>(BorderSize)}, {0.5f, 0.5f}, 100.0f,
                {BorderSlice, BorderSlice, BorderSlice, BorderSlice}, "BattleSelectionBorder");
        });
}

int32_t BattlePixelHud::FreeCellCount(const Core::Maps::BoardDefinition& board,
                                      const std::function<bool(int32_t)>& occupied) {
    int32_t free = 0;
    // Without authored cells the board is its whole rectangle, every cell enabled: counted without
    // building it, since the arena asks every frame.
    if (board.cells.empty()) {
        // An empty occupied function means that no cell is taken, here and in the loop below.
        for (int32_t slot = 0; slot < board.SlotCount(); ++slot)
            if (!(occupied && occupied(slot))) ++free;
        return free;
    }
    // Asks by the cell's own slot index, not by its position in the list, since authored cells
    // need not be listed in slot order.
    for (const auto& cell : board.cells)
        if (cell.Enabled() && !(occupied && occupied(cell.SlotIndex()))) ++free;
    return free;
}

bool BattlePixelHud::SummonAvailable(int32_t freeCells, int32_t freeSummons, int64_t gold, int64_t cost) {
    // A full board refuses even a free summon. With room, one free summon is enough at 0 gold, and
    // gold equal to the cost is enough without one.
    return freeCells > 0 && (freeSummons > 0 || gold >= cost);
}

} // namespace Pelloran::Screens::Battle
