/*
 * Maps an instant to its monthly season and that season's end, both by the calendar at UTC+8.
 */
#include "core/store/billing_identity.h"

#include <algorithm>
#include <chrono>

namespace Pelloran::Core::Store {

using namespace Platform::Time;

std::string BillingIdentity::SeasonId(TimePoint instant) {
    return "monthly-" + FormatMonth(DateAtOffset(instant, SeasonOffsetMinutes));
}

TimePoint BillingIdentity::SeasonEnd(TimePoint instant) {
    Date month = DateAtOffset(instant, SeasonOffsetMinutes);
    month.Day = 1;
    // Taking off the 8 hours turns local midnight into UTC: the January season ends on 31 January
    // at 16:00 UTC.
    return StartOfDay(AddMonths(month, 1)) - std::chrono::minutes(SeasonOffsetMinutes);
}

bool BillingIdentity::IsMonthlyPack(std::string_view productId) {
    return std::find(MonthlyPacks.begin(), MonthlyPacks.end(), productId) != MonthlyPacks.end();
}

} // namespace Pelloran::Core::Store
