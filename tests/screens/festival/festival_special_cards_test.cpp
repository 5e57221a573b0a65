// The special cards from fixed snapshots: the sky whale's meter and footer by weekend and readiness,
// the return week's day count and task strips, and the snow shop's list, confirmation and exchange.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/screens/festival/festival_cards_fixture.h"

namespace Pelloran::Screens::Festival {
namespace {

using namespace Testing;

// FestivalCardTest::Open takes the group as activity / 3, so these three cards all open in group
// 2.
constexpr int32_t WhaleCard = 6, ReturnCard = 7, ShopCard = 8;

using SpecialCardsTest = FestivalCardTest;

// The claim appears where the player has dealt damage and the shared total has reached 240. With
// no damage of their own, a player is sent to coop at the weekend and sees a stamp on a weekday,
// even when the whale is already down. A claimed reward shows its stamp although both damages
// would qualify.
TEST_F(SpecialCardsTest, TheWhaleFooterFollowsTheWeekendAndTheClaim) {
    const struct {
        const char* name;
        int32_t day;
        int32_t own;
        int32_t shared;
        bool claimed;
        std::string meter;
        std::string footer;
    } cases[] = {
        {"down, not fought, weekend", SaturdayDay, 0, 240, false, "240 / 240", "前往合作"},
        {"down, not fought, weekday", ThursdayDay, 0, 240, false, "240 / 240", "stamp: 週六、日開放"},
        {"overkilled and fought", SaturdayDay, 12, 500, false, "240 / 240", "領取獎勵"},
        {"fought, still alive", SaturdayDay, 12, 100, false, "100 / 240", "前往合作"},
        {"claimed", SaturdayDay, 12, 500, true, "240 / 240", "stamp: 本週已完成"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FestivalSnapshot s = Snapshot();
        // Days 20823 and 20821 both divide to week 2974, so the Week set by Snapshot stays right
        // for the weekday row.
        s.Book->Day = c.day;
        s.Book->WhaleDamage = c.own;
        s.Book->WhaleClaimed = c.claimed;
        s.SharedDamage = c.shared;
        Open(WhaleCard, s);
        EXPECT_EQ(Shown("Goal"), "巡天鯨　·　個人貢獻 " + std::to_string(c.own));
        // The meter stops at its goal: a shared total of 500 reads 240 / 240, while 100 reads 100
        // / 240.
        EXPECT_EQ(Shown("Amount"), c.meter);
        EXPECT_EQ(Footer(), c.footer);
        EXPECT_NE(Find("Storm/SkyWhaleSlot"), nullptr);
        EXPECT_EQ(Shown("HarborNotice"), "1,500 金幣　·　雪晶 ×4");
    }
}

TEST_F(SpecialCardsTest, TheWhaleFooterClaimsOrGoesToCoop) {
    FestivalSnapshot s = Snapshot();
    s.Book->WhaleDamage = 3;
    s.SharedDamage = 240;
    Open(WhaleCard, s);
    Press("HarborPrimary");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Action, "whale");

    // The list of sent requests is not cleared here, so a size that stays at 1 shows that the
    // second press sent nothing and only started a battle.
    s.SharedDamage = 10;
    Open(WhaleCard, s);
    Press("HarborPrimary");
    EXPECT_EQ(sent.size(), 1u);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], MatchMode::Coop);
}

// The week covers offsets 0 to 6: a return today reads 7 days left and one six days ago reads 1.
TEST_F(SpecialCardsTest, TheReturnWeekCountsItsDaysDown) {
    for (int32_t since = 0; since < 7; ++since) {
        SCOPED_TRACE(since);
        FestivalSnapshot s = Snapshot();
        s.Book->HomeSince = SaturdayDay - since;
        Open(ReturnCard, s);
        EXPECT_EQ(Shown("Goal"), "剩餘 " + std::to_string(7 - since) + " 天　·　全數完成獲得歸航者旗幟");
        EXPECT_EQ(Footer(), "前往試煉");
        EXPECT_NE(Find("Home0"), nullptr);
    }
}

// At offset 7 the count would be 7 - 7 = 0, so the card drops its tasks and its footer becomes a
// step back.
TEST_F(SpecialCardsTest, OutsideTheReturnWeekTheCardExplainsAndStepsBack) {
    FestivalSnapshot s = Snapshot();
    s.Book->HomeSince = SaturdayDay - 7;
    Open(ReturnCard, s);
    EXPECT_EQ(Shown("Goal"), "歸航之禮");
    EXPECT_EQ(Shown("Conditions"), "連續七天未登入，下次歸航可解鎖七天專屬任務。");
    EXPECT_NE(Find("FlagSlot"), nullptr);
    EXPECT_EQ(Find("Home0"), nullptr);
    EXPECT_EQ(Footer(), "返回星港");
    Press("HarborPrimary");
    // Selected is -1 when no card is open. The exit count of 0 shows that the button closed the
    // card without leaving the festival page.
    EXPECT_EQ(view->Selected(), -1);
    EXPECT_EQ(exits, 0);
}

TEST_F(SpecialCardsTest, TheReturnTasksShowClaimedProgressOrAClaim) {
    FestivalSnapshot s = Snapshot();
    FestivalBook& b = *s.Book;
    // Five days in leaves 7 - 5 = 2. The counters put the tasks in three different states: the
    // first is claimed through bit 0 of HomeMask, the second stands at one match of two, and the
    // third is met but not yet claimed.
    b.HomeSince = SaturdayDay - 5;
    b.HomeDays = 1;
    b.HomeMatches = 1;
    b.HomeWins = 1;
    b.HomeMask = 1;
    Open(ReturnCard, s);
    EXPECT_EQ(Shown("Goal"), "剩餘 2 天　·　全數完成獲得歸航者旗幟");
    const struct {
        const char* line;
        const char* award;
        const char* state; // nullptr for a claim button
        bool good;
    } rows[] = {{"歸航報到", "400 金幣　·　雪晶 ×1", "已領取", true},
                {"完成兩場戰鬥", "600 金幣　·　雪晶 ×1", "1 / 2", false},
                {"取得一場勝利", "800 金幣　·　雪晶 ×1", nullptr, false}};
    for (int32_t j = 0; j < 3; ++j) {
        const std::string id = "Home" + std::to_string(j);
        SCOPED_TRACE(id);
        const auto& row = rows[j];
        EXPECT_EQ(Shown(id + "/Info"), row.line);
        EXPECT_EQ(Shown(id + "/Award"), row.award);
        // Jade marks a claimed task, not a finished one: the third task is met and still has the
        // Deep enamel.
        EXPECT_EQ(Find(id)->GetComponent<UI::StarCourtMedal>()->Enamel(),
                  row.good ? UI::StarCourtArt::Jade : UI::StarCourtArt::Deep);
        // A row carries either a state text or a claim button. The claimed and the unfinished row
        // must therefore have no button that could send a request.
        if (row.state) {
            EXPECT_EQ(Find(id + "/Go" + id), nullptr);
            EXPECT_EQ(Shown(id + "/State"), row.state);
            EXPECT_EQ(Find(id + "/State")->GetComponent<Platform::Canvas::Text>()->GetColor(), UI::StarCourtArt::Gilt);
        } else {
            EXPECT_EQ(Caption("Go" + id), "領取");
        }
    }
    Press("GoHome2");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Action, "home");
    // The option is the index of the task's row, so GoHome2 sends 2.
    EXPECT_EQ(sent[0].Option, 2);
}

// A shop snapshot with the crystals, the keepsake bits paid and today's gold pack.
FestivalSnapshot Shop(int32_t frost, int32_t keepsakes, bool today) {
    FestivalSnapshot s = Snapshot();
    s.Book->Frost = frost;
    // Bit i stands for Goods i: 1 is the board, 2 the portal and 3 both. The gold pack has no bit
    // here and follows ShopToday instead.
    s.Book->Paid->Keepsakes = keepsakes;
    s.Book->ShopToday = today;
    return s;
}

// The goods cost 12, 8 and 3 crystals, so ten crystals fall short of the first only and two fall
// short of all three. The last row also sets bit 2 of the keepsakes, which must not make any of
// the three goods look owned.
TEST_F(SpecialCardsTest, TheShopListsWhatTheCrystalsBuy) {
    const struct {
        const char* name;
        FestivalSnapshot shown;
        std::vector<std::string> captions;
    } cases[] = {
        {"ten crystals", Shop(10, 0, false), {"雪晶不足", "兌換", "兌換"}},
        {"gold bought today", Shop(10, 0, true), {"雪晶不足", "兌換", "已兌換"}},
        {"both keepsakes owned", Shop(30, 3, false), {"已兌換", "已兌換", "兌換"}},
        {"none", Shop(2, 4, false), {"雪晶不足", "雪晶不足", "雪晶不足"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(ShopCard, c.shown);
        EXPECT_EQ(Shown("Goal"), "持有雪晶　" + std::to_string(c.shown.Book->Frost));
        const char* goods[] = {"雪庭棋盤", "霜花傳送門", "750 金幣"};
        const char* summaries[] = {"雪晶 ×12　·　永久外觀", "雪晶 ×8　·　永久外觀", "雪晶 ×3　·　每日一次"};
        for (int32_t i = 0; i < 3; ++i) {
            const std::string id = "Goods" + std::to_string(i);
            EXPECT_EQ(Shown(id + "/Info"), goods[i]);
            EXPECT_EQ(Shown(id + "/Award"), summaries[i]);
            const std::string& caption = c.captions[static_cast<size_t>(i)];
            // Goods that can be exchanged have a button, and its caption is read; the other two
            // captions are plain state texts on the row. The expected caption therefore decides
            // which lookup is used.
            EXPECT_EQ(caption == "兌換" ? Caption("Go" + id) : Shown(id + "/State"), caption) << id;
        }
        EXPECT_EQ(Footer(), "返回星港");
        EXPECT_EQ(Shown("HarborNotice"), "活動至 01/15 08:00（UTC+8），剩餘雪晶不保留。");
    }
}

// Each item is tried with 12 crystals, which is exactly the cost of the board, so the confirm
// button must also work when the exchange would leave nothing.
TEST_F(SpecialCardsTest, AnExchangeIsConfirmedBeforeItIsSent) {
    const struct {
        int32_t item;
        const char* lead;
        const char* picture;
        const char* tip;
    } items[] = {{1, "霜花傳送門", "PreviewSlot", "消耗雪晶 ×8　·　餘額 12"},
                 {2, "750 金幣", "Gold", "消耗雪晶 ×3　·　餘額 12"},
                 {0, "雪庭棋盤", "PreviewSlot", "消耗雪晶 ×12　·　餘額 12"}};
    for (const auto& c : items) {
        SCOPED_TRACE(c.item);
        // The fixture's list outlives each reopened page, so it is emptied for the count of one
        // request below to hold for every item.
        sent.clear();
        HarborFestivalView& page = Open(ShopCard, Shop(12, 0, false));
        Press("GoGoods" + std::to_string(c.item));
        EXPECT_EQ(page.Confirmation(), c.item);
        EXPECT_EQ(Shown("Goal"), c.lead);
        EXPECT_NE(Find(c.picture), nullptr);
        // The balance in the tip is the one before the exchange: it reads 12 for each item,
        // whatever the cost.
        EXPECT_EQ(Shown("Conditions"), c.tip);
        EXPECT_EQ(Find("Goods0"), nullptr);
        // The first press only swaps the list for the confirmation; the request goes out with
        // ConfirmExchange.
        EXPECT_TRUE(sent.empty());
        Press("ConfirmExchange");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Action, "exchange");
        EXPECT_EQ(sent[0].Option, c.item);
        EXPECT_EQ(sent[0].Day, SaturdayDay);
        EXPECT_EQ(sent[0].Season, "first-snow");
    }

    // Cancelling closes the confirmation and stays on the shop.
    HarborFestivalView& page = Open(ShopCard, Shop(12, 0, false));
    Press("GoGoods1");
    Press("CancelExchange");
    EXPECT_EQ(page.Confirmation(), -1);
    EXPECT_EQ(page.Selected(), ShopCard);
    EXPECT_NE(Find("Goods1"), nullptr);
}

// The portal costs 8 crystals. With 7 the confirmation stays open but loses its confirm button,
// and once the portal is owned (bit value 2) the page falls back to the list.
TEST_F(SpecialCardsTest, ANewSnapshotKeepsTheConfirmationOnlyWhileTheItemIsOnOffer) {
    const struct {
        const char* name;
        FestivalSnapshot next;
        bool confirmation;
        bool confirm;
    } cases[] = {
        {"exactly the cost", Shop(8, 0, false), true, true},
        {"one crystal short", Shop(7, 0, false), true, false},
        {"bought elsewhere", Shop(8, 2, false), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HarborFestivalView& page = Open(ShopCard, Shop(9, 0, false));
        Press("GoGoods1");
        ASSERT_EQ(page.Confirmation(), 1);
        // The table is const, so the row is taken into a local snapshot that can be given revision
        // 8, one past the 7 the page was opened with.
        FestivalSnapshot next = c.next;
        next.Book->Revision = 8;
        page.UpdateBook(next, false);
        canvas.engine.Frame(0);
        EXPECT_EQ(page.Confirmation(), c.confirmation ? 1 : -1);
        EXPECT_EQ(Find("CancelExchange") != nullptr, c.confirmation);
        EXPECT_EQ(Find("ConfirmExchange") != nullptr, c.confirm);
        EXPECT_EQ(Find("Goods1") != nullptr, !c.confirmation);
    }
}

} // namespace
} // namespace Pelloran::Screens::Festival
