#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// AES-256-GCM for local secrets, through OpenSSL 3. A sealed box is nonce (12 bytes) || ciphertext
// || tag (16 bytes); every box gets a fresh random nonce, so one key may seal many messages.
namespace Pelloran::Platform::Crypto::AesGcm {

constexpr size_t KeyLength = 32;
constexpr size_t NonceLength = 12;
constexpr size_t TagLength = 16;

using Key = std::array<uint8_t, KeyLength>;

// A new key from the system's random source. Raises CryptographicError when none can be drawn.
Key GenerateKey();

// `length` bytes from the system's random source; raises CryptographicError when none can be drawn.
std::vector<uint8_t> RandomBytes(size_t length);

// Seals the plain bytes; `associated` is authenticated but not stored.
std::vector<uint8_t> Seal(const Key& key, std::span<const uint8_t> plain, std::span<const uint8_t> associated = {});

// The plain bytes, or nothing when the box is too short, was altered, or was sealed under another
// key or other associated bytes.
std::optional<std::vector<uint8_t>> Open(const Key& key, std::span<const uint8_t> box,
                                         std::span<const uint8_t> associated = {});

} // namespace Pelloran::Platform::Crypto::AesGcm
