// Sorting layers, the motion policy, the factory helpers and the title font without a text layout.
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "platform/render/graphics_device.h"
#include "platform/render/sdf_text_layout.h"
#include "platform/text/system_font_source.h"
#include "tests/ui/language/language_test_support.h"
#include "ui/kit/combat_visual_layers.h"
#include "ui/kit/crystal_ui.h"
#include "ui/kit/star_court_art.h"
#include "ui/kit/ui_button_feedback.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_typography.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;

// Exercises the kit's helpers on a scene in memory: a test builds nodes under one root canvas,
// calls a helper and reads the resulting components back, with no frame rendered. UiKit's
// attachment is reached through static calls and so outlives a single test, which is why the
// fixture detaches it at the end. Some tests rely on nothing being attached, others attach just
// what the helper under test needs. Further down, KitTextTest does the same on top of the language
// fixture, and a plain TEST checks how a typography role is chosen without any scene.
class KitTest : public ::testing::Test {
protected:
    KitTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        // Order 100 puts the root below the lowest combat layer, 110.
        root.AddComponent<Canvas>().SetSortingOrder(100);
    }
    // The destructor body runs before the members are destroyed, so the kit lets go of the engine
    // while it still exists. It also runs for tests that attached nothing, so Detach has to accept
    // that.
    ~KitTest() override { UiKit::Detach(); }
    // Keep this order of members: scene is built from engine and root from scene, and they are
    // destroyed in reverse.
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

// The values are spelled out as numbers so that editing a constant fails here. Their rising order
// matters as much as the values: fire, enemies, impacts, enemy health, damage numbers, then modal
// windows.
TEST_F(KitTest, CombatLayerOrdersAreFixed) {
    EXPECT_EQ(CombatVisualLayers::BackgroundFire, 110);
    EXPECT_EQ(CombatVisualLayers::Enemies, 115);
    EXPECT_EQ(CombatVisualLayers::Impacts, 120);
    EXPECT_EQ(CombatVisualLayers::EnemyHealth, 122);
    EXPECT_EQ(CombatVisualLayers::DamageNumbers, 125);
    EXPECT_EQ(CombatVisualLayers::Modal, 200);
}

TEST_F(KitTest, ApplyMakesAnOverlayOnTheNearestSortedParentsLayerThatTakesNoInput) {
    // Battle sorts itself on layer 3, Board has a canvas that does not, and Effects is the node
    // under test. Apply has to look past Board and reach Battle for the 3 to appear below.
    Canvas& battle = root.GetComponent<Canvas>()->GetNode().CreateChild("Battle").AddComponent<Canvas>();
    battle.SetOverrideSorting(true);
    battle.SetSortingLayer(3);
    Node& between = battle.GetNode().CreateChild("Board");
    between.AddComponent<Canvas>(); // nested, not sorting itself: skipped
    Node& layer = between.CreateChild("Effects");
    Canvas& canvas = CombatVisualLayers::Apply(&layer, CombatVisualLayers::Impacts);
    EXPECT_EQ(&canvas, layer.GetComponent<Canvas>());
    EXPECT_TRUE(canvas.OverrideSorting());
    EXPECT_EQ(canvas.SortingOrder(), 120);
    EXPECT_EQ(canvas.SortingLayer(), 3);
    const CanvasGroup* group = layer.GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(group->Interactable());

    // Again: the same components, the new order.
    Canvas& again = CombatVisualLayers::Apply(&layer, 126);
    EXPECT_EQ(&again, &canvas);
    EXPECT_EQ(again.SortingOrder(), 126);
    // Equal addresses only show that the first canvas was returned again. Counting the components
    // also catches a second one added beside it.
    std::vector<Canvas*> canvases;
    layer.GetComponents(canvases);
    EXPECT_EQ(canvases.size(), 1u);
    std::vector<CanvasGroup*> groups;
    layer.GetComponents(groups);
    EXPECT_EQ(groups.size(), 1u);
}

TEST_F(KitTest, ApplyWithoutARectangleNamesTheLayer) {
    // Caught by hand because the test looks inside the error for the parameter name. If nothing is
    // thrown, FAIL ends the test; an error of another type is not caught here and googletest
    // reports it as a failure.
    try {
        CombatVisualLayers::Apply(nullptr, 120);
        FAIL() << "no error";
    } catch (const Platform::ArgumentNullError& e) {
        EXPECT_EQ(e.ParamName(), "layer");
    }
}

TEST_F(KitTest, ReducedEffectsAtTheLowestQualityLevelOnly) {
    EXPECT_FALSE(UiMotionPolicy::ReducedEffects()); // no engine attached: full effects
    // The policy needs only the engine, so the device and the text layout stay null.
    UiKit::Attach({&engine, nullptr, nullptr});
    // The level changes after Attach, so the policy has to read it at each call; a value kept from
    // the time of attaching would fail on one of the rows.
    for (const auto& [level, reduced] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, false}}) {
        engine.SetQualityLevel(level);
        EXPECT_EQ(UiMotionPolicy::ReducedEffects(), reduced) << level;
    }
}

TEST_F(KitTest, ATouchAreaTakesPressesWithoutATransitionAndKeepsItsOwnGraphic) {
    int presses = 0;
    // This node has no graphic, so Touch has to add one: an image with alpha 0 that cannot be seen
    // but still catches presses.
    Node& bare = StarCourtArt::Box(root, "Bare", 0, 0, 0.5f, 0.5f);
    Button& touch = StarCourtArt::Touch(bare, [&presses] { ++presses; });
    auto* veil = bare.GetComponent<Image>();
    ASSERT_NE(veil, nullptr);
    EXPECT_EQ(veil->GetColor().a, 0.0f);
    EXPECT_TRUE(veil->RaycastTarget());
    EXPECT_EQ(touch.TargetGraphic(), veil);
    EXPECT_EQ(touch.GetTransition(), Selectable::Transition::None);
    touch.Press();
    EXPECT_EQ(presses, 1);

    // A rect with a graphic of its own keeps it as the target, now catching presses.
    Image& art = UiFactory::Panel("Art", root, {0.2f, 0.4f, 0.6f, 1}, {0.5f, 0}, {1, 0.5f});
    // Switched off first, so that the check below proves Touch turned it back on.
    art.SetRaycastTarget(false);
    Button& framed = StarCourtArt::Touch(art.GetNode(), nullptr);
    EXPECT_EQ(framed.TargetGraphic(), &art);
    EXPECT_TRUE(art.RaycastTarget());
    EXPECT_EQ(art.GetColor(), (Platform::Color{0.2f, 0.4f, 0.6f, 1}));
    // There is no action to count here. The press passes as long as a button made with a null
    // action does not throw or crash.
    framed.Press();
}

TEST_F(KitTest, ACrystalButtonIsAnOpaqueCardWhoseClickRunsItsAction) {
    int clicks = 0;
    Button& button = CrystalUi::Button(
        "Summon", root, "召喚", {0.1f, 0.1f}, {0.5f, 0.2f}, [&clicks] { ++clicks; }, 2, 36);
    auto* card = button.GetNode().GetComponent<Image>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(button.TargetGraphic(), card);
    EXPECT_EQ(card->GetColor(), Platform::Color::White());
    EXPECT_EQ(card->Type(), ImageType::Sliced);
    // With white in all four states and no transition, the button never tints its card; the
    // response to a press is left to UiButtonFeedback.
    for (const Platform::Color c : {button.Colors().normalColor, button.Colors().pressedColor,
                                    button.Colors().highlightedColor, button.Colors().disabledColor})
        EXPECT_EQ(c, Platform::Color::White());
    EXPECT_EQ(button.GetTransition(), Selectable::Transition::None);
    EXPECT_NE(button.GetNode().GetComponent<UiButtonFeedback>(), nullptr);
    Text& label = CrystalUi::Label(button);
    EXPECT_EQ(label.GetText(), "召喚");
    // A gold card takes the dark ink its bright face needs.
    EXPECT_EQ(label.GetColor(), CrystalUi::InkOn(2));
    // Without this line the test would also pass if InkOn gave the ordinary ink for every card.
    EXPECT_NE(label.GetColor(), CrystalUi::Ink());
    button.Press();
    EXPECT_EQ(clicks, 1);

    // Opaque states on a button made elsewhere: its tinted target is reset, the feedback added once.
    Image& other = UiFactory::Panel("Other", root, {0.2f, 0.4f, 0.6f, 1}, {0, 0}, {1, 1});
    auto& plain = other.GetNode().AddComponent<Button>();
    plain.SetTargetGraphic(&other);
    CrystalUi::OpaqueStates(plain);
    CrystalUi::OpaqueStates(plain);
    EXPECT_EQ(other.GetColor(), Platform::Color::White());
    // OpaqueStates ran twice above, so a count of one shows that it looks for existing feedback
    // before adding any.
    std::vector<UiButtonFeedback*> feedback;
    other.GetNode().GetComponents(feedback);
    EXPECT_EQ(feedback.size(), 1u);
}

TEST_F(KitTest, RectIsANamedChildWithItsAnchorsOffsetsAndACentredPivot) {
    Node& parent = UiFactory::Rect("Parent", root, {0, 0}, {1, 1});
    // Moves the parent's pivot to a corner, so a child that copied it would show (0, 1) and not
    // the centred (0.5, 0.5).
    parent.Transform().SetPivot({0, 1});
    // All eight numbers differ, so swapped arguments are noticed. Offsets are added to the anchor
    // points: in a parent 1000 wide and high, the slot would run from 105 to 293 across and from
    // 206 to 392 up.
    Node& rect = UiFactory::Rect("Slot", parent, {0.1f, 0.2f}, {0.3f, 0.4f}, {5, 6}, {-7, -8});
    EXPECT_EQ(rect.Name(), "Slot");
    EXPECT_EQ(rect.Parent(), &parent);
    EXPECT_EQ(rect.Transform().AnchorMin(), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(rect.Transform().AnchorMax(), (Vector2{0.3f, 0.4f}));
    EXPECT_EQ(rect.Transform().OffsetMin(), (Vector2{5, 6}));
    EXPECT_EQ(rect.Transform().OffsetMax(), (Vector2{-7, -8}));
    EXPECT_EQ(rect.Transform().Pivot(), (Vector2{0.5f, 0.5f}));
}

TEST_F(KitTest, BoxIsARectOnTheAnchorsWithZeroOffsets) {
    // The four numbers are min x, min y, max x and max y: 0.1 to 0.9 across and 0.2 to 0.7 up.
    Node& box = StarCourtArt::Box(root, "Crest", 0.1f, 0.2f, 0.9f, 0.7f);
    EXPECT_EQ(box.Name(), "Crest");
    EXPECT_EQ(box.Parent(), &root);
    EXPECT_EQ(box.Transform().AnchorMin(), (Vector2{0.1f, 0.2f}));
    EXPECT_EQ(box.Transform().AnchorMax(), (Vector2{0.9f, 0.7f}));
    EXPECT_EQ(box.Transform().OffsetMin(), (Vector2{0, 0}));
    EXPECT_EQ(box.Transform().OffsetMax(), (Vector2{0, 0}));
}

TEST_F(KitTest, CirclePanelShowsTheGeneratedCircleInItsColourAtItsAspect) {
    // Both anchors sit on the same point, so the offsets alone give the size, 40 by 20. As that is
    // not square, preserving the aspect is what keeps the circle from stretching into an ellipse.
    Node& dot = UiFactory::CirclePanel("Dot", root, {1, 0, 0, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {40, 20});
    const Image* image = dot.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetColor(), (Platform::Color{1, 0, 0, 0.5f}));
    EXPECT_TRUE(image->PreserveAspect());
    ASSERT_TRUE(image->GetSprite());
    EXPECT_EQ(image->GetSprite()->name, "Circle");
    EXPECT_EQ(image->GetSprite()->texture.width, UiFactory::CircleSpriteSize);
    // One sprite for every panel.
    Node& other = UiFactory::CirclePanel("Other", root, {1, 1, 1, 1}, {0, 0}, {1, 1});
    // Sharing works because the colour lives on the image and not in the sprite: a red and a white
    // panel can use the same one.
    EXPECT_EQ(other.GetComponent<Image>()->GetSprite(), image->GetSprite());
}

TEST_F(KitTest, AddOutlineAddsOneOutlineAndReusesIt) {
    Image& image = UiFactory::Rect("Plate", root, {0, 0}, {1, 1}).AddComponent<Image>();
    Outline& outline = UiFactory::AddOutline(image, {0, 0, 0, 0.8f}, {3, -3});
    EXPECT_EQ(outline.EffectColor(), (Platform::Color{0, 0, 0, 0.8f}));
    EXPECT_EQ(outline.EffectDistance(), (Vector2{3, -3}));
    Outline& again = UiFactory::AddOutline(image, {1, 1, 1, 1}, {1.5f, -1.5f});
    EXPECT_EQ(&again, &outline);
    EXPECT_EQ(again.EffectDistance(), (Vector2{1.5f, -1.5f}));
    // Asked for by the base type, so the count covers the outline and would also include a plain
    // shadow added next to it.
    std::vector<Shadow*> effects;
    image.GetNode().GetComponents(effects);
    EXPECT_EQ(effects.size(), 1u);
}

TEST_F(KitTest, FontsAreTheBodyFontUntilATextLayoutIsAttached) {
    EXPECT_EQ(UiFactory::Font().id, 0u);
    EXPECT_EQ(UiFactory::Font().name, "Fonts/GenSenRounded2TW-M");
    const FontHandle title = GameTypography::TitleFont();
    // Without a layout the title font falls back to the body font's id but keeps its own name, so
    // the name still tells which font was asked for.
    EXPECT_EQ(title.id, UiFactory::Font().id);
    EXPECT_EQ(title.name, "Fonts/GenSenRounded2TW-B");
}

TEST_F(KitTest, TitleFontIsTheBoldChainRegisteredOnceWithTheTextLayout) {
    Platform::Render::NullGraphicsDevice device;
    Platform::Render::SdfTextLayout layout(device);
    UiKit::Attach({&engine, &device, &layout});
    const FontHandle title = GameTypography::TitleFont();
    EXPECT_NE(title.id, UiFactory::Font().id);
    EXPECT_EQ(title.name, "Fonts/GenSenRounded2TW-B");
    // A second request has to return the same handle; registering the chain again would give a new
    // one.
    EXPECT_EQ(GameTypography::TitleFont(), title);
    // Plain text in the title font draws with the system's bold faces.
    std::vector<std::string> titleFaces, boldFaces;
    // The two weights differ on purpose: the title font's Regular faces are the system's Bold
    // ones. Comparing the vectors checks the order of the faces as well as their paths.
    for (const auto& face : layout.FontOf(title).Faces(Platform::Text::FontWeight::Regular))
        titleFaces.push_back(face.Path);
    for (const auto& face : Platform::Text::SystemFontSource().Faces(Platform::Text::FontWeight::Bold))
        boldFaces.push_back(face.Path);
    EXPECT_EQ(titleFaces, boldFaces);
    // Needed here although the fixture detaches too: device and layout are locals and are gone
    // before the fixture's destructor runs, so the kit would be left holding pointers to destroyed
    // objects.
    UiKit::Detach();
}

} // namespace
} // namespace Pelloran::UI

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;

// Adds a scene to the language fixture and writes an English table with one row, the source text
// and its translation parted by a tab. The base is constructed first, so WriteTable can be used in
// this constructor, and the table exists before a test selects "en".
class KitTextTest : public Testing::LanguageTest {
protected:
    KitTextTest() : scene(engine), root(scene.CreateRoot("Canvas")) { WriteTable("en", "設定\tSettings\n"); }
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(KitTextTest, KitTextIsALocalisedWrappingLabelThatTakesNoPointerInput) {
    Text& small = UiFactory::Text("Hint", root, "設定", 22, {1, 0, 0, 1}, TextAnchor::MiddleLeft, {0, 0}, {1, 0.5f});
    Text& large =
        UiFactory::Text("Caption", root, "設定", 24, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0.5f}, {1, 1});
    EXPECT_EQ(small.GetNode().Name(), "Hint");
    EXPECT_EQ(small.Font().name, "Fonts/GenSenRounded2TW-M");
    EXPECT_EQ(large.Font().name, "Fonts/GenSenRounded2TW-B"); // bold above 23
    EXPECT_FLOAT_EQ(small.LineSpacing(), 1.04f);
    EXPECT_EQ(small.HorizontalOverflow(), HorizontalWrapMode::Wrap);
    EXPECT_FALSE(small.RaycastTarget());
    EXPECT_EQ(small.Alignment(), TextAnchor::MiddleLeft);
    EXPECT_EQ(small.GetColor(), (Platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(small.GetText(), "設定");
    // The hint was made before the language changed, so the labels are refreshed from the root
    // down. The label made further on comes after the change and needs no refresh.
    GameLanguage::Select("en");
    GameLanguage::RefreshLabels(&root);
    EXPECT_EQ(small.GetText(), "Settings");
    Text& shown =
        UiFactory::DisplayText("Name", root, "設定", 30, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0}, {1, 1});
    EXPECT_EQ(shown.GetText(), "Settings"); // translated from the start
}

// A name ending in Title wins whatever the size, so PageTitle at 18 is a display title, while
// TitleBar at 20 only starts with the word and stays body text. For other names the size decides,
// and the rows sit on both sides of each limit: 40 is a title and 39 emphasized, 24 is emphasized
// and 23 body.
TEST(UiFactoryDisplayRole, ComesFromTheTitleSuffixAndTheSize) {
    struct Case {
        std::string_view name;
        float size;
        TypographyRole role;
    };
    // The vector's type is written out because a loop cannot deduce the element type from nested
    // braces.
    for (const Case& c : std::vector<Case>{{"PageTitle", 18, TypographyRole::DisplayTitle},
                                           {"Label", 40, TypographyRole::DisplayTitle},
                                           {"Label", 39, TypographyRole::EmphasizedLabel},
                                           {"Label", 24, TypographyRole::EmphasizedLabel},
                                           {"Label", 23, TypographyRole::Body},
                                           {"TitleBar", 20, TypographyRole::Body}})
        EXPECT_EQ(UiFactory::DisplayRole(c.name, c.size), c.role) << c.name << " " << c.size;
}

} // namespace
} // namespace Pelloran::UI
