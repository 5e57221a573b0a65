/*
 * Reads and changes the cosmetics of the profile held by the player service. Equip checks the
 * command, then runs a transaction that tests ownership and writes through ApplyEquipment.
 * SetEquippedCosmetic uses the same writer directly, without an ownership check. The equipped id
 * lives under the type's key and, for two types, in a legacy field as well, which
 * EquippedCosmeticId reads when the keyed entry is blank.
 */
#include "core/profile/player_cosmetic_profile_store.h"

#include <algorithm>

#include "core/profile/player_profile.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Profile {

namespace Text = Platform::Text;
using Cosmetics::CosmeticEquipCommand;
using Cosmetics::CosmeticTransactionResult;
using Cosmetics::CosmeticType;
using Cosmetics::ICosmeticProfileStore;

namespace {

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Compares the id as given, without trimming, so an id with spaces around it does not match an
// owned one.
bool OwnedBy(const PlayerProfile& profile, std::string_view cosmeticId) {
    if (Text::IsBlank(cosmeticId)) return false;
    return Contains(profile.OwnedCosmetics, cosmeticId) || Contains(profile.OwnedProfileFrames, cosmeticId);
}

} // namespace

// The service is kept by reference and must outlive this store.
PlayerCosmeticProfileStore::PlayerCosmeticProfileStore(PlayerService* playerService)
    : players_(*Platform::RequireNotNull(playerService, "playerService")) {}

std::string PlayerCosmeticProfileStore::PlayerId() const { return players_.Profile().PlayerId; }

bool PlayerCosmeticProfileStore::Owns(std::string_view cosmeticId) const {
    return OwnedBy(players_.Profile(), cosmeticId);
}

std::string PlayerCosmeticProfileStore::EquippedCosmeticId(CosmeticType type) const {
    const PlayerProfile& profile = players_.Profile();
    std::string equipped = profile.EquippedCosmeticFor(TypeKey(type));
    if (!Text::IsBlank(equipped)) return equipped;
    switch (type) {
    case CosmeticType::UnitAppearance: return profile.EquippedBallVisual;
    case CosmeticType::BattlefieldSkin: return profile.EquippedBattlefield;
    // The other types have no legacy field, so nothing is equipped for them.
    default: return {};
    }
}

void PlayerCosmeticProfileStore::SetEquippedCosmetic(CosmeticType type, std::string_view cosmeticId) {
    ApplyEquipment(players_.Profile(), type, cosmeticId);
}

CosmeticTransactionResult PlayerCosmeticProfileStore::Equip(ICosmeticProfileStore& profileStore,
                                                            const CosmeticEquipCommand& command) {
    if (Text::IsBlank(command.RequestId))
        return CosmeticTransactionResult::Rejected(command.RequestId, "invalid-command", "A request id is required.");
    // Compares addresses, so the command has to come with this very object; another store for the
    // same player is refused too.
    if (&profileStore != static_cast<ICosmeticProfileStore*>(this) || command.PlayerId != PlayerId())
        return CosmeticTransactionResult::Rejected(command.RequestId, "player-mismatch",
                                                   "Cosmetic command belongs to another player.");
    const CosmeticType type = command.Type;
    const std::string cosmeticId = command.CosmeticId;
    // The type's key is part of the operation name, so equips of different types are told apart.
    const Profile::TransactionResult result = players_.Transactions().Execute(
        command.RequestId, "equip-cosmetic:" + TypeKey(type), [type, cosmeticId](PlayerProfile& profile) {
            // Ownership is tested on the profile the transaction hands in, the same one that is
            // changed next. The test comes before any write, so a refusal leaves that profile
            // untouched.
            if (!OwnedBy(profile, cosmeticId)) return false;
            ApplyEquipment(profile, type, cosmeticId);
            return true;
        });
    // A repeated request that the transaction service reports as a successful duplicate is still
    // accepted, with the flag passed on.
    if (result.Success) return CosmeticTransactionResult::Accepted(result.TransactionId, result.Duplicate);
    return CosmeticTransactionResult::Rejected(result.TransactionId, result.ErrorCode, result.Message);
}

std::string PlayerCosmeticProfileStore::TypeKey(CosmeticType type) { return Cosmetics::CosmeticTypeKey(type); }

// Both places have to change together. If taking off a UnitAppearance emptied only the keyed
// entry, EquippedCosmeticId would fall back to EquippedBallVisual and still show the old look.
void PlayerCosmeticProfileStore::ApplyEquipment(PlayerProfile& profile, CosmeticType type,
                                                std::string_view cosmeticId) {
    // An id of spaces becomes empty here and so takes the type off.
    const std::string id = Text::Trim(cosmeticId);
    profile.SetEquippedCosmetic(TypeKey(type), id);
    if (type == CosmeticType::BattlefieldSkin) profile.EquippedBattlefield = id;
    if (type == CosmeticType::UnitAppearance) profile.EquippedBallVisual = id;
}

} // namespace Pelloran::Core::Profile
