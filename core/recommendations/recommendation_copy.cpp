/*
 * Carries the outcome of both copy steps: a preview that may be committed when its issue list is
 * empty, and a commit result that joins the preview's ids to the writer's answer. The preview
 * copies its texts out of the recommendation, so it stays usable after the definitions list it was
 * built from is gone. The first issue speaks for the whole preview, which makes the order in which
 * issues are added part of the behaviour.
 */
#include "core/recommendations/recommendation_copy.h"

namespace Pelloran::Core::Recommendations {

RecommendationCopyPreview::RecommendationCopyPreview(const Records::RecommendationDefinition* recommendation,
                                                     std::string targetPresetId, std::vector<std::string> unitIds,
                                                     std::vector<std::string> missingUnitIds,
                                                     std::vector<RecommendationCopyIssue> issues)
    : targetPresetId_(std::move(targetPresetId)), unitIds_(std::move(unitIds)),
      missingUnitIds_(std::move(missingUnitIds)), issues_(std::move(issues)) {
    // The target, unit ids and issues are already set by the initialisers, so a preview without a
    // recommendation can still report why it fails.
    if (recommendation == nullptr) return;
    recommendationId_ = recommendation->RecommendationId();
    teamName_ = recommendation->TeamName();
    source_ = recommendation->Source();
    version_ = recommendation->Version();
}

std::string RecommendationCopyPreview::ErrorCode() const { return issues_.empty() ? std::string() : issues_[0].Code(); }

std::string RecommendationCopyPreview::Message() const {
    if (issues_.empty() || issues_[0].Message().empty()) return "Recommended team is ready to copy.";
    return issues_[0].Message();
}

RecommendationCopyCommitResult RecommendationCopyCommitResult::Rejected(std::string_view requestId,
                                                                        std::string_view recommendationId,
                                                                        std::string_view targetPresetId,
                                                                        std::string_view errorCode,
                                                                        std::string_view message) {
    // Filled by position: the first two values are Success and Duplicate. The five texts share one
    // type, so reordering the struct's members would misplace them without a compile error.
    return {false,
            false,
            std::string(requestId),
            std::string(recommendationId),
            std::string(targetPresetId),
            std::string(errorCode),
            std::string(message)};
}

RecommendationCopyCommitResult
RecommendationCopyCommitResult::FromWriter(const RecommendationCopyPreview* preview,
                                           const Records::TeamPresetWriteResult* writerResult) {
    const std::string recommendationId = preview != nullptr ? preview->RecommendationId() : std::string();
    const std::string targetPresetId = preview != nullptr ? preview->TargetPresetId() : std::string();
    // The ids are read before this check so that the failure can still name the recommendation and
    // the preset.
    if (writerResult == nullptr)
        return Rejected("", recommendationId, targetPresetId, "writer-returned-null",
                        "Team preset writer returned no result.");
    return {writerResult->Success, writerResult->Duplicate, writerResult->RequestId, recommendationId,
            targetPresetId,        writerResult->ErrorCode, writerResult->Message};
}

} // namespace Pelloran::Core::Recommendations
