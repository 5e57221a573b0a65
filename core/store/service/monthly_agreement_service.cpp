#include "core/store/service/monthly_agreement_service.h"

namespace Pelloran::Core::Store {

MonthlyAgreementService::MonthlyAgreementService(Profile::PlayerService* playerService,
                                                 std::shared_ptr<const StoreCatalog> catalog,
                                                 Rewards::RewardService* rewardService, Platform::Time::UtcNow clock)
    : players_(*playerService), catalog_(std::move(catalog)), rewards_(rewardService), clock_(std::move(clock)) {}

bool MonthlyAgreementService::HasBenefit(MonthlyAgreementBenefit) const { return false; }
bool MonthlyAgreementService::IsActive(std::string_view) const { return false; }
bool MonthlyAgreementService::CanClaimDaily(std::string_view) const { return false; }
MonthlyAgreementResult MonthlyAgreementService::ClaimDaily(std::string_view, std::string_view) { return {}; }
int32_t MonthlyAgreementService::RemainingDays(std::string_view) const { return 0; }

} // namespace Pelloran::Core::Store
