/*
 * Loads profile JSON, runs PlayerProfile::Normalize on it and checks the repaired result. The
 * migration tests show which version steps run for an old save, and which conversions still apply
 * to a recent one. The normalize tests cover clamping, trimming, removal of repeats and links
 * between fields, such as the active preset and the team. Most cases go through Load, so parsing
 * and normalizing are exercised together, and the last test requires a second run to change
 * nothing.
 */
#include <gtest/gtest.h>

#include "core/profile/player_profile.h"
#include "core/profile/player_profile_json.h"
#include "core/profile/player_profile_migration.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Profile;
using Pelloran::Core::Units::UnitPermanentProgressionRules;
using Pelloran::Tests::Fields;
using Strings = std::vector<std::string>;

namespace {

const Strings Heroes = {"a", "b", "c"};

PlayerProfile Load(const std::string& json, const Strings& heroes = Heroes, std::string_view player = "") {
    auto p = PlayerProfileJson::Parse(json);
    EXPECT_TRUE(p) << json;
    p->Normalize(heroes, player);
    return *p;
}

// One file that shows every version step: each field below changes only when its step runs.
std::string OldFile(int saveVersion, int schemaVersion = 0) {
    // The values are chosen so that a step leaves a visible trace: an empty avatar, a rating of 0,
    // the second preset active, and an equipped ball visual that is not in the owned list.
    // DamageNumbers is false while DamageNumberMode is 1, so the outcome tells which of the two
    // was believed.
    return R"({"SaveVersion":)" + std::to_string(saveVersion) + R"(,"SchemaVersion":)" + std::to_string(schemaVersion) +
           R"(,
        "AvatarUnitId":"", "PvPRating":0,
        "Settings":{"MusicEnabled":false,"TargetFrameRate":30,"DamageNumbers":false,"DamageNumberMode":1},
        "UnlockedUnits":["a","b","c"], "Team":["a"],
        "Teams":[{"PresetId":"P","DisplayName":"n","UnitIds":["b"]},{"PresetId":"Q","DisplayName":"m","UnitIds":["c"]}],
        "ActiveTeamPresetId":"Q",
        "EquippedBallVisual":"BallVisual_X", "EquippedCosmetics":[], "OwnedCosmetics":[]})";
}

// One flag per migration step, true when its effect is expected or seen. By the table below, the
// steps run for versions under 17 (avatar), 6 (rating), 8 (settings), 9 (teams), 10 (cosmetics)
// and 11 (damage numbers).
struct Steps {
    bool avatar, rating, settings, teams, cosmetics, damageNumbers;
};

// Infers the steps from their results, since a profile keeps no record of them. For teams, the
// step moves the active preset from "Q" to the first one, "P"; for cosmetics, it adds the equipped
// ball visual to the owned list.
Steps Observe(const PlayerProfile& p) {
    const auto& owned = p.OwnedCosmetics;
    return {p.AvatarUnitId == "flare",
            p.PvPRating == 1000,
            p.Settings.MusicEnabled && p.Settings.TargetFrameRate == 60,
            p.ActiveTeamPresetId == "P",
            std::find(owned.begin(), owned.end(), "BallVisual_X") != owned.end(),
            p.Settings.DamageNumberMode == DamageNumberDisplayMode::Off};
}

} // namespace

TEST(PlayerProfileMigration, EachOlderVersionRunsItsStepsAndAllLaterOnes) {
    struct Case {
        int save, schema;
        Steps steps;
    };
    // The rows stand on both sides of each threshold, for example 5 and 6 for the rating or 16 and
    // 17 for the avatar. A new step needs such a pair of rows as well as a field in Steps. The
    // last row, save 0 with schema 9, expects the same steps as save 9.
    const Case cases[] = {
        {0, 0, {true, true, true, true, true, true}},       {1, 0, {true, true, true, true, true, true}},
        {5, 0, {true, true, true, true, true, true}},       {6, 0, {true, false, true, true, true, true}},
        {7, 0, {true, false, true, true, true, true}},      {8, 0, {true, false, false, true, true, true}},
        {9, 0, {true, false, false, false, true, true}},    {10, 0, {true, false, false, false, false, true}},
        {11, 0, {true, false, false, false, false, false}}, {14, 0, {true, false, false, false, false, false}},
        {16, 0, {true, false, false, false, false, false}}, {17, 0, {false, false, false, false, false, false}},
        {0, 9, {true, false, false, false, true, true}}, // no save version: the schema version counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("save " + std::to_string(c.save) + " schema " + std::to_string(c.schema));
        const PlayerProfile p = Load(OldFile(c.save, c.schema));
        const Steps seen = Observe(p);
        EXPECT_EQ(seen.avatar, c.steps.avatar);
        EXPECT_EQ(seen.rating, c.steps.rating);
        EXPECT_EQ(seen.settings, c.steps.settings);
        EXPECT_EQ(seen.teams, c.steps.teams);
        EXPECT_EQ(seen.cosmetics, c.steps.cosmetics);
        EXPECT_EQ(seen.damageNumbers, c.steps.damageNumbers);
        EXPECT_EQ(p.SaveVersion, 18);
        EXPECT_EQ(p.SchemaVersion, 18);
        // From version 11 on the mode wins, so the false flag in the file has to turn true to
        // agree with it.
        EXPECT_EQ(p.Settings.DamageNumbers, p.Settings.DamageNumberMode != DamageNumberDisplayMode::Off);
    }
}

TEST(PlayerProfileMigration, VersionFiveWithoutPresetsGetsTheFirstPresetFromItsTeam) {
    // There is no "Teams" key here, so the preset has to be built from the old "Team" list.
    const PlayerProfile p = Load(R"({"SaveVersion":5,"UnlockedUnits":["a","b","c"],"Team":["c","a"],
        "Settings":{"MusicEnabled":false,"SoundEnabled":false,"TargetFrameRate":120}})");
    ASSERT_EQ(p.Teams.size(), 1u);
    EXPECT_EQ(p.Teams[0].PresetId, "team-1");
    EXPECT_EQ(p.Teams[0].DisplayName, "隊伍 1");
    // The saved order c, a is kept and the remaining owned hero b fills up the lineup.
    EXPECT_EQ(p.Teams[0].UnitIds, (Strings{"c", "a", "b"}));
    EXPECT_EQ(p.Team, (Strings{"c", "a", "b"}));
    EXPECT_TRUE(p.Settings.MusicEnabled);
    EXPECT_TRUE(p.Settings.SoundEnabled);
    EXPECT_EQ(p.Settings.TargetFrameRate, 60);
    EXPECT_EQ(p.SaveVersion, 18);
}

TEST(PlayerProfileMigration, VersionSeventeenStillGetsAliasShardAndRefundConversions) {
    // Version 17 is past every step in the table above, so what changes here comes from
    // conversions that do not depend on those thresholds.
    const PlayerProfile p = Load(R"({"SaveVersion":17,"OwnedCosmetics":["BallVisual_ruzezire"],
        "EquippedBallVisual":"BallVisual_ruzezire",
        "Units":[{"UnitId":"a","Level":25,"Copies":7}],
        "Inventory":[{"ItemId":"unit_shard:a","Amount":5},{"ItemId":"x","Amount":1},{"ItemId":"unit_shard:a","Amount":2}],
        "Currencies":{"Gold":1000}})");
    // The old id is replaced in the owned list, in the equipped field and in the list of equipped
    // cosmetics; if one were missed, the player would wear something not owned.
    EXPECT_EQ(p.EquippedBallVisual, "BallVisual_PurpleSword");
    EXPECT_NE(std::find(p.OwnedCosmetics.begin(), p.OwnedCosmetics.end(), "BallVisual_PurpleSword"),
              p.OwnedCosmetics.end());
    EXPECT_EQ(p.EquippedCosmeticFor("UnitAppearance"), "BallVisual_PurpleSword");
    // The two shard stacks merge at the position of the first, 5 + 2 = 7, and "x" stays behind
    // them. The 7 copies are cleared without adding to that sum, which would otherwise be 14.
    ASSERT_EQ(p.Inventory.size(), 2u);
    EXPECT_EQ(p.Inventory[0].ItemId, "unit_shard:a");
    EXPECT_EQ(p.Inventory[0].Amount, 7);
    EXPECT_EQ(p.Units[0].Copies, 0);
    EXPECT_EQ(p.Units[0].Level, 20);
    // The expected refund comes from the rules class, so a change of prices does not break the
    // test. The assertion after it keeps a refund of 0 from making the gold checks pass without
    // meaning.
    const int32_t refund = UnitPermanentProgressionRules::LegacyExcessLevelRefund(25);
    ASSERT_GT(refund, 0);
    EXPECT_EQ(p.Level20RefundGold, refund);
    EXPECT_EQ(p.Currencies.Gold, 1000 + refund);
    EXPECT_EQ(p.Level20RefundPendingGold, 0);
}

TEST(PlayerProfileMigration, ARefundThatDoesNotFitStaysPendingAndIsComputedOnce) {
    // Gold starts 647 below the largest 32-bit value, 2147483647, so just that much of the refund
    // fits.
    PlayerProfile p = Load(R"({"Units":[{"UnitId":"a","Level":40}],"Currencies":{"Gold":2147483000}})");
    const int64_t refund = UnitPermanentProgressionRules::LegacyExcessLevelRefund(40);
    // The refund must exceed the room of 647, or nothing would be left pending.
    ASSERT_GT(refund, 647);
    EXPECT_EQ(p.Currencies.Gold, 2147483647);
    EXPECT_EQ(p.Level20RefundPendingGold, refund - 647);
    EXPECT_TRUE(p.Level20MigrationCompleted);

    // An empty wallet gives the pending part room, so the next Normalize pays it out.
    p.Currencies.Gold = 0;
    p.Units[0].Level = 40; // a second load computes no new refund
    p.Normalize(Heroes, "");
    // Gold equals just the pending rest. Had level 40 been refunded a second time, the balance
    // would be higher by a whole refund.
    EXPECT_EQ(p.Currencies.Gold, refund - 647);
    EXPECT_EQ(p.Level20RefundPendingGold, 0);
    // The total refund stays on record after the pending part has been paid.
    EXPECT_EQ(p.Level20RefundGold, refund);
}

TEST(PlayerProfileNormalize, SettingsAreClampedAndDamageNumbersMadeConsistent) {
    const PlayerProfile p = Load(R"({"Settings":{"TargetFrameRate":45,"MusicVolume":1.5,"SoundVolume":-2,
        "DamageNumbers":false,"DamageNumberMode":7}})");
    // The frame rate 45 is not among the accepted values and falls back to 60. The volumes are
    // clamped to the range 0 to 1.
    EXPECT_EQ(p.Settings.TargetFrameRate, 60);
    EXPECT_EQ(p.Settings.MusicVolume, 1.0f);
    EXPECT_EQ(p.Settings.SoundVolume, 0.0f);
    // Mode 7 is no valid mode; with the flag false the pair settles on Off.
    EXPECT_EQ(p.Settings.DamageNumberMode, DamageNumberDisplayMode::Off);
    EXPECT_FALSE(p.Settings.DamageNumbers);
}

TEST(PlayerProfileNormalize, ListsAreCleanedAndBounded) {
    std::string ids;
    // Makes 250 distinct ids; the JSON then repeats "tx-0" at the end.
    for (int i = 0; i < 250; ++i) ids += (i ? "," : "") + std::string("\"tx-") + std::to_string(i) + "\"";
    const PlayerProfile p = Load(R"({"PeriodicTrialProgress":{"CycleId":" c1 ","HighestClearedStage":9,
        "ClaimedStages":[3,0,3,7,1]},"CampaignProgress":{"Stage":120,"ClaimedRewards":["r","","r"]},
        "ClaimedEventRewards":["e","e"," "],"ProcessedTransactionIds":[)" +
                                 ids + R"(,"tx-0"],
        "MonthlyAgreements":[{"AgreementId":" m ","ClaimedDayCount":-3},{"AgreementId":""},
                             {"AgreementId":"n"},{"AgreementId":"m","ClaimedDayCount":4}]})");
    // 0 and 7 lie outside stages 1 to 6, the second 3 is a repeat, and the rest comes out sorted.
    EXPECT_EQ(p.PeriodicTrialProgress.ClaimedStages, (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(p.PeriodicTrialProgress.HighestClearedStage, 6);
    EXPECT_EQ(p.PeriodicTrialProgress.CycleId, "c1");
    EXPECT_EQ(p.CampaignProgress.Stage, 100);
    EXPECT_EQ(p.CampaignProgress.ClaimedRewards, Strings{"r"});
    EXPECT_EQ(p.ClaimedEventRewards, Strings{"e"});
    // Repeats go before the list is cut: 250 distinct ids remain and the newest 200 are kept, so
    // the first is tx-50. Cutting first would leave the repeated "tx-0" at the end.
    ASSERT_EQ(p.ProcessedTransactionIds.size(), 200u);
    EXPECT_EQ(p.ProcessedTransactionIds.front(), "tx-50");
    EXPECT_EQ(p.ProcessedTransactionIds.back(), "tx-249");
    // The blank id is dropped, and " m " and "m" become one agreement at the first position with a
    // day count of 4, not -3.
    ASSERT_EQ(p.MonthlyAgreements.size(), 2u);
    EXPECT_EQ(p.MonthlyAgreements[0].AgreementId, "m");
    EXPECT_EQ(p.MonthlyAgreements[0].ClaimedDayCount, 4);
    EXPECT_EQ(p.MonthlyAgreements[1].AgreementId, "n");
}

TEST(PlayerProfileNormalize, RecordedMatchesLoseBlanksAndRepeatsButAreNeverBounded) {
    std::string ids;
    // Every id starts with a comma because the JSON already opens the list with "m-0" and a blank.
    for (int i = 0; i < 300; ++i) ids += std::string(",\"m-") + std::to_string(i) + "\"";
    const PlayerProfile p = Load(R"({"RecordedMatchIds":["m-0"," ")" + ids + R"(]})");
    // All 300 distinct ids stay, beyond the 200 kept for transactions. A recorded id is what stops
    // a match from being paid twice, so dropping old ones would let them pay again.
    ASSERT_EQ(p.RecordedMatchIds.size(), 300u);
    EXPECT_EQ(p.RecordedMatchIds.front(), "m-0");
    EXPECT_EQ(p.RecordedMatchIds.back(), "m-299");
}

TEST(PlayerProfileNormalize, MatchesPaidBeforeTheListExistedAreRecorded) {
    const PlayerProfile p = Load(R"({"RecordedMatchIds":["m-1"],
        "ProcessedTransactionIds":["team-1","battle-result-m-1","battle-result-m-2","battle-result-"]})");
    // Ids with the prefix "battle-result-" are added without it. "m-1" is already listed and not
    // repeated, "team-1" has another form, and the bare prefix leaves no match id.
    EXPECT_EQ(p.RecordedMatchIds, (Strings{"m-1", "m-2"}));
}

TEST(PlayerProfileNormalize, PresetIdsAreMadeUnique) {
    const PlayerProfile p = Load(R"({"UnlockedUnits":["a"],"Teams":[{"PresetId":"A"},{"PresetId":" A "},
        {"PresetId":"","DisplayName":""}],"ActiveTeamPresetId":"A-copy"})");
    // " A " is trimmed first and then clashes with "A", so it gets the suffix "-copy". The blank
    // id is replaced by one built from its position, 3.
    ASSERT_EQ(p.Teams.size(), 3u);
    EXPECT_EQ(p.Teams[0].PresetId, "A");
    EXPECT_EQ(p.Teams[1].PresetId, "A-copy");
    EXPECT_EQ(p.Teams[2].PresetId, "team-3");
    EXPECT_EQ(p.Teams[2].DisplayName, "隊伍 3");
    // The active id matches no preset in the raw file; it holds because ids are made unique before
    // the active preset is settled.
    EXPECT_EQ(p.ActiveTeamPresetId, "A-copy");
    EXPECT_EQ(p.Team, Strings{"a"});
}

TEST(PlayerProfileNormalize, UnknownOwnedHeroesGiveWayToTheStarterRoster) {
    const PlayerProfile p = Load(R"({"UnlockedUnits":["ghost"],"Team":["ghost"],"Units":[{"UnitId":"a","Level":0,
        "Constellation":9}]})",
                                 {"a", "volt", "b"});
    // "ghost" is not in the hero list, which leaves no owned hero. The starter roster steps in and
    // puts the preferred "volt" ahead of "a", although "a" is listed first.
    EXPECT_EQ(p.UnlockedUnits, (Strings{"volt", "a", "b"}));
    EXPECT_EQ(p.Team, (Strings{"volt", "a", "b"}));
    EXPECT_EQ(p.Teams[0].UnitIds, p.Team);
    ASSERT_EQ(p.Units.size(), 3u);
    // The saved entry for "a" is kept at its place but pulled into range: level 0 rises to 1 and
    // constellation 9 falls to 5.
    EXPECT_EQ(p.Units[0].Level, 1);
    EXPECT_EQ(p.Units[0].Constellation, 5);
}

TEST(PlayerProfileNormalize, AnotherSignedInPlayerTakesTheProfileWithAnEmptyJournal) {
    PlayerProfile p = PlayerProfile::CreateDefault(Heroes, "old");
    p.Journal.Haloes = {"2026-01"};
    p.Normalize(Heroes, "new");
    EXPECT_EQ(p.PlayerId, "new");
    // Haloes belong to the player who earned them, so the journal must not pass to the next one.
    EXPECT_TRUE(p.Journal.Haloes.empty());

    // With the same player id the journal survives, which shows that the change of player, and not
    // Normalize itself, empties it.
    p.Journal.Haloes = {"2026-01"};
    p.Normalize(Heroes, "new");
    EXPECT_EQ(p.Journal.Haloes, Strings{"2026-01"});
}

TEST(PlayerProfileNormalize, CosmeticEquipmentIsMadeConsistent) {
    const PlayerProfile p = Load(R"({"EquippedCosmetics":[{"Type":"UnitFrame","CosmeticId":"F1"},
        {"Type":" UnitAppearance ","CosmeticId":" Ball_2 "},{"Type":"UnitFrame","CosmeticId":"F2"},
        {"Type":"","CosmeticId":"x"}],"EquippedBallVisual":"Ball_1","EquippedBattlefield":" Field_9 ",
        "OwnedCosmetics":["F1","F1",""]})");
    // Three types remain: the two UnitFrame entries become one, the blank type is dropped, and the
    // separate battlefield field is added to the list as BattlefieldSkin.
    ASSERT_EQ(p.EquippedCosmetics.size(), 3u);
    EXPECT_EQ(p.EquippedCosmeticFor("UnitFrame"), "F2");
    // When the list and the separate field disagree, the list entry wins: "Ball_2" over "Ball_1".
    EXPECT_EQ(p.EquippedBallVisual, "Ball_2");
    EXPECT_EQ(p.EquippedBattlefield, "Field_9");
    EXPECT_EQ(p.EquippedCosmeticFor("BattlefieldSkin"), "Field_9");
    // The two standard frames are added, but the equipped "F2", "Ball_2" and "Field_9" are not.
    EXPECT_EQ(p.OwnedCosmetics, (Strings{"F1", "UnitFrame_MoonSilverCircuit", "UnitFrame_NativeArtwork"}));
}

TEST(PlayerProfileNormalize, RunningItAgainChangesNothing) {
    // Load has normalized once already, so the snapshot is taken from a migrated profile and
    // compared after one more run.
    for (int version : {0, 5, 9, 12, 17, 18}) {
        PlayerProfile p = Load(OldFile(version));
        const std::string once = Fields(p);
        p.Normalize(Heroes, "");
        EXPECT_EQ(Fields(p), once) << version;
    }
}
