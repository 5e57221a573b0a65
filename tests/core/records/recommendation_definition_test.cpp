/*
 * Pins how a recommendation cleans up its text when it is built, and how it answers mode and tag
 * filters.
 */
#include "core/records/recommendation_definition.h"

#include <gtest/gtest.h>

using Pelloran::Core::Records::RecommendationDefinition;
using Strings = std::vector<std::string>;

TEST(RecommendationDefinition, ConfigureNormalisesEveryField) {
    // Each argument carries a flaw to clean up: padding, blanks, repeats, or text that is only
    // whitespace. The blank name falls back to the id, the blank source to "local" and the
    // tab-only version to "1".
    const RecommendationDefinition team(" team-7 ", "  ", {" flare", "", "frost ", "flare", "   ", "volt"},
                                        {"Versus", " versus ", "", "Coop"}, {"Burst", "burst", " Control "},
                                        "  front row  ", " detail\n", " ", "\t", false);
    EXPECT_EQ(team.RecommendationId(), "team-7");
    EXPECT_EQ(team.TeamName(), "team-7");
    // Duplicate heroes stay, so that the line-up check sees them.
    EXPECT_EQ(team.UnitIds(), (Strings{"flare", "frost", "flare", "volt"}));
    // " versus " equals "Versus" once trimmed and compared without case, so only the first
    // spelling stays.
    EXPECT_EQ(team.SuitableModes(), (Strings{"Versus", "Coop"}));
    EXPECT_EQ(team.Tags(), (Strings{"Burst", "Control"}));
    EXPECT_EQ(team.Positioning(), "front row");
    EXPECT_EQ(team.Description(), "detail");
    EXPECT_EQ(team.Source(), "local");
    EXPECT_EQ(team.Version(), "1");
    EXPECT_FALSE(team.Active());

    // A default-built definition has the same fallbacks and starts out active.
    const RecommendationDefinition fresh;
    EXPECT_EQ(fresh.Source(), "local");
    EXPECT_EQ(fresh.Version(), "1");
    EXPECT_TRUE(fresh.Active());
    EXPECT_TRUE(fresh.UnitIds().empty());
}

TEST(RecommendationDefinition, ModesAndTagsMatchTrimmedIgnoringCaseAndBlankMatchesAll) {
    const RecommendationDefinition team("t", "Team", {}, {"Versus"}, {"Control"}, "", "", " release ", " 3 ", true);
    EXPECT_EQ(team.Source(), "release");
    EXPECT_EQ(team.Version(), "3");
    EXPECT_TRUE(team.SupportsMode("  vERSUS "));
    EXPECT_TRUE(team.SupportsMode(""));
    EXPECT_TRUE(team.SupportsMode("   "));
    EXPECT_FALSE(team.SupportsMode("Coop"));
    EXPECT_TRUE(team.HasTag("control"));
    EXPECT_TRUE(team.HasTag(""));
    EXPECT_FALSE(team.HasTag("Burst"));
    // Listing no modes does not mean supporting all of them: only a blank filter matches such a
    // team.
    EXPECT_FALSE(RecommendationDefinition().SupportsMode("Versus"));
}
