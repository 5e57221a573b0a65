/*
 * Exercises copying a recommended five-hero team into a player's preset, and the catalog that
 * supplies such teams. A copy takes two steps: PreviewCopy checks the recommendation, the target
 * and the owned heroes and collects issues, then CommitCopy takes that preview with a request id,
 * compares it with the provider's current list, looks at the target again and hands the line-up to
 * a preset writer. Fixture wires real presets behind the service, while ScriptedWriter lets a test
 * dictate what the target looks like. The closing tests cover the catalog, which answers from a
 * content release that carries teams and otherwise from its stored list.
 */
#include <gtest/gtest.h>

#include "core/profile/player_repository.h"
#include "core/profile/team_preset_service.h"
#include "core/profile/team_preset_writer_adapter.h"
#include "core/recommendations/team_recommendation_catalog.h"
#include "core/recommendations/team_recommendation_service.h"
#include "platform/assets/asset_database.h"
#include "platform/base/errors.h"
#include "platform/base/json_fields.h"
#include "tests/core/profile/profile_test_support.h"

using namespace Pelloran::Core::Recommendations;
using namespace Pelloran::Core::Records;
using namespace Pelloran::Core;
using Pelloran::Tests::MakeUnits;
using Lineup = std::vector<std::string>;

namespace {

// The refusal tests expect team-2 to still hold Five, so Five there means nothing was written and
// Others means the copy landed. Both line-ups have five distinct heroes, all unlocked in Fixture.
const Lineup Five = {"arc", "bloom", "chorus", "dawn", "ember"};
const Lineup Others = {"fern", "gale", "arc", "bloom", "chorus"};

// The defaults give an active version "1" team without modes or tags, so a test spells out only
// what it varies. The source is fixed at "local"; a test that needs another one calls the
// constructor directly.
RecommendationDefinition Team(const std::string& id, const Lineup& units, const Lineup& modes = {},
                              const Lineup& tags = {}, const std::string& version = "1", bool active = true) {
    return RecommendationDefinition(id, id + " name", units, modes, tags, "", "", "local", version, active);
}

// A provider whose list the test edits between calls, as a content release would.
struct EditableProvider final : ITeamRecommendationProvider {
    std::vector<RecommendationDefinition> Definitions;
    // Returns a copy, so a list already handed out does not change when a test later assigns
    // Definitions.
    std::vector<RecommendationDefinition> FetchRecommendations() const override { return Definitions; }
};

// Seven unlocked heroes; the real presets behind the real writer.
struct Fixture {
    // Members are built in declaration order, and the later ones are passed pointers to the
    // earlier ones: teams gets players and units, writer gets teams, service gets provider and
    // writer. Keep this order, or a member would be built from one that does not exist yet.
    Profile::UnitDefinitionList units = MakeUnits({"arc", "bloom", "chorus", "dawn", "ember", "fern", "gale"});
    std::unique_ptr<Profile::PlayerService> players =
        std::make_unique<Profile::PlayerService>(std::make_shared<Profile::MemoryPlayerRepository>(), units, "p1");
    Profile::TeamPresetService teams{players.get(), &units};
    std::shared_ptr<EditableProvider> provider = std::make_shared<EditableProvider>();
    std::shared_ptr<Profile::TeamPresetWriterAdapter> writer =
        std::make_shared<Profile::TeamPresetWriterAdapter>(&teams);
    TeamRecommendationService service{provider, writer};

    Fixture() { provider->Definitions = {Team("fast", Others, {"Challenge"}, {"範圍"})}; }
    // Returned by value, so a preview is given the unlocked heroes as they were at the time of the
    // call.
    Lineup Owned() const { return players->Profile().UnlockedUnits; }
    // An unknown preset id gives an empty line-up, which still fails a comparison with Five or
    // Others.
    Lineup Preset(const std::string& id) {
        for (const Profile::TeamPreset& preset : players->Profile().Teams)
            if (preset.PresetId == id) return preset.UnitIds;
        return {};
    }
};

// Keeps the issue order, because the tests compare whole lists and the first code is also the
// preview's ErrorCode.
std::vector<std::string> Codes(const RecommendationCopyPreview& preview) {
    std::vector<std::string> codes;
    for (const RecommendationCopyIssue& issue : preview.Issues()) codes.push_back(issue.Code());
    return codes;
}

std::vector<std::string> Ids(const std::vector<RecommendationDefinition>& definitions) {
    std::vector<std::string> ids;
    for (const RecommendationDefinition& definition : definitions) ids.push_back(definition.RecommendationId());
    return ids;
}

// A writer whose presets and answers the test sets.
struct ScriptedWriter final : ITeamPresetWriter {
    // Found and Snapshot are set separately, so a test can describe a preset that is found but has
    // no snapshot, or one that is gone while an old snapshot remains.
    bool Found = true;
    std::optional<TeamPresetSnapshot> Snapshot = TeamPresetSnapshot("team-1", Five);
    int32_t Writes = 0;
    bool TryGetPreset(std::string_view, std::optional<TeamPresetSnapshot>& preset) const override {
        preset = Snapshot;
        return Found;
    }
    // Accepts any line-up without changing Snapshot. Writes then tells a test whether the service
    // got as far as writing.
    TeamPresetWriteResult ReplacePreset(std::string_view, const std::vector<std::string>&,
                                        std::string_view requestId) override {
        ++Writes;
        return TeamPresetWriteResult::Accepted(requestId, false);
    }
};

} // namespace

TEST(TeamRecommendationService, RequiresAProviderAndAWriter) {
    const auto provider = std::make_shared<InMemoryTeamRecommendationProvider>();
    const auto writer = std::make_shared<ScriptedWriter>();
    try {
        TeamRecommendationService(nullptr, writer);
        // Reached only if the constructor did not throw. FAIL also returns from the test, so the
        // checks after it are skipped.
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& error) {
        // The parameter name tells which of the two arguments was rejected.
        EXPECT_EQ(error.ParamName(), "recommendationProvider");
    }
    try {
        TeamRecommendationService(provider, nullptr);
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "teamPresetWriter");
    }
    TeamRecommendationService service(provider, writer);
    try {
        service.ReplaceProvider(nullptr);
        FAIL();
    } catch (const Pelloran::Platform::ArgumentNullError& error) {
        EXPECT_EQ(error.ParamName(), "replacement");
    }
}

TEST(TeamRecommendationService, QueryMatchesModeAndTagIgnoringCaseAndBlanks) {
    Fixture f;
    f.provider->Definitions = {Team("a", Five, {"Challenge", "Coop"}, {"新手"}), Team("b", Five, {"Versus"}, {"Boss"}),
                               Team("off", Five, {"Challenge"}, {"新手"}, "1", false), Team("c", Five)};
    // Blank filters match every active team, including "c", which lists no modes or tags. "off" is
    // left out because it is inactive.
    EXPECT_EQ(Ids(f.service.Query("", " ")), (Lineup{"a", "b", "c"}));
    // "off" also lists Challenge but stays hidden, and "c" drops out because a team without modes
    // does not match a named one.
    EXPECT_EQ(Ids(f.service.Query("  challenge ", "")), (Lineup{"a"}));
    EXPECT_EQ(Ids(f.service.Query("VERSUS", "boss")), (Lineup{"b"}));
    // Both filters must hold for the same team: "a" has Coop but not Boss, "b" has Boss but not
    // Coop.
    EXPECT_EQ(Ids(f.service.Query("Coop", "Boss")), Lineup{});
}

TEST(TeamRecommendationService, ReplaceProviderIsReadByLaterCalls) {
    Fixture f;
    f.service.ReplaceProvider(std::make_shared<InMemoryTeamRecommendationProvider>(
        std::vector<RecommendationDefinition>{Team("x", Five), Team("y", Five)}));
    EXPECT_EQ(Ids(f.service.Query("", "")), (Lineup{"x", "y"}));
}

TEST(TeamRecommendationService, AReadyPreviewCanCommit) {
    Fixture f;
    // Both ids are padded on purpose. The preview must look them up trimmed and report them
    // trimmed, as "fast" and "team-2".
    const RecommendationCopyPreview preview = f.service.PreviewCopy(" fast ", " team-2 ", f.Owned());
    EXPECT_TRUE(preview.CanCommit());
    EXPECT_EQ(preview.ErrorCode(), "");
    EXPECT_EQ(preview.Message(), "Recommended team is ready to copy.");
    EXPECT_EQ(preview.RecommendationId(), "fast");
    EXPECT_EQ(preview.TeamName(), "fast name");
    EXPECT_EQ(preview.Source(), "local");
    EXPECT_EQ(preview.Version(), "1");
    EXPECT_EQ(preview.TargetPresetId(), "team-2");
    EXPECT_EQ(preview.UnitIds(), Others);
    EXPECT_TRUE(preview.MissingUnitIds().empty());
}

// A preview does not stop at its first problem. It gathers the issues in a fixed order, and
// ErrorCode and Message come from the first one, so reordering the checks changes what the player
// is told.
TEST(TeamRecommendationService, PreviewIssuesComeInCheckOrder) {
    Fixture f;
    // "dup" has five entries but only four distinct heroes, "old" is both inactive and one hero
    // short, and "far" names a hero that Fixture does not know.
    f.provider->Definitions = {Team("dup", {"arc", "bloom", "arc", "dawn", "ember"}),
                               Team("old", {"arc", "bloom", "chorus", "dawn"}, {}, {}, "1", false),
                               Team("far", {"arc", "bloom", "chorus", "dawn", "phantom"})};
    struct Case {
        std::string recommendation;
        std::string target;
        Lineup owned;
        std::vector<std::string> codes;
        std::string message;
    };
    // "nobody" owns nothing yet gets no missing-units issue, since there is no team to compare
    // with. Its blank target is reported as required, not as not found. In "far" the blank owned
    // entry counts for nothing, and two missing heroes still make a single issue.
    const std::vector<Case> cases = {
        {"nobody", " ", {}, {"recommendation-not-found", "target-preset-required"}, "Recommended team does not exist."},
        {"dup",
         "team-1",
         f.Owned(),
         {"invalid-recommendation-lineup"},
         "Recommended team must contain 5 distinct unit ids."},
        {"old",
         "team-99",
         f.Owned(),
         {"recommendation-inactive", "invalid-recommendation-lineup", "target-preset-not-found"},
         "Recommended team is no longer active."},
        {"far",
         "team-1",
         {"arc", "bloom", " ", "chorus"},
         {"missing-units"},
         "Every recommended unit must be owned before copying this team."},
    };
    for (const Case& c : cases) {
        const RecommendationCopyPreview preview = f.service.PreviewCopy(c.recommendation, c.target, c.owned);
        EXPECT_EQ(Codes(preview), c.codes) << c.recommendation;
        EXPECT_EQ(preview.ErrorCode(), c.codes.front());
        EXPECT_EQ(preview.Message(), c.message);
        EXPECT_FALSE(preview.CanCommit());
    }
    // Missing heroes are listed in line-up order: with arc, bloom and chorus owned, dawn and
    // phantom remain.
    const auto far = f.service.PreviewCopy("far", "team-1", {"arc", "bloom", "chorus"});
    EXPECT_EQ(far.MissingUnitIds(), (Lineup{"dawn", "phantom"}));
    // A repeated missing hero is listed once.
    const auto dup = f.service.PreviewCopy("dup", "team-1", {"bloom"});
    // Owning only bloom leaves arc, arc, dawn, ember; the order of first appearance is kept.
    EXPECT_EQ(dup.MissingUnitIds(), (Lineup{"arc", "dawn", "ember"}));
}

TEST(TeamRecommendationService, FourOfFiveOwnedListsTheFifth) {
    Fixture f;
    const auto preview = f.service.PreviewCopy("fast", "team-1", {"fern", "gale", "arc", "bloom"});
    EXPECT_EQ(Codes(preview), Lineup{"missing-units"});
    EXPECT_EQ(preview.MissingUnitIds(), Lineup{"chorus"});
}

TEST(TeamRecommendationService, ATargetWithoutFiveSlotsIsReported) {
    Fixture f;
    const auto writer = std::make_shared<ScriptedWriter>();
    TeamRecommendationService service(f.provider, writer);
    // No snapshot, no slots and four slots all lead to the same issue. Found stays true
    // throughout, so none of them is reported as a missing preset.
    for (const std::optional<TeamPresetSnapshot>& snapshot :
         {std::optional<TeamPresetSnapshot>(), std::optional<TeamPresetSnapshot>(TeamPresetSnapshot("team-1", {})),
          std::optional<TeamPresetSnapshot>(TeamPresetSnapshot("team-1", {"arc", "bloom", "chorus", "dawn"}))}) {
        writer->Snapshot = snapshot;
        const auto preview = service.PreviewCopy("fast", "team-1", f.Owned());
        EXPECT_EQ(Codes(preview), Lineup{"target-slot-count"});
        EXPECT_EQ(preview.Message(), "Target preset must expose exactly 5 slots.");
    }
}

TEST(TeamRecommendationService, CommitWritesTheLineupOncePerRequestId) {
    Fixture f;
    const auto preview = f.service.PreviewCopy("fast", "team-2", f.Owned());
    // The request id makes the commit repeatable: the first use of "copy-1" writes, and a repeat
    // only reports that it was applied.
    const auto first = f.service.CommitCopy(&preview, "copy-1");
    EXPECT_TRUE(first.Success);
    EXPECT_FALSE(first.Duplicate);
    EXPECT_EQ(first.RequestId, "copy-1");
    EXPECT_EQ(first.RecommendationId, "fast");
    EXPECT_EQ(first.TargetPresetId, "team-2");
    EXPECT_EQ(first.Message, "Recommended team copied.");
    EXPECT_EQ(f.Preset("team-2"), Others);

    // The player changes the preset after the copy, under another request id. Repeating "copy-1"
    // must not overwrite that edit, so team-2 has to stay at Five.
    f.teams.ReplacePreset("team-2", Five, "player-edit");
    const auto second = f.service.CommitCopy(&preview, "copy-1");
    EXPECT_TRUE(second.Success);
    EXPECT_TRUE(second.Duplicate);
    EXPECT_EQ(second.Message, "Copy request was already applied.");
    EXPECT_EQ(f.Preset("team-2"), Five);
}

TEST(TeamRecommendationService, CommitRefusalsBeforeTheWriter) {
    Fixture f;
    const auto ready = f.service.PreviewCopy("fast", "team-2", f.Owned());
    // An empty owned list makes this preview carry a missing-units issue, while the target and the
    // recommendation are fine.
    const auto blocked = f.service.PreviewCopy("fast", "team-2", {});
    // Without a preview there is no recommendation to name, but the result still echoes the
    // request id so the caller can match it up.
    const auto none = f.service.CommitCopy(nullptr, "r");
    EXPECT_EQ(none.ErrorCode, "preview-required");
    EXPECT_EQ(none.Message, "Copy preview is required before commit.");
    EXPECT_EQ(none.RequestId, "r");
    EXPECT_EQ(none.RecommendationId, "");

    // The refusal repeats the code and message of the preview's own first issue.
    const auto withIssues = f.service.CommitCopy(&blocked, "r");
    EXPECT_EQ(withIssues.ErrorCode, "missing-units");
    EXPECT_EQ(withIssues.Message, "Every recommended unit must be owned before copying this team.");
    EXPECT_EQ(withIssues.RecommendationId, "fast");
    EXPECT_EQ(withIssues.TargetPresetId, "team-2");

    // A request id made only of spaces counts as missing, even with a preview that could commit.
    const auto blank = f.service.CommitCopy(&ready, "  ");
    EXPECT_EQ(blank.ErrorCode, "request-id-required");
    EXPECT_EQ(blank.Message, "A request id is required for copy commit.");
    EXPECT_EQ(f.Preset("team-2"), Five);
}

TEST(TeamRecommendationService, AChangedRecommendationIsStale) {
    // Each entry replaces the previewed "fast", version "1", source "local". "order" holds the
    // same five heroes with the first two swapped. "inactive", "lineup" and "gone" would get their
    // own codes in a preview, but at commit they all come back as stale-preview.
    const std::vector<std::pair<std::string, RecommendationDefinition>> changes = {
        {"version", Team("fast", Others, {}, {}, "2")},
        {"source", RecommendationDefinition("fast", "", Others, {}, {}, "", "", "server", "1", true)},
        {"order", Team("fast", {"gale", "fern", "arc", "bloom", "chorus"})},
        {"inactive", Team("fast", Others, {}, {}, "1", false)},
        {"lineup", Team("fast", {"fern", "gale", "arc", "bloom"})},
        {"gone", Team("other", Others)},
    };
    for (const auto& [name, changed] : changes) {
        // A new fixture for each change keeps one case's edited provider list out of the next.
        Fixture f;
        const auto preview = f.service.PreviewCopy("fast", "team-2", f.Owned());
        // The preview has to be ready first, otherwise the commit would be refused for the
        // preview's own issue instead of the change.
        ASSERT_TRUE(preview.CanCommit());
        f.provider->Definitions = {changed};
        const auto result = f.service.CommitCopy(&preview, "copy-1");
        EXPECT_FALSE(result.Success) << name;
        EXPECT_EQ(result.ErrorCode, "stale-preview") << name;
        EXPECT_EQ(result.Message, "Recommendation changed after preview; preview it again.");
        EXPECT_EQ(f.Preset("team-2"), Five) << name;
    }
}

TEST(TeamRecommendationService, AnAppliedCopyWhoseRecommendationChangedIsStaleNotDuplicate) {
    Fixture f;
    const auto preview = f.service.PreviewCopy("fast", "team-2", f.Owned());
    ASSERT_TRUE(f.service.CommitCopy(&preview, "copy-1").Success);
    // The copy has already been applied, so only the new version differs on the second commit.
    // Staleness is decided before the repeated request id is answered, hence no Duplicate result.
    f.provider->Definitions = {Team("fast", Others, {}, {}, "2")};
    EXPECT_EQ(f.service.CommitCopy(&preview, "copy-1").ErrorCode, "stale-preview");
}

TEST(TeamRecommendationService, TheTargetIsCheckedAgainAtCommit) {
    Fixture f;
    const auto writer = std::make_shared<ScriptedWriter>();
    TeamRecommendationService service(f.provider, writer);
    const auto preview = service.PreviewCopy("fast", "team-1", f.Owned());
    ASSERT_TRUE(preview.CanCommit());
    // The preview was taken against five slots. Shrinking the target afterwards shows that
    // CommitCopy asks the writer again and does not rely on what the preview saw.
    writer->Snapshot = TeamPresetSnapshot("team-1", {"arc"});
    const auto shrunk = service.CommitCopy(&preview, "r");
    EXPECT_EQ(shrunk.ErrorCode, "target-slot-count");
    EXPECT_EQ(shrunk.Message, "Target preset must expose exactly 5 slots.");
    // The one-slot snapshot is still set, so this also shows that a missing preset is reported
    // ahead of a wrong slot count.
    writer->Found = false;
    const auto gone = service.CommitCopy(&preview, "r");
    EXPECT_EQ(gone.ErrorCode, "target-preset-not-found");
    EXPECT_EQ(gone.Message, "Target preset no longer exists.");
    // Both refusals came before ReplacePreset was called.
    EXPECT_EQ(writer->Writes, 0);
}

TEST(TeamRecommendationService, AHeroNoLongerUnlockedIsRefusedByThePresets) {
    Fixture f;
    const auto preview = f.service.PreviewCopy("fast", "team-2", f.Owned());
    // Must be a reference, so that the erase below changes the profile itself. The erase needs
    // "gale" to be present, which Fixture's unlocked heroes provide.
    auto& unlocked = f.players->Profile().UnlockedUnits;
    unlocked.erase(std::find(unlocked.begin(), unlocked.end(), "gale"));
    const auto result = f.service.CommitCopy(&preview, "copy-1");
    EXPECT_FALSE(result.Success);
    // The preview judged ownership from the list it was given. At commit the refusal comes from
    // the presets, and the service passes on their code together with the request id.
    EXPECT_EQ(result.ErrorCode, "invalid-lineup");
    EXPECT_EQ(result.RequestId, "copy-1");
    EXPECT_EQ(f.Preset("team-2"), Five);
}

TEST(RecommendationCopyCommitResult, AMissingWriterResultIsAFailure) {
    // With neither a preview nor a writer result, the outcome must still be a readable failure
    // with empty ids.
    const auto result = RecommendationCopyCommitResult::FromWriter(nullptr, nullptr);
    EXPECT_FALSE(result.Success);
    EXPECT_EQ(result.ErrorCode, "writer-returned-null");
    EXPECT_EQ(result.Message, "Team preset writer returned no result.");
    EXPECT_EQ(result.RequestId, "");
}

namespace {

struct FixedRelease final : Online::GameContentRelease {
    // An unset value means the release says nothing about teams, while an empty list means it
    // offers none. Teams turns the first into a null pointer and the second into a pointer to an
    // empty list.
    std::optional<std::vector<RecommendationDefinition>> Carried;
    const std::vector<RecommendationDefinition>* Teams() const override { return Carried ? &*Carried : nullptr; }
};

struct FixedUpdates final : Online::WorkshopContentUpdates {
    // Null stands for no release being loaded.
    std::shared_ptr<const Online::GameContentRelease> Release;
    std::shared_ptr<const Online::GameContentRelease> Current() const override { return Release; }
};

} // namespace

TEST(TeamRecommendationCatalog, AReleaseWithTeamsWinsOverTheStoredList) {
    TeamRecommendationCatalog catalog;
    catalog.Configure({Team("stored", Five)});
    EXPECT_EQ(Ids(catalog.Recommendations()), Lineup{"stored"});

    auto updates = std::make_shared<FixedUpdates>();
    catalog.UseContentUpdates(updates);
    EXPECT_EQ(Ids(catalog.FetchRecommendations()), Lineup{"stored"}); // no release loaded
    auto release = std::make_shared<FixedRelease>();
    // The release is swapped in after UseContentUpdates, so the catalog has to ask for the current
    // release on each fetch; one remembered from the start would miss it.
    updates->Release = release;
    EXPECT_EQ(Ids(catalog.FetchRecommendations()), Lineup{"stored"}); // a release without teams
    release->Carried = std::vector<RecommendationDefinition>{};
    EXPECT_TRUE(catalog.FetchRecommendations().empty()); // an empty list is the release's answer
    release->Carried = std::vector<RecommendationDefinition>{Team("served", Others)};
    EXPECT_EQ(Ids(catalog.FetchRecommendations()), Lineup{"served"});
}

TEST(TeamRecommendationCatalog, LoadsAndNormalisesAuthoredEntries) {
    const auto j = Pelloran::Platform::Json::json::parse(R"({
        "$type": "TeamRecommendationCatalog",
        "recommendations": [
            {"recommendationId": " frost ", "teamName": " ", "unitIds": ["a", " b ", "", "a"],
             "suitableModes": ["Coop", "coop", " Challenge "], "tags": [], "positioning": " p ",
             "description": "d", "source": "", "version": " 3 ", "active": false},
            {"recommendationId": "bare"}
        ]})");
    const auto catalog = TeamRecommendationCatalog::FromAsset(j, Pelloran::Platform::AssetDatabase::Default(), "x");
    const auto definitions = catalog->FetchRecommendations();
    // Stops the test here if an entry was lost, since the lines below index both.
    ASSERT_EQ(definitions.size(), 2u);
    const RecommendationDefinition& frost = definitions[0];
    EXPECT_EQ(frost.RecommendationId(), "frost");
    // A blank team name falls back to the trimmed id.
    EXPECT_EQ(frost.TeamName(), "frost");
    // Blank unit ids are dropped but the repeated "a" stays. Modes are treated differently: "coop"
    // repeats "Coop" apart from case, so only the first spelling is kept.
    EXPECT_EQ(frost.UnitIds(), (Lineup{"a", "b", "a"}));
    EXPECT_EQ(frost.SuitableModes(), (Lineup{"Coop", "Challenge"}));
    EXPECT_EQ(frost.Positioning(), "p");
    EXPECT_EQ(frost.Source(), "local");
    EXPECT_EQ(frost.Version(), "3");
    EXPECT_FALSE(frost.Active());
    // The "bare" entry has nothing but an id, so absent keys must give an active team at version
    // "1".
    EXPECT_TRUE(definitions[1].Active());
    EXPECT_EQ(definitions[1].Version(), "1");
}
