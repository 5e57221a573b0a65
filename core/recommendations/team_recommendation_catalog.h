#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/online/game_content_release.h"
#include "core/recommendations/team_recommendation_provider.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Platform {
class AssetDatabase;
}

namespace Pelloran::Core::Recommendations {

// The authored recommended teams; a downloaded content release that carries its own teams wins.
class TeamRecommendationCatalog final : public ITeamRecommendationProvider {
public:
    static constexpr std::string_view AssetType = "TeamRecommendationCatalog";
    static constexpr std::string_view ResourcePath = "Definitions/UnitManagement/TeamRecommendationCatalog_Default";
    // The name of the empty catalogue made at run time when the asset is missing.
    static constexpr std::string_view RuntimeFallbackName = "TeamRecommendationCatalog_RuntimeFallback";

    // The current release's teams when it carries a list (an empty one included), else the stored list.
    std::vector<Records::RecommendationDefinition> FetchRecommendations() const override;
    std::vector<Records::RecommendationDefinition> Recommendations() const { return FetchRecommendations(); }
    void Configure(std::vector<Records::RecommendationDefinition> definitions) {
        recommendations = std::move(definitions);
    }
    // Without content updates (the default) only the stored list is read.
    void UseContentUpdates(std::shared_ptr<const Online::WorkshopContentUpdates> updates) {
        contentUpdates_ = std::move(updates);
    }

    // Each entry is configured, so authored values are normalised as they load.
    static std::shared_ptr<TeamRecommendationCatalog> FromAsset(const Platform::Json::json& j,
                                                                Platform::AssetDatabase& db, std::string_view path);

private:
    std::vector<Records::RecommendationDefinition> recommendations;
    std::shared_ptr<const Online::WorkshopContentUpdates> contentUpdates_;
};

} // namespace Pelloran::Core::Recommendations
