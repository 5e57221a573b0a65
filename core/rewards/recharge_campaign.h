#pragma once

#include "platform/base/time.h"

namespace Pelloran::Core::Rewards {

// The fixed window of the recharge campaign: fifty days from 2026-12-09 00:00 at UTC+8.
struct RechargeCampaign {
    static const Platform::Time::TimePoint Start;
    static const Platform::Time::TimePoint End;

    // Start <= now < End.
    static bool IsOpen(Platform::Time::TimePoint now);
};

} // namespace Pelloran::Core::Rewards
