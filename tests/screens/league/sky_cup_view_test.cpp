// The league page: the grades and their meter, the summit lock, the ranking's pages, the seals, the
// offline note and the back road through the tabs.
#include "screens/league/sky_cup_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/online/sky_cup.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::League {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::CupBoard;
using Core::Online::CupPlace;
using Core::Online::SkyCup;

// Drives the league page on a headless canvas and checks what it shows and which callbacks it
// runs. The constructor opens the view without painting it, so a test starts in the loading state
// and moves on by calling Paint() with a board or with null. Clicks go through the page's own
// buttons and are recorded in exits, retries, histories and plays. Nodes are found by name at the
// moment of each check, because painting and changing tabs alter what is on the page.
class SkyCupViewTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    SkyCupViewTest() {
        view = &canvas.AddComponent<SkyCupView>();
        view->Open([this] { ++exits; }, [this] { ++retries; }, [this] { ++histories; },
                   [this](std::string_view kind) { plays.emplace_back(kind); });
    }

    // The player's entry gets trophies and wins but no place or points, and it is separate from
    // the ranked rows. The second ranked row carries IsMe, so the highlight can be tested apart
    // from the player's own entry.
    static CupBoard Board(int32_t trophies, int32_t ranked = 3) {
        CupBoard board;
        board.Season = "2026-12";
        board.Owner = "me";
        CupPlace me;
        me.Name = "Me";
        me.Trophies = trophies;
        me.Wins = 5;
        board.Me = me;
        board.Earned = 1;
        for (int32_t i = 0; i < ranked; ++i) {
            CupPlace row;
            row.Name = "Captain " + std::to_string(i + 1);
            row.Place = i + 1;
            row.Points = 3000 - 30 * i;
            row.Trophies = 2500 - 100 * i;
            row.IsMe = i == 1;
            board.Top.push_back(row);
        }
        return board;
    }
    Ui::Node* At(std::string_view name) const { return canvas.FindDescendant(name, false); }
    std::string TextOf(std::string_view name) const {
        Ui::Node* node = At(name);
        return node ? node->GetComponent<Ui::Text>()->GetText() : "<none>";
    }
    std::string LabelOf(std::string_view button) const {
        Ui::Node* node = At(button);
        return node ? node->FindDescendant("Label", true)->GetComponent<Ui::Text>()->GetText() : "<none>";
    }
    // A disabled button is passed over without a failure, so a test can click it and then check
    // that nothing was recorded.
    void Click(std::string_view name) {
        Ui::Node* node = At(name);
        ASSERT_NE(node, nullptr) << name;
        auto* button = node->GetComponent<Ui::Button>();
        ASSERT_NE(button, nullptr) << name;
        if (button->IsInteractable()) button->OnClick().Raise();
    }
    // The filled share is the right anchor of the fill. An empty meter hides its fill, so an
    // inactive node counts as 0 whatever its anchor says.
    float Meter(std::string_view name) const {
        Ui::Node* fill = At(name)->FindDescendant("MeterFill", true);
        return fill->ActiveSelf() ? fill->Transform().AnchorMax().x : 0.0f;
    }

    Ui::Node& canvas = root;
    SkyCupView* view = nullptr;
    int exits = 0, retries = 0, histories = 0;
    std::vector<std::string> plays;
};

TEST_F(SkyCupViewTest, OpensLoadingWithItsFrameAndHistory) {
    EXPECT_EQ(TextOf("PageTitle"), "賽季殿堂");
    EXPECT_NE(At("LoadingDots"), nullptr);
    Click("Secondary");
    EXPECT_EQ(histories, 1);
}

TEST_F(SkyCupViewTest, TheMeterAndTheSummitLockFollowTheTrophies) {
    struct Case {
        int32_t trophies;
        float meter;
        std::string goal;
        bool summitOpen;
    };
    // The meter runs from the start of the current grade to the start of the next: at 1,399 it is
    // (1399 - 1200) / (1400 - 1200), or 199/200, and one more trophy starts a new grade at 0. At
    // 2,600 there is no further goal, so the meter is full and the text shows the trophies alone.
    // The summit opens at exactly 1,400.
    const Case cases[] = {
        {500, 500.0f / 1080.0f, "獎盃 500 / 1,080", false},
        {1399, 199.0f / 200.0f, "獎盃 1,399 / 1,400", false},
        {1400, 0.0f, "獎盃 1,400 / 1,700", true},
        {2600, 1.0f, "獎盃 2,600", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trophies);
        const CupBoard board = Board(c.trophies);
        view->Paint(&board);
        EXPECT_NEAR(Meter("Cups"), c.meter, 1e-4f);
        EXPECT_EQ(TextOf("Goal"), c.goal);
        EXPECT_EQ(TextOf("Order"), std::string(SkyCup::GradeName(SkyCup::Grade(c.trophies))));
        EXPECT_EQ(LabelOf("Compete1"), c.summitOpen ? "配對" : "未開放");
        // The view and its record are shared by all the cases, so earlier clicks have to be
        // dropped before these are compared.
        plays.clear();
        Click("Compete0");
        Click("Compete1");
        Click("Compete2");
        // A locked summit adds nothing to the list, so only the first and third contests are
        // recorded. The first one passes an empty kind.
        const std::vector<std::string> expected =
            c.summitOpen ? std::vector<std::string>{"", "summit", "mirror"} : std::vector<std::string>{"", "mirror"};
        EXPECT_EQ(plays, expected);
    }
}

TEST_F(SkyCupViewTest, EachContestRowWearsItsEmblem) {
    const CupBoard board = Board(1250);
    view->Paint(&board);
    EXPECT_NE(At("Queue0")->FindDescendant("League", false), nullptr);
    EXPECT_NE(At("Queue1")->FindDescendant("Peak", false), nullptr);
    Ui::Node* relic = At("Queue2")->FindChild("TwinsSlot");
    ASSERT_NE(relic, nullptr) << "the mirror contest shows the arena relic";
    std::vector<Ui::Image*> pictures;
    relic->GetComponentsInChildren(pictures, true);
    // Exactly one image may sit in the slot, so a second picture laid over the relic would fail
    // here.
    EXPECT_EQ(pictures.size(), 1u);
    EXPECT_EQ(relic->Transform().AnchorMin().x, 0.015f);
    EXPECT_EQ(relic->Transform().AnchorMax().x, 0.215f);
}

TEST_F(SkyCupViewTest, TheRankingPagesSixRowsAndMarksThePlayer) {
    const CupBoard board = Board(1500, 7);
    view->Paint(&board);
    Click("CupTab1");
    EXPECT_EQ(view->Selected(), SkyCupView::Tab::Ranking);
    // Board() gives the player no place or points, so this line reports that none were earned this
    // month although a row below is marked as the player's.
    EXPECT_EQ(TextOf("MyPlace"), "本月尚未取得積分");
    EXPECT_NE(At("Place5"), nullptr);
    EXPECT_NE(At("Place1")->FindChild("Highlight"), nullptr) << "the player's own row";
    EXPECT_EQ(At("Place0")->FindChild("Highlight"), nullptr);
    EXPECT_EQ(TextOf("Position"), "1");
    ASSERT_NE(At("Browse"), nullptr);
    EXPECT_EQ(At("Cap"), nullptr);
    // Seven rows at six a page make two pages. The Place names count positions on the page and not
    // ranks, so the seventh captain appears as Place0.
    Click("Next");
    EXPECT_EQ(view->Step(), 1);
    EXPECT_NE(At("Place0"), nullptr);
    EXPECT_EQ(At("Place1"), nullptr) << "page two holds the seventh row only";
    EXPECT_EQ(TextOf("Captain"), "Captain 7");

    // Two rows fit on one page, so the browsing buttons give way to the Cap node.
    const CupBoard few = Board(1500, 2);
    view->Paint(&few);
    Click("CupTab1");
    EXPECT_EQ(At("Browse"), nullptr);
    EXPECT_NE(At("Cap"), nullptr);
}

TEST_F(SkyCupViewTest, SealsShowWinsAgainstTheirNeeds) {
    const CupBoard board = Board(1500);
    view->Paint(&board);
    Click("CupTab2");
    // Board() sets Earned to 1 and Wins to 5. The first seal is therefore collected, while the
    // other two show the 5 wins against the 8 and 15 they need.
    EXPECT_EQ(At("Insignia1")->FindDescendant("Status", true)->GetComponent<Ui::Text>()->GetText(), "已收藏");
    EXPECT_EQ(At("Insignia2")->FindDescendant("Status", true)->GetComponent<Ui::Text>()->GetText(), "5 / 8 勝");
    EXPECT_EQ(At("Insignia3")->FindDescendant("Status", true)->GetComponent<Ui::Text>()->GetText(), "5 / 15 勝");
}

TEST_F(SkyCupViewTest, BackLeavesFromTheModesTabAndOtherwiseReturnsToIt) {
    const CupBoard board = Board(1200);
    view->Paint(&board);
    Click("CupTab2");
    // From another tab, going back leads to the modes tab first and leaves exits at 0. Only the
    // second step back, taken from the modes tab, leaves the page.
    view->Back();
    EXPECT_EQ(view->Selected(), SkyCupView::Tab::Modes);
    EXPECT_EQ(exits, 0);
    Click("Back");
    EXPECT_EQ(exits, 1);
}

TEST_F(SkyCupViewTest, WithoutABoardItShowsTheOfflineNoteAndItsRetry) {
    view->Paint(nullptr);
    EXPECT_TRUE(view->Offline());
    EXPECT_EQ(TextOf("Offline"), "連線後可查看本月排名並參賽。");
    EXPECT_EQ(At("LoadingDots"), nullptr);
    Click("Retry");
    EXPECT_EQ(retries, 1);
    // A default board has no entry for the player. Paint() treats it like null, so the page stays
    // on the offline note.
    CupBoard noRow;
    view->Paint(&noRow);
    EXPECT_TRUE(view->Offline()) << "a board without the player's row is no board";
}

} // namespace
} // namespace Pelloran::Screens::League
