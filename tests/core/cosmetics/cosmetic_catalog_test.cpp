/*
 * Checks cosmetic definitions from single records up to the shipped catalogue: matching a look to
 * a unit, reading and writing JSON, and building a CosmeticCatalog. The catalogue is filled in two
 * ways that treat bad input differently: Configure skips bad or repeated entries and keeps the
 * rest, while Parse refuses the whole document and gives a reason. The last test takes the
 * authored asset through Parse and holds it against a new profile and the asset database, so it
 * depends on shipped data as well as on code.
 */
#include "core/cosmetics/cosmetic_catalog.h"

#include <gtest/gtest.h>

#include <set>

#include "core/profile/player_profile.h"
#include "platform/assets/asset_database.h"
#include "platform/base/json_fields.h"

using namespace Pelloran::Core::Cosmetics;
using Pelloran::Platform::AssetDatabase;
using Pelloran::Platform::Json::json;

namespace {

// Sets only the id, type and sort order and checks none of them, so a test can also build entries
// that Configure has to drop, such as a blank id or a type outside the enum.
CosmeticDefinition Make(std::string id, CosmeticType type, int32_t order) {
    CosmeticDefinition d;
    d.CosmeticId = std::move(id);
    d.Type = type;
    d.Presentation.SortOrder = order;
    return d;
}

// Follows the order of All(), so comparing the result checks sorting, trimming and dropped entries
// at once.
std::vector<std::string> Ids(const CosmeticCatalog& catalog) {
    std::vector<std::string> ids;
    for (const auto& d : catalog.All()) ids.push_back(d->CosmeticId);
    return ids;
}

} // namespace

TEST(CosmeticDefinition, AppliesToEveryHeroOrToTheOneItNames) {
    // Spaces around the restriction are ignored and a blank one fits any unit. Otherwise the match
    // is exact, including case, and an empty unit id does not match a named restriction.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"", "frostqueen", true},
        {"  ", "frostqueen", true},
        {"frostqueen", "frostqueen", true},
        {" frostqueen ", "frostqueen", true},
        {"frostqueen", "starfall", false},
        {"frostqueen", "", false},
        {"frostqueen", "FrostQueen", false},
    };
    for (const auto& [restriction, unit, applies] : cases) {
        CosmeticDefinition d;
        d.ApplicableUnitId = restriction;
        EXPECT_EQ(d.AppliesToUnit(unit), applies) << "'" << restriction << "' for '" << unit << "'";
    }
}

TEST(CosmeticDefinition, ReadsEveryFieldAndBothSpellingsOfTheType) {
    const json j = json::parse(R"({"CosmeticId": "BallVisual_x", "type": 1, "Rarity": 3, "ApplicableUnitId": "syl",
        "UnlockCondition": {"Method": 3, "DisplayText": "第一季通行證"},
        "Presentation": {"DisplayName": "名", "Description": "說明", "SortOrder": 7},
        "AssetReference": "BallVisuals/BallVisual_x"})");
    std::string error;
    const auto d = ReadCosmeticDefinition(j, error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->CosmeticId, "BallVisual_x");
    EXPECT_EQ(d->Type, CosmeticType::UnitAppearance);
    EXPECT_EQ(d->Rarity, CosmeticRarity::Legendary);
    EXPECT_EQ(d->ApplicableUnitId, "syl");
    EXPECT_EQ(d->UnlockCondition.Method, CosmeticUnlockMethod::BattlePass);
    EXPECT_EQ(d->UnlockCondition.DisplayText, "第一季通行證");
    EXPECT_EQ(d->Presentation.DisplayName, "名");
    EXPECT_EQ(d->Presentation.Description, "說明");
    EXPECT_EQ(d->Presentation.SortOrder, 7);
    EXPECT_EQ(d->AssetReference, "BallVisuals/BallVisual_x");
    // The input fills every member that is read, so this round trip would show one that ToJson
    // drops or renames. It also fixes the spelling on output: lower-case "type", although "Type"
    // is accepted on reading.
    EXPECT_EQ(ToJson(*d), j);

    const auto member = ReadCosmeticDefinition(json::parse(R"({"CosmeticId": "a", "Type": 3})"), error);
    ASSERT_TRUE(member) << error;
    EXPECT_EQ(member->Type, CosmeticType::BattlefieldSkin);
}

TEST(CosmeticDefinition, AMalformedDefinitionNamesItsField) {
    // The messages are compared in full, so rewording one breaks this test. A nested field is
    // named by its own name, 'Method', without its parent, and 1.5 is refused rather than cut to
    // 1.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"type": 0})", "'CosmeticId' is missing"},
        {R"({"CosmeticId": 5})", "'CosmeticId' must be text"},
        {R"({"CosmeticId": "a", "type": 6})", "'type' holds an unknown value"},
        {R"({"CosmeticId": "a", "Rarity": 1.5})", "'Rarity' must be a whole number"},
        {R"({"CosmeticId": "a", "UnlockCondition": {"Method": 9}})", "'Method' holds an unknown value"},
        {R"({"CosmeticId": "a", "Presentation": "x"})", "'Presentation' must be an object"},
        {R"("a")", "a definition must be an object"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(ReadCosmeticDefinition(json::parse(text), error)) << text;
        EXPECT_EQ(error, reason) << text;
    }
}

TEST(CosmeticCatalog, KeepsTheValidDefinitionsInPresentationOrderThenId) {
    CosmeticCatalog catalog;
    // The blank id and type 9 are dropped, and " c " is trimmed to "c" and comes first with order
    // 5. The first "a" wins over the later one, so it sits at order 10 and precedes "b" by id; had
    // the later one won, "a" would lead with order 1.
    std::vector<CosmeticDefinition> list = {
        Make("b", CosmeticType::UnitFrame, 10),  Make("a", CosmeticType::ChromaticEffect, 10),
        Make(" ", CosmeticType::UnitFrame, 0),   Make("bad-type", static_cast<CosmeticType>(9), 0),
        Make(" c ", CosmeticType::UnitFrame, 5), Make("a", CosmeticType::UnitFrame, 1)};
    list[1].Rarity = CosmeticRarity::Epic;
    catalog.Configure(list);
    EXPECT_EQ(Ids(catalog), (std::vector<std::string>{"c", "a", "b"}));
    ASSERT_TRUE(catalog.Find("a"));
    EXPECT_EQ(catalog.Find("a")->Type, CosmeticType::ChromaticEffect);
    EXPECT_EQ(catalog.Find("missing"), nullptr);
    EXPECT_EQ(catalog.Find(""), nullptr);
    // Configuring again replaces the old content instead of adding to it, so an empty list clears
    // the catalogue.
    catalog.Configure({});
    EXPECT_TRUE(catalog.All().empty());
}

TEST(CosmeticCatalog, ADocumentWithABadOrRepeatedDefinitionIsRefused) {
    // Ids are compared after trimming, so " a" repeats "a", yet the message quotes the id as
    // written. The index in the message counts from 0.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"definitions": [{"CosmeticId": "a"}, {"CosmeticId": " a"}]})", "definitions[1]: the id ' a' repeats"},
        {R"({"definitions": [{"CosmeticId": "a", "type": 12}]})", "definitions[0]: 'type' holds an unknown value"},
        {R"({"definitions": {}})", "'definitions' must be a list"},
        {R"([])", "the catalogue must be an object"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_EQ(CosmeticCatalog::Parse(json::parse(text), error), nullptr) << text;
        EXPECT_EQ(error, reason) << text;
        // FromAsset has no error argument, so a null result is all its caller sees of the same
        // failure.
        EXPECT_EQ(CosmeticCatalog::FromAsset(json::parse(text), AssetDatabase::Default(), "x"), nullptr);
    }
    std::string error;
    // Leaving "definitions" out is accepted and gives an empty catalogue, unlike a "definitions"
    // of the wrong kind.
    const auto empty = CosmeticCatalog::Parse(json::parse(R"({"$type": "CosmeticCatalog"})"), error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->All().empty());
}

TEST(CosmeticCatalog, TheAuthoredCatalogueHoldsTheStartingLooksAndArtThatShips) {
    AssetDatabase& db = AssetDatabase::Default();
    const auto document = db.LoadJson(CosmeticCatalog::ResourcePath);
    ASSERT_TRUE(document);
    std::string error;
    const auto catalog = CosmeticCatalog::Parse(*document, error);
    ASSERT_TRUE(catalog) << error;
    // Comparing with the raw list shows that no authored entry was lost on the way into the
    // catalogue.
    EXPECT_EQ(catalog->All().size(), document->at("definitions").size());
    ASSERT_TRUE(db.Load<CosmeticCatalog>(CosmeticCatalog::ResourcePath));

    // What a new profile owns and wears is all in the catalogue, so the wardrobe can show it.
    const auto profile = Pelloran::Core::Profile::PlayerProfile::CreateCommercialDefault({"flare"}, "p1");
    // The equipped looks are added to the owned ones so that both go through the same check,
    // whether or not the profile also lists them as owned.
    std::vector<std::string> starting = profile.OwnedCosmetics;
    starting.push_back(profile.EquippedBallVisual);
    starting.push_back(profile.EquippedBattlefield);
    for (const std::string& id : starting) {
        // This has to be an ASSERT, since the next line dereferences the result of the same
        // lookup.
        ASSERT_TRUE(catalog->Find(id)) << id;
        EXPECT_EQ(catalog->Find(id)->UnlockCondition.Method, CosmeticUnlockMethod::Default) << id;
    }
    EXPECT_EQ(catalog->Find(profile.EquippedBallVisual)->Type, CosmeticType::UnitAppearance);
    EXPECT_EQ(catalog->Find(profile.EquippedBattlefield)->Type, CosmeticType::BattlefieldSkin);

    std::set<CosmeticType> types;
    for (const auto& d : catalog->All()) {
        types.insert(d->Type);
        // rfind with position 0 can match only at the start, so this is a prefix test. References
        // with another prefix are not looked up.
        if (d->AssetReference.rfind("BallVisuals/", 0) == 0) {
            EXPECT_TRUE(db.Exists(d->AssetReference)) << d->CosmeticId << ": " << d->AssetReference;
        }
        if (!d->ApplicableUnitId.empty()) {
            // A restriction to a misspelt unit would fit no unit, so the id has to lead to a unit
            // definition; one id is let through by name.
            EXPECT_TRUE(db.Exists("Definitions/Units/Unit_" + d->ApplicableUnitId) || d->ApplicableUnitId == "ruzezire")
                << d->CosmeticId;
        }
        EXPECT_FALSE(d->Presentation.DisplayName.empty()) << d->CosmeticId;
        EXPECT_FALSE(d->Presentation.Description.empty()) << d->CosmeticId;
    }
    // Each of these four types needs at least one entry; other types may appear without failing
    // the test.
    for (CosmeticType type : {CosmeticType::UnitFrame, CosmeticType::UnitAppearance, CosmeticType::ChromaticEffect,
                              CosmeticType::BattlefieldSkin})
        EXPECT_TRUE(types.count(type)) << CosmeticTypeKey(type);
}
