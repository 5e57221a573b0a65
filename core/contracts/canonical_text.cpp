#include "core/contracts/canonical_text.h"

#include "platform/base/text.h"
#include "platform/crypto/unicode_normalization.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Pelloran::Core::Contracts::CanonicalText {
namespace {

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// An encoded surrogate at i (ED A0..BF xx): answers the unit, or 0.
uint32_t SurrogateAt(std::string_view s, size_t i) {
    if (i + 2 >= s.size()) return 0;
    const auto b0 = static_cast<uint8_t>(s[i]);
    const auto b1 = static_cast<uint8_t>(s[i + 1]);
    const auto b2 = static_cast<uint8_t>(s[i + 2]);
    if (b0 != 0xED || b1 < 0xA0 || b1 > 0xBF || !IsContinuation(b2)) return 0;
    return 0xD000u | (uint32_t(b1 & 0x3F) << 6) | (b2 & 0x3F);
}

// Length of a well-formed, non-surrogate sequence at i, or 0.
size_t WellFormedAt(std::string_view s, size_t i, uint32_t& cp) {
    const auto b0 = static_cast<uint8_t>(s[i]);
    size_t n;
    uint8_t lo = 0x80, hi = 0xBF;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        cp = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<uint8_t>(s[i + k]);
        if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    return n;
}

} // namespace

TextFault Normalize(std::string_view text, std::string& out, bool& unchanged) {
    unchanged = false;
    switch (Platform::Crypto::Unicode::QuickCheckNfc(text)) {
    case Platform::Crypto::Unicode::NfcQuickCheck::Yes: unchanged = true; return TextFault::None;
    case Platform::Crypto::Unicode::NfcQuickCheck::Maybe:
        if (!Platform::Crypto::Unicode::TryNormalizeNfcFully(text, out)) return TextFault::IllFormedUtf8;
        unchanged = out == text;
        return TextFault::None;
    case Platform::Crypto::Unicode::NfcQuickCheck::IllFormed: break;
    }
    // Pair up encoded surrogates the way UTF-16 would see them; refuse anything else ill-formed.
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        const size_t n = WellFormedAt(text, i, cp);
        if (n > 0) {
            i += n;
            continue;
        }
        const uint32_t unit = SurrogateAt(text, i);
        if (unit == 0) return TextFault::IllFormedUtf8;
        if (unit >= 0xDC00) return TextFault::UnpairedLowSurrogate;
        const uint32_t next = SurrogateAt(text, i + 3);
        if (next < 0xDC00) return TextFault::UnpairedHighSurrogate;
        i += 6;
    }
    std::string joined;
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint32_t cp;
        const size_t n = WellFormedAt(text, i, cp);
        if (n > 0) {
            joined.append(text.substr(i, n));
            i += n;
            continue;
        }
        const uint32_t high = SurrogateAt(text, i);
        const uint32_t low = SurrogateAt(text, i + 3);
        Platform::Text::AppendUtf8Generalized(joined, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
        i += 6;
    }
    if (!Platform::Crypto::Unicode::TryNormalizeNfc(joined, out)) return TextFault::IllFormedUtf8;
    return TextFault::None;
}

TextFault TryNormalize(std::string_view text, std::string& out) {
    bool unchanged = false;
    const TextFault fault = Normalize(text, out, unchanged);
    if (fault == TextFault::None && unchanged) out.assign(text);
    return fault;
}

namespace {

bool NeedsEscape(uint8_t b) { return b < 0x20 || b == '"' || b == '\\'; }

// Bit k set when byte k of the block is a control character, a quote or a backslash. Only the
// lowest set bit is meaningful. Eight bytes at a time in a word, for machines without SSE2.
struct WordBlocks {
    static constexpr size_t Bytes = 8;
    using Block = uint64_t;
    static Block Load(const uint8_t* p) {
        Block block;
        std::memcpy(&block, p, sizeof block);
        return block;
    }
    static void Store(uint8_t* p, Block block) { std::memcpy(p, &block, sizeof block); }
    static uint32_t EscapeMask(Block block) {
        if constexpr (std::endian::native == std::endian::little) {
            constexpr uint64_t ones = 0x0101010101010101ull;
            constexpr uint64_t highs = 0x8080808080808080ull;
            const auto zeroBytes = [&](uint64_t x) { return (x - ones) & ~x & highs; };
            // A borrow can only mark bytes above a real match, so the lowest mark is exact.
            const uint64_t marks = ((block - ones * 0x20) & ~block & highs) | zeroBytes(block ^ (ones * '"')) |
                                   zeroBytes(block ^ (ones * '\\'));
            return marks == 0 ? 0 : 1u << (std::countr_zero(marks) / 8);
        }
        uint8_t bytes[Bytes];
        std::memcpy(bytes, &block, Bytes);
        uint32_t mask = 0;
        for (size_t k = 0; k < Bytes; ++k) mask |= NeedsEscape(bytes[k]) ? 1u << k : 0;
        return mask;
    }
};

#if defined(__SSE2__)
struct SseBlocks {
    static constexpr size_t Bytes = 16;
    using Block = __m128i;
    static Block Load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
    static void Store(uint8_t* p, Block block) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), block); }
    static uint32_t EscapeMask(Block block) {
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x1F)), block);
        const __m128i quote = _mm_cmpeq_epi8(block, _mm_set1_epi8('"'));
        const __m128i backslash = _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'));
        return static_cast<uint32_t>(_mm_movemask_epi8(_mm_or_si128(control, _mm_or_si128(quote, backslash))));
    }
};
#endif

// The escape of each byte that needs one, padded to eight bytes for a single store.
struct Escape {
    char bytes[8];
};

// The control characters with a two-byte escape: \b \t \n \f \r.
constexpr uint32_t ShortControlEscapes = (1u << '\b') | (1u << '\t') | (1u << '\n') | (1u << '\f') | (1u << '\r');

constexpr std::array<Escape, 0x60> MakeEscapes() {
    std::array<Escape, 0x60> table{};
    const char* hex = "0123456789abcdef";
    for (int b = 0; b < 0x20; ++b) table[b] = {{'\\', 'u', '0', '0', hex[b >> 4], hex[b & 15], 0, 0}};
    table['\b'] = {{'\\', 'b'}};
    table['\t'] = {{'\\', 't'}};
    table['\n'] = {{'\\', 'n'}};
    table['\f'] = {{'\\', 'f'}};
    table['\r'] = {{'\\', 'r'}};
    table['"'] = {{'\\', '"'}};
    table['\\'] = {{'\\', '\\'}};
    return table;
}

constexpr std::array<Escape, 0x60> Escapes = MakeEscapes();

template <class Blocks>
uint8_t* WriteEscapedBy(uint8_t* out, std::string_view normalized) {
    constexpr size_t BlockBytes = Blocks::Bytes;
    const auto* bytes = reinterpret_cast<const uint8_t*>(normalized.data());
    const size_t size = normalized.size();
    *out++ = '"';
    size_t i = 0;
    size_t mirrored = 0; // output bytes just written that are the input bytes before i, unescaped
    while (i < size) {
        // Each block is stored whole, then the write position stops at the first byte that needs
        // escaping. A short last block is the text's last full block, stored over what it repeats
        // when that went out unescaped, or else a copy padded with spaces (which need no escape).
        size_t valid = BlockBytes;
        size_t overlap = 0;
        typename Blocks::Block block;
        if (size - i >= BlockBytes) {
            block = Blocks::Load(bytes + i);
        } else {
            valid = size - i;
            if (size >= BlockBytes && mirrored >= BlockBytes - valid) {
                overlap = BlockBytes - valid;
                block = Blocks::Load(bytes + size - BlockBytes);
            } else {
                uint8_t padded[BlockBytes];
                std::memset(padded, ' ', BlockBytes);
                std::memcpy(padded, bytes + i, valid);
                block = Blocks::Load(padded);
            }
        }
        Blocks::Store(out - overlap, block);
        const uint32_t mask = Blocks::EscapeMask(block) >> overlap;
        if (mask == 0) {
            out += valid;
            i += valid;
            mirrored += valid;
            continue;
        }
        const auto plain = static_cast<size_t>(std::countr_zero(mask));
        out += plain;
        i += plain;
        // Escapes often come in runs; the length comes from the byte, not from the table load.
        do {
            const uint8_t b = bytes[i++];
            std::memcpy(out, Escapes[b].bytes, 8);
            out += b >= 0x20 || ((ShortControlEscapes >> b) & 1) != 0 ? 2 : 6;
        } while (i < size && NeedsEscape(bytes[i]));
        mirrored = 0;
    }
    *out++ = '"';
    return out;
}

} // namespace

bool NeedsEscaping(std::string_view text) {
    // No early exit, so that the loop runs a vector at a time.
    bool any = false;
    for (const char c : text) any |= NeedsEscape(static_cast<uint8_t>(c));
    return any;
}

uint8_t* WriteEscapedPortable(uint8_t* out, std::string_view normalized) {
    return WriteEscapedBy<WordBlocks>(out, normalized);
}

uint8_t* WriteEscaped(uint8_t* out, std::string_view normalized) {
#if defined(__SSE2__)
    return WriteEscapedBy<SseBlocks>(out, normalized);
#else
    return WriteEscapedBy<WordBlocks>(out, normalized);
#endif
}

} // namespace Pelloran::Core::Contracts::CanonicalText
