#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/cosmetics/cosmetic_catalog.h"
#include "core/cosmetics/cosmetic_contracts.h"

namespace Pelloran::Core::Cosmetics {

// A cosmetic as the player sees it.
struct CosmeticSelection {
    CosmeticDefinitionPtr Definition;
    bool IsOwned = false;
    bool IsEquipped = false;
    bool IsPreview = false;
};

// Wardrobe queries, the preview of each type and equip requests.
class CosmeticService {
public:
    // The catalogue and the profile store are required (ArgumentNullError); without a transaction
    // service every equip answers "transaction-no-result".
    CosmeticService(std::shared_ptr<const CosmeticCatalog> catalog, ICosmeticProfileStore* profileStore,
                    ICosmeticTransactionService* transactions);

    std::vector<CosmeticDefinitionPtr> ByType(CosmeticType type) const;
    // Nothing, and no change, for an id not in the catalogue.
    std::optional<CosmeticSelection> Preview(std::string_view cosmeticId);
    std::optional<CosmeticSelection> ClearPreview(CosmeticType type);
    // The preview while it is still in the catalogue, else the equipped cosmetic, else nothing.
    std::optional<CosmeticSelection> CurrentSelection(CosmeticType type);
    // Only an owned cosmetic of the catalogue, as one request of the transaction service.
    CosmeticTransactionResult Equip(std::string_view cosmeticId, std::string_view requestId);

private:
    CosmeticSelection Describe(const CosmeticDefinitionPtr& definition, bool preview) const;

    std::shared_ptr<const CosmeticCatalog> catalog_;
    ICosmeticProfileStore& store_;
    ICosmeticTransactionService* transactions_;
    std::map<CosmeticType, std::string> previews_;
};

} // namespace Pelloran::Core::Cosmetics
