// The routes to a hero: which ways are offered for the player's profile, the growth journey, the
// summon pool and the festival, and in what order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/gacha/gacha_pool_definition.h"
#include "screens/voyage/hero_routes.h"
#include "tests/screens/voyage/journey_fixture.h"
#include "ui/language/game_language.h"

namespace Pelloran::Screens::Voyage {
namespace {

using Core::Gacha::GachaRarity;
using Testing::Give;
using Testing::Journey;
using Testing::MakeHero;
using Testing::UnitRarity;

// Keeps just the stop of each route, in list order, so one comparison checks both which routes are
// offered and their sequence.
std::vector<HeroStop> Stops(const std::vector<HeroRoutes::Route>& routes) {
    std::vector<HeroStop> stops;
    for (const auto& route : routes) stops.push_back(route.Stop);
    return stops;
}

// Answers a pointer into the given vector, so it is valid only while that vector lives and is not
// resized. The first match wins, and null means the stop is not offered.
const HeroRoutes::Route* Find(const std::vector<HeroRoutes::Route>& routes, HeroStop stop) {
    for (const auto& route : routes)
        if (route.Stop == stop) return &route;
    return nullptr;
}

class HeroRoutesTest : public ::testing::Test {
protected:
    // The hints and titles below are compared as literal Traditional Chinese text, so the language
    // has to be selected before any route is built.
    HeroRoutesTest() {
        UI::GameLanguage::Select("zh-Hant");
        // Being among the journey's choices is what makes the legend a choice hero.
        journey.choices = {legend};
        // The pool mixes drawable and undrawable heroes: moonfan and frost have a positive rate
        // and weight, volt has a weight but a rate of 0, and void has a rate but a weight of 0.
        pool.rates = {{GachaRarity::Rare, 0.3f}, {GachaRarity::Legendary, 0.02f}, {GachaRarity::Epic, 0}};
        pool.units = {{"moonfan", GachaRarity::Legendary, 1},
                      {"frost", GachaRarity::Rare, 3},
                      {"volt", GachaRarity::Epic, 2},
                      {"void", GachaRarity::Rare, 0}};
        // Rare has no entry here on purpose of the cases below: an owned moonfan expects 30 shards
        // for a duplicate, while an owned frost expects 5.
        pool.duplicateRewards = {{GachaRarity::Legendary, 30}};
    }

    Testing::Hero legend = MakeHero("moonfan", "月扇", UnitRarity::Legendary);
    Core::Profile::PlayerProfile owner;
    Journey journey;
    Core::Gacha::GachaPoolDefinition pool;
};

// Each call passes one null and otherwise usable arguments, so the empty list can come only from
// the missing hero or the missing profile.
TEST_F(HeroRoutesTest, NoHeroOrNoOwnerHasNoRoutes) {
    EXPECT_TRUE(HeroRoutes::List(nullptr, &owner, &journey, &pool, nullptr).empty());
    EXPECT_TRUE(HeroRoutes::List(legend.get(), nullptr, &journey, &pool, nullptr).empty());
}

// A legendary choice hero: the ticket while a token is held, else the seventh day while unclaimed.
TEST_F(HeroRoutesTest, ALegendaryChoiceHeroIsReachedByTheTicketOrTheSeventhDay) {
    struct Case {
        const char* name;
        int32_t tokens;
        bool owned;
        int32_t days;
        bool seventhClaimed;
        std::vector<HeroStop> stops;
        const char* hint;
    };
    // The two seventh-day rows share a stop and differ only in the hint: with 7 days the fixture's
    // CanClaim(7) is true, with 3 days it is false. Once day 7 is claimed and no token is held, no
    // choice route is left and Draw comes first.
    const Case cases[] = {
        {"ticket, not owned",
         2,
         false,
         0,
         false,
         {HeroStop::Ticket, HeroStop::Draw, HeroStop::Practice},
         "持有 2 張自選券，可指定解鎖。"},
        {"ticket, owned",
         1,
         true,
         0,
         true,
         {HeroStop::Ticket, HeroStop::Workshop, HeroStop::Draw, HeroStop::Practice},
         "使用一張券可換 20 枚專屬碎片。"},
        {"seventh day open",
         0,
         false,
         7,
         false,
         {HeroStop::Seven, HeroStop::Draw, HeroStop::Practice},
         "第七天的傳奇自選券已可領取。"},
        {"seventh day ahead",
         0,
         false,
         3,
         false,
         {HeroStop::Seven, HeroStop::Draw, HeroStop::Practice},
         "累計登入七天可領取傳奇自選券。"},
        {"seventh day claimed", 0, false, 9, true, {HeroStop::Draw, HeroStop::Practice}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new profile for each case keeps tokens and unlocked heroes from leaking into the next
        // one.
        Core::Profile::PlayerProfile profile;
        if (c.owned) profile.UnlockedUnits = {"moonfan"};
        Give(profile, "legendary_choice_token", c.tokens);
        // The journey is shared by all cases, so both its days and its claimed set have to be put
        // back by hand.
        journey.days = c.days;
        journey.claimed.clear();
        if (c.seventhClaimed) journey.claimed.insert(7);
        const auto routes = HeroRoutes::List(legend.get(), &profile, &journey, &pool, nullptr);
        EXPECT_EQ(Stops(routes), c.stops);
        // Without a hint there is no choice route to read; the front of the list would then be the
        // Draw route, with other texts.
        if (!c.hint) continue;
        const HeroRoutes::Route& first = routes.front();
        EXPECT_EQ(first.Hint, c.hint);
        EXPECT_EQ(first.Mark, 6);
        EXPECT_EQ(first.Title, first.Stop == HeroStop::Ticket ? "傳奇自選" : "七日航海圖");
        EXPECT_EQ(first.Go, first.Stop == HeroStop::Ticket ? "選擇英雄" : "查看補給");
    }
}

// The pool and the festival are null here, which leaves the workshop and practice as the expected
// routes of an owned hero.
TEST_F(HeroRoutesTest, AnOwnedHeroGetsTheWorkshopWithItsChoiceShards) {
    const auto frost = MakeHero("frost", "霜之子");
    owner.UnlockedUnits = {"frost"};
    // 1250 is above a thousand so that the hint also shows the grouping, "1,250".
    journey.shardChoices["frost"] = 1250;
    const auto routes = HeroRoutes::List(frost.get(), &owner, &journey, nullptr, nullptr);
    // An assertion that stops the test, because the next lines index the first route.
    ASSERT_EQ(Stops(routes), (std::vector<HeroStop>{HeroStop::Workshop, HeroStop::Practice}));
    EXPECT_EQ(routes[0].Hint, "可用自選碎片 1,250 枚，可指定兌換。");
    EXPECT_EQ(routes[0].Mark, 4);
    // Without the growth journey neither the workshop nor the choice routes are offered.
    EXPECT_EQ(Stops(HeroRoutes::List(frost.get(), &owner, nullptr, nullptr, nullptr)),
              (std::vector<HeroStop>{HeroStop::Practice}));
}

TEST_F(HeroRoutesTest, TheSummonPoolOffersOnlyHeroesItCanDraw) {
    struct Case {
        const char* id;
        UnitRarity rarity;
        bool owned;
        const char* hint; // none: no draw route
    };
    // A worked pair: frost is Rare with rate 0.3 and weight 3, so it can be drawn, and its hint
    // changes from the plain one to the duplicate reward once it is owned.
    const Case cases[] = {
        {"frost", UnitRarity::Rare, false, "隨機召喚，無法指定這位英雄。"},
        {"moonfan", UnitRarity::Legendary, true, "隨機召喚，重複可獲得 30 枚專屬碎片。"},
        {"frost", UnitRarity::Rare, true, "隨機召喚，重複可獲得 5 枚專屬碎片。"},
        {"volt", UnitRarity::Epic, false, nullptr},  // its rarity has no positive rate
        {"void", UnitRarity::Rare, false, nullptr},  // weight 0
        {"flare", UnitRarity::Rare, false, nullptr}, // not in the pool
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto hero = MakeHero(c.id, c.id, c.rarity);
        Core::Profile::PlayerProfile profile;
        if (c.owned) profile.UnlockedUnits = {c.id};
        // The null journey keeps the choice and workshop routes out of the list.
        const auto routes = HeroRoutes::List(hero.get(), &profile, nullptr, &pool, nullptr);
        // Looked up by stop, not by position, because these heroes have five nodes and so get a
        // practice route as well.
        const HeroRoutes::Route* draw = Find(routes, HeroStop::Draw);
        if (!c.hint) {
            EXPECT_EQ(draw, nullptr);
            continue;
        }
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->Hint, c.hint);
        EXPECT_EQ(draw->Title, "星核召喚");
        EXPECT_EQ(draw->Go, "查看召喚");
        EXPECT_EQ(draw->Mark, 7);
    }
    // A pool without rates draws nothing.
    pool.rates.clear();
    const auto frost = MakeHero("frost", "霜之子");
    EXPECT_EQ(Find(HeroRoutes::List(frost.get(), &owner, nullptr, &pool, nullptr), HeroStop::Draw), nullptr);
}

TEST_F(HeroRoutesTest, TheWishFestivalFollowsThePlayersOwnSnapshot) {
    // Four nodes rule out practice, and the calls below pass neither journey nor pool, so the wish
    // is the only route that could appear.
    const auto frost = MakeHero("frost", "霜之子", UnitRarity::Rare, 4);
    struct Case {
        const char* name;
        HeroRouteFestival festival;
        const char* hint; // none: no wish route
    };
    // The locked hint appears in one combination: both flags true, a count of 1 and another hero's
    // id. In the first row the first flag is false, and the closed wish, the count of 2 and "volt"
    // after it are all disregarded. With a count of 0 the "volt" id does not matter either.
    const Case cases[] = {
        {"no snapshot of theirs", {{"frost"}, false, false, 2, "volt"}, "連線戰鬥可得碎片，無法直接解鎖。"},
        {"wish closed", {{"frost"}, true, false, 0, ""}, nullptr},
        {"wish locked on another", {{"frost"}, true, true, 1, "volt"}, "本週心願已鎖定，下週可再更換。"},
        {"wish on this hero", {{"frost"}, true, true, 1, "frost"}, "連線戰鬥可得碎片，無法直接解鎖。"},
        {"wish not chosen yet", {{"frost"}, true, true, 0, "volt"}, "連線戰鬥可得碎片，無法直接解鎖。"},
        {"not a festival hero", {{"volt"}, true, true, 0, ""}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto routes = HeroRoutes::List(frost.get(), &owner, nullptr, nullptr, &c.festival);
        const HeroRoutes::Route* wish = Find(routes, HeroStop::Wish);
        if (!c.hint) {
            // Checks the whole list, which also shows that no other route slipped in.
            EXPECT_TRUE(routes.empty());
            continue;
        }
        ASSERT_EQ(routes.size(), 1u);
        EXPECT_EQ(wish->Hint, c.hint);
        EXPECT_EQ(wish->Title, "英雄心願祭");
        EXPECT_EQ(wish->Mark, 0);
    }
}

TEST_F(HeroRoutesTest, OnlyAFiveNodeConstellationOffersPractice) {
    // Runs both sides of the limit with all other sources null, so the list holds one route for 5
    // nodes and none for 4.
    for (const size_t nodes : {5u, 4u}) {
        SCOPED_TRACE(nodes);
        const auto hero = MakeHero("flare", "烈焰", UnitRarity::Rare, nodes);
        const auto routes = HeroRoutes::List(hero.get(), &owner, nullptr, nullptr, nullptr);
        ASSERT_EQ(routes.size(), nodes == 5 ? 1u : 0u);
        if (nodes != 5) continue;
        EXPECT_EQ(routes[0].Stop, HeroStop::Practice);
        EXPECT_EQ(routes[0].Hint, "免費體驗技能，無法解鎖英雄。");
        EXPECT_EQ(routes[0].Go, "先試玩");
        EXPECT_EQ(routes[0].Mark, 3);
    }
}

// One hero meets the conditions of five stops at once. The seventh day is missing because the held
// token puts the ticket in its place.
TEST_F(HeroRoutesTest, EveryRouteComesInItsOrder) {
    owner.UnlockedUnits = {"moonfan"};
    Give(owner, "legendary_choice_token", 1);
    // The first flag is false, as in the "no snapshot of theirs" case, so the wish is still
    // offered.
    const HeroRouteFestival festival{{"moonfan"}, false, true, 0, ""};
    const auto routes = HeroRoutes::List(legend.get(), &owner, &journey, &pool, &festival);
    EXPECT_EQ(Stops(routes), (std::vector<HeroStop>{HeroStop::Ticket, HeroStop::Workshop, HeroStop::Draw,
                                                    HeroStop::Wish, HeroStop::Practice}));
}

} // namespace
} // namespace Pelloran::Screens::Voyage
