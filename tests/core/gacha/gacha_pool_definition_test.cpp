/*
 * Checks how a summon pool gets its values: from defaults, from a JSON document through Parse, or
 * from the authored asset through the asset database. Parse reports a field of the wrong kind by
 * name and returns null, while Validate judges whether the finished pool can keep the odds and
 * promises it states. Most cases start from SmallPool and change one thing, so that the reason
 * given can be tied to that change. The last test compares the authored pool with the hero
 * definitions in both directions.
 */
#include "core/gacha/gacha_pool_definition.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "tests/core/gacha/gacha_test_support.h"

using namespace Pelloran::Core::Gacha;
using Pelloran::Platform::AssetDatabase;
using Pelloran::Platform::Json::json;
using Pelloran::Tests::SmallPool;

TEST(GachaPoolDefinition, DefaultsAreTheStandardPool) {
    const GachaPoolDefinition pool;
    EXPECT_EQ(pool.poolId, "dorovori-standard");
    EXPECT_EQ(pool.title, "星核召喚");
    EXPECT_EQ(pool.singleCost, 160);
    EXPECT_EQ(pool.tenPullCost, 1500);
    EXPECT_EQ(pool.legendaryPity, 50);
    EXPECT_TRUE(pool.guaranteeTenPull);
    EXPECT_EQ(pool.tenPullMinimumRarity, GachaRarity::Rare);
}

TEST(GachaPoolDefinition, DuplicateShardsTakeTheFirstRewardOfTheRarityElseFive) {
    GachaPoolDefinition pool = SmallPool();
    // A second Rare entry is appended behind the existing one, so a lookup that took the last
    // match would answer 99 instead of 10.
    pool.duplicateRewards.push_back({GachaRarity::Rare, 99});
    EXPECT_EQ(pool.DuplicateShards(GachaRarity::Rare), 10);
    EXPECT_EQ(pool.DuplicateShards(GachaRarity::Legendary), 40);
    // SmallPool has no duplicate reward for Common or Epic, which is where the fallback of 5
    // applies.
    EXPECT_EQ(pool.DuplicateShards(GachaRarity::Common), 5);
    EXPECT_EQ(pool.DuplicateShards(GachaRarity::Epic), 5);
}

TEST(GachaPoolDefinition, ParseReadsEveryFieldOfTheDocument) {
    const json j = json::parse(R"({
        "$type": "GachaPoolDefinition", "poolId": "festival", "title": "節慶召喚", "singleCost": 100,
        "tenPullCost": 900, "legendaryPity": 0, "guaranteeTenPull": false, "tenPullMinimumRarity": 2,
        "rates": [{"Rarity": 0, "Probability": 0.75}, {"Rarity": 2, "Probability": 0.25}],
        "units": [{"UnitId": "a", "Rarity": 0, "Weight": 3}, {"UnitId": "b", "Rarity": 2}],
        "duplicateRewards": [{"Rarity": 2, "UnitShardAmount": 12}]})");
    std::string error;
    const auto pool = GachaPoolDefinition::Parse(j, error);
    ASSERT_TRUE(pool) << error;
    EXPECT_EQ(pool->poolId, "festival");
    EXPECT_EQ(pool->title, "節慶召喚");
    EXPECT_EQ(pool->singleCost, 100);
    EXPECT_EQ(pool->tenPullCost, 900);
    // Zero is a legal pity and switches the promise off; only negative values are refused.
    EXPECT_EQ(pool->legendaryPity, 0);
    EXPECT_FALSE(pool->guaranteeTenPull);
    EXPECT_EQ(pool->tenPullMinimumRarity, GachaRarity::Epic);
    ASSERT_EQ(pool->rates.size(), 2u);
    EXPECT_FLOAT_EQ(pool->rates[1].Probability, 0.25f);
    ASSERT_EQ(pool->units.size(), 2u);
    EXPECT_EQ(pool->units[0].Weight, 3);
    // Hero "b" gives no Weight in the document and so gets 1, an even share rather than none.
    EXPECT_EQ(pool->units[1].Weight, 1);
    EXPECT_EQ(pool->DuplicateShards(GachaRarity::Epic), 12);
    // Parts expresses a rate in whole steps of RollScale: 0.75 becomes 750000. A rarity without a
    // rate, such as Rare here, has 0 parts.
    EXPECT_EQ(pool->Parts(GachaRarity::Common), 750000);
    EXPECT_EQ(pool->Parts(GachaRarity::Rare), 0);
}

TEST(GachaPoolDefinition, APoolThatCannotDrawWhatItPublishesIsRefused) {
    struct Case {
        const char* name;
        void (*edit)(GachaPoolDefinition&);
        const char* reason;
    };
    const Case cases[] = {
        {"blank id", [](GachaPoolDefinition& p) { p.poolId = " "; }, "'poolId' is missing"},
        {"free pull", [](GachaPoolDefinition& p) { p.singleCost = 0; }, "'singleCost' must be at least 1"},
        {"negative pity", [](GachaPoolDefinition& p) { p.legendaryPity = -1; }, "'legendaryPity' must not be negative"},
        {"rates short of one", [](GachaPoolDefinition& p) { p.rates[0].Probability = 0.5f; }, "add up to"},
        {"rates above one", [](GachaPoolDefinition& p) { p.rates[3].Probability = 0.05f; }, "add up to"},
        {"negative rate",
         [](GachaPoolDefinition& p) {
             // These two edits cancel out: 0.7 + 0.28 + 0.1 - 0.08 is still 1. The sum check alone
             // would let the pool through, so the range of each rate has to be checked too.
             p.rates[0].Probability = 0.7f;
             p.rates[3].Probability = -0.08f;
         },
         "'Probability' must lie between 0 and 1"},
        {"a rarity rated twice", [](GachaPoolDefinition& p) { p.rates[1].Rarity = GachaRarity::Common; }, "has a rate"},
        {"rated rarity without heroes", [](GachaPoolDefinition& p) { p.units.erase(p.units.begin() + 2); },
         "no hero of rarity Epic"},
        {"pity without a legendary",
         [](GachaPoolDefinition& p) {
             // Both the rate and the hero of the legendary rarity go, while the pity stays at 50.
             // The ten pull guarantee cannot be met either, but the reason expected is the pity.
             p.rates = {{GachaRarity::Common, 1.0f}};
             p.units.pop_back();
         },
         "'legendaryPity' promises"},
        {"guarantee without a rate",
         [](GachaPoolDefinition& p) {
             // Pity is switched off so that the guarantee is the promise left to break: with
             // Common as the sole rate nothing reaches the minimum of Rare.
             p.legendaryPity = 0;
             p.rates = {{GachaRarity::Common, 1.0f}};
         },
         "'guaranteeTenPull' promises"},
        {"a hero twice", [](GachaPoolDefinition& p) { p.units[1].UnitId = "common-a"; }, "listed twice"},
        {"zero weight", [](GachaPoolDefinition& p) { p.units[0].Weight = 0; }, "'Weight' must lie"},
        {"no shards", [](GachaPoolDefinition& p) { p.duplicateRewards[0].UnitShardAmount = 0; },
         "'UnitShardAmount' must be at least 1"},
    };
    std::string error;
    // The unedited pool has to pass first. Otherwise the cases below could be refused for a fault
    // they all share instead of for their own edit.
    ASSERT_TRUE(SmallPool().Validate(error)) << error;
    for (const Case& c : cases) {
        // A fresh pool per case keeps one edit from leaking into the next.
        GachaPoolDefinition pool = SmallPool();
        c.edit(pool);
        EXPECT_FALSE(pool.Validate(error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

TEST(GachaPoolDefinition, ParseNamesTheFieldOfTheWrongKind) {
    // Kinds are strict: a number in quotes is no number and 1 is no boolean. 4294967296 is 2^32,
    // which would turn into 0 if it were cut to 32 bits, so it has to be refused before narrowing.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"singleCost": "160"})", "'singleCost' must be a whole number"},
        {R"({"guaranteeTenPull": 1})", "'guaranteeTenPull' must be true or false"},
        {R"({"tenPullMinimumRarity": 7})", "'tenPullMinimumRarity' holds an unknown rarity"},
        {R"({"rates": {}})", "'rates' must be a list"},
        {R"({"rates": [{"Rarity": 0, "Probability": "1"}]})", "rates[0]: 'Probability' must be a number"},
        {R"({"units": [3]})", "units[0] must be an object"},
        {R"({"tenPullCost": 4294967296})", "'tenPullCost' is out of range"},
        {R"([])", "the pool must be an object"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_EQ(GachaPoolDefinition::Parse(json::parse(text), error), nullptr) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << ": " << error;
    }
    // A file that fails reads as missing, so the summon page shows it is closed.
    EXPECT_EQ(GachaPoolDefinition::FromAsset(json::parse(R"({"rates": []})"), AssetDatabase::Default(), "x"), nullptr);
}

// The rarity a hero's own rarity is summoned at: basic and common heroes are common summons.
GachaRarity SummonRarityOfHero(int32_t unitRarity) {
    // Hero rarity counts down from 1 as the best, while GachaRarity counts up to Legendary at 3,
    // so a plain cast would be wrong. Hero rarity 1 maps to 3 and 3 maps to 1; 0 and anything from
    // 4 up end as Common.
    switch (unitRarity) {
    case 1: return GachaRarity::Legendary;
    case 2: return GachaRarity::Epic;
    case 3: return GachaRarity::Rare;
    default: return GachaRarity::Common;
    }
}

TEST(GachaPoolDefinition, TheAuthoredPoolLoadsAndOffersEveryHeroAtItsOwnRarity) {
    AssetDatabase& db = AssetDatabase::Default();
    const auto pool = db.Load<GachaPoolDefinition>(GachaPoolDefinition::ResourcePath);
    ASSERT_TRUE(pool);
    std::string error;
    EXPECT_TRUE(pool->Validate(error)) << error;
    EXPECT_EQ(pool->poolId, "dorovori-standard");
    EXPECT_EQ(pool->Parts(GachaRarity::Common) + pool->Parts(GachaRarity::Rare) + pool->Parts(GachaRarity::Epic) +
                  pool->Parts(GachaRarity::Legendary),
              GachaPoolDefinition::RollScale);
    // A ten pull is a discount on ten singles, never a surcharge.
    EXPECT_LT(pool->tenPullCost, 10 * pool->singleCost);

    std::map<std::string, GachaRarity> offered;
    // Keyed by id, so the loop below can strike off each hero it finds and leave just the entries
    // that match no hero.
    for (const GachaPoolUnitDefinition& unit : pool->units) offered[unit.UnitId] = unit.Rarity;
    // The sword hero's definition lives beside the folder of the others.
    std::vector<std::string> heroes = db.List("Definitions/Units");
    ASSERT_FALSE(heroes.empty());
    heroes.emplace_back("Definitions/Unit_Ruzezire");
    for (const std::string& path : heroes) {
        const auto hero = db.LoadJson(path);
        ASSERT_TRUE(hero) << path;
        const std::string id = hero->value("id", "");
        // Must stop the test here, because offered[id] on an absent id would insert it as Common
        // and the rarity check could pass by accident.
        ASSERT_TRUE(offered.count(id)) << id << " cannot be summoned";
        EXPECT_EQ(offered[id], SummonRarityOfHero(hero->value("rarity", 0))) << id;
        offered.erase(id);
    }
    // What is left was offered without a hero definition. The message reads begin() of the map,
    // which is valid because GoogleTest evaluates the streamed part only on failure, when the map
    // is not empty.
    EXPECT_TRUE(offered.empty()) << offered.begin()->first << " is not a hero of the game";
}
