#pragma once

#include "core/contracts/canonical_schema.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Contracts {

// A fixed, validated list of purpose manifests. A registry that was built is valid: every schema
// fault is an argument error at construction.
class CanonicalContractRegistry final {
public:
    explicit CanonicalContractRegistry(std::vector<CanonicalPurposeManifestPtr> manifests = {});

    const std::vector<CanonicalPurposeManifestPtr>& Manifests() const { return manifests_; }

    // The manifest of the pair, or UnknownSchemaVersion / UnknownPurpose at "$".
    const CanonicalPurposeManifest& Resolve(std::string_view purposeId, int32_t schemaVersion) const;

    // The eleven production manifests, built afresh on every call.
    static std::shared_ptr<const CanonicalContractRegistry> CreateDefault();
    // The production manifests followed by "canonical_fixture_v1" and "canonical_depth_fixture_v1".
    static std::shared_ptr<const CanonicalContractRegistry> CreateForGoldenFixtures();

    // The production manifests in registry order, for callers that compose their own registry.
    static std::vector<CanonicalPurposeManifestPtr> ProductionManifests();

private:
    std::vector<CanonicalPurposeManifestPtr> manifests_;
};

using CanonicalContractRegistryPtr = std::shared_ptr<const CanonicalContractRegistry>;

} // namespace Pelloran::Core::Contracts
