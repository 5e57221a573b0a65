/*
 * Turns a moment into the date text of its UTC Monday and that text into a place in a seven-week
 * boss cycle, so what Stamp returns can go straight into Boss.
 */
#include "core/match/coop_week.h"

#include <algorithm>

namespace Pelloran::Core::Match {

using namespace Platform::Time;

// A name's position is its banner number, so reordering the list renames existing banners.
const std::array<std::string_view, 16> CoopWeek::Seals = {"凌霄閣", "雲海盟", "星河殿", "雁回峰", "天樞宮", "長風谷",
                                                          "飛羽盟", "月華樓", "浮光殿", "流霞閣", "青嵐峰", "雲舟盟",
                                                          "逐星樓", "流光宮", "白鶴谷", "望舒閣"};

std::string CoopWeek::Stamp(TimePoint moment) {
    const Date day = UtcDate(moment);
    return FormatDate(AddDays(day, -Weekday(day)));
}

int32_t CoopWeek::Boss(std::string_view week) {
    const auto date = ParseDate(week);
    if (!date || Weekday(*date) != 0) return 0;
    const int64_t days = DayNumber(*date) - DayNumber(Epoch);
    // Both dates are Mondays, so the division is exact even before the epoch: "2025-12-29" gives
    // days -7, weeks -1, index 6 and boss 7.
    const int64_t weeks = days / 7;
    // Weeks before the epoch count down from 7: bring a negative remainder into range.
    const int64_t index = ((weeks % 7) + 7) % 7;
    return static_cast<int32_t>(index) + 1;
}

std::string CoopWeek::Name(int32_t n) {
    if (n < 0 || n >= BannerCount()) return "星盟";
    return std::string(Seals[static_cast<size_t>(n)]);
}

int32_t CoopWeek::Points(int32_t weeklyKills, int32_t jointLinks) {
    // Joint links alone earn nothing; with a kill the result runs from 1 to 3.
    if (weeklyKills < 1) return 0;
    return std::min(2, weeklyKills) + (jointLinks > 0 ? 1 : 0);
}

} // namespace Pelloran::Core::Match
