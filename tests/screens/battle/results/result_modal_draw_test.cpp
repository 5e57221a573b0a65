// A victory and a defeat result drawn on Mesa: probes on the backdrop, the emblem and the header card.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "screens/battle/look/battlefield_presentation_theme.h"
#include "screens/battle/results/battle_result_modal_view.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "ui/kit/crystal_ui.h"
#include "ui/language/game_language.h"

namespace Pelloran::UI {
namespace {

using Core::Match::MatchEndReason;
using Core::Match::MatchMode;
using Core::Match::MatchOutcome;
using Platform::Vector2;
using Platform::Render::Testing::Near;
using Platform::Ui::Color32;
using Platform::Ui::Node;

// The target is opaque: a translucent card shows as its own colour over the dark scrim.
Color32 Bytes(Platform::Color c) { return Platform::Ui::ToColor32({c.r, c.g, c.b, 1}); }

class ResultDrawTest : public Testing::KitDrawTest {
protected:
    ResultDrawTest() : KitDrawTest(360, 640, "ResultDraw") {}
    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        GameLanguage::Select("zh-Hant");
        root->Transform().Place({0, 0}, {0, 0}, {0, 0}, {360, 640});
    }
    BattleResultModalView& Show(MatchOutcome outcome, MatchEndReason reason) {
        context = std::make_unique<BattleResultModalContext>(
            outcome, reason, MatchMode::Endless, std::make_shared<BattleResultModalStats>("", 18, 240, 98765.0f),
            std::make_shared<BattleResultModalReward>("本局獎勵", "金幣 ×120"),
            std::make_shared<BattleResultModalAction>("再次挑戰", nullptr),
            std::make_shared<BattleResultModalAction>("返回大廳", nullptr));
        return BattleResultModalView::Build(root, context.get(), false);
    }
    // A point of the card in its own fractions.
    Color32 AtCard(const BattleResultModalView& view, float x, float y) {
        const auto corners = view.Card()->Transform().GetWorldCorners();
        const Vector2 p{corners[0].x + (corners[2].x - corners[0].x) * x,
                        corners[0].y + (corners[2].y - corners[0].y) * y};
        return Pixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
    }
    // The lobby icon drawn under the accent's tint: no channel brighter than the accent's, and lit.
    static ::testing::AssertionResult TintedBy(Color32 pixel, Color32 accent) {
        if (pixel.r > accent.r + 4 || pixel.g > accent.g + 4 || pixel.b > accent.b + 4 ||
            std::max({pixel.r, pixel.g, pixel.b}) < 80)
            return ::testing::AssertionFailure()
                   << "got (" << int{pixel.r} << ", " << int{pixel.g} << ", " << int{pixel.b} << ")";
        return ::testing::AssertionSuccess();
    }
    std::unique_ptr<BattleResultModalContext> context;
};

TEST_F(ResultDrawTest, AVictoryShowsTheGoldHeaderAndTheVictoryEmblem) {
    if (!Ready()) return;
    BattleResultModalView& view = Show(MatchOutcome::Victory, MatchEndReason::RoundResult);
    Draw();
    // The backdrop art is not shipped: the screen behind the card is the battle navy, not white.
    EXPECT_TRUE(Near(Pixel(3, 3), Bytes(BattlefieldPresentationTheme::Navy)));
    EXPECT_TRUE(TintedBy(AtCard(view, 0.5f, 0.775f), Bytes(BattleResultModalView::VictoryAccent)));
    EXPECT_TRUE(Near(AtCard(view, 0.04f, 0.496f), Bytes(CrystalUi::StyleColor(2))));
    EXPECT_TRUE(Near(AtCard(view, 0.04f, 0.2f), Bytes(CrystalUi::StyleColor(0))));
}

TEST_F(ResultDrawTest, ADefeatShowsTheCyanHeaderAndTheDefeatEmblem) {
    if (!Ready()) return;
    BattleResultModalView& view = Show(MatchOutcome::Defeat, MatchEndReason::CoreIntegrityDepleted);
    Draw();
    EXPECT_TRUE(Near(Pixel(356, 636), Bytes(BattlefieldPresentationTheme::Navy)));
    EXPECT_TRUE(TintedBy(AtCard(view, 0.5f, 0.775f), Bytes(BattleResultModalView::DefeatAccent)));
    EXPECT_TRUE(Near(AtCard(view, 0.04f, 0.496f), Bytes(CrystalUi::StyleColor(1))));
}

} // namespace
} // namespace Pelloran::UI
