#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/rect.h"
#include "platform/base/vector2.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/node.h"
#include "platform/render/texture.h"

namespace Pelloran::UI {

// The store's look: reward icons from the reward atlas, crystal cards and sections, price buttons
// and state ribbons.
struct ShopStyleUi {
    // A "RewardIconSlot" holding a square "RewardArtwork" (not a raycast target) fitted inside it: kinds
    // 0..3 are the 2 x 2 cells of the reward atlas (0 top-left gold, 1 top-right diamonds, 2 bottom-left
    // ticket, 3 bottom-right gift); a negative kind is the crystal cell of the crystal icon atlas.
    static Platform::Canvas::Node& RewardIcon(Platform::Canvas::Node& parent, int kind, Platform::Vector2 anchorMin,
                                              Platform::Vector2 anchorMax);
    // The backdrop "ShopBackdrop", cover-fitted, first child.
    static Platform::Canvas::RawImage& Background(Platform::Canvas::Node& root);
    // A crystal card (gold or plain) that takes no touches.
    static Platform::Canvas::Image& Card(std::string name, Platform::Canvas::Node& parent, float left, float bottom,
                                         float right, float top, bool gold);
    // The card's gold price button; a leading "●" or "◆" shows as a gold or diamond icon. Press
    // feedback, the click sound, and the action after the release.
    static Platform::Canvas::Button& PriceButton(Platform::Canvas::Node& card, std::string name, std::string_view price,
                                                 std::function<void()> action);
    // A product grid (spacing 16 x 24, upper centre) sized for the count between the header and footer.
    static Platform::Canvas::GridLayoutGroup& ProductGrid(Platform::Canvas::Node& section, std::string name, int count,
                                                          float headerHeight, float footerHeight);
    // A "ProductState" ribbon with a "StateLabel" in Success, Muted or Ink.
    static Platform::Canvas::Node& ProductState(Platform::Canvas::Node& card, std::string_view text, bool completed,
                                                bool unavailable);
    // Enables the button when available; otherwise a plain surface tinted toward Success or Disabled.
    static void PurchaseState(Platform::Canvas::Button& button, bool available, bool completed);
    // A section of the preferred height with a crystal "TitleRibbon" (gold or violet, 130 high) and a
    // shadowed white "SectionTitle".
    static Platform::Canvas::Node& Section(Platform::Canvas::Node& parent, std::string name, std::string_view title,
                                           float height, bool gold);

    // The atlases, painted with the authored geometry when they do not ship.
    static std::shared_ptr<Platform::Render::Texture2D> RewardAtlas();
    static std::shared_ptr<Platform::Render::Texture2D> CrystalIconAtlas();
    // The uv cell of a kind.
    static Platform::Rect RewardCell(int kind);

    static constexpr const char* RewardAtlasResource = "UI/Rewards/PassRewardIcons";
    static constexpr const char* CrystalIconsResource = "UI/CrystalTheme/CrystalIcons";
    static constexpr const char* BackdropResource = "UI/LobbyBackgrounds/CelestialPlaza";
    static constexpr Platform::Rect CrystalCell{0.5f, 0, 0.25f, 0.5f};
    static constexpr Platform::Vector2 GridSpacing{16, 24};
    static constexpr float RibbonHeight = 130;
};

} // namespace Pelloran::UI
