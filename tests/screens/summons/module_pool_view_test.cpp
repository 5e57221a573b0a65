// The summon hub's tab bar, a pool's heading and the two module pool pages: their texts, layout and
// the actions of their buttons.
#include "screens/summons/module_pool_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/orlune_ui.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Summons {
namespace {

namespace Ui = Platform::Canvas;

// Builds the tab bar, the pool heading and the pool pages on a headless canvas and checks the node
// tree they leave: names, texts, anchors, colours and what a button press runs. No pixels are
// measured. Each case builds into a fresh Page node, finds the parts by name below it, and
// destroys the page before the next case in a loop. Texts depend on the language current at build
// time, so a test that needs a certain language selects it first.
class ModulePoolViewTest : public ::testing::Test {
protected:
    Ui::Node& Page() { return canvas.root.CreateChild("Page"); }
    // Throws instead of returning null, so callers can use the reference straight away and a
    // missing node fails the test with its name in the message.
    static Ui::Node& Named(const Ui::Node& under, const char* name) {
        Ui::Node* node = under.FindDescendant(name);
        if (!node) throw std::runtime_error(std::string("no node ") + name);
        return *node;
    }
    // Prefers the node's own text and falls back to its Label child, which lets a button be read
    // by the button's name.
    static std::string TextOf(const Ui::Node& under, const char* name) {
        Ui::Node& node = Named(under, name);
        if (auto* text = node.GetComponent<Ui::Text>()) return text->GetText();
        return node.FindChild("Label")->GetComponent<Ui::Text>()->GetText();
    }
    // Goes straight to the Button component, so the action is tested without a pointer or a hit
    // test.
    static void Press(const Ui::Node& under, const char* name) {
        Named(under, name).GetComponent<Ui::Button>()->Press();
    }
    // Compares with a small tolerance because some expected anchors are float sums, such as 0.672
    // + 0.306 for the right edge of the last tab.
    static void ExpectAnchors(const Ui::Node& node, Platform::Vector2 min, Platform::Vector2 max) {
        EXPECT_NEAR(node.Transform().AnchorMin().x, min.x, 1e-5f) << node.Name();
        EXPECT_NEAR(node.Transform().AnchorMin().y, min.y, 1e-5f) << node.Name();
        EXPECT_NEAR(node.Transform().AnchorMax().x, max.x, 1e-5f) << node.Name();
        EXPECT_NEAR(node.Transform().AnchorMax().y, max.y, 1e-5f) << node.Name();
    }

    Testing::HeadlessCanvas canvas;
};

TEST_F(ModulePoolViewTest, TheTabsShowTheSelectedPoolInGoldAndReportTaps) {
    for (int32_t selected = 0; selected < 3; ++selected) {
        SCOPED_TRACE(selected);
        Ui::Node& page = Page();
        // The callback holds this list by reference. It is new for each selected tab, and the page
        // that holds the callback is destroyed before the list goes out of scope.
        std::vector<int32_t> tapped;
        ModulePoolView::BuildTabs(page, selected, [&](int32_t i) { tapped.push_back(i); });
        Ui::Node& tabs = Named(page, "SummonPoolTabs");
        ExpectAnchors(tabs, {0.03f, 0.84f}, {0.97f, 0.908f});
        const char* titles[] = {"英雄召喚", "模組補給", "超級增幅"};
        for (int32_t i = 0; i < 3; ++i) {
            const std::string name = "Pool" + std::to_string(i);
            Ui::Node* tab = tabs.FindChild(name);
            ASSERT_NE(tab, nullptr) << name;
            EXPECT_EQ(TextOf(*tab, "Label"), titles[i]);
            // Tabs step by 0.33 and are 0.306 wide, which leaves a gap of 0.024: tab 0 spans 0.012
            // to 0.318, tab 1 0.342 to 0.648 and tab 2 0.672 to 0.978.
            const float left = 0.012f + 0.33f * static_cast<float>(i);
            ExpectAnchors(*tab, {left, 0.09f}, {left + 0.306f, 0.91f});
            // Red, green and blue are compared one by one; alpha is left out, so a change of
            // opacity alone does not fail here.
            const Platform::Color face = tab->GetComponent<Ui::Image>()->GetColor();
            const Platform::Color expected = i == selected ? UI::OrluneUi::Gold() : UI::OrluneUi::Blue();
            EXPECT_NEAR(face.r, expected.r, 1e-3f) << name;
            EXPECT_NEAR(face.g, expected.g, 1e-3f) << name;
            EXPECT_NEAR(face.b, expected.b, 1e-3f) << name;
            tab->GetComponent<Ui::Button>()->Press();
        }
        // One report per press, in order. The selected tab was pressed as well, so it has to
        // report its index like the others.
        EXPECT_EQ(tapped, (std::vector<int32_t>{0, 1, 2}));
        page.DestroyImmediate();
    }
}

// The bar can be built with no callback at all. A tap then has to pass quietly rather than call
// into nothing.
TEST_F(ModulePoolViewTest, TabsWithoutACallbackIgnoreTaps) {
    Ui::Node& page = Page();
    ModulePoolView::BuildTabs(page, 1, nullptr);
    EXPECT_NO_THROW(Press(page, "Pool2"));
}

TEST_F(ModulePoolViewTest, TheHeadingShowsTheTitleAndTheGroupedDiamondsInTheLanguage) {
    struct Case {
        const char* language;
        int32_t diamonds;
        const char* wallet;
    };
    // Zero has no separator, 1,234,567 needs two, and the English case shows that the word changes
    // while the grouping stays.
    const Case cases[] = {
        {"zh-Hant", 0, "鑽石 0"},
        {"zh-Hant", 1234567, "鑽石 1,234,567"},
        {"en", 12345, "Diamonds 12,345"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallet);
        UI::GameLanguage::Select(c.language);
        Ui::Node& page = Page();
        Ui::Node& body = ModulePoolView::BuildPoolBody(page, "英雄召喚", c.diamonds, false);
        EXPECT_EQ(body.Name(), "SummonPoolBody");
        EXPECT_EQ(body.Parent(), &page);
        ExpectAnchors(body, {0.045f, 0.13f}, {0.955f, 0.97f});
        Ui::Node& heading = Named(body, "SummonPoolHeading");
        ExpectAnchors(heading, {0, 0.84f}, {1, 1});
        EXPECT_EQ(TextOf(heading, "Wallet"), c.wallet);
        // The title is handed over in Chinese and looked up by the view. Comparing with Translate
        // keeps the check valid in English without spelling the translation out here.
        EXPECT_EQ(TextOf(heading, "Title"), UI::GameLanguage::Translate("英雄召喚"));
        page.DestroyImmediate();
    }
}

// No language is selected here although the expected texts are Chinese, so the test needs
// Traditional Chinese to be current when it starts.
TEST_F(ModulePoolViewTest, EachPoolPageShowsItsKindOddsAndPrices) {
    struct Case {
        bool amplifier;
        const char* title;
        const char* description;
        const char* odds;
    };
    // Each odds line adds up to 100: 1 + 17 + 32 + 50 for modules and 2 + 22 + 26 + 50 for
    // amplifiers. The grades are parted by the full-width space U+3000, so an ordinary space would
    // not match.
    const Case cases[] = {
        {false, "模組補給", "攻擊 · 破軍 · 輔助", "S 1%\u3000A 17%\u3000B 32%\u3000C 50%"},
        {true, "超級增幅", "每球裝備一個 · 全隊開場二選一", "S 2%\u3000A 22%\u3000B 26%\u3000C 50%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        Ui::Node& page = Page();
        ModulePoolView::Build(page, c.amplifier, 4321, nullptr, nullptr, nullptr);
        EXPECT_EQ(page.Child(0).Name(), "CrystalBackdrop") << "the backdrop lies under everything";
        Ui::Node& body = Named(page, "SummonPoolBody");
        EXPECT_EQ(TextOf(body, "Title"), c.title);
        EXPECT_EQ(TextOf(body, "Wallet"), "鑽石 4,321");
        EXPECT_EQ(TextOf(body, "PoolDescription"), c.description);
        EXPECT_EQ(TextOf(body, "Odds"), c.odds);
        EXPECT_EQ(TextOf(body, "ModuleCatalogue"), "模組圖鑑與機率");
        EXPECT_EQ(TextOf(body, "ModuleDrawOne"), "抽取一次\n300 鑽石");
        EXPECT_EQ(TextOf(body, "ModuleDrawTen"), "抽取十次\n2,900 鑽石");
        ExpectAnchors(Named(body, "ModuleSupplyChest"), {0.17f, 0.49f}, {0.83f, 0.83f});
        ExpectAnchors(Named(body, "ModuleDrawOne"), {0, 0.09f}, {0.48f, 0.22f});
        ExpectAnchors(Named(body, "ModuleDrawTen"), {0.52f, 0.09f}, {1, 0.22f});
        const auto* chest = Named(body, "Illustration").GetComponent<Ui::RawImage>();
        ASSERT_NE(chest, nullptr);
        // The picture must not take part in hit tests, or it could catch touches meant for
        // something else.
        EXPECT_FALSE(chest->RaycastTarget());
        const Platform::Rect uv = chest->UvRect();
        // Exact comparison works because 0 and 0.5 have exact float values. V runs upwards, so y =
        // 0.5 picks the upper half of the sheet.
        EXPECT_EQ((std::vector<float>{uv.x, uv.y, uv.width, uv.height}), (std::vector<float>{0, 0.5f, 0.5f, 0.5f}))
            << "the closed chest of the sheet's top-left cell";
        for (const char* name : {"ModuleDrawOne", "ModuleDrawTen", "ModuleCatalogue"})
            EXPECT_NO_THROW(Press(body, name)) << name << " without an action";
        page.DestroyImmediate();
    }
}

// The presses come in a different order from the parameters, so two swapped callbacks would show
// up in the recorded list.
TEST_F(ModulePoolViewTest, TheButtonsRunTheirOwnActions) {
    Ui::Node& page = Page();
    std::vector<std::string> ran;
    ModulePoolView::Build(
        page, false, 0, [&] { ran.push_back("one"); }, [&] { ran.push_back("ten"); },
        [&] { ran.push_back("catalogue"); });
    Press(page, "ModuleDrawTen");
    Press(page, "ModuleCatalogue");
    Press(page, "ModuleDrawOne");
    EXPECT_EQ(ran, (std::vector<std::string>{"ten", "catalogue", "one"}));
}

// Looks for parts of the label instead of the whole, so the English wording can change. The price
// must still be grouped, and the Chinese word for diamonds must be gone.
TEST_F(ModulePoolViewTest, ThePricesFollowTheLanguage) {
    UI::GameLanguage::Select("en");
    Ui::Node& page = Page();
    ModulePoolView::Build(page, true, 0, nullptr, nullptr, nullptr);
    const std::string ten = TextOf(page, "ModuleDrawTen");
    EXPECT_NE(ten.find("2,900"), std::string::npos) << ten;
    EXPECT_EQ(ten.find("鑽石"), std::string::npos) << ten;
    EXPECT_EQ(TextOf(page, "Odds"), "S 2%\u3000A 22%\u3000B 26%\u3000C 50%") << "grade letters are not translated";
}

} // namespace
} // namespace Pelloran::Screens::Summons
