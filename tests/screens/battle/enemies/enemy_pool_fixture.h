/*
 * Sets up a lane with its enemy pool and gives the tests two independent ways to find an enemy:
 * where the pool shows it and where the route says it should be. Make has to run first, since it
 * stores the route, the mapper and the pool that the other helpers read. At builds a snapshot on
 * that route for the test to hand to the pool, and Shown reads the resulting hit position back.
 * PointOf and Screen turn the same progress into the expected position, through the mapper and the
 * lane's bounds.
 */
#pragma once

// A 500 x 400 enemy layer on a canvas with the pool of one lane, and sound enemies of the canonical
// PvP path, for the enemy pool tests.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/maps/battle_lane_coordinate_mapper.h"
#include "core/maps/battle_path_evaluator.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/records/enemy_snapshot.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle::Testing {

using Core::Maps::BattleLaneCoordinateMapper;
using Core::Maps::BattlePathEvaluator;
using Core::Maps::LaneOrientation;
using Core::Records::EnemySnapshot;
using Core::Records::PvpEnemyTerminalState;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Node;
using Snapshots = std::vector<EnemySnapshot>;

inline std::shared_ptr<const BattlePathEvaluator> Canonical() {
    // The definition is configured before the evaluator receives it, as the evaluator is shared as
    // const from then on.
    auto definition = std::make_shared<Core::Maps::BattlefieldPathDefinition>();
    definition->ConfigurePvpDualLaneV2();
    return std::make_shared<const BattlePathEvaluator>(definition);
}

// Leftwards along the middle, up, then rightwards along the top: an untyped route whose corners lie at
// 40 % and 60 % of its length.
inline std::shared_ptr<const BattlePathEvaluator> Legacy() {
    // The legs measure 0.8, 0.4 and 0.8, 2.0 in all, so the corners fall at 0.8 / 2.0 and 1.2 /
    // 2.0.
    return std::make_shared<const BattlePathEvaluator>(
        std::vector<Vector2>{{0.9f, 0.5f}, {0.1f, 0.5f}, {0.1f, 0.9f}, {0.9f, 0.9f}});
}

// A sound enemy of the canonical lane at a fixed progress.
inline EnemySnapshot Walker(const BattlePathEvaluator& path, int32_t id, int64_t progress, float hp = 100.0f) {
    EnemySnapshot e;
    e.RuntimeId = id;
    e.EnemyId = "slime";
    e.Hp = hp;
    e.MaxHp = 100.0f;
    e.PathId = path.PathId();
    // The segment and the progress within it are resolved by the same path, so they agree with the
    // total progress; setting one of them by hand would make the snapshot contradict itself.
    const auto sample = path.ResolveFixed(progress);
    e.PathProgressFixed = progress;
    e.SegmentIndex = sample.SegmentIndex;
    e.SegmentProgressFixed = sample.SegmentProgressFixed;
    return e;
}

inline void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// The pool is declared last and so is destroyed first, while the scene that holds its lane still
// exists.
class PoolTest : public ::testing::Test {
protected:
    PoolTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(540, 960);
        canvas.AddComponent<Platform::Canvas::Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        lane = &canvas.CreateChild("EnemyLayer");
        lane->Transform().SetSizeDelta({500.0f, 400.0f});
    }
    ~PoolTest() override { UI::UiKit::Detach(); }

    // Gives the board and the mapper the same route and orientation, so the expected points stay
    // comparable with what the pool shows. Calling it again builds the new pool before the old one
    // is released.
    EnemyVisualPool& Make(std::shared_ptr<const BattlePathEvaluator> route = Canonical(),
                          LaneOrientation orientation = LaneOrientation::Bottom,
                          int32_t capacity = EnemyVisualPool::DefaultCapacity,
                          EnemyVisualPool::ColorResolver color = {}) {
        path = route;
        mapper = BattleLaneCoordinateMapper(orientation);
        pool = std::make_unique<EnemyVisualPool>(lane, EnemyBoard::Versus(route, orientation), nullptr,
                                                 std::move(color), capacity);
        return *pool;
    }
    EnemySnapshot At(int32_t id, int64_t progress, float hp = 100.0f) const { return Walker(*path, id, progress, hp); }
    // Where a lane point lies on screen, from the lane's own bounds.
    Vector2 Screen(Vector2 normalized) const {
        // With bounds of 500 by 400, the lane point (0.5, 0.25) lies 250 across and 100 up from
        // the corner. The bounds are read afresh, so a lane moved by the test is followed.
        const Rect b = lane->Transform().WorldBounds();
        return {b.x + normalized.x * b.width, b.y + normalized.y * b.height};
    }
    Vector2 PointOf(int64_t progress) const { return mapper.EvaluateFixed(path.get(), progress); }
    const EnemyView& View(int32_t id) const {
        const EnemyView* view = pool->FindView(id);
        EXPECT_NE(view, nullptr) << id;
        return *view;
    }
    Vector2 Shown(int32_t id) const {
        Vector2 world;
        EXPECT_TRUE(pool->TryGetHitWorldPosition(id, world)) << id;
        return world;
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& canvas;
    Node* lane = nullptr;
    std::shared_ptr<const BattlePathEvaluator> path;
    BattleLaneCoordinateMapper mapper{LaneOrientation::Bottom};
    std::unique_ptr<EnemyVisualPool> pool;
};

} // namespace Pelloran::Screens::Battle::Testing
