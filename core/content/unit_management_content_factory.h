#pragma once

#include <string>
#include <vector>

#include "core/cosmetics/cosmetic_definition.h"
#include "core/records/recommendation_definition.h"

namespace Pelloran::Core::Content {

// Built-in content that fills the unit management catalogues when no authored data is present.
struct UnitManagementContentFactory {
    // The looks every profile starts with, and the chromatic effect whose art ships with the game.
    static std::vector<Cosmetics::CosmeticDefinition> CreateCosmetics();

    // The built-in recommended teams whose five heroes are all among the given ids, in table order.
    static std::vector<Records::RecommendationDefinition>
    CreateRecommendations(const std::vector<std::string>& heroIds);
};

} // namespace Pelloran::Core::Content
