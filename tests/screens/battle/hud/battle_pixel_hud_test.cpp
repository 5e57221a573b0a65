// The battle action bar, the summon button's states, the free-cell count and the selection border.
#include "screens/battle/hud/battle_pixel_hud.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/screens/battle/hud/hud_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;
using Testing::HudTest;

// Holds what the bar hands back and counts its callbacks. The lambdas capture the fixture, so it
// must outlive the buttons they are given to.
class ActionBarTest : public HudTest {
protected:
    // The presence of a shop callback, not a separate flag, decides whether the bar has a shop.
    // BuildActions fills amount, summon and cost, which stay null until it runs.
    void Build(bool shop) {
        BattlePixelHud::BuildActions(
            root, 0.138f, 0.208f, "syl", units, {}, [this] { ++summons; },
            shop ? std::function<void()>([this] { ++shops; }) : nullptr, amount, summon, cost);
    }
    std::shared_ptr<Core::Units::UnitDefinition> hero = Hero("syl", "遊俠");
    // The list holds bare pointers and owns nothing. It must be declared after hero, whose pointer
    // it takes when it is initialized.
    std::vector<const Core::Units::UnitDefinition*> units{hero.get()};
    Text* amount = nullptr;
    Button* summon = nullptr;
    Text* cost = nullptr;
    int summons = 0, shops = 0;
};

TEST_F(ActionBarTest, WithoutAShopOpenerTheBarHasNoShopAndASummonButton) {
    Build(false);
    ASSERT_NE(summon, nullptr);
    EXPECT_EQ(summon->GetNode().Name(), "Summon");
    EXPECT_EQ(root.FindDescendant("MonsterShop"), nullptr);
    ASSERT_NE(amount, nullptr);
    // The bar starts with a currency of 0 and an empty price. Real figures are written later
    // through the returned text pointers.
    EXPECT_EQ(amount->GetText(), "0");
    EXPECT_EQ(amount->GetNode().Parent()->Name(), "BattleCurrency");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->GetNode().Name(), "Cost");
    EXPECT_EQ(cost->GetText(), "");
    Node* glyph = summon->GetNode().FindChild("Glyph");
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->Transform().AnchorMin(), (Vector2{0.06f, 0.45f}));
    EXPECT_EQ(cost->GetColor(), glyph->GetComponent<Text>()->GetColor())
        << "the price reads on the gold face in its title's dark ink";
    EXPECT_NE(root.FindDescendant("PortraitFrame"), nullptr);
    // The lower edge is the 0.138 passed to BuildActions, so the caller controls the bar's height
    // on the screen.
    EXPECT_NEAR(summon->GetNode().Transform().AnchorMin().y, 0.138f, 1e-6f);
    EXPECT_NEAR(summon->GetNode().Transform().AnchorMax().x, 0.666f, 1e-6f);
    summon->Press();
    EXPECT_EQ(summons, 1);
}

TEST_F(ActionBarTest, AShopOpenerAddsTheShopAndRenamesTheSummonButton) {
    Build(true);
    // The button's name depends on whether there is a shop, so code that looks it up by name must
    // handle both. The returned pointer avoids the question.
    EXPECT_EQ(summon->GetNode().Name(), "SummonCore");
    Node* shop = root.FindDescendant("MonsterShop");
    ASSERT_NE(shop, nullptr);
    EXPECT_NE(shop->FindChild("ShopEmblem"), nullptr);
    EXPECT_NEAR(shop->FindChild("Label")->Transform().AnchorMax().y, 0.46f, 1e-6f);
    shop->GetComponent<Button>()->Press();
    EXPECT_EQ(shops, 1);
}

TEST_F(ActionBarTest, SummonAvailabilityGreysAndRestoresTheButton) {
    Build(false);
    BattlePixelHud::SetSummonAvailable(*summon, false);
    EXPECT_FALSE(summon->Interactable());
    const Platform::Color grey = summon->TargetGraphic()->GetColor();
    // Adding 0.5 before the cast rounds to the nearest byte, so a float just under 214/255 does
    // not read as 213.
    EXPECT_EQ(static_cast<int>(grey.r * 255 + 0.5f), 214);
    EXPECT_EQ(static_cast<int>(grey.b * 255 + 0.5f), 214);
    EXPECT_FLOAT_EQ(grey.a, 1.0f);
    BattlePixelHud::SetSummonAvailable(*summon, true);
    EXPECT_TRUE(summon->Interactable());
    // Making the button available again must restore full white and not merely the interactable
    // flag, or it would work while still looking disabled.
    EXPECT_EQ(summon->TargetGraphic()->GetColor(), (Platform::Color{1, 1, 1, 1}));
}

TEST(BattlePixelHudBoard, ABoardIsFullOnceEveryEnabledCellHoldsAUnit) {
    Core::Maps::BoardDefinition board;
    // Fifteen cells less the four corners leave the eleven playable ones that the free counts
    // below start from.
    board.ConfigureRectangle("trial", 3, 5, {0, 4, 10, 14}); // the four corners cannot hold a unit
    ASSERT_EQ(board.PlayableCellCount(), 11);
    struct Case {
        std::set<int32_t> occupied;
        int32_t free;
    };
    std::set<int32_t> allEnabled;
    for (const auto& cell : board.Cells())
        if (cell.Enabled()) allEnabled.insert(cell.SlotIndex());
    const Case cases[] = {
        {{}, 11},
        {{1, 2, 3}, 8},
        {allEnabled, 0}, // full, though the disabled corners are empty
        {{0, 4}, 11},    // a unit recorded on a disabled slot frees no cell
    };
    for (const Case& c : cases) {
        // The count asks about enabled cells only. With slots 1, 2 and 3 taken it is 11 - 3 = 8,
        // while units recorded at 0 and 4 change nothing.
        const int32_t free =
            BattlePixelHud::FreeCellCount(board, [&](int32_t slot) { return c.occupied.count(slot) > 0; });
        EXPECT_EQ(free, c.free) << c.occupied.size() << " occupied";
    }
    const int32_t full = BattlePixelHud::FreeCellCount(board, [&](int32_t slot) { return allEnabled.count(slot) > 0; });
    // A full board refuses whatever the other figures are. With a free cell, the third figure must
    // reach the fourth, and 10 against 10 is enough, unless the second is above zero, which lets
    // even 0 pass.
    EXPECT_FALSE(BattlePixelHud::SummonAvailable(full, 3, 1'000'000, 10));
    EXPECT_TRUE(BattlePixelHud::SummonAvailable(1, 0, 10, 10));
    EXPECT_TRUE(BattlePixelHud::SummonAvailable(1, 1, 0, 10));
    EXPECT_FALSE(BattlePixelHud::SummonAvailable(1, 0, 9, 10));
}

TEST(BattlePixelHudBorder, SelectionBorderGolden) {
    const std::vector<Color32> pixels = BattlePixelHud::PaintSelectionBorder();
    ASSERT_EQ(pixels.size(), 400u);
    // One row as opaque (#) and clear (.) pixels; rows 0-3 and 16-19 are solid.
    auto row = [&](int y) {
        std::string s;
        for (int x = 0; x < 20; ++x) {
            const Color32 p = pixels[static_cast<size_t>(y * 20 + x)];
            EXPECT_TRUE((p.r == 255 && p.g == 255 && p.b == 255 && p.a == 255) || (p.r == 0 && p.a == 0));
            s += p.a == 255 ? '#' : '.';
        }
        return s;
    };
    const std::string solid = "####################";
    // Four opaque pixels, twelve clear and four opaque make up the 20, so the frame is four pixels
    // thick on each side.
    const std::string hollow = "####............####";
    for (int y = 0; y < 20; ++y) EXPECT_EQ(row(y), (y < 4 || y >= 16) ? solid : hollow) << "row " << y;

    const SpriteRef sprite = BattlePixelHud::SelectionBorder();
    ASSERT_TRUE(sprite);
    // A second call returns the same sprite, so many bordered cells can share one texture.
    EXPECT_EQ(sprite, BattlePixelHud::SelectionBorder());
    EXPECT_EQ(sprite->rect.width, 20.0f);
    EXPECT_EQ(sprite->rect.height, 20.0f);
    EXPECT_EQ(sprite->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
    // The slice border of 7 is wider than the 4 pixel frame, so the corners keep their shape when
    // stretched. The stretched middle is 20 - 14 = 6 pixels across.
    EXPECT_EQ(sprite->border.x, 7.0f);
    EXPECT_EQ(sprite->border.y, 7.0f);
    EXPECT_EQ(sprite->border.z, 7.0f);
    EXPECT_EQ(sprite->border.w, 7.0f);
}

TEST_F(ActionBarTest, BorderMakesAnImageAHollowSlicedFrame) {
    Image& image = UI::UiFactory::Panel("BoardSelector", root, BattlePixelHud::IdleBorder, {0, 0}, {1, 1});
    BattlePixelHud::Border(image);
    EXPECT_EQ(image.GetSprite(), BattlePixelHud::SelectionBorder());
    EXPECT_EQ(image.Type(), ImageType::Sliced);
    // Leaving the centre undrawn keeps the cell's content visible inside the frame, and without a
    // raycast target the frame does not take the touches meant for what lies below.
    EXPECT_FALSE(image.FillCenter());
    EXPECT_FALSE(image.RaycastTarget());
}

} // namespace
} // namespace Pelloran::Screens::Battle
