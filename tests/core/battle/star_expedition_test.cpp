/*
 * Builds small heroes and lane snapshots in memory and compares what StarExpedition reports for
 * them with literal values. Time enters as a parsed TimePoint argument, so the results do not
 * depend on the machine's clock. Hero feeds Showcase, Lane feeds MeetsGoal and Seals, and Digest
 * flattens a route to text so that the seven weekdays and the listed heroes can be held against a
 * fixture file. The tests share no state and can run in any order.
 */
#include "core/battle/star_expedition.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/records/lane_snapshot.h"
#include "core/units/hero_ids.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

using Platform::Time::TimePoint;

// A text that does not parse records a failure and the test goes on: value_or hands back a default
// TimePoint, so an empty optional is not read.
TimePoint At(const char* text) {
    const auto t = Platform::Time::ParseRoundTrip(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(TimePoint{});
}

// The node count is a parameter because Showcase accepts exactly five. The index wraps around the
// standard nodes, so a test can ask for more nodes than that list holds.
Units::UnitDefinition Hero(const std::string& id, size_t nodes = 5) {
    Units::UnitDefinition unit;
    unit.Configure(id, "Name of " + id, 24.0f, 1.0f, Units::UnitRarity::Legendary, nullptr);
    auto standard = Units::ConstellationDefinition::StandardNodes(id);
    std::vector<std::optional<Units::ConstellationNodeDefinition>> list;
    for (size_t i = 0; i < nodes; ++i) list.emplace_back(standard[i % standard.size()]);
    unit.Constellation().Configure(std::move(list));
    return unit;
}

Records::LaneSnapshot Lane(std::vector<std::pair<std::string, int32_t>> balls, int32_t lives = 5,
                           int32_t startingLives = 5) {
    Records::LaneSnapshot lane;
    int32_t slot = 0;
    for (auto& [id, stars] : balls) {
        Records::BoardUnitSnapshot b;
        b.Slot = slot++;
        // Read after the increment, so runtime ids start at 1 while slots start at 0: the first
        // ball gets slot 0 and id 1.
        b.RuntimeId = slot;
        b.UnitId = id;
        b.StarRank = stars;
        lane.Board.push_back(b);
    }
    lane.Lives = lives;
    lane.StartingLives = startingLives;
    return lane;
}

TEST(StarExpedition, TheUtcWeekdayPicksTheRoute) {
    // 01:00 on Monday at +08:00 is 17:00 UTC on Sunday 1 March, so the Sunday route is due.
    // Reading the local date instead would give Monday. Monday has index 0 and Sunday index 6.
    const StarExpedition sunday = StarExpedition::Today(At("2026-03-02T01:00:00+08:00"));
    EXPECT_EQ(sunday.Date(), "2026-03-01");
    EXPECT_EQ(sunday.Index(), 6);
    EXPECT_EQ(sunday.Title(), "星海潮汐");
    EXPECT_EQ(sunday.Objective(), "至少 3 種不同的二星球");
    EXPECT_EQ(sunday.Heroes(), (std::vector<std::string>{"tidecaller", "gravity", "burstwave", "starfall", "twin"}));
    EXPECT_FALSE(sunday.Exhibition());
    EXPECT_EQ(sunday.Rules().ChallengeFloor(), 7);
    EXPECT_EQ(sunday.Rules().WaveLimit(), 2);
    EXPECT_EQ(sunday.Rules().WaveDurationSeconds(), 20.0f);
    EXPECT_EQ(sunday.Rules().SpawnIntervalBase(), 0.54f);
    EXPECT_EQ(sunday.Rules().InitialCoreLives(), 5);

    const StarExpedition monday = StarExpedition::Today(At("2026-03-02T12:00:00Z"));
    EXPECT_EQ(monday.Index(), 0);
    EXPECT_EQ(monday.Title(), "朝霞破陣");
    EXPECT_EQ(monday.Tip(), "怪群密集，先鋪滿輸出，再強化範圍攻擊。");
}

// The seed depends on the UTC day alone: the first and last second of 1 March agree, and one
// second later it changes. For 1 March it is 739675 ^ 3611385 = 3953570. The literals pin both the
// day count and the constant, since a change in either gives a day a different seed.
TEST(StarExpedition, SeedIsTheDayNumberXorAConstant) {
    const StarExpedition a = StarExpedition::Today(At("2026-03-01T00:00:00Z"));
    const StarExpedition b = StarExpedition::Today(At("2026-03-01T23:59:59Z"));
    const StarExpedition next = StarExpedition::Today(At("2026-03-02T00:00:00Z"));
    EXPECT_EQ(Platform::Time::DayNumber({2026, 3, 1}), 739675);
    EXPECT_EQ(a.Seed(), 3953570);
    EXPECT_EQ(b.Seed(), a.Seed());
    EXPECT_NE(next.Seed(), a.Seed());
    EXPECT_EQ(next.Seed(), static_cast<int32_t>(739676 ^ 3611385));
}

TEST(StarExpedition, ShowcaseRoutes) {
    const TimePoint now = At("2026-03-04T08:00:00Z");
    const Units::UnitDefinition starfall = Hero("starfall");
    const StarExpedition route = StarExpedition::Showcase(now, &starfall, false);
    // A showcase belongs to no weekday, which -1 marks.
    EXPECT_EQ(route.Index(), -1);
    EXPECT_TRUE(route.Exhibition());
    EXPECT_TRUE(route.MatchingPair());
    EXPECT_EQ(route.StartingStars(), 2);
    EXPECT_EQ(route.Rules().FloorHealthMultiplier(), 1.32f);
    EXPECT_EQ(route.Rules().PerWaveHealthMultiplier(), 1.55f);
    EXPECT_EQ(route.Rules().ChallengeFloor(), 3);
    EXPECT_EQ(route.Title(), "Name of starfall");
    EXPECT_EQ(route.Tip(), "等怪物出現，再合成兩顆星隕，召來星雨。");
    EXPECT_EQ(route.Heroes(), (std::vector<std::string>{"starfall", "needle", "frost", "flare", "rankcatalyst"}));
    EXPECT_EQ(route.Objective(), "保有四種不同的英雄");
    // With false as the last argument the featured hero is lent no rank. The fallback route below
    // passes true and gets rank 5, for that hero alone and not for its companions.
    EXPECT_EQ(route.FeaturedRank(), 0);
    EXPECT_EQ(route.LoanRank("starfall"), 0);

    const Units::UnitDefinition ascender = Hero("ascender");
    EXPECT_EQ(StarExpedition::Showcase(now, &ascender, false).StartingStars(), 6);

    // An id without a route of its own still works: the hero leads a general line-up and gets the
    // general tip.
    const Units::UnitDefinition unknown = Hero("someone-new");
    const StarExpedition fallback = StarExpedition::Showcase(now, &unknown, true);
    EXPECT_EQ(fallback.Heroes(), (std::vector<std::string>{"someone-new", "flare", "frost", "rankcatalyst", "bloom"}));
    EXPECT_EQ(fallback.Tip(), "戰鬥結束時，保留四種不同的英雄。");
    EXPECT_EQ(fallback.LoanRank("someone-new"), 5);
    EXPECT_EQ(fallback.LoanRank("flare"), 0);
}

TEST(StarExpedition, DefendersShowcaseAsALastStand) {
    const TimePoint now = At("2026-03-04T08:00:00Z");
    // These two start with 2 core lives instead of the usual 5. The hourglass below keeps 5 lives
    // and has its floor health multiplier raised to 5.3 instead.
    for (const char* id : {"guardian", "xuanwu"}) {
        const Units::UnitDefinition unit = Hero(id);
        EXPECT_EQ(StarExpedition::Showcase(now, &unit, false).Rules().InitialCoreLives(), 2) << id;
    }
    const Units::UnitDefinition hourglass = Hero("hourglass");
    const StarExpedition route = StarExpedition::Showcase(now, &hourglass, false);
    EXPECT_EQ(route.Rules().InitialCoreLives(), 5);
    EXPECT_EQ(route.Rules().FloorHealthMultiplier(), 5.3f);
}

// The count must be exactly five, so four and six nodes both fail. An id made of spaces and a null
// hero are refused with the same message and parameter name, which callers may therefore not use
// to tell the cases apart.
TEST(StarExpedition, ShowcaseNeedsFiveStarNodes) {
    const TimePoint now = At("2026-03-04T08:00:00Z");
    const Units::UnitDefinition four = Hero("nova", 4);
    const Units::UnitDefinition six = Hero("nova", 6);
    const Units::UnitDefinition blank = Hero("  ");
    // The cast gives the null the same pointer type as the other entries, as a braced list in a
    // range-for needs a single element type.
    for (const Units::UnitDefinition* unit :
         {&four, &six, &blank, static_cast<const Units::UnitDefinition*>(nullptr)}) {
        try {
            StarExpedition::Showcase(now, unit, false);
            // Reached only if nothing was thrown. FAIL returns from the test body, so the
            // remaining heroes are not tried.
            FAIL();
        } catch (const Platform::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "A hero with five star nodes is required.");
            EXPECT_EQ(e.ParamName(), "unit");
        }
    }
}

TEST(StarExpedition, SealsAndGoals) {
    const StarExpedition monday = StarExpedition::Today(At("2026-03-02T12:00:00Z"));
    std::vector<std::pair<std::string, int32_t>> ten(10, {"flare", 1});
    Records::LaneSnapshot full = Lane(ten);
    EXPECT_TRUE(monday.MeetsGoal(&full));
    // Three seals come from a win with the goal met and all 5 lives left. The win below, with the
    // goal missed and 3 of 5 lives, keeps one.
    EXPECT_EQ(monday.Seals(Records::MatchOutcome::Victory, &full), 3);

    std::vector<std::pair<std::string, int32_t>> nine(9, {"flare", 1});
    // These two entries must not count as balls: one has no unit id, the other has no stars. The
    // lane has eleven records but nine real balls, one short of the ten that pass above.
    nine.push_back({"", 3});
    nine.push_back({"frost", 0});
    Records::LaneSnapshot short_ = Lane(nine, 3, 5);
    EXPECT_FALSE(monday.MeetsGoal(&short_));
    EXPECT_EQ(monday.Seals(Records::MatchOutcome::Victory, &short_), 1);

    // The lane itself would earn three seals, so the zero comes from the outcome alone.
    for (auto outcome : {Records::MatchOutcome::Defeat, Records::MatchOutcome::Draw, Records::MatchOutcome::Playing}) {
        EXPECT_EQ(monday.Seals(outcome, &full), 0);
    }
    // Even a Victory gives nothing if the lane surrendered, has no lives left or is null. The
    // first two lanes still hold ten balls, so the goal is not what stops them.
    Records::LaneSnapshot surrendered = Lane(ten);
    surrendered.Surrendered = true;
    EXPECT_EQ(monday.Seals(Records::MatchOutcome::Victory, &surrendered), 0);
    Records::LaneSnapshot noLives = Lane(ten, 0, 5);
    EXPECT_EQ(monday.Seals(Records::MatchOutcome::Victory, &noLives), 0);
    EXPECT_EQ(monday.Seals(Records::MatchOutcome::Victory, nullptr), 0);
    EXPECT_FALSE(monday.MeetsGoal(nullptr));
}

// Nine significant digits are enough to tell any two different floats apart, so a tiny change in a
// table value shows up in the digest.
std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

// One line a route: everything the authored tables decide.
std::string Digest(const StarExpedition& route) {
    // Field order and separators are part of the fixture format: changing them alters every line
    // and means the fixture has to change as well.
    std::string line = route.Title() + "|" + route.Tip() + "|";
    for (const std::string& hero : route.Heroes()) line += hero + ",";
    const SoloModeRunRules& r = route.Rules();
    line += "|" + std::to_string(r.ChallengeFloor()) + "|" + Number(r.WaveDurationSeconds()) + "|" +
            Number(r.SpawnIntervalBase()) + "|" + Number(r.FloorHealthMultiplier()) + "|" +
            Number(r.PerWaveHealthMultiplier()) + "|" + std::to_string(r.InitialCoreLives()) + "|" +
            std::to_string(route.StartingStars()) + "|" + (route.MatchingPair() ? "pair" : "-") + "|" +
            route.Objective();
    return line;
}

// The routes the tables gave when they were still written in code, captured once: every weekday and
// every hero's showcase must read the same from the authored file.
TEST(StarExpedition, AuthoredRoutesMatchTheCapturedTables) {
    std::ostringstream digest;
    // Day 0 is a Monday, so the offsets 0 to 6 walk the route indexes in order.
    for (int day = 0; day < 7; ++day) {
        const TimePoint monday = At("2026-03-02T12:00:00Z");
        digest << "day " << day << "|" << Digest(StarExpedition::Today(monday + std::chrono::days{day})) << "\n";
    }
    // The order of HeroIds::All fixes the order of the fixture lines. Adding, removing or moving a
    // hero there needs the same edit in the file.
    for (std::string_view id : Units::HeroIds::All) {
        const Units::UnitDefinition hero = Hero(std::string(id));
        digest << id << "|" << Digest(StarExpedition::Showcase(At("2026-03-02T12:00:00Z"), &hero, false)) << "\n";
    }
    std::ifstream file(std::string(PELLORAN_TEST_FIXTURES) + "/../core/battle/fixtures/star_expedition_routes.txt");
    // ASSERT stops here, so a missing file is reported as such and not as a difference against
    // empty text.
    ASSERT_TRUE(file) << "missing fixture";
    std::stringstream expected;
    expected << file.rdbuf();
    EXPECT_EQ(digest.str(), expected.str());
}

// Each pair of boards sits just on either side of a goal. On Tuesday one ball drops from two stars
// to one. On Thursday two two-star balls do not replace a three-star one. On Friday a five-star
// ball of another hero does not replace a two-star taiji. On Sunday the second "a" adds nothing,
// leaving two different heroes where three are needed.
TEST(StarExpedition, GoalsByRoute) {
    struct Case {
        const char* day;
        std::vector<std::pair<std::string, int32_t>> met;
        std::vector<std::pair<std::string, int32_t>> missed;
    };
    const Case cases[] = {
        {"2026-03-03T12:00:00Z", {{"a", 2}, {"b", 2}, {"c", 3}, {"d", 2}}, {{"a", 2}, {"b", 2}, {"c", 3}, {"d", 1}}},
        {"2026-03-04T12:00:00Z", {{"frostqueen", 1}, {"starfall", 1}}, {{"frostqueen", 1}, {"frost", 1}}},
        {"2026-03-05T12:00:00Z", {{"a", 3}}, {{"a", 2}, {"b", 2}}},
        {"2026-03-06T12:00:00Z", {{"taiji", 2}}, {{"taiji", 1}, {"a", 5}}},
        {"2026-03-01T12:00:00Z", {{"a", 2}, {"b", 2}, {"c", 2}}, {{"a", 2}, {"a", 2}, {"b", 2}, {"c", 1}}},
    };
    for (const Case& c : cases) {
        const StarExpedition route = StarExpedition::Today(At(c.day));
        const Records::LaneSnapshot met = Lane(c.met);
        const Records::LaneSnapshot missed = Lane(c.missed);
        EXPECT_TRUE(route.MeetsGoal(&met)) << route.Index();
        EXPECT_FALSE(route.MeetsGoal(&missed)) << route.Index();
    }
    const StarExpedition saturday = StarExpedition::Today(At("2026-03-07T12:00:00Z"));
    // The Saturday goal reads the upgrades and not the board, which stays empty here. A record at
    // level 0 does not count as an upgrade; level 1 does.
    Records::LaneSnapshot upgraded = Lane({});
    Records::BattleUpgradeSnapshot upgrade;
    upgrade.UnitId = "ruzezire";
    upgrade.Level = 0;
    upgraded.Upgrades.push_back(upgrade);
    EXPECT_FALSE(saturday.MeetsGoal(&upgraded));
    // push_back stored a copy, so the level has to be changed inside the lane and not on the local
    // variable.
    upgraded.Upgrades[0].Level = 1;
    EXPECT_TRUE(saturday.MeetsGoal(&upgraded));
}

} // namespace
} // namespace Pelloran::Core::Battle
