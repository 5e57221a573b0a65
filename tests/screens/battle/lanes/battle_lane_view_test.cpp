// One PvP lane bound from lane snapshots: how it is built, the lives and warning display, the warning
// sound, when the board is rebound, the upgrade and merge effects it plays, and the spawn-gate query.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "core/battle/battle_session.h"
#include "core/maps/battle_lane_definition.h"
#include "core/maps/battle_map_instance.h"
#include "core/maps/battlefield_path_definition.h"
#include "core/maps/board_definition.h"
#include "core/maps/board_skin_definition.h"
#include "core/maps/resolved_board_skin.h"
#include "core/records/lane_snapshot.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/hash.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/effects/board_upgrade_effects.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/lanes/battle_lane_view.h"
#include "tests/audio/service/recording_audio_device.h"
#include "tests/core/combat/combat_test_support.h"
#include "tests/support/battle_rules.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"
#include "visuals/balls/sky_style.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Core::Maps;
using Core::Records::BattleUpgradeSnapshot;
using Core::Records::EnemySnapshot;
using Core::Records::LaneSnapshot;
using Core::Records::MatchEvent;
using Core::Records::MatchPlayerDescriptor;
using Platform::Color;
using Platform::Rect;
using Platform::Vector2;
using Platform::Canvas::Node;

// Builds lanes from real board, path and skin definitions and feeds them hand-made snapshots. A
// test calls Make, then Bind with a frame, and reads the result from the view's nodes; Advance is
// needed just where animation matters.
class LaneViewTest : public ::testing::Test {
protected:
    LaneViewTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        canvas.AddComponent<Platform::Canvas::Canvas>();
        // The kit is attached before any view is built and detached after the views are gone.
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        screen = &canvas.CreateChild("Arena");
        screen->Transform().Stretch();

        auto board = std::make_shared<BoardDefinition>();
        board->ConfigureRectangle("board", 3, 5, {14});
        auto path = std::make_shared<Core::Maps::BattlefieldPathDefinition>();
        path->ConfigurePvpDualLaneV2();
        auto definition = std::make_shared<BattleLaneDefinition>();
        definition->Configure("lane", 0, LaneOrientation::Bottom, board, path, {0, 0, 1, 1}, {0.5f, 0.5f}, {0.5f, 0.5f},
                              BattleLaneKind::Player);
        // The views receive this instance as a raw pointer, so it has to outlive them.
        lane = std::make_unique<BattleLaneInstance>(definition);

        auto metrics = Platform::AssetDatabase::Default().Load<BoardRenderMetrics>(
            "Definitions/BattleMaps/BoardMetrics_PvpStandard5x3");
        auto skin = std::make_shared<BoardSkinDefinition>();
        skin->Configure("lane-skin", "lane-skin", metrics, std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt,
                        std::nullopt, BoardOrientationRule{}, BoardMirrorRule::None, {});
        // Configured through the mutable pointer first, then kept as const, because every skin the
        // fixture resolves shares this one definition.
        skinDefinition = skin;
        for (const char* id : {"frost", "knight"}) units[id] = Core::Combat::CombatTest::Hero(id);
    }
    ~LaneViewTest() override {
        // Views go first, while the lane, the kit and the canvas they use still exist.
        views.clear();
        Audio::GameAudioService::Uninstall();
        UI::UiKit::Detach();
    }

    std::shared_ptr<const ResolvedBoardSkin> Skin(LaneOrientation orientation,
                                                  BoardViewRole role = BoardViewRole::Local) const {
        return std::make_shared<ResolvedBoardSkin>(skinDefinition, role, orientation);
    }

    // Each call adds another lane under the same screen and keeps the earlier ones until the
    // fixture ends. The reference stays good when the vector grows, since the vector holds
    // pointers to the views.
    BattleLaneView& Make(LaneOrientation orientation = LaneOrientation::Bottom,
                         BoardViewRole role = BoardViewRole::Local) {
        // Anchors run from the bottom up, so the top lane begins at y 0.5 and the bottom lane at
        // 0, each with half the height.
        const Rect region = orientation == LaneOrientation::Top ? Rect{0, 0.5f, 1, 0.5f} : Rect{0, 0, 1, 0.5f};
        views.push_back(std::make_unique<BattleLaneView>(
            screen, lane.get(), orientation, Skin(orientation, role), role == BoardViewRole::Local, nullptr,
            [this](const std::string& id) -> const Core::Units::UnitDefinition* {
                // An id outside the fixture's two heroes gives null instead of an error.
                auto it = units.find(id);
                return it == units.end() ? nullptr : it->second.get();
            },
            region, nullptr, nullptr, nullptr,
            [this](int32_t source, int32_t target) {
                merges.push_back({source, target});
            },
            nullptr));
        // Lays the new nodes out before the test sees them, so rectangles and world positions can
        // be read at once.
        scene.UpdateCanvas();
        return *views.back();
    }

    // Places an enemy by its fixed-point progress, where 10000 is the whole path and 5000 its
    // middle. The segment fields are resolved from the same lane's path so that they agree with
    // that progress; setting them by hand could describe an impossible position.
    EnemySnapshot Enemy(int32_t runtimeId, int64_t progress, bool boss = false, float hp = 100.0f) const {
        EnemySnapshot enemy;
        enemy.RuntimeId = runtimeId;
        enemy.EnemyId = boss ? "boss-reaper" : "slime";
        enemy.Hp = hp;
        enemy.MaxHp = 100.0f;
        enemy.IsBoss = boss;
        enemy.PathId = lane->Path()->PathId();
        const BattlePathSample sample = lane->Path()->ResolveFixed(progress);
        enemy.SegmentIndex = sample.SegmentIndex;
        enemy.SegmentProgressFixed = sample.SegmentProgressFixed;
        enemy.PathProgressFixed = progress;
        // The float progress is the same position in percent: 5000 becomes 50.
        enemy.Progress = static_cast<float>(progress) / 100.0f;
        return enemy;
    }

    // The default of 40 starting lives sets the thresholds used in the tests: 10 lives are a
    // quarter and 20 are half.
    static LaneSnapshot Lane(int32_t lives, int32_t starting = 40) {
        LaneSnapshot value;
        value.PlayerId = "p1";
        value.BoardRows = 3;
        value.BoardColumns = 5;
        value.Lives = lives;
        value.StartingLives = starting;
        value.CombatElapsedSeconds = 12.0f;
        return value;
    }

    static bool Shown(const Node* node) { return node && node->ActiveInHierarchy(); }
    // Gives null for an empty slot, for a cell without the effect and for an effect that is
    // switched off, so a stopped effect left in the tree does not count as playing.
    static Node* Effect(BattleLaneView& view, int32_t slot, const char* name) {
        Node* cell = view.Board().GetVisibleCell(slot);
        Node* effect = cell ? cell->FindChild(name) : nullptr;
        return effect && effect->ActiveSelf() ? effect : nullptr;
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    // A reference into the scene, which must be declared before it.
    Node& canvas;
    Node* screen = nullptr;
    std::unique_ptr<BattleLaneInstance> lane;
    std::shared_ptr<const BoardSkinDefinition> skinDefinition;
    std::map<std::string, std::shared_ptr<Core::Units::UnitDefinition>> units;
    std::vector<std::pair<int32_t, int32_t>> merges;
    // Declared last, so the views would be destroyed before the members they point to even without
    // the explicit clear.
    std::vector<std::unique_ptr<BattleLaneView>> views;
};

// Checks both that a bad argument is refused and which one is reported when several are bad. The
// order is parent, lane, orientation, skin.
TEST_F(LaneViewTest, ConstructionChecksItsArgumentsInOrder) {
    const auto skin = Skin(LaneOrientation::Bottom);
    struct Case {
        const char* name;
        bool parent, lane, skin;
        LaneOrientation orientation;
        const char* param;
        bool outOfRange;
    };
    // Rows with two or more faults fix the order. Parent and lane both missing reports the parent,
    // and an unknown orientation together with a missing skin reports the orientation.
    const std::vector<Case> cases{
        {"no parent", false, true, true, LaneOrientation::Bottom, "parent", false},
        {"no parent nor lane", false, false, false, LaneOrientation::Normal, "parent", false},
        {"no lane", true, false, true, LaneOrientation::Bottom, "laneInstance", false},
        {"no lane, bad orientation", true, false, true, LaneOrientation::Normal, "laneInstance", false},
        {"normal orientation", true, true, true, LaneOrientation::Normal, "lanePresentationOrientation", true},
        {"unknown orientation", true, true, false, static_cast<LaneOrientation>(7), "lanePresentationOrientation",
         true},
        {"no skin", true, true, false, LaneOrientation::Top, "boardSkin", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            BattleLaneView view(c.parent ? screen : nullptr, c.lane ? lane.get() : nullptr, c.orientation,
                                c.skin ? skin : nullptr, true, nullptr, nullptr, {0, 0, 1, 1}, nullptr, nullptr,
                                nullptr, nullptr, nullptr);
            // Reached just when the constructor did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const Platform::ArgumentOutOfRangeError& e) {
            // The flag pins the exception type as well as the name: a bad orientation is out of
            // range, while the missing objects are null errors.
            EXPECT_TRUE(c.outOfRange);
            EXPECT_EQ(e.ParamName(), c.param);
        } catch (const Platform::ArgumentNullError& e) {
            EXPECT_FALSE(c.outOfRange);
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
    // A refused lane leaves nothing behind.
    EXPECT_EQ(screen->ChildCount(), 0u);
}

TEST_F(LaneViewTest, BuildsItsPartsWhereTheOrientationPutsThem) {
    struct Case {
        LaneOrientation orientation;
        const char* name;
        Vector2 arenaMin, arenaMax, coreAt;
    };
    // The two arenas mirror each other vertically: the top lane's 0.015 to 0.84 becomes 1 - 0.84 =
    // 0.16 to 1 - 0.015 = 0.985. The core display sits in the strip the arena leaves free, above
    // it on the top lane and below it on the bottom lane.
    for (const Case& c :
         {Case{LaneOrientation::Top, "BattleLane_Top", {0.018f, 0.015f}, {0.982f, 0.84f}, {0.9f, 0.913f}},
          Case{LaneOrientation::Bottom, "BattleLane_Bottom", {0.018f, 0.16f}, {0.982f, 0.985f}, {0.9f, 0.077f}}}) {
        SCOPED_TRACE(c.name);
        BattleLaneView& view = Make(c.orientation);
        Node* root = view.Root();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Name(), c.name);
        EXPECT_EQ(view.Orientation(), c.orientation);
        // The lane's background must not catch pointer input.
        EXPECT_FALSE(root->GetComponent<Platform::Canvas::Image>()->RaycastTarget());
        const Vector2 regionMin = c.orientation == LaneOrientation::Top ? Vector2{0, 0.5f} : Vector2{0, 0};
        EXPECT_EQ(root->Transform().AnchorMin(), regionMin);
        // The region is half the screen high, so the upper anchor is the lower one plus (1, 0.5).
        EXPECT_EQ(root->Transform().AnchorMax(), (regionMin + Vector2{1, 0.5f}));

        Node* arena = view.ArenaPanel();
        ASSERT_EQ(arena->Parent(), root);
        EXPECT_EQ(arena->Name(), "LaneArena");
        EXPECT_EQ(arena->Transform().AnchorMin(), c.arenaMin);
        EXPECT_EQ(arena->Transform().AnchorMax(), c.arenaMax);
        EXPECT_EQ(arena->GetComponent<Platform::Canvas::Image>()->GetColor(), BattleLaneView::ArenaColor);
        EXPECT_FALSE(arena->GetComponent<Platform::Canvas::Image>()->RaycastTarget());
        // Route first, then the board, the enemies last and on the enemy layer.
        EXPECT_EQ(view.Path().Root()->SiblingIndex(), 0);
        // The board hangs two levels below the arena, inside a container of its own.
        EXPECT_EQ(view.BoardRoot()->Parent()->Parent(), arena);
        Node* layer = view.Enemies().Root();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->Name(), "EnemyVisualPool");
        EXPECT_EQ(layer->Parent(), arena);
        // Sibling indices start at zero, so the last child has the child count minus one.
        EXPECT_EQ(layer->SiblingIndex(), static_cast<int32_t>(arena->ChildCount()) - 1);
        EXPECT_EQ(layer->GetComponent<Platform::Canvas::Canvas>()->SortingOrder(), UI::CombatVisualLayers::Enemies);
        EXPECT_EQ(view.Enemies().Capacity(), BattleLaneView::EnemyViewCount);
        EXPECT_EQ(view.BoardSkinId(), "lane-skin");
        EXPECT_EQ(view.BoardFrame(), view.Board().FrameRect());

        Node* core = root->FindChild("CoreIntegrity");
        ASSERT_NE(core, nullptr);
        EXPECT_EQ(core->Transform().AnchorMin(), c.coreAt);
        EXPECT_EQ(core->Transform().AnchorMax(), c.coreAt);
        // Both anchors are the same point, so the offsets alone set the size: 88 + 88 = 176 wide
        // and 36 + 36 = 72 high.
        EXPECT_EQ(core->Transform().OffsetMin(), Vector2(-88, -36));
        EXPECT_EQ(core->Transform().OffsetMax(), Vector2(88, 36));
        EXPECT_EQ(core->Find("Heart")->ChildCount(), 7u);
        EXPECT_EQ(view.CoreValue()->GetNode().Name(), "CoreValue");
        EXPECT_EQ(view.Integrity()->GetNode().Parent()->Name(), "IntegrityBar");
        EXPECT_EQ(view.Forecast()->GetNode().Name(), "AtRisk");
        EXPECT_EQ(view.Forecast()->GetColor(), BattleLaneView::AtRiskColor);
        EXPECT_EQ(view.Danger()->GetNode().Name(), "BreachForecast");
        EXPECT_FALSE(view.Danger()->RaycastTarget());
        // Nothing bound yet: every "last" field is at a value no frame carries.
        EXPECT_EQ(view.Snapshot(), nullptr);
        EXPECT_EQ(view.PlayerId(), "");
        EXPECT_EQ(view.WarningLevel(), -1);
        // Zero would be a real loss, so -1 marks a view that has not been bound yet.
        EXPECT_EQ(view.LastLoss(), -1);
        EXPECT_EQ(view.RenderedBoardSignature(), std::numeric_limits<int64_t>::min());
    }
}

TEST_F(LaneViewTest, DroppingTheViewTakesItsNodes) {
    Make();
    ASSERT_EQ(screen->ChildCount(), 1u);
    views.clear();
    // A frame runs before counting, so nodes whose removal waits for the frame to end are gone
    // too.
    engine.Frame(0.016);
    EXPECT_EQ(screen->ChildCount(), 0u);
}

// The style is applied to the shared parent, where it would reach both lanes. The opponent's arena
// carries a style of its own with selection 0 to override it, while the local arena has none and
// so leaves the parent's in force.
TEST_F(LaneViewTest, TheOpponentsLaneHidesTheWardrobeStyleOfTheScreenAbove) {
    Visuals::SkyStyle::Apply(screen, 12345);
    BattleLaneView& opponent = Make(LaneOrientation::Top, BoardViewRole::Opponent);
    BattleLaneView& local = Make(LaneOrientation::Bottom, BoardViewRole::Local);
    ASSERT_NE(opponent.ArenaPanel()->GetComponent<Visuals::SkyStyle>(), nullptr);
    EXPECT_EQ(opponent.ArenaPanel()->GetComponent<Visuals::SkyStyle>()->Selection(), 0);
    EXPECT_EQ(local.ArenaPanel()->GetComponent<Visuals::SkyStyle>(), nullptr);
}

TEST_F(LaneViewTest, LivesShowOverTheStartingLivesOrForty) {
    struct Case {
        const char* name;
        bool present;
        int32_t lives, starting;
        const char* text;
    };
    BattleLaneView& view = Make();
    // A starting value of zero or less falls back to 40, so 12 of -3 shows as 12/40. A valid value
    // is used even when it is as small as 1.
    for (const Case& c : {Case{"set", true, 7, 20, "7/20"}, Case{"not set", true, 12, 0, "12/40"},
                          Case{"negative", true, 12, -3, "12/40"}, Case{"one", true, 1, 1, "1/1"},
                          Case{"no snapshot", false, 0, 0, "0/40"}}) {
        SCOPED_TRACE(c.name);
        const LaneSnapshot value = Lane(c.lives, c.starting);
        // One view takes all the rows, so each bind must replace what the row before it left
        // behind.
        view.Bind(c.present ? &value : nullptr, nullptr);
        EXPECT_EQ(view.CoreValue()->GetText(), c.text);
        EXPECT_EQ(view.RenderedLives(), c.lives);
    }
}

// A short form of an enemy for the table below. The defaults describe an ordinary, living enemy
// that is still on its way.
struct Walker {
    int64_t progress;
    bool boss = false;
    float hp = 100.0f;
    bool arrived = false;
};

// The highest matching level wins: 4 for a boss near the goal, 3 for three enemies near it, 2 at a
// quarter of the lives or fewer, 1 at half or fewer, otherwise 0. Dead and arrived enemies do not
// count.
TEST_F(LaneViewTest, TheWarningLevelTextAndForecastFollowLivesAndNearEnemies) {
    struct Case {
        const char* name;
        int32_t lives;
        std::vector<Walker> walkers;
        int32_t breachLoss;
        int32_t level;
        std::string text;
        int32_t loss;
    };
    // The rows sit on both sides of each limit: 10 and 11 lives for a quarter, 20 and 21 for half,
    // 6800 and 6799 for a boss, 7500 and 7499 for the group of three. A loss is capped by the
    // lives left, so 12 against 5 lives gives 5. With no lives the level stays but text and loss
    // disappear.
    const std::vector<Case> cases{
        {"a quarter left", 10, {}, 0, 2, "瀕危", 0},
        {"just above a quarter", 11, {}, 0, 1, "", 0},
        {"half", 20, {}, 0, 1, "", 0},
        {"above half", 21, {}, 0, 0, "", 0},
        {"boss at 6800", 40, {{6800, true}}, 0, 4, "可擋首領", 0},
        {"boss at 6799", 40, {{6799, true}}, 0, 0, "", 0},
        {"dead boss", 40, {{9000, true, 0.0f}}, 0, 0, "", 0},
        {"arrived boss", 40, {{10000, true, 100.0f, true}}, 0, 0, "", 0},
        {"three near", 40, {{7500}, {8000}, {9999}}, 0, 3, "防線告急", 0},
        {"two near and one at 7499", 40, {{7500}, {8000}, {7499}}, 0, 0, "", 0},
        {"three near at a quarter", 10, {{7500}, {8000}, {9999}}, 0, 3, "防線告急", 0},
        {"boss loss within lives", 30, {{7000, true}}, 12, 4, "突破 −12", 12},
        {"boss loss clamped to lives", 5, {{7000, true}}, 12, 4, "突破 −5", 5},
        {"boss near, no lives", 0, {{7000, true}}, 12, 4, "", 0},
        {"no lives", 0, {}, 0, 2, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view for each row keeps the level of one case from influencing the next.
        BattleLaneView& view = Make();
        LaneSnapshot value = Lane(c.lives);
        value.BossBreachLoss = c.breachLoss;
        int32_t id = 1;
        for (const Walker& w : c.walkers) {
            // Ids count up from 1 because a frame may not hold two enemies with the same runtime
            // id.
            EnemySnapshot enemy = Enemy(id++, w.progress, w.boss, w.hp);
            enemy.ReachedGoal = w.arrived;
            value.EnemyStates.push_back(enemy);
        }
        view.Bind(&value, nullptr);
        EXPECT_EQ(view.WarningLevel(), c.level);
        EXPECT_EQ(view.LastLoss(), c.loss);
        EXPECT_EQ(view.Danger()->GetText(), c.text);
        // The warm colour starts at level 2. Below that the text is empty and its colour is plain
        // white.
        EXPECT_EQ(view.Danger()->GetColor(), c.level >= 2 ? BattleLaneView::DangerWarm : Color(1, 1, 1, 1));

        // The bar's right edge is the share of lives left, for example 30 / 40 = 0.75.
        const float x = static_cast<float>(c.lives) / 40.0f;
        EXPECT_EQ(view.Integrity()->GetColor(), BattleLaneView::LevelColor(c.level));
        EXPECT_FLOAT_EQ(view.Integrity()->GetNode().Transform().AnchorMin().x, 0.0f);
        EXPECT_FLOAT_EQ(view.Integrity()->GetNode().Transform().AnchorMax().x, x);
        // The forecast strip is hidden, not drawn at zero width, when nothing would be lost.
        EXPECT_EQ(view.Forecast()->GetNode().ActiveSelf(), c.loss > 0);
        if (c.loss > 0) {
            // The strip covers the end of the bar that a breach would take. With 30 lives and a
            // loss of 12 it runs from 0.75 - 0.3 = 0.45 to 0.75.
            EXPECT_FLOAT_EQ(view.Forecast()->GetNode().Transform().AnchorMin().x, x - c.loss / 40.0f);
            EXPECT_FLOAT_EQ(view.Forecast()->GetNode().Transform().AnchorMax().x, x);
        }
    }
    // The loop compares the bar with LevelColor itself, so the actual colours are pinned here.
    EXPECT_EQ(BattleLaneView::LevelColor(4), Color::FromBytes(218, 53, 46));
    EXPECT_EQ(BattleLaneView::LevelColor(1), Color::FromBytes(247, 136, 42));
    EXPECT_EQ(BattleLaneView::LevelColor(0), Color::FromBytes(28, 162, 137));
}

TEST_F(LaneViewTest, TheBreachTextGoesThroughTheTranslationFormatter) {
    BattleLaneView& view = Make();
    LaneSnapshot value = Lane(30);
    value.BossBreachLoss = 7;
    value.EnemyStates.push_back(Enemy(1, 9000, true));
    view.Bind(&value, nullptr);
    EXPECT_EQ(view.Danger()->GetText(), UI::GameLanguage::Format(BattleLaneView::BreachLossText, 7));
    // The check above would also pass if both sides were wrong in the same way, so the finished
    // text is pinned as well. Its sign is the minus character, not a hyphen.
    EXPECT_EQ(UI::GameLanguage::Format(BattleLaneView::BreachLossText, 7), "突破 −7");
}

// The lane decides the null snapshot as an empty lane at 0 of 40: level 2 by the table, an empty bar,
// no forecast and no text, sound or pulse, since no lives are left.
TEST_F(LaneViewTest, ANullSnapshotShowsAnEmptyLaneAtNoLives) {
    auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
    auto* device = recording.get();
    Audio::GameAudioService::Install({&engine, std::move(recording), nullptr, {}});
    BattleLaneView& view = Make();
    // A populated lane is bound first, so that the null frame has a unit and an enemy to clear
    // away.
    LaneSnapshot value = Lane(30);
    value.Board = {{0, 11, "frost", 1}};
    value.EnemyStates.push_back(Enemy(1, 2000));
    MatchPlayerDescriptor captain;
    captain.PlayerId = "p1-captain";
    view.Bind(&value, &captain);
    // The snapshot's own player id wins over the descriptor's.
    EXPECT_EQ(view.PlayerId(), "p1");
    ASSERT_EQ(view.WarningLevel(), 0);
    EXPECT_EQ(view.Enemies().ActiveCount(), 1);

    view.Bind(nullptr, &captain);
    // Without a snapshot the descriptor supplies the id; with neither, as at the end of the test,
    // it is empty.
    EXPECT_EQ(view.PlayerId(), "p1-captain");
    EXPECT_EQ(view.CoreValue()->GetText(), "0/40");
    // Zero lives fall under the quarter limit, which gives level 2 even though nothing else is
    // shown.
    EXPECT_EQ(view.WarningLevel(), 2);
    EXPECT_EQ(view.Integrity()->GetColor(), BattleLaneView::LevelRed);
    EXPECT_FLOAT_EQ(view.Integrity()->GetNode().Transform().AnchorMax().x, 0.0f);
    EXPECT_FALSE(view.Forecast()->GetNode().ActiveSelf());
    EXPECT_EQ(view.Danger()->GetText(), "");
    // The level rose from 0 to 2, which would normally sound the warning; having no lives left
    // suppresses it.
    EXPECT_TRUE(device->Plays.empty());
    // The board is cleared and the pool emptied.
    EXPECT_TRUE(view.BoardChanged());
    EXPECT_EQ(view.Board().GetVisibleCell(0), nullptr);
    EXPECT_EQ(view.Enemies().ActiveCount(), 0);
    // A negative time stands for no combat clock, in place of the bound frame's 12 seconds.
    EXPECT_EQ(view.Enemies().BattleSeconds, -1.0f);
    // No pulse without lives.
    view.Advance(0.3f);
    // After 0.3 seconds a pulsing bar would already be partly transparent, so full alpha shows
    // that the pulse is off.
    EXPECT_EQ(view.Integrity()->GetColor().a, 1.0f);
    view.Bind(nullptr, nullptr);
    EXPECT_EQ(view.PlayerId(), "");
}

// The sound marks the step from below level 2 to level 2 or higher, so moving from critical to a
// boss warning stays silent. The first bind has no earlier level to rise from, and the top lane
// makes no sound.
TEST_F(LaneViewTest, TheWarningSoundPlaysOnARiseOnTheBottomLaneOnly) {
    auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
    auto* device = recording.get();
    Audio::GameAudioService::Install({&engine, std::move(recording), nullptr, {}});
    struct Step {
        int32_t lives;
        bool bossNear;
    };
    struct Case {
        const char* name;
        LaneOrientation orientation;
        std::vector<Step> steps;
        size_t plays;
    };
    // Traced as levels, the second row goes 0 to 2 and the third 1 to 4, one sound each. The
    // fourth goes 2, 2, 4 and plays nothing, because it was in danger from its first frame.
    const std::vector<Case> cases{
        {"first bind in danger", LaneOrientation::Bottom, {{10, false}}, 0},
        {"calm then critical", LaneOrientation::Bottom, {{30, false}, {10, false}}, 1},
        {"wary then boss", LaneOrientation::Bottom, {{20, false}, {20, true}}, 1},
        {"critical stays critical", LaneOrientation::Bottom, {{10, false}, {9, false}, {9, true}}, 0},
        {"calm then no lives", LaneOrientation::Bottom, {{30, false}, {0, false}}, 0},
        {"top lane", LaneOrientation::Top, {{30, false}, {10, false}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The device is shared by all cases, so its record is emptied before each one.
        device->Plays.clear();
        BattleLaneView& view = Make(c.orientation);
        for (const Step& s : c.steps) {
            LaneSnapshot value = Lane(s.lives);
            // 8000 is past the 6800 limit for a boss, which forces level 4 whatever the lives are.
            if (s.bossNear) value.EnemyStates.push_back(Enemy(1, 8000, true));
            view.Bind(&value, nullptr);
        }
        EXPECT_EQ(device->Plays.size(), c.plays);
        if (!device->Plays.empty()) {
            EXPECT_EQ(device->Plays[0].Clip, "EliteShieldBreak");
        }
        // Past the cue's own repeat limit before the next case.
        engine.Frame(1.0);
    }
}

TEST_F(LaneViewTest, TheBarPulsesWhileInDanger) {
    BattleLaneView& view = Make();
    LaneSnapshot value = Lane(10);
    view.Bind(&value, nullptr);
    view.Advance(0.25f);
    // The alpha swings around 0.78 by 0.22, so it stays between 0.56 and 1 and starts fully
    // opaque. After 0.25 seconds the angle is 1.3 and the alpha about 0.839.
    EXPECT_NEAR(view.Integrity()->GetColor().a, std::cos(0.25f * 5.2f) * 0.22f + 0.78f, 1e-5f);
    // Alpha is replaced by 1 to show that the pulse leaves the hue alone.
    EXPECT_EQ(Color(view.Integrity()->GetColor().r, view.Integrity()->GetColor().g, view.Integrity()->GetColor().b, 1),
              BattleLaneView::LevelRed);
    // A calm frame draws the bar opaque again and the pulse stops.
    value.Lives = 35;
    // 35 of 40 lives is above half, so the level drops to 0.
    view.Bind(&value, nullptr);
    view.Advance(0.25f);
    EXPECT_EQ(view.Integrity()->GetColor(), BattleLaneView::LevelCalm);
}

// The signature is a hash of what the board draws. Frames that differ in gold, timers or other
// unseen values must keep it, since a needless rebind would redraw every cell.
TEST_F(LaneViewTest, TheBoardIsReboundOnlyWhenWhatItShowsChanged) {
    // With no snapshot nothing is hashed, so the result is the hash's starting value.
    EXPECT_EQ(BattleLaneView::BoardSignature(nullptr),
              static_cast<int64_t>(Pelloran::Platform::Hash::Fnv1a64OffsetBasis));
    struct Case {
        const char* name;
        // Changes the shared snapshot in place, so each row builds on all the rows before it and
        // their order matters.
        std::function<void(LaneSnapshot&)> change;
        bool rebinds;
    };
    // Cloud hands enter the signature just as running or not running. Going from 0 to 2.5 changes
    // it, 2.5 to 1.0 does not, and 1.0 back to 0 changes it again, so a countdown does not redraw
    // the board on each frame.
    const std::vector<Case> cases{
        {"same frame again", [](LaneSnapshot&) {}, false},
        {"gold and timers",
         [](LaneSnapshot& v) {
             v.Gold += 50;
             v.AttackTimers = {{11, 13.0f, 0}};
         },
         false},
        {"a star rank", [](LaneSnapshot& v) { v.Board[1].StarRank = 3; }, true},
        {"a runtime id", [](LaneSnapshot& v) { v.Board[0].RuntimeId = 30; }, true},
        {"a hero", [](LaneSnapshot& v) { v.Board[0].UnitId = "knight"; }, true},
        {"a slot", [](LaneSnapshot& v) { v.Board[0].Slot = 4; }, true},
        {"a unit more",
         [](LaneSnapshot& v) {
             v.Board.push_back({7, 40, "knight", 1});
         },
         true},
        {"petrified", [](LaneSnapshot& v) { v.PetrifiedUnitRuntimeId = 12; }, true},
        {"cloud hands begin", [](LaneSnapshot& v) { v.TaijiCloudHandsRemaining = 2.5f; }, true},
        {"cloud hands tick on", [](LaneSnapshot& v) { v.TaijiCloudHandsRemaining = 1.0f; }, false},
        {"cloud hands end", [](LaneSnapshot& v) { v.TaijiCloudHandsRemaining = 0.0f; }, true},
    };
    BattleLaneView& view = Make();
    LaneSnapshot value = Lane(30);
    value.Board = {{0, 11, "frost", 1}, {1, 12, "frost", 2}};
    view.Bind(&value, nullptr);
    // Even the first bind counts as a change, because the unbound view's signature matches no
    // frame.
    EXPECT_TRUE(view.BoardChanged());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = view.RenderedBoardSignature();
        // The binds of all cells are added up before and after, so a redraw of even a single cell
        // would show.
        int32_t binds = 0;
        for (const auto& cell : view.Board().Cells()) binds += cell.VisualBinds;
        c.change(value);
        view.Bind(&value, nullptr);
        EXPECT_EQ(view.BoardChanged(), c.rebinds);
        EXPECT_EQ(view.RenderedBoardSignature() != before, c.rebinds);
        EXPECT_EQ(view.RenderedBoardSignature(), BattleLaneView::BoardSignature(&value));
        // The count is compared just for unchanged boards; how many cells a real rebind touches is
        // left open.
        if (!c.rebinds) {
            int32_t after = 0;
            for (const auto& cell : view.Board().Cells()) after += cell.VisualBinds;
            EXPECT_EQ(after, binds);
        }
    }
}

// Adds a pair of frames: frost on slots 0, 1 and 2, a knight on slot 5, frost at upgrade level 0
// and knight at 2. Both frames start equal, so whatever a test changes in current is the whole
// difference the view can see.
class LaneUpgradesTest : public LaneViewTest {
protected:
    LaneUpgradesTest() {
        previous = Lane(30);
        previous.Board = {{0, 11, "frost", 1}, {1, 12, "frost", 1}, {2, 13, "frost", 2}, {5, 14, "knight", 1}};
        previous.Upgrades = {{"frost", 0, 5, 90, true, false}, {"knight", 2, 5, 240, true, false}};
        current = previous;
    }
    LaneSnapshot previous, current;
};

// A flourish needs a ball of the upgraded hero that has the same runtime id in both frames and is
// not petrified. Slot 0 is the one that meets all of this; each other slot breaks one condition.
TEST_F(LaneUpgradesTest, AnUpgradeRiseFlourishesTheBallsThatStayed) {
    BattleLaneView& view = Make();
    view.Bind(&previous, nullptr);
    current.Upgrades[0].Level = 1;
    // Runtime id 12 is the frost on slot 1.
    current.PetrifiedUnitRuntimeId = 12;
    current.Board[2] = {2, 20, "frost", 2}; // a new ball on the slot of an old one
    current.Board.push_back({6, 21, "frost", 1});
    // The new frame is bound before the upgrades are presented, because the effects are placed on
    // the cells the board currently shows.
    view.Bind(&current, nullptr);
    EXPECT_TRUE(view.PresentUpgrades(&previous, &current, nullptr));
    EXPECT_NE(Effect(view, 0, BoardUpgradeEffect::ObjectName), nullptr);
    EXPECT_EQ(Effect(view, 1, BoardUpgradeEffect::ObjectName), nullptr) << "petrified";
    EXPECT_EQ(Effect(view, 2, BoardUpgradeEffect::ObjectName), nullptr) << "not on the previous board";
    EXPECT_EQ(Effect(view, 6, BoardUpgradeEffect::ObjectName), nullptr) << "new";
    EXPECT_EQ(Effect(view, 5, BoardUpgradeEffect::ObjectName), nullptr) << "another hero";

    // Without a rise, or without a previous frame, nothing is played.
    EXPECT_FALSE(view.PresentUpgrades(&current, &current, nullptr));
    EXPECT_FALSE(view.PresentUpgrades(nullptr, &current, nullptr));
    LaneSnapshot lower = current;
    // The knight falls from 2 to 1, and a drop is not a rise.
    lower.Upgrades[1].Level = 1;
    EXPECT_FALSE(view.PresentUpgrades(&current, &lower, nullptr));
}

TEST_F(LaneUpgradesTest, AnAcceptedMergeReceiptWithANewResultPlaysTheCatalystStar) {
    BattleLaneView& view = Make();
    view.Bind(&previous, nullptr);
    // Slots 0 and 1 merged: slot 0 empties; slot 1 holds a new ball; slot 2 was merged into in place.
    current.Board = {{1, 30, "frost", 2}, {2, 13, "frost", 3}, {5, 14, "knight", 1}};
    view.Bind(&current, nullptr);
    ASSERT_TRUE(view.BoardChanged());
    // Builds a merge receipt in which a value of 1 means accepted and 0 refused.
    auto receipt = [](std::string player, int32_t value, int32_t slot, int32_t runtimeId) {
        MatchEvent e;
        e.PlayerId = std::move(player);
        e.EventId = "Merge";
        e.Message = value == 1 ? "accepted" : "";
        e.Value = value;
        e.TargetSlot = slot;
        e.TargetRuntimeId = runtimeId;
        return e;
    };
    // Just the first receipt qualifies. Ball 13 was already on the previous board, the third
    // belongs to another player, the fourth was refused, and the last names slot 4 while ball 14
    // stands on slot 5.
    const std::vector<MatchEvent> events{receipt("p1", 1, 1, 30), receipt("p1", 1, 2, 13), receipt("p2", 1, 5, 14),
                                         receipt("p1", 0, 5, 14), receipt("p1", 1, 4, 14)};
    // No upgrade rose: the answer stays false although a merge effect played.
    EXPECT_FALSE(view.PresentUpgrades(&previous, &current, &events));
    Node* star = Effect(view, 1, CatalystStarEffect::ObjectName);
    ASSERT_NE(star, nullptr);
    // The star count is that of the new ball 30, which has rank 2.
    EXPECT_EQ(star->GetComponent<CatalystStarEffect>()->Stars(), 2);
    EXPECT_EQ(Effect(view, 2, CatalystStarEffect::ObjectName), nullptr) << "kept its runtime id";
    EXPECT_EQ(Effect(view, 5, CatalystStarEffect::ObjectName), nullptr) << "other player, refused or wrong slot";

    // An unchanged board reads no receipts.
    CatalystStarEffect::Stop(view.Board().GetVisibleCell(1));
    // Binding the same frame again clears the changed flag, and the receipts are looked at just
    // while that flag is set. This keeps one merge from playing on every later frame.
    view.Bind(&current, nullptr);
    EXPECT_FALSE(view.BoardChanged());
    view.PresentUpgrades(&previous, &current, &events);
    EXPECT_EQ(Effect(view, 1, CatalystStarEffect::ObjectName), nullptr);
}

// With an observer attached, the battle's own events decide and the comparison of frames is
// switched off. Detaching brings the comparison back.
TEST_F(LaneUpgradesTest, ALocalObserverAnswersForTheLaneAndIgnoresTheFrames) {
    auto frost = units["frost"];
    Core::Battle::BattleSession battle(Pelloran::Testing::DefaultRules(), {frost, units["knight"]}, 3);
    Core::Battle::BattleSession::RestoreState state;
    state.Board = battle.Board();
    // The battle holds a single frost on slot 0, while the bound frame shows frost on slots 0 to
    // 2. The difference reveals which of the two the effect follows.
    state.Board[0] = std::make_shared<Core::Battle::BoardUnit>(11, frost, 1);
    // The next id lies well above 11, so a unit created later cannot share the id of the placed
    // one.
    state.NextUnitId = 100;
    battle.ApplySnapshotRestore(state);

    BattleLaneView& view = Make();
    int32_t merged = 0;
    view.ObserveUpgrades(
        &battle, [] { return false; }, [&](const Core::Battle::MergeResolution&) { ++merged; });
    ASSERT_NE(view.UpgradeTargets(), nullptr);
    view.Bind(&previous, nullptr);
    // The frames now show a rise, which would be enough for an effect if no observer were
    // attached.
    current.Upgrades[0].Level = 1;
    view.Bind(&current, nullptr);
    // Nothing pending: false, whatever the frames say.
    EXPECT_FALSE(view.PresentUpgrades(&previous, &current, nullptr));
    EXPECT_EQ(Effect(view, 0, BoardUpgradeEffect::ObjectName), nullptr);

    // The event just marks the upgrade as pending; the effect appears with the next call to
    // PresentUpgrades.
    battle.UnitUpgraded.Raise("frost");
    EXPECT_TRUE(view.PresentUpgrades(&previous, &current, nullptr));
    EXPECT_NE(Effect(view, 0, BoardUpgradeEffect::ObjectName), nullptr);
    EXPECT_EQ(Effect(view, 1, BoardUpgradeEffect::ObjectName), nullptr) << "not a frost in the battle";

    view.DetachUpgrades();
    EXPECT_EQ(view.UpgradeTargets(), nullptr);
    battle.UnitUpgraded.Raise("frost");
    // The event raised after detaching reaches nobody, so the true answer comes from the frames,
    // where frost goes from level 0 to 1.
    EXPECT_TRUE(view.PresentUpgrades(&previous, &current, nullptr)) << "back to reading the frames";
    // Observing a null battle is accepted and leaves no targets.
    view.ObserveUpgrades(nullptr, nullptr, nullptr);
    EXPECT_EQ(view.UpgradeTargets(), nullptr);
}

TEST_F(LaneViewTest, AnEnemyIsSeparatedFromTheSpawnGateOnceItsBoundsLeaveIt) {
    BattleLaneView& view = Make();
    LaneSnapshot value = Lane(30);
    // One enemy stands at the very start of the path and the other halfway along it.
    value.EnemyStates = {Enemy(1, 0), Enemy(2, 5000)};
    view.Bind(&value, nullptr);
    view.Advance(0.2f);
    // The enemies are moved and the canvas laid out again before their bounds are compared with
    // the gate.
    scene.UpdateCanvas();
    // Starts at the opposite of the expected answer, so the check fails if the call leaves it
    // unwritten.
    bool separated = true;
    EXPECT_TRUE(view.TryGetEnemyPresentationSeparatedFromSpawn(1, separated));
    // The return value says whether the enemy was found and the output whether it has left the
    // gate, so true with false means present but still inside.
    EXPECT_FALSE(separated);
    EXPECT_TRUE(view.TryGetEnemyPresentationSeparatedFromSpawn(2, separated));
    EXPECT_TRUE(separated);
    // Set to true again, to show that an unknown id resets the output to false as well as
    // returning false.
    separated = true;
    EXPECT_FALSE(view.TryGetEnemyPresentationSeparatedFromSpawn(3, separated));
    EXPECT_FALSE(separated);
    EXPECT_FALSE(view.TryGetEnemyPresentationSeparatedFromSpawn(0, separated));

    // The enemy and path queries answer from the same lane.
    Vector2 enemy, path;
    ASSERT_TRUE(view.TryGetEnemyWorldPosition(2, enemy));
    ASSERT_TRUE(view.TryEvaluatePathWorldPositionFixed(5000, path));
    // Half a pixel of tolerance covers the rounding between the two ways of reaching the same
    // point.
    EXPECT_NEAR(enemy.x, path.x, 0.5f);
    EXPECT_NEAR(enemy.y, path.y, 0.5f);
    // The float query takes a fraction of the path, so 0.5 is the same place as 5000 in fixed
    // progress.
    ASSERT_TRUE(view.TryEvaluatePathWorldPosition(0.5f, path));
    EXPECT_NEAR(enemy.x, path.x, 0.5f);
    // The preflight refuses what Bind would refuse and changes nothing.
    std::vector<EnemySnapshot> twins{Enemy(5, 100), Enemy(5, 200)};
    EXPECT_THROW(view.PreflightEnemyPresentation(&twins), Platform::InvalidOperationError);
    // The two enemies bound earlier are still shown, so the refused list replaced nothing.
    EXPECT_EQ(view.Enemies().ActiveCount(), 2);
}

} // namespace
} // namespace Pelloran::Screens::Battle
