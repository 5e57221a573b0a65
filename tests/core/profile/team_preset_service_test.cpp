/*
 * Runs team presets against a real PlayerService whose repository lives in memory. Tests that need
 * a profile build their own Fixture, construct a TeamPresetService over it and often edit the
 * profile directly to reach a state the service must handle. Construction is itself an operation
 * under test: it fills in missing presets and repairs the active id, so some tests build a service
 * only for that effect. Refusals are checked by comparing the profile's Fields before and after.
 * The writer adapter tests run through the same service and look at how it wraps the answers.
 */
#include <gtest/gtest.h>

#include "core/profile/player_repository.h"
#include "core/profile/team_preset_service.h"
#include "core/profile/team_preset_writer_adapter.h"
#include "platform/base/errors.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Profile;
using Pelloran::Core::Records::TeamPresetSnapshot;
using Pelloran::Tests::Fields;
using Pelloran::Tests::MakeUnits;
using Lineup = std::vector<std::string>;

namespace {

// The order matters as well as the names: line-ups are compared slot by slot, and this is the
// order in which the new profile fills its team.
const Lineup Five = {"arc", "bloom", "chorus", "dawn", "ember"};

// Seven heroes, all unlocked by the new profile; the first five form its team.
struct Fixture {
    // Must stay above players, whose initializer reads it; members are initialised in the order
    // they are declared.
    UnitDefinitionList units = MakeUnits({"arc", "bloom", "chorus", "dawn", "ember", "fern", "gale"});
    std::unique_ptr<PlayerService> players =
        std::make_unique<PlayerService>(std::make_shared<MemoryPlayerRepository>(), units, "p1");

    // Hands out the live profile, so tests can put it into states without going through a service
    // call.
    PlayerProfile& Profile() { return players->Profile(); }
    // Builds a new service on every call, which runs the construction-time repair again. The
    // service receives plain pointers to the fixture's members, so the fixture has to outlive it.
    TeamPresetService Teams() { return TeamPresetService(players.get(), &units); }
    TeamPreset& Stored(const std::string& id) {
        for (TeamPreset& preset : Profile().Teams)
            if (preset.PresetId == id) return preset;
        throw std::logic_error("no preset " + id);
    }
};

// Keeps order and repeats, so a single comparison checks both the sequence and that no id is
// listed twice.
std::vector<std::string> Ids(const std::vector<TeamPreset>& presets) {
    std::vector<std::string> ids;
    for (const TeamPreset& preset : presets) ids.push_back(preset.PresetId);
    return ids;
}

} // namespace

// The number in the id and name is the index plus one, and the sort order is ten times that
// number: index 9 gives team-10 with order 100.
TEST(TeamPresetCatalog, DefinesTenNumberedPresets) {
    const auto& defaults = TeamPresetCatalog::Defaults();
    ASSERT_EQ(defaults.size(), 10u);
    EXPECT_EQ(defaults[0].PresetId(), "team-1");
    EXPECT_EQ(defaults[0].DisplayName(), "隊伍 1");
    EXPECT_EQ(defaults[0].SortOrder(), 10);
    EXPECT_EQ(defaults[9].PresetId(), "team-10");
    EXPECT_EQ(defaults[9].DisplayName(), "隊伍 10");
    EXPECT_EQ(defaults[9].SortOrder(), 100);
}

TEST(TeamPresetService, RequiresThePlayerServiceAndTheHeroes) {
    Fixture f;
    try {
        // The other argument is valid, so the parameter name in the error shows which check fired.
        // FAIL is reached only if the constructor returns normally.
        TeamPresetService(nullptr, &f.units);
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "playerService");
    }
    try {
        TeamPresetService(f.players.get(), nullptr);
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "unitDefinitions");
    }
}

TEST(TeamPresetService, AProfileWithoutPresetsGetsTheTenDefaultsOfItsTeam) {
    Fixture f;
    // Only the presets and the active id are cleared. Team still holds the five heroes, and that
    // is the line-up the new defaults are expected to copy.
    f.Profile().Teams.clear();
    f.Profile().ActiveTeamPresetId.clear();
    const TeamPresetService teams = f.Teams();
    const std::vector<TeamPreset> presets = teams.Presets();
    EXPECT_EQ(Ids(presets), (Lineup{"team-1", "team-2", "team-3", "team-4", "team-5", "team-6", "team-7", "team-8",
                                    "team-9", "team-10"}));
    for (const TeamPreset& preset : presets) EXPECT_EQ(preset.UnitIds, Five) << preset.PresetId;
    EXPECT_EQ(presets[4].DisplayName, "隊伍 5");
    // With no active id left, the first preset in the list becomes the active one.
    EXPECT_EQ(f.Profile().ActiveTeamPresetId, "team-1");
    EXPECT_EQ(f.Profile().Team, Five);
}

TEST(TeamPresetService, ACompleteProfileIsNotSavedAtConstruction) {
    Fixture f;
    // The baseline is taken after this first construction, so anything it fills in and saves is
    // not counted. The second one finds nothing to repair and must not save.
    f.Teams();
    const int64_t saves = f.players->SaveGeneration();
    const std::string before = Fields(f.Profile());
    f.Teams();
    EXPECT_EQ(f.players->SaveGeneration(), saves);
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(TeamPresetService, AnUnknownActiveIdFallsBackToTheFirstPreset) {
    Fixture f;
    f.Teams();
    // This line-up differs from the current team on purpose: the last check can then tell a team
    // reloaded from the fallback preset from one that was left alone.
    f.Stored("team-1").UnitIds = {"fern", "gale", "arc", "bloom", "chorus"};
    f.Profile().ActiveTeamPresetId = "gone";
    f.Teams();
    EXPECT_EQ(f.Profile().ActiveTeamPresetId, "team-1");
    EXPECT_EQ(f.Profile().Team, (Lineup{"fern", "gale", "arc", "bloom", "chorus"}));
}

TEST(TeamPresetService, ListsCataloguePresetsFirstThenOthersOnce) {
    Fixture f;
    f.Teams();
    // Stored ahead of the catalogue presets, yet expected last in the list: the catalogue order
    // comes before the storage order.
    f.Profile().Teams.insert(f.Profile().Teams.begin(), TeamPreset{"custom", "mine", Five});
    // A second "custom" and a second "team-3" are appended under other names. The list keeps the
    // earlier one of each, so its length is the ten catalogue presets plus one custom, 11.
    f.Profile().Teams.push_back(TeamPreset{"custom", "again", Five});
    f.Profile().Teams.push_back(TeamPreset{"team-3", "repeat", Five});
    const std::vector<TeamPreset> presets = f.Teams().Presets();
    ASSERT_EQ(presets.size(), 11u);
    EXPECT_EQ(presets[2].PresetId, "team-3");
    EXPECT_EQ(presets[2].DisplayName, "隊伍 3");
    EXPECT_EQ(presets[10].PresetId, "custom");
    EXPECT_EQ(presets[10].DisplayName, "mine");
}

TEST(TeamPresetService, AGivenDefinitionListIsOrderedBySortOrderKeepingTies) {
    Fixture f;
    f.Profile().Teams.clear();
    const std::vector<TeamPresetDefinition> definitions = {{"late", "L", 30}, {"tie-a", "A", 10}, {"tie-b", "B", 10}};
    // The definitions are passed by address and declared before the service, so they outlive it.
    // Orders 30, 10, 10 give tie-a, tie-b, late; the two equal ones keep the order in which they
    // were given.
    const TeamPresetService teams(f.players.get(), &f.units, &definitions);
    EXPECT_EQ(Ids(teams.Presets()), (Lineup{"tie-a", "tie-b", "late"}));
    // The old active id is gone: the first stored preset, the first definition, becomes active.
    EXPECT_EQ(f.Profile().ActiveTeamPresetId, "tie-a");
}

TEST(TeamPresetService, SelectActivatesAFullPresetOnly) {
    Fixture f;
    TeamPresetService teams = f.Teams();
    const int64_t saves = f.players->SaveGeneration();
    // Selecting the preset that is already active succeeds but has nothing to store, so the save
    // count stays where it was.
    EXPECT_TRUE(teams.Select("team-1"));
    EXPECT_EQ(f.players->SaveGeneration(), saves);

    // One hero short of five. This preset and an id that does not exist are both refused, and the
    // active preset does not move.
    f.Stored("team-2").UnitIds = {"arc", "bloom", "chorus", "dawn"};
    EXPECT_FALSE(teams.Select("team-2"));
    EXPECT_FALSE(teams.Select("nope"));
    EXPECT_EQ(f.Profile().ActiveTeamPresetId, "team-1");

    // Gale and fern come first, so the team check below can only pass if the line-up was taken
    // over in its stored order.
    f.Stored("team-3").UnitIds = {"gale", "fern", "arc", "bloom", "chorus"};
    EXPECT_TRUE(teams.Select("team-3"));
    EXPECT_EQ(f.Profile().ActiveTeamPresetId, "team-3");
    EXPECT_EQ(f.Profile().Team, f.Stored("team-3").UnitIds);
    EXPECT_EQ(teams.ActivePreset()->PresetId, "team-3");
}

TEST(TeamPresetService, AssignUnitChecksBeforeAnyTransaction) {
    Fixture f;
    TeamPresetService teams = f.Teams();
    // Gale keeps its definition but is no longer owned, which separates the ownership check from
    // the unknown-hero check. The find must succeed, because erasing at end is undefined; the new
    // profile unlocks all seven heroes.
    f.Profile().UnlockedUnits.erase(
        std::find(f.Profile().UnlockedUnits.begin(), f.Profile().UnlockedUnits.end(), "gale"));
    const int64_t saves = f.players->SaveGeneration();
    // Counted next to the saves, so a refusal that still recorded a transaction id would be
    // noticed.
    const size_t processed = f.Profile().ProcessedTransactionIds.size();
    // Slots run from 0 to 4, so 5 and -1 lie just outside. The three calls after them use a proper
    // slot and fail on the hero instead: blank, undefined, not owned.
    EXPECT_FALSE(teams.AssignUnit(5, "fern"));
    EXPECT_FALSE(teams.AssignUnit(-1, "fern"));
    EXPECT_FALSE(teams.AssignUnit(0, " "));
    EXPECT_FALSE(teams.AssignUnit(0, "unknown"));
    EXPECT_FALSE(teams.AssignUnit(0, "gale"));
    EXPECT_EQ(f.players->SaveGeneration(), saves);
    EXPECT_EQ(f.Profile().ProcessedTransactionIds.size(), processed);

    // Fern is not in the team yet, so it simply takes slot 0 and arc drops out.
    EXPECT_TRUE(teams.AssignUnit(0, "fern"));
    EXPECT_EQ(f.Profile().Team, (Lineup{"fern", "bloom", "chorus", "dawn", "ember"}));
    EXPECT_TRUE(teams.AssignUnit(4, "fern")); // already in the team: the two slots swap
    EXPECT_EQ(f.Profile().Team, (Lineup{"ember", "bloom", "chorus", "dawn", "fern"}));
}

TEST(TeamPresetService, ReplacePresetRefusesBadLineupsChangingNothing) {
    Fixture f;
    TeamPresetService teams = f.Teams();
    f.Profile().UnlockedUnits.erase(
        std::find(f.Profile().UnlockedUnits.begin(), f.Profile().UnlockedUnits.end(), "gale"));
    const std::string before = Fields(f.Profile());
    // Every entry breaks one rule, and the good heroes around it would pass, so each rule has to
    // be caught by itself.
    const std::vector<Lineup> bad = {
        {"arc", "bloom", "chorus", "dawn"},            // four
        {"arc", "bloom", "chorus", "dawn", "arc"},     // repeated
        {"arc", "bloom", "chorus", "dawn", "gale"},    // not unlocked
        {"arc", "bloom", "chorus", "dawn", "phantom"}, // no definition
        {"arc", "bloom", "chorus", "dawn", " "},       // blank
        {"arc", "bloom", "chorus", "dawn", "ember", "fern"},
    };
    for (const Lineup& lineup : bad) {
        // The same request id is used in every round. If a refusal recorded it as applied, the
        // next round would be answered as a successful duplicate.
        const auto result = teams.ReplacePreset("team-2", lineup, "replace-1");
        EXPECT_FALSE(result.Success);
        EXPECT_EQ(result.ErrorCode, "invalid-lineup");
        EXPECT_EQ(result.Message, "A preset requires 5 distinct owned units.");
    }
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(TeamPresetService, ReplacePresetAnswersItsChecksInOrder) {
    Fixture f;
    TeamPresetService teams = f.Teams();
    // Leaves the target one hero long, so that the size check on the target itself can be reached
    // with a proper new line-up.
    f.Stored("team-4").UnitIds = {"arc"};
    // A valid line-up of owned heroes, so the refusals below come from the request id or the
    // target.
    const Lineup next = {"fern", "gale", "arc", "bloom", "chorus"};
    struct Case {
        std::string target;
        std::string request;
        std::string code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"team-2", " ", "missing-request-id", "RequestId is required."},
        {"  ", "r1", "target-preset-required", "Target preset is required."},
        {"team-99", "r1", "preset-not-found", "Target preset is invalid."},
        {"team-4", "r1", "invalid-preset-size", "Target preset is invalid."},
    };
    // Taken after team-4 was shortened, so the test's own edit does not count as a change.
    const std::string before = Fields(f.Profile());
    for (const Case& c : cases) {
        const auto result = teams.ReplacePreset(c.target, next, c.request);
        EXPECT_FALSE(result.Success) << c.code;
        EXPECT_EQ(result.ErrorCode, c.code);
        EXPECT_EQ(result.Message, c.message);
    }
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(TeamPresetService, ReplacingTheActivePresetAlsoReplacesTheTeam) {
    Fixture f;
    TeamPresetService teams = f.Teams();
    const Lineup next = {"fern", "gale", "arc", "bloom", "chorus"};
    // The spaces around the id are trimmed. Team-2 is not active, so its line-up changes while the
    // team stays as it was.
    ASSERT_TRUE(teams.ReplacePreset(" team-2 ", next, "other").Success);
    EXPECT_EQ(f.Stored("team-2").UnitIds, next);
    EXPECT_EQ(f.Profile().Team, Five);
    // Team-1 is the active preset, so here the team has to follow the new line-up.
    ASSERT_TRUE(teams.ReplacePreset("team-1", next, "active").Success);
    EXPECT_EQ(f.Stored("team-1").UnitIds, next);
    EXPECT_EQ(f.Profile().Team, next);
}

TEST(TeamPresetService, AnAppliedRequestIdIsADuplicateBeforeAnyCheck) {
    Fixture f;
    TeamPresetService teams = f.Teams();
    const Lineup next = {"fern", "gale", "arc", "bloom", "chorus"};
    ASSERT_TRUE(teams.ReplacePreset("team-2", next, "once").Success);
    const std::string after = Fields(f.Profile());
    // The target does not exist and the line-up has one hero, so either would be refused under a
    // new id. The known request id is answered first, as a success marked duplicate, which lets a
    // caller repeat a request without seeing an error.
    const auto again = teams.ReplacePreset("team-99", {"arc"}, "once");
    EXPECT_TRUE(again.Success);
    EXPECT_TRUE(again.Duplicate);
    EXPECT_EQ(Fields(f.Profile()), after);
}

TEST(TeamPresetService, CopyPresetCopiesOncePerRequestId) {
    Fixture f;
    TeamPresetService teams = f.Teams();
    const Lineup source = {"fern", "gale", "arc", "bloom", "chorus"};
    // Differs from the default line-up, otherwise a copy that did nothing would look the same.
    f.Stored("team-3").UnitIds = source;
    const auto first = teams.CopyPreset("team-3", " team-1 ", "copy-1");
    ASSERT_TRUE(first.Success);
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(f.Stored("team-1").UnitIds, source);
    // The target is the active preset, so the copy reaches the team as well.
    EXPECT_EQ(f.Profile().Team, source);

    // The source changes between the two calls. Were the repeated request carried out again,
    // team-1 would end up with the default five; it must keep the first copy.
    f.Stored("team-3").UnitIds = Five;
    const auto second = teams.CopyPreset("team-3", "team-1", "copy-1");
    EXPECT_TRUE(second.Success);
    EXPECT_TRUE(second.Duplicate);
    EXPECT_EQ(f.Stored("team-1").UnitIds, source);
}

TEST(TeamPresetService, CopyPresetRefusals) {
    Fixture f;
    TeamPresetService teams = f.Teams();
    // Used both as a bad source and as a bad target in the table below.
    f.Stored("team-5").UnitIds = {"arc", "bloom", "chorus", "dawn"};
    f.Stored("team-6").UnitIds = {"arc", "bloom", "chorus", "dawn", "arc"};
    struct Case {
        std::string source;
        std::string target;
        std::string request;
        std::string code;
        std::string message;
    };
    // A row with an empty message checks only the error code. Request id "c" comes back in row
    // after row, which works because a refused copy does not use the id up.
    const std::vector<Case> cases = {
        {"team-1", "team-2", "", "missing-request-id", "RequestId is required."},
        {" ", "team-2", "c", "preset-id-required", "Source and target presets are required."},
        {"team-1", "", "c", "preset-id-required", "Source and target presets are required."},
        {"team-5", "team-2", "c", "invalid-preset-size", "Source preset is invalid."},
        {"team-1", "team-99", "c", "preset-not-found", "Target preset is invalid."},
        {"team-1", "team-5", "c", "invalid-preset-size", "Target preset is invalid."},
        // Five ids, but not a line-up: the transaction itself refuses it.
        {"team-6", "team-2", "c", "transaction-rejected", ""},
    };
    const std::string before = Fields(f.Profile());
    for (const Case& c : cases) {
        const auto result = teams.CopyPreset(c.source, c.target, c.request);
        EXPECT_FALSE(result.Success) << c.code;
        EXPECT_EQ(result.ErrorCode, c.code);
        if (!c.message.empty()) {
            EXPECT_EQ(result.Message, c.message);
        }
    }
    EXPECT_EQ(Fields(f.Profile()), before);
}

TEST(TeamPresetWriterAdapter, FindsTheTrimmedIdAndReportsWrites) {
    Fixture f;
    TeamPresetService teams = f.Teams();
    TeamPresetWriterAdapter writer(&teams);
    std::optional<TeamPresetSnapshot> snapshot;
    ASSERT_TRUE(writer.TryGetPreset("  team-2 ", snapshot));
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->PresetId(), "team-2");
    EXPECT_EQ(snapshot->UnitIds(), Five);
    // The snapshot still holds team-2 from the lookup above, so the next check shows that a failed
    // lookup empties it instead of leaving old data behind.
    EXPECT_FALSE(writer.TryGetPreset(" ", snapshot));
    EXPECT_FALSE(snapshot.has_value());
    EXPECT_FALSE(writer.TryGetPreset("team-11", snapshot));

    const Lineup next = {"fern", "gale", "arc", "bloom", "chorus"};
    // The adapter puts in its own messages for a write and for a repeated write, and echoes the
    // request id. On a refusal the service's error code and message come through.
    const auto written = writer.ReplacePreset("team-2", next, "w1");
    EXPECT_TRUE(written.Success);
    EXPECT_FALSE(written.Duplicate);
    EXPECT_EQ(written.RequestId, "w1");
    EXPECT_EQ(written.Message, "Recommended team copied.");
    const auto again = writer.ReplacePreset("team-2", next, "w1");
    EXPECT_TRUE(again.Duplicate);
    EXPECT_EQ(again.Message, "Copy request was already applied.");
    // A new request id is needed here: "w1" would be answered as a duplicate before the line-up
    // was looked at.
    const auto refused = writer.ReplacePreset("team-2", {"arc"}, "w2");
    EXPECT_FALSE(refused.Success);
    EXPECT_EQ(refused.RequestId, "w2");
    EXPECT_EQ(refused.ErrorCode, "invalid-lineup");
    EXPECT_EQ(refused.Message, "A preset requires 5 distinct owned units.");
}

TEST(TeamPresetWriterAdapter, RequiresTheService) {
    // The null is refused at construction, not at the first lookup.
    EXPECT_THROW(TeamPresetWriterAdapter(nullptr), Pelloran::Platform::ArgumentNullError);
}
