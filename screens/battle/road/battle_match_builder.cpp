// Match construction: the hosted decision, the rosters, the descriptor, the PvP map pin, the solo run
// rules, the session and its authority.
#include <algorithm>
#include <exception>

#include "core/bridges/periodic_trial_progression_service.h"
#include "core/match/local_battle_authority.h"
#include "core/match/pvp_match_snapshot_validator.h"
#include "core/profile/player_service.h"
#include "platform/base/errors.h"
#include "platform/base/guid.h"
#include "platform/base/hash.h"
#include "platform/base/log.h"
#include "screens/battle/road/battle_road_controller.h"

namespace Pelloran::Screens::Battle {

using Core::Records::BattleMatchDescriptor;
using Core::Records::MatchMode;
using Core::Records::MatchPlayerDescriptor;
using Roster = Core::Battle::BattleSession::UnitRoster;

namespace {

constexpr std::string_view RivalName = "星界對手";
constexpr std::string_view DraftRivalName = "鏡像教練 · 電腦";
// Goes to the log only; the player reads the text given to FailToLobby.
constexpr std::string_view RosterRejected = "Match start rejected because one or both player rosters are empty.";

// Cuts from the first to the last non-blank character: for " ab " these are 1 and 2, so two
// characters are taken from 1. Blank or empty input gives an empty string, which callers use as
// their test for a missing value.
std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// Copies at most MaximumTeam leading entries and a shorter list whole. Parallel lists cut this way
// keep matching positions.
template <class T>
std::vector<T> FirstFive(const std::vector<T>& values) {
    return {values.begin(), values.begin() + std::min<size_t>(values.size(), BattleRoadController::MaximumTeam)};
}

// Modes without a case, Endless among them, get None.
Audio::GameMusicContext MusicFor(MatchMode mode) {
    switch (mode) {
    case MatchMode::Challenge: return Audio::GameMusicContext::Challenge;
    case MatchMode::Versus: return Audio::GameMusicContext::Versus;
    case MatchMode::Coop: return Audio::GameMusicContext::Coop;
    default: return Audio::GameMusicContext::None;
    }
}

} // namespace

// Settles the match in a fixed order: start data, rosters, descriptor, versus map, session, then
// the screen body. Each step relies on the ones before it, and each early return ends in a
// message, the lobby or a recovery, without reaching BuildScreenBody.
void BattleRoadController::BuildMatch(MatchMode mode, const HostedMatchStart* hostedStart) {
    // Taken on every build, so a route never outlives the battle it was handed to.
    activeExpedition_ = host_.TakePendingExpedition();
    // Only a challenge started on the device may be an expedition. The pending one has already
    // been taken, so a different kind of match uses it up rather than leaving it for a later
    // build.
    if (mode != MatchMode::Challenge || hostedStart) activeExpedition_.reset();
    BuildScreenStart(mode);
    const BattleRoadDefinitions& defs = host_.Definitions();
    const bool versusEnemies = mode == MatchMode::Versus || mode == MatchMode::Coop;
    const auto& enemies = versusEnemies ? defs.VersusEnemies : defs.AllEnemies;
    // BuildSession picks the same pool by mode and dereferences it without a test of its own, so
    // this check must stay ahead of it.
    if (!defs.Rules || !defs.PurpleSwordUnit || !enemies || enemies->empty()) {
        ShowMissingText("MissingData", "定義資源尚未建立，請先執行專案設定。", 36, {0.1f, 0.4f}, {0.9f, 0.6f});
        return;
    }

    // Cleared on each build and set only for a versus match whose draft is complete. The seed and
    // heroes are held in the controller's own line-up from here on.
    activeDraft_.reset();
    if (mode == MatchMode::Versus)
        if (const auto* draft = host_.ActiveDraftTraining(); draft && draft->IsComplete())
            activeDraft_ = DraftLineUp{draft->Seed(), draft->Selected()};

    // A start from the server is honoured only while its channel can carry the match; a draft
    // practice only takes the server's draft start.
    const bool hosted = hostedStart != nullptr && !hostedStart->Players.empty() &&
                        (!activeDraft_ || hostedStart->Mode == "draft") &&
                        host_.MatchChannelReady(!hostedStart->Mode.empty());
    // Kept in a member because hostedStart is only an argument; the fields below likewise take
    // from it what is needed after the build.
    hosted_ = hosted;
    hostedStartTick_ = hosted ? hostedStart->ServerTick : 0;
    arenaContest_ = hosted && mode == MatchMode::Versus ? hostedStart->Contest : std::string();
    // A "mirror" contest counts as friendly even without the server's flag, which also stops its
    // summons and merges from being published to missions.
    activeFriendly_ =
        hosted && mode == MatchMode::Versus && (hostedStart->Friendly || hostedStart->Contest == "mirror");
    activeFriendCoop_ = false;
    Core::Profile::PlayerService& players = host_.Players();
    // The local player's id, used below to tell the two hosted players apart and later to find the
    // player's own lane.
    activeMatchPlayerId_ = players.Profile().PlayerId;

    // Turns ids into definitions in order, up to MaximumTeam. An unknown id, or one with a null
    // definition, takes no place: the next known hero moves up, so the roster can be shorter than
    // the id list.
    auto definitionsOf = [&](const std::vector<std::string>& ids) {
        Roster roster;
        for (const auto& id : ids) {
            if (static_cast<int32_t>(roster.size()) >= MaximumTeam) break;
            if (auto it = defs.UnitsById.find(id); it != defs.UnitsById.end() && it->second)
                roster.push_back(it->second);
        }
        return roster;
    };
    // A null player gives an empty roster, which the fallbacks further down fill.
    auto teamOf = [&](const HostedMatchPlayer* player) {
        return player ? definitionsOf(player->TeamUnitIds) : Roster{};
    };
    Roster own;
    Roster other;
    // Set before the hosted branch, which then leaves the drafted heroes alone and takes only the
    // rival from the server.
    if (activeDraft_) own = definitionsOf(activeDraft_->Heroes);
    if (hosted) {
        const HostedMatchPlayer* mine = nullptr;
        const HostedMatchPlayer* theirs = nullptr;
        // The first entry on each side wins. The second test repeats the id comparison so that a
        // duplicate of the local player is never taken for the rival.
        for (const auto& p : hostedStart->Players) {
            if (!mine && p.PlayerId == activeMatchPlayerId_)
                mine = &p;
            else if (!theirs && p.PlayerId != activeMatchPlayerId_)
                theirs = &p;
        }
        if (!activeDraft_) own = teamOf(mine);
        other = teamOf(theirs);
    } else if (activeExpedition_) {
        own = definitionsOf(activeExpedition_->Heroes());
        // No separate opposing team exists on the device, so the other side mirrors the player's
        // own.
        other = own;
    } else if (activeDraft_) {
        other = own;
    } else {
        for (const auto& unit : players.CurrentTeam()) own.push_back(unit);
        other = own;
    }
    // If none of the sources gave a usable hero, the current team steps in, for hosted starts too.
    if (own.empty())
        for (const auto& unit : players.CurrentTeam()) own.push_back(unit);
    // The previews replace whatever was chosen above, so they must come after it. The evidence
    // roster below comes last and wins over this one.
    if (PreviewPremiumCombat) {
        own = definitionsOf({"ruzezire", "taiji", "moonfan", "frost", "volt"});
        other = own;
    }
    if (mode == MatchMode::Versus && !host_.PreviewPvpEvidenceState().empty()) {
        std::string detail;
        if (!TryResolvePvpEvidenceTeam(defs.AllUnits, own, detail)) {
            // A capture's diagnostic, never met in play: shown as written.
            const std::string message = "PvP evidence roster could not be resolved: " + detail;
            Platform::Log::Error(message);
            ShowMissingText("MissingEvidenceRoster", message, 30, {0.08f, 0.36f}, {0.92f, 0.64f}, true);
            return;
        }
        other = own;
    }
    // A rival whose heroes are all unknown plays the local roster. After this line the check below
    // can fail only when the player's own roster is empty.
    if (other.empty()) other = own;
    if (own.empty() || other.empty()) {
        Platform::Log::Error(std::string(RosterRejected));
        // The online match is given up before the lobby opens, so the player doesn't stay in a
        // match that never got built.
        if (hosted) host_.LeaveOnlineMatch();
        FailToLobby("隊伍資料未完成", "找不到可出戰的英雄，已安全返回大廳。請重新進入對戰。");
        return;
    }
    ownRoster_ = own;

    // The mode and music change only once both rosters are settled; the failures above leave
    // activeMode_ untouched.
    activeMode_ = mode;
    host_.PlayMusic(MusicFor(mode));

    // A start that names its mode seats what that mode seats: a trial or an endless run has one player.
    const size_t seats = mode == MatchMode::Challenge || mode == MatchMode::Endless ? 1 : 2;
    // Three sources: the local profile, a start that names no mode, which needs two players, and a
    // start that names its mode, which needs as many as that mode seats.
    BattleMatchDescriptor descriptor = !hosted                     ? BuildMatchDescriptor(mode, own)
                                       : hostedStart->Mode.empty() ? BuildServerMatchDescriptor(mode, *hostedStart)
                                                                   : DescribeHostedStart(mode, *hostedStart, seats);

    // Stays null outside versus, and is passed on that way.
    std::shared_ptr<const Core::Maps::BattleMapInstance> map;
    if (mode == MatchMode::Versus) {
        std::string error;
        if (!TryResolveFormalPvpMap(&descriptor, map, error)) {
            Platform::Log::Error("PvP map check failed: " + error);
            if (hosted) {
                // A hosted match goes to the host's recovery, while a local one shows the reason.
                // Building stops there, so the header supplies the way back to the lobby.
                host_.RecoverHostedMatch();
                return;
            }
            host_.AddHeader(*screen_.Get(), host_.ModeTitle(mode), [this] { host_.ShowLobby(); });
            ShowMissingText("MissingPvpMap", "PvP 戰場驗證失敗：" + error, 30, {0.08f, 0.36f}, {0.92f, 0.64f});
            return;
        }
        ApplyPvpDescriptorPresentation(descriptor, *map);
    }

    // BuildSession has already told the player about a failure and chosen where to go, so nothing
    // is added here.
    if (!BuildSession(mode, hostedStart, hosted, descriptor, own, other, map)) return;
    BuildScreenBody(mode, map);
    // The exhibition places its hero's opening balls and watches its star fates over the built screen.
    if (activeExpedition_ && activeExpedition_->Exhibition() && match_) {
        host_.StartExhibitionBoard();
        RefreshBattle();
    }
}

// Builds the session and its authority in locals and hands them to the members only when
// everything has passed. False means the members are empty and the player has been sent to the
// lobby or to recovery.
bool BattleRoadController::BuildSession(MatchMode mode, const HostedMatchStart* hostedStart, bool hosted,
                                        const BattleMatchDescriptor& descriptor, const Roster& own, const Roster& other,
                                        std::shared_ptr<const Core::Maps::BattleMapInstance> map) {
    const BattleRoadDefinitions& defs = host_.Definitions();
    // An expedition brings its own rules and wins over the selected floor or trial. With no solo
    // progression, and in the other modes, this stays empty.
    std::optional<Core::Battle::SoloModeRunRules> soloRules;
    if (mode == MatchMode::Challenge && activeExpedition_) {
        soloRules = activeExpedition_->Rules();
    } else if (mode == MatchMode::Challenge && defs.SoloProgression) {
        if (selection_.PeriodicTrialSelected) {
            // A hosted trial uses the server's period. On the device it is the current cycle's id,
            // or empty without a progression service.
            std::string period = hosted ? hostedStart->Period : std::string();
            if (!hosted)
                if (auto* periodic = host_.PeriodicProgression()) period = periodic->CurrentCycle().Id;
            soloRules = defs.SoloProgression->ResolvePeriodicTrial(selection_.PeriodicTrialStage, period);
        } else {
            soloRules = defs.SoloProgression->ResolveChallenge(selection_.ChallengeFloor);
        }
    }
    // What the screen shows can differ from what the session gets: endless rules are resolved for
    // display only, and setup.SoloRules still takes soloRules.
    displayRules_ = soloRules;
    if (!displayRules_ && mode == MatchMode::Endless && defs.SoloProgression)
        displayRules_ = defs.SoloProgression->ResolveEndless();
    try {
        // A hosted coop session is built around the descriptor's first player, so both devices
        // seat the teams alike. With A in slot 0 and B in slot 1, B's device has primary A and
        // swapped true: PlayerRoster is A's team, held in other, and PartnerRoster is B's own.
        std::string primary = activeMatchPlayerId_;
        if (hosted && mode == MatchMode::Coop && !descriptor.Players.empty())
            primary = descriptor.Players.front().PlayerId;
        const bool swapped = primary != activeMatchPlayerId_;
        auto enemies = mode == MatchMode::Versus || mode == MatchMode::Coop ? defs.VersusEnemies : defs.AllEnemies;
        if (hosted && !hostedStart->Mode.empty()) {
            // The pool belongs to the shared definitions, so a copy is sorted. Ordering by id
            // removes any dependence on load order, so that a seeded pick by position means the
            // same enemy wherever the match is run.
            auto ordered = std::make_shared<Core::Battle::EnemyPool>(*enemies);
            std::stable_sort(ordered->begin(), ordered->end(),
                             [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
            enemies = ordered;
        }
        Core::Match::MatchSessionSetup setup;
        setup.Mode = mode;
        setup.Rules = defs.Rules;
        setup.PlayerRoster = swapped ? other : own;
        setup.PartnerRoster = swapped ? own : other;
        setup.Enemies = enemies;
        setup.Seed = descriptor.Seed;
        setup.LocalPlayerId = primary;
        // Points at the caller's descriptor rather than a copy. It lives in BuildMatch, so it
        // outlasts this call but not that one.
        setup.Descriptor = &descriptor;
        setup.BattleUpgrades = defs.BattleUpgrades;
        setup.BattleMap = map;
        setup.SoloRules = soloRules;
        // The draft practice's rival is the server's mirror coach, never a player.
        setup.RemotePlayersAreHuman = hosted && !activeDraft_;
        setup.SharedSpeedAvailable = hosted && hostedStart->CoopSpeedAvailable;
        // Set for hosted coop alone; other matches keep the setup's defaults.
        if (hosted && mode == MatchMode::Coop) {
            setup.CoopWeek = hostedStart->CoopWeek;
            setup.Snowfall = hostedStart->Snowfall;
        }
        auto match = std::make_shared<Core::Match::MatchSession>(std::move(setup));
        std::shared_ptr<Core::Match::IBattleAuthority> authority;
        // The authority always gets the local player's id, even where the session was built around
        // the partner.
        if (hosted)
            authority = host_.CreateHostedAuthority(activeMatchPlayerId_, match);
        else if (mode == MatchMode::Challenge)
            authority = std::make_shared<Core::Match::LocalBattleAuthority>(activeMatchPlayerId_, match);
        else
            authority = host_.CreateLocalAuthority(activeMatchPlayerId_, match);
        // A missing authority or lane is thrown rather than returned, so that it takes the same
        // clean-up path as a failed construction.
        if (!authority) throw Platform::InvalidOperationError("The battle service gave no authority.");
        auto* lane = match->GetLane(activeMatchPlayerId_);
        if (!lane || !lane->Battle || !lane->Combat)
            throw Platform::InvalidOperationError("The local player has no lane.");
        // Published only after the lane checks, so no half-built match is ever visible. battle_
        // and combat_ are borrowed from the lane, which the session holds: they are valid only as
        // long as match_ keeps it alive.
        match_ = std::move(match);
        authority_ = std::move(authority);
        battle_ = lane->Battle.get();
        combat_ = lane->Combat.get();
    } catch (const std::exception& e) {
        Platform::Log::Exception(e);
        // Members from an earlier battle may still be set, so the session, its authority and the
        // two borrowed pointers are dropped together.
        match_.reset();
        authority_.reset();
        battle_ = nullptr;
        combat_ = nullptr;
        // A server tick of 1 or more means the match is already running there, so it is recovered.
        // At tick 0 it is left, and the player returns to the lobby.
        if (hosted && hostedStart->ServerTick >= 1) {
            host_.RecoverHostedMatch();
            return false;
        }
        if (hosted) host_.LeaveOnlineMatch();
        FailToLobby("無法建立戰局", "戰鬥資料不完整，已安全返回大廳。");
        return false;
    }
    // Per-match state is reset only on success. The local id is drawn fresh for each build and is
    // separate from the descriptor's MatchId.
    matchRewardRecorded_ = false;
    localMatchId_ = Platform::Guid::NewGuid();
    transientBattleFeedback_.clear();
    transientBattleFeedbackUntil_ = 0.0f;
    return true;
}

void BattleRoadController::FailToLobby(std::string_view title, std::string_view text) {
    // The lobby is opened first so the message has a screen beneath it; closing the message shows
    // the lobby again.
    host_.ShowLobby();
    host_.ShowMessage(title, text, [this] { host_.ShowLobby(); });
}

// Describes a match started on the device. The team is the roster already resolved by BuildMatch,
// while levels, ranks and loadouts come from the profile, the loan or the fixed practice values.
BattleMatchDescriptor BattleRoadController::BuildMatchDescriptor(
    MatchMode mode, const std::vector<std::shared_ptr<const Core::Units::UnitDefinition>>& team) {
    const Core::Profile::PlayerProfile& profile = host_.Players().Profile();
    // An expedition plays the day's own seed.
    // The PvP evidence match plays one fixed line-up at the lowest strength, so every capture sees the
    // same battle.
    const bool evidence = mode == MatchMode::Versus && !host_.PreviewPvpEvidenceState().empty();
    const bool draft = mode == MatchMode::Versus && activeDraft_;
    // The first source that applies wins: expedition, draft, evidence, then a hash of a new GUID.
    // The hash is unsigned and its cast may be negative: 0xFFFFFFFF becomes -1.
    const int32_t seed = activeExpedition_ ? activeExpedition_->Seed()
                         : draft           ? activeDraft_->Seed
                         : evidence        ? PreviewEvidenceSeed
                                           : static_cast<int32_t>(Platform::Hash::Fnv1a32(Platform::Guid::NewGuid()));
    // The rival's id is left empty, so the loop below treats an entry that doesn't carry the
    // profile's id as the other side.
    BattleMatchDescriptor d = BattleMatchDescriptor::CreateLocal(mode, seed, profile.PlayerId, "");
    d.DuelTactics = mode == MatchMode::Versus && !draft;
    // The capture fixtures' matches carry no module at all, so no manual choice holds their first
    // commands back or covers their board.
    d.OpeningManuals = !evidence && !PreviewPremiumCombat;
    // Null units are skipped here once. The level and constellation lists below are filled in the
    // order of ids and must keep its length, since entry i of each describes hero i.
    std::vector<std::string> ids;
    for (const auto& unit : team) {
        if (!unit) continue;
        if (static_cast<int32_t>(ids.size()) >= MaximumTeam) break;
        ids.push_back(unit->Id());
    }
    const int32_t rank = evidence ? 1 : std::max(1, profile.AccountLevel);
    for (MatchPlayerDescriptor& player : d.Players) {
        if (player.PlayerId == profile.PlayerId) {
            player.DisplayName = profile.DisplayName;
            player.Rank = rank;
            player.TeamUnitIds = ids;
            // Emptied first, because the branches below append to these lists.
            player.TeamUnitLevels.clear();
            player.TeamUnitConstellations.clear();
            player.OverclockLoadouts.clear();
            if (evidence) {
                player.TeamUnitLevels.assign(ids.size(), 1);
                player.TeamUnitConstellations.assign(ids.size(), 0);
                // Leaves before the loadouts are copied, so the evidence team carries none.
                continue;
            }
            // Loaned heroes play at the loan level with the route's ranks and no modules of the player's.
            if (activeExpedition_) {
                player.TeamUnitLevels.assign(ids.size(), Core::Battle::StarExpedition::LoanLevel);
                for (const auto& id : ids) player.TeamUnitConstellations.push_back(activeExpedition_->LoanRank(id));
                continue;
            }
            if (draft) {
                // Unlike the two cases above, a draft carries on: the next loop then runs over an
                // empty list, so no hero gets a second level, and the loadout copy still takes
                // place.
                player.TeamUnitLevels.assign(ids.size(), Core::Match::DraftTrainingSession::NormalizedLevel);
                player.TeamUnitConstellations.assign(ids.size(), 0);
            }
            for (const auto& id : draft ? std::vector<std::string>() : ids) {
                const auto entry = std::find_if(profile.Units.begin(), profile.Units.end(),
                                                [&](const auto& u) { return u.UnitId == id; });
                // A hero missing from the profile plays at level 1 with constellation 0, and
                // stored values are raised to those minimums: a stored level of 0 becomes 1.
                player.TeamUnitLevels.push_back(entry == profile.Units.end() ? 1 : std::max(1, entry->Level));
                player.TeamUnitConstellations.push_back(
                    entry == profile.Units.end() ? 0 : std::max(0, entry->Constellation));
            }
            for (const auto& loadout : profile.Overclock.Loadouts)
                if (std::find(ids.begin(), ids.end(), loadout.UnitId) != ids.end())
                    player.OverclockLoadouts.push_back(loadout.Clone());
        } else if (mode == MatchMode::Versus) {
            // The local rival mirrors the player's heroes and rank but not their growth: level 1,
            // or the practice level in a draft, with no constellations. In other modes a second
            // entry stays as CreateLocal made it.
            player.DisplayName = std::string(draft ? DraftRivalName : RivalName);
            player.Rank = rank;
            player.TeamUnitIds = ids;
            player.TeamUnitLevels.assign(ids.size(), draft ? Core::Match::DraftTrainingSession::NormalizedLevel : 1);
            player.TeamUnitConstellations.assign(ids.size(), 0);
        }
    }
    return d;
}

std::vector<std::string> BattleRoadController::ResolvePvpEvidenceRosterIds() {
    return {PvpEvidenceRosterIds.begin(), PvpEvidenceRosterIds.end()};
}

// All or nothing: each fixed id must occur exactly once in definitions, or team is left empty and
// detail names the id. The team is emptied before definitions is read, so the two must not be the
// same vector.
bool BattleRoadController::TryResolvePvpEvidenceTeam(const Roster& definitions, Roster& team, std::string& detail) {
    team.clear();
    detail.clear();
    for (const std::string_view id : PvpEvidenceRosterIds) {
        std::shared_ptr<const Core::Units::UnitDefinition> match;
        // Counts through the whole list instead of stopping at the first hit, since a second
        // definition with the same id is refused just like a missing one.
        int32_t count = 0;
        for (const auto& unit : definitions)
            if (unit && unit->Id() == id) {
                match = unit;
                ++count;
            }
        if (count != 1) {
            team.clear();
            detail = "fixed-roster-missing-or-duplicate:" + std::string(id);
            return false;
        }
        team.push_back(std::move(match));
    }
    return true;
}

Core::Profile::DamageNumberDisplayMode
BattleRoadController::ResolvePvpPreviewDamageNumberMode(std::string_view evidenceState,
                                                        Core::Profile::DamageNumberDisplayMode playerMode) {
    // One preview state forces floating numbers; any other state, the empty one included, keeps
    // the player's setting.
    return evidenceState == "multi-damage" ? Core::Profile::DamageNumberDisplayMode::Floating : playerMode;
}

BattleMatchDescriptor BattleRoadController::BuildServerMatchDescriptor(MatchMode mode, const HostedMatchStart& start) {
    return DescribeHostedStart(mode, start, 2);
}

// Builds the descriptor from the server's players, ordered by slot. seats is a minimum, not a
// limit: with seats 1 and two named players both are kept, and of three only the two lowest slots
// remain. It must be at least 1, as players[0] is read below.
BattleMatchDescriptor BattleRoadController::DescribeHostedStart(MatchMode mode, const HostedMatchStart& start,
                                                                size_t seats) {
    // Pointers into start.Players, so start must outlive this list. Entries with a blank id are
    // left out before the count is checked.
    std::vector<const HostedMatchPlayer*> players;
    for (const auto& p : start.Players)
        if (!Trimmed(p.PlayerId).empty()) players.push_back(&p);
    // A stable sort keeps the server's order where two players share a slot.
    std::stable_sort(players.begin(), players.end(),
                     [](const auto* a, const auto* b) { return a->PlayerSlotIndex < b->PlayerSlotIndex; });
    if (players.size() < seats)
        throw Platform::InvalidOperationError(seats > 1 ? "The server match requires two players."
                                                        : "The server match names no player.");
    if (players.size() > 2) players.resize(2);
    BattleMatchDescriptor d = BattleMatchDescriptor::CreateLocal(
        mode, start.Seed, Trimmed(players[0]->PlayerId), players.size() > 1 ? Trimmed(players[1]->PlayerId) : "");
    d.MatchId = start.MatchId;
    // Both values must match exactly, so a start that names no mode never has duel tactics.
    d.DuelTactics = start.Mode == "versus" && start.PvpRevision == "skyport-5";
    d.OpeningManuals = start.OpeningManuals;
    d.ArenaShop = start.ArenaShop;
    d.SevenLevelUpgrades = start.SevenLevelUpgrades;
    d.BossRework = start.BossRework;
    // CreateLocal's own players are replaced, as they know nothing of the server's names, ranks,
    // teams and loadouts.
    d.Players.clear();
    for (const HostedMatchPlayer* p : players) {
        MatchPlayerDescriptor player;
        player.PlayerId = Trimmed(p->PlayerId);
        player.PlayerSlotIndex = p->PlayerSlotIndex;
        // Trimming serves only to detect a blank name; a real one is kept as sent.
        player.DisplayName = Trimmed(p->DisplayName).empty() ? "ORLUNE Player" : p->DisplayName;
        player.BattlefieldSkinId = d.BattlefieldSkinId;
        player.Rank = std::max(1, p->Rank);
        // All three lists are cut at the same limit, so a hero's level and constellation stay at
        // its own index.
        player.TeamUnitIds = FirstFive(p->TeamUnitIds);
        player.TeamUnitLevels = FirstFive(p->TeamUnitLevels);
        player.TeamUnitConstellations = FirstFive(p->TeamUnitConstellations);
        for (const auto& loadout : p->OverclockLoadouts) player.OverclockLoadouts.push_back(loadout.Clone());
        d.Players.push_back(std::move(player));
    }
    return d;
}

// Accepts a versus map only if the mode definition, the registry and the validator all agree with
// the descriptor. On success both the out parameter and activePvpMap_ hold the same instance.
bool BattleRoadController::TryResolveFormalPvpMap(const BattleMatchDescriptor* descriptor,
                                                  std::shared_ptr<const Core::Maps::BattleMapInstance>& map,
                                                  std::string& error) {
    map.reset();
    error.clear();
    const BattleRoadDefinitions& defs = host_.Definitions();
    if (!descriptor) {
        error = "descriptor missing";
        return false;
    }
    if (!defs.PvpMode) {
        error = "mode definition missing";
        return false;
    }
    const auto& mode = *defs.PvpMode;
    std::string validation;
    const bool valid = mode.Validate(validation);
    // The mode must name the same map and ruleset as the descriptor, seat exactly two and be run
    // by the server. A single mismatch refuses the map.
    if (!valid || mode.ModeId() != "pvp" || mode.DefaultMapId() != descriptor->MapId ||
        !mode.AllowsMap(descriptor->MapId) || mode.RulesetId() != descriptor->RulesetId || mode.MinimumPlayers() != 2 ||
        mode.MaximumPlayers() != 2 || !mode.ServerAuthoritative()) {
        // The definition's own complaint is preferred; the general text stands in when it had
        // none.
        error = !Trimmed(validation).empty() ? validation : "mode pin mismatch";
        return false;
    }
    if (!defs.MapRegistry) return false;
    std::shared_ptr<Core::Maps::BattleMapDefinition> definition;
    // Map and path are looked up by id and version together, and the registry words the error
    // itself.
    if (!defs.MapRegistry->TryResolvePinnedPvp(descriptor->MapId, descriptor->MapVersion, descriptor->PathId,
                                               descriptor->PathVersion, definition, error))
        return false;
    try {
        // Cosmetic skins are the host's; without one the map's own default dresses the arena.
        auto instance = std::make_shared<const Core::Maps::BattleMapInstance>(definition, definition->DefaultSkinId());
        Core::Match::PvpMatchSnapshotValidator validator;
        // Reports a mismatch by throwing, so the lines after it run only for an accepted pair.
        // Nothing is published before this call.
        validator.ValidateDescriptor(descriptor, instance.get());
        map = instance;
        activePvpMap_ = instance;
        return true;
    } catch (const Platform::ArgumentError& e) {
        error = e.what();
    } catch (const Platform::InvalidOperationError& e) {
        error = e.what();
    }
    // Reached only from the two handlers above; a refused map must not remain as the active one.
    map.reset();
    activePvpMap_.reset();
    return false;
}

// Gives the local player the map instance's skin and everyone else the map's default. It changes
// the descriptor, so it must run before BuildSession passes that on.
void BattleRoadController::ApplyPvpDescriptorPresentation(BattleMatchDescriptor& descriptor,
                                                          const Core::Maps::BattleMapInstance& map) {
    descriptor.BattlefieldSkinId = map.SkinId();
    // Falls back to the profile's id when no match player has been set.
    const std::string local = activeMatchPlayerId_.empty() ? host_.Players().Profile().PlayerId : activeMatchPlayerId_;
    for (MatchPlayerDescriptor& player : descriptor.Players)
        player.BattlefieldSkinId = player.PlayerId == local ? map.SkinId() : map.Definition()->DefaultSkinId();
}

// Runs the session on the device through the same authority class that BuildSession creates
// directly for a challenge.
std::shared_ptr<Core::Match::IBattleAuthority>
IBattleRoadHost::CreateLocalAuthority(const std::string& playerId, std::shared_ptr<Core::Match::MatchSession> match) {
    return std::make_shared<Core::Match::LocalBattleAuthority>(playerId, std::move(match));
}

} // namespace Pelloran::Screens::Battle
