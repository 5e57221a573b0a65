#include "core/contracts/canonical_text.h"

#include "platform/base/text.h"
#include "platform/crypto/unicode_normalization.h"

#include <cstdint>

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

uint32_t Decode(std::string_view s, size_t i) {
    uint32_t cp = 0;
    WellFormedAt(s, i, cp);
    return cp;
}

} // namespace

TextFault TryNormalize(std::string_view text, std::string& out) {
    bool ascii = true;
    bool surrogates = false;
    for (const char c : text) {
        if (static_cast<uint8_t>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        out.assign(text);
        return TextFault::None;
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
        surrogates = true;
        i += 6;
    }
    std::string joined;
    std::string_view wellFormed = text;
    if (surrogates) {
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
        wellFormed = joined;
    }
    if (!Platform::Unicode::TryNormalizeNfc(wellFormed, out)) return TextFault::IllFormedUtf8;
    return TextFault::None;
}

size_t EscapedLength(std::string_view normalized) {
    size_t length = 2;
    for (const char c : normalized) {
        const auto b = static_cast<uint8_t>(c);
        if (b == '"' || b == '\\' || b == '\b' || b == '\t' || b == '\n' || b == '\f' || b == '\r') {
            length += 2;
        } else if (b < 0x20) {
            length += 6;
        } else {
            length += 1;
        }
    }
    return length;
}

void AppendEscaped(std::string& out, std::string_view normalized) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    size_t runStart = 0;
    for (size_t i = 0; i < normalized.size(); ++i) {
        const auto b = static_cast<uint8_t>(normalized[i]);
        if (b >= 0x20 && b != '"' && b != '\\') continue;
        out.append(normalized.substr(runStart, i - runStart));
        runStart = i + 1;
        switch (b) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        default:
            out += "\\u00";
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    out.append(normalized.substr(runStart));
    out += '"';
}

int CompareUtf16(std::string_view a, std::string_view b) {
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    size_t i = 0;
    while (i < common && a[i] == b[i]) ++i;
    if (i == common) return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // Both texts agree before i, so the code point that differs starts at the same place in each.
    while (i > 0 && IsContinuation(static_cast<uint8_t>(a[i]))) --i;
    const uint32_t ca = Decode(a, i);
    const uint32_t cb = Decode(b, i);
    // Supplementary characters are surrogate pairs (0xD800..) in UTF-16, below U+E000..U+FFFF.
    const auto unit = [](uint32_t cp) { return cp >= 0x10000 ? 0xD800 + ((cp - 0x10000) >> 10) : cp; };
    const uint32_t ua = unit(ca);
    const uint32_t ub = unit(cb);
    if (ua != ub) return ua < ub ? -1 : 1;
    return ca < cb ? -1 : (ca > cb ? 1 : 0);
}

} // namespace Pelloran::Core::Contracts::CanonicalText
