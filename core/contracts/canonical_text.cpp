#include "core/contracts/canonical_text.h"

#include "platform/base/text.h"
#include "platform/crypto/unicode_normalization.h"

#include <cstdint>
#include <cstring>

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
    switch (Platform::Unicode::QuickCheckNfc(text)) {
    case Platform::Unicode::NfcQuickCheck::Yes: unchanged = true; return TextFault::None;
    case Platform::Unicode::NfcQuickCheck::Maybe:
        if (!Platform::Unicode::TryNormalizeNfcFully(text, out)) return TextFault::IllFormedUtf8;
        unchanged = out == text;
        return TextFault::None;
    case Platform::Unicode::NfcQuickCheck::IllFormed: break;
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
    if (!Platform::Unicode::TryNormalizeNfc(joined, out)) return TextFault::IllFormedUtf8;
    return TextFault::None;
}

TextFault TryNormalize(std::string_view text, std::string& out) {
    bool unchanged = false;
    const TextFault fault = Normalize(text, out, unchanged);
    if (fault == TextFault::None && unchanged) out.assign(text);
    return fault;
}

namespace {

// Whether any of eight bytes is a control character, a quote or a backslash.
bool AnyNeedsEscape(uint64_t word) {
    constexpr uint64_t ones = 0x0101010101010101ull;
    constexpr uint64_t highs = 0x8080808080808080ull;
    const auto anyZero = [&](uint64_t x) { return (x - ones) & ~x & highs; };
    const uint64_t belowSpace = (word - ones * 0x20) & ~word & highs;
    return (belowSpace | anyZero(word ^ (ones * '"')) | anyZero(word ^ (ones * '\\'))) != 0;
}

bool NeedsEscape(uint8_t b) { return b < 0x20 || b == '"' || b == '\\'; }

} // namespace

void AppendEscaped(std::vector<uint8_t>& out, std::string_view normalized) {
    static const char* hex = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const uint8_t*>(normalized.data());
    const size_t size = normalized.size();
    out.push_back('"');
    size_t runStart = 0;
    size_t i = 0;
    while (true) {
        while (size - i >= 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            if (AnyNeedsEscape(word)) break;
            i += 8;
        }
        while (i < size && !NeedsEscape(bytes[i])) ++i;
        if (i == size) break;
        out.insert(out.end(), bytes + runStart, bytes + i);
        const uint8_t b = bytes[i];
        runStart = ++i;
        const auto put = [&](char first, char second) {
            out.push_back(static_cast<uint8_t>(first));
            out.push_back(static_cast<uint8_t>(second));
        };
        switch (b) {
        case '"': put('\\', '"'); break;
        case '\\': put('\\', '\\'); break;
        case '\b': put('\\', 'b'); break;
        case '\t': put('\\', 't'); break;
        case '\n': put('\\', 'n'); break;
        case '\f': put('\\', 'f'); break;
        case '\r': put('\\', 'r'); break;
        default:
            put('\\', 'u');
            put('0', '0');
            put(hex[b >> 4], hex[b & 15]);
        }
    }
    out.insert(out.end(), bytes + runStart, bytes + size);
    out.push_back('"');
}

} // namespace Pelloran::Core::Contracts::CanonicalText
