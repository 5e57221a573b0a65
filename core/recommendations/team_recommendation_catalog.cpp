/*
 * Serves the recommended teams from one of two places, chosen anew on each fetch, and builds the
 * stored list from a JSON asset. A release that arrives later therefore takes effect without
 * reloading the catalogue.
 */
#include "core/recommendations/team_recommendation_catalog.h"

#include <string>

#include "platform/base/json_fields.h"

namespace Pelloran::Core::Recommendations {

std::vector<Records::RecommendationDefinition> TeamRecommendationCatalog::FetchRecommendations() const {
    if (contentUpdates_) {
        // The local pointer keeps the release alive while its team list is copied into the return
        // value.
        const std::shared_ptr<const Online::GameContentRelease> release = contentUpdates_->Current();
        if (release && release->Teams() != nullptr) return *release->Teams();
    }
    return recommendations;
}

std::shared_ptr<TeamRecommendationCatalog>
TeamRecommendationCatalog::FromAsset(const Platform::Json::json& j, Platform::AssetDatabase&, std::string_view) {
    auto catalog = std::make_shared<TeamRecommendationCatalog>();
    const auto entries = j.find("recommendations");
    // A missing or non-array list gives an empty catalogue, not a null pointer.
    if (entries == j.end() || !entries->is_array()) return catalog;
    for (const Platform::Json::json& entry : *entries) {
        if (!entry.is_object()) continue;
        // Declared inside the loop so that no value carries over from the previous entry; source,
        // version and active start with defaults before the reads.
        std::string id, name, positioning, description, source = "local", version = "1";
        std::vector<std::string> units, modes, tags;
        bool active = true;
        Platform::Json::Read(entry, "recommendationId", id);
        Platform::Json::Read(entry, "teamName", name);
        Platform::Json::Read(entry, "unitIds", units);
        Platform::Json::Read(entry, "suitableModes", modes);
        Platform::Json::Read(entry, "tags", tags);
        Platform::Json::Read(entry, "positioning", positioning);
        Platform::Json::Read(entry, "description", description);
        Platform::Json::Read(entry, "source", source);
        Platform::Json::Read(entry, "version", version);
        Platform::Json::Read(entry, "active", active);
        catalog->recommendations.emplace_back(id, name, units, modes, tags, positioning, description, source, version,
                                              active);
    }
    return catalog;
}

} // namespace Pelloran::Core::Recommendations
