#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/base/time.h"

namespace Pelloran::Core::Store {

// The store's fixed product ids and its billing calendar: one season per month, counted at UTC+8.
struct BillingIdentity {
    static constexpr int32_t SeasonOffsetMinutes = 8 * 60;

    static constexpr std::array<std::string_view, 3> MonthlyPacks = {"monthly_copper_twd170", "monthly_silver_twd330",
                                                                     "monthly_gold_twd690"};
    // One starter pack per featured legendary hero.
    static constexpr std::array<std::string_view, 3> LegendaryStarterProducts = {
        "legendary_starter_starfall", "legendary_starter_frostqueen", "legendary_starter_stormcrown"};

    // "monthly-" and the month "yyyy-MM" of the instant seen at UTC+8.
    static std::string SeasonId(Platform::Time::TimePoint instant);
    // The first instant of the next season: the 1st of the following month, 00:00 at +08:00.
    // Both throw ArgumentOutOfRangeError when the season lies past year 9999.
    static Platform::Time::TimePoint SeasonEnd(Platform::Time::TimePoint instant);
    static bool IsMonthlyPack(std::string_view productId);
};

// The fixed contents of the legendary starter packs.
struct LegendaryCommerceContent {
    static constexpr int32_t StarterGold = 50000;
};

} // namespace Pelloran::Core::Store
