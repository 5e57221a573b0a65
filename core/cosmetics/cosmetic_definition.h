#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/cosmetics/cosmetic_contracts.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Cosmetics {

enum class CosmeticRarity : int32_t { Common = 0, Rare = 1, Epic = 2, Legendary = 3 };

enum class CosmeticUnlockMethod : int32_t {
    Default = 0,
    Event = 1,
    Store = 2,
    BattlePass = 3,
    Achievement = 4,
    Gacha = 5,
};

// How a cosmetic is shown in the wardrobe. Lower sort orders come first.
struct CosmeticPresentation {
    std::string DisplayName;
    std::string Description;
    int32_t SortOrder = 0;
};

struct CosmeticUnlockCondition {
    CosmeticUnlockMethod Method = CosmeticUnlockMethod::Default;
    // Shown instead of the method's own label when not blank.
    std::string DisplayText;
};

// One cosmetic of the catalogue.
struct CosmeticDefinition {
    std::string CosmeticId;
    CosmeticType Type = CosmeticType::UnitFrame;
    CosmeticRarity Rarity = CosmeticRarity::Common;
    // The one hero it is made for; empty for every hero.
    std::string ApplicableUnitId;
    CosmeticUnlockCondition UnlockCondition;
    CosmeticPresentation Presentation;
    // The resource path of the look it puts on (a ball or battlefield visual); may be empty.
    std::string AssetReference;

    // True without a hero restriction, or when the trimmed restriction equals the id.
    bool AppliesToUnit(std::string_view unitId) const;
};

bool IsKnown(CosmeticType type);
bool IsKnown(CosmeticRarity rarity);
bool IsKnown(CosmeticUnlockMethod method);

// Reads one authored definition. A field of the wrong kind, an unknown enumeration value or a
// missing id fails with a message naming the field; `error` is empty on success.
std::optional<CosmeticDefinition> ReadCosmeticDefinition(const Platform::Json::json& j, std::string& error);
Platform::Json::json ToJson(const CosmeticDefinition& value);

} // namespace Pelloran::Core::Cosmetics
