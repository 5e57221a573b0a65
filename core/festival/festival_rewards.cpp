#include "core/festival/festival_rewards.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/festival/festival_rules.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "core/rewards/service/reward_service.h"

namespace Pelloran::Core::Festival {

namespace {

using Profile::FestivalLedger;
using Profile::FestivalShard;
using Profile::TransactionResult;
using Rewards::RewardDefinition;
using Rewards::RewardType;

constexpr int64_t LastClose = 253402271999;     // 9999-12-30 23:59:59 UTC: a close a day before the end
constexpr int64_t LastServerUtc = 253402300799; // 9999-12-31 23:59:59 UTC
constexpr int64_t LongestSeason = 15552000;     // 180 days
constexpr int32_t KnownKeepsakes = 15;

bool IsKey(std::string_view key) {
    if (key.empty() || key.size() > 36) return false;
    return std::all_of(key.begin(), key.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

bool InWindow(const FestivalWindow& window) {
    return IsKey(window.Key) && window.Opens >= 0 && window.Opens < window.Closes && window.Closes <= LastClose &&
           window.Closes - window.Opens <= LongestSeason && window.WhaleLife >= 10 && window.WhaleLife <= 10000000 &&
           window.Disabled >= 0 && window.Disabled < 512;
}

bool Consistent(const FestivalLedger& ledger) {
    if (ledger.Serial < 0 || ledger.Gold < 0 || ledger.Keepsakes < 0 || ledger.Keepsakes > KnownKeepsakes) return false;
    // Nothing is paid before the first payment.
    if (ledger.Serial == 0 && (ledger.Gold != 0 || ledger.Keepsakes != 0 || !ledger.Shards.empty())) return false;
    for (size_t i = 0; i < ledger.Shards.size(); ++i) {
        const FestivalShard& shard = ledger.Shards[i];
        if (shard.Count < 0 || !FestivalRules::IsHero(shard.Hero)) return false;
        for (size_t j = 0; j < i; ++j)
            if (ledger.Shards[j].Hero == shard.Hero) return false;
    }
    return true;
}

bool InBounds(const FestivalBook& book) {
    const auto within = [](int32_t value, int32_t high) { return value >= 0 && value <= high; };
    return within(book.Streak, 7) && within(book.Route, 3) && within(book.WishTier, 3) && within(book.BingoTiers, 3) &&
           book.Frost >= 0 && book.Revision >= 0 && (book.Wish.empty() || FestivalRules::IsHero(book.Wish));
}

// What the local ledger holds of a hero. A saved ledger is not checked on load, so a hero listed
// twice counts once, at its larger count, and a negative count as none.
int32_t LocalShards(const FestivalLedger& ledger, std::string_view hero) {
    int32_t count = 0;
    for (const FestivalShard& shard : ledger.Shards)
        if (shard.Hero == hero) count = std::max(count, shard.Count);
    return count;
}

} // namespace

bool FestivalRewards::Safe(const FestivalSnapshot* reply, std::string_view owner) {
    if (owner.empty() || reply == nullptr || reply->PlayerId != owner) return false;
    if (!InWindow(reply->Window) || !reply->Book || !reply->Book->Paid) return false;
    const FestivalBook& book = *reply->Book;
    // Before 1970 no festival ran: such a clock is broken, not early.
    if (reply->ServerUtc < 0 || reply->ServerUtc > LastServerUtc) return false;
    try {
        if (book.Day != FestivalRules::Date(reply->ServerUtc)) return false;
    } catch (const std::overflow_error&) {
        return false;
    }
    if (book.Week != book.Day / 7 || reply->SharedDamage < 0) return false;
    return InBounds(book) && Consistent(*book.Paid);
}

Profile::TransactionResult FestivalRewards::Reconcile(Profile::PlayerService& owner, const FestivalSnapshot* reply,
                                                      std::vector<Rewards::RewardDefinition>& rewards,
                                                      int32_t& keepsakes) {
    rewards.clear();
    keepsakes = 0;
    if (!Safe(reply, owner.Profile().PlayerId))
        return TransactionResult::Rejected("harbor", "invalid-account", "帳號資料已變更");

    const FestivalLedger& paid = *reply->Book->Paid;
    const FestivalLedger local = owner.Profile().FestivalPaid;
    const std::string id = "harbor:" + std::to_string(paid.Serial);
    if (local.Serial >= paid.Serial) return TransactionResult::Accepted(id, true);

    // Only what was paid counts: a negative local total never was.
    const int32_t localGold = std::max(0, local.Gold);
    const int32_t localKeepsakes = local.Keepsakes & KnownKeepsakes;
    bool less = paid.Gold < localGold || (localKeepsakes & ~paid.Keepsakes) != 0;
    for (const FestivalShard& shard : local.Shards)
        less = less || LocalShards(paid, shard.Hero) < LocalShards(local, shard.Hero);
    if (less) return TransactionResult::Rejected(id, "old-award", "請重新同步");

    // Both totals lie in 0..int32 max, so each difference fits; the wallet and the inventory refuse
    // a sum past the limit, which rolls the whole payment back.
    std::vector<RewardDefinition> grants;
    if (paid.Gold > localGold) grants.emplace_back(RewardType::Gold, paid.Gold - localGold);
    for (const FestivalShard& shard : paid.Shards) {
        const int32_t before = LocalShards(local, shard.Hero);
        if (shard.Count > before) grants.emplace_back(RewardType::UnitShard, shard.Count - before, shard.Hero);
    }
    TransactionResult result = owner.Transactions().Execute(id, "harbor", [&](Profile::PlayerProfile& profile) {
        for (const RewardDefinition& grant : grants) Rewards::RewardService::ApplyTo(profile, grant);
        profile.FestivalPaid = paid;
        return true;
    });
    if (result.Success && !result.Duplicate) {
        rewards = std::move(grants);
        keepsakes = paid.Keepsakes & ~localKeepsakes;
    }
    return result;
}

} // namespace Pelloran::Core::Festival
