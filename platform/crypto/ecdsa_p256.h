#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// ECDSA verification on NIST P-256 through OpenSSL 3. Digests are verified as given, never hashed
// again. Every answer is a plain bool for a signature that does not hold; a key that is not a
// valid curve point raises CryptographicError.
namespace Pelloran::Platform::Crypto::EcdsaP256 {

constexpr size_t PublicKeyLength = 65; // SEC1 uncompressed: 0x04, X, Y
constexpr size_t DigestLength = 32;
constexpr size_t P1363SignatureLength = 64; // R then S, 32 bytes each, big-endian

// Verifies a fixed-width R||S signature. R and S must both lie in 1..n-1; anything else is false.
// Input of the wrong length or a key that is not 0x04 || X || Y raises CryptographicError.
bool VerifyDigestP1363(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                       std::span<const uint8_t> signature);

// Verifies a DER signature, parsed strictly: one SEQUENCE of two minimal positive INTEGERs with
// short-form lengths and nothing after it, R and S in 1..n-1, and S at most n/2 when requireLowS.
// Any other encoding is false and never reaches the provider.
bool VerifyDigestDer(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                     std::span<const uint8_t> derSignature, bool requireLowS);

// Conversions between the two forms. DerToP1363 uses the same strict parser and answers nothing
// for a malformed or out-of-range signature.
std::vector<uint8_t> P1363ToDer(std::span<const uint8_t> signature);
std::optional<std::vector<uint8_t>> DerToP1363(std::span<const uint8_t> derSignature);

// The group order n, big-endian.
std::span<const uint8_t, 32> GroupOrder();

} // namespace Pelloran::Platform::Crypto::EcdsaP256
