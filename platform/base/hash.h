#pragma once

#include <cstdint>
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

} // namespace Pelloran::Platform::Hash
