#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace Pelloran::Core::Contracts {

// Verifies an ECDSA P-256 signature: 65-byte SEC1 uncompressed key, 32-byte digest (not hashed
// again), 64-byte R||S. Answers false for a signature that does not hold. Failures are
// Platform::Crypto::CryptographicError (bad input, invalid point), UnsupportedOperationError or
// NotImplementedError (no usable provider).
class ICatalogSignaturePrimitive {
public:
    virtual ~ICatalogSignaturePrimitive() = default;
    virtual bool VerifyP256Sha256P1363(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                                       std::span<const uint8_t> signature) const = 0;
};

// The platform's own ECDSA: OpenSSL here.
class FrameworkCatalogSignaturePrimitive final : public ICatalogSignaturePrimitive {
public:
    bool VerifyP256Sha256P1363(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                               std::span<const uint8_t> signature) const override;
};

// The Windows CNG fallback. This build targets Linux, where it checks its input and then reports
// that the operation is not supported.
class WindowsCngCatalogSignaturePrimitive final : public ICatalogSignaturePrimitive {
public:
    static constexpr int32_t StatusSuccess = 0;
    static constexpr int32_t StatusInvalidSignature = -1073700864; // 0xC000A000
    static constexpr int32_t StatusNotSupported = -1073741637;     // 0xC00000BB
    static constexpr int32_t EcdsaPublicP256Magic = 0x31534345;    // "ECS1" little-endian
    static constexpr std::string_view EcdsaP256Algorithm = "ECDSA_P256";
    static constexpr std::string_view EccPublicBlob = "ECCPUBLICBLOB";

    bool VerifyP256Sha256P1363(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                               std::span<const uint8_t> signature) const override;

    // Magic and coordinate length (little-endian), then X and Y: the key blob CNG imports.
    static std::array<uint8_t, 72> BuildPublicKeyBlob(std::span<const uint8_t> publicKey);
};

// The framework primitive, falling back to CNG on Windows when the framework lacks ECDSA.
class PortableCatalogSignaturePrimitive final : public ICatalogSignaturePrimitive {
public:
    PortableCatalogSignaturePrimitive(std::shared_ptr<const ICatalogSignaturePrimitive> frameworkProvider,
                                      std::shared_ptr<const ICatalogSignaturePrimitive> windowsProvider);

    bool VerifyP256Sha256P1363(std::span<const uint8_t> publicKey, std::span<const uint8_t> digest,
                               std::span<const uint8_t> signature) const override;

private:
    std::shared_ptr<const ICatalogSignaturePrimitive> frameworkProvider_;
    std::shared_ptr<const ICatalogSignaturePrimitive> windowsProvider_;
};

struct CatalogSignaturePrimitiveFactory {
    static std::shared_ptr<const ICatalogSignaturePrimitive> CreateDefault();
};

} // namespace Pelloran::Core::Contracts
