/*
 * Builds a match from its setup and offers lookups over the finished lanes. The constructor
 * settles the descriptor first, because each lane reads its hero ranks and levels from it, then
 * creates the lanes, links them for co-op and binds the rules that span them. Lanes live in
 * lanes_, keyed by trimmed player id, while laneOrder_ remembers the order of creation; AddLane is
 * the one place here that extends either, and it keeps them in step. Versus adds a pinned map, a
 * frame gate and a goal committer before its lanes exist.
 */
#include "core/match/match_session.h"

#include <algorithm>

#include "core/match/coop_week.h"
#include "core/units/unit_definition.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Match {

using Battle::BattleSession;
using Combat::CombatRuntime;
using Platform::ArgumentError;
using Platform::ArgumentNullError;
using Platform::InvalidOperationError;

namespace {

bool Blank(std::string_view text) { return Platform::Text::IsNullOrWhiteSpace(text); }

// Null roster entries are skipped, so the result can be shorter than the roster.
std::vector<std::string> RosterIds(const MatchSession::UnitRoster& roster) {
    std::vector<std::string> ids;
    ids.reserve(roster.size());
    for (const auto& unit : roster) {
        if (unit != nullptr) ids.push_back(unit->Id());
    }
    return ids;
}

} // namespace

// The table is built on the first call and the same map is returned afterwards, so the reference
// stays valid.
const std::map<std::string, int32_t, std::less<>>& MatchSession::MonsterDispatchPrices() {
    static const std::map<std::string, int32_t, std::less<>> prices = {
        {"meteor-sprinter", 60}, {"rift-twin", 120}, {"glass-warden", 180}};
    return prices;
}

MatchSession::MatchSession(MatchSessionSetup setup) : mode_(setup.Mode) {
    if (setup.Rules == nullptr) throw ArgumentNullError("rules");
    if (setup.PlayerRoster.empty()) throw ArgumentError("Player roster is empty.", "playerRoster");
    if (setup.Enemies == nullptr || setup.Enemies->empty()) throw ArgumentError("Enemy registry is empty.", "enemies");
    rules_ = std::move(setup.Rules);
    battleUpgrades_ = std::move(setup.BattleUpgrades);
    // Trimmed because lanes are keyed by trimmed ids: " p1 " and "p1" must be the same player.
    localPlayerId_ =
        Blank(setup.LocalPlayerId) ? std::string("local-player") : Platform::Text::Trim(setup.LocalPlayerId);

    // Only endless and challenge runs honour SoloRules; the other modes take the compatibility
    // rules even when the setup supplies some.
    switch (setup.Mode) {
    case Records::MatchMode::Endless:
        soloModeRules_ = setup.SoloRules ? *setup.SoloRules : Battle::SoloModeRunRules::Endless(nullptr);
        break;
    case Records::MatchMode::Challenge:
        soloModeRules_ = setup.SoloRules ? *setup.SoloRules : Battle::SoloModeRunRules::Challenge(nullptr);
        break;
    default: soloModeRules_ = Battle::SoloModeRunRules::LegacyEndlessCompatibility(); break;
    }

    // Works on a copy, since the steps below rewrite ids and fill in teams, and the caller's
    // descriptor must not change with them.
    descriptor_ = setup.Descriptor != nullptr
                      ? CloneDescriptor(setup.Descriptor)
                      : Records::BattleMatchDescriptor::CreateLocal(setup.Mode, setup.Seed, localPlayerId_, "");

    if (setup.Mode == Records::MatchMode::Versus) {
        if (setup.BattleMap == nullptr)
            throw ArgumentNullError("battleMap", "PvP requires an explicitly pinned BattleMapInstance.");
        pvpMap_ = std::move(setup.BattleMap);
        // The versus lanes and a gate created here all share this one copy of the enemy pool.
        pvpEnemyDefinitions_ = std::make_shared<const Battle::EnemyPool>(*setup.Enemies);
        pvpFrameGate_ = setup.FrameGate != nullptr
                            ? std::move(setup.FrameGate)
                            : std::make_shared<PvpSessionFrameGate>(pvpMap_, pvpEnemyDefinitions_);
        // Comes before the validation and the id comparison below, because it is handed both the
        // descriptor and the local id that they use.
        pvpFrameGate_->CanonicalizeIdentities(descriptor_, localPlayerId_);
        ValidatePinnedDescriptor();
        const bool present =
            std::any_of(descriptor_.Players.begin(), descriptor_.Players.end(),
                        [&](const Records::MatchPlayerDescriptor& p) { return p.PlayerId == localPlayerId_; });
        // Only the local lane and, when remote players are human, the others are played by people; a
        // match of bots alone could never be decided for anyone.
        const bool human = present || (setup.RemotePlayersAreHuman && !descriptor_.Players.empty());
        if (!human) throw ArgumentError("A versus match needs a human lane.", "descriptor");
        // Reached only when remote players are human; otherwise an absent local player has already
        // failed the human lane check.
        if (!present) throw InvalidOperationError("Local player is absent from the pinned PvP descriptor.");
        pvpGoalTransitions_ = std::make_unique<PvpGoalTransitionState>(1);
        if (setup.GoalCommitter != nullptr) {
            pvpGoalCommitter_ = std::move(setup.GoalCommitter);
        } else {
            pvpCommitCore_ = std::make_unique<PvpGoalTransitionCommitter>();
            auto own =
                std::make_shared<PvpMatchGoalCommitter>(*pvpCommitCore_, descriptor_, *pvpMap_, *pvpGoalTransitions_);
            // A borrowed pointer, taken before ownership moves to pvpGoalCommitter_; it is valid
            // only while that member keeps this committer.
            pvpMatchCommitter_ = own.get();
            pvpGoalCommitter_ = std::move(own);
        }
    } else {
        // Blank ids are dropped and the rest trimmed so that AddLane, which compares with a
        // trimmed id, finds the player's entry.
        std::erase_if(descriptor_.Players, [](const Records::MatchPlayerDescriptor& p) { return Blank(p.PlayerId); });
        for (auto& player : descriptor_.Players) player.PlayerId = Platform::Text::Trim(player.PlayerId);
    }

    // The XOR gives this source a different seed from the match itself: Seed 0 becomes 23063 and
    // Seed 1 becomes 23062.
    random_ = setup.RandomProvider != nullptr
                  ? std::move(setup.RandomProvider)
                  : std::make_shared<Battle::DeterministicRandomProvider>(static_cast<int32_t>(setup.Seed ^ 0x5A17));

    if (setup.Mode == Records::MatchMode::Versus) {
        // These pointers lead into descriptor_.Players, so that vector must not grow until the
        // loop ends. Sorting by slot makes laneOrder_ follow the slots, whatever order the
        // descriptor lists.
        std::vector<const Records::MatchPlayerDescriptor*> players;
        for (const auto& player : descriptor_.Players) players.push_back(&player);
        std::stable_sort(players.begin(), players.end(),
                         [](const auto* a, const auto* b) { return a->PlayerSlotIndex < b->PlayerSlotIndex; });
        for (const Records::MatchPlayerDescriptor* player : players) {
            const bool local = player->PlayerId == localPlayerId_;
            const UnitRoster& roster = local || setup.PartnerRoster.empty() ? setup.PlayerRoster : setup.PartnerRoster;
            const Maps::BattleLaneInstance* mapLane = nullptr;
            int32_t matches = 0;
            // The scan goes on after a hit so that a second map lane for the same slot is noticed;
            // exactly one is required.
            for (const auto& candidate : pvpMap_->Lanes()) {
                if (candidate.PlayerSlotIndex() != player->PlayerSlotIndex) continue;
                mapLane = &candidate;
                ++matches;
            }
            if (matches == 0) throw InvalidOperationError("Sequence contains no matching element.");
            if (matches > 1) throw InvalidOperationError("Sequence contains more than one matching element.");
            // Unsigned arithmetic lets a large seed wrap instead of overflowing. With Seed 100,
            // slots 0, 1 and 2 get 100, 197 and 294.
            const int32_t laneSeed = static_cast<int32_t>(static_cast<uint32_t>(setup.Seed) +
                                                          static_cast<uint32_t>(player->PlayerSlotIndex) * 97u);
            AddLane(player->PlayerId, !local && !setup.RemotePlayersAreHuman, roster, pvpEnemyDefinitions_, laneSeed,
                    player->PlayerSlotIndex, mapLane);
        }
    } else {
        // The local player's lane is added first, so in co-op LaneAt(0) is the local side and
        // LaneAt(1) the partner.
        AddLane(localPlayerId_, false, setup.PlayerRoster, setup.Enemies, setup.Seed, -1, nullptr);
    }

    if (setup.Mode == Records::MatchMode::Coop) {
        BuildCoopLanes(setup.PlayerRoster, setup.PartnerRoster, setup.Enemies, setup.Seed, setup.RemotePlayersAreHuman,
                       setup.CoopWeek);
        const auto coopLane = [](PlayerLaneRuntime& lane) {
            return CoopLane{lane.PlayerId, lane.IsBot, lane.Battle.get(), lane.Combat.get()};
        };
        // Needs both lanes, so it follows BuildCoopLanes; the team receives raw pointers to
        // battles and combats that the lanes own.
        team_ = std::make_unique<CoopTeam>(*this, coopLane(LaneAt(0)), coopLane(LaneAt(1)), setup.SharedSpeedAvailable,
                                           setup.Snowfall);
    }

    // Runs after the lanes are built, so heroes filled in from a roster here have no part in the
    // ranks and levels AddLane looked up.
    PopulateDescriptorTeams(localPlayerId_, setup.PlayerRoster, setup.PartnerRoster);
    if (setup.Mode == Records::MatchMode::Versus) pvpPressure_ = std::make_unique<PvpPressureSystem>();
    phase_ = Records::MatchPhase::Playing;
    outcome_ = Records::MatchOutcome::Playing;
    BindDarkBladeMerges();
    // Descriptor players without a lane are passed over, because ConfigureOverclock throws for
    // them.
    for (const auto& player : descriptor_.Players) {
        if (lanes_.contains(player.PlayerId)) ConfigureOverclock(player.PlayerId, player.OverclockLoadouts);
    }
    BindOverclockOpposition();
    goalPairs_.reserve(64);
}

MatchSession::~MatchSession() = default;

void MatchSession::BuildCoopLanes(const UnitRoster& playerRoster, const UnitRoster& partnerRoster,
                                  const std::shared_ptr<const Battle::EnemyPool>& enemies, int32_t seed,
                                  bool remotePlayersAreHuman, std::string_view coopWeek) {
    // The partner is the first descriptor player with a non-blank id other than the local one;
    // further entries are ignored.
    std::string partnerId;
    for (const auto& player : descriptor_.Players) {
        if (!Blank(player.PlayerId) && Platform::Text::Trim(player.PlayerId) != localPlayerId_) {
            partnerId = Platform::Text::Trim(player.PlayerId);
            break;
        }
    }
    // The second name avoids a clash when the local player is itself called "partner-bot", since
    // AddLane refuses a repeated id.
    if (partnerId.empty()) partnerId = localPlayerId_ == "partner-bot" ? "partner-bot-2" : "partner-bot";
    const int32_t partnerSeed = static_cast<int32_t>(static_cast<uint32_t>(seed) + 97u);
    AddLane(partnerId, !remotePlayersAreHuman, partnerRoster.empty() ? playerRoster : partnerRoster, enemies,
            partnerSeed, -1, nullptr);

    PlayerLaneRuntime& first = LaneAt(0);
    PlayerLaneRuntime& second = LaneAt(1);
    first.Battle->SetAlliedOverclockSource(second.Battle.get());
    second.Battle->SetAlliedOverclockSource(first.Battle.get());

    const int32_t boss = WeeklyCoopBoss(coopWeek);
    // An empty stamp simply means no featured boss, but a stamp that yields 0 is an error.
    if (!coopWeek.empty() && boss == 0) throw ArgumentError("Invalid cooperation week.", "coopWeek");
    first.Combat->SetFeaturedBoss(boss);
    second.Combat->SetFeaturedBoss(boss);

    first.Combat->ShareCoreWith(*second.Combat);
    first.Combat->SetCoopPartner(second.Combat.get());
    second.Combat->SetCoopPartner(first.Combat.get());
}

int32_t MatchSession::WeeklyCoopBoss(std::string_view coopWeek) { return CoopWeek::Boss(coopWeek); }

void MatchSession::ValidatePinnedDescriptor() {
    if (pvpFrameGate_ != nullptr) pvpFrameGate_->ValidateDescriptor(descriptor_);
}

// The lane is completed before it is stored, so an exception from the battle or combat
// constructors leaves lanes_ and laneOrder_ as they were.
void MatchSession::AddLane(std::string_view playerId, bool bot, const UnitRoster& roster,
                           const std::shared_ptr<const Battle::EnemyPool>& enemies, int32_t seed,
                           int32_t playerSlotIndex, const Maps::BattleLaneInstance* mapLane) {
    if (Blank(playerId)) throw ArgumentError("Lane player id is empty.", "playerId");
    std::string id = Platform::Text::Trim(playerId);
    if (lanes_.contains(id)) throw ArgumentError("Duplicate lane player id '" + id + "'.", "playerId");

    auto ranks = std::make_shared<BattleSession::UnitLevelMap>();
    auto levels = std::make_shared<BattleSession::UnitLevelMap>();
    const auto player = std::find_if(descriptor_.Players.begin(), descriptor_.Players.end(),
                                     [&](const Records::MatchPlayerDescriptor& p) { return p.PlayerId == id; });
    if (player != descriptor_.Players.end()) {
        // The constellation and level lists run parallel to the ids and may be shorter. For heroes
        // a and b with constellations {3} and levels {0}, a gets rank 3 and level 1, b gets rank 0
        // and level 1. A repeated hero keeps its last entry.
        for (size_t i = 0; i < player->TeamUnitIds.size(); ++i) {
            const std::string& hero = player->TeamUnitIds[i];
            (*ranks)[hero] =
                i < player->TeamUnitConstellations.size() ? std::max(0, player->TeamUnitConstellations[i]) : 0;
            (*levels)[hero] = i < player->TeamUnitLevels.size() ? std::max(1, player->TeamUnitLevels[i]) : 1;
        }
    }

    auto battle = std::make_shared<BattleSession>(rules_, roster, seed, battleUpgrades_, nullptr, ranks, levels,
                                                  mode_ == Records::MatchMode::Challenge ? 2 : 1);
    battle->SetSevenLevelUpgrades(descriptor_.SevenLevelUpgrades);
    battle->SetBossRework(descriptor_.BossRework);
    battle->SetArenaShop(descriptor_.ArenaShop);

    auto lane = std::make_unique<PlayerLaneRuntime>(id, bot, playerSlotIndex, mapLane, battle);
    // Versus and co-op lanes fight under the Endless id. The last argument is read before this
    // lane is stored, so co-op lanes are numbered 0 and 1, and other modes pass -1.
    lane->Combat = std::make_unique<CombatRuntime>(
        battle, enemies,
        mode_ == Records::MatchMode::Challenge ? Battle::BattleModeId::Challenge : Battle::BattleModeId::Endless, seed,
        mapLane != nullptr ? mapLane->Path() : nullptr, playerSlotIndex, nullptr, nullptr, nullptr, nullptr,
        soloModeRules_, descriptor_.Seed, mode_ == Records::MatchMode::Coop ? static_cast<int32_t>(lanes_.size()) : -1);
    // The map copies the id before the next line moves it away. LaneAt dereferences its lookup
    // unchecked, so every laneOrder_ entry must have a lane.
    lanes_.emplace(id, std::move(lane));
    laneOrder_.push_back(std::move(id));
}

void MatchSession::PopulateDescriptorTeams(const std::string& localPlayerId, const UnitRoster& localRoster,
                                           const UnitRoster& partnerRoster) {
    auto& players = descriptor_.Players;
    auto local = std::find_if(players.begin(), players.end(),
                              [&](const Records::MatchPlayerDescriptor& p) { return p.PlayerId == localPlayerId; });
    if (local == players.end()) {
        Records::MatchPlayerDescriptor added;
        added.PlayerId = localPlayerId;
        added.DisplayName = "星核指揮官";
        players.push_back(std::move(added));
        // push_back may reallocate the vector, so the iterator is taken afresh.
        local = players.end() - 1;
    }
    if (local->TeamUnitIds.empty()) local->TeamUnitIds = RosterIds(localRoster);
    // Finds just the first other player; a team that is already listed is kept.
    const auto other = std::find_if(players.begin(), players.end(), [&](const Records::MatchPlayerDescriptor& p) {
        return p.PlayerId != localPlayerId;
    });
    if (other != players.end() && other->TeamUnitIds.empty())
        other->TeamUnitIds = RosterIds(partnerRoster.empty() ? localRoster : partnerRoster);
}

Records::BattleMatchDescriptor MatchSession::CloneDescriptor(const Records::BattleMatchDescriptor* value) {
    if (value == nullptr) throw ArgumentNullError("value");
    Records::BattleMatchDescriptor copy = *value;
    for (auto& player : copy.Players) {
        // Each loadout also goes through the battle session's own clone function, on top of the
        // member-wise copy.
        for (auto& loadout : player.OverclockLoadouts) loadout = BattleSession::CloneOverclockLoadout(loadout);
    }
    return copy;
}

// The pointers are borrowed from the session. Lanes created as "zed" then "amy" come back as amy,
// zed, unlike in laneOrder_.
std::vector<const PlayerLaneRuntime*> MatchSession::Lanes() const {
    std::vector<const PlayerLaneRuntime*> out;
    out.reserve(lanes_.size());
    for (const auto& [id, lane] : lanes_) out.push_back(lane.get());
    return out;
}

// The id is matched exactly, without trimming, so " p1 " finds nothing even though AddLane would
// have stored it as "p1".
PlayerLaneRuntime* MatchSession::GetLane(std::string_view playerId) {
    const auto found = lanes_.find(playerId);
    return found != lanes_.end() ? found->second.get() : nullptr;
}

const PlayerLaneRuntime* MatchSession::GetLane(std::string_view playerId) const {
    const auto found = lanes_.find(playerId);
    return found != lanes_.end() ? found->second.get() : nullptr;
}

} // namespace Pelloran::Core::Match
