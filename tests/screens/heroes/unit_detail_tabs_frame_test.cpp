// The hero detail tabs' frame: the argument checks, the old tab ids, the lazily built pages and their
// transitions, the selection events, where the constellation page lives, the hero's theme and the
// tab buttons' looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/text.h"
#include "screens/collection/unit_management_hub_view.h"
#include "screens/heroes/unit_constellation_art_view.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "screens/modules/overclock_equipment_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/orlune_ui.h"
#include "ui/kit/rarity_visual_system.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Units::UnitDefinition;

// The id varies because the runtime theme is named after it. The rarity stays Epic.
std::shared_ptr<UnitDefinition> MakeHero(std::string id) {
    auto hero = std::make_shared<UnitDefinition>();
    hero->Configure(std::move(id), "烈焰", 24, 1, Core::Units::UnitRarity::Epic, nullptr);
    hero->ConfigurePresentation(Core::Units::UnitRole::Attack, "以烈焰灼燒敵人。");
    return hero;
}

// Keeps the order of the list it is given, so a test can hand over ranks that are out of order,
// such as 1, 2, 4, 3, 5.
std::vector<UnitDetailConstellationNodeContext> Nodes(std::vector<int32_t> indices) {
    std::vector<UnitDetailConstellationNodeContext> nodes;
    for (int32_t index : indices) {
        UnitDetailConstellationNodeContext node;
        node.Id = "node" + std::to_string(index);
        node.Index = index;
        node.Name = "天穹";
        nodes.push_back(node);
    }
    return nodes;
}

class UnitDetailTabsFrameTest : public ::testing::Test {
protected:
    // Four ranks by default, one short of what the chart page needs, so the constellation pane
    // stays among the other panes unless a test asks for five.
    UnitDetailTabsView& Build(std::string initial = "attributes", std::vector<int32_t> nodes = {1, 2, 3, 4}) {
        UnitDetailTabsContext context;
        context.Definition = MakeHero("flare");
        context.InitialTabId = std::move(initial);
        context.Constellations = Nodes(std::move(nodes));
        Ui::Node& root = canvas.root.CreateChild("UnitDetailSafeArea");
        root.Transform().Stretch();
        UnitDetailTabsView& view = UnitDetailTabsView::Build(&root, std::move(context));
        // Subscribed after Build() has made the first selection, so `raised` holds only later
        // changes. Another Build() in the same test replaces the subscription.
        subscription = view.SelectedTabChanged().Subscribe([this](const std::string& id) { raised.push_back(id); });
        return view;
    }
    Ui::Node* At(std::string_view name) const { return canvas.root.FindDescendant(name, true); }
    // Walks the children directly and counts inactive nodes too, so a page in a hidden pane is
    // still found.
    int Count(const Ui::Node& under, std::string_view name) const {
        int n = under.Name() == name ? 1 : 0;
        for (size_t i = 0; i < under.ChildCount(); ++i) n += Count(under.Child(i), name);
        return n;
    }
    static float TransitionSeconds(const Ui::Node& pane) {
        const auto* transition = pane.GetComponent<Collection::UnitManagementPaneTransition>();
        // -1 means that the pane has no transition at all, which is different from a transition of
        // 0 seconds that shows at once.
        return transition ? transition->Duration() : -1.0f;
    }

    Testing::HeadlessCanvas canvas;
    // Declared after the canvas and therefore destroyed before it, while the view it listens to
    // still exists.
    Platform::Subscription subscription;
    std::vector<std::string> raised;
};

TEST_F(UnitDetailTabsFrameTest, BuildRefusesAMissingRootOrHero) {
    // Caught by hand instead of with EXPECT_THROW, because the parameter name matters as well as
    // the type. FAIL() returns from the test and throws nothing, so the handler cannot swallow it.
    try {
        UnitDetailTabsView::Build(nullptr, UnitDetailTabsContext{});
        FAIL() << "no root";
    } catch (const Platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "root");
    }
    try {
        // The root is valid this time, so the missing definition is what gets reported, against
        // the context.
        UnitDetailTabsView::Build(&canvas.root, UnitDetailTabsContext{});
        FAIL() << "no hero";
    } catch (const Platform::ArgumentError& error) {
        EXPECT_STREQ(error.what(), "Unit definition is required.");
        EXPECT_EQ(error.ParamName(), "context");
    }
}

TEST_F(UnitDetailTabsFrameTest, OldTabIdsOpenTheirNewTabsAndUnknownOnesTheAttributes) {
    struct Case {
        std::string initial;
        std::string selected;
    };
    // Two old ids lead to the attributes and "cosmetics" leads to the overclock tab. Matching is
    // case-sensitive, so "Overclock" counts as unknown.
    const std::vector<Case> cases{{"details", "attributes"},   {"upgrade", "attributes"},
                                  {"cosmetics", "overclock"},  {"constellation", "constellation"},
                                  {"Overclock", "attributes"}, {"", "attributes"},
                                  {"nonsense", "attributes"}};
    for (const Case& c : cases) {
        UnitDetailTabsView& view = Build(c.initial);
        ASSERT_TRUE(view.SelectedTabId().has_value()) << c.initial;
        EXPECT_EQ(*view.SelectedTabId(), c.selected) << c.initial;
        EXPECT_TRUE(view.Pane(c.selected)->ActiveSelf()) << c.initial;
        // Every Build() adds another view to the same canvas, so each one is removed before the
        // next.
        view.GetNode().DestroyImmediate();
    }
    // The translation alone leaves unknown and empty ids as they are. Falling back to the
    // attributes is a separate step, taken for the initial tab.
    EXPECT_EQ(UnitDetailTabsView::NormalizeTabId("Details"), "Details");
    EXPECT_EQ(UnitDetailTabsView::NormalizeTabId(""), "");
}

TEST_F(UnitDetailTabsFrameTest, APageIsBuiltAtItsFirstSelectionOnlyAndOnlyTheSelectedPaneShows) {
    UnitDetailTabsView& view = Build();
    Ui::Node& attributes = *view.Pane("attributes");
    Ui::Node& overclock = *view.Pane("overclock");
    EXPECT_EQ(Count(attributes, "DetailStatsHost"), 1);
    // The pane exists from the start, but its page does not until the tab is selected.
    EXPECT_EQ(overclock.ChildCount(), 0u);
    EXPECT_EQ(overclock.GetComponent<Modules::OverclockEquipmentView>(), nullptr);

    EXPECT_TRUE(view.SelectTab("overclock"));
    EXPECT_TRUE(view.SelectTab("attributes"));
    // The old id leads to the overclock tab a second time. A page built on every visit would now
    // be there twice.
    EXPECT_TRUE(view.SelectTab("cosmetics"));
    std::vector<Modules::OverclockEquipmentView*> pages;
    overclock.GetComponentsInChildren(pages, true);
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(Count(attributes, "DetailStatsHost"), 1);
    EXPECT_TRUE(overclock.ActiveSelf());
    EXPECT_FALSE(attributes.ActiveSelf());
    EXPECT_FALSE(view.Pane("constellation")->ActiveSelf());
    // Listeners get the translated id, so the last entry is "overclock" and not "cosmetics". The
    // initial selection is absent because it came before the subscription.
    EXPECT_EQ(raised, (std::vector<std::string>{"overclock", "attributes", "overclock"}));
}

TEST_F(UnitDetailTabsFrameTest, TheFirstSelectionShowsAtOnceAndLaterOnesFadeIn) {
    UnitDetailTabsView& view = Build();
    // Nothing was on screen before, so there is nothing to fade from.
    EXPECT_EQ(TransitionSeconds(*view.Pane("attributes")), 0.0f);
    ASSERT_TRUE(view.SelectTab("overclock"));
    EXPECT_FLOAT_EQ(TransitionSeconds(*view.Pane("overclock")), 0.18f);
    // The second argument turns the fade off even for a later selection.
    ASSERT_TRUE(view.SelectTemplateTab("attributes", false));
    EXPECT_EQ(TransitionSeconds(*view.Pane("attributes")), 0.0f);
}

TEST_F(UnitDetailTabsFrameTest, TheSelectedTabAgainAnswersTrueQuietlyAndUnknownIdsFalse) {
    UnitDetailTabsView& view = Build();
    raised.clear();
    EXPECT_TRUE(view.SelectTab("attributes"));
    // "details" translates to the tab that is already open, so it too succeeds without an event.
    EXPECT_TRUE(view.SelectTab("details"));
    EXPECT_TRUE(raised.empty());
    // Unlike an unknown initial id, an unknown id here does not fall back: the call answers false
    // and the selection stays where it was.
    for (std::string_view unknown : {"", "  ", "Attributes", "backpack"}) {
        EXPECT_FALSE(view.SelectTab(unknown)) << unknown;
        EXPECT_EQ(*view.SelectedTabId(), "attributes") << unknown;
    }
    EXPECT_TRUE(raised.empty());
}

TEST_F(UnitDetailTabsFrameTest, WithoutFiveOrderedRanksTheRecordListSitsInTheContent) {
    // The lists are too short, out of order and empty. Five ranks are not enough if 4 comes before
    // 3.
    for (const std::vector<int32_t>& nodes :
         {std::vector<int32_t>{1, 2, 3, 4}, std::vector<int32_t>{1, 2, 4, 3, 5}, std::vector<int32_t>{}}) {
        UnitDetailTabsView& view = Build("constellation", nodes);
        EXPECT_FALSE(view.HasArtConstellation()) << nodes.size();
        // The constellation tab is selected here, yet the answer is false, since it speaks of the
        // chart page and not of the tab.
        EXPECT_FALSE(view.IsArtConstellationSelected()) << nodes.size();
        Ui::Node* pane = view.Pane("constellation");
        ASSERT_NE(pane, nullptr);
        ASSERT_NE(pane->Parent(), nullptr);
        EXPECT_EQ(pane->Parent()->Name(), "UnitDetailTabContent") << nodes.size();
        EXPECT_TRUE(pane->ActiveSelf());
        view.GetNode().DestroyImmediate();
    }
}

TEST_F(UnitDetailTabsFrameTest, TheChartPaneCoversTheScreenAndDrawsAboveItsSiblingsWhenSelected) {
    UnitDetailTabsContext probe;
    probe.Definition = MakeHero("flare");
    probe.Constellations = Nodes({1, 2, 3, 4, 5});
    // Asks the chart view itself, with the same ranks that Build() gets below, so the skip and the
    // frame rely on one rule.
    if (!UnitConstellationArtView::Supports(probe)) GTEST_SKIP() << "the chart page is not in this build";
    UnitDetailTabsView& view = Build("attributes", {1, 2, 3, 4, 5});
    ASSERT_TRUE(view.HasArtConstellation());
    Ui::Node* pane = view.Pane("constellation");
    ASSERT_NE(pane, nullptr);
    // The parent is the view's own node and not the content area, which lets the pane cover the
    // whole screen.
    EXPECT_EQ(pane->Parent(), &view.GetNode());
    EXPECT_FALSE(view.IsArtConstellationSelected());
    ASSERT_TRUE(view.SelectTab("constellation"));
    EXPECT_TRUE(view.IsArtConstellationSelected());
    // Later siblings draw on top, so being last puts the chart above the rest of the frame.
    EXPECT_EQ(pane->SiblingIndex(), static_cast<int>(view.GetNode().ChildCount()) - 1);
    ASSERT_TRUE(view.SelectTab("attributes"));
    EXPECT_FALSE(view.IsArtConstellationSelected());
}

TEST_F(UnitDetailTabsFrameTest, TheThemeTakesTheHerosAccentAndItsName) {
    const auto hero = MakeHero("flare");
    const auto theme = UnitDetailTabsView::CreateRuntimeTheme(hero.get());
    const Platform::Color accent = UI::RarityVisualSystem::Resolve(*hero).Accent;
    // Both parts are pointers and are dereferenced below.
    ASSERT_TRUE(theme->Palette && theme->SelectedTab);
    EXPECT_EQ(theme->Palette->RoyalPurple, accent);
    // The accent moved 18 percent of the way to white: a channel of 0.5 becomes 0.5 + 0.5 * 0.18 =
    // 0.59.
    EXPECT_FLOAT_EQ(theme->Palette->CrystalCyan.r, accent.r + (1 - accent.r) * 0.18f);
    EXPECT_FLOAT_EQ(theme->Palette->CrystalCyan.b, accent.b + (1 - accent.b) * 0.18f);
    EXPECT_EQ(theme->Palette->DarkCosmicBlue, UI::OrluneUi::Background());
    EXPECT_EQ(theme->Palette->PrimaryText, UnitDetailTabsView::DetailInk);
    EXPECT_EQ(theme->SelectedTab->Surface, accent);
    EXPECT_EQ(theme->SelectedTab->Border, (Platform::Color{1, 0.74f, 0.3f, 1}));
    EXPECT_FLOAT_EQ(theme->SelectedTab->Scale, 1.02f);

    EXPECT_EQ(UnitDetailTabsView::RuntimeThemeName(hero.get()), "UnitDetailTheme_flare");
    // An empty id is treated like a missing hero, so the name never ends in a bare underscore.
    EXPECT_EQ(UnitDetailTabsView::RuntimeThemeName(MakeHero("").get()), "UnitDetailTheme_Basic");
    EXPECT_EQ(UnitDetailTabsView::RuntimeThemeName(nullptr), "UnitDetailTheme_Basic");

    UnitDetailTabsView& view = Build();
    // Build() was given no theme, so the context points at the one the view owns. That pointer is
    // good only as long as the view.
    EXPECT_EQ(view.Context().Theme, &view.RuntimeTheme());
}

TEST_F(UnitDetailTabsFrameTest, OnlyTheSelectedTabButtonLooksSelected) {
    UnitDetailTabsView& view = Build();
    // Checks all three buttons on every call, so after a switch the old button must have returned
    // to its plain look as well.
    auto check = [&](std::string_view selectedId) {
        for (std::string_view id : {"attributes", "constellation", "overclock"}) {
            const bool selected = id == selectedId;
            Ui::Node* button = At("HubTab_" + std::string(id));
            ASSERT_NE(button, nullptr) << id;
            const Platform::Color surface =
                selected ? Platform::Color{0.33f, 0.47f, 0.41f, 1} : Platform::Color{1, 1, 1, 1};
            EXPECT_EQ(button->GetComponent<Ui::Image>()->GetColor(), surface) << id;
            const Ui::Text* label = button->FindChild("Label")->GetComponent<Ui::Text>();
            const Platform::Color ink = selected ? Platform::Color{1, 1, 1, 1} : UI::HeroDetailStyle::Ink;
            EXPECT_EQ(label->GetColor(), ink) << id;
            // Size and weight change along with the colors, so each is compared separately.
            EXPECT_EQ(label->FontSize(), selected ? 29.0f : 27.0f) << id;
            EXPECT_EQ(label->Style(), selected ? Ui::FontStyle::Bold : Ui::FontStyle::Normal) << id;
            EXPECT_EQ(button->FindChild("TemplateTabSelection")->ActiveSelf(), selected) << id;
        }
    };
    check("attributes");
    ASSERT_TRUE(view.SelectTab("constellation"));
    check("constellation");
}

TEST_F(UnitDetailTabsFrameTest, CosmeticsWithoutTheirInputsShowTheStateCard) {
    UnitDetailTabsContext context;
    context.Definition = MakeHero("flare");
    Ui::Node& pane = canvas.root.CreateChild("Pane");
    // The page is built on a bare pane without the tabs frame, and the context holds nothing but
    // the hero.
    UnitDetailTabsView::BuildCosmetics(pane, context);
    Ui::Node* state = pane.FindDescendant("StatePanel");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->FindDescendant("Title")->GetComponent<Ui::Text>()->GetText(), "造型資料尚未載入");
    // The card only states that the data is not loaded; it offers no button to try again.
    EXPECT_EQ(state->FindDescendant("Retry"), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Heroes
