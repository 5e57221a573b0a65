/*
 * Drives PlayerService from end to end over a JsonPlayerRepository in a temporary folder, with a
 * file system that can be told to fail. Most tests edit the profile directly to set the scene,
 * call one operation and look at the result and the profile. For refusals they often compare a
 * Fields snapshot from before and after, which shows that a rejected operation left the profile as
 * it was. Operations with a request or match id are repeated to show that they pay once, also
 * after a new sign-in.
 */
#include <gtest/gtest.h>

#include "core/overclock/overclock_catalog.h"
#include "core/profile/json_player_repository.h"
#include "core/profile/player_service.h"
#include "core/profile/transaction_service.h"
#include "platform/base/log.h"
#include "tests/core/profile/profile_test_support.h"
#include "tests/platform/storage/faulty_file_system.h"

using namespace Pelloran::Core::Profile;
using namespace Pelloran::Core;
using Backend::ProfileMutationRequest;
using Backend::ProfileMutationType;
using Pelloran::Core::Records::MatchMode;
using Pelloran::Core::Records::MatchOutcome;
using Pelloran::Tests::FaultyFileSystem;
using Pelloran::Tests::Fields;
using Pelloran::Tests::TemporaryFolder;
namespace Platform = Pelloran::Platform;

namespace {

// flare and frost are legendary, the rest common; every hero has the five standard star nodes.
UnitDefinitionList Heroes() {
    UnitDefinitionList units;
    for (const char* id : {"flare", "frost", "volt", "void", "stone", "bloom", "hunter-x"}) {
        auto unit = std::make_shared<Units::UnitDefinition>();
        const bool legendary = std::string_view(id) == "flare" || std::string_view(id) == "frost";
        unit->Configure(id, id, 24.0f, 1.0f, legendary ? Units::UnitRarity::Legendary : Units::UnitRarity::Common,
                        nullptr);
        unit->Constellation().Configure(Units::ConstellationDefinition::StandardNodes(id));
        units.push_back(unit);
    }
    return units;
}

// Members are built from top to bottom and destroyed in reverse. The repository takes the folder's
// path and a raw pointer to files, and the service uses the repository, so this order must stay.
struct Fixture {
    TemporaryFolder folder;
    FaultyFileSystem files;
    std::shared_ptr<JsonPlayerRepository> repository =
        std::make_shared<JsonPlayerRepository>(folder.Path(), "p1", false, &files);
    std::unique_ptr<PlayerService> service = std::make_unique<PlayerService>(repository, Heroes(), "p1");

    PlayerProfile& Profile() { return service->Profile(); }
    // Edits the profile directly, with no transaction and no save. The search keeps a hero who is
    // already unlocked from being listed twice.
    void Own(const std::string& id) {
        if (std::find(Profile().UnlockedUnits.begin(), Profile().UnlockedUnits.end(), id) ==
            Profile().UnlockedUnits.end())
            Profile().UnlockedUnits.push_back(id);
    }
    // Returns a reference into the inventory and adds an empty stack when there is none, so a test
    // can assign to it or read it.
    int32_t& Shards(const std::string& id) { return Profile().InventoryFor("unit_shard:" + id).Amount; }
    // Signs in again: a new service over the same save file.
    void SignInAgain() {
        // The old service is destroyed before the new one loads from the same folder, so the two
        // never work on the save side by side.
        service.reset();
        repository = std::make_shared<JsonPlayerRepository>(folder.Path(), "p1", false, &files);
        service = std::make_unique<PlayerService>(repository, Heroes(), "p1");
    }
};

} // namespace

TEST(PlayerServiceOperations, IsTheBackendProfileService) {
    Fixture f;
    Backend::IPlayerProfileService& backend = *f.service;
    EXPECT_EQ(backend.State(), Backend::BackendFeatureState::Mock);
    // Comparing addresses shows that the interface hands out the live profile and not a copy.
    EXPECT_EQ(&backend.CurrentProfile(), &f.Profile());
}

TEST(PlayerServiceOperations, MutationRequestsOfAnotherPlayerOrWithoutIdAreRefused) {
    Fixture f;
    auto request = ProfileMutationRequest::Create("p2", ProfileMutationType::UpgradeUnit, "volt");
    // The request names "p2" while the service runs for "p1", so it is refused for its owner.
    auto result = f.service->Execute(request);
    EXPECT_EQ(result.ErrorCode, "player-mismatch");
    EXPECT_EQ(result.Message, "The request does not belong to the authenticated player.");
    // With the owner corrected, the blank request id is the one thing left to refuse.
    request.PlayerId = "p1";
    request.RequestId = " ";
    EXPECT_EQ(f.service->Execute(request).ErrorCode, "invalid-request");
    EXPECT_EQ(f.service->Execute(request).Message, "RequestId is required.");

    const std::string before = Fields(f.Profile());
    // These two kinds are turned down by the generic path, with the profile unchanged.
    for (auto type : {ProfileMutationType::ClaimReward, ProfileMutationType::Purchase}) {
        const auto refused = f.service->Execute(ProfileMutationRequest::Create("p1", type, "x"));
        EXPECT_FALSE(refused.Success);
        EXPECT_EQ(refused.ErrorCode, "transaction-rejected");
    }
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(PlayerServiceOperations, UpgradeRequestsPayGoldOnceAndCountAsDuplicates) {
    Fixture f;
    f.Own("volt");
    const int32_t gold = f.Profile().Currencies.Gold;
    // The same request object is sent twice, so both calls carry one RequestId. That id marks the
    // second call as a repeat.
    auto request = ProfileMutationRequest::Create("p1", ProfileMutationType::UpgradeUnit, "volt");
    const auto first = f.service->Execute(request);
    ASSERT_TRUE(first.Success) << first.ErrorCode;
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(first.RequestId, request.RequestId);
    const auto again = f.service->Execute(request);
    // A repeat reports success, since the upgrade did take place, and Duplicate tells it apart
    // from the first call.
    EXPECT_TRUE(again.Success);
    EXPECT_TRUE(again.Duplicate);
    EXPECT_EQ(f.Profile().ProgressionFor("volt").Level, 2);
    // The 200 gold for level 1 to 2 is taken once.
    EXPECT_EQ(f.Profile().Currencies.Gold, gold - 200);
}

TEST(PlayerServiceOperations, UpgradeRefusals) {
    Fixture f;
    // A hero the definitions do not know is reported before any question of ownership.
    EXPECT_EQ(f.service->UpgradeUnit("nobody", "r1").ErrorCode, "unit-missing");
    std::erase(f.Profile().UnlockedUnits, "stone");
    const size_t entries = f.Profile().Units.size();
    // The progress entry goes as well as the ownership, so that the size check below can notice a
    // lookup that adds it again.
    std::erase_if(f.Profile().Units, [](const UnitProgressionEntry& e) { return e.UnitId == "stone"; });
    const auto notOwned = f.service->UpgradeUnit("stone", "r2");
    EXPECT_EQ(notOwned.ErrorCode, "unit-not-owned");
    EXPECT_EQ(notOwned.Message, "尚未取得這位英雄。 ");
    // Still one entry fewer than at the start: the refused upgrade did not create progress for a
    // hero who is not owned.
    EXPECT_EQ(f.Profile().Units.size(), entries - 1);

    f.Own("volt");
    f.Profile().ProgressionFor("volt").Level = 20;
    const auto cap = f.service->UpgradeUnit("volt", "r3");
    EXPECT_EQ(cap.ErrorCode, "level-cap");
    EXPECT_EQ(cap.Message, "英雄已達等級上限。 ");
    // At the cap both parts of the price, gold and shards, are 0. A price of 0 therefore does not
    // mean a free upgrade.
    EXPECT_EQ(f.service->UnitUpgradePrice("volt"), std::make_pair(0, 0));
    EXPECT_EQ(f.service->UnitLevelCap("volt"), 20);
}

TEST(PlayerServiceOperations, ALegendaryUpgradeShortOfShardsTakesNoGold) {
    Fixture f;
    f.Own("flare");
    f.Profile().ProgressionFor("flare").Level = 12; // (40000 gold, 5 shards)
    EXPECT_EQ(f.service->UnitUpgradePrice("flare"), std::make_pair(40000, 5));
    // One shard short while the gold suffices, as the successful upgrade below shows, so the
    // shards alone cause the refusal. Gold and shards must go together or not at all.
    f.Shards("flare") = 4;
    const std::string before = Fields(f.Profile());
    const auto short_ = f.service->UpgradeUnit("flare", "legend-1");
    EXPECT_EQ(short_.ErrorCode, "transaction-rejected");
    EXPECT_EQ(Fields(f.Profile()), before);

    f.Shards("flare") = 5;
    const int32_t gold = f.Profile().Currencies.Gold;
    EXPECT_TRUE(f.service->UpgradeUnit("flare", "legend-2").Success);
    EXPECT_EQ(f.Profile().ProgressionFor("flare").Level, 13);
    // The exact price leaves 0 shards, so having just enough is accepted.
    EXPECT_EQ(f.Shards("flare"), 0);
    EXPECT_EQ(f.Profile().Currencies.Gold, gold - 40000);
}

TEST(PlayerServiceOperations, ConstellationUnlockTakesTheRankShardsAndMarksTheSync) {
    Fixture f;
    f.Own("volt");
    f.Profile().ProgressionFor("volt").Constellation = 2;
    f.Shards("volt") = 60;
    EXPECT_TRUE(f.service->TryUnlockConstellation("volt"));
    EXPECT_EQ(f.Profile().ProgressionFor("volt").Constellation, 3);
    // Going from rank 2 to 3 costs 50 shards: 60 - 50 = 10.
    EXPECT_EQ(f.Shards("volt"), 10);
    const std::string sync = f.Profile().PendingStarFateSyncId;
    EXPECT_EQ(sync.rfind("star-fate-", 0), 0u);
    // The id is the 10 characters of "star-fate-" followed by 32 generated ones.
    EXPECT_EQ(sync.size(), 10u + 32u);

    // Rank 5 is the last one, so even 500 shards buy nothing and no new sync id is written.
    f.Profile().ProgressionFor("volt").Constellation = 5;
    f.Shards("volt") = 500;
    const std::string before = Fields(f.Profile());
    EXPECT_FALSE(f.service->TryUnlockConstellation("volt"));
    EXPECT_EQ(Fields(f.Profile()), before);
    f.Profile().ProgressionFor("volt").Constellation = 0;
    // 19 shards are too few for the first rank.
    f.Shards("volt") = 19;
    const std::string poor = Fields(f.Profile());
    EXPECT_FALSE(f.service->TryUnlockConstellation("volt"));
    EXPECT_EQ(Fields(f.Profile()), poor);
}

TEST(PlayerServiceOperations, TeamSlotsSwapAndRefuseBrokenLineups) {
    Fixture f;
    for (const char* id : {"flare", "frost", "volt", "void", "stone", "bloom"}) f.Own(id);
    TeamPreset& preset = f.Profile().Teams.front();
    preset.UnitIds = {"flare", "frost", "volt", "void", "stone"};
    // "void" already stands in slot 3, so the two heroes change places: it moves to slot 0 and
    // "flare" takes slot 3. Writing it without the swap would put one hero in the lineup twice.
    EXPECT_TRUE(f.service->SetTeamSlot(0, "void"));
    const std::vector<std::string> swapped = {"void", "frost", "volt", "flare", "stone"};
    EXPECT_EQ(f.Profile().Teams.front().UnitIds, swapped);
    // The older Team list follows the active preset.
    EXPECT_EQ(f.Profile().Team, swapped);
    // "bloom" is not in the lineup yet, so it simply replaces "stone" in the last slot.
    EXPECT_TRUE(f.service->SetTeamSlot(4, "bloom"));
    EXPECT_EQ(f.Profile().Team.back(), "bloom");
    ASSERT_EQ(f.service->CurrentTeam().size(), 5u);
    EXPECT_EQ(f.service->CurrentTeam().front()->Id(), "void");

    // Leaves four heroes in the preset. The calls below try this short lineup, a slot past the
    // last one (4) and an unknown hero.
    f.Profile().Teams.front().UnitIds.pop_back();
    const std::string before = Fields(f.Profile());
    EXPECT_FALSE(f.service->SetTeamSlot(0, "stone"));
    EXPECT_FALSE(f.service->SetTeamSlot(5, "stone"));
    EXPECT_FALSE(f.service->SetTeamSlot(0, "nobody"));
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(PlayerServiceOperations, WithoutTheActivePresetTheTeamIsTheLegacyLineup) {
    Fixture f;
    f.Profile().ActiveTeamPresetId = "missing";
    f.Profile().Team = {"volt", "nobody", "flare"};
    const auto team = f.service->CurrentTeam();
    // Ids without a definition are skipped, so the team can be shorter than the stored list.
    ASSERT_EQ(team.size(), 2u);
    EXPECT_EQ(team[0]->Id(), "volt");
    EXPECT_EQ(team[1]->Id(), "flare");
}

TEST(PlayerServiceOperations, TryUpgradeUnitUsesANewRequestEachTime) {
    Fixture f;
    f.Own("volt");
    EXPECT_EQ(f.service->UnitUpgradeCost("volt"), 200);
    EXPECT_TRUE(f.service->TryUpgradeUnit("volt"));
    // The same call pays again, unlike a repeated request: each call is a new purchase, and level
    // 1 rises to 3.
    EXPECT_TRUE(f.service->TryUpgradeUnit("volt"));
    EXPECT_EQ(f.Profile().ProgressionFor("volt").Level, 3);
    f.Profile().Currencies.Gold = 0;
    EXPECT_FALSE(f.service->TryUpgradeUnit("volt"));
}

TEST(PlayerServiceOperations, BallVisualsMustBeOwned) {
    Fixture f;
    f.Profile().OwnedCosmetics.push_back("BallVisual_Gold");
    // With an empty transaction id the service makes one of its own, recognizable by its prefix.
    const auto equipped = f.service->EquipBallVisual("BallVisual_Gold", "");
    ASSERT_TRUE(equipped.Success);
    EXPECT_EQ(equipped.TransactionId.rfind("legacy-cosmetic-", 0), 0u);
    EXPECT_EQ(f.Profile().EquippedBallVisual, "BallVisual_Gold");
    // The separate field and the list of equipped cosmetics are written together, as normalizing a
    // profile expects them to agree.
    EXPECT_EQ(f.Profile().EquippedCosmeticFor("UnitAppearance"), "BallVisual_Gold");
    const std::string before = Fields(f.Profile());
    EXPECT_EQ(f.service->EquipBallVisual("BallVisual_Missing", "v2").ErrorCode, "transaction-rejected");
    EXPECT_EQ(f.service->EquipBallVisual(" ", "v3").ErrorCode, "transaction-rejected");
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(PlayerServiceOperations, SettingsAreBoundedAndCommitted) {
    Fixture f;
    const int64_t saves = f.service->SaveGeneration();
    f.service->UpdateSettings([](PlayerSettingsData& s) {
        s.MusicVolume = 1.5f;
        // NaN compares false with every number, so a plain clamp could let it through; it has to
        // end as 0.
        s.SoundVolume = std::numeric_limits<float>::quiet_NaN();
        s.TargetFrameRate = 45;
    });
    EXPECT_EQ(f.Profile().Settings.MusicVolume, 1.0f);
    EXPECT_EQ(f.Profile().Settings.SoundVolume, 0.0f);
    EXPECT_EQ(f.Profile().Settings.TargetFrameRate, 60);
    // The three changes made in one callback cost one save.
    EXPECT_EQ(f.service->SaveGeneration(), saves + 1);
    f.service->UpdateSettings([](PlayerSettingsData& s) { s.TargetFrameRate = 120; });
    EXPECT_EQ(f.Profile().Settings.TargetFrameRate, 120);
    // An empty callback changes nothing and is not saved, so the count stays at the two real
    // updates.
    f.service->UpdateSettings({});
    EXPECT_EQ(f.service->SaveGeneration(), saves + 2);
}

TEST(PlayerServiceOperations, LinksStoreExactlyTheVerifiedLinkAndReplaceTheProvidersEarlierOne) {
    Fixture f;
    const ExternalAccountLinkData google{"google", "g-1", "Ann", "2026-12-01T00:00:00.0000000Z", false};
    const ExternalAccountLinkData other{"apple", "a-1", "Ann", "2026-12-01T00:00:00.0000000Z", false};
    f.service->LinkExternalAccount(google);
    f.service->LinkExternalAccount(other);
    const ExternalAccountLinkData relinked{"Google", "g-2", "Bea", "2026-12-02T00:00:00.0000000Z", true};
    // Provider names are compared without regard to case, so "Google" replaces the "google" link.
    f.service->LinkExternalAccount(relinked);
    ASSERT_EQ(f.Profile().LinkedAccounts.size(), 2u);
    // The replaced link is removed and the new one goes to the end, which moves "apple" to the
    // front.
    EXPECT_EQ(f.Profile().LinkedAccounts[0].Provider, "apple");
    const ExternalAccountLinkData& stored = f.Profile().LinkedAccounts[1];
    EXPECT_EQ(stored.Provider, "Google");
    EXPECT_EQ(stored.ProviderUserId, "g-2");
    EXPECT_EQ(stored.DisplayName, "Bea");
    EXPECT_EQ(stored.LinkedAtUtc, "2026-12-02T00:00:00.0000000Z");
    EXPECT_TRUE(stored.IsDevelopmentLink);

    // A link the caller could not have verified (no provider or no user id) records nothing.
    const std::string before = Fields(f.Profile());
    const int64_t saves = f.service->SaveGeneration();
    f.service->LinkExternalAccount({"google", " ", "Eve", "", false});
    f.service->LinkExternalAccount({"", "g-3", "Eve", "", false});
    EXPECT_EQ(Fields(f.Profile()), before);
    EXPECT_EQ(f.service->SaveGeneration(), saves);

    f.service->UnlinkExternalAccount("GOOGLE");
    ASSERT_EQ(f.Profile().LinkedAccounts.size(), 1u);
    // There is no such link any more, so this second call saves nothing; the count rises by one
    // for both calls together.
    f.service->UnlinkExternalAccount("google");
    EXPECT_EQ(f.service->SaveGeneration(), saves + 1);
}

TEST(PlayerServiceOperations, TheSignInNameGoesThroughTheNamePolicy) {
    Fixture f;
    // A name that the policy refuses leaves the default name in place, so a proper one can still
    // be set later.
    EXPECT_FALSE(f.service->InitializeAuthenticatedDisplayName("<script>"));
    EXPECT_FALSE(f.service->InitializeAuthenticatedDisplayName("a\tb"));
    EXPECT_EQ(f.Profile().DisplayName, "星核指揮官");
    // The name is stored as the policy cleaned it, with the outer blanks gone and the inner run
    // cut to one.
    EXPECT_TRUE(f.service->InitializeAuthenticatedDisplayName("  Ann   Lee "));
    EXPECT_EQ(f.Profile().DisplayName, "Ann Lee");
    // This name is valid but comes too late: a sign-in name fills in the default and does not
    // replace a name already set.
    EXPECT_FALSE(f.service->InitializeAuthenticatedDisplayName("Bea"));
    EXPECT_EQ(f.Profile().DisplayName, "Ann Lee");
}

TEST(PlayerServiceOperations, MatchGoldTable) {
    struct Case {
        MatchMode mode;
        MatchOutcome outcome;
        int32_t wave;
        int32_t gold;
    };
    // The rows fit a base plus an amount per wave: 100 + 4 × 75 = 400 for an Endless defeat, 720 +
    // 10 × 60 = 1320 for a Challenge victory and 400 + 800 × 50 = 40400 for a Coop victory. Versus
    // ignores the wave. An unknown mode pays 0, and a sum beyond 32 bits stops at 2147483647.
    const std::vector<Case> cases = {
        {MatchMode::Challenge, MatchOutcome::Victory, 10, 1320},
        {MatchMode::Challenge, MatchOutcome::Defeat, 0, 180},
        {MatchMode::Endless, MatchOutcome::Defeat, 0, 175},
        {MatchMode::Endless, MatchOutcome::Defeat, 4, 400},
        // Waves below 2 pay as wave 1; wave 2 is the first that pays more.
        {MatchMode::Endless, MatchOutcome::Defeat, 1, 175},
        {MatchMode::Endless, MatchOutcome::Defeat, 2, 250},
        {MatchMode::Challenge, MatchOutcome::Victory, 2, 840},
        {MatchMode::Coop, MatchOutcome::Defeat, 2, 200},
        {MatchMode::Versus, MatchOutcome::Defeat, 30, 100},
        {MatchMode::Versus, MatchOutcome::Victory, 1, 500},
        {MatchMode::Coop, MatchOutcome::Victory, 800, 40400},
        {MatchMode::Coop, MatchOutcome::Draw, 1, 150},
        {static_cast<MatchMode>(9), MatchOutcome::Victory, 5, 0},
        {MatchMode::Endless, MatchOutcome::Defeat, 2147483647, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerService::CalculateMatchGoldReward(c.mode, c.outcome, c.wave), c.gold)
            << static_cast<int>(c.mode) << " " << c.wave;
}

TEST(PlayerServiceOperations, AMatchRecordPaysTheGoldAndRaisesTheRecords) {
    Fixture f;
    f.Profile().AccountLevel = 1;
    // Wave 5 brings 40 experience: 90 + 40 = 130, of which level 1 uses up 100 and 30 remain.
    f.Profile().AccountExperience = 90;
    const int32_t gold = f.Profile().Currencies.Gold;
    const MatchRecordResult result =
        f.service->RecordMatch(MatchMode::Challenge, MatchOutcome::Victory, 5, false, "m1");
    ASSERT_TRUE(result.Success());
    EXPECT_EQ(result.Transaction.TransactionId, "battle-result-m1");
    EXPECT_EQ(result.Gold, 1020);
    EXPECT_EQ(f.Profile().Currencies.Gold, gold + 1020);
    EXPECT_EQ(f.Profile().ChallengeBestWave, 5);
    EXPECT_EQ(f.Profile().AccountLevel, 2);
    EXPECT_EQ(f.Profile().AccountExperience, 30);

    // Experience of exactly 100 times the level is a level up with nothing left over: wave 5 earns 40.
    f.Profile().AccountExperience = 160;
    f.service->RecordMatch(MatchMode::Challenge, MatchOutcome::Defeat, 5, false, "m-exact");
    EXPECT_EQ(f.Profile().AccountLevel, 3);
    EXPECT_EQ(f.Profile().AccountExperience, 0);

    // Two Versus victories that differ in the flag before the id count as one win.
    f.service->RecordMatch(MatchMode::Versus, MatchOutcome::Victory, 3, true, "m2");
    f.service->RecordMatch(MatchMode::Versus, MatchOutcome::Victory, 3, false, "m3");
    EXPECT_EQ(f.Profile().VersusWins, 1);
}

TEST(PlayerServiceOperations, TheCoopFinalWaveNeedsAVictoryAtWave800) {
    struct Case {
        MatchOutcome outcome;
        int32_t wave;
        bool completed;
    };
    // Reaching wave 800 is not clearing it, so a defeat there does not count. A defeat on wave 801
    // does, because wave 800 lies behind it.
    for (const Case c : {Case{MatchOutcome::Victory, 800, true}, Case{MatchOutcome::Defeat, 800, false},
                         Case{MatchOutcome::Defeat, 801, true}}) {
        // A new fixture for each case, since the completed flag and the best wave would carry
        // over.
        Fixture f;
        f.service->RecordMatch(MatchMode::Coop, c.outcome, c.wave, false, "coop");
        EXPECT_EQ(f.Profile().CompletedCoopFinalWave, c.completed) << c.wave;
        EXPECT_EQ(f.Profile().CoopBestWave, c.wave);
    }
}

TEST(PlayerServiceOperations, AMatchIsPaidOnceForGoodEvenAfterTheIdWindowAndAReSignIn) {
    Fixture f;
    const int32_t gold = f.Profile().Currencies.Gold;
    ASSERT_EQ(f.service->RecordMatch(MatchMode::Endless, MatchOutcome::Defeat, 4, false, "m-old").Gold, 400);
    const MatchRecordResult again = f.service->RecordMatch(MatchMode::Endless, MatchOutcome::Defeat, 4, false, "m-old");
    // A repeat within the same session is recognized and reports 0 gold, so a caller can show the
    // amount without checking for a repeat.
    EXPECT_TRUE(again.Duplicate());
    EXPECT_EQ(again.Gold, 0);

    // Push the match out of the 200-entry window of transaction ids, then sign in again.
    for (int i = 0; i < 201; ++i)
        ASSERT_TRUE(f.service->Transactions()
                        .Execute("tx-" + std::to_string(i), "test", [](PlayerProfile&) { return true; })
                        .Success);
    // Makes sure the transaction id really has left its list. What follows can then rest only on
    // the list of recorded matches.
    ASSERT_EQ(std::count(f.Profile().ProcessedTransactionIds.begin(), f.Profile().ProcessedTransactionIds.end(),
                         "battle-result-m-old"),
              0);
    f.SignInAgain();
    const std::string before = Fields(f.Profile());
    const MatchRecordResult late = f.service->RecordMatch(MatchMode::Endless, MatchOutcome::Defeat, 4, false, "m-old");
    // The replay counts as a success with nothing paid, the same answer as within the first
    // session.
    EXPECT_TRUE(late.Success());
    EXPECT_TRUE(late.Duplicate());
    EXPECT_EQ(late.Gold, 0);
    EXPECT_EQ(Fields(f.Profile()), before);
    EXPECT_EQ(f.Profile().Currencies.Gold, gold + 400);
}

TEST(PlayerServiceOperations, AFailedMatchRecordIsReportedWithNoGold) {
    Fixture f;
    // Leaves room for 47 gold while the match pays 400. The record is refused as a whole and not
    // paid in part.
    f.Profile().Currencies.Gold = 2147483600;
    const std::string before = Fields(f.Profile());
    const MatchRecordResult result = f.service->RecordMatch(MatchMode::Endless, MatchOutcome::Defeat, 4, false, "m9");
    EXPECT_FALSE(result.Success());
    EXPECT_EQ(result.Transaction.ErrorCode, "balance-overflow");
    EXPECT_EQ(result.Gold, 0);
    EXPECT_EQ(Fields(f.Profile()), before);
    // The match is not marked recorded: once there is room it pays.
    f.Profile().Currencies.Gold = 0;
    EXPECT_EQ(f.service->RecordMatch(MatchMode::Endless, MatchOutcome::Defeat, 4, false, "m9").Gold, 400);
}

TEST(PlayerServiceOperations, AMatchRecordThatCannotBeSavedPaysNothingAndSaysSo) {
    Fixture f;
    // Swallows the log output of the expected failure; the empty sink set after the call ends
    // that.
    Platform::Log::SetSink([](Platform::LogLevel, std::string_view) {});
    const std::string before = Fields(f.Profile());
    // The write fails while the match is being recorded, after which the service must go back to
    // the profile it had before.
    f.files.FailAt(FaultyFileSystem::Op::Write);
    const MatchRecordResult result = f.service->RecordMatch(MatchMode::Coop, MatchOutcome::Victory, 12, false, "m5");
    Platform::Log::SetSink({});
    EXPECT_FALSE(result.Success());
    EXPECT_EQ(result.Transaction.ErrorCode, "transaction-save-failed");
    EXPECT_EQ(result.Gold, 0);
    EXPECT_EQ(Fields(f.Profile()), before);
    // The same id pays once saving works again, 400 + 12 × 50 = 1000, so the failed attempt left
    // no mark of the match.
    EXPECT_EQ(f.service->RecordMatch(MatchMode::Coop, MatchOutcome::Victory, 12, false, "m5").Gold, 1000);
}

// A replayed result must not pay again: an id that is missing, or that could spell one match in two
// ways, is refused; the same id in capitals or with spaces around it is the same match.
TEST(PlayerServiceOperations, MatchIdsAreTakenCanonicallyAndAMissingOneIsRefused) {
    Fixture f;
    const int32_t gold = f.Profile().Currencies.Gold;
    // Besides the blank ids these hold a zero-width space, a tab, an inner blank and an accented
    // letter. The literal is split because a "1" right after \x8B would be read as part of the
    // escape.
    for (const char* id : {"", "   ",
                           "m\xE2\x80\x8B"
                           "1",
                           "m\t1", "m 1", "m\xC3\xA9"}) {
        const MatchRecordResult refused = f.service->RecordMatch(MatchMode::Versus, MatchOutcome::Defeat, 1, false, id);
        EXPECT_FALSE(refused.Success()) << id;
        EXPECT_EQ(refused.Transaction.ErrorCode, "invalid-match-id") << id;
        EXPECT_EQ(refused.Gold, 0) << id;
    }
    // An id of 129 characters is over the length limit.
    EXPECT_EQ(f.service->RecordMatch(MatchMode::Versus, MatchOutcome::Defeat, 1, false, std::string(129, 'a'))
                  .Transaction.ErrorCode,
              "invalid-match-id");
    EXPECT_EQ(f.Profile().Currencies.Gold, gold);

    EXPECT_EQ(f.service->RecordMatch(MatchMode::Versus, MatchOutcome::Defeat, 1, false, "Match-7").Gold, 100);
    // Case and outer white space, a line feed included, are removed before the comparison, so all
    // three name the match already paid.
    for (const char* again : {"match-7", " MATCH-7 ", "match-7\n"}) {
        const MatchRecordResult replay =
            f.service->RecordMatch(MatchMode::Versus, MatchOutcome::Defeat, 1, false, again);
        EXPECT_TRUE(replay.Transaction.Duplicate) << again;
        EXPECT_EQ(replay.Gold, 0) << again;
    }
    EXPECT_EQ(f.Profile().Currencies.Gold, gold + 100);
    // The id is stored in its lower-case form, once.
    EXPECT_EQ(f.Profile().RecordedMatchIds, std::vector<std::string>{"match-7"});
}

TEST(PlayerServiceOperations, AMatchRecordIsBoundedByWhatTheModeCanReach) {
    struct Case {
        MatchMode mode;
        MatchOutcome outcome;
        int32_t wave;
        bool accepted;
    };
    // Waves from 0 to MaxRecordedWave are accepted, both ends included. A match still in play has
    // no result to record, and the cast values 7 and 9 stand for an outcome and a mode outside the
    // enums.
    const Case cases[] = {
        {MatchMode::Coop, MatchOutcome::Victory, 2147483647, false},
        {MatchMode::Coop, MatchOutcome::Victory, PlayerProfile::MaxRecordedWave + 1, false},
        {MatchMode::Coop, MatchOutcome::Victory, PlayerProfile::MaxRecordedWave, true},
        {MatchMode::Endless, MatchOutcome::Defeat, -1, false},
        {MatchMode::Endless, MatchOutcome::Defeat, 0, true},
        {MatchMode::Challenge, MatchOutcome::Playing, 5, false},
        {MatchMode::Challenge, static_cast<MatchOutcome>(7), 5, false},
        {static_cast<MatchMode>(9), MatchOutcome::Victory, 5, false},
    };
    int32_t n = 0;
    for (const Case& c : cases) {
        Fixture f;
        const int32_t gold = f.Profile().Currencies.Gold;
        const MatchRecordResult result =
            f.service->RecordMatch(c.mode, c.outcome, c.wave, false, "bounded-" + std::to_string(n++));
        EXPECT_EQ(result.Success(), c.accepted) << c.wave;
        if (!c.accepted) {
            EXPECT_EQ(result.Transaction.ErrorCode, "invalid-match-record") << c.wave;
            EXPECT_EQ(f.Profile().Currencies.Gold, gold) << c.wave;
            // A refused record must not store its id, or a later correct result for that match
            // would pass for a repeat.
            EXPECT_TRUE(f.Profile().RecordedMatchIds.empty()) << c.wave;
        }
    }
}

TEST(PlayerServiceOperations, AFieldReportOfTheSameMatchIsFiled) {
    Fixture f;
    FieldReport report;
    report.Mode = FieldReport::ModeChallenge;
    report.Outcome = FieldReport::OutcomeVictory;
    report.Wave = 7;
    f.service->RecordFieldMatch(MatchMode::Challenge, MatchOutcome::Victory, 7, false, "r1", &report);
    EXPECT_EQ(f.Profile().Journal.Reports.size(), 1u);
    // The report now says defeat while the match is recorded as a victory. Such a report is not
    // filed, so the count stays at 1; the new id "r2" rules out a repeat as the cause.
    report.Outcome = FieldReport::OutcomeDefeat;
    f.service->RecordFieldMatch(MatchMode::Challenge, MatchOutcome::Victory, 7, false, "r2", &report);
    EXPECT_EQ(f.Profile().Journal.Reports.size(), 1u);
}

TEST(PlayerServiceOperations, SeasonHaloes) {
    Fixture f;
    f.Profile().Journal.Haloes = {"2026-11"};
    EXPECT_TRUE(f.service->EquipSeasonHalo("2026-11").Success);
    EXPECT_EQ(f.Profile().Journal.EquippedHalo, "2026-11");
    // The change is flagged as pending in the journal.
    EXPECT_TRUE(f.Profile().Journal.HaloChangePending);
    // A season missing from the player's haloes cannot be worn.
    EXPECT_EQ(f.service->EquipSeasonHalo("2026-10").ErrorCode, "transaction-rejected");
    // An empty season takes the halo off and needs no ownership.
    EXPECT_TRUE(f.service->EquipSeasonHalo("").Success);
    EXPECT_EQ(f.Profile().Journal.EquippedHalo, "");
}

TEST(PlayerServiceOperations, AncientChestsOpenExactlyTheAvailableCount) {
    Fixture f;
    f.Profile().CoopBestWave = 26;
    // A best wave of 26 means 25 waves cleared, and every five of them give a chest: 25 / 5 = 5.
    EXPECT_EQ(PlayerService::AvailableAncientChests(f.Profile()), 5);
    EXPECT_EQ(PlayerService::ClearedCoopWaves(f.Profile()), 25);
    std::vector<Rewards::AncientChestPrize> prizes;
    // A draw that returns 0 each time makes the prizes predictable.
    const auto zero = [](int32_t) { return 0; };
    const std::string before = Fields(f.Profile());
    // The claim has to name the exact number available. Asking for 4 of 5 is refused and opens
    // nothing.
    EXPECT_EQ(f.service->ClaimAncientChests(4, prizes, zero).ErrorCode, "transaction-rejected");
    EXPECT_TRUE(prizes.empty());
    EXPECT_EQ(Fields(f.Profile()), before);

    const int32_t gold = f.Profile().Currencies.Gold;
    const int32_t diamonds = f.Profile().Currencies.Diamonds;
    const auto claimed = f.service->ClaimAncientChests(5, prizes, zero);
    ASSERT_TRUE(claimed.Success);
    // The id carries the number of chests, so a second claim for the same five meets the same id.
    EXPECT_EQ(claimed.TransactionId, "coop-ancient-chest-5");
    ASSERT_EQ(prizes.size(), 8u);
    EXPECT_EQ(f.Profile().AncientChestsClaimed, 5);
    // With draws of 0 a chest gives 2000 gold, 16 diamonds, 21 tickets and one amplifier choice,
    // here times five.
    EXPECT_EQ(f.Profile().Currencies.Gold, gold + 5 * 2000);
    EXPECT_EQ(f.Profile().Currencies.Diamonds, diamonds + 5 * 16);
    EXPECT_EQ(f.Profile().InventoryFor("gacha_ticket").Amount, 5 * 21);
    EXPECT_EQ(f.Profile().InventoryFor("s_amplifier_choice").Amount, 5);
    ASSERT_NE(Overclock::OverclockCatalog::Find(prizes[4].Id), nullptr);
    EXPECT_EQ(f.Profile().Overclock.Inventory.back().ModuleId, prizes[5].Id);

    const auto again = f.service->ClaimAncientChests(5, prizes, zero);
    EXPECT_TRUE(again.Duplicate);
    // The repeat also empties the list passed in, so the caller cannot show the earlier prizes as
    // new ones.
    EXPECT_TRUE(prizes.empty());
}

TEST(PlayerServiceOperations, AChestClaimWithoutADrawRollsWithinTheRules) {
    Fixture f;
    // A best wave of 6 leaves 5 cleared waves, enough for one chest.
    f.Profile().CoopBestWave = 6;
    const int32_t gold = f.Profile().Currencies.Gold;
    ASSERT_TRUE(f.service->ClaimAncientChests(1).Success);
    // No draw is passed, so the amount is random and the test can check only its range.
    EXPECT_GE(f.Profile().Currencies.Gold, gold + 2000);
    EXPECT_LE(f.Profile().Currencies.Gold, gold + 5000);
    EXPECT_EQ(PlayerService::AvailableAncientChests(f.Profile()), 0);
    // No chest is left, yet the id ends in 1: it follows the chests earned so far and not the 0
    // asked for.
    EXPECT_EQ(f.service->ClaimAncientChests(0).TransactionId, "coop-ancient-chest-1");
}

TEST(PlayerServiceOperations, TheAmplifierTicketBuysOneSelectableModule) {
    Fixture f;
    const Overclock::OverclockModuleDefinition* s = nullptr;
    const Overclock::OverclockModuleDefinition* a = nullptr;
    // Picks the first amplifier of tier S and of tier A from the catalog, so the test does not
    // depend on particular module ids.
    for (const auto& module : Overclock::OverclockCatalog::All()) {
        if (module.Category != Overclock::OverclockCategory::Amplifier) continue;
        if (module.Tier == Overclock::OverclockTier::S && !s) s = &module;
        if (module.Tier == Overclock::OverclockTier::A && !a) a = &module;
    }
    ASSERT_TRUE(s && a);
    // Without the ticket even a selectable module is refused.
    EXPECT_EQ(f.service->ChooseChestAmplifier(s->Id, "pick-0").ErrorCode, "transaction-rejected");
    f.Profile().InventoryFor("s_amplifier_choice").Amount = 1;
    const std::string before = Fields(f.Profile());
    // The ticket covers tier S only, and a wrong pick must not use it up.
    EXPECT_EQ(f.service->ChooseChestAmplifier(a->Id, "pick-1").ErrorCode, "transaction-rejected");
    EXPECT_EQ(Fields(f.Profile()), before);
    ASSERT_TRUE(f.service->ChooseChestAmplifier(s->Id, "pick-2").Success);
    EXPECT_EQ(f.Profile().InventoryFor("s_amplifier_choice").Amount, 0);
    int32_t count = 0;
    for (const auto& entry : f.Profile().Overclock.Inventory)
        if (entry.ModuleId == s->Id) count += entry.Count;
    // The count is summed over all stacks of the module and needs to be at least 1.
    EXPECT_GE(count, 1);
}
