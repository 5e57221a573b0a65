// The replay player, its damage page and the spectating view drawn on Mesa at 1080 x 1920 through the
// screen scaler in each of the six languages, over a film of a match played in the core: every label
// whole and reading on what it stands on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/replay/arena_film_view.h"
#include "tests/screens/replay/recorded_match.h"
#include "tests/support/contrast.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/ui_factory.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Replay {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::SkyBroadcast;
using Pelloran::Testing::ReadableContrast;
using UI::GameLanguage;

// Adds a clean rebuild, a settling wait and a contrast check to the reference screen fixture. The
// test calls them in the order Fresh, Settle, Draw, since a drawing made before the frames have
// run could catch the view half laid out.
class ArenaFilmDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    ArenaFilmDrawTest() : ReferenceScreenTest("ArenaFilm") {}

    // Empties the root from the last child down, so nothing of the previous view is drawn or found
    // by name. The reference returned for an earlier view is dead after the next call.
    ArenaFilmView& Fresh() {
        while (root->ChildCount() > 0) root->Child(root->ChildCount() - 1).DestroyImmediate();
        return UI::UiFactory::Rect("Film", *root, {0, 0}, {1, 1}).AddComponent<ArenaFilmView>();
    }
    // Runs 20 frames of 1/30 s, about two thirds of a second of engine time.
    void Settle() {
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
    }
    // The ASSERT lines leave this helper only, so a missing label skips the names after it while
    // the test itself goes on.
    void ExpectReadable(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            Ui::Node* node = root->FindDescendant(name, false);
            ASSERT_NE(node, nullptr) << name;
            const Ui::Text* label = node->GetComponent<Ui::Text>();
            ASSERT_NE(label, nullptr) << name;
            EXPECT_FALSE(label->GetText().empty()) << name;
            EXPECT_GE(InkContrast(*label), ReadableContrast) << name << " " << label->GetText();
        }
    }
};

TEST_F(ArenaFilmDrawTest, ThePlayerTheDamagePageAndTheSpectatingViewShowWholeInEveryLanguage) {
    if (!Ready()) return;
    const auto match = Testing::RecordedMatch::Play(900);
    const auto& reel = match.Reel;
    SkyBroadcast live;
    live.State = "live";
    // The broadcast takes its state from the film's last frame, so the spectating boards hold real
    // units and counters.
    live.Tick = reel.Frames.back().Tick;
    live.Round = reel.Frames.back().Round;
    live.Near = reel.Frames.back().Near;
    live.Far = reel.Frames.back().Far;
    live.A = reel.A;
    live.B = reel.B;
    SkyBroadcast waiting;
    waiting.State = "waiting";
    waiting.Wait = 14;
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        // The language is chosen before the view is built, so its labels are made in that language
        // from the start.
        GameLanguage::Select(code);
        ArenaFilmView& player = Fresh();
        player.Open(&reel, Testing::RecordedHero, [] {});
        // Multiplying before dividing keeps the index whole and in range: 10 frames give 20 / 3 =
        // 6.
        player.Seek(static_cast<double>(reel.Frames[reel.Frames.size() * 2 / 3].Tick));
        Settle();
        // A fatal failure inside Draw would return from Draw alone; the wrapper ends the test
        // before a bad picture is saved and judged.
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("arena_film_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        ExpectReadable({"Time", "Moment", "Line", "Front"});

        // The same view turns to its damage page, so the figures belong to the moment sought
        // above.
        player.ToggleDetails();
        Settle();
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("arena_film_damage_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        ExpectReadable({"Total", "Damage", "Field0"});

        // This destroys the player, so the player reference must not be used below.
        ArenaFilmView& watch = Fresh();
        watch.Watch(
            Testing::RecordedHero, [] {}, [] {});
        watch.Project(live);
        Settle();
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("arena_watch_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        ExpectReadable({"Time", "Timing", "Line", "Front"});

        // The waiting and closed pages replace the live one in the same view, so anything left
        // over from the state before would show in the picture.
        watch.Project(waiting);
        Settle();
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("arena_watch_waiting_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");

        // An empty optional stands for having no broadcast and brings up the closed page.
        watch.Project(std::nullopt);
        Settle();
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame("arena_watch_closed_" + std::string(code));
        EXPECT_EQ(CutLabels(*root), "");
        ExpectReadable({"Unavailable", "Explanation"});
    }
}

} // namespace
} // namespace Pelloran::Screens::Replay
