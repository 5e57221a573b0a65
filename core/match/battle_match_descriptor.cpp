/*
 * Converts match and player descriptors to and from JSON, and builds the descriptor of a match
 * started locally. CreateLocal reduces the mode to one of four, picks map, path and rules from it,
 * and then adds one or two players. The texts derived from the mode need ModeId to be set first.
 */
#include "core/match/battle_match_descriptor.h"

#include "platform/base/text.h"

namespace Pelloran::Core::Match {

using Platform::Json::json;
using Platform::Json::Read;
using Platform::Json::Write;

// The keys here must stay spelled as in ToJson below, or a field is written under one name and
// looked for under another.
void FromJson(const json& j, MatchPlayerDescriptor& value) {
    Read(j, "PlayerId", value.PlayerId);
    Read(j, "PlayerSlotIndex", value.PlayerSlotIndex);
    Read(j, "DisplayName", value.DisplayName);
    Read(j, "AvatarId", value.AvatarId);
    Read(j, "BattlefieldSkinId", value.BattlefieldSkinId);
    Read(j, "Rank", value.Rank);
    Read(j, "TeamUnitIds", value.TeamUnitIds);
    Read(j, "TeamUnitLevels", value.TeamUnitLevels);
    Read(j, "TeamUnitConstellations", value.TeamUnitConstellations);
    Read(j, "OverclockLoadouts", value.OverclockLoadouts);
}

json ToJson(const MatchPlayerDescriptor& value) {
    json j = json::object();
    Write(j, "PlayerId", value.PlayerId);
    Write(j, "PlayerSlotIndex", value.PlayerSlotIndex);
    Write(j, "DisplayName", value.DisplayName);
    Write(j, "AvatarId", value.AvatarId);
    Write(j, "BattlefieldSkinId", value.BattlefieldSkinId);
    Write(j, "Rank", value.Rank);
    Write(j, "TeamUnitIds", value.TeamUnitIds);
    Write(j, "TeamUnitLevels", value.TeamUnitLevels);
    Write(j, "TeamUnitConstellations", value.TeamUnitConstellations);
    Write(j, "OverclockLoadouts", value.OverclockLoadouts);
    return j;
}

// A new field needs a line here and one in the matching ToJson; with only one of them it is lost
// on a round trip.
void FromJson(const json& j, BattleMatchDescriptor& value) {
    Read(j, "MatchId", value.MatchId);
    Read(j, "OpeningManuals", value.OpeningManuals);
    Read(j, "ArenaShop", value.ArenaShop);
    Read(j, "DuelTactics", value.DuelTactics);
    Read(j, "SevenLevelUpgrades", value.SevenLevelUpgrades);
    Read(j, "BossRework", value.BossRework);
    Read(j, "ModeId", value.ModeId);
    Read(j, "MapId", value.MapId);
    Read(j, "MapVersion", value.MapVersion);
    Read(j, "PathId", value.PathId);
    Read(j, "PathVersion", value.PathVersion);
    Read(j, "RulesetId", value.RulesetId);
    Read(j, "RulesetVersion", value.RulesetVersion);
    Read(j, "Seed", value.Seed);
    Read(j, "BattlefieldSkinId", value.BattlefieldSkinId);
    Read(j, "Players", value.Players);
}

json ToJson(const BattleMatchDescriptor& value) {
    json j = json::object();
    Write(j, "MatchId", value.MatchId);
    Write(j, "OpeningManuals", value.OpeningManuals);
    Write(j, "ArenaShop", value.ArenaShop);
    Write(j, "DuelTactics", value.DuelTactics);
    Write(j, "SevenLevelUpgrades", value.SevenLevelUpgrades);
    Write(j, "BossRework", value.BossRework);
    Write(j, "ModeId", value.ModeId);
    Write(j, "MapId", value.MapId);
    Write(j, "MapVersion", value.MapVersion);
    Write(j, "PathId", value.PathId);
    Write(j, "PathVersion", value.PathVersion);
    Write(j, "RulesetId", value.RulesetId);
    Write(j, "RulesetVersion", value.RulesetVersion);
    Write(j, "Seed", value.Seed);
    Write(j, "BattlefieldSkinId", value.BattlefieldSkinId);
    Write(j, "Players", value.Players);
    return j;
}

BattleMatchDescriptor BattleMatchDescriptor::CreateLocal(MatchMode mode, int32_t seed, const std::string& localPlayerId,
                                                         const std::string& opponentPlayerId) {
    // Trimmed up front because the opponent's id is compared with this form further down.
    const std::string localId =
        Platform::Text::IsNullOrWhiteSpace(localPlayerId) ? "local-player" : Platform::Text::Trim(localPlayerId);

    // Any value other than Endless, Versus or Coop plays as a challenge.
    const MatchMode effective = mode == MatchMode::Endless || mode == MatchMode::Versus || mode == MatchMode::Coop
                                    ? mode
                                    : MatchMode::Challenge;
    BattleMatchDescriptor d;
    // The mode has already been reduced to these four values, so ModeId is set on every path.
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
        // Built from ModeId, so coop gets "coop_default_arena" and a challenge gets
        // "challenge_default_arena".
        d.MapId = d.ModeId + "_default_arena";
        d.MapVersion = 1;
        d.PathId = "";
        d.PathVersion = 1;
        // Versus is the one mode that turns this on; the flags set further down are the same for
        // all modes.
        d.DuelTactics = false;
    }
    // Depends on mode and seed alone: Versus with seed 42 gives "local-pvp-42", and starting the
    // same pair again gives the same id.
    d.MatchId = "local-" + d.ModeId + "-" + std::to_string(seed);
    d.ArenaShop = true;
    d.SevenLevelUpgrades = true;
    d.BossRework = true;
    d.OpeningManuals = false;
    d.RulesetId = "default";
    d.RulesetVersion = 1;
    d.Seed = seed;
    d.BattlefieldSkinId = "battlefield_default_cosmic";

    // The local player is pushed first, so its position in Players equals its slot index, 0.
    // Avatar, rank, team and loadouts aren't set here and keep their defaults.
    MatchPlayerDescriptor local;
    local.PlayerId = localId;
    local.PlayerSlotIndex = 0;
    local.DisplayName = "星核指揮官";
    local.BattlefieldSkinId = d.BattlefieldSkinId;
    d.Players.push_back(std::move(local));

    // Endless and challenge matches end up with a single player, and opponentPlayerId is ignored
    // for them.
    if (effective == MatchMode::Versus || effective == MatchMode::Coop) {
        const std::string trimmed = Platform::Text::Trim(opponentPlayerId);
        // An opponent with the local player's id would make the two indistinguishable, so it
        // counts as not given. With local "p1" and opponent " p1 ", the trimmed texts match and
        // the bot id is used. The same happens to "local-player" when the local id was blank.
        const bool usable = !Platform::Text::IsNullOrWhiteSpace(opponentPlayerId) && trimmed != localId;
        MatchPlayerDescriptor other;
        // The fallback id differs by mode: "rival-bot" in Versus, "partner-bot" in coop.
        other.PlayerId = usable ? trimmed : (effective == MatchMode::Versus ? "rival-bot" : "partner-bot");
        other.PlayerSlotIndex = 1;
        other.DisplayName = effective == MatchMode::Versus ? "星界對手" : "星界夥伴";
        other.BattlefieldSkinId = d.BattlefieldSkinId;
        d.Players.push_back(std::move(other));
    }
    return d;
}

} // namespace Pelloran::Core::Match
