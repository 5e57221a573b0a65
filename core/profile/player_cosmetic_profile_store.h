#pragma once

#include <string>
#include <string_view>

#include "core/cosmetics/cosmetic_contracts.h"

namespace Pelloran::Core::Profile {

class PlayerService;
struct PlayerProfile;

// The cosmetics of the loaded profile, and equip commands applied to it as profile transactions.
class PlayerCosmeticProfileStore final : public Cosmetics::ICosmeticProfileStore,
                                         public Cosmetics::ICosmeticTransactionService {
public:
    // The player service is required (ArgumentNullError naming "playerService").
    explicit PlayerCosmeticProfileStore(PlayerService* playerService);

    std::string PlayerId() const override;
    // Owned as a cosmetic or as a profile frame; false for a blank id.
    bool Owns(std::string_view cosmeticId) const override;
    // The equipped entry of the type; without one, the legacy ball look or battlefield.
    std::string EquippedCosmeticId(Cosmetics::CosmeticType type) const override;
    // Direct: no transaction and no save. An empty id takes the type off.
    void SetEquippedCosmetic(Cosmetics::CosmeticType type, std::string_view cosmeticId) override;

    // One transaction per request id; only commands of this store's player, for owned cosmetics.
    Cosmetics::CosmeticTransactionResult Equip(Cosmetics::ICosmeticProfileStore& profileStore,
                                               const Cosmetics::CosmeticEquipCommand& command) override;

    static std::string TypeKey(Cosmetics::CosmeticType type);
    // Writes the trimmed id under the type's key and mirrors it into the legacy field of the type.
    static void ApplyEquipment(PlayerProfile& profile, Cosmetics::CosmeticType type, std::string_view cosmeticId);

private:
    PlayerService& players_;
};

} // namespace Pelloran::Core::Profile
