/*
 * Carries the flash sale's offers and answers to callers as plain values. A command result holds
 * the transaction outcome, the rewards to show and a snapshot, so a caller can redraw after a
 * refusal as well as after a success.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/profile/transaction_result.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Store {

enum class FlashSaleOfferKind : int32_t { DailyGift = 0, SummonTicket = 1, UnitShard = 2, LegendaryUnit = 3 };
enum class FlashSalePaymentKind : int32_t { Free = 0, Gold = 1 };

struct FlashSaleOffer {
    std::string OfferId;
    int32_t Slot = 0;
    FlashSaleOfferKind Kind = FlashSaleOfferKind::DailyGift;
    FlashSalePaymentKind Payment = FlashSalePaymentKind::Free;
    std::string Title;
    std::string Detail;
    std::string UnitId;
    int32_t GoldCost = 0;
    bool IsClaimed = false;

    bool IsDailyGift() const { return Kind == FlashSaleOfferKind::DailyGift; }
    // The legendary offer of the last slot.
    bool IsGuaranteedLegendary() const { return Kind == FlashSaleOfferKind::LegendaryUnit && Slot == 6; }
};

struct FlashSaleSnapshot {
    std::string DayKey;
    // Counts the paid refreshes of the day, starting at 0; together with DayKey it decides which
    // offers the other slots get.
    int32_t Rotation = 0;
    Platform::Time::TimePoint NextDailyResetUtc{};
    std::vector<FlashSaleOffer> Offers;
};

struct FlashSaleCommandResult {
    bool Success = false;
    std::string Message;
    Profile::TransactionResult Transaction;
    FlashSaleSnapshot Snapshot;
    std::vector<Rewards::RewardDefinition> Rewards;
};

} // namespace Pelloran::Core::Store
