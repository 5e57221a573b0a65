/*
 * Turns unix time into a festival day number and answers lookups in fixed hero, gold, goal and
 * price tables. Weekend takes the day that Date returns, while Visitor takes a week number and
 * repeats its list every eight weeks. Nothing here reads a clock or stored progress, so equal
 * arguments give equal answers. Arguments outside a table still get a defined result: periodic
 * lookups wrap, the gold tables give 0 and Date throws.
 */
#include "core/festival/festival_rules.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Pelloran::Core::Festival {

namespace {

constexpr int64_t SecondsPerDay = 86400;
// 1970-01-01 was a Thursday: three days on, day 0 is a Monday.
constexpr int64_t EpochWeekday = 3;

// The remainder that stays in 0..divisor-1 for a negative value too.
int32_t Wrap(int32_t value, int32_t divisor) {
    // C++ keeps the dividend's sign, so -1 % 7 is -1 and becomes 6 here. Without that shift
    // Visitor would index far outside its array.
    const int32_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

const std::array<std::string_view, 58>& FestivalRules::Heroes() {
    // The array size must match the list: a spare slot would be an empty view, and IsHero would
    // then accept an empty id.
    static const std::array<std::string_view, 58> heroes = {
        "arc",        "ascender",   "bloom",     "breaker",    "burstwave", "chaos",        "chorus",      "dawnray",
        "dawnwarden", "dragonvein", "eclipse",   "emberseed",  "equalizer", "firefly",      "flare",       "forge",
        "frost",      "frostqueen", "gravity",   "growth",     "guardian",  "hexmist",      "hourglass",   "hunter-x",
        "hunter",     "iriscrown",  "ironthorn", "judicator",  "lens",      "mint",         "mirrorchant", "moonfan",
        "needle",     "nightveil",  "nova",      "prism",      "pursue",    "rankcatalyst", "reaper",      "sentinel",
        "shock",      "snowbell",   "soulpact",  "staranchor", "starfall",  "stone",        "stormcrown",  "swift",
        "syl",        "taiji",      "tempo",     "tidecaller", "tripulse",  "twin",         "void",        "volt",
        "xuanwu",     "ruzezire"};
    return heroes;
}

bool FestivalRules::IsHero(std::string_view id) {
    const auto& heroes = Heroes();
    return std::find(heroes.begin(), heroes.end(), id) != heroes.end();
}

int32_t FestivalRules::Date(int64_t utc) {
    // Floor division, so that a moment before 1970 still falls on its own calendar day and weekday.
    int64_t days = utc / SecondsPerDay;
    // For utc = -1 the division gives 0 and the remainder is -1, so days becomes -1 and the result
    // is 2, a Wednesday.
    if (utc % SecondsPerDay < 0) --days;
    const int64_t day = days + EpochWeekday;
    if (day < std::numeric_limits<int32_t>::min() || day > std::numeric_limits<int32_t>::max())
        throw std::overflow_error("The festival day does not fit 32 bits.");
    return static_cast<int32_t>(day);
}

// With Monday as 0, the values 5 and 6 are Saturday and Sunday.
bool FestivalRules::Weekend(int32_t day) { return Wrap(day, 7) > 4; }

std::string_view FestivalRules::Visitor(int32_t week) { return Visitors[static_cast<size_t>(Wrap(week, 8))]; }

int32_t FestivalRules::ChestGold(int32_t step) {
    constexpr int32_t gold[] = {200, 250, 300, 350, 400, 500, 1000};
    return step >= 1 && step <= 7 ? gold[step - 1] : 0;
}

int32_t FestivalRules::VoyageGold(int32_t route) {
    constexpr int32_t gold[] = {250, 300, 300};
    return route >= 1 && route <= 3 ? gold[route - 1] : 0;
}

int32_t FestivalRules::WishGoal(int32_t tier) { return tier <= 0 ? 1 : tier == 1 ? 3 : 6; }

// The largest tier stays as it is, since adding 1 would overflow.
int32_t FestivalRules::WishShards(int32_t tier) { return tier < std::numeric_limits<int32_t>::max() ? tier + 1 : tier; }

int32_t FestivalRules::BingoGoal(int32_t tier) { return tier <= 0 ? 1 : tier == 1 ? 3 : 8; }

int32_t FestivalRules::ExchangeCost(int32_t item) {
    constexpr int32_t cost[] = {12, 8, 3};
    // An unknown item gets the highest price rather than 0, so it never looks free.
    return item >= 0 && item <= 2 ? cost[item] : std::numeric_limits<int32_t>::max();
}

} // namespace Pelloran::Core::Festival
