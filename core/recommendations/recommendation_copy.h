#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/records/recommendation_definition.h"
#include "core/records/team_preset_writer.h"

namespace Pelloran::Core::Recommendations {

// One reason a recommended team cannot be copied yet.
class RecommendationCopyIssue {
public:
    RecommendationCopyIssue(std::string code, std::string message)
        : code_(std::move(code)), message_(std::move(message)) {}

    const std::string& Code() const { return code_; }
    const std::string& Message() const { return message_; }

private:
    std::string code_;
    std::string message_;
};

// The check of one recommended team against a target preset and the heroes the player owns.
class RecommendationCopyPreview {
public:
    // Without a recommendation its four texts and its ids are empty.
    RecommendationCopyPreview(const Records::RecommendationDefinition* recommendation, std::string targetPresetId,
                              std::vector<std::string> unitIds, std::vector<std::string> missingUnitIds,
                              std::vector<RecommendationCopyIssue> issues);

    const std::string& RecommendationId() const { return recommendationId_; }
    const std::string& TeamName() const { return teamName_; }
    const std::string& Source() const { return source_; }
    const std::string& Version() const { return version_; }
    const std::string& TargetPresetId() const { return targetPresetId_; }
    const std::vector<std::string>& UnitIds() const { return unitIds_; }
    const std::vector<std::string>& MissingUnitIds() const { return missingUnitIds_; }
    const std::vector<RecommendationCopyIssue>& Issues() const { return issues_; }

    bool CanCommit() const { return issues_.empty(); }
    // The first issue's code; empty without issues.
    std::string ErrorCode() const;
    // The first issue's message, or "Recommended team is ready to copy.".
    std::string Message() const;

private:
    std::string recommendationId_;
    std::string teamName_;
    std::string source_;
    std::string version_;
    std::string targetPresetId_;
    std::vector<std::string> unitIds_;
    std::vector<std::string> missingUnitIds_;
    std::vector<RecommendationCopyIssue> issues_;
};

// The answer to one copy of a recommended team into a preset.
struct RecommendationCopyCommitResult {
    bool Success = false;
    bool Duplicate = false;
    std::string RequestId;
    std::string RecommendationId;
    std::string TargetPresetId;
    std::string ErrorCode;
    std::string Message;

    static RecommendationCopyCommitResult Rejected(std::string_view requestId, std::string_view recommendationId,
                                                   std::string_view targetPresetId, std::string_view errorCode,
                                                   std::string_view message);
    // The writer's answer with the preview's two ids; a missing answer is a failure.
    static RecommendationCopyCommitResult FromWriter(const RecommendationCopyPreview* preview,
                                                     const Records::TeamPresetWriteResult* writerResult);
};

} // namespace Pelloran::Core::Recommendations
