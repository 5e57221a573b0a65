#pragma once

#include "platform/canvas/handles.h"
#include "platform/canvas/node.h"
#include "screens/commerce/store_screen_context.h"

namespace Pelloran::Screens::Commerce {

// The stand-alone gold exchange and diamond pages: their section, then a painted treasury that fills the
// page below it with what the offers do not say: what the currency is for, the best exchange rate and
// what the player holds now.
struct TreasuryVault {
    static void BuildGoldExchangePage(Platform::Canvas::Node& scroll, const StoreScreenContext& context);
    static void BuildDiamondPage(Platform::Canvas::Node& scroll, const StoreScreenContext& context);

    // The treasury card under the offers, of the given height; the diamond one when diamonds.
    static Platform::Canvas::Node& Build(Platform::Canvas::Node& scroll, const StoreScreenContext& context,
                                         bool diamonds, float height);
    // How tall the treasury is made to reach the foot of a page whose offers take sectionHeight: what the
    // viewport leaves, and never less than MinimumHeight.
    static float FillHeight(float viewportHeight, float sectionHeight);
    // The painted vault (gold) or crystal cavern (diamonds) behind the card.
    static Platform::Canvas::TextureHandle Scene(bool diamonds);

    static constexpr float MinimumHeight = 520;
    // The viewport of a commerce page at the reference resolution, for a page not yet laid out.
    static constexpr float ReferenceViewport = 1540;
    static constexpr int SceneWidth = 900;
    static constexpr int SceneHeight = 900;
};

} // namespace Pelloran::Screens::Commerce
