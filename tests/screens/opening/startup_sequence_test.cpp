// The opening view: its bar, the retry button, and the unmanaged opening's own timing.
#include "screens/opening/startup_sequence.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas/canvas.h"
#include "platform/canvas/mesh.h"
#include "platform/canvas/scene.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Opening {
namespace {

namespace Ui = Platform::Canvas;

// The sound loader and the attached kit are shared static state, so the constructor sets them
// before any opening is made and the destructor takes them back, or they would reach into the next
// test. The kit gets the engine alone; its other two slots stay null.
class StartupSequenceTest : public ::testing::Test {
protected:
    StartupSequenceTest() : scene(engine), canvas(scene.CreateRoot("Canvas")) {
        canvas.AddComponent<Ui::Canvas>();
        canvas.Transform().Place({0, 0}, {0, 0}, {0, 0}, {1080, 1920});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
        // The loader hands back null, so the openings here run without a sound clip.
        StartupSequence::SetSoundLoader([] { return nullptr; });
    }
    ~StartupSequenceTest() override {
        StartupSequence::SetSoundLoader(nullptr);
        UI::UiKit::Detach();
    }
    // Steps are whole frames of 1/60 s, so the time run is rounded up to a frame and never falls
    // short of s: 0.5 gives about 30 frames. Zero runs none.
    void Seconds(double s) {
        for (double t = 0; t < s; t += 1 / 60.0) engine.Frame(1 / 60.0);
    }
    // Looks for the panel under the canvas instead of asking the view, whose pointer must not be
    // used once the opening has closed itself.
    bool OpeningShown() const { return canvas.FindChild(StartupSequence::PanelName) != nullptr; }

    // Order matters: members are built as declared, the scene takes the engine and the canvas is a
    // node of the scene.
    Platform::Engine engine;
    Ui::Scene scene;
    Ui::Node& canvas;
};

// A hidden panel still counts as an opening, so a second Play returns the same view and builds no
// twin. Without a parent there is nothing to play on and the result is null.
TEST_F(StartupSequenceTest, PlayFindsTheOpeningThatIsAlreadyThere) {
    StartupSequence* first = StartupSequence::Play(&canvas);
    ASSERT_NE(first, nullptr);
    first->GetNode().SetActive(false);
    EXPECT_EQ(StartupSequence::Play(&canvas), first);
    EXPECT_EQ(StartupSequence::Play(nullptr), nullptr);
}

// Begin gives a managed opening, which starts at 3 percent and closes only when told. Skip does
// nothing until Fail shows the button; then the first Skip runs the callback and hides the button,
// so the second finds no retry left to run.
TEST_F(StartupSequenceTest, AManagedOpeningIgnoresTheSkipAreaUntilItFailsThenRetriesOnce) {
    StartupSequence* view = StartupSequence::Begin(&canvas);
    EXPECT_EQ(view->Percent(), 3);
    Seconds(1);
    view->Skip();
    EXPECT_FALSE(view->Closing());
    int retries = 0;
    view->Fail("連線逾時，請檢查網路", [&] { ++retries; });
    Ui::Button* button = view->SkipButton();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->GetNode().ActiveSelf());
    EXPECT_EQ(button->GetNode().Parent()->Name(), "OpeningSafeArea");
    EXPECT_EQ(view->Percent(), 3) << "a failure keeps the percentage";
    view->Skip();
    view->Skip();
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(button->GetNode().ActiveSelf());
}

// The skip at about 0.2 s comes too early and is dropped. The panel is still there at about 2.4 s
// and gone by 2.9 s, so both the closing and its fade must fit between those two checks.
TEST_F(StartupSequenceTest, AnUnmanagedOpeningFillsItsBarAndClosesItselfAfter25Seconds) {
    StartupSequence* view = StartupSequence::Play(&canvas);
    Seconds(0.2);
    EXPECT_EQ(view->Percent(), 100);
    view->Skip();
    EXPECT_FALSE(view->Closing()) << "no skip before 0.35 s";
    Seconds(2.2);
    EXPECT_TRUE(OpeningShown());
    Seconds(0.5);
    EXPECT_FALSE(OpeningShown());
}

TEST_F(StartupSequenceTest, ASkipAfterTheFirstMomentClosesAnUnmanagedOpening) {
    StartupSequence* view = StartupSequence::Play(&canvas);
    Seconds(0.5);
    view->Skip();
    EXPECT_TRUE(view->Closing());
    Seconds(0.3);
    EXPECT_FALSE(OpeningShown());
}

TEST_F(StartupSequenceTest, CompleteShowsAHundredAndFadesOut) {
    StartupSequence* view = StartupSequence::Begin(&canvas);
    // Reports are capped at 99, here from 120, so that a full bar can come only from Complete.
    view->Report(120, "x");
    EXPECT_EQ(view->Percent(), 99);
    view->Complete("即將進入Vexmoor…");
    EXPECT_EQ(view->Percent(), 100);
    view->Report(10, "late");
    EXPECT_EQ(view->Progress()->Caption(), "即將進入Vexmoor…") << "reports after the end are ignored";
    Seconds(0.3);
    EXPECT_FALSE(OpeningShown());
}

TEST_F(StartupSequenceTest, ItsOpaquePanelCoversTheScreenBeneathUntilItFades) {
    // Made before the opening, the lobby lies beneath it in the canvas.
    Ui::Node& lobby = canvas.CreateChild("Lobby");
    lobby.AddComponent<Ui::Image>();
    StartupSequence* view = StartupSequence::Begin(&canvas);
    const Ui::Graphic* underneath = lobby.GetComponent<Ui::Graphic>();
    const Ui::Graphic* panel = view->GetNode().GetComponent<Ui::Graphic>();
    // Tells whether a graphic has a command in the current draw list, which shows what is really
    // painted and not merely what is active.
    auto drawn = [&](const Ui::Graphic* g) {
        for (const Ui::DrawCommand& c : scene.GetDrawList().commands)
            if (c.graphic == g) return true;
        return false;
    };
    engine.Frame(1 / 60.0);
    EXPECT_EQ(scene.Cover(), &view->GetNode()) << "from the first frame";
    EXPECT_TRUE(scene.GetDrawList().commands.empty()) << "the first frame is the screen's black alone";
    Seconds(0.1);
    EXPECT_EQ(scene.Cover(), &view->GetNode());
    EXPECT_FALSE(drawn(underneath));
    EXPECT_FALSE(drawn(panel)) << "the cleared screen is the panel's black";
    view->Complete("即將進入Vexmoor…");
    // Still opaque, the panel keeps covering until its fade has begun.
    bool coveredWhileOpaque = true;
    // Thirty frames are half a second, more than the fade needs. The second check of OpeningShown
    // follows the frame because that frame may remove the panel, and the view must not be read
    // after that.
    for (int i = 0; i < 30 && OpeningShown(); ++i) {
        engine.Frame(1 / 60.0);
        if (!OpeningShown()) break;
        const float alpha = Ui::CanvasGroup::GroupAlpha(view->GetNode());
        if (alpha >= 1) {
            // Gathers the result over all opaque frames, so one frame that lets the lobby through
            // fails the check after the loop.
            coveredWhileOpaque = coveredWhileOpaque && scene.Cover() == &view->GetNode() && !drawn(underneath);
        } else {
            EXPECT_EQ(scene.Cover(), nullptr) << "the fade shows the lobby through the panel";
            EXPECT_TRUE(drawn(underneath));
            EXPECT_TRUE(drawn(panel)) << "fading, the panel is drawn over the lobby";
        }
    }
    EXPECT_TRUE(coveredWhileOpaque);
    Seconds(0.3);
    EXPECT_FALSE(OpeningShown());
    EXPECT_EQ(scene.Cover(), nullptr);
    EXPECT_TRUE(drawn(underneath));
}

TEST_F(StartupSequenceTest, TheBreathingArtworkRedrawsOnlyWhenItsAlphaShowsAChange) {
    StartupSequence* view = StartupSequence::Begin(&canvas);
    Seconds(0.1);
    Ui::Node* art = view->GetNode().Find("HaldrimArtwork");
    ASSERT_NE(art, nullptr);
    const Ui::Graphic* artwork = art->GetComponent<Ui::Graphic>();
    // Updated far faster than its alpha moves by a step the screen shows (1/255), it keeps the
    // picture in between.
    float alpha = artwork->RendererColor().a;
    uint64_t version = scene.GetDrawList().version;
    int32_t steps = 0;
    // A thousand updates of 1 ms make one second of breathing. The list's version must change in
    // exactly those updates where the alpha does: a change without a new version would show a
    // stale picture, and the reverse would redraw for nothing.
    for (int i = 0; i < 1000; ++i) {
        engine.Frame(0.001);
        const float now = artwork->RendererColor().a;
        EXPECT_FLOAT_EQ(now * 255, std::round(now * 255));
        EXPECT_EQ(scene.GetDrawList().version != version, now != alpha) << "update " << i;
        if (now != alpha) ++steps;
        alpha = now;
        version = scene.GetDrawList().version;
    }
    // Without at least one step the comparison above would hold for an artwork that never moves.
    EXPECT_GT(steps, 0) << "it breathes";
}

// The alpha starts at a quarter of 0.94, which is 0.235, reaches 0.94 at 0.32 s and from then on
// stays between 0.88 and 1.
TEST(StartupSequenceArtwork, RisesWithinItsFirstMomentAndThenBreathes) {
    EXPECT_NEAR(StartupSequence::ArtworkAlpha(0), 0.94f * 0.25f, 1e-5f);
    EXPECT_NEAR(StartupSequence::ArtworkAlpha(0.32f), 0.94f, 1e-5f);
    for (float t = 0.4f; t < 5; t += 0.1f) {
        EXPECT_GE(StartupSequence::ArtworkAlpha(t), 0.88f - 1e-5f);
        EXPECT_LE(StartupSequence::ArtworkAlpha(t), 1.0f + 1e-5f);
    }
}

} // namespace
} // namespace Pelloran::Screens::Opening
