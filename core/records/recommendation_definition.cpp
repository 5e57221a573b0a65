/*
 * Cleans the texts and lists of a recommended team once, when it is configured, and answers mode
 * and tag questions against the cleaned lists. The constructor goes through Configure, so either
 * way the stored lists hold trimmed, non-blank entries. The queries rely on this: they trim only
 * the text asked for, not the stored values.
 */
#include "core/records/recommendation_definition.h"

#include <algorithm>

#include "platform/base/text.h"

namespace Pelloran::Core::Records {

namespace {

using Platform::Text::EqualsOrdinalIgnoreCase;
using Platform::Text::IsBlank;
using Platform::Text::Trim;

// The blank check comes before the list, so a blank text matches even an empty list, while any
// other text fails on one. With "coop" stored, " Coop " matches.
bool Matches(const std::vector<std::string>& values, std::string_view wanted) {
    if (IsBlank(wanted)) return true;
    const std::string trimmed = Trim(wanted);
    return std::any_of(values.begin(), values.end(),
                       [&](const std::string& value) { return EqualsOrdinalIgnoreCase(value, trimmed); });
}

// The fallback is returned as it stands, without trimming.
std::string OrDefault(std::string_view value, std::string_view fallback) {
    return IsBlank(value) ? std::string(fallback) : Trim(value);
}

} // namespace

RecommendationDefinition::RecommendationDefinition(std::string_view id, std::string_view name,
                                                   const std::vector<std::string>& units,
                                                   const std::vector<std::string>& modes,
                                                   const std::vector<std::string>& recommendationTags,
                                                   std::string_view teamPositioning, std::string_view detail,
                                                   std::string_view definitionSource,
                                                   std::string_view definitionVersion, bool isActive) {
    Configure(id, name, units, modes, recommendationTags, teamPositioning, detail, definitionSource, definitionVersion,
              isActive);
}

void RecommendationDefinition::Configure(std::string_view id, std::string_view name,
                                         const std::vector<std::string>& units, const std::vector<std::string>& modes,
                                         const std::vector<std::string>& recommendationTags,
                                         std::string_view teamPositioning, std::string_view detail,
                                         std::string_view definitionSource, std::string_view definitionVersion,
                                         bool isActive) {
    // Set before teamName, which falls back to it: id " r1 " with a blank name gives "r1" for
    // both.
    recommendationId = Normalize(id);
    teamName = OrDefault(name, recommendationId);
    // Duplicates stay so that the line-up check can see them.
    unitIds = NormalizeList(units, false);
    suitableModes = NormalizeList(modes, true);
    tags = NormalizeList(recommendationTags, true);
    positioning = Normalize(teamPositioning);
    description = Normalize(detail);
    source = OrDefault(definitionSource, "local");
    version = OrDefault(definitionVersion, "1");
    active = isActive;
}

bool RecommendationDefinition::SupportsMode(std::string_view mode) const { return Matches(suitableModes, mode); }

bool RecommendationDefinition::HasTag(std::string_view tag) const { return Matches(tags, tag); }

std::string RecommendationDefinition::Normalize(std::string_view value) { return Trim(value); }

// For "PvP", a blank and " pvp ", the result is "PvP" alone when distinct, otherwise "PvP" and
// "pvp".
std::vector<std::string> RecommendationDefinition::NormalizeList(const std::vector<std::string>& values,
                                                                 bool distinctIgnoringCase) {
    std::vector<std::string> result;
    result.reserve(values.size());
    for (const std::string& value : values) {
        if (IsBlank(value)) continue;
        std::string trimmed = Trim(value);
        // Each entry is compared with those already kept, so the first spelling wins; the scan is
        // quadratic, which suits short lists.
        if (distinctIgnoringCase && std::any_of(result.begin(), result.end(), [&](const std::string& kept) {
                return EqualsOrdinalIgnoreCase(kept, trimmed);
            }))
            continue;
        result.push_back(std::move(trimmed));
    }
    return result;
}

} // namespace Pelloran::Core::Records
