#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/base/time.h"
#include "server/auth/access_tokens.h"
#include "server/http/router.h"
#include "server/matches/match_host.h"
#include "server/profiles/profile_store.h"
#include "server/store/database.h"

namespace Pelloran::Core::Store {
class StoreCatalog;
}
namespace Pelloran::Core::Missions {
class MissionCatalog;
}
namespace Pelloran::Core::Rewards {
class RewardCatalog;
}

namespace Pelloran::Server::Rewards {

// One reward of the cumulative top-up campaign: claimable once the campaign's total reaches it.
struct ProgressTier {
    std::string_view Key;
    int64_t Threshold;
};

inline constexpr std::array<ProgressTier, 5> ProgressTiers = {{
    {"recharge-40", 40},
    {"recharge-500", 500},
    {"recharge-3000", 3000},
    {"recharge-5000", 5000},
    {"recharge-10000", 10000},
}};

// The cumulative top-up rewards. Both routes take the bearer token; the path's player id must be the
// token's player (401 "not-authenticated", 403 "forbidden"), and a malformed id answers 400
// "invalid-player-id". Path segments arrive decoded, so an escaped key is the same key.
//
// GET "/community/progress-rewards/{id}" → 200 `RechargeProgress` {Total, Claimed, Closet,
// OwnedBundles}:
//   - Total: the diamonds of the player's verified store orders bought inside the campaign window
//     (the purchase time the store signed; the verify time for orders recorded before it was kept).
//     An order's product is the catalogue product of the receipt's signed platform product id, never
//     the product id the game named; products the catalogue does not know count nothing.
//   - Claimed: the keys already granted, in tier order.
//   - Closet: the harbor wardrobe a "visit" answers.
//   - OwnedBundles: the bundle product ids of the verified orders, each once, whenever bought.
//
// POST "/community/progress-rewards/{id}/{key}" with a chest request {TacticalGear, RequestId,
// ChoiceId, Count, ExpectedRevision, Profile} → 200 `ProgressGrant` {Profile, Revision, Reward}.
// Only TacticalGear (may the module be tactical gear; true when absent), RequestId (text, or absent
// or null for none) and ExpectedRevision are read: the grant is judged on the saved profile, the
// uploaded Profile is not trusted. In this order:
//   - 404 "reward-not-found" for a key not in ProgressTiers; 400 "invalid-json", 400
//     "invalid-request" (RequestId not 1 to 128 printable characters, ExpectedRevision missing or
//     negative);
//   - a request id this player already claimed with answers that grant again (200, the same Revision),
//     whatever the clock or the revision, so a retry after a lost reply is answered as granted; 409
//     "request-conflict" when the id claimed another key;
//   - 409 "reward-claimed" when the key was claimed before; 403 "campaign-closed" outside the
//     campaign window at the server's clock; 403 "threshold-not-reached" below the key's threshold;
//     404 "profile-not-found" without a saved profile; 409 "revision-conflict" (with the saved
//     Revision) unless ExpectedRevision is the saved revision; 400 "reward-overflow" when a count
//     would pass what a profile holds;
//   - else the grant: 40 "unit_shard_choice" +15; 500 one random legendary hero the player lacks,
//     unlocked (with every legendary owned: 20 shards of a random one, as a legendary choice ticket
//     pays for an owned hero); 3000 "random-amp-s" +1; 5000 "unit_shard_choice" +30; 10000 one
//     random S-tier overclock module (no amplifier) into the overclock inventory. The profile is
//     saved at Revision + 1 with its new Inventory, UnlockedUnits and Overclock, and the claim with
//     its answer in the same transaction. Reward is the player-facing text of what was granted.
// The shipped missions and reward tables the versus-win missions are paid from; either may be
// absent (then no mission key is known).
struct VersusMissions {
    std::shared_ptr<const Core::Missions::MissionCatalog> Missions;
    std::shared_ptr<const Core::Rewards::RewardCatalog> Rewards;
};

// A key that is no tier but the id of an enabled mission counting versus wins (with a reward table)
// is that mission's reward for the current period of the mission's calendar at the server's clock:
// the same body, the same request id replay and conflicts, 409 "reward-claimed" once paid in the
// period (the claim key is the id, and ":" + the period key for a daily or weekly mission), 403
// "mission-incomplete" while the player's won versus matches recorded in the period are fewer than
// the mission's target, then 404 "profile-not-found", 409 "revision-conflict" and 400
// "reward-overflow" as above; else the table's rewards are paid into the saved profile (currencies,
// items, heroes, cosmetics, frames, pass experience), the mission's progress entry is marked claimed
// for the period, and Reward is the receipt of what was paid.
void AddProgressRewardRoutes(Http::Router& router, Store::Database& database, Auth::AccessTokens& tokens,
                             Profiles::ProfileStore& profiles, Matches::MatchRecords& matches,
                             std::shared_ptr<const Core::Store::StoreCatalog> catalog,
                             std::function<Platform::Time::TimePoint()> clock, VersusMissions missions = {});

} // namespace Pelloran::Server::Rewards
