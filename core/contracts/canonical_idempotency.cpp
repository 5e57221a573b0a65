/*
 * Decides whether a repeated request is a replay or a conflict, and recomputes payload hashes on
 * the server side. Compare sorts a pair of records into one of three outcomes, and ThrowIfConflict
 * turns the conflict outcome into an exception. RecomputeResolved hashes the resolved document
 * through the shared hasher and reports how the client's hash compares with it.
 */
#include "core/contracts/canonical_idempotency.h"

#include "platform/base/errors.h"

namespace Pelloran::Core::Contracts {

CanonicalIdempotencyRecord::CanonicalIdempotencyRecord(std::string playerId, std::string requestId,
                                                       int32_t hashContractVersion, std::string purposeId,
                                                       std::string serverPayloadHash)
    : playerId_(std::move(playerId)), requestId_(std::move(requestId)), hashContractVersion_(hashContractVersion),
      purposeId_(std::move(purposeId)), serverPayloadHash_(std::move(serverPayloadHash)) {}

CanonicalIdempotencyDecision CanonicalIdempotencyEvaluator::Compare(const CanonicalIdempotencyRecord& existing,
                                                                    const CanonicalIdempotencyRecord& incoming) {
    // Scope is tested first, so equal hashes under another player or request id do not count as a
    // replay.
    if (existing.PlayerId() != incoming.PlayerId() || existing.RequestId() != incoming.RequestId()) {
        return CanonicalIdempotencyDecision::DifferentScope;
    }
    // One differing part is enough for a conflict: the same version and purpose with another
    // payload hash falls through to Conflict.
    if (existing.HashContractVersion() == incoming.HashContractVersion() &&
        existing.PurposeId() == incoming.PurposeId() && existing.ServerPayloadHash() == incoming.ServerPayloadHash()) {
        return CanonicalIdempotencyDecision::ReplayExisting;
    }
    return CanonicalIdempotencyDecision::Conflict;
}

void CanonicalIdempotencyEvaluator::ThrowIfConflict(const CanonicalIdempotencyRecord& existing,
                                                    const CanonicalIdempotencyRecord& incoming) {
    // Returns normally for both a replay and a different scope; a caller that must tell them apart
    // needs Compare.
    if (Compare(existing, incoming) == CanonicalIdempotencyDecision::Conflict) {
        throw CanonicalContractException(
            CanonicalErrorCode::IdempotencyConflict, "$.RequestId",
            "RequestId was already committed with a different contract, purpose, or server payload hash.");
    }
}

CanonicalServerAuthority::CanonicalServerAuthority(std::shared_ptr<const CanonicalHasher> hasher)
    : hasher_(Platform::RequireNotNull(hasher, "hasher")) {}

ServerCanonicalVerificationResult
CanonicalServerAuthority::RecomputeResolved(const CanonicalDocument& serverResolvedDocument,
                                            const std::optional<std::string>& untrustedClientPayloadHash) const {
    ServerCanonicalVerificationResult result;
    result.ServerPayloadHash = hasher_->Hash(serverResolvedDocument);
    // An empty string counts as no hash, the same as an absent one.
    result.ClientHashProvided = untrustedClientPayloadHash.has_value() && !untrustedClientPayloadHash->empty();
    // ClientHashProvided guards the dereference of the optional. The texts must be identical, so
    // uppercase digits do not match the lowercase server hash, and a mismatch is reported in the
    // result rather than thrown.
    result.ClientHashMatched = result.ClientHashProvided && *untrustedClientPayloadHash == result.ServerPayloadHash;
    return result;
}

} // namespace Pelloran::Core::Contracts
