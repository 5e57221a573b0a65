#include "server/accounts/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <stdexcept>
#include <vector>

#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/sha256.h"

namespace Pelloran::Server::Accounts {

namespace {

std::array<uint8_t, 32> Derive(std::string_view password, std::string_view saltHex, int64_t iterations) {
    std::array<uint8_t, 32> key{};
    if (iterations < 1 || iterations > 100000000 ||
        PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                          static_cast<int>(iterations), EVP_sha256(), static_cast<int>(key.size()), key.data()) != 1)
        throw std::runtime_error("The password hash failed");
    return key;
}

} // namespace

PasswordHash PasswordHash::Create(std::string_view password, int64_t iterations) {
    const auto salt = Platform::Crypto::AesGcm::RandomBytes(16);
    PasswordHash hash;
    hash.SaltHex = Platform::Crypto::Sha256::ToLowerHex(salt);
    hash.IterationCount = iterations;
    const auto key = Derive(password, hash.SaltHex, hash.IterationCount);
    hash.HashHex = Platform::Crypto::Sha256::ToLowerHex(key);
    return hash;
}

bool PasswordHash::Matches(std::string_view password) const {
    const auto key = Derive(password, SaltHex, IterationCount);
    const std::string hex = Platform::Crypto::Sha256::ToLowerHex(key);
    return hex.size() == HashHex.size() && CRYPTO_memcmp(hex.data(), HashHex.data(), hex.size()) == 0;
}

} // namespace Pelloran::Server::Accounts
