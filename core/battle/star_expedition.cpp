/*
 * Sets up the star expedition, a run with its own roster and goal, and scores it afterwards. The
 * authored tables come from the asset database and serve two ways in: Today picks one of seven
 * routes by UTC weekday, and Showcase builds a route around a given hero and marks it with index
 * -1. Both go through the one constructor, which derives the run rules. The index later selects
 * the goal text and the goal test, and Seals turns the result of the match into a score of 0 to 3.
 */
#include "core/battle/star_expedition.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/records/lane_snapshot.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Battle {

// Named, not anonymous: the record macro also writes the serialisers this file never calls.
namespace ExpeditionAsset {

// The authored routes: the daily table (Monday first) and the showcase rows, each row naming the
// heroes it features; a hero no row names takes the defaults.
struct DailyRoute {
    std::string title;
    // Passed to the run rules as the challenge floor, so a value ending in 5 makes HasShieldElite
    // true.
    int32_t floor = 1;
    float waveSeconds = 0.0f;
    float spawnInterval = 0.0f;
    float health = 1.0f;
    float growth = 1.0f;
    std::vector<std::string> heroes;
    std::string tip;
    // The heroes the day's goal asks about.
    std::vector<std::string> goalHeroes;
};
PELLORAN_JSON_RECORD(DailyRoute, title, floor, waveSeconds, spawnInterval, health, growth, heroes, tip, goalHeroes)

struct PartnerRow {
    std::vector<std::string> partners;
    std::vector<std::string> featured;
};
PELLORAN_JSON_RECORD(PartnerRow, partners, featured)

struct TipRow {
    std::string tip;
    std::vector<std::string> featured;
};
PELLORAN_JSON_RECORD(TipRow, tip, featured)

struct HealthRow {
    float health = 1.0f;
    std::vector<std::string> featured;
};
PELLORAN_JSON_RECORD(HealthRow, health, featured)

struct StarsRow {
    int32_t stars = 0;
    std::vector<std::string> featured;
};
PELLORAN_JSON_RECORD(StarsRow, stars, featured)

struct ExpeditionTables {
    static constexpr std::string_view AssetType = "StarExpeditionDefinition";
    static constexpr std::string_view ResourcePath = "Definitions/StarExpedition_Default";

    std::vector<DailyRoute> dailyRoutes;
    std::vector<PartnerRow> showcasePartners;
    std::vector<std::string> defaultPartners;
    std::vector<TipRow> showcaseTips;
    std::string defaultTip;
    std::vector<HealthRow> showcaseHealth;
    float defaultShowcaseHealth = 1.0f;
    std::vector<StarsRow> startingStars;
    int32_t defaultStartingStars = 1;
    // A showcase of a defender starts with only two core lives.
    std::vector<std::string> lastStandHeroes;
    // Showcases whose hero merges with a matching copy of itself.
    std::vector<std::string> matchingPairHeroes;

    static std::shared_ptr<const ExpeditionTables> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&,
                                                             std::string_view);
};
PELLORAN_JSON_RECORD(ExpeditionTables, dailyRoutes, showcasePartners, defaultPartners, showcaseTips, defaultTip,
                     showcaseHealth, defaultShowcaseHealth, startingStars, defaultStartingStars, lastStandHeroes,
                     matchingPairHeroes)

std::shared_ptr<const ExpeditionTables> ExpeditionTables::FromAsset(const Platform::Json::json& j,
                                                                    Platform::AssetDatabase&, std::string_view) {
    auto tables = std::make_shared<ExpeditionTables>();
    FromJson(j, *tables);
    return tables;
}

} // namespace ExpeditionAsset

namespace {

using namespace ExpeditionAsset;

// The routes ship with the game: without them there is no expedition to offer.
const ExpeditionTables& Tables() {
    const auto tables = Platform::AssetDatabase::Default().Load<ExpeditionTables>(ExpeditionTables::ResourcePath);
    // Exactly seven rows are needed because a weekday index of 0 to 6 is used on the list without
    // a further bounds check.
    if (!tables || tables->dailyRoutes.size() != 7)
        throw Platform::InvalidOperationError("The star expedition routes are missing.");
    // The database keeps the one instance for its life.
    return *tables;
}

bool Lists(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The first row that lists the hero wins, so a hero named in two rows takes the earlier one. Null
// tells the caller to use its default. The pointer leads into the rows passed in, so they have to
// outlive it.
template <class Row>
const Row* Featuring(const std::vector<Row>& rows, std::string_view id) {
    for (const Row& row : rows) {
        if (Lists(row.featured, id)) return &row;
    }
    return nullptr;
}

SoloModeRunRules RulesFor(int32_t index, int32_t floor, float seconds, float interval, float hp, float growth,
                          const std::vector<std::string>& roster) {
    // Only a showcase can be a last stand: the same hero at the head of a daily route keeps five
    // lives.
    const bool lastStand = index == -1 && !roster.empty() && Lists(Tables().lastStandHeroes, roster[0]);
    return SoloModeRunRules::Expedition(floor, StarExpedition::Waves, seconds, interval, hp, growth, lastStand);
}

} // namespace

// heroes_ takes over the roster and RulesFor then reads heroes_, so heroes_ has to be declared
// before rules_. The seed comes from the date alone, so a showcase and a daily route on the same
// day share it.
StarExpedition::StarExpedition(Platform::Time::Date date, int32_t index, std::string title, std::string tip,
                               int32_t floor, float seconds, float interval, float hp, float growth,
                               std::vector<std::string> roster)
    : date_(Platform::Time::FormatDate(date)), title_(std::move(title)), tip_(std::move(tip)),
      heroes_(std::move(roster)),
      seed_(static_cast<int32_t>(static_cast<uint32_t>(Platform::Time::DayNumber(date) ^ 3611385))), index_(index),
      rules_(RulesFor(index, floor, seconds, interval, hp, growth, heroes_)) {}

StarExpedition StarExpedition::Today(Platform::Time::TimePoint clock) {
    const Platform::Time::Date day = Platform::Time::UtcDate(clock);
    int32_t index = Platform::Time::Weekday(day);
    // An index outside the week falls back to the last row.
    if (index < 0 || index > 6) index = 6;
    const DailyRoute& row = Tables().dailyRoutes[static_cast<size_t>(index)];
    return StarExpedition(day, index, row.title, row.tip, row.floor, row.waveSeconds, row.spawnInterval, row.health,
                          row.growth, row.heroes);
}

StarExpedition StarExpedition::Showcase(Platform::Time::TimePoint clock, const Units::UnitDefinition* unit,
                                        bool awakened) {
    if (!unit || Platform::Text::IsNullOrWhiteSpace(unit->Id()) || unit->Constellation().Nodes().size() != 5) {
        throw Platform::ArgumentError("A hero with five star nodes is required.", "unit");
    }
    const std::string& id = unit->Id();
    const ExpeditionTables& tables = Tables();
    const PartnerRow* partners = Featuring(tables.showcasePartners, id);
    const TipRow* tip = Featuring(tables.showcaseTips, id);
    const HealthRow* health = Featuring(tables.showcaseHealth, id);
    // The showcased hero has to come first, since RulesFor looks at roster[0] for the last stand.
    std::vector<std::string> roster{id};
    const std::vector<std::string>& team = partners ? partners->partners : tables.defaultPartners;
    roster.insert(roster.end(), team.begin(), team.end());
    // Showcases differ in health but share floor, wave length, pace and growth. A growth of 1.55
    // gives wave 3 a multiplier of 2.4025 on top of the route's health.
    StarExpedition route(Platform::Time::UtcDate(clock), -1, unit->DisplayName(), tip ? tip->tip : tables.defaultTip, 3,
                         21.0f, 0.75f, health ? health->health : tables.defaultShowcaseHealth, 1.55f,
                         std::move(roster));
    route.featuredHero_ = id;
    route.featuredRank_ = awakened ? 5 : 0;
    return route;
}

int32_t StarExpedition::StartingStars() const {
    const ExpeditionTables& tables = Tables();
    const StarsRow* row = Featuring(tables.startingStars, featuredHero_);
    return row ? row->stars : tables.defaultStartingStars;
}

bool StarExpedition::MatchingPair() const { return Lists(Tables().matchingPairHeroes, featuredHero_); }

// The wording is fixed here, while the limits sit in MeetsGoal and the goal heroes in the tables;
// keep all three in step. Index 6 has no case of its own and uses the default.
std::string StarExpedition::Objective() const {
    switch (index_) {
    case -1: return "保有四種不同的英雄";
    case 0: return "場上至少 10 顆球";
    case 1: return "至少 4 顆二星以上";
    case 2: return "場上保有霜后和星隕";
    case 3: return "至少 1 顆三星以上";
    case 4: return "保有二星以上太極";
    case 5: return "東劍至少金幣升級一次";
    default: return "至少 3 種不同的二星球";
    }
}

bool StarExpedition::MeetsGoal(const Records::LaneSnapshot* lane) const {
    if (!lane) return false;
    std::vector<const Records::BoardUnitSnapshot*> balls;
    for (const Records::BoardUnitSnapshot& b : lane->Board) {
        // A slot without a star rank or a unit id does not count as a ball.
        if (b.StarRank > 0 && !b.UnitId.empty()) balls.push_back(&b);
    }
    auto count = [&](auto pred) {
        return std::count_if(balls.begin(), balls.end(), [&](const Records::BoardUnitSnapshot* b) { return pred(*b); });
    };
    auto any = [&](auto pred) { return count(pred) > 0; };
    // Counts heroes, not balls: three two-star copies of one hero make one.
    auto distinct = [&](int32_t minimumStars) {
        std::set<std::string> ids;
        for (const auto* b : balls) {
            if (b->StarRank >= minimumStars) ids.insert(b->UnitId);
        }
        return ids.size();
    };
    // The daily goals that name heroes read them from the day's row.
    const std::vector<std::string> noHeroes;
    // The range test keeps the -1 of a showcase from turning into a huge index. Both branches name
    // existing lists, so the reference binds without a copy.
    const std::vector<std::string>& goal =
        index_ >= 0 && index_ < 7 ? Tables().dailyRoutes[static_cast<size_t>(index_)].goalHeroes : noHeroes;
    auto fields = [&](int32_t minimumStars) {
        // all_of is true for an empty list, so without the first test a route with no goal heroes
        // would be met by an empty board.
        return !goal.empty() && std::all_of(goal.begin(), goal.end(), [&](const std::string& hero) {
            return any([&](const auto& b) { return b.UnitId == hero && b.StarRank >= minimumStars; });
        });
    };
    switch (index_) {
    case 0: return balls.size() > 9;
    case 1: return count([](const auto& b) { return b.StarRank > 1; }) > 3;
    case 2: return fields(1);
    case 3: return any([](const auto& b) { return b.StarRank > 2; });
    case 4: return fields(2);
    case 5:
        // Reads the upgrades instead of the board, so the hero need not be in play; one listed
        // hero above level 0 is enough.
        return std::any_of(lane->Upgrades.begin(), lane->Upgrades.end(), [&](const Records::BattleUpgradeSnapshot& u) {
            return Lists(goal, u.UnitId) && u.Level > 0;
        });
    case -1: return distinct(1) > 3;
    default: return distinct(2) > 2;
    }
}

// A loss, a null lane, a surrender or no lives left scores 0. A win earns one seal, another for
// losing no lives and another for the goal: with 5 starting lives, finishing on 4 with the goal
// met gives 2.
int32_t StarExpedition::Seals(Records::MatchOutcome outcome, const Records::LaneSnapshot* lane) const {
    if (outcome != Records::MatchOutcome::Victory || !lane || lane->Surrendered || lane->Lives <= 0) return 0;
    int32_t seals = 1;
    // Without the first test a lane whose starting lives are 0 would earn this seal, as Lives is
    // above 0 by now.
    if (lane->StartingLives > 0 && lane->Lives >= lane->StartingLives) seals++;
    if (MeetsGoal(lane)) seals++;
    return seals;
}

} // namespace Pelloran::Core::Battle
