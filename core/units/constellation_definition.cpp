/*
 * Builds, loads and searches the star-fate ranks of a hero. StandardNodes generates ranks from a
 * shared table, or from a formula for heroes whose traits set NeighbourBonusStarFates; Configure
 * or FromJson fills a definition, and FindUnlocked then looks up an effect among the ranks
 * reached. Position in the node list is what gives a node its rank, so the order must survive
 * every step.
 */
#include "core/units/constellation_definition.h"

#include <algorithm>

#include "core/units/hero_combat_traits.h"
#include "core/units/unit_permanent_progression_rules.h"
#include "platform/base/json_fields.h"
#include "platform/base/number_format.h"

namespace Pelloran::Core::Units {

using Platform::Json::Read;

namespace {

float NonNegative(float v) { return v < 0.0f ? 0.0f : v; }

struct StandardRank {
    const char* name;
    const char* description;
    ConstellationEffectKind effect;
    float magnitude;
};

// Row n is rank n + 1. The player-facing text repeats the magnitude as a percentage, 0.05 as 5%,
// so change both together.
constexpr StandardRank kStandardRanks[] = {
    {"初耀", "攻擊力提高5%。", ConstellationEffectKind::AttackMultiplier, 0.05f},
    {"迅影", "攻擊速度提高5%。", ConstellationEffectKind::AttackSpeedMultiplier, 0.05f},
    {"精準", "爆擊率增加3%。", ConstellationEffectKind::CriticalChanceBonus, 0.03f},
    {"破勢", "爆擊傷害增加15%。", ConstellationEffectKind::CriticalDamageBonus, 0.15f},
    {"天穹", "攻擊力提高8%。", ConstellationEffectKind::AttackMultiplier, 0.08f},
};

} // namespace

ConstellationNodeDefinition::ConstellationNodeDefinition(std::string nodeId, std::string label, std::string detail,
                                                         int32_t cost)
    : ConstellationNodeDefinition(std::move(nodeId), std::move(label), std::move(detail), cost,
                                  ConstellationEffectKind::None, 0.0f, 0.0f) {}

ConstellationNodeDefinition::ConstellationNodeDefinition(std::string nodeId, std::string label, std::string detail,
                                                         int32_t cost, ConstellationEffectKind kind, float magnitude,
                                                         float secondary)
    : id(std::move(nodeId)), displayName(std::move(label)), description(std::move(detail)),
      shardCost(std::max(0, cost)), effectKind(kind), effectMagnitude(NonNegative(magnitude)),
      secondaryMagnitude(NonNegative(secondary)) {}

// Wraps each node in a filled optional, so this overload leaves no empty slots. Replacing the list
// invalidates pointers returned earlier by FindUnlocked.
void ConstellationDefinition::Configure(const std::vector<ConstellationNodeDefinition>& definitions) {
    nodes.assign(definitions.begin(), definitions.end());
}

// Returns one node and does not add up repeats: with the standard rows at rank 5, AttackMultiplier
// finds rank 1 with 0.05, not the 0.08 of rank 5. The pointer refers into nodes and must not
// outlive them.
const ConstellationNodeDefinition* ConstellationDefinition::FindUnlocked(ConstellationEffectKind kind,
                                                                         int32_t rank) const {
    // Must come before the cast below, where a negative rank would become a huge size_t and unlock
    // every node.
    if (rank <= 0) return nullptr;
    const size_t limit = std::min(static_cast<size_t>(rank), nodes.size());
    for (size_t i = 0; i < limit; ++i) {
        // An empty slot is skipped but still uses up a rank, so rank 3 with slot 2 empty searches
        // two nodes.
        if (nodes[i] && nodes[i]->effectKind == kind) return &*nodes[i];
    }
    return nullptr;
}

std::vector<ConstellationNodeDefinition> ConstellationDefinition::StandardNodes(std::string_view unitId,
                                                                                int32_t firstRank) {
    std::vector<ConstellationNodeDefinition> out;
    const bool bloom = HeroCombatTraits::For(unitId).NeighbourBonusStarFates;
    // Starting above MaximumStarFate yields an empty list. Starting at 1 or higher also keeps rank
    // - 1 a valid index below.
    for (int32_t rank = std::max(1, firstRank); rank <= UnitPermanentProgressionRules::MaximumStarFate; ++rank) {
        std::string id = std::string(unitId) + "-c" + std::to_string(rank);
        const int32_t cost = UnitPermanentProgressionRules::StarFateShardCost(rank);
        if (bloom) {
            // The cast comes before the division so that half steps survive: rank 1 gives 1, rank
            // 2 gives 1.5 and rank 5 gives 3.
            const float v = static_cast<float>(rank + 1) / 2.0f;
            // The text shows v in percentage points while the effect stores a fraction, so rank 2
            // reads 1.5 and stores 0.015.
            out.emplace_back(std::move(id), "森靈共鳴 " + std::to_string(rank),
                             Platform::NumberFormat::Composite("相鄰英雄的攻擊力加成再增加{0:0.#}個百分點。", {v}),
                             cost, ConstellationEffectKind::MechanicStrength, v * 0.01f, 0.0f);
        } else {
            // Needs a row for every rank, so raising MaximumStarFate above 5 requires more rows in
            // kStandardRanks.
            const StandardRank& r = kStandardRanks[rank - 1];
            out.emplace_back(std::move(id), r.name, r.description, cost, r.effect, r.magnitude, 0.0f);
        }
    }
    return out;
}

void FromJson(const Platform::Json::json& j, ConstellationNodeDefinition& value) {
    Read(j, "id", value.id);
    Read(j, "displayName", value.displayName);
    Read(j, "description", value.description);
    Read(j, "shardCost", value.shardCost);
    Read(j, "effectKind", value.effectKind);
    Read(j, "effectMagnitude", value.effectMagnitude);
    Read(j, "secondaryMagnitude", value.secondaryMagnitude);
}

void FromJson(const Platform::Json::json& j, ConstellationDefinition& value) { Read(j, "nodes", value.nodes); }

} // namespace Pelloran::Core::Units
