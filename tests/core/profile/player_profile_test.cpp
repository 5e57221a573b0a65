#include <gtest/gtest.h>

#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "tests/core/profile/profile_test_support.h"
#include "platform/assets/asset_database.h"

using namespace Pelloran::Core::Profile;
using Pelloran::Tests::Fields;
using Strings = std::vector<std::string>;

TEST(PlayerProfile, DefaultWithoutHeroesHasOnlyTheDefaultCosmetics) {
    const PlayerProfile p = PlayerProfile::CreateDefault({}, "  ");
    EXPECT_EQ(p.PlayerId, "development-unassigned");
    EXPECT_TRUE(p.Units.empty());
    EXPECT_TRUE(p.UnlockedUnits.empty());
    EXPECT_TRUE(p.Team.empty());
    EXPECT_EQ(p.OwnedCosmetics,
              (Strings{"BallVisual_PurpleSword", "Battlefield_DefaultSpaceArena", "UnitFrame_MoonSilverCircuit"}));
    EXPECT_EQ(p.EquippedCosmeticFor("UnitFrame"), "UnitFrame_MoonSilverCircuit");
    EXPECT_EQ(p.Currencies.Gold, 100000);
    EXPECT_EQ(p.Currencies.Diamonds, 100);
}

TEST(PlayerProfile, StarterRosterPutsPreferredHeroesFirstAndKeepsFive) {
    EXPECT_EQ(PlayerProfile::ResolveStarterRoster({"x", "flare", "  x ", "", "void"}), (Strings{"flare", "void", "x"}));
    EXPECT_EQ(PlayerProfile::ResolveStarterRoster({"a", "b", "ruzezire", "c", "d", "e", "frost"}),
              (Strings{"frost", "ruzezire", "a", "b", "c"}));
}

TEST(PlayerProfile, DefaultGivesLegendaryHeroesProgressButNotOwnership) {
    const PlayerProfile p = PlayerProfile::CreateDefault({"flare", "dawnwarden", "flare", "frost"}, "p1");
    ASSERT_EQ(p.Units.size(), 3u);
    EXPECT_EQ(p.Units[1].UnitId, "dawnwarden");
    EXPECT_EQ(p.Units[1].Level, 1);
    EXPECT_EQ(p.UnlockedUnits, (Strings{"flare", "frost"}));
    EXPECT_EQ(p.PlayerId, "p1");
}

TEST(PlayerProfile, CommercialDefaultUnlocksFiveWithItsOwnWallet) {
    const PlayerProfile p = PlayerProfile::CreateCommercialDefault({"a", "b", "c", "d", "e", "f"}, "p1");
    EXPECT_EQ(p.UnlockedUnits, (Strings{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(p.Team, p.UnlockedUnits);
    EXPECT_EQ(p.Currencies.Gold, 6000);
    EXPECT_EQ(p.Currencies.Diamonds, 160);
    ASSERT_EQ(p.Inventory.size(), 1u);
    EXPECT_EQ(p.Inventory[0].ItemId, "gacha_ticket");
    EXPECT_EQ(p.Inventory[0].Amount, 3);
    EXPECT_EQ(p.EquippedCosmeticFor("UnitFrame"), "UnitFrame_NativeArtwork");
    EXPECT_EQ(p.OwnedCosmetics.back(), "UnitFrame_NativeArtwork");

    const PlayerProfile q = PlayerProfile::CreateCommercialDefault({"x", "bloom", "dawnwarden", "flare"}, "p1");
    EXPECT_EQ(q.UnlockedUnits, (Strings{"flare", "bloom", "x", "dawnwarden"}));
}

TEST(PlayerProfile, SetEquippedCosmeticTrimsAndRemoves) {
    PlayerProfile p;
    p.SetEquippedCosmetic("UnitFrame", "  Frame_A  ");
    EXPECT_EQ(p.EquippedCosmeticFor("UnitFrame"), "Frame_A");
    EXPECT_EQ(p.EquippedCosmeticFor(" UnitFrame "), "Frame_A");
    p.SetEquippedCosmetic("UnitFrame", "Frame_B");
    EXPECT_EQ(p.EquippedCosmetics.size(), 1u);
    p.SetEquippedCosmetic("  UnitFrame ", "");
    EXPECT_TRUE(p.EquippedCosmetics.empty());
    p.SetEquippedCosmetic(" ", "ignored");
    EXPECT_TRUE(p.EquippedCosmetics.empty());
}

TEST(PlayerProfile, LookupsFindOrAdd) {
    PlayerProfile p;
    EXPECT_EQ(p.MonthlyAgreementFor("  "), nullptr);
    EXPECT_EQ(p.MonthlyAgreementFor("m1"), nullptr);
    EXPECT_TRUE(p.MonthlyAgreements.empty());
    p.MonthlyAgreements.push_back({"m1", "", "", "", 1, 0});
    EXPECT_NE(p.MonthlyAgreementFor(" m1 "), nullptr);

    p.ProgressionFor("flare").Level = 4;
    EXPECT_EQ(p.ProgressionFor("flare").Level, 4);
    EXPECT_EQ(p.Units.size(), 1u);
    p.InventoryFor("gacha_ticket").Amount += 2;
    p.InventoryFor("gacha_ticket").Amount += 2;
    EXPECT_EQ(p.Inventory.size(), 1u);
    EXPECT_EQ(p.Inventory[0].Amount, 4);
    EXPECT_EQ(p.FindMission("m"), nullptr);
    p.MissionFor("m").Progress = 3;
    EXPECT_EQ(p.FindMission("m")->Progress, 3);
    EXPECT_EQ(p.FindMission(" "), nullptr);
    p.GachaFor("pool").TotalPulls = 9;
    EXPECT_EQ(p.GachaFor("pool").TotalPulls, 9);
    EXPECT_EQ(p.GachaProgress.size(), 1u);
}

TEST(PlayerProfileJson, DefaultProfileReadsBackFieldByField) {
    const PlayerProfile original = PlayerProfile::CreateDefault({"flare", "frost", "volt"}, "p1");
    const auto back = PlayerProfileJson::Parse(PlayerProfileJson::Serialize(original, true));
    ASSERT_TRUE(back);
    EXPECT_EQ(Fields(*back), Fields(original));
    EXPECT_EQ(Fields(PlayerProfile{}), Fields(*PlayerProfileJson::Parse("{}")));
}

TEST(PlayerProfileJson, WideIntegersFloatsAndNestedRecordsRoundTripExactly) {
    PlayerProfile p = PlayerProfile::CreateDefault({"flare"}, "p1");
    p.AppliedServerProfileRevision = INT64_MAX;
    p.Level20RefundGold = INT64_MIN;
    p.Settings.MusicVolume = 0.1f;
    p.Settings.SoundVolume = 1.0f / 3.0f;
    p.Journal.HaloRevision = 9007199254740993; // not representable as a double
    FieldReport report;
    report.Damage = 633.60004f;
    report.Heroes = {{"flare", 3, 2, 1, 0.100000024f}};
    p.Journal.Reports = {report};
    p.Overclock.Inventory = {{"m1", 2}};
    p.FestivalPaid.Shards = {{"flare", 5}};
    p.FestivalPaid.Serial = -7;
    const auto back = PlayerProfileJson::Parse(PlayerProfileJson::Serialize(p, true));
    ASSERT_TRUE(back);
    EXPECT_EQ(Fields(*back), Fields(p));
    EXPECT_EQ(back->Settings.SoundVolume, 1.0f / 3.0f);
    EXPECT_EQ(back->Journal.HaloRevision, 9007199254740993);
    EXPECT_EQ(back->Journal.Reports[0].Heroes[0].Damage, 0.100000024f);
}

TEST(PlayerProfileJson, KeysFollowTheDeclarationOrder) {
    const auto j = Pelloran::Platform::Json::json::parse(PlayerProfileJson::Serialize(PlayerProfile{}, false));
    Strings keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    ASSERT_EQ(keys.size(), 63u);
    EXPECT_EQ(keys.front(), "SchemaVersion");
    EXPECT_EQ(keys[1], "SaveVersion");
    EXPECT_EQ(keys[21], "Inventory");
    EXPECT_EQ(keys[22], "Overclock");
    EXPECT_EQ(keys.back(), "Level20RefundPendingGold");
    Strings journal;
    for (const auto& item : j["Journal"].items()) journal.push_back(item.key());
    EXPECT_EQ(journal, (Strings{"Days", "Haloes", "HaloRevision", "HaloChangePending", "EquippedHalo", "Reports",
                                "Practice", "Exhibition", "Wishes", "RelayLesson"}));
    EXPECT_EQ(j["Settings"]["MusicVolume"].dump(), "0.75");
}

TEST(PlayerProfileJson, AbsentAndUnknownKeysAndNonObjects) {
    const auto p = PlayerProfileJson::Parse(
        R"({"PlayerId":"p9","Level20RefundGold":12,"Surprise":[1,2],"Currencies":{"Gold":5},"Team":["a",null,"b"]})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->PlayerId, "p9");
    EXPECT_EQ(p->Level20RefundPendingGold, 0);
    EXPECT_EQ(p->Currencies.Gold, 5);
    EXPECT_EQ(p->Currencies.Diamonds, 100);
    EXPECT_EQ(p->Team, (Strings{"a", "b"}));
    std::string error;
    EXPECT_FALSE(PlayerProfileJson::Parse("[1]", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PlayerProfileJson::Parse("null"));
    EXPECT_FALSE(PlayerProfileJson::Parse("{\"PlayerId\":"));
    EXPECT_FALSE(PlayerProfileJson::Parse(""));
}
