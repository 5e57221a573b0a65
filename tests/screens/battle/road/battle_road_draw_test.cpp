// Whole battles played with the mouse, drawn on Mesa: a Challenge floor and a Versus match against the
// local bot, from the start call through summons and a drag-to-merge to the result and back to the
// host; and each capture route builds its screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/records/match_command.h"
#include "platform/canvas/canvas.h"
#include "screens/battle/arena/pvp_arena_scene.h"
#include "screens/battle/arena/pvp_dual_lane_arena_controller.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "screens/battle/enemies/monster_art.h"
#include "screens/battle/road/battle_capture_routes.h"
#include "tests/screens/battle/road/road_fixture.h"
#include "tests/support/reference_screen.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "tests/ui/kit/reference_screen_fixture.h"

namespace Pelloran::Screens::Battle {
namespace {

using Core::Records::MatchMode;
using Platform::Canvas::Color32;
using Platform::Canvas::Node;
using RoadTesting::RoadDriver;

class RoadDrawTest : public UI::Testing::KitDrawTest {
protected:
    RoadDrawTest() : KitDrawTest(1080, 1920, "RoadDraw") {}
    void SetUp() override {
        KitDrawTest::SetUp();
        if (!Ready()) return;
        root->AddComponent<Platform::Canvas::GraphicRaycaster>();
        driver = std::make_unique<RoadDriver>(engine, *scene, *root);
    }
    void TearDown() override {
        driver.reset();
        KitDrawTest::TearDown();
    }
    Color32 At(Platform::Vector2 p) { return Pixel(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y)); }
    void Save(const char* name) {
        std::string error;
        Pelloran::Testing::SaveFrame(name, 1080, 1920, pixels, error);
        EXPECT_TRUE(error.empty()) << error;
    }
    static int32_t Difference(Color32 a, Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
    BattleRoadController& Road() { return *driver->road; }
    std::unique_ptr<RoadDriver> driver;
};

TEST_F(RoadDrawTest, AChallengeFloorIsPlayedWithTheMouseToItsResultAndBack) {
    if (!Ready()) return;
    Road().BuildMatch(MatchMode::Challenge);
    ASSERT_NE(Road().Match(), nullptr);
    driver->RunUntilPlayable();
    ASSERT_FALSE(Road().BattleEntryTransitionActive());
    ASSERT_FALSE(Road().Battle()->OverclockSelectionPending());
    Draw();
    Node* summon = driver->Find("Summon");
    ASSERT_NE(summon, nullptr);
    Node& firstCell = *Road().BattleCells()[0];
    const Color32 emptyCell = At(driver->Centre(firstCell));

    // Summons go to the lower board until it holds a pair to merge.
    for (int i = 0; i < 12 && driver->MergeablePair().first < 0; ++i) {
        driver->Tap(*summon);
        driver->Run(0.2f);
    }
    const auto [source, target] = driver->MergeablePair();
    ASSERT_GE(source, 0) << "no pair after the summons";
    const int32_t rank = Road().Battle()->Board()[static_cast<size_t>(target)]->StarRank;
    const int32_t before = driver->Occupied();
    driver->Drag(*Road().BattleCells()[static_cast<size_t>(source)],
                 *Road().BattleCells()[static_cast<size_t>(target)]);
    driver->Run(0.2f);
    EXPECT_EQ(driver->Occupied(), before - 1);
    const auto& merged = Road().Battle()->Board()[static_cast<size_t>(target)];
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->StarRank, rank + 1);

    // The board shows its heroes: an occupied cell no longer looks like the empty one did.
    driver->Run(1.0f);
    Draw();
    Save("road_challenge");
    int32_t occupied = -1;
    for (size_t i = 0; i < Road().Battle()->Board().size(); ++i)
        if (Road().Battle()->Board()[i] && Road().Battle()->BoardIndexForSlot(static_cast<int32_t>(i)) == 0)
            occupied = static_cast<int32_t>(i);
    ASSERT_GE(occupied, 0);
    EXPECT_GT(Difference(At(driver->Centre(*Road().BattleCells()[static_cast<size_t>(occupied)])), emptyCell), 30);
    // Damage numbers float over the route once the heroes fire.
    EXPECT_NE(Road().DamageNumbers(), nullptr);
    // The monsters on the route are the painted figures of their kinds, never blank discs. The match seed
    // is random, so a wave may be cleared at this moment: wait for the next monsters on the route.
    int32_t shown = 0;
    for (int i = 0; i < 300 && shown == 0; ++i) {
        for (const auto& view : Road().EnemyPool()->Views()) {
            if (!view->Active) continue;
            ++shown;
            EXPECT_TRUE(MonsterArt::Painted(view->Body->GetSprite()));
        }
        if (shown == 0) driver->Run(0.1f);
    }
    EXPECT_GT(shown, 0);

    // The floor plays out at speed to its outcome; the result comes once, and its button goes back.
    for (int i = 0; i < 4000 && !Road().MatchRewardRecorded(); ++i) driver->Run(0.5f, 0.5f);
    ASSERT_TRUE(Road().MatchRewardRecorded());
    driver->Run(1.5f);
    Draw();
    Save("road_challenge_result");
    Node* back = driver->Find("ResultLobby");
    ASSERT_NE(back, nullptr);
    driver->Tap(*back);
    driver->Run(0.5f);
    EXPECT_EQ(driver->host.landingShown, 1);
    EXPECT_EQ(Road().Match(), nullptr);
}

TEST_F(RoadDrawTest, AVersusMatchAgainstTheLocalBotEndsWithItsResultAndLeaves) {
    if (!Ready()) return;
    Road().BuildMatch(MatchMode::Versus);
    ASSERT_NE(Road().PvpArena(), nullptr);
    // The arena's opening countdown runs out before the first summon.
    driver->Run(10.0f);
    Node* summon = driver->Find("SummonCore");
    if (!summon) summon = driver->Find("Summon");
    ASSERT_NE(summon, nullptr);
    const auto* lane = Road().Match()->GetLane(Road().ActiveMatchPlayerId());
    ASSERT_NE(lane, nullptr);
    for (int i = 0; i < 4; ++i) {
        driver->Tap(*summon);
        driver->Run(0.3f);
    }
    int32_t heroes = 0;
    for (const auto& unit : lane->Battle->Board()) heroes += unit ? 1 : 0;
    EXPECT_GE(heroes, 2);
    Draw();
    Save("road_versus");
    // The arena's monsters and the boss draw's portraits are the painted figures of their kinds.
    const auto boss = Road().PvpArena()->Scene().ResolveEnemySprite("boss-basilisk");
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->name, "Enemy_Boss");
    EXPECT_TRUE(MonsterArt::Painted(boss));

    Node* surrender = driver->Find("Surrender");
    ASSERT_NE(surrender, nullptr);
    driver->Tap(*surrender);
    ASSERT_EQ(driver->host.confirmations.size(), 1u);
    driver->host.pendingConfirm();
    for (int i = 0; i < 200 && !Road().MatchRewardRecorded(); ++i) driver->Run(0.1f);
    ASSERT_TRUE(Road().MatchRewardRecorded());
    driver->Run(1.5f);
    Draw();
    Save("road_versus_result");
    // Its backdrop does not ship: the band above the paper shows the outcome's painted crest, not a
    // flat sheet.
    Node* crest = driver->Find("Crest");
    ASSERT_NE(crest, nullptr);
    const Platform::Vector2 middle = driver->Centre(*crest);
    EXPECT_GT(Difference(At(middle), At({middle.x - 380, middle.y})), 40);
    Node* leave = driver->Find("ResultLobby");
    ASSERT_NE(leave, nullptr);
    driver->Tap(*leave);
    driver->Run(0.5f);
    EXPECT_GE(driver->host.lobbyShown, 1);
}

TEST_F(RoadDrawTest, TheWornBattlefieldSkinIsTheFieldOfTheBattleAndOfItsPreview) {
    if (!Ready()) return;
    using Core::Cosmetics::CosmeticType;
    RoadTesting::BattlefieldAssetRoot assets;
    assets.Add("Battlefields/Nebula", "Art/NebulaBack", true, "Art/NebulaPath", "Art/NebulaFront");
    assets.Add("Battlefields/Bare", "Art/BareBack", false);
    driver->host.assets = &assets.Database();
    const auto background = [&] {
        Node* field = driver->Find("BattlefieldBackground");
        auto* image = field ? field->GetComponent<Platform::Canvas::Image>() : nullptr;
        return image ? image->GetSprite() : nullptr;
    };

    // No skin worn and no default art: the field is the screen's own.
    Road().BuildMatch(MatchMode::Endless);
    EXPECT_EQ(background(), nullptr);

    driver->host.cosmetics[CosmeticType::BattlefieldSkin] = {"Nebula", "Battlefields/Nebula"};
    Road().BuildMatch(MatchMode::Endless);
    ASSERT_NE(background(), nullptr);
    EXPECT_EQ(background()->name, "NebulaBack");
    EXPECT_EQ(driver->Find("BattlefieldBackground")->SiblingIndex(), 0);

    // The preview: the picture with its path and foreground layers; a look without pictures is a dark panel.
    Node& shelf = root->CreateChild("Shelf");
    Node* preview =
        Road().RenderBattlefieldPreview(&shelf, Road().ResolveBattlefieldVisualByAsset("Battlefields/Nebula"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->Name(), "CosmeticBattlefieldPreview");
    EXPECT_EQ(preview->GetComponent<Platform::Canvas::Image>()->GetSprite()->name, "NebulaBack");
    EXPECT_NE(preview->FindDescendant("BattlefieldVisualPath", false), nullptr);
    EXPECT_NE(preview->FindDescendant("BattlefieldVisualForeground", false), nullptr);
    Node* bare = Road().RenderBattlefieldVisual(&shelf, Road().ResolveBattlefieldVisualByAsset("Battlefields/Bare"),
                                                {0, 0}, {1, 1}, "BareField");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetComponent<Platform::Canvas::Image>()->GetSprite(), nullptr);
    EXPECT_EQ(bare->FindDescendant("BattlefieldVisualLayers", false), nullptr);
    EXPECT_FLOAT_EQ(bare->GetComponent<Platform::Canvas::Image>()->GetColor().a, 0.95f);
}

TEST_F(RoadDrawTest, EachCaptureRouteBuildsItsScreen) {
    if (!Ready()) return;
    struct Expect {
        const char* route;
        const char* node;
    };
    const Expect expects[] = {
        {"trial-battle", "TrialBoard_Lower_Cell_00"},
        {"coop-battle", "PartnerCell_0"},
        {"overclock-opening", "WorkshopBackdrop"},
        {"pvp-monsters", "PvpDualLaneArena"},
        {"pvp-boss-draw", "PvpDualLaneArena"},
        {"pvp-boss-arrival", "PvpDualLaneArena"},
        {"arena-salute", "ArenaSalute"},
        {"taiji-board", "TaijiFormationVfx"},
        {"trial-victory", "ResultPrimary"},
        {"trial-defeat", "ResultPrimary"},
        {"trial-entry", "TrialEntryTransition"},
        {"trial-exit", "TrialExitReturn"},
    };
    std::vector<BattleCaptureRoute> routes = BattleCaptureRoutes(Road(), driver->host);
    ASSERT_EQ(routes.size(), std::size(expects));
    for (size_t i = 0; i < routes.size(); ++i) {
        BattleCaptureRoute& route = routes[i];
        EXPECT_EQ(route.Name, expects[i].route);
        if (route.Open) route.Open();
        for (int f = 0; f < 400 && route.Script && route.Script(1.0f / 30.0f); ++f) driver->Run(1.0f / 30.0f);
        driver->Run(std::min(route.CaptureDelaySeconds, 0.4f));
        Draw();
        Node* probe = root->FindDescendant(expects[i].node, false);
        EXPECT_NE(probe, nullptr) << route.Name;
        if (probe) {
            // The screen is drawn: the probed element's centre is not the black clear colour.
            const Color32 c = At(driver->Centre(*probe));
            EXPECT_GT(c.r + c.g + c.b, 0) << route.Name;
        }
        Save(route.Name.c_str());
        // Each route runs in a process of its own: nothing of this one stays for the next.
        driver->host.ShowLobby();
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        driver->host.screen = nullptr;
    }
}

// Each capture route with the game's fonts in every language: every label on the screen shows all of
// its text.
class RouteLabelTest : public UI::Testing::ReferenceScreenTest {
protected:
    RouteLabelTest() : ReferenceScreenTest("RouteLabels") {}
    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (!Ready()) return;
        root->AddComponent<Platform::Canvas::GraphicRaycaster>();
        driver = std::make_unique<RoadDriver>(engine, *scene, *root);
    }
    void TearDown() override {
        driver.reset();
        ReferenceScreenTest::TearDown();
    }
    std::unique_ptr<RoadDriver> driver;
};

TEST_F(RouteLabelTest, EveryCaptureRouteShowsAllOfItsLabelsInEveryLanguage) {
    if (!Ready()) return;
    for (std::string_view code : UI::GameLanguage::Codes) {
        UI::GameLanguage::Select(code);
        std::vector<BattleCaptureRoute> routes = BattleCaptureRoutes(*driver->road, driver->host);
        for (BattleCaptureRoute& route : routes) {
            if (route.Open) route.Open();
            for (int f = 0; f < 400 && route.Script && route.Script(1.0f / 30.0f); ++f) driver->Run(1.0f / 30.0f);
            driver->Run(std::min(route.CaptureDelaySeconds, 0.4f));
            ASSERT_NO_FATAL_FAILURE(Draw());
            EXPECT_EQ(CutLabels(*root), "") << route.Name << " in " << code;
            SaveFrame(route.Name + "_" + std::string(code));
            driver->host.ShowLobby();
            while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
            driver->host.screen = nullptr;
        }
    }
}

} // namespace
} // namespace Pelloran::Screens::Battle
