#pragma once

// Test-only P-256 keys and signatures made with OpenSSL, so no key material lives in the tree.

#include "platform/crypto/ecdsa_p256.h"

#include <array>
#include <cstdint>
#include <memory>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <stdexcept>
#include <vector>

namespace PelloranTest {

class P256TestKey {
public:
    P256TestKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256")) {
        if (!key_) throw std::runtime_error("P-256 key generation failed");
    }

    // 65-byte SEC1 uncompressed public key.
    std::vector<uint8_t> PublicKey() const {
        std::vector<uint8_t> out(65);
        size_t length = 0;
        if (EVP_PKEY_get_octet_string_param(key_.get(), OSSL_PKEY_PARAM_PUB_KEY, out.data(), out.size(), &length) !=
                1 ||
            length != 65) {
            throw std::runtime_error("public key export failed");
        }
        return out;
    }

    // DER signature of a 32-byte digest, as OpenSSL makes it (S may be high).
    std::vector<uint8_t> SignDer(const std::vector<uint8_t>& digest) const {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(
            EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr), &EVP_PKEY_CTX_free);
        size_t length = 0;
        if (!ctx || EVP_PKEY_sign_init(ctx.get()) != 1 ||
            EVP_PKEY_sign(ctx.get(), nullptr, &length, digest.data(), digest.size()) != 1) {
            throw std::runtime_error("sign failed");
        }
        std::vector<uint8_t> der(length);
        if (EVP_PKEY_sign(ctx.get(), der.data(), &length, digest.data(), digest.size()) != 1) {
            throw std::runtime_error("sign failed");
        }
        der.resize(length);
        return der;
    }

    // Fixed 64-byte R||S signature with S forced low (S' = n - S when S > n/2).
    std::vector<uint8_t> SignP1363LowS(const std::vector<uint8_t>& digest) const {
        auto sig = *Pelloran::Platform::Crypto::EcdsaP256::DerToP1363(SignDer(digest));
        if (IsHigh(sig)) Negate(sig);
        return sig;
    }

    // The same signature with S forced high: still valid ECDSA, but not canonical low-S.
    std::vector<uint8_t> SignP1363HighS(const std::vector<uint8_t>& digest) const {
        auto sig = SignP1363LowS(digest);
        Negate(sig);
        return sig;
    }

    // S := n - S over the last 32 bytes.
    static void Negate(std::vector<uint8_t>& sig) {
        const auto n = Pelloran::Platform::Crypto::EcdsaP256::GroupOrder();
        int borrow = 0;
        for (int i = 31; i >= 0; --i) {
            int v = int(n[i]) - int(sig[32 + i]) - borrow;
            borrow = v < 0 ? 1 : 0;
            sig[32 + i] = static_cast<uint8_t>(v + (borrow ? 256 : 0));
        }
    }

    static bool IsHigh(const std::vector<uint8_t>& sig) {
        static const std::array<uint8_t, 32> half = {0x7F, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00, 0x7F, 0xFF, 0xFF,
                                                     0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDE, 0x73, 0x7D, 0x56, 0xD3, 0x8B,
                                                     0xCF, 0x42, 0x79, 0xDC, 0xE5, 0x61, 0x7E, 0x31, 0x92, 0xA8};
        for (size_t i = 0; i < 32; ++i) {
            if (sig[32 + i] != half[i]) return sig[32 + i] > half[i];
        }
        return false;
    }

private:
    struct Free {
        void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    };
    std::unique_ptr<EVP_PKEY, Free> key_;
};

} // namespace PelloranTest
