/*
 * Computes SHA-256 over a message given whole or in pieces. The constructor starts the digest,
 * Append feeds it in order and Finish closes it; both check finished_ first, so a used object
 * throws. The static Hash functions run that sequence on a temporary object.
 */
#include "platform/crypto/sha256.h"

#include "platform/crypto/crypto_error.h"

#include <openssl/evp.h>

namespace Pelloran::Platform::Crypto {

// Keeps OpenSSL's type out of the header. As context_ is already built when the constructor body
// runs, the digest context is freed even if that body throws.
struct Sha256::Context {
    EVP_MD_CTX* md = nullptr;
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    context_->md = EVP_MD_CTX_new();
    if (context_->md == nullptr || EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr) != 1) {
        throw CryptographicError("SHA-256 could not be initialised.");
    }
}

Sha256::~Sha256() = default;

void Sha256::Append(std::span<const uint8_t> bytes) {
    if (finished_) throw CryptographicError("SHA-256 message was already finished.");
    // An empty span may carry a null pointer, so it stops here; it leaves the digest unchanged.
    if (bytes.empty()) return;
    if (EVP_DigestUpdate(context_->md, bytes.data(), bytes.size()) != 1) {
        throw CryptographicError("SHA-256 update failed.");
    }
}

void Sha256::Append(std::string_view bytes) {
    Append(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

Sha256::Digest Sha256::Finish() {
    if (finished_) throw CryptographicError("SHA-256 message was already finished.");
    // Set before the final step, so a failed Finish also closes the object.
    finished_ = true;
    Digest digest{};
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context_->md, digest.data(), &length) != 1 || length != DigestLength) {
        throw CryptographicError("SHA-256 final step failed.");
    }
    return digest;
}

Sha256::Digest Sha256::Hash(std::span<const uint8_t> bytes) {
    Sha256 hash;
    hash.Append(bytes);
    return hash.Finish();
}

Sha256::Digest Sha256::Hash(std::string_view bytes) {
    Sha256 hash;
    hash.Append(bytes);
    return hash.Finish();
}

std::string Sha256::ToLowerHex(std::span<const uint8_t> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        // High half first: 0xAF gives "af", and 0x05 keeps its zero as "05".
        text += Digits[b >> 4];
        text += Digits[b & 15];
    }
    return text;
}

std::string Sha256::ToLowerHex(std::string_view bytes) {
    return ToLowerHex(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

} // namespace Pelloran::Platform::Crypto
