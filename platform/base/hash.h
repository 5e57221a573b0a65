#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Hashes that must stay the same across runs, machines and compilers (std::hash promises neither).
namespace Pelloran::Platform::Hash {

inline constexpr uint32_t Fnv1a32OffsetBasis = 2166136261u;
inline constexpr uint32_t Fnv1a32Prime = 16777619u;

// 32-bit FNV-1a of the bytes as they are (UTF-8 text hashes its encoded bytes).
constexpr uint32_t Fnv1a32(std::string_view bytes) {
    uint32_t hash = Fnv1a32OffsetBasis;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= Fnv1a32Prime;
    }
    return hash;
}

inline constexpr uint64_t Fnv1a64OffsetBasis = 14695981039346656037ull;
inline constexpr uint64_t Fnv1a64Prime = 1099511628211ull;

// 64-bit FNV-1a, fed piecemeal: bytes as they are, or whole integers as their eight bytes, low
// byte first, so that a value hashes the same on every machine.
class Fnv1a64Hasher {
public:
    constexpr Fnv1a64Hasher& Add(std::string_view bytes) {
        for (const char c : bytes) AddByte(static_cast<unsigned char>(c));
        return *this;
    }
    constexpr Fnv1a64Hasher& Add(int64_t value) {
        const auto bits = static_cast<uint64_t>(value);
        for (int shift = 0; shift < 64; shift += 8) AddByte(static_cast<unsigned char>(bits >> shift));
        return *this;
    }
    constexpr uint64_t Value() const { return hash_; }
    // Sixteen lower-case hex digits.
    std::string Hex() const {
        std::string text(16, '0');
        for (int i = 15, shift = 0; i >= 0; --i, shift += 4) text[i] = "0123456789abcdef"[(hash_ >> shift) & 0xFu];
        return text;
    }

private:
    constexpr void AddByte(unsigned char byte) {
        hash_ ^= byte;
        hash_ *= Fnv1a64Prime;
    }
    uint64_t hash_ = Fnv1a64OffsetBasis;
};

constexpr uint64_t Fnv1a64(std::string_view bytes) { return Fnv1a64Hasher().Add(bytes).Value(); }

} // namespace Pelloran::Platform::Hash
