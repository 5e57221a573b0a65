#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Pelloran::Core::Gacha {

// The rarity a summon draws; not the hero's own rarity.
enum class GachaRarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

// The name a summon history entry keeps for a rarity: the member's name ("Common", ...), or the
// number in decimal for a value outside the enumeration.
std::string GachaRarityName(GachaRarity rarity);
std::optional<GachaRarity> ParseGachaRarityName(std::string_view name);

} // namespace Pelloran::Core::Gacha
