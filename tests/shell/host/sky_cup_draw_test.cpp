// The league screen drawn at the reference resolution in every language: each tab shows all of its
// text, and the frames can be looked at (PELLORAN_TEST_FRAMES).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/gl_renderer.h"
#include "screens/league/sky_cup_view.h"
#include "shell/host/pelloran_app.h"
#include "tests/support/app_boot.h"
#include "tests/support/reference_screen.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {
namespace {

using Screens::League::SkyCupView;

// Draws the league screen in every language, first in its offline state and then on each tab with
// a fixed board, and fails where a label is not shown whole. Each pass selects the language,
// returns to the lobby and opens the league from there, so the screen is opened anew after the
// language has changed. The board is made in the test and painted straight into the view, so no
// server is needed. The language is put back at the end for the tests that follow.
class SkyCupDrawTest : public Testing::AppBootTest {
protected:
    void SetUp() override {
        Boot({.FolderPrefix = "pelloran-sky-cup",
              .DrawWidth = Testing::ReferenceWidth,
              .DrawHeight = Testing::ReferenceHeight});
    }
    void TearDown() override {
        AppBootTest::TearDown();
        UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.Frame(1 / 30.0);
            scene->UpdateCanvas();
        }
    }
    // Renders the canvas as it stands and reads the pixels back from the target; no engine time
    // passes.
    void Draw(const std::string& name) {
        scene->UpdateCanvas();
        renderer->Render(scene->GetDrawList());
        std::vector<Platform::Canvas::Color32> pixels;
        ASSERT_TRUE(renderer->ReadPixels(*target, pixels));
        std::string error;
        // A false result with an empty error is accepted; only one that comes with an error text
        // fails the test.
        if (!Testing::SaveFrame(name, Testing::ReferenceWidth, Testing::ReferenceHeight, pixels, error)) {
            EXPECT_TRUE(error.empty()) << error;
        }
    }
    static Core::Online::CupBoard Board() {
        Core::Online::CupBoard board;
        board.Season = "2026-12";
        board.Owner = "me";
        Core::Online::CupPlace me;
        me.Name = "星核指揮官";
        me.Trophies = 1530;
        me.Wins = 6;
        me.Place = 4;
        me.Points = 2130;
        board.Me = me;
        board.Earned = 1;
        // Chinese and Latin names are mixed, so both scripts appear in the ranking whatever
        // language is selected.
        const char* names[] = {"霜后艾琳", "Nova Captain", "雷冠", "星核指揮官", "Mirrorwing", "潮汐", "Aster"};
        for (int32_t i = 0; i < 7; ++i) {
            Core::Online::CupPlace row;
            row.Name = names[i];
            row.Place = i + 1;
            // Falls by 330 a row: 3120 at the top, 2130 in the fourth row, equal to the points in
            // Me, and 1140 in the seventh.
            row.Points = 3120 - 330 * i;
            row.Trophies = 2600 - 210 * i;
            // Index 3 is the fourth name, which matches the name and place given in Me.
            row.IsMe = i == 3;
            board.Top.push_back(row);
        }
        return board;
    }
};

TEST_F(SkyCupDrawTest, EveryTabShowsAllOfItsTextInEveryLanguage) {
    // The view is handed this board's address, so it is declared outside the loops and outlives
    // every screen.
    const Core::Online::CupBoard board = Board();
    for (const std::string_view code : UI::GameLanguage::Codes) {
        SCOPED_TRACE(std::string(code));
        UI::GameLanguage::Select(code);
        app->ShowLobby();
        Frames(2);
        app->Entry().ShowSkyCup();
        ASSERT_EQ(app->Screens().CurrentScreenName(), "SkyCupScreen");
        Frames(20);
        auto* view = app->Screens().Screen()->GetComponent<SkyCupView>();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->Offline()) << "no game server: the offline note";
        Draw("sky-cup-offline-" + std::string(code));
        view->Paint(&board);
        for (const SkyCupView::Tab tab : {SkyCupView::Tab::Modes, SkyCupView::Tab::Ranking, SkyCupView::Tab::Seals}) {
            view->Switch(tab);
            // Twenty frames are two thirds of a second for the new tab before its labels are
            // measured.
            Frames(20);
            const auto cut = Testing::LabelsNotShownWhole(*app->Screens().Screen(), *textLayout);
            EXPECT_TRUE(cut.empty()) << "tab " << static_cast<int>(tab) << "\n" << Testing::Describe(cut);
            Draw("sky-cup-" + std::to_string(static_cast<int>(tab)) + "-" + std::string(code));
        }
    }
}

} // namespace
} // namespace Pelloran::Shell
