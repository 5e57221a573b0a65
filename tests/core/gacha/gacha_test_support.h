#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/gacha/gacha_pool_definition.h"
#include "core/gacha/gacha_random.h"

namespace Pelloran::Tests {

// A small pool of one hero per rarity, with the default prices and rules.
inline Core::Gacha::GachaPoolDefinition SmallPool() {
    using Core::Gacha::GachaRarity;
    Core::Gacha::GachaPoolDefinition pool;
    pool.rates = {{GachaRarity::Common, 0.6f},
                  {GachaRarity::Rare, 0.28f},
                  {GachaRarity::Epic, 0.1f},
                  {GachaRarity::Legendary, 0.02f}};
    pool.units = {{"common-a", GachaRarity::Common, 1},
                  {"rare-a", GachaRarity::Rare, 1},
                  {"epic-a", GachaRarity::Epic, 1},
                  {"legend-a", GachaRarity::Legendary, 1}};
    pool.duplicateRewards = {{GachaRarity::Rare, 10}, {GachaRarity::Legendary, 40}};
    return pool;
}

// Always the same answer: 0 lands every draw on the lowest rarity and first hero, the top on the highest.
inline Core::Gacha::GachaDraw LowestDraw() {
    return [](int32_t) { return 0; };
}
inline Core::Gacha::GachaDraw HighestDraw() {
    return [](int32_t n) { return n > 0 ? n - 1 : 0; };
}

} // namespace Pelloran::Tests
