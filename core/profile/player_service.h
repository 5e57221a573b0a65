#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/player_profile.h"
#include "core/profile/player_repository.h"
#include "core/profile/profile_mutation.h"
#include "core/profile/transaction_result.h"
#include "core/units/unit_definition.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Economy {
class TransactionService;
class WalletService;
} // namespace Pelloran::Core::Economy

namespace Pelloran::Core::Profile {

using UnitDefinitionList = std::vector<std::shared_ptr<const Units::UnitDefinition>>;

// Owns the one loaded profile of the signed-in player: loads or creates it, repairs it, saves it,
// announces every committed change, and runs atomic transactions on it.
class PlayerService {
public:
    static constexpr int32_t AncientChestInterval = 5;

    // Loads the profile (or creates a new one), normalises it and saves it at once.
    PlayerService(std::shared_ptr<IPlayerRepository> playerRepository, UnitDefinitionList definitions,
                  std::string_view authenticatedPlayerId, bool commercialNewProfiles = false);
    ~PlayerService();
    PlayerService(const PlayerService&) = delete;
    PlayerService& operator=(const PlayerService&) = delete;

    PlayerProfile& Profile() { return *profile_; }
    const PlayerProfile& Profile() const { return *profile_; }
    const std::shared_ptr<PlayerProfile>& ProfilePointer() const { return profile_; }
    const UnitDefinitionList& Units() const { return units_; }
    Economy::TransactionService& Transactions() { return *transactions_; }
    Economy::WalletService& Wallet() { return *wallet_; }
    int64_t SaveGeneration() const { return saveGeneration_; }

    // Raised after a committed change was saved.
    Platform::Event<> Changed;

    // Writes the profile; repository errors reach the caller. Raises no event.
    void Save();
    // Save, then Changed.
    void Commit();

    // Applies the mutation once per transaction id. A refused or failed mutation leaves the profile
    // exactly as it was and the file untouched; a committed one is saved before Changed is raised.
    Economy::TransactionResult ExecuteAtomic(std::string_view transactionId, std::string_view operation,
                                             const ProfileMutation& mutation);

    static constexpr size_t ProcessedTransactionWindow = 200;

private:
    // Listeners run after the change is on disk: one that throws is logged and cannot undo it.
    void RaiseChanged();

    std::shared_ptr<IPlayerRepository> repository_;
    UnitDefinitionList units_;
    std::shared_ptr<PlayerProfile> profile_;
    std::unique_ptr<Economy::TransactionService> transactions_;
    std::unique_ptr<Economy::WalletService> wallet_;
    int64_t saveGeneration_ = 0;
};

} // namespace Pelloran::Core::Profile
