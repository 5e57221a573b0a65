/*
 * Builds a day's offers on demand from the UTC day, the rotation and the sorted unit list; the
 * profile stores just the rotation and the claims. Snapshots, purchases and the replay of an
 * earlier claim go through Plans, so it must give the same result for the same arguments. Both
 * commands change the profile inside a transaction callback, where Today first drops another day's
 * record, and both answer with a snapshot for the moment the command began. A refresh raises the
 * rotation, which gives the offers other than the gift new ids.
 */
#include "core/store/service/flash_sale_store_service.h"

#include <algorithm>

#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/profile/wallet_service.h"
#include "core/rewards/service/reward_service.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/hash.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Store {

using Economy::CurrencyKind;
using Profile::FlashSaleClaimEntry;
using Profile::FlashSaleProgressData;
using Profile::PlayerProfile;
using Profile::TransactionResult;
using Rewards::RewardDefinition;
using Rewards::RewardType;
using Units::UnitRarity;
namespace Time = Platform::Time;

namespace {

constexpr int32_t GiftSlot = 1;
constexpr int32_t TicketSlot = 2;
constexpr int32_t FirstShardSlot = 3;
constexpr int32_t ShardSlots = 3;
// The shard offers fill slots 3 to 5, so this one follows them. IsGuaranteedLegendary repeats the
// 6 as a literal and must change with it.
constexpr int32_t LegendarySlot = 6;
// Replays of today's claims: more than a day of every slot at several rotations.
constexpr size_t MaxClaims = 64;

constexpr std::string_view GiftTitle = "每日免費補給";
constexpr std::string_view TicketTitle = "召喚券特惠";
constexpr std::string_view ShardTitle = "英雄碎片特惠";
constexpr std::string_view LegendaryTitle = "傳奇保證席";
// The offer card shows its own texts for the gift and the legendary seat.
constexpr std::string_view GiftDetail = "2,000 金幣";
constexpr std::string_view LegendaryDetail = "傳奇英雄 ×1";
constexpr std::string_view OneTicketDetail = "召喚券 ×1";
constexpr std::string_view ThreeTicketsDetail = "召喚券 ×3";
// The amounts in these texts are typed by hand: this one must follow OfferShards, and the gift's
// must follow DailyGiftGold.
constexpr std::string_view ShardDetail = "專屬星命碎片 ×10";

constexpr std::string_view GrantedMessage = "特惠商品已入帳。";
constexpr std::string_view ReplayedMessage = "交易已處理。";
constexpr std::string_view StaleOfferMessage = "特惠商品已更新，請重新選擇。";
constexpr std::string_view GiftTakenMessage = "今日免費補給已領取。";
constexpr std::string_view SoldOutMessage = "此特惠商品已售完。";
constexpr std::string_view NoGoldMessage = "金幣不足。";
constexpr std::string_view RefreshedMessage = "限時特價商品已刷新。";
// Repeats RefreshGoldCost in words, so the two must change together.
constexpr std::string_view RefreshNoGoldMessage = "需要 10,000 金幣才能刷新。";

std::string DayKeyAt(Time::TimePoint now) { return Time::FormatDate(Time::UtcDate(now)); }

// Hashes "day|rotation|slot" into a repeatable number. The separators keep the parts apart, and
// the slot gives each slot its own roll. Changing the text or the hash changes the offers of a
// running day and what a replayed claim reports.
uint32_t Roll(std::string_view day, int32_t rotation, int32_t slot) {
    return Platform::Hash::Fnv1a32(std::string(day) + "|" + std::to_string(rotation) + "|" + std::to_string(slot));
}

// Legendary units never come here, since Plans keeps them out of the shard slots; the default
// covers the remaining rarities.
int32_t ShardPrice(UnitRarity rarity) {
    switch (rarity) {
    case UnitRarity::Epic: return 6000;
    case UnitRarity::Rare: return 4000;
    default: return 2500;
    }
}

bool Contains(const std::vector<std::string>& list, std::string_view id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The stored day as of today: another day's record starts afresh.
FlashSaleProgressData& Today(PlayerProfile& profile, std::string_view day) {
    // This writes to the profile, so it belongs inside a transaction callback. The rotation and
    // the claims go together: ids claimed yesterday and yesterday's refreshes mean nothing for
    // today's offers.
    if (profile.FlashSale.DayKey != day) {
        profile.FlashSale = FlashSaleProgressData{};
        profile.FlashSale.DayKey = std::string(day);
    }
    return profile.FlashSale;
}

} // namespace

FlashSaleStoreService::FlashSaleStoreService(Profile::PlayerService* playerService,
                                             Rewards::RewardService* rewardService,
                                             std::vector<std::shared_ptr<const Units::UnitDefinition>> units,
                                             std::shared_ptr<GoogleStoreRewardedAd> rewardedAd,
                                             Platform::Time::UtcNow clock)
    : players_(*Platform::RequireNotNull(playerService, "playerService")),
      rewards_(Platform::RequireNotNull(rewardService, "rewardService")), units_(std::move(units)),
      rewardedAd_(std::move(rewardedAd)), clock_(std::move(clock)) {
    // Null entries must go before the sort, because its comparison dereferences both pointers.
    std::erase(units_, nullptr);
    // The authored order may change; the offers of a day must not.
    std::stable_sort(units_.begin(), units_.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
}

Time::TimePoint FlashSaleStoreService::Now() const { return clock_ ? clock_() : Time::Now(); }

// Reads the rotation without starting the new day in the profile: a record of another day counts
// as rotation 0, and a negative stored value reads as 0.
int32_t FlashSaleStoreService::RotationOf(std::string_view dayKey) const {
    const FlashSaleProgressData& state = players_.Profile().FlashSale;
    return state.DayKey == dayKey ? std::max(0, state.Rotation) : 0;
}

std::vector<FlashSaleStoreService::Plan> FlashSaleStoreService::Plans(std::string_view day, int32_t rotation) const {
    // The gift's id carries no rotation ("flash-<day>-gift"), while the others do
    // ("flash-<day>-<rotation>-<slot>"). A claimed gift therefore stays claimed after a refresh,
    // and an offer id from before the refresh no longer matches.
    const std::string prefix = "flash-" + std::string(day) + "-";
    const std::string round = prefix + std::to_string(rotation) + "-";
    std::vector<std::shared_ptr<const Units::UnitDefinition>> legendary;
    std::vector<std::shared_ptr<const Units::UnitDefinition>> others;
    // Splitting keeps the order by id from the constructor, which the rolled indexes below depend
    // on.
    for (const auto& unit : units_) (unit->Rarity() == UnitRarity::Legendary ? legendary : others).push_back(unit);

    std::vector<Plan> plans;
    const auto add = [&](int32_t slot, FlashSaleOfferKind kind, FlashSalePaymentKind payment, std::string_view title,
                         std::string_view detail, std::string unitId, int32_t cost, RewardDefinition reward) {
        FlashSaleOffer offer;
        offer.OfferId = slot == GiftSlot ? prefix + "gift" : round + std::to_string(slot);
        offer.Slot = slot;
        offer.Kind = kind;
        offer.Payment = payment;
        offer.Title = std::string(title);
        offer.Detail = std::string(detail);
        offer.UnitId = std::move(unitId);
        offer.GoldCost = cost;
        plans.push_back({std::move(offer), std::move(reward)});
    };
    const auto ticketOffer = [&](int32_t slot) {
        // The parity of the slot's roll picks the bundle: odd gives three tickets for 8000 gold,
        // even gives one for 3000. Three single tickets would cost 9000.
        const bool three = Roll(day, rotation, slot) % 2 == 1;
        add(slot, FlashSaleOfferKind::SummonTicket, FlashSalePaymentKind::Gold, TicketTitle,
            three ? ThreeTicketsDetail : OneTicketDetail, {}, three ? 8000 : 3000,
            {RewardType::GachaTicket, three ? 3 : 1});
    };

    // The gift is the day's, whatever the rotation.
    add(GiftSlot, FlashSaleOfferKind::DailyGift, FlashSalePaymentKind::Free, GiftTitle, GiftDetail, {}, 0,
        {RewardType::Gold, DailyGiftGold});
    ticketOffer(TicketSlot);
    // One roll picks the start, and the three slots take neighbours from there, wrapping at the
    // end. With 5 units and a start of 4 they get indexes 4, 0 and 1, so no unit appears twice.
    // The empty case is tested first because a remainder by zero is undefined.
    const size_t start = others.empty() ? 0 : Roll(day, rotation, FirstShardSlot) % others.size();
    for (int32_t i = 0; i < ShardSlots; ++i) {
        const int32_t slot = FirstShardSlot + i;
        // With fewer than three units the wrap would repeat one, so all three slots become ticket
        // offers, each with its own roll.
        if (others.size() < static_cast<size_t>(ShardSlots)) {
            ticketOffer(slot);
            continue;
        }
        const auto& unit = others[(start + static_cast<size_t>(i)) % others.size()];
        add(slot, FlashSaleOfferKind::UnitShard, FlashSalePaymentKind::Gold, ShardTitle, ShardDetail, unit->Id(),
            ShardPrice(unit->Rarity()), {RewardType::UnitShard, OfferShards, unit->Id()});
    }
    // Without a legendary unit the slot is left out and the day has five offers.
    if (!legendary.empty()) {
        const auto& unit = legendary[Roll(day, rotation, LegendarySlot) % legendary.size()];
        add(LegendarySlot, FlashSaleOfferKind::LegendaryUnit, FlashSalePaymentKind::Gold, LegendaryTitle,
            LegendaryDetail, unit->Id(), LegendaryGoldCost, {RewardType::Unit, 1, unit->Id()});
    }
    return plans;
}

// An owned hero turns into shards of that same hero. The caller decides `converted`, because a
// replay must use the stored answer and not the present state of the profile.
RewardDefinition FlashSaleStoreService::Granted(const Plan& plan, bool converted) {
    if (converted) return {RewardType::UnitShard, OwnedLegendaryShards, plan.Offer.UnitId};
    return plan.Reward;
}

FlashSaleSnapshot FlashSaleStoreService::SnapshotAt(Time::TimePoint now) const {
    FlashSaleSnapshot snapshot;
    snapshot.DayKey = DayKeyAt(now);
    snapshot.Rotation = RotationOf(snapshot.DayKey);
    snapshot.NextDailyResetUtc = Time::StartOfDay(Time::AddDays(Time::UtcDate(now), 1));
    const FlashSaleProgressData& state = players_.Profile().FlashSale;
    for (Plan& plan : Plans(snapshot.DayKey, snapshot.Rotation)) {
        // The day is compared as well, since the profile may still hold an earlier day's record
        // until the next command replaces it.
        plan.Offer.IsClaimed = state.DayKey == snapshot.DayKey && Contains(state.ClaimedOfferIds, plan.Offer.OfferId);
        snapshot.Offers.push_back(std::move(plan.Offer));
    }
    return snapshot;
}

FlashSaleSnapshot FlashSaleStoreService::Snapshot() const { return SnapshotAt(Now()); }

FlashSaleCommandResult FlashSaleStoreService::Purchase(std::string_view offerId, std::string_view requestId) {
    const Time::TimePoint now = Now();
    const std::string day = DayKeyAt(now);
    const std::string id(offerId);
    FlashSaleCommandResult result;
    // Each way out of Purchase ends here. The snapshot uses the `now` taken at the start, so a
    // purchase that runs across midnight still answers for the day it was checked against.
    const auto finish = [&] {
        result.Success = result.Transaction.Success;
        result.Snapshot = SnapshotAt(now);
        return result;
    };
    // A blank request id goes to the transaction service with an empty callback, so the refusal
    // and its wording come from there and no offer is looked up.
    if (Platform::Text::IsBlank(requestId)) {
        result.Transaction = players_.Transactions().Execute(requestId, "flash-sale", {});
        result.Message = result.Transaction.Message;
        return finish();
    }
    // A request already answered today gives the same grant again.
    const FlashSaleProgressData& state = players_.Profile().FlashSale;
    // This runs before the offer lookup. Otherwise a repeated request whose offer has since been
    // rotated away would be told that the offer is stale, although it was granted.
    if (state.DayKey == day) {
        for (const FlashSaleClaimEntry& claim : state.Claims) {
            if (claim.RequestId != requestId) continue;
            // The grant is rebuilt from the claim's own rotation and slot, not from the current
            // ones. The stored Converted flag matters for a hero: once it is unlocked, asking the
            // profile again would report 20 shards in place of the hero that was given.
            for (const Plan& plan : Plans(day, claim.Rotation))
                if (plan.Offer.Slot == claim.Slot) result.Rewards.push_back(Granted(plan, claim.Converted));
            result.Transaction = TransactionResult::Accepted(std::string(requestId), true);
            result.Message = ReplayedMessage;
            return finish();
        }
    }

    const int32_t rotation = RotationOf(day);
    const std::vector<Plan> plans = Plans(day, rotation);
    const auto plan = std::find_if(plans.begin(), plans.end(), [&](const Plan& p) { return p.Offer.OfferId == id; });
    // An id from another day or an earlier rotation is not among the current plans and ends here,
    // before any transaction starts.
    if (plan == plans.end()) {
        result.Transaction = TransactionResult::Rejected(std::string(requestId), "flash-sale-offer-missing",
                                                         std::string(StaleOfferMessage));
        result.Message = StaleOfferMessage;
        return finish();
    }
    std::string refusal;
    RewardDefinition granted;
    result.Transaction = players_.Transactions().Execute(requestId, "flash-sale:" + id, [&](PlayerProfile& profile) {
        FlashSaleProgressData& today = Today(profile, day);
        // The plan was chosen before the transaction, so the rotation is compared again on the
        // profile being changed. A new day's record has to start at rotation 0 for this to hold,
        // because RotationOf reads another day's record as 0.
        if (today.Rotation != rotation) {
            refusal = StaleOfferMessage;
            return false;
        }
        if (Contains(today.ClaimedOfferIds, id)) {
            refusal = plan->Offer.IsDailyGift() ? GiftTakenMessage : SoldOutMessage;
            return false;
        }
        // Payment is the last check that can refuse, so no gold is taken for a stale or already
        // claimed offer. The gift is Free and skips the debit.
        if (plan->Offer.Payment == FlashSalePaymentKind::Gold &&
            !players_.Wallet().Debit(&profile, CurrencyKind::Gold, plan->Offer.GoldCost)) {
            refusal = NoGoldMessage;
            return false;
        }
        // Ownership is read before the reward is applied; afterwards a newly unlocked hero could
        // look as if it had been owned already.
        const bool converted = plan->Offer.Kind == FlashSaleOfferKind::LegendaryUnit &&
                               Contains(profile.UnlockedUnits, plan->Offer.UnitId);
        granted = Granted(*plan, converted);
        rewards_->Apply(profile, granted);
        FlashSaleProgressData& after = profile.FlashSale;
        after.ClaimedOfferIds.push_back(id);
        // ClaimedOfferIds marks the offer as sold, while this entry holds what the replay above
        // needs to rebuild the same grant.
        after.Claims.push_back({std::string(requestId), id, rotation, plan->Offer.Slot, converted});
        // New claims are added at the back, so the oldest are dropped: with 65 entries the first
        // one goes. A dropped claim is no longer found by the replay loop.
        if (after.Claims.size() > MaxClaims)
            after.Claims.erase(after.Claims.begin(), after.Claims.end() - static_cast<std::ptrdiff_t>(MaxClaims));
        return true;
    });
    // Rewards are listed just for a fresh grant. A duplicate that the claim loop did not catch
    // still counts as a success, but has no rewards to show.
    if (result.Transaction.Success && !result.Transaction.Duplicate) {
        result.Rewards.push_back(granted);
        result.Message = GrantedMessage;
    } else if (result.Transaction.Success) {
        result.Message = ReplayedMessage;
    } else {
        // `refusal` is set by the callback; when it is empty, the transaction service's own
        // message is used.
        result.Message = !refusal.empty() ? refusal : result.Transaction.Message;
    }
    return finish();
}

FlashSaleCommandResult FlashSaleStoreService::RefreshWithGold(std::string_view requestId) {
    const Time::TimePoint now = Now();
    const std::string day = DayKeyAt(now);
    FlashSaleCommandResult result;
    result.Transaction =
        players_.Transactions().Execute(requestId, "flash-sale-gold-refresh", [&](PlayerProfile& profile) {
            FlashSaleProgressData& today = Today(profile, day);
            // The debit comes before the rotation changes, so a player without enough gold keeps
            // the same offers.
            if (!players_.Wallet().Debit(&profile, CurrencyKind::Gold, RefreshGoldCost)) return false;
            // Claims is left alone here, so a purchase from an earlier rotation can still be
            // replayed after the refresh. The ids removed below carry the old rotation and could
            // not match a new offer; dropping them keeps the list short.
            today.Rotation = Platform::Numbers::CheckedAdd(today.Rotation, 1);
            // Only the gift outlives its rotation.
            std::erase_if(today.ClaimedOfferIds,
                          [&](const std::string& offer) { return offer != "flash-" + day + "-gift"; });
            return true;
        });
    result.Success = result.Transaction.Success;
    // The callback returns false in one case, the failed debit, so a rejected transaction is
    // reported as missing gold. Other failures keep the transaction's own message.
    if (result.Success)
        result.Message = RefreshedMessage;
    else if (result.Transaction.ErrorCode == "transaction-rejected")
        result.Message = RefreshNoGoldMessage;
    else
        result.Message = result.Transaction.Message;
    result.Snapshot = SnapshotAt(now);
    return result;
}

} // namespace Pelloran::Core::Store
