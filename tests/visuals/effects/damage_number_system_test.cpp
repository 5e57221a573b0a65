// The damage-number layer: its pool, the look and placement of a number, its animation, merging, the
// compact reservation, eviction at the cap and the queries the health labels and evidence make.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/support/counted_allocations.h"
#include "ui/kit/ui_factory.h"
#include "visuals/effects/damage_number_system.h"

namespace Pelloran::Visuals {
namespace {

using Core::Records::DamageAppliedEvent;
using Core::Records::DamageSourceKind;
using Platform::Color;
using Platform::Vector2;
using Platform::Canvas::Canvas;
using Platform::Canvas::Node;
using Mode = DamageNumberSystem::DamageNumberDisplayMode;
using View = DamageNumberSystem::DamageNumberView;

// The size of the battle area. The compact layout's limits are fractions of the width, so the
// expected values below are written in terms of W.
constexpr float W = 800.0f, H = 1200.0f;

// Sequence and target come first here because the layer uses them: the sequence, together with the
// lane, finds a number again, and both feed the scatter. The tests give hits different targets
// where they must not merge by accident.
DamageAppliedEvent Hit(int64_t sequence, int32_t target, float amount, DamageSourceKind kind = DamageSourceKind::Basic,
                       bool critical = false, std::string source = "arc", std::string lane = "p1") {
    DamageAppliedEvent e;
    e.Sequence = sequence;
    e.TargetRuntimeId = target;
    e.AppliedAmount = amount;
    e.SourceKind = kind;
    e.Critical = critical;
    e.SourceUnitId = std::move(source);
    e.LanePlayerId = std::move(lane);
    return e;
}

// A critical basic hit. The built-in catalogue gives it the critical style with priority 50,
// between skill at 30 and ultimate at 70, which the tests at the cap rely on.
DamageAppliedEvent Critical(int64_t sequence, int32_t target, float amount) {
    return Hit(sequence, target, amount, DamageSourceKind::Basic, true);
}

// Allows a difference of 0.0001 per channel, because the expected critical colours below are
// written to four decimals.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

// A battle area of 800 x 1200 in the middle of a portrait canvas; the headless text layout advances
// every character by half the font size and makes a line the font size high.
class DamageNumberSystemTest : public ::testing::Test {
protected:
    // The battle area gets its size before the layer is created inside it. The layer stretches to
    // its parent, and the clamping and the compact limits follow from that size.
    DamageNumberSystemTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        battle = &root.CreateChild("Battle");
        battle->Transform().SetSizeDelta({W, H});
        layer = &DamageNumberSystem::Create(battle);
    }

    // Finds the slot that currently shows a sequence; slots that are not active are passed over.
    // The reference is to the slot and not to the number: once the slot is reused it shows its new
    // occupant, which many tests use to prove reuse. It throws when nothing is found, so the test
    // ends there instead of reading a wrong view.
    const View& ViewOf(int64_t sequence) const {
        for (const View& v : layer->Views())
            if (v.Active && v.Sequence == sequence) return v;
        throw std::runtime_error("no view shows sequence " + std::to_string(sequence));
    }
    // The position at which the number appeared, with scatter and clamping already applied, so it
    // generally differs from the point passed to Show.
    Vector2 Start(int64_t sequence) const {
        Vector2 p;
        EXPECT_TRUE(layer->TryGetActiveStartPosition(sequence, p));
        return p;
    }

    // The order of these members matters: the scene is built from the engine and the root from the
    // scene. Members are destroyed in reverse, so the engine outlives the scene that uses it.
    Platform::Engine engine;
    Platform::Canvas::Scene scene;
    Node& root;
    // Both pointers refer to objects that live in the scene's node tree; the fixture does not own
    // them and does not delete them.
    Node* battle = nullptr;
    DamageNumberSystem* layer = nullptr;
};

TEST_F(DamageNumberSystemTest, TheLayerIsAStretchedOverlayWithItsPoolMadeUpFront) {
    Node& node = layer->GetNode();
    EXPECT_EQ(node.Name(), "DamageNumberSystem");
    EXPECT_EQ(node.Parent(), battle);
    // Anchors at opposite corners with no size delta make the layer exactly as large as the battle
    // area, whatever size that has.
    EXPECT_EQ(node.Transform().AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(node.Transform().AnchorMax(), Vector2(1, 1));
    EXPECT_EQ(node.Transform().SizeDelta(), Vector2(0, 0));
    const Canvas* canvas = node.GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    // Its own sorting order lifts the numbers out of the order of the surrounding canvas.
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 125);
    ASSERT_EQ(layer->Capacity(), 96);
    // The count of views made equals the capacity before any hit arrives, so the cost of building
    // them falls on creation and not on combat.
    EXPECT_EQ(layer->CreatedViewCount(), 96);
    EXPECT_EQ(layer->ActiveCount(), 0);
    const View& first = layer->Views().front();
    // The index is padded to two digits; from 100 on it simply grows to three.
    EXPECT_EQ(first.Rect->Name(), "DamageNumber_Pooled_00");
    EXPECT_EQ(layer->Views()[95].Rect->Name(), "DamageNumber_Pooled_95");
    EXPECT_FALSE(first.Rect->ActiveSelf());
    EXPECT_EQ(first.Rect->Transform().SizeDelta(), Vector2(250, 86));
    EXPECT_EQ(first.Rect->Transform().Pivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(first.Label->Font(), DamageNumberSystem::ArcadeFont());
    EXPECT_EQ(first.Label->Alignment(), Platform::Canvas::TextAnchor::MiddleCenter);
    EXPECT_FALSE(first.Label->RichText());
    EXPECT_EQ(first.Outline->EffectDistance(), Vector2(3, -3));
    EXPECT_TRUE(first.Outline->UseGraphicAlpha());
    // The numbers lie over the battle area, so they must neither take input nor keep it from what
    // is underneath.
    EXPECT_FALSE(first.Group->BlocksRaycasts());
    EXPECT_FALSE(first.Group->Interactable());
    // Without the authored arcade font the numbers use the kit's body font.
    EXPECT_EQ(DamageNumberSystem::ArcadeFont(), UI::UiFactory::Font());
    ASSERT_NE(layer->Catalog(), nullptr);
    EXPECT_EQ(layer->Catalog()->Name(), "DamageNumberStyles_RuntimeDefault");
}

TEST_F(DamageNumberSystemTest, GetOrCreateReusesTheLayerAndMayGrowItsPoolAndSwapItsCatalogue) {
    EXPECT_THROW(DamageNumberSystem::GetOrCreate(nullptr), Platform::ArgumentNullError);
    EXPECT_THROW(DamageNumberSystem::Create(nullptr), Platform::ArgumentNullError);
    try {
        DamageNumberSystem::GetOrCreate(nullptr);
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "parent");
    }
    // The layer is switched off and then looked for from the root, two levels above it. It must
    // still be found: a search that skipped inactive nodes would create a second layer.
    layer->GetNode().SetActive(false);
    auto authored = std::make_shared<Visuals::DamageNumberStyleCatalog>();
    // Raises the pool from 96 to 120 and swaps the catalogue in the same call. The views are added
    // behind the existing ones, so the new names go on with the count.
    DamageNumberSystem& again = DamageNumberSystem::GetOrCreate(&root, authored, 120);
    EXPECT_EQ(&again, layer);
    EXPECT_EQ(layer->Capacity(), 120);
    EXPECT_EQ(layer->Views()[100].Rect->Name(), "DamageNumber_Pooled_100");
    EXPECT_EQ(layer->Catalog(), authored.get());
    // A smaller pool leaves the views as they are; no catalogue keeps the current one.
    DamageNumberSystem::GetOrCreate(battle, nullptr, 10);
    EXPECT_EQ(layer->Capacity(), 120);
    EXPECT_EQ(layer->Catalog(), authored.get());
    // A new parent without one gets its own, of at least one view.
    Node& other = root.CreateChild("Other");
    // The new parent is a sibling of the battle area. The root does have a layer further down, but
    // the search covers the given parent's own subtree and finds none there. A requested pool of 0
    // is raised to 1.
    DamageNumberSystem& own = DamageNumberSystem::GetOrCreate(&other, nullptr, 0);
    EXPECT_NE(&own, layer);
    EXPECT_EQ(own.Capacity(), 1);
}

TEST_F(DamageNumberSystemTest, AHitShowsItsAmountInItsStyle) {
    ASSERT_TRUE(layer->Show(Hit(1, 1, 123.4f), {0, 0}, Mode::Floating, false));
    EXPECT_EQ(layer->ActiveCount(), 1);
    const View& v = ViewOf(1);
    EXPECT_EQ(v.Label->GetText(), "123");
    EXPECT_FLOAT_EQ(v.Label->FontSize(), 29.0f);
    ExpectColor(v.Label->GetColor(), {1, 1, 1, 1});
    ExpectColor(v.Outline->EffectColor(), {0.015f, 0.02f, 0.065f, 0.96f});
    // Three characters of 14.5 at size 29, rounded up, plus 10; the line of 29 plus 8.
    EXPECT_EQ(v.Rect->Transform().SizeDelta(), Vector2(54, 37));
    // Show places the number at the very beginning of its life: at the start scale and fully
    // transparent. Until the first Advance it is active but cannot be seen.
    EXPECT_FLOAT_EQ(v.Rect->Transform().LocalScale().x, 0.78f);
    EXPECT_FLOAT_EQ(v.Group->Alpha(), 0.0f);
    EXPECT_TRUE(v.Rect->ActiveInHierarchy());
    EXPECT_EQ(v.Priority, 0);
    EXPECT_FLOAT_EQ(v.Duration, 0.48f);
    EXPECT_FLOAT_EQ(v.RiseDistance, 40.0f);
    // The source is noted for a plain basic hit. For the skill hit further down the field is empty
    // even though that hit has the same source.
    EXPECT_EQ(v.BasicHero, "arc");
    // The first slot is also the oldest child, so it can be last among its siblings only because
    // Show moved it there. The second hit then takes that place from it.
    EXPECT_EQ(v.Rect->SiblingIndex(), static_cast<int>(layer->GetNode().ChildCount()) - 1);
    // A skill hit takes the skill style.
    ASSERT_TRUE(layer->Show(Hit(2, 1, 7, DamageSourceKind::Skill), {0, 0}, Mode::Floating, false));
    EXPECT_FLOAT_EQ(ViewOf(2).Label->FontSize(), 41.0f);
    ExpectColor(ViewOf(2).Label->GetColor(), {0.28f, 0.9f, 1, 1});
    EXPECT_EQ(ViewOf(2).BasicHero, "");
    EXPECT_EQ(ViewOf(2).Rect->SiblingIndex(), static_cast<int>(layer->GetNode().ChildCount()) - 1);
}

// The critical colours replace those of the resolved style, while size, scales and priority stay.
// A critical ultimate hit resolves to ultimate (70) rather than critical (50), so without the
// override it would appear in the ultimate style's pale gold.
TEST_F(DamageNumberSystemTest, EveryCriticalHitIsRedWithAMarkWhateverItsStyle) {
    ASSERT_TRUE(layer->Show(Critical(1, 1, 980), {0, 0}, Mode::Floating, false));
    ASSERT_TRUE(layer->Show(Hit(2, 1, 1500, DamageSourceKind::Ultimate, true), {0, 0}, Mode::Floating, false));
    for (int64_t s : {1, 2}) {
        const View& v = ViewOf(s);
        ExpectColor(v.Label->GetColor(), {1, 0.2549f, 0.2784f, 1});
        ExpectColor(v.Outline->EffectColor(), {0.2392f, 0.0471f, 0.1020f, 1});
        EXPECT_TRUE(v.Critical);
    }
    EXPECT_EQ(ViewOf(1).Label->GetText(), "980!");
    EXPECT_EQ(ViewOf(2).Label->GetText(), "1500!");
    // Each keeps its own style's size and priority.
    EXPECT_FLOAT_EQ(ViewOf(1).Label->FontSize(), 55.0f);
    EXPECT_FLOAT_EQ(ViewOf(2).Label->FontSize(), 50.0f);
    EXPECT_EQ(ViewOf(2).Priority, 70);
}

TEST_F(DamageNumberSystemTest, NothingShowsForNoAmountOrWithNumbersOff) {
    EXPECT_FALSE(layer->Show(Hit(1, 1, 0), {0, 0}, Mode::Floating, false));
    EXPECT_FALSE(layer->Show(Hit(2, 1, -5), {0, 0}, Mode::Floating, false));
    EXPECT_FALSE(layer->Show(Hit(3, 1, 50), {0, 0}, Mode::Off, false));
    // NaN is neither above nor below zero, so a check for "zero or less" alone would let it
    // through.
    EXPECT_FALSE(layer->Show(Hit(4, 1, std::numeric_limits<float>::quiet_NaN()), {0, 0}, Mode::Floating, false));
    // An endless amount would print as 0: it is no amount.
    EXPECT_FALSE(layer->Show(Hit(5, 1, std::numeric_limits<float>::infinity()), {0, 0}, Mode::Floating, false));
    // A refused hit must not use up a view either.
    EXPECT_EQ(layer->ActiveCount(), 0);
    // The display amount wins over the applied one when set.
    DamageAppliedEvent shown = Hit(6, 1, 0);
    // The applied amount is 0 and would show nothing by itself, so the 42 can come from the
    // display amount alone.
    shown.DisplayAmount = 42;
    ASSERT_TRUE(layer->Show(shown, {0, 0}, Mode::Stationary, false));
    EXPECT_EQ(ViewOf(6).Label->GetText(), "42");
}

// The scatter has to be the same in every run, so it is pinned to exact values instead of a range.
// The third case has a sequence beyond 32 bits and the fourth a negative target, both of which the
// hash must take.
TEST(DamageNumberSystemOffset, TheScatterIsAStableHashOfSequenceAndTarget) {
    struct Case {
        int64_t sequence;
        int32_t target;
        float radius;
        Vector2 offset;
    };
    // The radius scales the offset and does not change its direction: the first pair times 0.55
    // gives the pair for radius 4.95, for example 1.7727713 x 0.55 = 0.9750242. A radius of zero
    // or less gives no offset at all.
    const Case golden[] = {
        {1, 1, 9, {1.7727713f, -8.7768733f}},
        {2, 1, 9, {6.5055946f, 4.0181776f}},
        {123456789012, 42, 9, {3.8102860f, 6.2025443f}},
        {7, -3, 4.95f, {-0.8321578f, -4.1352782f}},
        {1, 1, 4.95f, {0.9750242f, -4.8272803f}},
        {1, 1, 0, {0, 0}},
        {1, 1, -2, {0, 0}},
    };
    for (const Case& c : golden) {
        const Vector2 o = DamageNumberSystem::StableOffset(c.sequence, c.target, c.radius);
        EXPECT_NEAR(o.x, c.offset.x, 1e-4f) << c.sequence;
        EXPECT_NEAR(o.y, c.offset.y, 1e-4f) << c.sequence;
    }
}

TEST_F(DamageNumberSystemTest, AFloatingNumberScattersAtJustOverHalfTheStationaryRadius) {
    Node& second = root.CreateChild("Second");
    second.Transform().SetSizeDelta({W, H});
    // A second layer of the same size lets one and the same hit appear in both modes, without the
    // first number influencing the second.
    DamageNumberSystem& other = DamageNumberSystem::Create(&second);
    const DamageAppliedEvent hit = Hit(2, 1, 10);
    ASSERT_TRUE(layer->Show(hit, {20, 30}, Mode::Stationary, false));
    ASSERT_TRUE(other.Show(hit, {20, 30}, Mode::Floating, false));
    // Taking away the point that was hit leaves the scatter alone. The hit is far from every edge,
    // so no clamping is mixed into it.
    const Vector2 stationary = Start(2) - Vector2{20, 30};
    Vector2 floating;
    ASSERT_TRUE(other.TryGetActiveStartPosition(2, floating));
    floating = floating - Vector2{20, 30};
    EXPECT_NEAR(stationary.x, 6.5055946f, 1e-4f);
    EXPECT_NEAR(stationary.y, 4.0181776f, 1e-4f);
    EXPECT_NEAR(floating.x, stationary.x * 0.55f, 1e-4f);
    EXPECT_NEAR(floating.y, stationary.y * 0.55f, 1e-4f);
}

TEST(DamageNumberSystemCurves, FadePopAndSettle) {
    // Times are fractions of the number's life. It fades in over the first 0.12, so 0.06 gives one
    // half, and fades out from 0.68 to the end, so 0.84 gives (1 - 0.84) / 0.32, one half again.
    const float alpha[][2] = {{0, 0}, {0.06f, 0.5f}, {0.12f, 1}, {0.5f, 1}, {0.679f, 1}, {0.84f, 0.5f}, {1, 0}};
    for (const auto& a : alpha) EXPECT_NEAR(DamageNumberSystem::Alpha(a[0]), a[1], 1e-5f) << a[0];
    View v;
    v.StartScale = 0.5f;
    v.PunchScale = 1.5f;
    // The scale rises to the punch until 0.24 and settles to 1 until 0.44, each time with a cubic
    // ease-out. Halfway, the ease stands at 1 - 0.5 cubed = 0.875: on the way up that is 0.5 +
    // 0.875 x 1 = 1.375, on the way down 1.5 - 0.875 x 0.5 = 1.0625.
    const float scale[][2] = {{0, 0.5f}, {0.12f, 1.375f}, {0.24f, 1.5f}, {0.34f, 1.0625f}, {0.44f, 1}, {1, 1}};
    for (const auto& s : scale) EXPECT_NEAR(DamageNumberSystem::Scale(v, s[0]), s[1], 1e-5f) << s[0];
}

TEST_F(DamageNumberSystemTest, AFloatingNumberRisesFadesAndIsReleasedAtTheEndOfItsLife) {
    ASSERT_TRUE(layer->Show(Hit(1, 1, 50), {0, 0}, Mode::Floating, false));
    const Vector2 start = Start(1);
    const View& v = ViewOf(1);
    // The normal style lasts 0.48 s, so each step below is chosen as a fraction of that.
    layer->Advance(0.0288f); // n = 0.06
    EXPECT_NEAR(v.Group->Alpha(), 0.5f, 1e-4f);
    // At 0.06 the pop is a quarter of the way to 0.24, and the ease gives 1 - 0.75 cubed =
    // 0.578125 of the 0.3 between the start scale 0.78 and the punch 1.08.
    EXPECT_NEAR(v.Rect->Transform().LocalScale().x, 0.78f + 0.578125f * 0.3f, 1e-4f);
    Vector2 now;
    ASSERT_TRUE(layer->TryGetActivePosition(1, now));
    EXPECT_NEAR(now.x, start.x, 1e-4f);
    // The rise follows the same cubic ease over the whole life: here about 6.8 of its 40 units,
    // and 35 at half time. Most of the way is thus covered early, and the number is almost still
    // when it fades.
    EXPECT_NEAR(now.y, start.y + 40.0f * (1.0f - 0.94f * 0.94f * 0.94f), 1e-3f);
    layer->Advance(0.2112f); // n = 0.5
    ASSERT_TRUE(layer->TryGetActivePosition(1, now));
    EXPECT_NEAR(now.y, start.y + 35.0f, 1e-3f);
    EXPECT_NEAR(v.Rect->Transform().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(v.Group->Alpha(), 1.0f);
    // Nothing moves on a step that is not forward.
    layer->Advance(0.0f);
    layer->Advance(-1.0f);
    EXPECT_NEAR(v.Elapsed, 0.24f, 1e-5f);
    // Brings the age to 0.49 s, just past the 0.48 s of the style.
    layer->Advance(0.25f);
    EXPECT_EQ(layer->ActiveCount(), 0);
    // The released slot keeps neither its text nor its lane, so nothing of the old number can show
    // or be found through it. The failed query also resets its output to zero instead of leaving
    // the last position in it.
    const View& released = layer->Views().front();
    EXPECT_FALSE(released.Active);
    EXPECT_FALSE(released.Rect->ActiveSelf());
    EXPECT_EQ(released.Label->GetText(), "");
    EXPECT_EQ(released.LanePlayerId, "");
    EXPECT_FALSE(layer->TryGetActivePosition(1, now));
    EXPECT_EQ(now, Vector2(0, 0));
}

TEST_F(DamageNumberSystemTest, AStationaryNumberStaysWhereItAppeared) {
    ASSERT_TRUE(layer->Show(Hit(1, 1, 50), {40, -60}, Mode::Stationary, false));
    const Vector2 start = Start(1);
    layer->Advance(0.3f);
    Vector2 now;
    ASSERT_TRUE(layer->TryGetActivePosition(1, now));
    // The comparison is exact: away from the edges a stationary number does not drift even
    // slightly while its scale changes.
    EXPECT_EQ(now, start);
}

TEST_F(DamageNumberSystemTest, AStyleShorterThanATenthOfASecondRunsForATenth) {
    auto catalog = std::make_shared<Visuals::DamageNumberStyleCatalog>();
    Visuals::DamageNumberStyleDefinition quick;
    // The duration of 0.02 and the start scale of 0.01 are raised to 0.1 by Configure, so the
    // layer already receives usable values.
    quick.Configure("quick", 0, {1, 1, 1, 1}, {0, 0, 0, 1}, 30, 0.02f, 10, 0.01f, 0.0f, false, DamageSourceKind::Basic,
                    false, Core::Records::DamageElement::Neutral, "", Visuals::DamageCriticalRequirement::Any, 9);
    catalog->Configure({quick});
    // Initialising again swaps the catalogue on the existing layer; the pool size is the one it
    // already has.
    layer->Initialize(catalog, 96);
    ASSERT_TRUE(layer->Show(Hit(1, 1, 5), {0, 0}, Mode::Floating, false));
    EXPECT_FLOAT_EQ(ViewOf(1).Duration, 0.1f);
    EXPECT_FLOAT_EQ(ViewOf(1).StartScale, 0.1f);
    layer->Advance(0.09f);
    EXPECT_EQ(layer->ActiveCount(), 1);
    // The two steps add up to 0.101 s, just past the floor. After the first, at 0.09 s, the number
    // still had to be there.
    layer->Advance(0.011f);
    EXPECT_EQ(layer->ActiveCount(), 0);
}

TEST_F(DamageNumberSystemTest, ANumberNearTheEdgeIsKeptInsideTheLayer) {
    ASSERT_TRUE(layer->Show(Hit(1, 1, 123), {10000, -10000}, Mode::Stationary, false));
    // Half the layer less half the scaled view: 54 x 37 at 0.78.
    const Vector2 start = Start(1);
    // Worked out: 54 x 0.78 is 42.12, so x ends at (800 - 42.12) / 2 = 378.94; 37 x 0.78 is 28.86,
    // so y ends at -585.57. The clamping comes after the scatter, which therefore cannot push a
    // number over the edge.
    EXPECT_NEAR(start.x, (W - 54 * 0.78f) * 0.5f, 1e-3f);
    EXPECT_NEAR(start.y, -(H - 37 * 0.78f) * 0.5f, 1e-3f);
    // As it pops the half-extent shrinks with its scale.
    layer->Advance(0.1152f); // n = 0.24, the punch scale 1.08
    Vector2 now;
    ASSERT_TRUE(layer->TryGetActivePosition(1, now));
    // At the punch scale the number is 58.32 wide and its centre moves in to 370.84. The clamping
    // has to be repeated on every step, even for a stationary number, or the pop would stick out
    // over the edge.
    EXPECT_NEAR(now.x, (W - 54 * 1.08f) * 0.5f, 1e-3f);
    // The compact layout keeps 12 more from each edge.
    ASSERT_TRUE(layer->Show(Hit(2, 2, 123), {-10000, 10000}, Mode::Stationary, true));
    const Vector2 compact = Start(2);
    // The compact size is 28 rather than 29, which makes the view 3 x 14 + 10 = 52 wide and 28 + 8
    // = 36 high. The limit across is 379.72, less the margin of 12, so 367.72.
    EXPECT_NEAR(compact.x, -((W - 52 * 0.78f) * 0.5f - 12), 1e-3f);
    EXPECT_NEAR(compact.y, (H - 36 * 0.78f) * 0.5f - 12, 1e-3f);
}

class MergeTest : public DamageNumberSystemTest {
protected:
    // Twelve numbers on other targets, so rapid hits merge in the normal layout.
    void Crowd() {
        // These are skill hits, which do not merge, so twelve calls give twelve numbers. They sit
        // far from the points used by the tests and have targets of their own, so they count
        // towards the crowd and do nothing else.
        for (int32_t i = 0; i < 12; ++i)
            ASSERT_TRUE(
                layer->Show(Hit(1 + i, 100 + i, 5, DamageSourceKind::Skill), {-300, 400}, Mode::Floating, false));
    }
};

TEST_F(MergeTest, ARapidSecondBasicHitAddsToTheFirstNumberInACrowd) {
    Crowd();
    ASSERT_TRUE(layer->Show(Hit(20, 7, 10), {0, 0}, Mode::Floating, false));
    const View& first = ViewOf(20);
    layer->Advance(0.05f);
    // The point is about 28 units from the first one, well within the 48 at which hits still
    // merge.
    ASSERT_TRUE(layer->Show(Hit(21, 7, 15), {20, 20}, Mode::Floating, false));
    EXPECT_EQ(layer->ActiveCount(), 13);
    // The merged number now answers to the newer sequence and no longer to 20, so a caller that
    // looks for the first hit finds nothing.
    EXPECT_EQ(&ViewOf(21), &first);
    EXPECT_FLOAT_EQ(first.Amount, 25.0f);
    EXPECT_EQ(first.Label->GetText(), "25");
    // Two characters at 29, rounded up, plus 10; the height stays.
    EXPECT_EQ(first.Rect->Transform().SizeDelta(), Vector2(39, 37));
    // Its animation goes on where it was.
    EXPECT_NEAR(first.Elapsed, 0.05f, 1e-6f);
    Vector2 p;
    EXPECT_FALSE(layer->TryGetActiveStartPosition(20, p));
    // Past 0.075 s the next hit is a number of its own.
    layer->Advance(0.03f);
    // The first number is now 0.08 s old. The merge did not set its age back, so a steady stream
    // of hits cannot keep one number alive without end.
    ASSERT_TRUE(layer->Show(Hit(22, 7, 1), {0, 0}, Mode::Floating, false));
    EXPECT_EQ(layer->ActiveCount(), 14);
}

TEST_F(MergeTest, WithElevenOrFewerNumbersTheSecondHitShowsItsOwn) {
    ASSERT_TRUE(layer->Show(Hit(20, 7, 10), {0, 0}, Mode::Floating, false));
    ASSERT_TRUE(layer->Show(Hit(21, 7, 15), {0, 0}, Mode::Floating, false));
    // The very pair of hits that would merge in a crowd stays apart, because this few numbers
    // leave room for both.
    EXPECT_EQ(layer->ActiveCount(), 2);
    EXPECT_EQ(ViewOf(20).Label->GetText(), "10");
}

TEST_F(MergeTest, OnlyAMatchingBasicHitMerges) {
    struct Case {
        const char* what;
        DamageAppliedEvent hit;
        Vector2 away; // from where the first number appeared
        Mode mode;
    };
    DamageAppliedEvent killed = Hit(60, 7, 1);
    killed.Killed = true;
    // Each case departs in one respect from a hit that would merge, so a case that fails names the
    // condition that was dropped. The distance case is close to the limit: (30, 38) is about 48.4
    // units long.
    const Case cases[] = {
        {"a critical hit", Critical(60, 7, 1), {0, 0}, Mode::Floating},
        {"a killing hit", killed, {0, 0}, Mode::Floating},
        {"a skill hit", Hit(60, 7, 1, DamageSourceKind::Skill), {0, 0}, Mode::Floating},
        {"another hero", Hit(60, 7, 1, DamageSourceKind::Basic, false, "syl"), {0, 0}, Mode::Floating},
        {"another lane", Hit(60, 7, 1, DamageSourceKind::Basic, false, "arc", "p2"), {0, 0}, Mode::Floating},
        {"another target", Hit(60, 8, 1), {0, 0}, Mode::Floating},
        {"an older sequence", Hit(49, 7, 1), {0, 0}, Mode::Floating},
        {"too far away", Hit(60, 7, 1), {30, 38}, Mode::Floating},
        {"another mode", Hit(60, 7, 1), {0, 0}, Mode::Stationary},
    };
    for (const Case& c : cases) {
        // Every case starts from an empty layer. Otherwise numbers of the previous case would
        // still be there to merge with and would shift the count.
        layer->ReleaseAll();
        Crowd();
        ASSERT_TRUE(layer->Show(Hit(50, 7, 10), {0, 0}, Mode::Floating, false));
        const int32_t before = layer->ActiveCount();
        // The distance is laid off from where the first number really appeared. Measured from the
        // point passed to Show, the scatter of up to 4.95 units would blur a limit that is tested
        // to within half a unit.
        ASSERT_TRUE(layer->Show(c.hit, Start(50) + c.away, c.mode, false)) << c.what;
        EXPECT_EQ(layer->ActiveCount(), before + 1) << c.what;
        EXPECT_EQ(ViewOf(50).Label->GetText(), "10") << c.what;
    }
    // Right at 48 units it still merges.
    layer->ReleaseAll();
    Crowd();
    ASSERT_TRUE(layer->Show(Hit(50, 7, 10), {0, 0}, Mode::Floating, false));
    // The limit itself is included: 10 and 1 become one number of 11.
    ASSERT_TRUE(layer->Show(Hit(60, 7, 1), Start(50) + Vector2{0, 48}, Mode::Floating, false));
    EXPECT_EQ(ViewOf(60).Label->GetText(), "11");
}

TEST_F(MergeTest, TheCompactLayoutMergesWithoutACrowd) {
    // Two hits are enough here, whereas the normal layout keeps them apart until a crowd has
    // formed.
    ASSERT_TRUE(layer->Show(Hit(20, 7, 10), {0, 0}, Mode::Floating, true));
    ASSERT_TRUE(layer->Show(Hit(21, 7, 15), {5, 0}, Mode::Floating, true));
    EXPECT_EQ(layer->ActiveCount(), 1);
    EXPECT_EQ(ViewOf(21).Label->GetText(), "25");
}

class CapTest : public DamageNumberSystemTest {
protected:
    // 96 critical numbers (priority 50), each shown a millisecond after the one before.
    void Fill() {
        // The millisecond between hits gives every number an age of its own, so "the oldest" is a
        // single slot: the first. After 96 ms none has reached the critical style's 0.68 s, and
        // the layer is exactly full.
        for (int32_t i = 0; i < 96; ++i) {
            ASSERT_TRUE(layer->Show(Critical(1 + i, 1 + i, 10), {0, 0}, Mode::Floating, false));
            layer->Advance(0.001f);
        }
        ASSERT_EQ(layer->ActiveCount(), 96);
    }
};

TEST_F(CapTest, AtTheCapALowerPriorityIsDroppedAndAnEqualOneTakesTheOldest) {
    Fill();
    // A skill hit has priority 30 and every number on the layer 50. Show says false, and the
    // numbers already there are left alone.
    EXPECT_FALSE(layer->Show(Hit(200, 5, 10, DamageSourceKind::Skill), {0, 0}, Mode::Floating, false));
    EXPECT_EQ(layer->ActiveCount(), 96);
    Vector2 p;
    EXPECT_FALSE(layer->TryGetActiveStartPosition(200, p));
    // An equal priority is enough to take a place. The oldest number, sequence 1 in the first
    // slot, ends early, and the slot starts over at age zero.
    ASSERT_TRUE(layer->Show(Critical(201, 5, 10), {0, 0}, Mode::Floating, false));
    EXPECT_EQ(layer->ActiveCount(), 96);
    EXPECT_EQ(&ViewOf(201), &layer->Views()[0]);
    EXPECT_FALSE(layer->TryGetActiveStartPosition(1, p));
    EXPECT_FLOAT_EQ(ViewOf(201).Elapsed, 0.0f);
    // A higher priority takes the oldest of the lowest.
    ASSERT_TRUE(layer->Show(Hit(202, 5, 10, DamageSourceKind::Ultimate), {0, 0}, Mode::Floating, false));
    EXPECT_EQ(&ViewOf(202), &layer->Views()[1]);
    EXPECT_EQ(layer->ActiveCount(), 96);
}

TEST_F(CapTest, TheLowestPriorityGoesFirst) {
    for (int32_t i = 0; i < 95; ++i)
        ASSERT_TRUE(layer->Show(Critical(1 + i, 1 + i, 10), {0, 0}, Mode::Floating, false));
    // Makes the 95 critical numbers older than the normal one that follows. If age decided first,
    // one of them would have to go.
    layer->Advance(0.01f);
    ASSERT_TRUE(layer->Show(Hit(96, 96, 10), {0, 0}, Mode::Floating, false)); // the normal style, priority 0
    ASSERT_TRUE(layer->Show(Hit(97, 97, 10, DamageSourceKind::Skill), {0, 0}, Mode::Floating, false));
    // The skill hit at 30 replaces the normal number at 0 in the last slot, although that is the
    // youngest of all.
    EXPECT_EQ(&ViewOf(97), &layer->Views()[95]);
    EXPECT_EQ(ViewOf(97).Priority, 30);
    // Now every number outranks the normal style: it is dropped.
    EXPECT_FALSE(layer->Show(Hit(98, 98, 10), {0, 0}, Mode::Floating, false));
}

// Adds nothing to the base fixture; it only groups the tests of the compact layout under a name of
// their own.
class CompactTest : public DamageNumberSystemTest {};

TEST_F(CompactTest, TheCompactLayoutCapsSizeRiseAndPop) {
    // The normal style's size of 29 is cut to 28 and its rise of 40 to 19, but its punch of 1.08
    // is already under the limit of 1.15 and stays. The critical style is cut in all three: 55 to
    // 34, 74 to 19 and 1.52 to 1.15.
    ASSERT_TRUE(layer->Show(Hit(1, 1, 123), {0, 0}, Mode::Floating, true));
    ASSERT_TRUE(layer->Show(Critical(2, 2, 4567), {0, 300}, Mode::Floating, true));
    const View& normal = ViewOf(1);
    const View& critical = ViewOf(2);
    EXPECT_FLOAT_EQ(normal.Label->FontSize(), 28.0f);
    EXPECT_FLOAT_EQ(critical.Label->FontSize(), 34.0f);
    EXPECT_FLOAT_EQ(normal.RiseDistance, 19.0f);
    EXPECT_FLOAT_EQ(critical.RiseDistance, 19.0f);
    EXPECT_FLOAT_EQ(normal.PunchScale, 1.08f);
    EXPECT_FLOAT_EQ(critical.PunchScale, 1.15f);
    // "4567!" at 34 is 85 + 10 wide: 84 / (95 x 1.15) of its size.
    EXPECT_EQ(critical.Rect->Transform().SizeDelta(), Vector2(95, 42));
    // A number may take up 0.105 of the layer's width at its largest, which is 84 units here. This
    // one would reach 95 x 1.15 = 109.25, so it is scaled by about 0.77. The normal number reaches
    // just 56.16 and keeps its full size.
    EXPECT_NEAR(critical.DisplayScale, 0.105f * W / (95 * 1.15f), 1e-5f);
    // The display scale multiplies the whole animation, the start scale included, so the pop keeps
    // its shape at the smaller size.
    EXPECT_NEAR(critical.Rect->Transform().LocalScale().x, 0.55f * critical.DisplayScale, 1e-5f);
    EXPECT_FLOAT_EQ(normal.DisplayScale, 1.0f);
}

TEST_F(CompactTest, AFloatingNumberGlidesFromItsTargetToItsReservedColumn) {
    ASSERT_TRUE(layer->Show(Hit(1, 1, 12), {390, 0}, Mode::Floating, true));
    const View& v = ViewOf(1);
    // The column ends at 0.316 of the width from the centre, which is 252.8 units. The hit was at
    // 390, so the number starts near the edge, where clamping puts it, and has to travel inwards.
    EXPECT_NEAR(v.ReservedPosition.x, 0.316f * W, 1e-3f);
    EXPECT_GT(v.StartPosition.x, 370.0f);
    layer->Advance(v.Duration * 0.06f);
    Vector2 now;
    ASSERT_TRUE(layer->TryGetActivePosition(1, now));
    // At 0.06 of its life a quarter of the way to the column is left; by 0.16 it has arrived.
    EXPECT_NEAR(now.x, v.ReservedPosition.x + (v.StartPosition.x - v.ReservedPosition.x) * 0.25f, 1e-3f);
    layer->Advance(v.Duration * 0.1f);
    ASSERT_TRUE(layer->TryGetActivePosition(1, now));
    EXPECT_NEAR(now.x, 0.316f * W, 1e-3f);
    // A stationary number keeps its column where it was hit.
    ASSERT_TRUE(layer->Show(Hit(2, 2, 12), {390, -300}, Mode::Stationary, true));
    // The reserved column is the point of the hit itself, beyond the 252.8 that holds for floating
    // numbers, because a number that does not move could never glide to it.
    EXPECT_FLOAT_EQ(ViewOf(2).ReservedPosition.x, 390.0f);
}

// A hit that falls into the area of a young number is refused, not queued and not stacked, which
// keeps the numbers on the small layout readable.
TEST_F(CompactTest, AYoungNumberHoldsItsAreaAgainstPlainHits) {
    ASSERT_TRUE(layer->Show(Hit(1, 1, 50, DamageSourceKind::Skill), {0, 0}, Mode::Floating, true));
    // 0.112 x 800 across and 0.065 x 800 up are the area.
    EXPECT_FALSE(layer->Show(Hit(2, 2, 70, DamageSourceKind::Skill), {80, 40}, Mode::Floating, true));
    EXPECT_EQ(layer->ActiveCount(), 1);
    // Outside it, or on another lane, a number shows.
    ASSERT_TRUE(layer->Show(Hit(3, 3, 70, DamageSourceKind::Skill), {90, 0}, Mode::Floating, true));
    ASSERT_TRUE(layer->Show(Hit(4, 4, 70, DamageSourceKind::Skill, false, "arc", "p2"), {0, 0}, Mode::Floating, true));
    EXPECT_EQ(layer->ActiveCount(), 3);
    // Once older than 0.23 s the number gives its view to the next hit in its area.
    layer->Advance(0.24f);
    const View& first = ViewOf(1);
    ASSERT_TRUE(layer->Show(Hit(5, 5, 70, DamageSourceKind::Skill), {10, 10}, Mode::Floating, true));
    // The hit moves into the slot of the old number instead of opening another, so the count stays
    // at three and the area still holds one number.
    EXPECT_EQ(&ViewOf(5), &first);
    EXPECT_EQ(layer->ActiveCount(), 3);
    EXPECT_FLOAT_EQ(first.Elapsed, 0.0f);
    EXPECT_EQ(first.Label->GetText(), "70");
}

TEST_F(CompactTest, ACriticalHitOutranksAYoungNumberUnlessItIsASmallerCritical) {
    ASSERT_TRUE(layer->Show(Hit(1, 1, 50, DamageSourceKind::Skill), {0, 0}, Mode::Floating, true));
    const View& view = ViewOf(1);
    // The first number is brand new and would refuse a plain hit here; the critical one takes over
    // its slot at once.
    ASSERT_TRUE(layer->Show(Critical(2, 2, 100), {5, 5}, Mode::Floating, true));
    EXPECT_EQ(&ViewOf(2), &view);
    EXPECT_EQ(layer->ActiveCount(), 1);
    // A young critical number holds against a critical of no more damage.
    layer->Advance(0.3f);
    // At 0.3 s a plain number would long have given way, since its hold ends at 0.23 s. A critical
    // one holds longer, and an equal amount is not enough to displace it; one point more is.
    EXPECT_FALSE(layer->Show(Critical(3, 3, 100), {5, 5}, Mode::Floating, true));
    ASSERT_TRUE(layer->Show(Critical(4, 4, 101), {5, 5}, Mode::Floating, true));
    EXPECT_EQ(&ViewOf(4), &view);
    EXPECT_EQ(view.Label->GetText(), "101!");
    // The oldest of several candidates is the one reused.
    layer->ReleaseAll();
    ASSERT_TRUE(layer->Show(Hit(10, 10, 5, DamageSourceKind::Skill), {0, 0}, Mode::Floating, true));
    layer->Advance(0.1f);
    // 100 units above the first number, beyond the 52 that its area reaches, so both can stand
    // side by side.
    ASSERT_TRUE(layer->Show(Hit(11, 11, 5, DamageSourceKind::Skill), {0, 100}, Mode::Floating, true));
    layer->Advance(0.3f);
    const View& oldest = ViewOf(10);
    // The hit lands 50 units from each and so within both areas. Their ages are 0.4 and 0.3 s,
    // both past the hold and both short of the skill style's 0.58 s, and the older one gives up
    // its slot.
    ASSERT_TRUE(layer->Show(Hit(12, 12, 5, DamageSourceKind::Skill), {0, 50}, Mode::Floating, true));
    EXPECT_EQ(&ViewOf(12), &oldest);
    EXPECT_EQ(layer->ActiveCount(), 2);
}

TEST_F(DamageNumberSystemTest, CrowdsNeedsSixNumbersAndFourNearThePoint) {
    const Node& area = layer->GetNode();
    // Crowds takes a world position, so the test's points are converted from the layer's own space
    // first.
    auto world = [&](Vector2 local) { return area.Transform().TransformPoint(local); };
    for (int32_t i = 0; i < 5; ++i)
        ASSERT_TRUE(layer->Show(Hit(1 + i, 1 + i, 10, DamageSourceKind::Skill), {0, 0}, Mode::Stationary, false));
    // All five numbers are near the point, more than the four required, but the layer holds fewer
    // than six in all.
    EXPECT_FALSE(layer->Crowds(world({0, 0})));
    // The sixth number is far away and raises just the total. The answer changes, which shows that
    // the two counts are separate conditions.
    ASSERT_TRUE(layer->Show(Hit(6, 6, 10, DamageSourceKind::Skill), {300, 300}, Mode::Stationary, false));
    EXPECT_TRUE(layer->Crowds(world({0, 0})));
    // This point is about 124 units from the centre and still counts, while (0, 120) further down,
    // nearer in a straight line, does not.
    EXPECT_TRUE(layer->Crowds(world({95, -80})));
    EXPECT_FALSE(layer->Crowds(world({130, 0})));
    EXPECT_FALSE(layer->Crowds(world({0, 120})));
    // Three near and three away is not a crowd.
    layer->ReleaseAll();
    // Six numbers meet the first condition, but just three of them are near the centre. The others
    // stand 300 units to the left, and in stationary mode they stay there.
    for (int32_t i = 0; i < 6; ++i)
        ASSERT_TRUE(layer->Show(Hit(10 + i, 10 + i, 10, DamageSourceKind::Skill), {i < 3 ? 0.0f : -300.0f, 0},
                                Mode::Stationary, false));
    EXPECT_FALSE(layer->Crowds(world({0, 0})));
}

TEST_F(DamageNumberSystemTest, EvidenceOfANumberByLaneAndSequence) {
    ASSERT_TRUE(layer->Show(Critical(5, 1, 123), {40, 50}, Mode::Floating, false));
    // The critical style lasts 0.68 s, and at 0.06 of that the fade-in is halfway, hence the alpha
    // of 0.5 below.
    layer->Advance(0.0408f); // n = 0.06 of 0.68 s
    Vector2 position;
    // The outputs start with values that no answer would give, so one that the query fails to
    // write is noticed.
    std::string text = "stale";
    float alpha = -1;
    Platform::Rect bounds;
    ASSERT_TRUE(layer->TryGetActiveEvidence("p1", 5, position, text, alpha, bounds));
    const View& v = ViewOf(5);
    EXPECT_EQ(position, v.Rect->Transform().AnchoredPosition());
    EXPECT_EQ(text, "123!");
    EXPECT_NEAR(alpha, 0.5f, 1e-4f);
    const float scale = v.Rect->Transform().LocalScale().x;
    const Vector2 size = v.Rect->Transform().SizeDelta();
    // The bounds are what can be seen at this moment, the size times the current scale, and not
    // the layout size. The view is 4 x 27.5 + 10 = 120 wide, and at a scale of about 1.11 it
    // covers some 133 units.
    EXPECT_NEAR(bounds.width, size.x * scale, 1e-3f);
    EXPECT_NEAR(bounds.height, size.y * scale, 1e-3f);
    // The layer's local space counts from its pivot, the centre.
    EXPECT_NEAR(bounds.center().x, position.x, 1e-3f);
    EXPECT_NEAR(bounds.center().y, position.y, 1e-3f);
    EXPECT_TRUE(layer->TryGetActiveStartPosition("p1", 5, position));
    // A sequence identifies a number only together with its lane, so the same sequence asked for
    // on another lane is not found.
    EXPECT_FALSE(layer->TryGetActiveStartPosition("p2", 5, position));
    EXPECT_FALSE(layer->TryGetActiveEvidence("p2", 5, position, text, alpha, bounds));
    // After a miss every output is cleared, so a caller that ignores the result does not go on
    // with the evidence of the previous number.
    EXPECT_EQ(position, Vector2(0, 0));
    EXPECT_EQ(text, "");
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_EQ(bounds.width, 0.0f);
    // A hidden layer still answers, but says the number is not on screen.
    battle->SetActive(false);
    // False here does not mean "not found": the text is filled in all the same. A caller can tell
    // the two apart by the outputs.
    EXPECT_FALSE(layer->TryGetActiveEvidence("p1", 5, position, text, alpha, bounds));
    EXPECT_EQ(text, "123!");
}

TEST_F(DamageNumberSystemTest, ReleaseAllEmptiesTheLayer) {
    // Each hit has its own target, so none of them merge and twenty slots are really in use, even
    // beyond the twelve at which merging starts.
    for (int32_t i = 0; i < 20; ++i) ASSERT_TRUE(layer->Show(Hit(1 + i, 1 + i, 10), {0, 0}, Mode::Floating, false));
    layer->ReleaseAll();
    EXPECT_EQ(layer->ActiveCount(), 0);
    for (const View& v : layer->Views()) {
        EXPECT_FALSE(v.Active);
        EXPECT_FALSE(v.Rect->ActiveSelf());
    }
    // Released views are shown again first.
    ASSERT_TRUE(layer->Show(Hit(30, 1, 10), {0, 0}, Mode::Floating, false));
    // The search for a free slot begins at the front again.
    EXPECT_EQ(&ViewOf(30), &layer->Views()[0]);
}

TEST_F(DamageNumberSystemTest, TheFrameStepsTheNumbersOnUnscaledTime) {
    ASSERT_TRUE(layer->Show(Hit(1, 1, 10), {0, 0}, Mode::Floating, false));
    // The step passed to Update reaches the numbers at full length: 0.1 s in, 0.1 s of age.
    layer->Update(0.1f);
    EXPECT_NEAR(ViewOf(1).Elapsed, 0.1f, 1e-6f);
}

// A wall of 10^30 health takes hits of thirty-one digits. Every pooled label has room for the longest
// amount from the start, so a label's first long number, critical mark included, grows neither its text
// nor its mesh: once the canvas's lists and the shared text engine have seen two frames of such numbers,
// the next ones on fresh labels cost the heap nothing.
TEST_F(DamageNumberSystemTest, LongNumbersShowOnFreshLabelsWithoutAllocating) {
    int64_t sequence = 0;
    auto frame = [&] {
        // The amounts have 31, 39 and 30 digits. The one above 1e38 is sent as a critical hit, so
        // the longest text also carries the mark.
        for (float amount : {1.0e30f, 3.4e38f, 9.87e29f}) {
            ++sequence;
            const DamageAppliedEvent hit = amount > 1.0e38f ? Critical(sequence, static_cast<int32_t>(sequence), amount)
                                                            : Hit(sequence, static_cast<int32_t>(sequence), amount);
            ASSERT_TRUE(layer->Show(hit, {60.0f * static_cast<float>(sequence), 0}, Mode::Floating, false));
        }
        // The canvas update belongs to the measured frame, so building the label meshes is counted
        // along with setting the texts.
        scene.UpdateCanvas();
    };
    // Two frames warm up what is shared. Nothing is advanced between them, so no number ends, and
    // the measured frame has to take three slots that were not used before.
    frame();
    frame();
    const long long before = Testing::AllocationCount();
    frame();
    EXPECT_EQ(Testing::AllocationCount() - before, 0);
    EXPECT_EQ(ViewOf(7).Label->GetText().size(), 31u);
    // The largest float's 39 digits and the mark.
    EXPECT_EQ(ViewOf(8).Label->GetText().size(), 40u);
    EXPECT_TRUE(ViewOf(8).Label->GetText().ends_with('!'));
}

TEST(DamageNumberSystemText, AmountsPrintRoundedWithoutTheCriticalMark) {
    // 1234.5 is exact as a float, so this is a true tie, and it goes up; rounding ties to even
    // would print 1234.
    EXPECT_EQ(DamageNumberSystem::FormatAmountForPresentation(1234.5f), "1235");
    // An amount above zero can still print as "0" when it is less than one half.
    EXPECT_EQ(DamageNumberSystem::FormatAmountForPresentation(0.4f), "0");
    // Large amounts are written out in full, with neither separators nor an exponent.
    EXPECT_EQ(DamageNumberSystem::FormatAmountForPresentation(2500000.0f), "2500000");
}

} // namespace
} // namespace Pelloran::Visuals
