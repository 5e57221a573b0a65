/*
 * Fills a dialogue's body with a summon's receipt and, under it, a framed plate holding the
 * picture and figure of the price. It also resizes the window round the body and keeps no state of
 * its own.
 */
#include "screens/summons/summon_confirmation_view.h"

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit_theme.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::Screens::Summons {

namespace Ui = Platform::Canvas;
using UI::UiFactory;

namespace {

// The reward icon kinds of the shop's atlas.
constexpr int DiamondIcon = 1;
// Both numbers go straight to ShopStyleUi::RewardIcon, so they must follow its numbering.
constexpr int TicketIcon = 2;

} // namespace

void SummonConfirmationView::Build(Ui::Node& body, std::string_view receipt, bool tickets, int32_t amount) {
    const auto& palette = UI::KitTheme::Palette();
    // The body's direct parent is taken to be the window and gets a centred band about a third of
    // the screen high. A body without a parent skips this.
    if (Ui::Node* window = body.Parent()) window->Transform().Place({0.07f, WindowBottom}, {0.93f, WindowTop});
    Ui::Text& message = UiFactory::Text("Message", body, receipt, MessageSize, palette.PrimaryText,
                                        Ui::TextAnchor::MiddleCenter, {0, 0.4f}, {1, 1});
    message.SetLineSpacing(1.1f);
    // A long receipt may shrink from 38 to 26 to stay in the body's upper 60 percent, clear of the
    // plate that ends at 0.34.
    message.SetBestFit(true, 26, static_cast<int32_t>(MessageSize));
    // The receipt comes translated; the price is figures only.
    UI::VexmoorText::Literal(message);

    Ui::Image& plate = UiFactory::FramedPanel("CostPlate", body, palette.Inset, palette.LegendaryGold, {0.33f, 0.03f},
                                              {0.67f, 0.34f}, {}, {}, UI::UiSurfaceStyle::CommercialRounded);
    plate.SetRaycastTarget(false);
    // A gilt edge marks it as the price.
    if (auto* edge = plate.GetNode().GetComponent<Ui::Outline>()) edge->SetEffectColor(palette.LegendaryGold);
    UI::ShopStyleUi::RewardIcon(plate.GetNode(), tickets ? TicketIcon : DiamondIcon, {0.06f, 0.12f}, {0.38f, 0.88f});
    // Ten tickets read ×10, while diamonds show the grouped figure alone; the picture beside it
    // tells which is spent.
    const std::string price =
        tickets ? "×" + UI::GameLanguage::Number(amount, "N0") : UI::GameLanguage::Number(amount, "N0");
    Ui::Text& cost = UiFactory::Text("Cost", plate.GetNode(), price, CostSize, palette.LegendaryGold,
                                     Ui::TextAnchor::MiddleCenter, {0.38f, 0.05f}, {0.95f, 0.95f});
    cost.SetBestFit(true, 24, static_cast<int32_t>(CostSize));
    UI::VexmoorText::Literal(cost);
}

} // namespace Pelloran::Screens::Summons
