/*
 * Pins the campaign window to two fixed instants and tests a given time against them.
 */
#include "core/rewards/recharge_campaign.h"

#include <chrono>

namespace Pelloran::Core::Rewards {

namespace Time = Platform::Time;

// 2026-12-09 00:00 at +08:00 is 2026-12-08 16:00 UTC.
const Time::TimePoint RechargeCampaign::Start = Time::StartOfDay(Time::Date{2026, 12, 8}) + std::chrono::hours(16);
// Must stay below Start, because initialisation runs in definition order.
const Time::TimePoint RechargeCampaign::End = RechargeCampaign::Start + std::chrono::days(50);

bool RechargeCampaign::IsOpen(Time::TimePoint now) { return Start <= now && now < End; }

} // namespace Pelloran::Core::Rewards
