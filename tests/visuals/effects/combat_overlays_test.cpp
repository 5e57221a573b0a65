// The hit burst and the ultimate splash: their layers, timelines and self-destruction, the theme and
// accent tables, the choreographies' pieces and their fallbacks without authored sprites.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "tests/platform/render/gl_fixture.h"
#include "tests/ui/kit/kit_draw_fixture.h"
#include "tests/visuals/effects/hero_fixture.h"
#include "ui/language/game_language.h"
#include "visuals/effects/combat_vfx_controller.h"
#include "visuals/effects/ultimate_vfx_controller.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Core::Units::UltimateEffectKind;
using Platform::Color;
using Platform::Vector2;
using Shape = CombatSoftGraphic::Shape;
using Theme = UltimateVfxController::Theme;
using Platform::Render::Testing::Near;

// A hero whose ultimate has the effect kind.
Core::Units::UnitDefinition Hero(int32_t kind, Color color = {0.4f, 0.6f, 0.8f, 1}, std::string ability = "星落") {
    Core::Units::UnitDefinition hero = Testing::ShotHero("hero", color);
    // The cast lets a test pass a bare number, including ones such as 25 that fall back to the
    // radiance theme. The tests here read back only the ability name, the kind and the hero's
    // colour; the other arguments just have to be accepted.
    hero.ConfigureUltimate("hero.ult", std::move(ability), "", static_cast<UltimateEffectKind>(kind), 40, 1, 0, 0);
    return hero;
}

// Searches in build order and returns the first match, or null if there is none. The pointer leads
// into the splash's own list, so use it while the splash lives and before another piece is added
// to it.
const UltimateVfxController::Piece* PieceNamed(const UltimateVfxController& splash, std::string_view name) {
    for (const auto& piece : splash.Pieces())
        if (piece.Rect->Name() == name) return &piece;
    return nullptr;
}

// Gives each test its own engine, scene and a 720 by 1280 battle node under a canvas. Overlays are
// spawned under that node, so nothing built by one test is seen by the next.
class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        root.AddComponent<Canvas>();
        screen = &root.CreateChild("Battle");
        screen->Transform().SetSizeDelta({720, 1280});
    }

    // The declaration order matters: members are built top to bottom, so the engine exists before
    // the scene that takes it, and the scene before the root it creates. They are torn down in
    // reverse.
    Platform::Engine engine;
    Scene scene;
    Node& root;
    Node* screen = nullptr;
};

// The hit burst.

TEST_F(OverlayTest, ABurstHasFourSoftLayersStretchedOverItsParent) {
    // A missing parent gives null back instead of a burst, so callers may pass a parent they did
    // not find.
    EXPECT_EQ(CombatVfxController::Spawn(nullptr, {1, 0, 0, 1}, 1), nullptr);
    CombatVfxController* burst = CombatVfxController::Spawn(screen, {1, 0.5f, 0, 1}, 0.5f);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetNode().Name(), "CombatVfx");
    EXPECT_EQ(burst->GetNode().Transform().AnchorMax(), (Vector2{1, 1}));
    // One row for a child of the burst, in sibling order. The anchors are fractions of the parent:
    // 0.35 to 0.65 makes the glow 30 percent of the parent's width and height, centred.
    struct Layer {
        const char* name;
        Shape shape;
        Vector2 min, max;
    };
    const Layer layers[] = {{"SoftRadiance", Shape::Glow, {0.35f, 0.35f}, {0.65f, 0.65f}},
                            {"HollowShockwave", Shape::Halo, {0.23f, 0.23f}, {0.77f, 0.77f}},
                            {"DriftingEcho", Shape::Arc, {0.22f, 0.22f}, {0.78f, 0.78f}},
                            {"WhiteHotGlint", Shape::Beam, {0.18f, 0.49f}, {0.82f, 0.51f}}};
    // This has to be an assertion that stops the test, because the loop below indexes four
    // children.
    ASSERT_EQ(burst->GetNode().ChildCount(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const Node& child = burst->GetNode().Child(i);
        EXPECT_EQ(child.Name(), layers[i].name);
        EXPECT_EQ(child.GetComponent<CombatSoftGraphic>()->Geometry(), layers[i].shape);
        EXPECT_EQ(child.Transform().AnchorMin(), layers[i].min);
        EXPECT_EQ(child.Transform().AnchorMax(), layers[i].max);
        // With no size of its own a layer takes its whole extent from its anchors, so it scales
        // with the parent.
        EXPECT_EQ(child.Transform().SizeDelta(), (Vector2{0, 0}));
    }
    // The first frame: the glow and glint at full strength, the ring pale, the echo not yet there.
    EXPECT_FLOAT_EQ(burst->Glow()->GetColor().a, 0.19f);
    // The glow starts at three tenths of its laid-out size and grows from there, as the next test
    // shows.
    EXPECT_FLOAT_EQ(burst->Glow()->GetNode().Transform().LocalScale().x, 0.3f);
    // The ring is the burst's colour taken 65 percent of the way to white: green 0.5 + 0.65 × 0.5
    // = 0.825 and blue 0 + 0.65 × 1 = 0.65, with an alpha of its own.
    EXPECT_EQ(burst->Ring()->GetColor(), (Color{1, 0.825f, 0.65f, 0.62f}));
    EXPECT_FLOAT_EQ(burst->Echo()->GetColor().a, 0.0f);
    // The echo turns from -24 to 14 degrees over the burst, so this is the start of that sweep.
    EXPECT_FLOAT_EQ(burst->Echo()->GetNode().Transform().Rotation(), -24.0f);
    EXPECT_EQ(burst->Glint()->GetColor(), (Color{1, 1, 1, 0.62f}));
}

TEST_F(OverlayTest, ABurstEasesOutAndEndsItself) {
    CombatVfxController* burst = CombatVfxController::Spawn(screen, {0.2f, 0.4f, 1, 1}, 1.0f);
    // Present draws the burst at the moment it is given and does not add up time, so the test can
    // jump from 0.5 back to 0.28. The burst lasts one second, so seconds and progress are the same
    // number here.
    burst->Present(0.5f);
    // The glow fades with the square of the time left: 0.19 × 0.5 × 0.5 = 0.0475.
    EXPECT_NEAR(burst->Glow()->GetColor().a, 0.0475f, 1e-6f);
    EXPECT_NEAR(burst->Glow()->GetNode().Transform().LocalScale().x, 1.0875f, 1e-6f);
    // The ring falls off a little slower than the glow, with the power 1.8 of the time left
    // instead of 2.
    EXPECT_NEAR(burst->Ring()->GetColor().a, 0.62f * std::pow(0.5f, 1.8f), 1e-6f);
    EXPECT_NEAR(burst->Ring()->GetNode().Transform().LocalScale().x, 1.1325f, 1e-6f);
    EXPECT_NEAR(burst->Echo()->GetColor().a, 0.18f, 1e-6f);
    EXPECT_NEAR(burst->Echo()->GetNode().Transform().LocalScale().x, 1.32f, 1e-6f);
    // The turn is linear, unlike the scales: half of the 38 degrees from -24 to 14 is 19, which
    // gives -5.
    EXPECT_NEAR(burst->Echo()->GetNode().Transform().Rotation(), -5.0f, 1e-5f);
    // Compared exactly, because a glint that is over must be held at zero and not run on into a
    // negative alpha.
    EXPECT_EQ(burst->Glint()->GetColor().a, 0.0f);
    // These two moments bracket the end of the glint. It still shows at 0.28 and is gone at
    // 0.2858, which fits a fade 3.5 times as fast as the burst, since 1 / 3.5 is about 0.2857.
    burst->Present(0.28f);
    EXPECT_GT(burst->Glint()->GetColor().a, 0.0f);
    burst->Present(0.2858f);
    EXPECT_LT(burst->Glint()->GetColor().a, 1e-6f);
    burst->Present(1.0f);
    // At the very end the turn has reached its last angle and the ring has no alpha left, so
    // removing the node causes no visible jump.
    EXPECT_EQ(burst->Echo()->GetNode().Transform().Rotation(), 14.0f);
    EXPECT_EQ(burst->Ring()->GetColor().a, 0.0f);
}

TEST_F(OverlayTest, ABurstAskedForNoTimeLastsATenthOfASecond) {
    CombatVfxController* burst = CombatVfxController::Spawn(screen, {1, 1, 1, 1}, 0);
    // A duration of zero is raised to 0.1 s, which keeps progress, time divided by duration, from
    // dividing by zero.
    EXPECT_FLOAT_EQ(burst->Duration(), 0.1f);
    // The two steps add up to the duration, so the burst must outlive the first and end on the
    // second, when its time is reached and not a frame later.
    burst->Update(0.09f);
    EXPECT_FALSE(burst->GetNode().IsDestroyed());
    burst->Update(0.01f);
    EXPECT_TRUE(burst->GetNode().IsDestroyed());
    // Not a number compares false with everything, so a minimum written the wrong way round would
    // let it through and the burst would never reach its end.
    EXPECT_FLOAT_EQ(CombatVfxController::Spawn(screen, {1, 1, 1, 1}, NAN)->Duration(), 0.1f);
}

// A component added straight to a node has none of the layers that Spawn builds. Update must then
// do nothing, even for times longer than the shortest burst and the longest splash, and must leave
// the node to its owner.
TEST_F(OverlayTest, ControllersAddedWithoutBuildingStayIdle) {
    CombatVfxController& burst = screen->CreateChild("Bare").AddComponent<CombatVfxController>();
    UltimateVfxController& splash = screen->CreateChild("BareSplash").AddComponent<UltimateVfxController>();
    burst.Update(1.0f);
    splash.Update(5.0f);
    EXPECT_FALSE(burst.GetNode().IsDestroyed());
    EXPECT_FALSE(splash.GetNode().IsDestroyed());
}

// The ultimate splash.

TEST_F(OverlayTest, EveryEffectKindHasItsTheme) {
    // The index is the numeric value of the effect kind, so reordering the enum breaks this table.
    // Several kinds share a theme: 0, 8, 14 and 16 are all flame.
    const Theme expected[] = {Theme::Flame,    Theme::Frost,    Theme::Thunder,  Theme::Radiance, Theme::Radiance,
                              Theme::Radiance, Theme::Radiance, Theme::Void,     Theme::Flame,    Theme::Sword,
                              Theme::Void,     Theme::Radiance, Theme::Radiance, Theme::Void,     Theme::Flame,
                              Theme::Frost,    Theme::Flame,    Theme::Sword,    Theme::Sword,    Theme::Void};
    for (int32_t kind = 0; kind < 20; ++kind)
        EXPECT_EQ(UltimateVfxController::ResolveTheme(static_cast<UltimateEffectKind>(kind)), expected[kind]) << kind;
    // Numbers on both sides of the table, out to the ends of the integer range, must give
    // radiance, so a lookup has to check its lower bound as well as its upper one.
    for (int32_t kind : {20, 25, 1000, INT32_MAX, -1, -20, INT32_MIN})
        EXPECT_EQ(UltimateVfxController::ResolveTheme(static_cast<UltimateEffectKind>(kind)), Theme::Radiance) << kind;
}

TEST_F(OverlayTest, EachThemeHasItsAccentAndRadianceLightensTheHero) {
    // The hero's alpha is below 1 on purpose: the five fixed accents come back opaque and take
    // nothing from the hero, while radiance carries the alpha along.
    const Color hero{0.2f, 0.6f, 1.0f, 0.6f};
    EXPECT_EQ(UltimateVfxController::ResolveAccent(Theme::Flame, hero), (Color{1, 0.64f, 0.26f, 1}));
    EXPECT_EQ(UltimateVfxController::ResolveAccent(Theme::Frost, hero), (Color{0.28f, 0.82f, 1, 1}));
    EXPECT_EQ(UltimateVfxController::ResolveAccent(Theme::Thunder, hero), (Color{0.48f, 0.88f, 1, 1}));
    EXPECT_EQ(UltimateVfxController::ResolveAccent(Theme::Sword, hero), (Color{1, 0.86f, 0.48f, 1}));
    EXPECT_EQ(UltimateVfxController::ResolveAccent(Theme::Void, hero), (Color{0.65f, 0.2f, 1, 1}));
    // Kind 25 is outside the table, so this one splash covers both the fallback to radiance and
    // the accent worked out from the hero's colour.
    const Core::Units::UnitDefinition def = Hero(25, hero);
    UltimateVfxController* splash = UltimateVfxController::Spawn(screen, &def, 1.5f);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetTheme(), Theme::Radiance);
    const Color accent = splash->Accent();
    // Radiance moves each channel a quarter of the way to white: red 0.2 + 0.25 × 0.8 = 0.4, green
    // 0.6 + 0.25 × 0.4 = 0.7. Alpha goes the same way, from 0.6 to 0.7.
    EXPECT_NEAR(accent.r, 0.4f, 1e-6f);
    EXPECT_NEAR(accent.g, 0.7f, 1e-6f);
    EXPECT_NEAR(accent.b, 1.0f, 1e-6f);
    EXPECT_NEAR(accent.a, 0.7f, 1e-6f);
}

TEST_F(OverlayTest, NoSplashWithoutAParentAHeroOrAnUltimate) {
    const Core::Units::UnitDefinition hero = Hero(0);
    EXPECT_EQ(UltimateVfxController::Spawn(nullptr, &hero, 1), nullptr);
    EXPECT_EQ(UltimateVfxController::Spawn(screen, nullptr, 1), nullptr);
    Platform::AssetDatabase db(std::filesystem::temp_directory_path());
    // Loading from JSON gives a hero with no ultimate at all, which the helper above cannot make
    // because it configures one for whatever hero it returns.
    const auto plain = Core::Units::UnitDefinition::FromAsset(
        Platform::Json::json::parse(R"({"combatStyle": 7, "ultimate": null})"), db, "");
    ASSERT_EQ(plain->Ultimate(), nullptr);
    EXPECT_EQ(UltimateVfxController::Spawn(screen, plain.get(), 1), nullptr);
    // The refusals must come before anything is built, so that no empty overlay is left under the
    // battle.
    EXPECT_EQ(screen->ChildCount(), 0u);
}

TEST_F(OverlayTest, TheSplashLastsOneToTwoSecondsAndFadesInAndOut) {
    const Core::Units::UnitDefinition hero = Hero(2);
    // The asked duration is held between 1 and 2 seconds, and one that is not a number counts as
    // the shortest. These three splashes stay unused on the screen; the timeline below is read
    // from the fourth.
    EXPECT_FLOAT_EQ(UltimateVfxController::Spawn(screen, &hero, 0.5f)->Duration(), 1.0f);
    EXPECT_FLOAT_EQ(UltimateVfxController::Spawn(screen, &hero, 5.0f)->Duration(), 2.0f);
    EXPECT_FLOAT_EQ(UltimateVfxController::Spawn(screen, &hero, NAN)->Duration(), 1.0f);
    UltimateVfxController& splash = *UltimateVfxController::Spawn(screen, &hero, 1.0f);
    // The overlay fades in over 0.12 s, so 0.06 s is halfway. The title swells along half a sine
    // wave lasting 0.25 s, and 0.06 / 0.25 is the 0.24 in the sine.
    splash.Update(0.06f);
    EXPECT_NEAR(splash.Group()->Alpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(splash.Title()->GetNode().Transform().LocalScale().x, 1.0f + 0.045f * std::sin(0.24f * 3.14159265f),
                1e-5f);
    // Now 0.125 s in, the middle of the title's pulse, where the sine is 1 and the scale peaks at
    // 1.045.
    splash.Update(0.065f);
    EXPECT_NEAR(splash.Title()->GetNode().Transform().LocalScale().x, 1.045f, 1e-4f);
    // At half a second the fade-in and the pulse are both over, and the scale must be back at 1
    // and not follow the sine into its negative half.
    splash.Update(0.375f);
    EXPECT_FLOAT_EQ(splash.Group()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(splash.Title()->GetNode().Transform().LocalScale().x, 1.0f);
    // At 0.89 s the overlay is midway through its fade-out, which takes the last 0.22 s of the
    // splash: 0.11 / 0.22 = 0.5.
    splash.Update(0.39f);
    EXPECT_NEAR(splash.Group()->Alpha(), 0.5f, 1e-4f);
    EXPECT_FALSE(splash.GetNode().IsDestroyed());
    // The running time reaches the full second here. The alpha is already zero when the node is
    // destroyed, so the splash does not pop out of view.
    splash.Update(0.11f);
    EXPECT_EQ(splash.Group()->Alpha(), 0.0f);
    EXPECT_TRUE(splash.GetNode().IsDestroyed());
}

TEST_F(OverlayTest, TheSplashHasAVeilAndATitlePlateOnTop) {
    // A child that is there first shows that the splash is added after its siblings and not in
    // front of them: it gets index 1.
    screen->CreateChild("Board");
    const Core::Units::UnitDefinition hero = Hero(0);
    UltimateVfxController& splash = *UltimateVfxController::Spawn(screen, &hero, 1.5f);
    Node& overlay = splash.GetNode();
    EXPECT_EQ(overlay.Name(), "UltimateVfx");
    EXPECT_EQ(overlay.SiblingIndex(), 1);
    // The overlay covers the whole battle, so it must let touches through to what lies beneath it.
    EXPECT_FALSE(splash.Group()->BlocksRaycasts());
    EXPECT_FALSE(splash.Group()->Interactable());
    EXPECT_EQ(overlay.Child(0).Name(), "Veil");
    EXPECT_EQ(overlay.Child(0).GetComponent<Image>()->GetColor(), (Color{0.015f, 0.025f, 0.055f, 0.2f}));
    // The plate has to be the last child, after the veil and the pieces, so that the title is
    // drawn over the effect. New pieces must therefore go in before it.
    Node& plate = overlay.Child(overlay.ChildCount() - 1);
    EXPECT_EQ(plate.Name(), "UltimateNamePlate");
    EXPECT_EQ(plate.Transform().AnchorMin(), (Vector2{0.18f, 0.44f}));
    EXPECT_EQ(plate.Transform().AnchorMax(), (Vector2{0.82f, 0.56f}));
    // The outline takes the accent, so the plate's frame changes with the theme while the title
    // stays white.
    EXPECT_EQ(plate.GetComponent<Outline>()->EffectColor(), splash.Accent());
    const Text& title = *splash.Title();
    EXPECT_EQ(title.GetNode().Parent(), &plate);
    EXPECT_EQ(title.GetText(), "終結技 · 星落");
    EXPECT_EQ(title.FontSize(), 38);
    EXPECT_EQ(title.Style(), FontStyle::Normal);
    EXPECT_EQ(title.Alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(title.GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(title.RaycastTarget());
    EXPECT_EQ(title.GetNode().GetComponent<Shadow>()->EffectColor(), (Color{0.02f, 0.01f, 0.04f, 1}));
    // Veil, plate and the fourteen flame pieces.
    EXPECT_EQ(overlay.ChildCount(), 16u);
}

TEST_F(OverlayTest, TheTitleReadsInEachLanguage) {
    // The selected language is shared by the whole process. The destructor puts the source
    // language back however the test is left, or later tests would read their titles in
    // Vietnamese.
    struct Restore {
        ~Restore() { UI::GameLanguage::Select(UI::GameLanguage::SourceCode); }
    } restore;
    const Core::Units::UnitDefinition hero = Hero(0, {1, 1, 1, 1}, "星隕");
    // Both halves of the title are translated: the word for an ultimate and the hero's own ability
    // name. Traditional Chinese and Japanese share the ability name and differ in the prefix.
    const std::pair<const char*, const char*> titles[] = {{"zh-Hant", "終結技 · 星隕"}, {"zh-Hans", "终结技 · 星陨"},
                                                          {"en", "Ultimate · Meteor"},  {"ja", "必殺技 · 星隕"},
                                                          {"ko", "궁극기 · 유성"},      {"vi", "Tuyệt kỹ · Tinh Vẫn"}};
    for (const auto& [code, title] : titles) {
        // The language must be chosen before the spawn, because the title's text is read straight
        // after it with no update in between.
        UI::GameLanguage::Select(code);
        EXPECT_EQ(UltimateVfxController::Spawn(screen, &hero, 1)->Title()->GetText(), title) << code;
    }
}

TEST_F(OverlayTest, EachThemeBuildsItsPieces) {
    // The count and the two end names together pin the build order. For frost the 21 pieces are
    // five rings, numbered 0 to 4, and sixteen shards, numbered 0 to 15.
    struct Case {
        int32_t kind;
        Theme theme;
        size_t pieces;
        const char* first;
        const char* last;
    };
    for (const Case& c :
         {Case{0, Theme::Flame, 14, "Meteor_0", "FireImpact"}, Case{1, Theme::Frost, 21, "FrostRing_0", "IceShard_15"},
          Case{2, Theme::Thunder, 10, "Lightning_0", "ThunderImpact"},
          Case{9, Theme::Sword, 11, "SwordSlash_0", "SwordSeal"}, Case{7, Theme::Void, 19, "VoidShard_0", "VoidCore"},
          Case{3, Theme::Radiance, 15, "RadianceRay_0", "RadianceHalo"}}) {
        const Core::Units::UnitDefinition hero = Hero(c.kind);
        UltimateVfxController& splash = *UltimateVfxController::Spawn(screen, &hero, 1.5f);
        EXPECT_EQ(splash.GetTheme(), c.theme) << c.kind;
        // Stops the test on a wrong count, since taking the front or back of an empty list is
        // undefined.
        ASSERT_EQ(splash.Pieces().size(), c.pieces) << c.kind;
        EXPECT_EQ(splash.Pieces().front().Rect->Name(), c.first);
        EXPECT_EQ(splash.Pieces().back().Rect->Name(), c.last);
        for (const auto& piece : splash.Pieces()) {
            // A new piece is transparent until an update reaches its delay, so a splash drawn
            // before its first update shows no stray shapes.
            EXPECT_EQ(piece.Image->GetColor().a, 0.0f) << piece.Rect->Name();
            // No authored sprites are set up in this test, so each piece must have fallen back to
            // a soft graphic. The unchecked casts in later tests rest on this.
            EXPECT_NE(dynamic_cast<CombatSoftGraphic*>(piece.Image), nullptr) << piece.Rect->Name();
        }
    }
}

TEST_F(OverlayTest, WithoutTheWispTheMeteorsAreTurnedSoftBeams) {
    const Core::Units::UnitDefinition hero = Hero(0);
    UltimateVfxController& splash = *UltimateVfxController::Spawn(screen, &hero, 1.5f);
    // The first thirteen pieces are the meteors; the fourteenth is the impact, checked separately
    // below.
    for (int i = 0; i < 13; ++i) {
        const auto& piece = splash.Pieces()[static_cast<size_t>(i)];
        const RectTransform& rect = piece.Rect->Transform();
        EXPECT_EQ(static_cast<CombatSoftGraphic*>(piece.Image)->Geometry(), Shape::Beam);
        // The thickness cycles through 40, 48, 56 and 64 by index, so meteor 7 has 40 + 8 × 3 =
        // 64.
        EXPECT_EQ(rect.SizeDelta(), (Vector2{132, 40.0f + 8.0f * static_cast<float>(i % 4)})) << i;
        // A meteor leans by -22 degrees. The beam is laid along its width and turned a further 90,
        // which gives 68, and the same value is kept as the spin that later frames start from.
        EXPECT_FLOAT_EQ(rect.Rotation(), 68.0f);
        EXPECT_FLOAT_EQ(piece.Spin, 68.0f);
        EXPECT_FLOAT_EQ(piece.Opacity, 0.76f);
        EXPECT_FLOAT_EQ(piece.Lifetime, 0.76f);
        EXPECT_EQ(rect.LocalScale().x, 0.35f);
    }
    const auto& impact = splash.Pieces().back();
    EXPECT_EQ(static_cast<CombatSoftGraphic*>(impact.Image)->Geometry(), Shape::Halo);
    EXPECT_FLOAT_EQ(impact.Opacity, 0.52f);
    EXPECT_EQ(impact.Start, (Vector2{0.5f, 0.46f}));
    // The impact stays where the meteors land and only grows, from a twentieth of its size to 1.35
    // times it.
    EXPECT_EQ(impact.End, impact.Start);
    EXPECT_EQ(impact.StartScale.x, 0.05f);
    EXPECT_EQ(impact.EndScale.x, 1.35f);
}

TEST_F(OverlayTest, JudgmentBladesFallBackToSoftBeamsAndKeepTheirBladeTiming) {
    const Core::Units::UnitDefinition hero = Hero(17);
    UltimateVfxController& splash = *UltimateVfxController::Spawn(screen, &hero, 1.5f);
    // Seven slashes come first and the blades begin at index 7, so the second blade is at 8. The
    // name is checked next in case that order changes.
    const auto& blade = splash.Pieces()[8]; // JudgmentBlade_1
    EXPECT_EQ(blade.Rect->Name(), "JudgmentBlade_1");
    EXPECT_NE(dynamic_cast<CombatSoftGraphic*>(blade.Image), nullptr);
    EXPECT_EQ(blade.Rect->Transform().SizeDelta(), (Vector2{158, 64}));
    // The middle blade stands upright, so its 90 degrees are the beam's turn alone; the third one,
    // in the table further down, is at 97.
    EXPECT_FLOAT_EQ(blade.Spin, 90.0f);
    // Blades keep a shorter life and a stronger opacity than the usual 0.76 for both, even when a
    // beam stands in for the sprite.
    EXPECT_FLOAT_EQ(blade.Lifetime, 0.62f);
    EXPECT_FLOAT_EQ(blade.Opacity, 0.94f);
    // The collapsing core of the void is an arc that shrinks.
    const Core::Units::UnitDefinition voidHero = Hero(10);
    UltimateVfxController& collapse = *UltimateVfxController::Spawn(screen, &voidHero, 1.5f);
    // The core is built last. It runs the other way from the impacts and rings: it starts at 1.8
    // times its size and closes to 0.12.
    const auto& core = collapse.Pieces().back();
    EXPECT_EQ(static_cast<CombatSoftGraphic*>(core.Image)->Geometry(), Shape::Arc);
    EXPECT_EQ(core.StartScale.x, 1.8f);
    EXPECT_EQ(core.EndScale.x, 0.12f);
}

TEST_F(OverlayTest, APieceMovesEasesAndFadesOverItsLifetime) {
    // The first ray: delay 0, lifetime 0.76, from the centre towards (0.98, 0.5), spin 180 once laid along its width.
    struct Case {
        float f, alpha;
    };
    // The smooth step used for both fades. Alpha rises over the first 0.12 of the life, holds
    // until 0.48 and falls over the remaining 0.52, so 0.06 and 0.74 are the halfway points, where
    // the curve gives exactly one half.
    const auto s = [](float x) { return 3 * x * x - 2 * x * x * x; };
    for (const Case c : {Case{0.06f, 0.76f * 0.5f}, Case{0.12f, 0.76f}, Case{0.48f, 0.76f},
                         Case{0.5f, 0.76f * (1 - s(0.02f / 0.52f))}, Case{0.74f, 0.76f * 0.5f}, Case{1.0f, 0.0f}}) {
        const Core::Units::UnitDefinition hero = Hero(3);
        // A new splash for each case, because updates add up. At two seconds it outlasts the ray,
        // so the ray's life is not cut short.
        UltimateVfxController& splash = *UltimateVfxController::Spawn(screen, &hero, 2.0f);
        const auto& ray = splash.Pieces()[0];
        ASSERT_EQ(ray.End, (Vector2{0.98f, 0.5f}));
        splash.Update(c.f * 0.76f);
        // Movement, scale and turn share one cubic ease-out. At half the life g is 1 - 0.125 =
        // 0.875, so the ray is already at x = 0.5 + 0.48 × 0.875 = 0.92.
        const float g = 1 - (1 - c.f) * (1 - c.f) * (1 - c.f);
        const RectTransform& rect = ray.Rect->Transform();
        EXPECT_NEAR(rect.AnchorMin().x, 0.5f + 0.48f * g, 1e-5f) << c.f;
        // A piece moves by its anchors, which stay together as a single point, so its path scales
        // with the screen while its size stays in canvas units.
        EXPECT_EQ(rect.AnchorMin(), rect.AnchorMax()) << c.f;
        EXPECT_NEAR(rect.LocalScale().x, 0.15f + 0.85f * g, 1e-5f) << c.f;
        // The ray also drifts by 9 degrees over its life, on top of the turn it was laid out with.
        EXPECT_NEAR(rect.Rotation(), 180.0f + 9.0f * g, 1e-4f) << c.f;
        EXPECT_NEAR(ray.Image->GetColor().a, c.alpha, 1e-5f) << c.f;
        EXPECT_EQ(ray.Image->GetColor().g, splash.Accent().g) << c.f;
    }
}

TEST_F(OverlayTest, APieceWaitsAtItsStartUntilItsDelay) {
    const Core::Units::UnitDefinition hero = Hero(3);
    UltimateVfxController& splash = *UltimateVfxController::Spawn(screen, &hero, 2.0f);
    // The fourteenth ray starts last, with 0.018 s between neighbours: 13 × 0.018 = 0.234.
    const auto& late = splash.Pieces()[13]; // delay 0.234
    // Still before the delay, so the piece must match its start values exactly. Easing with a
    // negative time would push it backwards from there.
    splash.Update(0.2f);
    const RectTransform& rect = late.Rect->Transform();
    EXPECT_EQ(rect.AnchorMin(), late.Start);
    EXPECT_EQ(rect.LocalScale().x, late.StartScale.x);
    EXPECT_EQ(rect.Rotation(), late.Spin);
    EXPECT_EQ(late.Image->GetColor().a, 0.0f);
    // The splash is now at 0.3 s and the ray 0.066 s into its life, partway through its fade-in,
    // so it has both moved and begun to show.
    splash.Update(0.1f);
    EXPECT_NE(rect.AnchorMin(), late.Start);
    EXPECT_GT(late.Image->GetColor().a, 0.0f);
}

// One row per piece: where it starts and ends, its laid-out size and turn (a beam taller than wide is
// laid along its width and turned a further 90 degrees), its scales and timing in a 1.5 s splash.
TEST_F(OverlayTest, TheChoreographiesPlaceAndTimeTheirPieces) {
    struct Row {
        int32_t kind;
        const char* name;
        Shape shape;
        Vector2 start, end, size;
        float startScale, endScale, delay, spin, lifetime, opacity;
        Color color;
    };
    const Vector2 c{0.5f, 0.5f};
    // The alpha is zero because the pieces are read before their first update. The last but one is
    // the radiance accent of the helper's default hero: 0.4, 0.6 and 0.8, each a quarter of the
    // way to white.
    const Color white{1, 1, 1, 0}, flame{1, 0.64f, 0.26f, 0}, frost{0.28f, 0.82f, 1, 0}, bolt{0.48f, 0.88f, 1, 0},
        sword{1, 0.86f, 0.48f, 0}, dark{0.65f, 0.2f, 1, 0}, bright{0.55f, 0.7f, 0.85f, 0}, hot{1, 0.82f, 0.55f, 0};
    constexpr Shape Halo = Shape::Halo, Beam = Shape::Beam, Arc = Shape::Arc;
    // Rows from different places in a family pin how values grow with the index. Meteors start
    // 0.028 s apart: 0.07 + 7 × 0.028 = 0.266 and 0.07 + 12 × 0.028 = 0.406. Shards 4 and 8 of
    // sixteen sit a quarter and a half turn round, so they fly straight up and straight left.
    const Row rows[] = {
        {0, "Meteor_0", Beam, {0.08f, 1.08f}, {0.18f, 0.15f}, {132, 40}, 0.35f, 1.3f, 0.07f, 68, 0.76f, 0.76f, hot},
        {0, "Meteor_7", Beam, {0.57f, 1.2f}, {0.479f, 0.15f}, {132, 64}, 0.35f, 1.3f, 0.266f, 68, 0.76f, 0.76f, hot},
        {0, "Meteor_12", Beam, {0.92f, 1.08f}, {0.504f, 0.15f}, {132, 40}, 0.35f, 1.3f, 0.406f, 68, 0.76f, 0.76f, hot},
        {0, "FireImpact", Halo, {0.5f, 0.46f}, {0.5f, 0.46f}, {290, 290}, 0.05f, 1.35f, 0.18f, 0, 0.76f, 0.52f, flame},
        {1, "FrostRing_4", Halo, c, c, {670, 670}, 0.05f, 1.35f, 0.32f, 0, 0.76f, 0.52f, frost},
        {1, "IceShard_4", Beam, c, {0.5f, 0.83f}, {72, 18}, 0.2f, 1, 0.1f, 0, 0.76f, 0.76f, frost},
        {1, "IceShard_8", Beam, c, {0.07f, 0.5f}, {72, 18}, 0.2f, 1, 0.1f, -90, 0.76f, 0.76f, frost},
        {2, "Lightning_0", Beam, {0.1f, 1.04f}, {0.14f, 0.12f}, {230, 15}, 0.25f, 1, 0, 77, 0.76f, 0.76f, bolt},
        {2, "Lightning_3", Beam, {0.4f, 1.04f}, {0.36f, 0.12f}, {230, 15}, 0.25f, 1, 0.105f, 103, 0.76f, 0.76f, bolt},
        {2, "ThunderImpact", Halo, c, c, {680, 330}, 0.05f, 1.35f, 0.17f, 0, 0.76f, 0.52f, white},
        {9, "SwordSlash_2", Beam, {1.12f, 0.4f}, {-0.12f, 0.54f}, {520, 34}, 0.45f, 1, 0.09f, -16, 0.76f, 0.76f, sword},
        {9, "JudgmentBlade_2", Beam, {0.73f, 1.1f}, {0.73f, 0.35f}, {158, 64}, 0.8f, 1, 0.38f, 97, 0.62f, 0.94f, white},
        {9, "SwordSeal", Halo, c, c, {360, 360}, 0.05f, 1.35f, 0.14f, 0, 0.76f, 0.52f, sword},
        {7, "VoidShard_0", Beam, {1.05f, 0.5f}, c, {76, 24}, 1, 0.08f, 0, 90, 0.76f, 0.76f, dark},
        {7, "VoidShard_9", Beam, {-0.05f, 0.5f}, c, {76, 24}, 1, 0.08f, 0.162f, 270, 0.76f, 0.76f, dark},
        {7, "VoidCore", Arc, c, c, {420, 420}, 1.8f, 0.12f, 0.1f, 0, 0.76f, 0.76f, dark},
        {3, "RadianceRay_7", Beam, c, {0.02f, 0.5f}, {180, 22}, 0.15f, 1, 0.126f, 0, 0.76f, 0.76f, bright},
        {3, "RadianceHalo", Halo, c, c, {560, 560}, 0.05f, 1.35f, 0.12f, 0, 0.76f, 0.52f, bright},
    };
    // Positions and angles come out of float arithmetic, so they get some room; sizes and scales
    // are compared exactly.
    constexpr float Tolerance = 1e-4f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Core::Units::UnitDefinition hero = Hero(row.kind);
        // The splash stays under the battle node after this statement and is not updated, so the
        // pointer into its pieces holds for the rest of the loop.
        const UltimateVfxController::Piece* found =
            PieceNamed(*UltimateVfxController::Spawn(screen, &hero, 1.5f), row.name);
        ASSERT_NE(found, nullptr);
        const auto& piece = *found;
        EXPECT_EQ(static_cast<CombatSoftGraphic*>(piece.Image)->Geometry(), row.shape);
        EXPECT_NEAR(piece.Start.x, row.start.x, Tolerance);
        EXPECT_NEAR(piece.Start.y, row.start.y, Tolerance);
        EXPECT_NEAR(piece.End.x, row.end.x, Tolerance);
        EXPECT_NEAR(piece.End.y, row.end.y, Tolerance);
        EXPECT_EQ(piece.Rect->Transform().SizeDelta(), row.size);
        // The start is read on x and z and the end on y, which covers the three axes of a uniform
        // scale between them.
        EXPECT_EQ(piece.StartScale.x, row.startScale);
        EXPECT_EQ(piece.StartScale.z, row.startScale);
        EXPECT_EQ(piece.EndScale.y, row.endScale);
        EXPECT_NEAR(piece.Delay, row.delay, 1e-6f);
        EXPECT_NEAR(piece.Spin, row.spin, Tolerance);
        EXPECT_NEAR(piece.Lifetime, row.lifetime, 1e-6f);
        EXPECT_FLOAT_EQ(piece.Opacity, row.opacity);
        const Color color = piece.Image->GetColor();
        EXPECT_NEAR(color.r, row.color.r, 1e-6f);
        EXPECT_NEAR(color.g, row.color.g, 1e-6f);
        EXPECT_NEAR(color.b, row.color.b, 1e-6f);
        EXPECT_EQ(color.a, 0.0f);
        // Laid out at its start, at its start scale and turn, not yet seen.
        EXPECT_EQ(piece.Rect->Transform().AnchorMin(), piece.Start);
        EXPECT_EQ(piece.Rect->Transform().LocalScale().x, row.startScale);
        EXPECT_EQ(piece.Rect->Transform().Rotation(), piece.Spin);
    }
}

// In a 1 s splash a late piece has only the time left to it.
TEST_F(OverlayTest, ALatePieceInAShortSplashHasOnlyTheTimeLeft) {
    struct Row {
        int32_t kind;
        const char* name;
        float lifetime;
    };
    // The lifetime is the smaller of the piece's own and what is left after its delay. Meteor 12
    // gets 1 - 0.406 = 0.594 in place of 0.76, and the ring 1 - 0.32 = 0.68. The blade's 1 - 0.38
    // = 0.62 just equals its own life, so it loses nothing.
    for (const Row& row :
         {Row{0, "Meteor_12", 0.594f}, Row{1, "FrostRing_4", 0.68f}, Row{9, "JudgmentBlade_2", 0.62f}}) {
        const Core::Units::UnitDefinition hero = Hero(row.kind);
        const UltimateVfxController::Piece* piece =
            PieceNamed(*UltimateVfxController::Spawn(screen, &hero, 1.0f), row.name);
        ASSERT_NE(piece, nullptr) << row.name;
        EXPECT_NEAR(piece->Lifetime, row.lifetime, 1e-6f) << row.name;
    }
}

TEST_F(OverlayTest, APieceDelayedToTheEndNeverShows) {
    const Core::Units::UnitDefinition hero = Hero(3);
    UltimateVfxController& splash = *UltimateVfxController::Spawn(screen, &hero, 1.0f);
    // The delay equals the whole splash, so no time is left for the piece and its life must not be
    // used as a plain divisor.
    splash.AddExpandingPiece("Late", {0.5f, 0.5f}, {100, 100}, 1.0f, {1, 1, 1, 1});
    const auto& late = splash.Pieces().back();
    float brightest = 0.0f;
    // Steps at 60 frames a second see the piece in each frame a player would, the last one
    // included. The loop relies on the splash destroying itself.
    while (!splash.GetNode().IsDestroyed()) {
        splash.Update(1.0f / 60.0f);
        // What shows is the piece's alpha under the overlay's.
        brightest = std::max(brightest, late.Image->GetColor().a * splash.Group()->Alpha());
    }
    EXPECT_EQ(brightest, 0.0f);
}

// The splash as the GL renderer draws it (Mesa under xvfb-run in CI), over a grey battle.
class UltimateDrawTest : public UI::Testing::KitDrawTest {
protected:
    static constexpr int32_t W = 540, H = 960;
    UltimateDrawTest() : KitDrawTest(W, H, "Ultimate") {}
};

TEST_F(UltimateDrawTest, TheSplashDimsTheBattleShowsItsPlateAndRaysAndLeavesNothingBehind) {
    Image& battle = root->CreateChild("Battle").AddComponent<Image>();
    battle.GetNode().Transform().Stretch();
    battle.SetColor({0.5f, 0.5f, 0.5f, 1});
    // A green hero: its radiance accent is (0.25, 1, 0.25).
    const Core::Units::UnitDefinition hero = Hero(3, {0, 1, 0, 1});
    UltimateVfxController& splash = *UltimateVfxController::Spawn(root, &hero, 1.5f);
    // Past the 0.12 s fade-in, so the overlay is at full strength and the colours below can be
    // worked out directly.
    splash.Update(0.2f);
    // In the corner red comes to 0.8 × 127.5 + 0.2 × 3.8 = 102.8 and blue to 0.8 × 127.5 + 0.2 ×
    // 14 = 104.8, hence 103 and 105.
    Draw();
    // Only the veil over the corner: 0.2 of its near-black over the grey.
    EXPECT_TRUE(Near(Pixel(5, 5), {103, 103, 105, 255}));
    // The plate's left end, clear of the title: its deep violet at 0.94 over the copies of its green
    // outline, and the outline a pixel out past its edge (x 97.2).
    EXPECT_TRUE(Near(Pixel(103, 480), {17, 25, 43, 255}));
    EXPECT_TRUE(Near(Pixel(96, 480), {64, 255, 64, 255}, 4));
    // The white title somewhere along the plate's middle.
    int brightest = 0;
    // The scan stays inside the plate, which spans about 97 to 443 across and 422 to 538 down, so
    // the outline and the battle are left out.
    for (int32_t y = 440; y < 520; ++y)
        for (int32_t x = 137; x < 403; ++x) {
            const Color32 p = Pixel(x, y);
            // The smallest of the three channels is high only for something close to white. The
            // green accent has just 64 in red and blue, and the violet plate is darker still, so
            // neither can pass for the title.
            brightest = std::max(brightest, static_cast<int>(std::min({p.r, p.g, p.b})));
        }
    EXPECT_GT(brightest, 180);
    // The fifth ray, 0.2 s in: near (0.455, 0.649) of the screen, almost upright, in the green accent.
    const Color32 ray = Pixel(246, 623);
    // This ray starts at 0.072 s and is 0.128 s in, so its ease-out is about 0.42 and it has
    // covered that share of its way. Comparing green with red tells it from the grey battle, where
    // the two are equal.
    EXPECT_GT(ray.g, ray.r + 40);
    EXPECT_GT(ray.g, 130);
    // Once over, the battle shows as it was.
    splash.Update(1.3f);
    ASSERT_TRUE(splash.GetNode().IsDestroyed());
    Draw();
    // Both the veiled corner and the ray's place must be back to plain grey, which shows that the
    // destroyed overlay is no longer drawn.
    EXPECT_TRUE(Near(Pixel(5, 5), {128, 128, 128, 255}, 2));
    EXPECT_TRUE(Near(Pixel(246, 623), {128, 128, 128, 255}, 2));
}

} // namespace
} // namespace Pelloran::Visuals
