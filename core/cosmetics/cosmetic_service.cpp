/*
 * Answers what the player sees for each cosmetic type and forwards equip requests. Definitions
 * come from the catalogue, ownership and equipped ids from the profile store, and previews live
 * only in this object, one id per type. The service does not write to the store itself: Equip
 * checks the request and leaves the change to the transaction service.
 */
#include "core/cosmetics/cosmetic_service.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Cosmetics {

namespace Text = Platform::Text;

// The store and the transaction service are not owned and must outlive this object; the catalogue
// is shared.
CosmeticService::CosmeticService(std::shared_ptr<const CosmeticCatalog> catalog, ICosmeticProfileStore* profileStore,
                                 ICosmeticTransactionService* transactions)
    : catalog_(Platform::RequireNotNull(catalog, "catalog")),
      store_(*Platform::RequireNotNull(profileStore, "profileStore")), transactions_(transactions) {}

std::vector<CosmeticDefinitionPtr> CosmeticService::ByType(CosmeticType type) const {
    std::vector<CosmeticDefinitionPtr> out;
    for (const CosmeticDefinitionPtr& d : catalog_->All())
        if (d->Type == type) out.push_back(d);
    return out;
}

// Owned and equipped are asked from the store at each call, so a selection is a snapshot that does
// not follow later changes. The definition must not be null.
CosmeticSelection CosmeticService::Describe(const CosmeticDefinitionPtr& definition, bool preview) const {
    return {definition, store_.Owns(definition->CosmeticId),
            store_.EquippedCosmeticId(definition->Type) == definition->CosmeticId, preview};
}

std::optional<CosmeticSelection> CosmeticService::Preview(std::string_view cosmeticId) {
    CosmeticDefinitionPtr definition = catalog_->Find(cosmeticId);
    if (!definition) return std::nullopt;
    // Filed under the definition's own type, so it replaces an earlier preview of that type and
    // leaves the others alone. Ownership is not required to preview.
    previews_[definition->Type] = definition->CosmeticId;
    return Describe(definition, true);
}

std::optional<CosmeticSelection> CosmeticService::ClearPreview(CosmeticType type) {
    previews_.erase(type);
    return CurrentSelection(type);
}

// Not const, since a stale preview is dropped on the way.
std::optional<CosmeticSelection> CosmeticService::CurrentSelection(CosmeticType type) {
    if (auto it = previews_.find(type); it != previews_.end()) {
        CosmeticDefinitionPtr previewed = catalog_->Find(it->second);
        if (previewed && previewed->Type == type) return Describe(previewed, true);
        // The previewed id no longer resolves to this type, so it is forgotten and the equipped
        // cosmetic takes over.
        previews_.erase(it);
    }
    CosmeticDefinitionPtr equipped = catalog_->Find(store_.EquippedCosmeticId(type));
    // An equipped id that is unknown or belongs to another type yields nothing rather than a
    // selection in the wrong slot.
    if (equipped && equipped->Type == type) return Describe(equipped, false);
    return std::nullopt;
}

// The checks run from the request to the player to the cosmetic, and the first failure decides the
// code. None of these rejections changes the store or a preview.
CosmeticTransactionResult CosmeticService::Equip(std::string_view cosmeticId, std::string_view requestId) {
    const std::string request(requestId);
    if (Text::IsBlank(requestId))
        return CosmeticTransactionResult::Rejected(request, "missing-request-id", "RequestId is required.");
    const std::string playerId = store_.PlayerId();
    if (Text::IsBlank(playerId))
        return CosmeticTransactionResult::Rejected(request, "missing-player-id", "PlayerId is required.");
    CosmeticDefinitionPtr definition = catalog_->Find(cosmeticId);
    if (!definition)
        return CosmeticTransactionResult::Rejected(request, "cosmetic-missing", "Cosmetic definition was not found.");
    if (!store_.Owns(definition->CosmeticId))
        return CosmeticTransactionResult::Rejected(request, "cosmetic-not-owned",
                                                   "The player does not own this cosmetic.");
    if (!transactions_)
        return CosmeticTransactionResult::Rejected(request, "transaction-no-result",
                                                   "Cosmetic transaction returned no result.");
    // The command takes its id and type from the definition, so the caller cannot pair an id with
    // a wrong type.
    CosmeticTransactionResult result =
        transactions_->Equip(store_, CosmeticEquipCommand{request, playerId, definition->CosmeticId, definition->Type});
    // Replaces an older preview of this type, which CurrentSelection would otherwise keep
    // returning instead of the cosmetic just equipped.
    if (result.Success) previews_[definition->Type] = definition->CosmeticId;
    return result;
}

} // namespace Pelloran::Core::Cosmetics
