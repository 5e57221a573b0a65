#pragma once

#include "core/contracts/catalog_signature_primitive.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pelloran::Core::Contracts {

class CatalogSignatureAlgorithmDefinition final {
public:
    CatalogSignatureAlgorithmDefinition(std::string algorithmId, std::string signatureEncodingId,
                                        std::string publicKeyFormatId, int32_t publicKeyByteLength,
                                        int32_t signatureByteLength);

    const std::string& AlgorithmId() const { return algorithmId_; }
    const std::string& SignatureEncodingId() const { return signatureEncodingId_; }
    const std::string& PublicKeyFormatId() const { return publicKeyFormatId_; }
    int32_t PublicKeyByteLength() const { return publicKeyByteLength_; }
    int32_t SignatureByteLength() const { return signatureByteLength_; }

private:
    std::string algorithmId_;
    std::string signatureEncodingId_;
    std::string publicKeyFormatId_;
    int32_t publicKeyByteLength_;
    int32_t signatureByteLength_;
};

// The allow-list of signature algorithms and their one accepted byte form.
class CatalogSignatureAlgorithmRegistry final {
public:
    static constexpr std::string_view EcdsaP256Sha256 = "ecdsa_p256_sha256";
    static constexpr std::string_view IeeeP1363Fixed64 = "ieee_p1363_fixed_64";
    static constexpr std::string_view Sec1Uncompressed65 = "sec1_uncompressed_65";

    explicit CatalogSignatureAlgorithmRegistry(std::vector<CatalogSignatureAlgorithmDefinition> definitions = {});

    // ECDSA P-256 with SHA-256, fixed 64-byte P1363 signatures, 65-byte uncompressed keys.
    static std::shared_ptr<const CatalogSignatureAlgorithmRegistry> CreateDefault();

    const CatalogSignatureAlgorithmDefinition& Resolve(std::string_view algorithmId,
                                                       std::string_view signatureEncodingId,
                                                       std::string_view publicKeyFormatId) const;
    const std::vector<CatalogSignatureAlgorithmDefinition>& Definitions() const { return definitions_; }

private:
    std::vector<CatalogSignatureAlgorithmDefinition> definitions_;
};

enum class CatalogVerificationKeyStatus : int32_t { Active = 0, Revoked = 1 };

// One verification key with its status and validity window (Unix milliseconds UTC, both ends
// included). The key bytes are private; every read hands out a copy.
class CatalogVerificationKey final {
public:
    CatalogVerificationKey(std::vector<uint8_t> publicKeyBytes, std::string keyId, std::string algorithmId,
                           CatalogVerificationKeyStatus status, int64_t notBeforeUtcUnixMs, int64_t notAfterUtcUnixMs);

    std::vector<uint8_t> GetPublicKeyBytes() const { return publicKeyBytes_; }
    const std::string& KeyId() const { return keyId_; }
    const std::string& AlgorithmId() const { return algorithmId_; }
    CatalogVerificationKeyStatus Status() const { return status_; }
    int64_t NotBeforeUtcUnixMs() const { return notBeforeUtcUnixMs_; }
    int64_t NotAfterUtcUnixMs() const { return notAfterUtcUnixMs_; }

private:
    std::vector<uint8_t> publicKeyBytes_;
    std::string keyId_;
    std::string algorithmId_;
    CatalogVerificationKeyStatus status_;
    int64_t notBeforeUtcUnixMs_;
    int64_t notAfterUtcUnixMs_;
};

// The keys trusted for catalogs. The program ships none: whoever builds the verifier supplies them.
class CatalogVerificationKeyRing final {
public:
    explicit CatalogVerificationKeyRing(std::vector<CatalogVerificationKey> keys = {});

    // The key of that id, whatever its status or window.
    const CatalogVerificationKey& ResolveForCryptographicVerification(std::string_view keyId,
                                                                      std::string_view algorithmId) const;
    // Revoked, not yet valid and expired keys fail here, at "$.SigningKeyId".
    static void ValidatePolicy(const CatalogVerificationKey& key, int64_t verificationTimeUtcUnixMs);

    const std::vector<CatalogVerificationKey>& Keys() const { return keys_; }

private:
    std::vector<CatalogVerificationKey> keys_;
};

// Insists on one byte form for keys and signatures (low-S included) before asking the primitive.
class CatalogSignatureVerifier final {
public:
    CatalogSignatureVerifier(std::shared_ptr<const CatalogSignatureAlgorithmRegistry> algorithms,
                             std::shared_ptr<const CatalogVerificationKeyRing> keys,
                             std::shared_ptr<const ICatalogSignaturePrimitive> primitive);
    CatalogSignatureVerifier(std::shared_ptr<const CatalogSignatureAlgorithmRegistry> algorithms,
                             std::shared_ptr<const CatalogVerificationKeyRing> keys);

    // The key whose signature checked out; its status and window are the caller's to check.
    const CatalogVerificationKey& VerifyCryptographic(std::string_view signingAlgorithmId,
                                                      std::string_view signatureEncodingId,
                                                      std::string_view publicKeyFormatId, std::string_view signingKeyId,
                                                      std::span<const uint8_t> signedDigest,
                                                      std::span<const uint8_t> signature) const;
    void ValidateKeyPolicy(const CatalogVerificationKey& key, int64_t verificationTimeUtcUnixMs) const;

    // Zero S fails verification; S above half the group order is not the canonical encoding.
    static void ValidateCanonicalP1363Signature(std::span<const uint8_t> signature);

private:
    std::shared_ptr<const CatalogSignatureAlgorithmRegistry> algorithms_;
    std::shared_ptr<const CatalogVerificationKeyRing> keys_;
    std::shared_ptr<const ICatalogSignaturePrimitive> primitive_;
};

} // namespace Pelloran::Core::Contracts
