// The hunter's blades: the layer and its fallback art, knife flights and their take-over, cuts and their
// caps, what reduced effects hide, knives that leave play, and the heavy-blade cinematic's timeline.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/service/game_audio_service.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/scene.h"
#include "platform/engine/engine.h"
#include "tests/audio/service/recording_audio_device.h"
#include "ui/kit/ui_kit.h"
#include "visuals/effects/hunter_blade_vfx_controller.h"

namespace Pelloran::Visuals {
namespace {

using namespace Platform::Canvas;
using Platform::Vector2;
using Hunter = HunterBladeVfxController;

// Each test gets its own engine, scene, arena and recording device. Nothing runs by itself: a test
// plays an effect, steps it with Advance, then reads the public knives and cuts or finds the
// cinematic's pieces by node name.
class HunterBladeTest : public ::testing::Test {
protected:
    // The initialisers rely on the members' declaration order: engine is built before scene, which
    // takes it, and scene before root, which it creates. Moving those declarations would use a
    // member before it exists.
    HunterBladeTest() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(1080, 1920);
        root.AddComponent<Canvas>();
        arena = &root.CreateChild("Arena");
        arena->Transform().SetSizeDelta({720, 1280});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        auto recording = std::make_unique<Audio::Testing::RecordingAudioDevice>();
        // The plain pointer is taken before the unique_ptr is moved into the install call, since
        // recording is empty afterwards. The fixture reads through device but does not own it.
        device = recording.get();
        Audio::GameAudioService::Install(
            {&audioClock, std::move(recording), std::make_shared<Audio::DefaultGameAudioSettings>(), {}});
        // The layer is made last, once the arena has its size and the UI kit and audio service are
        // in place.
        hunter = Hunter::GetOrCreate(arena);
    }
    ~HunterBladeTest() override {
        // The destructor body runs before any member is destroyed, so both services are taken down
        // while the engine and the audio clock they were given pointers to still exist.
        Audio::GameAudioService::Uninstall();
        UI::UiKit::Detach();
    }
    Node& Cinematic() const { return *hunter->Root()->FindChild("HeavyBladeCinematic"); }
    // The results of both lookups are dereferenced unchecked, so the name must be one of the
    // cinematic's children, as listed in the first test, and that child must carry a Graphic.
    Graphic& Piece(const char* name) const { return *Cinematic().FindChild(name)->GetComponent<Graphic>(); }
    float Alpha(const char* name) const { return Piece(name).GetColor().a; }
    // Frames of 1/60 s.
    void Run(float seconds) {
        // Whole frames are stepped, so the time covered can pass the request by up to about a
        // frame: Run(0.27f) makes 17 steps, which is about 0.283 s.
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) hunter->Advance(1.0f / 60.0f);
    }
    // Throws that take the full 0.46 s, so none lands while others are thrown.
    void ThrowLong(int count) {
        // Each end point has its own y, so the throws stay distinguishable, and each distance is
        // at least 1000, which keeps the flight at its longest.
        for (int i = 0; i < count; ++i) hunter->PlayDarkBladeThrow({0, 0}, {1000, static_cast<float>(i)});
    }
    // Counts the root nodes that are switched on, not the Active flags, so that what shows on
    // screen can be checked apart from the controller's own count.
    int32_t VisibleKnives() const {
        int32_t n = 0;
        for (const Hunter::Knife& k : hunter->Knives()) n += k.Root->ActiveSelf() ? 1 : 0;
        return n;
    }
    int32_t VisibleCuts() const {
        int32_t n = 0;
        for (const Hunter::Cut& c : hunter->Cuts()) n += c.Root->ActiveSelf() ? 1 : 0;
        return n;
    }
    // The count covers the clips recorded since the fixture was built, because nothing here
    // empties the list between steps. Names must match exactly.
    size_t Heard(const std::string& clip) const {
        size_t n = 0;
        for (const std::string& c : device->Clips()) n += c == clip ? 1 : 0;
        return n;
    }

    Platform::Engine engine;
    Platform::Engine audioClock;
    Scene scene;
    Node& root;
    Node* arena = nullptr;
    Audio::Testing::RecordingAudioDevice* device = nullptr;
    Hunter* hunter = nullptr;
};

TEST_F(HunterBladeTest, TheLayerIsMadeOncePerArenaAndSortsAboveTheDamageNumbers) {
    EXPECT_EQ(Hunter::GetOrCreate(nullptr), nullptr);
    ASSERT_NE(hunter, nullptr);
    EXPECT_EQ(Hunter::GetOrCreate(arena), hunter);
    EXPECT_EQ(arena->ChildCount(), 1u);
    EXPECT_EQ(hunter->Root(), arena->FindChild("HunterBladeVfx"));
    const Canvas* canvas = hunter->Root()->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 130);
    EXPECT_FALSE(hunter->Root()->GetComponent<CanvasGroup>()->BlocksRaycasts());
    // The cinematic's drawing order, hidden until played.
    std::vector<std::string> names;
    for (size_t i = 0; i < Cinematic().ChildCount(); ++i) names.push_back(Cinematic().Child(i).Name());
    // Children are compared in sibling order, 20 in all: the veil first, then twelve speed lines,
    // then seven further pieces. Adding or reordering a piece of the cinematic means changing this
    // list too.
    std::vector<std::string> expected{"VioletVeil"};
    for (int i = 0; i < 12; ++i) expected.push_back("BladeSpeedLine_" + std::to_string(i));
    for (const char* n : {"UnsheathingLight", "BladeChromaticEcho", "AuthoredHeavyBlade", "VioletCutWake",
                          "AuthoredFullScreenSlash", "WhiteHotCutEdge", "SingleImpactExposure"})
        expected.push_back(n);
    EXPECT_EQ(names, expected);
    EXPECT_FALSE(Cinematic().ActiveSelf());
    EXPECT_FALSE(Cinematic().GetComponent<CanvasGroup>()->Interactable());
}

TEST_F(HunterBladeTest, WithoutAuthoredArtTheImagesArePlainAndTheBurstUsesTheSlashPicture) {
    EXPECT_FALSE(hunter->UsesAuthoredBlade());
    EXPECT_FALSE(hunter->UsesAuthoredSlash());
    // Piece returns a Graphic, and static_cast does not check the real type, so this node has to
    // hold an Image for the sprite and aspect calls to be valid.
    const auto& blade = static_cast<const Image&>(Piece("AuthoredHeavyBlade"));
    EXPECT_EQ(blade.GetSprite(), nullptr);
    EXPECT_FALSE(blade.PreserveAspect());
    EXPECT_FALSE(blade.RaycastTarget());
    hunter->PlaySwiftBladeCut({0, 0}, 1, 64, false);
    const Hunter::Cut& cut = hunter->Cuts()[0];
    std::vector<std::string> names;
    for (size_t i = 0; i < cut.Root->ChildCount(); ++i) names.push_back(cut.Root->Child(i).Name());
    // The list fixes both the drawing order within a cut and the number of sparks, three. The pose
    // tests reach the same pieces through the cut's fields.
    EXPECT_EQ(names, (std::vector<std::string>{"VioletCutAfterimage", "AuthoredCutImpact", "AuthoredMonsterSlice",
                                               "CutEdge", "CutSpark_0", "CutSpark_1", "CutSpark_2"}));
    EXPECT_EQ(cut.Root->Name(), "SwiftBladeCut_0");
    EXPECT_EQ(cut.Burst->GetSprite(), cut.Slash->GetSprite());
}

TEST_F(HunterBladeTest, AThrowsFlightTimeAndArcFollowItsLength) {
    struct Case {
        float distance, duration, arc;
    };
    // The middle length shows the proportional arc, 0.14 × 340 = 47.6. The same factor would give
    // 140 for 1000 and 14 for 100, but 108 and 30 are expected, so the arc is held between bounds.
    // The times likewise stay at 0.25 s for both short throws.
    for (const Case& c : {Case{340, 0.25f, 47.6f}, Case{1000, 0.46f, 108}, Case{100, 0.25f, 30}}) {
        hunter->Clear();
        // The start is away from the origin, so a result computed from the end point alone, not
        // from the difference of the two points, would fail.
        hunter->PlayDarkBladeThrow({10, 20}, {10 + c.distance, 20});
        const Hunter::Knife& knife = hunter->Knives()[0];
        EXPECT_FLOAT_EQ(knife.Duration, c.duration) << c.distance;
        EXPECT_FLOAT_EQ(knife.Arc, c.arc) << c.distance;
    }
    // Half way the knife bulges to the left of its line by the whole arc, pointing along it.
    hunter->Clear();
    hunter->PlayDarkBladeThrow({0, 0}, {340, 0});
    const Hunter::Knife& knife = hunter->Knives()[0];
    // The straight midpoint is (170, 0). Flying towards +x, left is +y, so the arc of 47.6 appears
    // whole in y and leaves x alone.
    const Vector2 mid = Hunter::KnifePoint(knife, 0.5f);
    EXPECT_NEAR(mid.x, 170.0f, 1e-3f);
    EXPECT_NEAR(mid.y, 47.6f, 1e-3f);
    // 0.125 s is half of the 0.25 s flight, so the drawn blade must now be where KnifePoint gave
    // the midpoint. At the top of the arc the path runs parallel to the line, hence a rotation
    // near 0.
    hunter->Advance(0.125f);
    EXPECT_NEAR(knife.Blade->GetNode().Transform().AnchoredPosition().y, 47.6f, 1e-3f);
    EXPECT_NEAR(knife.Blade->GetNode().Transform().Rotation(), 0.0f, 1.0f);
    EXPECT_EQ(knife.Blade->GetNode().Transform().SizeDelta(), (Vector2{118, 78.666664f}));
    EXPECT_FLOAT_EQ(knife.Blade->GetColor().a, 1.0f);
}

// Runs at both caps, 12 and 6. When every allowed knife is flying, a new throw restarts an
// existing one instead of being dropped or adding another.
TEST_F(HunterBladeTest, AKnifeBeyondTheCapTakesOverTheOneFurthestThroughItsFlight) {
    for (bool reduced : {false, true}) {
        hunter->Clear();
        hunter->SetReducedEffects(reduced);
        const int cap = reduced ? 6 : 12;
        for (int i = 0; i < cap; ++i) {
            hunter->PlayDarkBladeThrow({0, 0}, {1000, static_cast<float>(i)});
            // Without this step all the knives would be equally far along and the choice would be
            // a tie. With it, knife 0 has flown 0.12 s of 0.46 s at the full cap and the last only
            // 0.01 s, so knife 0 must be taken.
            hunter->Advance(0.01f); // the earlier throws are further along
        }
        // The count is stored, not assumed to equal cap, because the same controller serves both
        // passes and the first has already made twelve knives.
        const int created = hunter->CreatedThrowCount();
        hunter->PlayDarkBladeThrow({0, 0}, {0, 500});
        EXPECT_EQ(hunter->CreatedThrowCount(), created) << reduced;
        EXPECT_EQ(hunter->ActiveThrowCount(), cap) << reduced;
        const Hunter::Knife& first = hunter->Knives()[0];
        EXPECT_EQ(first.End, (Vector2{0, 500})) << reduced;
        EXPECT_FLOAT_EQ(first.Elapsed, 0.0f);
        EXPECT_TRUE(first.Active);
    }
}

// Covers both bounds of a quick cut, 10 raised to 28 and 500 lowered to 160. An execution has a
// much lower floor: 0.5 becomes 1, while a boss slash of 0.5 becomes 28. Each kind also has its
// own duration.
TEST_F(HunterBladeTest, CutSizesAreClampedAndAnExecutionKeepsItsCell) {
    hunter->PlaySwiftBladeCut({0, 0}, 1, 10, false);
    hunter->PlaySwiftBladeCut({0, 0}, 1, 500, false);
    hunter->PlayMarkExecution({0, 0}, 0.5f);
    hunter->PlayBossSlash({0, 0}, 0.5f, false, false);
    const auto& cuts = hunter->Cuts();
    EXPECT_FLOAT_EQ(cuts[0].Size, 28);
    EXPECT_FLOAT_EQ(cuts[1].Size, 160);
    EXPECT_FLOAT_EQ(cuts[2].Size, 1);
    EXPECT_TRUE(cuts[2].Execution);
    EXPECT_FLOAT_EQ(cuts[2].Duration(), 0.48f);
    EXPECT_FLOAT_EQ(cuts[3].Size, 28);
    EXPECT_FLOAT_EQ(cuts[3].Duration(), 0.32f);
    EXPECT_FLOAT_EQ(cuts[0].Duration(), 0.26f);
    // An execution sounds like the heavy blade, a quick cut with its sound flag only.
    EXPECT_EQ(Heard("HunterHeavyBlade"), 1u);
    // Both quick cuts passed false, so neither is heard. The boss slash, with both flags false,
    // adds no clip of either name, which leaves the execution as the single heavy sound.
    EXPECT_EQ(Heard("HunterSwiftCut"), 0u);
}

TEST_F(HunterBladeTest, ACutAndAnExecutionArePosedHalfWayThroughTheirLives) {
    const auto pose = [](const Graphic& g) -> const RectTransform& { return g.GetNode().Transform(); };
    hunter->PlaySwiftBladeCut({30, 40}, 0, 100, false); // slant -33
    hunter->PlayMarkExecution({0, 0}, 80);
    // Half of the quick cut's 0.26 s. The execution is stepped as well, so the later step of 0.11
    // s brings it to 0.24 s, half of its 0.48 s.
    hunter->Advance(0.13f);
    const Hunter::Cut& cut = hunter->Cuts()[0];
    EXPECT_NEAR(pose(*cut.Slash).AnchoredPosition().x, 2.0f, 1e-3f);
    EXPECT_NEAR(pose(*cut.Slash).SizeDelta().x, 182.5f, 1e-2f);
    // The slash keeps a 3:2 shape: 182.5 wide gives about 121.67 high. The execution below is
    // flatter, 145.6 by 93.184, a height of 0.64 of the width.
    EXPECT_NEAR(pose(*cut.Slash).SizeDelta().y, 182.5f / 1.5f, 1e-2f);
    EXPECT_FLOAT_EQ(pose(*cut.Slash).Rotation(), -33.0f);
    EXPECT_NEAR(cut.Slash->GetColor().a, 0.70593f, 1e-4f);
    EXPECT_NEAR(cut.Edge->GetColor().a, 0.31061f, 1e-4f);
    EXPECT_NEAR(pose(*cut.Edge).SizeDelta().y, 3.15f, 1e-4f);
    EXPECT_NEAR(pose(*cut.Burst).SizeDelta().x, 100.625f, 1e-2f);
    // The burst lies 95 degrees on from the slash, -33 + 95 = 62.
    EXPECT_FLOAT_EQ(pose(*cut.Burst).Rotation(), 62.0f);
    EXPECT_EQ(cut.Burst->GetColor().a, 0.0f);
    EXPECT_NEAR(pose(*cut.Sparks[0]).AnchoredPosition().x, 35.0f * std::cos(15.0f * 3.14159265f / 180.0f), 1e-3f);
    // The execution at 0.24 of its 0.48 s.
    hunter->Advance(0.11f);
    const Hunter::Cut& execution = hunter->Cuts()[1];
    EXPECT_NEAR(pose(*execution.Slash).SizeDelta().x, 145.6f, 1e-2f);
    EXPECT_NEAR(pose(*execution.Slash).SizeDelta().y, 93.184f, 1e-2f);
    EXPECT_FLOAT_EQ(pose(*execution.Slash).Rotation(), 130.0f);
    EXPECT_NEAR(execution.Slash->GetColor().a, 0.97671f, 1e-4f);
    EXPECT_NEAR(execution.Edge->GetColor().a, 0.29155f, 1e-4f);
    EXPECT_NEAR(pose(*execution.Burst).SizeDelta().x, 110.4f, 1e-2f);
    EXPECT_NEAR(execution.Burst->GetColor().a, 0.24198f, 1e-4f);
    EXPECT_NEAR(pose(*execution.Sparks[0]).AnchoredPosition().x, 64.023f, 1e-2f);
    EXPECT_NEAR(pose(*execution.Sparks[0]).SizeDelta().x, 3.5665f, 1e-3f);
    EXPECT_NEAR(execution.Echo->GetColor().a, 0.97671f, 1e-4f);
    EXPECT_NEAR(pose(*execution.Echo).SizeDelta().x, 145.6f, 1e-2f);
    // The execution's echo has the slash's width and opacity but lies 90 degrees from it, 130
    // against 40, so the two form a cross.
    EXPECT_FLOAT_EQ(pose(*execution.Echo).Rotation(), 40.0f);
}

// The expected slants fit the parity of the id plus the number of cuts already played: 5 + 0 is
// odd and gives 29, 5 + 1 is even and gives -33, 5 + 2 gives 29 again.
TEST_F(HunterBladeTest, ConsecutiveCutsOnOneEnemyAlternateTheirSlant) {
    hunter->PlaySwiftBladeCut({0, 0}, 5, 64, false);
    hunter->PlaySwiftBladeCut({0, 0}, 5, 64, false);
    hunter->PlaySwiftBladeCut({0, 0}, 5, 64, false);
    EXPECT_FLOAT_EQ(hunter->Cuts()[0].Angle, 29.0f);
    EXPECT_FLOAT_EQ(hunter->Cuts()[1].Angle, -33.0f);
    EXPECT_FLOAT_EQ(hunter->Cuts()[2].Angle, 29.0f);
    // No Advance has run yet, so a cut has to be posed when it is played, not on the first step
    // after.
    EXPECT_FLOAT_EQ(hunter->Cuts()[1].Slash->GetNode().Transform().Rotation(), -33.0f);
    // A negative id slants the same way as its odd or even neighbour.
    hunter->PlaySwiftBladeCut({0, 0}, -1, 64, false);
    // This is the fourth cut, so -1 + 3 = 2 is even and gives -33.
    EXPECT_FLOAT_EQ(hunter->Cuts()[3].Angle, -33.0f);
}

TEST_F(HunterBladeTest, ALandingKnifePlaysOneMarkCutWithTheSwiftSound) {
    hunter->PlayDarkBladeThrow({0, 0}, {0, 340});
    // A throw of 340 lands after 0.25 s and this runs about 0.283 s, so the cut it makes is only a
    // few hundredths of a second into its 0.32 s and still counts as active.
    Run(0.27f);
    ASSERT_EQ(hunter->ActiveCutCount(), 1);
    const Hunter::Cut& cut = hunter->Cuts()[0];
    EXPECT_FLOAT_EQ(cut.Size, 72);
    EXPECT_TRUE(cut.MarkImpact);
    EXPECT_FALSE(cut.Execution);
    EXPECT_FLOAT_EQ(cut.Duration(), 0.32f);
    EXPECT_EQ(cut.Root->Transform().AnchoredPosition(), (Vector2{0, 340}));
    EXPECT_EQ(Heard("HunterSwiftCut"), 1u);
    // The landed knife is out of play: it never lands again and is the next throw's knife.
    EXPECT_FALSE(hunter->Knives()[0].Active);
    EXPECT_FALSE(hunter->Knives()[0].Root->ActiveSelf());
    Run(0.2f);
    EXPECT_EQ(hunter->CreatedCutCount(), 1);
    hunter->PlayDarkBladeThrow({0, 0}, {0, 340});
    EXPECT_EQ(hunter->CreatedThrowCount(), 1);
}

TEST_F(HunterBladeTest, AKnifeWhoseTargetVanishesLeavesPlayWithoutACut) {
    std::optional<Vector2> target = Vector2{0, 300};
    // The callback is asked for the target while the knife flies: a point moves the knife's end,
    // an empty optional takes the knife out of play. It captures the local by reference, so target
    // must outlive the flight.
    hunter->PlayDarkBladeThrow({0, 0}, {0, 300}, [&target] { return target; });
    hunter->Advance(0.05f);
    target = Vector2{50, 300};
    hunter->Advance(0.05f);
    EXPECT_EQ(hunter->Knives()[0].End, (Vector2{50, 300}));
    target.reset();
    // Three steps make 0.15 s, short of the 0.25 s flight, so the knife is still in the air when
    // its target goes.
    hunter->Advance(0.05f);
    const Hunter::Knife& knife = hunter->Knives()[0];
    EXPECT_FALSE(knife.Active);
    // The callback is dropped along with the knife, so an idle knife no longer holds a reference
    // to the caller's data.
    EXPECT_FALSE(static_cast<bool>(knife.Target));
    EXPECT_FALSE(knife.Root->ActiveSelf());
    Run(0.5f);
    EXPECT_EQ(hunter->CreatedCutCount(), 0);
    EXPECT_EQ(Heard("HunterSwiftCut"), 0u);
    // It is free like any inactive knife.
    hunter->PlayDarkBladeThrow({0, 0}, {0, 300});
    EXPECT_EQ(hunter->CreatedThrowCount(), 1);
    EXPECT_TRUE(hunter->Knives()[0].Active);
}

TEST_F(HunterBladeTest, KnivesHiddenByReducedEffectsNeverLandAndAreReused) {
    ThrowLong(12);
    EXPECT_EQ(hunter->ActiveThrowCount(), 12);
    hunter->SetReducedEffects(true);
    EXPECT_EQ(hunter->ActiveThrowCount(), 6);
    EXPECT_EQ(VisibleKnives(), 6);
    for (size_t i = 6; i < 12; ++i) EXPECT_FALSE(hunter->Knives()[i].Active) << i;
    // Only the six shown land; the hidden ones play no cut or sound at their old ends.
    hunter->SetReducedEffects(false);
    // The limit is lifted before anything lands, so six cuts instead of twelve show that the
    // hidden knives were truly ended, not merely invisible. 0.5 s covers the 0.46 s flights.
    Run(0.5f);
    EXPECT_EQ(hunter->CreatedCutCount(), 6);
    EXPECT_EQ(hunter->ActiveThrowCount(), 0);
    // Lifting the limit, the hidden knives are taken again before any new one is made.
    ThrowLong(12);
    // Six landed knives and six hidden ones make up the twelve thrown, so the total created stays
    // at 12.
    EXPECT_EQ(hunter->CreatedThrowCount(), 12);
    EXPECT_EQ(hunter->ActiveThrowCount(), 12);
}

TEST_F(HunterBladeTest, AtTheLowestQualityAtMostSixKnivesAndSixteenCutsShow) {
    engine.SetQualityLevel(0);
    // No override is set yet, so the lowest quality level alone turns reduced effects on.
    EXPECT_TRUE(hunter->ReducedEffects());
    ThrowLong(20);
    for (int i = 0; i < 60; ++i) hunter->PlaySwiftBladeCut({0, 0}, i, 64, false);
    // One small step poses the pieces, so the opacities read below belong to knives and cuts in
    // motion.
    hunter->Advance(0.01f);
    EXPECT_LE(VisibleKnives(), 6);
    EXPECT_LE(VisibleCuts(), 16);
    EXPECT_EQ(hunter->CreatedThrowCount(), 6);
    EXPECT_EQ(hunter->CreatedCutCount(), 16);
    EXPECT_EQ(hunter->ActiveCutCount(), 16);
    // Echoes and sparks are off; only the first two trail segments show.
    const Hunter::Knife& knife = hunter->Knives()[0];
    EXPECT_EQ(knife.Echo->GetColor().a, 0.0f);
    EXPECT_GT(knife.Trail[1]->GetColor().a, 0.0f);
    EXPECT_EQ(knife.Trail[2]->GetColor().a, 0.0f);
    EXPECT_EQ(hunter->Cuts()[0].Sparks[0]->GetColor().a, 0.0f);
    // The override lifts the limits.
    hunter->SetReducedEffects(false);
    EXPECT_FALSE(hunter->ReducedEffects());
    ThrowLong(20);
    for (int i = 0; i < 60; ++i) hunter->PlaySwiftBladeCut({0, 0}, i, 64, false);
    // These are running totals: the 6 knives and 16 cuts made under the limit are reused, and only
    // 6 and 32 more are created to reach 12 and 48.
    EXPECT_EQ(hunter->CreatedThrowCount(), 12);
    EXPECT_EQ(hunter->CreatedCutCount(), 48);
    EXPECT_EQ(VisibleCuts(), 48);
    // Back under the limit, cuts above the cap are switched off at once.
    hunter->SetReducedEffects(true);
    EXPECT_EQ(hunter->ActiveCutCount(), 16);
    EXPECT_EQ(hunter->ActiveThrowCount(), 6);
    engine.SetQualityLevel(2);
}

TEST_F(HunterBladeTest, CutsEndAtTheirDurationAndClearStopsEverything) {
    hunter->PlaySwiftBladeCut({0, 0}, 1, 64, false);
    hunter->PlayMarkExecution({0, 0}, 80);
    // 0.25 s lies just inside the quick cut's 0.26 s. The next step reaches 0.27 s, which ends it
    // while the execution, at 0.48 s, goes on.
    hunter->Advance(0.25f);
    EXPECT_EQ(hunter->ActiveCutCount(), 2);
    hunter->Advance(0.02f);
    EXPECT_EQ(hunter->ActiveCutCount(), 1);
    EXPECT_FALSE(hunter->Cuts()[0].Root->ActiveSelf());
    hunter->PlayHeavyBlade(false);
    ThrowLong(2);
    hunter->Clear();
    EXPECT_EQ(hunter->ActiveCutCount(), 0);
    EXPECT_EQ(hunter->ActiveThrowCount(), 0);
    EXPECT_FALSE(hunter->HeavyBladePlaying());
    EXPECT_FALSE(Cinematic().ActiveSelf());
    // Bad time steps nothing; negative time counts as none.
    hunter->PlaySwiftBladeCut({0, 0}, 1, 64, false);
    // A NaN added to Elapsed would stay there and make every later comparison with the duration
    // false, so the step must be ignored, not added.
    hunter->Advance(std::numeric_limits<float>::quiet_NaN());
    hunter->Advance(-1.0f);
    EXPECT_FLOAT_EQ(hunter->Cuts()[0].Elapsed, 0.0f);
    // Disabling the layer clears it.
    hunter->SetEnabled(false);
    EXPECT_EQ(hunter->ActiveCutCount(), 0);
}

TEST_F(HunterBladeTest, TheHeavyBladeRunsItsTimelineFor072Seconds) {
    // Puts another child in the layer first, so that the sibling check below shows the cinematic
    // moving to the end, where it draws over the cuts.
    hunter->PlaySwiftBladeCut({0, 0}, 1, 64, false);
    hunter->PlayHeavyBlade(false);
    EXPECT_TRUE(hunter->HeavyBladePlaying());
    EXPECT_TRUE(Cinematic().ActiveSelf());
    EXPECT_EQ(Cinematic().SiblingIndex(), static_cast<int>(hunter->Root()->ChildCount()) - 1);
    EXPECT_EQ(Heard("HunterHeavyBlade"), 1u);
    EXPECT_EQ(Alpha("VioletVeil"), 0.0f);
    EXPECT_EQ(Alpha("AuthoredHeavyBlade"), 0.0f);

    // 0.2 s: the veil is full, the blade drawn, the slash not yet.
    hunter->Advance(0.2f);
    EXPECT_NEAR(Alpha("VioletVeil"), 0.53f, 1e-5f);
    EXPECT_NEAR(Alpha("AuthoredHeavyBlade"), 1.0f, 1e-5f);
    const RectTransform& weapon = Piece("AuthoredHeavyBlade").GetNode().Transform();
    EXPECT_NEAR(weapon.AnchoredPosition().x, -43.708f, 0.01f);
    EXPECT_NEAR(weapon.AnchoredPosition().y, 45.103f, 0.01f);
    EXPECT_NEAR(weapon.Rotation(), -19.0f, 1e-4f);
    // Both sides scale with 720, the arena's width set in the fixture, giving 1310.4 by 871.2. The
    // blade is wider than the arena.
    EXPECT_EQ(weapon.SizeDelta(), (Vector2{1.82f * 720, 1.21f * 720}));
    EXPECT_EQ(Alpha("AuthoredFullScreenSlash"), 0.0f);
    EXPECT_GT(Alpha("UnsheathingLight"), 0.0f);

    // 0.286 s: the one flash of the impact.
    hunter->Advance(0.086f);
    EXPECT_NEAR(Alpha("SingleImpactExposure"), 0.11f, 1e-3f);
    EXPECT_EQ(Alpha("UnsheathingLight"), 0.0f);

    // 0.302 s: the slash at full strength.
    hunter->Advance(0.016f);
    EXPECT_NEAR(Alpha("AuthoredFullScreenSlash"), 1.0f, 1e-4f);
    const RectTransform& slash = Piece("AuthoredFullScreenSlash").GetNode().Transform();
    EXPECT_NEAR(slash.AnchoredPosition().x, -95.509f, 0.01f);
    EXPECT_NEAR(slash.AnchoredPosition().y, -32.0f, 1e-3f);
    EXPECT_NEAR(slash.SizeDelta().x, 679.33f, 0.05f);
    EXPECT_NEAR(slash.Rotation(), -25.0f, 1e-4f);
    EXPECT_NEAR(Alpha("WhiteHotCutEdge"), 0.776f, 1e-3f);
    EXPECT_NEAR(Alpha("SingleImpactExposure"), 0.0513f, 1e-3f);

    // Still on just before 0.72 s, gone at it.
    hunter->Advance(0.417f);
    EXPECT_TRUE(hunter->HeavyBladePlaying());
    hunter->Advance(0.002f);
    EXPECT_FALSE(hunter->HeavyBladePlaying());
    EXPECT_FALSE(Cinematic().ActiveSelf());

    // A new cast restarts from the beginning.
    hunter->PlayHeavyBlade(false);
    EXPECT_FLOAT_EQ(hunter->HeavyElapsed(), 0.0f);
    EXPECT_TRUE(Cinematic().ActiveSelf());
}

// Uses the 0.302 s moment of the player's own test, so the slash can be compared directly: x goes
// from -95.509 to 95.509 and the angle from -25 to 25.
TEST_F(HunterBladeTest, TheOpponentsHeavyBladeIsMirroredAndItsPicturesTurned) {
    hunter->PlayHeavyBlade(true);
    hunter->Advance(0.302f);
    const RectTransform& weapon = Piece("AuthoredHeavyBlade").GetNode().Transform();
    const RectTransform& slash = Piece("AuthoredFullScreenSlash").GetNode().Transform();
    EXPECT_NEAR(weapon.AnchoredPosition().x, -232.158f, 0.01f);
    EXPECT_NEAR(weapon.AnchoredPosition().y, -173.823f, 0.01f);
    EXPECT_NEAR(weapon.Rotation(), 27.911f + 180.0f, 1e-3f);
    EXPECT_NEAR(slash.AnchoredPosition().x, 95.509f, 0.01f);
    EXPECT_NEAR(slash.Rotation(), 25.0f + 180.0f, 1e-4f);
    // The edge is mirrored to 25 but gets no extra half turn, unlike the blade and slash pictures,
    // which add 180 degrees.
    EXPECT_NEAR(Piece("WhiteHotCutEdge").GetNode().Transform().Rotation(), 25.0f, 1e-4f);
}

TEST_F(HunterBladeTest, ReducedEffectsDimTheCinematic) {
    hunter->SetReducedEffects(true);
    hunter->PlayHeavyBlade(false);
    // The same moment as the flash in the full timeline, so the values compare directly: the veil
    // reaches 0.36 instead of 0.53 and the flash 0.025 instead of 0.11.
    hunter->Advance(0.286f);
    EXPECT_NEAR(Alpha("VioletVeil"), 0.36f, 1e-5f);
    EXPECT_NEAR(Alpha("SingleImpactExposure"), 0.025f, 1e-4f);
    EXPECT_EQ(Alpha("BladeChromaticEcho"), 0.0f);
    EXPECT_EQ(Alpha("VioletCutWake"), 0.0f);
    for (int i = 0; i < 12; ++i) {
        // The temporary string lives until the end of this full statement, so the pointer from
        // c_str is valid throughout the call to Alpha.
        const float a = Alpha(("BladeSpeedLine_" + std::to_string(i)).c_str());
        // Reduced effects keep the first four speed lines, 0 to 3, and hide the other eight.
        if (i > 3)
            EXPECT_EQ(a, 0.0f) << i;
        else
            EXPECT_GT(a, 0.0f) << i;
    }
}

} // namespace
} // namespace Pelloran::Visuals
