/*
 * Finds recommended teams and copies one into a team preset in two steps. PreviewCopy collects the
 * problems as issues and writes nothing; CommitCopy takes that preview, checks the recommendation
 * and the preset again, and only then calls the writer. Definitions are fetched from the provider
 * on each call and never cached here, which is how a commit notices that a team has changed since
 * its preview. Problems with the data come back as coded results, while a missing provider or
 * writer throws.
 */
#include "core/recommendations/team_recommendation_service.h"

#include <algorithm>
#include <optional>
#include <set>

#include "platform/base/errors.h"
#include "platform/base/text.h"

namespace Pelloran::Core::Recommendations {

namespace Text = Platform::Text;

namespace {

// Shared by the preview and the commit so both report the same text, here "exactly 5 slots".
const std::string SlotCountMessage =
    "Target preset must expose exactly " + std::to_string(TeamRecommendationService::RequiredTeamSize) + " slots.";

// Counts the entries of the snapshot's unit id list. The has_value test must come first, as an
// empty optional may not be dereferenced.
bool HasFullSlots(const std::optional<Records::TeamPresetSnapshot>& snapshot) {
    return snapshot.has_value() &&
           snapshot->UnitIds().size() == static_cast<size_t>(TeamRecommendationService::RequiredTeamSize);
}

} // namespace

TeamRecommendationService::TeamRecommendationService(
    std::shared_ptr<const ITeamRecommendationProvider> recommendationProvider,
    std::shared_ptr<Records::ITeamPresetWriter> teamPresetWriter)
    : provider_(std::move(Platform::RequireNotNull(recommendationProvider, "recommendationProvider"))),
      presetWriter_(std::move(Platform::RequireNotNull(teamPresetWriter, "teamPresetWriter"))) {}

void TeamRecommendationService::ReplaceProvider(std::shared_ptr<const ITeamRecommendationProvider> replacement) {
    // The check throws before the assignment, so a null replacement leaves the old provider in
    // place.
    provider_ = std::move(Platform::RequireNotNull(replacement, "replacement"));
}

std::vector<Records::RecommendationDefinition> TeamRecommendationService::ReadDefinitions() const {
    return provider_->FetchRecommendations();
}

// The result points into the given list, so the caller must keep that list in a variable for as
// long as it uses the pointer; passing ReadDefinitions() directly would leave it dangling. A blank
// id finds nothing, and if two definitions share an id the first one wins.
const Records::RecommendationDefinition*
TeamRecommendationService::Find(const std::vector<Records::RecommendationDefinition>& definitions,
                                std::string_view recommendationId) {
    if (Text::IsBlank(recommendationId)) return nullptr;
    const std::string id = Text::Trim(recommendationId);
    const auto found =
        std::find_if(definitions.begin(), definitions.end(),
                     [&](const Records::RecommendationDefinition& d) { return d.RecommendationId() == id; });
    return found != definitions.end() ? &*found : nullptr;
}

bool TeamRecommendationService::IsValidLineup(const std::vector<std::string>& unitIds) {
    if (unitIds.size() != static_cast<size_t>(RequiredTeamSize)) return false;
    std::set<std::string, std::less<>> distinct;
    // insert reports false for an id that is already in the set, so the line-up a, b, c, d, a
    // fails at its fifth entry.
    for (const std::string& id : unitIds)
        if (Text::IsBlank(id) || !distinct.insert(id).second) return false;
    return true;
}

std::vector<Records::RecommendationDefinition> TeamRecommendationService::Query(std::string_view mode,
                                                                                std::string_view tag) const {
    std::vector<Records::RecommendationDefinition> matching;
    // The fetched list is this call's own copy, so matches can be moved out of it instead of
    // copied again.
    for (Records::RecommendationDefinition& definition : ReadDefinitions())
        if (definition.Active() && definition.SupportsMode(mode) && definition.HasTag(tag))
            matching.push_back(std::move(definition));
    return matching;
}

RecommendationCopyPreview TeamRecommendationService::PreviewCopy(std::string_view recommendationId,
                                                                 std::string_view targetPresetId,
                                                                 const std::vector<std::string>& ownedUnitIds) const {
    const std::vector<Records::RecommendationDefinition> definitions = ReadDefinitions();
    const Records::RecommendationDefinition* recommendation = Find(definitions, recommendationId);
    std::vector<std::string> unitIds =
        recommendation != nullptr ? recommendation->UnitIds() : std::vector<std::string>{};
    // Checks continue after a failure so that the player sees the problems together. The order
    // counts: recommendation first, then target, then ownership, and the first issue becomes the
    // preview's error code.
    std::vector<RecommendationCopyIssue> issues;
    if (recommendation != nullptr) {
        if (!recommendation->Active())
            issues.emplace_back("recommendation-inactive", "Recommended team is no longer active.");
        if (!IsValidLineup(unitIds))
            issues.emplace_back("invalid-recommendation-lineup", "Recommended team must contain " +
                                                                     std::to_string(RequiredTeamSize) +
                                                                     " distinct unit ids.");
    } else {
        issues.emplace_back("recommendation-not-found", "Recommended team does not exist.");
    }

    const std::string target = Text::Trim(targetPresetId);
    if (target.empty()) {
        issues.emplace_back("target-preset-required", "A target preset is required.");
    } else {
        std::optional<Records::TeamPresetSnapshot> snapshot;
        // The slot count is only tested once the preset was found, so one bad target adds one
        // issue, not two.
        if (!presetWriter_->TryGetPreset(target, snapshot))
            issues.emplace_back("target-preset-not-found", "Target preset does not exist.");
        else if (!HasFullSlots(snapshot))
            issues.emplace_back("target-slot-count", SlotCountMessage);
    }

    std::set<std::string, std::less<>> owned;
    for (const std::string& id : ownedUnitIds)
        if (!Text::IsBlank(id)) owned.insert(id);
    std::vector<std::string> missing;
    // Keeps line-up order and lists each absent id once: with a, b, b, c recommended and only a
    // owned, missing becomes b, c. An unknown recommendation has no unit ids, so it adds no
    // missing-units issue.
    for (const std::string& id : unitIds)
        if (!owned.contains(id) && std::find(missing.begin(), missing.end(), id) == missing.end())
            missing.push_back(id);
    if (!missing.empty())
        issues.emplace_back("missing-units", "Every recommended unit must be owned before copying this team.");

    return RecommendationCopyPreview(recommendation, target, std::move(unitIds), std::move(missing), std::move(issues));
}

RecommendationCopyCommitResult TeamRecommendationService::CommitCopy(const RecommendationCopyPreview* preview,
                                                                     std::string_view requestId) {
    if (preview == nullptr)
        return RecommendationCopyCommitResult::Rejected(requestId, "", "", "preview-required",
                                                        "Copy preview is required before commit.");
    const auto reject = [&](std::string_view code, std::string_view message) {
        return RecommendationCopyCommitResult::Rejected(requestId, preview->RecommendationId(),
                                                        preview->TargetPresetId(), code, message);
    };
    // A preview with issues is turned away with its first issue's code and message, before
    // anything is read again.
    if (!preview->CanCommit()) return reject(preview->ErrorCode(), preview->Message());
    if (Text::IsBlank(requestId)) return reject("request-id-required", "A request id is required for copy commit.");

    const std::vector<Records::RecommendationDefinition> definitions = ReadDefinitions();
    const Records::RecommendationDefinition* now = Find(definitions, preview->RecommendationId());
    // The preview may be old by now, so the team must still be active and valid, with the same
    // source, version and unit ids in the same order. A changed team name alone doesn't make the
    // preview stale.
    const bool unchanged = now != nullptr && now->Active() && IsValidLineup(now->UnitIds()) &&
                           now->Source() == preview->Source() && now->Version() == preview->Version() &&
                           now->UnitIds() == preview->UnitIds();
    if (!unchanged) return reject("stale-preview", "Recommendation changed after preview; preview it again.");

    // The preset is looked up again for the same reason: it may have been removed or resized since
    // the preview.
    std::optional<Records::TeamPresetSnapshot> snapshot;
    if (!presetWriter_->TryGetPreset(preview->TargetPresetId(), snapshot))
        return reject("target-preset-not-found", "Target preset no longer exists.");
    if (!HasFullSlots(snapshot)) return reject("target-slot-count", SlotCountMessage);

    // The request id is passed on because this class keeps no record of past requests; whether a
    // write was a duplicate is the writer's answer, which FromWriter copies into the result.
    const Records::TeamPresetWriteResult written =
        presetWriter_->ReplacePreset(preview->TargetPresetId(), preview->UnitIds(), requestId);
    return RecommendationCopyCommitResult::FromWriter(preview, &written);
}

} // namespace Pelloran::Core::Recommendations
