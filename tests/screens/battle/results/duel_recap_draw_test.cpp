// A versus result with its duel recap drawn on Mesa: probes on the comparison bars and the tab underline.
#include <gtest/gtest.h>

#include <memory>

#include "screens/battle/results/battle_result_modal_view.h"
#include "screens/battle/results/duel_recap.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchEndReason;
using Core::Records::MatchMode;
using Core::Records::MatchOutcome;
using Platform::Vector2;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using Platform::Render::Testing::Near;

Color32 Bytes(Platform::Color c) { return Platform::Canvas::ToColor32({c.r, c.g, c.b, 1}); }

class RecapDrawTest : public UI::Testing::KitDrawTest {
protected:
    RecapDrawTest() : KitDrawTest(360, 640, "RecapDraw") {}
    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        UI::GameLanguage::Select("zh-Hant");
        root->Transform().Place({0, 0}, {0, 0}, {0, 0}, {360, 640});
    }
    // A point of a node in its own fractions.
    Color32 At(const Node& node, float x, float y) {
        const auto corners = node.Transform().GetWorldCorners();
        return Pixel(static_cast<int32_t>(corners[0].x + (corners[2].x - corners[0].x) * x),
                     static_cast<int32_t>(corners[0].y + (corners[2].y - corners[0].y) * y));
    }
};

TEST_F(RecapDrawTest, TheComparisonDrawsGoldAndAquaBarsOnWhitePaper) {
    if (!Ready()) return;
    auto snapshot = std::make_shared<Core::Records::MatchSnapshot>();
    snapshot->EndReason = MatchEndReason::CoreIntegrityDepleted;
    Core::Records::LaneSnapshot me, them;
    me.PlayerId = "me";
    them.PlayerId = "them";
    me.Lives = 2;
    me.Kills = 10;
    them.Kills = 5;
    snapshot->Lanes = {me, them};
    auto recap = std::make_shared<DuelRecap>(snapshot, "me", nullptr, nullptr);
    const BattleResultModalContext context(
        MatchOutcome::Victory, MatchEndReason::CoreIntegrityDepleted, MatchMode::Versus,
        std::make_shared<BattleResultModalStats>("", 1, 2, 3), std::make_shared<BattleResultModalReward>("", "無"),
        std::make_shared<BattleResultModalAction>("再戰", nullptr),
        std::make_shared<BattleResultModalAction>("返回", nullptr), nullptr, false, std::nullopt, recap);
    BattleResultModalView& view = BattleResultModalView::Build(root, &context, false);
    Draw();
    Node* kills = view.StatsRoot()->Find("Comparison/Measure1");
    ASSERT_NE(kills, nullptr);
    // 10 against 5: the gold bar runs the whole local track, the aqua bar half the opponent's.
    EXPECT_TRUE(Near(At(*kills, 0.05f, 0.11f), Bytes(DuelRecap::Gold)));
    EXPECT_TRUE(Near(At(*kills, 0.7f, 0.11f), Bytes(DuelRecap::Aqua)));
    EXPECT_TRUE(Near(At(*kills, 0.95f, 0.11f), Bytes(DuelRecap::Track)));
    // Lives 2 against 0: only a grey track on the opponent's side.
    Node* lives = view.StatsRoot()->Find("Comparison/Measure0");
    EXPECT_TRUE(Near(At(*lives, 0.05f, 0.11f), Bytes(DuelRecap::Gold)));
    EXPECT_TRUE(Near(At(*lives, 0.7f, 0.11f), Bytes(DuelRecap::Track)));
    // The open tab is underlined in gold, the others are plain white paper.
    EXPECT_TRUE(Near(At(*view.StatsRoot()->FindChild("CompareTab"), 0.5f, 0.04f), Bytes(DuelRecap::Gold)));
    EXPECT_TRUE(Near(At(*view.StatsRoot()->FindChild("BoardTab"), 0.5f, 0.04f), Bytes({1, 1, 1, 1})));
}

} // namespace
} // namespace Pelloran::Screens::Battle
