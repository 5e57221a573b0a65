#pragma once

#include "core/contracts/canonical_hasher.h"
#include "core/contracts/canonical_utf8_writer.h"
#include "core/contracts/catalog_rollback_policy.h"
#include "core/contracts/catalog_signature_verifier.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Contracts {

// What an accepted catalog yields. Byte strings are handed out as copies.
class CatalogEnvelopeValidationResult final {
public:
    CatalogEnvelopeValidationResult(std::vector<uint8_t> bodyCanonicalBytes, std::string bodyContentHash,
                                    std::vector<uint8_t> envelopeCanonicalBytes, std::string envelopeHash,
                                    std::vector<uint8_t> verifiedSignatureBytes);

    std::vector<uint8_t> BodyCanonicalBytes() const { return bodyCanonicalBytes_; }
    std::vector<uint8_t> EnvelopeCanonicalBytes() const { return envelopeCanonicalBytes_; }
    std::vector<uint8_t> VerifiedSignatureBytes() const { return verifiedSignatureBytes_; }
    const std::string& BodyContentHash() const { return bodyContentHash_; }
    const std::string& EnvelopeHash() const { return envelopeHash_; }

private:
    std::vector<uint8_t> bodyCanonicalBytes_;
    std::vector<uint8_t> envelopeCanonicalBytes_;
    std::vector<uint8_t> verifiedSignatureBytes_;
    std::string bodyContentHash_;
    std::string envelopeHash_;
};

// Accepts a catalog body with its signed envelope only when the body is schema-valid, every pinned
// value matches the body, the signature verifies with an allow-listed key, the catalog is inside its
// window, the rollback policy allows the version, and the key itself is active at that time.
// The validation time comes from the caller's trusted clock. Stateless.
class CatalogEnvelopeValidator final {
public:
    CatalogEnvelopeValidator(std::shared_ptr<const CanonicalUtf8Writer> writer,
                             std::shared_ptr<const CanonicalHasher> hasher,
                             std::shared_ptr<const CatalogSignatureVerifier> signatureVerifier,
                             std::shared_ptr<const ICatalogRollbackPolicy> rollbackPolicy);

    CatalogEnvelopeValidationResult Validate(const CanonicalDocument& catalogBody,
                                             const CanonicalDocument& signedEnvelope,
                                             std::string_view expectedCatalogId, int64_t validationTimeUtcUnixMs) const;

private:
    std::shared_ptr<const CanonicalUtf8Writer> writer_;
    std::shared_ptr<const CanonicalHasher> hasher_;
    std::shared_ptr<const CatalogSignatureVerifier> signatureVerifier_;
    std::shared_ptr<const ICatalogRollbackPolicy> rollbackPolicy_;
};

} // namespace Pelloran::Core::Contracts
