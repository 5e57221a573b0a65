#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Records {

// One ready-made team of five heroes the player may copy into a preset; normalised whenever it is
// configured. Shared by the recommendation catalogue, the built-in content and content releases.
class RecommendationDefinition {
public:
    RecommendationDefinition() = default;
    RecommendationDefinition(std::string_view id, std::string_view name, const std::vector<std::string>& units,
                             const std::vector<std::string>& modes, const std::vector<std::string>& recommendationTags,
                             std::string_view teamPositioning, std::string_view detail,
                             std::string_view definitionSource, std::string_view definitionVersion, bool isActive);

    void Configure(std::string_view id, std::string_view name, const std::vector<std::string>& units,
                   const std::vector<std::string>& modes, const std::vector<std::string>& recommendationTags,
                   std::string_view teamPositioning, std::string_view detail, std::string_view definitionSource,
                   std::string_view definitionVersion, bool isActive);

    const std::string& RecommendationId() const { return recommendationId; }
    const std::string& TeamName() const { return teamName; }
    const std::vector<std::string>& UnitIds() const { return unitIds; }
    const std::vector<std::string>& SuitableModes() const { return suitableModes; }
    const std::vector<std::string>& Tags() const { return tags; }
    const std::string& Positioning() const { return positioning; }
    const std::string& Description() const { return description; }
    const std::string& Source() const { return source; }
    const std::string& Version() const { return version; }
    bool Active() const { return active; }

    // A blank mode or tag matches; otherwise the trimmed text against the list, ignoring case.
    bool SupportsMode(std::string_view mode) const;
    bool HasTag(std::string_view tag) const;

    static std::string Normalize(std::string_view value);
    // Blank entries dropped, the rest trimmed in order; with distinctIgnoringCase only the first of
    // entries equal ignoring case stays.
    static std::vector<std::string> NormalizeList(const std::vector<std::string>& values, bool distinctIgnoringCase);

private:
    std::string recommendationId;
    std::string teamName;
    std::vector<std::string> unitIds;
    std::vector<std::string> suitableModes;
    std::vector<std::string> tags;
    std::string positioning;
    std::string description;
    std::string source = "local";
    std::string version = "1";
    bool active = true;
};

} // namespace Pelloran::Core::Records
