#pragma once

#include <cstdint>
#include <optional>

#include "core/gacha/gacha_pool_definition.h"
#include "core/gacha/gacha_random.h"

namespace Pelloran::Core::Gacha {

// The rarity of one pull. Every pull draws once over the published rates; the pull that reaches
// `legendaryPity` since the last legendary is legendary whatever it drew, and otherwise a draw below
// `atLeast` is drawn again over the rates from `atLeast` upward. None when no rarity has a chance.
std::optional<GachaRarity> DrawRarity(const GachaPoolDefinition& pool, int32_t pullsSinceLegendary,
                                      std::optional<GachaRarity> atLeast, const GachaDraw& draw);

// The hero of a drawn rarity, by weight among the pool's heroes of that rarity; none when it has none.
const GachaPoolUnitDefinition* DrawUnit(const GachaPoolDefinition& pool, GachaRarity rarity, const GachaDraw& draw);

} // namespace Pelloran::Core::Gacha
