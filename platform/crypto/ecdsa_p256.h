#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

namespace Pelloran::Platform::Crypto::EcdsaP256 {

// A P-256 private key. Its PEM text is a secret: write it only to a file only its user can read, and
// never to a log.
class SigningKey {
public:
    // A new key from the system's secure random source.
    static SigningKey Generate();
    // An unencrypted PKCS#8 PEM private key; anything that is not a P-256 private key raises
    // CryptographicError.
    static SigningKey FromPem(std::string_view pem);

    SigningKey(SigningKey&&) noexcept;
    SigningKey& operator=(SigningKey&&) noexcept;
    ~SigningKey();

    std::string ToPem() const;
    // 0x04 || X || Y.
    std::vector<uint8_t> PublicKey() const;
    // The public half as a SubjectPublicKeyInfo PEM.
    std::string PublicKeyPem() const;
    // A fixed-width R||S signature of a SHA-256 digest (not hashed again), S in the lower half.
    std::vector<uint8_t> SignDigestP1363(std::span<const uint8_t> digest) const;

private:
    explicit SigningKey(void* key) : key_(key) {}
    void* key_ = nullptr; // EVP_PKEY
};

// The 65-byte SEC1 key of a SubjectPublicKeyInfo PEM; anything but a P-256 public key raises
// CryptographicError.
std::vector<uint8_t> PublicKeyFromPem(std::string_view pem);

} // namespace Pelloran::Platform::Crypto::EcdsaP256
