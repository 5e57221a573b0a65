// Boss casts on the arena's own lane views: each lane's flourishes stand on that lane's path and cells.
#include <gtest/gtest.h>

#include <vector>

#include "core/battle/pvp_boss_catalog.h"
#include "pvp_arena_fixture.h"
#include "screens/battle/arena/pvp_arena_command_presentations.h"
#include "screens/battle/effects/boss_cast_flourish.h"
#include "screens/battle/lanes/battle_lane_view.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace ArenaTesting;
using Core::Records::LaneSnapshot;
using Platform::Vector2;

class ArenaBossCastTest : public ArenaFixture {
protected:
    // Searches the whole tree under the given root and leaves out flourishes whose node is already
    // destroyed. The result keeps the order of the search, and the tests below rely on new
    // flourishes coming last in it.
    std::vector<BossCastFlourish*> Named(Platform::Canvas::Node& root, std::string_view name) const {
        std::vector<BossCastFlourish*> all, named;
        root.GetComponentsInChildren(all, true);
        for (BossCastFlourish* f : all)
            if (f->GetNode().Name() == name && !f->GetNode().IsDestroyed()) named.push_back(f);
        return named;
    }
};

TEST_F(ArenaBossCastTest, EachLanesCastIsDrawnOnThatLane) {
    StartLocal(31, 6.0f);
    PvpDualLaneArenaController& arena = BuildLocal();
    PvpArenaScene& shared = arena.Scene();
    ASSERT_NE(shared.Root, nullptr);
    PvpArenaCommandPresentations commands(shared);

    std::vector<Vector2> seals;
    // The rival goes first, so seals[0] belongs to the upper lane and seals[1] to the lower one in
    // the final comparison.
    for (const std::string player : {"rival", "me"}) {
        SCOPED_TRACE(player);
        BattleLaneView* view = shared.ResolveLaneView(player);
        const LaneSnapshot* lane = PvpArenaScene::ReadLane(shared.Snapshot, player);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(lane, nullptr);
        // Both frames are copies of the lane's real state, so the boss added below does not reach
        // the arena's own snapshot.
        LaneSnapshot prior = *lane;
        LaneSnapshot current = *lane;
        // A cast counts as new when its time falls between the two frames. With an elapsed time of
        // 6.0 the prior frame is at 5.8 and the cast at 5.9.
        prior.CombatElapsedSeconds = current.CombatElapsedSeconds - 0.2f;
        Core::Records::EnemySnapshot weaver;
        weaver.RuntimeId = 9000;
        weaver.IsBoss = true;
        weaver.EnemyId = Core::Battle::PvpBossCatalog::IdFor(4);
        weaver.PathProgressFixed = 4000;
        weaver.LastBossCastTime = current.CombatElapsedSeconds - 0.1f;
        // Each set bit names a slot, so 0b11 means slots 0 and 1, and two weaves are expected
        // beside the one seal.
        weaver.BossCastSlotMask = 0b11;
        current.EnemyStates.push_back(weaver);

        // Flourishes from the first lane may still be in the tree on the second pass, so the
        // checks compare against these counts and not against fixed totals.
        const size_t sealsBefore = Named(*shared.Root, "BossSeal").size();
        const size_t weavesBefore = Named(*shared.Root, "BossWeave").size();
        commands.PresentBossCasts(*view, prior, current);
        const auto sealed = Named(*shared.Root, "BossSeal");
        ASSERT_EQ(sealed.size(), sealsBefore + 1);

        Vector2 world, expected;
        // The seal must stand at the boss's own path progress of 4000. The view gives that point
        // in world space, while a flourish keeps its start in the arena root's space, so it is
        // converted before comparing.
        ASSERT_TRUE(view->TryEvaluatePathWorldPositionFixed(4000, world));
        ASSERT_TRUE(shared.Root->Transform().InverseTransformPoint(world, expected));
        EXPECT_NEAR(sealed.back()->Start().x, expected.x, 1e-2f);
        EXPECT_NEAR(sealed.back()->Start().y, expected.y, 1e-2f);
        seals.push_back(sealed.back()->Start());

        const auto woven = Named(*shared.Root, "BossWeave");
        ASSERT_EQ(woven.size(), weavesBefore + 2);
        for (int32_t slot = 0; slot < 2; ++slot) {
            Vector2 centre;
            float size = 0.0f;
            ASSERT_TRUE(view->TryGetSlotImpactGeometry(slot, shared.Root, centre, size));
            // The new weaves follow the old ones in slot order, so with two already present, slot
            // 1 is found at index 3.
            const BossCastFlourish& weave = *woven[weavesBefore + static_cast<size_t>(slot)];
            EXPECT_NEAR(weave.Start().x, centre.x, 1e-2f);
            EXPECT_NEAR(weave.Start().y, centre.y, 1e-2f);
            EXPECT_NEAR(weave.Size(), size, 1e-3f);
        }
    }
    // The opponent's lane is drawn above the local one.
    ASSERT_EQ(seals.size(), 2u);
    // Both seals use the same path progress, so their difference in height comes from the lanes
    // alone.
    EXPECT_GT(seals[0].y, seals[1].y);
}

TEST_F(ArenaBossCastTest, BladesABossSlashMadeFirstGoWithTheArena) {
    StartLocal(31, 6.0f);
    PvpDualLaneArenaController& arena = BuildLocal();
    PvpArenaScene& shared = arena.Scene();
    ASSERT_NE(shared.Root, nullptr);
    // No blade layer exists until something asks for one. This has to hold here, or the slash
    // below would not be what creates it.
    ASSERT_EQ(shared.HunterBladeVfx, nullptr);
    // The blade layer hangs under the arena root's parent when there is one. Removing the root
    // would then leave the layer behind, so disposal has to deal with it separately.
    Platform::Canvas::Node* viewport = shared.Root->Parent() ? shared.Root->Parent() : shared.Root;
    BattleLaneView* view = shared.ResolveLaneView("me");
    const LaneSnapshot* lane = PvpArenaScene::ReadLane(shared.Snapshot, "me");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(lane, nullptr);
    LaneSnapshot prior = *lane;
    LaneSnapshot current = *lane;
    prior.CombatElapsedSeconds = current.CombatElapsedSeconds - 0.2f;
    Core::Records::EnemySnapshot slasher;
    slasher.RuntimeId = 9001;
    slasher.IsBoss = true;
    slasher.EnemyId = Core::Battle::PvpBossCatalog::IdFor(3);
    slasher.PathProgressFixed = 4000;
    slasher.LastBossCastTime = current.CombatElapsedSeconds - 0.1f;
    slasher.BossCastSlotMask = 0b1;
    current.EnemyStates.push_back(slasher);

    // The presenter is a temporary that is gone after this statement. The layer it made is held by
    // the shared scene and so outlives it.
    PvpArenaCommandPresentations(shared).PresentBossCasts(*view, prior, current);
    ASSERT_NE(shared.HunterBladeVfx, nullptr);
    Platform::Canvas::Node* blades = viewport->FindChild("HunterBladeVfx");
    ASSERT_NE(blades, nullptr);

    Access::Dispose(arena);
    // Looked up again because the earlier pointer may no longer be valid after Dispose. Either a
    // missing node or one marked destroyed is accepted.
    blades = viewport->FindChild("HunterBladeVfx");
    EXPECT_TRUE(blades == nullptr || blades->IsDestroyed());
}

} // namespace
} // namespace Pelloran::Screens::Battle
