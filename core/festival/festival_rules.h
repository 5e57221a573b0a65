#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Pelloran::Core::Festival {

// The festival's calendar and its fixed tables.
class FestivalRules {
public:
    static constexpr std::array<std::string_view, 8> Visitors = {"taiji",    "frostqueen", "moonfan",  "syl",
                                                                 "starfall", "growth",     "hunter-x", "stormcrown"};
    // The heroes a weekly wish or a shard grant may name.
    static const std::array<std::string_view, 58>& Heroes();
    static bool IsHero(std::string_view id);

    // The festival day of unix seconds: whole UTC days + 3, so that day % 7 is 0 on Mondays. Throws
    // std::overflow_error when the day does not fit 32 bits.
    static int32_t Date(int64_t utc);
    static bool Weekend(int32_t day);
    static std::string_view Visitor(int32_t week);
    static int32_t ChestGold(int32_t step);
    static int32_t VoyageGold(int32_t route);
    static int32_t WishGoal(int32_t tier);
    static int32_t WishShards(int32_t tier);
    static int32_t BingoGoal(int32_t tier);
    static int32_t ExchangeCost(int32_t item);
};

} // namespace Pelloran::Core::Festival
