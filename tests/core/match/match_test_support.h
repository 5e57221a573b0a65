#pragma once

// Shipped rules, heroes, monsters and the pinned arena, with small fakes for the goal commit and the
// PvP frame checks, for the match session tests.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/enemy_definition.h"
#include "core/combat/pvp_goal_commit.h"
#include "core/maps/battle_map_instance.h"
#include "core/maps/battle_map_registry.h"
#include "core/match/local_battle_authority.h"
#include "core/match/match_session.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Match::Testing {

using Combat::CombatRuntime;
using Combat::PvpGoalCandidate;
using Combat::PvpGoalCoreState;

inline Platform::AssetDatabase& Db() { return Platform::AssetDatabase::Default(); }

inline std::shared_ptr<const Battle::BattleRulesDefinition> Rules() {
    static const auto rules = Battle::BattleRulesDefinition::LoadRequired(Db());
    return rules;
}

inline MatchSession::UnitRoster Roster(const std::vector<std::string>& ids = {"flare", "frost", "arc", "volt",
                                                                              "nova"}) {
    MatchSession::UnitRoster roster;
    for (const auto& id : ids) roster.push_back(Units::UnitDefinition::Load(Db(), id));
    return roster;
}

inline std::shared_ptr<const Battle::EnemyPool> Enemies(std::string_view folder) {
    auto pool = std::make_shared<Battle::EnemyPool>();
    for (auto& e : Db().LoadAll<Battle::EnemyDefinition>(folder)) pool->push_back(e);
    return pool;
}

inline std::shared_ptr<const Battle::EnemyPool> SoloEnemies() {
    static const auto pool = Enemies(Battle::EnemyDefinition::SoloResourceFolder);
    return pool;
}

inline std::shared_ptr<const Battle::EnemyPool> VersusEnemies() {
    static const auto pool = Enemies(Battle::EnemyDefinition::VersusResourceFolder);
    return pool;
}

inline std::shared_ptr<const Maps::BattleMapInstance> PvpMap() {
    const auto registry = Db().Load<Maps::BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
    return std::make_shared<const Maps::BattleMapInstance>(registry->GetMap("pvp_dual_lane_arena_01"), "");
}

// Preview, validate and apply each candidate; records the order of the commits.
class FakeCommitter final : public Combat::IPvpGoalCommitter {
public:
    struct Entry {
        int64_t Tick;
        int32_t Slot;
        int32_t EnemyId;
        auto operator<=>(const Entry&) const = default;
    };
    std::vector<Entry> commits;
    // The session's tick, read at each commit.
    std::function<int64_t()> clock = [] { return int64_t{0}; };

    bool Commit(CombatRuntime& lane, const PvpGoalCandidate& candidate) override {
        const PvpGoalCoreState next = lane.PreviewPvpGoalCoreState(candidate.Enemy->CoreDamageFixed);
        lane.ValidatePvpGoalTransition(candidate.Enemy, next);
        lane.ApplyPreparedPvpGoalTransition(candidate.Enemy, next);
        commits.push_back({clock(), lane.PvpPlayerSlotIndex(), candidate.Enemy->RuntimeId});
        return next.Outcome != Combat::BattleOutcome::Playing;
    }
};

// Records each check it is asked for and refuses those a test names.
class FakeGate final : public IPvpFrameGate {
public:
    std::vector<std::string> calls;
    bool refuseHosted = false;
    bool refuseRestore = false;
    bool refuseDescriptor = false;

    void CanonicalizeIdentities(Records::BattleMatchDescriptor&, std::string&) override {}
    void ValidateDescriptor(const Records::BattleMatchDescriptor&) override {
        calls.emplace_back("descriptor");
        if (refuseDescriptor) throw Platform::InvalidOperationError("descriptor refused");
    }
    PvpGoalTransitionState ValidateRestore(const Records::MatchSnapshot& snapshot) override {
        calls.emplace_back("restore");
        if (refuseRestore) throw Platform::InvalidOperationError("restore refused");
        PvpGoalTransitionState rebuilt(snapshot.AuthorityEpoch);
        if (snapshot.GoalTransitions) rebuilt.RestoreValidated(*snapshot.GoalTransitions);
        return rebuilt;
    }
    void ValidateAgainstCurrent(const Records::MatchSnapshot&, const Records::PvpGoalTransitionSnapshot&,
                                const std::map<std::string, int64_t>&, int64_t) override {
        calls.emplace_back("continuity");
    }
    void ValidateHostedFrame(const Records::MatchSnapshot&, const Records::MatchSnapshot*) override {
        calls.emplace_back("hosted");
        if (refuseHosted) throw Platform::InvalidOperationError("frame refused");
    }
};

// A versus descriptor of "me" in slot 0 and "rival" in slot 1 on the pinned arena.
inline Records::BattleMatchDescriptor VersusDescriptor(int32_t seed = 42) {
    Records::BattleMatchDescriptor d =
        Records::BattleMatchDescriptor::CreateLocal(Records::MatchMode::Versus, seed, "me", "rival");
    d.Players.clear();
    Records::MatchPlayerDescriptor me;
    me.PlayerId = "me";
    me.PlayerSlotIndex = 0;
    Records::MatchPlayerDescriptor rival;
    rival.PlayerId = "rival";
    rival.PlayerSlotIndex = 1;
    d.Players = {me, rival};
    return d;
}

// A challenge run of "me" on seed 42 with the shipped rules, five heroes and solo monsters. A versus
// match plays the versus monsters on the pinned arena and commits and checks through the fakes.
inline MatchSessionSetup TestSetup(Records::MatchMode mode = Records::MatchMode::Challenge, int32_t seed = 42) {
    const bool versus = mode == Records::MatchMode::Versus;
    MatchSessionSetup setup;
    setup.Mode = mode;
    setup.Rules = Rules();
    setup.PlayerRoster = Roster();
    setup.Enemies = versus ? VersusEnemies() : SoloEnemies();
    setup.Seed = seed;
    setup.LocalPlayerId = "me";
    if (versus) {
        setup.BattleMap = PvpMap();
        setup.GoalCommitter = std::make_shared<FakeCommitter>();
        setup.FrameGate = std::make_shared<FakeGate>();
    }
    return setup;
}

// A versus match played through the session's own goal ledger, committer and frame checks.
inline MatchSessionSetup RealVersusSetup(int32_t seed = 42) {
    MatchSessionSetup setup = TestSetup(Records::MatchMode::Versus, seed);
    setup.GoalCommitter = nullptr;
    setup.FrameGate = nullptr;
    return setup;
}

// A versus match without a pinned descriptor gets VersusDescriptor of its seed.
inline std::shared_ptr<MatchSession> MakeSession(MatchSessionSetup setup = TestSetup()) {
    std::optional<Records::BattleMatchDescriptor> pinned;
    if (setup.Mode == Records::MatchMode::Versus && setup.Descriptor == nullptr) {
        pinned = VersusDescriptor(setup.Seed);
        setup.Descriptor = &*pinned;
    }
    return std::make_shared<MatchSession>(std::move(setup));
}

template <class Error>
void ExpectError(const std::function<void()>& run, const std::string& message) {
    try {
        run();
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const Error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

} // namespace Pelloran::Core::Match::Testing
