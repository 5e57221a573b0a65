#pragma once

#include "core/contracts/canonical_hasher.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Pelloran::Core::Contracts {

// What was committed under one request id.
class CanonicalIdempotencyRecord final {
public:
    CanonicalIdempotencyRecord(std::string playerId, std::string requestId, int32_t hashContractVersion,
                               std::string purposeId, std::string serverPayloadHash);

    const std::string& PlayerId() const { return playerId_; }
    const std::string& RequestId() const { return requestId_; }
    int32_t HashContractVersion() const { return hashContractVersion_; }
    const std::string& PurposeId() const { return purposeId_; }
    const std::string& ServerPayloadHash() const { return serverPayloadHash_; }

private:
    std::string playerId_;
    std::string requestId_;
    int32_t hashContractVersion_;
    std::string purposeId_;
    std::string serverPayloadHash_;
};

enum class CanonicalIdempotencyDecision : int32_t { ReplayExisting = 0, Conflict = 1, DifferentScope = 2 };

struct CanonicalIdempotencyEvaluator {
    // DifferentScope when player or request differ; ReplayExisting when contract version, purpose
    // and server hash all match; Conflict otherwise.
    static CanonicalIdempotencyDecision Compare(const CanonicalIdempotencyRecord& existing,
                                                const CanonicalIdempotencyRecord& incoming);
    // IdempotencyConflict at "$.RequestId" on Conflict.
    static void ThrowIfConflict(const CanonicalIdempotencyRecord& existing, const CanonicalIdempotencyRecord& incoming);
};

struct ServerCanonicalVerificationResult {
    std::string ServerPayloadHash;
    bool ClientHashProvided = false;
    bool ClientHashMatched = false;
};

// The authority recomputes the hash of the document it resolved itself; a client's hash is only
// compared, never trusted as the hash.
class CanonicalServerAuthority final {
public:
    explicit CanonicalServerAuthority(std::shared_ptr<const CanonicalHasher> hasher);

    ServerCanonicalVerificationResult
    RecomputeResolved(const CanonicalDocument& serverResolvedDocument,
                      const std::optional<std::string>& untrustedClientPayloadHash) const;

private:
    std::shared_ptr<const CanonicalHasher> hasher_;
};

} // namespace Pelloran::Core::Contracts
