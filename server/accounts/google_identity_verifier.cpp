#include "server/accounts/google_identity_verifier.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <array>
#include <stdexcept>

#include "platform/base/text.h"
#include "platform/crypto/aes_gcm.h"
#include "platform/crypto/sha256.h"

namespace Pelloran::Server::Accounts {

namespace {

constexpr std::string_view Prefix = "devgoogle";

std::optional<std::string> Unhex(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    std::string out;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
    }
    return out;
}

std::string RandomBytes(size_t size) {
    const auto bytes = Platform::Crypto::AesGcm::RandomBytes(size);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

GoogleIdentityVerifier::GoogleIdentityVerifier(bool development, UnixClock clock)
    : development_(development), clock_(std::move(clock)), key_(RandomBytes(32)) {}

std::optional<std::string> GoogleIdentityVerifier::NewNonce() {
    const int64_t now = clock_();
    std::lock_guard lock(mutex_);
    if (nonces_.size() >= MaxOpenNonces)
        std::erase_if(nonces_, [now](const auto& entry) { return entry.second <= now; });
    if (nonces_.size() >= MaxOpenNonces) return std::nullopt;
    std::string nonce = Platform::Crypto::Sha256::ToLowerHex(RandomBytes(16));
    nonces_[nonce] = now + NonceLifetimeSeconds;
    return nonce;
}

std::string GoogleIdentityVerifier::Sign(std::string_view payload) const {
    std::array<unsigned char, EVP_MAX_MD_SIZE> mac{};
    unsigned int size = 0;
    if (!HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
              reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), mac.data(), &size))
        throw std::runtime_error("The token signature failed");
    return Platform::Crypto::Sha256::ToLowerHex(std::string_view(reinterpret_cast<const char*>(mac.data()), size));
}

std::string GoogleIdentityVerifier::MintDevelopmentToken(std::string_view subject, std::string_view displayName,
                                                         std::string_view nonce) const {
    const std::string payload = std::string(Prefix) + "." + Platform::Crypto::Sha256::ToLowerHex(subject) + "." +
                                Platform::Crypto::Sha256::ToLowerHex(displayName) + "." + std::string(nonce);
    return payload + "." + Sign(payload);
}

std::optional<GoogleIdentityVerifier::Identity> GoogleIdentityVerifier::Verify(std::string_view idToken,
                                                                               std::string_view nonce) {
    if (!development_) return std::nullopt;
    const auto parts = Platform::Text::Split(idToken, '.');
    if (parts.size() != 5 || parts[0] != Prefix || parts[3] != nonce) return std::nullopt;
    const std::string payload = parts[0] + "." + parts[1] + "." + parts[2] + "." + parts[3];
    const std::string expected = Sign(payload);
    if (parts[4].size() != expected.size() || CRYPTO_memcmp(parts[4].data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    auto subject = Unhex(parts[1]);
    auto displayName = Unhex(parts[2]);
    if (!subject || subject->empty() || subject->size() > 255 || !displayName) return std::nullopt;
    const int64_t now = clock_();
    {
        std::lock_guard lock(mutex_);
        const auto it = nonces_.find(std::string(nonce));
        if (it == nonces_.end()) return std::nullopt;
        const bool fresh = it->second > now;
        nonces_.erase(it);
        if (!fresh) return std::nullopt;
    }
    return Identity{std::move(*subject), std::move(*displayName)};
}

} // namespace Pelloran::Server::Accounts
