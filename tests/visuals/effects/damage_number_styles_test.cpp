// The damage-number style rules: normalisation, matching, resolution by priority and the built-in
// catalogue.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"
#include "visuals/effects/damage_number_style_catalog.h"
#include "visuals/effects/damage_number_style_definition.h"

namespace Pelloran::Visuals {
namespace {

using Core::Records::DamageAppliedEvent;
using Core::Records::DamageElement;
using Core::Records::DamageSourceKind;
using Platform::Color;
using enum DamageCriticalRequirement;

// Builds the event that the rules are matched against. With its defaults the hit is basic, neutral
// and not critical, with neither an ability nor a style key, so each test names just the
// properties its rule looks at. Sequence, target, source and amount are the same in every hit.
DamageAppliedEvent Hit(DamageSourceKind kind = DamageSourceKind::Basic, DamageElement element = DamageElement::Neutral,
                       bool critical = false, std::string ability = "", std::string styleKey = "") {
    DamageAppliedEvent e;
    e.Sequence = 1;
    e.TargetRuntimeId = 1;
    e.SourceUnitId = "arc";
    e.AppliedAmount = 10.0f;
    e.SourceKind = kind;
    e.Element = element;
    e.Critical = critical;
    e.AbilityId = std::move(ability);
    e.StyleKey = std::move(styleKey);
    return e;
}

// Both match switches are off and the ability is empty by default, so Rule("x", 5) matches any
// hit. A kind or element passed without its switch is stored but not compared. Colours, sizes and
// times are fixed values inside the permitted ranges, so Configure leaves them as they are and a
// test can tell two rules apart by key and priority alone.
DamageNumberStyleDefinition Rule(std::string key, int32_t priority, bool matchKind = false,
                                 DamageSourceKind kind = DamageSourceKind::Basic, bool matchElement = false,
                                 DamageElement element = DamageElement::Neutral, std::string ability = "",
                                 DamageCriticalRequirement critical = Any) {
    DamageNumberStyleDefinition d;
    d.Configure(key, priority, {1, 1, 1, 1}, {0, 0, 0, 1}, 30, 0.5f, 40, 0.7f, 1.1f, matchKind, kind, matchElement,
                element, ability, critical, 9);
    return d;
}

// Compares channel by channel so that a failure names the channel that differs. The comparison
// allows for float rounding but not for a visible difference in colour.
void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Pins the values that an authored entry inherits for each field it leaves out. They are not those
// of the built-in normal style, although both carry the key "damage.normal": here the size is 38
// and the duration 0.58, in the catalogue 29 and 0.48, and in the emergency style 37 and 0.52.
TEST(DamageNumberStyleDefinition, AFreshDefinitionHoldsTheInitialValues) {
    const DamageNumberStyleDefinition d;
    EXPECT_EQ(d.StyleKey(), "damage.normal");
    EXPECT_EQ(d.Priority(), 0);
    EXPECT_FALSE(d.MatchSourceKind());
    EXPECT_EQ(d.SourceKind(), DamageSourceKind::Basic);
    EXPECT_FALSE(d.MatchElement());
    EXPECT_EQ(d.Element(), DamageElement::Neutral);
    EXPECT_EQ(d.AbilityId(), "");
    EXPECT_EQ(d.CriticalRequirement(), Any);
    ExpectColor(d.Color(), {1, 1, 1, 1});
    ExpectColor(d.OutlineColor(), {0.02f, 0.025f, 0.08f, 0.95f});
    EXPECT_EQ(d.FontSize(), 38);
    EXPECT_FLOAT_EQ(d.Duration(), 0.58f);
    EXPECT_FLOAT_EQ(d.RiseDistance(), 54.0f);
    EXPECT_FLOAT_EQ(d.StartScale(), 0.72f);
    EXPECT_FLOAT_EQ(d.PunchScale(), 1.18f);
    EXPECT_FLOAT_EQ(d.StationaryOffsetRadius(), 9.0f);
}

TEST(DamageNumberStyleDefinition, ConfigureTrimsKeysAndClampsSizesAndTimes) {
    DamageNumberStyleDefinition d;
    // Each number lies below its floor: size 5 becomes 12, duration 0 becomes 0.1, rise -10
    // becomes 0, the two scales 0 and -1 become 0.1, and radius -3 becomes 0. The tab after the
    // key shows that trimming takes more than spaces.
    d.Configure("  damage.burn \t", 7, {1, 0, 0, 1}, {0, 0, 1, 1}, 5, 0.0f, -10.0f, 0.0f, -1.0f, true,
                DamageSourceKind::Status, true, DamageElement::Fire, "  ember.tick ", Forbidden, -3.0f);
    EXPECT_EQ(d.StyleKey(), "damage.burn");
    EXPECT_EQ(d.FontSize(), 12);
    EXPECT_FLOAT_EQ(d.Duration(), 0.1f);
    EXPECT_FLOAT_EQ(d.RiseDistance(), 0.0f);
    EXPECT_FLOAT_EQ(d.StartScale(), 0.1f);
    EXPECT_FLOAT_EQ(d.PunchScale(), 0.1f);
    EXPECT_FLOAT_EQ(d.StationaryOffsetRadius(), 0.0f);
    EXPECT_EQ(d.AbilityId(), "ember.tick");
    // Stored as given.
    EXPECT_EQ(d.Priority(), 7);
    EXPECT_TRUE(d.MatchSourceKind());
    EXPECT_EQ(d.SourceKind(), DamageSourceKind::Status);
    EXPECT_TRUE(d.MatchElement());
    EXPECT_EQ(d.Element(), DamageElement::Fire);
    EXPECT_EQ(d.CriticalRequirement(), Forbidden);
    ExpectColor(d.Color(), {1, 0, 0, 1});
    ExpectColor(d.OutlineColor(), {0, 0, 1, 1});

    // The same definition is configured again, so nothing of the burn style may linger. A blank
    // key becomes "damage.normal", since every style needs a key to be found by, while a blank
    // ability becomes empty, which means no ability condition. Size 13 is just above the floor of
    // 12 and stays.
    d.Configure("   ", 0, {}, {}, 13, 0.3f, 5, 1, 1, false, DamageSourceKind::Basic, false, DamageElement::Neutral, " ",
                Any, 2);
    EXPECT_EQ(d.StyleKey(), "damage.normal");
    EXPECT_EQ(d.AbilityId(), "");
    EXPECT_EQ(d.FontSize(), 13);
    EXPECT_FLOAT_EQ(d.StationaryOffsetRadius(), 2.0f);
}

// Runs through each requirement with both kinds of hit. The rule has no other condition, so
// Matches has to agree with CriticalMatches in all six cases.
TEST(DamageNumberStyleDefinition, TheCriticalRequirementDecidesLast) {
    struct Case {
        DamageCriticalRequirement requirement;
        bool critical;
        bool matches;
    };
    for (const Case& c : {Case{Any, false, true}, Case{Any, true, true}, Case{Required, false, false},
                          Case{Required, true, true}, Case{Forbidden, false, true}, Case{Forbidden, true, false}}) {
        const auto rule =
            Rule("x", 0, false, DamageSourceKind::Basic, false, DamageElement::Neutral, "", c.requirement);
        EXPECT_EQ(rule.CriticalMatches(c.critical), c.matches);
        // The hit is a frost skill although the rule stores Basic and Neutral. With both switches
        // off those stored values must not count, so the answer depends on the critical flag
        // alone.
        EXPECT_EQ(rule.Matches(Hit(DamageSourceKind::Skill, DamageElement::Frost, c.critical)), c.matches);
    }
}

// Conditions are joined by "and": one that fails is enough to refuse the hit. Each refused hit
// here misses a single condition, so a failure points at the condition that was not checked.
TEST(DamageNumberStyleDefinition, ConditionsOnKindElementAndAbility) {
    const auto burn = Rule("burn", 0, true, DamageSourceKind::Status, true, DamageElement::Fire);
    EXPECT_TRUE(burn.Matches(Hit(DamageSourceKind::Status, DamageElement::Fire)));
    EXPECT_FALSE(burn.Matches(Hit(DamageSourceKind::Basic, DamageElement::Fire)));
    EXPECT_FALSE(burn.Matches(Hit(DamageSourceKind::Status, DamageElement::Poison)));
    const auto sword =
        Rule("sword", 0, false, DamageSourceKind::Basic, false, DamageElement::Neutral, "ruzezire.basic");
    // The ability is compared without regard to case. The skill kind and the fire element differ
    // from what the rule stores but do not matter, because their switches are off.
    EXPECT_TRUE(sword.Matches(Hit(DamageSourceKind::Skill, DamageElement::Fire, false, "RUZEZIRE.Basic")));
    EXPECT_FALSE(sword.Matches(Hit(DamageSourceKind::Basic, DamageElement::Neutral, false, "ruzezire.blaze")));
    // A hit without an ability does not satisfy a rule that names one; an empty ability works as a
    // wildcard on the rule's side, not on the hit's.
    EXPECT_FALSE(sword.Matches(Hit()));
}

TEST(DamageNumberStyleDefinition, AKeyInAnotherCaseClaimsTheHitWithoutItsConditions) {
    // Everything this rule asks for besides the critical is missing from the hits below: they are
    // basic instead of status, neutral instead of fire, and have no ability. A match can therefore
    // come from the style key alone.
    const auto rule =
        Rule("damage.burn", 0, true, DamageSourceKind::Status, true, DamageElement::Fire, "ember.tick", Required);
    EXPECT_TRUE(rule.Matches(Hit(DamageSourceKind::Basic, DamageElement::Neutral, true, "", "DAMAGE.Burn")));
    // The critical requirement is still consulted.
    EXPECT_FALSE(rule.Matches(Hit(DamageSourceKind::Basic, DamageElement::Neutral, false, "", "DAMAGE.Burn")));
    // Another key falls back to the conditions.
    EXPECT_FALSE(rule.Matches(Hit(DamageSourceKind::Basic, DamageElement::Neutral, true, "", "damage.frost")));
}

// One expected row of the built-in catalogue. An empty source or element stands for a condition
// that is switched off; the loop then also expects the stored value to be Basic or Neutral, so a
// leftover value behind a closed switch is caught as well.
struct BuiltIn {
    const char* key;
    int32_t priority;
    std::optional<DamageSourceKind> source;
    std::optional<DamageElement> element;
    const char* ability;
    DamageCriticalRequirement critical;
    Color text;
    Color outline;
    int32_t font;
    float duration, rise, start, punch;
};

// The order is part of the contract, not just the contents: among equal priorities the later rule
// wins, and the lookup test below expects frost at index 6. Adding or moving a style means
// changing this table in the same place.
TEST(DamageNumberStyleCatalog, TheTwelveBuiltInStylesInTheirOrder) {
    using K = DamageSourceKind;
    using E = DamageElement;
    // The priorities decide which style wins when several match. Burn and poison can share 40
    // because one hit has a single element, so their conditions never hold together. The two
    // mingjian rows split the same ability by Forbidden and Required, so exactly one of them
    // accepts a given critical flag.
    const BuiltIn table[] = {
        {"damage.normal",
         0,
         {},
         {},
         "",
         Any,
         {1, 1, 1, 1},
         {0.015f, 0.02f, 0.065f, 0.96f},
         29,
         0.48f,
         40,
         0.78f,
         1.08f},
        {"damage.critical",
         50,
         {},
         {},
         "",
         Required,
         {1, 0.8f, 0.16f, 1},
         {0.24f, 0.095f, 0.015f, 0.98f},
         55,
         0.68f,
         74,
         0.55f,
         1.52f},
        {"damage.skill",
         30,
         K::Skill,
         {},
         "",
         Any,
         {0.28f, 0.9f, 1, 1},
         {0.02f, 0.16f, 0.28f, 0.98f},
         41,
         0.58f,
         55,
         0.68f,
         1.2f},
        {"damage.ultimate",
         70,
         K::Ultimate,
         {},
         "",
         Any,
         {1, 0.96f, 0.72f, 1},
         {0.43f, 0.19f, 0.015f, 0.98f},
         50,
         0.72f,
         76,
         0.52f,
         1.48f},
        {"damage.burn",
         40,
         K::Status,
         E::Fire,
         "",
         Any,
         {1, 0.29f, 0.08f, 1},
         {0.29f, 0.025f, 0.01f, 0.98f},
         39,
         0.55f,
         46,
         0.72f,
         1.15f},
        {"damage.poison",
         40,
         K::Status,
         E::Poison,
         "",
         Any,
         {0.35f, 1, 0.28f, 1},
         {0.025f, 0.24f, 0.04f, 0.98f},
         39,
         0.55f,
         46,
         0.72f,
         1.15f},
        {"damage.frost",
         42,
         {},
         E::Frost,
         "",
         Any,
         {0.52f, 0.91f, 1, 1},
         {0.025f, 0.19f, 0.32f, 0.98f},
         40,
         0.57f,
         50,
         0.68f,
         1.18f},
        {"damage.lightning",
         44,
         {},
         E::Lightning,
         "",
         Any,
         {0.61f, 0.48f, 1, 1},
         {0.1f, 0.035f, 0.32f, 0.98f},
         42,
         0.57f,
         54,
         0.65f,
         1.22f},
        {"damage.true",
         80,
         {},
         E::True,
         "",
         Any,
         {0.92f, 0.73f, 1, 1},
         {0.25f, 0.025f, 0.42f, 0.98f},
         48,
         0.68f,
         72,
         0.55f,
         1.42f},
        {"damage.ruzezire.sword",
         65,
         {},
         {},
         "ruzezire.basic",
         Any,
         {1, 0.67f, 0.15f, 1},
         {0.24f, 0.095f, 0.015f, 0.98f},
         43,
         0.62f,
         61,
         0.62f,
         1.28f},
        {"damage.ruzezire.mingjian",
         90,
         {},
         {},
         "ruzezire.mingjian",
         Forbidden,
         {1, 0.94f, 0.6f, 1},
         {0.48f, 0.22f, 0.015f, 0.98f},
         51,
         0.72f,
         78,
         0.5f,
         1.5f},
        {"damage.ruzezire.mingjian.critical",
         110,
         {},
         {},
         "ruzezire.mingjian",
         Required,
         {1, 1, 1, 1},
         {1, 0.57f, 0.05f, 1},
         57,
         0.82f,
         90,
         0.42f,
         1.68f},
    };
    const std::vector<DamageNumberStyleDefinition> styles = DamageNumberStyleCatalog::RuntimeDefaults();
    // Stops the test on a mismatch, because the loop runs over the styles and indexes the table
    // with the same number; one style too many would read past its end.
    ASSERT_EQ(styles.size(), std::size(table));
    for (size_t i = 0; i < styles.size(); ++i) {
        // Adds the style's key to each failure inside the loop, which would otherwise show the
        // values but not the row they belong to.
        SCOPED_TRACE(table[i].key);
        const auto& s = styles[i];
        EXPECT_EQ(s.StyleKey(), table[i].key);
        EXPECT_EQ(s.Priority(), table[i].priority);
        EXPECT_EQ(s.MatchSourceKind(), table[i].source.has_value());
        EXPECT_EQ(s.SourceKind(), table[i].source.value_or(DamageSourceKind::Basic));
        EXPECT_EQ(s.MatchElement(), table[i].element.has_value());
        EXPECT_EQ(s.Element(), table[i].element.value_or(DamageElement::Neutral));
        EXPECT_EQ(s.AbilityId(), table[i].ability);
        EXPECT_EQ(s.CriticalRequirement(), table[i].critical);
        ExpectColor(s.Color(), table[i].text);
        ExpectColor(s.OutlineColor(), table[i].outline);
        EXPECT_EQ(s.FontSize(), table[i].font);
        EXPECT_FLOAT_EQ(s.Duration(), table[i].duration);
        EXPECT_FLOAT_EQ(s.RiseDistance(), table[i].rise);
        EXPECT_FLOAT_EQ(s.StartScale(), table[i].start);
        EXPECT_FLOAT_EQ(s.PunchScale(), table[i].punch);
        // The scatter radius has no column in the table because all the built-in styles share 9.
        EXPECT_FLOAT_EQ(s.StationaryOffsetRadius(), 9.0f);
    }
}

// The catalogue made in code is marked hidden and has a fixed name, which tells it apart from one
// loaded from an asset. A catalogue that is merely constructed holds no styles; the built-in ones
// have to be asked for.
TEST(DamageNumberStyleCatalog, TheRuntimeDefaultIsAHiddenCatalogueOfTheBuiltInStyles) {
    const auto catalog = DamageNumberStyleCatalog::CreateRuntimeDefault();
    EXPECT_EQ(catalog->Name(), "DamageNumberStyles_RuntimeDefault");
    EXPECT_TRUE(catalog->Hidden());
    EXPECT_EQ(catalog->Styles(), DamageNumberStyleCatalog::RuntimeDefaults());
    EXPECT_TRUE(DamageNumberStyleCatalog().Styles().empty());
}

// Several styles match most of these hits, and the highest priority wins. A critical skill hit
// satisfies normal (0), skill (30) and critical (50), so it resolves to critical; a critical
// ultimate also satisfies ultimate (70), which then beats 50.
TEST(DamageNumberStyleCatalog, TheBuiltInCatalogueResolvesByPriority) {
    const auto catalog = DamageNumberStyleCatalog::CreateRuntimeDefault();
    using K = DamageSourceKind;
    using E = DamageElement;
    struct Case {
        const char* what;
        DamageAppliedEvent hit;
        const char* key;
    };
    // A style key on the hit makes its rule a candidate but lends it no extra priority. The sword
    // rule at 65 beats critical at 50, yet loses to ultimate at 70 and to true at 80. A key that
    // no rule carries is ignored, and the hit resolves by its other properties.
    const Case cases[] = {
        {"a plain hit", Hit(), "damage.normal"},
        {"a critical basic hit", Hit(K::Basic, E::Neutral, true), "damage.critical"},
        {"a critical ultimate hit", Hit(K::Ultimate, E::Neutral, true), "damage.ultimate"},
        {"a skill hit", Hit(K::Skill), "damage.skill"},
        {"a critical skill hit", Hit(K::Skill, E::Neutral, true), "damage.critical"},
        {"a fire status tick", Hit(K::Status, E::Fire), "damage.burn"},
        {"a poison status tick", Hit(K::Status, E::Poison), "damage.poison"},
        {"a fire basic hit", Hit(K::Basic, E::Fire), "damage.normal"},
        {"a frost skill hit", Hit(K::Skill, E::Frost), "damage.frost"},
        {"a lightning hit", Hit(K::Basic, E::Lightning), "damage.lightning"},
        {"a true ultimate hit", Hit(K::Ultimate, E::True), "damage.true"},
        {"the sword key on a skill hit", Hit(K::Skill, E::Neutral, false, "moonfan.c1", "damage.ruzezire.sword"),
         "damage.ruzezire.sword"},
        {"the sword key on a critical hit", Hit(K::Basic, E::Neutral, true, "", "damage.ruzezire.sword"),
         "damage.ruzezire.sword"},
        {"the sword key on an ultimate hit", Hit(K::Ultimate, E::Neutral, false, "", "damage.ruzezire.sword"),
         "damage.ultimate"},
        {"the sword key on a true hit", Hit(K::Basic, E::True, false, "", "Damage.Ruzezire.Sword"), "damage.true"},
        {"the sword ability", Hit(K::Basic, E::Fire, false, "ruzezire.basic"), "damage.ruzezire.sword"},
        {"an unknown key on a fire tick", Hit(K::Status, E::Fire, false, "", "damage.ruzezire.blaze.tick"),
         "damage.burn"},
        {"an unknown key on a plain hit", Hit(K::Basic, E::Neutral, false, "", "damage.ruzezire.blaze.tick"),
         "damage.normal"},
        {"a mingjian hit", Hit(K::Skill, E::Fire, false, "ruzezire.mingjian"), "damage.ruzezire.mingjian"},
        {"a critical mingjian hit", Hit(K::Skill, E::Fire, true, "ruzezire.mingjian"),
         "damage.ruzezire.mingjian.critical"},
    };
    // Prints the description of the hit on failure, since the two keys alone would not say which
    // case went wrong.
    for (const Case& c : cases) EXPECT_EQ(catalog->Resolve(c.hit).StyleKey(), c.key) << c.what;
}

TEST(DamageNumberStyleCatalog, EqualPrioritiesGoToTheLaterRule) {
    DamageNumberStyleCatalog catalog;
    // Three rules match the plain hit: the two at 5 and the one at 4, which is last among them and
    // still loses, so position counts only between equals. The rule at 9 needs a skill hit and
    // drops out despite its higher priority.
    catalog.Configure(
        {Rule("first", 5), Rule("second", 5), Rule("low", 4), Rule("unmatched", 9, true, DamageSourceKind::Skill)});
    EXPECT_EQ(catalog.Resolve(Hit()).StyleKey(), "second");
}

// Resolve returns a reference and so must have something to refer to, even when the catalogue is
// empty. It tries the matching rules first, then the style with the normal key, and finally the
// shared emergency style.
TEST(DamageNumberStyleCatalog, NothingMatchingFallsBackToTheNormalKeyThenTheEmergencyStyle) {
    DamageNumberStyleCatalog empty;
    const DamageNumberStyleDefinition& fallback = empty.Resolve(Hit());
    // Compares addresses, not values: the answer has to be the shared emergency object itself, not
    // a copy that happens to look the same.
    EXPECT_EQ(&fallback, &DamageNumberStyleCatalog::EmergencyFallback());
    EXPECT_EQ(fallback.StyleKey(), "damage.normal");
    EXPECT_EQ(fallback.Priority(), 0);
    ExpectColor(fallback.Color(), {1, 1, 1, 1});
    ExpectColor(fallback.OutlineColor(), {0.015f, 0.02f, 0.065f, 0.96f});
    EXPECT_EQ(fallback.FontSize(), 37);
    EXPECT_FLOAT_EQ(fallback.Duration(), 0.52f);
    EXPECT_FLOAT_EQ(fallback.RiseDistance(), 48.0f);
    EXPECT_FLOAT_EQ(fallback.StartScale(), 0.74f);
    EXPECT_FLOAT_EQ(fallback.PunchScale(), 1.12f);
    EXPECT_FALSE(fallback.MatchSourceKind());
    EXPECT_FALSE(fallback.MatchElement());
    EXPECT_EQ(fallback.AbilityId(), "");
    EXPECT_EQ(fallback.CriticalRequirement(), Any);
    EXPECT_FLOAT_EQ(fallback.StationaryOffsetRadius(), 9.0f);

    // A capitalised normal key whose condition the hit fails still answers through the lookup.
    DamageNumberStyleCatalog one;
    // The one rule wants an ultimate hit and the test sends a basic one, so matching finds
    // nothing. The lookup by key ignores the conditions, which is why this style is still
    // preferred to the emergency one.
    one.Configure({Rule("DAMAGE.NORMAL", 3, true, DamageSourceKind::Ultimate)});
    EXPECT_EQ(&one.Resolve(Hit()), &one.Styles()[0]);
}

TEST(DamageNumberStyleCatalog, FindIgnoresCaseAndAnswersNoneForBlankOrUnknownKeys) {
    const auto catalog = DamageNumberStyleCatalog::CreateRuntimeDefault();
    ASSERT_NE(catalog->Find("DAMAGE.Frost"), nullptr);
    // Find answers with the address of the entry in the catalogue's own list, so the pointer is
    // good only while that list stands.
    EXPECT_EQ(catalog->Find("DAMAGE.Frost"), &catalog->Styles()[6]);
    // A blank key is not turned into "damage.normal" here as it is when a style is configured: the
    // catalogue does hold a normal style, and the answer is still none.
    EXPECT_EQ(catalog->Find(""), nullptr);
    EXPECT_EQ(catalog->Find("  "), nullptr);
    EXPECT_EQ(catalog->Find("damage.blaze"), nullptr);
    // Configure replaces the list.
    catalog->Configure({});
    EXPECT_EQ(catalog->Find("damage.frost"), nullptr);
}

TEST(DamageNumberStyleCatalog, AnAuthoredCatalogueSkipsEntriesThatAreNoRecordsAndNormalisesTheRest) {
    // The null entry is no record and must vanish without shifting or spoiling its neighbours.
    // Enumerations are written as numbers, 3 for Frost and 1 for Required, so reordering the
    // enumerators would change the meaning of authored catalogues.
    const auto j = Platform::Json::json::parse(R"({
        "styles": [
            null,
            {"styleKey": " damage.frost ", "priority": 42, "matchElement": true, "element": 3, "fontSize": 4,
             "duration": 0, "riseDistance": -5, "color": {"r": 0.5, "g": 0.25, "b": 1, "a": 1}},
            {"styleKey": "", "priority": 1, "criticalRequirement": 1, "abilityId": "  arc.c1 "}
        ]})");
    const auto catalog =
        DamageNumberStyleCatalog::FromAsset(j, Platform::AssetDatabase::Default(), "Combat/DamageNumberStyles_Test");
    // The name is the last part of the asset path, without its folder.
    EXPECT_EQ(catalog->Name(), "DamageNumberStyles_Test");
    EXPECT_FALSE(catalog->Hidden());
    // Three entries go in and two come out. The check is fatal because both remaining entries are
    // read by index below.
    ASSERT_EQ(catalog->Styles().size(), 2u);
    const auto& frost = catalog->Styles()[0];
    EXPECT_EQ(frost.StyleKey(), "damage.frost");
    EXPECT_EQ(frost.Priority(), 42);
    EXPECT_TRUE(frost.MatchElement());
    EXPECT_EQ(frost.Element(), DamageElement::Frost);
    // Authored values pass the same floors as Configure: size 4 becomes 12, duration 0 becomes 0.1
    // and rise -5 becomes 0.
    EXPECT_EQ(frost.FontSize(), 12);
    EXPECT_FLOAT_EQ(frost.Duration(), 0.1f);
    EXPECT_FLOAT_EQ(frost.RiseDistance(), 0.0f);
    ExpectColor(frost.Color(), {0.5f, 0.25f, 1, 1});
    // Fields the entry leaves out keep the initial values.
    EXPECT_FLOAT_EQ(frost.PunchScale(), 1.18f);
    const auto& blank = catalog->Styles()[1];
    EXPECT_EQ(blank.StyleKey(), "damage.normal");
    EXPECT_EQ(blank.CriticalRequirement(), Required);
    EXPECT_EQ(blank.AbilityId(), "arc.c1");
    // Each entry writes back under the same keys.
    DamageNumberStyleDefinition copy;
    // Reads the written record into a fresh definition. A field that was written under a different
    // key, or not at all, would keep its initial value there and show up as a difference wherever
    // frost holds something else.
    FromJson(ToJson(frost), copy);
    EXPECT_EQ(copy, frost);
}

} // namespace
} // namespace Pelloran::Visuals
