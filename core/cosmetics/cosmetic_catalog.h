#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/cosmetics/cosmetic_definition.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Cosmetics {

using CosmeticDefinitionPtr = std::shared_ptr<const CosmeticDefinition>;

// Every cosmetic the wardrobe can show. The list keeps only valid definitions: an id that is not
// blank, a known type and rarity, the first of each id; sorted by presentation order, then id.
class CosmeticCatalog {
public:
    static constexpr std::string_view AssetType = "CosmeticCatalog";
    static constexpr std::string_view ResourcePath = "Definitions/UnitManagement/CosmeticCatalog_Default";

    const std::vector<CosmeticDefinitionPtr>& All() const { return definitions_; }
    void Configure(std::vector<CosmeticDefinition> definitions);
    CosmeticDefinitionPtr Find(std::string_view cosmeticId) const;

    // The catalogue of an authored document ({"definitions": [...]}); none, with the reason, when
    // any definition is malformed or an id repeats.
    static std::shared_ptr<CosmeticCatalog> Parse(const Platform::Json::json& j, std::string& error);
    // A bad file is logged with its reason and reads as missing, so the built-in cosmetics stand in.
    static std::shared_ptr<CosmeticCatalog> FromAsset(const Platform::Json::json& j, Platform::AssetDatabase& db,
                                                      std::string_view path);

private:
    std::vector<CosmeticDefinitionPtr> definitions_;
};

} // namespace Pelloran::Core::Cosmetics
