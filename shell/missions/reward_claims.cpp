/*
 * Builds the request bodies, ids and routes for chest, top-up and progress claims, reads the
 * replies and folds the granted profile into the local one. The functions keep no state, so a
 * result depends only on the profiles and values passed in. Order matters to a caller: ids and
 * grant lists are worked out from the local profile as it was before the claim, and the apply
 * functions then overwrite it. The readers tolerate a missing part and leave the matching optional
 * unset.
 */
#include "shell/missions/reward_claims.h"

#include <map>
#include <set>

#include "core/online/remote_backend_gateway.h"
#include "core/overclock/overclock_catalog.h"
#include "screens/meta_art/pass_reward_visuals.h"
#include "ui/language/game_language.h"

namespace Pelloran::Shell {

using Core::Profile::PlayerProfile;
using Core::Rewards::RewardDefinition;
using Core::Rewards::RewardType;
namespace Json = Platform::Json;

Json::json ToJson(const ChestRequest& value) {
    Json::json j = Json::json::object();
    j["TacticalGear"] = value.TacticalGear;
    // An unset id leaves its key out of the body altogether instead of sending a null.
    if (value.RequestId) j["RequestId"] = *value.RequestId;
    if (value.ChoiceId) j["ChoiceId"] = *value.ChoiceId;
    j["Count"] = value.Count;
    j["ExpectedRevision"] = value.ExpectedRevision;
    j["Profile"] = ToJson(value.Profile);
    return j;
}

namespace {

// Nullopt means that the reply carried no profile object. It keeps that case apart from a
// default-constructed profile, which would wipe the local data if it were applied.
std::optional<PlayerProfile> ReadProfile(const Json::json& j) {
    if (!j.is_object()) return std::nullopt;
    const auto it = j.find("Profile");
    if (it == j.end() || !it->is_object()) return std::nullopt;
    PlayerProfile profile;
    FromJson(*it, profile);
    return profile;
}

} // namespace

void FromJson(const Json::json& j, ChestReply& value) {
    value.Profile = ReadProfile(j);
    Json::Read(j, "Revision", value.Revision);
    // Cleared before reading, so a reply object that is used twice does not keep the earlier
    // prizes.
    value.Prizes.clear();
    if (const auto it = j.find("Prizes"); it != j.end() && it->is_array()) {
        for (const auto& item : *it) {
            Core::Rewards::AncientChestPrize prize;
            Json::Read(item, "Id", prize.Id);
            Json::Read(item, "Amount", prize.Amount);
            // An entry without an id is dropped, since nothing later could name or sort it.
            if (!prize.Id.empty()) value.Prizes.push_back(std::move(prize));
        }
    }
}

void FromJson(const Json::json& j, RechargeProgress& value) {
    Json::Read(j, "Total", value.Total);
    std::vector<std::string> claimed;
    // Replaced only when the read succeeds, so an unset Claimed stays distinct from an empty list.
    if (Json::Read(j, "Claimed", claimed)) value.Claimed = std::move(claimed);
    Core::Online::HarborWardrobe closet;
    if (const auto it = j.find("Closet"); it != j.end() && it->is_object()) {
        FromJson(*it, closet);
        value.Closet = std::move(closet);
    }
    Json::Read(j, "OwnedBundles", value.OwnedBundles);
}

void FromJson(const Json::json& j, ProgressGrant& value) {
    value.Profile = ReadProfile(j);
    Json::Read(j, "Revision", value.Revision);
    Json::Read(j, "Reward", value.Reward);
}

std::string RewardClaims::ProgressRequestId(std::string_view key, int64_t revision) {
    return "progress-" + std::string(key) + "-" + std::to_string(revision);
}

std::string RewardClaims::ProgressRoute(std::string_view playerId) {
    return "/community/progress-rewards/" + Core::Online::EscapeUriDataString(playerId);
}

std::string RewardClaims::ProgressClaimRoute(std::string_view playerId, std::string_view key) {
    return ProgressRoute(playerId) + "/" + Core::Online::EscapeUriDataString(key);
}

// Must run before ApplyGrant: once the granted parts are copied over, the differences are gone and
// the list comes out empty.
std::vector<RewardDefinition> RewardClaims::GrantedItems(const PlayerProfile& local, const PlayerProfile& granted) {
    std::vector<RewardDefinition> items;
    const auto add = [&](RewardType type, int64_t difference, std::string id = {}) {
        // Losses and unchanged amounts are left out. The upper clamp keeps the narrowing cast from
        // wrapping.
        if (difference >= 1)
            items.emplace_back(type, static_cast<int32_t>(std::min<int64_t>(difference, INT32_MAX)), id);
    };
    // Gold is not compared: the device earns it between syncs, so a difference is no grant.
    add(RewardType::Diamond, int64_t{granted.Currencies.Diamonds} - local.Currencies.Diamonds);
    const std::set<std::string, std::less<>> owned(local.UnlockedUnits.begin(), local.UnlockedUnits.end());
    for (const std::string& unit : granted.UnlockedUnits)
        if (!owned.contains(unit)) add(RewardType::Unit, 1, unit);
    // Local stacks of one item are added up first: entries of 3 and 2 count as 5, so a granted
    // stack of 8 is listed as 3.
    std::map<std::string, int64_t, std::less<>> before;
    for (const auto& entry : local.Inventory) before[entry.ItemId] += entry.Amount;
    constexpr std::string_view Shard = "unit_shard:";
    for (const auto& entry : granted.Inventory) {
        const auto it = before.find(entry.ItemId);
        // An item that the device never held counts from zero, and the subtraction is done in 64
        // bits so it cannot overflow.
        const int64_t difference = int64_t{entry.Amount} - (it == before.end() ? 0 : it->second);
        if (entry.ItemId.starts_with(Shard))
            add(RewardType::UnitShard, difference, entry.ItemId.substr(Shard.size()));
        else if (entry.ItemId == "unit_shard_choice")
            add(RewardType::UnitShardChoice, difference);
        else
            add(RewardType::Item, difference, entry.ItemId);
    }
    // Modules live in their own inventory but are listed as plain items under their module id.
    for (const auto& entry : granted.Overclock.Inventory)
        add(RewardType::Item, int64_t{entry.Count} - local.Overclock.Owned(entry.ModuleId), entry.ModuleId);
    return items;
}

// Each listed part is replaced, not merged, so a local change to it that the server has not seen
// is lost. Parts not listed keep their local value.
void RewardClaims::ApplyGrant(PlayerProfile& local, const PlayerProfile& granted, int64_t revision) {
    local.Inventory = granted.Inventory;
    local.Currencies = granted.Currencies;
    local.UnlockedUnits = granted.UnlockedUnits;
    local.Overclock = granted.Overclock;
    local.MissionProgress = granted.MissionProgress;
    // A versus mission may also pay pass experience, a look or a frame.
    local.BattlePass = granted.BattlePass;
    local.OwnedCosmetics = granted.OwnedCosmetics;
    local.OwnedProfileFrames = granted.OwnedProfileFrames;
    local.AppliedServerProfileRevision = revision;
}

// The id is derived from the profile, so it stays the same until a reply is applied. With 40
// claimed, opening 10 gives "ancient-open-50"; choosing "m" with 3 tickets gives
// "ancient-select-40-3-m", where count plays no part.
std::string RewardClaims::ChestRequestId(const PlayerProfile& profile, int32_t count,
                                         const std::optional<std::string>& choice) {
    if (!choice) return "ancient-open-" + std::to_string(int64_t{profile.AncientChestsClaimed} + count);
    int32_t tickets = 0;
    for (const auto& entry : profile.Inventory)
        if (entry.ItemId == Core::Rewards::AncientChestRules::AmplifierChoice) tickets = entry.Amount;
    return "ancient-select-" + std::to_string(profile.AncientChestsClaimed) + "-" + std::to_string(tickets) + "-" +
           *choice;
}

// Narrower than ApplyGrant: heroes, missions, pass and cosmetics stay local. Copying
// AncientChestsClaimed is what moves ChestRequestId on to a new id for the next chest.
void RewardClaims::ApplyChest(PlayerProfile& local, const PlayerProfile& granted, int64_t revision) {
    local.Currencies = granted.Currencies;
    local.Inventory = granted.Inventory;
    local.Overclock = granted.Overclock;
    local.AncientChestsClaimed = granted.AncientChestsClaimed;
    local.AppliedServerProfileRevision = revision;
}

std::string RewardClaims::ChestResultText(const std::vector<Core::Rewards::AncientChestPrize>& prizes) {
    std::string text;
    for (const auto& prize : prizes) {
        if (!text.empty()) text += "\n";
        // A module is named by its tier and name, each translated; the other prizes by the chest's name.
        const std::string name = Core::Rewards::AncientChestRules::PrizeName(prize.Id);
        text += UI::GameLanguage::Format("{0} ×{1:N0}",
                                         name.empty() || Core::Overclock::OverclockCatalog::Find(prize.Id)
                                             ? Screens::MetaArt::PassRewardVisuals::ItemName(prize.Id)
                                             : UI::GameLanguage::Translate(name),
                                         prize.Amount);
    }
    return text;
}

std::vector<RewardDefinition> RewardClaims::ChestRewards(const std::vector<Core::Rewards::AncientChestPrize>& prizes) {
    std::vector<RewardDefinition> rewards;
    for (const auto& prize : prizes) {
        // An id that matches none of the names below stays an Item. The id is passed on in either
        // case.
        RewardType type = RewardType::Item;
        if (prize.Id == "gold") type = RewardType::Gold;
        if (prize.Id == "diamonds") type = RewardType::Diamond;
        if (prize.Id == "gacha_ticket") type = RewardType::GachaTicket;
        if (prize.Id == "legendary_shard") type = RewardType::UnitShardChoice;
        rewards.emplace_back(type, prize.Amount, prize.Id);
    }
    return rewards;
}

} // namespace Pelloran::Shell
