/*
 * Checks the unit definition and the parts it owns: defaults, clamping, derived roles,
 * constellation lookup, colours, hero traits and loading from assets. Units come about in two
 * ways. Tests build mutable ones through the Configure calls, while loaded ones are shared,
 * read-only instances kept by an asset database. Clamping happens when values are configured and,
 * for some fields, again when they are read, so assets and direct writes need their own checks.
 * The loading tests depend on the fixture folder, and the traits test also needs the real hero
 * assets from the default database.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <type_traits>

#include "core/units/battle_upgrade_definition.h"
#include "core/units/unit_definition.h"
#include "core/units/unit_role_resolver.h"
#include "platform/assets/asset_database.h"

using namespace Pelloran::Core::Units;
using Pelloran::Platform::AssetDatabase;
using Pelloran::Platform::Color;

namespace {

// A definition with a combat style and slow duration, every other combat value at its default.
UnitDefinition WithCombat(UnitCombatStyle style, float slowSeconds = 0.0f) {
    UnitDefinition unit;
    // The slow multiplier stays at 1.0, so a slow set up here changes no speed. Roles derived from
    // it depend on the duration alone.
    unit.ConfigureCombat(style, 1, 1.0f, 1.0f, slowSeconds, 1.0f, 0.0f, 0.45f, Color::White());
    return unit;
}

// Whether code outside the class can touch the stored fields.
template <class T>
concept ReachesStoredFields = requires(T& u) {
    // Each field has its own requires clause, joined by ||, so a single reachable field is enough
    // to make the concept true. A clause is also false when the name does not exist, so a field
    // renamed in the class has to be renamed here as well, or the check no longer covers it.
    u.id;
}
|| requires(T& u) { u.baseAttack; }
|| requires(T& u) { u.battleUpgrade; }
|| requires(T& u) { u.mechanic; };

} // namespace

TEST(UnitDefinition, NewDefinitionDefaults) {
    UnitDefinition unit;
    EXPECT_EQ(unit.Rarity(), UnitRarity::Legendary);
    EXPECT_FLOAT_EQ(unit.BaseAttack(), 24.0f);
    EXPECT_FLOAT_EQ(unit.AttackRate(), 1.0f);
    EXPECT_EQ(unit.TargetCount(), 1);
    // Compared with the class constant rather than a number, so tuning the flight time does not
    // break this test.
    EXPECT_FLOAT_EQ(unit.ProjectileTravelSeconds(), UnitDefinition::HeroDiagonalSeconds);
    EXPECT_EQ(unit.DisplayColor(), Color::White());
    EXPECT_FLOAT_EQ(unit.PassiveChance(), 1.0f);
    // A new definition owns an ultimate from the start. Only a loaded asset is shown to have none,
    // and code that reads Ultimate() has to handle both.
    ASSERT_NE(unit.Ultimate(), nullptr);
    EXPECT_FLOAT_EQ(unit.Ultimate()->CooldownSeconds(), 40.0f);
    EXPECT_FLOAT_EQ(unit.Ultimate()->Magnitude(), 1.0f);
    EXPECT_FALSE(unit.Mechanic().IsConfigured());
    EXPECT_TRUE(unit.Constellation().Nodes().empty());
    EXPECT_FLOAT_EQ(unit.Progression().PermanentAttackPercent(), 0.07f);
    EXPECT_TRUE(unit.ShowProfileDescription());
}

TEST(UnitDefinition, ConfigureClamps) {
    UnitDefinition unit;
    // Each argument lies below its range. The lower limits differ: one target, 0.05 for the slow
    // multiplier, 1.0 for boss damage, 0.01 for travel time and 0 for the rest.
    unit.ConfigureCombat(UnitCombatStyle::Area, 0, -1.0f, 0.0f, -1.0f, 0.5f, -2.0f, 0.0f, Color(1, 0, 0, 1));
    EXPECT_EQ(unit.TargetCount(), 1);
    EXPECT_FLOAT_EQ(unit.SecondaryDamageMultiplier(), 0.0f);
    EXPECT_FLOAT_EQ(unit.SlowMultiplier(), 0.05f);
    EXPECT_FLOAT_EQ(unit.SlowDuration(), 0.0f);
    EXPECT_FLOAT_EQ(unit.BossDamageMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(unit.AuraDamagePerStar(), 0.0f);
    EXPECT_FLOAT_EQ(unit.ProjectileTravelSeconds(), 0.01f);
    // The slow multiplier also has an upper limit: 1.7 comes back as 1.0, so a slow can never
    // speed an enemy up.
    unit.ConfigureCombat(UnitCombatStyle::Area, 3, 1, 1.7f, 1, 1, 0, 1, Color::White());
    EXPECT_FLOAT_EQ(unit.SlowMultiplier(), 1.0f);
    EXPECT_EQ(unit.TargetCount(), 3);

    // Chance is the one value here that is too large rather than negative; it is cut to 1.0.
    unit.ConfigurePassive(UnitPassiveKind::Burn, -1.0f, -2.0f, 1.5f, -3.0f, -4.0f);
    EXPECT_FLOAT_EQ(unit.PassiveMagnitude(), 0.0f);
    EXPECT_FLOAT_EQ(unit.PassiveDuration(), 0.0f);
    EXPECT_FLOAT_EQ(unit.PassiveChance(), 1.0f);
    EXPECT_FLOAT_EQ(unit.PassiveInterval(), 0.0f);

    UltimateDefinition ultimate;
    // A cooldown of 0.2 is raised to 1 second. The second call, with 35, shows that values inside
    // the range pass untouched.
    ultimate.Configure("u", "U", "", UltimateEffectKind::Supernova, 0.2f, -1.0f, -1.0f, -1.0f);
    EXPECT_FLOAT_EQ(ultimate.CooldownSeconds(), 1.0f);
    EXPECT_FLOAT_EQ(ultimate.Magnitude(), 0.0f);
    ultimate.Configure("u", "U", "", UltimateEffectKind::Supernova, 35.0f, 1, 0, 0);
    EXPECT_FLOAT_EQ(ultimate.CooldownSeconds(), 35.0f);

    UnitMechanicDefinition mechanic;
    // Covers both ends of the range: chance 1.5 and threshold 2.0 come down to 1, cadence -3 goes
    // up to 0, and a minimum interval of 0.05 becomes 0.1.
    mechanic.Configure(UnitMechanicKind::Scorch, "t", "d", 1, 0, 0, 1.5f, -3, 2.0f, -1, -1, 0.05f);
    EXPECT_FLOAT_EQ(mechanic.MinimumInterval(), 0.1f);
    EXPECT_FLOAT_EQ(mechanic.Chance(), 1.0f);
    EXPECT_EQ(mechanic.Cadence(), 0);
    EXPECT_FLOAT_EQ(mechanic.Threshold(), 1.0f);
    EXPECT_TRUE(mechanic.IsConfigured());
    // Getters clamp an authored out-of-range value again.
    mechanic.chance = -2.0f;
    // Written straight to the field, past Configure, in the way a value from an asset can arrive.
    mechanic.minimumInterval = 0.0f;
    EXPECT_FLOAT_EQ(mechanic.Chance(), 0.0f);
    EXPECT_FLOAT_EQ(mechanic.MinimumInterval(), 0.1f);

    UnitProgressionDefinition progression;
    // A minimum interval of 0 becomes 0.01, so star growth cannot bring the attack interval down
    // to zero.
    progression.ConfigureFlatStarGrowth(-1, -1, 0.0f);
    EXPECT_FLOAT_EQ(progression.MinimumAttackInterval(), 0.01f);
    progression.permanentAttackPercent = -1.0f;
    EXPECT_FLOAT_EQ(progression.PermanentAttackPercent(), 0.0f);
}

TEST(UnitRoleResolver, ResolvesDerivedRoles) {
    UnitDefinition area = WithCombat(UnitCombatStyle::Area);
    EXPECT_EQ(area.Role(), UnitRole::Attack);
    EXPECT_EQ(area.Description(), "擅長以範圍星核能量同時打擊多個敵人。");
    // A description of spaces only counts as missing, so the generated summary stays in place. The
    // first text with visible characters replaces it.
    area.ConfigurePresentation(UnitRole::Automatic, "  ");
    EXPECT_EQ(area.Description(), "擅長以範圍星核能量同時打擊多個敵人。");
    area.ConfigurePresentation(UnitRole::Automatic, "自訂");
    EXPECT_EQ(area.Description(), "自訂");

    UnitDefinition stagger;
    // The kind of passive decides the role, not its strength: a magnitude of 0 still makes the
    // unit a controller.
    stagger.ConfigurePassive(UnitPassiveKind::Stagger, 0.0f);
    EXPECT_EQ(stagger.Role(), UnitRole::Control);
    EXPECT_EQ(stagger.Description(), "干擾敵人的行動節奏，為隊伍創造安全輸出空間。");

    // Two rules apply at once here, since the slow alone would mean Control. The war aura is asked
    // first and wins.
    UnitDefinition warAura = WithCombat(UnitCombatStyle::Single, 2.0f);
    warAura.ConfigurePassive(UnitPassiveKind::WarAura, 0.0f);
    EXPECT_EQ(warAura.Role(), UnitRole::Support);

    const UnitDefinition slow = WithCombat(UnitCombatStyle::Single, 0.5f);
    EXPECT_EQ(UnitRoleResolver::Resolve(&slow), UnitRole::Control);

    // The ultimate outranks the combat style: AegisImpact gives Defense although the style is
    // Support.
    UnitDefinition aegis = WithCombat(UnitCombatStyle::Support);
    aegis.ConfigureUltimate("a", "A", "", UltimateEffectKind::AegisImpact, 10, 1, 0, 0);
    EXPECT_EQ(aegis.Role(), UnitRole::Defense);
    EXPECT_EQ(aegis.Description(), "以堅固星核力量守護戰線並阻止敵人突破。");
    // An asset may store no ultimate at all.
    AssetDatabase db(std::filesystem::temp_directory_path());
    const auto noUltimate = UnitDefinition::FromAsset(
        Pelloran::Platform::Json::json::parse(R"({"combatStyle": 7, "ultimate": null})"), db, "");
    // Role() has to cope with the missing ultimate: with nothing to inspect there, the style
    // decides and gives Support.
    ASSERT_EQ(noUltimate->Ultimate(), nullptr);
    EXPECT_EQ(noUltimate->Role(), UnitRole::Support);

    // Role and text may differ on purpose. Role() returns the authored Summon, while the
    // one-second slow makes the generated text that of a controller.
    UnitDefinition authored = WithCombat(UnitCombatStyle::Single, 1.0f);
    authored.ConfigurePresentation(UnitRole::Summon, "");
    EXPECT_EQ(authored.Role(), UnitRole::Summon);
    // The summary follows the derived role, not the authored one.
    EXPECT_EQ(authored.Description(), "干擾敵人的行動節奏，為隊伍創造安全輸出空間。");

    // Without a unit the role falls back to Attack and the summary is empty, so callers need no
    // null check of their own.
    EXPECT_EQ(UnitRoleResolver::Resolve(nullptr), UnitRole::Attack);
    EXPECT_EQ(UnitRoleResolver::Summary(nullptr), "");
    UnitDefinition plain;
    EXPECT_EQ(plain.Description(), "專注輸出與擊破，是隊伍中的主要攻擊核心。");
}

TEST(UnitRoleResolver, Labels) {
    struct Case {
        UnitRole role;
        const char* shortLabel;
        const char* displayLabel;
    };
    const Case cases[] = {
        {UnitRole::Automatic, "攻", "攻擊"}, {UnitRole::Attack, "攻", "攻擊"}, {UnitRole::Support, "輔", "支援"},
        {UnitRole::Control, "控", "控制"},   {UnitRole::Summon, "召", "召喚"}, {UnitRole::Defense, "守", "防禦"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnitRoleResolver::ShortLabel(c.role), c.shortLabel);
        EXPECT_EQ(UnitRoleResolver::DisplayLabel(c.role), c.displayLabel);
    }
}

TEST(ConstellationDefinition, FindUnlockedTakesTheFirstUnlockedMatch) {
    using C = ConstellationEffectKind;
    ConstellationDefinition constellation;
    // The first and last nodes share an effect kind with different strengths, which is what makes
    // the order of the search visible.
    constellation.Configure(std::vector<ConstellationNodeDefinition>{
        {"n1", "", "", 20, C::AttackMultiplier, 0.05f},
        {"n2", "", "", 30, C::AttackSpeedMultiplier, 0.05f},
        {"n3", "", "", 50, C::CriticalChanceBonus, 0.03f},
        {"n4", "", "", 70, C::CriticalDamageBonus, 0.15f},
        {"n5", "", "", 100, C::AttackMultiplier, 0.08f},
    });
    ASSERT_NE(constellation.FindUnlocked(C::AttackMultiplier, 1), nullptr);
    EXPECT_EQ(constellation.FindUnlocked(C::AttackMultiplier, 1)->Id(), "n1");
    // With five ranks unlocked both attack nodes qualify, yet the search stops at n1 and does not
    // move on to the stronger n5.
    EXPECT_EQ(constellation.FindUnlocked(C::AttackMultiplier, 5)->Id(), "n1");
    // The second argument is the number of unlocked ranks. The critical damage node is fourth, so
    // 3 is not enough, while 9 simply unlocks the whole list without running past its end.
    EXPECT_EQ(constellation.FindUnlocked(C::CriticalDamageBonus, 3), nullptr);
    EXPECT_EQ(constellation.FindUnlocked(C::CriticalDamageBonus, 9)->Id(), "n4");
    EXPECT_EQ(constellation.FindUnlocked(C::AttackMultiplier, 0), nullptr);

    // The constructor or its getters turn a negative cost into 0, so unlocking a node can never
    // hand shards back.
    const ConstellationNodeDefinition negative("x", "", "", -5, C::AttackMultiplier, -1.0f, -2.0f);
    EXPECT_EQ(negative.ShardCost(), 0);
    EXPECT_FLOAT_EQ(negative.EffectMagnitude(), 0.0f);
    EXPECT_FLOAT_EQ(negative.SecondaryMagnitude(), 0.0f);
}

TEST(UnitDefinition, ImpactColorPrefersTheVisualsOwnColour) {
    UnitDefinition unit;
    unit.ConfigureCombat(UnitCombatStyle::Single, 1, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.45f,
                         Color(0.2f, 0.4f, 0.6f, 1.0f));
    // With no visual attached the display colour is used. A visual whose own colour is unset
    // behaves the same after the Configure call below.
    EXPECT_EQ(unit.ImpactColor(), unit.DisplayColor());
    auto visual = std::make_shared<Pelloran::Core::Units::BallVisualDefinition>();
    unit.Configure("", "", 24.0f, 1.0f, UnitRarity::Legendary, visual);
    EXPECT_EQ(unit.ImpactColor(), unit.DisplayColor());
    // The unit shares this visual instead of copying it, so the edit shows up in ImpactColor()
    // without another Configure call.
    visual->impactColor = Color(1.0f, 0.5f, 0.0f, 0.01f);
    EXPECT_EQ(unit.ImpactColor(), Color(1.0f, 0.5f, 0.0f, 0.01f));
    visual->impactColor = Color(1.0f, 0.5f, 0.0f, -1.0f);
    EXPECT_EQ(unit.ImpactColor(), unit.DisplayColor());
}

TEST(UnitDefinition, LoadedDefinitionsAreReadOnly) {
    // Every user gets the one interned instance, so none may change it for the others.
    AssetDatabase db(std::filesystem::path(PELLORAN_TEST_FIXTURES) / ".." / "core" / "units" / "fixtures" / "units");
    const auto unit = UnitDefinition::Load(db, "fixture-hero");
    ASSERT_NE(unit, nullptr);
    // Loading by path and loading by id have to return the same pointer; two copies would mean the
    // object is not interned.
    const auto direct = db.Load<UnitDefinition>(UnitDefinition::ResourcePathFor("fixture-hero"));
    EXPECT_EQ(direct, unit);
    // These checks run at compile time. If a getter or loader starts to return something mutable,
    // the build fails before any test runs.
    static_assert(std::is_same_v<decltype(unit), const std::shared_ptr<const UnitDefinition>>);
    static_assert(std::is_same_v<decltype(direct), const std::shared_ptr<const UnitDefinition>>);
    static_assert(
        std::is_same_v<decltype(unit->BattleUpgrade()), const Pelloran::Core::Units::BattleUpgradeDefinition*>);
    static_assert(std::is_same_v<decltype(unit->DefaultVisual()), const Pelloran::Core::Units::BallVisualDefinition*>);
    static_assert(std::is_same_v<decltype(unit->Mechanic()), const UnitMechanicDefinition&>);
    static_assert(std::is_same_v<decltype(unit->Constellation()), const ConstellationDefinition&>);
    // decltype does not evaluate its operand, so no asset named "x" is looked up.
    static_assert(std::is_same_v<decltype(db.Load<Pelloran::Core::Units::BallVisualDefinition>("x")),
                                 std::shared_ptr<const Pelloran::Core::Units::BallVisualDefinition>>);
    // The stored fields are reached only through the getters.
    static_assert(!ReachesStoredFields<UnitDefinition>);
}

TEST(UnitDefinition, CarriesItsHeroTraitsOnceLoaded) {
    struct Case {
        const char* id;
        // A pointer to member lets one loop check a different flag for each hero. Only the flag
        // listed for a hero is checked, not that its others are off.
        bool HeroCombatTraits::*trait;
    };
    const Case cases[] = {
        {"syl", &HeroCombatTraits::ChargesInsteadOfFiring}, {"ruzezire", &HeroCombatTraits::IntervalFromAttackRate},
        {"pursue", &HeroCombatTraits::StacksPursuit},       {"hunter-x", &HeroCombatTraits::WieldsHunterBlade},
        {"mint", &HeroCombatTraits::ShieldedFromFateFour},  {"snowbell", &HeroCombatTraits::SharesStarFateWithTeam},
        {"growth", &HeroCombatTraits::MayGrowIntoItself},   {"bloom", &HeroCombatTraits::NeighbourBonusStarFates},
        {"taiji", &HeroCombatTraits::FormsBoardFormations},
    };
    for (const Case& c : cases) {
        // Uses the default database, so these hero assets have to exist where the test runs. The
        // id is added to each message because the loop would otherwise hide which hero failed.
        const auto unit = UnitDefinition::Load(AssetDatabase::Default(), c.id);
        ASSERT_NE(unit, nullptr) << c.id;
        // Addresses are compared: the unit refers to the shared trait entry for its id and holds
        // no copy.
        EXPECT_EQ(&unit->CombatTraits(), &HeroCombatTraits::For(c.id)) << c.id;
        EXPECT_TRUE(unit->CombatTraits().*c.trait) << c.id;
    }
    AssetDatabase db(std::filesystem::path(PELLORAN_TEST_FIXTURES) / ".." / "core" / "units" / "fixtures" / "units");
    const auto plain = UnitDefinition::Load(db, "fixture-hero");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->CombatTraits().StacksPursuit);
    // Ids without an entry share one default object, which is why an invented id gives the same
    // address.
    EXPECT_EQ(&plain->CombatTraits(), &HeroCombatTraits::For("no-such-hero"));

    // A built definition follows the id it is given.
    UnitDefinition built;
    EXPECT_FALSE(built.CombatTraits().WieldsHunterBlade);
    // Configure has to look the traits up again for the new id; a lookup made only at construction
    // would leave the blade flag off.
    built.Configure("hunter-x", "x", 1.0f, 1.0f, UnitRarity::Legendary, nullptr);
    EXPECT_TRUE(built.CombatTraits().WieldsHunterBlade);
}

TEST(UnitDefinition, ResourcePathsOnlyForSafeIds) {
    EXPECT_EQ(UnitDefinition::ResourcePathFor("starfall"), "Definitions/Units/Unit_starfall");
    EXPECT_EQ(UnitDefinition::ResourcePathFor("hunter-x"), "Definitions/Units/Unit_hunter-x");
    // This hero is an exception to the path pattern: its asset lies outside the Units folder and
    // is spelled with a capital.
    EXPECT_EQ(UnitDefinition::ResourcePathFor("ruzezire"), "Definitions/Unit_Ruzezire");
    // An id becomes part of a file path, so dots, slashes, backslashes, colons, spaces and
    // non-ASCII characters are refused, as is an empty id. Refusal is an empty path, which callers
    // have to check for.
    for (const char* unsafe : {"", "../outside", "a/b", "..", "x.json", "a b", "C:\\x", "星隕"}) {
        EXPECT_EQ(UnitDefinition::ResourcePathFor(unsafe), "") << unsafe;
    }
}

TEST(UnitDefinition, LoadsAssetsAndNeverLeavesTheRoot) {
    AssetDatabase db(std::filesystem::path(PELLORAN_TEST_FIXTURES) / ".." / "core" / "units" / "fixtures" / "units");
    const auto unit = UnitDefinition::Load(db, "fixture-hero");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Id(), "fixture-hero");
    EXPECT_EQ(unit->DisplayName(), "測試");
    EXPECT_FLOAT_EQ(unit->BaseAttack(), 120.0f);
    EXPECT_EQ(unit->Rarity(), UnitRarity::Epic);
    EXPECT_EQ(unit->CombatStyle(), UnitCombatStyle::Area);
    EXPECT_EQ(unit->DisplayColor(), Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(unit->Mechanic().Kind(), UnitMechanicKind::Scorch);
    EXPECT_FLOAT_EQ(unit->Mechanic().MinimumInterval(), 0.1f);
    ASSERT_EQ(unit->Mechanic().Details().size(), 1u);
    EXPECT_EQ(unit->Mechanic().Details()[0].Summary(), "s");
    // The null stored in the asset is kept and not replaced by the default ultimate of a new
    // definition.
    EXPECT_EQ(unit->Ultimate(), nullptr);
    ASSERT_EQ(unit->Constellation().Nodes().size(), 2u);
    // An empty slot keeps its place in the list, because the position is the rank. Removing it
    // would move c2 to rank 1; instead the lookup passes over it and finds c2 with two ranks
    // unlocked.
    EXPECT_FALSE(unit->Constellation().Nodes()[0].has_value());
    EXPECT_EQ(unit->Constellation().FindUnlocked(ConstellationEffectKind::AttackMultiplier, 2)->Id(), "c2");
    ASSERT_NE(unit->DefaultVisual(), nullptr);
    EXPECT_EQ(unit->ImpactColor(), Color(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(unit->DefaultVisual()->BodyScale(), 3.0f); // authored values are not clamped
    ASSERT_NE(unit->BattleUpgrade(), nullptr);
    EXPECT_EQ(unit->BattleUpgrade()->Id(), "fixture-upgrade");
    // A repeated load returns the cached instance, not an equal copy.
    EXPECT_EQ(UnitDefinition::Load(db, "fixture-hero"), unit);

    // "Definitions/Units/Unit_x/../../escape" would be the file Definitions/escape.json of the fixture.
    EXPECT_TRUE(std::filesystem::exists(db.Root() / "Definitions/Units/Unit_x/../../escape.json"));
    EXPECT_EQ(UnitDefinition::Load(db, "x/../../escape"), nullptr);
    EXPECT_EQ(UnitDefinition::Load(db, "../escape"), nullptr);
    // The percent-encoded slash is refused as it stands, since % is not allowed in an id; nothing
    // needs to decode it first.
    EXPECT_EQ(UnitDefinition::Load(db, "..%2Fescape"), nullptr);
    // A well-formed id without an asset gives null too, so callers cannot tell a refused id from a
    // missing hero by the result.
    EXPECT_EQ(UnitDefinition::Load(db, "missing"), nullptr);
    EXPECT_EQ(UnitDefinition::Load(db, ""), nullptr);
}
