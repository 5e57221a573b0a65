#pragma once

// The field report of a finished match. It reads the co-op team, so it lives beside the match rather than
// in the profile that keeps the reports.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/profile/field_report.h"
#include "core/records/match_enums.h"

namespace Pelloran::Core::Match {
class CoopTeam;
}
namespace Pelloran::Core::Records {
struct MatchSnapshot;
}

namespace Pelloran::Core::Bridges {

// The report of one player's lane in a finished match; none for a match still running, a missing
// snapshot or a player without a lane. `stage` is the challenge floor or periodic trial stage.
std::optional<Profile::FieldReport> CaptureFieldReport(const Records::MatchSnapshot* snapshot,
                                                       std::string_view playerId, Records::MatchOutcome outcome,
                                                       std::chrono::system_clock::time_point time, int32_t stage,
                                                       bool periodic, const Match::CoopTeam* team);

} // namespace Pelloran::Core::Bridges
