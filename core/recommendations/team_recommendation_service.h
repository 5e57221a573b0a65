#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/recommendations/recommendation_copy.h"
#include "core/recommendations/team_recommendation_provider.h"
#include "core/records/team_preset_writer.h"

namespace Pelloran::Core::Recommendations {

// The recommended teams screen: queries, and the copy of a team into a preset in two steps.
class TeamRecommendationService {
public:
    static constexpr int32_t RequiredTeamSize = 5;

    // Both are required (ArgumentNullError naming "recommendationProvider" or "teamPresetWriter").
    TeamRecommendationService(std::shared_ptr<const ITeamRecommendationProvider> recommendationProvider,
                              std::shared_ptr<Records::ITeamPresetWriter> teamPresetWriter);

    // Later calls read the new provider (ArgumentNullError naming "replacement" when absent).
    void ReplaceProvider(std::shared_ptr<const ITeamRecommendationProvider> replacement);

    // The active recommendations that suit the mode and carry the tag (blank matches all), in order.
    std::vector<Records::RecommendationDefinition> Query(std::string_view mode, std::string_view tag) const;
    // Every problem of copying the recommendation into the preset, in the order they are checked.
    RecommendationCopyPreview PreviewCopy(std::string_view recommendationId, std::string_view targetPresetId,
                                          const std::vector<std::string>& ownedUnitIds) const;
    // Writes a clean preview's line-up once per request id, unless the recommendation has changed since.
    RecommendationCopyCommitResult CommitCopy(const RecommendationCopyPreview* preview, std::string_view requestId);

private:
    std::vector<Records::RecommendationDefinition> ReadDefinitions() const;
    static const Records::RecommendationDefinition*
    Find(const std::vector<Records::RecommendationDefinition>& definitions, std::string_view recommendationId);
    // Five distinct, non-blank ids; ownership is checked by the preset writer, not here.
    static bool IsValidLineup(const std::vector<std::string>& unitIds);

    std::shared_ptr<const ITeamRecommendationProvider> provider_;
    std::shared_ptr<Records::ITeamPresetWriter> presetWriter_;
};

} // namespace Pelloran::Core::Recommendations
