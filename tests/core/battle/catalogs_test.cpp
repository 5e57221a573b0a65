/*
 * Pins the fixed tables for versus bosses and expansion monsters, and the lookups over them. Boss
 * skills are numbered from 1 and map to ids and back, with 0 meaning no match, while monsters are
 * found by id. The wave profile tests check how spawn weights are split between enemy kinds and
 * which waves the default profiles start at. Texts and numbers are compared exactly, so a change
 * to the tables needs the same change here.
 */
#include <gtest/gtest.h>

#include "core/battle/monster_expansion_catalog.h"
#include "core/battle/pvp_boss_catalog.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Battle {
namespace {

TEST(PvpBossCatalog, LooksUpBySkillNumberAndId) {
    EXPECT_EQ(PvpBossCatalog::Count, 7);
    EXPECT_EQ(PvpBossCatalog::IdFor(1), "deep-space-lord");
    EXPECT_EQ(PvpBossCatalog::NameFor(7), "斷星巨像");
    EXPECT_EQ(PvpBossCatalog::SkillTextFor(5), "施加魔刻，無法爆擊且攻擊力降低 30%");
    EXPECT_EQ(PvpBossCatalog::SkillFor("boss-eraser"), 7);
    // Ids are matched with their exact case. An unknown id gives 0, which cannot be confused with
    // a boss because valid numbers start at 1.
    EXPECT_EQ(PvpBossCatalog::SkillFor("Boss-Eraser"), 0);
    EXPECT_EQ(PvpBossCatalog::SkillFor(""), 0);
    for (int32_t n = 1; n <= 7; ++n) EXPECT_EQ(PvpBossCatalog::SkillFor(PvpBossCatalog::IdFor(n)), n);
    // Unlike the lookup by id, a number just outside 1 to 7 throws.
    EXPECT_THROW(PvpBossCatalog::IdFor(0), Platform::IndexOutOfRangeError);
    EXPECT_THROW(PvpBossCatalog::NameFor(8), Platform::IndexOutOfRangeError);
}

TEST(PvpBossCatalog, FeaturedBossOutsideTheRosterIsAnInvalidOperation) {
    std::vector<std::shared_ptr<const EnemyDefinition>> roster;
    for (const char* id : {"boss-tithe", "deep-space-lord", "boss-brand"}) {
        auto d = std::make_shared<EnemyDefinition>();
        d->Configure(id, id, EnemyKind::Boss, 100, 1, 0, 0, 0, Platform::Color::White());
        roster.push_back(d);
    }
    // The null entry in front must be tolerated. It moves the other entries up, so the boss of
    // skill 1 stands at index 2 and that of skill 5 at index 3, the values expected below.
    roster.insert(roster.begin(), nullptr);
    EXPECT_EQ(PvpBossCatalog::FeaturedRosterPosition(roster, 1), 2);
    EXPECT_EQ(PvpBossCatalog::FeaturedRosterPosition(roster, 5), 3);
    // Skill 7 is a real boss that this roster lacks; the others are no skill numbers at all. Both
    // kinds end in the same InvalidOperationError, not in the IndexOutOfRangeError of the plain
    // lookups.
    for (int32_t skill : {7, 0, -1, 8, 1000}) {
        try {
            PvpBossCatalog::FeaturedRosterPosition(roster, skill);
            // Without this a call that returns normally would let the test pass.
            FAIL() << skill;
        } catch (const Platform::InvalidOperationError& e) {
            EXPECT_STREQ(e.what(), "Featured boss missing from roster.");
        }
    }
}

TEST(MonsterExpansionCatalog, EntriesAndPresentation) {
    ASSERT_EQ(MonsterExpansionCatalog::All().size(), 6u);
    const MonsterExpansionEntry* warden = MonsterExpansionCatalog::Find("glass-warden");
    ASSERT_NE(warden, nullptr);
    EXPECT_EQ(warden->Counterplay, "護盾承受 10 次命中，每次只受 1 點傷害。破盾時額外損失 20% 最大生命。");
    EXPECT_EQ(MonsterExpansionCatalog::Find("nobody"), nullptr);
    // Unlike Find, the presentation lookups have neutral answers for an unknown id: white and a
    // scale of 1, so a caller can apply them without checking.
    EXPECT_EQ(MonsterExpansionCatalog::PresentationTint("nobody"), Platform::Color::White());
    EXPECT_EQ(MonsterExpansionCatalog::PresentationScale("nobody"), Platform::Vector2(1, 1));
    EXPECT_EQ(MonsterExpansionCatalog::PresentationScale("meteor-sprinter"), Platform::Vector2(0.86f, 1.1f));
    EXPECT_EQ(MonsterExpansionCatalog::PresentationTint("iron-bastion"), Platform::Color(0.62f, 0.76f, 1, 1));
}

TEST(MonsterExpansionCatalog, ConfigureFillsADefinition) {
    EnemyDefinition d;
    MonsterExpansionCatalog::Configure(d, *MonsterExpansionCatalog::Find("prism-seer"));
    EXPECT_EQ(d.Id(), "prism-seer");
    EXPECT_EQ(d.Kind(), EnemyKind::Resistant);
    EXPECT_EQ(d.BaseHp(), 170.0f);
    EXPECT_EQ(d.Defense(), 5.0f);
    EXPECT_EQ(d.PhysicalResistance(), 0.05f);
    EXPECT_EQ(d.MagicResistance(), 0.45f);
    // The general resistance equals the magic one here, not the physical 0.05.
    EXPECT_EQ(d.Resistance(), 0.45f);
    EXPECT_EQ(d.HitRadius(), 0.03f);
    EXPECT_EQ(d.SpawnSpacing(), 0.02f);
    EXPECT_EQ(d.EnemyTags(), (std::vector<std::string>{"Resistant", "ExpansionMonster"}));
    EXPECT_EQ(d.VisualDefinitionId(), "enemy-visual-prism-seer");
    EXPECT_EQ(d.Reward(), 30);
}

// From wave 3 the elite weight of 12 is shared out as 40% Elite, 30% SplitElite and 30%
// HitShieldElite: 4.8 + 3.6 + 3.6 = 12. In wave 2 Elite keeps the full 12 and the SplitElite entry
// is present with weight 0, so positions stay the same across waves.
TEST(MonsterExpansionCatalog, EliteWeightSplitsFromWaveThree) {
    const auto wave3 = MonsterExpansionCatalog::Profile(3, 0, 0, 0, 12, 0, 0, 0, 0, 0);
    ASSERT_EQ(wave3.Weights().size(), 11u);
    EXPECT_EQ(wave3.Weights()[3].Kind(), EnemyKind::Elite);
    EXPECT_FLOAT_EQ(wave3.Weights()[3].Weight(), 4.8f);
    EXPECT_EQ(wave3.Weights()[4].Kind(), EnemyKind::SplitElite);
    EXPECT_FLOAT_EQ(wave3.Weights()[4].Weight(), 3.6f);
    EXPECT_EQ(wave3.Weights()[5].Kind(), EnemyKind::HitShieldElite);
    EXPECT_FLOAT_EQ(wave3.Weights()[5].Weight(), 3.6f);
    const auto wave2 = MonsterExpansionCatalog::Profile(2, 0, 0, 0, 12, 0, 0, 0, 0, 0);
    EXPECT_EQ(wave2.Weights()[3].Weight(), 12.0f);
    EXPECT_EQ(wave2.Weights()[4].Weight(), 0.0f);
    const auto boss = MonsterExpansionCatalog::ProfileWithBoss(5, 1, 0, 0, 0, 0, 0, 0, 0, 0, 8);
    // The boss entry is appended after the usual 11, which keeps the earlier indices valid.
    ASSERT_EQ(boss.Weights().size(), 12u);
    EXPECT_EQ(boss.Weights()[11].Kind(), EnemyKind::Boss);
}

TEST(MonsterExpansionCatalog, DefaultProfiles) {
    const auto solo = MonsterExpansionCatalog::SoloProfiles();
    // The sizes are asserted because the lines below index into the lists and would read past the
    // end of a shorter one.
    ASSERT_EQ(solo.size(), 6u);
    std::vector<int32_t> waves;
    for (const auto& p : solo) waves.push_back(p.MinimumWave());
    EXPECT_EQ(waves, (std::vector<int32_t>{1, 2, 3, 4, 5, 10}));
    // The solo profile for wave 5 has the twelfth entry, while the one for wave 4 still has 11.
    EXPECT_EQ(solo[4].Weights().size(), 12u);
    EXPECT_EQ(solo[3].Weights().size(), 11u);
    const auto versus = MonsterExpansionCatalog::VersusProfiles();
    ASSERT_EQ(versus.size(), 5u);
    EXPECT_EQ(versus[4].MinimumWave(), 6);
    EXPECT_EQ(versus[0].Weights()[0].Weight(), 70.0f);
}

} // namespace
} // namespace Pelloran::Core::Battle
