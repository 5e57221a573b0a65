#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/backend/player_profile_service.h"
#include "core/profile/player_profile.h"
#include "core/profile/player_repository.h"
#include "core/profile/profile_mutation.h"
#include "core/profile/transaction_result.h"
#include "core/records/match_enums.h"
#include "core/records/match_mode.h"
#include "core/rewards/ancient_chest_rules.h"
#include "core/units/unit_definition.h"
#include "platform/base/event.h"

namespace Pelloran::Core::Profile {
class TransactionService;
class WalletService;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Profile {

using UnitDefinitionList = std::vector<std::shared_ptr<const Units::UnitDefinition>>;

// What recording a match did: the transaction's answer and the gold it paid this time (0 for a
// match already recorded and for a record that failed, so a result screen never shows gold the
// profile did not get).
struct MatchRecordResult {
    Profile::TransactionResult Transaction;
    int32_t Gold = 0;

    bool Success() const { return Transaction.Success; }
    bool Duplicate() const { return Transaction.Duplicate; }
};

// Owns the one loaded profile of the signed-in player: loads or creates it, repairs it, saves it,
// announces every committed change, and runs atomic transactions on it.
class PlayerService final : public Backend::IPlayerProfileService {
public:
    static constexpr int32_t AncientChestInterval = 5;
    static constexpr std::string_view DefaultDisplayName = "星核指揮官";

    // Loads the profile (or creates a new one), normalises it and saves it at once.
    PlayerService(std::shared_ptr<IPlayerRepository> playerRepository, UnitDefinitionList definitions,
                  std::string_view authenticatedPlayerId, bool commercialNewProfiles = false);
    ~PlayerService() override;
    PlayerService(const PlayerService&) = delete;
    PlayerService& operator=(const PlayerService&) = delete;

    PlayerProfile& Profile() { return *profile_; }
    const PlayerProfile& Profile() const { return *profile_; }
    const std::shared_ptr<PlayerProfile>& ProfilePointer() const { return profile_; }
    const UnitDefinitionList& Units() const { return units_; }
    Profile::TransactionService& Transactions() { return *transactions_; }
    Profile::WalletService& Wallet() { return *wallet_; }
    int64_t SaveGeneration() const { return saveGeneration_; }
    // Why the save on opening failed (a full disk, say), until a later save succeeds; empty when the
    // profile on disk is up to date. The game plays on the loaded profile meanwhile.
    const std::string& PendingSaveError() const { return pendingSaveError_; }

    // Raised after a committed change was saved.
    Platform::Event<> Changed;

    // Writes the profile; repository errors reach the caller. Raises no event. A retired service
    // writes nothing.
    void Save() override;
    // For good: the profile on disk was replaced under this service (a server profile imported for
    // its player), so no later change of this one may be written over it.
    void Retire() { retired_ = true; }
    bool Retired() const { return retired_; }
    // Save, then Changed.
    void Commit();

    // Applies the mutation once per transaction id. A refused or failed mutation leaves the profile
    // exactly as it was and the file untouched; a committed one is saved before Changed is raised.
    Profile::TransactionResult ExecuteAtomic(std::string_view transactionId, std::string_view operation,
                                             const ProfileMutation& mutation);

    static constexpr size_t ProcessedTransactionWindow = 200;

    // The profile service of the backend, served locally.
    Backend::BackendFeatureState State() const override { return Backend::BackendFeatureState::Mock; }
    PlayerProfile& CurrentProfile() override { return *profile_; }
    // Upgrade and constellation requests of the profile's own player; other types are refused.
    Backend::ProfileMutationResult Execute(const Backend::ProfileMutationRequest& request) override;

    // Heroes of the active lineup that have a definition.
    std::vector<std::shared_ptr<const Units::UnitDefinition>> CurrentTeam() const;
    // (gold, shards) of the hero's next permanent level.
    std::pair<int32_t, int32_t> UnitUpgradePrice(std::string_view unitId) const;
    int32_t UnitUpgradeCost(std::string_view unitId) const { return UnitUpgradePrice(unitId).first; }
    int32_t UnitLevelCap(std::string_view unitId) const;
    bool TryUpgradeUnit(std::string_view unitId);
    Profile::TransactionResult UpgradeUnit(std::string_view unitId, std::string_view requestId);
    bool TryUnlockConstellation(std::string_view unitId);
    // The mutation of a constellation unlock: one rank for its star-fate shards.
    bool ApplyConstellationUnlock(PlayerProfile& profile, std::string_view unitId) const;
    bool SetTeamSlot(int32_t index, std::string_view unitId);
    Profile::TransactionResult EquipBallVisual(std::string_view visualId, std::string_view requestId);

    // Edits the settings, bounds them and commits (not a transaction); a failed save reaches the caller.
    void UpdateSettings(const std::function<void(PlayerSettingsData&)>& update);
    // Stores a link that the caller has already verified with its provider (a completed sign-in that
    // answered this user id): nothing here can check it. Replaces the provider's earlier link; a link
    // without provider or user id is ignored.
    void LinkExternalAccount(const ExternalAccountLinkData& link);
    void UnlinkExternalAccount(std::string_view provider);
    // The first name after sign-in, written by the name policy, taken only while the profile still
    // has the default name. Answers whether it was taken.
    bool InitializeAuthenticatedDisplayName(std::string_view displayName);

    // Records a finished match once per match id and pays its gold. The id is taken canonically
    // (PlayerProfile::CanonicalMatchId); a missing or invalid id, an unknown mode, an unfinished outcome or a wave
    // outside 0..MaxRecordedWave is refused and pays nothing.
    MatchRecordResult RecordMatch(Records::MatchMode mode, Records::MatchOutcome outcome, int32_t wave,
                                  bool recordVersusStats, std::string_view matchId);
    MatchRecordResult RecordFieldMatch(Records::MatchMode mode, Records::MatchOutcome outcome, int32_t wave,
                                       bool recordVersusStats, std::string_view matchId, const FieldReport* report);
    static int32_t CalculateMatchGoldReward(Records::MatchMode mode, Records::MatchOutcome outcome, int32_t wave);

    // An empty month takes the halo off.
    Profile::TransactionResult EquipSeasonHalo(std::string_view month);

    static int32_t ClearedCoopWaves(const PlayerProfile& profile);
    static int32_t AvailableAncientChests(const PlayerProfile& profile);
    Profile::TransactionResult ClaimAncientChests(int32_t expectedCount);
    // Opens exactly the available chests; the prizes are those opened by this call (empty otherwise).
    // Without a draw the chests are rolled by a uniform random source.
    Profile::TransactionResult ClaimAncientChests(int32_t count, std::vector<Rewards::AncientChestPrize>& prizes,
                                                  const Rewards::AncientChestRules::Draw& next = {});
    Profile::TransactionResult ChooseChestAmplifier(std::string_view id, std::string_view requestId);

private:
    // Listeners run after the change is on disk: one that throws is logged and cannot undo it.
    void RaiseChanged();

    std::shared_ptr<IPlayerRepository> repository_;
    UnitDefinitionList units_;
    std::shared_ptr<PlayerProfile> profile_;
    std::unique_ptr<Profile::TransactionService> transactions_;
    std::unique_ptr<Profile::WalletService> wallet_;
    int64_t saveGeneration_ = 0;
    std::string pendingSaveError_;
    bool retired_ = false;
};

} // namespace Pelloran::Core::Profile
