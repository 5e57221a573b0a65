// The duel recap: readiness, the subtitle, the comparison, the lazy tabs, the boards and the charts.
#include "screens/battle/results/duel_recap.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <string>

#include "core/units/unit_definition.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/battle/results/duel_board_recap.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::LaneSnapshot;
using Core::Records::MatchEndReason;
using Core::Records::MatchSnapshot;
using Core::Units::UnitDefinition;
using Core::Units::UnitRarity;
using Platform::Vector2;
using namespace Platform::Canvas;

// Checks the recap's logic and node tree without drawing. Duel makes one lopsided match, Make
// wraps it in a DuelRecap with a small unit table, and the tests change single fields or build
// parts of the recap under the fixture's root. The lanes are stored with the opponent first, so
// Lanes[0] is "them" and Lanes[1] is "me", and the recap has to find its sides by player id.
// Several entries are deliberately odd, such as an empty id, a repeated hero, a unit the table
// lacks and slots or ranks out of range, and the expected texts in the tests below depend on these
// exact numbers.
std::shared_ptr<MatchSnapshot> Duel(MatchEndReason reason = MatchEndReason::CoreIntegrityDepleted) {
    auto snapshot = std::make_shared<MatchSnapshot>();
    snapshot->EndReason = reason;
    snapshot->RoundIndex = 7;
    // The clock drops the fraction: 125.9 seconds become 125, shown as 02:05.
    snapshot->ElapsedSeconds = 125.9f;
    LaneSnapshot me, them;
    me.PlayerId = "me";
    them.PlayerId = "them";
    me.Lives = 0;
    them.Lives = 3;
    me.Kills = 10;
    them.Kills = 5;
    me.TransferredEnemyCount = 4;
    them.TransferredEnemyCount = 6;
    me.TotalDamage = 12345678.0f;
    them.TotalDamage = 9999999.0f;
    // Shares are taken from these per-hero figures and not from TotalDamage: archer has 300 of
    // 400, which is 75%, and frost the other 25%.
    me.HeroDamage = {{"archer", 300}, {"frost", 100}};
    me.Upgrades = {{"knight"}};
    // Two of these four never reach the board: slot 15 lies past the last slot, 14, and slot 3 has
    // an empty id. The rank 9 in slot 14 is shown as 7.
    me.Board = {{0, 1, "archer", 2}, {14, 2, "frost", 9}, {15, 3, "archer", 1}, {3, 4, "", 1}};
    // No unit is registered as "ghost", so this entry exercises the fallback orb, and its rank 0
    // is shown as 1.
    them.Board = {{0, 5, "ghost", 0}};
    them.Upgrades = {{"ghost"}};
    snapshot->Lanes = {them, me};
    Core::Records::BattleMatchDescriptor descriptor;
    descriptor.Players.resize(2);
    descriptor.Players[0].PlayerId = "me";
    // The line-up keeps all five places, the blank one included, while the charts list each hero
    // once. Knight is in the team without a damage entry and so must appear there with 0.
    descriptor.Players[0].TeamUnitIds = {"frost", "archer", "knight", "", "archer"};
    descriptor.Players[1].PlayerId = "them";
    snapshot->Descriptor = descriptor;
    return snapshot;
}

// Holds a 720 by 1280 canvas in Chinese and a table of three units, "archer", "frost" and
// "knight". The kit is attached with this fixture's engine and no other services, so each test
// starts from the same state.
class Recap : public ::testing::Test {
protected:
    Recap() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(720, 1280);
        root.AddComponent<Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {720, 1280});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        for (const char* id : {"archer", "frost", "knight"}) {
            auto unit = std::make_shared<UnitDefinition>();
            unit->Configure(id, std::string(id) + "名", 100, 1, UnitRarity::Rare, nullptr);
            units[id] = unit;
        }
    }
    // The kit holds the engine's address, and the destructor's body runs before the members are
    // destroyed, so it lets go while the engine still exists.
    ~Recap() override { UI::UiKit::Detach(); }
    // The recap comes back by value, but its unit lookup captures this fixture, so it must not be
    // used after the test ends. Unknown ids resolve to null, and there is no source of ball
    // visuals at all, which sends the orbs to their text fallback.
    DuelRecap Make(std::shared_ptr<MatchSnapshot> snapshot) {
        return DuelRecap(
            std::move(snapshot), "me",
            [this](std::string_view id) -> const UnitDefinition* {
                auto it = units.find(std::string(id));
                return it == units.end() ? nullptr : it->second.get();
            },
            nullptr);
    }
    // A missing node yields a readable marker with its path, so the comparison fails with a
    // message and not with a null access. The node found must carry a Text.
    static std::string TextOf(Node* node, std::string_view path) {
        Node* found = node ? node->Find(path) : nullptr;
        if (!found) return "<missing " + std::string(path) + ">";
        return found->GetComponent<Text>()->GetText();
    }
    // Members are initialised in the order of declaration, and the scene is made from the engine
    // and the root from the scene, so these three must keep their order.
    Platform::Engine engine;
    Scene scene;
    Node& root;
    std::map<std::string, std::shared_ptr<UnitDefinition>> units;
};

TEST_F(Recap, ReadyOnlyWithBothLanes) {
    EXPECT_FALSE(Make(nullptr).Ready());
    auto lonely = Duel();
    // This removes "me", the last lane. The opponent alone is not enough for a recap.
    lonely->Lanes.pop_back();
    EXPECT_FALSE(Make(lonely).Ready());
    const DuelRecap recap = Make(Duel());
    ASSERT_TRUE(recap.Ready());
    EXPECT_EQ(recap.Mine()->PlayerId, "me");
    EXPECT_EQ(recap.Rival()->PlayerId, "them");
}

TEST_F(Recap, SubtitleByEndReason) {
    struct Case {
        MatchEndReason reason;
        int myLives, theirLives;
        bool iSurrendered, theySurrendered;
        const char* tail;
    };
    // Order matters in a surrender: with both flags set the local one wins, as in the fourth case.
    // With neither flag set, or with another end reason, the line ends in the text passed to
    // Subtitle.
    for (const Case& c : {Case{MatchEndReason::CoreIntegrityDepleted, 0, 3, false, false, "我方防線失守"},
                          Case{MatchEndReason::CoreIntegrityDepleted, 0, 0, false, false, "雙方同時失守"},
                          Case{MatchEndReason::CoreIntegrityDepleted, 2, 0, false, false, "突破對方防線"},
                          Case{MatchEndReason::Surrender, 2, 2, true, true, "我方投降"},
                          Case{MatchEndReason::Surrender, 2, 2, false, true, "對方投降"},
                          Case{MatchEndReason::Surrender, 2, 2, false, false, "已投降"},
                          Case{MatchEndReason::RoundResult, 2, 2, false, false, "已投降"}}) {
        auto snapshot = Duel(c.reason);
        snapshot->Lanes[1].Lives = c.myLives;
        snapshot->Lanes[0].Lives = c.theirLives;
        snapshot->Lanes[1].Surrendered = c.iSurrendered;
        snapshot->Lanes[0].Surrendered = c.theySurrendered;
        EXPECT_EQ(Make(snapshot).Subtitle("已投降"), std::string("第 7 回合   ·   02:05   ·   ") + c.tail);
    }
}

TEST_F(Recap, SubtitleClockFromBadElapsedTimes) {
    struct Case {
        float elapsed;
        const char* clock;
    };
    // Negative, NaN and infinite times read as zero, while a huge finite one is capped: 33333333
    // minutes and 20 seconds are 2,000,000,000 seconds, which still fits a 32-bit integer. 59.99
    // is cut to 59, not rounded up to a minute.
    for (const Case& c :
         {Case{-3.0f, "00:00"}, Case{std::numeric_limits<float>::quiet_NaN(), "00:00"},
          Case{std::numeric_limits<float>::infinity(), "00:00"}, Case{1.0e30f, "33333333:20"}, Case{59.99f, "00:59"}}) {
        auto snapshot = Duel();
        snapshot->ElapsedSeconds = c.elapsed;
        EXPECT_EQ(Make(snapshot).Subtitle("已投降"), std::string("第 7 回合   ·   ") + c.clock + "   ·   我方防線失守")
            << c.elapsed;
    }
}

TEST_F(Recap, ComparisonRowsAndBars) {
    Node& stats = root.CreateChild("Stats");
    stats.Transform().Stretch();
    const DuelRecap recap = Make(Duel());
    recap.Build(stats);
    auto* tabs = stats.GetComponent<DuelRecapTabs>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->Selected(), 0);
    Node* comparison = stats.FindChild("Comparison");
    struct Row {
        int index;
        const char *title, *mine, *rival;
    };
    // Row 2 crosses the lanes: the local side's 6 is the opponent's TransferredEnemyCount and the
    // opponent's 4 is the local one. In row 5 seven digits get thousands separators and eight
    // digits are written without them.
    for (const Row& r : {Row{0, "剩餘生命", "0", "3"}, Row{1, "擊敗怪物", "10", "5"}, Row{2, "清怪送出", "6", "4"},
                         Row{3, "主動派遣", "0", "0"}, Row{5, "總傷害", "12345678", "9,999,999"}}) {
        const std::string name = "Measure" + std::to_string(r.index);
        EXPECT_EQ(TextOf(comparison, name + "/Metric"), r.title);
        EXPECT_EQ(TextOf(comparison, name + "/Mine"), r.mine);
        EXPECT_EQ(TextOf(comparison, name + "/Rival"), r.rival);
    }
    // Kills 10 against 5: a full gold bar and a half aqua one; two zeros leave only the tracks.
    Node* kills = comparison->FindChild("Measure1");
    // The four share one name, so they are told apart by child order: the two tracks come first,
    // then the gold fill and the aqua fill. Changing the order in which the bars are created
    // breaks these indices.
    std::vector<Image*> rules;
    for (size_t i = 0; i < kills->ChildCount(); ++i)
        if (kills->Child(i).Name() == "Rule") rules.push_back(kills->Child(i).GetComponent<Image>());
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[2]->GetColor(), DuelRecap::Gold);
    EXPECT_FLOAT_EQ(rules[2]->GetNode().Transform().AnchorMin().x, 0);
    EXPECT_EQ(rules[3]->GetColor(), DuelRecap::Aqua);
    EXPECT_FLOAT_EQ(rules[3]->GetNode().Transform().AnchorMax().x, 0.825f);
    size_t dispatchRules = 0;
    Node* dispatch = comparison->FindChild("Measure3");
    for (size_t i = 0; i < dispatch->ChildCount(); ++i) dispatchRules += dispatch->Child(i).Name() == "Rule";
    EXPECT_EQ(dispatchRules, 2u);
    // The local line-up: the first five ids, the ace by share, the laurel on the ace's first orb.
    Node* team = comparison->FindChild("Team_我方");
    ASSERT_NE(team, nullptr);
    // With no ball visuals each orb shows a label: the unit's name if the id resolves, and the
    // word for unknown at index 3, where the id is empty.
    EXPECT_EQ(TextOf(team, "Orb_0/Missing"), "frost名");
    EXPECT_EQ(TextOf(team, "Orb_3/Missing"), "未知");
    EXPECT_EQ(TextOf(team, "Ace"), "MVP  archer名  75%");
    ASSERT_NE(team->FindChild("AceStarNest"), nullptr);
    // Archer stands at indices 1 and 4 of the line-up, and this anchor belongs to index 1.
    EXPECT_EQ(team->FindChild("AceStarNest")->Transform().AnchorMin(), Vector2(0.305f, 0.24f));
    EXPECT_EQ(TextOf(comparison, "Team_對手/Ace"), "無英雄明細");
}

TEST_F(Recap, TabsBuildTheirAreasOnceAndShowOneAtATime) {
    Node& stats = root.CreateChild("Stats");
    stats.Transform().Stretch();
    // The recap is a temporary that is gone after this statement, yet the tabs build their areas
    // later, so they have to keep what they need themselves.
    Make(Duel()).Build(stats);
    auto* tabs = stats.GetComponent<DuelRecapTabs>();
    Node* boards = stats.FindChild("FinalBoards");
    Node* heroes = stats.FindChild("DamageStats");
    EXPECT_FALSE(boards->ActiveSelf());
    EXPECT_EQ(boards->ChildCount(), 0u);
    EXPECT_EQ(heroes->ChildCount(), 0u);
    EXPECT_TRUE(stats.Find("CompareTab/Rule")->ActiveSelf());
    EXPECT_FALSE(stats.Find("BoardTab/Rule")->ActiveSelf());

    // This goes through the button, which proves it is wired to the tabs. The later switches call
    // Select directly.
    stats.FindChild("BoardTab")->GetComponent<Button>()->Press();
    EXPECT_TRUE(tabs->BoardsBuilt());
    EXPECT_TRUE(boards->ActiveSelf());
    EXPECT_FALSE(stats.FindChild("Comparison")->ActiveSelf());
    EXPECT_TRUE(stats.Find("BoardTab/Rule")->ActiveSelf());
    const size_t built = boards->ChildCount();
    // Leaving for tab 2 and coming back must add no children to the boards; a second build would
    // raise the count.
    tabs->Select(2);
    tabs->Select(1);
    EXPECT_EQ(boards->ChildCount(), built);
    EXPECT_TRUE(tabs->ChartsBuilt());

    // Charts: the local heroes in team order, distinct, sorted by damage.
    Node* allied = heroes->FindChild("AlliedStats");
    ASSERT_NE(allied, nullptr);
    EXPECT_EQ(TextOf(allied, "Captain"), "我方");
    EXPECT_EQ(TextOf(allied, "Unit_archer/Damage"), "300");
    EXPECT_NE(allied->Find("Unit_archer/MvpNest"), nullptr);
    EXPECT_EQ(allied->FindChild("Unit_archer")->Transform().AnchorMax().y, 0.88f);
    // Rows step down by 0.174 of the height from a first top edge at 0.88, so frost, second with
    // 100 damage, has its top at 0.706.
    EXPECT_FLOAT_EQ(allied->FindChild("Unit_frost")->Transform().AnchorMax().y, 0.88f - 0.174f);
    EXPECT_EQ(TextOf(allied, "Unit_knight/Damage"), "0");
    // A hero with no damage still gets a row, but no laurel.
    EXPECT_EQ(allied->Find("Unit_knight/MvpNest"), nullptr);
    EXPECT_EQ(TextOf(heroes, "OpponentStats/Empty"), "無英雄明細");
}

TEST_F(Recap, BoardsFaceEachOtherAndShareTheDamage) {
    struct Place {
        int slot;
        bool opponent;
        int row, column;
    };
    // Slots run five to a row over three rows, so slot 7 is row 1, column 2. For the opponent only
    // the row is mirrored, as 2 minus the row: slot 14 moves from row 2 to row 0 and stays in
    // column 4.
    for (const Place& p : {Place{0, false, 0, 0}, Place{0, true, 2, 0}, Place{14, false, 2, 4}, Place{14, true, 0, 4},
                           Place{7, true, 1, 2}}) {
        int row = -1, column = -1;
        ASSERT_TRUE(DuelBoardRecap::Place(p.slot, p.opponent, row, column));
        EXPECT_EQ(row, p.row) << p.slot;
        EXPECT_EQ(column, p.column) << p.slot;
    }
    int row = 0, column = 0;
    // Valid slots are 0 to 14; one step outside at either end is refused.
    EXPECT_FALSE(DuelBoardRecap::Place(15, false, row, column));
    EXPECT_FALSE(DuelBoardRecap::Place(-1, true, row, column));
    // A small share that would round down to 0% is shown as "<1%", so that it differs from a true
    // zero.
    EXPECT_EQ(DuelBoardRecap::Share(0.004f), "<1%");
    EXPECT_EQ(DuelBoardRecap::Share(0.75f), "75%");
    EXPECT_EQ(DuelBoardRecap::Share(0.0f), "0%");
    EXPECT_EQ(DuelBoardRecap::Share(1.0f), "100%");

    Node& area = root.CreateChild("Boards");
    area.Transform().Stretch();
    const auto snapshot = Duel();
    const DuelRecap recap = Make(snapshot);
    DuelBoardRecap::Build(area, *recap.Mine(), *recap.Rival(), recap.UnitResolver(), nullptr);
    Node* board = area.Find("MyFormation/BoardRegion/FinalBoard");
    ASSERT_NE(board, nullptr);
    EXPECT_NE(board->FindChild("Slot_00"), nullptr);
    EXPECT_EQ(TextOf(board, "Slot_14/StarRank/Value"), "7");
    EXPECT_EQ(TextOf(board, "Slot_00/StarRank/Value"), "2");
    EXPECT_EQ(board->FindChild("Slot_15"), nullptr);
    EXPECT_EQ(board->FindChild("Slot_03"), nullptr);
    // Slot 0 sits top left on the local board and bottom left on the opponent's.
    EXPECT_GT(board->FindChild("Slot_00")->Transform().AnchorMin().y, 0.5f);
    Node* rivalBoard = area.Find("RivalFormation/BoardRegion/FinalBoard");
    EXPECT_LT(rivalBoard->FindChild("Slot_00")->Transform().AnchorMax().y, 0.5f);
    EXPECT_EQ(TextOf(rivalBoard, "Slot_00/StarRank/Value"), "1");
    EXPECT_EQ(rivalBoard->Find("Slot_00/OrbFallback")->GetComponent<Image>()->GetColor(), DuelRecap::Track);
    EXPECT_EQ(TextOf(area.FindChild("MyFormation"), "Hero_archer/DamageShare"), "75%");
    EXPECT_EQ(TextOf(area.FindChild("MyFormation"), "Hero_knight/DamageShare"), "0%");
    // A hero without damage gets no share bar at all, where archer's reaches 0.75 of its orbit.
    EXPECT_EQ(area.Find("MyFormation/Hero_knight/Orbit/Share"), nullptr);
    EXPECT_FLOAT_EQ(area.Find("MyFormation/Hero_archer/Orbit/Share")->Transform().AnchorMax().x, 0.75f);
    // Upgraded but silent: the quiet orbit and the lane's own verdict.
    EXPECT_NE(area.Find("RivalFormation/QuietOrbit"), nullptr);
    EXPECT_EQ(TextOf(area.FindChild("RivalFormation"), "NoDamage"), "無英雄明細");
}

TEST_F(Recap, BoardsFallBackToTheDefaultMetricsWhenTheAssetCannotFit) {
    Core::Maps::BoardRenderMetrics broken;
    // It differs from the fallback asset only in its name and its 20 by 20 frame, which is too
    // small for a board of three rows and five columns.
    broken.Configure("broken", {20, 20}, {12, 12, 12, 12}, {4, 4}, 4, 0.91f);
    Core::Maps::BoardRenderMetrics fallback;
    fallback.Configure("fallback", {410, 246}, {12, 12, 12, 12}, {4, 4}, 4, 0.91f);
    const auto expected = fallback.Resolve(3, 5);
    // A null asset and an unusable one must give the same layout. The cast gives both list entries
    // one pointer type; with a bare nullptr the list's type could not be deduced.
    for (const Core::Maps::BoardRenderMetrics* metrics : {static_cast<decltype(&broken)>(nullptr), &broken}) {
        const auto layout = DuelBoardRecap::ResolveLayout(metrics);
        EXPECT_EQ(layout.FrameSize, Vector2(410, 246));
        EXPECT_EQ(layout.Rows, 3);
        EXPECT_EQ(layout.Columns, 5);
        EXPECT_EQ(layout.CellSize, expected.CellSize);
        EXPECT_FLOAT_EQ(layout.UnitOccupancy, expected.UnitOccupancy);
    }
}

TEST_F(Recap, AReadyRecapTakesTheVersusStatisticsAndReasonLine) {
    auto recap = std::make_shared<DuelRecap>(Make(Duel()));
    const BattleResultModalContext context(
        Core::Records::MatchOutcome::Defeat, MatchEndReason::CoreIntegrityDepleted, Core::Records::MatchMode::Versus,
        std::make_shared<BattleResultModalStats>("", 1, 2, 3), std::make_shared<BattleResultModalReward>("", "無"),
        std::make_shared<BattleResultModalAction>("", nullptr), std::make_shared<BattleResultModalAction>("", nullptr),
        nullptr, false, std::nullopt, recap);
    BattleResultModalView& view = BattleResultModalView::Build(&root, &context, false);
    EXPECT_EQ(view.Reason()->GetText(), "第 7 回合   ·   02:05   ·   我方防線失守");
    EXPECT_EQ(view.StatsRoot()->FindChild("ResultStatKills"), nullptr);
    EXPECT_NE(view.StatsRoot()->FindChild("Comparison"), nullptr);
    EXPECT_NE(view.StatsRoot()->GetComponent<DuelRecapTabs>(), nullptr);
    // The recap was copied in: the tabs keep working once the shell lets the context go.
    recap.reset();
    // The boards have not been opened before this point, so their first build happens after the
    // test has dropped its own reference.
    view.StatsRoot()->GetComponent<DuelRecapTabs>()->Select(1);
    EXPECT_NE(view.StatsRoot()->Find("FinalBoards/MyFormation"), nullptr);
    // A confirmation later still speaks the player's language on the subtitle's line.
    UI::GameLanguage::Select("en");
    view.RefreshConfirmedOutcome(Core::Records::MatchOutcome::Victory);
    engine.Frame(0.01f);
    EXPECT_EQ(view.Reason()->GetText(), "Result confirmed");
    // The language is global state, and the second half expects Chinese text again.
    UI::GameLanguage::Select("zh-Hant");

    // The context does carry a recap here, but one that is not ready, so the view must fall back
    // to its plain statistics and the usual reason text.
    auto lonely = Duel();
    lonely->Lanes.pop_back();
    const BattleResultModalContext chips(
        Core::Records::MatchOutcome::Defeat, MatchEndReason::CoreIntegrityDepleted, Core::Records::MatchMode::Versus,
        std::make_shared<BattleResultModalStats>("", 1, 2, 3), std::make_shared<BattleResultModalReward>("", "無"),
        std::make_shared<BattleResultModalAction>("", nullptr), std::make_shared<BattleResultModalAction>("", nullptr),
        nullptr, false, std::nullopt, std::make_shared<DuelRecap>(Make(lonely)));
    BattleResultModalView& plain = BattleResultModalView::Build(&root, &chips, false);
    EXPECT_EQ(plain.Reason()->GetText(), "核心耐久歸零");
    EXPECT_NE(plain.StatsRoot()->FindChild("ResultStatKills"), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Battle
