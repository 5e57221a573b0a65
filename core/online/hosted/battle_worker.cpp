/*
 * Turns the start of a hosted match into the descriptor a battle is run from. Descriptor checks
 * the seed, orders the players by slot, lets CreateLocal set up the base and then overwrites it
 * with the start's own rules and players.
 */
#include "core/online/hosted/battle_worker.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/base/errors.h"

namespace Pelloran::Core::Online {

Records::MatchMode BattleWorker::Mode(const std::string& word) { return ModeOfWord(word); }

Records::BattleMatchDescriptor BattleWorker::Descriptor(const OnlineMatchSnapshot& hostedStart) {
    const Records::MatchMode mode = Mode(hostedStart.Mode);
    // The seed is the match's random start on both ends; a cut one would be another match.
    if (hostedStart.Seed < std::numeric_limits<int32_t>::min() ||
        hostedStart.Seed > std::numeric_limits<int32_t>::max())
        throw Platform::InvalidDataError("The match seed is out of range.");
    // These pointers lead into hostedStart, which outlives them, so sorting moves no player data.
    std::vector<const OnlineMatchPlayer*> players;
    for (const auto& player : hostedStart.Players) players.push_back(&player);
    // Players arriving with slots 1, 0 come out as 0, 1; equal slots keep their order of arrival.
    std::stable_sort(players.begin(), players.end(),
                     [](const auto* a, const auto* b) { return a->PlayerSlotIndex < b->PlayerSlotIndex; });
    // A missing player becomes an empty id instead of a read past the end.
    const std::string first = players.empty() ? std::string() : players[0]->PlayerId;
    const std::string second = players.size() < 2 ? std::string() : players[1]->PlayerId;

    // The range check above makes this cast lossless.
    Records::BattleMatchDescriptor descriptor =
        Records::BattleMatchDescriptor::CreateLocal(mode, static_cast<int32_t>(hostedStart.Seed), first, second);
    descriptor.MatchId = hostedStart.MatchId;
    // Duel tactics belong to the rules word both ends play; a start of other rules goes without.
    descriptor.DuelTactics = hostedStart.Mode == "versus" && hostedStart.PvpRevision == PvpRevision;
    descriptor.OpeningManuals = hostedStart.OpeningManuals;
    descriptor.ArenaShop = hostedStart.ArenaShop;
    descriptor.SevenLevelUpgrades = hostedStart.SevenLevelUpgrades;
    descriptor.BossRework = hostedStart.BossRework;
    // Drops any players CreateLocal put in, so that the loop does not append to them.
    descriptor.Players.clear();
    for (const OnlineMatchPlayer* player : players) {
        Records::MatchPlayerDescriptor entry;
        entry.PlayerId = player->PlayerId;
        entry.PlayerSlotIndex = player->PlayerSlotIndex;
        entry.DisplayName = player->DisplayName;
        // The skin comes from the descriptor, not the start, so all the players share one.
        entry.BattlefieldSkinId = descriptor.BattlefieldSkinId;
        entry.Rank = player->Rank;
        entry.TeamUnitIds = player->TeamUnitIds;
        entry.TeamUnitLevels = player->TeamUnitLevels;
        entry.TeamUnitConstellations = player->TeamUnitConstellations;
        entry.OverclockLoadouts = player->OverclockLoadouts;
        descriptor.Players.push_back(std::move(entry));
    }
    return descriptor;
}

} // namespace Pelloran::Core::Online
