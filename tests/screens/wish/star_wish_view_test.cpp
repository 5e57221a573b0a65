// The wish voyage over a real player service: the roster's order, the hero it opens on, the resume
// rule for the puzzle of the day, a chapter solved through taps, a record that cannot be saved or
// belongs to another day, the halo worn and taken off, and the lock once a board is complete.
#include "screens/wish/star_wish_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/profile/player_profile.h"
#include "tests/screens/wish/wish_fixture.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/star_court_medal.h"
#include "ui/kit/wish_tile_graphic.h"

namespace Pelloran::Screens::Wish {
namespace {

namespace Ui = Platform::Canvas;
using namespace Testing;
using namespace std::chrono_literals;

class StarWishViewTest : public ::testing::Test {
protected:
    // Replaces the screen while the services stay, so what survives from one opening to the next
    // is what the services hold: the profile, the chosen hero and the puzzle. Screen nodes found
    // before the call must not be used after it.
    StarWishView& Open() {
        if (screen) screen->DestroyImmediate();
        screen = &canvas.root.CreateChild("WishVoyageScreen");
        screen->Transform().Stretch();
        return services.Open(*screen);
    }
    void Press(std::string_view name) { ButtonOf(*screen, name).Press(); }
    // Taps the cell the hint names until the board is complete; answers the taps.
    int32_t SolveByTaps(StarWishView& view) {
        int32_t taps = 0;
        // The guard ends the loop after 200 taps, so a hint that leads nowhere fails a later check
        // and does not hang the test. Game is read afresh each time round, as a tap may change
        // what the view holds.
        for (int guard = 0; guard < 200 && view.Game() && !view.Game()->Complete(); ++guard, ++taps)
            Press("Prism_" + std::to_string(view.Game()->NextHint()));
        return taps;
    }
    // The live journal of the profile, so what a test writes here is what the view reads.
    Core::Profile::StarJournal& Journal() { return services.players.Profile().Journal; }

    Pelloran::Testing::HeadlessCanvas canvas;
    WishServices services;
    Ui::Node* screen = nullptr;
};

TEST_F(StarWishViewTest, RosterPutsOwnedHeroesFirstThenRarityThenId) {
    // A null entry and a hero with an empty id must both be left out of the roster.
    services.heroes.push_back(nullptr);
    services.heroes.push_back(Hero("", UnitRarity::Basic));
    services.heroes.push_back(Hero("blaze", UnitRarity::Basic));
    StarWishView& view = Open();
    std::vector<std::string> order;
    for (const auto& unit : view.Roster()) order.push_back(unit->Id());
    // Owned stone (Rare 3) and frost (Common 0); then Basic 4 by id, Epic 2, Legendary 1.
    EXPECT_EQ(order, (std::vector<std::string>{"stone", "frost", "blaze", "volt", "gale", "flare"}));
    // The 6 counts the fixture's five heroes and "blaze", without the null and the one with no id.
    EXPECT_EQ(Shown(*screen, "WishProgress"), "已點亮 0 / 3　·　收藏 0 / 6");
}

TEST_F(StarWishViewTest, OpensOnTheRememberedHeroElseTheWornHaloElseTheAvatarElseTheFirst) {
    const struct {
        const char* previous;
        const char* halo;
        const char* avatar;
        // Each row fails one step later than the row before. "nobody" is not in the roster, so the
        // halo "wish/volt" decides; "2026-12" names no hero of the wish, so the avatar does; with
        // halo and avatar both unknown, "stone" is left as the first of the roster.
        const char* focus;
    } cases[] = {{"gale", "wish/volt", "flare", "gale"},
                 {"nobody", "wish/volt", "flare", "volt"},
                 {"", "2026-12", "flare", "flare"},
                 {"", "wish/nobody", "nobody", "stone"}};
    for (const auto& c : cases) {
        services.heroId = c.previous;
        Journal().EquippedHalo = c.halo;
        services.players.Profile().AvatarUnitId = c.avatar;
        StarWishView& view = Open();
        ASSERT_NE(view.Focus(), nullptr);
        EXPECT_EQ(view.Focus()->Id(), c.focus) << c.previous << " / " << c.halo << " / " << c.avatar;
        EXPECT_EQ(Shown(*screen, "HeroName"), c.focus);
        // The home page hands its choice back to the shell at once.
        EXPECT_EQ(services.heroId, c.focus);
    }
}

TEST_F(StarWishViewTest, TheWishPuzzleResumedOnTheSameDayWithTheSameBoard) {
    Open();
    Press("Route1");
    // Holding the pointer lets the test tell the same board from an equal copy after reopening.
    const std::shared_ptr<Core::Profile::StarWishPuzzle> started = services.puzzle;
    ASSERT_NE(started, nullptr);
    Press("Prism_0");
    Press("Prism_4");
    // The masks are copied out now, to be compared with the tiles drawn by the second screen.
    std::vector<int32_t> board;
    for (int32_t i = 0; i < started->Count(); ++i) board.push_back(started->Mask(i));

    // Leaving and coming back later the same day carries on where the player stopped.
    services.now += 3h;
    StarWishView& view = Open();
    EXPECT_EQ(view.Game(), started);
    EXPECT_EQ(Shown(*screen, "Sail"), "繼續航行");
    Press("Sail");
    ASSERT_NE(view.Page(), nullptr);
    EXPECT_EQ(view.Page()->Name(), "WishPuzzle");
    EXPECT_EQ(Shown(*screen, "Steps"), "轉動 2 次");
    for (int32_t i = 0; i < started->Count(); ++i) {
        ASSERT_NE(view.Tile(i), nullptr);
        EXPECT_EQ(view.Tile(i)->Mask(), board[static_cast<size_t>(i)]) << i;
    }
}

TEST_F(StarWishViewTest, APuzzleOfAnotherDayHeroOrPlayerStartsFresh) {
    const struct {
        const char* name;
        const char* owner;
        const char* hero;
        Platform::Time::TimePoint made;
        const char* previous;
    } cases[] = {{"yesterday", "p1", "stone", Noon - 24h, "stone"},
                 {"another hero", "p1", "volt", Noon, "stone"},
                 {"another player", "p2", "stone", Noon, "stone"}};
    // Each row breaks one of the three things a saved puzzle must match: its day, its hero or its
    // player. Any one of them is enough to start over.
    for (const auto& c : cases) {
        services.puzzle = std::make_shared<Core::Profile::StarWishPuzzle>(c.owner, c.hero, 1, c.made);
        // Leaves the old board with a step, so the 0 steps checked below prove that a new one was
        // made.
        services.puzzle->Turn(0);
        services.heroId = c.previous;
        StarWishView& view = Open();
        // The stale puzzle is refused on opening; a new one comes only with the press on "Sail".
        EXPECT_EQ(view.Game(), nullptr) << c.name;
        EXPECT_EQ(Shown(*screen, "Sail"), "開始航行") << c.name;
        Press("Sail");
        ASSERT_NE(view.Game(), nullptr);
        EXPECT_EQ(view.Game()->Steps(), 0) << c.name;
        EXPECT_EQ(view.Game()->Day(), Core::Profile::StarWishPuzzle::DateKey(Noon)) << c.name;
    }
}

TEST_F(StarWishViewTest, AChapterSolvedThroughTapsRecordsOnceAndOpensTheNext) {
    StarWishView& view = Open();
    // Kept as a reference only for the checks before the first press; the later ones look the
    // route up again, since the page has been rebuilt by then.
    const Ui::Node& second = Find(*screen, "Route2");
    EXPECT_EQ(Shown(second, "Name"), "未解鎖");
    // A locked chapter has no button at all, so it cannot be pressed by mistake.
    EXPECT_EQ(second.GetComponent<Ui::Button>(), nullptr);
    EXPECT_FALSE(Enabled(*screen, "WearHalo"));

    Press("Route1");
    const int32_t taps = SolveByTaps(view);
    ASSERT_TRUE(view.Game()->Complete());
    EXPECT_TRUE(view.Locked());
    EXPECT_EQ(Shown(*screen, "Completion"), "星環已點亮");
    // On a first solve the best is the run itself, so both numbers are the tap count.
    EXPECT_EQ(Shown(*screen, "Record"),
              "轉動 " + std::to_string(taps) + " 次　·　最佳 " + std::to_string(taps) + " 次");
    ASSERT_EQ(Journal().Wishes.size(), 1u);
    EXPECT_EQ(Journal().Wishes[0].Hero, "stone");
    EXPECT_EQ(Journal().Wishes[0].First, taps);
    // A saved puzzle is no longer the shell's to hold.
    EXPECT_EQ(services.puzzle, nullptr);
    EXPECT_EQ(Shown(*screen, "WishContinue"), "下一關");

    Press("WishReturn");
    // One finished chapter makes the level 1, which names the second route and leaves the third
    // locked.
    EXPECT_EQ(view.Level(), 1);
    EXPECT_EQ(Shown(Find(*screen, "Route2"), "Name"), "穿雲");
    EXPECT_EQ(Shown(Find(*screen, "Route3"), "Name"), "未解鎖");
    EXPECT_NE(Find(*screen, "Earned").GetComponent<UI::StarCourtMedal>(), nullptr);
    EXPECT_TRUE(Enabled(*screen, "WearHalo"));
    EXPECT_EQ(Shown(*screen, "Sail"), "開始航行");
    Press("Route2");
    ASSERT_NE(view.Game(), nullptr);
    EXPECT_EQ(view.Game()->Chapter(), 2);
    // The side grows by chapter: this board is 4 by 4, and the third chapter's is 5 by 5.
    EXPECT_EQ(view.Game()->Side(), 4);
    // Opening the next chapter must not add a record; that waits for its solution.
    EXPECT_EQ(Journal().Wishes.size(), 1u);
}

TEST_F(StarWishViewTest, TheLastChapterEndsByWearingTheHaloOrByGoingHome) {
    // The two ways to finish: with no halo worn the button puts it on, and with it already worn
    // the button just leads home. Both end with "wish/stone" equipped.
    const struct {
        const char* worn;
        const char* next;
    } cases[] = {{"", "套用星環"}, {"wish/stone", "完成"}};
    for (const auto& c : cases) {
        Core::Profile::StarWishRecord record;
        record.Hero = "stone";
        // Results for the first two chapters are what unlock the third.
        record.First = 9;
        record.Second = 20;
        // Replaces the whole list, so that the third chapter solved in the first pass does not
        // count in the second.
        Journal().Wishes = {record};
        Journal().EquippedHalo = c.worn;
        StarWishView& view = Open();
        Press("Route3");
        ASSERT_EQ(view.Game()->Side(), 5);
        SolveByTaps(view);
        EXPECT_EQ(Shown(*screen, "Completion"), "星環已點亮") << c.worn;
        EXPECT_EQ(Shown(*screen, "WishContinue"), c.next) << c.worn;
        Press("WishContinue");
        EXPECT_EQ(view.Page()->Name(), "WishHarbour") << c.worn;
        EXPECT_EQ(Journal().EquippedHalo, "wish/stone") << c.worn;
        EXPECT_EQ(Shown(*screen, "Sail"), "再玩一次") << c.worn;
        EXPECT_EQ(Shown(*screen, "WearHalo"), "卸下星環") << c.worn;
    }
}

TEST_F(StarWishViewTest, AReplayNoBetterThanTheBestKeepsIt) {
    StarWishView& view = Open();
    Press("Route1");
    const int32_t best = SolveByTaps(view);
    Press("WishReturn");
    Press("Route1");
    // Four extra quarter turns of one cell bring it back where it was.
    for (int i = 0; i < 4; ++i) Press("Prism_" + std::to_string(view.Game()->Entry()));
    // SolveByTaps counts its own taps only, so the four above are added.
    const int32_t replay = 4 + SolveByTaps(view);
    // A run that improves nothing gets another title than a first solve, and the record keeps the
    // earlier best.
    EXPECT_EQ(Shown(*screen, "Completion"), "航線已接通");
    EXPECT_EQ(Shown(*screen, "Record"),
              "轉動 " + std::to_string(replay) + " 次　·　最佳 " + std::to_string(best) + " 次");
    EXPECT_EQ(Journal().Wishes[0].First, best);
}

TEST_F(StarWishViewTest, AnUnsavedResultOffersTheRightWayOn) {
    const struct {
        const char* name;
        bool failing;
        std::chrono::hours later;
        const char* title;
        const char* note;
        const char* next;
    } cases[] = {{"save fails", true, 0h, "儲存未完成", "儲存未完成，請再試一次", "重新儲存"},
                 {"past midnight", false, 13h, "航線已更新", "跨日後請挑戰新的航線", "今日航線"}};
    for (const auto& c : cases) {
        // The clock, the repository and the journal are shared by both cases, so each starts by
        // putting them back.
        services.now = Noon;
        services.repository->failing = false;
        Journal().Wishes.clear();
        StarWishView& view = Open();
        Press("Route1");
        // Set once the board is open, so the failure or the new day meets the result and not the
        // start.
        services.repository->failing = c.failing;
        // Noon plus 13 hours is one in the morning of the next day, while the board belongs to the
        // day before.
        services.now += c.later;
        SolveByTaps(view);
        EXPECT_EQ(Shown(*screen, "Completion"), c.title) << c.name;
        EXPECT_EQ(Shown(*screen, "Record"), c.note) << c.name;
        EXPECT_EQ(Shown(*screen, "WishContinue"), c.next) << c.name;
        EXPECT_TRUE(Journal().Wishes.empty()) << c.name;
        // The shell still holds the finished board until a save succeeds.
        EXPECT_EQ(services.puzzle, view.Game()) << c.name;
    }
}

TEST_F(StarWishViewTest, ASaveRetriedAfterAFailureRecordsTheChapter) {
    StarWishView& view = Open();
    Press("Route1");
    services.repository->failing = true;
    const int32_t taps = SolveByTaps(view);
    // Stops the test here if the button offers something else, since pressing it would then do
    // another thing than save again.
    ASSERT_EQ(Shown(*screen, "WishContinue"), "重新儲存");
    services.repository->failing = false;
    // The retry saves the board already solved, without another tap, so the record holds the first
    // run's count.
    Press("WishContinue");
    EXPECT_EQ(Shown(*screen, "Completion"), "星環已點亮");
    ASSERT_EQ(Journal().Wishes.size(), 1u);
    EXPECT_EQ(Journal().Wishes[0].First, taps);
}

TEST_F(StarWishViewTest, TheHaloIsWornAndTakenOff) {
    Core::Profile::StarWishRecord record;
    record.Hero = "stone";
    // One finished chapter is enough for the halo to be offered.
    record.First = 9;
    Journal().Wishes.push_back(record);
    StarWishView& view = Open();
    EXPECT_EQ(Shown(*screen, "WearHalo"), "套用星環");
    // The same button wears the halo and takes it off, and its caption names the next action.
    Press("WearHalo");
    EXPECT_EQ(Journal().EquippedHalo, "wish/stone");
    EXPECT_TRUE(view.Wearing());
    // Wearing the halo from the home page must not lock the view, as completing a board does.
    EXPECT_FALSE(view.Locked());
    EXPECT_EQ(Shown(*screen, "WearHalo"), "卸下星環");
    Press("WearHalo");
    EXPECT_EQ(Journal().EquippedHalo, "");
    EXPECT_EQ(Shown(*screen, "WearHalo"), "套用星環");

    // A wear that cannot be saved leaves the halo as it was and says so.
    services.repository->failing = true;
    Press("WearHalo");
    EXPECT_EQ(Journal().EquippedHalo, "");
    EXPECT_EQ(Shown(*screen, "Rule"), "儲存未完成，請再試一次");
}

TEST_F(StarWishViewTest, ACompleteBoardIgnoresEveryFurtherAction) {
    StarWishView& view = Open();
    Press("Route1");
    // Nothing has been turned yet, so there is nothing to take back.
    EXPECT_FALSE(Enabled(*screen, "WishUndo"));
    SolveByTaps(view);
    ASSERT_TRUE(view.Locked());
    // Taken before the further press, to show that the count stays as it was.
    const int32_t steps = view.Game()->Steps();
    EXPECT_FALSE(Enabled(*screen, "WishUndo"));
    EXPECT_FALSE(Enabled(*screen, "WishHint"));
    EXPECT_FALSE(Enabled(*screen, "Prism_0"));
    // The reset button stays pressable under the result card; the lock keeps the board.
    Press("WishReset");
    EXPECT_TRUE(view.Game()->Complete());
    EXPECT_EQ(view.Game()->Steps(), steps);
    EXPECT_EQ(Journal().Wishes.size(), 1u);
}

TEST_F(StarWishViewTest, HintUndoAndResetDriveTheBoard) {
    StarWishView& view = Open();
    Press("Route1");
    const int32_t hint = view.Game()->NextHint();
    Press("WishHint");
    // The hint marks a cell without turning it; the turn below clears the mark, and -1 stands for
    // none.
    EXPECT_EQ(view.Highlighted(), hint);
    EXPECT_TRUE(view.Tile(hint)->Guide());
    EXPECT_EQ(Shown(*screen, "Instructions"), "轉動金框中的星盤");
    // Read before the tap, so that one Rotate of it gives the expected mask and undo has a value
    // to return to.
    const int32_t before = view.Game()->Mask(hint);
    Press("Prism_" + std::to_string(hint));
    EXPECT_EQ(view.Highlighted(), -1);
    EXPECT_EQ(view.Tile(hint)->Mask(), Core::Profile::StarWishPuzzle::Rotate(before));
    EXPECT_TRUE(Enabled(*screen, "WishUndo"));
    Press("WishUndo");
    EXPECT_EQ(view.Tile(hint)->Mask(), before);
    // One turn was made and taken back, so the history is empty again.
    EXPECT_FALSE(Enabled(*screen, "WishUndo"));
    // Another turn, so that the reset has a step to clear.
    Press("Prism_" + std::to_string(hint));
    Press("WishReset");
    EXPECT_EQ(Shown(*screen, "Steps"), "轉動 0 次");
    EXPECT_EQ(Shown(*screen, "Instructions"), "輕觸轉向，從上方星燈一路接到下方球球。");
}

TEST_F(StarWishViewTest, EveryCellLitWithTheExitTurnedAwayAsksToAimIt) {
    using Core::Profile::StarWishPuzzle;
    bool seen = false;
    // The board differs by hero, so several are tried to find one whose exit is a corner.
    for (const auto& hero : Heroes()) {
        services.heroId = hero->Id();
        services.puzzle = nullptr;
        StarWishView& view = Open();
        Press("Route1");
        // The same board solved apart from the view tells the exit's solved ports.
        StarWishPuzzle probe = *view.Game();
        for (int guard = 0; guard < 200 && !probe.Complete(); ++guard) probe.Turn(probe.NextHint());
        const int32_t exit = probe.Exit(), solved = probe.Mask(exit);
        // The exit's solved mask holds South, towards the goal, and the port the path comes in by;
        // removing South leaves the latter.
        const int32_t incoming = solved & ~StarWishPuzzle::South;
        // Only a corner into the exit can stay lit while it points elsewhere.
        if (incoming == StarWishPuzzle::North) continue;
        // For an exit solved as West and South this is West and North: it still joins its
        // neighbour and stays lit, but no longer opens downwards.
        const int32_t aside = incoming | StarWishPuzzle::North;
        // Four quarter turns go all the way round, so the wanted mask is met within them.
        for (int i = 0; i < 4 && view.Game()->Mask(exit) != aside; ++i) Press("Prism_" + std::to_string(exit));
        // Follows the hints for the other cells and stops once the exit itself is named, which
        // leaves it turned away.
        for (int guard = 0; guard < 200 && view.Game()->NextHint() != exit; ++guard)
            Press("Prism_" + std::to_string(view.Game()->NextHint()));
        // All cells lit and yet not complete is the state the instruction is meant for; both are
        // checked before its text.
        ASSERT_EQ(view.Game()->Reached(), view.Game()->Count()) << hero->Id();
        ASSERT_FALSE(view.Game()->Complete());
        EXPECT_EQ(Shown(*screen, "Instructions"), "再將出口對準球球") << hero->Id();
        EXPECT_EQ(Shown(*screen, "Lit"), "點亮 9 / 9");
        seen = true;
    }
    // Boards with a straight exit are skipped, so without this the test could pass having checked
    // nothing.
    EXPECT_TRUE(seen) << "no board of the day ends in a corner";
}

TEST_F(StarWishViewTest, WithoutHeroesOnlyTheWayBackShows) {
    // The roster is emptied before opening, so the view finds no hero to focus on and builds no
    // page.
    services.heroes.clear();
    StarWishView& view = Open();
    EXPECT_EQ(view.Page(), nullptr);
    EXPECT_EQ(Shown(*screen, "Return"), "返回");
    EXPECT_EQ(screen->FindDescendant("WishHarbour", false), nullptr);
    Press("Return");
    EXPECT_EQ(services.exits, 1);
}

TEST_F(StarWishViewTest, TheCollectorPreviewAndThePassButton) {
    StarWishView& view = Open();
    EXPECT_FALSE(view.Collector());
    Press("PassDetails");
    ASSERT_EQ(view.Page()->Name(), "VoyagePreview");
    // The preview's four lamps show samples 0 to 3, one each, all in the premium look.
    for (int k = 0; k < 4; ++k) {
        const auto* lamp =
            Find(Find(*screen, "GildedPreview"), "PreviewLamp" + std::to_string(k)).GetComponent<UI::WishTileGraphic>();
        ASSERT_NE(lamp, nullptr);
        EXPECT_TRUE(lamp->Premium());
        EXPECT_EQ(lamp->Sample(), k);
    }
    Press("SeePass");
    EXPECT_EQ(services.passes, 1);

    // Changed while the preview is open: going back has to read the pass again, without the screen
    // being opened anew.
    services.players.Profile().BattlePass.PremiumOwned = true;
    services.players.Profile().BattlePass.SeasonId = "monthly-2026-12";
    Press("KeepPlaying");
    EXPECT_TRUE(view.Collector());
    EXPECT_EQ(Shown(*screen, "VoyageSkin"), "典藏星河已啟用　·　本季航線特效");
    // An owner of the pass has no more use for the preview, so its button is gone from the page.
    EXPECT_EQ(screen->FindDescendant("PassDetails", false), nullptr);
}

} // namespace
} // namespace Pelloran::Screens::Wish
