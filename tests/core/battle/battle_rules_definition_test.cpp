/*
 * Checks the battle rules: how a wave picks its enemy kind from weighted spawn profiles, how
 * stored values are clamped or refused, and how the rules load from an asset. Reading JSON and
 * validating are separate steps: reading limits some numbers but keeps others as stored, and
 * Validate or LoadRequired then reports what is unusable. The spawn tests build profiles in code
 * and resolve them with chosen rolls, so nothing in them is random. The asset tests write small
 * rule files into a temporary folder and look for the offending field in the error text.
 */
#include "core/battle/battle_rules_definition.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/battle/monster_expansion_catalog.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "tests/support/temp_folder.h"

namespace Pelloran::Core::Battle {
namespace {

using Platform::Json::json;

// The weights 2, 0 and 3 add up to 5, so Fast covers rolls below 2/5 = 0.4 and Elite the rest. The
// zero weight in the middle must never be picked.
EnemyWaveSpawnProfile TwoZeroThree() {
    return EnemyWaveSpawnProfile(1, {EnemySpawnWeight(EnemyKind::Fast, 2), EnemySpawnWeight(EnemyKind::Tank, 0),
                                     EnemySpawnWeight(EnemyKind::Elite, 3)});
}

TEST(EnemyWaveSpawnProfile, ResolveWalksThePositiveWeights) {
    const EnemyWaveSpawnProfile p = TwoZeroThree();
    // A roll of 1.0 lands on the full total of 5 and must still give the last kind with a positive
    // weight instead of running past the list.
    EXPECT_EQ(p.Resolve(1.0), EnemyKind::Elite);
    EXPECT_EQ(p.Resolve(0.0), EnemyKind::Fast);
    EXPECT_EQ(p.Resolve(0.5), EnemyKind::Elite);
    // 0.39 of 5 is 1.95, just inside the 2 that belong to Fast, while 0.5 gives 2.5 and falls to
    // Elite.
    EXPECT_EQ(p.Resolve(0.39), EnemyKind::Fast);
    // Rolls outside 0 to 1 are taken as the nearest end: -4 acts like 0 and 7 like 1.
    EXPECT_EQ(p.Resolve(-4.0), EnemyKind::Fast);
    EXPECT_EQ(p.Resolve(7.0), EnemyKind::Elite);
}

TEST(EnemyWaveSpawnProfile, NoPositiveWeightGivesNormal) {
    // A negative weight is stored as 0, so neither entry here can be picked and the total is zero.
    // Normal is the answer then, as it is for a profile without entries.
    const EnemyWaveSpawnProfile p(3, {EnemySpawnWeight(EnemyKind::Boss, 0), EnemySpawnWeight(EnemyKind::Fast, -2)});
    EXPECT_EQ(p.Resolve(0.5), EnemyKind::Normal);
    EXPECT_EQ(EnemyWaveSpawnProfile().Resolve(0.5), EnemyKind::Normal);
    EXPECT_EQ(EnemySpawnWeight(EnemyKind::Fast, -2).Weight(), 0.0f);
    // The constructor raises a start wave below 1 to 1 without an error; reading from an asset
    // refuses such a value, as the field tests further down show.
    EXPECT_EQ(EnemyWaveSpawnProfile(-4, {}).MinimumWave(), 1);
}

TEST(BattleRulesDefinition, SpawnProfileForTakesTheLatestStartedProfile) {
    BattleRulesDefinition rules;
    auto profile = [](int32_t wave, EnemyKind kind) {
        return EnemyWaveSpawnProfile(wave, {EnemySpawnWeight(kind, 1)});
    };
    FromJson(json::object(), rules);
    json j = json::object();
    // The list is deliberately out of order and holds two profiles for wave 3, so the choice has
    // to depend on the start waves, with ties going to the one listed first.
    j["enemySpawnProfiles"] = json::array({ToJson(profile(1, EnemyKind::Normal)), ToJson(profile(4, EnemyKind::Fast)),
                                           ToJson(profile(3, EnemyKind::Tank)), ToJson(profile(3, EnemyKind::Elite))});
    FromJson(j, rules);
    // Waves 1 and 3 have started, 3 is the latest, and Tank is listed before Elite. At wave 9 the
    // profile starting at 4 is the latest, so Fast is chosen.
    EXPECT_EQ(rules.ResolveEnemyKind(3, 0.5, false), EnemyKind::Tank);
    EXPECT_EQ(rules.ResolveEnemyKind(9, 0.5, false), EnemyKind::Fast);
    // Wave 0 comes before any profile's start and still gets the first one instead of failing.
    EXPECT_EQ(rules.ResolveEnemyKind(0, 0.5, false), EnemyKind::Normal);
    // No versus list: the solo list applies to versus lanes as well.
    EXPECT_EQ(rules.ResolveEnemyKind(3, 0.5, true), EnemyKind::Tank);
}

TEST(BattleRulesDefinition, VersusListWithoutACandidateFallsBackToTheDefaultFirstProfile) {
    BattleRulesDefinition rules;
    // The one versus profile starts at wave 5, so it serves wave 7 but leaves waves 1 to 4 without
    // a candidate.
    rules.ConfigureVersusSpawnProfiles({EnemyWaveSpawnProfile(5, {EnemySpawnWeight(EnemyKind::Boss, 1)})});
    EXPECT_EQ(rules.ResolveEnemyKind(7, 0.5, true), EnemyKind::Boss);
    // Wave 2 is answered by a built-in versus profile, recognisable by its start wave of 1 and its
    // 11 weights, and not by the configured Boss profile that has yet to start.
    const EnemyWaveSpawnProfile& early = rules.SpawnProfileFor(2, true);
    EXPECT_EQ(early.MinimumWave(), 1);
    EXPECT_EQ(early.Weights().size(), 11u);
}

TEST(BattleRulesDefinition, EmptySoloListUsesTheDefaultProfiles) {
    const BattleRulesDefinition rules;
    EXPECT_EQ(rules.EnemySpawnProfiles().size(), MonsterExpansionCatalog::SoloProfiles().size());
    // Of the built-in solo profiles, the latest one started by wave 12 is the one that starts at
    // wave 10.
    EXPECT_EQ(rules.SpawnProfileFor(12, false).MinimumWave(), 10);
}

TEST(BattleRulesDefinition, ConfigureSortsStablyByMinimumWave) {
    BattleRulesDefinition rules;
    // Two profiles share start wave 4. Sorting must keep Fast ahead of Elite as given, because the
    // first of two equal start waves wins the lookup, and an unstable sort could change which
    // enemies appear.
    rules.ConfigureEnemySpawnProfiles({EnemyWaveSpawnProfile(4, {EnemySpawnWeight(EnemyKind::Fast, 1)}),
                                       EnemyWaveSpawnProfile(1, {EnemySpawnWeight(EnemyKind::Tank, 1)}),
                                       EnemyWaveSpawnProfile(4, {EnemySpawnWeight(EnemyKind::Elite, 1)})});
    const auto& p = rules.EnemySpawnProfiles();
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].Weights()[0].Kind(), EnemyKind::Tank);
    EXPECT_EQ(p[1].Weights()[0].Kind(), EnemyKind::Fast);
    EXPECT_EQ(p[2].Weights()[0].Kind(), EnemyKind::Elite);
}

TEST(BattleRulesDefinition, ReadRulesClampStoredValues) {
    BattleRulesDefinition rules;
    // Reading clamps these two fields without an error: star ranks to 1 through 7 and path spacing
    // to 0 through 0.1. So 12 becomes 7 and 0.5 becomes 0.1, while the second document hits the
    // lower ends.
    FromJson(json::parse(R"({"maxStarRank":12,"minimumEnemyPathSpacing":0.5})"), rules);
    EXPECT_EQ(rules.MaxStarRank(), 7);
    EXPECT_EQ(rules.MinimumEnemyPathSpacing(), 0.1f);
    FromJson(json::parse(R"({"maxStarRank":0,"minimumEnemyPathSpacing":-1})"), rules);
    EXPECT_EQ(rules.MaxStarRank(), 1);
    EXPECT_EQ(rules.MinimumEnemyPathSpacing(), 0.0f);
    // Fields absent from both documents keep the values the rules were constructed with.
    EXPECT_EQ(rules.BoardSize(), 15);
    EXPECT_EQ(rules.InitialGold(), 160);
    EXPECT_EQ(rules.BaseCritRate(), 0.04f);
}

TEST(BattleRulesDefinition, BoardSizeOfUnvalidatedDimensionsNeverWraps) {
    BattleRulesDefinition rules;
    // Board dimensions are kept as read. Their product is 2^32, which 32-bit arithmetic would turn
    // into 0, so asking for the board size throws instead of reporting an empty board.
    FromJson(json::parse(R"({"boardColumns":65536,"boardRows":65536})"), rules);
    std::string error;
    EXPECT_FALSE(rules.Validate(error));
    EXPECT_THROW(rules.BoardSize(), Pelloran::Platform::OverflowError);
}

TEST(BattleRulesDefinition, ConfigureCombatCoreClonesOrDefaults) {
    BattleRulesDefinition rules;
    const DamageConfig config(50.0f, -0.5f, 0.5f, 2.0f);
    rules.ConfigureCombatCore(&config, 0.4f);
    EXPECT_EQ(rules.DamageConfig().DefenseConstant(), 50.0f);
    // The spacing passed in code meets the same upper limit as one read from JSON: 0.4 becomes
    // 0.1.
    EXPECT_EQ(rules.MinimumEnemyPathSpacing(), 0.1f);
    // A null config resets the damage settings to their defaults; the 50 configured just before
    // does not survive.
    rules.ConfigureCombatCore(nullptr, 0.02f);
    EXPECT_EQ(rules.DamageConfig().DefenseConstant(), 100.0f);
    EXPECT_EQ(rules.DamageConfig().MaximumResistance(), 0.9f);
}

// Serves a temporary folder as the root of an asset database. A test writes the rules file, or
// leaves it out, and LoadError returns the message of the failed load. An empty string means that
// loading succeeded, and an exception of another type passes through and fails the test.
class RulesAssetFiles : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(root / "Definitions"); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before LoadError reads it.
    void Write(const std::string& text) { std::ofstream(root / "Definitions" / "BattleRules_Default.json") << text; }
    std::string LoadError() {
        // A new database for each call means that a file rewritten between two calls is read
        // afresh.
        Platform::AssetDatabase db(root);
        try {
            BattleRulesDefinition::LoadRequired(db);
        } catch (const Platform::InvalidOperationError& e) {
            return e.what();
        }
        return {};
    }
    Pelloran::Testing::TempFolder folder{"battle-rules"};
    // Initialised from the folder, so it has to stay declared after it.
    std::filesystem::path root = folder.Path();
};

TEST_F(RulesAssetFiles, MissingAssetFailsNamingIt) {
    // Nothing was written, so the folder exists but the rules file does not. The message must name
    // the asset by its path without the .json ending.
    const std::string error = LoadError();
    EXPECT_NE(error.find("\"Definitions/BattleRules_Default\""), std::string::npos) << error;
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST_F(RulesAssetFiles, InvalidValuesFailNamingTheField) {
    struct Case {
        const char* body;
        const char* field;
    };
    // Each body breaks one value, and the expected text is the full path to it, with list indices
    // counted from 0. The weight of -3 shows that a stored value is judged as written, although
    // building the same weight in code turns it into 0.
    const Case cases[] = {
        {R"({"$type":"BattleRulesDefinition","boardRows":0})", "boardRows"},
        {R"({"$type":"BattleRulesDefinition","boardColumns":-2})", "boardColumns"},
        {R"({"$type":"BattleRulesDefinition","enemySpawnProfiles":[{"minimumWave":0,"weights":[]}]})",
         "enemySpawnProfiles[0].minimumWave"},
        {R"({"$type":"BattleRulesDefinition","versusSpawnProfiles":[{"minimumWave":1,"weights":[{"kind":15,"weight":1}]}]})",
         "versusSpawnProfiles[0].weights[0].kind"},
        {R"({"$type":"BattleRulesDefinition","enemySpawnProfiles":[{"minimumWave":2,"weights":[{"kind":1,"weight":-3}]}]})",
         "enemySpawnProfiles[0].weights[0].weight"},
    };
    for (const Case& c : cases) {
        Write(c.body);
        const std::string error = LoadError();
        EXPECT_NE(error.find("Definitions/BattleRules_Default"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

TEST_F(RulesAssetFiles, WrongTypeIsRefused) {
    // The file is at the expected path but declares another definition type. The load must fail
    // and name the type it wanted, instead of filling the rules with defaults.
    Write(R"({"$type":"SoloModeProgressionDefinition"})");
    EXPECT_NE(LoadError().find("BattleRulesDefinition"), std::string::npos);
}

TEST(BattleRulesAsset, ShippedAssetLoadsAndValidates) {
    // Reads the asset the game ships, so the numbers below pin its content: changing the board,
    // the number of solo profiles or the versus start waves there has to be matched here.
    const auto rules = BattleRulesDefinition::LoadRequired(Platform::AssetDatabase::Default());
    ASSERT_NE(rules, nullptr);
    std::string error;
    EXPECT_TRUE(rules->Validate(error)) << error;
    EXPECT_EQ(rules->BoardColumns(), 5);
    EXPECT_EQ(rules->BoardRows(), 3);
    EXPECT_EQ(rules->EnemySpawnProfiles().size(), 6u);
    EXPECT_EQ(rules->SpawnProfileFor(6, true).MinimumWave(), 6);
    EXPECT_EQ(rules->DamageConfig().DefenseConstant(), 100.0f);
}

TEST(BattleRulesDefinition, JsonRoundTripKeepsEveryField) {
    BattleRulesDefinition rules;
    // Both lists are filled so that nested profiles and weights take part in the round trip as
    // well.
    rules.ConfigureEnemySpawnProfiles(MonsterExpansionCatalog::SoloProfiles());
    rules.ConfigureVersusSpawnProfiles(MonsterExpansionCatalog::VersusProfiles());
    BattleRulesDefinition back;
    FromJson(ToJson(rules), back);
    EXPECT_EQ(ToJson(back), ToJson(rules));
    // Both sides of the comparison above come from the same writer, so it cannot reveal a changed
    // key order; the first key is therefore checked by itself.
    EXPECT_EQ(ToJson(rules).begin().key(), "boardColumns");
}

} // namespace
} // namespace Pelloran::Core::Battle
