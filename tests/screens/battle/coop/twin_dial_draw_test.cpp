// The co-op twin strike dial drawn at the reference resolution: its gem is the painted twin star in the
// spirit atlas's cell, never a white or empty square.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/combat/combat_runtime.h"
#include "platform/canvas/text.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "tests/core/match/match_test_support.h"
#include "tests/screens/battle/coop/coop_battle_hud_test_access.h"
#include "tests/ui/kit/kit_frame_capture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {
namespace {

using Platform::Canvas::Color32;
using Platform::Canvas::Node;

// Builds the co-op HUD on hand-placed nodes over a seeded match, draws it and judges the gem by
// counting colours in the finished frame. The match is ticked first, the HUD is then created from
// the combat of both lanes and refreshed from the session, and only after drawing are pixels read.
// Counting shares of the gem's area rather than comparing exact pixels leaves room for small
// differences in scaling and filtering.
class TwinDialDraw : public UI::Testing::ReferenceDrawTest {
protected:
    TwinDialDraw() : ReferenceDrawTest("TwinDial") {}
};

TEST_F(TwinDialDraw, TheGemIsThePaintedTwinStar) {
    if (!Ready()) return;
    auto session =
        Core::Match::Testing::MakeSession(Core::Match::Testing::TestSetup(Core::Records::MatchMode::Coop, 20260105));
    auto authority = std::make_unique<Core::Match::LocalBattleAuthority>("me", session);
    authority->Tick(0.5f);
    Node& screen = root->CreateChild("Screen");
    screen.Transform().Place({0, 0}, {1, 1});
    Node& arena = screen.CreateChild("Arena");
    arena.Transform().Place({0.011f, 0.35f}, {0.989f, 0.8f});
    Node& boards = screen.CreateChild("Boards");
    boards.Transform().Place({0.1f, 0.03f}, {0.9f, 0.2f});
    Node& lower = boards.CreateChild("LocalBoard");
    Node& partnerBoards = screen.CreateChild("PartnerBoards");
    partnerBoards.Transform().Place({0.3f, 0.95f}, {0.7f, 1.0f});
    Node& upper = partnerBoards.CreateChild("PartnerBoard");
    auto& status = UI::UiFactory::Text("Status", screen, "", 30, Platform::Color::White(),
                                       Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    auto& opponent = UI::UiFactory::Text("Opponent", screen, "", 30, Platform::Color::White(),
                                         Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    auto hud = CoopBattleHud::Create(screen, arena, lower, upper, status, opponent, nullptr,
                                     *session->GetLane("me")->Combat, *session->GetLane("partner-bot")->Combat, 0);
    hud->Refresh(session.get());
    Draw();
    DrawAndSave("coop-twin-dial");

    // The HUD's own image gives both the texture and the place to sample, so the probes follow the
    // gem if the layout moves.
    Platform::Canvas::RawImage* gem = CoopBattleHudTestAccess::TwinStar(*hud);
    ASSERT_NE(gem, nullptr);
    EXPECT_NE(gem->Texture().id, 0u);
    const Platform::Rect r = gem->GetNode().Transform().WorldBounds();
    // A collapsed gem would leave few or no samples; a width above 20 gives at least ten columns
    // at a step of two.
    ASSERT_GT(r.width, 20);
    // Over the gem's square: gold and sky-blue star points, dark rims, and not one white block.
    int32_t white = 0, gold = 0, dark = 0, total = 0;
    for (int32_t y = static_cast<int32_t>(r.y); y < static_cast<int32_t>(r.y + r.height); y += 2)
        for (int32_t x = static_cast<int32_t>(r.x); x < static_cast<int32_t>(r.x + r.width); x += 2) {
            // Clamping keeps a probe inside the frame when the gem's bounds reach past its edge.
            const Color32 p = Pixel(std::clamp(x, 0, ReferenceWidth - 1), std::clamp(y, 0, ReferenceHeight - 1));
            ++total;
            white += p.r > 240 && p.g > 240 && p.b > 240 ? 1 : 0;
            gold += p.r > 180 && p.g > 110 && p.b < 110 ? 1 : 0;
            // Darkness alone proves little, since a black square would pass it; the gold count is
            // what rules that out.
            dark += p.r + p.g + p.b < 150 ? 1 : 0;
        }
    // The limits scale with the sample count. A gem of 40 by 40 gives 400 samples, so fewer than
    // 40 may be white, more than 16 must be gold and more than 8 dark.
    EXPECT_LT(white, total / 10) << "a white square stands for the gem";
    EXPECT_GT(gold, total / 25) << "no gold star";
    EXPECT_GT(dark, total / 50) << "no rims";
}

} // namespace
} // namespace Pelloran::Screens::Battle
