#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/time.h"

namespace Pelloran::Core::Match {

// The calendar of the weekly co-op boss a guild shares, the guild banner names and weekly scoring.
struct CoopWeek {
    static constexpr int32_t PersonalGoal = 6;
    static constexpr int32_t GuildGoal = 24;
    static constexpr int32_t Capacity = 20;
    static constexpr std::string_view FirstWave = "第 5 波";
    // Week 0 of the boss rotation, a Monday.
    static constexpr Platform::Time::Date Epoch{2026, 1, 5};
    static const std::array<std::string_view, 16> Seals;

    // The Monday (UTC) on or before the moment, "yyyy-MM-dd": weeks change at 00:00 UTC on Mondays.
    static std::string Stamp(Platform::Time::TimePoint moment);
    // 1 to 7, or 0 for a text that is not an exact "yyyy-MM-dd" Monday.
    static int32_t Boss(std::string_view week);
    static int32_t BannerCount() { return static_cast<int32_t>(Seals.size()); }
    static std::string Name(int32_t n);
    static int32_t Points(int32_t weeklyKills, int32_t jointLinks);
};

} // namespace Pelloran::Core::Match
