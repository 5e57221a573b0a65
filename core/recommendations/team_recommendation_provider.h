/*
 * Defines the source that the recommendation service reads its teams from, with a simple
 * implementation that hands out a stored list.
 */
#pragma once

#include <vector>

#include "core/records/recommendation_definition.h"

namespace Pelloran::Core::Recommendations {

// Where the recommended teams come from.
class ITeamRecommendationProvider {
public:
    virtual ~ITeamRecommendationProvider() = default;
    // Returns by value, so a caller owns its list and may move elements out of it, as
    // TeamRecommendationService::Query does, without touching the provider's data.
    virtual std::vector<Records::RecommendationDefinition> FetchRecommendations() const = 0;
};

// A fixed list of recommended teams.
class InMemoryTeamRecommendationProvider final : public ITeamRecommendationProvider {
public:
    InMemoryTeamRecommendationProvider() = default;
    explicit InMemoryTeamRecommendationProvider(std::vector<Records::RecommendationDefinition> definitions)
        : recommendations_(std::move(definitions)) {}

    std::vector<Records::RecommendationDefinition> FetchRecommendations() const override { return recommendations_; }

private:
    std::vector<Records::RecommendationDefinition> recommendations_;
};

} // namespace Pelloran::Core::Recommendations
