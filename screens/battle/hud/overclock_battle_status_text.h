#pragma once

#include <string>
#include <vector>

#include "core/records/overclock_snapshots.h"

namespace Pelloran::Screens::Battle {

// The lane's running overclock effects as short status lines: a compact text of at most two lines for
// the battle HUD and a full text for a details view. Texts are the source texts, filled in plainly.
class OverclockBattleStatusText final {
public:
    static constexpr const char* NothingTriggered = "尚未觸發超頻對局效果。";
    // From this many siege kills the growth is capped.
    static constexpr int SiegeKillCap = 400;
    static constexpr int SiegeKillsPerStack = 20;

    // Only the values above zero, in a fixed order.
    static std::vector<std::string> Lines(const Core::Records::OverclockStrategicSnapshot& state, bool compact);
    // Empty for no state; a third line and beyond become " …" after the second.
    static std::string Compact(const Core::Records::OverclockStrategicSnapshot* state);
    static std::string Details(const Core::Records::OverclockStrategicSnapshot* state);
};

} // namespace Pelloran::Screens::Battle
