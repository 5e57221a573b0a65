/*
 * Checks the authored battlefield assets through the asset database, then gives the same loader
 * small hand-written files to pin down how it treats bad input. The first group follows references
 * from registry to map to lane to path and board, and compares pointers to prove that an asset
 * reached by two routes is one object. The second group writes JSON into a temporary folder and
 * collects log warnings through a sink that has to be removed after each test. The first group
 * reads files from disk, so it depends on the asset root being found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/maps/battle_map_instance.h"
#include "core/maps/battle_map_registry.h"
#include "core/maps/board_skin_resolver.h"
#include "maps_test_support.h"
#include "platform/assets/asset_database.h"
#include "platform/base/log.h"
#include "tests/support/temp_folder.h"

using namespace MapsTest;
using Pelloran::Platform::AssetDatabase;
using Pelloran::Platform::Log;
using Pelloran::Platform::LogLevel;

namespace {

// An environment variable wins if it is set and not empty. Otherwise the root is worked out from
// this source file, three folders up from tests/core/maps and then into assets. If the compiler
// was given a relative path, __FILE__ is relative too, and the result depends on the working
// directory.
std::filesystem::path AssetRoot() {
    const char* env = std::getenv("PELLORAN_ASSET_ROOT");
    return env != nullptr && *env != '\0' ? std::filesystem::path(env)
                                          : std::filesystem::path(__FILE__).parent_path() / "../../../assets";
}

constexpr const char* PvpPathAsset = "Definitions/BattleMaps/BattlefieldPath_PvpDualLane01";
constexpr const char* MetricsAsset = "Definitions/BattleMaps/BoardMetrics_PvpStandard5x3";

// The ASSERT leaves only this helper, not the calling test, so one asset that fails to load does
// not stop the others from being checked.
template <class T>
void ExpectValid(const std::shared_ptr<T>& asset, const char* path) {
    ASSERT_NE(asset, nullptr) << path;
    // Starts with text so that a Validate that passes without clearing the message is caught.
    std::string error = "stale";
    EXPECT_TRUE(asset->Validate(error)) << path << ": " << error;
    EXPECT_EQ(error, "") << path;
}

class AuthoredAssets : public ::testing::Test {
protected:
    // Pointer comparisons between two loads rely on both going through this one database.
    AssetDatabase db{AssetRoot()};
};

} // namespace

TEST_F(AuthoredAssets, EveryBattlefieldAssetLoadsAndValidates) {
    ExpectValid(db.Load<BattlefieldPathDefinition>("Definitions/BattlefieldPath_Default"), "default path");
    ExpectValid(db.Load<BattlefieldPathDefinition>(PvpPathAsset), "PvP path");
    ExpectValid(db.Load<BoardDefinition>("Definitions/BattleMaps/Board_Standard5x3"), "board");
    ExpectValid(db.Load<BoardRenderMetrics>(MetricsAsset), "metrics");
    ExpectValid(db.Load<BattleMapDefinition>("Definitions/BattleMaps/BattleMap_PvpDualLaneArena01"), "map");
    ExpectValid(db.Load<BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default"), "registry");
    ExpectValid(db.Load<BattleModeDefinition>("Definitions/BattleMaps/BattleMode_Pvp"), "mode");
    const auto skins = db.LoadAll<BoardSkinDefinition>("BoardSkins");
    // The loop below would pass without checking anything if the folder gave no skins.
    ASSERT_FALSE(skins.empty());
    for (const auto& skin : skins) ExpectValid(skin, "skin");
}

TEST_F(AuthoredAssets, PvpPathIsTheCanonicalPath) {
    const auto path = db.Load<BattlefieldPathDefinition>(PvpPathAsset);
    ASSERT_NE(path, nullptr);
    std::string error;
    EXPECT_TRUE(path->ValidatePvpDualLaneV2(error)) << error;
    const BattlePathEvaluator evaluator(path);
    EXPECT_TRUE(evaluator.IsCanonicalPvpV2());
    // The authored file is held against the path built in code, so the two cannot drift apart
    // unnoticed.
    const BattlePathEvaluator code(CanonicalPath());
    // Covers both ends, 0 and 10000, the last step before the first corner and the corner itself
    // (3166 and 3167), and the second corner at 6833.
    for (int64_t p : {0, 1, 3166, 3167, 6833, 9999, 10000})
        EXPECT_EQ(evaluator.ResolveFixed(p), code.ResolveFixed(p)) << p;
}

TEST_F(AuthoredAssets, DefaultSoloPathIsUntyped) {
    const auto path = db.Load<BattlefieldPathDefinition>("Definitions/BattlefieldPath_Default");
    ASSERT_NE(path, nullptr);
    EXPECT_FALSE(path->IsTypedV2());
    // The stored length is checked against one recalculated from the waypoints, so moving a
    // waypoint without updating the length fails here.
    EXPECT_FLOAT_EQ(path->DeclaredTotalLength(),
                    BattlefieldPathDefinition::CalculateLength(path->NormalizedWaypoints()));
    const BattlePathEvaluator evaluator(path);
    // An untyped path is read with float progress from 0 to 1, which must land exactly on its
    // first and last waypoints.
    EXPECT_FALSE(evaluator.UsesFixedProgress());
    EXPECT_EQ(evaluator.Evaluate(0.0f), path->NormalizedWaypoints().front());
    EXPECT_EQ(evaluator.Evaluate(1.0f), path->NormalizedWaypoints().back());
}

TEST_F(AuthoredAssets, RegistryResolvesThePinnedArenaWithOneSharedPath) {
    const auto registry = db.Load<BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
    ASSERT_NE(registry, nullptr);
    std::shared_ptr<BattleMapDefinition> map;
    std::string error;
    // The pin covers map version 3 and path version 2, so raising either version in the data means
    // changing this call as well.
    ASSERT_TRUE(registry->TryResolvePinnedPvp("pvp_dual_lane_arena_01", 3, "path_pvp_dual_lane_01", 2, map, error))
        << error;
    EXPECT_EQ(map, db.Load<BattleMapDefinition>("Definitions/BattleMaps/BattleMap_PvpDualLaneArena01"));
    ASSERT_EQ(map->Lanes().size(), 2u);
    // Equality here means the same object, not equal contents; the formal PvP check refuses lanes
    // that hold separate copies of the path.
    EXPECT_EQ(map->Lanes()[0]->EnemyPath(), map->Lanes()[1]->EnemyPath());
    EXPECT_EQ(map->Lanes()[0]->EnemyPath(), db.Load<BattlefieldPathDefinition>(PvpPathAsset));
    EXPECT_EQ(map->Lanes()[0]->Board(), db.Load<BoardDefinition>("Definitions/BattleMaps/Board_Standard5x3"));

    // An empty skin id makes the instance take the map's default skin.
    const BattleMapInstance instance(map, "");
    EXPECT_EQ(instance.SkinId(), "battlefield_default_cosmic");
    EXPECT_EQ(instance.PathId(), "path_pvp_dual_lane_01");
}

TEST_F(AuthoredAssets, PvpModeMeetsTheBattleEntryPins) {
    const auto mode = db.Load<BattleModeDefinition>("Definitions/BattleMaps/BattleMode_Pvp");
    const auto registry = db.Load<BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(mode->ModeId(), "pvp");
    EXPECT_EQ(mode->DefaultMapId(), "pvp_dual_lane_arena_01");
    EXPECT_TRUE(mode->AllowsMap("pvp_dual_lane_arena_01"));
    EXPECT_EQ(mode->RulesetId(), "default");
    EXPECT_EQ(mode->MinimumPlayers(), 2);
    EXPECT_EQ(mode->MaximumPlayers(), 2);
    EXPECT_TRUE(mode->ServerAuthoritative());
    // An empty map id resolves to the mode's default map.
    EXPECT_EQ(registry->ResolveForMode(mode.get(), ""), registry->GetMap("pvp_dual_lane_arena_01"));
}

TEST_F(AuthoredAssets, FallbackSkinResolvesWithTheSharedMetrics) {
    const auto skins = db.LoadAll<BoardSkinDefinition>("BoardSkins");
    const BoardSkinResolver resolver(skins, "battlefield_default_cosmic");
    const auto fallback = resolver.GetDefinition("battlefield_default_cosmic");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->RenderMetrics(), db.Load<BoardRenderMetrics>(MetricsAsset));

    // Neither the requested skin nor the empty second id gives a result, so the resolver falls
    // back to the id it was constructed with.
    const auto resolved =
        resolver.Resolve("not_owned", "", "pvp_dual_lane_arena_01", BoardViewRole::Opponent, LaneOrientation::Top);
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(resolved->SkinId(), "battlefield_default_cosmic");
    // The opponent's view of a Top lane is turned by half a circle.
    EXPECT_EQ(resolved->Orientation().MirrorRule, BoardMirrorRule::Rotate180);

    const auto board = db.Load<BoardDefinition>("Definitions/BattleMaps/Board_Standard5x3");
    const BoardRenderLayout layout = resolved->CreateLayout(board.get());
    // A margin of 12 on each side adds up to 12 + 386 + 12 = 410 by 12 + 222 + 12 = 246. Five
    // cells of 74 take 370 of the 386 width.
    EXPECT_EQ(layout.ContentRect, Rect(12.0f, 12.0f, 386.0f, 222.0f));
    EXPECT_EQ(layout.CellSize.x, 74.0f);
    EXPECT_EQ(layout.UnitOccupancy, 1.24f);
}

namespace {

// A scratch asset folder for loader cases that the authored data must never contain.
class ScratchAssets : public ::testing::Test {
protected:
    void SetUp() override {
        // Opening an output file does not create its folder, and a failed open would drop the text
        // without an error.
        std::filesystem::create_directories(root / "Definitions");
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Warning) warnings.emplace_back(line);
        });
    }
    // The sink holds a pointer to this fixture, so leaving it in place would let a later warning
    // write into a destroyed list.
    void TearDown() override { Log::SetSink({}); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test loads it. Callers leave out the extension, just as they do when loading.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / (path + ".json")) << text; }

    Pelloran::Testing::TempFolder folder{"pelloran-maps"};
    // Built from folder, so it has to stay declared after it.
    std::filesystem::path root = folder.Path();
    std::vector<std::string> warnings;
};

} // namespace

TEST_F(ScratchAssets, MissingReferencesLoadAsNoneAndAreReported) {
    Write("Definitions/Map",
          R"({"$type": "BattleMapDefinition", "mapId": "m", "supportedModeIds": ["solo"],
              "lanes": [{"laneId": "a", "board": "Definitions/NoSuchBoard", "enemyPath": "Definitions/Path"}, null]})");
    // The file exists and parses, but its type is not the one the lane's path reference needs.
    Write("Definitions/Path", R"({"$type": "BoardDefinition", "boardId": "not a path"})");
    AssetDatabase db(root);
    const auto map = db.Load<BattleMapDefinition>("Definitions/Map");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->lanes.size(), 2u);
    EXPECT_EQ(map->lanes[0]->Board(), nullptr);
    EXPECT_EQ(map->lanes[0]->EnemyPath(), nullptr); // the file holds another type
    EXPECT_EQ(map->lanes[1], nullptr);
    // One warning for the missing board and one for the path of the wrong type. The null lane is
    // kept as a null entry and adds none.
    EXPECT_EQ(warnings.size(), 2u);
    std::string error;
    EXPECT_FALSE(map->Validate(error));
    // Lane "a" lacks a board as well, yet the null lane is what gets reported, so nulls are looked
    // for before lane contents.
    EXPECT_EQ(error, "Map 'm' contains a null lane.");
}

TEST_F(ScratchAssets, AbsentFieldsKeepTheirDefaults) {
    // The text "big" is not a number, so the occupancy falls back to its default just as an absent
    // field would.
    Write("Definitions/Metrics", R"({"$type": "BoardRenderMetrics", "presetId": "p", "unitOccupancy": "big"})");
    Write("Definitions/Skin", R"({"$type": "BoardSkinDefinition", "skinId": "s", "renderMetrics": "Definitions/Metrics",
                                  "goalSideDecoration": {"decorationId": "goal", "enabled": true}})");
    Write("Definitions/Path", R"({"$type": "BattlefieldPathDefinition", "id": "p",
                                  "normalizedWaypoints": [{"x": 0, "y": 0}, 7, {"x": 1}],
                                  "waypointMetadata": [null, {"waypointId": "w"}]})");
    AssetDatabase db(root);
    const auto skin = db.Load<BoardSkinDefinition>("Definitions/Skin");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->RenderMetrics()->UnitOccupancy(), 1.24f);
    EXPECT_EQ(skin->RenderMetrics()->ReferenceSize(), Vector2(410.0f, 246.0f));
    EXPECT_EQ(skin->OrientationRule(), BoardOrientationRule::MirrorOpponent);
    EXPECT_TRUE(skin->GoalSideDecoration().Enabled());
    EXPECT_EQ(skin->GoalSideDecoration().Size(), Vector2(0.1f, 0.1f));

    const auto path = db.Load<BattlefieldPathDefinition>("Definitions/Path");
    ASSERT_NE(path, nullptr);
    // Three entries become two points: the 7 is dropped because it is not an object, and {"x": 1}
    // gets y = 0.
    EXPECT_EQ(path->NormalizedWaypoints(), (std::vector<Vector2>{{0.0f, 0.0f}, {1.0f, 0.0f}}));
    ASSERT_EQ(path->WaypointMetadata().size(), 2u);
    // Unlike a bad waypoint, a null metadata entry keeps its place as an empty slot, so "w" stays
    // at index 1.
    EXPECT_FALSE(path->WaypointMetadata()[0].has_value());
    EXPECT_EQ(path->WaypointMetadata()[1]->WaypointId(), "w");
    EXPECT_EQ(path->PathVersion(), 1);
}
