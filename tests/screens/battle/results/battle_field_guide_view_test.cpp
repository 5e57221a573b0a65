// The battlefield guide: its rows in order, the monster and boss pages, the traits and the close request.
#include "screens/battle/results/battle_field_guide_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/battle/monster_expansion_catalog.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/screens/battle/results/results_canvas_fixture.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Battle::EnemyDefinition;
using Core::Battle::EnemyKind;
using namespace Platform::Canvas;
using Guide = BattleFieldGuideView;

// Opens the battlefield guide with small invented enemies and reads the finished rows back by
// path. Enemy supplies definitions whose displayed name and stats are easy to predict, Guide::Show
// turns them into rows, and List and RowNames fetch the scroll content and its order. Fixed rows
// frame the monsters, and seven boss rows close the list whether or not definitions are given. The
// last test switches the interface language and switches it back before it compares.
std::shared_ptr<const EnemyDefinition> Enemy(std::string id, EnemyKind kind, float hp = 1200) {
    auto enemy = std::make_shared<EnemyDefinition>();
    enemy->Configure(id, id + "名", kind, hp, 1, 5, 0, 1, Platform::Color::White());
    enemy->ConfigureRuntimeStats(0.25f, 0.1f, 0.1f, 0, 0, {}, {}, "");
    return enemy;
}

class FieldGuide : public Testing::ResultsCanvasTest {
protected:
    // The path has to match the guide's node names exactly; a renamed node in between makes the
    // lookup fail for all the canvas tests here.
    static Node* List(Node& overlay) {
        return overlay.Find(
            "SafeArea/BattleGuideCard/Content/BattleGuideScroll/BattleGuideScrollViewport/BattleGuideScrollContent");
    }
    // Names come in child order, so comparing the vectors checks the order of the rows as well as
    // their presence.
    static std::vector<std::string> RowNames(Node* list) {
        std::vector<std::string> names;
        for (size_t i = 0; i < list->ChildCount(); ++i) names.push_back(list->Child(i).Name());
        return names;
    }
};

TEST(FieldGuideTexts, TraitsByKind) {
    struct Case {
        EnemyKind kind;
        const char* text;
    };
    // Armored and Sprinter get only the general line, which, unlike the one for Normal, does not
    // claim that there is no extra skill. Monsters from the expansion catalogue show their own
    // counterplay text in the guide.
    for (const Case& c : {Case{EnemyKind::Normal, "沿路徑推進，沒有額外技能。"},
                          Case{EnemyKind::Fast, "快速推進，約 5.3 秒抵達第一個彎。"},
                          Case{EnemyKind::Shield, "護盾抵擋 3 次命中。破盾時自身定身 0.7 秒。"},
                          Case{EnemyKind::Elite, "出生生命為基礎生命的 10 倍。"},
                          Case{EnemyKind::Lightning, "死亡時使擊殺牠的英雄休眠 1.75 秒。"},
                          Case{EnemyKind::Armored, "沿路徑推進。"}, Case{EnemyKind::Sprinter, "沿路徑推進。"}})
        EXPECT_EQ(Guide::Trait(c.kind), c.text) << static_cast<int>(c.kind);
    // Health is grouped by thousands, and the fractions 0.25 and 0.1 appear as whole percentages.
    EXPECT_EQ(Guide::BaseStats(*Enemy("slime", EnemyKind::Normal, 12345)),
              "基礎生命 12,345\u3000防禦 5\n物抗 25%\u3000魔抗 10%");
}

TEST_F(FieldGuide, WithoutDefinitionsOnlyTheFixedRowsAndTheBossesShow) {
    Text* effects = nullptr;
    int closed = 0;
    Node& overlay = Guide::Show(
        root, nullptr, [&] { ++closed; }, effects);
    EXPECT_EQ(overlay.Name(), "BattleFieldGuide");
    Node* list = List(overlay);
    ASSERT_NE(list, nullptr);
    // Three fixed rows and seven bosses; with a null list no monster row appears between
    // CurrentEffects and GrowthNote.
    EXPECT_EQ(RowNames(list), (std::vector<std::string>{"RoundRules", "CurrentEffects", "GrowthNote", "Boss_1",
                                                        "Boss_2", "Boss_3", "Boss_4", "Boss_5", "Boss_6", "Boss_7"}));
    ASSERT_NE(effects, nullptr);
    // Show hands this text back through its last parameter and leaves it empty, so the caller can
    // fill it in.
    EXPECT_EQ(effects->GetText(), "");
    EXPECT_EQ(effects->GetNode().Parent()->Name(), "CurrentEffects");
    EXPECT_EQ(TextOf(list, "RoundRules/Rules"),
              "不必清空小怪，也不會等待前一隻首領死亡。\n首領登場 5 秒後施法；圖鑑開啟時戰鬥持續進行。");
    EXPECT_EQ(TextOf(list, "Boss_1/BossName"), "深淵饕王");
    EXPECT_EQ(TextOf(list, "Boss_7/BossSkill"), "全場英雄降 2 星，最低 1 星，並清空場內升級");
    // A boss without a definition still has its name and skill, but no stats, and its portrait is
    // switched off.
    EXPECT_EQ(list->Find("Boss_1/BaseStats"), nullptr);
    EXPECT_FALSE(list->Find("Boss_1/Portrait")->ActiveSelf());
    EXPECT_EQ(list->FindChild("RoundRules")->GetComponent<LayoutElement>()->PreferredHeight(), 165);
    Node* close = overlay.Find("SafeArea/BattleGuideCard/ModalClose");
    ASSERT_NE(close, nullptr);
    close->GetComponent<Button>()->Press();
    EXPECT_EQ(closed, 1);
}

TEST_F(FieldGuide, MonstersByKindWithTheirCounterplayAndBossesInTheirRows) {
    const auto& expansion = Core::Battle::MonsterExpansionCatalog::All();
    ASSERT_FALSE(expansion.empty());
    // Taking the first catalogue entry, not a fixed id, keeps the test valid when the catalogue
    // changes.
    const auto& sprinter = expansion.front();
    // The list is out of order on purpose and contains a null, which must be skipped without
    // leaving a row.
    const Guide::Definitions definitions{Enemy("shield-slime", EnemyKind::Shield),
                                         Enemy("deep-space-lord", EnemyKind::Boss),
                                         nullptr,
                                         Enemy("slime", EnemyKind::Normal),
                                         Enemy(sprinter.Id, sprinter.Kind),
                                         Enemy("second-slime", EnemyKind::Normal)};
    Text* effects = nullptr;
    Node& overlay = Guide::Show(root, &definitions, nullptr, effects);
    Node* list = List(overlay);
    std::vector<std::string> rows = RowNames(list);
    // Two fixed rows, four monsters and GrowthNote make 7, so this cuts off the bosses. If rows
    // were missing, the empty names added here would fail the comparison.
    rows.resize(7);
    // Kind order (Normal 0 before Shield 5), equal kinds in list order; the boss has no monster row.
    std::vector<std::string> expected{"RoundRules", "CurrentEffects", "Monster_slime", "Monster_second-slime"};
    // The catalogue monster's kind is not known in advance, so its place relative to the shield
    // slime is worked out by sorting.
    std::vector<std::pair<int, std::string>> rest{{static_cast<int>(sprinter.Kind), "Monster_" + sprinter.Id},
                                                  {5, "Monster_shield-slime"}};
    std::stable_sort(rest.begin(), rest.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& r : rest) expected.push_back(r.second);
    expected.push_back("GrowthNote");
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(TextOf(list, "Monster_shield-slime/Counterplay"), "護盾抵擋 3 次命中。破盾時自身定身 0.7 秒。");
    EXPECT_EQ(TextOf(list, "Monster_slime/MonsterName"), "slime名");
    EXPECT_EQ(TextOf(list, "Monster_slime/BaseStats"), "基礎生命 1,200\u3000防禦 5\n物抗 25%\u3000魔抗 10%");
    EXPECT_EQ(TextOf(list, "Monster_" + sprinter.Id + "/Counterplay"), sprinter.Counterplay);
    // A catalogue monster takes its tint from the catalogue, although its definition was
    // configured with white.
    EXPECT_EQ(list->Find("Monster_" + sprinter.Id + "/Portrait")->GetComponent<Image>()->GetColor(), sprinter.Tint);
    EXPECT_EQ(list->Find("Monster_slime/Portrait")->GetComponent<Image>()->GetColor(), Platform::Color::White());
    EXPECT_EQ(TextOf(list, "Boss_1/BaseStats"), "基礎生命 1,200\u3000防禦 5\n物抗 25%\u3000魔抗 10%");
    // Only one boss definition was passed and it went to Boss_1, so this row stays without stats.
    EXPECT_EQ(list->Find("Boss_2/BaseStats"), nullptr);
}

// The lines are filled with numbers after their template is translated, so other languages find them.
TEST_F(FieldGuide, NumberedLinesAreTranslated) {
    UI::GameLanguage::Select("en");
    const Guide::Definitions definitions{Enemy("shield-slime", EnemyKind::Shield)};
    Text* effects = nullptr;
    Node* list = List(Guide::Show(root, &definitions, nullptr, effects));
    // The texts are copied while English is selected, so the language can be put back before any
    // check runs.
    const std::string counterplay = TextOf(list, "Monster_shield-slime/Counterplay");
    const std::string stats = TextOf(list, "Monster_shield-slime/BaseStats");
    UI::GameLanguage::Select("zh-Hant");
    EXPECT_EQ(counterplay, "Its shield blocks 3 hits. When it breaks, it is rooted for 0.7 s.");
    EXPECT_EQ(stats, "Base HP 1,200  Defense 5\nPhys. res. 25%  Magic res. 10%");
}

} // namespace
} // namespace Pelloran::Screens::Battle
