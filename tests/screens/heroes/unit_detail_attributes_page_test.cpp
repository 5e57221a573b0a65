// The attributes page of the hero detail tabs: the combat values and their fallbacks, the other
// values and which rows they leave out, the section heights, the skill rows opening and closing, the
// trait text's fallback, the upgrade footer's label, cost line and single request, and object names.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/layout.h"
#include "platform/canvas/text.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "tests/support/headless_canvas.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Profile::UnitUpgradePreview;
using Core::Units::UnitDefinition;
using Core::Units::UnitMechanicDetailDefinition;
using Core::Units::UnitStatPresentedValue;

// Calls the static builders and text helpers of UnitDetailTabsView on a headless canvas and reads
// the result back by object name: texts, preferred heights, anchors and button states. MakeHero,
// Stat and Preview supply the hero, the presented rows and the upgrade offer that go into a
// context, and a builder turns that context into nodes under a pane. Nothing is drawn, so the
// expected numbers are the heights the sections ask for. Loops that build a pane per case destroy
// it at the end of the case, so no nodes of the same name are left for the next one.
std::shared_ptr<UnitDefinition> MakeHero(float rate = 1, int32_t targets = 1,
                                         std::vector<UnitMechanicDetailDefinition> details = {}) {
    auto hero = std::make_shared<UnitDefinition>();
    // Attack 24 and the rate in attacks per second are what the combat values fall back to: a rate
    // of 0.5 reads as one attack every 2 seconds.
    hero->Configure("flare", "烈焰", 24, rate, Core::Units::UnitRarity::Legendary, nullptr);
    hero->ConfigureCombat(Core::Units::UnitCombatStyle::Single, targets, 1, 1, 0, 1, 0, 0.45f, {0.9f, 0.4f, 0.2f, 1});
    // This sentence is the profile text that the trait section shows ahead of the passive
    // description.
    hero->ConfigurePresentation(Core::Units::UnitRole::Attack, "以烈焰灼燒敵人。");
    hero->Mechanic().ConfigureDetails(std::move(details));
    return hero;
}

UnitStatPresentedValue Stat(std::string id, std::string label, std::string current) {
    // The last three arguments stay neutral, so a test varies only the id, the label and the value
    // text.
    return UnitStatPresentedValue(std::move(id), std::move(label), std::move(current), {}, false, 0);
}

UnitUpgradePreview Preview(int32_t level, int32_t cap, int32_t gold, int32_t shardCost, int32_t shards, bool can,
                           std::string reason = {}) {
    UnitUpgradePreview preview;
    preview.UnitId = "flare";
    preview.CurrentLevel = level;
    // The next level is not held to the cap: level 30 of 30 gives 31 here, and the footer is
    // expected to recognise the cap from the current level and the cap.
    preview.NextLevel = level + 1;
    preview.LevelCap = cap;
    preview.GoldCost = gold;
    preview.ShardCost = shardCost;
    preview.CurrentShards = shards;
    preview.CanUpgrade = can;
    preview.UnavailableReason = std::move(reason);
    return preview;
}

class UnitDetailAttributesTest : public ::testing::Test {
protected:
    // Each call adds another pane of the same name, so a test that builds repeatedly searches
    // under the returned pane and destroys it afterwards.
    Ui::Node& Pane() {
        Ui::Node& pane = canvas.root.CreateChild("HubPane_attributes");
        pane.Transform().Stretch();
        return pane;
    }
    Ui::Node* At(std::string_view name) const { return canvas.root.FindDescendant(name, true); }
    std::string TextOf(const Ui::Node& under, std::string_view name) const {
        const Ui::Node* node = under.FindDescendant(name, true);
        // A missing node yields a marker text, so a comparison fails with a readable message
        // instead of following a null pointer.
        return node ? node->GetComponent<Ui::Text>()->GetText() : "<none>";
    }
    static float Height(const Ui::Node* node) {
        const auto* element = node ? node->GetComponent<Ui::LayoutElement>() : nullptr;
        // A missing node or layout element gives -2, which matches no expected height, so a height
        // can be compared before the node itself is checked.
        return element ? element->PreferredHeight() : -2.0f;
    }

    Testing::HeadlessCanvas canvas;
};

TEST_F(UnitDetailAttributesTest, TheCombatValuesPreferTheirPresentedRowsAndFallBackToTheHero) {
    struct Case {
        const char* name;
        float rate;
        std::vector<UnitStatPresentedValue> stats;
        std::string attack;
        std::string interval;
    };
    // A presented row wins over the hero's own number if its text is not empty, and the first of
    // two rows with one id counts: 999, not 1. The interval is one divided by the rate, with at
    // most two decimals: 0.5 gives 2 and 3 gives 0.33. A rate of 0 has no interval and gets its
    // own wording. A presented text for the interval is taken from attack-interval, although the
    // resulting row is called attack-speed.
    const std::vector<Case> cases{
        {"computed", 0.5f, {}, "24", "2 秒／次"},
        {"never attacks", 0, {}, "24", "不主動攻擊"},
        {"a third of a second", 3, {}, "24", "0.33 秒／次"},
        {"presented attack wins", 1, {Stat("attack", "攻擊", "999"), Stat("attack", "攻擊", "1")}, "999", "1 秒／次"},
        {"an empty attack text", 1, {Stat("attack", "攻擊", "")}, "24", "1 秒／次"},
        {"attack-speed is not the interval", 1, {Stat("attack-speed", "攻速", "9 秒")}, "24", "1 秒／次"},
        {"attack-interval is", 1, {Stat("attack-interval", "間隔", "0.8 秒")}, "24", "0.8 秒"},
    };
    for (const Case& c : cases) {
        UnitDetailTabsContext context;
        // Four targets differ from the default of one, so the count row is shown to come from the
        // hero.
        context.Definition = MakeHero(c.rate, 4);
        context.PresentedStats = c.stats;
        const std::vector<UnitStatPresentedValue> rows = UnitDetailTabsView::ResolvePresentedStats(context);
        // There are three rows whatever was presented, even when the input holds two attack rows
        // or none.
        ASSERT_EQ(rows.size(), 3u) << c.name;
        EXPECT_EQ(rows[0].Id, "attack");
        // The label is the page's own: the presented row says 攻擊 and the result still says 攻擊力.
        EXPECT_EQ(rows[0].Label, "攻擊力");
        EXPECT_EQ(rows[0].CurrentText, c.attack) << c.name;
        EXPECT_EQ(rows[1].Id, "attack-speed");
        EXPECT_EQ(rows[1].Label, "攻擊間隔");
        EXPECT_EQ(rows[1].CurrentText, c.interval) << c.name;
        EXPECT_EQ(rows[2].Id, "target-count");
        EXPECT_EQ(rows[2].CurrentText, "4") << c.name;
        for (const UnitStatPresentedValue& row : rows) {
            // These rows show present values alone, with nothing set for a comparison with a next
            // level.
            EXPECT_FALSE(row.HasTarget);
            EXPECT_TRUE(row.TargetText.empty());
            EXPECT_TRUE(row.DeltaText.empty());
            EXPECT_EQ(row.Comparison, 0);
        }
    }
}

TEST_F(UnitDetailAttributesTest, TheCombatValuesSectionHoldsThreeCardsAt230) {
    UnitDetailTabsContext context;
    context.Definition = MakeHero(0.5f);
    Ui::Node& pane = Pane();
    // The whole page is built here, and the context carries no upgrade preview; the footer is
    // expected all the same.
    UnitDetailTabsView::BuildDetails(pane, context);
    Ui::Node* section = At("DetailBaseStats");
    EXPECT_EQ(Height(section), 230.0f);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(TextOf(*section, "Title"), "戰鬥數值");
    // Object names drop the dash of the id, so attack-speed is found as attackspeed.
    Ui::Node* speed = section->FindDescendant("DetailStat_attackspeed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(TextOf(*speed, "Value"), "2 秒／次");
    EXPECT_NE(section->FindDescendant("DetailStat_targetcount"), nullptr);
    // The footer sits under the scroll column, not in it.
    EXPECT_EQ(At("DetailUpgradeFooter")->Parent(), &pane);
}

TEST_F(UnitDetailAttributesTest, OtherValuesLeaveOutCombatUltimateAndBlankRows) {
    UnitDetailTabsContext context;
    context.Definition = MakeHero();
    // Two of the eight rows may stay. ATTACK, Crit-Rate and targets belong to the combat set
    // whatever their letter case, two ids begin with ultimate, and one id is only spaces. The rows
    // left are boss-damage and slow, in the order given.
    context.PresentedStats = {
        Stat("ATTACK", "攻擊", "1"),           Stat("Crit-Rate", "暴擊", "5%"), Stat("ultimate-power", "大招", "9"),
        Stat("UltimateCooldown", "冷卻", "3"), Stat("  ", "空", "0"),           Stat("boss-damage", "首領傷害", "120%"),
        Stat("slow", "緩速", "30%"),           Stat("targets", "目標", "2")};
    Ui::Node& pane = Pane();
    UnitDetailTabsView::BuildCharacterStats(pane, context);
    Ui::Node* section = At("DetailCharacterStats");
    // The section counts 95 for each row and 130 for the rest, so two rows make 320. A row itself
    // asks for 85, which leaves 10 per row.
    EXPECT_EQ(Height(section), 2 * 95.0f + 130);
    ASSERT_NE(section, nullptr);
    Ui::Node* rows = section->FindChild("CharacterStatRows");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->ChildCount(), 2u);
    EXPECT_EQ(rows->Child(0).Name(), "DetailStat_bossdamage");
    EXPECT_EQ(TextOf(rows->Child(0), "Label"), "首領傷害");
    EXPECT_EQ(TextOf(rows->Child(0), "Value"), "120%");
    EXPECT_EQ(rows->Child(1).Name(), "DetailStat_slow");
    EXPECT_EQ(Height(&rows->Child(1)), 85.0f);

    // When no row is left the section is not built at all, so the pane stays empty instead of
    // showing a bare title.
    context.PresentedStats = {Stat("attack-rate", "攻速", "1"), Stat("ultimate", "大招", "1")};
    Ui::Node& empty = canvas.root.CreateChild("Empty");
    UnitDetailTabsView::BuildCharacterStats(empty, context);
    EXPECT_EQ(empty.ChildCount(), 0u);
}

TEST_F(UnitDetailAttributesTest, ALunarMarkHeroShowsItsMagnitudeAsTheResistanceDrop) {
    auto hero = MakeHero();
    hero->ConfigurePassive(Core::Units::UnitPassiveKind::LunarMark, 0.125f, 3);
    UnitDetailTabsContext context;
    context.Definition = hero;
    // Only the id in this exact spelling is rewritten: 0.125 becomes 12.5% under a new label. The
    // capitalised twin keeps its label and text, unlike in the filter for left-out rows, which
    // ignores case.
    context.PresentedStats = {Stat("passive-magnitude", "效果", "0.125"), Stat("Passive-Magnitude", "效果", "0.125")};
    UnitDetailTabsView::BuildCharacterStats(Pane(), context);
    Ui::Node* rows = At("CharacterStatRows");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->ChildCount(), 2u);
    EXPECT_EQ(TextOf(rows->Child(0), "Label"), "抗性降低");
    EXPECT_EQ(TextOf(rows->Child(0), "Value"), "12.5%");
    EXPECT_EQ(TextOf(rows->Child(1), "Label"), "效果");
    EXPECT_EQ(TextOf(rows->Child(1), "Value"), "0.125");
}

TEST_F(UnitDetailAttributesTest, SkillRowsOpenAndCloseAndTheSectionGrowsWithThem) {
    UnitDetailTabsContext context;
    context.Definition = MakeHero(1, 1,
                                  {UnitMechanicDetailDefinition("burn", "灼燒", "持續傷害。", "每秒造成傷害。"),
                                   UnitMechanicDetailDefinition("ash-fall", "灰燼", "減速。", "降低移動速度。"),
                                   UnitMechanicDetailDefinition("", "", "", "")});
    UnitDetailTabsView::BuildMechanicDetails(Pane(), context);
    Ui::Node* section = At("DetailMechanicBreakdown");
    ASSERT_NE(section, nullptr);
    // Three closed rows of 136 make 408, and the remaining 118 belongs to the rest of the section.
    EXPECT_EQ(Height(section), 526.0f);
    Ui::Node* burn = At("MechanicDetail_burn");
    Ui::Node* ash = At("MechanicDetail_ashfall");
    Ui::Node* blank = At("MechanicDetail_unnamed");
    ASSERT_TRUE(burn && ash && blank);
    // Two spaces and the marker follow the title, so an empty title leaves just those.
    EXPECT_EQ(TextOf(*blank, "MechanicTitle"), "  +");
    EXPECT_EQ(TextOf(*burn, "MechanicTitle"), "灼燒  +");
    // Summary and description take turns: closed shows the first, open the second, never both.
    EXPECT_TRUE(burn->FindChild("MechanicSummary")->ActiveSelf());
    EXPECT_FALSE(burn->FindChild("MechanicDescription")->ActiveSelf());

    burn->GetComponent<Ui::Button>()->Press();
    // An open row asks for 260 instead of 136. The section has to grow by the same 124, from 526
    // to 650, or the rows would no longer fit in it.
    EXPECT_EQ(Height(section), 650.0f);
    EXPECT_EQ(Height(burn), 260.0f);
    // The marker of an open row is the minus sign U+2212, not the keyboard hyphen.
    EXPECT_EQ(TextOf(*burn, "MechanicTitle"), "灼燒  \u2212");
    EXPECT_FALSE(burn->FindChild("MechanicSummary")->ActiveSelf());
    EXPECT_TRUE(burn->FindChild("MechanicDescription")->ActiveSelf());

    ash->GetComponent<Ui::Button>()->Press();
    // Opening the second row leaves the first one open: two times 124 is 248, for a height of 774.
    EXPECT_EQ(Height(section), 526.0f + 248);
    burn->GetComponent<Ui::Button>()->Press();
    ash->GetComponent<Ui::Button>()->Press();
    // Closing both has to return the exact starting height; any drift from adding and subtracting
    // would show here.
    EXPECT_EQ(Height(section), 526.0f);
    EXPECT_EQ(Height(burn), 136.0f);
    EXPECT_EQ(TextOf(*burn, "MechanicTitle"), "灼燒  +");
    EXPECT_TRUE(burn->FindChild("MechanicSummary")->ActiveSelf());
}

TEST_F(UnitDetailAttributesTest, TheTraitTextFallsBackToThePassiveDescription) {
    struct Case {
        bool hero;
        std::string passive;
        std::string shown;
    };
    // A hero always has a profile text (its role's summary when its own is blank); without one the
    // passive description stands in.
    const std::vector<Case> cases{{true, "灼燒", "以烈焰灼燒敵人。"}, {false, "灼燒敵人", "灼燒敵人"}, {false, "", ""}};
    for (const Case& c : cases) {
        UnitDetailTabsContext context;
        // Without a hero the definition stays null, and the builder still has to produce the trait
        // section.
        if (c.hero) context.Definition = MakeHero();
        context.PassiveDescription = c.passive;
        Ui::Node& pane = Pane();
        UnitDetailTabsView::BuildMechanicDetails(pane, context);
        // An empty text still makes its label: the expected value is an empty string, not the
        // marker for a missing node.
        EXPECT_EQ(TextOf(pane, "UnitDetailDescription"), c.shown) << c.passive;
        EXPECT_NE(pane.FindDescendant("DetailMechanicEffects"), nullptr);
        // No skill entries: no breakdown.
        EXPECT_EQ(pane.FindDescendant("DetailMechanicBreakdown"), nullptr);
        pane.DestroyImmediate();
    }
}

TEST_F(UnitDetailAttributesTest, TheFooterSaysWhatAnUpgradeCostsOrWhyNot) {
    struct Case {
        const char* name;
        std::optional<UnitUpgradePreview> preview;
        bool request;
        std::string label;
        std::string cost;
        bool interactable;
    };
    // The button is active only with a preview, permission to upgrade and a handler to ask. The
    // shard part of the cost appears only when shards are charged, so 5 shards held go unmentioned
    // at a shard cost of 0. A reason is added after the cost, except at the cap, where the level
    // line replaces both cost and reason. Amounts are grouped by thousands: 12500 reads 12,500.
    const std::vector<Case> cases{
        {"no preview", std::nullopt, true, "升級", "升級資料尚未載入", false},
        {"gold and shards", Preview(4, 30, 12500, 3, 1200, true), true, "升級",
         "需要 12,500 金幣、3 專屬碎片（持有 1,200）", true},
        {"gold only", Preview(4, 30, 800, 0, 5, true), true, "升級", "需要 800 金幣", true},
        {"short of gold", Preview(4, 30, 800, 0, 5, false, "金幣不足"), true, "升級", "需要 800 金幣 · 金幣不足",
         false},
        {"no way to ask", Preview(4, 30, 800, 0, 5, true), false, "升級", "需要 800 金幣", false},
        {"at the cap", Preview(30, 30, 0, 0, 0, false, "已達上限"), true, "已滿級", "目前等級 Lv.30／30", false},
    };
    for (const Case& c : cases) {
        UnitDetailTabsContext context;
        context.Definition = MakeHero();
        context.Upgrade = c.preview;
        // The handler does nothing, because only its presence matters to the button's state.
        if (c.request) context.RequestUpgradeConfirmation = [](const std::string&, const UnitUpgradePreview&) {};
        Ui::Node& pane = Pane();
        UnitDetailTabsView::BuildUpgradeFooter(pane, context);
        Ui::Node* button = pane.FindDescendant("DetailRequestUpgrade");
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(TextOf(*button, "Label"), c.label) << c.name;
        EXPECT_EQ(button->GetComponent<Ui::Button>()->Interactable(), c.interactable) << c.name;
        EXPECT_EQ(TextOf(pane, "DetailUpgradeCost"), c.cost) << c.name;
        pane.DestroyImmediate();
    }
}

TEST_F(UnitDetailAttributesTest, TheRoutesButtonSharesTheFooterOnlyWhenRoutesCanBeShown) {
    std::vector<std::string> routes;
    // The first pass leaves the handler unset and expects no routes button; the second sets it and
    // expects one.
    for (const bool withRoutes : {false, true}) {
        UnitDetailTabsContext context;
        context.Definition = MakeHero();
        context.Upgrade = Preview(4, 30, 800, 0, 5, true);
        if (withRoutes) context.ShowRoutes = [&routes](const std::string& id) { routes.push_back(id); };
        Ui::Node& pane = Pane();
        UnitDetailTabsView::BuildUpgradeFooter(pane, context);
        const Ui::Node* upgrade = pane.FindDescendant("DetailRequestUpgrade");
        ASSERT_NE(upgrade, nullptr);
        // Alone, the upgrade button is centred, from 0.23 to 0.77 of the width. Beside the routes
        // button it moves to 0.509 to 0.973 and leaves the left part free.
        EXPECT_FLOAT_EQ(upgrade->Transform().AnchorMin().x, withRoutes ? 0.509f : 0.23f);
        EXPECT_FLOAT_EQ(upgrade->Transform().AnchorMax().x, withRoutes ? 0.973f : 0.77f);
        Ui::Node* sources = pane.FindDescendant("FindHeroSources");
        EXPECT_EQ(sources != nullptr, withRoutes);
        if (sources) {
            EXPECT_EQ(TextOf(*sources, "Label"), "取得途徑");
            sources->GetComponent<Ui::Button>()->Press();
        }
        pane.DestroyImmediate();
    }
    // One press in the second pass gives one entry, and that entry is the hero's id.
    EXPECT_EQ(routes, std::vector<std::string>{"flare"});
}

TEST_F(UnitDetailAttributesTest, ASecondTapOnTheSameFooterSendsNothing) {
    std::vector<std::pair<std::string, int32_t>> requests;
    UnitDetailTabsContext context;
    context.Definition = MakeHero();
    context.Upgrade = Preview(4, 30, 800, 0, 5, true);
    context.RequestUpgradeConfirmation = [&requests](const std::string& id, const UnitUpgradePreview& preview) {
        // Recording the level as well as the id shows that the handler receives the preview the
        // footer was built with.
        requests.emplace_back(id, preview.CurrentLevel);
    };
    UnitDetailTabsView::BuildUpgradeFooter(Pane(), context);
    auto* button = At("DetailRequestUpgrade")->GetComponent<Ui::Button>();
    button->Press();
    EXPECT_FALSE(button->Interactable());
    button->Press();
    // Raising the click event directly goes past the button's interactable state. The guard
    // against a second request therefore has to sit in the click handler too, not only in the
    // disabled button.
    button->OnClick().Raise();
    EXPECT_EQ(requests, (std::vector<std::pair<std::string, int32_t>>{{"flare", 4}}));
}

TEST(UnitDetailTabsNames, SafeNamesKeepLettersAndDigitsInOrder) {
    // Letters outside ASCII are kept, so a filter that works on single ASCII bytes would break 月光.
    // A text with no letter or digit left becomes unnamed. Ids that differ only in separators end
    // up with the same object name, so such ids must not stand side by side.
    const std::vector<std::pair<std::string, std::string>> cases{{"attack-speed", "attackspeed"},
                                                                 {"crit_rate 2", "critrate2"},
                                                                 {"月光-1", "月光1"},
                                                                 {"", "unnamed"},
                                                                 {" \t", "unnamed"},
                                                                 {"--", "unnamed"}};
    for (const auto& [text, name] : cases) EXPECT_EQ(UnitDetailTabsView::SafeName(text), name) << text;
}

TEST(UnitDetailTabsNames, TargetLabelsNameTheTeamOneTargetOrHowMany) {
    struct Case {
        Core::Units::UnitCombatStyle style;
        int32_t targets;
        std::string label;
    };
    // More than one target decides the label before the style does: a Support hero with 3 targets
    // reads as many targets. Up to one target, Support names the team, even at 0, and Single names
    // one target.
    const std::vector<Case> cases{{Core::Units::UnitCombatStyle::Support, 1, "隊伍"},
                                  {Core::Units::UnitCombatStyle::Support, 0, "隊伍"},
                                  {Core::Units::UnitCombatStyle::Single, 1, "單體"},
                                  {Core::Units::UnitCombatStyle::Support, 3, "多目標 · 3"},
                                  {Core::Units::UnitCombatStyle::Single, 12, "多目標 · 12"}};
    for (const Case& c : cases) {
        UnitDefinition hero;
        // Only the style and the target count vary; the other combat numbers play no part in the
        // label.
        hero.ConfigureCombat(c.style, c.targets, 1, 1, 0, 1, 0, 0.45f, {1, 1, 1, 1});
        EXPECT_EQ(UnitDetailTabsView::TargetLabel(hero), c.label) << c.targets;
    }
}

} // namespace
} // namespace Pelloran::Screens::Heroes
