/*
 * Describes one match as plain data that can be turned into JSON and back: the mode, the versioned
 * map, path and ruleset, the seed, the feature switches and the players. CreateLocal fills it for
 * a match on the device.
 */
#pragma once

#include "core/records/match_mode.h"
#include "core/records/overclock_loadout.h"
#include "platform/base/json_fwd.h"
#include <cstdint>
#include <string>
#include <vector>

namespace Pelloran::Core::Records {

// One player of a match, one lane each.
struct MatchPlayerDescriptor {
    std::string PlayerId;
    // In a local match this equals the player's position in Players: 0 for the local player, 1 for
    // the other.
    int32_t PlayerSlotIndex = 0;
    std::string DisplayName;
    std::string AvatarId;
    std::string BattlefieldSkinId;
    int32_t Rank = 0;
    std::vector<std::string> TeamUnitIds;
    std::vector<int32_t> TeamUnitLevels;
    std::vector<int32_t> TeamUnitConstellations;
    std::vector<Records::OverclockLoadout> OverclockLoadouts;
};

// Identity and pins of one match.
struct BattleMatchDescriptor {
    std::string MatchId;
    bool OpeningManuals = false;
    bool ArenaShop = false;
    bool DuelTactics = false;
    bool SevenLevelUpgrades = false;
    bool BossRework = false;
    std::string ModeId;
    std::string MapId;
    int32_t MapVersion = 1;
    // Left empty by CreateLocal except in versus, which names a path of its own.
    std::string PathId;
    int32_t PathVersion = 1;
    std::string RulesetId;
    int32_t RulesetVersion = 1;
    int32_t Seed = 0;
    std::string BattlefieldSkinId;
    // CreateLocal adds one entry for endless and challenge and two for versus and coop, without
    // team or rank data.
    std::vector<MatchPlayerDescriptor> Players;

    // The descriptor of a match played on the device.
    static BattleMatchDescriptor CreateLocal(MatchMode mode, int32_t seed, const std::string& localPlayerId,
                                             const std::string& opponentPlayerId);
};

void FromJson(const Platform::Json::json& j, MatchPlayerDescriptor& value);
Platform::Json::json ToJson(const MatchPlayerDescriptor& value);
void FromJson(const Platform::Json::json& j, BattleMatchDescriptor& value);
Platform::Json::json ToJson(const BattleMatchDescriptor& value);

} // namespace Pelloran::Core::Records
