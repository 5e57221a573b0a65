// Balance checks of the shipped heroes and monsters, played by a sensible scripted player: a long
// challenge run clears the opening waves and falls at a later one, the challenge floors rise from
// winnable to out of reach, every daily expedition can be won, and every hero's attacks land.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat_runtime_test_access.h"
#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/battle/battle_upgrade_catalog.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/solo_mode_progression_definition.h"
#include "core/battle/star_expedition.h"
#include "core/combat/combat_runtime.h"
#include "core/units/unit_definition.h"
#include "platform/assets/asset_database.h"

namespace Pelloran::Core::Combat {
namespace {

// What the shell loads at start-up for a solo battle.
struct Content {
    Platform::AssetDatabase& db = Platform::AssetDatabase::Default();
    std::shared_ptr<Battle::BattleRulesDefinition> rules = Battle::BattleRulesDefinition::LoadRequired(db);
    std::shared_ptr<const Battle::BattleUpgradeCatalog> upgrades =
        std::make_shared<const Battle::BattleUpgradeCatalog>(Battle::BattleUpgradeCatalog::FromAssets(db));
    std::shared_ptr<const Battle::EnemyPool> enemies = [this] {
        Battle::EnemyPool pool;
        for (auto& e : db.LoadAll<Battle::EnemyDefinition>(Battle::EnemyDefinition::SoloResourceFolder))
            pool.push_back(e);
        return std::make_shared<const Battle::EnemyPool>(std::move(pool));
    }();
    std::shared_ptr<Battle::SoloModeProgressionDefinition> progression =
        Battle::SoloModeProgressionDefinition::LoadOrFallback(db);

    Battle::BattleSession::UnitRoster Team(const std::vector<std::string>& ids) const {
        Battle::BattleSession::UnitRoster team;
        for (const std::string& id : ids) team.push_back(Units::UnitDefinition::Load(db, id));
        return team;
    }
};

// The first challenge floor played on past its one wave: the floor's health and growth per wave,
// with 20 s waves so that the far end of the curve is reached in minutes.
Battle::SoloModeRunRules LongChallenge(const Battle::SoloModeProgressionDefinition& progression) {
    const Battle::SoloModeRunRules floor = progression.ResolveChallenge(1);
    return Battle::SoloModeRunRules({.Mode = Battle::BattleModeId::Challenge,
                                     .RunKind = Battle::SoloRunKind::StandardTrial,
                                     .ChallengeFloor = floor.ChallengeFloor(),
                                     .WaveLimit = 40,
                                     .WaveDurationSeconds = 20.0f,
                                     .FloorHealthMultiplier = floor.FloorHealthMultiplier(),
                                     .PerWaveHealthMultiplier = floor.PerWaveHealthMultiplier(),
                                     .CheckpointInterval = floor.CheckpointInterval(),
                                     .CheckpointHealthMultiplier = floor.CheckpointHealthMultiplier(),
                                     .IntraBlockHealthGrowth = floor.IntraBlockHealthGrowth(),
                                     .MaximumActiveEnemies = floor.MaximumActiveEnemies(),
                                     .LoopsPath = false,
                                     .PopulationLimitEnabled = false,
                                     .SpawnIntervalBase = floor.SpawnIntervalBase(),
                                     .SpawnIntervalDecay = floor.SpawnIntervalDecay(),
                                     .MinimumSpawnInterval = floor.MinimumSpawnInterval(),
                                     .NormalEnemyBaseHp = 0.0f});
}

// Merges the first pair of equal balls it finds; true when one merged.
bool MergeOnce(Battle::BattleSession& session) {
    const auto& board = session.Board();
    for (size_t a = 0; a < board.size(); ++a) {
        if (board[a] == nullptr) continue;
        for (size_t b = a + 1; b < board.size(); ++b) {
            if (board[b] == nullptr) continue;
            if (session.ValidateMerge(static_cast<int32_t>(a), static_cast<int32_t>(b)) != Battle::MergeFailure::None)
                continue;
            return session.TryMerge(static_cast<int32_t>(a), static_cast<int32_t>(b)) == Battle::MergeFailure::None;
        }
    }
    return false;
}

// Buys the cheapest affordable upgrade among the heroes on the board.
void UpgradeOnce(Battle::BattleSession& session) {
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
    if (best >= 0) session.TryUpgrade(cheapest);
}

// One decision of the player: summon while there is room, merge when the board is full, and spend
// what is left on the cheapest upgrade.
void Act(Battle::BattleSession& session) {
    int32_t slot = -1;
    if (session.TrySummon(slot) == Battle::SummonFailure::BoardFull && !MergeOnce(session)) UpgradeOnce(session);
}

// The player acts four times a second; the lane steps ten times.
constexpr float Step = 0.1f;
constexpr int32_t StepsPerAction = 4;

TEST(AuthoredBalance, AScriptedPlayerClearsTheOpeningWavesAndFallsLater) {
    constexpr int32_t OpeningWaves = 5;
    const Content content;
    // The starter team a new profile unlocks.
    auto session = std::make_shared<Battle::BattleSession>(
        content.rules, content.Team({"flare", "frost", "volt", "stone", "bloom"}), 20260105, content.upgrades);
    CombatRuntime lane(session, content.enemies, Battle::BattleModeId::Challenge, 20260105, nullptr, -1, nullptr,
                       nullptr, nullptr, nullptr, LongChallenge(*content.progression));
    const int32_t startingLives = lane.Lives();
    int32_t livesAfterOpening = 0;
    for (int32_t frame = 0; lane.Outcome() == BattleOutcome::Playing && lane.ElapsedSeconds() < 900.0f; ++frame) {
        if (frame % StepsPerAction == 0) Act(*session);
        lane.Tick(Step);
        if (lane.Wave() <= OpeningWaves) livesAfterOpening = lane.Lives();
    }
    std::printf("balance run: %s at wave %d after %.0f s, %d monsters defeated\n",
                lane.Outcome() == BattleOutcome::Lost ? "lost" : "not lost", lane.Wave(), lane.ElapsedSeconds(),
                lane.DefeatedEnemies());
    // The opening waves cost no life; the run ends well before the last of its 40 waves.
    EXPECT_GT(startingLives, 0);
    EXPECT_EQ(livesAfterOpening, startingLives);
    EXPECT_EQ(lane.Outcome(), BattleOutcome::Lost);
    EXPECT_GE(lane.Wave(), 10);
    EXPECT_LE(lane.Wave(), 30);
}

// The shipped challenge floors, played as the game builds them: the starter team at its first
// permanent level wins the opening floors and cannot hold the far ones.
TEST(AuthoredBalance, TheChallengeFloorsRiseFromWinnableToOutOfReach) {
    const Content content;
    struct Case {
        int32_t floor;
        BattleOutcome outcome;
    };
    for (const Case c : {Case{1, BattleOutcome::Won}, Case{10, BattleOutcome::Won}, Case{50, BattleOutcome::Lost},
                         Case{100, BattleOutcome::Lost}}) {
        auto session = std::make_shared<Battle::BattleSession>(
            content.rules, content.Team({"flare", "frost", "volt", "stone", "bloom"}), 7, content.upgrades);
        CombatRuntime lane(session, content.enemies, Battle::BattleModeId::Challenge, 7, nullptr, -1, nullptr, nullptr,
                           nullptr, nullptr, content.progression->ResolveChallenge(c.floor));
        for (int32_t frame = 0; lane.Outcome() == BattleOutcome::Playing && frame < 4000; ++frame) {
            if (frame % StepsPerAction == 0) Act(*session);
            lane.Tick(Step);
        }
        EXPECT_EQ(lane.Outcome(), c.outcome) << "floor " << c.floor;
    }
}

// Each daily expedition, with its loaned team at the loan level, can be won.
TEST(AuthoredBalance, EveryDailyExpeditionCanBeWon) {
    const Content content;
    const auto monday = std::chrono::sys_days{std::chrono::year{2026} / std::chrono::January / 5};
    for (int32_t day = 0; day < 7; ++day) {
        const Battle::StarExpedition route = Battle::StarExpedition::Today(monday + std::chrono::days{day});
        auto levels = std::make_shared<Battle::BattleSession::UnitLevelMap>();
        for (const auto& id : route.Heroes()) (*levels)[id] = Battle::StarExpedition::LoanLevel;
        auto session = std::make_shared<Battle::BattleSession>(
            content.rules, content.Team(route.Heroes()), route.Seed(), content.upgrades, nullptr, nullptr, levels);
        CombatRuntime lane(session, content.enemies, Battle::BattleModeId::Challenge, route.Seed(), nullptr, -1,
                           nullptr, nullptr, nullptr, nullptr, route.Rules());
        for (int32_t frame = 0; lane.Outcome() == BattleOutcome::Playing && frame < 3000; ++frame) {
            if (frame % StepsPerAction == 0) Act(*session);
            lane.Tick(Step);
        }
        EXPECT_EQ(lane.Outcome(), BattleOutcome::Won) << route.Title();
        EXPECT_EQ(lane.Wave(), Battle::StarExpedition::Waves) << route.Title();
    }
}

// Every hero, fielded in teams of five for a short run, reaches the monsters with its own damage.
TEST(AuthoredBalance, EveryHeroDealsDamageInBattle) {
    const Content content;
    std::vector<std::string> ids;
    for (const std::string& path : content.db.List("Definitions/Units")) {
        ids.push_back(content.db.Load<Units::UnitDefinition>(path)->Id());
    }
    ids.push_back("ruzezire");
    for (size_t first = 0; first < ids.size(); first += 5) {
        const std::vector<std::string> group(ids.begin() + static_cast<std::ptrdiff_t>(first),
                                             ids.begin() +
                                                 static_cast<std::ptrdiff_t>(std::min(ids.size(), first + 5)));
        auto session =
            std::make_shared<Battle::BattleSession>(content.rules, content.Team(group), 99, content.upgrades);
        CombatRuntime lane(session, content.enemies, Battle::BattleModeId::Challenge, 99, nullptr, -1, nullptr, nullptr,
                           nullptr, nullptr, LongChallenge(*content.progression));
        std::set<std::string> fielded;
        std::map<std::string, float> dealt;
        const auto heard = CombatRuntimeTestAccess::DamageApplied(lane).Subscribe(
            [&](const Records::DamageAppliedEvent& e) { dealt[e.SourceUnitId] += e.AppliedAmount; });
        for (int32_t frame = 0; frame < 450 && lane.Outcome() == BattleOutcome::Playing; ++frame) {
            if (frame % StepsPerAction == 0) Act(*session);
            // The ranger releases her charge by hand.
            if (frame % 50 == 49) lane.ToggleRanger();
            for (const auto& unit : session->Board()) {
                if (unit != nullptr && unit->Definition != nullptr) fielded.insert(unit->Definition->Id());
            }
            lane.Tick(Step);
        }
        EXPECT_GE(fielded.size(), 3u);
        for (const std::string& id : fielded) EXPECT_GT(dealt[id], 0.0f) << id;
    }
}

} // namespace
} // namespace Pelloran::Core::Combat
