/*
 * Decides whether a catalog signature was made by a known key with an allow-listed algorithm, and
 * reports each refusal as a contract failure with a code and a JSON path. A verification resolves
 * the algorithm, then the key, then checks byte lengths and encoding, and only then calls the
 * primitive. Key status and validity window are a separate step, so a caller needs both
 * VerifyCryptographic and ValidateKeyPolicy for a full decision. The registry and key ring reject
 * bad configuration in their constructors with argument errors, and lookups return references into
 * their vectors, valid only while the owning object lives.
 */
#include "core/contracts/catalog_signature_verifier.h"

#include "core/contracts/canonical_contract_exception.h"
#include "platform/base/errors.h"
#include "platform/crypto/crypto_error.h"

#include <algorithm>
#include <array>

namespace Pelloran::Core::Contracts {
namespace {

using Code = CanonicalErrorCode;
using Platform::ArgumentError;
using Platform::ArgumentOutOfRangeError;

// The noreturn mark lets callers carry on without an else: after a failed lookup, the code below
// may dereference the iterator because this call cannot come back.
[[noreturn]] void Fail(Code code, const char* path, const std::string& message) {
    throw CanonicalContractException(code, path, message);
}

// Half the P-256 group order, rounded down: the largest canonical S.
constexpr std::array<uint8_t, 32> HalfOrder = {0x7F, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x7F, 0xFF, 0xFF,
                                               0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDE, 0x73, 0x7D, 0x56, 0xD3, 0x8B,
                                               0xCF, 0x42, 0x79, 0xDC, 0xE5, 0x61, 0x7E, 0x31, 0x92, 0xA8};

} // namespace

CatalogSignatureAlgorithmDefinition::CatalogSignatureAlgorithmDefinition(std::string algorithmId,
                                                                         std::string signatureEncodingId,
                                                                         std::string publicKeyFormatId,
                                                                         int32_t publicKeyByteLength,
                                                                         int32_t signatureByteLength)
    : algorithmId_(std::move(algorithmId)), signatureEncodingId_(std::move(signatureEncodingId)),
      publicKeyFormatId_(std::move(publicKeyFormatId)), publicKeyByteLength_(publicKeyByteLength),
      signatureByteLength_(signatureByteLength) {
    // The checks read the members, not the parameters, because the string parameters have already
    // been moved from at this point.
    if (algorithmId_.empty()) throw ArgumentError("Algorithm id is required.", "algorithmId");
    if (signatureEncodingId_.empty()) throw ArgumentError("Signature encoding id is required.", "signatureEncodingId");
    if (publicKeyFormatId_.empty()) throw ArgumentError("Public key format id is required.", "publicKeyFormatId");
    if (publicKeyByteLength < 1) {
        throw ArgumentOutOfRangeError("publicKeyByteLength", "Public key length must be positive.");
    }
    if (signatureByteLength < 1)
        throw ArgumentOutOfRangeError("signatureByteLength", "Signature length must be positive.");
}

// Ids must be unique because Resolve stops at the first match; a second definition under the same
// id could never be reached. An empty list is accepted and gives a registry that refuses every
// algorithm.
CatalogSignatureAlgorithmRegistry::CatalogSignatureAlgorithmRegistry(
    std::vector<CatalogSignatureAlgorithmDefinition> definitions)
    : definitions_(std::move(definitions)) {
    for (size_t i = 0; i < definitions_.size(); ++i) {
        // Each entry is compared with the earlier ones only, which covers every pair once.
        for (size_t j = 0; j < i; ++j) {
            if (definitions_[j].AlgorithmId() == definitions_[i].AlgorithmId()) {
                throw ArgumentError("Duplicate signature algorithm: " + definitions_[i].AlgorithmId());
            }
        }
    }
}

std::shared_ptr<const CatalogSignatureAlgorithmRegistry> CatalogSignatureAlgorithmRegistry::CreateDefault() {
    // The lengths follow from the encodings: 65 is one prefix byte plus two 32-byte coordinates,
    // and 64 is a 32-byte R followed by a 32-byte S.
    return std::make_shared<const CatalogSignatureAlgorithmRegistry>(
        std::vector<CatalogSignatureAlgorithmDefinition>{CatalogSignatureAlgorithmDefinition(
            std::string(EcdsaP256Sha256), std::string(IeeeP1363Fixed64), std::string(Sec1Uncompressed65), 65, 64)});
}

const CatalogSignatureAlgorithmDefinition&
CatalogSignatureAlgorithmRegistry::Resolve(std::string_view algorithmId, std::string_view signatureEncodingId,
                                           std::string_view publicKeyFormatId) const {
    // The search uses the algorithm id alone, and the other two ids are compared afterwards. That
    // way a known algorithm with a wrong encoding fails at the encoding's own path instead of
    // being reported as an unknown algorithm.
    const auto found = std::find_if(definitions_.begin(), definitions_.end(),
                                    [&](const auto& d) { return d.AlgorithmId() == algorithmId; });
    if (found == definitions_.end()) {
        Fail(Code::InvalidSignatureAlgorithm, "$.SigningAlgorithmId", "Signing algorithm is not allow-listed.");
    }
    if (found->SignatureEncodingId() != signatureEncodingId) {
        Fail(Code::InvalidSignatureEncoding, "$.SignatureEncodingId",
             "Signature encoding does not match the allow-listed algorithm.");
    }
    if (found->PublicKeyFormatId() != publicKeyFormatId) {
        Fail(Code::InvalidPublicKeyFormat, "$.PublicKeyFormatId",
             "Public key format does not match the allow-listed algorithm.");
    }
    return *found;
}

// The key bytes are not checked here, since the right length depends on the algorithm definition;
// VerifyCryptographic compares them when the key is used. The order of the window's ends is
// checked by the key ring.
CatalogVerificationKey::CatalogVerificationKey(std::vector<uint8_t> publicKeyBytes, std::string keyId,
                                               std::string algorithmId, CatalogVerificationKeyStatus status,
                                               int64_t notBeforeUtcUnixMs, int64_t notAfterUtcUnixMs)
    : publicKeyBytes_(std::move(publicKeyBytes)), keyId_(std::move(keyId)), algorithmId_(std::move(algorithmId)),
      status_(status), notBeforeUtcUnixMs_(notBeforeUtcUnixMs), notAfterUtcUnixMs_(notAfterUtcUnixMs) {
    if (keyId_.empty()) throw ArgumentError("Verification key id is required.", "keyId");
    if (algorithmId_.empty()) throw ArgumentError("Verification key algorithm is required.", "algorithmId");
    // An enum class with a fixed underlying type can hold any int32_t through a cast, so the
    // number itself is tested: 0 and 1 pass, 2 or -1 throws.
    const auto v = static_cast<int32_t>(status);
    if (v < 0 || v > 1) throw ArgumentOutOfRangeError("status", "Unknown verification key status.");
}

CatalogVerificationKeyRing::CatalogVerificationKeyRing(std::vector<CatalogVerificationKey> keys)
    : keys_(std::move(keys)) {
    for (size_t i = 0; i < keys_.size(); ++i) {
        // Equal ends are allowed and leave a window of a single millisecond.
        if (keys_[i].NotAfterUtcUnixMs() < keys_[i].NotBeforeUtcUnixMs()) {
            throw ArgumentError("Verification key validity window is reversed: " + keys_[i].KeyId());
        }
        for (size_t j = 0; j < i; ++j) {
            if (keys_[j].KeyId() == keys_[i].KeyId())
                throw ArgumentError("Duplicate verification key id: " + keys_[i].KeyId());
        }
    }
}

const CatalogVerificationKey&
CatalogVerificationKeyRing::ResolveForCryptographicVerification(std::string_view keyId,
                                                                std::string_view algorithmId) const {
    const auto found = std::find_if(keys_.begin(), keys_.end(), [&](const auto& k) { return k.KeyId() == keyId; });
    if (found == keys_.end()) Fail(Code::UnknownSigningKey, "$.SigningKeyId", "Signing key is unknown.");
    // A key is bound to one algorithm. Without this test, a key registered for one algorithm could
    // be used under another that the envelope names.
    if (found->AlgorithmId() != algorithmId) {
        Fail(Code::InvalidSignatureAlgorithm, "$.SigningAlgorithmId",
             "Signing key algorithm does not match the signed envelope.");
    }
    return *found;
}

// Revocation is tested first, so a revoked key that is also expired reports SigningKeyRevoked.
// With a window of 1000 to 2000, the times 1000 and 2000 pass, 999 is not yet valid and 2001 is
// expired.
void CatalogVerificationKeyRing::ValidatePolicy(const CatalogVerificationKey& key, int64_t time) {
    if (key.Status() == CatalogVerificationKeyStatus::Revoked) {
        Fail(Code::SigningKeyRevoked, "$.SigningKeyId", "Signing key is revoked.");
    }
    if (time < key.NotBeforeUtcUnixMs())
        Fail(Code::SigningKeyNotYetValid, "$.SigningKeyId", "Signing key is not valid yet.");
    if (time > key.NotAfterUtcUnixMs()) Fail(Code::SigningKeyExpired, "$.SigningKeyId", "Signing key is expired.");
}

CatalogSignatureVerifier::CatalogSignatureVerifier(std::shared_ptr<const CatalogSignatureAlgorithmRegistry> algorithms,
                                                   std::shared_ptr<const CatalogVerificationKeyRing> keys,
                                                   std::shared_ptr<const ICatalogSignaturePrimitive> primitive)
    : algorithms_(Platform::RequireNotNull(algorithms, "algorithms")), keys_(Platform::RequireNotNull(keys, "keys")),
      primitive_(Platform::RequireNotNull(primitive, "primitive")) {}

// Delegates to the full constructor, so the default primitive and the supplied objects go through
// the same null checks.
CatalogSignatureVerifier::CatalogSignatureVerifier(std::shared_ptr<const CatalogSignatureAlgorithmRegistry> algorithms,
                                                   std::shared_ptr<const CatalogVerificationKeyRing> keys)
    : CatalogSignatureVerifier(std::move(algorithms), std::move(keys),
                               CatalogSignaturePrimitiveFactory::CreateDefault()) {}

// The signature must hold at least 64 bytes, because subspan does no bounds check of its own;
// VerifyCryptographic tests the length before calling. Only S, the second half, is examined here.
// For any valid S, the group order minus S verifies too, so accepting just the lower one leaves a
// single accepted form per signature.
void CatalogSignatureVerifier::ValidateCanonicalP1363Signature(std::span<const uint8_t> signature) {
    const auto s = signature.subspan(32, 32);
    if (std::all_of(s.begin(), s.end(), [](uint8_t b) { return b == 0; })) {
        Fail(Code::SignatureVerificationFailed, "$.Signature", "ECDSA signature s value cannot be zero.");
    }
    // Both numbers are big-endian, so the first differing byte decides. An S starting 7F FF FF FF
    // 7F is lower at the fifth byte (7F against 80) and returns, while one starting 80 fails at
    // the first byte. An S equal to the limit runs through the loop and is accepted.
    for (size_t i = 0; i < 32; ++i) {
        if (s[i] == HalfOrder[i]) continue;
        if (s[i] > HalfOrder[i]) {
            Fail(Code::InvalidSignatureEncoding, "$.Signature",
                 "ECDSA P-256 signature must use canonical low-S encoding.");
        }
        return;
    }
}

const CatalogVerificationKey& CatalogSignatureVerifier::VerifyCryptographic(
    std::string_view signingAlgorithmId, std::string_view signatureEncodingId, std::string_view publicKeyFormatId,
    std::string_view signingKeyId, std::span<const uint8_t> signedDigest, std::span<const uint8_t> signature) const {
    const auto& algorithm = algorithms_->Resolve(signingAlgorithmId, signatureEncodingId, publicKeyFormatId);
    const auto& key = keys_->ResolveForCryptographicVerification(signingKeyId, signingAlgorithmId);
    if (signedDigest.size() != 32) Fail(Code::HashMismatch, "$.CanonicalContentHash", "Signed hash must be SHA-256.");
    // The fixed 64 is needed besides the definition's length because a registry can be built with
    // other lengths. If a definition said 96, a 96-byte signature would match it but still be
    // refused here, before the S check reads bytes 32 to 63.
    if (signature.size() != static_cast<size_t>(algorithm.SignatureByteLength()) || signature.size() != 64) {
        Fail(Code::InvalidSignatureLength, "$.Signature",
             "Signature byte length is not canonical for the selected algorithm.");
    }
    ValidateCanonicalP1363Signature(signature);
    const auto publicKey = key.GetPublicKeyBytes();
    if (publicKey.size() != static_cast<size_t>(algorithm.PublicKeyByteLength())) {
        Fail(Code::InvalidPublicKeyLength, "$.PublicKey",
             "Public key byte length is not canonical for the selected algorithm.");
    }
    // The primitive makes the same test, but failing here gives the error its own message and
    // path. The length part also guards the read of the first byte when a definition allows
    // another key length.
    if (publicKey.size() != 65 || publicKey[0] != 0x04) {
        Fail(Code::InvalidPublicKeyFormat, "$.PublicKey",
             "P-256 public key must use exact uncompressed SEC1 encoding.");
    }
    bool valid;
    try {
        valid = primitive_->VerifyP256Sha256P1363(publicKey, signedDigest, signature);
    } catch (const CanonicalContractException&) {
        // Contract failures raised by a primitive pass through with their own code and path
        // intact.
        throw;
    } catch (const Platform::Crypto::CryptographicError& failure) {
        // Every cryptographic error is blamed on the public key. This fits because the digest and
        // signature sizes were settled above, so those causes have been ruled out before the call.
        Fail(Code::InvalidPublicKeyFormat, "$.PublicKey",
             std::string("Public key is not a valid P-256 point: ") + failure.what());
    } catch (const Platform::UnsupportedOperationError& failure) {
        Fail(Code::SignaturePrimitiveUnavailable, "$.SigningAlgorithmId",
             std::string("ECDSA P-256 verification is unavailable on this platform: ") + failure.what());
    } catch (const Platform::NotImplementedError& failure) {
        Fail(Code::SignaturePrimitiveUnavailable, "$.SigningAlgorithmId",
             std::string("ECDSA P-256 verification is not implemented on this platform: ") + failure.what());
    }
    // Each handler above throws, so valid has been assigned whenever this line is reached.
    if (!valid) Fail(Code::SignatureVerificationFailed, "$.Signature", "Catalog signature verification failed.");
    return key;
}

void CatalogSignatureVerifier::ValidateKeyPolicy(const CatalogVerificationKey& key, int64_t time) const {
    CatalogVerificationKeyRing::ValidatePolicy(key, time);
}

} // namespace Pelloran::Core::Contracts
