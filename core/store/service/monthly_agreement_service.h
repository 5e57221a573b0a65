#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/profile/player_profile.h"
#include "core/profile/transaction_result.h"
#include "core/store/service/store_catalog.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {
class PlayerService;
}
namespace Pelloran::Core::Rewards {
class RewardService;
}

namespace Pelloran::Core::Store {

struct MonthlyAgreementResult {
    bool Success = false;
    std::string Message;
    Profile::TransactionResult Transaction;
    std::optional<Profile::MonthlyAgreementProgressData> Agreement;
};

// The monthly agreements a player bought: their days, daily rewards and benefits.
class MonthlyAgreementService {
public:
    MonthlyAgreementService(Profile::PlayerService* playerService, std::shared_ptr<const StoreCatalog> catalog,
                            Rewards::RewardService* rewardService, Platform::Time::UtcNow clock);

    bool HasBenefit(MonthlyAgreementBenefit benefit) const;
    bool IsActive(std::string_view agreementId) const;
    bool CanClaimDaily(std::string_view agreementId) const;
    MonthlyAgreementResult ClaimDaily(std::string_view agreementId, std::string_view requestId);
    int32_t RemainingDays(std::string_view agreementId) const;

    // Inside a running purchase transaction: starts the agreement at `now` for DurationDays days, or,
    // while it still runs, adds that many days and daily claims to it.
    static void Activate(Profile::PlayerProfile& profile, const MonthlyAgreementDefinition& agreement,
                         Platform::Time::TimePoint now);

    static constexpr std::string_view ClaimedMessage = "今日月卡獎勵已領取。";
    static constexpr std::string_view RefusedMessage = "今天已領取，或月卡已到期。";
    static constexpr std::string_view MissingMessage = "找不到對應的月卡方案。";
    static constexpr std::string_view MissingTableMessage = "月卡每日獎勵尚未設定。";

private:
    const MonthlyAgreementDefinition* Definition(std::string_view agreementId) const;
    Platform::Time::TimePoint Now() const;

    Profile::PlayerService& players_;
    std::shared_ptr<const StoreCatalog> catalog_;
    Rewards::RewardService* rewards_;
    Platform::Time::UtcNow clock_;
};

} // namespace Pelloran::Core::Store
