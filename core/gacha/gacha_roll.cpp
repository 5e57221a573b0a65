/*
 * Picks a pull's rarity, then a hero within it, using the caller's random source.
 */
#include "core/gacha/gacha_roll.h"

namespace Pelloran::Core::Gacha {

std::optional<GachaRarity> DrawRarity(const GachaPoolDefinition& pool, int32_t pullsSinceLegendary,
                                      std::optional<GachaRarity> atLeast, const GachaDraw& draw) {
    // Drawn even when pity decides below, so pity does not shift the random sequence. With a limit
    // of 50, a counter of 49 makes this pull legendary.
    std::optional<GachaRarity> rarity = pool.RarityAt(draw(pool.PartsFrom(GachaRarity::Common)), GachaRarity::Common);
    // Widened: a counter read from an edited save may sit at the top of its range.
    if (pool.legendaryPity > 0 && static_cast<int64_t>(pullsSinceLegendary) + 1 >= pool.legendaryPity)
        return GachaRarity::Legendary;
    if (atLeast && (!rarity || *rarity < *atLeast)) rarity = pool.RarityAt(draw(pool.PartsFrom(*atLeast)), *atLeast);
    return rarity;
}

const GachaPoolUnitDefinition* DrawUnit(const GachaPoolDefinition& pool, GachaRarity rarity, const GachaDraw& draw) {
    int64_t total = 0;
    for (const GachaPoolUnitDefinition& unit : pool.units)
        if (unit.Rarity == rarity && unit.Weight > 0) total += unit.Weight;
    if (total <= 0 || total > INT32_MAX) return nullptr;
    // With weights 1 and 3 the total is 4: roll 0 gives the first hero, rolls 1 to 3 the second.
    int64_t roll = draw(static_cast<int32_t>(total));
    for (const GachaPoolUnitDefinition& unit : pool.units) {
        if (unit.Rarity != rarity || unit.Weight <= 0) continue;
        if (roll < unit.Weight) return &unit;
        roll -= unit.Weight;
    }
    return nullptr;
}

} // namespace Pelloran::Core::Gacha
