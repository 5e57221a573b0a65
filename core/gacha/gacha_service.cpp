/*
 * Sells summons in two steps: Quote prices a pull for the current player, and PullConfirmed
 * carries it out only if a fresh quote still equals the approved one. Payment, draws, rewards,
 * pity and history all happen in one transaction under the caller's request id. A request id that
 * was already processed is not charged again; Replay rebuilds its answer from the profile's
 * history. The caller must therefore keep the same id when retrying and use a new one for a new
 * summon.
 */
#include "core/gacha/gacha_service.h"

#include <algorithm>

#include "core/economy/currency_kind.h"
#include "core/gacha/gacha_roll.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/profile/wallet_service.h"
#include "core/rewards/reward_applier.h"
#include "platform/base/errors.h"
#include "platform/base/numbers.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Gacha {

using Profile::PlayerProfile;
using Rewards::RewardDefinition;
using Rewards::RewardType;

namespace {

int32_t Tickets(const PlayerProfile& profile) {
    // A negative stored amount counts as no tickets, and the first matching entry decides.
    for (const Profile::InventoryEntry& entry : profile.Inventory)
        if (entry.ItemId == GachaService::TicketItemId) return std::max(0, entry.Amount);
    return 0;
}

// Lookup on a const profile, so Replay can ask for the counter without adding an entry.
const Profile::GachaPoolProgressEntry* FindProgress(const PlayerProfile& profile, std::string_view poolId) {
    for (const Profile::GachaPoolProgressEntry& entry : profile.GachaProgress)
        if (entry.PoolId == poolId) return &entry;
    return nullptr;
}

bool Owns(const PlayerProfile& profile, std::string_view unitId) {
    return std::find(profile.UnlockedUnits.begin(), profile.UnlockedUnits.end(), unitId) != profile.UnlockedUnits.end();
}

// quoteChanged separates a stale price, which a new quote can solve, from the other failures.
GachaPullResult Failure(std::string id, std::string_view message, bool quoteChanged = false) {
    GachaPullResult result;
    result.TransactionId = std::move(id);
    result.Message = std::string(message);
    result.QuoteChanged = quoteChanged;
    return result;
}

} // namespace

// An empty draw or clock is replaced by the system-seeded draw and the real time. Passing a seeded
// draw and a fixed clock makes summons repeatable.
GachaService::GachaService(Profile::PlayerService* playerService, const Rewards::IRewardApplier* rewardService,
                           GachaDraw draw, Platform::Time::UtcNow clock)
    : players_(*Platform::RequireNotNull(playerService, "playerService")),
      rewards_(*Platform::RequireNotNull(rewardService, "rewardService")),
      draw_(draw ? std::move(draw) : RandomGachaDraw()), clock_(clock ? std::move(clock) : Platform::Time::Now) {}

GachaQuote GachaService::Quote(const GachaPoolDefinition* pool, int32_t count) const {
    if (!pool) throw Platform::ArgumentNullError("pool");
    if (count != 1 && count != 10) throw Platform::ArgumentOutOfRangeError("count", "A summon is one or ten pulls.");
    const PlayerProfile& profile = players_.Profile();
    // Tickets pay for the whole summon or for none of it: with 9 tickets a ten pull is priced in
    // diamonds, with 10 it costs 10 tickets. The player and pool ids are part of the quote, so an
    // approval is tied to both.
    GachaQuote quote{profile.PlayerId, pool->poolId, count, Tickets(profile) >= count, 0};
    quote.Cost = quote.Tickets ? count : (count == 10 ? pool->tenPullCost : pool->singleCost);
    return quote;
}

GachaPullResult GachaService::PullConfirmed(const GachaPoolDefinition* pool, const GachaQuote& approvedQuote,
                                            std::string_view requestId) {
    const std::string id(requestId);
    if (!pool) return Failure(id, MissingPoolMessage);
    if (Platform::Text::IsBlank(requestId)) return Failure(id, MissingRequestMessage);
    const std::vector<std::string>& processed = players_.Profile().ProcessedTransactionIds;
    // Before the quote: a pull that went through has changed the balance the quote was made from.
    if (std::find(processed.begin(), processed.end(), id) != processed.end()) return Replay(*pool, id);

    // Must come before Quote, which throws on any other count; here a bad count is an ordinary
    // failure.
    if (approvedQuote.Count != 1 && approvedQuote.Count != 10) return Failure(id, QuoteChangedMessage, true);
    // Priced again from the current profile, so tickets gained or spent since the approval can
    // switch the currency. Nothing is charged that the player did not approve.
    const GachaQuote fresh = Quote(pool, approvedQuote.Count);
    if (!(fresh == approvedQuote)) return Failure(id, QuoteChangedMessage, true);
    // An early answer with a clear message; the debit inside the transaction still decides.
    if (!fresh.Tickets && players_.Profile().Currencies.Diamonds < fresh.Cost) return Failure(id, NoDiamondsMessage);

    // These three are filled by the transaction body through its reference captures and read after
    // Execute returns.
    std::vector<GachaPullItem> items;
    bool missingRarity = false;
    int32_t pityAfter = 0;
    const std::string pulledAt = Platform::Time::FormatRoundTrip(clock_());
    const Profile::TransactionResult transaction =
        players_.Transactions().Execute(id, "gacha-pull:" + pool->poolId, [&](PlayerProfile& profile) {
            // Keeps a further run of the body from adding to the items of an earlier one.
            items.clear();
            if (fresh.Tickets) {
                Profile::InventoryEntry& tickets = profile.InventoryFor(TicketItemId);
                // Checked again on the profile being changed, so the amount cannot go below zero.
                if (tickets.Amount < fresh.Cost) return false;
                tickets.Amount -= fresh.Cost;
            } else if (!players_.Wallet().Debit(&profile, Economy::CurrencyKind::Diamond, fresh.Cost)) {
                return false;
            }
            Profile::GachaPoolProgressEntry& progress = profile.GachaFor(pool->poolId);
            const bool tenGuarantee = fresh.Count == 10 && pool->guaranteeTenPull;
            bool metMinimum = false;
            for (int32_t i = 0; i < fresh.Count; ++i) {
                // Only the tenth pull can be forced, and only if the first nine all stayed below
                // the minimum. Otherwise it is drawn like the rest.
                const bool lastChance = tenGuarantee && i == fresh.Count - 1 && !metMinimum;
                const std::optional<GachaRarity> rarity =
                    DrawRarity(*pool, progress.PullsSinceLegendary,
                               lastChance ? std::optional(pool->tenPullMinimumRarity) : std::nullopt, draw_);
                const GachaPoolUnitDefinition* unit = rarity ? DrawUnit(*pool, *rarity, draw_) : nullptr;
                if (!unit) {
                    // The cost and perhaps earlier pulls are already in the profile here, so this
                    // relies on Execute dropping the changes of a body that returns false. The
                    // flag carries the reason out.
                    missingRarity = true;
                    return false;
                }
                // A legendary from pity counts too, so it also satisfies the ten pull guarantee.
                if (*rarity >= pool->tenPullMinimumRarity) metMinimum = true;
                // Updated after DrawRarity, which expects the count before this pull. A legendary
                // won by luck resets it just as one from pity does.
                progress.PullsSinceLegendary = *rarity == GachaRarity::Legendary
                                                   ? 0
                                                   : Platform::Numbers::CheckedAdd(progress.PullsSinceLegendary, 1);
                progress.TotalPulls = Platform::Numbers::CheckedAdd(progress.TotalPulls, 1);

                // Ownership is read from the working profile before this pull's reward goes in. A
                // hero unlocked earlier in the same ten pull therefore counts as a duplicate and
                // turns into shards.
                GachaPullItem item{unit->UnitId, *rarity, !Owns(profile, unit->UnitId), std::nullopt,
                                   progress.PullsSinceLegendary};
                if (item.IsNew) {
                    rewards_.Apply(profile, RewardDefinition(RewardType::Unit, 1, unit->UnitId));
                } else {
                    // The item keeps the same reward that is applied, so what is shown matches
                    // what is paid.
                    item.DuplicateReward =
                        RewardDefinition(RewardType::UnitShard, pool->DuplicateShards(*rarity), unit->UnitId);
                    rewards_.Apply(profile, *item.DuplicateReward);
                }
                // Replay depends on this entry: the request id finds it, and the rarity name and
                // new flag rebuild the item.
                profile.GachaHistory.push_back(
                    {id, pool->poolId, unit->UnitId, GachaRarityName(*rarity), item.IsNew, pulledAt});
                items.push_back(std::move(item));
            }
            // New entries go at the back, so trimming the front drops the oldest: three entries
            // over the limit remove the first three.
            if (profile.GachaHistory.size() > MaxHistory)
                profile.GachaHistory.erase(profile.GachaHistory.begin(),
                                           profile.GachaHistory.end() - static_cast<std::ptrdiff_t>(MaxHistory));
            pityAfter = progress.PullsSinceLegendary;
            return true;
        });

    if (!transaction.Success) {
        // Preferred over the transaction's own message because it names the actual cause.
        if (missingRarity) return Failure(id, MissingRarityMessage);
        return Failure(id, transaction.Message);
    }
    // Committed by someone else between the check above and now: answer as a repeat.
    if (transaction.Duplicate) return Replay(*pool, id);
    GachaPullResult result;
    result.Success = true;
    result.TransactionId = transaction.TransactionId;
    result.Message = transaction.Message;
    result.PityAfter = pityAfter;
    result.Items = std::move(items);
    return result;
}

// Only reads the profile: no charge, no draw and no reward.
GachaPullResult GachaService::Replay(const GachaPoolDefinition& pool, const std::string& requestId) const {
    const PlayerProfile& profile = players_.Profile();
    GachaPullResult result;
    result.Success = true;
    result.DuplicateRequest = true;
    result.TransactionId = requestId;
    const Profile::GachaPoolProgressEntry* progress = FindProgress(profile, pool.poolId);
    result.PityAfter = progress ? progress->PullsSinceLegendary : 0;
    for (const Profile::GachaHistoryEntry& entry : profile.GachaHistory) {
        if (entry.TransactionId != requestId) continue;
        GachaPullItem item;
        item.UnitId = entry.UnitId;
        // A stored name that does not parse, such as a number, is shown as Common instead of
        // failing the replay.
        item.Rarity = ParseGachaRarityName(entry.Rarity).value_or(GachaRarity::Common);
        item.IsNew = entry.WasNew;
        // History holds no shard amount, so it is looked up in the pool passed in now. If the
        // pool's amounts have changed since, the replay shows the new ones.
        if (!item.IsNew)
            item.DuplicateReward =
                RewardDefinition(RewardType::UnitShard, pool.DuplicateShards(item.Rarity), entry.UnitId);
        // The counter after each pull is not kept; the pool's counter now stands for all of them.
        item.PityAfter = result.PityAfter;
        result.Items.push_back(std::move(item));
    }
    // Without items, for instance once trimming has removed the entries, the answer is still a
    // success but says only that the request was processed.
    result.Message = std::string(result.Items.empty() ? ProcessedMessage : ReplayedMessage);
    return result;
}

} // namespace Pelloran::Core::Gacha
