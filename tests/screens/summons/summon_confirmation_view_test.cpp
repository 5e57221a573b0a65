// The summon's question: the receipt in a reading size over its price, shown with the ticket's or the
// diamond's picture, in a window fitted to them.
#include "screens/summons/summon_confirmation_view.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/shop_style_ui.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Summons {
namespace {

namespace Ui = Platform::Canvas;

// The picture the kit's reward icon of a kind shows: the cell of the atlas it samples.
Platform::Rect CellOf(const Ui::Node& icon) {
    const Ui::Node* art = icon.FindDescendant("RewardArtwork", true);
    return art ? art->GetComponent<Ui::RawImage>()->UvRect() : Platform::Rect{};
}

TEST(SummonConfirmationView, TheReceiptStandsOverItsPriceWithTheTicketOrTheDiamond) {
    struct Case {
        bool tickets;
        int32_t amount;
        const char* price;
        int kind;
    };
    const Case cases[] = {{true, 1, "×1", 2}, {true, 10, "×10", 2}, {false, 2900, "2,900", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        Testing::HeadlessCanvas canvas;
        Ui::Node& window = UI::UiFactory::Rect("Window", canvas.root, {0.07f, 0.3f}, {0.93f, 0.7f});
        Ui::Node& body = UI::UiFactory::Rect("Body", window, {0.06f, 0.26f}, {0.94f, 0.78f});
        SummonConfirmationView::Build(body, "召喚 1 次\n本次消耗：召喚券 ×1\n是否開始召喚？", c.tickets, c.amount);

        const Ui::Text* message = body.FindChild("Message")->GetComponent<Ui::Text>();
        EXPECT_EQ(message->GetText(), "召喚 1 次\n本次消耗：召喚券 ×1\n是否開始召喚？");
        EXPECT_EQ(message->FontSize(), SummonConfirmationView::MessageSize);
        const Ui::Node* plate = body.FindChild("CostPlate");
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->FindChild("Cost")->GetComponent<Ui::Text>()->GetText(), c.price);
        Ui::Node& reference = UI::ShopStyleUi::RewardIcon(canvas.root, c.kind, {0, 0}, {0.1f, 0.1f});
        EXPECT_EQ(CellOf(*plate->FindChild("RewardIconSlot")), CellOf(reference));
        // The price sits under the receipt, inside the body.
        EXPECT_LT(plate->Transform().AnchorMax().y, message->Transform().AnchorMin().y);
        // The window is fitted to the question, smaller than the plain dialogue's.
        EXPECT_FLOAT_EQ(window.Transform().AnchorMin().y, SummonConfirmationView::WindowBottom);
        EXPECT_FLOAT_EQ(window.Transform().AnchorMax().y, SummonConfirmationView::WindowTop);
        EXPECT_LT(SummonConfirmationView::WindowTop - SummonConfirmationView::WindowBottom, 0.4f);
    }
}

} // namespace
} // namespace Pelloran::Screens::Summons
