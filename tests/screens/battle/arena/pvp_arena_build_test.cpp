// Building the PvP arena: each refused input with its message and nothing left under the screen; the
// first frame's checks; the lanes, skins and fixed parts the build makes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/maps/battle_map_definition.h"
#include "core/maps/board_skin_resolver.h"
#include "platform/base/errors.h"
#include "pvp_arena_fixture.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/lanes/battle_lane_effects.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "tests/core/maps/maps_test_support.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace ArenaTesting;
using Core::Maps::BattleMapDefinition;
using Core::Maps::BattleMapInstance;
using Core::Maps::LaneOrientation;

// Wraps any list of lanes in a map instance without checking how many there are, so the tests can
// hand the build a map with one lane or three. The lanes are shared with the caller, not rebuilt
// for each map.
std::shared_ptr<const BattleMapInstance> MapOf(std::vector<std::shared_ptr<Core::Maps::BattleLaneDefinition>> lanes,
                                               std::string id = "custom_arena") {
    auto map = std::make_shared<BattleMapDefinition>();
    map->Configure(id, 3, {"pvp"}, lanes, "battlefield_default_cosmic", "arena", "music", {});
    return std::make_shared<const BattleMapInstance>(map, "");
}

using ArenaBuildTest = ArenaFixture;

TEST_F(ArenaBuildTest, EachRefusedInputThrowsItsMessageAndLeavesNothingUnderTheScreen) {
    StartLocal(5);
    // The three lanes share one path and one board and differ in id, index and orientation, so the
    // count is what the first map cases are refused for.
    auto path = MapsTest::CanonicalPath();
    auto board = MapsTest::Board();
    auto bottom = MapsTest::Lane("lane_bottom", 0, LaneOrientation::Bottom, board, path);
    auto top = MapsTest::Lane("lane_top", 1, LaneOrientation::Top, board, path);
    auto third = MapsTest::Lane("lane_third", 2, LaneOrientation::Top, board, path);

    // The two flags replace an argument of Build itself, while edit changes the context that is
    // passed. A row uses one or the other.
    struct Case {
        const char* name;
        std::function<void(PvpDualLaneArenaContext&)> edit;
        bool nullScreen = false;
        bool nullContext = false;
        std::string param;
        std::string message;
        // True when the error must be the null-argument subtype. A missing authority or map is a
        // fault inside a context that was given, so those rows expect the plain argument error.
        bool nullError = false;
    };
    const std::vector<Case> cases = {
        {"no screen", nullptr, true, false, "screen", "Value cannot be null.", true},
        {"no context", nullptr, false, true, "context", "Value cannot be null.", true},
        {"no authority", [](auto& c) { c.Authority = nullptr; }, false, false, "context",
         "PvP arena requires a battle authority."},
        {"no map", [](auto& c) { c.Map = nullptr; }, false, false, "context",
         "PvP arena requires a resolved battle map instance."},
        {"one lane", [&](auto& c) { c.Map = MapOf({bottom}); }, false, false, "context",
         "PvP dual lane map must contain exactly two lanes."},
        {"three lanes",
         [&](auto& c) {
             c.Map = MapOf({bottom, top, third});
         },
         false, false, "context", "PvP dual lane map must contain exactly two lanes."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so a field cleared by one case is set again for the next.
        PvpDualLaneArenaContext arena = Context(local, session);
        // The rows for a missing screen or context have no edit, and calling an empty
        // std::function would throw an error of its own.
        if (c.edit) c.edit(arena);
        try {
            PvpDualLaneArenaView::Build(c.nullScreen ? nullptr : screen, c.nullContext ? nullptr : &arena);
            ADD_FAILURE() << "built";
        } catch (const Platform::ArgumentError& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.ParamName(), c.param);
            // Checked in both directions: the subtype must appear where it is expected and must be
            // absent elsewhere. The catch above takes both, since the null error derives from the
            // argument error.
            EXPECT_EQ(dynamic_cast<const Platform::ArgumentNullError*>(&e) != nullptr, c.nullError);
        }
        // A refusal must not leave a half-built arena behind, since the same screen serves every
        // row and the builds after the loop.
        EXPECT_EQ(screen->ChildCount(), 0u);
    }

    // A map the two-lane checks refuse names their reason after the fixed prefix.
    PvpDualLaneArenaContext arena = Context(local, session);
    // Two lanes get past the count check, so this map reaches the fuller validation.
    arena.Map = MapOf({bottom, top});
    std::string reason;
    // The reason is taken from the validator itself, so the test holds the fixed prefix and the
    // passing on of the reason, not the validator's wording. It must be refused here, or the build
    // below would have nothing to report.
    ASSERT_FALSE(arena.Map->Definition()->ValidatePvpDualLaneV3(reason));
    try {
        PvpDualLaneArenaView::Build(screen, &arena);
        ADD_FAILURE() << "built";
    } catch (const Platform::ArgumentError& e) {
        EXPECT_EQ(std::string(e.what()), "PvP dual lane map validation failed: " + reason);
    }
    EXPECT_EQ(screen->ChildCount(), 0u);
}

TEST_F(ArenaBuildTest, AFirstFrameThatCannotBeShownStopsTheBuild) {
    StartLocal(5, 20.0f);
    struct Case {
        const char* name;
        std::function<void(MatchSnapshot&)> edit;
    };
    // One row makes the player list ambiguous and the other leaves lane 1 without a matching
    // player. In both cases a lane cannot be tied to exactly one player.
    const std::vector<Case> cases = {
        {"lane player listed twice",
         [](MatchSnapshot& s) { s.Descriptor->Players.push_back(s.Descriptor->Players[0]); }},
        {"unknown lane player", [](MatchSnapshot& s) { s.Lanes[1].PlayerId = "ghost"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MatchSnapshot frame = local->GetSnapshot();
        c.edit(frame);
        // The edited frame is published before the build, so it is the first one the arena reads
        // from its authority.
        auto server = std::make_shared<ScriptedServerAuthority>("me");
        server->Publish(frame, 1);
        PvpDualLaneArenaContext arena = Context(server);
        // The context is complete here and the frame is at fault, so the error is an invalid
        // operation and not an argument error.
        EXPECT_THROW(PvpDualLaneArenaView::Build(screen, &arena), Platform::InvalidOperationError);
        EXPECT_EQ(screen->ChildCount(), 0u);
    }

    // The presentation checks on their own, past the frame checks.
    struct PresentationCase {
        const char* name;
        std::function<void(MatchSnapshot&)> edit;
        std::string message;
    };
    const auto map = MT::PvpMap();
    // A doubled player and a missing one share a message, because each lane needs exactly one
    // match and both two and none break that. Slot 7 fails later, at the step from the player to a
    // lane of the map.
    const std::vector<PresentationCase> presentation = {
        {"no descriptor", [](MatchSnapshot& s) { s.Descriptor.reset(); },
         "PvP enemy presentation preflight is missing authority inputs."},
        {"player twice", [](MatchSnapshot& s) { s.Descriptor->Players.push_back(s.Descriptor->Players[0]); },
         "PvP enemy presentation player mapping must be unique."},
        {"player missing", [](MatchSnapshot& s) { s.Descriptor->Players.pop_back(); },
         "PvP enemy presentation player mapping must be unique."},
        {"slot without a map lane", [](MatchSnapshot& s) { s.Descriptor->Players[1].PlayerSlotIndex = 7; },
         "PvP enemy presentation map slot mapping must be unique."},
    };
    for (const PresentationCase& c : presentation) {
        SCOPED_TRACE(c.name);
        MatchSnapshot frame = local->GetSnapshot();
        c.edit(frame);
        // Calls the check directly on the edited frame, so no arena is built and the message can
        // be compared exactly.
        MT::ExpectError<Platform::InvalidOperationError>(
            [&] { PvpDualLaneArenaController::ValidateEnemyPresentationSnapshot(&frame, map.get()); }, c.message);
    }
    MatchSnapshot frame = local->GetSnapshot();
    // A missing map gives the same message as a missing descriptor, since both are inputs the
    // check cannot start without.
    MT::ExpectError<Platform::InvalidOperationError>(
        [&] { PvpDualLaneArenaController::ValidateEnemyPresentationSnapshot(&frame, nullptr); },
        "PvP enemy presentation preflight is missing authority inputs.");
}

TEST_F(ArenaBuildTest, TheOpponentLaneComesFirstOnTopAndTheLocalLaneBelowIt) {
    StartLocal(9, 5.0f);
    PvpDualLaneArenaController& arena = BuildLocal();
    Platform::Canvas::Node* root = Access::Root(arena);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "PvpDualLaneArena");
    EXPECT_EQ(root->Parent(), screen);
    // The blades are drawn in the screen that holds the arena, not in the arena root, so they are
    // not bound to the root's own area.
    EXPECT_EQ(Access::HunterBladeViewport(arena), screen);
    for (const char* part : {"PvpHeader/Title", "PvpHeader/PvpExit", "PvpRoundBar/Round", "PvpRoundBar/Timer",
                             "PvpRoundBar/Surrender", "RoundTransition"})
        EXPECT_NE(root->Find(part), nullptr) << part;
    // The banner draws over the lanes, the header, the round bar and the controls built before it.
    const int banner = root->FindChild("RoundTransition")->SiblingIndex();
    // A higher sibling index is drawn later and so on top. Any part added after the banner would
    // cover it during a round transition.
    for (const char* earlier : {"PvpHeader", "PvpRoundBar", "PvpBattleControls", "BattleLane_Top", "BattleLane_Bottom"})
        EXPECT_LT(root->FindChild(earlier)->SiblingIndex(), banner) << earlier;

    // Stops the test here if a lane is missing, since the two references below index the list
    // directly. Index 0 is the opponent on top and index 1 the local player.
    ASSERT_EQ(Access::LaneViews(arena).size(), 2u);
    const BattleLaneView& opponent = *Access::LaneViews(arena)[0];
    const BattleLaneView& mine = *Access::LaneViews(arena)[1];
    EXPECT_EQ(opponent.Orientation(), LaneOrientation::Top);
    EXPECT_EQ(opponent.PlayerId(), "rival");
    EXPECT_EQ(mine.Orientation(), LaneOrientation::Bottom);
    EXPECT_EQ(mine.PlayerId(), "me");
    // The addresses are compared, so the lookup by player must return the very views in the list
    // and not others like them.
    EXPECT_EQ(Access::ResolveLaneView(arena, "me"), &mine);
    EXPECT_EQ(Access::ResolveLaneView(arena, "rival"), &opponent);
    // Unregistered ids: the local id finds the bottom lane, any other the top one.
    EXPECT_EQ(arena.Scene().ResolveLaneView(""), &opponent);
    // Both lanes are simulated here, so both have an effects bridge; only the local one is heard.
    ASSERT_EQ(Access::LaneEffects(arena).size(), 2u);
    // The bridges follow the order of the lanes when both lanes have one, so the opponent's silent
    // bridge comes first.
    EXPECT_FALSE(Access::LaneEffects(arena)[0]->Local());
    EXPECT_TRUE(Access::LaneEffects(arena)[1]->Local());

    // Without a skin resolver both lanes take the run-time fallback skin, made once for this map.
    ASSERT_NE(Access::RuntimeFallbackBoardSkin(arena), nullptr);
    EXPECT_EQ(Access::RuntimeFallbackBoardSkin(arena)->SkinId(), "pvp-runtime-cosmic");
    // The fallback skin names just the map it was made for, and both lanes below report its id.
    EXPECT_EQ(Access::RuntimeFallbackBoardSkin(arena)->SupportedMapIds(),
              std::vector<std::string>{"pvp_dual_lane_arena_01"});
    EXPECT_EQ(Access::RuntimeFallbackBoardSkin(arena)->RenderMetrics()->PresetId(), "pvp-runtime-fallback");
    EXPECT_EQ(opponent.BoardSkinId(), "pvp-runtime-cosmic");
    EXPECT_EQ(mine.BoardSkinId(), "pvp-runtime-cosmic");
}

TEST_F(ArenaBuildTest, ASessionWithoutTheOpponentsCombatGivesItNoBridgeAndABlankLocalIdTakesTheAuthoritys) {
    StartLocal(9, 5.0f);
    // A server frame stream with no session: only the local lane gets effects, from the local combat.
    auto server = std::make_shared<ScriptedServerAuthority>("me");
    // The frame still holds both lanes, so two views are built even though the opponent's combat
    // is not available.
    server->Publish(local->GetSnapshot(), 4);
    PvpDualLaneArenaContext arena = Context(server);
    // With a blank id the arena has to ask the authority, which was created for "me". Without that
    // step the bottom lane could not be matched to its player.
    arena.LocalPlayerId = "";
    // A raw pointer borrowed from the session, so the session has to stay alive as long as the
    // arena uses it.
    arena.LocalCombat = session->GetLane("me")->Combat.get();
    PvpDualLaneArenaController& built = PvpDualLaneArenaView::Build(screen, &arena);
    EXPECT_EQ(Access::LocalPlayerId(built), "me");
    ASSERT_EQ(Access::LaneViews(built).size(), 2u);
    EXPECT_EQ(Access::LaneViews(built)[1]->Orientation(), LaneOrientation::Bottom);
    EXPECT_EQ(Access::LaneViews(built)[1]->PlayerId(), "me");
    // Two views but one bridge, so an index into the effects is not a lane index: entry 0 is the
    // local lane here, while in the test before it was the opponent's.
    ASSERT_EQ(Access::LaneEffects(built).size(), 1u);
    EXPECT_TRUE(Access::LaneEffects(built)[0]->Local());
}

TEST_F(ArenaBuildTest, TheShellsSkinResolverIsAskedForEachLanesPlayerSkin) {
    StartLocal(9, 1.0f);
    namespace Maps = Core::Maps;
    // Makes skins that differ in their ids alone, which is all the checks below read. The images
    // are left as nullopt.
    auto Skin = [](const std::string& id) {
        auto skin = std::make_shared<Maps::BoardSkinDefinition>();
        auto metrics = std::make_shared<Maps::BoardRenderMetrics>();
        metrics->Configure(id + "-metrics", {410, 246}, Maps::BoardInsets(12, 12, 12, 12), {4, 4}, 4, 1.0f);
        skin->Configure(id, id, metrics, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt,
                        Maps::BoardOrientationRule::MirrorOpponent, Maps::BoardMirrorRule::Vertical, {});
        return skin;
    };
    // The skin choice travels in the frame's player list, so it has to be set before the frame is
    // published.
    MatchSnapshot frame = local->GetSnapshot();
    // The shell's presentation: the local player sees the chosen skin, the opponent the map default.
    for (auto& player : frame.Descriptor->Players)
        player.BattlefieldSkinId = player.PlayerId == "me" ? "chosen" : "battlefield_default_cosmic";
    auto server = std::make_shared<ScriptedServerAuthority>("me");
    server->Publish(frame, 1);
    PvpDualLaneArenaContext arena = Context(server);
    // The resolver knows both skins and falls back to the first. A lane that ended up with the
    // fallback would show the default id, so it is the local lane's "chosen" that proves the
    // player's own skin was looked up.
    arena.BoardSkins = std::make_shared<Maps::BoardSkinResolver>(
        std::vector<std::shared_ptr<Maps::BoardSkinDefinition>>{Skin("battlefield_default_cosmic"), Skin("chosen")},
        "battlefield_default_cosmic");
    PvpDualLaneArenaController& built = PvpDualLaneArenaView::Build(screen, &arena);
    EXPECT_EQ(Access::LaneViews(built)[0]->BoardSkinId(), "battlefield_default_cosmic");
    EXPECT_EQ(Access::LaneViews(built)[1]->BoardSkinId(), "chosen");
    // With a resolver supplied, the run-time fallback skin must not be created at all.
    EXPECT_EQ(Access::RuntimeFallbackBoardSkin(built), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Battle
