// The hero detail screen on a headless canvas: the error card, the compact header (grade, fate gems,
// shard track), the chrome the chart page hides, the inputs it hands the tabs, the entrance fade, the
// level-up receipt and the column of sections shown without tabs.
#include "screens/heroes/unit_detail_screen_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/units/constellation_definition.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/hero_detail_style.h"
#include "ui/kit/royal_hero_art.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Units::UnitDefinition;
using Core::Units::UnitRarity;
using Cut = UI::StarCourtMedal::Cut;

// Gives node i the last argument 10 * i, so the third node gets 30, while Model() puts one flat
// cost on its nodes. A text that expects "/ 10" for the third rank therefore proves that the
// screen reads the view model and not the definition. The default rate of 1.25 is what yields the
// 0.8 second interval further down.
std::shared_ptr<UnitDefinition> Hero(int32_t nodes, UnitRarity rarity = UnitRarity::Epic, float rate = 1.25f) {
    auto hero = std::make_shared<UnitDefinition>();
    hero->Configure("vale", "維爾", 100, rate, rarity, nullptr);
    hero->ConfigurePresentation(Core::Units::UnitRole::Control, "以寒霜減緩敵人。");
    std::vector<Core::Units::ConstellationNodeDefinition> defined;
    for (int32_t i = 1; i <= nodes; ++i)
        defined.emplace_back("n" + std::to_string(i), "星" + std::to_string(i), "效果", 10 * i);
    hero->Constellation().Configure(defined);
    return hero;
}

// A model of the hero with `unlocked` ranks open, each costing `cost` (none for 0).
UnitDetailViewModel Model(int32_t nodes, int32_t unlocked, int32_t shards, int32_t cost = 10) {
    UnitDetailViewModel model;
    // The definition and the view model get the same number of nodes with the same ids, n1 upward,
    // so both describe one constellation.
    model.Definition = Hero(nodes);
    // Level 7 is what the header prints as "Lv.7", and Preview() starts from the same level.
    model.Progression = {.UnitId = "vale", .Level = 7, .Constellation = unlocked};
    model.Shards = shards;
    for (int32_t i = 0; i < nodes; ++i) {
        ConstellationNodeViewModel node;
        node.Id = "n" + std::to_string(i + 1);
        node.Name = "星";
        node.Description = "效果";
        // A cost of 0 leaves ShardCost unset instead of storing zero. The screen treats an unset
        // cost as a case of its own, with no "/ cost" part in the text.
        if (cost > 0) node.ShardCost = cost;
        // Ranks open in order from the first. With unlocked = 2, n1 and n2 are open and n3 is the
        // next rank, whose cost the shard texts show.
        node.Unlocked = i < unlocked;
        model.Constellations.push_back(node);
    }
    return model;
}

// The tabs' inputs for the model, as the shell derives them.
UnitDetailTabsContext TabsFor(const UnitDetailViewModel& model) {
    // Portrait and RequestClose stay empty here, which lets a test see what the screen itself
    // fills in.
    UnitDetailTabsContext tabs;
    tabs.Definition = model.Definition;
    tabs.Progression = model.Progression;
    for (size_t i = 0; i < model.Constellations.size(); ++i) {
        const ConstellationNodeViewModel& node = model.Constellations[i];
        UnitDetailConstellationNodeContext entry;
        entry.Id = node.Id;
        // Tab indices start at 1. The chart page depends on five ranks in the order 1 to 5, so a
        // zero-based index would lose it.
        entry.Index = static_cast<int32_t>(i) + 1;
        entry.Name = node.Name;
        entry.Description = node.Description;
        // Each entry carries the hero's whole shard count, not a share of it.
        entry.ShardsOwned = model.Shards;
        // An unset cost stays unset on its way to the tabs.
        entry.ShardsRequired = node.ShardCost;
        entry.Unlocked = node.Unlocked;
        tabs.Constellations.push_back(entry);
    }
    return tabs;
}

// Keeps one canvas and one set of counters for the whole test. A test that shows several screens
// has to empty the canvas between them, because lookups go by name from the root and an older
// screen holds nodes of the same names.
struct UnitDetailScreenTest : testing::Test {
    // The screen, once its entrance has ended (it takes no input before).
    UnitDetailScreenView& Show(UnitDetailScreenContext context, bool settle = true) {
        // The host node is anchored from corner to corner, so the screen gets the full canvas.
        Ui::Node& screen = UI::UiFactory::Rect("Screen", canvas.root, {0, 0}, {1, 1});
        UnitDetailScreenView& view = UnitDetailScreenView::Build(&screen, std::move(context));
        // Ten frames of 1/30 second make about 0.33 seconds, which is longer than the 0.24 seconds
        // of the entrance. Without them a pressed button would do nothing. Pass settle = false to
        // look at the screen while it is still fading in.
        if (settle)
            for (int i = 0; i < 10; ++i) canvas.engine.Frame(1 / 30.0);
        return view;
    }
    UnitDetailScreenView& ShowTabbed(UnitDetailViewModel model) {
        UnitDetailScreenContext context;
        context.Model = std::move(model);
        // The count lives in the fixture and keeps growing over the screens of one test.
        context.Back = [this] { ++backs; };
        // Derived from context.Model and not from the parameter, which has been moved from by now.
        // The order of these lines matters.
        context.Tabs = TabsFor(*context.Model);
        return Show(std::move(context));
    }
    Ui::Node* Find(std::string_view name) const { return canvas.root.FindDescendant(name); }
    std::string TextOf(std::string_view name) const {
        Ui::Node* node = Find(name);
        const Ui::Text* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        // A missing node or text component comes back as "<name missing>", so a comparison fails
        // with the name in its message instead of crashing on a null pointer.
        return text ? text->GetText() : "<" + std::string(name) + " missing>";
    }
    template <class T>
    T* Part(std::string_view name) const {
        // Null stands for a missing node as well as for a node without the component. Callers that
        // go on to use the result assert it first where its absence is a likely failure.
        Ui::Node* node = Find(name);
        return node ? node->GetComponent<T>() : nullptr;
    }

    Testing::HeadlessCanvas canvas;
    int32_t backs = 0;
};

// The context is empty too, yet the error is the one for the null root and not the error card.
TEST_F(UnitDetailScreenTest, RefusesAMissingRoot) {
    EXPECT_THROW(UnitDetailScreenView::Build(nullptr, {}), Platform::ArgumentNullError);
}

// Covers no model at all, a model without a definition, and a screen without a Back callback. The
// first two must look the same, and the third loses both buttons because neither would have
// anything to call.
TEST_F(UnitDetailScreenTest, WithoutAHeroTheErrorCardRetriesWithBackBesideTheExitButton) {
    struct Case {
        bool model;
        bool back;
    };
    // The canvas is emptied before each case by destroying the first child until none is left, so
    // the lookups below can only meet the current screen.
    for (const Case c : {Case{false, true}, Case{true, true}, Case{false, false}}) {
        while (canvas.root.ChildCount() > 0) canvas.root.Child(0).DestroyImmediate();
        UnitDetailScreenContext context;
        if (c.model) context.Model = UnitDetailViewModel{}; // a model without its definition
        if (c.back) context.Back = [this] { ++backs; };
        UnitDetailScreenView& view = Show(std::move(context));
        // The view sits on a node of its own below the host node that Show() made.
        EXPECT_EQ(view.GetNode().Name(), "UnitDetailScreen");
        EXPECT_EQ(TextOf("Title"), "英雄資料載入失敗");
        EXPECT_EQ(TextOf("Detail"), "無法取得這位英雄的正式定義。");
        EXPECT_FALSE(view.HasSky());
        // The error card stands on the shared backdrop, the loaded hero under the sky. The header
        // test checks the opposite pair.
        EXPECT_NE(Find("SharedBackdrop"), nullptr);
        EXPECT_EQ(Find("UnitDetailHero"), nullptr);
        EXPECT_EQ(Find("BackFromUnitDetail") != nullptr, c.back);
        EXPECT_EQ(Find("Retry") != nullptr, c.back);
        if (c.back) {
            // Retry runs the same callback as the exit button. The counter is not reset between
            // cases, so the press is measured against its value just before: 0 to 1 in the first
            // case, 1 to 2 in the second.
            const int32_t before = backs;
            Part<Ui::Button>("Retry")->Press();
            EXPECT_EQ(backs, before + 1);
        }
    }
}

// Uses the defaults of Hero(): Epic gives the grade A, and the Control role gives its label.
TEST_F(UnitDetailScreenTest, TheHeaderShowsTheHeroUnderTheSkyWithTheExitButtonClosing) {
    UnitDetailScreenView& view = ShowTabbed(Model(5, 2, 4));
    EXPECT_TRUE(view.HasSky());
    EXPECT_EQ(Find("SharedBackdrop"), nullptr);
    EXPECT_EQ(TextOf("UnitDetailName"), "維爾");
    EXPECT_EQ(TextOf("UnitDetailLevel"), "Lv.7");
    EXPECT_EQ(TextOf("UnitDetailGrade"), "A");
    EXPECT_EQ(TextOf("UnitDetailRole"), "控制");
    ASSERT_NE(Find("UnitDetailSafeArea"), nullptr);
    EXPECT_NE(Find("UnitDetailSafeArea")->FindChild("UnitDetailOrluneFrame"), nullptr);
    // The paper is the color of the Image on the safe area node itself. The chart page switches
    // that Image off to let the sky through.
    EXPECT_EQ(Find("UnitDetailSafeArea")->GetComponent<Ui::Image>()->GetColor(), UI::HeroDetailStyle::Paper);
    Part<Ui::Button>("BackFromUnitDetail")->Press();
    EXPECT_EQ(backs, 1);
}

// GradeLetter is static, so this needs neither a canvas nor a screen.
TEST(UnitDetailScreenView, GradeLettersByRarity) {
    EXPECT_EQ(UnitDetailScreenView::GradeLetter(UnitRarity::Legendary), "S");
    EXPECT_EQ(UnitDetailScreenView::GradeLetter(UnitRarity::Epic), "A");
    EXPECT_EQ(UnitDetailScreenView::GradeLetter(UnitRarity::Rare), "B");
    EXPECT_EQ(UnitDetailScreenView::GradeLetter(UnitRarity::Common), "C");
    EXPECT_EQ(UnitDetailScreenView::GradeLetter(UnitRarity::Basic), "D");
}

// The track measures shards against the cost of the first locked rank and caps the bar at full: 4
// of 10 fills 0.4, and 1250 of 10 fills 1 while the text still shows the real count. With every
// rank open it turns gold and full whatever the shard count. Without a cost or without ranks there
// is nothing to measure, so a plain rule takes the place of the bar.
TEST_F(UnitDetailScreenTest, TheShardTrackCountsTowardTheNextRank) {
    constexpr Platform::Color Teal = Platform::Color::FromBytes(30, 197, 184, 255);
    constexpr Platform::Color Gold = Platform::Color::FromBytes(246, 179, 54, 255);
    struct Case {
        const char* what;
        int32_t nodes, unlocked, shards, cost;
        const char* text;
        Platform::Color accent;
        std::optional<float> fill; // none: a plain rule instead of the bar
    };
    const Case cases[] = {
        {"in progress", 5, 2, 4, 10, "星命碎片　4 / 10", Teal, 0.4f},
        {"over the cost", 5, 2, 1250, 10, "星命碎片　1,250 / 10", Teal, 1.0f},
        {"no cost", 5, 2, 4, 0, "星命碎片　4", Teal, std::nullopt},
        {"no ranks", 0, 0, 4, 10, "星命碎片　4", Teal, std::nullopt},
        {"complete", 5, 5, 4, 10, "星命已圓滿", Gold, 1.0f},
    };
    // The same node names return with each case, which is why the canvas is emptied first and each
    // check names its case.
    for (const Case& c : cases) {
        while (canvas.root.ChildCount() > 0) canvas.root.Child(0).DestroyImmediate();
        ShowTabbed(Model(c.nodes, c.unlocked, c.shards, c.cost));
        Ui::Node* track = Find("UnitDetailShardTrack");
        // An assertion, since the track is dereferenced from here on.
        ASSERT_NE(track, nullptr) << c.what;
        EXPECT_EQ(TextOf("UnitDetailShardSummary"), c.text) << c.what;
        const auto* emblem = track->FindChild("RoyalShard")->GetComponent<UI::RoyalHeroArt>();
        EXPECT_EQ(emblem->Accent(), c.accent) << c.what;
        Ui::Node* fill = track->FindDescendant("UnitDetailShardFill");
        EXPECT_EQ(fill != nullptr, c.fill.has_value()) << c.what;
        // Bar and rule exclude each other: one of them has to be there, never both.
        EXPECT_EQ(track->FindChild("RoyalRule") != nullptr, !c.fill) << c.what;
        // If the bar is missing or unexpected, the check above has already reported it, and this
        // guard avoids a null dereference.
        if (fill && c.fill) {
            // The fraction is the right anchor of the fill, so 0.4 covers 40 percent of its
            // parent's width at any size.
            EXPECT_FLOAT_EQ(fill->Transform().AnchorMax().x, *c.fill) << c.what;
            EXPECT_EQ(fill->GetComponent<Ui::Image>()->GetColor(), c.accent) << c.what;
            EXPECT_NE(fill->FindChild("ShardHighlight"), nullptr) << c.what;
        }
    }
}

// Gems are numbered from 0 while node ids start at 1, so FateGem0 stands for n1. With two ranks
// open, gems 0 and 1 are gilt jewels and gems 2 to 4 are ink seals.
TEST_F(UnitDetailScreenTest, FiveRanksSetFateGemsAlongThePortraitThatOpensTheChart) {
    ShowTabbed(Model(5, 2, 0));
    const Cut expected[] = {Cut::Jewel, Cut::Jewel, Cut::Seal, Cut::Seal, Cut::Seal};
    for (int32_t n = 0; n < 5; ++n) {
        auto* gem = Part<UI::StarCourtMedal>("FateGem" + std::to_string(n));
        ASSERT_NE(gem, nullptr) << n;
        EXPECT_EQ(gem->Shape(), expected[n]) << n;
        EXPECT_EQ(gem->Enamel(), n < 2 ? UI::StarCourtArt::Gilt : UI::StarCourtArt::Ink) << n;
    }
    // The arc dips toward the middle gem: the outer ones sit highest.
    const auto centreY = [&](int32_t n) {
        const auto& box = Find("FateGem" + std::to_string(n))->Transform();
        // The anchors are fractions of the parent's height with y growing upward, so the mean of
        // the two is the gem's centre whatever the canvas size.
        return (box.AnchorMin().y + box.AnchorMax().y) / 2;
    };
    EXPECT_NEAR(centreY(2), 0.055f, 1e-5f);
    // The outermost gem sits 0.092 above the middle one, at 0.147 of the height.
    EXPECT_NEAR(centreY(0), 0.055f + 0.092f, 1e-5f);
    EXPECT_NE(Part<Ui::Button>("UnitDetailPortrait"), nullptr);
}

// Three ranks are too few for the gems and for the chart, so the portrait has no button. The shard
// track does not depend on that and still counts toward n2.
TEST_F(UnitDetailScreenTest, AShortConstellationHasNoFateGemsAndAStillPortrait) {
    ShowTabbed(Model(3, 1, 4));
    for (int32_t n = 0; n < 5; ++n) EXPECT_EQ(Find("FateGem" + std::to_string(n)), nullptr) << n;
    EXPECT_EQ(Part<Ui::Button>("UnitDetailPortrait"), nullptr);
    EXPECT_EQ(TextOf("UnitDetailShardSummary"), "星命碎片　4 / 10");
}

TEST_F(UnitDetailScreenTest, TheTabsGetTheLookAndACloseThatGoesBack) {
    UnitDetailScreenContext context;
    context.Model = Model(5, 0, 0);
    context.Back = [this] { ++backs; };
    context.VisualDefinition = std::make_shared<Core::Units::BallVisualDefinition>();
    context.Tabs = TabsFor(*context.Model);
    // A second reference to the same object, kept to show that the tabs receive this very look as
    // their portrait.
    const auto look = context.VisualDefinition;
    // Passed as a copy, because the same context is used again for the second screen. What the
    // first screen fills into its own copy does not reach this one.
    UnitDetailScreenView& view = Show(context);
    ASSERT_NE(view.DetailTabs(), nullptr);
    EXPECT_EQ(view.DetailTabs()->Context().Portrait, look);
    // TabsFor() left the callback empty, so a callable one here was supplied by the screen.
    // Calling it must end in Back.
    ASSERT_TRUE(view.DetailTabs()->Context().RequestClose);
    view.DetailTabs()->Context().RequestClose();
    EXPECT_EQ(backs, 1);

    // A close of the caller's own is kept.
    int32_t own = 0;
    context.Tabs->RequestClose = [&own] { ++own; };
    while (canvas.root.ChildCount() > 0) canvas.root.Child(0).DestroyImmediate();
    Show(context).DetailTabs()->Context().RequestClose();
    EXPECT_EQ(own, 1);
    // Still 1 from the first screen: the caller's own close replaces the call to Back and does not
    // run in addition to it.
    EXPECT_EQ(backs, 1);
}

// Drives the switch directly, without the tabs, so it also holds where no chart page exists.
// Hiding has to be fully reversible.
TEST_F(UnitDetailScreenTest, TheChromeHidesWhileTheChartShowsAndThePaperGivesWayToTheSky) {
    UnitDetailScreenView& view = ShowTabbed(Model(5, 1, 0));
    Ui::Node* safe = Find("UnitDetailSafeArea");
    const char* chrome[] = {"UnitDetailHero", "UnitDetailOrluneFrame", "BackFromUnitDetail"};
    view.ShowDetailChrome(false);
    for (const char* name : chrome) EXPECT_FALSE(safe->FindChild(name)->ActiveSelf()) << name;
    // The paper is a component on the parent of the chrome, so it is disabled as an Image, while
    // the chrome pieces are deactivated as nodes.
    EXPECT_FALSE(safe->GetComponent<Ui::Image>()->Enabled());
    view.ShowDetailChrome(true);
    for (const char* name : chrome) EXPECT_TRUE(safe->FindChild(name)->ActiveSelf()) << name;
    EXPECT_TRUE(safe->GetComponent<Ui::Image>()->Enabled());
}

// Checks the wiring from a tab selection to the chrome, which the test above calls by hand.
TEST_F(UnitDetailScreenTest, SelectingTheChartTabHidesTheChromeAndAnotherShowsItAgain) {
    UnitDetailScreenView& view = ShowTabbed(Model(5, 1, 0));
    UnitDetailTabsView* tabs = view.DetailTabs();
    ASSERT_NE(tabs, nullptr);
    // Without a chart page, selecting the constellation tab has no reason to hide anything.
    if (!tabs->HasArtConstellation()) GTEST_SKIP() << "these tabs carry no chart page";
    Ui::Node* header = Find("UnitDetailHero");
    ASSERT_TRUE(tabs->SelectTab("constellation"));
    EXPECT_FALSE(header->ActiveSelf());
    // The dock may be absent or inactive, and either passes.
    EXPECT_FALSE(Find("UnitDetailTabDock") && Find("UnitDetailTabDock")->ActiveSelf());
    ASSERT_TRUE(tabs->SelectTab("attributes"));
    EXPECT_TRUE(header->ActiveSelf());
}

TEST_F(UnitDetailScreenTest, TheEntranceFadesAndGrowsInThenTakesInput) {
    // A null node gives back null instead of an error, unlike the null root of the screen.
    EXPECT_EQ(UnitDetailEntranceTween::Play(nullptr), nullptr);
    Ui::Node& rect = UI::UiFactory::Rect("Animated", canvas.root, {0, 0}, {1, 1});
    UnitDetailEntranceTween* tween = UnitDetailEntranceTween::Play(&rect);
    ASSERT_NE(tween, nullptr);
    // The group was not on the node before, so Play() has added it. The starting state must be in
    // place at once, before the first step, or the node would flash at full opacity for a frame.
    auto* group = rect.GetComponent<Ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FLOAT_EQ(rect.Transform().LocalScale().x, 0.965f);
    struct Step {
        float seconds;
        float alpha; // 1 - (1 - t / 0.24)^3
    };
    // The steps add up, so the checks fall at 0.06, 0.12 and 0.18 seconds. At 0.12, t / 0.24 is
    // 0.5 and alpha is 1 - 0.5^3 = 0.875.
    for (const Step s : {Step{0.06f, 0.578125f}, Step{0.06f, 0.875f}, Step{0.06f, 0.984375f}}) {
        tween->Step(s.seconds);
        EXPECT_NEAR(group->Alpha(), s.alpha, 1e-5f) << tween->Elapsed();
        // The scale follows the eased alpha and not the raw time: at alpha 0.875 it is 0.965 +
        // 0.030625 = 0.995625.
        EXPECT_NEAR(rect.Transform().LocalScale().x, 0.965f + 0.035f * s.alpha, 1e-5f) << tween->Elapsed();
        // Input stays off even at 98 percent opacity. It comes on at the end, not gradually.
        EXPECT_FALSE(group->Interactable());
        EXPECT_TRUE(tween->Enabled());
    }
    // This reaches 0.28 seconds, past the end. Alpha and scale must stop at exactly 1 instead of
    // overshooting, and the tween then disables itself.
    tween->Step(0.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(rect.Transform().LocalScale().x, 1);
    EXPECT_TRUE(group->Interactable());
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_FALSE(tween->Enabled());
}

TEST_F(UnitDetailScreenTest, TheScreenTakesNoInputUntilItsEntranceEnds) {
    UnitDetailScreenContext context;
    context.Model = Model(5, 1, 0);
    context.Back = [this] { ++backs; };
    // Not settled, so the entrance is still at its start when the button is pressed.
    Show(std::move(context), false);
    auto* group = Find("UnitDetailSafeArea")->GetComponent<Ui::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    // The button itself is enabled. The press is refused because the canvas group above it takes
    // no input yet.
    Part<Ui::Button>("BackFromUnitDetail")->Press();
    EXPECT_EQ(backs, 0);
    for (int i = 0; i < 10; ++i) canvas.engine.Frame(1 / 30.0);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    Part<Ui::Button>("BackFromUnitDetail")->Press();
    EXPECT_EQ(backs, 1);
}

// A stat gets a block only if it has a target text that differs from the current one. The first
// "atk" has no target, so its "+5" alone earns no line, and "rate" goes from 1.2 to 1.2 and drops
// out. The rest keep their order, and the change stands in parentheses only where one is given. If
// nothing remains, one sentence says so.
TEST(UnitUpgradeReceipt, ListsOnlyTheStatsThatChange) {
    using Value = Core::Units::UnitStatPresentedValue;
    struct Case {
        const char* what;
        std::vector<Value> values;
        const char* text;
    };
    const Case cases[] = {
        {"nothing changes", {}, "維爾\nLv.3 → Lv.4\n\n本次等級已提升，戰鬥數值沒有變化。"},
        {"no target or equal texts",
         {Value("atk", "攻擊力", "120", "", false, 0, "+5"), Value("rate", "攻速", "1.2", "1.2", true, 0)},
         "維爾\nLv.3 → Lv.4\n\n本次等級已提升，戰鬥數值沒有變化。"},
        {"changed, in order",
         {Value("atk", "攻擊力", "120", "132", true, 1, "+12"), Value("rate", "攻速", "1.2", "1.2", true, 0),
          Value("crit", "暴擊", "4%", "5%", true, 1)},
         "維爾\nLv.3 → Lv.4\n\n攻擊力\n120 → 132  （+12）\n\n暴擊\n4% → 5%"},
    };
    for (const Case& c : cases) EXPECT_EQ(UnitUpgradeReceipt::Format("維爾", 3, 4, c.values), c.text) << c.what;
}

// Without tabs: the column of sections.
struct UnitDetailFallbackTest : UnitDetailScreenTest {
    // Leaving context.Tabs unset is what selects the column of sections.
    UnitDetailScreenView& ShowColumn(UnitDetailViewModel model) {
        UnitDetailScreenContext context;
        context.Model = std::move(model);
        context.Back = [this] { ++backs; };
        // Both callbacks write to one list in different forms, "vale@8" for an upgrade and
        // "modules:vale" for the modules, so a test sees which one ran and how often.
        context.RequestUpgradeConfirmation = [this](const std::string& id, const Core::Profile::UnitUpgradePreview& p) {
            requested.push_back(id + "@" + std::to_string(p.NextLevel));
        };
        context.OpenCosmetics = [this](const std::string& id) { requested.push_back("modules:" + id); };
        return Show(std::move(context));
    }
    // Gold, flag and reason change together, so the preview never contradicts itself: 12000
    // against a cost of 900 is possible, 300 is not.
    static Core::Profile::UnitUpgradePreview Preview(bool possible) {
        Core::Profile::UnitUpgradePreview preview;
        preview.UnitId = "vale";
        preview.CurrentLevel = 7;
        preview.NextLevel = 8;
        preview.LevelCap = 30;
        preview.GoldCost = 900;
        preview.CurrentGold = possible ? 12000 : 300;
        preview.CanUpgrade = possible;
        if (!possible) preview.UnavailableReason = "金幣不足";
        return preview;
    }
    float SectionHeight(std::string_view name) const {
        // The height the section asks of its layout, not a measured one, so no layout pass has to
        // run first.
        return Find(name)->GetComponent<Ui::LayoutElement>()->PreferredHeight();
    }
    std::vector<std::string> requested;
};

TEST_F(UnitDetailFallbackTest, TheSectionsStackInTheHostWithoutTheTabbedHeader) {
    UnitDetailViewModel model = Model(5, 2, 1234);
    model.Upgrade = Preview(true);
    UnitDetailScreenView& view = ShowColumn(std::move(model));
    EXPECT_EQ(view.DetailTabs(), nullptr);
    Ui::Node* host = Find("UnitDetailContentHost");
    ASSERT_NE(host, nullptr);
    Ui::Node* content = host->FindDescendant("UnitDetailScrollContent");
    ASSERT_NE(content, nullptr);
    std::vector<std::string> names;
    for (size_t i = 0; i < content->ChildCount(); ++i) names.push_back(content->Child(i).Name());
    // The child order is the order on screen, so the whole list is compared at once. The ultimate
    // section is not part of it.
    EXPECT_EQ(names, (std::vector<std::string>{"UnitDetailHero", "UnitDetailStats", "UnitDetailAbility",
                                               "UnitDetailConstellations", "UnitDetailProgression"}));
    EXPECT_EQ(Find("UnitDetailShardTrack"), nullptr);
    EXPECT_NE(Find("BackFromUnitDetail"), nullptr);
    // Two ranks are open, so the 10 is the cost of n3. The track of the tabbed header is absent,
    // and this text takes over the count.
    EXPECT_EQ(TextOf("ShardValue"), "✦ 英雄碎片　1,234 / 10");
    EXPECT_EQ(TextOf("ConstellationSummary"), "已解鎖 2 / 5　·　持有碎片 1,234");
    // 142 for each rank plus 185 for the rest makes 895 for five ranks.
    EXPECT_FLOAT_EQ(SectionHeight("UnitDetailConstellations"), 142 * 5 + 185);
    EXPECT_EQ(TextOf("UpgradeLevelPreview"), "Lv.7　→　Lv.8");
    // The gold owned comes first, then the cost.
    EXPECT_EQ(TextOf("UpgradeCostPreview"), "金幣 12,000／900");
    EXPECT_EQ(TextOf("ProgressionNote"), "升級消耗金幣。");
}

TEST_F(UnitDetailFallbackTest, TheRankRowsTellUnlockedCostAndUnsetRanksApart) {
    UnitDetailViewModel model = Model(3, 1, 7);
    // Only the third rank loses its cost, so the three rows each take a different path: n1 is
    // unlocked, n2 compares 7 shards with 10, and n3 has nothing to compare.
    model.Constellations[2].ShardCost.reset();
    ShowColumn(std::move(model));
    const char* expected[] = {"已解鎖", "7/10 碎片", "需求待設定"};
    for (int32_t i = 0; i < 3; ++i) {
        Ui::Node* row = Find("ConstellationNode_n" + std::to_string(i + 1));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->FindChild("NodeState")->GetComponent<Ui::Text>()->GetText(), expected[i]) << i;
        EXPECT_EQ(row->FindDescendant("Label")->GetComponent<Ui::Text>()->GetText(), std::to_string(i + 1)) << i;
    }
}

// The interval is the inverse of the rate: 1 / 1.25 = 0.8 seconds. A rate of 0 would divide by
// zero and 0.001 would read as 1000 seconds, so both count as not attacking.
TEST_F(UnitDetailFallbackTest, AHeroThatNeverAttacksHasNoInterval) {
    struct Case {
        float rate;
        const char* interval;
    };
    for (const Case c : {Case{0, "不主動攻擊"}, Case{0.001f, "不主動攻擊"}, Case{1.25f, "0.8 秒／次"}}) {
        while (canvas.root.ChildCount() > 0) canvas.root.Child(0).DestroyImmediate();
        UnitDetailViewModel model = Model(5, 0, 0);
        // Replaces the definition from Model(), which has the default rate.
        model.Definition = Hero(5, UnitRarity::Epic, c.rate);
        ShowColumn(std::move(model));
        EXPECT_EQ(Find("Stat_1")->FindChild("Label")->GetComponent<Ui::Text>()->GetText(), "攻擊間隔");
        EXPECT_EQ(Find("Stat_1")->FindChild("Value")->GetComponent<Ui::Text>()->GetText(), c.interval) << c.rate;
    }
}

TEST_F(UnitDetailFallbackTest, WithoutAPreviewOnlyTheModulesButtonRemains) {
    // Model() never sets Upgrade, so the section has no preview to show.
    ShowColumn(Model(5, 0, 0));
    EXPECT_EQ(TextOf("UpgradeUnavailable"), "升級預覽尚未載入。");
    EXPECT_EQ(Find("UpgradeUnitFromDetail"), nullptr);
    Part<Ui::Button>("OpenUnitCosmetics")->Press();
    EXPECT_EQ(requested, (std::vector<std::string>{"modules:vale"}));
}

TEST_F(UnitDetailFallbackTest, TheUpgradeButtonAsksOnlyWhenTheUpgradeIsPossible) {
    struct Case {
        bool possible;
        const char* label;
        Platform::Color cost;
    };
    for (const Case c :
         {Case{true, "確認升級至 Lv.8", {1, 0.82f, 0.36f, 1}}, Case{false, "金幣不足", {1, 0.49f, 0.49f, 1}}}) {
        while (canvas.root.ChildCount() > 0) canvas.root.Child(0).DestroyImmediate();
        // The list belongs to the fixture, so a request from the case before would otherwise be
        // counted again.
        requested.clear();
        UnitDetailViewModel model = Model(5, 0, 0);
        model.Upgrade = Preview(c.possible);
        ShowColumn(std::move(model));
        auto* button = Part<Ui::Button>("UpgradeUnitFromDetail");
        ASSERT_NE(button, nullptr);
        // The button's label doubles as the explanation: when the upgrade is impossible it shows
        // the preview's reason.
        EXPECT_EQ(button->GetNode().FindChild("Label")->GetComponent<Ui::Text>()->GetText(), c.label);
        EXPECT_EQ(button->Interactable(), c.possible);
        EXPECT_EQ(Part<Ui::Text>("UpgradeCostPreview")->GetColor(), c.cost);
        // Pressed in both cases on purpose. The disabled button has to swallow the press and leave
        // the list empty.
        button->Press();
        EXPECT_EQ(requested, c.possible ? std::vector<std::string>{"vale@8"} : std::vector<std::string>{});
    }
}

TEST_F(UnitDetailFallbackTest, NoRanksLeaveTheShortestConstellationSection) {
    ShowColumn(Model(0, 0, 0));
    // The formula alone would give 185 for no ranks, so 300 is the lower bound.
    EXPECT_FLOAT_EQ(SectionHeight("UnitDetailConstellations"), 300);
    EXPECT_EQ(Find("ConstellationList")->ChildCount(), 0u);
    // Without a next rank there is no cost, and a dash takes its place.
    EXPECT_EQ(TextOf("ShardValue"), "✦ 英雄碎片　0 / —");
}

TEST_F(UnitDetailFallbackTest, TheUltimateSectionShowsItsNameAndCooldown) {
    UnitDetailViewModel model = Model(0, 0, 0);
    auto hero = Hero(0);
    hero->ConfigureUltimate("meteor", "流星墜落", "召喚流星。", Core::Units::UltimateEffectKind::MeteorFall, 32.5f, 2,
                            0, 0);
    model.Definition = hero;
    UnitDetailScreenView& view = ShowColumn(std::move(model));
    // BuildUltimate() is called by hand, so it gets a column of its own next to the finished
    // screen.
    Ui::Node& column = UI::UiFactory::Rect("Column", canvas.root, {0, 0}, {1, 1});
    view.BuildUltimate(column);
    EXPECT_FLOAT_EQ(SectionHeight("UnitDetailUltimate"), 350);
    EXPECT_EQ(TextOf("UltimateName"), "流星墜落");
    EXPECT_EQ(TextOf("UltimateCooldown"), "冷卻時間　32.5 秒");
    EXPECT_EQ(Find("UltimateUnavailable"), nullptr);
}

TEST(UnitDetailScreenView, CombatStyleLabels) {
    using Core::Units::UnitCombatStyle;
    // The last entry is a value outside the enum, which falls back to the single-target label
    // instead of an empty text.
    const std::pair<UnitCombatStyle, const char*> cases[] = {
        {UnitCombatStyle::Single, "單體攻擊"},
        {UnitCombatStyle::Area, "範圍攻擊"},
        {UnitCombatStyle::Chain, "連鎖攻擊"},
        {UnitCombatStyle::Pierce, "穿透攻擊"},
        {UnitCombatStyle::Echo, "回響攻擊"},
        {UnitCombatStyle::Multi, "多重攻擊"},
        {UnitCombatStyle::ReversePath, "逆向路徑"},
        {UnitCombatStyle::Support, "支援效果"},
        {static_cast<UnitCombatStyle>(42), "單體攻擊"},
    };
    for (const auto& [style, label] : cases) EXPECT_EQ(UnitDetailScreenView::CombatStyleLabel(style), label);
}

} // namespace
} // namespace Pelloran::Screens::Heroes
