// The shipped content, loaded through the game's own loaders: every definition is sound, every id
// the rules key on exists, and no two definitions share an id.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/battle/battle_rules_definition.h"
#include "core/battle/battle_session.h"
#include "core/battle/battle_upgrade_catalog.h"
#include "core/battle/enemy_definition.h"
#include "core/battle/monster_expansion_catalog.h"
#include "core/battle/pvp_boss_catalog.h"
#include "core/battle/solo_mode_progression_definition.h"
#include "core/battle/star_expedition.h"
#include "core/battle/star_fate_book.h"
#include "core/battle/trial_wave_roster.h"
#include "core/combat/combat_runtime.h"
#include "core/maps/battle_map_instance.h"
#include "core/maps/battle_map_registry.h"
#include "core/maps/battle_mode_definition.h"
#include "core/maps/board_skin_definition.h"
#include "core/maps/board_skin_resolver.h"
#include "core/units/battle_upgrade_definition.h"
#include "core/units/hero_ids.h"
#include "core/units/hunter_x_definition.h"
#include "core/units/legendary_roster.h"
#include "core/units/pursue_definition.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "platform/assets/asset_database.h"

namespace Pelloran::Core::Combat {
namespace {

using Units::UnitDefinition;
using Units::UnitMechanicKind;
using Units::UnitMergeKind;
using Units::UnitPassiveKind;
using UnitPtr = std::shared_ptr<const UnitDefinition>;

// Heroes, enemies, maps and skins are all read through this one shared database. The upgrade test
// leans on that: it compares raw pointers, so the hero and the catalogue must get their upgrade
// asset from the same database.
Platform::AssetDatabase& Db() { return Platform::AssetDatabase::Default(); }

// Every hero id a rule, a table or a screen of the game keys on, besides the legendary roster.
const std::vector<std::string>& NamedHeroIds() {
    // Built on the first call and then shared by reference, so callers must copy it before
    // changing it. An id added here joins the load, star-fate and legendary-mechanic checks. It
    // must not also be a legendary roster id, because AllHeroIds joins the two lists without
    // removing repeats.
    static const std::vector<std::string> ids = {
        "arc",       "ascender",  "bloom",    "breaker",      "burstwave", "chaos",    "chorus",   "dawnray",
        "emberseed", "equalizer", "flare",    "forge",        "frost",     "gravity",  "growth",   "guardian",
        "hexmist",   "hunter",    "hunter-x", "ironthorn",    "lens",      "mint",     "moonfan",  "needle",
        "nova",      "prism",     "pursue",   "rankcatalyst", "reaper",    "ruzezire", "sentinel", "shock",
        "snowbell",  "stone",     "swift",    "syl",          "taiji",     "tempo",    "tripulse", "twin",
        "void",      "volt",      "xuanwu"};
    return ids;
}

std::vector<std::string> AllHeroIds() {
    // Takes a copy, so appending the roster leaves the shared static list as it was. An id in both
    // lists would appear twice and upset the count in
    // HeroFilesAreNamedAfterTheirIdsAndNoTwoShareOne.
    std::vector<std::string> ids = NamedHeroIds();
    for (const auto& entry : Units::LegendaryRoster::Entries()) ids.push_back(entry.Id);
    return ids;
}

UnitPtr LoadHero(const std::string& id) { return UnitDefinition::Load(Db(), id); }

// Copies the loaded pointers into a vector of pointers to const, the element type the enemy pools
// below are built from. The enemies themselves are shared, not cloned.
std::vector<std::shared_ptr<const Battle::EnemyDefinition>> Enemies(std::string_view folder) {
    std::vector<std::shared_ptr<const Battle::EnemyDefinition>> out;
    for (auto& e : Db().LoadAll<Battle::EnemyDefinition>(folder)) out.push_back(e);
    return out;
}

// Walks the named and legendary ids together. The ASSERT checks guard pointers and sizes used
// further down, and the first one to fail ends the whole test, so later heroes go unchecked in
// that run. The EXPECT checks let the loop go on, and the trace names the hero in each message.
TEST(AuthoredContent, EveryNamedHeroLoadsWithASoundDefinition) {
    for (const std::string& id : AllHeroIds()) {
        SCOPED_TRACE(id);
        const UnitPtr hero = LoadHero(id);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->Id(), id);
        EXPECT_FALSE(hero->DisplayName().empty());
        EXPECT_FALSE(hero->Description().empty());
        EXPECT_GT(hero->BaseAttack(), 0.0f);
        EXPECT_GT(hero->AttackRate(), 0.0f);
        EXPECT_GT(hero->DisplayColor().a, 0.0f);
        // Compares two yes/no answers, so it works both ways: a roster hero with another rarity
        // fails, and so does a Legendary hero that is not on the roster.
        EXPECT_EQ(hero->Rarity() == Units::UnitRarity::Legendary, Units::LegendaryRoster::Contains(id));
        ASSERT_NE(hero->DefaultVisual(), nullptr);
        EXPECT_EQ(hero->DefaultVisual()->UnitId(), id);
        // The visual is tied to the hero by id as well as by reference. For "frost" the visual
        // must answer "frost" as its unit id and "BallVisual_frost" as its own id.
        EXPECT_EQ(hero->DefaultVisual()->Id(), "BallVisual_" + id);
        // Five star-fate ranks, named after the hero, priced by the shard table.
        const auto& nodes = hero->Constellation().Nodes();
        ASSERT_EQ(nodes.size(), 5u);
        for (int32_t rank = 1; rank <= 5; ++rank) {
            // Ranks count from 1 and the vector from 0, so rank 3 reads nodes[2]. For "frost" that
            // node must be called "frost-c3" and cost StarFateShardCost(3).
            const auto& node = nodes[static_cast<size_t>(rank - 1)];
            // A slot can be empty even when the vector has the right size, so this has to hold
            // before the node is read through the arrow below.
            ASSERT_TRUE(node.has_value());
            EXPECT_EQ(node->Id(), id + "-c" + std::to_string(rank));
            EXPECT_EQ(node->ShardCost(), Units::UnitPermanentProgressionRules::StarFateShardCost(rank));
            EXPECT_FALSE(node->DisplayName().empty());
        }
    }
    // The fallback ball and the wardrobe looks a new profile owns.
    for (const char* path : {"BallVisuals/BallVisual_PurpleSword", "BallVisuals/BallVisual_UnitFrame_MoonSilverCircuit",
                             "BallVisuals/BallVisual_ChromaticEffect_CrystalCyanPulse"}) {
        EXPECT_NE(Db().Load<Units::BallVisualDefinition>(path), nullptr) << path;
    }
}

// The hero assets carry exactly what the built-in builders produce.
void ExpectSameSubRecords(const UnitDefinition& asset, const UnitDefinition& built) {
    // Compares the progression, mechanic, ultimate and star-fate nodes, and leaves top-level
    // fields such as name and attack to the caller. An ASSERT in here only returns from this
    // helper; the calling test carries on with its next hero.
    const auto& a = asset.Progression();
    const auto& b = built.Progression();
    EXPECT_FLOAT_EQ(a.PermanentAttackFlat(), b.PermanentAttackFlat());
    EXPECT_FLOAT_EQ(a.PermanentAttackPercent(), b.PermanentAttackPercent());
    EXPECT_EQ(a.StarMode(), b.StarMode());
    EXPECT_FLOAT_EQ(a.AttackPercentPerStar(), b.AttackPercentPerStar());
    EXPECT_FLOAT_EQ(a.AttackRatePercentPerStar(), b.AttackRatePercentPerStar());
    EXPECT_FLOAT_EQ(a.AttackFlatPerStar(), b.AttackFlatPerStar());
    EXPECT_FLOAT_EQ(a.IntervalReductionPerStar(), b.IntervalReductionPerStar());
    EXPECT_FLOAT_EQ(a.MinimumAttackInterval(), b.MinimumAttackInterval());
    const auto& m = asset.Mechanic();
    const auto& n = built.Mechanic();
    EXPECT_EQ(m.Kind(), n.Kind());
    EXPECT_EQ(m.Title(), n.Title());
    EXPECT_EQ(m.Description(), n.Description());
    EXPECT_FLOAT_EQ(m.Magnitude(), n.Magnitude());
    EXPECT_FLOAT_EQ(m.SecondaryMagnitude(), n.SecondaryMagnitude());
    EXPECT_FLOAT_EQ(m.Duration(), n.Duration());
    EXPECT_FLOAT_EQ(m.Chance(), n.Chance());
    EXPECT_EQ(m.Cadence(), n.Cadence());
    EXPECT_FLOAT_EQ(m.MinimumInterval(), n.MinimumInterval());
    // Only the asset's ultimate is tested for null. The built definition is read directly, so
    // callers must pass one whose builder has set an ultimate.
    ASSERT_NE(asset.Ultimate(), nullptr);
    EXPECT_FLOAT_EQ(asset.Ultimate()->CooldownSeconds(), built.Ultimate()->CooldownSeconds());
    EXPECT_FLOAT_EQ(asset.Ultimate()->Magnitude(), built.Ultimate()->Magnitude());
    const auto& x = asset.Constellation().Nodes();
    const auto& y = built.Constellation().Nodes();
    // Equal sizes let one index serve both lists in the loop below. Each slot must also hold a
    // node, since both sides are dereferenced without a further check.
    ASSERT_EQ(x.size(), y.size());
    for (size_t i = 0; i < x.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(x[i]->Id(), y[i]->Id());
        EXPECT_EQ(x[i]->DisplayName(), y[i]->DisplayName());
        EXPECT_EQ(x[i]->Description(), y[i]->Description());
        EXPECT_EQ(x[i]->ShardCost(), y[i]->ShardCost());
        EXPECT_EQ(x[i]->EffectKind(), y[i]->EffectKind());
        EXPECT_FLOAT_EQ(x[i]->EffectMagnitude(), y[i]->EffectMagnitude());
        EXPECT_FLOAT_EQ(x[i]->SecondaryMagnitude(), y[i]->SecondaryMagnitude());
    }
}

// Builds every roster entry afresh in memory and compares the authored asset with it field by
// field. A balance change made only in the roster or only in the asset therefore fails here, and
// the two must be edited together.
TEST(AuthoredContent, LegendaryHeroesMatchTheirRoster) {
    for (const auto& entry : Units::LegendaryRoster::Entries()) {
        SCOPED_TRACE(entry.Id);
        const UnitPtr asset = LoadHero(entry.Id);
        ASSERT_NE(asset, nullptr);
        UnitDefinition built;
        Units::LegendaryRoster::Configure(built, entry, nullptr);
        EXPECT_EQ(asset->DisplayName(), built.DisplayName());
        EXPECT_FLOAT_EQ(asset->BaseAttack(), built.BaseAttack());
        EXPECT_FLOAT_EQ(asset->AttackRate(), built.AttackRate());
        EXPECT_EQ(asset->Role(), built.Role());
        EXPECT_EQ(asset->Description(), built.Description());
        EXPECT_EQ(asset->CombatStyle(), built.CombatStyle());
        EXPECT_EQ(asset->TargetCount(), built.TargetCount());
        EXPECT_EQ(asset->DistanceBasedFlight(), built.DistanceBasedFlight());
        EXPECT_EQ(asset->PassiveKind(), built.PassiveKind());
        // Colour channels may differ by up to 1e-6, which allows for float rounding in the stored
        // asset. Alpha is not compared here; the first test only asks that it be above zero.
        EXPECT_NEAR(asset->DisplayColor().r, built.DisplayColor().r, 1e-6);
        EXPECT_NEAR(asset->DisplayColor().g, built.DisplayColor().g, 1e-6);
        EXPECT_NEAR(asset->DisplayColor().b, built.DisplayColor().b, 1e-6);
        ExpectSameSubRecords(*asset, built);
    }
}

TEST(AuthoredContent, TheHunterAndPursuitHeroesMatchTheirBuilders) {
    // The loop variable is a std::string by value, made from each literal, so the comparison with
    // "hunter-x" below looks at the text and not at pointer addresses.
    for (const std::string id : {"hunter-x", "pursue"}) {
        SCOPED_TRACE(id);
        const UnitPtr asset = LoadHero(id);
        ASSERT_NE(asset, nullptr);
        UnitDefinition built;
        // Name, attack, rate and rarity are fed in from the asset itself, so this test proves
        // nothing about them. What it really checks is what the hero's own builder sets
        // afterwards, through ExpectSameSubRecords.
        built.Configure(id, asset->DisplayName(), asset->BaseAttack(), asset->AttackRate(), asset->Rarity(), nullptr);
        if (id == "hunter-x") {
            Units::HunterXDefinition::Configure(built);
        } else {
            Units::PursueDefinition::Configure(built);
        }
        ExpectSameSubRecords(*asset, built);
    }
}

TEST(AuthoredContent, OrdinaryHeroesUseTheStandardStarFatesUnlessTheRulesReadTheirOwn) {
    // These heroes have star-fate nodes of their own and are skipped. "hunter-x" and "pursue" have
    // theirs compared with the builders in the test above; the other three get only the general
    // checks on count, id, name and price in the first test.
    const std::set<std::string> ownNodes = {"hunter-x", "pursue", "moonfan", "ruzezire", "taiji"};
    for (const std::string& id : NamedHeroIds()) {
        if (ownNodes.count(id) != 0) continue;
        SCOPED_TRACE(id);
        const UnitPtr asset = LoadHero(id);
        ASSERT_NE(asset, nullptr);
        // The standard nodes are made for this hero's id. Node ids and shard costs are not
        // compared again below, as the first test already fixes both for every hero.
        const auto standard = Units::ConstellationDefinition::StandardNodes(id);
        const auto& nodes = asset->Constellation().Nodes();
        ASSERT_EQ(nodes.size(), standard.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            EXPECT_EQ(nodes[i]->DisplayName(), standard[i].DisplayName());
            EXPECT_EQ(nodes[i]->Description(), standard[i].Description());
            EXPECT_EQ(nodes[i]->EffectKind(), standard[i].EffectKind());
            EXPECT_FLOAT_EQ(nodes[i]->EffectMagnitude(), standard[i].EffectMagnitude());
        }
    }
}

// The heroes whose rules are found by mechanic, merge kind or passive carry the one that fits.
TEST(AuthoredContent, HeroesCarryTheMechanicTheirRulesExpect) {
    // Pairs a hero id with the mechanic kind it must carry. To cover another hero, add a row to
    // the table; the loop below needs no change.
    struct Case {
        const char* id;
        UnitMechanicKind mechanic;
    };
    const Case cases[] = {
        {"growth", UnitMechanicKind::TimedRankGrowth},   {"mint", UnitMechanicKind::TimedRankGrowth},
        {"taiji", UnitMechanicKind::TaijiFormation},     {"snowbell", UnitMechanicKind::SnowbellAura},
        {"pursue", UnitMechanicKind::Pursuit},           {"hunter-x", UnitMechanicKind::DarkBlade},
        {"bloom", UnitMechanicKind::AdjacentDamageAura}, {"ironthorn", UnitMechanicKind::ArmorCrack},
        {"hexmist", UnitMechanicKind::WeaknessMark},     {"burstwave", UnitMechanicKind::SplashPulse},
        {"shock", UnitMechanicKind::StunPulse},          {"stone", UnitMechanicKind::StunPulse},
        {"arc", UnitMechanicKind::ChainReach},           {"needle", UnitMechanicKind::PiercingWave},
        {"tempo", UnitMechanicKind::TempoSurge},         {"forge", UnitMechanicKind::CriticalForge},
        {"lens", UnitMechanicKind::CriticalLens},        {"flare", UnitMechanicKind::Scorch},
        {"frost", UnitMechanicKind::FrostLock},          {"tripulse", UnitMechanicKind::CadenceBurst},
    };
    for (const Case& c : cases) {
        const UnitPtr hero = LoadHero(c.id);
        ASSERT_NE(hero, nullptr) << c.id;
        EXPECT_EQ(hero->Mechanic().Kind(), c.mechanic) << c.id;
    }
    // Timed growth needs a finite interval to fire at all.
    for (const char* id : {"growth", "mint"}) EXPECT_GT(LoadHero(id)->Mechanic().Magnitude(), 1.0f) << id;
    // These heroes are recognised by something other than their mechanic, so they are checked one
    // by one on merge kind, passive, target count or combat style instead of through the table.
    EXPECT_EQ(LoadHero("rankcatalyst")->MergeKind(), UnitMergeKind::RankCatalyst);
    EXPECT_EQ(LoadHero("equalizer")->MergeKind(), UnitMergeKind::Equalizer);
    EXPECT_EQ(LoadHero("moonfan")->PassiveKind(), UnitPassiveKind::LunarMark);
    const UnitPtr ruzezire = LoadHero("ruzezire");
    EXPECT_EQ(ruzezire->PassiveKind(), UnitPassiveKind::RuzezireBlaze);
    EXPECT_GT(ruzezire->PassiveInterval(), 0.0f);
    EXPECT_GT(ruzezire->PassiveMagnitude(), 0.0f);
    EXPECT_GT(LoadHero("nova")->TargetCount(), 1);
    EXPECT_EQ(LoadHero("twin")->CombatStyle(), Units::UnitCombatStyle::Echo);
    // Only the legendaries carry legendary mechanics.
    for (const std::string& id : NamedHeroIds()) {
        EXPECT_FALSE(Units::LegendaryRoster::IsLegendaryMechanic(LoadHero(id)->Mechanic().Kind())) << id;
    }
}

TEST(AuthoredContent, EveryHeroOfTheStarFateBookTheExpeditionsAndTheShowcasesExists) {
    std::set<std::string> known;
    for (const std::string& id : AllHeroIds()) known.insert(id);
    // A star-fate page for a hero nobody can field would be dead content.
    for (const std::string& id : known) {
        // A hero without a star-fate page is fine and is passed over. Only those that have one
        // must also load.
        if (Battle::StarFateBook::For(id) == nullptr) continue;
        EXPECT_NE(LoadHero(id), nullptr) << id;
    }
    // A fixed Monday keeps the result independent of the day the test runs. Adding 0 to 6 days
    // covers one full week, and the route index must equal the offset: two days on is Wednesday,
    // which must give index 2.
    const auto monday = std::chrono::sys_days{std::chrono::year{2026} / std::chrono::January / 5};
    for (int32_t day = 0; day < 7; ++day) {
        const Battle::StarExpedition route = Battle::StarExpedition::Today(monday + std::chrono::days{day});
        EXPECT_EQ(route.Index(), day);
        for (const std::string& id : route.Heroes()) EXPECT_NE(LoadHero(id), nullptr) << route.Title() << " " << id;
    }
    for (const std::string& featured : AllHeroIds()) {
        const UnitPtr hero = LoadHero(featured);
        ASSERT_NE(hero, nullptr);
        // The showcase receives a raw pointer, while the local shared pointer keeps the hero alive
        // until its ids have been checked. Each hero is featured in turn on the same Monday.
        const Battle::StarExpedition showcase = Battle::StarExpedition::Showcase(monday, hero.get(), true);
        for (const std::string& id : showcase.Heroes()) EXPECT_NE(LoadHero(id), nullptr) << featured << " " << id;
    }
}

TEST(AuthoredContent, HeroFilesAreNamedAfterTheirIdsAndNoTwoShareOne) {
    std::set<std::string> ids;
    // Works from the files to the ids, the reverse of the first test. That way a stray file is
    // examined too, even if no list in the code names its hero.
    for (const std::string& path : Db().List("Definitions/Units")) {
        const auto hero = Db().Load<UnitDefinition>(path);
        ASSERT_NE(hero, nullptr) << path;
        // Turning the loaded id back into a path must give the path the file was found under.
        // Renaming the file without its id, or the id without the file, fails here.
        EXPECT_EQ(path, UnitDefinition::ResourcePathFor(hero->Id()));
        EXPECT_TRUE(ids.insert(hero->Id()).second) << hero->Id();
    }
    // Only the totals are compared. The 43 named ids plus the legendary entries must be one more
    // than the distinct ids in the folder. Moving "ruzezire" into the folder, or adding a hero
    // file without listing its id, breaks the sum.
    EXPECT_EQ(ids.size() + 1, AllHeroIds().size()); // ruzezire lives outside the folder
    // Visual ids must be unique across everything loaded from this folder, not just among the
    // default looks of the heroes.
    std::set<std::string> visuals;
    for (const auto& visual : Db().LoadAll<Units::BallVisualDefinition>("BallVisuals")) {
        EXPECT_TRUE(visuals.insert(visual->Id()).second) << visual->Id();
    }
}

TEST(AuthoredContent, TheHeroIdsNameEveryAuthoredHeroOnce) {
    std::set<std::string> named;
    // Uses emplace because a string_view does not convert to std::string implicitly, so a plain
    // insert would not compile. The second half of the result is false for a repeated id.
    for (std::string_view id : Units::HeroIds::All) EXPECT_TRUE(named.emplace(id).second) << id;
    std::set<std::string> authored;
    for (const std::string& id : AllHeroIds()) authored.insert(id);
    // The sets must match in both directions: an id known only to HeroIds fails, and so does one
    // known only to AllHeroIds. Order plays no part, and a repeat inside AllHeroIds would vanish
    // in its set; the file count test is the one that notices that.
    EXPECT_EQ(named, authored);
    for (const std::string& id : named) EXPECT_NE(LoadHero(id), nullptr) << id;
}

TEST(AuthoredContent, EnemiesAreSoundAndUniqueInBothFolders) {
    for (const std::string_view folder :
         {Battle::EnemyDefinition::SoloResourceFolder, Battle::EnemyDefinition::VersusResourceFolder}) {
        SCOPED_TRACE(folder);
        // Starts empty for each folder, so an id may not repeat within a folder but may appear in
        // both. The checks at the end of this loop even require certain ids in both.
        std::set<std::string> ids;
        const auto pool = Enemies(folder);
        ASSERT_FALSE(pool.empty());
        for (const auto& e : pool) {
            SCOPED_TRACE(e->Id());
            EXPECT_TRUE(ids.insert(e->Id()).second);
            EXPECT_FALSE(e->DisplayName().empty());
            EXPECT_TRUE(IsDefined(e->Kind()));
            EXPECT_GT(e->BaseHp(), 0.0f);
            EXPECT_GT(e->Speed(), 0.0f);
            EXPECT_GE(e->Defense(), 0.0f);
            EXPECT_GE(e->Reward(), 0);
            // Both resistances must lie from -1 to 0.9 inclusive. A negative value such as -0.5 is
            // therefore allowed, while full resistance of 1 is not.
            for (const float r : {e->PhysicalResistance(), e->MagicResistance()}) {
                EXPECT_GE(r, -1.0f);
                EXPECT_LE(r, 0.9f);
            }
            // The visual id is derived from the enemy id, so "star-mite" must point to
            // "enemy-visual-star-mite". Renaming an enemy means renaming this reference as well.
            EXPECT_EQ(e->VisualDefinitionId(), "enemy-visual-" + e->Id());
        }
        // Every kind the spawn tables can draw has a monster of its own.
        const auto rules = Battle::BattleRulesDefinition::LoadRequired(Db());
        // Each folder's pool is held to both the solo and the versus spawn profiles, not only to
        // the one its name suggests. With two folders, two profiles and seven sampled waves, 28
        // profiles are looked up.
        for (const bool versus : {false, true}) {
            for (const int32_t wave : {1, 2, 3, 4, 5, 6, 10}) {
                for (const auto& weight : rules->SpawnProfileFor(wave, versus).Weights()) {
                    // A kind with zero weight needs no monster. Written as a negated comparison,
                    // the test also skips a weight that is not a number.
                    if (!(weight.Weight() > 0.0f)) continue;
                    bool found = false;
                    for (const auto& e : pool) found = found || e->Kind() == weight.Kind();
                    EXPECT_TRUE(found) << "kind " << static_cast<int32_t>(weight.Kind());
                }
            }
        }
        for (const char* id : {"quessel-raider", "star-mite"}) EXPECT_EQ(ids.count(id), 1u) << id;
        for (const auto& entry : Battle::MonsterExpansionCatalog::All()) EXPECT_EQ(ids.count(entry.Id), 1u) << entry.Id;
    }
}

TEST(AuthoredContent, EveryCatalogueBossExistsAndTheCoopRosterCanFeatureEachOne) {
    // One pool of solo enemies, shared by every co-op lane below and also used for the challenge
    // roster at the end.
    const auto solo = std::make_shared<const Battle::EnemyPool>(Enemies(Battle::EnemyDefinition::SoloResourceFolder));
    for (int32_t n = 1; n <= Battle::PvpBossCatalog::Count; ++n) {
        bool boss = false;
        // The id and the boss flag must belong to the same enemy. An ordinary monster with the
        // right id does not count.
        for (const auto& e : *solo) boss = boss || (e->Id() == Battle::PvpBossCatalog::IdFor(n) && e->IsBoss());
        EXPECT_TRUE(boss) << Battle::PvpBossCatalog::IdFor(n);
    }
    for (const auto& e : Enemies(Battle::EnemyDefinition::VersusResourceFolder)) {
        // Only enemies whose id gives a positive skill number are held to this. The folder may
        // also contain other enemies, which pass without any demand.
        if (Battle::PvpBossCatalog::SkillFor(e->Id()) > 0) {
            EXPECT_TRUE(e->IsBoss()) << e->Id();
        }
    }
    const auto rules = Battle::BattleRulesDefinition::LoadRequired(Db());
    Battle::BattleSession::UnitRoster roster = {LoadHero("flare"), LoadHero("frost")};
    for (int32_t skill = 1; skill <= Battle::PvpBossCatalog::Count; ++skill) {
        // A new session and a new lane for each skill, so the boss featured in one pass cannot
        // carry over into the next.
        auto session = std::make_shared<Battle::BattleSession>(rules, roster, 7);
        CombatRuntime lane(session, solo, Battle::BattleModeId::Endless, 7, nullptr, -1, nullptr, nullptr, nullptr,
                           nullptr, Battle::SoloModeRunRules::LegacyEndlessCompatibility(), std::nullopt, 0);
        EXPECT_NO_THROW(lane.SetFeaturedBoss(skill)) << skill;
        // Wave 5 must bring exactly the boss that was featured. With skill 3 set, the id has to
        // equal IdFor(3), so skill numbers and catalogue numbers must stay in step.
        const auto fifth = lane.CoopBossForWave(5);
        ASSERT_NE(fifth, nullptr);
        EXPECT_EQ(fifth->Id(), Battle::PvpBossCatalog::IdFor(skill));
    }
    // A versus lane on the formal arena's path draws its round bosses from the versus folder.
    const auto registry = Db().Load<Maps::BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
    ASSERT_NE(registry, nullptr);
    // Declared outside the loop, so the arena outlives every lane that is given one of its paths.
    const Maps::BattleMapInstance arena(registry->GetMap("pvp_dual_lane_arena_01"), "");
    const auto versus =
        std::make_shared<const Battle::EnemyPool>(Enemies(Battle::EnemyDefinition::VersusResourceFolder));
    for (const auto& laneInstance : arena.Lanes()) {
        auto session = std::make_shared<Battle::BattleSession>(rules, roster, 11);
        const CombatRuntime lane(session, versus, Battle::BattleModeId::Endless, 11, laneInstance.Path(),
                                 laneInstance.PlayerSlotIndex());
        EXPECT_TRUE(lane.HasRoundBosses());
        for (int32_t round = 1; round <= Battle::PvpBossCatalog::Count; ++round) {
            // The round boss may be any catalogue boss, as only a positive skill number is asked
            // for. Which boss falls on which round is left open.
            EXPECT_GT(Battle::PvpBossCatalog::SkillFor(lane.RoundBossId(round)), 0) << round;
        }
    }
    // The challenge floors close their waves with a boss of the solo pool.
    const auto progression = Battle::SoloModeProgressionDefinition::LoadOrFallback(Db());
    // Challenge 10 is the one floor built here, with its waves drawn from the solo pool. Other
    // floors are not covered by this check.
    const Battle::TrialWaveRoster roster10(progression->ResolveChallenge(10), rules, *solo);
    EXPECT_TRUE(roster10.HasWaveBoss());
}

TEST(AuthoredContent, UpgradeDefinitionsTargetTheirOwnHeroAndKeepTheirSpecialModifiers) {
    const Battle::BattleUpgradeCatalog catalog = Battle::BattleUpgradeCatalog::FromAssets(Db());
    // With no definitions the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(catalog.Definitions().empty());
    std::set<std::string> ids;
    for (const auto& definition : catalog.Definitions()) {
        SCOPED_TRACE(definition->Id());
        EXPECT_TRUE(ids.insert(definition->Id()).second);
        EXPECT_EQ(definition->Scope(), Units::BattleUpgradeScope::Unit);
        const UnitPtr hero = LoadHero(definition->TargetUnitId());
        ASSERT_NE(hero, nullptr);
        // The hero's own reference is the very asset the catalogue holds.
        EXPECT_EQ(hero->BattleUpgrade(), definition.get());
        // Looks the rule up the other way, from the hero's id and combat style, and must arrive at
        // the same definition. Together with the pointer check above, this ties hero and catalogue
        // to each other in both directions.
        EXPECT_EQ(catalog.Resolve(hero->Id(), hero->CombatStyle()).DefinitionId(), definition->Id());
        // The flag picks one of two rule shapes from the same definition. True gives a fixed step
        // and a cap of 6; false gives a cap of 5 with rising prices, 90 to leave level 0 and 390
        // to leave level 4, the last step below that cap.
        const Units::BattleUpgradeRule seven = definition->ToRule(true);
        EXPECT_TRUE(seven.HasFixedStep());
        EXPECT_EQ(seven.LevelCap(), 6);
        const Units::BattleUpgradeRule legacy = definition->ToRule(false);
        EXPECT_EQ(legacy.LevelCap(), 5);
        EXPECT_EQ(legacy.NextCost(0), 90);
        EXPECT_EQ(legacy.NextCost(4), 390);
        // Both rule shapes must grant the same first-level gains. The flat bonus may miss a tenth
        // of base attack by 0.051, which leaves room for rounding to one decimal: a base of 12.3
        // gives 1.23, and a bonus of 1.2 still passes.
        for (const Units::BattleUpgradeRule* rule : {&seven, &legacy}) {
            // Each level keeps the attack and speed every hero gets from an upgrade.
            EXPECT_NEAR(rule->FlatAttackBonus(hero->BaseAttack(), 1), hero->BaseAttack() * 0.1f, 0.051f);
            EXPECT_FLOAT_EQ(rule->AttackRateMultiplier(1), 1.08f);
            EXPECT_FLOAT_EQ(rule->SpecialMagnitudeMultiplier(1), 1.1f);
            EXPECT_FALSE(rule->DescriptionForNext(0).empty());
        }
    }
}

TEST(AuthoredContent, MapsModesAndTheFormalPvpArenaValidate) {
    const auto registry = Db().Load<Maps::BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
    ASSERT_NE(registry, nullptr);
    // One string is reused as the output of each validation call below, so a failure prints the
    // reason the validator gave.
    std::string error;
    EXPECT_TRUE(registry->Validate(error)) << error;
    std::shared_ptr<Maps::BattleMapDefinition> map;
    EXPECT_TRUE(registry->TryResolvePinnedPvp("pvp_dual_lane_arena_01", 3, "path_pvp_dual_lane_01", 2, map, error))
        << error;
    // The lookup above hands the map back through its argument and fails softly, so this stops the
    // test before the map is dereferenced.
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->ValidatePvpDualLaneV3(error)) << error;
    const auto mode = Db().Load<Maps::BattleModeDefinition>("Definitions/BattleMaps/BattleMode_Pvp");
    ASSERT_NE(mode, nullptr);
    EXPECT_TRUE(mode->Validate(error)) << error;
    EXPECT_EQ(mode->ModeId(), "pvp");
    EXPECT_EQ(mode->DefaultMapId(), "pvp_dual_lane_arena_01");
    // Minimum and maximum are both 2, so the mode accepts exactly two players.
    EXPECT_EQ(mode->MinimumPlayers(), 2);
    EXPECT_EQ(mode->MaximumPlayers(), 2);
    EXPECT_TRUE(mode->ServerAuthoritative());
    // Resolving through the mode must yield the very same map object as the pinned lookup, not
    // merely one with equal contents.
    EXPECT_EQ(registry->ResolveForMode(mode.get(), ""), map);
}

TEST(AuthoredContent, BoardSkinsValidateAndEveryMapResolvesOne) {
    const auto skins = Db().LoadAll<Maps::BoardSkinDefinition>("BoardSkins");
    ASSERT_GE(skins.size(), 2u);
    for (const auto& skin : skins) {
        std::string error;
        EXPECT_TRUE(skin->Validate(error)) << skin->SkinId() << ": " << error;
    }
    // A repeated skin id would throw here.
    const Maps::BoardSkinResolver resolver(skins, "battlefield_default_cosmic");
    // The maps may rely on this default skin, so it has to be among the loaded ones before any map
    // is tried.
    ASSERT_NE(resolver.GetDefinition("battlefield_default_cosmic"), nullptr);
    const auto registry = Db().Load<Maps::BattleMapRegistry>("Definitions/BattleMaps/BattleMapRegistry_Default");
    for (const auto& map : registry->Maps()) {
        for (const auto& skin : skins) {
            // Checks every skin against every map, so a new skin that supports only some of the
            // maps fails here.
            EXPECT_NE(resolver.FindSupported(skin->SkinId(), map->MapId()), nullptr) << skin->SkinId();
        }
        // Resolves one view only, the opponent's with the lane on top, starting from the map's own
        // default skin id.
        const auto resolved = resolver.Resolve("", map->DefaultSkinId(), map->MapId(), Maps::BoardViewRole::Opponent,
                                               Maps::LaneOrientation::Top);
        ASSERT_TRUE(resolved.has_value()) << map->MapId();
        // The layout is built for the first lane's board alone, so each map needs at least one
        // lane. The result is optional, which is why it is asserted before being used here.
        EXPECT_NO_THROW(resolved->CreateLayout(map->Lanes()[0]->Board().get()));
    }
}

} // namespace
} // namespace Pelloran::Core::Combat
