#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/units/unit_enums.h"
#include "platform/base/json_fwd.h"

namespace Pelloran::Core::Units {

// One star-fate rank of a hero. Costs and magnitudes are never negative.
struct ConstellationNodeDefinition {
    std::string id;
    std::string displayName;
    std::string description;
    int32_t shardCost = 0;
    ConstellationEffectKind effectKind = ConstellationEffectKind::None;
    float effectMagnitude = 0.0f;
    float secondaryMagnitude = 0.0f;

    ConstellationNodeDefinition() = default;
    ConstellationNodeDefinition(std::string nodeId, std::string label, std::string detail, int32_t cost = 0);
    ConstellationNodeDefinition(std::string nodeId, std::string label, std::string detail, int32_t cost,
                                ConstellationEffectKind kind, float magnitude, float secondary = 0.0f);

    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return displayName; }
    const std::string& Description() const { return description; }
    int32_t ShardCost() const { return shardCost; }
    ConstellationEffectKind EffectKind() const { return effectKind; }
    float EffectMagnitude() const { return effectMagnitude; }
    float SecondaryMagnitude() const { return secondaryMagnitude; }
};

// Rank r (1-based) is node r - 1. An authored slot may be empty; it keeps the ranks after it in place.
struct ConstellationDefinition {
    std::vector<std::optional<ConstellationNodeDefinition>> nodes;

    const std::vector<std::optional<ConstellationNodeDefinition>>& Nodes() const { return nodes; }
    void Configure(std::vector<std::optional<ConstellationNodeDefinition>> definitions) {
        nodes = std::move(definitions);
    }
    void Configure(const std::vector<ConstellationNodeDefinition>& definitions);

    // The first present node of the first min(rank, count) with that effect; nullptr when none is unlocked.
    const ConstellationNodeDefinition* FindUnlocked(ConstellationEffectKind kind, int32_t rank) const;

    // The generic five ranks from max(1, firstRank); fresh nodes on every call.
    static std::vector<ConstellationNodeDefinition> StandardNodes(std::string_view unitId, int32_t firstRank = 1);
};

void FromJson(const Platform::Json::json& j, ConstellationNodeDefinition& value);
void FromJson(const Platform::Json::json& j, ConstellationDefinition& value);

} // namespace Pelloran::Core::Units
