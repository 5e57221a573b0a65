// The solo and co-op enemy pool: views built once and reused as the monsters of a seeded run come, die
// and leak; placement, easing and resizing; the priority cut; the shared health labels of two lanes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/battle/enemy_runtime.h"
#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "screens/battle/enemies/enemy_health_rows.h"
#include "screens/battle/enemies/enemy_visual_pool.h"
#include "tests/core/battle/battle_session_test_support.h"
#include "tests/core/combat/combat_test_support.h"
#include "ui/kit/ui_kit.h"

namespace Pelloran::Screens::Battle {
namespace {

namespace CT = Core::Combat::CombatTest;
using Core::Battle::EnemyKind;
using Core::Battle::EnemyRuntime;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Node;

// A bent route: right along the bottom, then up the right side.
Vector2 Route(float p) { return p < 0.5f ? Vector2{0.1f + 1.6f * p, 0.2f} : Vector2{0.9f, 0.2f + 1.2f * (p - 0.5f)}; }
// Reflects the route across the horizontal middle of the arena, so that two lanes can share one
// layer without covering each other. For example, Route(0.25) is (0.5, 0.2) and its mirror is
// (0.5, 0.8).
Vector2 MirroredRoute(float p) {
    const Vector2 v = Route(p);
    return {v.x, 1.0f - v.y};
}

// The hp given here belongs to the definition. Monster takes its own hp, so a test that needs the
// two to agree must pass the same figure to both.
std::shared_ptr<const Core::Battle::EnemyDefinition> Kind(const std::string& id, EnemyKind kind = EnemyKind::Normal,
                                                          float hp = 100.0f) {
    return CT::Enemy(id, kind, hp);
}

// Progress runs from 0 to 100, while Route takes 0 to 1, so a monster at 30 belongs at Route(0.3).
// Hp and MaxHp start equal, which gives a health ratio of 1 until a test lowers Hp.
std::unique_ptr<EnemyRuntime> Monster(int32_t id, float progress,
                                      std::shared_ptr<const Core::Battle::EnemyDefinition> kind, float hp = 100.0f) {
    auto e = std::make_unique<EnemyRuntime>();
    e->RuntimeId = id;
    e->Definition = std::move(kind);
    e->Progress = progress;
    e->Hp = hp;
    e->MaxHp = hp;
    return e;
}

// Sets up a screen with a fixed-size arena and a layer that fills it, and works out where views
// and numbers should stand independently of the pool. The members' order matters: the scene is
// built from the engine and the root from the scene.
class SoloEnemyPoolTest : public ::testing::Test {
protected:
    SoloEnemyPoolTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Platform::Canvas::Canvas>();
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        arena = &root.CreateChild("Arena");
        // Both anchors sit at the arena's centre, so its size comes from the offsets alone: 1000
        // by 600 whatever the screen size. Tests resize the layer by changing these offsets, since
        // the layer stretches with its parent.
        arena->Transform().Place({0.5f, 0.5f}, {0.5f, 0.5f}, {-500, -300}, {500, 300});
        layer = &arena->CreateChild("EnemyLayer");
        layer->Transform().Stretch();
    }
    // The kit was handed a pointer to this fixture's engine. The destructor body runs before the
    // members are destroyed, so the kit lets go while the engine still exists.
    ~SoloEnemyPoolTest() override { UI::UiKit::Detach(); }

    static Vector2 Anchored(const EnemyView& view) { return view.Root->Transform().AnchoredPosition(); }
    // Read afresh at each call rather than stored, so that Placed stays right after a test has
    // resized the arena.
    Vector2 LayerSize() const {
        const Platform::Rect r = layer->Transform().GetRect();
        return {r.width, r.height};
    }
    // Turns a normalized point into an offset from the layer's centre. On the 1000 by 600 layer,
    // Route(0.25) = (0.5, 0.2) becomes (0, -180).
    Vector2 Placed(Vector2 normalized) const { return Vector2::Scale(LayerSize(), normalized - Vector2{0.5f, 0.5f}); }
    // Where a shared-layer number stands: its lower edge on the body's lower edge.
    static Vector2 Foot(const EnemyView& view, Vector2 centre) {
        // The label's centre must sink by half the difference between the two heights for the
        // lower edges to meet. The label height is taken at the boss size of 132.16 for every
        // body, while the body height is the view's own.
        const float body = view.Root->Transform().SizeDelta().y;
        return centre - Vector2{0, 0.5f * (body - EnemyHealthRows::LabelSize(132.16f).y)};
    }

    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    Node* arena = nullptr;
    Node* layer = nullptr;
};

TEST_F(SoloEnemyPoolTest, ViewsAreBuiltOnceWithTheirNamesAndAtLeastTheDefaultCapacity) {
    struct Case {
        int32_t capacity, views;
    };
    // The requested capacity can raise the number of views but not lower it: 10 and 0 both give
    // 56, and 70 gives 70.
    for (const Case c : {Case{10, 56}, Case{0, 56}, Case{56, 56}, Case{70, 70}}) {
        Node& host = layer->CreateChild("Host");
        EnemyVisualPool pool(&host, EnemyBoard::Trial(Route), nullptr, nullptr, c.capacity);
        EXPECT_EQ(pool.Capacity(), c.views) << c.capacity;
        EXPECT_EQ(static_cast<int32_t>(host.ChildCount()), c.views);
        EXPECT_EQ(pool.ActiveCount(), 0);
        EXPECT_EQ(pool.Root(), &host);
        // The pool is declared inside the loop body, so it is destroyed after its host node. Its
        // destructor therefore has to cope with views whose nodes are already gone.
        host.DestroyImmediate();
    }
    EnemyVisualPool pool(layer, EnemyBoard::Trial(Route));
    Node* seventh = layer->FindChild("SoloEnemy_Pooled_07");
    ASSERT_NE(seventh, nullptr);
    EXPECT_FALSE(seventh->ActiveSelf());
    // This is the size before anything is bound. A boss view is 1.18 times as large, 132.16, as
    // the sprite and colour test checks.
    EXPECT_EQ(seventh->Transform().SizeDelta(), (Vector2{112, 112}));
    const auto* group = seventh->GetComponent<Platform::Canvas::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    // With the group neither interactable nor blocking raycasts, and the body no raycast target, a
    // touch on a monster reaches whatever lies beneath it.
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    const auto* body = seventh->Find("Body")->GetComponent<Platform::Canvas::Image>();
    EXPECT_FALSE(body->RaycastTarget());
    EXPECT_TRUE(body->PreserveAspect());
    Node* hp = seventh->FindChild("EnemyHpNumber");
    ASSERT_NE(hp, nullptr);
    EXPECT_FALSE(hp->ActiveSelf());
    // On the body's ground line, clear of the face and of damage numbers rising from the centre.
    EXPECT_EQ(hp->Transform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(hp->Transform().AnchorMax(), (Vector2{1, 0.3f}));
    const auto* outline = hp->GetComponent<Platform::Canvas::Outline>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->EffectDistance(), (Vector2{2.5f, -2.5f}));
    EXPECT_TRUE(outline->UseGraphicAlpha());
    EXPECT_FLOAT_EQ(hp->GetComponent<Platform::Canvas::Text>()->FontSize(), 28.0f);
}

// Views follow the live list of a seeded Challenge run in which monsters die to a hero and leak at the goal.
TEST_F(SoloEnemyPoolTest, ASeededRunReusesTheSameViewsAsMonstersComeDieAndLeak) {
    auto hero = CT::Hero("frost", 60.0f, 1.0f);
    auto session = CT::Session(CT::NormalOnlyRules(), {hero}, 7);
    Core::Battle::TestSupport::Arrange(*session, {{0, 1, "frost", 1}});
    Core::Combat::CombatRuntime runtime(
        session, CT::Pool({CT::Enemy("slime", EnemyKind::Normal, 200.0f, 1.6f)}), Core::Battle::BattleModeId::Challenge,
        7, nullptr, -1, nullptr, nullptr, nullptr, nullptr,
        CT::SoloRules(Core::Battle::BattleModeId::Challenge, 3, 30.0f, 0.6f, false, 80));
    EnemyVisualPool pool(layer, EnemyBoard::Trial(Route));
    // Taken after the pool is built, so that the comparison at the end of the run shows whether
    // binding ever added a node.
    const size_t children = layer->ChildCount();
    // Maps a view's index in Views() to the ids it has shown. An index with two or more ids is a
    // view that was reused.
    std::map<int32_t, std::set<int32_t>> idsByView;
    std::set<int32_t> seen;
    int32_t previousLives = runtime.Lives();
    int32_t previousKills = runtime.DefeatedEnemies();
    bool leaked = false;
    bool killed = false;
    // 900 steps of 0.05 make 45 seconds of battle. Each step ticks the run, binds the live list,
    // checks the views and then advances them. The checks come before Advance so that a newcomer
    // is seen just as Bind placed it.
    for (int frame = 0; frame < 900; ++frame) {
        runtime.Tick(0.05f);
        pool.BattleSeconds = runtime.ElapsedSeconds();
        pool.Bind(&runtime.Enemies());
        std::set<int32_t> live;
        for (const auto& enemy : runtime.Enemies()) {
            // Mirrors the pool's own rule for who deserves a view. The runtime's list may still
            // hold monsters that are dead or at the goal, and counting them would make the
            // comparison with ActiveCount wrong.
            if (!enemy->IsAlive() || enemy->ReachedGoal) continue;
            live.insert(enemy->RuntimeId);
            const EnemyView* view = pool.FindView(enemy->RuntimeId);
            ASSERT_NE(view, nullptr) << "frame " << frame << " id " << enemy->RuntimeId;
            // The insert reports true the first time an id appears, so the placement check runs
            // once per monster. On later frames the view may lag behind its route point because it
            // eases.
            if (seen.insert(enemy->RuntimeId).second) {
                // A newcomer stands exactly on its route point, with no easing from elsewhere.
                const Vector2 at = Route(std::clamp(enemy->Progress / 100.0f, 0.0f, 1.0f));
                Vector2 normalized;
                ASSERT_TRUE(pool.TryGetNormalizedPosition(enemy->RuntimeId, normalized));
                EXPECT_EQ(normalized, at);
                EXPECT_EQ(Anchored(*view), Placed(at));
            }
            // Finds the view's index by comparing addresses, which works because the pool holds
            // its views by pointer and keeps them for its whole life.
            const auto slot = std::find_if(pool.Views().begin(), pool.Views().end(),
                                           [&](const auto& made) { return made.get() == view; });
            idsByView[static_cast<int32_t>(slot - pool.Views().begin())].insert(enemy->RuntimeId);
        }
        // The equality below holds only while every live monster can have a view. Past 56 the pool
        // leaves some out, so the run has to stay within that number to be a fair test.
        ASSERT_LE(live.size(), 56u);
        EXPECT_EQ(pool.ActiveCount(), static_cast<int32_t>(live.size())) << frame;
        for (const auto& view : pool.Views()) {
            EXPECT_EQ(view->Root->ActiveSelf(), view->Active);
            // A released view carries the id 0, so the lookup fails for it as long as no live
            // monster has that id. The comparison works both ways: a gone monster keeps no view,
            // and a live one does not lose its own.
            EXPECT_EQ(view->Active, live.count(view->RuntimeId) == 1) << "a gone monster keeps no view";
        }
        pool.Advance(0.05f);
        // Lives falling between two frames mean a leak, and the defeat count rising means a kill.
        // Both must happen in the run, otherwise reuse would have been shown for one way of
        // leaving only.
        leaked = leaked || runtime.Lives() < previousLives;
        killed = killed || runtime.DefeatedEnemies() > previousKills;
        previousLives = runtime.Lives();
        previousKills = runtime.DefeatedEnemies();
    }
    EXPECT_TRUE(leaked);
    EXPECT_TRUE(killed);
    EXPECT_EQ(layer->ChildCount(), children) << "no view is made after the pool's construction";
    EXPECT_EQ(pool.Capacity(), 56);
    size_t reused = 0;
    for (const auto& [view, ids] : idsByView) reused += ids.size() > 1 ? 1 : 0;
    EXPECT_GT(reused, 0u) << "views freed by the dead and the leaked serve newcomers";
}

TEST_F(SoloEnemyPoolTest, AMonsterThatDiesOrReachesTheGoalIsReleasedInTheSameBind) {
    EnemyVisualPool pool(layer, EnemyBoard::Trial(Route));
    auto slime = Kind("slime");
    EnemyVisualPool::EnemyList list;
    list.push_back(Monster(1, 20, slime));
    list.push_back(Monster(2, 40, slime));
    list.push_back(Monster(3, 60, slime));
    list.push_back(Monster(4, 80, slime));
    pool.Bind(&list);
    ASSERT_EQ(pool.ActiveCount(), 4);
    Node* label = pool.FindView(2)->HpText->GetNode().Parent();
    ASSERT_NE(label, nullptr);
    // Three ways to be finished, each set by itself: the Dead flag, the goal flag, and health at
    // zero without the Dead flag. The monsters stay in the list, so it is the pool that has to
    // filter them out.
    list[0]->Dead = true;
    list[1]->ReachedGoal = true;
    list[2]->Hp = 0.0f;
    pool.Bind(&list);
    EXPECT_EQ(pool.ActiveCount(), 1);
    EXPECT_EQ(pool.FindView(1), nullptr);
    EXPECT_EQ(pool.FindView(2), nullptr);
    EXPECT_EQ(pool.FindView(3), nullptr);
    ASSERT_NE(pool.FindView(4), nullptr);
    for (const auto& view : pool.Views()) {
        if (view->Active) continue;
        // A released view must be fully reset, since the next monster takes it over. An id left
        // behind would let FindView return a view that no longer shows that monster, and an old
        // text could appear under a newcomer.
        EXPECT_EQ(view->RuntimeId, 0);
        EXPECT_FALSE(view->HpText->GetNode().ActiveSelf());
        EXPECT_EQ(view->HpText->GetText(), "");
    }
    // An absent list is an empty lane.
    pool.Bind(nullptr);
    EXPECT_EQ(pool.ActiveCount(), 0);
}

TEST_F(SoloEnemyPoolTest, ViewsEaseTowardsTheirRoutePointAtTheFixedSharpness) {
    struct Case {
        float dt;
    };
    for (const Case c : {Case{1.0f / 60.0f}, Case{0.05f}, Case{0.1f}, Case{0.5f}}) {
        Node& host = layer->CreateChild("Host");
        host.Transform().Stretch();
        EnemyVisualPool pool(&host, EnemyBoard::Trial(Route));
        EnemyVisualPool::EnemyList list;
        list.push_back(Monster(9, 10, Kind("slime")));
        pool.Bind(&list);
        const Vector2 from = Route(0.1f);
        // The first bind placed the monster at its point. This second bind moves the target alone,
        // leaving the view behind for Advance to bring along.
        list[0]->Progress = 30;
        pool.Bind(&list);
        const Vector2 to = Route(0.3f);
        pool.Advance(c.dt);
        // The share of the remaining way covered in one step. At 0.05 it is 1 - exp(-1.1), about
        // 0.667, which takes x from 0.26 to about 0.473 on its way to 0.58. The exponential form
        // gives the same result for one long step as for several short ones of equal total length.
        const float k = 1.0f - std::exp(-22.0f * c.dt);
        Vector2 at;
        ASSERT_TRUE(pool.TryGetNormalizedPosition(9, at));
        EXPECT_NEAR(at.x, from.x + (to.x - from.x) * k, 1e-6f) << c.dt;
        EXPECT_NEAR(at.y, from.y + (to.y - from.y) * k, 1e-6f) << c.dt;
        EXPECT_EQ(Anchored(*pool.FindView(9)), Placed(at));
        host.DestroyImmediate();
    }
}

TEST_F(SoloEnemyPoolTest, AStillStepMovesNothingButAResizeReplacesEveryView) {
    EnemyVisualPool pool(layer, EnemyBoard::Trial(Route));
    EnemyVisualPool::EnemyList list;
    list.push_back(Monster(1, 10, Kind("slime")));
    list.push_back(Monster(2, 70, Kind("slime")));
    pool.Bind(&list);
    // Gives both views some distance still to ease. Without it they would already stand on their
    // targets, and a still step could not be told from a working one.
    list[0]->Progress = 30;
    list[1]->Progress = 80;
    pool.Bind(&list);
    Vector2 before1, before2;
    pool.TryGetNormalizedPosition(1, before1);
    pool.TryGetNormalizedPosition(2, before2);
    // The negative step matters because the easing formula would give 1 - exp(2.2), about -8, and
    // throw the view far behind its start.
    for (float dt : {0.0f, -0.1f}) {
        pool.Advance(dt);
        Vector2 now;
        pool.TryGetNormalizedPosition(1, now);
        EXPECT_EQ(now, before1) << dt;
    }
    // The layer grows; a still step places the views anew at their normalized points.
    arena->Transform().SetOffsets({-400, -500}, {400, 500});
    // Even with no time passed, Advance has to notice the new layer size. Monster 1 stays at
    // (0.26, 0.2) normalized, but its offset goes from (-240, -180) to (-192, -300).
    pool.Advance(0.0f);
    EXPECT_EQ(LayerSize(), (Vector2{800, 1000}));
    Vector2 after1, after2;
    pool.TryGetNormalizedPosition(1, after1);
    pool.TryGetNormalizedPosition(2, after2);
    EXPECT_EQ(after1, before1);
    EXPECT_EQ(after2, before2);
    EXPECT_EQ(Anchored(*pool.FindView(1)), Placed(before1));
    EXPECT_EQ(Anchored(*pool.FindView(2)), Placed(before2));
}

TEST_F(SoloEnemyPoolTest, SixtyMonstersOnFiftySixViewsLeaveOutTheFurthestBackButNeverABoss) {
    auto slime = Kind("slime");
    auto boss = Kind("lord", EnemyKind::Boss);
    struct Case {
        bool withBoss;
        std::set<int32_t> hidden;
    };
    // Progress falls with the id in pairs, so ids 2k-1 and 2k tie; the younger (higher id) goes first.
    auto progressOf = [](int32_t id) { return 90.0f - static_cast<float>((id - 1) / 2); };
    // Without a boss, 60 monsters for 56 views leave out the last four. With one there are 61, so
    // a fifth must go: 55 and 56 tie at 63, and the younger 56 gives way.
    for (const Case& c : {Case{false, {57, 58, 59, 60}}, Case{true, {56, 57, 58, 59, 60}}}) {
        Node& host = layer->CreateChild("Host");
        EnemyVisualPool pool(&host, EnemyBoard::Trial(Route));
        EnemyVisualPool::EnemyList list;
        // Listed newest first, so that the list order is no help.
        for (int32_t id = 60; id >= 1; --id) list.push_back(Monster(id, progressOf(id), slime));
        // At progress 1 the boss is the furthest back of all, so progress alone would drop it
        // first. Its kind has to outrank progress for it to keep a view.
        if (c.withBoss) list.push_back(Monster(99, 1.0f, boss));
        pool.Bind(&list);
        EXPECT_EQ(pool.ActiveCount(), 56);
        for (int32_t id = 1; id <= 60; ++id)
            EXPECT_EQ(pool.FindView(id) == nullptr, c.hidden.count(id) == 1) << id << " boss " << c.withBoss;
        if (c.withBoss) {
            EXPECT_NE(pool.FindView(99), nullptr);
        }
        host.DestroyImmediate();
    }
}

TEST_F(SoloEnemyPoolTest, PresentationOrderRanksBossesThenProgressThenAge) {
    auto slime = Kind("slime");
    auto boss = Kind("lord", EnemyKind::Boss);
    struct Case {
        std::shared_ptr<const Core::Battle::EnemyDefinition> a;
        float progressA;
        int32_t idA;
        std::shared_ptr<const Core::Battle::EnemyDefinition> b;
        float progressB;
        int32_t idB;
        bool before;
    };
    // The first two cases are one pair in both orders: a boss at 1 beats a minion at 99. Next,
    // progress beats age, and then the lower id wins a tie. The last compares equal monsters and
    // must be false, because a sort needs a strict order in which nothing precedes its equal.
    for (const Case& c : {Case{boss, 1, 9, slime, 99, 1, true}, Case{slime, 99, 1, boss, 1, 9, false},
                          Case{slime, 50, 9, slime, 40, 1, true}, Case{slime, 50, 2, slime, 50, 3, true},
                          Case{slime, 50, 3, slime, 50, 3, false}}) {
        auto a = Monster(c.idA, c.progressA, c.a);
        auto b = Monster(c.idB, c.progressB, c.b);
        EXPECT_EQ(PresentationComparer::Instance(*a, *b), c.before) << c.idA << " " << c.idB;
    }
}

TEST_F(SoloEnemyPoolTest, AKindIsDrawnWithItsSpriteTintOrItsColourAndItsHealthIsWrittenOnChange) {
    auto sprite = Platform::Canvas::MakeSprite("Stand", {7, 64, 64, "stand"});
    auto slime = Kind("slime");
    auto lord = Kind("lord", EnemyKind::Boss, 5000);
    const Color violet{0.5f, 0.2f, 0.9f, 1.0f};
    // The sprite resolver knows just the lord, so the minion falls back to a plain body in the
    // resolver's colour. The lambdas capture locals by reference, which is sound because those
    // locals are declared before the pool and outlive it.
    EnemyVisualPool pool(
        layer, EnemyBoard::Trial(Route),
        [&](const ShownKind& d) { return d.Id == "lord" ? sprite : Platform::Canvas::SpriteRef{}; },
        [&](const ShownKind&) { return violet; });
    EnemyVisualPool::EnemyList list;
    list.push_back(Monster(1, 50, slime, 100));
    list.push_back(Monster(2, 40, lord, 5000));
    pool.Bind(&list);
    // These references stay good through the binds below: views are not rebuilt, and a monster
    // that stays in the list keeps its view.
    const EnemyView& minion = *pool.FindView(1);
    const EnemyView& boss = *pool.FindView(2);
    EXPECT_EQ(minion.Body->GetSprite(), nullptr);
    EXPECT_EQ(minion.Body->GetColor(), violet);
    EXPECT_EQ(boss.Body->GetSprite(), sprite);
    EXPECT_EQ(boss.Body->GetColor(), Color::White()) << "a kind outside the expansion has no tint";
    EXPECT_NEAR(boss.Root->Transform().SizeDelta().x, 132.16f, 1e-3f);
    EXPECT_TRUE(boss.IsBoss);
    EXPECT_EQ(boss.HpText->GetText(), "5K");
    EXPECT_EQ(boss.HpText->GetColor(), (Color{1, 0.9f, 0.54f, 1}));
    EXPECT_TRUE(boss.HpText->GetNode().ActiveSelf());
    // 1234 of 5000 is a ratio of about 0.247, just under the 0.25 limit, so this one change tests
    // both the shortened number and the low-health colour.
    list[1]->Hp = 1234;
    pool.Bind(&list);
    EXPECT_EQ(boss.HpText->GetText(), "1.2K");
    EXPECT_EQ(boss.HpText->GetColor(), (Color{1, 0.4f, 0.38f, 1}));
    // A same health keeps the text as the label has it.
    boss.HpText->SetText("kept");
    pool.Bind(&list);
    EXPECT_EQ(boss.HpText->GetText(), "kept");
    // The pool's own colour stands in without a resolver.
    Node& host = layer->CreateChild("Host");
    EnemyVisualPool plain(&host, EnemyBoard::Trial(Route));
    auto red = std::make_shared<Core::Battle::EnemyDefinition>();
    red->Configure("red", "red", EnemyKind::Normal, 100, 0.6f, 0, 0, 1, Color{1, 0, 0, 1});
    EnemyVisualPool::EnemyList one;
    one.push_back(Monster(5, 10, red));
    plain.Bind(&one);
    EXPECT_EQ(plain.FindView(5)->Body->GetColor(), (Color{1, 0, 0, 1}));
}

TEST(SoloEnemyPoolColour, HealthColourFollowsTheRatioAndTheBossFlag) {
    const Color low{1, 0.4f, 0.38f, 1};
    const Color mid{1, 0.82f, 0.32f, 1};
    const Color bossHigh{1, 0.9f, 0.54f, 1};
    struct Case {
        bool boss;
        float ratio;
        Color expected;
    };
    // The limits are inclusive: 0.25 is still low and 0.6 still middle. The boss flag matters only
    // above 0.6, where a boss gets its own colour instead of white. A negative ratio counts as
    // low.
    for (const Case c : {Case{false, 0.0f, low}, Case{false, 0.25f, low}, Case{true, 0.25f, low},
                         Case{false, 0.26f, mid}, Case{true, 0.6f, mid}, Case{false, 0.61f, Color::White()},
                         Case{true, 0.61f, bossHigh}, Case{true, 1.0f, bossHigh}, Case{false, -1.0f, low}}) {
        EXPECT_EQ(EnemyVisualPool::ResolveHealthColor(c.boss, c.ratio), c.expected) << c.boss << " " << c.ratio;
    }
}

TEST_F(SoloEnemyPoolTest, PositionQueriesAnswerForBoundViewsOnly) {
    EnemyVisualPool pool(layer, EnemyBoard::Trial(Route));
    EnemyVisualPool::EnemyList list;
    list.push_back(Monster(4, 25, Kind("slime")));
    pool.Bind(&list);
    // The canvas is brought up to date before positions are asked for in the space of another node
    // and of the world.
    scene.UpdateCanvas();
    Vector2 local;
    ASSERT_TRUE(pool.TryGetPosition(4, arena, local));
    EXPECT_NEAR(local.x, Placed(Route(0.25f)).x, 1e-3f);
    EXPECT_NEAR(local.y, Placed(Route(0.25f)).y, 1e-3f);
    Vector2 world;
    ASSERT_TRUE(pool.TryGetWorldPosition(4, world));
    // The arena is centred on the 1080 by 1920 screen, so world positions are local ones shifted
    // by (540, 960). Monster 4 is at local (0, -180), hence at world (540, 780).
    EXPECT_NEAR(world.x, 540 + local.x, 1e-3f);
    EXPECT_NEAR(world.y, 960 + local.y, 1e-3f);
    EXPECT_FALSE(pool.TryGetPosition(4, nullptr, local));
    // A failed query clears its output, so a caller that ignores the result reads zero and not the
    // position found earlier.
    EXPECT_EQ(local, Vector2{});
    EXPECT_FALSE(pool.TryGetPosition(5, arena, local));
    EXPECT_FALSE(pool.TryGetWorldPosition(5, world));
    // Starts at a value neither query should leave behind, so both the 4 on success and the 0 on
    // failure are shown to be written.
    int32_t owner = -1;
    EXPECT_TRUE(pool.TryGetLabelOwner(pool.FindView(4)->HpText.Get(), owner));
    EXPECT_EQ(owner, 4);
    EXPECT_FALSE(pool.TryGetLabelOwner(pool.Views()[1]->HpText.Get(), owner));
    EXPECT_EQ(owner, 0);
    pool.ReleaseAll();
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_FALSE(pool.TryGetNormalizedPosition(4, local));
}

TEST_F(SoloEnemyPoolTest, OnlyParallelPoolsOnOneArenaShareTheirLabels) {
    EnemyVisualPool own(layer, EnemyBoard::Trial(Route));
    Node& elsewhere = arena->CreateChild("OtherLayer");
    EnemyVisualPool stranger(&elsewhere, EnemyBoard::Trial(Route));
    // Two partners must be refused: the pool itself, which would list its labels twice, and a pool
    // whose views hang under a different layer, where positions do not share one space.
    for (EnemyVisualPool* partner : {&own, &stranger}) {
        try {
            own.ShareHealthLayer(partner);
            ADD_FAILURE() << "shared with a pool off this arena";
        } catch (const Platform::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Only parallel paths on the same arena may share labels.");
        }
    }
    // A refusal leaves no trace: the rows do not exist yet, so the call that follows can still set
    // the pool up.
    EXPECT_EQ(own.HealthRows(), nullptr);
    // No partner is the solo case. The labels still move out of their views into the foreground
    // node, which also carries the watcher that points back to this pool.
    own.ShareHealthLayer(nullptr);
    Node* foreground = layer->FindChild("EnemyHealthForeground");
    ASSERT_NE(foreground, nullptr);
    EXPECT_NE(foreground->GetComponent<EnemyPlaneResize>(), nullptr);
    EXPECT_EQ(foreground->GetComponent<EnemyPlaneResize>()->Owner, &own);
    EXPECT_EQ(own.Views()[3]->HpText->GetNode().Parent(), foreground);
    // A second call changes nothing, not even with a pool it would refuse.
    own.ShareHealthLayer(&stranger);
    // The 56 views and one foreground node. A second foreground would make 58.
    EXPECT_EQ(layer->ChildCount(), 57u);
}

// Two co-op lanes on one arena: the own pool lays out both lanes' labels in one merged order, whichever
// lane's list changed.
TEST_F(SoloEnemyPoolTest, CoopLabelsOfBothLanesArePlacedInOneMergedOrder) {
    EnemyVisualPool own(layer, EnemyBoard::Trial(Route));
    EnemyVisualPool partner(layer, EnemyBoard::Trial(MirroredRoute));
    own.ShareHealthLayer(&partner);
    Node* foreground = layer->FindChild("EnemyHealthForeground");
    ASSERT_NE(foreground, nullptr);
    EXPECT_EQ(partner.Views()[0]->HpText->GetNode().Parent(), foreground);
    // The rows belong to the pool on which sharing was called. The partner lends its labels and
    // holds no layout of its own, so later checks ask the own pool.
    EXPECT_EQ(partner.HealthRows(), nullptr);
    const Vector2 labelSize = EnemyHealthRows::LabelSize(132.16f);
    // Even an ordinary view's label gets the height worked out for the boss size, so labels in the
    // shared layer have one height and do not change when a view passes from a minion to a boss.
    EXPECT_NEAR(own.Views()[0]->HpText->Transform().SizeDelta().y, labelSize.y, 1e-3f);

    auto slime = Kind("slime");
    auto boss = Kind("lord", EnemyKind::Boss);
    EnemyVisualPool::EnemyList mine;
    mine.push_back(Monster(1, 20, slime));
    mine.push_back(Monster(2, 60, slime));
    mine.push_back(Monster(3, 40, slime));
    EnemyVisualPool::EnemyList theirs;
    theirs.push_back(Monster(3, 40, slime));
    theirs.push_back(Monster(2, 10, boss));
    theirs.push_back(Monster(1, 70, slime));
    own.Bind(&mine);
    ASSERT_EQ(own.HealthRows()->Used(), 3);
    // The partner has no rows of its own: its bind has the own pool lay both lanes' numbers out again.
    partner.Bind(&theirs);

    // An id is unique within a lane but not across lanes, so a label is identified by its pool and
    // id together. Both lanes here use the ids 1, 2 and 3.
    struct Expected {
        const EnemyVisualPool* pool;
        int32_t id;
    };
    // Boss first, then by progress; the two lanes' monster 3 at 40 tie, and the own lane's goes first.
    const std::vector<Expected> order{{&partner, 2}, {&partner, 1}, {&own, 2}, {&own, 3}, {&partner, 3}, {&own, 1}};
    ASSERT_EQ(own.HealthRows()->Used(), static_cast<int32_t>(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
        const EnemyView& view = *order[i].pool->FindView(order[i].id);
        const Vector2 centre = Placed(view.CurrentNormalizedPosition);
        const Vector2 foot = Foot(view, centre);
        // A row may have grown around its number to hold the omen band.
        EXPECT_TRUE(own.HealthRows()->Row(static_cast<int32_t>(i)).Contains(foot)) << i;
        EXPECT_LT(Vector2::Distance(view.HpText->Transform().AnchoredPosition(), foot), 1e-3f) << i;
        // The number lies inside the body's lower part, below its face.
        const Platform::Rect row = own.HealthRows()->Row(static_cast<int32_t>(i));
        // The y axis points up, so the row's upper edge must not rise above the body's centre.
        EXPECT_LE(row.yMax(), centre.y) << i;
    }

    // The layer's resize watcher lays the labels out again at the new size.
    arena->Transform().SetOffsets({-300, -200}, {300, 200});
    // Nothing is bound or advanced here. The canvas update alone must reach the watcher, and
    // through it the own pool.
    scene.UpdateCanvas();
    const EnemyView& first = *partner.FindView(2);
    EXPECT_LT(Vector2::Distance(first.HpText->Transform().AnchoredPosition(),
                                Foot(first, Placed(first.CurrentNormalizedPosition))),
              1e-3f);
    // The resize moves the bodies as well as the numbers, including those of the partner's lane.
    // Otherwise each number would stand apart from its monster until the next step.
    EXPECT_EQ(first.Root->Transform().AnchoredPosition(), Placed(first.CurrentNormalizedPosition));
}

// The lane drops its monsters and a co-op partner pool goes before the own pool: a later label pass,
// even one the layer's resize starts, reads neither.
TEST_F(SoloEnemyPoolTest, ALabelPassOutlivesTheLanesListAndThePartnerPool) {
    EnemyVisualPool own(layer, EnemyBoard::Trial(Route));
    auto partner = std::make_unique<EnemyVisualPool>(layer, EnemyBoard::Trial(MirroredRoute));
    own.ShareHealthLayer(partner.get());
    auto mine = std::make_unique<EnemyVisualPool::EnemyList>();
    mine->push_back(Monster(1, 30, Kind("slime")));
    auto theirs = std::make_unique<EnemyVisualPool::EnemyList>();
    theirs->push_back(Monster(1, 50, Kind("slime")));
    own.Bind(mine.get());
    partner->Bind(theirs.get());
    // Both lists and their monsters are freed while the views remain bound. The label pass started
    // by the resize must work from what the views have stored, since a kept list or monster
    // pointer would now dangle.
    mine.reset();
    theirs.reset();
    arena->Transform().SetOffsets({-300, -200}, {300, 200});
    scene.UpdateCanvas();
    // Both numbers survive the loss of the lists, since no bind has released their views. On the
    // 600 by 400 layer, the own monster's centre is at (48, -120).
    EXPECT_EQ(own.HealthRows()->Used(), 2);
    EXPECT_LT(Vector2::Distance(own.FindView(1)->HpText->Transform().AnchoredPosition(),
                                Foot(*own.FindView(1), Placed(Route(0.3f)))),
              1e-3f);
    // Destroying the partner must also end the own pool's use of it. The next pass then lays out
    // one label, where a stale pointer would have been read.
    partner.reset();
    own.ArrangeHealth();
    EXPECT_EQ(own.HealthRows()->Used(), 1);
}

} // namespace
} // namespace Pelloran::Screens::Battle
