// The PvP arena in the middle of a seeded match, drawn on Mesa at the reference screen through the
// screen scaler and probed: the round bar and header buttons in their colours, a hero ball in its cell,
// the monsters of both lanes where the lanes place them, and every label whole in each language.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/base/color.h"
#include "pvp_arena_fixture.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/arena/pvp_dual_lane_arena_view.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "screens/battle/look/battlefield_presentation_theme.h"
#include "tests/core/match/match_test_support.h"
#include "tests/screens/battle/arena/pvp_dual_lane_arena_controller_test_access.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "visuals/effects/combat_particle_system.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace ArenaTesting;
using Access = PvpDualLaneArenaControllerTestAccess;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using Platform::Render::Testing::Near;

Color32 Bytes(Color c) { return Platform::Canvas::ToColor32(c); }

// A point inside a rectangle, in normalised local coordinates, in world (screen) space.
Vector2 WorldAt(const Node& node, float u, float v) {
    const Platform::Rect r = node.Transform().GetRect();
    return node.Transform().TransformPoint({r.x + r.width * u, r.y + r.height * v});
}

class ArenaDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    ArenaDrawTest() : ReferenceScreenTest("ArenaDraw") {}
    Color32 At(Vector2 p) { return Pixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)); }

    // Ten seconds in, at the first moment both lanes have a monster on their path and the local board
    // still has a free cell.
    void PlayToMidMatch() {
        session = VersusSession(20260101);
        local = std::make_shared<LocalBattleAuthority>("me", session);
        auto ready = [&] {
            const MatchSnapshot s = local->GetSnapshot();
            const auto* mine = Access::ReadLane(&s, "me");
            return !s.Lanes[0].EnemyStates.empty() && !s.Lanes[1].EnemyStates.empty() && mine->Board.size() >= 3 &&
                   mine->Board.size() < 15;
        };
        for (int32_t step = 0; step < 100 || !ready(); ++step) {
            ASSERT_LT(step, 3000);
            ScriptedPlayer(*local, *session, step);
            local->Tick(0.1f);
        }
    }

    // The arena on a screen that fills the canvas, laid out and drawn once.
    PvpDualLaneArenaController& Build() {
        screen = &root->CreateChild("Screen");
        screen->Transform().Stretch();
        scene->UpdateCanvas();
        context = PvpDualLaneArenaContext{};
        context.Authority = local;
        context.Session = session;
        context.Map = MT::PvpMap();
        context.LocalPlayerId = "me";
        for (const auto& unit : MT::Roster()) context.Units.push_back(unit);
        context.Enemies = *MT::VersusEnemies();
        PvpDualLaneArenaController& arena = PvpDualLaneArenaView::Build(screen, &context);
        // The effects layer stays out of the picture: nothing here steps it.
        arena.Scene().Particles->SetEnabled(false);
        arena.Advance(0.0f);
        return arena;
    }

    // Outlive the scene, which the fixture's tear-down destroys with the arena.
    std::shared_ptr<MatchSession> session;
    std::shared_ptr<LocalBattleAuthority> local;
    PvpDualLaneArenaContext context;
    Node* screen = nullptr;
};

TEST_F(ArenaDrawTest, MidMatchTheBarsBoardsAndMonstersOfBothLanesAreDrawn) {
    if (!Ready()) return;
    ASSERT_NO_FATAL_FAILURE(PlayToMidMatch());
    PvpDualLaneArenaController& arena = Build();
    ASSERT_NO_FATAL_FAILURE(Draw());

    Node* root = Access::Root(arena);
    const Node* surrender = root->Find("PvpRoundBar/Surrender");
    const Node* exit = root->Find("PvpHeader/PvpExit");
    ASSERT_NE(surrender, nullptr);
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(Near(At(WorldAt(*surrender, 0.12f, 0.5f)), Bytes(Access::SurrenderFill), 10));
    EXPECT_TRUE(Near(At(WorldAt(*exit, 0.1f, 0.5f)), Bytes(BattlefieldPresentationTheme::Inset), 10));

    // The local board: a hero ball stands out from an empty cell.
    const BattleLaneView& mine = *Access::LaneViews(arena)[1];
    const auto& lane = *mine.Snapshot();
    std::optional<Vector2> hero;
    std::optional<Vector2> empty;
    std::vector<bool> taken(15, false);
    for (const auto& unit : lane.Board) {
        if (unit.Slot >= 0 && unit.Slot < 15) taken[static_cast<size_t>(unit.Slot)] = true;
        Vector2 at;
        if (!hero && mine.TryGetUnitWorldPosition(unit.RuntimeId, at)) hero = at;
    }
    for (int32_t slot = 0; slot < 15 && !empty; ++slot) {
        Vector2 at;
        if (!taken[static_cast<size_t>(slot)] && mine.TryGetSlotWorldPosition(slot, at)) empty = at;
    }
    ASSERT_TRUE(hero.has_value());
    ASSERT_TRUE(empty.has_value());
    EXPECT_FALSE(Near(At(*hero), At(*empty), 12)) << "a hero ball stands in its cell";

    // Each lane's monsters are drawn where the lane puts them: hiding the enemy layers changes those
    // pixels.
    struct Probe {
        Vector2 at;
        Color32 shown;
    };
    std::vector<Probe> probes;
    for (const auto& view : Access::LaneViews(arena)) {
        int32_t found = 0;
        for (const auto& enemy : view->Snapshot()->EnemyStates) {
            Vector2 at;
            if (enemy.Hp <= 0 || !view->TryGetEnemyWorldPosition(enemy.RuntimeId, at)) continue;
            probes.push_back({at, At(at)});
            if (++found == 3) break;
        }
        EXPECT_GT(found, 0) << view->PlayerId();
        view->ArenaPanel()->Find("EnemyVisualPool")->SetActive(false);
    }
    ASSERT_NO_FATAL_FAILURE(Draw());
    int32_t changed = 0;
    for (const Probe& p : probes) changed += Near(At(p.at), p.shown, 12) ? 0 : 1;
    EXPECT_EQ(changed, static_cast<int32_t>(probes.size()));
}

TEST_F(ArenaDrawTest, EveryLabelShowsAllOfItsTextInEveryLanguage) {
    if (!Ready()) return;
    ASSERT_NO_FATAL_FAILURE(PlayToMidMatch());
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        Build();
        ASSERT_NO_FATAL_FAILURE(Draw());
        EXPECT_EQ(CutLabels(*screen), "") << code;
        SaveFrame("pvp_arena_" + std::string(code));
        screen->DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
