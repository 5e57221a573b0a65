/*
 * Decides whether a catalog version may be accepted, given the highest version already accepted
 * for the same purpose and id. A newer version passes, the same version must have the same content
 * hash, and an older one needs an authorization for exactly that step back. The states and
 * authorizations are fixed at construction and Validate just reads them. Accepting a newer version
 * therefore does not raise the stored highest; that takes a policy built from updated states.
 */
#include "core/contracts/catalog_rollback_policy.h"

#include "core/contracts/canonical_contract_exception.h"
#include "platform/base/errors.h"

namespace Pelloran::Core::Contracts {

using Platform::ArgumentError;

CatalogAcceptanceState::CatalogAcceptanceState(std::string catalogPurposeId, std::string catalogId,
                                               int64_t highestAcceptedVersion, std::string highestAcceptedContentHash)
    : catalogPurposeId_(std::move(catalogPurposeId)), catalogId_(std::move(catalogId)),
      highestAcceptedVersion_(highestAcceptedVersion),
      highestAcceptedContentHash_(std::move(highestAcceptedContentHash)) {}

CatalogRollbackAuthorization::CatalogRollbackAuthorization(std::string authorizationId, std::string catalogPurposeId,
                                                           std::string catalogId, int64_t fromVersion,
                                                           int64_t toVersion, int64_t validFromUtcUnixMs,
                                                           int64_t validUntilUtcUnixMs)
    : authorizationId_(std::move(authorizationId)), catalogPurposeId_(std::move(catalogPurposeId)),
      catalogId_(std::move(catalogId)), fromVersion_(fromVersion), toVersion_(toVersion),
      validFromUtcUnixMs_(validFromUtcUnixMs), validUntilUtcUnixMs_(validUntilUtcUnixMs) {
    // Equal bounds are allowed and leave a window of one millisecond. The two versions are not
    // compared here; Validate matches them against the actual step.
    if (validUntilUtcUnixMs < validFromUtcUnixMs)
        throw ArgumentError("Rollback authorization validity window is reversed.");
}

CatalogRollbackPolicy::CatalogRollbackPolicy(std::vector<CatalogAcceptanceState> states,
                                             std::vector<CatalogRollbackAuthorization> authorizations)
    : states_(std::move(states)), authorizations_(std::move(authorizations)) {
    // Each state is compared with the ones before it. Validate stops at the first match, so
    // without this check a second state for the same catalog would be ignored without notice.
    for (size_t i = 0; i < states_.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (states_[j].CatalogPurposeId() == states_[i].CatalogPurposeId() &&
                states_[j].CatalogId() == states_[i].CatalogId()) {
                throw ArgumentError("Duplicate catalog acceptance state.");
            }
        }
    }
    // Ids must be unique across all catalogs, not just within one, because the lookup in Validate
    // goes by id alone.
    for (size_t i = 0; i < authorizations_.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            if (authorizations_[j].AuthorizationId() == authorizations_[i].AuthorizationId()) {
                throw ArgumentError("Duplicate rollback authorization id.");
            }
        }
    }
}

void CatalogRollbackPolicy::Validate(std::string_view purposeId, std::string_view catalogId, int64_t version,
                                     std::string_view contentHash, const std::optional<std::string>& authorizationId,
                                     int64_t time) const {
    const CatalogAcceptanceState* state = nullptr;
    for (const auto& candidate : states_) {
        if (candidate.CatalogPurposeId() == purposeId && candidate.CatalogId() == catalogId) {
            state = &candidate;
            break;
        }
    }
    // A catalog with no recorded state is accepted at any version. In both cases here the
    // authorization id is not looked at.
    if (state == nullptr || version > state->HighestAcceptedVersion()) return;
    // Loading the same version again is fine as long as its content is unchanged. New content
    // needs a higher version number.
    if (version == state->HighestAcceptedVersion()) {
        if (contentHash == state->HighestAcceptedContentHash()) return;
        throw CanonicalContractException(
            CanonicalErrorCode::CatalogRollbackRejected, "$.CatalogVersion",
            "A previously accepted catalog version cannot resolve to different canonical content.");
    }
    // An empty id is treated like a null one.
    if (!authorizationId || authorizationId->empty()) {
        throw CanonicalContractException(CanonicalErrorCode::CatalogRollbackRejected, "$.RollbackAuthorizationId",
                                         "An older catalog version requires a verified rollback authorization.");
    }
    const CatalogRollbackAuthorization* authorization = nullptr;
    for (const auto& candidate : authorizations_) {
        if (candidate.AuthorizationId() == *authorizationId) {
            authorization = &candidate;
            break;
        }
    }
    if (authorization == nullptr) {
        throw CanonicalContractException(
            CanonicalErrorCode::RollbackAuthorizationInvalid, "$.RollbackAuthorizationId",
            "Rollback authorization is unknown or has not been verified by the rollback authority.");
    }
    // With 7 as the highest accepted version and 5 requested, the authorization must say from 7 to
    // 5; 7 to 4 or 6 to 5 is refused. Once the recorded highest is 8, the 7 to 5 authorization no
    // longer fits. Both ends of its time window are inclusive.
    if (authorization->CatalogPurposeId() != purposeId || authorization->CatalogId() != catalogId ||
        authorization->FromVersion() != state->HighestAcceptedVersion() || authorization->ToVersion() != version ||
        time < authorization->ValidFromUtcUnixMs() || time > authorization->ValidUntilUtcUnixMs()) {
        throw CanonicalContractException(
            CanonicalErrorCode::RollbackAuthorizationInvalid, "$.RollbackAuthorizationId",
            "Rollback authorization does not bind the accepted and requested catalog versions.");
    }
}

} // namespace Pelloran::Core::Contracts
