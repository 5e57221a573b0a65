/*
 * Checks P-256 signatures over a ready-made digest through interchangeable providers. The factory
 * wires a portable primitive to a framework provider and a CNG provider; the portable one asks the
 * framework first and turns to the second only when the first reports that it cannot do the
 * operation. Both concrete providers run the same input check before anything else, so malformed
 * sizes raise the same CryptographicError from either. The classes hold no mutable state, which
 * lets one instance be shared.
 */
#include "core/contracts/catalog_signature_primitive.h"

#include "platform/base/errors.h"
#include "platform/crypto/crypto_error.h"
#include "platform/crypto/ecdsa_p256.h"

namespace Pelloran::Core::Contracts {
namespace {

using Platform::Crypto::CryptographicError;

// The size test must stay ahead of the prefix test: with an empty key the short circuit keeps
// publicKey[0] from being read.
void ValidateInputs(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                    std::span<const uint8_t> signature) {
    if (publicKey.size() != 65 || publicKey[0] != 0x04) {
        throw CryptographicError("P-256 public key must use exact uncompressed SEC1 encoding.");
    }
    if (digest.size() != 32) throw CryptographicError("ECDSA P-256 requires an exact SHA-256 digest.");
    if (signature.size() != 64)
        throw CryptographicError("ECDSA P-256 signature must use fixed 64-byte P1363 encoding.");
}

// Shifting by 0, 8, 16 and 24 bits fixes the byte order whatever the host's own is; the value 32
// becomes 20 00 00 00 in hex. The caller must supply room for four bytes.
void PutLittleEndian(uint8_t* out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

bool FrameworkCatalogSignaturePrimitive::VerifyP256Sha256P1363(std::span<const uint8_t> publicKey,
                                                               std::span<const uint8_t> digest,
                                                               std::span<const uint8_t> signature) const {
    ValidateInputs(publicKey, digest, signature);
    return Platform::Crypto::EcdsaP256::VerifyDigestP1363(publicKey, digest, signature);
}

bool WindowsCngCatalogSignaturePrimitive::VerifyP256Sha256P1363(std::span<const uint8_t> publicKey,
                                                                std::span<const uint8_t> digest,
                                                                std::span<const uint8_t> signature) const {
    ValidateInputs(publicKey, digest, signature);
    throw Platform::UnsupportedOperationError("Windows CNG is only available on Windows.");
}

std::array<uint8_t, 72> WindowsCngCatalogSignaturePrimitive::BuildPublicKeyBlob(std::span<const uint8_t> publicKey) {
    // Only the key is in question here. The zero-filled digest and signature merely have the sizes
    // that let the shared check pass, and they live until the call ends.
    ValidateInputs(publicKey, std::array<uint8_t, 32>{}, std::array<uint8_t, 64>{});
    std::array<uint8_t, 72> blob{};
    PutLittleEndian(blob.data(), static_cast<uint32_t>(EcdsaPublicP256Magic));
    PutLittleEndian(blob.data() + 4, 32);
    // The leading 0x04 is a SEC1 marker and has no place in the blob, so copying starts at byte 1.
    // The 64 coordinate bytes fill offsets 8 to 71, after two four-byte header fields.
    std::copy(publicKey.begin() + 1, publicKey.end(), blob.begin() + 8);
    return blob;
}

PortableCatalogSignaturePrimitive::PortableCatalogSignaturePrimitive(
    std::shared_ptr<const ICatalogSignaturePrimitive> frameworkProvider,
    std::shared_ptr<const ICatalogSignaturePrimitive> windowsProvider)
    : frameworkProvider_(Platform::RequireNotNull(frameworkProvider, "frameworkProvider")),
      windowsProvider_(Platform::RequireNotNull(windowsProvider, "windowsProvider")) {}

bool PortableCatalogSignaturePrimitive::VerifyP256Sha256P1363(std::span<const uint8_t> publicKey,
                                                              std::span<const uint8_t> digest,
                                                              std::span<const uint8_t> signature) const {
    // A false answer returns at once, so a rejected signature is not tried again with the other
    // provider. The two empty handlers swallow just the "cannot do this" errors and let control
    // reach the platform branch below.
    try {
        return frameworkProvider_->VerifyP256Sha256P1363(publicKey, digest, signature);
    } catch (const Platform::UnsupportedOperationError&) {
    } catch (const Platform::NotImplementedError&) {}
#ifdef _WIN32
    return windowsProvider_->VerifyP256Sha256P1363(publicKey, digest, signature);
#else
    throw Platform::UnsupportedOperationError(
        "No approved ECDSA P-256 signature provider is available on this platform.");
#endif
}

std::shared_ptr<const ICatalogSignaturePrimitive> CatalogSignaturePrimitiveFactory::CreateDefault() {
    return std::make_shared<const PortableCatalogSignaturePrimitive>(
        std::make_shared<const FrameworkCatalogSignaturePrimitive>(),
        std::make_shared<const WindowsCngCatalogSignaturePrimitive>());
}

} // namespace Pelloran::Core::Contracts
