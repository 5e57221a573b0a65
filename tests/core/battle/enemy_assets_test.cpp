/*
 * Loads the enemy definitions of the solo and versus folders from the default asset database and
 * checks them against the catalogues kept in code. Ids reduces a loaded list to a set, so the
 * first test can ask whether a required id is present in both folders. The second test goes the
 * other way: it starts from the loaded versus definitions and compares the stats of those whose id
 * has a catalogue entry.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/battle/enemy_definition.h"
#include "core/battle/monster_expansion_catalog.h"
#include "core/battle/pvp_boss_catalog.h"
#include "platform/assets/asset_database.h"

namespace Pelloran::Core::Battle {
namespace {

std::set<std::string> Ids(const std::vector<std::shared_ptr<EnemyDefinition>>& list) {
    std::set<std::string> ids;
    for (const auto& e : list) ids.insert(e->Id());
    return ids;
}

TEST(EnemyAssets, BothFoldersHoldTheSevenVersusBossesAndTheShopMonsters) {
    auto& db = Platform::AssetDatabase::Default();
    const auto solo = db.LoadAll<EnemyDefinition>(EnemyDefinition::SoloResourceFolder);
    const auto versus = db.LoadAll<EnemyDefinition>(EnemyDefinition::VersusResourceFolder);
    ASSERT_FALSE(solo.empty());
    ASSERT_FALSE(versus.empty());
    for (const auto& ids : {Ids(solo), Ids(versus)}) {
        for (int32_t n = 1; n <= PvpBossCatalog::Count; ++n) EXPECT_TRUE(ids.count(PvpBossCatalog::IdFor(n)));
        for (const char* shop : {"meteor-sprinter", "rift-twin", "glass-warden"}) EXPECT_TRUE(ids.count(shop));
    }
    for (const auto& e : versus) {
        // A positive skill number marks the id as a versus boss; the stat checks below apply to
        // ordinary monsters as well.
        if (PvpBossCatalog::SkillFor(e->Id()) > 0) {
            EXPECT_TRUE(e->IsBoss()) << e->Id();
        }
        EXPECT_TRUE(IsDefined(e->Kind())) << e->Id();
        EXPECT_GT(e->BaseHp(), 0.0f) << e->Id();
        EXPECT_GT(e->Speed(), 0.0f) << e->Id();
    }
}

TEST(EnemyAssets, ExpansionMonstersMatchTheCatalogue) {
    auto& db = Platform::AssetDatabase::Default();
    for (const auto& e : db.LoadAll<EnemyDefinition>(EnemyDefinition::VersusResourceFolder)) {
        const MonsterExpansionEntry* entry = MonsterExpansionCatalog::Find(e->Id());
        // Definitions outside the expansion catalogue have no figures to compare with.
        if (!entry) continue;
        EXPECT_EQ(e->Kind(), entry->Kind) << e->Id();
        EXPECT_EQ(e->BaseHp(), entry->Hp) << e->Id();
        EXPECT_EQ(e->Defense(), entry->Armor) << e->Id();
        EXPECT_EQ(e->Reward(), entry->Reward) << e->Id();
    }
}

} // namespace
} // namespace Pelloran::Core::Battle
