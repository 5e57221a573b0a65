/*
 * Checks how unit stats become display rows with current, target and delta texts and a
 * better-or-worse verdict. An entry takes its value by key from two value sets, either of which
 * may be null, and TryPresent returns false when the row should be hidden. A definition holds an
 * ordered list of entries, and its Present call applies the same rules to each and keeps the
 * visible ones. The last test reads such a list from JSON and then compares the shipped asset with
 * the expected keys, so it depends on the real game data as well as the code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/units/unit_stat_presentation_definition.h"
#include "platform/assets/asset_database.h"

using namespace Pelloran::Core::Units;

namespace {

// Id, label and value key all derive from one key, so a test can tell which field ended up where.
// The key is read by several arguments whose evaluation order is unspecified, so it must not be
// moved into one of them.
UnitStatPresentationEntry Row(std::string key, std::string_view format = "0.##", std::string suffix = "",
                              UnitStatComparisonDirection direction = UnitStatComparisonDirection::HigherIsBetter,
                              bool optional = false, bool ultimate = false) {
    UnitStatPresentationEntry entry;
    entry.Configure(key + "-row", key + " label", key, format, "", std::move(suffix), direction, optional, ultimate);
    return entry;
}

} // namespace

TEST(UnitStatPresentationEntry, BothValuesGiveTargetDeltaAndComparison) {
    const UnitStatValueSet current({{"attack", 120.4}});
    const UnitStatValueSet target({{"attack", 131.6}});
    UnitStatPresentedValue v;
    ASSERT_TRUE(Row("attack", "0").TryPresent(&current, &target, false, v));
    EXPECT_EQ(v.CurrentText, "120");
    EXPECT_EQ(v.TargetText, "132");
    // The delta comes from the raw values, 131.6 - 120.4 = 11.2, and is rounded afterwards.
    // Subtracting the shown texts would give 12.
    EXPECT_EQ(v.DeltaText, "+11");
    EXPECT_EQ(v.Comparison, 1);
    EXPECT_TRUE(v.HasTarget);
    EXPECT_EQ(v.TransitionText(), "120 \u2192 132");
    EXPECT_EQ(v.Id, "attack-row");
    EXPECT_EQ(v.Label, "attack label");
}

TEST(UnitStatPresentationEntry, ShorterIsBetterForIntervals) {
    const UnitStatValueSet current({{"interval", 1.25}});
    const UnitStatValueSet target({{"interval", 1.1}});
    UnitStatPresentedValue v;
    ASSERT_TRUE(Row("interval", "0.##", " 秒", UnitStatComparisonDirection::LowerIsBetter)
                    .TryPresent(&current, &target, false, v));
    // The minus is the typographic U+2212, not an ASCII hyphen, and the suffix is repeated on the
    // delta.
    EXPECT_EQ(v.DeltaText, "\u22120.15 秒");
    // Comparison says whether the target is better, not which way the number moved: 1.1 is below
    // 1.25, yet the result is 1.
    EXPECT_EQ(v.Comparison, 1);
    EXPECT_EQ(v.CurrentText, "1.25 秒");
}

TEST(UnitStatPresentationEntry, MissingValuesAndSkippedRows) {
    const UnitStatValueSet empty;
    const UnitStatValueSet same({{"k", 5.0}});
    const UnitStatValueSet target({{"k", 7.0}});
    // Reused for every call below, so a field left over from an earlier row would show up as a
    // failure.
    UnitStatPresentedValue v;

    ASSERT_TRUE(Row("k").TryPresent(&same, &same, false, v));
    EXPECT_EQ(v.Comparison, 0);
    // An unchanged value has an empty delta, not "+0", though the target still counts as present.
    EXPECT_EQ(v.DeltaText, "");
    EXPECT_TRUE(v.HasTarget);

    // An optional row is hidden when the current value is missing, even though the target has one.
    EXPECT_FALSE(
        Row("k", "0.##", "", UnitStatComparisonDirection::HigherIsBetter, true).TryPresent(&empty, &target, false, v));
    ASSERT_TRUE(Row("k").TryPresent(&empty, &target, false, v));
    // A required row stays visible with a dash. With nothing to compare against, the verdict is 0
    // instead of an improvement.
    EXPECT_EQ(v.CurrentText, "\u2014");
    EXPECT_EQ(v.TargetText, "7");
    EXPECT_TRUE(v.HasTarget);
    EXPECT_EQ(v.Comparison, 0);

    ASSERT_TRUE(Row("k").TryPresent(&same, &empty, false, v));
    EXPECT_FALSE(v.HasTarget);
    // Without a target value the transition is just the current text, with no arrow.
    EXPECT_EQ(v.TransitionText(), "5");

    ASSERT_TRUE(Row("k").TryPresent(&same, nullptr, false, v));
    EXPECT_EQ(v.CurrentText, "5");
    EXPECT_FALSE(v.HasTarget);
    // A null set behaves like a set that lacks the key.
    ASSERT_TRUE(Row("k").TryPresent(nullptr, nullptr, false, v));
    EXPECT_EQ(v.CurrentText, "\u2014");

    // The entry needs an ultimate and the third TryPresent argument is false, so the row is hidden
    // although both values exist.
    EXPECT_FALSE(Row("k", "0.##", "", UnitStatComparisonDirection::HigherIsBetter, false, true)
                     .TryPresent(&same, &target, false, v));
    EXPECT_TRUE(Row("k", "0.##", "", UnitStatComparisonDirection::Neutral).TryPresent(&same, &target, false, v));
    EXPECT_EQ(v.Comparison, 0);
    // Neutral removes the verdict but keeps the signed difference.
    EXPECT_EQ(v.DeltaText, "+2");
}

TEST(UnitStatPresentationEntry, ConfigureDefaultsAndBadFormats) {
    UnitStatPresentationEntry entry;
    entry.Configure("id", "label", "k", "   ");
    // A blank format counts as none given and is replaced during Configure.
    EXPECT_EQ(entry.NumberFormat(), "0.##");
    EXPECT_EQ(entry.Comparison(), UnitStatComparisonDirection::HigherIsBetter);
    const UnitStatValueSet values({{"k", 2.345}, {" ", 1.0}});
    double value = -1;
    // A blank key never matches, even though the set was built with one. The failed lookup also
    // overwrites the -1 with 0, so callers cannot rely on their old value surviving.
    EXPECT_FALSE(values.TryGetValue(" ", value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(values.TryGetValue("", value));
    UnitStatPresentedValue v;
    // Writing the field directly bypasses Configure, so this fallback has to happen while the row
    // is being presented.
    entry.numberFormat = "D2"; // not a format for fractions: falls back to "0.##"
    entry.prefix = "x";
    ASSERT_TRUE(entry.TryPresent(&values, nullptr, false, v));
    EXPECT_EQ(v.CurrentText, "x2.35");
}

TEST(UnitStatPresentationDefinition, PresentsTheShownRowsInOrder) {
    UnitStatPresentationDefinition definition;
    definition.Configure({Row("a"), Row("b", "0", "", UnitStatComparisonDirection::HigherIsBetter, true),
                          Row("c", "0.0", "", UnitStatComparisonDirection::HigherIsBetter, false, true)});
    const UnitStatValueSet current({{"a", 1.0}, {"c", 2.0}});
    auto rows = definition.Present(&current);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Id, "a-row");
    // With ultimate rows allowed, "c" joins "a". Row "b" is still left out because it is optional
    // and has no current value.
    rows = definition.Present(&current, nullptr, true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].CurrentText, "2.0");
}

TEST(UnitStatPresentationDefinition, TheAuthoredRowsReadInOrderAndBadRowsAreSkipped) {
    Pelloran::Platform::AssetDatabase db(".");
    const auto read = UnitStatPresentationDefinition::FromAsset(Pelloran::Platform::Json::json::parse(R"({"entries":[
            {"id":"interval","label":"間隔","valueKey":"attackInterval","suffix":"秒","comparison":2,"optional":true},
            {"id":"","valueKey":"attack"},
            {"id":"nokey","label":"x"},
            "not a row",
            {"id":"power","valueKey":"ultimatePower","comparison":9,"requiresUltimate":true}]})"),
                                                                db, "Definitions/UnitStatPresentation_Test");
    // Rows two to four are dropped for an empty id, a missing value key and not being an object.
    // The good rows around them survive in their order.
    ASSERT_EQ(read->Entries().size(), 2u);
    const UnitStatPresentationEntry& interval = read->Entries()[0];
    EXPECT_EQ(interval.Label(), "間隔");
    EXPECT_EQ(interval.Suffix(), "秒");
    EXPECT_EQ(interval.Comparison(), UnitStatComparisonDirection::LowerIsBetter);
    EXPECT_TRUE(interval.Optional());
    EXPECT_EQ(interval.NumberFormat(), "0.##");
    // An unknown comparison is neutral rather than a guess.
    EXPECT_EQ(read->Entries()[1].Comparison(), UnitStatComparisonDirection::Neutral);
    EXPECT_TRUE(read->Entries()[1].RequiresUltimate());
    // An object without entries gives an empty definition, not null, so the result can be used
    // without a check.
    EXPECT_TRUE(UnitStatPresentationDefinition::FromAsset(Pelloran::Platform::Json::json::object(), db, "x")
                    ->Entries()
                    .empty());

    // The shipped list names the same values as the built-in rows, in the game's own words.
    auto shipped = Pelloran::Platform::AssetDatabase::Default().Load<UnitStatPresentationDefinition>(
        UnitStatPresentationDefinition::ResourcePath);
    ASSERT_TRUE(shipped);
    std::vector<std::string> keys;
    for (const auto& row : shipped->Entries()) {
        keys.push_back(row.ValueKey());
        // An upper-case Latin letter in a label would suggest that an untranslated text or a raw
        // key slipped into the data.
        EXPECT_EQ(row.Label().find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << row.Label();
    }
    // The vector comparison fixes the order as well as the set of keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"attack", "attackInterval", "growthInterval", "swordInterval",
                                              "ultimatePower"}));
}
