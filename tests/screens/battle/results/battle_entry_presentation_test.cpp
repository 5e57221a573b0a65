// The battle entry overlay: its timeline, the long frame, skipping, cancelling and the one end callback.
#include "screens/battle/results/battle_entry_presentation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "screens/battle/look/battle_presentation_art.h"
#include "ui/kit/icon_canvas.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Battle {
namespace {

using namespace Platform::Canvas;
using Entry = BattleEntryPresentation;

// Plays the battle entry overlay and follows it from the first frame to its removal. Play builds
// the nodes under root, then engine frames or direct Step calls move the clock: the artwork fades
// out, the reveal callback runs at 1.0 s, and the end callback runs once the overlay has faded.
// The two counters record these callbacks, and most checks come down to how often and in what
// order they rise. Skipping, holding, cancelling and outside destruction all have to respect the
// same counts.
class EntryOverlay : public ::testing::Test {
protected:
    EntryOverlay() : scene(engine), root(scene.CreateRoot("Canvas")) {
        engine.SetScreenSize(720, 1280);
        root.AddComponent<Canvas>();
        root.Transform().Place({0, 0}, {0, 0}, {0, 0}, {720, 1280});
        UI::UiKit::Attach({&engine, nullptr, nullptr});
        UI::GameLanguage::Select("zh-Hant");
    }
    // The kit was attached with a pointer to this fixture's engine. A destructor body runs before
    // the members are destroyed, so the kit lets go while the engine still exists.
    ~EntryOverlay() override { UI::UiKit::Detach(); }
    // The reveal is counted before beforeReveal runs, so it counts even when that callback cancels
    // the entry. The returned pointer must not be used once the overlay has finished and been
    // removed.
    Entry* Play(std::function<void()> beforeReveal = nullptr,
                std::string_view backdrop = "Battlefields/OceanCrystalBackdrop") {
        return Entry::Play(
            &root, std::string("對戰開始"), std::string("守住防線，向勝利前進"), [this] { ++finished; },
            [this, beforeReveal] {
                ++revealed;
                if (beforeReveal) beforeReveal();
            },
            backdrop);
    }
    Platform::Engine engine;
    Scene scene;
    Node& root;
    int finished = 0, revealed = 0;
};

TEST_F(EntryOverlay, NoParentEndsAtOnce) {
    int done = 0;
    EXPECT_EQ(Entry::Play(
                  nullptr, std::nullopt, std::nullopt, [&] { ++done; }, nullptr, "x"),
              nullptr);
    // A caller waiting for the end callback still gets it, before Play returns.
    EXPECT_EQ(done, 1);
}

// Without its artwork the intro shows a painted night sky, not a flat plate: stars stand out from the
// sky, and the sky under the titles stays dark enough for white text.
TEST_F(EntryOverlay, AMissingArtworkShowsAPaintedSky) {
    Entry* entry = Play();
    ASSERT_NE(entry->Art(), nullptr);
    ASSERT_NE(entry->Art()->Image(), nullptr);
    EXPECT_NE(entry->Art()->Image()->Texture().id, 0u);
    const UI::IconCanvas* sky = UI::KitTextures::Painted("painted:BattleEntryBackdrop");
    ASSERT_NE(sky, nullptr);
    // Brightness is the sum of three channels, 0 to 765. Starting darkest at the top and brightest
    // at 0 lets the first pixel set both.
    int bright = 0, darkest = 255 * 3, brightest = 0;
    for (int32_t y = 0; y < sky->Height(); ++y)
        for (int32_t x = 0; x < sky->Width(); ++x) {
            const Color32 c = sky->At(x, y);
            const int sum = c.r + c.g + c.b;
            darkest = std::min(darkest, sum);
            brightest = std::max(brightest, sum);
            bright += sum > 500 ? 1 : 0;
        }
    EXPECT_GT(bright, 8) << "stars";
    EXPECT_GT(brightest - darkest, 400);
    // The middle of the sky, behind the titles.
    const Color32 middle = sky->At(sky->Width() / 2, sky->Height() / 2);
    // The limit of 330 is an average of 110 per channel.
    EXPECT_LT(middle.r + middle.g + middle.b, 3 * 110);
}

TEST_F(EntryOverlay, BuildsTheTitlesOverTheArtwork) {
    Entry* entry = Play();
    Node* overlay = entry->Root();
    EXPECT_EQ(overlay->Name(), "BattleEntryTransition");
    EXPECT_GE(overlay->GetComponent<Canvas>()->SortingOrder(), 200);
    EXPECT_NE(overlay->GetComponent<Button>(), nullptr);
    // The root image takes pointer hits and the title text does not, so letters never get in the
    // way of a tap on the overlay.
    EXPECT_TRUE(overlay->GetComponent<Image>()->RaycastTarget());
    Node* title = overlay->Find("BattleEntryArtwork/BattleEntryTitles/BattleEntryTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->GetText(), "對戰開始");
    EXPECT_FALSE(title->GetComponent<Text>()->RaycastTarget());
    EXPECT_FLOAT_EQ(entry->Art()->Zoom(), 1.09f);
    EXPECT_EQ(entry->TextAlpha(), 0.0f);

    // Missing texts fall back to built-in ones, and this backdrop brings its own title position,
    // colour and outline. The first overlay is still under root, so the nodes are reached through
    // this entry's own title root and not by path.
    Entry* defaults =
        Entry::Play(&root, std::nullopt, std::nullopt, nullptr, nullptr, "UI/BattlePresentation/CoopTwinTerrace");
    Node* titles = defaults->TitleRoot();
    EXPECT_EQ(titles->Transform().AnchorMin(), Platform::Vector2(0.12f, 0.45f));
    Text* coopTitle = titles->FindChild("BattleEntryTitle")->GetComponent<Text>();
    EXPECT_EQ(coopTitle->GetText(), "準備出戰");
    EXPECT_EQ(coopTitle->GetColor(), Platform::Color::FromBytes(255, 222, 157));
    EXPECT_NE(coopTitle->GetNode().GetComponent<Outline>(), nullptr);
    EXPECT_EQ(titles->FindChild("BattleEntrySubtitle")->GetComponent<Text>()->GetColor(), Platform::Color::White());
}

TEST_F(EntryOverlay, TimelineOnUnscaledTime) {
    Entry* entry = Play();
    struct Frame {
        float step;
        float artwork, overlay, text;
        int revealed, finished;
    };
    // Smoothstep fades: artwork 0.75..1.0 s, black hold to 1.08 s, reveal to 1.38 s.
    const Frame frames[] = {{0.19f, 1, 1, 0.875f, 0, 0}, {0.685f, 0.5f, 1, 1, 0, 0}, {0.2f, 0, 1, 1, 1, 0},
                            {0.08f, 0, 1, 1, 1, 0},      {0.15f, 0, 0.5f, 1, 1, 0},  {0.2f, 0, 0, 1, 1, 1}};
    // At half speed the steps must still count in full, since the overlay ignores the time scale.
    engine.SetTimeScale(0.5f);
    for (const Frame& f : frames) {
        engine.Frame(f.step);
        EXPECT_EQ(revealed, f.revealed);
        EXPECT_EQ(finished, f.finished);
        if (f.finished) break; // the overlay is gone with the frame
        EXPECT_NEAR(entry->ArtworkAlpha(), f.artwork, 1e-4f) << entry->Elapsed();
        EXPECT_NEAR(entry->OverlayAlpha(), f.overlay, 1e-4f) << entry->Elapsed();
        EXPECT_NEAR(entry->TextAlpha(), f.text, 1e-4f) << entry->Elapsed();
    }
    // One more frame shows that the end callback is not repeated.
    engine.Frame(0.1f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(root.FindChild("BattleEntryTransition"), nullptr);
}

TEST_F(EntryOverlay, ALongFrameStopsAtTheRevealAndFinishesLater) {
    Entry* entry = Play();
    // The rest of a long step is dropped at the reveal, so a slow frame cannot swallow the fade.
    // From 1.0 s, 0.379 leads to 1.379, just short of the end, and 0.002 more crosses 1.38.
    entry->Step(2.0f);
    EXPECT_EQ(revealed, 1);
    EXPECT_FLOAT_EQ(entry->Elapsed(), 1.0f);
    EXPECT_FLOAT_EQ(entry->OverlayAlpha(), 1.0f);
    EXPECT_EQ(finished, 0);
    entry->Step(0.379f);
    EXPECT_EQ(finished, 0);
    entry->Step(0.002f);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(revealed, 1);
}

TEST_F(EntryOverlay, AHeldIntroRestsOnItsArtworkThroughLongFramesUntilSkipped) {
    Entry* entry = Play();
    entry->HoldAt(0.5f);
    entry->Step(3.0f);
    EXPECT_FLOAT_EQ(entry->Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(entry->ArtworkAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(entry->TextAlpha(), 1.0f);
    EXPECT_EQ(revealed, 0);
    EXPECT_EQ(finished, 0);
    entry->Skip();
    // Skip releases the hold, so this step runs on to the reveal and stops there, as any long step
    // does.
    entry->Step(2.0f);
    EXPECT_EQ(revealed, 1) << "a skip lets it go on";
}

TEST_F(EntryOverlay, SkipOnlyAfterTheEarliestMoment) {
    struct Case {
        float at, after;
    };
    // At 0.2 s a skip is too early and changes nothing. At 0.5 s it jumps to 0.75, where the
    // artwork starts to fade. At 0.8 s that point has passed, and the clock must not go back.
    for (const Case& c : {Case{0.2f, 0.2f}, Case{0.5f, 0.75f}, Case{0.8f, 0.8f}}) {
        Entry* entry = Play();
        entry->Step(c.at);
        entry->Skip();
        EXPECT_FLOAT_EQ(entry->Elapsed(), c.after) << c.at;
        entry->Cancel();
    }
}

TEST_F(EntryOverlay, EveryEndRunsTheEndCallbackOnce) {
    Entry* cancelled = Play();
    // At 0.9 s the reveal has not happened, so cancelling ends the entry without ever revealing
    // the battle.
    cancelled->Step(0.9f);
    cancelled->Cancel();
    cancelled->Cancel();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(revealed, 0);

    // Torn down by someone else: the callback still runs, and never twice.
    Entry* torn = Play();
    torn->Root()->DestroyImmediate();
    // Two in total, one for each entry.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(revealed, 0);
}

TEST_F(EntryOverlay, ARevealThatCancelsLeavesTheOrder) {
    Node& battle = root.CreateChild("Battle");
    auto& canvas = battle.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(900);
    Entry* entry = nullptr;
    // The callback needs the pointer that Play is about to return, so it captures the variable by
    // reference. That works because the reveal waits for Step, after the assignment.
    entry = Play([&] { entry->Cancel(); });
    Canvas* own = entry->Root()->GetComponent<Canvas>();
    const int32_t order = own->SortingOrder();
    entry->Step(1.0f);
    EXPECT_EQ(revealed, 1);
    EXPECT_EQ(finished, 1);
    // The battle canvas at 900 would have pulled the overlay up to a higher order; a cancelled
    // entry must not be raised any more.
    EXPECT_EQ(own->SortingOrder(), order);
}

TEST_F(EntryOverlay, TheRevealRaisesTheOverlayOverTheFreshBattle) {
    Entry* entry = Play([this] {
        Node& battle = root.CreateChild("Battle");
        auto& canvas = battle.AddComponent<Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(600);
    });
    entry->Step(1.0f);
    // The canvas at 600 exists only once the callback has run, so the overlay has to look for the
    // highest order afterwards and take 600 + 1.
    EXPECT_EQ(entry->Root()->GetComponent<Canvas>()->SortingOrder(), 601);
}

} // namespace
} // namespace Pelloran::Screens::Battle
