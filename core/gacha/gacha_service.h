#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gacha/gacha_pool_definition.h"
#include "core/gacha/gacha_random.h"
#include "core/rewards/reward_definition.h"
#include "platform/base/time.h"

namespace Pelloran::Core::Profile {
class PlayerService;
struct PlayerProfile;
} // namespace Pelloran::Core::Profile

namespace Pelloran::Core::Rewards {
class IRewardApplier;
}

namespace Pelloran::Core::Gacha {

// The price of a pull as it was shown to the player. Tickets pay only when they cover every pull;
// otherwise the whole price is in diamonds.
struct GachaQuote {
    std::string PlayerId;
    std::string PoolId;
    int32_t Count = 0;
    bool Tickets = false;
    // Tickets when Tickets, else diamonds.
    int32_t Cost = 0;

    bool operator==(const GachaQuote&) const = default;
};

struct GachaPullItem {
    std::string UnitId;
    GachaRarity Rarity = GachaRarity::Common;
    bool IsNew = false;
    // The shards a hero already owned turned into; none for a new hero.
    std::optional<Rewards::RewardDefinition> DuplicateReward;
    // The pulls since the last legendary once this one was drawn.
    int32_t PityAfter = 0;
};

struct GachaPullResult {
    bool Success = false;
    bool DuplicateRequest = false;
    bool QuoteChanged = false;
    std::string TransactionId;
    std::string Message;
    int32_t PityAfter = 0;
    std::vector<GachaPullItem> Items;
};

// Summons heroes from a pool: a quote first, then the confirmed pull as one profile transaction
// under its request id, so a repeated request is charged once and answers the same heroes.
class GachaService {
public:
    static constexpr std::string_view TicketItemId = "gacha_ticket";
    // The summon history keeps the newest entries, enough to answer every request id the profile
    // still remembers (ten heroes for each).
    static constexpr size_t MaxHistory = 2000;

    static constexpr std::string_view QuoteChangedMessage = "可用召喚券或價格已變更。這次沒有扣款，請重新確認。";
    static constexpr std::string_view ReplayedMessage = "已返回先前的抽獎結果。";
    static constexpr std::string_view ProcessedMessage = "此交易已處理。";
    static constexpr std::string_view MissingRarityMessage = "召喚池缺少對應稀有度角色，交易未執行。";
    static constexpr std::string_view MissingPoolMessage = "召喚池尚未設定。";
    static constexpr std::string_view MissingRequestMessage = "召喚需要交易編號，這次沒有扣款。";
    static constexpr std::string_view NoDiamondsMessage = "鑽石不足，這次沒有扣款。";

    // Both services are required (ArgumentNullError). Without a draw the pulls use a generator
    // seeded from the system; without a clock, the system's UTC clock.
    GachaService(Profile::PlayerService* playerService, const Rewards::IRewardApplier* rewardService,
                 GachaDraw draw = {}, Platform::Time::UtcNow clock = {});

    // For the current player. Throws ArgumentNullError for a missing pool and
    // ArgumentOutOfRangeError for a count other than 1 or 10.
    GachaQuote Quote(const GachaPoolDefinition* pool, int32_t count) const;
    // Refuses without charge a quote that differs from a fresh one, a pull the balance cannot pay
    // and a pool that lacks heroes of a drawn rarity.
    GachaPullResult PullConfirmed(const GachaPoolDefinition* pool, const GachaQuote& approvedQuote,
                                  std::string_view requestId);

private:
    GachaPullResult Replay(const GachaPoolDefinition& pool, const std::string& requestId) const;

    Profile::PlayerService& players_;
    const Rewards::IRewardApplier& rewards_;
    GachaDraw draw_;
    Platform::Time::UtcNow clock_;
};

} // namespace Pelloran::Core::Gacha
