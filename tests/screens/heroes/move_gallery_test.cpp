// The skill showcase: the attack text's interval and bonus, the tabs a hero without a shot gets, the
// node it opens on, the rows and the seal of each mode, the taiji formations, a single close, and the
// profile text the trait tab reads.
#include "screens/heroes/move_gallery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/text.h"
#include "screens/heroes/move_stage.h"
#include "screens/heroes/unit_detail_tabs_view.h"
#include "tests/support/headless_canvas.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Heroes {
namespace {

namespace Ui = Platform::Canvas;
using Core::Units::UnitCombatStyle;
using Core::Units::UnitDefinition;
using UI::GameLanguage;

// Each call returns a fresh, still mutable hero, so a test can configure it further before handing
// it over. Name, rarity and profile text are the same for every hero made here; tests vary just
// the id, the attack rate and the combat style.
std::shared_ptr<UnitDefinition> MakeHero(std::string id, float rate, UnitCombatStyle style = UnitCombatStyle::Single) {
    auto hero = std::make_shared<UnitDefinition>();
    hero->Configure(std::move(id), "烈焰", 24, rate, Core::Units::UnitRarity::Legendary, nullptr);
    hero->ConfigureCombat(style, 1, 1, 1, 0, 1, 0, 0.45f, {0.9f, 0.4f, 0.2f, 1});
    hero->ConfigurePresentation(Core::Units::UnitRole::Attack, "以烈焰灼燒敵人，持續累積火焰傷害。");
    return hero;
}

// Five nodes with two deliberate differences: nodes 1 and 2 are unlocked, and node 2 alone has an
// effect text. Node 2 therefore exercises the unlocked, two-line body and node 3 the locked,
// one-line body.
UnitDetailTabsContext ContextOf(std::shared_ptr<const UnitDefinition> hero) {
    UnitDetailTabsContext context;
    context.Definition = std::move(hero);
    context.PassiveDescription = "灼燒";
    for (int32_t i = 1; i <= 5; ++i) {
        UnitDetailConstellationNodeContext node;
        node.Index = i;
        node.Name = i == 1 ? "初耀" : "天穹";
        node.Description = "攻擊力提高5%。";
        node.Effect = i == 2 ? "首領戰時，攻擊力提高10%。" : "";
        node.Unlocked = i <= 2;
        context.Constellations.push_back(node);
    }
    return context;
}

class MoveGalleryTest : public ::testing::Test {
protected:
    // Every call adds another page named "Chart" and leaves earlier ones in place. A test that
    // opens a second gallery must empty the canvas first, or lookups by name may find nodes of the
    // old one.
    MoveGallery& Open(std::shared_ptr<const UnitDefinition> hero, int32_t node = 1) {
        Ui::Node& page = canvas.CreateChild("Chart");
        page.Transform().Stretch();
        return MoveGallery::Open(page, ContextOf(std::move(hero)), node);
    }
    // Finds hidden nodes too, so null means the node was never made or is already destroyed.
    Ui::Node* At(std::string_view name) const { return canvas.FindDescendant(name, true); }
    // False both for a missing node and for one hidden by itself or by a parent. Where the
    // difference matters, tests compare At with nullptr instead.
    bool Shown(std::string_view name) const {
        const Ui::Node* node = At(name);
        return node && node->ActiveInHierarchy();
    }
    // The node must exist and carry a Text; check At first where that is in doubt.
    std::string TextOf(std::string_view name) const { return At(name)->GetComponent<Ui::Text>()->GetText(); }
    // Fires the button directly, without pointer input and without advancing a frame. A failed
    // assertion leaves just this helper, and the calling test runs on.
    void Press(std::string_view name) {
        Ui::Node* node = At(name);
        ASSERT_NE(node, nullptr) << name;
        node->GetComponent<Ui::Button>()->Press();
    }
    // Walks the whole tree, hidden nodes included, because a lookup by name answers with one node
    // and would not reveal a duplicate.
    int Count(std::string_view name) const {
        int n = 0;
        std::vector<const Ui::Node*> pending{&canvas};
        while (!pending.empty()) {
            const Ui::Node* node = pending.back();
            pending.pop_back();
            if (node->Name() == name) ++n;
            for (size_t i = 0; i < node->ChildCount(); ++i) pending.push_back(&node->Child(i));
        }
        return n;
    }

    Pelloran::Testing::HeadlessCanvas screen;
    // Both references bind into screen, so screen has to stay declared before them.
    Platform::Engine& engine = screen.engine;
    Ui::Node& canvas = screen.root;
};

TEST(MoveGalleryTexts, TheBonusRoundsHalvesToEven) {
    // 1.125, 1.375 and 1.625 are exact in binary, so they give true ties: 12.5 goes down to 12,
    // 37.5 up to 38 and 62.5 down to 62. Rounding halves up would give 13 and 63.
    const std::pair<float, int32_t> cases[] = {{1.0f, 0},    {1.6f, 60},   {1.125f, 12},
                                               {1.375f, 38}, {1.625f, 62}, {1.3f, 30}};
    for (const auto& [multiplier, percent] : cases)
        EXPECT_EQ(MoveGallery::BonusPercent(multiplier), percent) << multiplier;
}

TEST(MoveGalleryTexts, TheAttackTextShowsTheRankOneIntervalAndTheStarBonus) {
    GameLanguage::Select("zh-Hant");
    struct Case {
        float rate;
        int32_t rank;
        const char* text;
    };
    // The interval is 1 / rate with at most two decimals and no trailing zeros: 1 / 0.9 gives
    // 1.11, 1 / 0.8 gives 1.25, 1 / 1 gives 1. Rank leaves it alone and sets the number of
    // attacks, while the bonus grows by 10% for each rank above the first, so rank 4 reads 30%.
    const Case cases[] = {
        {0.9f, 1, "以基礎攻速計算，每 1.11 秒攻擊 1 次。星級提供的攻擊力加成為 0%。"},
        {0.9f, 4, "以基礎攻速計算，每 1.11 秒攻擊 4 次。星級提供的攻擊力加成為 30%。"},
        {0.9f, 7, "以基礎攻速計算，每 1.11 秒攻擊 7 次。星級提供的攻擊力加成為 60%。"},
        {1.0f, 7, "以基礎攻速計算，每 1 秒攻擊 7 次。星級提供的攻擊力加成為 60%。"},
        {0.8f, 2, "以基礎攻速計算，每 1.25 秒攻擊 2 次。星級提供的攻擊力加成為 10%。"},
    };
    for (const Case& c : cases) {
        const auto hero = MakeHero("flare", c.rate);
        EXPECT_EQ(MoveGallery::AttackText(hero.get(), c.rank), c.text) << c.rate << " at " << c.rank;
    }
    GameLanguage::Select("en");
    const auto hero = MakeHero("flare", 0.9f);
    EXPECT_EQ(MoveGallery::AttackText(hero.get(), 7),
              "At base attack speed: 7 attacks every 1.11 s. Attack bonus from star rank: 60%.");
    // The selected language outlives the test, and the fixture's tests expect Traditional Chinese
    // without selecting it themselves.
    GameLanguage::Select("zh-Hant");
}

TEST_F(MoveGalleryTest, ItOpensOnTheTraitAtRankOneAndKeepsTheNodeInRange) {
    // Requests are clamped to the five nodes of ContextOf: 0 and -4 open node 1, 9 opens node 5.
    const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {-4, 1}, {1, 1}, {3, 3}, {5, 5}, {9, 5}};
    for (const auto& [asked, shown] : cases) {
        while (canvas.ChildCount() > 0) canvas.Child(0).DestroyImmediate();
        MoveGallery& gallery = Open(MakeHero("flare", 1), asked);
        EXPECT_EQ(gallery.FateIndex(), shown) << asked;
        EXPECT_EQ(gallery.Mode(), MoveSample::Trait);
        EXPECT_EQ(gallery.Rank(), 1);
        // The stage plays what the gallery shows.
        EXPECT_EQ(gallery.Stage()->Mode(), MoveSample::Trait);
        EXPECT_EQ(gallery.Stage()->FateIndex(), shown);
    }
    // The gallery from the last case is still open here. Its trait texts don't mention the node it
    // was opened on.
    EXPECT_EQ(TextOf("Heading"), "1 星　被動");
    EXPECT_EQ(TextOf("Rule"), "以烈焰灼燒敵人，持續累積火焰傷害。");
    EXPECT_EQ(TextOf("Readout"), "只演示技能觸發時的效果。");
}

// A null Definition throws before any gallery is handed back.
TEST_F(MoveGalleryTest, AContextWithoutAHeroIsRefused) {
    Ui::Node& page = canvas.CreateChild("Chart");
    EXPECT_THROW(MoveGallery::Open(page, UnitDetailTabsContext{}, 1), Platform::ArgumentError);
}

TEST_F(MoveGalleryTest, AHeroWithoutAShotGetsOnlyTheTraitAndFateTabs) {
    struct Case {
        const char* id;
        float rate;
        UnitCombatStyle style;
    };
    // Each case lacks a shot for a different reason: a zero attack rate, the support style, and
    // the id alone, since "syl" has the same rate and style as the "flare" below that gets all
    // four tabs.
    const Case cases[] = {{"still", 0, UnitCombatStyle::Single},
                          {"aide", 1, UnitCombatStyle::Support},
                          {"syl", 0.9f, UnitCombatStyle::Single}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        while (canvas.ChildCount() > 0) canvas.Child(0).DestroyImmediate();
        MoveGallery& gallery = Open(MakeHero(c.id, c.rate, c.style));
        EXPECT_EQ(At("MoveAttack"), nullptr);
        EXPECT_EQ(At("MoveCritical"), nullptr);
        ASSERT_NE(At("MoveTrait"), nullptr);
        ASSERT_NE(At("MoveFate"), nullptr);
        // The two tabs share the row.
        EXPECT_FLOAT_EQ(At("MoveTrait")->Transform().AnchorMax().x, 0.494f);
        // Kept from before the refused calls, to show that they leave the text as it was.
        const std::string body = TextOf("Rule");
        // These modes have no button here, so Choose is called directly; it must ignore them in
        // the gallery and on the stage alike.
        for (MoveSample refused : {MoveSample::Attack, MoveSample::Critical}) {
            gallery.Choose(refused);
            EXPECT_EQ(gallery.Mode(), MoveSample::Trait);
            EXPECT_EQ(gallery.Stage()->Mode(), MoveSample::Trait);
            EXPECT_EQ(TextOf("Rule"), body);
        }
    }
    // A hero with a shot gets all four, and the attack tab reads its volley.
    while (canvas.ChildCount() > 0) canvas.Child(0).DestroyImmediate();
    MoveGallery& gallery = Open(MakeHero("flare", 0.9f));
    for (const char* tab : {"MoveAttack", "MoveCritical", "MoveTrait", "MoveFate"}) EXPECT_NE(At(tab), nullptr) << tab;
    Press("MoveAttack");
    Press("TryRank7");
    EXPECT_EQ(gallery.Mode(), MoveSample::Attack);
    EXPECT_EQ(gallery.Stage()->Rank(), 7);
    EXPECT_EQ(TextOf("Heading"), "7 星　普攻");
    EXPECT_EQ(TextOf("Rule"), "以基礎攻速計算，每 1.11 秒攻擊 7 次。星級提供的攻擊力加成為 60%。");
    EXPECT_EQ(TextOf("Readout"), "此處只示範一輪普攻，不計其他加成。");
    Press("MoveCritical");
    EXPECT_EQ(TextOf("Readout"), "本次示範每一下暴擊命中時的效果。");
    EXPECT_EQ(gallery.Stage()->Mode(), MoveSample::Critical);
}

TEST_F(MoveGalleryTest, TheFateModeShowsTheNodesSealInPlaceOfThePortrait) {
    MoveGallery& gallery = Open(MakeHero("flare", 1), 2);
    EXPECT_TRUE(Shown("RankControl"));
    EXPECT_FALSE(Shown("FateControl"));
    EXPECT_TRUE(Shown("Herald"));
    EXPECT_EQ(At("FateMark2"), nullptr) << "made on first use";

    Press("MoveFate");
    EXPECT_FALSE(Shown("RankControl"));
    EXPECT_TRUE(Shown("FateControl"));
    EXPECT_FALSE(Shown("Herald"));
    EXPECT_TRUE(Shown("FateMark2"));
    ASSERT_NE(At("FateMark2")->FindChild("Motif"), nullptr);
    EXPECT_EQ(TextOf("Heading"), "第 2 星命　天穹");
    // Description and effect are joined by a line break when the node has both.
    EXPECT_EQ(TextOf("Rule"), "攻擊力提高5%。\n首領戰時，攻擊力提高10%。");
    EXPECT_EQ(TextOf("Readout"), "已啟動");
    EXPECT_EQ(gallery.Stage()->Mode(), MoveSample::Fate);

    Press("TryFate3");
    EXPECT_EQ(gallery.FateIndex(), 3);
    EXPECT_EQ(gallery.Stage()->FateIndex(), 3);
    EXPECT_FALSE(Shown("FateMark2"));
    EXPECT_TRUE(Shown("FateMark3"));
    // Without an effect text the body is the description alone.
    EXPECT_EQ(TextOf("Rule"), "攻擊力提高5%。");
    EXPECT_EQ(TextOf("Readout"), "僅供預覽，尚未啟動");

    // Taken while the seal is hidden. Finding the same address after returning to node 2 shows it
    // was kept, and the count below rules out a second copy.
    const Ui::Node* second = At("FateMark2");
    Press("TryFate2");
    EXPECT_EQ(At("FateMark2"), second) << "reused";
    EXPECT_EQ(Count("FateMark2"), 1);
    EXPECT_TRUE(Shown("FateMark2"));

    // Leaving the fate mode must hide the seals of both visited nodes, not just the latest.
    Press("MoveTrait");
    EXPECT_TRUE(Shown("Herald"));
    EXPECT_TRUE(Shown("RankControl"));
    EXPECT_FALSE(Shown("FateMark2"));
    EXPECT_FALSE(Shown("FateMark3"));
}

TEST_F(MoveGalleryTest, TheTaijiTraitOffersTheFormationsAndOthersTheRanks) {
    MoveGallery& taiji = Open(MakeHero("taiji", 0.9f));
    EXPECT_TRUE(Shown("StyleControl"));
    EXPECT_FALSE(Shown("RankControl"));
    // The first formation is shown without a press, so the loop below starts at the second.
    EXPECT_EQ(TextOf("Heading"), "單鞭");
    EXPECT_EQ(TextOf("Rule"), "把太極放在棋盤的角落。每多佔一角，就多一份攻速加成。");
    EXPECT_EQ(TextOf("Readout"), "切換陣形，查看各陣的發動條件。");
    const std::pair<const char*, const char*> forms[] = {
        {"TryForm2", "讓兩顆太極上下或左右相鄰，白鶴會連起兩顆球，提升暴擊率。"},
        {"TryForm3", "用九顆太極排出完整的 3×3 方陣，發動雲手，提升攻速與攻擊力。"},
        {"TryForm4", "讓太極佔滿 15 格，發動借力發勁。怪物登場時就會損失生命。"},
    };
    // Buttons count from one and patterns from zero: TryForm2 selects pattern 1, whose heading is
    // Styles[1].
    int32_t pattern = 1;
    for (const auto& [form, rule] : forms) {
        Press(form);
        EXPECT_EQ(taiji.Pattern(), pattern);
        EXPECT_EQ(taiji.Stage()->Pattern(), pattern);
        EXPECT_EQ(TextOf("Heading"), MoveGallery::Styles[static_cast<size_t>(pattern)]);
        EXPECT_EQ(TextOf("Rule"), rule);
        ++pattern;
    }
    // Its shots show the ranks again.
    Press("MoveAttack");
    EXPECT_FALSE(Shown("StyleControl"));
    EXPECT_TRUE(Shown("RankControl"));

    while (canvas.ChildCount() > 0) canvas.Child(0).DestroyImmediate();
    Open(MakeHero("flare", 0.9f));
    // For other heroes the formation control is never built, rather than built and hidden.
    EXPECT_EQ(At("StyleControl"), nullptr);
    EXPECT_TRUE(Shown("RankControl"));
}

TEST_F(MoveGalleryTest, PressingReturnTwiceClosesOnce) {
    MoveGallery& gallery = Open(MakeHero("flare", 1));
    int closed = 0;
    gallery.Closed = [&] { ++closed; };
    Press("MoveReturn");
    // The button can still be found because closing hides the gallery at once but leaves its nodes
    // until the next frame.
    Press("MoveReturn");
    gallery.Close();
    EXPECT_EQ(closed, 1);
    // The gallery reference must not be used after the frame below, which destroys it.
    EXPECT_TRUE(gallery.Closing());
    EXPECT_FALSE(Shown("MoveGallery"));
    engine.Frame(1 / 30.0);
    EXPECT_EQ(At("MoveGallery"), nullptr);
    // Closing removes the gallery alone; the page it was opened on belongs to the caller and
    // stays.
    EXPECT_NE(At("Chart"), nullptr);
}

TEST(UnitDetailTabsViewTexts, TheProfileDescriptionIsTheSkillTextOrTheLunarMarkTemplate) {
    GameLanguage::Select("zh-Hant");
    // A null hero gives an empty text instead of failing.
    EXPECT_EQ(UnitDetailTabsView::ProfileDescription(nullptr, 0), "");
    const auto flare = MakeHero("flare", 1);
    auto moon = MakeHero("moonfan", 0.8f);
    // The passive kind switches the text to the template, although this hero carries the same
    // profile text as flare. The first number is a fraction shown as a percentage, 0.125 as 12.5%,
    // and the second is in seconds.
    moon->ConfigurePassive(Core::Units::UnitPassiveKind::LunarMark, 0.125f, 3);
    auto round = MakeHero("moonfan", 0.8f);
    // Covers the opposite formatting: a whole percentage, 15%, with a fractional duration, 2.5
    // seconds.
    round->ConfigurePassive(Core::Units::UnitPassiveKind::LunarMark, 0.15f, 2.5f);
    // Neither kind of text may change with the rank, 0 included.
    for (int32_t rank : {0, 3, 5}) {
        EXPECT_EQ(UnitDetailTabsView::ProfileDescription(flare.get(), rank), "以烈焰灼燒敵人，持續累積火焰傷害。");
        EXPECT_EQ(UnitDetailTabsView::ProfileDescription(moon.get(), rank),
                  "月加成：抗性降低12.5%，持續3秒。\n不可疊加，命中刷新。");
    }
    EXPECT_EQ(UnitDetailTabsView::ProfileDescription(round.get(), 0),
              "月加成：抗性降低15%，持續2.5秒。\n不可疊加，命中刷新。");
    GameLanguage::Select("en");
    EXPECT_EQ(UnitDetailTabsView::ProfileDescription(moon.get(), 1),
              "Moon bonus: resistance −12.5% for 3 s.\nDoes not stack; a hit refreshes it.");
    // Compared with the translation table's own answer, so rewording the English entry doesn't
    // break this test.
    EXPECT_EQ(UnitDetailTabsView::ProfileDescription(flare.get(), 1),
              GameLanguage::Translate("以烈焰灼燒敵人，持續累積火焰傷害。"));
    GameLanguage::Select("zh-Hant");
}

} // namespace
} // namespace Pelloran::Screens::Heroes
