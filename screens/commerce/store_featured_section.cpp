/*
 * Draws the store's headline banner: a card with a glowing chest icon on the left and three lines
 * of text on the right. It is pure decoration, with fixed wording, no buttons and nothing read
 * from the context.
 */
#include "platform/canvas/layout.h"
#include "screens/commerce/store_section_parts.h"
#include "screens/commerce/store_sections.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/lobby_chrome.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Commerce {

namespace Ui = Platform::Canvas;

void FeaturedStoreSection::Build(Ui::Node& parent, const StoreScreenContext&) {
    Ui::Image& banner = UI::CrystalUi::Card("FeaturedSection", parent, {0, 0}, {1, 1}, 1);
    banner.SetRaycastTarget(false);
    Ui::Node& frame = banner.GetNode();
    frame.AddComponent<Ui::LayoutElement>().SetPreferredHeight(Height);
    // The glow goes in before the chest so that the icon is drawn over it. Like the banner, it
    // ignores raycasts, leaving touches to whatever lies behind.
    UI::UiFactory::CirclePanel("ChestGlow", frame, {1, 0.82f, 0.36f, 0.32f}, {0.03f, 0.1f}, {0.25f, 0.9f})
        .GetComponent<Ui::Image>()
        ->SetRaycastTarget(false);
    UI::LobbyChrome::Icon(frame, UI::LobbyIcon::Chest, {0.06f, 0.2f}, {0.22f, 0.8f});
    Parts::Label("Kicker", frame, "ORLUNE SPECIAL SHOP", 18, {0.28f, 0.72f}, {0.97f, 0.9f}, {1, 0.91f, 0.42f, 1},
                 Ui::TextAnchor::MiddleLeft);
    Parts::Label("Headline", frame, "星潮特惠商城", 38, {0.28f, 0.38f}, {0.97f, 0.72f}, Platform::Color::White(),
                 Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 24, 38);
    Parts::Label("Tagline", frame, "每日免費補給・六格限時優惠・傳奇保證席", 22, {0.28f, 0.1f}, {0.97f, 0.38f},
                 {0.9f, 0.97f, 1, 1}, Ui::TextAnchor::MiddleLeft)
        .SetBestFit(true, 15, 22);
}

} // namespace Pelloran::Screens::Commerce
