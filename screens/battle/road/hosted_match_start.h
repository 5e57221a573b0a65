#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/overclock_loadout.h"

namespace Pelloran::Screens::Battle {

// One player of a server's match start.
struct HostedMatchPlayer {
    std::string PlayerId;
    int32_t PlayerSlotIndex = 0;
    std::string DisplayName;
    int32_t Rank = 0;
    std::vector<std::string> TeamUnitIds;
    std::vector<int32_t> TeamUnitLevels;
    std::vector<int32_t> TeamUnitConstellations;
    std::vector<Core::Records::OverclockLoadout> OverclockLoadouts;
};

// The fields of a hosted match's start message that match construction reads. The online layer fills
// it from its start message; until that layer exists every battle is built without one.
struct HostedMatchStart {
    std::string Contest;
    bool Friendly = false;
    std::string PvpRevision;
    bool CoopSpeedAvailable = false;
    std::string CoopWeek;
    bool Snowfall = false;
    bool OpeningManuals = false;
    bool ArenaShop = false;
    bool SevenLevelUpgrades = false;
    bool BossRework = false;
    std::string MatchId;
    int64_t ServerTick = 0;
    std::string Mode;
    std::string Period;
    int32_t Seed = 0;
    std::vector<HostedMatchPlayer> Players;
};

} // namespace Pelloran::Screens::Battle
