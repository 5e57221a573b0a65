/*
 * Covers the making of new profiles, the lookups on PlayerProfile and the JSON form. The factory
 * tests compare the development and commercial defaults, which differ in wallet, frame and
 * ownership. The JSON tests write a profile, read it back and compare snapshots from Fields, so a
 * forgotten field shows up as a difference. RichProfile supplies the hard values for the last
 * test, which holds the streamed writer to the exact text of the JSON tree.
 */
#include <gtest/gtest.h>

#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "platform/assets/asset_database.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Profile;
using Pelloran::Tests::Fields;
using Strings = std::vector<std::string>;

TEST(PlayerProfile, DefaultWithoutHeroesHasOnlyTheDefaultCosmetics) {
    const PlayerProfile p = PlayerProfile::CreateDefault({}, "  ");
    // A blank player id is replaced by a fixed placeholder id instead of being stored.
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
    // Names are trimmed before repeats are removed, so "x" and "  x " count as one, and the blank
    // is dropped. The preferred heroes then lead, followed by the rest in input order.
    EXPECT_EQ(PlayerProfile::ResolveStarterRoster({"x", "flare", "  x ", "", "void"}), (Strings{"flare", "void", "x"}));
    // Preferred heroes follow their own fixed order, so frost leads although ruzezire comes first
    // in the input. Three places remain for a, b and c; d and e are cut.
    EXPECT_EQ(PlayerProfile::ResolveStarterRoster({"a", "b", "ruzezire", "c", "d", "e", "frost"}),
              (Strings{"frost", "ruzezire", "a", "b", "c"}));
}

TEST(PlayerProfile, DefaultGivesLegendaryHeroesProgressButNotOwnership) {
    const PlayerProfile p = PlayerProfile::CreateDefault({"flare", "dawnwarden", "flare", "frost"}, "p1");
    // The repeated "flare" yields one progress entry. "dawnwarden" has an entry at level 1 but is
    // absent from the unlocked list, so an entry in Units is no proof of ownership.
    ASSERT_EQ(p.Units.size(), 3u);
    EXPECT_EQ(p.Units[1].UnitId, "dawnwarden");
    EXPECT_EQ(p.Units[1].Level, 1);
    EXPECT_EQ(p.UnlockedUnits, (Strings{"flare", "frost"}));
    EXPECT_EQ(p.PlayerId, "p1");
}

TEST(PlayerProfile, CommercialDefaultUnlocksFiveWithItsOwnWallet) {
    const PlayerProfile p = PlayerProfile::CreateCommercialDefault({"a", "b", "c", "d", "e", "f"}, "p1");
    // Six heroes are offered and the first five are unlocked; none of them is a preferred one, so
    // the input order stands.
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
    // Unlike CreateDefault, the commercial start unlocks "dawnwarden" too. It is not preferred, so
    // it stays behind "x" as in the input.
    EXPECT_EQ(q.UnlockedUnits, (Strings{"flare", "bloom", "x", "dawnwarden"}));
}

TEST(PlayerProfile, SetEquippedCosmeticTrimsAndRemoves) {
    PlayerProfile p;
    p.SetEquippedCosmetic("UnitFrame", "  Frame_A  ");
    EXPECT_EQ(p.EquippedCosmeticFor("UnitFrame"), "Frame_A");
    // The type is trimmed on reading as well as on writing, so padded and plain names reach the
    // same entry.
    EXPECT_EQ(p.EquippedCosmeticFor(" UnitFrame "), "Frame_A");
    p.SetEquippedCosmetic("UnitFrame", "Frame_B");
    // A type holds one cosmetic: the second call replaces the first instead of adding an entry.
    EXPECT_EQ(p.EquippedCosmetics.size(), 1u);
    // An empty cosmetic id means unequip and removes the entry altogether.
    p.SetEquippedCosmetic("  UnitFrame ", "");
    EXPECT_TRUE(p.EquippedCosmetics.empty());
    // A blank type is ignored, so no entry arises that could not be looked up.
    p.SetEquippedCosmetic(" ", "ignored");
    EXPECT_TRUE(p.EquippedCosmetics.empty());
}

TEST(PlayerProfile, LookupsFindOrAdd) {
    PlayerProfile p;
    // This lookup returns null for a blank or unknown id and adds nothing, unlike ProgressionFor
    // and its kin below.
    EXPECT_EQ(p.MonthlyAgreementFor("  "), nullptr);
    EXPECT_EQ(p.MonthlyAgreementFor("m1"), nullptr);
    EXPECT_TRUE(p.MonthlyAgreements.empty());
    p.MonthlyAgreements.push_back({"m1", "", "", "", 1, 0});
    EXPECT_NE(p.MonthlyAgreementFor(" m1 "), nullptr);

    // The first call adds the entry and returns a reference to it. The second must find that
    // entry, or the level just written would be lost.
    p.ProgressionFor("flare").Level = 4;
    EXPECT_EQ(p.ProgressionFor("flare").Level, 4);
    EXPECT_EQ(p.Units.size(), 1u);
    p.InventoryFor("gacha_ticket").Amount += 2;
    // Two additions of 2 end in one stack of 4; a second stack would hide half of the amount.
    p.InventoryFor("gacha_ticket").Amount += 2;
    EXPECT_EQ(p.Inventory.size(), 1u);
    EXPECT_EQ(p.Inventory[0].Amount, 4);
    // FindMission only looks and can return null, whereas MissionFor adds the mission. Code that
    // merely reads should use the former, or it leaves empty missions in the save.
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
    // Keys absent from the JSON keep the value a new PlayerProfile has, so an empty object reads
    // as the default profile.
    EXPECT_EQ(Fields(PlayerProfile{}), Fields(*PlayerProfileJson::Parse("{}")));
}

TEST(PlayerProfileJson, WideIntegersFloatsAndNestedRecordsRoundTripExactly) {
    PlayerProfile p = PlayerProfile::CreateDefault({"flare"}, "p1");
    // The limits of the 64-bit range must survive as integers; a detour through a double would
    // round them.
    p.AppliedServerProfileRevision = INT64_MAX;
    p.Level20RefundGold = INT64_MIN;
    p.Settings.MusicVolume = 0.1f;
    // One third has no short decimal form, so it comes back equal only if enough digits are
    // written.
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
    // Through a double this number would come back as 9007199254740992.
    EXPECT_EQ(back->Journal.HaloRevision, 9007199254740993);
    EXPECT_EQ(back->Journal.Reports[0].Heroes[0].Damage, 0.100000024f);
}

TEST(PlayerProfileJson, KeysFollowTheDeclarationOrder) {
    const auto j = Pelloran::Platform::Json::json::parse(PlayerProfileJson::Serialize(PlayerProfile{}, false));
    Strings keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    // The count and the chosen positions fix the layout of the text. Adding or moving a field
    // changes them, so this test has to be updated together with the profile.
    ASSERT_EQ(keys.size(), 65u);
    EXPECT_EQ(keys.front(), "SchemaVersion");
    EXPECT_EQ(keys[1], "SaveVersion");
    EXPECT_EQ(keys[21], "Inventory");
    EXPECT_EQ(keys[22], "Overclock");
    EXPECT_EQ(keys[62], "Level20RefundPendingGold");
    EXPECT_EQ(keys[63], "RecordedMatchIds");
    EXPECT_EQ(keys.back(), "FlashSale");
    Strings journal;
    for (const auto& item : j["Journal"].items()) journal.push_back(item.key());
    EXPECT_EQ(journal, (Strings{"Days", "Haloes", "HaloRevision", "HaloChangePending", "EquippedHalo", "Reports",
                                "Practice", "Exhibition", "Wishes", "RelayLesson"}));
    // The volume must print in its short form, without digits brought in by widening a float to a
    // double.
    EXPECT_EQ(j["Settings"]["MusicVolume"].dump(), "0.75");
}

TEST(PlayerProfileJson, AbsentAndUnknownKeysAndNonObjects) {
    const auto p = PlayerProfileJson::Parse(
        R"({"PlayerId":"p9","Level20RefundGold":12,"Surprise":[1,2],"Currencies":{"Gold":5},"Team":["a",null,"b"]})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->PlayerId, "p9");
    // The refund total in the file does not fill the pending amount; an absent key gives its
    // default, here 0.
    EXPECT_EQ(p->Level20RefundPendingGold, 0);
    EXPECT_EQ(p->Currencies.Gold, 5);
    // A nested record is filled key by key: Gold comes from the file while Diamonds keeps the
    // default of 100.
    EXPECT_EQ(p->Currencies.Diamonds, 100);
    // A null inside a list is skipped and does not become an empty name.
    EXPECT_EQ(p->Team, (Strings{"a", "b"}));
    std::string error;
    // Valid JSON is not enough, since the root must be an object. The error text is optional, and
    // the calls below leave it out.
    EXPECT_FALSE(PlayerProfileJson::Parse("[1]", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PlayerProfileJson::Parse("null"));
    EXPECT_FALSE(PlayerProfileJson::Parse("{\"PlayerId\":"));
    EXPECT_FALSE(PlayerProfileJson::Parse(""));
}

namespace {

// Every list of the profile and of its records filled, with the strings, numbers and empty lists
// that the text has to get exactly right.
PlayerProfile RichProfile() {
    // Starting from a default profile fills Units, so the changes to the first entry below have
    // something to work on.
    PlayerProfile p = PlayerProfile::CreateDefault({"flare", "frost", "volt", "void", "ruzezire", "bloom"}, "p1");
    // Mixes characters that JSON must escape (quote, backslash, control characters) with ones that
    // may stand as they are, such as DEL, an emoji and an accented letter.
    const std::string awkward = "星核 \"quoted\" back\\slash \t tab \n line \x01 \x1f \x7f 😀 é";
    p.AppliedServerProfileRevision = INT64_MAX;
    p.ProfileAppearanceRevision = INT64_MIN;
    p.PendingStarFateSyncId = "sync-1";
    p.DisplayName = awkward;
    p.Biography = "a\rb\bc\fd";
    // Not valid UTF-8: 0xff can occur nowhere, and the last two bytes begin a three-byte character
    // that never ends. Both writers have to replace them in the same way.
    p.Region = "\xff broken \xe6\x98";
    p.Teams = {{"team-1", "隊伍 1", {"flare", "frost"}}, {"team-2", "", {}}};
    p.Units[0].Level = 20;
    p.Units[0].Copies = 2147483647;
    p.Units[0].Awakened = true;
    p.OwnedProfileFrames = {"Frame_A", awkward};
    // The smallest 32-bit value is written as a subtraction because 2147483648 itself does not fit
    // an int.
    p.Inventory = {{"unit_shard:flare", 321}, {"gacha_ticket", -2147483647 - 1}};
    p.Overclock.Inventory = {{"oc-fury-s", 2}, {"oc-armor-s", 0}};
    p.Overclock.Loadouts = {{"flare", "oc-fury-s", "", "oc-frost-s", {"oc-drive-s"}}, {"frost", "", "", "", {}}};
    p.Overclock.DrawReceipts = {{"draw-1", "standard", 2, 300, 9007199254740993, 40, {"oc-fury-s", "oc-armor-s"}},
                                {"draw-2", "", 0, 0, 0, 0, {}}};
    p.Overclock.EquipmentReceipts = {{"equip-1", {"flare", "oc-fury-s", "", "", {}}, 7, 12}};
    p.CampaignProgress = {3, 7, {"chapter-1", "chapter-2"}};
    p.PeriodicTrialProgress = {"cycle-9", 4, {1, 2, 4}};
    p.EquippedCosmetics.push_back({"BattleIntro", awkward});
    p.FestivalPaid = {-7, 300, 5, {{"flare", 2}, {"", 0}}};
    p.Journal.Days = {{"2026-01-01", 3}, {"2026-01-02", 0}};
    p.Journal.Haloes = {"2025-12"};
    p.Journal.HaloRevision = 9007199254740993;
    p.Journal.EquippedHalo = "2025-12";
    FieldReport report;
    report.AtUnix = 1770000000;
    report.Damage = 0.1f;
    report.Heroes = {
        {"flare", 3, 2, 1, 633.60004f}, {"frost", 1, 1, 0, 0.100000024f}, {"volt", 0, 0, 0, 3.4028235e38f}};
    FieldReport empty;
    // A value this small is a test of the exponent form, and the report's empty hero list of the
    // short form for empty lists.
    empty.Damage = 1e-7f;
    p.Journal.Reports = {report, empty};
    p.Journal.Practice = {{"flare", 120, 80, 6}};
    p.Journal.Exhibition = {{"flare", 3, 31}};
    p.Journal.Wishes = {{"flare", 9, 12, 15}};
    p.Journal.RelayLesson = true;
    p.Achievements = {"first-win"};
    p.Settings.MusicVolume = 0.1f;
    p.Settings.SoundVolume = 1.0f / 3.0f;
    p.Settings.DamageNumberMode = DamageNumberDisplayMode::Stationary;
    p.Settings.InterfaceLanguage = "zh-TW";
    p.LinkedAccounts = {{"google", "user-1", awkward, "2026-02-01T10:00:00.0000000Z", true}};
    p.MissionProgress = {{"mission-1", 5, true, false, true, "2026-02-01"}};
    p.ClaimedEventRewards = {"event-1"};
    p.ClaimedTrophyMilestones = {"trophy-1", "trophy-2"};
    p.BattlePass.ClaimedFreeLevels = {1, 2, 3};
    p.BattlePass.ClaimedPremiumLevels = {1};
    p.GachaProgress = {{"standard", 12, 340}};
    p.GachaHistory = {{"gacha-1", "standard", "flare", "Epic", true, "2026-02-01T10:00:00.0000000Z"}};
    p.PurchasedProductIds = {"pack-1"};
    p.ProcessedTransactionIds = {"battle-result-1"};
    p.ValidatedPurchaseTransactionIds = {"purchase-1"};
    p.MonthlyAgreements = {{"monthly-1", "2026-01-01T00:00:00Z", "2026-02-01T00:00:00Z", "2026-01-15", 1, 15}};
    p.ClaimedGrowthDays = {1, 2};
    p.Level20RefundPendingGold = INT64_MAX;
    return p;
}

std::string TreeText(const PlayerProfile& profile, int indent) {
    // Builds the reference text from the whole tree. Characters outside ASCII stay unescaped, and
    // broken UTF-8 is replaced where the library would otherwise throw. An indent of -1 gives one
    // line without spaces.
    return ToJson(profile).dump(indent, ' ', false, Pelloran::Platform::Json::json::error_handler_t::replace);
}

} // namespace

TEST(PlayerProfileJson, StreamedTextIsTheTreeTextByteForByte) {
    // The default profile brings the empty lists and strings, the rich one the filled ones.
    const PlayerProfile profiles[] = {PlayerProfile{}, RichProfile()};
    for (const PlayerProfile& p : profiles) {
        EXPECT_EQ(PlayerProfileJson::Serialize(p, true), TreeText(p, 2));
        EXPECT_EQ(PlayerProfileJson::Serialize(p, false), TreeText(p, -1));
    }
    // A buffer that held a longer text before is overwritten, not appended to.
    std::string text(300000, 'x');
    PlayerProfileJson::SerializeInto(text, RichProfile(), true);
    EXPECT_EQ(text, TreeText(RichProfile(), 2));
}
