/*
 * Covers battle map data from the bottom up: a lane, a map made of lanes, a mode, the registry
 * that finds a map for a mode, and the instance built from a map for play. Definitions can be
 * filled through Configure, which tidies its input, or by writing fields directly, which the tests
 * use to reach states that Configure would not leave behind. Validation works downwards and puts
 * the outer object's name in front of a lane's message, with the formal PvP rules as a further
 * layer. Message tests take a valid object, apply one change and compare the whole text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/maps/battle_map_instance.h"
#include "core/maps/battle_map_registry.h"
#include "maps_test_support.h"
#include "platform/base/errors.h"

using namespace MapsTest;
using Pelloran::Platform::ArgumentError;
using Pelloran::Platform::ArgumentNullError;

namespace {

// Compared in full by several tests, so a change to the wording in the map code has to be made
// here too.
const std::string Identity = "Formal PvP map identity, version or mode mismatch.";
const std::string Slots = "Formal PvP map requires exactly player slots {0,1} with one Top and one Bottom lane.";
const std::string SharedPath = "Formal PvP lanes must share one canonical Path v2 asset.";

// One Normal lane and version 1, so the formal PvP rules do not stand in the way. Passing no modes
// gives a map that fails validation, which the registry test uses.
std::shared_ptr<BattleMapDefinition> SoloMap(const std::string& id, std::vector<std::string> modes) {
    auto map = std::make_shared<BattleMapDefinition>();
    map->Configure(id, 1, modes, {Lane("lane", 0, LaneOrientation::Normal, Board(), CanonicalPath())}, "", "", "", {});
    return map;
}

// The id also serves as the display name, and both player counts are 2.
std::shared_ptr<BattleModeDefinition> Mode(const std::string& id, const std::string& defaultMap,
                                           std::vector<std::string> allowed) {
    auto mode = std::make_shared<BattleModeDefinition>();
    mode->Configure(id, id, 2, 2, defaultMap, "default", allowed, true, true, true, "", "", "");
    return mode;
}

// The check inside means that a map which wrongly passes is reported here, before the caller
// compares the message.
std::string MapMessage(const BattleMapDefinition& map) {
    std::string error;
    EXPECT_FALSE(map.Validate(error));
    return error;
}

} // namespace

TEST(BattleLaneDefinition, ConfigureAndGetters) {
    BattleLaneDefinition lane;
    // With no path set, the getters answer with an empty id and version 0 instead of following a
    // null pointer.
    EXPECT_EQ(lane.PathId(), "");
    EXPECT_EQ(lane.PathVersion(), 0);
    EXPECT_EQ(lane.NormalizedRegion(), Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(lane.PlayerAnchor(), Vector2(0.5f, 0.5f));
    // The id is trimmed and the slot -4 is raised to 0.
    lane.Configure("  east ", -4, LaneOrientation::Top, Board(), CanonicalPath(), Rect(0.0f, 0.5f, 1.0f, 0.5f),
                   {0.5f, 0.95f}, {0.94f, 0.94f}, BattleLaneKind::Shared);
    EXPECT_EQ(lane.LaneId(), "east");
    EXPECT_EQ(lane.PlayerSlotIndex(), 0);
    EXPECT_EQ(lane.LaneKind(), BattleLaneKind::Shared);
    EXPECT_EQ(lane.PathId(), "path_pvp_dual_lane_01");
    EXPECT_EQ(lane.PathVersion(), 2);
    EXPECT_EQ(lane.CoreAnchor(), Vector2(0.94f, 0.94f));
    // Writing the field skips Configure, so this shows that the getter limits the value on its own
    // as well.
    lane.playerSlotIndex = -3;
    EXPECT_EQ(lane.PlayerSlotIndex(), 0);
}

TEST(BattleLaneDefinition, ValidationMessages) {
    struct Case {
        const char* name;
        std::function<void(BattleLaneDefinition&)> change;
        std::string message;
    };
    // A broken board or path has its own message added after the lane's. A null path has no detail
    // to add, so that message ends right after the colon.
    const Case cases[] = {
        {"blank id", [](auto& l) { l.laneId = " "; }, "Lane id is required."},
        {"no board", [](auto& l) { l.board = nullptr; }, "Lane 'lane' has no board."},
        {"bad board", [](auto& l) { l.board->boardId = ""; }, "Lane 'lane': Board id is required."},
        {"no path", [](auto& l) { l.enemyPath = nullptr; }, "Lane 'lane' has an invalid enemy path: "},
        {"bad path", [](auto& l) { l.enemyPath->normalizedWaypoints.resize(1); },
         "Lane 'lane' has an invalid enemy path: Path 'path_pvp_dual_lane_01' requires at least two waypoints."},
        {"zero width", [](auto& l) { l.normalizedRegion.width = 0.0f; },
         "Lane 'lane' has an invalid normalized region."},
        {"negative y", [](auto& l) { l.normalizedRegion.y = -0.1f; }, "Lane 'lane' has an invalid normalized region."},
        {"past the right edge", [](auto& l) { l.normalizedRegion.x = 0.1f; },
         "Lane 'lane' has an invalid normalized region."},
        {"past the top", [](auto& l) { l.normalizedRegion = Rect(0.0f, 0.6f, 1.0f, 0.5f); },
         "Lane 'lane' has an invalid normalized region."},
    };
    for (const Case& c : cases) {
        auto lane = Lane("lane", 0, LaneOrientation::Normal, Board(), CanonicalPath());
        // The region fills the whole unit square, so moving x to 0.1 puts the right edge at 1.1.
        // The "past the top" case does the same upwards with 0.6 + 0.5 = 1.1.
        lane->normalizedRegion = Rect(0.0f, 0.0f, 1.0f, 1.0f);
        c.change(*lane);
        std::string error;
        EXPECT_FALSE(lane->Validate(error)) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
}

TEST(BattleMapDefinition, ConfigureNormalisesIdsAndDropsMissingLanes) {
    BattleMapDefinition map;
    // List entries are trimmed first, then blanks and repeats are dropped in order: " pvp", "",
    // "pvp", " solo " becomes pvp, solo. Version 0 is raised to 1, and the null lane is left out.
    map.Configure(" arena ", 0, {" pvp", "", "pvp", " solo "},
                  {nullptr, Lane("a", 0, LaneOrientation::Normal, Board(), CanonicalPath())}, " skin ", " env ",
                  " music ", {"  ", "fog", "fog "});
    EXPECT_EQ(map.MapId(), "arena");
    EXPECT_EQ(map.mapVersion, 1);
    EXPECT_EQ(map.SupportedModeIds(), (std::vector<std::string>{"pvp", "solo"}));
    EXPECT_EQ(map.Lanes().size(), 1u);
    EXPECT_EQ(map.DefaultSkinId(), "skin");
    EXPECT_EQ(map.EnvironmentId(), "env");
    EXPECT_EQ(map.MusicId(), "music");
    EXPECT_EQ(map.OptionalFeatureIds(), (std::vector<std::string>{"fog"}));
    // The argument is trimmed in the same way, but letter case still counts.
    EXPECT_TRUE(map.SupportsMode(" solo "));
    EXPECT_FALSE(map.SupportsMode(""));
    EXPECT_FALSE(map.SupportsMode("Solo"));
}

TEST(BattleMapDefinition, GetLaneTrimsOnlyItsArgument) {
    auto map = SoloMap("m", {"solo"});
    // Configure would trim this id, so the padding is written to the field. The lookup trims only
    // what it is asked for, and "padded" does not equal " padded ".
    map->lanes[0]->laneId = " padded ";
    EXPECT_EQ(map->GetLane("padded"), nullptr);
    map->lanes[0]->laneId = "lane";
    EXPECT_EQ(map->GetLane("  lane "), map->lanes[0]);
    EXPECT_EQ(map->GetLane(" "), nullptr);
    // A null entry must be skipped during lookup, not followed; the real lane has now moved to
    // index 1.
    map->lanes.insert(map->lanes.begin(), nullptr);
    EXPECT_EQ(map->GetLane("lane"), map->lanes[1]);
}

TEST(BattleMapDefinition, ValidationMessages) {
    struct Case {
        const char* name;
        std::function<void(BattleMapDefinition&)> change;
        std::string message;
    };
    // Validation reports a single message, and a fault inside a lane is passed up with the map's
    // name in front.
    const Case cases[] = {
        {"blank id", [](auto& m) { m.mapId = ""; }, "Map id is required."},
        {"version 0", [](auto& m) { m.mapVersion = 0; }, "Map 'm' must have a positive version."},
        {"no mode", [](auto& m) { m.supportedModeIds.clear(); }, "Map 'm' must support at least one mode."},
        {"no lane", [](auto& m) { m.lanes.clear(); }, "Map 'm' must contain at least one lane."},
        {"null lane", [](auto& m) { m.lanes.push_back(nullptr); }, "Map 'm' contains a null lane."},
        {"duplicate lanes",
         [](auto& m) { m.lanes.push_back(Lane("lane", 1, LaneOrientation::Normal, Board(), CanonicalPath())); },
         "Map 'm' contains duplicate lane ids."},
        {"bad lane", [](auto& m) { m.lanes[0]->board = nullptr; }, "Map 'm': Lane 'lane' has no board."},
    };
    for (const Case& c : cases) {
        auto map = SoloMap("m", {"solo"});
        c.change(*map);
        EXPECT_EQ(MapMessage(*map), c.message) << c.name;
    }
    // Lane ids are compared exactly as stored.
    auto map = SoloMap("m", {"solo"});
    map->lanes.push_back(Lane("lane", 1, LaneOrientation::Normal, Board(), CanonicalPath()));
    // Configure trims lane ids, so the space has to be written to the field. "lane" and "lane "
    // then count as two ids and the map passes.
    map->lanes[1]->laneId = "lane ";
    std::string error = "stale";
    EXPECT_TRUE(map->Validate(error));
    EXPECT_EQ(error, "");
}

TEST(BattleMapDefinition, FormalPvpMapPassesAndIsCheckedOnEveryValidation) {
    const auto map = PvpMap();
    std::string error = "stale";
    EXPECT_TRUE(map->Validate(error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(map->ValidatePvpDualLaneV3(error));

    // Only the version differs, and plain Validate already refuses it, so the formal rules run
    // there and not just when called by name.
    auto version2 = PvpMap();
    version2->mapVersion = 2;
    EXPECT_EQ(MapMessage(*version2), Identity);
}

TEST(BattleMapDefinition, FormalPvpRules) {
    struct Case {
        const char* name;
        std::function<void(BattleMapDefinition&)> change;
        std::string message; // empty: passes
    };
    // Slots are read through the getter that raises negatives to 0, so -1 and 1 pass as 0 and 1.
    // Path and board are treated differently: both lanes must hold the same path object, and an
    // equal copy is refused, while two separate boards pass as long as each is 5x3. Changing the
    // width through lane 0 reaches lane 1 as well, so that case gets past the sharing check and
    // fails on the path's contents.
    const Case cases[] = {
        {"no pvp mode", [](auto& m) { m.supportedModeIds = {"solo"}; }, Identity},
        {"version 4", [](auto& m) { m.mapVersion = 4; }, Identity},
        {"other id", [](auto& m) { m.mapId = "pvp_dual_lane_arena_02"; }, Identity},
        {"slots -1 and 1", [](auto& m) { m.lanes[0]->playerSlotIndex = -1; }, ""},
        {"slots 0 and 0", [](auto& m) { m.lanes[1]->playerSlotIndex = 0; }, Slots},
        {"slot 2", [](auto& m) { m.lanes[1]->playerSlotIndex = 2; }, Slots},
        {"two Top lanes", [](auto& m) { m.lanes[0]->orientation = LaneOrientation::Top; }, Slots},
        {"a Normal lane", [](auto& m) { m.lanes[0]->orientation = LaneOrientation::Normal; }, Slots},
        {"a shared lane", [](auto& m) { m.lanes[1]->laneKind = BattleLaneKind::Shared; }, Slots},
        {"three lanes",
         [](auto& m) { m.lanes.push_back(Lane("third", 0, LaneOrientation::Top, Board(), m.lanes[0]->enemyPath)); },
         Slots},
        {"a null lane", [](auto& m) { m.lanes[1] = nullptr; }, Slots},
        {"identical copies of the path", [](auto& m) { m.lanes[1]->enemyPath = CanonicalPath(); }, SharedPath},
        {"no path",
         [](auto& m) {
             // Two null pointers are equal to each other, so comparing the lanes' paths is not
             // enough; a missing path must be refused as well.
             m.lanes[0]->enemyPath = nullptr;
             m.lanes[1]->enemyPath = nullptr;
         },
         SharedPath},
        {"shared path not canonical", [](auto& m) { m.lanes[0]->enemyPath->segmentMetadata[1]->gameplayWidth = 0.07f; },
         "Formal PvP lanes must share one canonical Path v2 asset: PvP segment 1 does not match the canonical "
         "definition."},
        {"a 4 x 5 board", [](auto& m) { m.lanes[1]->board = Board(4, 5); },
         "Formal PvP lanes require the shared 5x3 board definition."},
        {"no board", [](auto& m) { m.lanes[1]->board = nullptr; },
         "Formal PvP lanes require the shared 5x3 board definition."},
        {"two separate 5 x 3 boards", [](auto& m) { m.lanes[1]->board = Board(3, 5, "other"); }, ""},
    };
    for (const Case& c : cases) {
        // A new map for each case, since the changes also alter the lanes, and in one case the
        // path they share.
        auto map = PvpMap();
        c.change(*map);
        std::string error = "stale";
        // An empty expected message doubles as the sign that the case should pass.
        EXPECT_EQ(map->ValidatePvpDualLaneV3(error), c.message.empty()) << c.name;
        EXPECT_EQ(error, c.message) << c.name;
    }
}

TEST(BattleModeDefinition, PlayerCountsReadClamped) {
    BattleModeDefinition mode;
    EXPECT_EQ(mode.MinimumPlayers(), 1);
    EXPECT_EQ(mode.MaximumPlayers(), 1);
    EXPECT_TRUE(mode.ServerAuthoritative());
    // The fields keep 3 and 2, but the maximum never reads lower than the minimum, so it comes
    // back as 3. With both at 0, each reads as 1.
    mode.minimumPlayers = 3;
    mode.maximumPlayers = 2;
    EXPECT_EQ(mode.MaximumPlayers(), 3);
    mode.minimumPlayers = 0;
    mode.maximumPlayers = 0;
    EXPECT_EQ(mode.MinimumPlayers(), 1);
    EXPECT_EQ(mode.MaximumPlayers(), 1);

    // Text is trimmed, the counts 0 and -5 both read as 1, and the allowed maps lose the blank and
    // the repeat that appears after trimming.
    mode.Configure(" duel ", " 對決 ", 0, -5, " arena ", " default ", {"arena", " arena", "", "b"}, true, false, false,
                   " ko ", " bo1 ", " win ");
    EXPECT_EQ(mode.ModeId(), "duel");
    EXPECT_EQ(mode.DisplayName(), "對決");
    EXPECT_EQ(mode.MinimumPlayers(), 1);
    EXPECT_EQ(mode.MaximumPlayers(), 1);
    EXPECT_EQ(mode.DefaultMapId(), "arena");
    EXPECT_EQ(mode.RulesetId(), "default");
    EXPECT_EQ(mode.AllowedMapIds(), (std::vector<std::string>{"arena", "b"}));
    EXPECT_TRUE(mode.SurrenderAllowed());
    EXPECT_FALSE(mode.PressureEnabled());
    EXPECT_FALSE(mode.ServerAuthoritative());
    EXPECT_EQ(mode.VictoryConditionId(), "ko");
    EXPECT_EQ(mode.RoundRuleId(), "bo1");
    EXPECT_EQ(mode.RewardRuleId(), "win");
    // The fields themselves are checked here: Configure stores the raised maximum, where a direct
    // write leaves the raw number in place.
    mode.Configure("m", "", 3, 2, "", "", {}, false, false, true, "", "", "");
    EXPECT_EQ(mode.minimumPlayers, 3);
    EXPECT_EQ(mode.maximumPlayers, 3);
}

TEST(BattleModeDefinition, ValidationAndAllowedMaps) {
    const auto mode = Mode("pvp", "arena", {"arena"});
    std::string error = "stale";
    EXPECT_TRUE(mode->Validate(error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(mode->AllowsMap(" arena "));
    // A blank id is not allowed, whatever the list holds.
    EXPECT_FALSE(mode->AllowsMap(""));

    EXPECT_FALSE(Mode("", "arena", {"arena"})->Validate(error));
    EXPECT_EQ(error, "Mode id is required.");
    // The default map has to be in the allowed list, so an empty list fails in the same way as a
    // default that the list does not name.
    EXPECT_FALSE(Mode("pvp", "arena", {})->Validate(error));
    EXPECT_EQ(error, "Mode 'pvp' must include its default map in the allowed map list.");
    EXPECT_FALSE(Mode("pvp", "elsewhere", {"arena"})->Validate(error));
    EXPECT_EQ(error, "Mode 'pvp' must include its default map in the allowed map list.");
}

TEST(BattleMapRegistry, LookupAndValidation) {
    BattleMapRegistry registry;
    std::string error;
    EXPECT_FALSE(registry.Validate(error));
    EXPECT_EQ(error, "Battle map registry is empty.");

    // The null is dropped on the way in, which leaves the solo map at index 1.
    registry.Configure({nullptr, PvpMap(), SoloMap("solo_map", {"solo"})});
    EXPECT_EQ(registry.Maps().size(), 2u);
    EXPECT_TRUE(registry.Validate(error)) << error;
    EXPECT_EQ(error, "");
    std::shared_ptr<BattleMapDefinition> map;
    EXPECT_TRUE(registry.TryGetMap("  solo_map ", map));
    EXPECT_EQ(map, registry.Maps()[1]);
    // The variable still holds the solo map from the call above; a failed lookup has to clear it.
    EXPECT_FALSE(registry.TryGetMap(" ", map));
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(registry.GetMap("missing"), nullptr);

    // Added directly because Configure would have dropped it. Each step below replaces this last
    // entry, so the earlier fault is gone before the next one is tried.
    registry.maps.push_back(nullptr);
    EXPECT_FALSE(registry.Validate(error));
    EXPECT_EQ(error, "Battle map registry contains a null map.");
    registry.maps.back() = SoloMap("solo_map", {"solo"});
    EXPECT_FALSE(registry.Validate(error));
    EXPECT_EQ(error, "Battle map registry contains duplicate map ids.");
    registry.maps.back() = SoloMap("broken", {});
    EXPECT_FALSE(registry.Validate(error));
    // A map's own message comes through without any text from the registry in front.
    EXPECT_EQ(error, "Map 'broken' must support at least one mode.");
}

TEST(BattleMapRegistry, ResolveForMode) {
    BattleMapRegistry registry;
    registry.Configure({SoloMap("arena", {"duel"}), SoloMap("side", {"other"}), SoloMap("extra", {"duel"})});
    // A map resolves only if the mode allows it, the registry holds it and the map itself lists
    // the mode. Each null result for a named map below breaks one of these.
    const auto mode = Mode("duel", "arena", {"arena", "side", "missing", "extra"});
    EXPECT_EQ(registry.ResolveForMode(nullptr, "arena"), nullptr);
    // A blank request means the mode's default map.
    EXPECT_EQ(registry.ResolveForMode(mode.get(), "  "), registry.GetMap("arena"));
    EXPECT_EQ(registry.ResolveForMode(mode.get(), " extra "), registry.GetMap("extra"));
    EXPECT_EQ(registry.ResolveForMode(mode.get(), "side"), nullptr);    // does not list the mode
    EXPECT_EQ(registry.ResolveForMode(mode.get(), "missing"), nullptr); // not in the registry
    const auto narrow = Mode("duel", "arena", {"arena"});
    EXPECT_EQ(registry.ResolveForMode(narrow.get(), "extra"), nullptr); // not allowed
    auto noDefault = Mode("duel", "", {"arena"});
    // A blank request with a blank default leaves nothing to look up, so the result is null.
    EXPECT_EQ(registry.ResolveForMode(noDefault.get(), ""), nullptr);
}

TEST(BattleMapRegistry, TryResolvePinnedPvp) {
    BattleMapRegistry registry;
    registry.Configure({PvpMap()});
    struct Case {
        std::string mapId;
        int32_t mapVersion;
        std::string pathId;
        int32_t pathVersion;
    };
    // Each row differs from the pin in one value. The second has only a leading space, so ids are
    // compared as given here, unlike in TryGetMap, which trims.
    const Case mismatches[] = {
        {"pvp_dual_lane_arena_01", 4, "path_pvp_dual_lane_01", 2},
        {" pvp_dual_lane_arena_01", 3, "path_pvp_dual_lane_01", 2},
        {"pvp_dual_lane_arena_01", 3, "path_pvp_dual_lane_02", 2},
        {"pvp_dual_lane_arena_01", 3, "path_pvp_dual_lane_01", 1},
    };
    for (const Case& c : mismatches) {
        // Starts out filled, so the null check below proves that a refusal clears it.
        std::shared_ptr<BattleMapDefinition> map = registry.Maps()[0];
        std::string error;
        EXPECT_FALSE(registry.TryResolvePinnedPvp(c.mapId, c.mapVersion, c.pathId, c.pathVersion, map, error));
        EXPECT_EQ(map, nullptr);
        EXPECT_EQ(error, "PvP descriptor map/path identity or version mismatch.");
    }
    // The pin is checked before the registry is looked at.
    const BattleMapRegistry empty;
    std::shared_ptr<BattleMapDefinition> map;
    std::string error;
    EXPECT_FALSE(empty.TryResolvePinnedPvp("pvp_dual_lane_arena_01", 4, "path_pvp_dual_lane_01", 2, map, error));
    EXPECT_EQ(error, "PvP descriptor map/path identity or version mismatch.");
    // The pin is right this time, so the call gets as far as the lookup and gives the other
    // message.
    EXPECT_FALSE(empty.TryResolvePinnedPvp("pvp_dual_lane_arena_01", 3, "path_pvp_dual_lane_01", 2, map, error));
    EXPECT_EQ(error, "Pinned PvP map is missing or invalid.");

    EXPECT_TRUE(registry.TryResolvePinnedPvp("pvp_dual_lane_arena_01", 3, "path_pvp_dual_lane_01", 2, map, error));
    EXPECT_EQ(map, registry.Maps()[0]);
    // The message from the failed call before must be cleared on success.
    EXPECT_EQ(error, "");

    BattleMapRegistry broken;
    broken.Configure({PvpMap()});
    // An equal copy of the path breaks the sharing rule, and the map's own message is passed on.
    broken.maps[0]->lanes[1]->enemyPath = CanonicalPath();
    EXPECT_FALSE(broken.TryResolvePinnedPvp("pvp_dual_lane_arena_01", 3, "path_pvp_dual_lane_01", 2, map, error));
    EXPECT_EQ(map, nullptr);
    EXPECT_EQ(error, SharedPath);
    // The copied path is still in place, yet the general message comes back, so support for pvp is
    // tested before the formal rules.
    broken.maps[0]->supportedModeIds = {"solo"};
    EXPECT_FALSE(broken.TryResolvePinnedPvp("pvp_dual_lane_arena_01", 3, "path_pvp_dual_lane_01", 2, map, error));
    EXPECT_EQ(error, "Pinned PvP map is missing or invalid.");
}

TEST(BattleMapInstance, BuildsOneEvaluatorPerLane) {
    const auto definition = PvpMap();
    const BattleMapInstance instance(definition, "  nebula ");
    EXPECT_EQ(instance.SkinId(), "nebula");
    EXPECT_EQ(instance.MapId(), "pvp_dual_lane_arena_01");
    EXPECT_EQ(instance.MapVersion(), 3);
    EXPECT_EQ(instance.PathId(), "path_pvp_dual_lane_01");
    EXPECT_EQ(instance.PathVersion(), 2);
    ASSERT_EQ(instance.Lanes().size(), 2u);
    const BattleLaneInstance& bottom = instance.Lanes()[0];
    const BattleLaneInstance& top = instance.Lanes()[1];
    EXPECT_EQ(bottom.LaneId(), "lane_bottom");
    EXPECT_EQ(top.PlayerSlotIndex(), 1);
    EXPECT_EQ(top.Orientation(), LaneOrientation::Top);
    EXPECT_EQ(top.Board(), definition->lanes[1]->board);
    // The lanes share one path asset, but each builds its own evaluator from it. The pointers
    // differ while the progress tables are equal.
    EXPECT_NE(bottom.Path(), top.Path());
    EXPECT_EQ(bottom.Path()->CumulativeProgressFixed(), top.Path()->CumulativeProgressFixed());
    EXPECT_TRUE(top.Path()->IsCanonicalPvpV2());
    // Lookup returns a pointer to the lane held inside the instance, not to a copy, so it must not
    // outlive the instance.
    EXPECT_EQ(instance.GetLane(" lane_top "), &top);
    EXPECT_EQ(instance.GetLane(""), nullptr);

    EXPECT_EQ(BattleMapInstance(definition, "  ").SkinId(), "battlefield_default_cosmic");
    // A new skin gives a new instance on the same definition, with its evaluators built again; the
    // original keeps its own.
    const BattleMapInstance reskinned = instance.WithSkin("aurora");
    EXPECT_EQ(reskinned.SkinId(), "aurora");
    EXPECT_EQ(reskinned.Definition(), instance.Definition());
    EXPECT_NE(reskinned.Lanes()[0].Path(), bottom.Path());

    auto plain = SoloMap("m", {"solo"});
    // With no requested skin and no default on the map, the id stays empty; the instance adds no
    // fallback of its own.
    plain->defaultSkinId = "";
    EXPECT_EQ(BattleMapInstance(plain, "").SkinId(), "");
}

TEST(BattleMapInstance, RefusesMissingAndInvalidDefinitions) {
    // Turns an argument error into "parameter: message", or "none" if nothing was thrown, so that
    // one comparison checks both parts.
    const auto paramOf = [](auto&& f) {
        try {
            f();
        } catch (const ArgumentError& e) {
            return e.ParamName() + ": " + e.what();
        }
        // Wrapped as a string because both returns of the lambda must have the same type.
        return std::string("none");
    };
    EXPECT_EQ(paramOf([] { BattleMapInstance(nullptr, ""); }), "definition: Value cannot be null.");
    // Building an instance validates the map first, and the validator's message becomes the text
    // of the error.
    auto invalid = PvpMap();
    invalid->mapVersion = 2;
    EXPECT_EQ(paramOf([&] { BattleMapInstance(invalid, ""); }), "definition: " + Identity);
    EXPECT_EQ(paramOf([] { BattleLaneInstance(nullptr); }), "definition: Value cannot be null.");

    // Has an id but no path, so it is the missing path that is refused, not a null definition.
    auto pathless = std::make_shared<BattleLaneDefinition>();
    pathless->laneId = "lane";
    // The braces are needed: with parentheses, this statement would declare a new variable named
    // pathless instead of building a lane from the existing one.
    EXPECT_THROW(BattleLaneInstance{pathless}, ArgumentNullError);
}
