/*
 * Tracks how long a bought agreement runs and hands out one daily reward per UTC day. The
 * catalogue says what an agreement offers, and the profile entry holds its expiry, claim limit,
 * claim count and last claim day. Activate writes that entry inside a purchase transaction; the
 * queries read it, and ClaimDaily checks it and advances it in a transaction of its own.
 */
#include "core/store/service/monthly_agreement_service.h"

#include <algorithm>
#include <chrono>

#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/rewards/service/reward_service.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Store {

using Profile::MonthlyAgreementProgressData;
using Profile::PlayerProfile;
namespace Time = Platform::Time;

namespace {

constexpr std::chrono::hours Day{24};

// Agreement days are UTC days, as the claim's "yyyy-MM-dd" is.
std::string UtcDay(Time::TimePoint now) { return Time::FormatDate(Time::UtcDate(now)); }

// A missing entry gives no expiry, which the callers treat as not running.
std::optional<Time::TimePoint> Expiry(const MonthlyAgreementProgressData* entry) {
    return entry ? Time::ParseRoundTrip(entry->ExpiresAtUtc) : std::nullopt;
}

// The end is exclusive: at the exact moment of expiry the agreement no longer runs.
bool RunsAt(const MonthlyAgreementProgressData* entry, Time::TimePoint now) {
    const auto expiry = Expiry(entry);
    return expiry && now < *expiry;
}

// RunsAt comes first because it is false for a null entry, which makes the later dereferences
// valid. The count is needed beside the expiry: 30 days bought at 18:00 UTC touch 31 UTC dates,
// but the limit stops at 30 claims.
bool Claimable(const MonthlyAgreementProgressData* entry, Time::TimePoint now) {
    return RunsAt(entry, now) && entry->ClaimedDayCount < entry->DailyClaimLimit &&
           entry->LastClaimDateUtc != UtcDay(now);
}

} // namespace

MonthlyAgreementService::MonthlyAgreementService(Profile::PlayerService* playerService,
                                                 std::shared_ptr<const StoreCatalog> catalog,
                                                 Rewards::RewardService* rewardService, Platform::Time::UtcNow clock)
    : players_(*Platform::RequireNotNull(playerService, "playerService")), catalog_(std::move(catalog)),
      rewards_(rewardService), clock_(std::move(clock)) {}

const MonthlyAgreementDefinition* MonthlyAgreementService::Definition(std::string_view agreementId) const {
    return catalog_ ? catalog_->MonthlyAgreement(agreementId) : nullptr;
}

Time::TimePoint MonthlyAgreementService::Now() const { return clock_ ? clock_() : Time::Now(); }

// One running agreement that lists the benefit is enough. None is refused up front, so listing it
// in the catalogue never counts as a benefit.
bool MonthlyAgreementService::HasBenefit(MonthlyAgreementBenefit benefit) const {
    if (!catalog_ || benefit == MonthlyAgreementBenefit::None) return false;
    return std::any_of(catalog_->MonthlyAgreements.begin(), catalog_->MonthlyAgreements.end(),
                       [&](const MonthlyAgreementDefinition& agreement) {
                           return std::find(agreement.Benefits.begin(), agreement.Benefits.end(), benefit) !=
                                      agreement.Benefits.end() &&
                                  IsActive(agreement.AgreementId);
                       });
}

bool MonthlyAgreementService::IsActive(std::string_view agreementId) const {
    return Definition(agreementId) && RunsAt(players_.Profile().MonthlyAgreementFor(agreementId), Now());
}

bool MonthlyAgreementService::CanClaimDaily(std::string_view agreementId) const {
    return Definition(agreementId) && Claimable(players_.Profile().MonthlyAgreementFor(agreementId), Now());
}

MonthlyAgreementResult MonthlyAgreementService::ClaimDaily(std::string_view agreementId, std::string_view requestId) {
    MonthlyAgreementResult result;
    const MonthlyAgreementDefinition* agreement = Definition(agreementId);
    if (!agreement || !agreement->Enabled) {
        result.Message = MissingMessage;
        return result;
    }
    // The table is found before the transaction starts, so a missing table does not use up the
    // day's claim. A null reward service ends the same way.
    const Rewards::RewardTableEntry* table = rewards_ && !Platform::Text::IsBlank(agreement->DailyRewardTableId)
                                                 ? rewards_->FindTable(agreement->DailyRewardTableId)
                                                 : nullptr;
    if (!table) {
        result.Message = MissingTableMessage;
        return result;
    }
    const Time::TimePoint now = Now();
    const std::string id = agreement->AgreementId;
    result.Transaction = players_.Transactions().Execute(
        requestId, "monthly-daily:" + id, [this, table, &id, now](PlayerProfile& profile) {
            // Checked on the profile being changed, with the same `now` that stamps the claim
            // below, so both refer to the same UTC day.
            if (!Claimable(profile.MonthlyAgreementFor(id), now)) return false;
            for (const Rewards::RewardDefinition& reward : table->Rewards)
                if (reward.Amount > 0) rewards_->Apply(profile, reward);
            // Looked up again after the rewards, so no pointer into the profile is held while
            // Apply changes it.
            MonthlyAgreementProgressData* entry = profile.MonthlyAgreementFor(id);
            entry->LastClaimDateUtc = UtcDay(now);
            entry->ClaimedDayCount += 1;
            return true;
        });
    result.Success = result.Transaction.Success;
    if (result.Success)
        result.Message = ClaimedMessage;
    else if (result.Transaction.ErrorCode == "transaction-rejected")
        result.Message = RefusedMessage;
    else
        result.Message = result.Transaction.Message;
    // Filled in after a refusal too, so the caller can show the current state; the early returns
    // above leave it empty.
    if (const MonthlyAgreementProgressData* entry = players_.Profile().MonthlyAgreementFor(id))
        result.Agreement = *entry;
    return result;
}

int32_t MonthlyAgreementService::RemainingDays(std::string_view agreementId) const {
    const auto expiry = Expiry(players_.Profile().MonthlyAgreementFor(agreementId));
    if (!expiry) return 0;
    const auto left = *expiry - Now();
    if (left <= Time::TimePoint::duration::zero()) return 0;
    // Rounds up by adding one tick less than a day before dividing: 24 hours left give 1 day, 25
    // hours give 2, and a single tick still gives 1.
    const auto days = (left + Day - Time::TimePoint::duration(1)) / Day;
    return static_cast<int32_t>(std::clamp<int64_t>(days, 1, std::numeric_limits<int32_t>::max()));
}

void MonthlyAgreementService::Activate(PlayerProfile& profile, const MonthlyAgreementDefinition& agreement,
                                       Time::TimePoint now) {
    MonthlyAgreementProgressData* entry = profile.MonthlyAgreementFor(agreement.AgreementId);
    if (!entry) {
        MonthlyAgreementProgressData fresh;
        fresh.AgreementId = agreement.AgreementId;
        entry = &profile.MonthlyAgreements.emplace_back(std::move(fresh));
    }
    const auto length = agreement.DurationDays * Day;
    // Renewing early extends from the old expiry, so no paid time is lost. The claim count and
    // last claim date stay: with 10 of 30 claimed, another 30 days raise the limit to 60 and leave
    // 50, but a day already claimed gives no second reward.
    if (const auto expiry = Expiry(entry); expiry && now < *expiry) {
        entry->ExpiresAtUtc = Time::FormatRoundTrip(*expiry + length);
        entry->DailyClaimLimit =
            Platform::Numbers::CheckedAdd(std::max(0, entry->DailyClaimLimit), agreement.DurationDays);
        return;
    }
    // A new or expired agreement starts over from `now`. Unused claims of the old term are gone,
    // and the cleared date allows a claim on the day of purchase.
    entry->PurchasedAtUtc = Time::FormatRoundTrip(now);
    entry->ExpiresAtUtc = Time::FormatRoundTrip(now + length);
    entry->LastClaimDateUtc.clear();
    entry->DailyClaimLimit = agreement.DurationDays;
    entry->ClaimedDayCount = 0;
}

} // namespace Pelloran::Core::Store
