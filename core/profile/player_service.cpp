/*
 * Opens a player's profile and changes it through all-or-nothing transactions. The constructor
 * loads or creates the profile, normalises it against the unit ids, builds the transaction and
 * wallet services on top and attempts a first save. ExecuteAtomic answers a repeated id at once;
 * otherwise it takes a snapshot, mutates, records the id and saves, and tells the listeners last.
 * A refusal or an exception on the way puts the snapshot back.
 */
#include "core/profile/player_service.h"

#include <algorithm>
#include <stdexcept>

#include "core/profile/transaction_service.h"
#include "core/profile/wallet_service.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"

namespace Pelloran::Core::Profile {

using Platform::Log;
using Profile::TransactionResult;

PlayerService::PlayerService(std::shared_ptr<IPlayerRepository> playerRepository, UnitDefinitionList definitions,
                             std::string_view authenticatedPlayerId, bool commercialNewProfiles)
    : repository_(std::move(Platform::RequireNotNull(playerRepository, "playerRepository"))),
      units_(std::move(definitions)) {
    std::vector<std::string> ids;
    ids.reserve(units_.size());
    for (const auto& unit : units_)
        if (unit) ids.push_back(unit->Id());

    profile_ = repository_->Load();
    if (!profile_) {
        profile_ = std::make_shared<PlayerProfile>(
            commercialNewProfiles ? PlayerProfile::CreateCommercialDefault(ids, authenticatedPlayerId)
                                  : PlayerProfile::CreateDefault(ids, authenticatedPlayerId));
    }
    // Runs for a newly created profile as well, and before the services below are handed this
    // object.
    profile_->Normalize(ids, authenticatedPlayerId);
    transactions_ = std::make_unique<Profile::TransactionService>(*this);
    // The wallet takes the transaction service by reference, so that one has to be built first.
    wallet_ = std::make_unique<Profile::WalletService>(*this, *transactions_);
    // Opening must not depend on a write: an intact profile opens on a full disk, and the next save
    // (every transaction makes one) tries again.
    try {
        Save();
    } catch (const std::exception& error) {
        pendingSaveError_ = error.what();
        Log::Warning(std::string("The opened player profile could not be saved yet: ") + error.what());
    }
}

PlayerService::~PlayerService() = default;

void PlayerService::Save() {
    if (retired_) {
        Log::Warning("A change of a replaced player profile was not saved.");
        return;
    }
    repository_->Save(profile_);
    // Reached only when the repository did not throw, so a failed write keeps the earlier error
    // and leaves the generation unchanged.
    pendingSaveError_.clear();
    ++saveGeneration_;
}

void PlayerService::Commit() {
    Save();
    RaiseChanged();
}

void PlayerService::RaiseChanged() {
    try {
        Changed.Raise();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Error("A profile change listener failed with an unknown error.");
    }
}

TransactionResult PlayerService::ExecuteAtomic(std::string_view transactionId, std::string_view /*operation*/,
                                               const ProfileMutation& mutation) {
    const std::string id(transactionId);
    std::vector<std::string>& processed = profile_->ProcessedTransactionIds;
    // A repeat counts as accepted and is marked as a duplicate, without running the mutation or
    // saving again.
    if (std::find(processed.begin(), processed.end(), id) != processed.end())
        return TransactionResult::Accepted(id, true);

    // A value copy: restoring it puts every field back while the profile object keeps its identity.
    PlayerProfile snapshot = *profile_;
    try {
        if (!mutation(*profile_)) {
            *profile_ = std::move(snapshot);
            return TransactionResult::Rejected(id, "transaction-rejected", "資源不足、狀態不符或操作無效。 ");
        }
        std::vector<std::string>& ids = profile_->ProcessedTransactionIds;
        // Recorded before the save, so the id and the change it stands for are written together.
        // At 201 ids the oldest one is dropped.
        ids.push_back(id);
        if (ids.size() > ProcessedTransactionWindow)
            ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(ProcessedTransactionWindow));
        Save();
    } catch (const std::overflow_error&) {
        *profile_ = std::move(snapshot);
        // The overflow handler stands before the one for std::exception, its base class, which
        // would otherwise catch it and report a failed save.
        return TransactionResult::Rejected(id, "balance-overflow", "數值超出允許範圍，資源未變更。");
    } catch (const std::exception& error) {
        Log::Warning(std::string("Profile transaction '") + id + "' was rolled back: " + error.what());
        *profile_ = std::move(snapshot);
        return TransactionResult::Rejected(id, "transaction-save-failed", "儲存未完成，資源未變更；請稍後再試。");
    } catch (...) {
        *profile_ = std::move(snapshot);
        return TransactionResult::Rejected(id, "transaction-save-failed", "儲存未完成，資源未變更；請稍後再試。");
    }
    // Outside the try block: the save has gone through, so nothing from here on may restore the
    // snapshot.
    RaiseChanged();
    return TransactionResult::Accepted(id, false);
}

} // namespace Pelloran::Core::Profile
