/*
 * Builds rules, heroes and rosters for session tests and turns a session into comparable forms.
 * Capture reads a session into a lane snapshot, and Arrange edits such a snapshot and sends it
 * back through the session's own restore checks, so a board that breaks them throws instead of
 * being set up. Describe gives the board as text, and SessionState combines that text with
 * counters and lists for equality checks.
 */
#pragma once

// Small hand-built rules and heroes for the battle session tests, and a lane snapshot written the way
// the match layer captures one.

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/units/unit_definition.h"
#include "platform/base/json_fields.h"
#include "tests/support/battle_rules.h"

namespace Pelloran::Core::Battle::TestSupport {

using Platform::Json::json;
using UnitPtr = std::shared_ptr<Units::UnitDefinition>;

// The default rule set (5 x 3, 160 gold, 3 free summons, price 10 + 2 per paid summon) with overrides.
inline std::shared_ptr<const BattleRulesDefinition> MakeRules(const json& overrides = json::object()) {
    // Overrides are keyed by rule field names, such as "initialSummonCost" or "freeSummons".
    return Testing::DefaultRules(overrides);
}

inline UnitPtr Hero(const std::string& id, float attack = 100.0f, float rate = 1.0f,
                    Units::UnitMergeKind kind = Units::UnitMergeKind::Standard) {
    auto unit = std::make_shared<Units::UnitDefinition>();
    // The id also serves as the second argument, so tests need only one string per hero.
    unit->Configure(id, id, attack, rate, Units::UnitRarity::Legendary, nullptr);
    unit->ConfigureMergeKind(kind);
    return unit;
}

// Gives a hero constellation nodes, rank r being entry r - 1.
inline void Nodes(Units::UnitDefinition& unit, std::vector<Units::ConstellationNodeDefinition> nodes) {
    unit.Constellation().Configure(nodes);
}

inline Units::ConstellationNodeDefinition Node(Units::ConstellationEffectKind kind, float magnitude,
                                               float secondary = 0.0f) {
    return Units::ConstellationNodeDefinition("node", "node", "", 0, kind, magnitude, secondary);
}

inline BattleSession::UnitRoster Roster(std::initializer_list<UnitPtr> heroes) {
    // The order given is kept and matters, because random hero picks index into the roster.
    return BattleSession::UnitRoster(heroes.begin(), heroes.end());
}

inline std::shared_ptr<const BattleSession::UnitLevelMap>
Levels(std::initializer_list<std::pair<const std::string, int32_t>> values) {
    return std::make_shared<const BattleSession::UnitLevelMap>(values);
}

// "slot:id*rank#runtimeId" for each occupied slot, space separated.
inline std::string Describe(const BattleSession& session) {
    std::string out;
    for (size_t i = 0; i < session.Board().size(); ++i) {
        const BoardUnitPtr& unit = session.Board()[i];
        if (unit == nullptr) continue;
        // The space goes before later entries only, so an empty board gives an empty string and
        // there is no trailing space. A typical result is "4:ember*3#1 11:mint*6#4".
        if (!out.empty()) out += ' ';
        out += std::to_string(i) + ":" + unit->Definition->Id() + "*" + std::to_string(unit->StarRank) + "#" +
               std::to_string(unit->RuntimeId);
    }
    return out;
}

// The player-side fields of a lane snapshot, as the match layer fills them, except that upgrade rows
// are written only for heroes with a stored level.
inline Records::LaneSnapshot Capture(const BattleSession& session) {
    Records::LaneSnapshot lane;
    lane.OverclockLoadouts = session.CreateOverclockLoadoutsSnapshot();
    lane.OverclockChoices = session.OverclockChoices();
    lane.BoardRows = session.BoardRows();
    lane.BoardColumns = session.BoardColumns();
    lane.BoardCount = session.BoardCount();
    lane.Gold = session.Gold();
    lane.FreeSummonsRemaining = session.FreeSummonsRemaining();
    // This is the price after halving, so it must travel with BossSummonHalfPrice and
    // PaidSummonCount. Restoring checks the three against each other.
    lane.SummonCost = session.CurrentSummonCost();
    lane.NextBoardUnitId = session.NextBoardUnitId();
    lane.BossMagicMark = session.BossMagicMark();
    lane.PetrifiedUnitRuntimeId = session.PetrifiedUnitRuntimeId();
    lane.PetrifiedUpgradeLevel = session.PetrifiedUpgradeLevel();
    lane.BossSummonHalfPrice = session.BossSummonHalfPrice();
    lane.PaidSummonCount = session.PaidSummonCount();
    lane.BattleRandomState = session.RandomState();
    lane.PursuitStacks = session.PursuitStacks();
    lane.DarkBlades = session.CreateDarkBladeSnapshot();
    lane.PursuitPassiveElapsed = session.PursuitPassiveElapsed();
    lane.PursuitPassiveActive = session.PursuitPassiveActive();
    lane.HunterActiveUnlocked = session.HunterActiveUnlocked();
    lane.HunterActiveUsed = session.HunterActiveUsed();
    for (size_t i = 0; i < session.Board().size(); ++i) {
        const BoardUnitPtr& unit = session.Board()[i];
        if (unit == nullptr) continue;
        // Empty slots are left out, so the slot index has to be stored with each unit.
        lane.Board.push_back({static_cast<int32_t>(i), unit->RuntimeId, unit->Definition->Id(), unit->StarRank});
    }
    for (const auto& [id, level] : session.UnitUpgradeLevels()) {
        const Units::BattleUpgradeRule& rule = session.GetUpgradeRule(id);
        // The values are positional: id, level, cap, next cost, whether the gold covers it, and
        // whether the level is at its maximum.
        lane.Upgrades.push_back({id, level, rule.LevelCap(), rule.NextCost(level),
                                 session.Gold() >= rule.NextCost(level), !rule.CanUpgrade(level)});
    }
    return lane;
}

// Lays out a board through the restore path (the only way in besides summons and merges); the rest of the
// session's state is kept.
inline void Arrange(BattleSession& session, std::vector<Records::BoardUnitSnapshot> board) {
    // A petrified unit is part of the kept state, so its runtime id must appear on the new board
    // or preparing throws. Clear the boss effects first if it does not.
    Records::LaneSnapshot lane = Capture(session);
    int32_t largest = 0;
    // Must run before the move below empties the argument. For an empty board the result stays 0.
    for (const auto& e : board) largest = std::max(largest, e.RuntimeId);
    lane.Board = std::move(board);
    // Blades are tied to runtime ids, and one whose unit is missing from the new board would be
    // refused.
    lane.DarkBlades.clear();
    // The counter must lie above each id on the board and never moves back: ids 1 to 3 on a new
    // session leave it at 4.
    lane.NextBoardUnitId = std::max(session.NextBoardUnitId(), largest + 1);
    session.ApplySnapshotRestore(session.PrepareSnapshotRestore(&lane));
}

// Everything a command may change, for no-change checks.
struct SessionState {
    std::string board;
    int32_t gold = 0;
    int32_t free = 0;
    int32_t paid = 0;
    int32_t nextId = 0;
    uint64_t random = 0;
    int32_t pursuit = 0;
    bool hunterUsed = false;
    BattleSession::UnitLevelMap upgrades;
    size_t blades = 0;
    std::vector<Records::OverclockChoiceSnapshot> choices;
    size_t loadouts = 0;

    static SessionState Of(const BattleSession& s) {
        // Filled by position, so the order must follow the fields above. Swapping two int32_t
        // values would still compile.
        return {Describe(s),
                s.Gold(),
                s.FreeSummonsRemaining(),
                s.PaidSummonCount(),
                s.NextBoardUnitId(),
                s.RandomState(),
                s.PursuitStacks(),
                s.HunterActiveUsed(),
                s.UnitUpgradeLevels(),
                s.CreateDarkBladeSnapshot().size(),
                s.OverclockChoices(),
                s.CreateOverclockLoadoutsSnapshot().size()};
    }
    bool operator==(const SessionState&) const = default;
};

// GoogleTest finds this by name and uses it in failure messages. Hunter use, upgrades, blades,
// choices and loadouts are not printed, so two states that look equal in a message differ in one
// of those.
inline void PrintTo(const SessionState& s, std::ostream* os) {
    *os << "{board \"" << s.board << "\", gold " << s.gold << ", free " << s.free << ", paid " << s.paid << ", next "
        << s.nextId << ", random " << s.random << ", pursuit " << s.pursuit << "}";
}

} // namespace Pelloran::Core::Battle::TestSupport
