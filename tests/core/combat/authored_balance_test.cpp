// A balance check of the shipped heroes and monsters: a sensible scripted player on a long challenge
// run clears the opening waves and falls at a later one, so the content is neither trivial nor hopeless.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/battle/battle_upgrade_catalog.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/solo_mode_progression_definition.h"
#include "core/combat/combat_runtime.h"
#include "core/units/legendary_roster.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"

namespace Pelloran::Core::Battle {
namespace {

struct Outcome {
    BattleOutcome outcome = BattleOutcome::Playing;
    int32_t wave = 0;
    int32_t kills = 0;
    float seconds = 0.0f;
    int32_t startingLives = 0;
    int32_t livesAfterOpening = 0;
};

// The starter team a new profile unlocks.
BattleSession::UnitRoster StarterTeam(Platform::AssetDatabase& db) {
    BattleSession::UnitRoster team;
    for (const char* id : {"flare", "frost", "volt", "stone", "bloom"})
        team.push_back(Units::UnitDefinition::Load(db, id));
    return team;
}

constexpr int32_t OpeningWaves = 5;

// The first challenge floor played on past its one wave: the floor's health and growth per wave,
// with 20 s waves so that the curve's far end is reached in minutes.
SoloModeRunRules LongChallenge(const SoloModeProgressionDefinition& progression) {
    const SoloModeRunRules floor = progression.ResolveChallenge(1);
    return SoloModeRunRules(BattleModeId::Challenge, SoloRunKind::StandardTrial, floor.ChallengeFloor(), 40, 20.0f,
                            floor.FloorHealthMultiplier(), floor.PerWaveHealthMultiplier(), floor.CheckpointInterval(),
                            floor.CheckpointHealthMultiplier(), floor.IntraBlockHealthGrowth(),
                            floor.MaximumActiveEnemies(), false, false, floor.SpawnIntervalBase(),
                            floor.SpawnIntervalDecay(), floor.MinimumSpawnInterval(), 0.0f, "");
}

// Merges the first pair of equal balls it finds; true when one merged.
bool MergeOnce(BattleSession& session) {
    const auto& board = session.Board();
    for (size_t a = 0; a < board.size(); ++a) {
        if (board[a] == nullptr) continue;
        for (size_t b = a + 1; b < board.size(); ++b) {
            if (board[b] == nullptr) continue;
            if (session.ValidateMerge(static_cast<int32_t>(a), static_cast<int32_t>(b)) != MergeFailure::None) continue;
            return session.TryMerge(static_cast<int32_t>(a), static_cast<int32_t>(b)) == MergeFailure::None;
        }
    }
    return false;
}

// Buys the cheapest upgrade among the heroes on the board.
bool UpgradeOnce(BattleSession& session) {
    std::string cheapest;
    int32_t best = -1;
    for (const auto& unit : session.Board()) {
        if (unit == nullptr || unit->Definition == nullptr) continue;
        const int32_t cost = session.CurrentUpgradeCostFor(unit->Definition->Id());
        if (cost < 0 || cost > session.Gold()) continue;
        if (best < 0 || cost < best) {
            best = cost;
            cheapest = unit->Definition->Id();
        }
    }
    return best >= 0 && session.TryUpgrade(cheapest);
}

Outcome Play(int32_t seed) {
    auto& db = Platform::AssetDatabase::Default();
    const auto rules = BattleRulesDefinition::LoadRequired(db);
    const auto upgrades = std::make_shared<const BattleUpgradeCatalog>(BattleUpgradeCatalog::FromAssets(db));
    EnemyPool pool;
    for (auto& e : db.LoadAll<EnemyDefinition>(EnemyDefinition::SoloResourceFolder)) pool.push_back(e);
    const auto progression = SoloModeProgressionDefinition::LoadOrFallback(db);

    auto session = std::make_shared<BattleSession>(rules, StarterTeam(db), seed, upgrades);
    CombatRuntime lane(session, std::make_shared<const EnemyPool>(std::move(pool)), BattleModeId::Challenge, seed,
                       nullptr, -1, nullptr, nullptr, nullptr, nullptr, LongChallenge(*progression));
    // The player acts four times a second and the lane steps ten times: summon while there is room,
    // merge when the board is full, and spend what is left on the cheapest upgrade.
    const float step = 0.1f;
    const int32_t startingLives = lane.Lives();
    int32_t livesAfterOpening = 0;
    for (int32_t frame = 0; lane.Outcome() == BattleOutcome::Playing && lane.ElapsedSeconds() < 900.0f; ++frame) {
        if (frame % 4 == 0) {
            int32_t slot = -1;
            const SummonFailure summon = session->TrySummon(slot);
            if (summon == SummonFailure::BoardFull && !MergeOnce(*session)) UpgradeOnce(*session);
        }
        lane.Tick(step);
        if (lane.Wave() <= OpeningWaves) livesAfterOpening = lane.Lives();
    }
    return {lane.Outcome(),        lane.Wave(),   lane.DefeatedEnemies(),
            lane.ElapsedSeconds(), startingLives, livesAfterOpening};
}

TEST(AuthoredBalance, AScriptedPlayerClearsTheOpeningWavesAndFallsLater) {
    const Outcome run = Play(20260105);
    std::printf("balance run: %s at wave %d after %.0f s, %d monsters defeated\n",
                run.outcome == BattleOutcome::Lost  ? "lost"
                : run.outcome == BattleOutcome::Won ? "won"
                                                    : "playing",
                run.wave, run.seconds, run.kills);
    // The opening waves cost no life; the run ends well before the last of its 40 waves.
    EXPECT_GT(run.startingLives, 0);
    EXPECT_EQ(run.livesAfterOpening, run.startingLives);
    EXPECT_EQ(run.outcome, BattleOutcome::Lost);
    EXPECT_GE(run.wave, 10);
    EXPECT_LE(run.wave, 30);
}

// Every hero, fielded in teams of five for a short run, reaches the monsters with its own damage.
TEST(AuthoredBalance, EveryHeroDealsDamageInBattle) {
    auto& db = Platform::AssetDatabase::Default();
    std::vector<std::string> ids;
    for (const std::string& path : db.List("Definitions/Units"))
        ids.push_back(db.Load<Units::UnitDefinition>(path)->Id());
    ids.push_back("ruzezire");
    const auto rules = BattleRulesDefinition::LoadRequired(db);
    const auto upgrades = std::make_shared<const BattleUpgradeCatalog>(BattleUpgradeCatalog::FromAssets(db));
    EnemyPool pool;
    for (auto& e : db.LoadAll<EnemyDefinition>(EnemyDefinition::SoloResourceFolder)) pool.push_back(e);
    const auto enemies = std::make_shared<const EnemyPool>(std::move(pool));
    const auto progression = SoloModeProgressionDefinition::LoadOrFallback(db);

    for (size_t first = 0; first < ids.size(); first += 5) {
        BattleSession::UnitRoster team;
        for (size_t i = first; i < std::min(ids.size(), first + 5); ++i)
            team.push_back(Units::UnitDefinition::Load(db, ids[i]));
        auto session = std::make_shared<BattleSession>(rules, team, 99, upgrades);
        CombatRuntime lane(session, enemies, BattleModeId::Challenge, 99, nullptr, -1, nullptr, nullptr, nullptr,
                           nullptr, LongChallenge(*progression));
        std::set<std::string> fielded;
        std::map<std::string, float> dealt;
        const auto heard = lane.DamageApplied.Subscribe(
            [&](const DamageAppliedEvent& e) { dealt[e.SourceUnitId] += e.AppliedAmount; });
        for (int32_t frame = 0; frame < 450 && lane.Outcome() == BattleOutcome::Playing; ++frame) {
            if (frame % 4 == 0) {
                int32_t slot = -1;
                if (session->TrySummon(slot) == SummonFailure::BoardFull) MergeOnce(*session);
            }
            // The ranger releases her charge by hand.
            if (frame % 50 == 49) lane.ToggleRanger();
            for (const auto& unit : session->Board()) {
                if (unit != nullptr && unit->Definition != nullptr) fielded.insert(unit->Definition->Id());
            }
            lane.Tick(0.1f);
        }
        for (const std::string& id : fielded) EXPECT_GT(dealt[id], 0.0f) << id;
    }
}

} // namespace
} // namespace Pelloran::Core::Battle
