#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/online/session/match_history_records.h"
#include "platform/base/color.h"
#include "platform/canvas/node.h"

namespace Pelloran::Screens::History {

// The page of the player's past PvP matches. It keeps no state: the owner builds it again into the
// same root for each state (loading, a message, a page of data).
struct MatchHistoryScreenView {
    using UnitNames = std::function<std::string(const std::string& unitId)>;

    // No data and no message: loading. A message without data: the message over an empty list.
    // resolveUnitName and replay may be empty.
    static void Build(Platform::Canvas::Node& root, const Core::Online::MatchHistoryPageData* data,
                      std::optional<std::string> message, std::function<void(int32_t page)> page,
                      std::function<void()> refresh, UnitNames resolveUnitName,
                      std::function<void(const std::string& matchId)> replay);

    // A caption and five pills "Unit_0".."Unit_4"; a missing or blank id shows "—".
    static Platform::Canvas::Node& BuildLineup(Platform::Canvas::Node& row, std::string name, std::string_view caption,
                                               const std::vector<std::string>& unitIds, Platform::Vector2 min,
                                               Platform::Vector2 max, const UnitNames& resolveUnitName,
                                               Platform::Color accent);
    // When the match was played, in the device's local time, with its length when both ends are known.
    static std::string TimeText(const Core::Online::MatchHistoryEntryData& match);
    // A unit id made readable when no name is known: separators as spaces, long ids shortened.
    static std::string ReadableUnitFallback(std::string_view id);

    static constexpr Platform::Color DefeatAccent{1, 0.56f, 0.61f, 1};
    static constexpr int32_t DefaultPageSize = 20;
    static constexpr float CardHeight = 400;
};

} // namespace Pelloran::Screens::History
