// The history page's states and paging, the match cards' texts, the lineups' fallbacks and the time
// texts.
#include "screens/history/match_history_screen_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/canvas.h"
#include "platform/canvas/controls.h"
#include "platform/canvas/scene.h"
#include "platform/canvas/text.h"
#include "platform/engine/engine.h"
#include "tests/support/headless_canvas.h"
#include "ui/kit/ui_kit.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::History {
namespace {

namespace Ui = Platform::Canvas;
using Core::Online::MatchHistoryEntryData;
using Core::Online::MatchHistoryPageData;

// Builds the history page on a headless canvas and reads its texts, buttons and card counts back
// through node paths, then checks the unit and time texts as plain functions. Match() gives a
// complete entry from which each test changes only the fields it is about. Build() wires callbacks
// that record into pages, refreshes and replays, so a click is proved by what it recorded. A
// second Build() on the same canvas replaces the first page, so nodes have to be found again after
// it.
MatchHistoryEntryData Match(std::string id, std::string result) {
    MatchHistoryEntryData match;
    match.MatchId = std::move(id);
    match.Result = std::move(result);
    // The Details text shows the last eight characters of this id, which is why the card cases
    // expect 23456789.
    match.OpponentId = "player-0123456789";
    match.OpponentName = "Nova";
    match.MyTeamUnitIds = {"volt", "flare", "frost", "moonfan", "taiji"};
    // Three ids for five pills: the last two pills of the opponent's lineup have to fall back to a
    // dash.
    match.OpponentTeamUnitIds = {"volt", "flare", "frost"};
    match.HasTrophyChange = true;
    match.TrophyChange = 30;
    return match;
}

class MatchHistoryScreenViewTest : public ::testing::Test, protected Testing::HeadlessCanvas {
protected:
    // With withReplay false the view gets an empty std::function, which stands for a caller that
    // offers no replay. One frame runs after the build, before a test reads anything.
    void Build(const MatchHistoryPageData* data, std::optional<std::string> message = std::nullopt,
               bool withReplay = true) {
        MatchHistoryScreenView::Build(
            canvas, data, std::move(message), [this](int32_t page) { pages.push_back(page); }, [this] { ++refreshes; },
            [](const std::string& id) { return id == "volt" ? std::string("Volt Ball") : std::string(); },
            withReplay
                ? std::function<void(const std::string&)>([this](const std::string& id) { replays.push_back(id); })
                : nullptr);
        engine.Frame(1 / 30.0);
    }
    Ui::Node* At(std::string_view path) const { return canvas.Find(path); }
    std::string TextOf(std::string_view path) const {
        Ui::Node* node = At(path);
        auto* text = node ? node->GetComponent<Ui::Text>() : nullptr;
        return text ? text->GetText() : "<none>";
    }
    std::string PillOf(std::string_view lineup, int i) const {
        return TextOf(std::string(lineup) + "/Unit_" + std::to_string(i) + "/Label");
    }
    // A missing node reads as disabled. A node that is found must carry a Button, because the
    // component is used without a null check.
    bool Enabled(std::string_view path) const {
        Ui::Node* node = At(path);
        return node && node->GetComponent<Ui::Button>()->IsInteractable();
    }
    // Raising OnClick directly would run the handler even on a disabled button, so the click is
    // passed on only when the button is interactable. A click on a disabled button therefore
    // leaves the recorded calls unchanged.
    void Click(std::string_view path) {
        Ui::Node* node = At(path);
        ASSERT_NE(node, nullptr) << path;
        auto* button = node->GetComponent<Ui::Button>();
        if (button->IsInteractable()) button->OnClick().Raise();
    }
    size_t Cards() const { return At("HistoryList/HistoryScroll")->ChildCount(); }

    // Another name for the inherited root. The base class is constructed before this member, so
    // the reference binds to a finished node.
    Ui::Node& canvas = root;
    std::vector<int32_t> pages;
    std::vector<std::string> replays;
    int refreshes = 0;
};

TEST_F(MatchHistoryScreenViewTest, StatesSetTheStatusThePageLabelAndWhatThePagingButtonsMayDo) {
    struct Case {
        const char* name;
        int32_t total, page, pageSize, entries;
        const char* status;
        const char* pageLabel;
        bool previous, next;
    };
    // Page counts from 0 while the label counts from 1. The number of pages is the total divided
    // by the page size, rounded up and at least 1: 41 matches at 20 a page give 3, 1,234 give 62,
    // and none give 1. A page size of 0 is taken as 1, so 3 matches fill 3 pages. Previous needs a
    // page before the current one, and next needs one after it.
    const Case cases[] = {
        {"no matches", 0, 0, 20, 0, "還沒有對戰紀錄，完成一場對戰後來看看吧！", "1 / 1", false, false},
        {"last of three pages", 41, 2, 20, 1, "共 41 場對戰", "3 / 3", true, false},
        {"first of three pages", 41, 0, 20, 20, "共 41 場對戰", "1 / 3", false, true},
        {"page size 0 counts as 1", 3, 1, 0, 1, "共 3 場對戰", "2 / 3", true, true},
        {"thousands grouped", 1234, 0, 20, 2, "共 1,234 場對戰", "1 / 62", false, true},
    };
    for (const Case& c : cases) {
        MatchHistoryPageData data;
        data.Total = c.total;
        data.Page = c.page;
        data.PageSize = c.pageSize;
        for (int32_t i = 0; i < c.entries; ++i) data.Matches.push_back(Match("m" + std::to_string(i), "Victory"));
        Build(&data);
        EXPECT_EQ(TextOf("HistoryStatus"), c.status) << c.name;
        EXPECT_EQ(TextOf("HistoryPage"), c.pageLabel) << c.name;
        EXPECT_EQ(Enabled("PreviousHistoryPage"), c.previous) << c.name;
        EXPECT_EQ(Enabled("NextHistoryPage"), c.next) << c.name;
        EXPECT_TRUE(Enabled("RefreshHistory")) << c.name;
        EXPECT_EQ(Cards(), static_cast<size_t>(c.entries)) << c.name;
    }
    // The canvas still holds the last case, page 0 of 62. Previous is disabled there and records
    // nothing, next asks for page 1, and refresh is counted once because no earlier case clicked
    // it.
    pages.clear();
    Click("PreviousHistoryPage");
    Click("NextHistoryPage");
    Click("RefreshHistory");
    EXPECT_EQ(pages, (std::vector<int32_t>{1}));
    EXPECT_EQ(refreshes, 1);
}

TEST_F(MatchHistoryScreenViewTest, LoadingAndAMessageWithoutDataLeaveTheListEmptyAndThePagingOff) {
    // Null data without a message means loading: the dots show, the texts are empty and refresh is
    // off, so a second request cannot be started from the button meanwhile.
    Build(nullptr);
    EXPECT_EQ(TextOf("HistoryStatus"), "");
    EXPECT_EQ(TextOf("HistoryPage"), "");
    EXPECT_FALSE(Enabled("RefreshHistory"));
    EXPECT_NE(canvas.FindDescendant("LoadingDots", true), nullptr) << "the loading dots show";
    EXPECT_EQ(Cards(), 0u);

    // Null data with a message means the load has ended without a page. Refresh comes back so the
    // player can try again, while paging stays off because there is no total to page through.
    Build(nullptr, "無法讀取紀錄，請按重新整理。");
    EXPECT_EQ(TextOf("HistoryStatus"), "無法讀取紀錄，請按重新整理。");
    EXPECT_TRUE(Enabled("RefreshHistory"));
    EXPECT_FALSE(Enabled("PreviousHistoryPage"));
    EXPECT_FALSE(Enabled("NextHistoryPage"));
    EXPECT_EQ(canvas.FindDescendant("LoadingDots", true), nullptr) << "a rebuild drops the loading";
    EXPECT_EQ(Cards(), 0u);
}

TEST_F(MatchHistoryScreenViewTest, ACardShowsTheOutcomeTrophiesOpponentLineupsAndDetails) {
    struct Case {
        const char* result;
        bool hasChange;
        int32_t change;
        const char* endReason;
        const char* outcome;
        const char* trophies;
        const char* details;
    };
    // A pending result hides its trophy change even when one is given, so the 12 is not shown. An
    // unknown result such as "Abandoned" borrows the pending outcome but still shows its trophies.
    // Without HasTrophyChange the card says that the change was not recorded, a zero change has no
    // sign, and an end reason without a text of its own, like "Timeout", adds nothing to the
    // details.
    const Case cases[] = {
        {"Victory", true, 30, "OpponentSurrender", "勝利", "獎盃 +30", "編號 23456789　·　對手投降"},
        {"Defeat", true, -25, "SelfSurrender", "戰敗", "獎盃 -25", "編號 23456789　·　我方投降"},
        {"Draw", true, 0, "Timeout", "平手", "獎盃 0", "編號 23456789"},
        {"Pending", true, 12, "", "待結算", "獎盃尚未結算", "編號 23456789"},
        {"Victory", false, 0, "", "勝利", "舊紀錄 · 獎盃變動未記錄", "編號 23456789"},
        {"Abandoned", true, 1234, "", "待結算", "獎盃 +1,234", "編號 23456789"},
    };
    for (const Case& c : cases) {
        MatchHistoryEntryData match = Match("m/1", c.result);
        match.HasTrophyChange = c.hasChange;
        match.TrophyChange = c.change;
        match.EndReason = c.endReason;
        MatchHistoryPageData data;
        data.Total = 1;
        data.PageSize = 20;
        data.Matches = {match};
        Build(&data);
        const std::string card = "HistoryList/HistoryScroll/History_m/1";
        ASSERT_NE(canvas.FindDescendant("History_m/1", true), nullptr);
        // The match id contains a slash, which Find would read as a step between nodes. The card
        // is therefore sought by its whole name with FindDescendant.
        Ui::Node* node = canvas.FindDescendant("History_m/1", true);
        auto text = [&](std::string_view name) {
            Ui::Node* child = node->Find(name);
            return child ? child->GetComponent<Ui::Text>()->GetText() : std::string("<none>");
        };
        EXPECT_EQ(text("Outcome"), c.outcome) << c.result;
        EXPECT_EQ(text("TrophyChange"), c.trophies) << c.result;
        EXPECT_EQ(text("Details"), c.details) << c.result;
        EXPECT_EQ(text("Opponent"), "對手　Nova");
    }
}

TEST_F(MatchHistoryScreenViewTest, LineupsFillFivePillsAndTheReplayButtonNeedsAFilmAndACallback) {
    MatchHistoryEntryData match = Match("m1", "Victory");
    // One id for each way a pill gets its text: a name from the lookup, a blank, a long id that is
    // cut, an id whose separators become spaces, and an empty string.
    match.MyTeamUnitIds = {"volt", " ", "ancient_flame-dragon", "ab-cd_ef", ""};
    match.CanReplay = true;
    MatchHistoryEntryData old = Match("m2", "Defeat");
    // Match() sets no end reason, so with the opponent id gone as well, neither part of the
    // Details text is left and the label is empty.
    old.OpponentId = "";
    MatchHistoryPageData data;
    data.Total = 2;
    data.PageSize = 20;
    data.Matches = {match, old};
    Build(&data);
    Ui::Node* first = canvas.FindDescendant("History_m1", true);
    ASSERT_NE(first, nullptr);
    const std::vector<std::string> mine = {"Volt Ball", "—", "ancient f…", "ab cd ef", "—"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first->Find("MyLineup/Unit_" + std::to_string(i) + "/Label")->GetComponent<Ui::Text>()->GetText(),
                  mine[static_cast<size_t>(i)])
            << i;
    // Three ids: three names, then two dashes.
    EXPECT_EQ(first->Find("OpponentLineup/Unit_2/Label")->GetComponent<Ui::Text>()->GetText(), "frost");
    EXPECT_EQ(first->Find("OpponentLineup/Unit_3/Label")->GetComponent<Ui::Text>()->GetText(), "—");
    EXPECT_EQ(first->Find("OpponentLineup/Unit_4/Label")->GetComponent<Ui::Text>()->GetText(), "—");

    ASSERT_NE(first->Find("Watch"), nullptr);
    // The handler has to pass on the id of its own card, so the recorded value is "m1" and not
    // merely a count of clicks.
    first->Find("Watch")->GetComponent<Ui::Button>()->OnClick().Raise();
    EXPECT_EQ(replays, (std::vector<std::string>{"m1"}));
    // The details stop short of the button only when it is there.
    EXPECT_FLOAT_EQ(first->Find("Details")->Transform().AnchorMax().x, 0.718f);
    // Match() leaves CanReplay at its default, so this card has no button although the callback
    // was given. Its details then run on to 0.96 of the width instead of stopping at 0.718.
    Ui::Node* second = canvas.FindDescendant("History_m2", true);
    EXPECT_EQ(second->Find("Watch"), nullptr) << "no film";
    EXPECT_FLOAT_EQ(second->Find("Details")->Transform().AnchorMax().x, 0.96f);
    EXPECT_EQ(second->Find("Details")->GetComponent<Ui::Text>()->GetText(), "") << "no opponent id";

    // The same data without a callback: "m1" still has CanReplay set, so the missing button shows
    // that both conditions are needed.
    Build(&data, std::nullopt, false);
    EXPECT_EQ(canvas.FindDescendant("History_m1", true)->Find("Watch"), nullptr) << "no replay callback";
}

TEST(MatchHistoryScreenViewText, UnitFallbacksReadAsWords) {
    struct Case {
        const char* id;
        const char* shown;
    };
    // Outer spaces are trimmed and "-" and "_" become spaces. Ten characters are the limit:
    // "abcdefghij" stays whole, while "frost-queen" with eleven keeps its first nine and gets an
    // ellipsis, which makes ten again. An id with nothing left after trimming becomes a dash.
    const Case cases[] = {
        {"", "—"},
        {"   ", "—"},
        {" frost_qn ", "frost qn"},
        {"frost-queen", "frost que…"},
        {"abcdefghij", "abcdefghij"},
        {"abc-def_ghij", "abc def g…"},
        {"ancient_flame-dragon", "ancient f…"},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchHistoryScreenView::ReadableUnitFallback(c.id), c.shown) << c.id;
}

TEST(MatchHistoryScreenViewText, TimesShowTheStartAndTheLengthWhenBothEndsAreKnown) {
    UI::GameLanguage::Select("zh-Hant");
    // POSIX counts the offset westward, so the minus sign puts local time eight hours ahead of
    // UTC. The tzset call makes the C library take up the new value before any time is formatted.
    setenv("TZ", "CST-8", 1); // UTC+8 without the zone files
    tzset();
    struct Case {
        const char* started;
        const char* finished;
        const char* shown;
    };
    // The start is shown in local time, and the finish takes its place when there is no start. A
    // length follows only when both are known and the finish is not before the start. From
    // 15:50:00 to 15:57:05.5 is 7 minutes 05 seconds with the half second dropped, and minutes are
    // not carried into hours, so 1:12:09 reads as 62 minutes 09 seconds. In the last case, 16:10
    // UTC falls on the next day and year.
    const Case cases[] = {
        {"", "", "舊紀錄 · 時間未記錄"},
        {"not a time", "", "舊紀錄 · 時間未記錄"},
        {"", "2026-12-31T15:59:00Z", "2026/12/31 23:59"},
        {"2026-12-31T15:50:00Z", "2026-12-31T15:57:05.5Z", "2026/12/31 23:50　·　7 分 05 秒"},
        {"2026-12-31T16:10:00+08:00", "2026-12-31T16:09:00+08:00", "2026/12/31 16:10"},
        {"2026-12-31T16:10:00+08:00", "", "2026/12/31 16:10"},
        {"2026-12-31T16:10:00Z", "2026-12-31T17:12:09Z", "2027/01/01 00:10　·　62 分 09 秒"},
    };
    for (const Case& c : cases) {
        MatchHistoryEntryData match;
        match.StartedAtUtc = c.started;
        match.FinishedAtUtc = c.finished;
        EXPECT_EQ(MatchHistoryScreenView::TimeText(match), c.shown) << c.started << " " << c.finished;
    }
    // The time zone and the language belong to the whole process, so they are reset for the tests
    // that run after this one. The checks above are EXPECTs, which do not return early, so a
    // failed case still reaches these lines.
    unsetenv("TZ");
    tzset();
    UI::GameLanguage::Select(UI::GameLanguage::SourceCode);
}

} // namespace
} // namespace Pelloran::Screens::History
