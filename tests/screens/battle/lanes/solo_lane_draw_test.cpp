// The Challenge battlefield with a solo enemy pool showing the monsters of a seeded run, drawn on Mesa
// and probed where the pool says each monster stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/lanes/royal_battlefield_view.h"
#include "tests/core/battle/battle_session_test_support.h"
#include "tests/core/combat/combat_test_support.h"
#include "tests/ui/kit/kit_draw_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchMode;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using Platform::Render::Testing::Near;

class SoloLaneDrawTest : public UI::Testing::KitDrawTest {
protected:
    SoloLaneDrawTest() : KitDrawTest(1080, 1920, "SoloLaneDraw") {}
    // The cast drops the fraction, so for positive coordinates the pixel containing the point is
    // read. World units are taken as pixels here.
    Color32 At(Vector2 p) { return Pixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)); }
};

// Runs the real simulation until the lane is crowded, builds the battlefield, lets the pool follow
// the runtime for a few frames and then reads pixels back. The expected positions come from the
// pool and the route, so the test needs no stored image.
TEST_F(SoloLaneDrawTest, APoolShowsThirtyMonstersOfASeededRunWhereTheRoutePutsThem) {
    // When the fixture is not ready the test returns early and counts as passed, without having
    // drawn anything.
    if (!Ready()) return;
    namespace CT = Core::Combat::CombatTest;
    using Core::Battle::EnemyKind;
    // Two kinds, drawn in two colours, so that a probe tells whose body it hit. No hero: every monster
    // walks on and the lane fills up.
    auto rules = CT::MakeRules();
    // Equal weights of 1 make both kinds equally likely, which the later check for both colours
    // needs.
    rules->ConfigureEnemySpawnProfiles(
        {Core::Battle::EnemyWaveSpawnProfile(1, {Core::Battle::EnemySpawnWeight(EnemyKind::Normal, 1.0f),
                                                 Core::Battle::EnemySpawnWeight(EnemyKind::Fast, 1.0f)})});
    auto session = CT::Session(rules, {}, 7);
    Core::Combat::CombatRuntime runtime(
        session,
        CT::Pool({CT::Enemy("slime", EnemyKind::Normal, 5000.0f), CT::Enemy("runner", EnemyKind::Fast, 5000.0f)}),
        Core::Battle::BattleModeId::Challenge, 7, nullptr, -1, nullptr, nullptr, nullptr, nullptr,
        CT::SoloRules(Core::Battle::BattleModeId::Challenge, 3, 60.0f, 0.7f, false, 60));
    while (runtime.Enemies().size() < 30) runtime.Tick(0.05f);
    // The loop above stops at thirty or more, since one tick might add several monsters. This pins
    // exactly thirty, the number the pool is compared with further down.
    ASSERT_EQ(runtime.Enemies().size(), 30u);

    Node& screen = root->CreateChild("BattleScreen");
    screen.Transform().Stretch();
    scene->UpdateCanvas();
    const RoyalBattlefieldLayout layout = RoyalBattlefieldView::Build(&screen, 5, 3, MatchMode::Challenge);
    const Color red{0.95f, 0.1f, 0.15f, 1};
    const Color green{0.1f, 0.9f, 0.2f, 1};
    // Slimes are red and whatever else is shown is green. A third kind would need its own colour
    // here and in the probe below, or it would pass for a runner.
    auto colourOf = [&](const ShownKind& kind) { return kind.Id == "slime" ? red : green; };
    // The pool gets the same route function that onRoute uses below, so the monsters and the probe
    // ahead of them are placed by one formula.
    EnemyVisualPool pool(layout.EnemyLayer(), EnemyBoard::Trial([](float p) {
                             return RoyalBattlefieldView::EvaluatePath(MatchMode::Challenge, p);
                         }),
                         nullptr, colourOf);
    pool.ShareHealthLayer(nullptr);
    scene->UpdateCanvas();
    // The order within a frame matters: the runtime moves first, then the pool takes over its
    // clock and enemies, and only then are the views advanced and their health numbers arranged.
    // Binding before the tick would show positions one step old.
    for (int frame = 0; frame < 3; ++frame) {
        runtime.Tick(0.05f);
        pool.BattleSeconds = runtime.ElapsedSeconds();
        pool.Bind(&runtime.Enemies());
        pool.Advance(0.05f);
        pool.ArrangeHealth();
    }
    // Thirty also after three more ticks, so no monster joined, died or left in those 0.15
    // seconds.
    ASSERT_EQ(pool.ActiveCount(), 30);
    Draw();

    // Tests whole view rectangles, so a point beside a neighbour's body but inside its bounds
    // counts as covered too. Passing id 0 leaves no view out, provided that no monster has the
    // RuntimeId 0.
    auto coveredByAnother = [&](Vector2 point, int32_t id) {
        for (const auto& view : pool.Views())
            if (view->Active && view->RuntimeId != id && view->Root->Transform().WorldBounds().Contains(point))
                return true;
        return false;
    };
    // Probed high in each body, clear of its health number at its feet, wherever no neighbour's view reaches.
    int32_t probed = 0;
    bool sawBoth[2] = {false, false};
    float leader = 0.0f;
    for (const auto& enemy : runtime.Enemies()) {
        leader = std::max(leader, enemy->Progress);
        Vector2 local;
        ASSERT_TRUE(pool.TryGetPosition(enemy->RuntimeId, &screen, local));
        // TryGetPosition answers in the local space of the screen node, so the point is turned
        // into world space before it can serve as a pixel position.
        const Vector2 centre = screen.Transform().TransformPoint(local);
        const float s = pool.FindView(enemy->RuntimeId)->Body->Transform().LocalScale().x;
        // The probe lies a quarter of 132.16 above the centre, times the body's scale: about 33
        // pixels at scale 1 and half that at 0.5. Scaling the step keeps it on small bodies.
        const Vector2 probe = centre + Vector2{0, 0.25f * 132.16f * s};
        if (coveredByAnother(probe, enemy->RuntimeId)) continue;
        const bool slime = enemy->Definition->Id() == "slime";
        sawBoth[slime ? 0 : 1] = true;
        EXPECT_TRUE(Near(At(probe), Platform::Canvas::ToColor32(slime ? red : green), 10))
            << "monster " << enemy->RuntimeId << " at " << enemy->Progress;
        ++probed;
    }
    // Covered monsters are skipped, so without a minimum the loop could pass having checked almost
    // nothing. Eight probes and at least one of each kind are required.
    EXPECT_GE(probed, 8);
    EXPECT_TRUE(sawBoth[0] && sawBoth[1]);

    // Route points are fractions from the lower left corner, so they are stretched over the enemy
    // layer's bounds to get world positions.
    auto onRoute = [&](float progress) {
        const Vector2 p = RoyalBattlefieldView::EvaluatePath(MatchMode::Challenge, progress);
        const Platform::Rect r = layout.EnemyLayer()->Transform().WorldBounds();
        return Vector2{r.x + r.width * p.x, r.y + r.height * p.y};
    };
    // The route ahead of the leading monster is still bare.
    const Vector2 ahead = onRoute(std::min(1.0f, leader / 100.0f + 0.12f));
    ASSERT_FALSE(coveredByAnother(ahead, 0));
    // The tolerance is 40 here against 10 for a hit, because a colour that must be absent should
    // be clearly different and not just slightly off.
    EXPECT_FALSE(Near(At(ahead), Platform::Canvas::ToColor32(red), 40));
    EXPECT_FALSE(Near(At(ahead), Platform::Canvas::ToColor32(green), 40));
    // An empty corner of the arena keeps the backdrop.
    const Platform::Rect arena = layout.Arena()->Transform().WorldBounds();
    // Four pixels from the left edge and 98 percent up is clear of the route, which keeps to x
    // between 0.07 and 0.93, and above the tint, which ends at 0.55. Only the backdrop colour is
    // left there.
    const Vector2 empty{arena.x + 4, arena.y + arena.height * 0.98f};
    ASSERT_FALSE(coveredByAnother(empty, 0));
    const Color backdrop = RoyalBattlefieldView::PaletteFor(MatchMode::Challenge).Backdrop;
    // This is the backdrop blended over opaque black, rounded to bytes: 11, 32 and 60 times 0.35
    // give 4, 11 and 21.
    const Color32 expected{static_cast<uint8_t>(backdrop.r * backdrop.a * 255 + 0.5f),
                           static_cast<uint8_t>(backdrop.g * backdrop.a * 255 + 0.5f),
                           static_cast<uint8_t>(backdrop.b * backdrop.a * 255 + 0.5f), 255};
    EXPECT_TRUE(Near(At(empty), expected, 6));
}

} // namespace
} // namespace Pelloran::Screens::Battle
