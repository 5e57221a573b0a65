// The league page drawn on Mesa at 1080 x 1920 through the screen scaler over the lobby's backdrop, in
// each of the six languages: its three tabs with a board, and the offline note without one. Every label
// shows whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/text.h"
#include "screens/league/sky_cup_view.h"
#include "tests/ui/kit/reference_screen_fixture.h"
#include "ui/kit/lobby_backdrop.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::League {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::CupBoard;
using Core::Online::CupPlace;
using UI::GameLanguage;

// Draws the league page over the lobby backdrop in each language and checks that no label is cut.
// Board() supplies seven ranked rows, Open() puts a fresh view on the canvas, and Check() runs the
// frames, draws, saves the picture and looks for cut labels. For each language the three tabs are
// checked on one painted view, and the offline note on a second one.
CupBoard Board() {
    CupBoard board;
    board.Season = "2027-01";
    board.Owner = "me";
    board.Earned = 1;
    const char* names[] = {
        "Nova Tide of the Northern Harbor", "星核指揮官", "Mira", "雲端旅人", "Kestrel", "月影", "Orin"};
    for (int32_t i = 0; i < 7; ++i) {
        CupPlace row;
        row.Name = names[i];
        row.Place = i + 1;
        // The values fall from row to row, so the order matches the places: points run from 4,200
        // down to 2,340 and trophies from 2,600 to 1,160.
        row.Points = 4200 - 310 * i;
        row.Trophies = 2600 - 240 * i;
        row.Wins = 30 - 3 * i;
        row.IsMe = i == 2;
        board.Top.push_back(row);
    }
    // The player's own entry is a copy of the third row, the one marked IsMe, so both agree on
    // place and points.
    board.Me = board.Top[2];
    return board;
}

class SkyCupDrawTest : public UI::Testing::ReferenceScreenTest {
protected:
    SkyCupDrawTest() : ReferenceScreenTest("SkyCup") {}

    // The base SetUp has to run before Ready() is asked. The backdrop is built once here and stays
    // through the whole test, since Open() destroys only the screen node.
    void SetUp() override {
        ReferenceScreenTest::SetUp();
        if (Ready()) UI::UiBackdropView::BuildPersistentLobby(*root);
    }

    // A view returned by an earlier call is gone once this runs again, so callers must not keep
    // the old reference.
    SkyCupView& Open() {
        if (screen) screen->DestroyImmediate();
        screen = &root->CreateChild("SkyCupScreen");
        screen->Transform().Stretch();
        SkyCupView& view = screen->AddComponent<SkyCupView>();
        view.Open([] {}, [] {}, [] {}, [](std::string_view) {});
        return view;
    }
    void Check(const std::string& frame) {
        for (int i = 0; i < 20; ++i) engine.Frame(1 / 30.0);
        ASSERT_NO_FATAL_FAILURE(Draw());
        SaveFrame(frame);
        // Only the screen is searched, which leaves the backdrop behind it out of the result.
        EXPECT_EQ(CutLabels(*screen), "");
    }

    Ui::Node* screen = nullptr;
};

TEST_F(SkyCupDrawTest, EveryTabAndTheOfflineNoteShowWholeInEveryLanguage) {
    if (!Ready()) return;
    const CupBoard board = Board();
    for (std::string_view code : GameLanguage::Codes) {
        SCOPED_TRACE(code);
        GameLanguage::Select(code);
        SkyCupView& view = Open();
        view.Paint(&board);
        Check("sky_cup_modes_" + std::string(code));
        view.Switch(SkyCupView::Tab::Ranking);
        Check("sky_cup_ranking_" + std::string(code));
        view.Switch(SkyCupView::Tab::Seals);
        Check("sky_cup_seals_" + std::string(code));
        Open().Paint(nullptr);
        Check("sky_cup_offline_" + std::string(code));
    }
}

} // namespace
} // namespace Pelloran::Screens::League
