// The co-op HUD drawn on GL from a headless co-op session at the reference screen through the screen
// scaler, checked by pixel probes and for labels that show all of their text in each language.
#include <gtest/gtest.h>

#include <memory>

#include "core/combat/combat_runtime.h"
#include "platform/canvas/text.h"
#include "screens/battle/coop/coop_battle_hud.h"
#include "tests/core/match/match_test_support.h"
#include "tests/screens/battle/coop/coop_battle_hud_test_access.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"

namespace Pelloran::Screens::Battle {
namespace {

using Access = CoopBattleHudTestAccess;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;

class CoopHudDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    CoopHudDrawTest() : ReferenceScreenTest("CoopHud") {}
    void TearDown() override {
        hud.reset();
        ReferenceScreenTest::TearDown();
    }

    void StartSession() {
        session = Core::Match::Testing::MakeSession(
            Core::Match::Testing::TestSetup(Core::Records::MatchMode::Coop, 20260105));
        authority = std::make_unique<Core::Match::LocalBattleAuthority>("me", session);
        authority->Tick(0.5f);
    }

    // The HUD over a screen laid out as the co-op battle lays it out, refreshed and drawn twice.
    void Build() {
        const auto& mine = *session->GetLane("me")->Combat;
        const auto& partner = *session->GetLane("partner-bot")->Combat;
        screen = &root->CreateChild("Screen");
        screen->Transform().Place({0, 0}, {1, 1});
        Node& arena = screen->CreateChild("Arena");
        arena.Transform().Place({0.011f, 0.35f}, {0.989f, 0.8f});
        Node& boards = screen->CreateChild("Boards");
        boards.Transform().Place({0.1f, 0.03f}, {0.9f, 0.2f});
        Node& lower = boards.CreateChild("LocalBoard");
        Node& partnerBoards = screen->CreateChild("PartnerBoards");
        partnerBoards.Transform().Place({0.3f, 0.95f}, {0.7f, 1.0f});
        Node& upper = partnerBoards.CreateChild("PartnerBoard");
        auto& status = UI::UiFactory::Text("Status", *screen, "", 30, Platform::Color::White(),
                                           Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        auto& opponent = UI::UiFactory::Text("Opponent", *screen, "", 30, Platform::Color::White(),
                                             Platform::Canvas::TextAnchor::MiddleCenter, {0, 0}, {1, 1});
        hud = CoopBattleHud::Create(*screen, arena, lower, upper, status, opponent, nullptr, mine, partner, 0);
        hud->Refresh(session.get());
        Draw();
        Draw();
    }

    std::shared_ptr<Core::Match::MatchSession> session;
    std::unique_ptr<Core::Match::LocalBattleAuthority> authority;
    std::unique_ptr<CoopBattleHud> hud;
    Node* screen = nullptr;
};

TEST_F(CoopHudDrawTest, WatchBarLifeBarMeterSealAndCommandSheetShowWhereBuilt) {
    if (!Ready()) return;
    StartSession();
    ASSERT_NO_FATAL_FAILURE(Build());

    // Watch bar: the width x (0.891 .. 0.945) of the height, its brass band five units under the top edge.
    const Color32 band = Pixel(W / 2, static_cast<int32_t>(H * 0.945f) - 5);
    EXPECT_GT(band.r, 180) << int(band.r);
    EXPECT_GT(band.r, band.b + 60);
    // The full shared life bar is mint.
    const Color32 life = Pixel(static_cast<int32_t>(W * (0.026f + 0.948f * 0.45f)),
                               static_cast<int32_t>(H * (0.891f + 0.054f * 0.265f)));
    EXPECT_GT(life.g, 170) << int(life.g);
    EXPECT_LT(life.r, 150) << int(life.r);
    // The resonance bar holds no kills yet: its ink slot shows.
    const Color32 slot = Pixel(596, 482);
    EXPECT_LT(slot.r, 60);
    EXPECT_GT(slot.b, slot.r);
    // The seal's centre jewel at the lanes' meeting point: bright mint.
    const Color32 seal =
        Pixel(static_cast<int32_t>(W * (0.011f + 0.978f * 0.94f)), static_cast<int32_t>(H * (0.35f + 0.519f * 0.5f)));
    EXPECT_GT(seal.g, 200) << int(seal.g);
    // No burst: the flash and the twin spirits leave the arena's middle clear.
    const Color32 middle = Pixel(W / 2, static_cast<int32_t>(H * 0.7f));
    EXPECT_LT(middle.r + middle.g + middle.b, 30);
    // The own board's trim: the brass frame 15 units outside the board's 5:3 box, left of its centre.
    const Color32 trim = Pixel(static_cast<int32_t>(W / 2 - 0.5f * 1.6666666f * 0.17f * H - 12), 220);
    EXPECT_GT(trim.r, trim.b) << int(trim.r) << " " << int(trim.b);

    hud->BindActions(*screen, *session, *authority, "partner-bot", {}, {}, nullptr);
    Access::OpenOrders(*hud);
    hud->Refresh(session.get());
    Draw();
    Draw();
    // The open command sheet: its frame 0.029 of the width in, brass outside the mint enamel (both a
    // few units from the frame's edge).
    const Color32 brass = Pixel(36, 300);
    EXPECT_GT(brass.r, 180) << int(brass.r);
    EXPECT_GT(brass.r, brass.b + 60);
    const Color32 enamel = Pixel(42, 300);
    EXPECT_GT(enamel.g, 150) << int(enamel.g);
    EXPECT_GT(enamel.g, enamel.r + 80);
}

TEST_F(CoopHudDrawTest, EveryLabelShowsAllOfItsTextInEveryLanguage) {
    if (!Ready()) return;
    StartSession();
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        ASSERT_NO_FATAL_FAILURE(Build());
        EXPECT_EQ(CutLabels(*screen), "") << code;
        SaveFrame("coop_hud_" + std::string(code));
        hud.reset();
        screen->DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
