// The PvP lane enemy pool: views made, reused and retired as lists come and go, the contract checks of
// a canonical lane, growth, the glide between frames, facing, hit flashes, the last-position memory,
// drawing order, the legacy lane, and a lane bound from a recorded local match.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/enemy_runtime.h"
#include "core/maps/battle_lane_coordinate_mapper.h"
#include "core/maps/battle_path_evaluator.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/match/arena_frame_buffers.h"
#include "core/records/enemy_snapshot.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_health_rows.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/battle/enemies/monster_motion.h"
#include "tests/core/combat/combat_test_support.h"
#include "tests/core/match/match_test_support.h"
#include "tests/screens/battle/enemies/enemy_pool_fixture.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Testing;
using Core::Maps::LaneOrientation;
using Core::Records::EnemySnapshot;
using Core::Records::PvpEnemyTerminalState;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Node;

// Construction has two kinds of limit. A missing layer or path, or a canonical request over 256,
// throws and names the parameter at fault. A request below one is raised to one view instead. The
// upper limit belongs to canonical lanes alone, so a legacy pool may be built with 300.
TEST_F(PoolTest, ConstructionRefusesMissingPartsAndOversizedCanonicalPools) {
    const auto route = [](float p) { return Vector2{p, 0.5f}; };
    const std::string null = "Value cannot be null.";
    struct Refusal {
        const char* name;
        std::function<void()> make;
        std::string parameter, message;
    };
    const std::vector<Refusal> refusals{
        {"a lane without a layer",
         [&] { EnemyVisualPool made(nullptr, EnemyBoard::Versus(Canonical(), LaneOrientation::Bottom)); }, "parent",
         null},
        {"a trial board without a layer", [&] { EnemyVisualPool made(nullptr, EnemyBoard::Trial(route)); }, "parent",
         null},
        {"a lane without a path",
         [&] { EnemyVisualPool made(lane, EnemyBoard::Versus(nullptr, LaneOrientation::Bottom)); }, "pathEvaluator",
         null},
        {"a trial board without a route", [&] { EnemyVisualPool made(lane, EnemyBoard::Trial(nullptr)); },
         "pathEvaluator", null},
        {"a canonical lane of 257",
         [&] {
             EnemyVisualPool made(lane, EnemyBoard::Versus(Canonical(), LaneOrientation::Bottom), nullptr, nullptr,
                                  257);
         },
         "capacity", "Enemy presentation capacity cannot exceed 256."},
    };
    // Each entry breaks one argument and keeps the others valid, so the parameter name and message
    // show which check fired.
    for (const Refusal& r : refusals) {
        try {
            r.make();
            ADD_FAILURE() << "accepted: " << r.name;
        } catch (const Platform::ArgumentError& e) {
            EXPECT_EQ(e.ParamName(), r.parameter) << r.name;
            EXPECT_EQ(std::string(e.what()), r.message) << r.name;
        }
    }
    // Three of the refused pools were handed the real layer, so a node created ahead of the checks
    // would still be hanging there.
    EXPECT_EQ(lane->ChildCount(), 0u) << "a refused pool builds nothing";

    struct Case {
        bool canonical;
        int32_t asked, built;
    };
    // Asked 0 on a canonical lane and asked -3 on a legacy lane both give 1. 256 is accepted as
    // the exact canonical limit, and 300 passes unchanged on the legacy lane.
    for (const Case c : {Case{true, 0, 1}, Case{true, 1, 1}, Case{true, 2, 2}, Case{true, 256, 256}, Case{false, -3, 1},
                         Case{false, 300, 300}}) {
        Node& layer = canvas.CreateChild("Layer");
        EnemyVisualPool made(&layer, EnemyBoard::Versus(c.canonical ? Canonical() : Legacy(), LaneOrientation::Bottom),
                             nullptr, nullptr, c.asked);
        EXPECT_EQ(made.Capacity(), c.built) << c.asked;
        EXPECT_EQ(made.Canonical(), c.canonical);
        EXPECT_EQ(made.HealthForeground() != nullptr, c.canonical);
        // The layer goes while the pool is still in scope, so the pool's destructor runs after the
        // layer is destroyed.
        layer.DestroyImmediate();
    }
}

// Checks the state a view has before any enemy uses it: inactive, id 0, facing 1, and a gait step
// of -1.
TEST_F(PoolTest, ViewsAreBuiltHiddenWithTheirFixedNamesAndTakeNoTouches) {
    EnemyVisualPool& p = Make();
    ASSERT_EQ(p.Capacity(), 36);
    EXPECT_EQ(p.ActiveCount(), 0);
    EXPECT_EQ(p.Root(), lane);
    EXPECT_FLOAT_EQ(p.BattleSeconds, -1.0f);
    // The foreground is the first child only until enemies are bound. Sorting then moves it behind
    // the views in child order, to the last place, so that the numbers are drawn on top.
    EXPECT_EQ(lane->Child(0).Name(), "EnemyHealthForeground");
    EXPECT_NE(lane->FindChild("Enemy_Pooled_00"), nullptr);
    EXPECT_NE(lane->FindChild("Enemy_Pooled_35"), nullptr);
    const EnemyView& view = *p.Views()[7];
    EXPECT_EQ(view.Root->Name(), "Enemy_Pooled_07");
    EXPECT_FALSE(view.Root->ActiveSelf());
    EXPECT_EQ(view.RuntimeId, 0);
    EXPECT_FLOAT_EQ(view.Facing, 1.0f);
    EXPECT_EQ(view.GaitPathStep, -1);
    ExpectNear(view.Footprint, {1.0f, 1.0f});
    EXPECT_EQ(view.Body->GetNode().Name(), "Body");
    EXPECT_NE(view.Body->GetNode().GetComponent<MonsterMotion>(), nullptr);
    EXPECT_EQ(view.OriginRing->GetNode().Name(), "OriginRing");
    EXPECT_FALSE(view.OriginRing->Enabled());
    // The health number lives on the foreground layer, above every monster.
    EXPECT_EQ(view.HpText->GetNode().Name(), "EnemyHpNumber");
    EXPECT_EQ(view.HpText->GetNode().Parent(), p.HealthForeground());
    EXPECT_FALSE(view.HpText->GetNode().ActiveSelf());
    EXPECT_EQ(view.ClusterCount->GetNode().Name(), "EnemyClusterCount");
    EXPECT_FALSE(view.ClusterCount->GetNode().ActiveSelf());
    EXPECT_FALSE(view.Group->Interactable());
    EXPECT_FALSE(view.Group->BlocksRaycasts());
    for (const auto* graphic : std::vector<const Platform::Canvas::Graphic*>{
             view.Body.Get(), view.OriginRing.Get(), view.HpText.Get(), view.ClusterCount.Get()})
        EXPECT_FALSE(graphic->RaycastTarget());
}

// A view belongs to one runtime id for as long as that id stays live in the lists. Freed views go
// back to the pool with their number hidden and its text cleared, and the first free one in pool
// order is taken next.
TEST_F(PoolTest, ViewsAreTakenReusedAndFreedAsEnemiesComeAndGo) {
    EnemyVisualPool& p = Make();
    const Snapshots first{At(5, 1000), At(9, 4000), At(2, 7000)};
    p.Bind(first);
    ASSERT_EQ(p.ActiveCount(), 3);
    for (const EnemySnapshot& e : first) {
        const EnemyView& view = View(e.RuntimeId);
        EXPECT_TRUE(view.Root->ActiveSelf());
        EXPECT_TRUE(view.HpText->GetNode().ActiveSelf());
        EXPECT_EQ(view.HpText->GetText(), "100");
        // Shown at once where the enemy stands.
        ExpectNear(Shown(e.RuntimeId), Screen(PointOf(e.PathProgressFixed)));
    }
    // The addresses are kept to compare identity later: finding enemy 9 again is not enough, it
    // has to be on the same view object.
    const EnemyView* nine = p.FindView(9);
    const EnemyView* five = p.FindView(5);

    // 5 leaves, 9 stays on its view, 11 takes the first free view in pool order.
    p.Bind(Snapshots{At(9, 4100), At(11, 300), At(2, 7100)});
    // The first bind gave views 0, 1 and 2 to enemies 5, 9 and 2. Enemy 5 is released before 11 is
    // placed, so 11 gets view 0. If new enemies were placed first, 11 would have taken view 3,
    // which is why that one must still be inactive.
    EXPECT_EQ(p.ActiveCount(), 3);
    EXPECT_EQ(p.FindView(5), nullptr);
    EXPECT_EQ(p.FindView(9), nine);
    EXPECT_EQ(p.FindView(11), five);
    EXPECT_FALSE(p.Views()[3]->Active);

    // Arrived enemies free their views; an arrived one may repeat a live id.
    Snapshots arrived{At(9, 4200), At(11, 400), At(2, 7200)};
    // Either sign of arrival is enough: most entries carry the ReachedGoal flag, while entry 1 has
    // only the terminal state. Id 9 ends up twice in the list, which passes because uniqueness is
    // asked of live enemies alone.
    for (EnemySnapshot& e : arrived) e.ReachedGoal = true;
    arrived[1].ReachedGoal = false;
    arrived[1].TerminalState = PvpEnemyTerminalState::ReachedGoal;
    arrived.push_back(At(9, 9000));
    arrived.back().ReachedGoal = true;
    p.Bind(arrived);
    EXPECT_EQ(p.ActiveCount(), 0);
    p.Bind(Snapshots{At(4, 500)});
    EXPECT_EQ(p.ActiveCount(), 1);
    p.Bind(nullptr);
    EXPECT_EQ(p.ActiveCount(), 0);
    for (const auto& view : p.Views()) {
        EXPECT_FALSE(view->Root->ActiveSelf());
        EXPECT_FALSE(view->HpText->GetNode().ActiveSelf());
        EXPECT_EQ(view->HpText->GetText(), "");
    }

    p.Bind(Snapshots{At(4, 500), At(6, 800)});
    // ReleaseAll has to clear the laid-out health rows as well as the views, or rows would stay
    // claimed for enemies no longer shown.
    p.ReleaseAll();
    EXPECT_EQ(p.ActiveCount(), 0);
    EXPECT_EQ(p.HealthRows()->Used(), 0);
}

// Validation runs over the whole list before the pool touches a view, so a refused bind leaves the
// last good frame as it was. Bind, PreflightBind and the static validator must give the same
// message for the same fault.
TEST_F(PoolTest, BrokenListsAreRefusedWithTheirMessagesBeforeAnyViewChanges) {
    EnemyVisualPool& p = Make();
    const std::string count = "Enemy presentation count 257 exceeds 256.";
    const std::string ids = "Enemy presentation runtime ids must be positive and unique.";
    const std::string pathId = "Enemy presentation path id does not match the canonical path.";
    const std::string health = "Enemy presentation health fields are invalid.";
    const std::string progress = "Enemy presentation progress is outside the canonical path.";
    const std::string segment = "Enemy presentation segment fields do not match canonical progress.";
    // Ordered comparisons with NaN are false, so a test such as Hp > MaxHp cannot catch it. An
    // infinite MaxHp would likewise pass a test that Hp lies between 0 and MaxHp. Both need a
    // finiteness check of their own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(Snapshots&)> breakIt;
        std::string message;
    };
    // Most cases damage the second entry. The two progress cases also leave the segment fields of
    // the old progress in place, so getting the progress message shows that the range is checked
    // before the segments.
    const std::vector<Case> cases{
        {"257 active",
         [&](Snapshots& l) {
             // The sound list already holds ids 1 and 2, so adding 3 to 257 makes 257 entries. The
             // highest progress is 2570, within the path, so only the count is wrong.
             for (int32_t i = 3; i <= 257; ++i) l.push_back(At(i, 10 * i));
         },
         count},
        {"zero id", [](Snapshots& l) { l[1].RuntimeId = 0; }, ids},
        {"negative id", [](Snapshots& l) { l[1].RuntimeId = -4; }, ids},
        {"repeated id", [](Snapshots& l) { l[1].RuntimeId = l[0].RuntimeId; }, ids},
        {"other path", [](Snapshots& l) { l[1].PathId = "path_other"; }, pathId},
        {"hp not finite", [=](Snapshots& l) { l[1].Hp = nan; }, health},
        {"max hp not finite", [=](Snapshots& l) { l[1].MaxHp = inf; }, health},
        {"max hp zero", [](Snapshots& l) { l[1].MaxHp = 0.0f; }, health},
        {"hp below zero", [](Snapshots& l) { l[1].Hp = -1.0f; }, health},
        {"hp above max", [](Snapshots& l) { l[1].Hp = 100.5f; }, health},
        {"progress below", [](Snapshots& l) { l[1].PathProgressFixed = -1; }, progress},
        {"progress above", [](Snapshots& l) { l[1].PathProgressFixed = 10001; }, progress},
        {"segment index", [](Snapshots& l) { l[1].SegmentIndex += 1; }, segment},
        {"segment progress", [](Snapshots& l) { l[1].SegmentProgressFixed += 1; }, segment},
    };
    // Enemy 1 is shown at 1500 and stands sound at 2000 as the first entry here. A bind that
    // applied entries one by one would move it before meeting the fault in the second, and the
    // position and sample checks below would catch that.
    const Snapshots sound{At(1, 2000), At(2, 5000)};
    p.Bind(Snapshots{At(1, 1500)});
    const Vector2 before = Shown(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Snapshots list = sound;
        c.breakIt(list);
        const auto expectRefused = [&](const std::function<void()>& run) {
            try {
                run();
                ADD_FAILURE() << "accepted";
            } catch (const Platform::InvalidOperationError& e) {
                EXPECT_EQ(std::string(e.what()), c.message);
            }
        };
        expectRefused([&] { p.Bind(list); });
        expectRefused([&] { p.PreflightBind(list); });
        expectRefused([&] { EnemyVisualPool::ValidateCanonicalSnapshotInputs(list, path.get()); });
        EXPECT_EQ(p.ActiveCount(), 1);
        EXPECT_EQ(p.Capacity(), 36);
        ASSERT_EQ(p.LastSamples().size(), 1u);
        EXPECT_EQ(p.LastSamples()[0].PathProgressFixed, 1500);
        ExpectNear(Shown(1), before);
        // The same faults in an arrived enemy are no faults.
        for (EnemySnapshot& e : list) e.ReachedGoal = true;
        // Arrived enemies are left out of the count and the field checks alike: even the list of
        // 257 passes once each of them has reached the goal.
        EXPECT_NO_THROW(EnemyVisualPool::ValidateCanonicalSnapshotInputs(list, path.get()));
    }
    try {
        EnemyVisualPool::ValidateCanonicalSnapshotInputs(sound, nullptr);
        ADD_FAILURE() << "accepted without an evaluator";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "evaluator");
    }
    // A null list counts as empty and passes, whereas a null evaluator is refused even when the
    // list is sound.
    EXPECT_NO_THROW(EnemyVisualPool::ValidateCanonicalSnapshotInputs(nullptr, path.get()));
}

// The layer's size matters only when there is a live enemy to place. The pool may be built on an
// unsettled layer and given null or arrived-only lists until the layout is ready.
TEST_F(PoolTest, AnUnsettledLayerRefusesEnemiesButNotAnEmptyList) {
    lane->Transform().SetSizeDelta({1.0f, 300.0f});
    EnemyVisualPool& p = Make();
    const std::string message = "Canonical PvP enemy presentation requires settled EnemyLayer geometry.";
    Snapshots gone{At(1, 100)};
    gone[0].ReachedGoal = true;
    EXPECT_NO_THROW(p.Bind(nullptr));
    EXPECT_NO_THROW(p.Bind(gone));
    EXPECT_NO_THROW(p.PreflightBind(gone));
    // Each size has one side that is too small, so both sides must be tested. A side of exactly 1
    // is still refused, while 1.5 by 1.5 is accepted below.
    for (const Vector2 size : {Vector2{1.0f, 300.0f}, Vector2{300.0f, 0.5f}}) {
        lane->Transform().SetSizeDelta(size);
        for (const bool preflight : {false, true}) {
            try {
                preflight ? p.PreflightBind(Snapshots{At(1, 100)}) : p.Bind(Snapshots{At(1, 100)});
                ADD_FAILURE() << "accepted";
            } catch (const Platform::InvalidOperationError& e) {
                EXPECT_EQ(std::string(e.what()), message);
            }
        }
        EXPECT_EQ(p.ActiveCount(), 0);
    }
    lane->Transform().SetSizeDelta({1.5f, 1.5f});
    EXPECT_NO_THROW(p.Bind(Snapshots{At(1, 100)}));
}

// The starting capacity of 36 is not a limit on a canonical lane. The pool adds views when a list
// needs them, up to 256, and keeps them afterwards.
TEST_F(PoolTest, ACanonicalPoolGrowsToTheLaneLimitAndRefusesOneMore) {
    EnemyVisualPool& p = Make();
    Snapshots crowd;
    for (int32_t i = 1; i <= 40; ++i) crowd.push_back(At(i, 40 * i));
    p.Bind(crowd);
    // Growth stops at what the list needs: 40 enemies give 40 views, with no spare ones.
    EXPECT_EQ(p.Capacity(), 40);
    EXPECT_EQ(p.Views()[39]->Root->Name(), "Enemy_Pooled_39");
    // The factor keeps the positions on the path: 39 x 256 is 9984, just under the end at 10000.
    for (int32_t i = 41; i <= 256; ++i) crowd.push_back(At(i, 39 * i));
    p.Bind(crowd);
    EXPECT_EQ(p.Capacity(), 256);
    EXPECT_EQ(p.ActiveCount(), 256);
    EXPECT_EQ(p.Views()[255]->Root->Name(), "Enemy_Pooled_255");
    crowd.push_back(At(257, 5));
    try {
        p.Bind(crowd);
        ADD_FAILURE() << "257 enemies accepted";
    } catch (const Platform::InvalidOperationError& e) {
        EXPECT_EQ(std::string(e.what()), "Enemy presentation count 257 exceeds 256.");
    }
    // The refusal comes before growth and before any release, so all 256 enemies stay shown and no
    // view is made for the extra one.
    EXPECT_EQ(p.Capacity(), 256);
    EXPECT_EQ(p.ActiveCount(), 256);
    EXPECT_EQ(p.FindView(257), nullptr);
    // Views are never removed.
    p.Bind(nullptr);
    EXPECT_EQ(p.Capacity(), 256);
}

// The first bind places an enemy directly. Later binds set a target, and Advance blends the path
// progress towards it over 0.1 seconds. The position is worked out from the blended progress,
// which keeps the enemy on the path around corners.
TEST_F(PoolTest, ANewTargetGlidesAlongThePathOverATenthOfASecond) {
    EnemyVisualPool& p = Make();
    // Across the first corner: the glide follows the path, not the straight line between the points.
    const int64_t corner = path->CumulativeProgressFixed()[1];
    const int64_t from = corner - 1000;
    const int64_t to = corner + 1000;
    p.Bind(Snapshots{At(1, from)});
    EXPECT_DOUBLE_EQ(View(1).CurrentPathProgressFixed, static_cast<double>(from));
    p.Advance(0.05f);
    EXPECT_DOUBLE_EQ(View(1).CurrentPathProgressFixed, static_cast<double>(from)) << "a settled view stays";
    p.Bind(Snapshots{At(1, to)});
    struct Step {
        float dt;
        double progress;
    };
    // The glide covers 2000 units in 0.1 s, so each 0.025 s adds 500. A step of 0 moves nothing.
    // The third step lands on the corner itself, and the fifth brings the total to 0.125 s, where
    // progress must stop at the target and not run past it.
    for (const Step s :
         {Step{0.0f, static_cast<double>(from)}, Step{0.025f, from + 500.0}, Step{0.025f, static_cast<double>(corner)},
          Step{0.025f, from + 1500.0}, Step{0.05f, static_cast<double>(to)}, Step{0.1f, static_cast<double>(to)}}) {
        p.Advance(s.dt);
        EXPECT_NEAR(View(1).CurrentPathProgressFixed, s.progress, 0.01) << s.progress;
        // The blended progress is a double and PointOf takes a whole fixed value, so the expected
        // point is taken at the nearest unit.
        const int64_t step = static_cast<int64_t>(std::llround(View(1).CurrentPathProgressFixed));
        ExpectNear(View(1).CurrentNormalizedPosition, PointOf(step), 1e-6f);
        ExpectNear(Shown(1), Screen(PointOf(step)));
    }

    // A new target mid-glide starts again from where the enemy is shown.
    p.Bind(Snapshots{At(1, 2000)});
    // Half of the blend time puts the enemy halfway between the old target and 2000.
    p.Advance(0.05f);
    EXPECT_NEAR(View(1).CurrentPathProgressFixed, (to + 2000) / 2.0, 0.01);
    // Binding mid-glide takes the shown progress as the new start and restarts the clock. The next
    // 0.05 s therefore covers only half of the way to 3000. Had the old clock gone on, that step
    // would already have reached the target.
    p.Bind(Snapshots{At(1, 3000)});
    EXPECT_NEAR(View(1).BlendStartProgressFixed, (to + 2000) / 2.0, 0.01);
    p.Advance(0.05f);
    EXPECT_NEAR(View(1).CurrentPathProgressFixed, ((to + 2000) / 2.0 + 3000) / 2.0, 0.01);
    p.Advance(0.05f);
    EXPECT_NEAR(View(1).CurrentPathProgressFixed, 3000.0, 0.01);
}

TEST_F(PoolTest, TheTopLaneShowsThePathMirrored) {
    EnemyVisualPool& p = Make(Canonical(), LaneOrientation::Top);
    p.Bind(Snapshots{At(1, 1000)});
    // The expected point comes straight from the path and is mirrored here by hand: the path
    // itself knows nothing of the orientation, and the pool turns y into 1 - y for the top lane.
    const Vector2 bottom = path->EvaluateFixed(1000);
    ExpectNear(View(1).CurrentNormalizedPosition, {bottom.x, 1.0f - bottom.y}, 1e-6f);
    ExpectNear(Shown(1), Screen({bottom.x, 1.0f - bottom.y}));
}

// Facing and walking frames follow distance covered, not time. Facing changes only on sideways
// movement, and it is shown through the sign of the body's x scale while y stays positive.
TEST_F(PoolTest, OnlyAMoveAlongThePathTurnsOrStepsTheMonster) {
    EnemyVisualPool& p = Make(Legacy(), LaneOrientation::Bottom, 4);
    EnemySnapshot e;
    e.RuntimeId = 3;
    e.Hp = e.MaxHp = 50.0f;
    // This legacy lane is driven by Progress on a scale of 0 to 100; the fixed-point progress is
    // left at its default.
    e.Progress = 10.0f;
    p.Bind(Snapshots{e});
    // The pointer stays good through the later binds because enemy 3 is in each list and so keeps
    // its view.
    const auto* motion = View(3).Motion.Get();
    const int32_t frame = motion->Frame();
    // Standing still: no step, no turn, however long.
    for (int i = 0; i < 5; ++i) p.Advance(0.1f);
    EXPECT_EQ(motion->Frame(), frame);
    EXPECT_FLOAT_EQ(View(3).Facing, 1.0f);
    EXPECT_FLOAT_EQ(View(3).Body->Transform().LocalScale().x, 1.0f);

    // Walking leftwards along the first leg mirrors the body.
    e.Progress = 20.0f;
    p.Bind(Snapshots{e});
    p.Advance(0.05f);
    EXPECT_FLOAT_EQ(View(3).Facing, -1.0f);
    EXPECT_LT(View(3).Body->Transform().LocalScale().x, 0.0f);
    EXPECT_GT(View(3).Body->Transform().LocalScale().y, 0.0f);
    EXPECT_NE(motion->Frame(), frame);

    // Straight up keeps the last facing; rightwards turns it back.
    struct Leg {
        float progress, facing;
    };
    // 45 and 55 keep the left facing through the climb. Only the rightward leg to 80 may change
    // the sign back.
    for (const Leg leg : {Leg{45.0f, -1.0f}, Leg{55.0f, -1.0f}, Leg{80.0f, 1.0f}}) {
        e.Progress = leg.progress;
        p.Bind(Snapshots{e});
        p.Advance(0.05f);
        p.Advance(0.05f);
        EXPECT_FLOAT_EQ(View(3).Facing, leg.facing) << leg.progress;
        EXPECT_EQ(View(3).Body->Transform().LocalScale().x > 0.0f, leg.facing > 0.0f);
    }
}

// Health lost between two binds starts a flash when the loss is above 0.01. The body turns white
// at once and returns to its tint over 0.1 seconds. A gain never flashes.
TEST_F(PoolTest, AHitAboveAHundredthFlashesWhiteAndFadesBack) {
    const Color base{0.2f, 0.4f, 0.6f, 1.0f};
    EnemyVisualPool& p = Make(Canonical(), LaneOrientation::Bottom, 4, [&](const ShownKind&) { return base; });
    struct Case {
        float hp;
        bool flashes;
    };
    // Each case measures its loss from the health of the case before. The second repeats the first
    // and loses nothing. The third goes from 99.9921875 to 99.9765625, a loss of 0.015625, and
    // flashes. The fifth rises from 99.5 to 100 and does not.
    float hp = 100.0f;
    // 2^-7 is below the threshold, 2^-6 above it (0.01 itself has no exact float).
    for (const Case c : {Case{100.0f - 0.0078125f, false}, Case{100.0f - 0.0078125f, false},
                         Case{100.0f - 0.0234375f, true}, Case{99.5f, true}, Case{100.0f, false}, Case{40.0f, true}}) {
        SCOPED_TRACE(c.hp);
        // Binding the previous health again is no loss, and 0.2 s outlasts any flash left from the
        // case before, so each case starts from the plain tint.
        p.Bind(Snapshots{At(1, 500, hp)});
        p.Advance(0.2f);
        ASSERT_EQ(View(1).Body->GetColor(), base);
        p.Bind(Snapshots{At(1, 500, c.hp)});
        EXPECT_EQ(View(1).FlashSeconds > 0.0f, c.flashes);
        EXPECT_EQ(View(1).Body->GetColor(), c.flashes ? Color(1, 1, 1, 1) : base);
        // The number is rounded to a whole value: 99.5 still reads 100.
        EXPECT_EQ(View(1).HpText->GetText(), c.hp == 40.0f ? "40" : "100");
        if (c.flashes) {
            p.Advance(0.05f);
            // Halfway through the fade each channel is midway between white and the tint: red is
            // (1 + 0.2) / 2 = 0.6, green 0.7 and blue 0.8.
            const Color half = View(1).Body->GetColor();
            EXPECT_NEAR(half.r, 0.6f, 1e-4f);
            EXPECT_NEAR(half.g, 0.7f, 1e-4f);
            EXPECT_NEAR(half.b, 0.8f, 1e-4f);
            p.Advance(0.05f);
            EXPECT_EQ(View(1).Body->GetColor(), base);
        }
        hp = c.hp;
    }
}

// Positions outlive the views so that a hit can still be placed after its enemy has gone. The
// memory holds 512 ids and drops the oldest when a new one needs room.
TEST_F(PoolTest, ALeftEnemyIsRememberedUntilFiveHundredTwelveNewerPositions) {
    EnemyVisualPool& p = Make();
    p.Bind(Snapshots{At(1, 2500)});
    const Vector2 last = Shown(1);
    p.Bind(nullptr);
    Vector2 world, normalized;
    ASSERT_TRUE(p.TryGetHitWorldPosition(1, world));
    ExpectNear(world, last);
    ASSERT_TRUE(p.TryGetNormalizedPosition(1, normalized));
    ExpectNear(normalized, PointOf(2500), 1e-6f);

    // 511 newer enemies leave it the oldest of 512 remembered; one more pushes it out.
    Snapshots batch;
    // A lane holds at most 256 enemies, so the 511 newer ids come in two lists of 255 and 256.
    // Both multipliers keep progress at 7680 or less.
    for (int32_t id = 2; id <= 256; ++id) batch.push_back(At(id, 30 * id));
    p.Bind(batch);
    batch.clear();
    for (int32_t id = 257; id <= 512; ++id) batch.push_back(At(id, 15 * id));
    p.Bind(batch);
    // Ids 257 to 512 are still on the lane at this point, so live enemies take up places in the
    // memory too, not just those that have left.
    EXPECT_EQ(p.RememberedCount(), 512);
    EXPECT_TRUE(p.TryGetHitWorldPosition(1, world));
    p.Bind(Snapshots{At(513, 100)});
    EXPECT_EQ(p.RememberedCount(), 512);
    EXPECT_FALSE(p.TryGetHitWorldPosition(1, world));
    // A failed lookup sets the output to zero, so a caller cannot go on using the position from an
    // earlier success.
    ExpectNear(world, {0.0f, 0.0f}, 0.0f);
    EXPECT_FALSE(p.TryGetNormalizedPosition(1, normalized));
    EXPECT_TRUE(p.TryGetHitWorldPosition(2, world)) << "the next oldest stays";
    EXPECT_FALSE(p.TryGetHitWorldPosition(9999, world));
}

TEST_F(PoolTest, PathQueriesAnswerOnTheLaneAndRefuseOutsideIt) {
    EnemyVisualPool& p = Make(Canonical(), LaneOrientation::Top);
    Vector2 world;
    ASSERT_TRUE(p.TryEvaluateWorldPositionFixed(4000, world));
    ExpectNear(world, Screen(PointOf(4000)));
    // The float query clamps: 1.7 gives the end of the path. The fixed-point query refuses values
    // outside 0 to 10000 and zeroes the output.
    ASSERT_TRUE(p.TryEvaluateWorldPosition(1.7f, world));
    ExpectNear(world, Screen(PointOf(10000)));
    for (const int64_t outside : {int64_t{-1}, int64_t{10001}}) {
        EXPECT_FALSE(p.TryEvaluateWorldPositionFixed(outside, world));
        ExpectNear(world, {0.0f, 0.0f}, 0.0f);
    }
}

// The result is the smallest rectangle around the body and its number, given in the reference
// node's own space. The reference is moved off the origin so that an answer left in world space
// would not match.
TEST_F(PoolTest, PresentationBoundsCoverTheMonsterAndItsNumber) {
    EnemyVisualPool& p = Make();
    Node& reference = canvas.CreateChild("Reference");
    reference.Transform().SetSizeDelta({100.0f, 100.0f});
    reference.Transform().SetAnchoredPosition({40.0f, -30.0f});
    p.Bind(Snapshots{At(4, 5000)});
    Rect bounds;
    ASSERT_TRUE(p.TryGetPresentationUnionBounds(4, &reference, bounds));
    const Rect body = View(4).Root->Transform().WorldBounds();
    const Rect number = View(4).HpText->GetNode().Transform().WorldBounds();
    const Vector2 origin = reference.Transform().TransformPoint({0.0f, 0.0f});
    EXPECT_NEAR(bounds.xMin(), std::min(body.xMin(), number.xMin()) - origin.x, 1e-3f);
    EXPECT_NEAR(bounds.yMax(), std::max(body.yMax(), number.yMax()) - origin.y, 1e-3f);
    // The union is as wide as the wider of the two because the body and number share a centre
    // line.
    EXPECT_NEAR(bounds.width, std::max(body.width, number.width), 1e-3f);
    // The diameter follows the lane width: 0.12 x 500.
    EXPECT_NEAR(body.width, 60.0f, 1e-3f);
    // Zero and negative ids, and an id that is not on the lane, all fail and reset the rectangle.
    for (const int32_t id : {0, -1, 5}) {
        EXPECT_FALSE(p.TryGetPresentationUnionBounds(id, &reference, bounds));
        EXPECT_EQ(bounds, Rect());
    }
    EXPECT_FALSE(p.TryGetPresentationUnionBounds(4, nullptr, bounds));
}

// Draw order and number order are separate. Views are drawn from the furthest along the path to
// the least, so those further back cover those ahead, and a boss gets no special place. Among the
// numbers the boss comes first.
TEST_F(PoolTest, TheFrontmostEnemyIsDrawnLowestAndTheNumbersAboveThemAll) {
    struct Order {
        int64_t ap, bp;
        int32_t aid, bid;
        bool aFirst;
    };
    // Progress decides before id, as the first two cases show with ids that point the other way.
    // On equal progress the lower id goes first. An enemy never goes before its equal, which a
    // sort comparator must guarantee.
    for (const Order o : {Order{20, 10, 9, 1, true}, Order{10, 20, 1, 9, false}, Order{10, 10, 3, 7, true},
                          Order{10, 10, 7, 3, false}, Order{10, 10, 5, 5, false}}) {
        EnemySnapshot a, b;
        a.PathProgressFixed = o.ap;
        b.PathProgressFixed = o.bp;
        a.RuntimeId = o.aid;
        b.RuntimeId = o.bid;
        EXPECT_EQ(FrontFirst::Instance(&a, &b), o.aFirst) << o.ap << " " << o.aid;
    }

    EnemyVisualPool& p = Make();
    Snapshots list{At(1, 300), At(8, 6000), At(4, 6000), At(2, 9000)};
    list[0].IsBoss = true;
    p.Bind(list);
    // Binding enemy 6 alone frees the other views and gives it view 0, which it then keeps. The
    // enemy drawn last thus sits in the first view, so pool order cannot pass for draw order.
    p.Bind(Snapshots{At(6, 100)});
    list.push_back(At(6, 100));
    p.Bind(list);
    const int count = static_cast<int>(lane->ChildCount());
    EXPECT_EQ(&lane->Child(static_cast<size_t>(count - 1)), p.HealthForeground());
    // Enemy 2 stands at 9000, 4 and 8 tie at 6000 and go by id, then come 1 at 300 and 6 at 100.
    // They fill the five places just before the foreground, with the unused views ahead of them.
    const int32_t expected[] = {2, 4, 8, 1, 6};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(View(expected[i]).Root->SiblingIndex(), count - 6 + i) << expected[i];
    // The boss claims its number's row first.
    const Rect first = p.HealthRows()->Row(0);
    const Vector2 boss = View(1).HpText->Transform().AnchoredPosition();
    EXPECT_NEAR(first.center().x, boss.x, 1e-3f);
    // Two monsters stand at 6000: the later number would print over the other's, and hides.
    EXPECT_EQ(p.HealthRows()->Used(), 4);
    EXPECT_EQ(p.HealthRows()->Hidden(), 1);
}

// Without a foreground layer the number is a child of the view, stretched over its full width and
// its lowest three tenths.
TEST_F(PoolTest, ALegacyLaneKeepsTheNumberInTheViewOnTheBodysGroundLine) {
    EnemyVisualPool& p = Make(Legacy(), LaneOrientation::Bottom, 3);
    EXPECT_EQ(p.HealthForeground(), nullptr);
    const Node& number = p.Views()[0]->HpText->GetNode();
    EXPECT_EQ(number.Parent(), p.Views()[0]->Root.Get());
    EXPECT_EQ(number.Transform().AnchorMin(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(number.Transform().AnchorMax(), Vector2(1.0f, 0.3f));
}

// A legacy pool does not grow. When the list is longer than its views, bosses are taken first and
// the rest by progress, and arrived enemies stay in the running.
TEST_F(PoolTest, ALegacyLaneShowsBossesThenTheFrontmostWithinItsViews) {
    EnemyVisualPool& p = Make(Legacy(), LaneOrientation::Bottom, 3);
    const auto enemy = [](int32_t id, float progress, bool boss, const char* kind = "slime") {
        EnemySnapshot e;
        e.RuntimeId = id;
        e.EnemyId = kind;
        e.Hp = e.MaxHp = 10.0f;
        e.Progress = progress;
        e.PathProgressFixed = static_cast<int64_t>(progress * 100.0f);
        e.IsBoss = boss;
        return e;
    };
    // With three views the boss 2 gets in despite its progress of 10, then 1 at 80 and the arrived
    // 5 at 60. Enemies 3 at 50 and 4 at 20 are left out.
    Snapshots list{enemy(1, 80, false), enemy(2, 10, true), enemy(3, 50, false, "iron-bastion"), enemy(4, 20, false)};
    list.push_back(enemy(5, 60, false));
    list.back().ReachedGoal = true;
    p.Bind(list);
    EXPECT_EQ(p.Capacity(), 3);
    EXPECT_EQ(p.ActiveCount(), 3);
    EXPECT_NE(p.FindView(2), nullptr);
    EXPECT_NE(p.FindView(1), nullptr);
    EXPECT_NE(p.FindView(5), nullptr) << "an arrived enemy still counts";
    EXPECT_EQ(p.FindView(3), nullptr);
    EXPECT_EQ(p.HealthForeground(), nullptr);
    EXPECT_EQ(View(2).HpText->GetNode().Parent(), View(2).Root.Get());
    EXPECT_EQ(View(2).HpText->GetColor(), Color(1.0f, 0.76f, 0.3f, 1.0f));
    ExpectNear(View(1).CurrentNormalizedPosition, path->Evaluate(0.8f), 1e-3f);

    // The expansion monster keeps its proportions, largest side 1; the diameter follows the lane height.
    list = {enemy(3, 50, false, "iron-bastion")};
    p.Bind(list);
    ExpectNear(View(3).Footprint, {1.0f, 0.96f / 1.14f}, 1e-5f);
    // The lane is 400 high, so 400 x 0.3 = 120 is capped to 112, and 112 x 1.18 gives 132.16. With
    // the footprint's height ratio the view is about 111.29 high.
    const float d = std::min(400.0f * 0.3f, 112.0f) * 1.18f;
    ExpectNear(View(3).Root->Transform().SizeDelta(), {d, d * 0.96f / 1.14f}, 1e-3f);
}

TEST_F(PoolTest, ALaneResizeReplacesTheViews) {
    EnemyVisualPool& p = Make();
    p.Bind(Snapshots{At(1, 5000)});
    lane->Transform().SetSizeDelta({300.0f, 200.0f});
    // A step of zero time is enough to pick up the new size, with no new bind: the diameter
    // becomes 0.12 x 300 = 36 and the position is worked out again.
    p.Advance(0.0f);
    EXPECT_NEAR(View(1).Root->Transform().SizeDelta().x, 36.0f, 1e-3f);
    ExpectNear(Shown(1), Screen(PointOf(5000)));
}

// Runs a real session and feeds its lane snapshots to the pool, so the canonical checks meet
// segment and health fields made by the match code instead of by the fixture.
TEST_F(PoolTest, EveryEnemyOfARecordedMatchStandsAtItsProgress) {
    using namespace Core::Match;
    using namespace Core::Records;
    const auto session =
        Core::Match::Testing::MakeSession(Core::Match::Testing::TestSetup(MatchMode::Versus, 20260101));
    LocalBattleAuthority authority("me", session);
    const auto map = Core::Match::Testing::PvpMap();
    const auto& route = map->Lanes()[0].Path();
    ASSERT_TRUE(route->IsCanonicalPvpV2());
    EnemyVisualPool& p = Make(route, map->Lanes()[0].Orientation());
    ArenaFrameBuffers buffers;
    int32_t seen = 0;
    int32_t busiest = 0;
    // Up to 400 steps of 0.1 s make 40 seconds of battle, with a summon sent once a second to keep
    // it going. The loop ends early if the match is decided.
    for (int32_t step = 0; step < 400 && session->Outcome() == MatchOutcome::Playing; ++step) {
        if (step % 10 == 0) {
            MatchCommand summon;
            summon.Type = MatchCommandType::Summon;
            authority.Submit(&summon);
        }
        authority.Tick(0.1f);
        MatchSnapshot frame = authority.GetArenaFrame(&buffers);
        const LaneSnapshot* mine = nullptr;
        for (const LaneSnapshot& l : frame.Lanes)
            if (l.PlayerId == "me") mine = &l;
        ASSERT_NE(mine, nullptr);
        p.BattleSeconds = mine->CombatElapsedSeconds;
        p.PreflightBind(mine->EnemyStates);
        p.Bind(mine->EnemyStates);
        // One step of 0.1 s is a whole glide, so the shown progress must equal the target exactly
        // and not merely be near it.
        p.Advance(0.1f);
        int32_t live = 0;
        for (const EnemySnapshot& e : mine->EnemyStates) {
            // Uses the same rule for a live enemy as the pool does, so the two counts can be
            // compared.
            if (e.ReachedGoal || e.TerminalState != PvpEnemyTerminalState::Active) continue;
            ++live;
            const EnemyView* view = p.FindView(e.RuntimeId);
            ASSERT_NE(view, nullptr) << e.RuntimeId;
            EXPECT_EQ(view->TargetPathProgressFixed, e.PathProgressFixed);
            EXPECT_DOUBLE_EQ(view->CurrentPathProgressFixed, static_cast<double>(e.PathProgressFixed));
            ExpectNear(Shown(e.RuntimeId), Screen(PointOf(e.PathProgressFixed)));
        }
        EXPECT_EQ(p.ActiveCount(), live);
        seen += live;
        busiest = std::max(busiest, live);
        // The frame is handed back only after its last use, since mine points into it.
        buffers.Retire(&frame);
    }
    // The checks above run per live enemy, so a match without any would pass unnoticed. These two
    // lines demand that enemies appeared and that at least two were on the lane together.
    EXPECT_GT(seen, 0);
    EXPECT_GT(busiest, 1);
}

// A painted figure takes the monster's colour and walks with its painted stride; an authored picture keeps
// its own colours and has no stride it was not given. Either way the number stands on the body's ground
// line, below the face, where the damage numbers rising from the centre leave it clear.
TEST_F(PoolTest, APaintedMonsterTakesItsColourAndStrideAndItsNumberStandsAtItsFeet) {
    const Platform::Color violet{0.5f, 0.2f, 0.9f, 1.0f};
    const auto authored = Platform::Canvas::MakeSprite("Authored", {7, 64, 64, "authored"});
    Make();
    // View reads the fixture's pool, so the one with its own art and tint functions has to be
    // stored there.
    pool = std::make_unique<EnemyVisualPool>(
        lane, EnemyBoard::Versus(path, LaneOrientation::Bottom),
        [&](const ShownKind& kind) {
            return kind.Id == "slime" ? MonsterArt::Standing(Core::Battle::EnemyKind::Fast) : authored;
        },
        [&](const ShownKind&) { return violet; });
    EnemySnapshot painted = At(4, 5000);
    EnemySnapshot own = At(5, 2000);
    own.EnemyId = "stranger";
    pool->Bind(Snapshots{painted, own});
    // The art function picks the painted figure by this id, so the rest of the test depends on the
    // fixture's default.
    ASSERT_EQ(painted.EnemyId, "slime");

    EXPECT_EQ(View(4).Body->GetSprite(), MonsterArt::Standing(Core::Battle::EnemyKind::Fast));
    // The art function returned only the standing picture; the pool found the matching stride by
    // itself.
    EXPECT_EQ(View(4).StrideSprite, MonsterArt::Stride(Core::Battle::EnemyKind::Fast));
    EXPECT_EQ(View(4).Body->GetColor(), violet);
    EXPECT_EQ(View(5).Body->GetSprite(), authored);
    EXPECT_EQ(View(5).StrideSprite, nullptr);
    EXPECT_EQ(View(5).Body->GetColor(), Platform::Color::White()) << "a kind outside the expansion has no tint";

    for (const int32_t id : {4, 5}) {
        const Rect body = View(id).Root->Transform().WorldBounds();
        const Rect number = View(id).HpText->GetNode().Transform().WorldBounds();
        // The number's lower edge sits on the body's lower edge and its top stays under the body's
        // centre, whatever the source of the picture.
        EXPECT_NEAR(number.yMin(), body.yMin(), 1e-3f) << id;
        EXPECT_LT(number.yMax(), body.center().y) << id;
        EXPECT_NEAR(number.center().x, body.center().x, 1e-3f) << id;
    }
}

// Monsters bunched on the path and one at its lower end, frame after frame as they walk and their health
// falls, bound and advanced the way the battle screens do (the trial board lays its numbers out on no
// call of its own): no two shown health numbers' ink crosses and none stands past the enemy layer.
TEST_F(PoolTest, CrowdedHealthNumbersNeverCrossAndStayInsideTheLayer) {
    struct Case {
        const char* name;
        bool versus;
        Vector2 layerSize;
    };
    // A route from the left down to the layer's lower edge on the right.
    const auto route = [](float p) { return Vector2{0.1f + 0.85f * p, 0.6f - 0.55f * p}; };
    for (const Case c : {Case{"versus", true, {500.0f, 150.0f}}, Case{"trial", false, {1000.0f, 300.0f}}}) {
        SCOPED_TRACE(c.name);
        Node& host = canvas.CreateChild("Host");
        host.Transform().SetSizeDelta(c.layerSize);
        path = Canonical();
        std::unique_ptr<EnemyVisualPool> board =
            c.versus ? std::make_unique<EnemyVisualPool>(&host, EnemyBoard::Versus(path, LaneOrientation::Bottom))
                     : std::make_unique<EnemyVisualPool>(&host, EnemyBoard::Trial(route));
        if (!c.versus) board->ShareHealthLayer(nullptr);
        // One definition is shared by all the trial enemies; each runtime object keeps its own
        // progress and health.
        const auto kind = Core::Combat::CombatTest::Enemy("slime", Core::Battle::EnemyKind::Normal, 400000.0f);
        // This name hides the fixture's lane node inside the loop; the pool here stands on host.
        Snapshots lane;
        EnemyVisualPool::EnemyList trial;
        for (int32_t id = 1; id <= 9; ++id) {
            // Eight walk close together in the middle; the ninth stands at the end of the path.
            const bool last = id == 9;
            if (c.versus) {
                lane.push_back(At(id, last ? 10000 : 5000 + 150 * id, 352512.0f));
                // The maximum is set after At so that the large health stays within it, as the
                // canonical checks require.
                lane.back().MaxHp = 400000.0f;
            } else {
                auto e = std::make_unique<Core::Battle::EnemyRuntime>();
                e->RuntimeId = id;
                e->Definition = kind;
                e->Progress = last ? 100.0f : 50.0f + 0.4f * static_cast<float>(id);
                e->Hp = 352512.0f;
                e->MaxHp = 400000.0f;
                trial.push_back(std::move(e));
            }
        }
        const auto expectApart = [&](int frame) {
            const Rect layerBox = host.Transform().WorldBounds();
            std::vector<Rect> inks;
            for (const auto& view : board->Views()) {
                const Platform::Canvas::Text* hp = view->HpText.Get();
                // A number can be hidden by an inactive node or by a zero scale, and neither
                // leaves ink to collide.
                if (!view->Active || !hp->GetNode().ActiveInHierarchy() || hp->Transform().LocalScale().x == 0.0f)
                    continue;
                const Rect label = hp->Transform().WorldBounds();
                // The label's box can differ in width from its text, so the ink is taken as the
                // text's preferred width centred in the box.
                const float width = hp->PreferredWidth();
                const Rect ink{label.center().x - width / 2.0f, label.y, width, label.height};
                EXPECT_TRUE(ink.xMin() >= layerBox.xMin() - 1e-3f && ink.xMax() <= layerBox.xMax() + 1e-3f &&
                            ink.yMin() >= layerBox.yMin() - 1e-3f && ink.yMax() <= layerBox.yMax() + 1e-3f)
                    << "frame " << frame << " enemy " << view->RuntimeId << " number " << hp->GetText();
                // Each number is compared with those gathered before it, which covers every pair
                // once. Two cross only when they overlap both sideways and upwards by more than
                // the tolerance, so touching edges are allowed.
                for (const Rect& other : inks) {
                    const float w = std::min(ink.xMax(), other.xMax()) - std::max(ink.xMin(), other.xMin());
                    const float h = std::min(ink.yMax(), other.yMax()) - std::max(ink.yMin(), other.yMin());
                    EXPECT_FALSE(w > 1e-3f && h > 1e-3f)
                        << "frame " << frame << " enemy " << view->RuntimeId << " number " << hp->GetText();
                }
                inks.push_back(ink);
            }
            return static_cast<int32_t>(inks.size());
        };
        int32_t mostShown = 0;
        for (int frame = 0; frame < 30; ++frame) {
            // The remainder is below 350000, so health stays between 2513 and 352512, always
            // positive and under the maximum. In frame 0 the fifth enemy loses 418916 % 350000 =
            // 68916 and shows 283596.
            for (size_t i = 0; i < 9; ++i) {
                // Health falls unevenly, so the numbers' widths change from frame to frame.
                const float hp = 352512.0f - static_cast<float>((frame * 7919 + static_cast<int>(i) * 104729) % 350000);
                if (c.versus) {
                    EnemySnapshot& e = lane[i];
                    // The snapshot is rebuilt through At because raising the progress alone would
                    // leave stale segment fields, which Bind refuses. Thirty moves of 20 take the
                    // leading walker from 6200 to 6800. The ninth already stands at 10000 and must
                    // not move.
                    if (i < 8) e = At(e.RuntimeId, e.PathProgressFixed + 20, 0.0f);
                    e.Hp = hp;
                    e.MaxHp = 400000.0f;
                } else {
                    if (i < 8) trial[i]->Progress += 0.3f;
                    trial[i]->Hp = hp;
                }
            }
            if (c.versus)
                board->Bind(lane);
            else
                board->Bind(&trial);
            mostShown = std::max(mostShown, expectApart(frame));
            // A sixtieth of a second is well short of a full glide, so the walkers are still
            // between positions when the next bind arrives. The numbers are therefore checked
            // after the bind and again after the move.
            board->Advance(1.0f / 60.0f);
            expectApart(frame);
        }
        // Hiding nearly all the numbers would also keep them from crossing, so some frame has to
        // show at least three.
        EXPECT_GT(mostShown, 2) << "the crowd shows more than a number or two";
        // The pool is destroyed before the layer that holds its nodes.
        board.reset();
        host.DestroyImmediate();
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
