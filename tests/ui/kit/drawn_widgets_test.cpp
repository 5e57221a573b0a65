// The kit's drawn widgets: their rectangles, states and motion, and how reduced effects still them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "ui/kit/animated_number_text.h"
#include "ui/kit/available_chest_light.h"
#include "ui/kit/beacon_lights.h"
#include "ui/kit/community_loading_dots.h"
#include "ui/kit/enamel_glint.h"
#include "ui/kit/language_globe.h"
#include "ui/kit/receipt_rail.h"
#include "ui/kit/returning_stars.h"
#include "ui/kit/season_orbit.h"
#include "ui/kit/ui_factory.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/ui_motion_policy.h"
#include "ui/language/game_language.h"
#include "ui/language/vexmoor_text.h"

namespace Pelloran::UI {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;

// Drives the kit's decorative widgets through a real engine and scene with no renderer attached,
// so results are read from component state and transforms rather than from pixels. A typical test
// puts a widget on a box in a 1080 x 1920 canvas, advances time with Step, checks the motion, then
// lowers the quality level and checks that the widget comes to rest. The kit attachment, the
// economy cadence and the selected language are shared beyond one test, so whatever changes them
// also puts them back. The two tests outside the fixture check plain functions that need no scene.
class DrawnWidgetsTest : public ::testing::Test {
protected:
    DrawnWidgetsTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        UiKit::Attach({&engine, nullptr, nullptr});
    }
    // Attach was given the address of this fixture's engine. The destructor body runs before the
    // members are destroyed, so the kit lets go of the engine while it still exists.
    ~DrawnWidgetsTest() override { UiKit::Detach(); }
    // The seconds are per frame, not in total: Step(0.25f, 8) advances two seconds in eight
    // frames.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(seconds);
    }
    // Both anchors sit at the parent's centre, so the offsets alone give the size: {400, 400}
    // becomes corners at (-200, -200) and (200, 200) around that centre.
    Node& Box(std::string name, Vector2 size = {400, 400}) {
        return UiFactory::Rect(std::move(name), root, {0.5f, 0.5f}, {0.5f, 0.5f}, size * -0.5f, size * 0.5f);
    }
    // Quality level 0 is what the widgets treat as reduced effects; the stars test goes back to
    // full motion with level 2.
    void Reduce() { engine.SetQualityLevel(0); }

    // Declaration order matters, because members are initialised in this order and destroyed in
    // reverse. The scene is built on the engine, and the root is a reference to a node that the
    // scene owns.
    Platform::Engine engine;
    Scene scene;
    Node& root;
};

TEST_F(DrawnWidgetsTest, ReturningStarsTurnOnTheirCadenceAndHoldTheStillFrameWhenQuiet) {
    ReturningStars& stars = Box("Stars").AddComponent<ReturningStars>();
    EXPECT_FALSE(stars.RaycastTarget());
    Step(0.016f);
    const float first = stars.Angle();
    Step(0.01f); // inside the redraw interval: no new frame
    // Exact equality is intended: between redraws the angle must not be recomputed at all, not
    // merely change a little.
    EXPECT_EQ(stars.Angle(), first);
    Step(0.03f);
    // The angle follows all the time that has passed, 0.016 + 0.01 + 0.03 = 0.056 s, so the 0.01 s
    // frame that drew nothing is still counted.
    EXPECT_NEAR(stars.Angle(), 0.056f * ReturningStars::RadiansPerSecond, 1e-3f);
    EXPECT_FALSE(stars.Still());

    Reduce();
    // One 0.04 s frame is enough for the stars to go still, much sooner than the half second
    // allowed for starting again.
    Step(0.04f);
    EXPECT_TRUE(stars.Still());
    EXPECT_FLOAT_EQ(stars.Angle(), ReturningStars::StillAngle);
    // Two more seconds in long frames show that the still angle is held, not just passed through.
    Step(0.25f, 8);
    EXPECT_FLOAT_EQ(stars.Angle(), ReturningStars::StillAngle);
    // Turning effects back on is noticed at the next half-second check.
    engine.SetQualityLevel(2);
    Step(0.5f);
    EXPECT_FALSE(stars.Still());
}

// Kept at namespace scope so that the captureless lambda below can read it while the test flips it
// between frames.
bool economyCadence = false;

TEST_F(DrawnWidgetsTest, ReturningStarsHoldTheStillFrameUnderTheInstalledEconomyCadence) {
    UiMotionPolicy::UseEconomyCadence([] { return economyCadence; });
    ReturningStars& stars = Box("Stars").AddComponent<ReturningStars>();
    Step(0.04f);
    EXPECT_FALSE(stars.Still());
    // The quality level stays untouched here, so the cadence callback alone has to bring the stars
    // to rest.
    economyCadence = true;
    Step(0.5f);
    EXPECT_TRUE(stars.Still());
    EXPECT_FLOAT_EQ(stars.Angle(), ReturningStars::StillAngle);
    economyCadence = false;
    // The callback is installed statically and would outlive this test, so it is removed before
    // the last check.
    UiMotionPolicy::UseEconomyCadence(nullptr);
    Step(0.5f);
    EXPECT_FALSE(stars.Still());
}

TEST_F(DrawnWidgetsTest, TheGlobeBecomesACheckMarkAndNeverTakesTouches) {
    LanguageGlobe& globe = Box("Globe").AddComponent<LanguageGlobe>();
    EXPECT_FALSE(globe.Check());
    // A graphic that is not a raycast target lets touches through to whatever lies under it, so
    // the globe cannot swallow a press meant for the control that carries it.
    EXPECT_FALSE(globe.RaycastTarget());
    globe.SetCheck(true);
    EXPECT_TRUE(globe.Check());
}

TEST_F(DrawnWidgetsTest, AChestLightSitsOnItsOwnLayerAboveTheIconOnceAndTurnsUnlessReduced) {
    Node& icon = Box("Chest", {200, 200});
    AvailableChestLight& light = AvailableChestLight::Attach(icon);
    // Attach finds or creates: a second call on the same icon returns the first light and adds no
    // child, so callers may repeat it whenever they refresh.
    EXPECT_EQ(&AvailableChestLight::Attach(icon), &light);
    EXPECT_EQ(icon.ChildCount(), 1u);
    Node& node = light.GetNode();
    // The anchors go past the icon's own 0 to 1 range by Reach on each side, so the light grows
    // with the icon and spills over its edges.
    EXPECT_EQ(node.Transform().AnchorMin(), (Vector2{-AvailableChestLight::Reach, -AvailableChestLight::Reach}));
    EXPECT_EQ(node.Transform().AnchorMax(), (Vector2{1 + AvailableChestLight::Reach, 1 + AvailableChestLight::Reach}));
    const Canvas* layer = node.GetComponent<Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->OverrideSorting());
    // Overriding the sorting is not enough by itself; the layer's order must also beat the order
    // in effect on the root canvas for the light to draw above the icon.
    EXPECT_GT(layer->SortingOrder(), root.GetComponent<Canvas>()->EffectiveSortingOrder());
    EXPECT_FALSE(light.RaycastTarget());
    Step(0.5f);
    EXPECT_NEAR(node.Transform().Rotation(), 0.5f * AvailableChestLight::DegreesPerSecond, 1e-3f);
    Reduce();
    Step(0.5f, 3);
    // Reduced effects return the light to exactly zero degrees at full alpha. Freezing it at the
    // angle it had reached would fail here.
    EXPECT_EQ(node.Transform().Rotation(), 0.0f);
    EXPECT_EQ(light.RendererAlpha(), 1.0f);
}

TEST_F(DrawnWidgetsTest, EachBeaconSceneLightsItsLampsInTurnAndReducedEffectsLightThemAtOnce) {
    BeaconLights& lights = Box("Lamplighter", {900, 450}).AddComponent<BeaconLights>();
    struct Case {
        int32_t asked, scene, lamps;
    };
    // The last two cases ask for scenes outside the table: -4 is clamped to scene 0 and 9 to scene
    // 2. The lamp counts differ between scenes, so a wrong scene also shows up in the number lit.
    for (const Case c : {Case{0, 0, 5}, Case{1, 1, 6}, Case{2, 2, 8}, Case{-4, 0, 5}, Case{9, 2, 8}}) {
        lights.Change(c.asked);
        EXPECT_EQ(lights.Scene(), c.scene) << c.asked;
        EXPECT_EQ(lights.Elapsed(), 0.0f) << c.asked;
        EXPECT_EQ(lights.Lit(), 0) << c.asked; // the timing starts again from dark
        Step(0.1f);
        // After 0.1 s some lamps must still be dark, which rules out lighting the whole scene in
        // one go; the two seconds that follow are enough for the last one.
        EXPECT_LT(lights.Lit(), c.lamps) << c.asked;
        Step(0.25f, 8);
        EXPECT_EQ(lights.Lit(), c.lamps) << c.asked;
    }
    // The lamp sits on its place in the box, sized by its radius.
    const BeaconLights::Lamp& tower = BeaconLights::Table()[2][0];
    // The loop ended on the case that clamps 9 to scene 2, so lamp node 0 now stands for the first
    // entry of that scene's table.
    Node* lamp = lights.LampNode(0);
    EXPECT_EQ(lamp->Transform().AnchorMin(), tower.Centre);
    // The diameter is scaled by the box's height of 450, not by its width of 900.
    EXPECT_FLOAT_EQ(lamp->Transform().SizeDelta().x, 2 * tower.Radius * 450);

    Reduce();
    // The scene is changed after effects are reduced, so a single short frame has to light all six
    // of its lamps.
    lights.Change(1);
    Step(0.016f);
    EXPECT_EQ(lights.Lit(), 6);
    // The pointer was taken under scene 2 and is still used after the change to scene 1, so lamp
    // nodes have to survive a scene change.
    const float alpha = lamp->GetComponent<BeaconLamp>()->RendererAlpha();
    Step(0.3f, 4);
    EXPECT_EQ(lamp->GetComponent<BeaconLamp>()->RendererAlpha(), alpha);
    // Under reduced effects the scene's clock does not run at all, which is why the alpha above
    // can be compared exactly.
    EXPECT_EQ(lights.Elapsed(), 0.0f);
}

TEST_F(DrawnWidgetsTest, SeasonRingsNameSixSeasonsInTurnAndSkipAnEmptyMonth) {
    struct Case {
        const char* month;
        int32_t season;
    };
    // The season is (year * 12 + month - 1) % 6. For 2025-12 that is 24311 % 6 = 5 and for 2026-01
    // it is 24312 % 6 = 0, so the cycle runs on over the new year. Twelve is a multiple of six, so
    // January and July share season 0 in every year.
    for (const Case c : {Case{"2026-01", (2026 * 12) % 6}, Case{"2026-02", (2026 * 12 + 1) % 6},
                         Case{"2025-12", (2025 * 12 + 11) % 6}, Case{"2026-07", (2026 * 12 + 6) % 6}}) {
        EXPECT_EQ(SeasonOrbit::SeasonOf(c.month), c.season) << c.month;
        EXPECT_EQ(SeasonOrbit::Legend(c.month),
                  std::string(SeasonOrbit::Names()[static_cast<size_t>(c.season)]) + "星環")
            << c.month;
    }
    // A set drops duplicates, so six entries prove that six months in a row give six different
    // legends.
    std::set<std::string> names;
    for (int m = 1; m <= 6; ++m) names.insert(SeasonOrbit::Legend("2026-0" + std::to_string(m)));
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(SeasonOrbit::Legend(""), "");
    // A month that does not parse must still give an index in range, because the result is used to
    // index Names().
    for (const char* odd : {"2026-13", "2026/01", "soon", "2026-1"}) {
        const int32_t s = SeasonOrbit::SeasonOf(odd);
        EXPECT_TRUE(s >= 0 && s < SeasonOrbit::Seasons) << odd;
    }

    Node& portrait = Box("Portrait");
    // An empty month gives a null result and leaves the portrait without a child, so callers have
    // to be ready for null.
    EXPECT_EQ(SeasonOrbit::Add(portrait, "", true, 0.05f), nullptr);
    EXPECT_EQ(portrait.ChildCount(), 0u);
    SeasonOrbit* full = SeasonOrbit::Add(portrait, "2026-03", true, 0.05f);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->GetNode().Name(), "SeasonOrbit");
    // The inset is a fraction of the portrait: 0.05 pulls each side in to 0.05 and 0.95, while the
    // -0.04 used further down pushes the ring out past the edge.
    EXPECT_EQ(full->GetNode().Transform().AnchorMin(), (Vector2{0.05f, 0.05f}));
    EXPECT_EQ(full->GetNode().Transform().AnchorMax(), (Vector2{0.95f, 0.95f}));
    EXPECT_TRUE(full->Full());
    EXPECT_EQ(full->Month(), 3);
    SeasonOrbit* partial = SeasonOrbit::Add(portrait, "2026-03", false, -0.04f);
    EXPECT_FALSE(partial->Full());
    EXPECT_EQ(partial->GetNode().Transform().AnchorMin(), (Vector2{-0.04f, -0.04f}));
    EXPECT_FALSE(partial->RaycastTarget());
}

TEST_F(DrawnWidgetsTest, LoadingDotsWaitBeforeShowingThenBobUnlessReduced) {
    Node& list = Box("List", {800, 600});
    Node& row = CommunityLoadingDots::Show(list);
    EXPECT_EQ(row.Name(), "LoadingDots");
    EXPECT_EQ(row.Parent(), &list);
    // Resolves the layout without running an engine frame, so the rectangles can be read before
    // the dots' delay has begun to count.
    scene.UpdateCanvas();
    const Platform::Rect r = row.Transform().GetRect();
    EXPECT_FLOAT_EQ(r.width, 104);
    EXPECT_FLOAT_EQ(r.height, 32);
    EXPECT_EQ(row.Transform().LocalPosition(), (Vector2{0, 0}));
    for (int i = 0; i < 3; ++i) {
        const Node* dot = row.FindChild("Dot_" + std::to_string(i));
        ASSERT_NE(dot, nullptr);
        // The dots are centred on the row with a pitch of 34, which puts them at -34, 0 and 34.
        EXPECT_FLOAT_EQ(dot->Transform().LocalPosition().x, 34.0f * static_cast<float>(i - 1)) << i;
    }
    auto* dots = row.GetComponent<CommunityLoadingDots>();
    Step(0.3f);
    EXPECT_FALSE(dots->Visible());
    // The total is now 0.45 s, so the delay before the dots appear must end somewhere between 0.3
    // s and this point. A list that loads faster shows no dots.
    Step(0.15f);
    EXPECT_TRUE(dots->Visible());
    std::set<float> heights;
    for (int f = 0; f < 12; ++f) {
        Step(0.05f);
        heights.insert(row.FindChild("Dot_0")->Transform().AnchoredPosition().y);
    }
    // More than three distinct heights in 0.6 s means a gradual bob; a dot jumping between two
    // positions would not pass.
    EXPECT_GT(heights.size(), 3u);

    Reduce();
    Step(0.05f);
    // The position is taken one frame after the switch, once the dots have come to rest. Reduced
    // effects stop the motion but must leave the dots visible.
    const Vector2 at = row.FindChild("Dot_1")->Transform().AnchoredPosition();
    Step(0.1f, 5);
    EXPECT_EQ(row.FindChild("Dot_1")->Transform().AnchoredPosition(), at);
    EXPECT_TRUE(dots->Visible());
}

TEST_F(DrawnWidgetsTest, TheReadingMarkShowsWhereInTheListTheFrameIsAndHowMuchItShows) {
    Node& frame = Box("Frame", {600, 400});
    ScrollRect& scroll = frame.AddComponent<ScrollRect>();
    // Anchored to the frame's top edge and 1600 tall, four times the frame's 400, so a quarter of
    // the list is visible at a time.
    Node& content = UiFactory::Rect("Content", frame, {0, 1}, {1, 1}, {0, -1600}, {0, 0});
    content.Transform().SetPivot({0.5f, 1});
    scroll.SetContent(&content);
    scroll.SetMovementType(ScrollRect::MovementType::Clamped);
    Node& rail = ReceiptRail::Add(scroll, frame);
    EXPECT_EQ(rail.Name(), "ReadingMark");
    EXPECT_EQ(rail.Transform().AnchorMin().x, 1.0f);
    EXPECT_FLOAT_EQ(rail.Transform().OffsetMax().x, -ReceiptRail::Gap);
    Node* mark = rail.GetComponent<ReceiptRail>()->MarkNode();
    struct Case {
        float position, bottom, top;
    };
    // The mark's length is the visible share, 400 / 1600 = 0.25, and its bottom is the position
    // times the remaining 0.75. Position 1 is the top of the list; at 0.5 the mark runs from 0.375
    // to 0.625.
    for (const Case c : {Case{1, 0.75f, 1}, Case{0, 0, 0.25f}, Case{0.5f, 0.375f, 0.625f}}) {
        // A normalised position turns into a scroll offset through the content and frame heights,
        // so the layout is brought up to date first.
        scene.UpdateCanvas();
        scroll.SetVerticalNormalizedPosition(c.position);
        Step(0.016f);
        EXPECT_NEAR(mark->Transform().AnchorMin().y, c.bottom, 2e-3f) << c.position;
        EXPECT_NEAR(mark->Transform().AnchorMax().y, c.top, 2e-3f) << c.position;
    }
    // A list that fits fills the rail.
    content.Transform().SetOffsets({0, -300}, {0, 0});
    Step(0.016f);
    Step(0.016f);
    // The content is now 300 tall in a frame of 400. The visible share is capped at the whole rail
    // instead of becoming 4/3.
    EXPECT_EQ(mark->Transform().AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(mark->Transform().AnchorMax(), (Vector2{1, 1}));
}

TEST_F(DrawnWidgetsTest, AppearRestartsARunningSweepInsteadOfStackingAnother) {
    Node& box = Box("Receipt");
    EnamelGlint* first = EnamelGlint::Appear(box);
    // Stopping half way gives the sweep an age above zero, so the zero read after the second
    // Appear proves a restart.
    Step(EnamelGlint::Seconds / 2);
    EXPECT_GT(first->Age(), 0.0f);
    EXPECT_EQ(EnamelGlint::Appear(box), first);
    EXPECT_EQ(first->Age(), 0.0f);
    EXPECT_EQ(box.ChildCount(), 1u);
}

TEST_F(DrawnWidgetsTest, AButtonSheenSweepsNowAndThenAndStaysDarkWhenReduced) {
    Node& button = Box("Launch", {400, 120});
    EnamelGlint& sheen = EnamelGlint::ButtonSheen(button);
    EXPECT_EQ(&EnamelGlint::ButtonSheen(button), &sheen);
    EXPECT_EQ(sheen.GetNode().Name(), "ButtonSheen");
    // The mask clips the moving streak to the button's rectangle.
    EXPECT_NE(sheen.GetNode().GetComponent<RectMask>(), nullptr);
    int shown = 0;
    // 360 frames of 1/60 s make the six seconds over which the showing frames are counted.
    for (int f = 0; f < 2 * 60 * 3; ++f) {
        Step(1.0f / 60);
        shown += sheen.Showing() ? 1 : 0;
    }
    // Two or three sweeps of 0.8 s in 6 s, and rest between them.
    EXPECT_GT(shown, 60);
    // A sweep of 0.8 s lasts 48 frames, so two or three of them show for about 96 to 144. The
    // limits leave room on both sides for where the first one starts.
    EXPECT_LT(shown, 200);
    Reduce();
    for (int f = 0; f < 200; ++f) {
        Step(1.0f / 60);
        // Checked from the first frame on, so a sweep already under way when effects are reduced
        // has to go dark at once.
        EXPECT_FALSE(sheen.Showing());
    }
}

TEST_F(DrawnWidgetsTest, APulseIsMadeOnceIntoItsHolderAndEachCallRestartsIt) {
    Node& chip = Box("Chip", {120, 120});
    struct Case {
        bool icon;
        EnamelGlint::Style style;
    };
    for (const Case c : {Case{true, EnamelGlint::Style::Coin}, Case{false, EnamelGlint::Style::Coin}}) {
        // Each case starts with an empty holder, which the first Pulse fills; later calls find
        // their glint through it.
        Ref<EnamelGlint> holder;
        EnamelGlint* glint = EnamelGlint::Pulse(chip, holder, c.icon);
        ASSERT_NE(glint, nullptr);
        EXPECT_EQ(holder.Get(), glint);
        EXPECT_EQ(glint->Kind(), c.style);
        Step(EnamelGlint::CoinSeconds / 2);
        EXPECT_TRUE(glint->Showing()) << c.icon;
        Step(EnamelGlint::CoinSeconds);
        EXPECT_FALSE(glint->Showing()) << c.icon;
        // The glint has already finished here and is still reused, so repeated pulses do not pile
        // up nodes on the chip.
        EXPECT_EQ(EnamelGlint::Pulse(chip, holder, c.icon), glint);
        EXPECT_EQ(glint->Age(), 0.0f);
        Step(EnamelGlint::CoinSeconds / 2);
        EXPECT_TRUE(glint->Showing()) << c.icon;
    }
    Reduce();
    Ref<EnamelGlint> quiet;
    const size_t before = chip.ChildCount();
    // Under reduced effects Pulse makes nothing and returns null, so its result cannot be used
    // without a check.
    EXPECT_EQ(EnamelGlint::Pulse(chip, quiet, true), nullptr);
    EXPECT_EQ(chip.ChildCount(), before);
}

TEST_F(DrawnWidgetsTest, TheFestivalBellSwingsFromItsBowAndHangsStillWhenReduced) {
    Node& icon = Box("Festival", {160, 160});
    EnamelGlint& bell = EnamelGlint::Festival(icon);
    EXPECT_EQ(&EnamelGlint::Festival(icon), &bell);
    EXPECT_EQ(bell.Kind(), EnamelGlint::Style::Bell);
    Node& art = bell.GetNode();
    // A pivot above the middle puts the centre of rotation near the top of the art, so the bell
    // swings from there instead of spinning about its centre.
    EXPECT_GT(art.Transform().Pivot().y, 0.5f);
    Step(EnamelGlint::BellPeriod / 4);
    // A quarter of the period is the peak of the swing, where the rotation equals the full
    // BellDegrees.
    EXPECT_NEAR(art.Transform().Rotation(), EnamelGlint::BellDegrees, 1e-2f);
    Reduce();
    Step(0.3f, 3);
    EXPECT_EQ(art.Transform().Rotation(), 0.0f);
}

TEST(AnimatedNumberTextRoll, TheWayBetweenTwoValuesNeverOverflows) {
    constexpr int64_t lo = std::numeric_limits<int64_t>::min(), hi = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t from, to;
        double eased;
        int64_t shown;
    };
    // The distance from lo to hi is 2^64 - 1, which does not fit in int64_t, so subtracting the
    // two directly would overflow. Both ends must come out exactly. The last case shows that an
    // eased value of 2 is held to the end, giving 5 instead of 15.
    for (const Case c : {Case{0, 100, 0.5, 50}, Case{100, 0, 0.25, 75}, Case{lo, hi, 0, lo}, Case{lo, hi, 1, hi},
                         Case{hi, lo, 1, lo}, Case{lo, hi, 0.5, 0}, Case{-5, 5, 2, 5}})
        EXPECT_EQ(AnimatedNumberText::Between(c.from, c.to, c.eased), c.shown) << c.from << " to " << c.to;
}

TEST_F(DrawnWidgetsTest, ARollingNumberJumpsToItsValueWhenEffectsAreTurnedDown) {
    Text& label = VexmoorText::Literal(
        UiFactory::Text("Gold", root, "0", 30, {1, 1, 1, 1}, TextAnchor::MiddleCenter, {0, 0}, {1, 1}));
    AnimatedNumberText::BindLive(label, 10, false);
    // The first bind gives the label its starting value of 10; this second one starts the roll
    // that the next frame catches on its way.
    AnimatedNumberText::BindLive(label, 5000, false);
    Step(0.05f);
    EXPECT_NE(label.GetText(), "5000");
    Reduce();
    // A single short frame must finish the roll, so lowering the quality cannot leave a
    // half-rolled amount on screen.
    Step(0.016f);
    EXPECT_EQ(label.GetText(), "5000");
}

TEST(KitWidgetTexts, EveryTextTheWidgetsShowIsTranslatedIntoTheOtherFiveLanguages) {
    std::vector<std::string> texts{"線上對決", "競技場對決", "晉級", "{0} 連勝"};
    for (int m = 1; m <= SeasonOrbit::Seasons; ++m) texts.push_back(SeasonOrbit::Legend("2026-0" + std::to_string(m)));
    for (const std::string_view code : GameLanguage::Codes) {
        if (code == GameLanguage::SourceCode) continue;
        GameLanguage::Select(code);
        // The source text is its own lookup key, so getting the same text back is taken as a
        // missing translation.
        for (const std::string& text : texts) EXPECT_NE(GameLanguage::Translate(text), text) << code << ": " << text;
    }
    GameLanguage::Select(GameLanguage::SourceCode);
}

} // namespace
} // namespace Pelloran::UI
