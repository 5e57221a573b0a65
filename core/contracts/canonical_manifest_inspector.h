#pragma once

#include "core/contracts/canonical_contract_registry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Contracts {

// Tooling over a registry: the schema ids it uses, a line description of every manifest, the
// registry fingerprint (SHA-256 of that description) and worst-case canonical sizes.
struct CanonicalManifestInspector {
    // Every schema id reachable from the manifests, ordinal order, each once.
    static std::vector<std::string> EnumerateSchemaIds(const CanonicalContractRegistry& registry);
    static bool ContainsSchema(const CanonicalContractRegistry& registry, std::string_view schemaId);
    static std::string DescribeRegistry(const CanonicalContractRegistry& registry);
    // 64 lowercase hex digits; any change of a name, flag, limit or order changes it.
    static std::string ComputeRegistrySha256(const CanonicalContractRegistry& registry);
    // Upper bound of the canonical bytes of an object of this schema; saturates at INT64_MAX.
    static int64_t ComputeSchemaCanonicalUpperBound(const CanonicalObjectDefinition& definition);
};

} // namespace Pelloran::Core::Contracts
