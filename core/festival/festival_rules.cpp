#include "core/festival/festival_rules.h"

namespace Pelloran::Core::Festival {

const std::array<std::string_view, 58>& FestivalRules::Heroes() {
    static const std::array<std::string_view, 58> heroes = {};
    return heroes;
}
bool FestivalRules::IsHero(std::string_view) { return false; }
int32_t FestivalRules::Date(int64_t) { return 0; }
bool FestivalRules::Weekend(int32_t) { return false; }
std::string_view FestivalRules::Visitor(int32_t) { return Visitors[0]; }
int32_t FestivalRules::ChestGold(int32_t) { return 0; }
int32_t FestivalRules::VoyageGold(int32_t) { return 0; }
int32_t FestivalRules::WishGoal(int32_t) { return 1; }
int32_t FestivalRules::WishShards(int32_t) { return 1; }
int32_t FestivalRules::BingoGoal(int32_t) { return 1; }
int32_t FestivalRules::ExchangeCost(int32_t) { return 0; }

} // namespace Pelloran::Core::Festival
