/*
 * Exercises the factory that builds team recommendations and cosmetics in code, checking that its
 * output holds together. Recommendations are built from a list of hero ids, and their ids are
 * compared in order to show which teams survive when a hero is absent. Cosmetics go through a
 * catalogue, which is checked against what a new default profile wears and then entry by entry
 * against the catalogue loaded from the asset database.
 */
#include "core/content/unit_management_content_factory.h"

#include <gtest/gtest.h>

#include "core/cosmetics/cosmetic_catalog.h"
#include "core/profile/player_profile.h"
#include "platform/assets/asset_database.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using Pelloran::Core::Content::UnitManagementContentFactory;

namespace {

std::vector<std::string> Ids(const std::vector<Pelloran::Core::Records::RecommendationDefinition>& teams) {
    std::vector<std::string> ids;
    for (const auto& team : teams) ids.push_back(team.RecommendationId());
    return ids;
}

// Holds at least every hero the four teams name, since a team with a hero outside the list is not
// returned.
const std::vector<std::string> Everyone = {"flare",     "frost", "volt",       "void",      "ruzezire", "breaker",
                                           "burstwave", "bloom", "frostqueen", "hourglass", "starfall", "needle",
                                           "growth",    "arc",   "stormcrown", "forge"};

} // namespace

TEST(UnitManagementContentFactory, RecommendationsAreLocalFiveHeroTeamsOfTheGivenHeroes) {
    const auto teams = UnitManagementContentFactory::CreateRecommendations(Everyone);
    ASSERT_EQ(Ids(teams), (std::vector<std::string>{"starter-balance", "dawn-breakers", "frost-hold", "storm-growth"}));
    for (const auto& team : teams) {
        SCOPED_TRACE(team.RecommendationId());
        EXPECT_EQ(team.Source(), "local");
        EXPECT_EQ(team.Version(), "1");
        EXPECT_TRUE(team.Active());
        EXPECT_FALSE(team.TeamName().empty());
        ASSERT_EQ(team.UnitIds().size(), 5u);
        // Putting the ids in a set drops repeats, so a size of 5 proves five different heroes.
        EXPECT_EQ(std::set<std::string>(team.UnitIds().begin(), team.UnitIds().end()).size(), 5u);
        for (const auto& id : team.UnitIds())
            EXPECT_NE(std::find(Everyone.begin(), Everyone.end(), id), Everyone.end()) << id;
    }
}

TEST(UnitManagementContentFactory, ATeamWithAHeroNotGivenIsLeftOut) {
    // Three of the four teams include frost, so removing that one id leaves only storm-growth.
    std::vector<std::string> withoutFrost;
    for (const auto& id : Everyone)
        if (id != "frost") withoutFrost.push_back(id);
    EXPECT_EQ(Ids(UnitManagementContentFactory::CreateRecommendations(withoutFrost)),
              (std::vector<std::string>{"storm-growth"}));
    EXPECT_TRUE(UnitManagementContentFactory::CreateRecommendations({}).empty());
}

TEST(UnitManagementContentFactory, BuiltInCosmeticsDressANewProfileAsTheAuthoredCatalogueDoes) {
    using namespace Pelloran::Core::Cosmetics;
    const std::vector<CosmeticDefinition> builtIn = UnitManagementContentFactory::CreateCosmetics();
    CosmeticCatalog catalog;
    catalog.Configure(builtIn);
    // Equal counts show that configuring the catalogue neither dropped nor merged an entry.
    ASSERT_EQ(catalog.All().size(), builtIn.size());

    const auto profile = Pelloran::Core::Profile::PlayerProfile::CreateCommercialDefault({"flare"}, "p1");
    // Gathers the ids the profile owns and the two it has equipped, because each must resolve in
    // the catalogue.
    std::vector<std::string> worn = profile.OwnedCosmetics;
    worn.push_back(profile.EquippedBallVisual);
    worn.push_back(profile.EquippedBattlefield);
    for (const std::string& id : worn) EXPECT_TRUE(catalog.Find(id)) << id;

    // The code-built looks stand in for the authored ones: the same look under the same id.
    std::string error;
    const auto document = Pelloran::Platform::AssetDatabase::Default().LoadJson(CosmeticCatalog::ResourcePath);
    ASSERT_TRUE(document);
    const auto authored = CosmeticCatalog::Parse(*document, error);
    ASSERT_TRUE(authored) << error;
    // The comparison runs one way: an authored entry with no code-built counterpart goes unnoticed
    // here.
    for (const auto& d : catalog.All()) {
        const auto match = authored->Find(d->CosmeticId);
        ASSERT_TRUE(match) << d->CosmeticId;
        EXPECT_EQ(ToJson(*d), ToJson(*match)) << d->CosmeticId;
    }
}
