/*
 * Maps the match records to JSON and builds the descriptor for a match played on the device.
 * CreateLocal settles the mode first, since the map, path, match id and number of players all
 * follow from it. The local player takes slot 0, and versus and coop add a second player in slot
 * 1.
 */
#include "core/records/battle_match_descriptor.h"

#include "platform/base/json_fields.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Records {

// The members are listed by name, so a new member of either struct has to be added to its list as
// well.
PELLORAN_JSON_RECORD(MatchPlayerDescriptor, PlayerId, PlayerSlotIndex, DisplayName, AvatarId, BattlefieldSkinId, Rank,
                     TeamUnitIds, TeamUnitLevels, TeamUnitConstellations, OverclockLoadouts)

PELLORAN_JSON_RECORD(BattleMatchDescriptor, MatchId, OpeningManuals, ArenaShop, DuelTactics, SevenLevelUpgrades,
                     BossRework, ModeId, MapId, MapVersion, PathId, PathVersion, RulesetId, RulesetVersion, Seed,
                     BattlefieldSkinId, Players)

BattleMatchDescriptor BattleMatchDescriptor::CreateLocal(MatchMode mode, int32_t seed, const std::string& localPlayerId,
                                                         const std::string& opponentPlayerId) {
    const std::string localId =
        Platform::Text::IsNullOrWhiteSpace(localPlayerId) ? "local-player" : Platform::Text::Trim(localPlayerId);

    // Any value other than Endless, Versus or Coop plays as a challenge.
    const MatchMode effective = mode == MatchMode::Endless || mode == MatchMode::Versus || mode == MatchMode::Coop
                                    ? mode
                                    : MatchMode::Challenge;
    BattleMatchDescriptor d;
    switch (effective) {
    case MatchMode::Endless: d.ModeId = "endless"; break;
    case MatchMode::Versus: d.ModeId = "pvp"; break;
    case MatchMode::Coop: d.ModeId = "coop"; break;
    case MatchMode::Challenge: d.ModeId = "challenge"; break;
    }
    if (effective == MatchMode::Versus) {
        d.MapId = "pvp_dual_lane_arena_01";
        d.MapVersion = 3;
        d.PathId = "path_pvp_dual_lane_01";
        d.PathVersion = 2;
        d.DuelTactics = true;
    } else {
        // Built from ModeId, which must be set by now: coop gives "coop_default_arena".
        d.MapId = d.ModeId + "_default_arena";
        d.MapVersion = 1;
        d.PathId = "";
        d.PathVersion = 1;
        d.DuelTactics = false;
    }
    // Depends only on mode and seed, so coop with seed 42 is "local-coop-42" each time, whoever
    // plays.
    d.MatchId = "local-" + d.ModeId + "-" + std::to_string(seed);
    d.ArenaShop = true;
    d.SevenLevelUpgrades = true;
    d.BossRework = true;
    d.OpeningManuals = false;
    d.RulesetId = "default";
    d.RulesetVersion = 1;
    d.Seed = seed;
    d.BattlefieldSkinId = "battlefield_default_cosmic";

    MatchPlayerDescriptor local;
    local.PlayerId = localId;
    local.PlayerSlotIndex = 0;
    local.DisplayName = "星核指揮官";
    local.BattlefieldSkinId = d.BattlefieldSkinId;
    d.Players.push_back(std::move(local));

    if (effective == MatchMode::Versus || effective == MatchMode::Coop) {
        const std::string trimmed = Platform::Text::Trim(opponentPlayerId);
        // A blank opponent, or one equal to the local id after trimming, is replaced by a bot id.
        // The comparison uses localId, so it also covers the "local-player" fallback: a blank
        // local id with opponent "local-player" in versus gives "rival-bot".
        const bool usable = !Platform::Text::IsNullOrWhiteSpace(opponentPlayerId) && trimmed != localId;
        MatchPlayerDescriptor other;
        other.PlayerId = usable ? trimmed : (effective == MatchMode::Versus ? "rival-bot" : "partner-bot");
        other.PlayerSlotIndex = 1;
        other.DisplayName = effective == MatchMode::Versus ? "星界對手" : "星界夥伴";
        other.BattlefieldSkinId = d.BattlefieldSkinId;
        d.Players.push_back(std::move(other));
    }
    return d;
}

} // namespace Pelloran::Core::Records
