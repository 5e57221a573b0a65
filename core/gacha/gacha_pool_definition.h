#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gacha/gacha_rarity.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Gacha {

bool IsKnown(GachaRarity rarity);

// The published chance of a rarity, as a fraction of one pull.
struct GachaRateDefinition {
    GachaRarity Rarity = GachaRarity::Common;
    float Probability = 0;
};

// A hero the pool can give, and its share among the heroes of its rarity.
struct GachaPoolUnitDefinition {
    std::string UnitId;
    GachaRarity Rarity = GachaRarity::Common;
    int32_t Weight = 1;
};

// The hero shards a duplicate of a rarity turns into.
struct GachaDuplicateRewardDefinition {
    GachaRarity Rarity = GachaRarity::Common;
    int32_t UnitShardAmount = 5;
};

// One summon pool. The pity counter guarantees a legendary within `legendaryPity` pulls in a row
// (0 switches it off) and starts again after each legendary; a ten pull with `guaranteeTenPull`
// holds at least one hero of `tenPullMinimumRarity` or better.
struct GachaPoolDefinition {
    static constexpr std::string_view AssetType = "GachaPoolDefinition";
    static constexpr std::string_view ResourcePath = "Definitions/Live/GachaPool_Dorovori";
    // Rates are drawn as whole parts of this scale, so a published 1.5% is exactly 15000 parts.
    static constexpr int32_t RollScale = 1000000;
    static constexpr int32_t DefaultDuplicateShards = 5;
    // Bounds that keep the weights of one rarity summed within 32 bits.
    static constexpr size_t MaxUnits = 2048;
    static constexpr int32_t MaxWeight = 1000000;

    std::string poolId = "dorovori-standard";
    std::string title = "星核召喚";
    int32_t singleCost = 160;
    int32_t tenPullCost = 1500;
    int32_t legendaryPity = 50;
    bool guaranteeTenPull = true;
    GachaRarity tenPullMinimumRarity = GachaRarity::Rare;
    std::vector<GachaRateDefinition> rates;
    std::vector<GachaPoolUnitDefinition> units;
    std::vector<GachaDuplicateRewardDefinition> duplicateRewards;

    // The shards of the first duplicate reward of that rarity; 5 without one.
    int32_t DuplicateShards(GachaRarity rarity) const;
    // The rarity's chance in parts of RollScale (the sum of its rates, rounded).
    int32_t Parts(GachaRarity rarity) const;
    // The rarity a roll in [0, total) lands on, over the rarities at or above `minimum` in ascending
    // order; `total` is the sum of their parts. None when no rarity there has a chance.
    std::optional<GachaRarity> RarityAt(int32_t roll, GachaRarity minimum) const;
    int32_t PartsFrom(GachaRarity minimum) const;
    bool HasUnits(GachaRarity rarity) const;

    // Everything a pool must hold to be drawn from; `error` names the first fault.
    bool Validate(std::string& error) const;

    // The pool of an authored document; none, with the reason, when a field has the wrong kind or
    // the pool fails Validate.
    static std::shared_ptr<const GachaPoolDefinition> Parse(const Platform::Json::json& j, std::string& error);
    // A bad file is logged with its reason and reads as missing (the summon page then says so).
    static std::shared_ptr<const GachaPoolDefinition> FromAsset(const Platform::Json::json& j,
                                                                Platform::AssetDatabase& db, std::string_view path);
};

} // namespace Pelloran::Core::Gacha
